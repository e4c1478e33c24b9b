// SPDX-License-Identifier: MIT
// The conversion options' cost in the encoder alone: one 800 × 480 picture
// encoded at 16 bits plainly (the existing encoder) and with each option
// (through the pixel rules), to hold against the plain time.
#include "bench/common/gui_bench_main.h"
#include "convert/conversion.h"
#include "convert/pixel_encoding.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// Gradients with noise and some transparency, so that every option works.
QImage MakePicture()
{
    QImage image(800, 480, QImage::Format_ARGB32);
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgba(x & 255, (y * 2) & 255, static_cast<int>(random() & 63) + ((x ^ y) & 127),
                           x < 100 ? (x * 5) & 255 : 255);
    }
    return image;
}

enum Rule { kPlain, kDiffusion, kOrdered, kBackground };

Conversion SettingsFor(Rule rule)
{
    Conversion s;
    if (rule == kDiffusion)
        s.options.dithering = Dithering::Diffusion;
    else if (rule == kOrdered)
        s.options.dithering = Dithering::Ordered;
    else if (rule == kBackground)
        s.options.background = 0x336699;
    return s;
}

void BM_EncodeWithOptions(benchmark::State& state)
{
    const Conversion settings = SettingsFor(static_cast<Rule>(state.range(0)));
    const QImage image = MakePicture();
    std::vector<uint8_t> buffer(ConvertedSize(800, 480, settings.format));
    for (auto _ : state) {
        EncodeImage(image, settings, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_EncodeWithOptions)
    ->ArgName("rule")
    ->Arg(kPlain)
    ->Arg(kDiffusion)
    ->Arg(kOrdered)
    ->Arg(kBackground)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
