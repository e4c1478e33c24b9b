// SPDX-License-Identifier: MIT
#include "convert/header_export.h"
#include "convert/pixel_encoding.h"
#include "convert/raw_export.h"
#include "tests/common/case_name.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/printers.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace conversion_fixtures;
using namespace export_fixtures;

namespace {

// For exports with nothing set but the pixel format. It always writes out.h, so a second call in
// the same directory replaces the first result.
QByteArray Export(const QStringList& paths, PixelFormat depth, const TempDir& dir)
{
    const QString out = dir.Path(QStringLiteral("out.h"));
    const ExportResult result = WriteCHeader(paths, depth, out);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return TempDir::Read(out);
}

QByteArray Heading(const QString& path, int i, int w, int h)
{
    // The arguments go in through one arg() call, so a percent sign in the path is not taken for a
    // place marker. The path goes in as given, without the replacements of HeaderCommentPath, so
    // this suits only paths that need none.
    return QStringLiteral("//image path(%1)\r\n//image%2 : width = %3;height = %4\r\nconst unsigned char image%2[] = {\r\n")
        .arg(path, QString::number(i), QString::number(w), QString::number(h))
        .toUtf8();
}

// The bytes an array lists, in the order it lists them.
QByteArray ArrayBytes(const QByteArray& text)
{
    // After each "0x" two hex digits are read, and the search goes on 4 characters later, past the
    // whole "0xNN". Everything passed in is scanned, so "0x" may stand only before array bytes.
    QByteArray out;
    for (qsizetype at = text.indexOf("0x"); at >= 0; at = text.indexOf("0x", at + 4))
        out.append(static_cast<char>(text.mid(at + 2, 2).toInt(nullptr, 16)));
    return out;
}

// Raw row-major bytes of a picture rearranged column by column.
QByteArray Transposed(const QByteArray& raw, int w, int h, int bpp)
{
    // `raw` must hold w * h pixels without padding between rows. The bytes within a pixel keep
    // their order: a 2 × 2 picture stored as A B C D comes out as A C B D.
    QByteArray out;
    out.reserve(raw.size());
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            out += raw.mid((static_cast<qsizetype>(y) * w + x) * bpp, bpp);
    return out;
}

// `lines` is only the body of the array. The test adds the heading and the closing lines around
// it.
struct SmallCase {
    const char* name;
    int w, h;
    PixelFormat depth;
    std::vector<QRgb> pixels;
    const char* lines;
};

// gtest finds this overload through the namespace of its argument, so it has to stay beside the
// type. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

class SmallHeaderTest : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallHeaderTest, WritesOneLinePerColumn)
{
    TempDir dir;
    const SmallCase& c = GetParam();
    const QString path = Save(dir, QStringLiteral("p.png"), Picture(c.w, c.h, c.pixels), "PNG");
    // The whole file is compared, so the line ends, the comma after the last byte and the blank
    // line after the array are all fixed here.
    EXPECT_EQ(Export({path}, c.depth, dir), Heading(path, 0, c.w, c.h) + c.lines + "};\r\n\r\n");
}

// Every channel byte is different, which makes the order by columns visible: the rows A B and C D
// must be written as the lines A C and B D.
constexpr QRgb A = 0xFF102030, B = 0xFF405060, C = 0xFF708090, D = 0xFFA0B0C0;

