// SPDX-License-Identifier: MIT
#include "download/usb_link.h"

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

void CUsbLink::CloseModule()
{
    if (!m_handle)
        return;
    usb_release_interface(m_handle, kModuleInterface);
    usb_close(m_handle);
    m_handle = nullptr;
    m_claimed = false;
}
