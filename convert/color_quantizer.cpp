// SPDX-License-Identifier: MIT
#include "convert/color_quantizer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace {

constexpr int kTransparentBelow = 128;
constexpr int kMaxPalette = 256;

// The median cut works on a 5-bit-per-channel histogram: coarse enough to
// be fast on a 2000 x 2000 picture, fine enough for a 256-colour palette.
constexpr int kBits = 5;
constexpr int kBins = 1 << (3 * kBits);

int BinOf(int r, int g, int b)
{
    constexpr int shift = 8 - kBits;
    return ((r >> shift) << (2 * kBits)) | ((g >> shift) << kBits) | (b >> shift);
}

struct Bin {
    uint32_t count = 0;
    uint64_t sum[3] = {0, 0, 0};
    int Mean(int c) const { return static_cast<int>((sum[c] + count / 2) / count); }
};

struct Box {
    std::vector<int> bins;  // non-empty histogram bins
    uint64_t count = 0;
    int lo[3] = {255, 255, 255};
    int hi[3] = {0, 0, 0};
};

// Each bin's Mean, worked out once: the cut reads them over and over.
using BinMeans = std::vector<std::array<uint8_t, 3>>;

BinMeans MeansOf(const std::vector<Bin>& hist)
{
    BinMeans means(hist.size());
    for (size_t i = 0; i < hist.size(); ++i)
        if (hist[i].count)
            for (int c = 0; c < 3; ++c)
                means[i][static_cast<size_t>(c)] = static_cast<uint8_t>(hist[i].Mean(c));
    return means;
}

void Measure(Box& box, const std::vector<Bin>& hist, const BinMeans& means)
{
    box.count = 0;
    for (int c = 0; c < 3; ++c) {
        box.lo[c] = 255;
        box.hi[c] = 0;
    }
    for (int i : box.bins) {
        box.count += hist[i].count;
        for (int c = 0; c < 3; ++c) {
            box.lo[c] = std::min<int>(box.lo[c], means[i][c]);
            box.hi[c] = std::max<int>(box.hi[c], means[i][c]);
        }
    }
}

int LongestAxis(const Box& box)
{
    int axis = 0;
    for (int c = 1; c < 3; ++c)
        if (box.hi[c] - box.lo[c] > box.hi[axis] - box.lo[axis])
            axis = c;
    return axis;
}

// Keys below 2^24 (all different) in rising order. Many keys by radix,
// three passes of a byte, the low one first and each pass keeping the order
// of the last; a few by comparison.
void SortKeys(std::vector<uint32_t>& keys, std::vector<uint32_t>& scratch)
{
    if (keys.size() < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    scratch.resize(keys.size());
    for (int shift = 0; shift < 24; shift += 8) {
        std::array<uint32_t, 257> start{};
        for (const uint32_t key : keys)
            ++start[((key >> shift) & 0xFF) + 1];
        for (size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        for (const uint32_t key : keys)
            scratch[start[(key >> shift) & 0xFF]++] = key;
        keys.swap(scratch);
    }
}

std::vector<Box> MedianCutBoxes(const std::vector<Bin>& hist, int maxColors)
{
    const BinMeans means = MeansOf(hist);
    std::vector<uint32_t> keys, scratch;
    std::vector<Box> boxes(1);
    for (int i = 0; i < kBins; ++i)
        if (hist[i].count)
            boxes[0].bins.push_back(i);
    Measure(boxes[0], hist, means);
    while (static_cast<int>(boxes.size()) < maxColors) {
        // Split the box where a split gains most: many pixels over a wide range.
        int pick = -1;
        uint64_t best = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            const Box& box = boxes[b];
            if (box.bins.size() < 2)
                continue;
            const int axis = LongestAxis(box);
            const uint64_t score = box.count * static_cast<uint64_t>(box.hi[axis] - box.lo[axis] + 1);
            if (score > best) {
                best = score;
                pick = static_cast<int>(b);
            }
        }
        if (pick < 0)
            break;
        Box& box = boxes[pick];
        const int axis = LongestAxis(box);
        // By mean along the axis, then by bin: as one integer key each (a bin
        // takes 15 bits), sorted by radix.
        keys.resize(box.bins.size());
        for (size_t i = 0; i < box.bins.size(); ++i)
            keys[i] = static_cast<uint32_t>(means[static_cast<size_t>(box.bins[i])][static_cast<size_t>(axis)]) << (3 * kBits) |
                      static_cast<uint32_t>(box.bins[i]);
        SortKeys(keys, scratch);
        for (size_t i = 0; i < box.bins.size(); ++i)
            box.bins[i] = static_cast<int>(keys[i] & (kBins - 1));
        // Split at the pixel median, keeping at least one bin on each side.
        uint64_t running = 0;
        size_t cut = 1;
        for (size_t i = 0; i + 1 < box.bins.size(); ++i) {
            running += hist[box.bins[i]].count;
            cut = i + 1;
            if (running * 2 >= box.count)
                break;
        }
        Box upper;
        upper.bins.assign(box.bins.begin() + static_cast<std::ptrdiff_t>(cut), box.bins.end());
        box.bins.resize(cut);
        Measure(box, hist, means);
        Measure(upper, hist, means);
        boxes.push_back(std::move(upper));
    }
    return boxes;
}

// A box's colour: the mean of its pixels; nothing for an empty box.
std::optional<QRgb> BoxColour(const Box& box, const std::vector<Bin>& hist)
{
    uint64_t sum[3] = {0, 0, 0}, count = 0;
    for (int i : box.bins) {
        count += hist[i].count;
        for (int c = 0; c < 3; ++c)
            sum[c] += hist[i].sum[c];
    }
    if (!count)
        return std::nullopt;
    return qRgb(static_cast<int>((sum[0] + count / 2) / count), static_cast<int>((sum[1] + count / 2) / count),
                static_cast<int>((sum[2] + count / 2) / count));
}

QList<QRgb> MedianCut(const std::vector<Bin>& hist, int maxColors)
{
    QList<QRgb> palette;
    for (const Box& box : MedianCutBoxes(hist, maxColors))
        if (const std::optional<QRgb> colour = BoxColour(box, hist))
            palette.push_back(*colour);
    return palette;
}

// Nearest palette entry per histogram bin, found when first needed.
class NearestLookup {
public:
    explicit NearestLookup(const QList<QRgb>& palette) : m_palette(palette) { m_table.fill(-1); }
    uint8_t Find(int r, int g, int b)
    {
        int16_t& slot = m_table[BinOf(r, g, b)];
        if (slot < 0) {
            // Compare with the centre of the bin.
            constexpr int half = 1 << (8 - kBits - 1);
            const int cr = (r & ~((1 << (8 - kBits)) - 1)) + half;
            const int cg = (g & ~((1 << (8 - kBits)) - 1)) + half;
            const int cb = (b & ~((1 << (8 - kBits)) - 1)) + half;
            int best = 0, bestDist = 1 << 30;
            for (int i = 0; i < m_palette.size(); ++i) {
                const int dr = qRed(m_palette[i]) - cr, dg = qGreen(m_palette[i]) - cg,
                          db = qBlue(m_palette[i]) - cb;
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDist) {
                    bestDist = d;
                    best = i;
                }
            }
            slot = static_cast<int16_t>(best);
        }
        return static_cast<uint8_t>(slot);
    }

private:
    const QList<QRgb>& m_palette;
    std::array<int16_t, kBins> m_table;
};

