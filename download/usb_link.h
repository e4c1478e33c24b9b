// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

// The display module's USB link: a one-byte command on one bulk OUT
// endpoint, 2050-byte data packets on another, and a one-byte acknowledge on
// the bulk IN endpoint after each of them. Strictly stop-and-wait: nothing is
// written before the previous transfer has been acknowledged.

struct usb_dev_handle;

constexpr uint16_t MODULE_VENDOR_ID = 0x1514;
constexpr uint16_t MODULE_PRODUCT_ID = 0x5534;
constexpr int kModuleConfiguration = 1;
constexpr int kModuleInterface = 0;
constexpr int kCommandEndpoint = 0x03;  // bulk OUT
constexpr int kDataEndpoint = 0x02;     // bulk OUT
constexpr int kAckEndpoint = 0x81;      // bulk IN
constexpr int kUsbTimeoutMs = 5000;
constexpr uint8_t ACK_OK = 0xCC;
constexpr size_t kPacketPayload = 2048;
constexpr size_t kPacketBytes = 2050;

constexpr uint8_t CMD_PICTURE_TABLE = 0x90;
constexpr uint8_t CMD_PICTURE_DATA = 0x92;
constexpr uint8_t CMD_FONT_TABLE = 0x93;
constexpr uint8_t CMD_FONT_DATA = 0x91;
constexpr uint8_t CMD_SOUND_TABLE = 0x94;
constexpr uint8_t CMD_SOUND_DATA = 0x95;

// One data packet as it goes on the wire: the payload count, little-endian,
// then the payload area. Always written whole.
struct UsbPacket {
    uint8_t length[2];
    uint8_t payload[kPacketPayload];
};
static_assert(sizeof(UsbPacket) == kPacketBytes);

class CUsbLink {
public:
    CUsbLink() = default;
    ~CUsbLink();  // closes a module that is still open
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    // Scans the buses afresh and opens the first module in bus order, then
    // selects configuration 1 (a refusal there is ignored) and claims
    // interface 0. True when a module was found and opened (even if the claim
    // failed: see IsClaimed).
    bool OpenModule();
    // False when interface 0 could not be claimed at opening. Every exchange
    // then fails without writing, so a job reports its failure before
    // anything is sent, and still closes the module.
    bool IsClaimed() const { return m_claimed; }
    bool IsOpen() const { return m_handle != nullptr; }

    // Writes the command byte and waits for its acknowledge.
    bool SendCommand(uint8_t code);
    // One packet of `count` bytes (0..2048); the payload past `count` is zero.
    // A data stream of any length goes through CUsbStreamWriter.
    bool SendPacket(const uint8_t* payload, size_t count);

    // Releases interface 0 and closes the device; nothing when not open.
    void CloseModule();

private:
    bool ReadAck();

    usb_dev_handle* m_handle = nullptr;
    bool m_claimed = false;
    UsbPacket m_packet{};
};
