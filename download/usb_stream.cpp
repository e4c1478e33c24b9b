// SPDX-License-Identifier: MIT
#include "download/usb_stream.h"

#include "download/transfer_meter.h"

#include <algorithm>
#include <cstring>

CUsbStreamWriter::CUsbStreamWriter(CUsbLink& link, PacketSent sent, CTransferMeter* meter)
    : m_link(link), m_sent(std::move(sent)), m_meter(meter)
{
}

bool CUsbStreamWriter::Flush()
{
    // m_offset already includes the buffered bytes, so the packet began m_fill bytes earlier.
    const uint64_t start = m_offset - m_fill;
    const size_t count = m_fill;
    m_fill = 0;
    // A cancel marks the stream failed just like a link error; the meter's Cancelled tells them
    // apart.
    if ((m_meter && !m_meter->MayGoOn()) || !m_link.SendPacket(m_buffer, count)) {
        m_failed = true;
        return false;
    }
    if (m_meter)
        m_meter->Sent(count);
    if (count && m_sent)
        m_sent(start, count);
    return true;
}

bool CUsbStreamWriter::Write(const uint8_t* data, size_t count)
{
    while (count && !m_failed) {
        // 3000 bytes into an empty buffer send one packet of 2048 and leave 952 for the next Write
        // or Finish.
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
    // Write has already sent each full buffer, so this packet is always short or empty.
    return Flush();
}