// Orange is 0xFC08 in Rgb565 and is written low byte first, as 0x08,0xfc. TwoByOne and OneByTwo
// hold the same bytes and differ only in their line ends, two columns against one. In MonoPages
// the upper row is the lower bit, so rows 8 and 9 give 0x03. In I1 the first pixel is the highest
// bit, so the indices 0 and 1 give 0100 0000, or 0x40.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SmallHeaderTest,
    ::testing::Values(SmallCase{"TwoByOne", 2, 1, PixelFormat::Rgb565, {kOrange, kWhite}, "0x08,0xfc,\r\n0xff,0xff,\r\n"},
                      SmallCase{"OneByTwo", 1, 2, PixelFormat::Rgb565, {kOrange, kWhite}, "0x08,0xfc,0xff,0xff,\r\n"},
                      SmallCase{"TwoByTwo", 2, 2, PixelFormat::Rgb888, {A, B, C, D},
                                "0x10,0x20,0x30,0x70,0x80,0x90,\r\n0x40,0x50,0x60,0xa0,0xb0,0xc0,\r\n"},
                      // The formats of bits: the raw bytes, a line a stored row.
                      // Nine pixels on, off, ...: 1010 1010 | 1 and padding.
                      SmallCase{"MonoNineWide", 9, 1, PixelFormat::Mono,
                                {kWhite, 0xFF000000, kWhite, 0xFF000000, kWhite, 0xFF000000, kWhite, 0xFF000000, kWhite},
                                "0xaa,0x80,\r\n"},
                      // Ten rows white: a whole page and rows 8, 9 of the next.
                      SmallCase{"MonoPagesTenHigh", 1, 10, PixelFormat::MonoPages, std::vector<QRgb>(10, kWhite),
                                "0xff,\r\n0x03,\r\n"},
                      // The palette (A, white as B G R A) on its own line, then indices 0 1.
                      SmallCase{"I1", 2, 1, PixelFormat::I1, {A, kWhite},
                                "0x30,0x20,0x10,0xff,0xff,0xff,0xff,0xff,\r\n0x40,\r\n"}),
    CaseName());

TEST(WriteCHeader, EmptyListGivesAnEmptyFile)
{
    TempDir dir;
    // With old text in place, an empty result shows that the export replaced the file and did not
    // merely skip writing.
    dir.Write(QStringLiteral("out.h"), "old");
    EXPECT_EQ(Export({}, PixelFormat::Rgb565, dir), QByteArray());
}

// Such a picture does not fail the export, as Export expects success. Its array stays in the list
// with size 0 × 0, so the picture after it is still image2 and code that uses the arrays by number
// keeps working.
TEST(WriteCHeader, UnreadablePictureKeepsItsNumberAndGetsOneZeroByte)
{
    TempDir dir;
    const QStringList paths = {Save(dir, QStringLiteral("a.png"), Picture(1, 1, {kWhite}), "PNG"),
                               dir.Write(QStringLiteral("b.png"), NotAPicture()),
                               Save(dir, QStringLiteral("c.bmp"), Picture(1, 1, {kOrange}), "BMP")};
    EXPECT_EQ(Export(paths, PixelFormat::Rgb565, dir), Heading(paths[0], 0, 1, 1) + "0xff,0xff,\r\n};\r\n\r\n"
                                                + Heading(paths[1], 1, 0, 0) + "0x00,\r\n};\r\n\r\n"
                                                + Heading(paths[2], 2, 1, 1) + "0x08,0xfc,\r\n};\r\n\r\n");
}

struct CommentCase {
    const char* name;
    const char* path;
    const char* shown;
};

void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }

class CommentPathTest : public ::testing::TestWithParam<CommentCase> {};

// The path stands in a // comment, where a line end would close the comment and leave the rest of
// the name to be compiled as code.
TEST_P(CommentPathTest, CannotBreakTheComment)
{
    EXPECT_EQ(HeaderCommentPath(QString::fromUtf8(GetParam().path)).toUtf8(), QByteArray(GetParam().shown));
}

