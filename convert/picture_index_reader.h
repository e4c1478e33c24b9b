// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// One Image line of a picture index, as WritePictureIndex lists it.
struct IndexedPicture {
    QString id;            // decimal digits only, so that it can name a file
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t offset = 0;   // from the index's base address
};

struct PictureIndex {
    uint32_t baseAddress = 0;
    std::vector<IndexedPicture> pictures;  // in the order listed
};

// Reads a picture index: the root element Images with BaseAddress, and its
// Image children with ID, Width, Height and OffsetAddress (addresses in hex
// with 0X or 0x, the rest decimal; other attributes and elements are
// ignored). False, with `error` in words for the user and `index` empty,
// when the XML is not well formed or an attribute is missing or not a number. Document type
// declarations are skipped, so no entity is ever defined or fetched.
bool ParsePictureIndex(const QByteArray& xml, PictureIndex& index, QString& error);
// The file is read as a stream (a FIFO too) and refused when it is larger
// than kMaxListFileBytes or holds a NUL byte, before it is parsed.
bool ReadPictureIndex(const QString& path, PictureIndex& index, QString& error);
