// SPDX-License-Identifier: MIT
#include "download/font_config.h"
#include "platform/gbk_text_file.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Leading white space and one sign are accepted, then digits up to the first other character. So
// "- 5" gives 0 because a space follows the sign, "0x1F" stops at the x, and values beyond int
// clamp to INT_MAX or INT_MIN.
TEST(FontConfig, NumbersAreReadAsTheCRuntimeReadsThem)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"16", 16},   {"16px", 16},         {"px16", 0},          {"", 0},
        {"  -5", -5}, {"+7", 7},            {" \t\r\n42x", 42},   {"- 5", 0},
        {"300", 300}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"0x1F", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrtToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Backslashes become slashes and the value is joined to the folder with one slash; a folder of "."
// stays in the result.
TEST(FontConfig, FileValuesUseEitherSeparator)
{
    EXPECT_EQ(FontFilePath("/cfg", "fonts\\hz16.bin"), "/cfg/fonts/hz16.bin");
    EXPECT_EQ(FontFilePath("/cfg", "fonts/hz16.bin"), "/cfg/fonts/hz16.bin");
    EXPECT_EQ(FontFilePath(".", "a.bin"), "./a.bin");
}

// Names match whole and by case, so neither fonts nor Font counts. The font nested in another font
// does count, and comes after its parent.
TEST(FontConfig, FontElementsAtAnyDepthInDocumentOrder)
{
    const QByteArray xml = "<?xml version=\"1.0\"?>\n"
                           "<anything><font type=\"1\" width=\"16px\" height=\"300\" file=\"a\\b.bin\" other=\"x\"/>"
                           "<group><font type=\"-1\" width=\"w\" file=\"c.bin\"><font height=\"24\"/></font></group>"
                           "<fonts/><Font type=\"9\"/></anything>";
    std::vector<FontSpec> fonts;
    ASSERT_TRUE(ParseFontConfig(xml, "/base", fonts));
    // Fatal on mismatch, since the indexing below would run past the end.
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0].type, 1);
    EXPECT_EQ(fonts[0].width, 16);
    EXPECT_EQ(fonts[0].height, 44);  // 300 keeps its low 8 bits
    EXPECT_TRUE(fonts[0].hasFile);
    EXPECT_EQ(fonts[0].path, "/base/a/b.bin");
    // -1 keeps its low 8 bits, 0xFF.
    EXPECT_EQ(fonts[1].type, 255);
    // "w" has no leading digits, so it reads as 0, just like an absent attribute.
    EXPECT_EQ(fonts[1].width, 0);
    EXPECT_EQ(fonts[1].height, 0);  // absent
    EXPECT_EQ(fonts[1].path, "/base/c.bin");
    EXPECT_EQ(fonts[2].height, 24);
    EXPECT_FALSE(fonts[2].hasFile);
}

TEST(FontConfig, DocumentsThatAreNotWellFormedAreRefused)
{
    const char* bad[] = {"", "not xml", "<a><font></a>", "<a/><b/>", "<a", "<a x=\"1\" x=\"2\"/>junk<"};
    for (const char* text : bad) {
        std::vector<FontSpec> fonts;
        EXPECT_FALSE(ParseFontConfig(text, "/", fonts)) << text;
        // The list must stay empty even for "<a><font></a>", where a font element opens before the
        // error is reached.
        EXPECT_TRUE(fonts.empty());
    }
    // A well-formed document without fonts succeeds with an empty list, so callers must tell it
    // from a refusal by the return value.
    std::vector<FontSpec> fonts;
    EXPECT_TRUE(ParseFontConfig("<fonts/>", "/", fonts));
    EXPECT_TRUE(fonts.empty());
}

TEST(FontConfig, ExternalEntitiesAreNeverRead)
{
    TempDir dir;
    const QString secret = dir.Write("secret.txt", "SECRET-CONTENT");
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE fonts [<!ENTITY xxe SYSTEM \"file://" +
                           secret.toUtf8() + "\"><!ENTITY % p SYSTEM \"file://" + secret.toUtf8() +
                           "\"> %p;]>\n<fonts><font type=\"1\" file=\"&xxe;\"/></fonts>";
    std::vector<FontSpec> fonts;
    // Refusing the document and parsing it without the entity's text both pass; only the file's
    // content in the path fails.
    if (ParseFontConfig(xml, "/base", fonts)) {
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_FALSE(fonts[0].path.contains("SECRET")) << fonts[0].path.toStdString();
    }
}

TEST(FontConfig, GbkDeclaredFileWithChineseNames)
{
    // The bytes are GBK and the header declares GB2312, so the Chinese names come out right only
    // if the reader decodes them before parsing.
    std::string gbk;
    ASSERT_TRUE(GbkTextFile::Encode(
        u"<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<字库><font type=\"2\" file=\"字库\\宋体16.bin\"/></字库>", gbk));
    TempDir dir;
    const QString config = dir.Write("字库配置.xml", QByteArray::fromStdString(gbk));
    std::vector<FontSpec> fonts;
    ASSERT_TRUE(ReadFontConfig(config, fonts));
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].path, dir.Path("字库/宋体16.bin"));
}

TEST(FontConfig, Utf8FileAndMissingFile)
{
    TempDir dir;
    // With no XML declaration, the text has to be read as UTF-8.
    const QString config = dir.Write("fonts.xml", QStringLiteral("<fonts><font file=\"黑体.bin\"/></fonts>").toUtf8());
    std::vector<FontSpec> fonts;
    ASSERT_TRUE(ReadFontConfig(config, fonts));
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].path, dir.Path("黑体.bin"));
    EXPECT_FALSE(ReadFontConfig(dir.Path("absent.xml"), fonts));
    EXPECT_FALSE(ReadFontConfig(dir.Path(""), fonts));
}

}  // namespace
