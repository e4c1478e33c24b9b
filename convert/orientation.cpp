// SPDX-License-Identifier: MIT
#include "convert/orientation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A pixel of N bytes, copied as a whole.
template <int N>
struct Pixel {
    uint8_t bytes[N];
};

// Square blocks of the output are filled one after the other, so that the
// source lines a turned block reads stay in the cache while it is done.
constexpr int kBlock = 64;

// Fills `out` from `in`: output pixel (u, v) is the source pixel at
// `origin` + u * `stepU` + v * `stepV` (byte offsets).
template <int N>
void Remap(const uchar* origin, ptrdiff_t stepU, ptrdiff_t stepV, QImage& out)
{
    using P = Pixel<N>;
    const int width = out.width();
    const int height = out.height();
    if (stepU == N || stepU == -N) {
        // Rows stay rows: one walk along each, forwards or backwards.
        for (int v = 0; v < height; ++v) {
            const uchar* in = origin + v * stepV;
            uchar* line = out.scanLine(v);
            if (stepU == N) {
                std::memcpy(line, in, static_cast<size_t>(width) * N);
                continue;
            }
            auto* to = reinterpret_cast<P*>(line);
            const auto* from = reinterpret_cast<const P*>(in);
            for (int u = 0; u < width; ++u)
                to[u] = from[-u];
        }
        return;
    }
    for (int v0 = 0; v0 < height; v0 += kBlock) {
        const int v1 = std::min(height, v0 + kBlock);
        for (int u0 = 0; u0 < width; u0 += kBlock) {
            const int u1 = std::min(width, u0 + kBlock);
            for (int v = v0; v < v1; ++v) {
                auto* to = reinterpret_cast<P*>(out.scanLine(v));
                const uchar* in = origin + v * stepV + u0 * stepU;
                for (int u = u0; u < u1; ++u, in += stepU)
                    std::memcpy(&to[u], in, N);
            }
        }
    }
}

}  // namespace

Orientation Orientation::Then(Orientation next) const
{
    // A mirror turns every later turn the other way round.
    const int turns = quarterTurns + (mirrored ? 4 - next.quarterTurns : next.quarterTurns);
    return {turns % 4, mirrored != next.mirrored};
}

Orientation OrientationOf(QImageIOHandler::Transformations t)
{
    // Qt's flags mirror (left-right, then top-bottom) first and turn by a
    // quarter last.
    Orientation o;
    const bool mirror = t.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = t.testFlag(QImageIOHandler::TransformationFlip);
    if (mirror && flip)
        o = {2, false};
    else if (mirror)
        o = {0, true};
    else if (flip)
        o = {2, true};
    if (t.testFlag(QImageIOHandler::TransformationRotate90))
        o = o.Then({1, false});
    return o;
}

QImage Oriented(const QImage& image, Orientation o)
{
    if (image.isNull() || o.IsNone())
        return image;
    QImage out;
    OrientInto(image, o, out);
    return out;
}

namespace {

// Where output pixel (u, v) of `source` oriented by `o` is read from: byte
// `origin` + u * `stepU` + v * `stepV` of its memory.
struct Walk {
    const uchar* origin = nullptr;
    ptrdiff_t stepU = 0;
    ptrdiff_t stepV = 0;
};

Walk WalkOf(const QImage& source, Orientation o)
{
    const int w = source.width();
    const int h = source.height();
    const QSize size = o.Apply(source.size());
    // Source position of output pixel (u, v): (ox + ax u + bx v, oy + ay u + by v).
    int ox = 0, oy = 0, ax = 1, ay = 0, bx = 0, by = 1;
    switch (o.quarterTurns & 3) {
    case 1: ox = 0, oy = h - 1, ax = 0, ay = -1, bx = 1, by = 0; break;
    case 2: ox = w - 1, oy = h - 1, ax = -1, ay = 0, bx = 0, by = -1; break;
    case 3: ox = w - 1, oy = 0, ax = 0, ay = 1, bx = -1, by = 0; break;
    default: break;
    }
    if (o.mirrored) {
        ox += ax * (size.width() - 1);
        oy += ay * (size.width() - 1);
        ax = -ax;
        ay = -ay;
    }
    const int n = source.depth() / 8;
    const ptrdiff_t line = source.bytesPerLine();
    return {source.constBits() + oy * line + ox * n, ax * n + ay * line, bx * n + by * line};
}

// Fills `out` through `walk` for pixels of `n` bytes; false for a size
// without a copy of its own.
bool RemapBytes(int n, const Walk& walk, QImage& out)
{
    switch (n) {
    case 1: Remap<1>(walk.origin, walk.stepU, walk.stepV, out); return true;
    case 2: Remap<2>(walk.origin, walk.stepU, walk.stepV, out); return true;
    case 3: Remap<3>(walk.origin, walk.stepU, walk.stepV, out); return true;
    case 4: Remap<4>(walk.origin, walk.stepU, walk.stepV, out); return true;
    case 6: Remap<6>(walk.origin, walk.stepU, walk.stepV, out); return true;
    case 8: Remap<8>(walk.origin, walk.stepU, walk.stepV, out); return true;
    case 16: Remap<16>(walk.origin, walk.stepU, walk.stepV, out); return true;
    default: return false;
    }
}

}  // namespace

void OrientInto(const QImage& image, Orientation o, QImage& out)
{
    if (image.isNull() || o.IsNone()) {
        out = image;
        return;
    }
    QImage source = image;
    if (source.depth() < 8)
        source = source.convertToFormat(QImage::Format_Indexed8);
    const QSize size = o.Apply(source.size());
    // Memory of the right shape that is no one else's is written into again,
    // whatever the layout of pixels of the same size it held (a list of PNG
    // and JPEG files alternates between ARGB32 and RGB32).
    if (out.size() == size && out.depth() == source.depth() && out.format() != source.format() && out.isDetached())
        out.reinterpretAsFormat(source.format());
    if (out.size() != size || out.format() != source.format() || !out.isDetached() ||
        out.constBits() == source.constBits()) {
        out = QImage();
        out = QImage(size, source.format());
    }
    if (out.isNull())
        return;  // no memory for it
    out.setColorTable(source.colorTable());
    out.setDotsPerMeterX(o.SwapsSides() ? source.dotsPerMeterY() : source.dotsPerMeterX());
    out.setDotsPerMeterY(o.SwapsSides() ? source.dotsPerMeterX() : source.dotsPerMeterY());
    if (!RemapBytes(source.depth() / 8, WalkOf(source, o), out))
        OrientInto(source.convertToFormat(QImage::Format_ARGB32), o, out);
}

bool CanOrientRows(const QImage& image)
{
    if (image.isNull() || image.depth() < 8 || image.depth() % 8 != 0)
        return false;
    switch (image.depth() / 8) {
    case 1: case 2: case 3: case 4: case 6: case 8: case 16: return true;
    default: return false;
    }
}

void OrientRowsInto(const QImage& image, Orientation o, int firstRow, QImage& band)
{
    Walk walk = WalkOf(image, o);
    walk.origin += firstRow * walk.stepV;
    RemapBytes(image.depth() / 8, walk, band);
}
