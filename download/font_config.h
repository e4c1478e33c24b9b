// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// The font configuration file: any XML document whose "font" elements, at
// any depth and in document order, each name a font library file and give
// the font's type code and character cell size.

struct FontSpec {
    uint8_t type = 0;    // low 8 bits of "type"; 0 when absent
    uint8_t width = 0;   // low 8 bits of "width"
    uint8_t height = 0;  // low 8 bits of "height"
    bool hasFile = false;
    QString path;        // the font file, joined to the configuration's folder
};

// A number as the C runtime's atoi reads it: leading white space, an
// optional sign, decimal digits up to the first other character; 0 when the
// text does not start that way. Saturates instead of overflowing.
int CrtToInt(QStringView text);

// The font file of a "file" value. Values written with backslash separators ("\")
// are read with "/", like forward slashes.
QString FontFilePath(const QString& folder, const QString& fileValue);

// Parses a configuration held in memory. False when it is not a well-formed
// XML document with one root element. Document type declarations are
// skipped; nothing outside the bytes given is ever read.
bool ParseFontConfig(const QByteArray& xml, const QString& folder, std::vector<FontSpec>& fonts);

// Reads the configuration file; font files are relative to its folder.
bool ReadFontConfig(const QString& configPath, std::vector<FontSpec>& fonts);
