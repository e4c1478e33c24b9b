// SPDX-License-Identifier: MIT
// The firmware-style C header: exact text of hand-worked small headers, the
// names it makes, the options' checks, its arrays against the raw export,
// and the header compiled as C99, C11, C++17 and for a Cortex-M target.
#include "convert/export_all.h"
#include "convert/firmware_header.h"
#include "convert/raw_export.h"
#include "tests/common/export_fixtures.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

// Exports in the firmware style and returns the bytes of the file. EXPECT is used because ASSERT
// cannot leave a function that returns a value, so after a failed export the caller still gets
// whatever can be read from out.
QByteArray WriteFirmware(const QStringList& paths, const Conversion& conversion, const FirmwareHeaderOptions& options,
                         const QString& out)
{
    HeaderOptions header;
    header.style = HeaderStyle::Firmware;
    header.firmware = options;
    const ExportResult result = WriteHeader(paths, conversion, header, out);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return TempDir::Read(out);
}

// Fits only an output called pics.h with a single picture, since guard, struct and table are named
// after the file. %1 takes the pixel format and %2 the element type.
const char kOpening[] =
    "/* pics.h: 1 picture, %1, each array row by row from the top */\r\n"
    "#ifndef PICS_H\r\n#define PICS_H\r\n\r\n#include <stdint.h>\r\n\r\n"
    "typedef struct pics_picture {\r\n    const %2 *data;\r\n    uint32_t width;\r\n    uint32_t height;\r\n"
    "} pics_picture;\r\n\r\n";
// Added after the placeholders are filled in. The table entry names the macros and not the
// numbers, so the text is the same whatever the picture's size.
const char kClosing[] =
    "#define PICS_PICTURE_COUNT 1\r\n"
    "const pics_picture pics_pictures[PICS_PICTURE_COUNT] = {\r\n    { logo, LOGO_WIDTH, LOGO_HEIGHT },\r\n};\r\n"
    "\r\n#endif /* PICS_H */\r\n";

// One hand-worked header: the options that go in, and the two lines that depend on them. The rest
// of the expected text is put together in the test.
struct SmallHeader {
    const char* name;
    PixelFormat format;
    FirmwareHeaderOptions options;
    const char* declaration;  // the array's first line
    // Includes the four spaces of indent and the trailing comma, as the text is compared byte for
    // byte. In rgb888 orange stands as its bytes ff, 80, 40: red first.
    const char* values;       // its values' line
};

void PrintTo(const SmallHeader& c, std::ostream* os) { *os << c.name; }

// A 2 x 1 picture, orange (FF 80 40) then white, in a folder of its own.
// rgb565: orange FC08 (F8 00 | 80>>2 << 5 = 400 | 40>>3 = 8), white FFFF;
// the bytes little-endian. argb8888: the words FFFF8040 and FFFFFFFF.
const SmallHeader kSmall[] = {
    {"Bytes", PixelFormat::Rgb565, {}, "const uint8_t logo[] = {", "    0x08, 0xfc, 0xff, 0xff,"},
    {"Words", PixelFormat::Rgb565, {HeaderWord::Uint16, QStringLiteral(".ext_flash"), 0},
     "const uint16_t logo[] __attribute__((section(\".ext_flash\"))) = {", "    0xfc08, 0xffff,"},
    {"LongWords", PixelFormat::Argb8888, {HeaderWord::Uint32, {}, 16},
     "const uint32_t logo[] __attribute__((aligned(16))) = {", "    0xffff8040, 0xffffffff,"},
    {"Rgb888", PixelFormat::Rgb888, {HeaderWord::Uint8, QStringLiteral("img"), 4},
     "const uint8_t logo[] __attribute__((section(\"img\"))) __attribute__((aligned(4))) = {",
     "    0xff, 0x80, 0x40, 0xff, 0xff, 0xff,"},
};

class FirmwareSmallHeader : public ::testing::TestWithParam<SmallHeader> {};

