// SPDX-License-Identifier: MIT
#include "download/font_table.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Checks how font descriptions become the table and the list of files to stream, without a
// configuration file or a module. Font and Probe supply made-up fonts and file sizes to
// BuildFontLayout, and Bytes spells out the expected table. The last test runs the real probe on a
// temporary folder.
FontSpec Font(uint8_t type, uint8_t w, uint8_t h, const char* path)
{
    FontSpec f;
    f.type = type;
    f.width = w;
    f.height = h;
    f.hasFile = path != nullptr;
    f.path = path ? QString::fromUtf8(path) : QString();
    return f;
}

FontFileProbe Probe(std::map<QString, uint64_t> sizes)
{
    // The map is captured by value, so the probe stays valid after Probe has returned.
    return [sizes](const QString& p) -> std::optional<uint64_t> {
        auto it = sizes.find(p);
        if (it == sizes.end())
            return std::nullopt;
        return it->second;
    };
}

QByteArray Bytes(std::initializer_list<int> b)
{
    QByteArray out;
    for (int v : b)
        out += char(v);
    return out;
}

TEST(FontTable, TwoFontsOf1000And3000Bytes)
{
    const FontLayout l = BuildFontLayout({Font(1, 16, 16, "/a"), Font(2, 24, 24, "/b")}, Probe({{"/a", 1000}, {"/b", 3000}}));
    EXPECT_EQ(l.table, Bytes({0, 1, 16, 16, 0x00, 0x00, 0x12, 0x00, 1, 2, 24, 24, 0xE8, 0x03, 0x12, 0x00}));
    ASSERT_EQ(l.files.size(), 2u);
    EXPECT_EQ(l.files[0].path, "/a");
    EXPECT_EQ(l.files[0].length, 1000u);
    EXPECT_EQ(l.files[1].length, 3000u);
}

// /a is 0x10000 bytes long, so the address moves from 0x120000 to 0x130000. The missing file and
// the font without one add nothing, and /b starts at 0x130000 too.
TEST(FontTable, MissingFileAndNoFileTakeNoRoom)
{
    const FontLayout l = BuildFontLayout({Font(1, 8, 8, "/a"), Font(2, 8, 8, "/missing"), Font(3, 8, 8, nullptr),
                                          Font(4, 8, 8, "/b")},
                                         Probe({{"/a", 0x10000}, {"/b", 5}}));
    EXPECT_EQ(l.table, Bytes({0, 1, 8, 8, 0x00, 0x00, 0x12, 0x00, 1, 2, 8, 8, 0x00, 0x00, 0x13, 0x00,  //
                              2, 3, 8, 8, 0x00, 0x00, 0x13, 0x00, 3, 4, 8, 8, 0x00, 0x00, 0x13, 0x00}));
    ASSERT_EQ(l.files.size(), 2u);
    EXPECT_EQ(l.files[1].path, "/b");
}

TEST(FontTable, Exactly256FontsFillOnePacket)
{
    std::vector<FontSpec> fonts(256, Font(7, 1, 2, nullptr));
    const FontLayout l = BuildFontLayout(fonts, Probe({}));
    ASSERT_EQ(l.table.size(), 2048);
    // The last entry's index, 255, is the highest that one byte holds.
    EXPECT_EQ(uint8_t(l.table[255 * 8]), 255);
    EXPECT_EQ(uint8_t(l.table[255 * 8 + 1]), 7);
}

TEST(FontTable, ProbeTakesRegularFilesOnly)
{
    TempDir dir;
    const QString file = dir.Write("f.bin", QByteArray(1234, 'x'));
    EXPECT_EQ(ProbeFontFile(file), std::optional<uint64_t>(1234));
    EXPECT_EQ(ProbeFontFile(dir.Path("")), std::nullopt);  // the folder itself
    EXPECT_EQ(ProbeFontFile(dir.Path("absent.bin")), std::nullopt);
}

}  // namespace
