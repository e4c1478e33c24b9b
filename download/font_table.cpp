// SPDX-License-Identifier: MIT
#include "download/font_table.h"

#include "download/little_endian.h"

#include <QFile>
#include <QFileInfo>

std::optional<uint64_t> ProbeFontFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return static_cast<uint64_t>(file.size());
}

uint64_t FontLayout::DataBytes() const
{
    uint64_t bytes = 0;
    for (const FontFile& file : files)
        bytes += file.length;
    return bytes;
}

FontLayout BuildFontLayout(const std::vector<FontSpec>& fonts, const FontFileProbe& probe)
{
    FontLayout layout;
    layout.table = QByteArray(static_cast<qsizetype>(fonts.size() * kFontEntryBytes), '\0');
    auto* entry = reinterpret_cast<uint8_t*>(layout.table.data());
    uint32_t address = FONT_BASE_ADDRESS;
    for (size_t i = 0; i < fonts.size(); ++i, entry += kFontEntryBytes) {
        const FontSpec& font = fonts[i];
        entry[0] = static_cast<uint8_t>(i);
        entry[1] = font.type;
        entry[2] = font.width;
        entry[3] = font.height;
        PutLe(entry + 4, address, 4);
        if (!font.hasFile)
            continue;
        if (const std::optional<uint64_t> length = probe(font.path)) {
            layout.files.push_back({font.path, *length});
            address += static_cast<uint32_t>(*length);
        }
    }
    return layout;
}
