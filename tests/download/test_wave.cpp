// SPDX-License-Identifier: MIT
#include "download/wave.h"
#include "tests/common/temp_dir.h"
#include "tests/common/wave_bytes.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace wavfix;

namespace {

// Feeds CWave byte arrays built in memory and checks what it loads, refuses and keeps. Cases()
// pairs each file image with the expected format and samples, and WaveLoad runs it both from a
// file on disk and from memory, which must agree. The tests after it use the same builders for the
// offset of the samples, missing files, loading twice with one object, and files cut at each
// possible length. A refused load must leave neither data nor size behind. For refused cases the
// format fields keep their defaults and are not compared.
struct WaveCase {
    const char* name;
    QByteArray file;
    bool loads;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    QByteArray data = {};
};

// A null data pointer becomes an empty array, so a wave without samples compares equal to an empty
// expectation.
QByteArray Got(const CWave& w)
{
    return w.GetData() ? QByteArray(reinterpret_cast<const char*>(w.GetData()), int(w.GetDataSize())) : QByteArray();
}

// Builds the table anew on each call. The order of chunks, their sizes and their padding are what
// vary; the sample bytes have no meaning.
std::vector<WaveCase> Cases()
{
    const QByteArray s1000 = Samples(1000);
    const QByteArray s100 = Samples(100, 2), s200 = Samples(200, 3);
    const QByteArray canonical = Canonical(2, 44100, 16, s1000);
    QByteArray truncated = Riff({{"fmt ", Format(1, 8000, 8)}, {"data", s1000, 1000}});
    truncated.chop(400);  // the data chunk claims 1000 bytes, the file holds 600
    // Data chunks are joined in file order, and a missing one still loads, with no samples; a
    // missing format chunk does not. Chunks of odd length are followed by a pad byte, and without
    // skipping it the next header would be read one byte early. In ChunksPastRiffSizeIgnored the
    // stated size is 4 for "WAVE", 24 for the format chunk, 8 + 100 for the first data chunk, so
    // the second lies outside.
    return {
        {"Canonical16BitStereo", canonical, true, 2, 44100, 16, s1000},
        {"Mono8Bit", Canonical(1, 8000, 8, s100), true, 1, 8000, 8, s100},
        {"ListChunkSkipped", Riff({{"fmt ", Format(1, 22050, 16)}, {"LIST", "INFOabcd"}, {"data", s200}}), true, 1,
         22050, 16, s200},
        {"TwoDataChunksJoined", Riff({{"fmt ", Format(1, 8000, 8)}, {"data", s100}, {"data", s200}}), true, 1, 8000, 8,
         s100 + s200},
        {"Format18Bytes", Riff({{"fmt ", Format(2, 48000, 16, 1, Le16(0))}, {"data", s200}}), true, 2, 48000, 16, s200},
        {"Extensible40BytesPcm",
         Riff({{"fmt ", Format(2, 96000, 24, 0xFFFE, ExtensibleTail(24, 1))}, {"data", s1000}}), true, 2, 96000, 24,
         s1000},
        {"ExtensibleFloatRefused", Riff({{"fmt ", Format(2, 96000, 32, 0xFFFE, ExtensibleTail(32, 3))}, {"data", s100}}),
         false},
        {"ExtensibleTooShortRefused", Riff({{"fmt ", Format(2, 96000, 24, 0xFFFE, Le16(0))}, {"data", s100}}), false},
        {"FloatRefused", Riff({{"fmt ", Format(1, 44100, 32, 3)}, {"data", s100}}), false},
        {"OddExtraChunkPadSkipped", Riff({{"fmt ", Format(1, 8000, 8)}, {"junk", "abc"}, {"data", s100}}), true, 1, 8000,
         8, s100},
        {"OddDataChunkPadSkipped", Riff({{"fmt ", Format(1, 8000, 8)}, {"data", "xyz"}, {"data", s100}}), true, 1, 8000,
         8, "xyz" + s100},
        {"TruncatedDataCountsWhatIsThere", truncated, true, 1, 8000, 8, s1000.left(600)},
        {"FormatAfterData", Riff({{"data", s200}, {"fmt ", Format(1, 11025, 8)}}), true, 1, 11025, 8, s200},
        {"SmallDataChunkAtTheEnd", Canonical(1, 8000, 8, "abcd"), true, 1, 8000, 8, "abcd"},
        {"NoDataChunk", Riff({{"fmt ", Format(1, 8000, 8)}}), true, 1, 8000, 8, {}},
        {"ChunksPastRiffSizeIgnored", Riff({{"fmt ", Format(1, 8000, 8)}, {"data", s100}, {"data", s200}}, 4 + 24 + 8 + 100),
         true, 1, 8000, 8, s100},
        {"NoFormatChunk", Riff({{"data", s100}}), false},
        {"FormatShorterThan16", Riff({{"fmt ", Format(1, 8000, 8).left(14)}, {"data", s100}}), false},
        {"FormatCutByEndOfFile", canonical.left(30), false},
        {"NotWave", Riff({{"fmt ", Format(1, 8000, 8)}, {"data", s100}}, {}, "AVI "), false},
        {"PlainText", "This is not a sound at all, only some text.\n", false},
        {"Empty", {}, false},
        {"HeaderOnly", canonical.left(12), false},
    };
}

void PrintTo(const WaveCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.file.size() << " bytes, ";
    if (c.loads)
        *os << c.channels << " ch " << c.rate << " Hz " << c.bits << " bit, " << c.data.size() << " data bytes";
    else
        *os << "refused";
}

class WaveLoad : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveLoad, FromFileAndFromMemory)
{
    const WaveCase& c = GetParam();
    TempDir dir;
    const QString path = dir.Write("sound.wav", c.file);
    CWave fromFile, fromMemory;
    // Both ways of loading must give the expected answer before contents are compared.
    ASSERT_EQ(fromFile.Load(path), c.loads);
    ASSERT_EQ(fromMemory.LoadFromMemory(reinterpret_cast<const uint8_t*>(c.file.constData()), size_t(c.file.size())),
              c.loads);
    for (const CWave* w : {&fromFile, &fromMemory}) {
        // Refusal means size 0 and a null pointer, not just a false result.
        if (!c.loads) {
            EXPECT_EQ(w->GetDataSize(), 0u);
            EXPECT_EQ(w->GetData(), nullptr);
            continue;
        }
        EXPECT_EQ(w->GetChannels(), c.channels);
        EXPECT_EQ(w->GetSampleRate(), c.rate);
        EXPECT_EQ(w->GetBitsPerSample(), c.bits);
        EXPECT_EQ(w->GetDataSize(), uint32_t(c.data.size()));
        EXPECT_EQ(Got(*w), c.data);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveLoad, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WaveCase>& info) { return info.param.name; });