bool IsTransparent(QRgb p) { return qAlpha(p) < kTransparentBelow; }

// The opaque pixels of `argb` (each ORed with `fill`) counted into the bins
// of `hist`; whether any pixel is transparent.
bool CountOpaqueColours(const QImage& argb, QRgb fill, std::vector<Bin>& hist)
{
    bool transparent = false;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0, width = argb.width(); x < width; ++x) {
            const QRgb p = line[x] | fill;
            if (IsTransparent(p)) {
                transparent = true;
                continue;
            }
            Bin& bin = hist[BinOf(qRed(p), qGreen(p), qBlue(p))];
            ++bin.count;
            bin.sum[0] += qRed(p);
            bin.sum[1] += qGreen(p);
            bin.sum[2] += qBlue(p);
        }
    }
    return transparent;
}

// The picture's own colours when they fit a palette: at most 256, or 255
// when a transparent entry is needed too; false otherwise. Gives up as soon
// as a 257th colour appears, so a photograph costs little here.
bool ExactPalette(const QImage& argb, PalettedImage& out)
{
    std::unordered_map<QRgb, uint8_t> index;
    bool transparent = false;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (IsTransparent(line[x])) {
                transparent = true;
                continue;
            }
            const QRgb colour = line[x] | 0xFF000000u;
            if (index.count(colour))
                continue;
            if (static_cast<int>(index.size()) == kMaxPalette)
                return false;
            index.emplace(colour, static_cast<uint8_t>(index.size()));
        }
    }
    if (transparent && static_cast<int>(index.size()) == kMaxPalette)
        return false;
    out.palette.resize(static_cast<qsizetype>(index.size()));
    for (const auto& [colour, i] : index)
        out.palette[i] = colour;
    out.transparentIndex = transparent ? static_cast<int>(out.palette.size()) : -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uint8_t* dst = out.indices.data() + static_cast<size_t>(y) * argb.width();
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = IsTransparent(line[x]) ? static_cast<uint8_t>(out.transparentIndex)
                                            : index[line[x] | 0xFF000000u];
    }
    return true;
}

