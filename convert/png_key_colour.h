// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QString>
#include <optional>

// A grey or RGB PNG may name one colour as transparent (its tRNS chunk).
// The decoder loses the colour of those pixels (and at 16 bits per sample
// garbles the whole picture), so such a file is decoded without the chunk
// and the pixels of the key colour are made transparent here, keeping the
// colour the file stores for them.

// The picture as Format_ARGB32 (straight alpha) when `path` is a grey or RGB
// PNG with a key colour, a null image when it cannot be decoded; nothing
// when the file is any other picture, to be read the usual way.
std::optional<QImage> LoadKeyColourPng(const QString& path);
