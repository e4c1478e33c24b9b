// SPDX-License-Identifier: MIT
#include "convert/gif_writer.h"

#include "convert/color_quantizer.h"

#include <gif_lib.h>
#include <memory>
#include <vector>

namespace {

// Encodes an image as a single-frame GIF in memory. The picture is first reduced to a palette,
// which becomes the global colour table; giflib then writes the screen, an optional transparency
// block and the rows, in that order. This callback collects its output in the QByteArray passed as
// user data. Any failure gives an empty array, never a partial file.
int AppendToBuffer(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMapPtr = std::unique_ptr<ColorMapObject, ColorMapDeleter>;

// Closing writes the trailer, so its result matters; the deleter only
// covers the early ways out.
struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// Colour tables hold a power of two of entries, at least 2.
int TableBits(int entries)
{
    int bits = 1;
    while ((1 << bits) < entries)
        ++bits;
    return bits;
}

}  // namespace

QByteArray EncodeGif(const QImage& image)
{
    if (image.isNull())
        return {};
    PalettedImage paletted = QuantizeImage(image);
    // Transparency takes one entry beside the colours. Five colours and transparency make 6
    // entries, hence 3 bits and a table of 8, whose unused entries stay black.
    const int entries = static_cast<int>(paletted.palette.size()) + (paletted.transparentIndex >= 0 ? 1 : 0);
    const int bits = TableBits(entries);
    std::vector<GifColorType> colours(static_cast<size_t>(1) << bits, GifColorType{0, 0, 0});
    for (int i = 0; i < paletted.palette.size(); ++i) {
        const QRgb c = paletted.palette[i];
        colours[static_cast<size_t>(i)] = GifColorType{static_cast<GifByteType>(qRed(c)),
                                                       static_cast<GifByteType>(qGreen(c)),
                                                       static_cast<GifByteType>(qBlue(c))};
    }
    ColorMapPtr map(GifMakeMapObject(1 << bits, colours.data()));
    if (!map)
        return {};

    // Declared before `gif` so that it is destroyed after it: on an early return the deleter
    // closes the file, which can still append here.
    QByteArray bytes;
    int error = 0;
    GifPtr gif(EGifOpen(&bytes, &AppendToBuffer, &error));
    if (!gif)
        return {};
    const bool transparent = paletted.transparentIndex >= 0;
    // Must come before the screen descriptor, as the version is written with it. The transparency
    // block needs GIF89a.
    EGifSetGifVersion(gif.get(), transparent);
    if (EGifPutScreenDesc(gif.get(), paletted.width, paletted.height, bits, 0, map.get()) == GIF_ERROR)
        return {};
    if (transparent) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = paletted.transparentIndex;
        GifByteType ext[4];
        const size_t len = EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) == GIF_ERROR)
            return {};
    }
    if (EGifPutImageDesc(gif.get(), 0, 0, paletted.width, paletted.height, false, nullptr) == GIF_ERROR)
        return {};
    for (int y = 0; y < paletted.height; ++y) {
        GifPixelType* line = paletted.indices.data() + static_cast<size_t>(y) * paletted.width;
        if (EGifPutLine(gif.get(), line, paletted.width) == GIF_ERROR)
            return {};
    }
    // Released first, so that the deleter does not close the same file again.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR)
        return {};
    return bytes;
}
