// SPDX-License-Identifier: MIT
#pragma once
#include "download/usb_link.h"

class CTransferMeter;

#include <cstddef>
#include <cstdint>
#include <functional>

// A data stream on the link, given whole or piece by piece (a table, files,
// pictures encoded one after another): packets are cut at every 2048 bytes
// of the whole stream, whatever the pieces, and Finish sends the last packet
// with the rest, empty when the total is a multiple of 2048 (0 included).
// After the first failed packet nothing more is sent. With a meter, each
// packet is sent only when the meter lets it go on (not cancelled), and
// counted once acknowledged.
class CUsbStreamWriter {
public:
    // Called after each acknowledged packet that carried data, with the
    // stream offset at which its payload began and its length.
    using PacketSent = std::function<void(uint64_t offset, size_t count)>;

    explicit CUsbStreamWriter(CUsbLink& link, PacketSent sent = {}, CTransferMeter* meter = nullptr);

    // False once any packet has failed.
    bool Write(const uint8_t* data, size_t count);
    // Sends the closing packet; false when it or any earlier packet failed.
    bool Finish();

private:
    bool Flush();

    CUsbLink& m_link;
    PacketSent m_sent;
    CTransferMeter* m_meter;
    uint8_t m_buffer[kPacketPayload];
    size_t m_fill = 0;
    uint64_t m_offset = 0;  // stream offset of the next byte given
    bool m_failed = false;
};
