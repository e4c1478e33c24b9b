// SPDX-License-Identifier: MIT
#include "sim/sim_module.h"

#include "sim/sim_tables.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// Plays the module's side of the protocol as a state machine driven by Write and Read. Write
// numbers the exchange, applies the faults, passes a command to OnCommand or a packet to OnPacket,
// and leaves the verdict in m_pending; Read takes it from there and returns it as the acknowledge
// byte. A command opens a table or data phase, packets fill it, and EndTable or EndData returns to
// Idle. The host therefore has to alternate one write with one read, and send a table before its
// data if the lengths are to be compared.
constexpr int kCommandEndpoint = 0x03;
constexpr int kDataEndpoint = 0x02;
constexpr int kAckEndpoint = 0x81;
constexpr int kPacketBytes = 2050;
constexpr size_t kPayload = 2048;
constexpr uint8_t kAckOk = 0xCC;
constexpr uint8_t kAckBad = 0xCB;

}  // namespace

// Config and log are kept by reference and must outlive the module. The image is opened without
// truncating, so bytes from an earlier download stay where this one does not write. If it can't be
// opened, data packets are still counted and acknowledged but not stored.
CSimModule::CSimModule(const SimConfig& config, CSimLog& log) : m_config(config), m_log(log)
{
    if (!config.flashPath.empty()) {
        m_flash = ::open(config.flashPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_flash < 0)
            m_log.Line("ERROR cannot open flash image %s: %s", config.flashPath.c_str(), std::strerror(errno));
    }
}

CSimModule::~CSimModule()
{
    if (m_flash >= 0)
        ::close(m_flash);
}

// Returns size even for a rejected exchange; the host learns of the rejection from the
// acknowledge. Negative errno values stand for a failed transfer.
int CSimModule::Write(int endpoint, const char* bytes, int size, int timeout)
{
    if (m_vanished)
        return -ENODEV;
    // Failed writes use up a number too, so a retry after a fault on exchange 5 is exchange 6 and
    // gets through.
    const long exchange = ++m_exchange;
    const bool isCommand = endpoint == kCommandEndpoint && size == 1;
    const uint8_t code = isCommand ? static_cast<uint8_t>(bytes[0]) : 0;
    if (isCommand)
        m_log.Line("#%ld write ep=0x%02X size=%d timeout=%d command 0x%02X", exchange, endpoint, size, timeout, code);
    else if (endpoint == kDataEndpoint && size == kPacketBytes)
        m_log.Line("#%ld write ep=0x%02X size=%d timeout=%d packet length=%u", exchange, endpoint, size, timeout,
                   SimLe16(reinterpret_cast<const uint8_t*>(bytes)));
    else
        m_log.Line("#%ld write ep=0x%02X size=%d timeout=%d", exchange, endpoint, size, timeout);

    bool rejected = false;
    // The new write is still carried out, but its acknowledge will be bad, and the one not read is
    // lost.
    if (m_pending.valid) {
        m_log.Line("ERROR #%ld written before the acknowledge of #%ld was read", exchange, m_pending.exchange);
        rejected = true;
    }
    if (m_config.vanish.Matches(exchange, isCommand, code)) {
        m_log.Line("FAULT #%ld device unplugged", exchange);
        m_vanished = true;
        // With nothing pending, no acknowledge of an earlier write can be read after the failure.
        m_pending = {};
        return -ENODEV;
    }
    if (m_config.writeFail.Matches(exchange, isCommand, code)) {
        m_log.Line("FAULT #%ld write fails", exchange);
        m_pending = {};
        return -EIO;
    }
    // An injected rejection skips the handlers, so phase, table and flash stay as if the bytes had
    // not come.
    if (m_config.ackBad.Matches(exchange, isCommand, code)) {
        m_log.Line("FAULT #%ld rejected", exchange);
        rejected = true;
    } else if (isCommand) {
        // The handler stands first on purpose: with rejected in front, || would skip the call and
        // the phase would fall out of step with the host.
        rejected = !OnCommand(code) || rejected;
    } else if (endpoint == kDataEndpoint && size == kPacketBytes) {
        rejected = !OnPacket(reinterpret_cast<const uint8_t*>(bytes)) || rejected;
    } else {
        m_log.Line("ERROR #%ld neither a command nor a 2050-byte packet", exchange);
        rejected = true;
    }
    m_pending = {true, exchange, isCommand, code, rejected};
    Travel(size);
    return size;
}