// Each control character, Delete included, becomes one underscore. A backslash is replaced only at
// the end of the path and stays elsewhere, and characters outside ASCII pass unchanged.
INSTANTIATE_TEST_SUITE_P(Paths, CommentPathTest,
                         ::testing::Values(CommentCase{"Plain", "/home/u/pics/logo.bmp", "/home/u/pics/logo.bmp"},
                                           CommentCase{"LineEndsAndTab", "/d/a\nb\rc\td.png", "/d/a_b_c_d.png"},
                                           CommentCase{"InnerBackslash", "/d/a\\b.png", "/d/a\\b.png"},
                                           CommentCase{"TrailingBackslash", "/d/ends\\", "/d/ends_"},
                                           CommentCase{"Delete", "/d/\x7f" "x.png", "/d/_x.png"},
                                           CommentCase{"Chinese", "/d/图片.png", "/d/图片.png"}),
                         CaseName());

TEST(WriteCHeader, PathGbkCannotHoldStopsWithoutCreatingTheFile)
{
    TempDir dir;
    // The first path can be written and only the second cannot, so the failure must leave no file
    // even though an earlier picture was fine.
    const QStringList paths = {Save(dir, QStringLiteral("a.png"), Picture(1, 1, {kWhite}), "PNG"),
                               Save(dir, QStringLiteral("\U0001F600.png"), Picture(1, 1, {kWhite}), "PNG")};
    const QString out = dir.Path(QStringLiteral("out.h"));
    const ExportResult result = WriteCHeader(paths, PixelFormat::Rgb565, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, ExportFailure::File);
    // `path` names the output file, while the picture at fault is found only in the error text
    // checked next.
    EXPECT_EQ(result.path, out);
    EXPECT_TRUE(result.error.contains(paths[1])) << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(out)) << "a file that is not complete is never put in place";
}

TEST(WriteCHeader, CreateOrWriteFailureIsAFileFailure)
{
    TempDir dir;
    const QString p = Save(dir, QStringLiteral("p.png"), Gradient(4, 4), "PNG");
    // The directory "no" does not exist, so the file cannot be created.
    EXPECT_EQ(WriteCHeader({p}, PixelFormat::Rgb565, dir.Path(QStringLiteral("no/out.h"))).failure, ExportFailure::File);
    // On Linux /dev/full can be opened but fails each write for lack of space, which reaches the
    // write error rather than the one for creating.
    EXPECT_EQ(WriteCHeader({p}, PixelFormat::Rgb565, QStringLiteral("/dev/full")).failure, ExportFailure::File);
}

TEST(WriteCHeader, LargePictureIsTheTransposeOfItsRawBytes)
{
    // About 40 MB of text: formatted in bands by the writer.
    TempDir dir;
    const QImage big = Gradient(2000, 2000, 5);
    const QString path = Save(dir, QStringLiteral("big.bmp"), big, "BMP");
    const QByteArray text = Export({path}, PixelFormat::Rgb565, dir);
    // The raw export of the same file serves as reference, so this test ties the two writers
    // together instead of repeating the colour conversion.
    ASSERT_TRUE(WriteRawBinary({path}, PixelFormat::Rgb565, dir.Path(QStringLiteral("big.bin"))).ok);
    const QByteArray raw = TempDir::Read(dir.Path(QStringLiteral("big.bin")));
    const QByteArray heading = Heading(path, 0, 2000, 2000);
    ASSERT_TRUE(text.startsWith(heading));
    EXPECT_TRUE(text.endsWith(",\r\n};\r\n\r\n"));
    // Three line ends belong to the heading, one to each of the 2000 columns, and two to the
    // closing brace and the blank line.
    EXPECT_EQ(text.count("\r\n"), 3 + 2000 + 2);
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing 8 million bytes, as
    // EXPECT_EQ would try to do.
    EXPECT_TRUE(ArrayBytes(text.mid(heading.size())) == Transposed(raw, 2000, 2000, 2));
}

