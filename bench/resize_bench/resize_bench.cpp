// SPDX-License-Identifier: MIT
// Costs of picture resizing: the fitting itself against a bare scale, the GIF
// writer against the PNG writer on the same picture, and a whole in-place
// rewrite of a JPEG.
#include "bench/common/gui_bench_main.h"
#include "bench/common/process_usage.h"
#include "convert/gif_writer.h"
#include "convert/picture_format.h"
#include "convert/resize.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// A photo-like picture: smooth gradients with noise, so that it has far more
// than 256 colours.
QImage Photo(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The fixed seed gives the same noise on every run, so the times of two runs are for the same
    // picture.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> noise(-12, 12);
    // Noise takes the red and green ramps past their ends: at x = 0 red can be -12, which qRgb
    // would mask to 244, a bright speck in the dark edge, so the sums are clamped first.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(std::clamp(x * 255 / w + noise(rng), 0, 255),
                                      std::clamp(y * 255 / h + noise(rng), 0, 255),
                                      std::clamp((x + y) * 128 / (w + h) + 64 + noise(rng), 0, 255)));
    return image;
}

// Built once, on first use, and shared by reference; callers must leave it unchanged.
const QImage& Source()
{
    static const QImage image = Photo(2000, 1500);
    return image;
}

void BM_BareQtScale(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Source().scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
LUMIQ_BENCHMARK(BM_BareQtScale)->Unit(benchmark::kMillisecond);

// Source and target size are those of BM_BareQtScale, so the difference in time is what
// RenderResized adds to the scale.
void BM_RenderStretch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderResized(Source(), {640, 480}, ResizeMode::Stretch, false));
}
LUMIQ_BENCHMARK(BM_RenderStretch)->Unit(benchmark::kMillisecond);

// The box is square while the source is 4:3, so keeping the aspect matters here: 2000 × 1500 fits
// into 400 × 400 as 400 × 300.
void BM_RenderKeepAspect(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderResized(Source(), {400, 400}, ResizeMode::Stretch, true));
}
LUMIQ_BENCHMARK(BM_RenderKeepAspect)->Unit(benchmark::kMillisecond);

// Differs from BM_RenderStretch in the mode alone, so the two times compare directly.
void BM_RenderCrop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderResized(Source(), {640, 480}, ResizeMode::Crop, false));
}
LUMIQ_BENCHMARK(BM_RenderCrop)->Unit(benchmark::kMillisecond);

const QImage& Medium()
{
    // Photo() sets opaque pixels only, so dropping the alpha channel loses nothing.
    static const QImage image = Photo(640, 480).convertToFormat(QImage::Format_RGB32);
    return image;
}

void BM_EncodePng(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodePictureFile(Medium(), PictureFormat::Png));
}
LUMIQ_BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_EncodeGif(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeGif(Medium()));
}
LUMIQ_BENCHMARK(BM_EncodeGif)->Unit(benchmark::kMillisecond);

void BM_ResizeJpegInPlace(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    // Encoded once, ahead of the loop, so that making the JPEG is not timed.
    const QByteArray original = EncodePictureFile(Source().convertToFormat(QImage::Format_RGB32), PictureFormat::Jpeg);
    for (auto _ : state) {
        // The resize overwrites its input, so each pass puts the full-size file back, untimed;
        // otherwise the second pass would start from the already reduced picture.
        state.PauseTiming();
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(original);
        // QFile buffers its writes; closing flushes them before the path is read again.
        f.close();
        state.ResumeTiming();
        if (!ResizePicture(path, 640, 480, ResizeMode::Stretch, true).isEmpty())
            state.SkipWithError("resize failed");
    }
}
LUMIQ_BENCHMARK(BM_ResizeJpegInPlace)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv, BenchPlatform::OffscreenUnlessChosen); }
