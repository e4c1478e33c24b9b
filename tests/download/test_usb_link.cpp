// SPDX-License-Identifier: MIT
// The USB link against the simulated module: opening, stream shapes, packet
// bytes, the stream writer, and every fault ending an exchange.
#include "download/usb_link.h"
#include "download/usb_stream.h"
#include "tests/common/sim_session.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <numeric>
#include <ostream>
#include <string>

namespace {


// Drives a real CUsbLink and CUsbStreamWriter against a simulated USB module and judges them by
// what that module recorded. A test starts a SimSession, sets any faults, opens the link, sends
// commands and packets, closes the link, then reads the session's log, wire list and stored bytes.
// In the wire list a command appears as "C" and its hex code, a packet as "P" and its payload
// length, so "C92", "P904" is command 0x92 and 904 bytes. Faults and attached devices are set
// before OpenModule in the tests that use them. Picture data is expected in the simulated flash
// from this address on.
constexpr qint64 kPictures = 0xB00000;

// Test bytes that differ from packet to packet. i * 7 alone repeats after 256 bytes, and 2048 is a
// multiple of 256, so all full packets would look the same and a swapped or repeated one would go
// unnoticed. The i / 251 term breaks that: byte 0 is 0, while byte 2048 is 14336 + 8, which is 8
// after the cast.
std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

QByteArray Bytes(const std::vector<uint8_t>& v) { return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size())); }

// The first `size` bytes of `data` as one stream, given in one piece; the
// offsets of the packets that carried data are added to `offsets`.
bool SendWhole(CUsbLink& link, const std::vector<uint8_t>& data, size_t size, std::vector<uint64_t>* offsets = nullptr)
{
    // The writer reports each data packet's offset through this callback. The packet's size is
    // ignored, and callers that don't check offsets pass no vector.
    CUsbStreamWriter stream(link, [offsets](uint64_t offset, size_t) {
        if (offsets)
            offsets->push_back(offset);
    });
    // Finish runs only if Write succeeded, so a failed exchange is not followed by a closing
    // packet.
    return stream.Write(data.data(), size) && stream.Finish();
}

// One stream length with the packets it must be cut into. A packet shorter than 2048 bytes ends
// the stream, so a length that is a multiple of 2048 needs an extra empty one. That packet carries
// no data and has no entry in offsets: 4096 bytes give three packets but only the offsets 0 and
// 2048.
struct ShapeCase {
    size_t size;
    QStringList packets;            // after the data command
    std::vector<uint64_t> offsets;  // reported to the caller
};

void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.size << " bytes as " << c.packets.join(QLatin1Char(' ')).toStdString();
}

class StreamShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(StreamShape, PacketsOffsetsAndFlash)
{
    const ShapeCase& c = GetParam();
    SimSession sim;
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    ASSERT_TRUE(link.SendCommand(CMD_PICTURE_DATA));
    const std::vector<uint8_t> data = Pattern(c.size);
    std::vector<uint64_t> offsets;
    EXPECT_TRUE(SendWhole(link, data, data.size(), &offsets));
    link.CloseModule();

    // The data command comes first and once, whatever the length; the expected packets follow it.
    EXPECT_EQ(sim.Wire(), QStringList{QStringLiteral("C92")} + c.packets);
    EXPECT_EQ(offsets, c.offsets);
    // Asks for 16 bytes more than were sent but expects exactly the sent ones, so anything stored
    // past the end of the stream fails the comparison.
    EXPECT_EQ(sim.Flash(kPictures, qint64(c.size) + 16), Bytes(data));
}