TEST(WriteCHeader, LargeIndexedPictureHoldsItsRawBytesLineByLine)
{
    // About 36 MB of text: formatted in bands by the writer, each stored row
    // a line after the palette's.
    TempDir dir;
    const QImage big = Gradient(3000, 2400, 7);
    const QString path = Save(dir, QStringLiteral("big.bmp"), big, "BMP");
    const QByteArray text = Export({path}, PixelFormat::I8, dir);
    ASSERT_TRUE(WriteRawBinary({path}, PixelFormat::I8, dir.Path(QStringLiteral("big.bin"))).ok);
    const QByteArray raw = TempDir::Read(dir.Path(QStringLiteral("big.bin")));
    // The raw file starts with the palette, 256 entries of 4 bytes, followed by one byte for each
    // pixel.
    ASSERT_EQ(raw.size(), 1024 + 3000 * 2400);
    const QByteArray heading = Heading(path, 0, 3000, 2400);
    ASSERT_TRUE(text.startsWith(heading));
    EXPECT_EQ(text.count("\r\n"), 3 + 1 + 2400 + 2);
    // Each byte takes five characters, "0xNN,", so the first line end comes 5120 characters after
    // the heading, and the palette fills exactly one line.
    EXPECT_EQ(text.indexOf("\r\n", heading.size()), heading.size() + 1024 * 5);
    // Indexed pictures are listed in their stored order, so the bytes are compared with the raw
    // file directly, without Transposed.
    EXPECT_TRUE(ArrayBytes(text.mid(heading.size())) == raw);
}

TEST(WriteCHeader, CompilesAndHoldsTheRawBytesColumnByColumn)
{
    const QString cc = QStandardPaths::findExecutable(QStringLiteral("cc"));
    if (cc.isEmpty())
        GTEST_SKIP() << "no C compiler";
    TempDir dir;
    const QImage a = Gradient(3, 2, 7), b = Gradient(2, 5, 8);
    // A name with a line end and a trailing backslash must not break the C text.
    const QStringList paths = {Save(dir, QStringLiteral("a\nint broken;.png"), a, "PNG"),
                               Save(dir, QStringLiteral("b.bmp\\"), b, "BMP")};
    for (PixelFormat depth : {PixelFormat::Rgb565, PixelFormat::Rgb888}) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(WriteCHeader(paths, depth, dir.Path(QStringLiteral("pictures.h"))).ok);
        ASSERT_TRUE(WriteRawBinary(paths, depth, dir.Path(QStringLiteral("pictures.bin"))).ok);
        // The program writes both arrays to standard output one after the other. They are arrays
        // of unsigned char, so sizeof gives the number of bytes, and a missing or surplus byte
        // shows up in the comparison.
        dir.Write(QStringLiteral("dump.c"),
                  "#include <stdio.h>\n#include \"pictures.h\"\n"
                  "int main(void) { fwrite(image0, 1, sizeof image0, stdout); fwrite(image1, 1, sizeof image1, stdout);"
                  " return 0; }\n");
        QProcess compile;
        // The include, the source and the output are all named relative to this directory.
        compile.setWorkingDirectory(dir.Path(QString()));
        // -Werror turns a mere warning about the header into a failure.
        compile.start(cc, {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                           QStringLiteral("-o"), QStringLiteral("dump"), QStringLiteral("dump.c")});
        // This is false on a timeout and also when the compiler could not be started, so the exit
        // code is read only from a finished run.
        ASSERT_TRUE(compile.waitForFinished(60000));
        ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();
        QProcess run;
        run.start(dir.Path(QStringLiteral("dump")), QStringList());
        ASSERT_TRUE(run.waitForFinished(60000));
        const QByteArray raw = TempDir::Read(dir.Path(QStringLiteral("pictures.bin")));
        const int bpp = BytesPerPixel(depth);
        // The raw file holds the pictures back to back, so the first ends after 12 bytes in Rgb565
        // and 18 in Rgb888. Each part is rearranged by itself because the two have different
        // widths and heights.
        const qsizetype aBytes = 3 * 2 * bpp;
        EXPECT_EQ(run.readAllStandardOutput(),
                  Transposed(raw.left(aBytes), 3, 2, bpp) + Transposed(raw.mid(aBytes), 2, 5, bpp));
    }
}

