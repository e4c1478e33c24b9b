// SPDX-License-Identifier: MIT
#pragma once
#include "convert/pixel_format.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The table the module reads before the picture data: one packed 16-byte
// entry per picture, little-endian: index (16 bits), a zero byte, address
// (32 bits), width and height (16 bits each), size (24 bits), two zero bytes.
// Addresses run from 0xB00000 back to back in list order.

constexpr size_t kPictureEntryBytes = 16;
constexpr int kMaxPictures = 65536;       // the index field is 16 bits
constexpr int kMaxPictureSide = 65535;    // width and height fields are 16 bits
constexpr uint64_t kMaxPictureBytes = uint64_t{1} << 24;  // the size field is 24 bits

std::vector<uint8_t> BuildPictureTable(const std::vector<QSize>& sizes, PixelFormat depth);

// One picture's converted size: its length in the data stream.
uint64_t PictureBytes(const QSize& size, PixelFormat depth);
// Sum of the pictures' converted sizes: the length of the data stream.
uint64_t PictureDataLength(const std::vector<QSize>& sizes, PixelFormat depth);

// Empty when a list of `count` pictures fits the table's index field.
QString PictureCountProblem(int count);
// Empty when every picture fits its table entry and the addresses stay
// within 32 bits; otherwise a message naming the first picture that does not.
QString PictureLimitProblem(const QStringList& paths, const std::vector<QSize>& sizes, PixelFormat depth);