// The lengths sit on both sides of the packet limit. 5000 bytes make two full packets, 4096 bytes
// in all, and a last one of 904, which is short and so needs no empty packet after it.
INSTANTIATE_TEST_SUITE_P(Shapes, StreamShape,
                         ::testing::Values(ShapeCase{0, {"P0"}, {}}, ShapeCase{1, {"P1"}, {0}},
                                           ShapeCase{2047, {"P2047"}, {0}},
                                           ShapeCase{2048, {"P2048", "P0"}, {0}},
                                           ShapeCase{2049, {"P2048", "P1"}, {0, 2048}},
                                           ShapeCase{4096, {"P2048", "P2048", "P0"}, {0, 2048}},
                                           ShapeCase{5000, {"P2048", "P2048", "P904"}, {0, 2048, 4096}}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so no two cases can share a size.
                             return "Bytes" + std::to_string(info.param.size);
                         });

TEST(UsbLink, EveryTransferUsesTheModulesEndpointsSizesAndTimeout)
{
    SimSession sim;
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    const std::vector<uint8_t> data = Pattern(3000);
    ASSERT_TRUE(link.SendCommand(CMD_PICTURE_TABLE));
    // Only the first 32 of the 3000 bytes are sent, which makes one short packet and no other.
    ASSERT_TRUE(SendWhole(link, data, 32));
    link.CloseModule();
    EXPECT_EQ(sim.Count(QStringLiteral("set_configuration 1 -> 0")), 1);
    EXPECT_EQ(sim.Count(QStringLiteral("claim_interface 0 -> 0")), 1);
    EXPECT_EQ(sim.Count(QStringLiteral(" write ep=0x03 size=1 timeout=5000 command 0x90$")), 1);
    // The transfer has its full size of 2050 bytes, two more than the 2048 byte payload, even
    // though only 32 bytes are used.
    EXPECT_EQ(sim.Count(QStringLiteral(" write ep=0x02 size=2050 timeout=5000 packet length=32$")), 1);
    // One acknowledge for the command and one for the packet: each write is answered before the
    // exchange counts as done.
    EXPECT_EQ(sim.Count(QStringLiteral(" read ep=0x81 size=1 timeout=5000 ack=0xCC$")), 2);
    // Counts writes of whatever kind, so an extra one to another endpoint or of another size would
    // show here.
    EXPECT_EQ(sim.Count(QStringLiteral(" write ")), 2);
    EXPECT_EQ(sim.TableBytes(), Bytes(data).left(32));
}

// A full packet of 0xFF goes first so that leftovers in a reused buffer would be visible behind a
// shorter payload. The packet of three bytes ends its stream, hence the second command before the
// empty packet, which is sent with a null pointer and length 0.
TEST(UsbLink, PayloadPastTheLengthIsZeroOnTheWire)
{
    SimSession sim;
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    const std::vector<uint8_t> full(2048, 0xFF);
    ASSERT_TRUE(link.SendCommand(CMD_PICTURE_DATA));
    ASSERT_TRUE(link.SendPacket(full.data(), full.size()));
    ASSERT_TRUE(link.SendPacket(full.data(), 3));  // would carry 2045 stale 0xFF bytes
    ASSERT_TRUE(link.SendCommand(CMD_PICTURE_DATA));
    ASSERT_TRUE(link.SendPacket(nullptr, 0));
    link.CloseModule();
    EXPECT_EQ(sim.Wire(), (QStringList{"C92", "P2048", "P3", "C92", "P0"}));
    EXPECT_EQ(sim.Count(QStringLiteral("tail:")), 0);
}

// SendPacket sends just what it is given. The closing empty packet after 2048 bytes is added by
// the stream writer, so a table sent directly goes without one. The 2048 bytes are 256 entries of
// 8 bytes.
TEST(UsbLink, SinglePacketOf2048IsOnePacketAndNothingElse)
{
    SimSession sim;
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    const std::vector<uint8_t> table = Pattern(2048);
    ASSERT_TRUE(link.SendCommand(CMD_FONT_TABLE));
    ASSERT_TRUE(link.SendPacket(table.data(), table.size()));
    link.CloseModule();
    EXPECT_EQ(sim.Wire(), (QStringList{"C93", "P2048"}));
    EXPECT_EQ(sim.Count(QStringLiteral("font table: 256 entries, 2048 bytes")), 1);
    EXPECT_EQ(sim.Count(QStringLiteral("^ERROR")), 0);
}