// ISO C and C++ compilers in their strict modes take every header, also one
// with a picture that cannot be read.
struct StrictCompiler {
    const char* name;
    const char* program;
    const char* standard;
    // The name of the source file matters: its ending, .c or .cpp, tells the compiler which
    // language to expect.
    const char* source;
};

void PrintTo(const StrictCompiler& c, std::ostream* os) { *os << c.name; }

class StrictHeaderTest : public ::testing::TestWithParam<StrictCompiler> {};

TEST_P(StrictHeaderTest, CompilesWithAnUnreadablePicture)
{
    const StrictCompiler& c = GetParam();
    const QString compiler = QStandardPaths::findExecutable(QString::fromLatin1(c.program));
    if (compiler.isEmpty())
        GTEST_SKIP() << "no " << c.program;
    TempDir dir;
    const QStringList paths = {Save(dir, QStringLiteral("a.png"), Gradient(3, 1), "PNG"),
                               dir.Write(QStringLiteral("broken.png"), NotAPicture())};
    ASSERT_TRUE(WriteCHeader(paths, PixelFormat::Rgb565, dir.Path(QStringLiteral("pictures.h"))).ok);
    // The text is valid as both C and C++, so one program serves both cases. The casts match %u,
    // as sizeof yields a size_t, for which the format would draw a warning and so an error.
    dir.Write(QString::fromLatin1(c.source),
              "#include <stdio.h>\n#include \"pictures.h\"\n"
              "int main(void) { printf(\"%u %u %u\", (unsigned)sizeof image0, (unsigned)sizeof image1,"
              " (unsigned)image1[0]); return 0; }\n");
    QProcess compile;
    compile.setWorkingDirectory(dir.Path(QString()));
    // -pedantic-errors refuses extensions such as an array with an empty list in braces. That is
    // why an unreadable picture needs its one zero byte.
    compile.start(compiler, {QString::fromLatin1(c.standard), QStringLiteral("-pedantic-errors"), QStringLiteral("-Wall"),
                             QStringLiteral("-Werror"), QStringLiteral("-o"), QStringLiteral("dump"),
                             QString::fromLatin1(c.source)});
    ASSERT_TRUE(compile.waitForFinished(60000));
    ASSERT_EQ(compile.exitCode(), 0) << compile.readAllStandardError().toStdString();
    QProcess run;
    run.start(dir.Path(QStringLiteral("dump")), QStringList());
    ASSERT_TRUE(run.waitForFinished(60000));
    // Three Rgb565 pixels make 6 bytes, and the unreadable picture is an array of 1 byte with the
    // value 0.
    EXPECT_EQ(run.readAllStandardOutput(), QByteArray("6 1 0"));
}

INSTANTIATE_TEST_SUITE_P(Compilers, StrictHeaderTest,
                         ::testing::Values(StrictCompiler{"C11", "cc", "-std=c11", "dump.c"},
                                           StrictCompiler{"Cxx17", "c++", "-std=c++17", "dump.cpp"}),
                         CaseName());

// Like Export, but with full settings and a file name of its own, so a test can call both without
// one replacing the other's output.
QByteArray ExportWith(const QStringList& paths, const Conversion& settings, const TempDir& dir)
{
    const QString out = dir.Path(QStringLiteral("options.h"));
    const ExportResult result = WriteCHeader(paths, settings, out);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return TempDir::Read(out);
}