int CSimModule::Read(int endpoint, char* bytes, int size, int timeout)
{
    if (m_vanished)
        return -ENODEV;
    if (!m_pending.valid) {
        m_log.Line("ERROR read ep=0x%02X with nothing to acknowledge", endpoint);
        return -ETIMEDOUT;
    }
    // Taken out before the checks, so a read uses up the acknowledge even if it fails or times
    // out; a second read then finds nothing.
    const Pending p = m_pending;
    m_pending = {};
    if (endpoint != kAckEndpoint || size < 1) {
        m_log.Line("ERROR #%ld read ep=0x%02X size=%d is not the acknowledge", p.exchange, endpoint, size);
        return -EINVAL;
    }
    // The acknowledge leaves once the packet would have arrived.
    if (m_config.linkKbps > 0) {
        std::this_thread::sleep_until(m_arrival);
        m_lateBy = std::max(std::chrono::steady_clock::now() - m_arrival, std::chrono::steady_clock::duration::zero());
    }
    // With no place configured, the delay applies to each acknowledge.
    const bool delayHere = m_config.ackDelayAt.kind == SimFaultAt::Never ||
                           m_config.ackDelayAt.Matches(p.exchange, p.isCommand, p.code);
    if (m_config.ackDelayMs > 0 && delayHere) {
        // A timeout of 0 means wait without limit. A 500 ms delay against a 300 ms timeout sleeps
        // 300 and reports a timeout; against 1000 ms it sleeps 500 and acknowledges.
        const bool late = timeout > 0 && m_config.ackDelayMs >= timeout;
        std::this_thread::sleep_for(std::chrono::milliseconds(late ? timeout : m_config.ackDelayMs));
        if (late) {
            m_log.Line("#%ld read ep=0x%02X size=%d timeout=%d timed out", p.exchange, endpoint, size, timeout);
            return -ETIMEDOUT;
        }
    }
    if (m_config.readZero.Matches(p.exchange, p.isCommand, p.code)) {
        m_log.Line("FAULT #%ld read ep=0x%02X size=%d timeout=%d returns 0", p.exchange, endpoint, size, timeout);
        return 0;
    }
    const uint8_t ack = p.rejected ? kAckBad : kAckOk;
    bytes[0] = static_cast<char>(ack);
    m_log.Line("#%ld read ep=0x%02X size=%d timeout=%d ack=0x%02X", p.exchange, endpoint, size, timeout, ack);
    return 1;
}

// Sets the moment Read waits for. At 1000 kB/s a packet of 2050 bytes takes 2050 * 1000000 / 1000
// = 2050000 ns, about 2 ms. The cast comes before the product because an int would overflow from
// 2148 bytes on.
void CSimModule::Travel(int bytes)
{
    const auto now = std::chrono::steady_clock::now();
    if (m_config.linkKbps <= 0) {
        m_arrival = now;
        return;
    }
    // Stop-and-wait: the link is idle when a write starts, so each write
    // takes its own time from now, less the time the simulator overslept
    // the last acknowledge (the host's own delay still counts).
    m_arrival = now - m_lateBy + std::chrono::nanoseconds(static_cast<int64_t>(bytes) * 1000000 / m_config.linkKbps);
}

bool CSimModule::OnCommand(uint8_t code)
{
    // The refused command leaves the phase alone, so the open transfer can still be completed.
    if (m_phase != Phase::Idle) {
        m_log.Line("ERROR command 0x%02X while a transfer is still open", code);
        return false;
    }
    if (const SimTableKind* k = FindSimTableByTableCommand(code)) {
        m_kind = k;
        m_table.clear();
        m_phase = k->singlePacket ? Phase::TableSingle : Phase::TableStream;
        m_log.Line("  %s table follows (%s)", k->name, k->singlePacket ? "one packet" : "stream");
        return true;
    }
    if (const SimTableKind* k = FindSimTableByDataCommand(code)) {
        // Only a warning: the data is taken and stored without a matching table.
        if (m_tableKind != k)
            m_log.Line("WARNING %s data without its table", k->name);
        m_kind = k;
        m_phase = Phase::DataStream;
        m_dataOffset = 0;
        m_dataPackets = 0;
        m_log.Line("  %s data follows at 0x%08X", k->name, k->baseAddress);
        return true;
    }
    m_log.Line("ERROR unknown command 0x%02X", code);
    return false;
}

