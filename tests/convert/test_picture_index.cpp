// SPDX-License-Identifier: MIT
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <thread>

using namespace export_fixtures;

namespace {

// Every expected index below starts with these 35 bytes: 33 characters of tag plus a carriage
// return and a line feed. No XML declaration comes before the tag.
const QByteArray kOpening = "<Images BaseAddress=\"0X00B00000\">\r\n";

// Builds the expected line for one picture. The offset is passed as text, so that a test spells
// out the exact digits instead of repeating the formatting under test. The name is neither escaped
// nor written in GBK, so this only suits plain ASCII names without characters that XML reserves.
QByteArray Line(int id, const char* name, int w, int h, const char* offset)
{
    // The arguments are filled in one after another, so a name holding a marker such as "%3" would
    // itself be replaced by the width. Names passed here must not contain one.
    return QStringLiteral("<Image ID=\"%1\" RelativePath=\"%2\" Width=\"%3\" Height=\"%4\" OffsetAddress=\"%5\"/>\r\n")
        .arg(id)
        .arg(QString::fromUtf8(name))
        .arg(w)
        .arg(h)
        .arg(QString::fromLatin1(offset))
        .toLatin1();
}

// Writes the index with the overload that takes the sizes from the files, and returns the raw
// bytes, so that line ends and encoding are compared too. The output name is fixed: a second index
// in the same folder needs another name if both are to be kept.
QByteArray WriteIndex(const QStringList& paths, PixelFormat depth, const TempDir& dir)
{
    const QString out = dir.Path(QStringLiteral("index.xml"));
    const ExportResult result = WritePictureIndex(paths, depth, out);
    // This has to be EXPECT: the fatal ASSERT macros return without a value, which does not
    // compile in a function that returns a QByteArray.
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return TempDir::Read(out);
}

// a.bmp 100 × 50, b.png 20 × 10, c.jpg that cannot be read.
QStringList ThreePictures(const TempDir& dir)
{
    // The position in this list becomes the ID. The unreadable picture stands last, so that its
    // offset shows the total size of the two before it.
    return {Save(dir, QStringLiteral("a.bmp"), Gradient(100, 50), "BMP"),
            Save(dir, QStringLiteral("b.png"), Gradient(20, 10), "PNG"),
            dir.Write(QStringLiteral("c.jpg"), NotAPicture())};
}

TEST(WritePictureIndex, EmptyListIsOpeningAndClosingOnly)
{
    TempDir dir;
    const QByteArray text = WriteIndex({}, PixelFormat::Rgb565, dir);
    EXPECT_EQ(text, kOpening + "</Images>");
    // 35 bytes of opening and 9 of closing tag: nothing follows "</Images>", not even a line end.
    EXPECT_EQ(text.size(), 44);
}

TEST(WritePictureIndex, ListsEachPictureWithItsRunningOffset)
{
    TempDir dir;
    const QStringList paths = ThreePictures(dir);
    // At 2 bytes a pixel a.bmp takes 100 × 50 × 2 = 10000 bytes (0x2710), and b.png 400 more,
    // which puts c.jpg at 10400 (0x28A0). The unreadable picture keeps its line, with size 0 × 0,
    // so that the IDs still match the list.
    EXPECT_EQ(WriteIndex(paths, PixelFormat::Rgb565, dir), kOpening + Line(0, "a.bmp", 100, 50, "0X00000000")
                                                    + Line(1, "b.png", 20, 10, "0X00002710")
                                                    + Line(2, "c.jpg", 0, 0, "0X000028A0") + "</Images>");
}

TEST(WritePictureIndex, DepthChangesOffsetsAfterTheFirstButNotSizes)
{
    TempDir dir;
    const QStringList paths = ThreePictures(dir);
    // At 3 bytes a pixel the steps are 15000 (0x3A98) and 600, so c.jpg is at 15600 (0x3CF0). The
    // first offset is 0 at either depth.
    EXPECT_EQ(WriteIndex(paths, PixelFormat::Rgb888, dir), kOpening + Line(0, "a.bmp", 100, 50, "0X00000000")
                                                    + Line(1, "b.png", 20, 10, "0X00003A98")
                                                    + Line(2, "c.jpg", 0, 0, "0X00003CF0") + "</Images>");
}

TEST(WritePictureIndex, FromKnownSizesListsThemWithoutReadingTheFiles)
{
    TempDir dir;
    // None of these files exists: the sizes given are what the index lists.
    const QStringList paths{dir.Path(QStringLiteral("a.bmp")), dir.Path(QStringLiteral("b.png")),
                            dir.Path(QStringLiteral("c.jpg"))};
    const QString out = dir.Path(QStringLiteral("index.xml"));
    // The sizes run parallel to the paths. A size of 0 × 0 marks a picture as unreadable, which is
    // why position 2 is reported although no file was opened to find out.
    const ExportResult result = WritePictureIndex(paths, {QSize(100, 50), QSize(20, 10), QSize(0, 0)}, PixelFormat::Rgb565, out);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.unreadable, std::vector<int>{2});
    EXPECT_EQ(TempDir::Read(out), kOpening + Line(0, "a.bmp", 100, 50, "0X00000000")
                                      + Line(1, "b.png", 20, 10, "0X00002710")
                                      + Line(2, "c.jpg", 0, 0, "0X000028A0") + "</Images>");
}