TEST(WriteCHeader, BigByteOrderWritesTheHighByteFirst)
{
    TempDir dir;
    const QString two = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const QString gradient = Save(dir, QStringLiteral("g.png"), Gradient(6, 4, 3), "PNG");
    const Conversion big = Settings(PixelFormat::Rgb565, Dithering::None, {}, ByteOrder::Big);
    const QByteArray text = ExportWith({two, gradient}, big, dir);
    // Orange 0xFC08 and white, one column each.
    const QByteArray first = Heading(two, 0, 2, 1) + "0xfc,0x08,\r\n0xff,0xff,\r\n};\r\n\r\n";
    ASSERT_TRUE(text.startsWith(first)) << text.left(first.size() + 40).constData();
    // This reference is written in the default order, low byte first, and its byte pairs are
    // swapped below. The rearrangement by columns moves whole pairs, so it does not disturb the
    // swap.
    ASSERT_TRUE(WriteRawBinary({gradient}, PixelFormat::Rgb565, dir.Path(QStringLiteral("g.bin"))).ok);
    const QByteArray second = text.mid(first.size());
    // The numbering runs on through the file, so the second picture is image1.
    ASSERT_TRUE(second.startsWith(Heading(gradient, 1, 6, 4)));
    EXPECT_EQ(ArrayBytes(second), Transposed(SwappedPairs(TempDir::Read(dir.Path(QStringLiteral("g.bin")))), 6, 4, 2));
    EXPECT_EQ(second.count("\r\n"), 3 + 6 + 2);
}

TEST(WriteCHeader, DitheringHoldsTheRulesBytesColumnByColumn)
{
    TempDir dir;
    const QImage a = Varied(7, 5, 1), b = Varied(4, 6, 2);
    const QStringList paths = {Save(dir, QStringLiteral("a.png"), a, "PNG"), Save(dir, QStringLiteral("b.png"), b, "PNG")};
    for (const Conversion& settings :
         {Settings(PixelFormat::Rgb565, Dithering::Diffusion), Settings(PixelFormat::Rgb565, Dithering::Ordered, 0x102030),
          Settings(PixelFormat::Rgb888, Dithering::Diffusion, 0x102030)}) {
        SCOPED_TRACE(DitheringName(settings.options.dithering).toStdString());
        const QByteArray text = ExportWith(paths, settings, dir);
        const int bpp = BytesPerPixel(settings.format);
        // The expected bytes are worked out from the pictures in memory by WithRules, row by row,
        // and then rearranged for each picture with its own size.
        const QByteArray expected = Transposed(WithRules(a, settings), 7, 5, bpp) + Transposed(WithRules(b, settings), 4, 6, bpp);
        EXPECT_EQ(ArrayBytes(text), expected);
        // Without this, settings that had no effect on these pictures would let the test pass
        // without trying the dithering at all.
        EXPECT_NE(text, Export(paths, settings.format, dir)) << "the option changes bytes";
        // Both pictures have 3 heading lines and 2 closing ones, and their 7 and 4 columns add a
        // line each, 21 in all.
        EXPECT_EQ(text.count("\r\n"), 2 * (3 + 2) + 7 + 4);
    }
}

TEST(WriteCHeader, LargePictureWithDiffusionIsTheTransposeOfTheRulesBytes)
{
    // About 34 MB of text: formatted in bands by the writer, from the picture
    // encoded whole.
    TempDir dir;
    const QImage big = Varied(2000, 1700, 6);
    const QString path = Save(dir, QStringLiteral("big.png"), big, "PNG");
    // Diffusion passes the error of a pixel on to its neighbours, so a band encoded by itself
    // would differ from the whole picture near its edges.
    const Conversion settings = Settings(PixelFormat::Rgb565, Dithering::Diffusion, 0x0000FF);
    const QByteArray text = ExportWith({path}, settings, dir);
    const QByteArray heading = Heading(path, 0, 2000, 1700);
    ASSERT_TRUE(text.startsWith(heading));
    EXPECT_EQ(text.count("\r\n"), 3 + 2000 + 2);
    // The comparison covers 6.8 million bytes, so here too only its outcome goes to gtest.
    EXPECT_TRUE(ArrayBytes(text.mid(heading.size())) == Transposed(WithRules(big, settings), 2000, 1700, 2));
}

}  // namespace