// One byte over the limit. The module is open, so the refusal comes from the length, and nothing
// may reach the wire, not even a shortened packet.
TEST(UsbLink, PacketLargerThanThePayloadIsRefusedWithoutWriting)
{
    SimSession sim;
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    const std::vector<uint8_t> big(2049, 1);
    EXPECT_FALSE(link.SendPacket(big.data(), big.size()));
    link.CloseModule();
    EXPECT_TRUE(sim.Wire().isEmpty());
}

// The writer has to collect pieces into full packets, so the caller's cuts must leave no mark on
// the wire. All 6244 bytes sent in one call give the reference: three full packets and one of 100,
// at offsets 0, 2048, 4096 and 6144. Each way of cutting is then compared with it.
TEST(UsbLink, StreamWriterCutsAtTheSameOffsetsWhateverThePieces)
{
    const std::vector<uint8_t> data = Pattern(2048 * 3 + 100);
    QStringList contiguousWire;
    std::vector<uint64_t> contiguousOffsets;
    {
        // The block ends this session and its link before the loop starts new ones, so the logs
        // stay separate.
        SimSession sim;
        CUsbLink link;
        ASSERT_TRUE(link.OpenModule());
        ASSERT_TRUE(link.SendCommand(CMD_PICTURE_DATA));
        ASSERT_TRUE(SendWhole(link, data, data.size(), &contiguousOffsets));
        link.CloseModule();
        contiguousWire = sim.Wire();
    }
    // The first list fills a packet exactly (1 + 2047), crosses the limit at 4096 within the piece
    // of 3000, has an empty piece, and crosses 6144 in the last one. {10, 6234} starts with a
    // partly filled packet and then spans several limits in one call.
    for (const std::vector<size_t>& pieces :
         {std::vector<size_t>{1, 2047, 3000, 0, 5, 1191}, {2048, 2048, 2048, 100}, {6244}, {10, 6234}}) {
        // Guards the table itself: pieces that add up to more would read past the end of data.
        ASSERT_EQ(std::accumulate(pieces.begin(), pieces.end(), size_t{0}), data.size());
        SimSession sim;
        CUsbLink link;
        ASSERT_TRUE(link.OpenModule());
        ASSERT_TRUE(link.SendCommand(CMD_PICTURE_DATA));
        std::vector<uint64_t> offsets;
        CUsbStreamWriter writer(link, [&](uint64_t o, size_t) { offsets.push_back(o); });
        size_t at = 0;
        for (size_t n : pieces) {
            ASSERT_TRUE(writer.Write(data.data() + at, n));
            at += n;
        }
        ASSERT_TRUE(writer.Finish());
        link.CloseModule();
        EXPECT_EQ(sim.Wire(), contiguousWire);
        EXPECT_EQ(offsets, contiguousOffsets);
        EXPECT_EQ(sim.Flash(kPictures, qint64(data.size())), Bytes(data));
    }
}

// The pieces don't end on a packet limit, but their sum does: 1000 + 3096 = 4096. Finish must
// judge by the total and add the empty packet. The writer also works without a callback.
TEST(UsbLink, StreamWriterOfAWholeNumberOfPacketsEndsWithAnEmptyPacket)
{
    SimSession sim;
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    ASSERT_TRUE(link.SendCommand(CMD_FONT_DATA));
    const std::vector<uint8_t> data = Pattern(4096);
    CUsbStreamWriter writer(link);
    ASSERT_TRUE(writer.Write(data.data(), 1000));
    ASSERT_TRUE(writer.Write(data.data() + 1000, 3096));
    ASSERT_TRUE(writer.Finish());
    link.CloseModule();
    EXPECT_EQ(sim.Wire(), (QStringList{"C91", "P2048", "P2048", "P0"}));
    EXPECT_EQ(sim.Flash(0x120000, 4096), Bytes(data));
}