TEST_P(FirmwareSmallHeader, HasTheHandWorkedText)
{
    const SmallHeader& c = GetParam();
    TempDir dir;
    // The picture lies two folders deep, so a path that slipped into the header would show up,
    // while its comment should hold "logo.png" alone.
    QDir().mkpath(dir.Path(QStringLiteral("build/art")));
    const QString pic = Save(dir, QStringLiteral("build/art/logo.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const QByteArray text = WriteFirmware({pic}, c.format, c.options, dir.Path(QStringLiteral("pics.h")));
    const QString format = PixelFormatName(c.format);
    // Put together in file order: opening, picture comment, three macros, array, closing. Both
    // placeholders are filled by one arg call, so text put in for the first is not searched for
    // the second.
    const QByteArray expected =
        QString::fromLatin1(kOpening).arg(format, HeaderWordName(c.options.word)).toLatin1() +
        "/* picture 0: logo.png, 2 x 1 */\r\n#define LOGO_WIDTH 2\r\n#define LOGO_HEIGHT 1\r\n#define LOGO_FORMAT \"" +
        format.toLatin1() + "\"\r\n" + c.declaration + "\r\n" + c.values + "\r\n};\r\n\r\n" + kClosing;
    EXPECT_EQ(text, expected);
    // No folder of the build machine anywhere.
    EXPECT_FALSE(text.contains(dir.Path(QString()).toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(Cases, FirmwareSmallHeader, ::testing::ValuesIn(kSmall),
                         [](const auto& info) { return std::string(info.param.name); });

// C has no arrays of length zero, so a picture without pixels still needs one element. The sizes
// of 0 tell the user of the header that there is nothing to draw, and the picture keeps its place
// in the table.
TEST(FirmwareHeader, UnreadablePictureIsListedAsZeroByZeroWithOneZero)
{
    TempDir dir;
    const QString broken = dir.Write(QStringLiteral("logo.png"), NotAPicture());
    // With 16-bit words the single zero is written with four digits, 0x0000, which shows that the
    // filler follows the element type.
    const QByteArray text = WriteFirmware({broken}, PixelFormat::Rgb565, {HeaderWord::Uint16, {}, 0},
                                          dir.Path(QStringLiteral("pics.h")));
    EXPECT_TRUE(text.contains("/* picture 0: logo.png, 0 x 0, could not be read */\r\n#define LOGO_WIDTH 0\r\n"
                              "#define LOGO_HEIGHT 0\r\n#define LOGO_FORMAT \"rgb565\"\r\n"
                              "const uint16_t logo[] = {\r\n    0x0000,\r\n};\r\n"))
        << text.constData();
}

TEST(FirmwareHeader, ValuesWrapAfterSixteenBytesOrEightWords)
{
    TempDir dir;
    // 9 x 1 white: 18 bytes of 0xff.
    const QString pic = Save(dir, QStringLiteral("logo.png"), Picture(9, 1, std::vector<QRgb>(9, kWhite)), "PNG");
    // The first value carries the indent and the loop adds fifteen more, giving the sixteen of a
    // full line. The remaining 18 - 16 = 2 bytes go on the next one.
    QByteArray bytesLine = "    0xff,";
    for (int i = 1; i < 16; ++i)
        bytesLine += " 0xff,";
    EXPECT_TRUE(WriteFirmware({pic}, PixelFormat::Rgb565, {}, dir.Path(QStringLiteral("pics.h")))
                    .contains("= {\r\n" + bytesLine + "\r\n    0xff, 0xff,\r\n};"));
    // The same nine pixels are nine words here: one and seven more fill the line with eight, and
    // one is left over. Both limits come to 16 bytes of data a line.
    QByteArray wordsLine = "    0xffff,";
    for (int i = 1; i < 8; ++i)
        wordsLine += " 0xffff,";
    EXPECT_TRUE(WriteFirmware({pic}, PixelFormat::Rgb565, {HeaderWord::Uint16, {}, 0}, dir.Path(QStringLiteral("pics.h")))
                    .contains("= {\r\n" + wordsLine + "\r\n    0xffff,\r\n};"));
}

// Input paths and the identifiers expected for them, one for each path and in the same order.
struct NameCase {
    const char* name;
    QStringList paths;
    QStringList identifiers;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// In "Duplicates" names are settled from left to right: logo is free, the second becomes logo_2,
// LOGO is lowered and finds both taken, so it gets logo_3. The last is logo_2 by its own file
// name, which is gone by now, and becomes logo_2_2.
const NameCase kNames[] = {
    {"LowerCase", {QStringLiteral("/a/Logo.PNG")}, {QStringLiteral("logo")}},
    {"OthersBecomeUnderscores", {QStringLiteral("/a/my logo-2.x.png")}, {QStringLiteral("my_logo_2_x")}},
    {"LeadingDigit", {QStringLiteral("/a/2nd.png")}, {QStringLiteral("_2nd")}},
    // One code point is one "_", whatever its UTF-16 length.
    {"NonAscii", {QStringLiteral("/a/图\U0001F600.png")}, {QStringLiteral("__")}},
    {"Keyword", {QStringLiteral("/a/int.png"), QStringLiteral("/a/class.bmp"), QStringLiteral("/a/main.png")},
     {QStringLiteral("int_"), QStringLiteral("class_"), QStringLiteral("main_")}},
    {"StdintType", {QStringLiteral("/a/uint8_t.png")}, {QStringLiteral("uint8_t_")}},
    {"NoExtension", {QStringLiteral("/a/logo")}, {QStringLiteral("logo")}},
    {"Duplicates",
     {QStringLiteral("/a/logo.png"), QStringLiteral("/b/logo.png"), QStringLiteral("/c/LOGO.bmp"),
      QStringLiteral("/d/logo_2.png")},
     {QStringLiteral("logo"), QStringLiteral("logo_2"), QStringLiteral("logo_3"), QStringLiteral("logo_2_2")}},
    // The table's own names are taken.
    {"TableNames", {QStringLiteral("/a/pics_pictures.png")}, {QStringLiteral("pics_pictures_2")}},
};

class FirmwareNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FirmwareNames, FollowTheRules)
{
    // The second argument lists names that are taken before the first picture. A clash with them
    // is numbered like a duplicate, giving pics_pictures_2, whereas a keyword gets a bare "_" at
    // its end.
    EXPECT_EQ(FirmwareIdentifiers(GetParam().paths, {QStringLiteral("pics_picture"), QStringLiteral("pics_pictures")}),
              GetParam().identifiers);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirmwareNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirmwareHeader, GuardComesFromTheOutputName)
{
    EXPECT_EQ(FirmwareGuard(QStringLiteral("/home/x/pics.h")), QStringLiteral("PICS_H"));
    // The folder is dropped, the rest is put in capitals with "_" for other characters, and a
    // leading digit gets "_" in front, as a macro name cannot start with one.
    EXPECT_EQ(FirmwareGuard(QStringLiteral("/home/x/9-icons.hpp")), QStringLiteral("_9_ICONS_HPP"));
    // Never the name of a picture's macro.
    EXPECT_EQ(FirmwareGuard(QStringLiteral("logo.width")), QStringLiteral("LOGO_WIDTH_GUARD"));
}

TEST(FirmwareHeader, OptionChecks)
{
    // Dots, dollar signs, hyphens, digits and underscores all have to pass, since section names in
    // linker scripts use them.
    for (const char* good : {".rodata.pictures", "ExtFlash", "$data-1_x"})
        EXPECT_TRUE(IsHeaderSectionName(QString::fromLatin1(good))) << good;
    // The name is written between quotes inside an attribute, so a quote, backslash or line break
    // would spoil the C text. Blanks, brackets and the empty name are refused as well.
    for (const char* bad : {"", "a\"b", "a)))", "a b", "a\\", "a\n"})
        EXPECT_FALSE(IsHeaderSectionName(QString::fromLatin1(bad))) << bad;
    // 129 characters are too many even when each one is allowed.
    EXPECT_FALSE(IsHeaderSectionName(QString(129, QLatin1Char('a'))));
    // Accepted alignments are powers of two, with 65536 still allowed.
    for (uint64_t good : {1u, 2u, 4u, 64u, 65536u})
        EXPECT_TRUE(IsHeaderAlignment(good)) << good;
    // 0, 3 and 6 are no powers of two. 131072 is one, but lies beyond the upper bound.
    for (uint64_t bad : {0u, 3u, 6u, 131072u})
        EXPECT_FALSE(IsHeaderAlignment(bad)) << bad;
}

TEST(FirmwareHeader, WiderTypesTakeOnlyFormatsOfOneWordAPixel)
{
    // Goes through the whole format table, so a format added there is checked against these rules
    // without a change here.
    for (const PixelFormatInfo& info : PixelFormats()) {
        EXPECT_TRUE(HeaderWordHolds(HeaderWord::Uint8, info.format)) << info.name;
        // Both conditions are needed: the pixel must fill 16 bits and also be stored as one
        // two-byte word, or its bytes could not be written as a single uint16_t value.
        EXPECT_EQ(HeaderWordHolds(HeaderWord::Uint16, info.format), info.bitsPerPixel == 16 && info.wordBytes == 2)
            << info.name;
        // Stricter than asking for 32 bits a pixel: another format of that size would fail here
        // until this line is changed on purpose.
        EXPECT_EQ(HeaderWordHolds(HeaderWord::Uint32, info.format), info.format == PixelFormat::Argb8888) << info.name;
    }
    // These three do not lean on the table's own figures, so a wrong entry there cannot make the
    // loop above agree with itself unnoticed.
    EXPECT_TRUE(HeaderWordHolds(HeaderWord::Uint16, PixelFormat::Rgb565));
    EXPECT_FALSE(HeaderWordHolds(HeaderWord::Uint16, PixelFormat::Argb8565));
    EXPECT_FALSE(HeaderWordHolds(HeaderWord::Uint16, PixelFormat::Rgb888));
}

// The values of the arrays, in order, as bytes.
QByteArray ArrayBytes(const QByteArray& text)
{
    QByteArray out;
    // Finds only arrays declared without attributes, as those would stand between "[]" and "=".
    // The picture table has its count inside the brackets and is passed over, so its entries are
    // not read as values.
    for (qsizetype start = text.indexOf("[] = {"); start >= 0; start = text.indexOf("[] = {", start + 1)) {
        const qsizetype end = text.indexOf("};", start);
        // The 6 is the length of "[] = {". The comma after the last value leaves a blank item,
        // which is skipped. Base 0 lets toUInt accept the 0x prefix, and the cast keeps one byte,
        // so this suits uint8_t arrays only.
        for (const QByteArray& item : text.mid(start + 6, end - start - 6).split(','))
            if (!item.trimmed().isEmpty())
                out.append(static_cast<char>(item.trimmed().toUInt(nullptr, 0)));
    }
    return out;
}

// A picture larger than the raw export's scratch goes through the bands;
// with options, each array still holds exactly the raw export's bytes.
TEST(FirmwareHeader, ArraysHoldTheRawExportsBytes)
{
    TempDir dir;
    // In rgb888 this is 1900 x 1900 x 3 = 10,830,000 bytes, and in rgb565 7,220,000.
    const QString big = Save(dir, QStringLiteral("big.png"), Gradient(1900, 1900, 7), "PNG");
    // A second picture after the large one shows that its array starts afresh and that nothing of
    // the first spills over.
    const QString small = Save(dir, QStringLiteral("small.png"), Gradient(30, 20, 3), "PNG");
    ConversionOptions options;
    // Error diffusion hands rounding errors on to the rows below, so a band that started without
    // those of the band before it would give other bytes than the raw export.
    options.dithering = Dithering::Diffusion;
    for (const Conversion conversion : {Conversion(PixelFormat::Rgb888), Conversion(PixelFormat::Rgb565, options)}) {
        const QString bin = dir.Path(QStringLiteral("out.bin"));
        ASSERT_TRUE(WriteRawBinary({big, small}, conversion, bin).ok);
        const QByteArray text =
            WriteFirmware({big, small}, conversion, {}, dir.Path(QStringLiteral("pics.h")));
        // Compared inside EXPECT_TRUE and not with EXPECT_EQ, which would print both arrays,
        // millions of bytes long, on a failure.
        EXPECT_TRUE(ArrayBytes(text) == TempDir::Read(bin)) << PixelFormatName(conversion.format).toStdString();
    }
}

// ------------------------------------------------------------------------
// The header as compilers take it.

struct Compiler {
    // Serves as the test's name too, so it may hold only letters, digits and underscores: hence
    // Cxx17 and not C++17.
    const char* name;
    const char* path;  // empty when CMake found none
    QStringList flags;
};

std::vector<Compiler> Compilers()
{
    // Any warning fails the test, because a header that warns would break builds that use -Werror.
    // With -c nothing is linked, so the unit needs no main and the Cortex-M target no startup
    // code.
    const QStringList strict = {QStringLiteral("-Wall"), QStringLiteral("-Wextra"), QStringLiteral("-pedantic-errors"),
                                QStringLiteral("-Werror"), QStringLiteral("-c")};
    // The -x flag sets the language whatever the file is called, which lets the same unit.c be
    // compiled as C++ too. With -ffreestanding the ARM compiler can use its own stdint.h and needs
    // no C library.
    return {
        {"C99", LUMIQ_TEST_CC, QStringList{QStringLiteral("-x"), QStringLiteral("c"), QStringLiteral("-std=c99")} + strict},
        {"C11", LUMIQ_TEST_CC, QStringList{QStringLiteral("-x"), QStringLiteral("c"), QStringLiteral("-std=c11")} + strict},
        {"Cxx17", LUMIQ_TEST_CXX,
         QStringList{QStringLiteral("-x"), QStringLiteral("c++"), QStringLiteral("-std=c++17")} + strict},
        {"CortexM4", LUMIQ_TEST_ARM_CC,
         QStringList{QStringLiteral("-mcpu=cortex-m4"), QStringLiteral("-mthumb"), QStringLiteral("-ffreestanding"),
                     QStringLiteral("-x"), QStringLiteral("c"), QStringLiteral("-std=c11")} +
             strict},
    };
}

class FirmwareHeaderCompiles : public ::testing::TestWithParam<Compiler> {};

// A translation unit that uses every name the header gives.
const char kUnit[] = R"(#include "pics.h"
#include "pics.h"

uint32_t pics_sum(void);
uint32_t pics_sum(void)
{
    uint32_t sum = 0;
    for (unsigned i = 0; i < PICS_PICTURE_COUNT; ++i)
        sum += pics_pictures[i].width * pics_pictures[i].height + pics_pictures[i].data[0];
    return sum + MY_LOGO_WIDTH + LOGO_HEIGHT + LOGO_2_WIDTH + (uint32_t)sizeof(LOGO_2_FORMAT) + my_logo[0] + logo_2[0];
}
)";

TEST_P(FirmwareHeaderCompiles, WithEveryType)
{
    const Compiler& compiler = GetParam();
    // A compiler that is not installed is reported as skipped, so its absence shows in the results
    // and is not mistaken for a pass.
    if (QString::fromUtf8(compiler.path).isEmpty())
        GTEST_SKIP() << compiler.name << ": no such compiler was found when the tests were configured"
                     << (QString::fromUtf8(compiler.name) == QLatin1String("CortexM4")
                             ? " (Debian package gcc-arm-none-eabi)"
                             : "");
    TempDir dir;
    QDir().mkpath(dir.Path(QStringLiteral("a")));
    QDir().mkpath(dir.Path(QStringLiteral("b")));
    // Orange is opaque and the second pixel half transparent. As 32-bit words both have the top
    // bit set, which a signed element type could not hold without a conversion.
    const QImage image = Picture(2, 1, {kOrange, 0x80123456});
    // A name that needs "_", and the same name twice.
    const QStringList paths = {Save(dir, QStringLiteral("my logo.png"), image, "PNG"),
                               Save(dir, QStringLiteral("a/logo.png"), image, "PNG"),
                               Save(dir, QStringLiteral("b/logo.png"), image, "PNG")};
    // Lies beside pics.h, where the quoted include looks first. It includes the header twice, so a
    // guard that did not work would show as a redefinition. One unit serves all three types, as it
    // only reads elements as numbers.
    const QString unit = dir.Write(QStringLiteral("unit.c"), kUnit);
    // Each element type comes with a format it can hold; the wider two take only pixels of exactly
    // one word.
    const struct {
        HeaderWord word;
        PixelFormat format;
    } types[] = {{HeaderWord::Uint8, PixelFormat::Rgb888},
                 {HeaderWord::Uint16, PixelFormat::Rgb565},
                 {HeaderWord::Uint32, PixelFormat::Argb8888}};
    for (const auto& type : types) {
        const QString name = HeaderWordName(type.word);
        const QByteArray text = WriteFirmware(paths, type.format, {type.word, QStringLiteral(".rodata.pictures"), 8},
                                              dir.Path(QStringLiteral("pics.h")));
        // The second file called logo.png must be logo_2 and have the asked type. Checked before
        // compiling, as the unit would accept an array of another width without complaint.
        ASSERT_TRUE(text.contains("const " + name.toLatin1() + " logo_2[]")) << text.constData();
        QProcess process;
        // Keeps anything the compiler might leave in its working directory inside the temporary
        // folder.
        process.setWorkingDirectory(dir.Path(QString()));
        process.start(QString::fromUtf8(compiler.path),
                      compiler.flags + QStringList{QStringLiteral("-o"), dir.Path(QStringLiteral("unit.o")), unit});
        // Fails after a minute, and also when the compiler could not be started at all; an exit
        // code would mean nothing in either case.
        ASSERT_TRUE(process.waitForFinished(60000));
        // On failure the compiler's messages are shown together with the whole header, since the
        // temporary folder is of no use for looking it up later.
        EXPECT_EQ(process.exitCode(), 0) << name.toStdString() << ":\n"
                                         << process.readAllStandardError().constData() << text.constData();
    }
}

// Compilers without a path are kept in the list, so the set of test names is the same on every
// machine.
INSTANTIATE_TEST_SUITE_P(Cases, FirmwareHeaderCompiles, ::testing::ValuesIn(Compilers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
