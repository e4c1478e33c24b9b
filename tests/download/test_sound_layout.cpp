// SPDX-License-Identifier: MIT
#include "download/sound_layout.h"
#include "download/wave.h"
#include "tests/common/wave_bytes.h"

#include <gtest/gtest.h>

using namespace wavfix;

namespace {

// Checks how sounds are placed in flash, with no module or host involved. A wave is built in
// memory and added to a CSoundLayout; the order of the Add calls fixes both slot number and
// offset. The same items then go to BuildSoundTable and WaveIndexText, so the binary table and the
// XML index must agree. Passing nullptr to Add stands for a file that did not load.
struct LoadedWave {
    LoadedWave(uint16_t channels, uint32_t rate, uint16_t bits, int size)
    {
        const QByteArray file = Canonical(channels, rate, bits, Samples(size));
        EXPECT_TRUE(wave.LoadFromMemory(reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size())));
    }
    CWave wave;
};

// Takes ints because bytes above 0x7F, such as 0xE8, would be narrowing errors in a list of signed
// chars.
QByteArray Bytes(std::initializer_list<int> b)
{
    QByteArray out;
    for (int v : b)
        out += char(v);
    return out;
}

TEST(SoundLayout, ThreeFilesOf1000And3000And2048Bytes)
{
    LoadedWave a(1, 8000, 8, 1000), b(2, 44100, 16, 3000), c(2, 48000, 24, 2048);
    CSoundLayout layout;
    ASSERT_TRUE(layout.Add(&a.wave));
    EXPECT_EQ(layout.LastPadding(), 1048u);
    ASSERT_TRUE(layout.Add(&b.wave));
    EXPECT_EQ(layout.LastPadding(), 1096u);
    ASSERT_TRUE(layout.Add(&c.wave));
    EXPECT_EQ(layout.LastPadding(), 0u);
    EXPECT_EQ(layout.ImageLength(), 8192u);

    // Each row is one 16-byte entry, numbers low byte first: index, channels, bits, a zero byte,
    // rate, size, address. For b.wav, 0x0BB8 = 3000 bytes at 0x07000000 + 2048 = 0x07000800.
    EXPECT_EQ(BuildSoundTable(layout.Items()),
              Bytes({0, 1, 8,  0, 0x40, 0x1F, 0, 0, 0xE8, 0x03, 0, 0, 0x00, 0x00, 0x00, 0x07,    //
                     1, 2, 16, 0, 0x44, 0xAC, 0, 0, 0xB8, 0x0B, 0, 0, 0x00, 0x08, 0x00, 0x07,    //
                     2, 2, 24, 0, 0x80, 0xBB, 0, 0, 0x00, 0x08, 0, 0, 0x00, 0x18, 0x00, 0x07}));

    EXPECT_EQ(WaveIndexText({"/s/a.wav", "/s/b.wav", "/s/c.wav"}, layout.Items()),
              "<Waves BaseAddress=\"0X07000000\">\n"
              "<Wave ID=\"0\" RelativePath=\"a.wav\" Channels=\"1\" BitsPerSample=\"8\" SampleRate= \"8000\" "
              "Size=\"1000\" OffsetAddress=\"0X00000000\"/>\n"
              "<Wave ID=\"1\" RelativePath=\"b.wav\" Channels=\"2\" BitsPerSample=\"16\" SampleRate= \"44100\" "
              "Size=\"3000\" OffsetAddress=\"0X00000800\"/>\n"
              "<Wave ID=\"2\" RelativePath=\"c.wav\" Channels=\"2\" BitsPerSample=\"24\" SampleRate= \"48000\" "
              "Size=\"2048\" OffsetAddress=\"0X00001800\"/>\n"
              "</Waves>");
}

TEST(SoundLayout, FileThatDidNotLoadKeepsAZeroSlot)
{
    LoadedWave b(1, 11025, 16, 10);
    CSoundLayout layout;
    // Add returns true here as well: a missing wave is no error. It takes a slot but no image
    // room, so the next sound is ID 1 at offset 0.
    ASSERT_TRUE(layout.Add(nullptr));
    ASSERT_TRUE(layout.Add(&b.wave));
    EXPECT_EQ(layout.ImageLength(), 2048u);
    EXPECT_EQ(BuildSoundTable(layout.Items()), QByteArray(16, '\0') + Bytes({1, 1, 16, 0, 0x11, 0x2B, 0, 0, 10, 0, 0, 0,
                                                                            0x00, 0x00, 0x00, 0x07}));
    EXPECT_EQ(WaveIndexText({"/x/not.wav", "/x/yes.wav"}, layout.Items()),
              "<Waves BaseAddress=\"0X07000000\">\n"
              "<Wave ID=\"1\" RelativePath=\"yes.wav\" Channels=\"1\" BitsPerSample=\"16\" SampleRate= \"11025\" "
              "Size=\"10\" OffsetAddress=\"0X00000000\"/>\n"
              "</Waves>");
}

TEST(SoundLayout, EmptySoundTakesNoRoom)
{
    LoadedWave empty(1, 8000, 8, 0), next(1, 8000, 8, 1);
    CSoundLayout layout;
    ASSERT_TRUE(layout.Add(&empty.wave));
    ASSERT_TRUE(layout.Add(&next.wave));
    // 0 bytes need no padding, so the next sound starts at the same offset.
    EXPECT_EQ(layout.Items()[1].offset, 0u);
    EXPECT_EQ(layout.ImageLength(), 2048u);
}

TEST(SoundLayout, NoFileLoadedGivesAnEmptyIndex)
{
    CSoundLayout layout;
    layout.Add(nullptr);
    EXPECT_EQ(layout.ImageLength(), 0u);
    EXPECT_EQ(WaveIndexText({"/a"}, layout.Items()), "<Waves BaseAddress=\"0X07000000\">\n</Waves>");
}

TEST(SoundLayout, NamesAreEscapedAndPlaceholdersKept)
{
    LoadedWave a(1, 8000, 8, 4);
    CSoundLayout layout;
    layout.Add(&a.wave);
    // Escaped as in the picture index: & < " and control characters only.
    const QString text = WaveIndexText({"/d/a&b \"%1\" <c> it's\t.wav"}, layout.Items());
    EXPECT_TRUE(text.contains("RelativePath=\"a&amp;b &quot;%1&quot; &lt;c> it's&#9;.wav\" Channels=\"1\"")) << text.toStdString();
}

}  // namespace