// In devices a ';' starts the next bus and a ',' the next device on it, both counted from 1.
// ";0001:0002,1514:5534" is an empty first bus and a module as second device of bus 2, so
// "002/002". When found is false, opened is not looked at.
struct OpenCase {
    const char* name;
    const char* devices;
    bool found;
    const char* opened;  // bus/device the link opened
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    // Buses are shown as [..] [..]: a ';' would split the test's name in
    // the test runner's lists.
    *os << "[" << QString::fromLatin1(c.devices).replace(u';', QStringLiteral("] [")).toStdString() << "] opens "
        << (c.found ? c.opened : "nothing");
}

class OpenModule : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenModule, FirstModuleInBusOrderThenDeviceOrder)
{
    const OpenCase& c = GetParam();
    SimSession sim;
    SimSession::Set("LUMIQ_SIM_DEVICES", QString::fromLatin1(c.devices));
    CUsbLink link;
    EXPECT_EQ(link.OpenModule(), c.found);
    link.CloseModule();
    if (c.found) {
        // The total and the exact match are both needed: together they show that the expected
        // module was opened and that no other device was tried.
        EXPECT_EQ(sim.Count(QStringLiteral("^open ")), 1);
        EXPECT_EQ(sim.Count(QStringLiteral("^open %1 1514:5534$").arg(QLatin1String(c.opened))), 1);
        EXPECT_EQ(sim.Count(QStringLiteral("^close %1$").arg(QLatin1String(c.opened))), 1);
    } else {
        EXPECT_EQ(sim.Count(QStringLiteral("^open ")), 0);
    }
}