// 44 is 12 bytes of RIFF header, 8 + 16 for the format chunk and 8 for the data chunk's header.
TEST(Wave, CanonicalSamplesStartAtOffset44)
{
    const QByteArray file = Canonical(1, 16000, 16, Samples(1000));
    CWave w;
    ASSERT_TRUE(w.LoadFromMemory(reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size())));
    EXPECT_EQ(Got(w), file.mid(44));
}

TEST(Wave, MissingFileAndFolderDoNotLoad)
{
    TempDir dir;
    CWave w;
    EXPECT_FALSE(w.Load(dir.Path("absent.wav")));
    EXPECT_FALSE(w.Load(dir.Path("")));
}

// The second file is much shorter, 10 bytes after 1000, so leftovers of the first would show. A
// failed load also drops what was loaded before.
TEST(Wave, SecondLoadReplacesTheFirst)
{
    TempDir dir;
    const QString a = dir.Write("a.wav", Canonical(2, 44100, 16, Samples(1000, 1)));
    const QString b = dir.Write("b.wav", Canonical(1, 8000, 8, Samples(10, 2)));
    const QString bad = dir.Write("c.wav", "text");
    CWave w;
    ASSERT_TRUE(w.Load(a));
    ASSERT_TRUE(w.Load(b));
    EXPECT_EQ(w.GetChannels(), 1);
    EXPECT_EQ(Got(w), Samples(10, 2));
    EXPECT_FALSE(w.Load(bad));
    EXPECT_EQ(w.GetDataSize(), 0u);
    EXPECT_EQ(w.GetData(), nullptr);
    // Loads again because the failed load left nothing that Clear could remove.
    ASSERT_TRUE(w.Load(a));
    w.Clear();
    EXPECT_EQ(w.GetDataSize(), 0u);
}

// Every prefix of a file with several chunks: never more data than the
// prefix holds, and the samples are always a prefix of the real ones.
TEST(Wave, EveryTruncationIsSafe)
{
    const QByteArray samples = Samples(301);
    const QByteArray file = Riff({{"fmt ", Format(1, 8000, 8, 1, Le16(0))}, {"LIST", "abc"}, {"data", samples}});
    // Runs from the empty input up to and including the whole file.
    for (int n = 0; n <= file.size(); ++n) {
        const QByteArray cut = file.left(n);
        CWave w;
        const bool ok = w.LoadFromMemory(reinterpret_cast<const uint8_t*>(cut.constData()), size_t(cut.size()));
        // 12 + 8 + 16 = 36 bytes hold the RIFF header, the chunk header and the 16 format bytes
        // that are needed. The chunk states 18, so lengths 36 and 37 cut it short and must load
        // all the same.
        EXPECT_EQ(ok, n >= 12 + 8 + 16) << n;
        EXPECT_LE(w.GetDataSize(), uint32_t(n)) << n;
        // Also holds for refused lengths, where both sides are empty. The samples start at 12 + 26
        // + 12 + 8 = 58, so a cut at 158 leaves 100 of them.
        EXPECT_EQ(Got(w), samples.left(int(w.GetDataSize()))) << n;
    }
}

}  // namespace
