// SPDX-License-Identifier: MIT
#pragma once
#include "download/font_config.h"
#include "download/module_map.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Where the fonts go in the module: one 8-byte entry per font element
// (index, type, width, height, address, little-endian), the font files back
// to back from FONT_BASE_ADDRESS with no padding.

constexpr uint32_t FONT_BASE_ADDRESS = kFontArea.begin;
constexpr size_t kFontEntryBytes = 8;
constexpr size_t kMaxFonts = 256;  // the table goes in one 2048-byte packet

struct FontFile {
    QString path;
    uint64_t length = 0;  // as it was when the table was built
};

struct FontLayout {
    QByteArray table;             // fonts.size() * 8 bytes
    std::vector<FontFile> files;  // the files of the data stream, in order

    uint64_t DataBytes() const;   // the files' lengths together
};

// The length of a regular file that can be opened for reading; nothing otherwise.
std::optional<uint64_t> ProbeFontFile(const QString& path);

using FontFileProbe = std::function<std::optional<uint64_t>(const QString& path)>;

// Each font gets the running address before its own file is looked at; a
// file that cannot be opened takes no room, so it shares the next font's address.
FontLayout BuildFontLayout(const std::vector<FontSpec>& fonts, const FontFileProbe& probe = ProbeFontFile);
