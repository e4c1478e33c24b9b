// SPDX-License-Identifier: MIT
#include "convert/picture_index.h"
#include "convert/picture_index_reader.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

// A round trip through the real writer, so that a change to the written form which the reader does
// not follow shows up here.
TEST(ReadPictureIndex, ReadsWhatTheIndexExportWrites)
{
    TempDir dir;
    // A Chinese name is written as GBK, "&" as a reference: neither is in the way.
    const QStringList paths = {dir.Path(QStringLiteral("图片&1.png")), dir.Path(QStringLiteral("b.png")),
                               dir.Path(QStringLiteral("c.jpg"))};
    // The 0 × 0 picture stands in the middle to show that it is read back like any other, and
    // 70000 is a width that 16 bits could not hold.
    const std::vector<QSize> sizes = {QSize(3, 2), QSize(0, 0), QSize(70000, 1)};
    const QString out = dir.Path(QStringLiteral("index.xml"));
    // Fatal, because the rest of the test reads this file.
    ASSERT_TRUE(WritePictureIndex(paths, sizes, PixelFormat::Rgb888, out).ok);
    PictureIndex index;
    QString error;
    ASSERT_TRUE(ReadPictureIndex(out, index, error)) << error.toStdString();
    EXPECT_EQ(index.baseAddress, PICTURE_BASE_ADDRESS);
    // Fatal as well: the loop below indexes three pictures and would run past the end of a shorter
    // list.
    ASSERT_EQ(index.pictures.size(), 3u);
    // The first picture takes 3 × 2 × 3 = 18 bytes and the second none, so the second and third
    // both start at 18. IDs are compared as text, the form in which the reader keeps them.
    const struct {
        const char* id;
        uint32_t width, height, offset;
    } expected[] = {{"0", 3, 2, 0}, {"1", 0, 0, 18}, {"2", 70000, 1, 18}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(index.pictures[i].id, QLatin1String(expected[i].id)) << i;
        EXPECT_EQ(index.pictures[i].width, expected[i].width) << i;
        EXPECT_EQ(index.pictures[i].height, expected[i].height) << i;
        EXPECT_EQ(index.pictures[i].offset, expected[i].offset) << i;
    }
}

TEST(ReadPictureIndex, AMissingFileSaysWhy)
{
    PictureIndex index;
    QString error;
    EXPECT_FALSE(ReadPictureIndex(QStringLiteral("/nonexistent/index.xml"), index, error));
    EXPECT_FALSE(error.isEmpty());
}

// One malformed index and a part of the message it must give.
struct BadIndex {
    const char* name;
    QByteArray xml;
    const char* message;
};

void PrintTo(const BadIndex& c, std::ostream* os) { *os << c.name; }

class BadIndexTest : public ::testing::TestWithParam<BadIndex> {};

TEST_P(BadIndexTest, IsRefusedWithAClearMessage)
{
    PictureIndex index;
    QString error;
    EXPECT_FALSE(ParsePictureIndex(GetParam().xml, index, error));
    // No half-read list is left behind: in SecondLineBad the first line is good, and still no
    // picture is returned.
    EXPECT_TRUE(index.pictures.empty());
    // Only a part of the message is compared, so a case can name what matters to it and leave out
    // the surrounding words.
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().message))) << error.toStdString();
}

// Opening tag with a valid base address, so that the cases built on it fail at the picture line or
// the missing closing tag and not earlier.
const QByteArray kBase = "<Images BaseAddress=\"0X00B00000\">";

// Each case breaks one rule. 11534336 is the decimal value of 0X00B00000, so BaseNotHex is refused
// for its notation and not for its value. 0X100000000 is 2^32, one more than a 32-bit offset can
// hold. A negative height and an empty width are bad values, told apart from an attribute that is
// absent. In ExternalEntity the reference stays as the text "&id;", which then fails the
// digits-only rule for IDs.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadIndexTest,
    ::testing::Values(
        BadIndex{"Empty", "", "not well-formed"},
        BadIndex{"Unclosed", kBase + "<Image ID=\"0\" Width=\"1\" Height=\"1\" OffsetAddress=\"0X0\"/>", "not well-formed"},
        BadIndex{"OtherRoot", "<Waves BaseAddress=\"0X00B00000\"/>", "root element is not Images"},
        BadIndex{"NoBase", "<Images/>", "Images has no BaseAddress"},
        BadIndex{"BaseNotHex", "<Images BaseAddress=\"11534336\"/>", "bad BaseAddress"},
        BadIndex{"NoWidth", kBase + "<Image ID=\"0\" Height=\"1\" OffsetAddress=\"0X0\"/></Images>", "Image 0 has no Width"},
        BadIndex{"BadHeight", kBase + "<Image ID=\"0\" Width=\"1\" Height=\"-1\" OffsetAddress=\"0X0\"/></Images>",
                 "Image 0 has a bad Height \"-1\""},
        BadIndex{"OffsetTooLarge",
                 kBase + "<Image ID=\"0\" Width=\"1\" Height=\"1\" OffsetAddress=\"0X100000000\"/></Images>",
                 "bad OffsetAddress"},
        // The ID names a file: nothing but digits.
        BadIndex{"IdIsAPath", kBase + "<Image ID=\"../x\" Width=\"1\" Height=\"1\" OffsetAddress=\"0X0\"/></Images>",
                 "bad ID"},
        BadIndex{"SecondLineBad",
                 kBase + "<Image ID=\"0\" Width=\"1\" Height=\"1\" OffsetAddress=\"0X0\"/>"
                         "<Image ID=\"1\" Width=\"\" Height=\"1\" OffsetAddress=\"0X2\"/></Images>",
                 "Image 1 has a bad Width"},
        // An entity declared in the document is never defined, let alone fetched.
        BadIndex{"ExternalEntity",
                 "<!DOCTYPE Images [<!ENTITY id SYSTEM \"file:///etc/hostname\">]>" + kBase +
                     "<Image ID=\"&id;\" Width=\"1\" Height=\"1\" OffsetAddress=\"0X0\"/></Images>",
                 "bad ID \"&id;\""}),
    CaseName());

}  // namespace
