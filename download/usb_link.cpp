#include "download/usb_link.h"

#include <algorithm>
#include <cstring>
#include <usb.h>

CUsbLink::~CUsbLink() { CloseModule(); }

bool CUsbLink::OpenModule()
{
    CloseModule();
    // A fresh scan every time, so a module plugged in after start-up is found.
    usb_init();
    usb_find_busses();
    usb_find_devices();

    struct usb_device* found = nullptr;
    for (struct usb_bus* bus = usb_get_busses(); bus && !found; bus = bus->next) {
        for (struct usb_device* dev = bus->devices; dev; dev = dev->next) {
            if (dev->descriptor.idVendor == MODULE_VENDOR_ID && dev->descriptor.idProduct == MODULE_PRODUCT_ID) {
                found = dev;
                break;
            }
        }
    }
    if (!found)
        return false;
    // Only the first match is tried: a second module is never picked by accident.
    m_handle = usb_open(found);
    if (!m_handle)
        return false;
    // A module that is already in configuration 1 may refuse to be set to it
    // again (the kernel keeps a configured device busy): that is no reason to
    // give up, the claim decides.
    usb_set_configuration(m_handle, kModuleConfiguration);
    m_claimed = usb_claim_interface(m_handle, kModuleInterface) >= 0;
    return true;
}

bool CUsbLink::ReadAck()
{
    char ack = 0;
    const int got = usb_bulk_read(m_handle, kAckEndpoint, &ack, 1, kUsbTimeoutMs);
    return got >= 1 && static_cast<uint8_t>(ack) == ACK_OK;
}

bool CUsbLink::SendCommand(uint8_t code)
{
    if (!m_claimed)
        return false;
    const char byte = static_cast<char>(code);
    if (usb_bulk_write(m_handle, kCommandEndpoint, &byte, 1, kUsbTimeoutMs) <= 0)
        return false;
    return ReadAck();
}

bool CUsbLink::SendPacket(const uint8_t* payload, size_t count)
{
    if (!m_claimed || count > kPacketPayload)
        return false;
    m_packet.length[0] = static_cast<uint8_t>(count & 0xFF);
    m_packet.length[1] = static_cast<uint8_t>(count >> 8);
    if (count)
        std::memcpy(m_packet.payload, payload, count);
    // Nothing left over from an earlier packet goes on the wire.
    std::memset(m_packet.payload + count, 0, kPacketPayload - count);
    if (usb_bulk_write(m_handle, kDataEndpoint, reinterpret_cast<const char*>(&m_packet), kPacketBytes,
                       kUsbTimeoutMs) <= 0)
        return false;
    return ReadAck();
}

bool CUsbLink::SendStream(const uint8_t* data, uint64_t size, const PacketSent& sent)
{
    uint64_t offset = 0;
    for (;;) {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(size - offset, kPacketPayload));
        if (!SendPacket(data + offset, count))
            return false;
        if (count == 0)
            return true;
        if (sent)
            sent(offset);
        offset += count;
        if (count < kPacketPayload)
            return true;
    }
}

void CUsbLink::CloseModule()
{
    if (!m_handle)
        return;
    usb_release_interface(m_handle, kModuleInterface);
    usb_close(m_handle);
    m_handle = nullptr;
    m_claimed = false;
}

CUsbStreamWriter::CUsbStreamWriter(CUsbLink& link, CUsbLink::PacketSent sent) : m_link(link), m_sent(std::move(sent))
{
}

bool CUsbStreamWriter::Flush()
{
    const uint64_t start = m_offset - m_fill;
    const size_t count = m_fill;
    m_fill = 0;
    if (!m_link.SendPacket(m_buffer, count)) {
        m_failed = true;
        return false;
    }
    if (count && m_sent)
        m_sent(start);
    return true;
}

bool CUsbStreamWriter::Write(const uint8_t* data, size_t count)
{
    while (count && !m_failed) {
        const size_t take = std::min(count, kPacketPayload - m_fill);
        std::memcpy(m_buffer + m_fill, data, take);
        m_fill += take;
        m_offset += take;
        data += take;
        count -= take;
        if (m_fill == kPacketPayload)
            Flush();
    }
    return !m_failed;
}

bool CUsbStreamWriter::Finish()
{
    if (m_failed)
        return false;
    return Flush();
}
