// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QString>
#include <vector>

// The pictures a download left in the simulated module's flash image, found
// through the picture index file written after that download: each picture's
// size and its offset from the picture base address 0xB00000.
struct FlashPicture {
    int id = 0;
    int width = 0;
    int height = 0;
    quint64 offset = 0;  // from the base address
};

struct FlashPictureIndex {
    quint64 baseAddress = 0xB00000;
    std::vector<FlashPicture> pictures;
};

// Reads the index file; false when it has no Images element. File names in
// it are not needed, so they may hold any character.
bool ReadFlashPictureIndex(const QString& path, FlashPictureIndex& index, QString& error);

// Bytes per pixel (2 or 3) that the offsets imply, 0 when they cannot tell
// (fewer than two pictures with pixels).
int InferBytesPerPixel(const FlashPictureIndex& index);

// Decodes picture `id` from the flash image (2 = RGB565 low byte first,
// 3 = R, G, B). A null image with `error` set when the picture is not in the
// index or its bytes are not all in the image.
QImage DecodeFlashPicture(const QString& flashPath, const FlashPictureIndex& index, int id, int bytesPerPixel,
                          QString& error);