TEST(WritePictureIndex, OffsetsOfTheFormatsOfBitsCountPaddingAndPalettes)
{
    // 9 x 3, then a picture that cannot be read (no bytes, no palette), then 5 x 10.
    TempDir dir;
    const QStringList paths{dir.Path(QStringLiteral("a.bmp")), dir.Path(QStringLiteral("b.png")),
                            dir.Path(QStringLiteral("c.jpg"))};
    const QString out = dir.Path(QStringLiteral("index.xml"));
    // Each case gives the offset of the second picture, which is the converted size of the first,
    // 9 × 3. For I4 that is 64 + 3 × 5 = 79 (0x4F); for I8 it is 1051 (0x41B).
    const std::pair<PixelFormat, const char*> cases[] = {
        {PixelFormat::Mono, "0X00000006"},       // 9 bits: 2 bytes a row, 3 rows
        {PixelFormat::MonoPages, "0X00000009"},  // one page of 9 columns
        {PixelFormat::I4, "0X0000004F"},         // 16 entries (64 bytes), 36 bits: 5 bytes a row
        {PixelFormat::I8, "0X0000041B"},         // 1024 + 27
    };
    for (const auto& [format, second] : cases) {
        const ExportResult result = WritePictureIndex(paths, {QSize(9, 3), QSize(0, 0), QSize(5, 10)}, format, out);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        // The second and third pictures share one offset, because a 0 × 0 picture adds nothing,
        // not even a palette in the indexed formats.
        EXPECT_EQ(TempDir::Read(out), kOpening + Line(0, "a.bmp", 9, 3, "0X00000000") + Line(1, "b.png", 0, 0, second)
                                          + Line(2, "c.jpg", 5, 10, second) + "</Images>")
            << FormatInfo(format).name;
    }
}

TEST(WritePictureIndex, ReportsUnreadablePicturesWithoutFailing)
{
    TempDir dir;
    const ExportResult result = WritePictureIndex(ThreePictures(dir), PixelFormat::Rgb565, dir.Path(QStringLiteral("i.xml")));
    // An unreadable picture is not a failure of the export: the result stays ok, and the caller
    // learns of it only from the list of positions.
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.unreadable, std::vector<int>{2});
}

TEST(WritePictureIndex, ManyPicturesKeepListOrder)
{
    // More pictures than decoding threads, of different sizes, so that any
    // out-of-order hand-over would show in the offsets.
    TempDir dir;
    QStringList paths;
    QByteArray expected = kOpening;
    uint64_t offset = 0;
    for (int i = 0; i < 40; ++i) {
        // Widths run from 1 to 23 and heights from 1 to 17, and neighbours always differ in width.
        // For instance picture 0 is 1 × 1 and takes 2 bytes, picture 1 is 8 × 6 and takes 96, so
        // picture 2 starts at 98 (0X00000062).
        const int w = 1 + (i * 7) % 23, h = 1 + (i * 5) % 17;
        const QString name = QStringLiteral("p%1.png").arg(i);
        paths << Save(dir, name, Gradient(w, h, i), "PNG");
        // The temporary byte arrays behind both constData() calls live until the end of this
        // statement, and Line has copied the text by then.
        expected += Line(i, name.toLatin1().constData(), w, h,
                         QStringLiteral("0X%1").arg(offset, 8, 16, QLatin1Char('0')).toUpper().toLatin1().constData());
        // Added after the line is built, so that a line holds the sum of the pictures before it
        // and not its own size.
        offset += ConvertedSize(w, h, PixelFormat::Rgb565);
    }
    EXPECT_EQ(WriteIndex(paths, PixelFormat::Rgb565, dir), expected + "</Images>");
}