// OnlyOtherDevices has two ids that each share one half with the module's, so both halves must
// match. Devices that are not modules still take a number, which is why the first module in
// FirstOfTwoOnOneBus is 001/002.
INSTANTIATE_TEST_SUITE_P(Buses, OpenModule,
                         ::testing::Values(OpenCase{"OneModule", "1514:5534", true, "001/001"},
                                           OpenCase{"NothingAttached", "", false, ""},
                                           OpenCase{"OnlyOtherDevices", "1514:5535,1515:5534;046d:c52b", false, ""},
                                           OpenCase{"FirstOfTwoOnOneBus", "046d:c52b,1514:5534,1514:5534", true, "001/002"},
                                           OpenCase{"FirstBusWithAModule", "046d:c52b;1514:5534;1514:5534", true, "002/001"},
                                           OpenCase{"AfterAnEmptyBus", ";0001:0002,1514:5534;1514:5534", true, "002/002"}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// A second module is attached, yet the failed open is final: one attempt, nothing configured or
// sent, and no close for a module that was never opened.
TEST(UsbLink, FailedOpenTriesNoOtherModule)
{
    SimSession sim;
    SimSession::Set("LUMIQ_SIM_DEVICES", QStringLiteral("1514:5534,1514:5534"));
    SimSession::Set("LUMIQ_SIM_OPEN_FAIL", QStringLiteral("1"));
    CUsbLink link;
    EXPECT_FALSE(link.OpenModule());
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.SendCommand(CMD_PICTURE_TABLE));
    link.CloseModule();
    EXPECT_EQ(sim.Count(QStringLiteral("^open ")), 1);
    EXPECT_EQ(sim.Count(QStringLiteral("set_configuration|claim_interface|release_interface|^close| write ")), 0);
}

// A refused configuration is only logged and the claim is made all the
// same; a failed claim leaves the module open (to be closed) but nothing is
// sent on the unclaimed interface.
TEST(UsbLink, ConfigurationRefusalIsIgnoredAndTheClaimDecides)
{
    const struct {
        const char* fault;
        bool claimed;
        QStringList wire;
    } cases[] = {
        {"LUMIQ_SIM_CONFIG_FAIL", true, {"C90", "P0"}},
        {"LUMIQ_SIM_CLAIM_FAIL", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        SimSession sim;
        SimSession::Set(c.fault, QStringLiteral("1"));
        CUsbLink link;
        ASSERT_TRUE(link.OpenModule());
        EXPECT_TRUE(link.IsOpen());
        EXPECT_EQ(link.IsClaimed(), c.claimed);
        EXPECT_EQ(link.SendCommand(CMD_PICTURE_TABLE), c.claimed);
        EXPECT_EQ(link.SendPacket(nullptr, 0), c.claimed);
        link.CloseModule();
        EXPECT_EQ(sim.Wire(), c.wire);
        EXPECT_EQ(sim.Count(QStringLiteral("^close ")), 1);
        const QStringList log = sim.Log();
        const qsizetype configured = log.indexOf(QRegularExpression(QStringLiteral("set_configuration 1 -> .*")));
        ASSERT_GE(configured, 0);
        // The flag also tells which fault is set: the claimed case is the one with the refused
        // configuration, so exactly one of the two calls reports -16.
        EXPECT_EQ(log.at(configured), QStringLiteral("set_configuration 1 -> %1").arg(c.claimed ? -16 : 0));
        // The claim must be the very next log entry. value() gives an empty string past the end of
        // the list, so a missing claim fails the comparison instead of reading out of range.
        EXPECT_EQ(log.value(configured + 1),
                  QStringLiteral("claim_interface 0 -> %1").arg(c.claimed ? QStringLiteral("0") : QStringLiteral("-16")));
    }
}

TEST(UsbLink, ClosesOnceReleasingInterfaceZeroFirst)
{
    SimSession sim;
    {
        CUsbLink link;
        ASSERT_TRUE(link.OpenModule());
        ASSERT_TRUE(link.IsClaimed());
        link.CloseModule();
        // The second call must do nothing. With the link below, the log may hold two closes in
        // all, one for each link.
        link.CloseModule();
    }
    {
        CUsbLink forgotten;  // the destructor closes what is still open
        ASSERT_TRUE(forgotten.OpenModule());
    }
    const QStringList log = sim.Log();
    EXPECT_EQ(sim.Count(QStringLiteral("^close 001/001$")), 2);
    EXPECT_EQ(sim.Count(QStringLiteral("^release_interface 0 -> 0$")), 2);
    // indexOf finds the first match, so the order is checked on the first link.
    const qsizetype release = log.indexOf(QStringLiteral("release_interface 0 -> 0"));
    const qsizetype close = log.indexOf(QStringLiteral("close 001/001"));
    EXPECT_GE(release, 0);
    EXPECT_EQ(close, release + 1);
}

struct FaultCase {
    const char* variable;
    const char* at;  // exchange number or command code
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << FaultSetting(c.variable, c.at); }

class ExchangeFault : public ::testing::TestWithParam<FaultCase> {};

// Exchanges: 1 command 0x90, 2 the table packet, 3 command 0x92, 4..6 data.
TEST_P(ExchangeFault, EndsTheTransferAndNothingMoreIsSent)
{
    // The 4200 bytes make three packets of 2048, 2048 and 104, exchanges 4 to 6. The 16 byte table
    // stays within one packet, which keeps the numbering right.
    const FaultCase& c = GetParam();
    SimSession sim;
    SimSession::Set(c.variable, QString::fromLatin1(c.at));
    const std::vector<uint8_t> data = Pattern(4200);
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    int reached = 0;
    std::vector<uint64_t> offsets;
    // The chain stops at the first failure, and reached counts the steps completed before it.
    // ++reached is never zero, so it doesn't end the chain itself.
    const bool ok = link.SendCommand(CMD_PICTURE_TABLE) && ++reached && SendWhole(link, data, 16) && ++reached &&
                    link.SendCommand(CMD_PICTURE_DATA) && ++reached && SendWhole(link, data, data.size(), &offsets);
    link.CloseModule();
    EXPECT_FALSE(ok);
    const QString at = QString::fromLatin1(c.at);
    // toInt() reads decimal and would give 0 for "0x92", so the command code is mapped to its
    // exchange number by hand.
    const int failing = at == QLatin1String("0x92") ? 3 : at.toInt();
    EXPECT_EQ(sim.Wire().size(), failing);  // the failing exchange is the last write
    // Exchanges 4 to 6 belong to one step, so the count stays at 3 from there on. A fault at 5
    // gives five writes, reached 3 and one reported offset.
    EXPECT_EQ(reached, std::min(failing - 1, 3));
    if (failing > 4) {
        EXPECT_EQ(offsets.size(), size_t(failing - 4));  // only acknowledged packets are reported
    }
    EXPECT_EQ(sim.Count(QStringLiteral("^close ")), 1);
}

// Between them the cases put a fault on each of the six exchanges: both commands, the table
// packet, and the first, middle and last data packet.
INSTANTIATE_TEST_SUITE_P(
    Faults, ExchangeFault,
    ::testing::Values(FaultCase{"LUMIQ_SIM_ACK_BAD", "1"}, FaultCase{"LUMIQ_SIM_ACK_BAD", "2"},
                      FaultCase{"LUMIQ_SIM_ACK_BAD", "0x92"}, FaultCase{"LUMIQ_SIM_ACK_BAD", "5"},
                      FaultCase{"LUMIQ_SIM_READ_ZERO", "1"}, FaultCase{"LUMIQ_SIM_READ_ZERO", "4"},
                      FaultCase{"LUMIQ_SIM_READ_ZERO", "6"}, FaultCase{"LUMIQ_SIM_WRITE_FAIL", "2"},
                      FaultCase{"LUMIQ_SIM_WRITE_FAIL", "3"}, FaultCase{"LUMIQ_SIM_WRITE_FAIL", "6"},
                      FaultCase{"LUMIQ_SIM_VANISH", "1"}, FaultCase{"LUMIQ_SIM_VANISH", "5"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return FaultName(info.param.variable, info.param.at); });

// The module disappears at exchange 2, the packet after the command.
TEST(UsbLink, VanishedModuleIsGoneUntilTheNextScan)
{
    SimSession sim;
    SimSession::Set("LUMIQ_SIM_VANISH", QStringLiteral("2"));
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    ASSERT_TRUE(link.SendCommand(CMD_PICTURE_TABLE));
    EXPECT_FALSE(link.SendPacket(nullptr, 0));
    EXPECT_FALSE(link.SendCommand(CMD_PICTURE_DATA));  // the link stays usable, the module does not answer
    link.CloseModule();
    // Releasing the interface fails on a vanished module, but the close must follow all the same.
    EXPECT_EQ(sim.Count(QStringLiteral("release_interface 0 -> -19")), 1);
    EXPECT_EQ(sim.Count(QStringLiteral("^close ")), 1);
    // Plugged in again: the next job's scan finds it.
    qunsetenv("LUMIQ_SIM_VANISH");
    CUsbLink again;
    EXPECT_TRUE(again.OpenModule());
    EXPECT_TRUE(again.SendCommand(CMD_PICTURE_TABLE));
}

// The delay of 30 ms applies to the command's acknowledge only and is far below the 5000 ms
// timeout. The packet after it must still get its own acknowledge.
TEST(UsbLink, SlowAcknowledgeWithinTheTimeoutIsAccepted)
{
    SimSession sim;
    SimSession::Set("LUMIQ_SIM_ACK_DELAY_MS", QStringLiteral("30"));
    SimSession::Set("LUMIQ_SIM_ACK_DELAY_AT", QStringLiteral("0x90"));
    CUsbLink link;
    ASSERT_TRUE(link.OpenModule());
    EXPECT_TRUE(link.SendCommand(CMD_PICTURE_TABLE));
    EXPECT_TRUE(link.SendPacket(nullptr, 0));
    link.CloseModule();
    EXPECT_EQ(sim.Count(QStringLiteral("ack=0xCC")), 2);
}

}  // namespace