// A packet is a 2-byte little-endian length and 2048 payload bytes, of which the first length
// bytes count. The bytes 00 08 give 0x0800, a full packet.
bool CSimModule::OnPacket(const uint8_t* packet)
{
    const uint32_t length = SimLe16(packet);
    const uint8_t* payload = packet + 2;
    // Checked first, as the code below uses length to read from the payload.
    if (length > kPayload) {
        m_log.Line("ERROR packet length %u exceeds %zu", length, kPayload);
        return false;
    }
    size_t stale = 0;
    // Leftovers past the length are logged but do not affect the acknowledge.
    for (size_t i = length; i < kPayload; ++i)
        stale += payload[i] != 0;
    if (stale)
        m_log.Line("  tail: %zu non-zero bytes past the length", stale);
    switch (m_phase) {
    case Phase::Idle:
        m_log.Line("ERROR packet without a command");
        return false;
    case Phase::TableSingle:
        m_table.assign(payload, payload + length);
        m_log.Hex("table", payload, length);
        EndTable();
        return true;
    case Phase::TableStream:
        m_table.insert(m_table.end(), payload, payload + length);
        m_log.Hex("table", payload, length);
        // A short packet ends the stream, so 4096 bytes take two full packets and then an empty
        // one.
        if (length < kPayload)
            EndTable();
        return true;
    case Phase::DataStream:
        if (m_flash >= 0 && length) {
            // Packets are placed by the running offset: after two full ones the third goes to the
            // base address plus 4096.
            const off_t at = static_cast<off_t>(m_kind->baseAddress + m_dataOffset);
            if (::pwrite(m_flash, payload, length, at) != static_cast<ssize_t>(length))
                m_log.Line("ERROR flash write at 0x%08llX: %s", static_cast<unsigned long long>(at),
                           std::strerror(errno));
        }
        // Advanced even if the write failed, so later packets keep their places and EndData
        // compares the length received.
        m_dataOffset += length;
        ++m_dataPackets;
        if (length < kPayload)
            EndData();
        return true;
    }
    return false;
}

// Bytes that do not fill an entry are reported and left out: 50 bytes at 12 an entry give 4
// entries and 2 bytes over. entryBytes must not be 0.
void CSimModule::EndTable()
{
    const size_t entries = m_table.size() / m_kind->entryBytes;
    if (m_table.size() % m_kind->entryBytes)
        m_log.Line("ERROR %s table of %zu bytes is not a whole number of entries", m_kind->name, m_table.size());
    // Spares building the descriptions when there is no log to take them.
    if (m_log.Enabled())
        for (size_t i = 0; i < entries; ++i)
            m_log.Line("  %s", m_kind->describe(m_table.data() + i * m_kind->entryBytes, i).c_str());
    m_expected = m_kind->expectedData(m_table.data(), entries);
    m_tableKind = m_kind;
    m_log.Line("  %s table: %zu entries, %zu bytes", m_kind->name, entries, m_table.size());
    m_phase = Phase::Idle;
}

void CSimModule::EndData()
{
    m_log.Line("  %s data: %llu bytes in %ld packets at 0x%08X", m_kind->name,
               static_cast<unsigned long long>(m_dataOffset), m_dataPackets, m_kind->baseAddress);
    // Compared only if the last table was of this kind and could tell a length; testing for a
    // negative value first keeps -1 from turning into a huge unsigned number.
    if (m_tableKind == m_kind && m_expected >= 0 && static_cast<uint64_t>(m_expected) != m_dataOffset)
        m_log.Line("WARNING %s data of %llu bytes, the table calls for %lld", m_kind->name,
                   static_cast<unsigned long long>(m_dataOffset), static_cast<long long>(m_expected));
    m_phase = Phase::Idle;
}