struct NameCase {
    const char* name;
    const char* path;      // relative to the fixture folder
    const char* expected;  // RelativePath as written
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class IndexNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(IndexNameTest, RelativePathIsTheEscapedFileName)
{
    // Checks the two steps by themselves, the cut to the file name and then the escaping, with no
    // file written. The comparison is in UTF-8, so GBK plays no part here.
    EXPECT_EQ(XmlAttributeEscaped(IndexFileName(QString::fromUtf8(GetParam().path))).toUtf8(),
              QByteArray(GetParam().expected));
}

// A backslash is an ordinary character of a name, not a folder separator. The value stands in
// double quotes, so ' and > may stay as they are. Line ends and tabs become character references
// because an XML parser turns raw ones in an attribute into spaces. XML 1.0 has no way to write
// the control character 1, hence the "_". That literal is split in two because the b after \x01
// would otherwise be read as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Names, IndexNameTest,
    ::testing::Values(NameCase{"NoFolder", "logo.bmp", "logo.bmp"}, NameCase{"Folder", "/home/u/pics/logo.bmp", "logo.bmp"},
                      NameCase{"Backslash", "/d/x\\y.png", "x\\y.png"}, NameCase{"Ampersand", "/d/a&b.png", "a&amp;b.png"},
                      NameCase{"QuotesAndBrackets", "/d/<\"'>.gif", "&lt;&quot;'>.gif"},
                      NameCase{"Apostrophe", "/d/it's.png", "it's.png"}, NameCase{"Greater", "/d/a>b.png", "a>b.png"},
                      NameCase{"LineEndsAndTab", "/d/a\nb\tc\rd.png", "a&#10;b&#9;c&#13;d.png"},
                      NameCase{"Control", "/d/a\x01" "b.png", "a_b.png"}, NameCase{"Chinese", "/d/图片 1.png", "图片 1.png"}),
    CaseName());

TEST(WritePictureIndex, OddFileNamesStillGiveWellFormedXml)
{
    TempDir dir;
    const QStringList names = {QStringLiteral("a&b.png"), QStringLiteral("q\"uo'te<>.png"),
                               QStringLiteral("new\nline.png")};
    QStringList paths;
    for (const QString& n : names)
        paths << Save(dir, n, Gradient(3, 2), "PNG");
    // The names are all ASCII, whose bytes are the same in GBK and in the UTF-8 that the reader
    // assumes when no encoding is declared.
    QXmlStreamReader xml(WriteIndex(paths, PixelFormat::Rgb565, dir));
    QStringList read;
    // atEnd() also turns true on a parse error, so the loop ends on bad XML as well; hasError()
    // below tells the two apart.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Image"))
            read << xml.attributes().value(QLatin1String("RelativePath")).toString();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(read, names);
}

TEST(WritePictureIndex, ChineseFileNameIsWrittenInGbk)
{
    TempDir dir;
    const QString path = Save(dir, QStringLiteral("图片.png"), Gradient(2, 2), "PNG");
    const QByteArray text = WriteIndex({path}, PixelFormat::Rgb565, dir);
    // In GBK the two characters take two bytes each, CD BC and C6 AC; UTF-8 would need three each.
    EXPECT_TRUE(text.contains("RelativePath=\"\xCD\xBC\xC6\xAC.png\"")) << text.constData();
}

TEST(WritePictureIndex, NameGbkCannotHoldStopsWithoutCreatingTheFile)
{
    TempDir dir;
    // The emoji has no GBK code. It stands between two good names, so the failure comes after a
    // line that could be written and before one that still could.
    const QStringList paths = {Save(dir, QStringLiteral("ok.png"), Gradient(2, 2), "PNG"),
                               Save(dir, QStringLiteral("\U0001F600.png"), Gradient(2, 2), "PNG"),
                               Save(dir, QStringLiteral("after.png"), Gradient(2, 2), "PNG")};
    const QString out = dir.Path(QStringLiteral("index.xml"));
    const ExportResult result = WritePictureIndex(paths, PixelFormat::Rgb565, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, ExportFailure::File);
    EXPECT_EQ(result.path, out);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFile::exists(out)) << "a file that is not complete is never put in place";
}

TEST(WritePictureIndex, FileThatCannotBeCreatedOrWrittenIsAFileFailure)
{
    TempDir dir;
    // The folder "missing" is never made, so the file cannot be created in it.
    const QString noFolder = dir.Path(QStringLiteral("missing/index.xml"));
    const ExportResult create = WritePictureIndex({}, PixelFormat::Rgb565, noFolder);
    EXPECT_FALSE(create.ok);
    EXPECT_EQ(create.failure, ExportFailure::File);
    EXPECT_EQ(create.path, noFolder);

    // On Linux /dev/full can be opened, but writes to it fail as if the disk were full. The list
    // is empty, so no picture can be the cause of the failure.
    const ExportResult full = WritePictureIndex({}, PixelFormat::Rgb565, QStringLiteral("/dev/full"));
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.failure, ExportFailure::File);
}

TEST(WritePictureIndex, RunsOnAWorkerThread)
{
    // The picture download writes the index from its own thread.
    TempDir dir;
    const QStringList paths = ThreePictures(dir);
    ExportResult result;
    std::thread worker([&] { result = WritePictureIndex(paths, PixelFormat::Rgb565, dir.Path(QStringLiteral("w.xml"))); });
    // The join must come before result is read: the worker assigns it through a reference, and
    // only the join makes that assignment visible here without a data race.
    worker.join();
    EXPECT_TRUE(result.ok);
    // The reference index is written by this thread as index.xml, so it does not overwrite w.xml.
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral("w.xml"))), WriteIndex(paths, PixelFormat::Rgb565, dir));
}

}  // namespace
