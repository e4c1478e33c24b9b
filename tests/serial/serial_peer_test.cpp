// SPDX-License-Identifier: MIT
// The module's end of the line in the serial simulator: frame recognition
// and decoding the shown picture from a flash image.
#include "sim/serial_peer/flash_pictures.h"
#include "sim/serial_peer/frame_reader.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Feeds byte chunks to CFrameReader and flash images to the picture decoder, and compares the
// results. FeedAll gathers the reader's two callbacks into one Received, with the numbers of
// recognised frames apart from the bytes that belong to none. The picture tests write an index and
// a flash image to a temporary directory and read the index first, because the depth inference and
// the decoder both work from it.
struct Received {
    std::vector<int> frames;
    std::vector<uint8_t> noise;
};

Received FeedAll(const std::vector<std::vector<uint8_t>>& chunks)
{
    Received r;
    // Noise may come in several pieces; appending joins them, so tests compare bytes and not
    // calls. Both callbacks write to r, which is declared first so that it outlives the reader.
    CFrameReader reader([&](const uint8_t*, int n) { r.frames.push_back(n); },
                        [&](const uint8_t* b, size_t n) { r.noise.insert(r.noise.end(), b, b + n); });
    // One reader takes all the chunks, since a frame split between them depends on bytes kept from
    // earlier calls.
    for (const auto& c : chunks)
        reader.Feed(c.data(), c.size());
    return r;
}

// Twelve bytes with the picture number at bytes 6 and 7, low byte first: Frame(0x2C, 1) carries
// 0x012C, which is 300.
std::vector<uint8_t> Frame(uint8_t lo, uint8_t hi) { return {0xEE, 0x32, 0, 0, 0, 0, lo, hi, 0xFF, 0xFC, 0xFF, 0xFF}; }

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(FrameReader, FramesWholeSplitAndAmongNoise)
{
    EXPECT_EQ(FeedAll({Cat({Frame(5, 0), Frame(0x2C, 1)})}).frames, (std::vector<int>{5, 300}));
    // Split at every byte.
    std::vector<std::vector<uint8_t>> bytes;
    // The number 0xFFFF puts two FF bytes right before a tail that itself starts with FF, so the
    // reader must not confuse the two.
    for (uint8_t b : Frame(0xFF, 0xFF))
        bytes.push_back({b});
    EXPECT_EQ(FeedAll(bytes).frames, (std::vector<int>{65535}));

    // A broken frame (wrong tail) is noise; the next frame still counts.
    std::vector<uint8_t> broken = Frame(1, 0);
    // Byte 10 is the third of the four tail bytes, so the frame fails only near its end.
    broken[10] = 0x00;
    const Received r = FeedAll({Cat({{0x41, 0x42}, broken, Frame(2, 0)})});
    EXPECT_EQ(r.frames, (std::vector<int>{2}));
    // All 14 bytes come back as noise: the 2 leading ones and the 12 of the broken frame.
    EXPECT_EQ(r.noise.size(), 2u + broken.size());
}

TEST(FrameReader, StartByteInsideNoiseResynchronises)
{
    // EE followed by a wrong command byte, then a real frame.
    const Received r = FeedAll({Cat({{0xEE, 0x33}, Frame(7, 0)})});
    EXPECT_EQ(r.frames, (std::vector<int>{7}));
    // The EE looked like a frame's start, yet it must be handed back ahead of the 33, not dropped.
    EXPECT_EQ(r.noise, (std::vector<uint8_t>{0xEE, 0x33}));
}

// Index as the download leaves it: 2x1 at 16 bits then 1x1.
const char kIndex16[] = "<Images BaseAddress=\"0X00B00000\">\r\n"
                        "<Image ID=\"0\" RelativePath=\"a \" Width=\"x.bmp\" Width=\"2\" Height=\"1\" OffsetAddress=\"0X00000000\"/>\r\n"
                        "<Image ID=\"1\" RelativePath=\"b.png\" Width=\"1\" Height=\"1\" OffsetAddress=\"0X00000004\"/>\r\n"
                        "</Images>";

QByteArray Flash(const QByteArray& pictures)
{
    // The padding is as long as the BaseAddress in the indexes, so OffsetAddress 0 falls on the
    // first byte of pictures.
    QByteArray flash(0xB00000, '\0');
    return flash + pictures;
}

TEST(FlashPictures, DecodesRgb565AndInfersTheDepth)
{
    TempDir dir;
    FlashPictureIndex index;
    QString error;
    ASSERT_TRUE(ReadFlashPictureIndex(dir.Write("i.xml", kIndex16), index, error)) << error.toStdString();
    ASSERT_EQ(index.pictures.size(), 2u);
    // This entry has Width twice, first "x.bmp" and then "2"; the numeric one must count. A strict
    // XML parser would reject the repeated attribute.
    EXPECT_EQ(index.pictures[0].width, 2);
    EXPECT_EQ(index.pictures[1].offset, 4u);
    // The gap between the two offsets is 4 bytes for 2x1 pixels, hence 2 bytes each.
    EXPECT_EQ(InferBytesPerPixel(index), 2);

    // red, blue | white
    const QString flash = dir.Write("f.bin", Flash(QByteArray("\x00\xF8\x1F\x00\xFF\xFF", 6)));
    const QImage a = DecodeFlashPicture(flash, index, 0, 2, error);
    ASSERT_FALSE(a.isNull()) << error.toStdString();
    // Bytes 00 F8 are 0xF800, low byte first: the five red bits are full and widen to 255.
    EXPECT_EQ(a.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(a.pixel(1, 0), qRgb(0, 0, 255));
    const QImage b = DecodeFlashPicture(flash, index, 1, 2, error);
    EXPECT_EQ(b.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(FlashPictures, Decodes24BitAndRefusesWhatIsNotThere)
{
    TempDir dir;
    const char index24[] = "<Images BaseAddress=\"0X00B00000\">\r\n"
                           "<Image ID=\"0\" RelativePath=\"a.bmp\" Width=\"1\" Height=\"2\" OffsetAddress=\"0X00000000\"/>\r\n"
                           "<Image ID=\"1\" RelativePath=\"c.jpg\" Width=\"0\" Height=\"0\" OffsetAddress=\"0X00000006\"/>\r\n"
                           "<Image ID=\"2\" RelativePath=\"d.png\" Width=\"4\" Height=\"4\" OffsetAddress=\"0X00000006\"/>\r\n"
                           "</Images>";
    FlashPictureIndex index;
    QString error;
    ASSERT_TRUE(ReadFlashPictureIndex(dir.Write("i.xml", index24), index, error));
    // 6 bytes up to the next offset, for 1x2 pixels, give 3.
    EXPECT_EQ(InferBytesPerPixel(index), 3);
    const QString flash = dir.Write("f.bin", Flash(QByteArray("\x10\x20\x30\x40\x50\x60", 6)));
    const QImage a = DecodeFlashPicture(flash, index, 0, 3, error);
    ASSERT_FALSE(a.isNull());
    // The second row starts at byte 3, without row padding, and its bytes are in red, green, blue
    // order.
    EXPECT_EQ(a.pixel(0, 1), qRgb(0x40, 0x50, 0x60));

    // Picture 1 has no size, picture 2 needs 48 bytes where the image ends, and 3 and 65535 are
    // not in the index.
    for (int id : {1, 2, 3, 65535}) {
        SCOPED_TRACE(id);
        error.clear();
        EXPECT_TRUE(DecodeFlashPicture(flash, index, id, 3, error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(ReadFlashPictureIndex(dir.Write("bad.xml", "<Other/>"), index, error));
}

}  // namespace
