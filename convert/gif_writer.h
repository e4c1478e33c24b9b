// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QImage>

// `image` as a single-frame GIF file (GIF89a when it has a transparent
// colour): the palette from QuantizeImage, pixels with alpha below 128 as
// the transparent index. Empty when giflib fails.
QByteArray EncodeGif(const QImage& image);