// Floyd-Steinberg error diffusion onto the palette; transparent pixels
// neither take nor pass on error.
void Diffuse(const QImage& argb, PalettedImage& out)
{
    NearestLookup nearest(out.palette);
    const int w = argb.width();
    std::vector<int> errThis(static_cast<size_t>(w + 2) * 3, 0), errNext(errThis.size(), 0);
    for (int y = 0; y < argb.height(); ++y) {
        std::fill(errNext.begin(), errNext.end(), 0);
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uint8_t* dst = out.indices.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (IsTransparent(line[x])) {
                dst[x] = static_cast<uint8_t>(out.transparentIndex);
                continue;
            }
            int want[3] = {qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
            int* e = &errThis[static_cast<size_t>(x + 1) * 3];
            for (int c = 0; c < 3; ++c)
                want[c] = std::clamp(want[c] + (e[c] + (e[c] >= 0 ? 8 : -8)) / 16, 0, 255);
            const uint8_t i = nearest.Find(want[0], want[1], want[2]);
            dst[x] = i;
            const QRgb got = out.palette[i];
            const int err[3] = {want[0] - qRed(got), want[1] - qGreen(got), want[2] - qBlue(got)};
            for (int c = 0; c < 3; ++c) {
                errThis[static_cast<size_t>(x + 2) * 3 + c] += err[c] * 7;
                errNext[static_cast<size_t>(x) * 3 + c] += err[c] * 3;
                errNext[static_cast<size_t>(x + 1) * 3 + c] += err[c] * 5;
                errNext[static_cast<size_t>(x + 2) * 3 + c] += err[c];
            }
        }
        std::swap(errThis, errNext);
    }
}

}  // namespace

PalettedImage QuantizeImage(const QImage& image)
{
    PalettedImage out;
    if (image.isNull())
        return out;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    out.width = argb.width();
    out.height = argb.height();
    out.indices.assign(static_cast<size_t>(out.width) * out.height, 0);
    if (ExactPalette(argb, out))
        return out;

    std::vector<Bin> hist(kBins);
    const bool transparent = CountOpaqueColours(argb, 0, hist);
    out.palette = MedianCut(hist, transparent ? kMaxPalette - 1 : kMaxPalette);
    out.transparentIndex = transparent ? static_cast<int>(out.palette.size()) : -1;
    Diffuse(argb, out);
    return out;
}

namespace {

// The picture's own ARGB colours, when there are at most maxColours.
bool ExactColours(const QImage& argb, QRgb fill, int maxColours, IndexedColours& out)
{
    std::unordered_map<QRgb, uint8_t> index;
    QRgb last = 0;
    uint8_t lastIndex = 0;
    bool any = false;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uint8_t* dst = out.indices.data() + static_cast<size_t>(y) * argb.width();
        for (int x = 0, width = argb.width(); x < width; ++x) {
            const QRgb colour = line[x] | fill;
            if (!any || colour != last) {
                const auto found = index.find(colour);
                if (found != index.end())
                    lastIndex = found->second;
                else {
                    if (static_cast<int>(index.size()) == maxColours)
                        return false;
                    lastIndex = static_cast<uint8_t>(index.size());
                    index.emplace(colour, lastIndex);
                    out.palette.push_back(colour);
                }
                last = colour;
                any = true;
            }
            dst[x] = lastIndex;
        }
    }
    return true;
}

}  // namespace

IndexedColours QuantizeToColours(const QImage& image, int maxColours)
{
    IndexedColours out;
    if (image.isNull())
        return out;
    maxColours = std::clamp(maxColours, 2, kMaxPalette);
    // RGB32 is read as it is, its alpha taken as 0xFF.
    const bool rgb32 = image.format() == QImage::Format_RGB32;
    const QImage argb =
        image.format() == QImage::Format_ARGB32 || rgb32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    const QRgb fill = rgb32 ? 0xFF000000u : 0;
    out.indices.assign(static_cast<size_t>(argb.width()) * argb.height(), 0);
    if (ExactColours(argb, fill, maxColours, out))
        return out;
    out.palette.clear();

    std::vector<Bin> hist(kBins);
    const bool transparent = CountOpaqueColours(argb, fill, hist);
    // Each opaque pixel takes the colour of the box its bin was cut into
    // (one look-up, where a search of the nearest entry would cost a
    // palette's worth for every bin); the transparent entry comes last.
    std::vector<uint8_t> entryOfBin(kBins, 0);
    for (const Box& box : MedianCutBoxes(hist, transparent ? maxColours - 1 : maxColours)) {
        const std::optional<QRgb> colour = BoxColour(box, hist);
        if (!colour)
            continue;
        for (int i : box.bins)
            entryOfBin[static_cast<size_t>(i)] = static_cast<uint8_t>(out.palette.size());
        out.palette.push_back(*colour);
    }
    const auto transparentIndex = static_cast<uint8_t>(out.palette.size());
    if (transparent)
        out.palette.push_back(0x00000000u);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uint8_t* dst = out.indices.data() + static_cast<size_t>(y) * argb.width();
        for (int x = 0, width = argb.width(); x < width; ++x) {
            const QRgb p = line[x] | fill;
            dst[x] = IsTransparent(p) ? transparentIndex : entryOfBin[static_cast<size_t>(BinOf(qRed(p), qGreen(p), qBlue(p)))];
        }
    }
    return out;
}
