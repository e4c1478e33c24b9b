// SPDX-License-Identifier: MIT
// Throughput of the picture exports: the pixel encoders alone, and whole
// raw/header/index exports of a generated set of 800 × 480 PNG and JPEG files
// (decoded in parallel, written in list order), plain and turned. CPU is the whole process's,
// decoding workers included.
#include "bench/common/gui_bench_main.h"
#include "bench/common/process_usage.h"
#include "convert/export_all.h"
#include "convert/header_export.h"
#include "convert/orientation.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "convert/raw_export.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

QImage MakePicture(int seed)
{
    QImage image(800, 480, QImage::Format_ARGB32);
    std::mt19937 random(static_cast<unsigned>(seed));
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x + seed) & 255, (y * 2) & 255, static_cast<int>(random() & 63) + ((x ^ y) & 127));
    }
    return image;
}

struct PictureSet {
    QTemporaryDir dir;
    QStringList paths;
    explicit PictureSet(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = dir.filePath(QStringLiteral("p%1.%2").arg(i).arg(i % 2 ? "jpg" : "png"));
            MakePicture(i).save(path, nullptr, i % 2 ? 85 : -1);
            paths << path;
        }
    }
};

PictureSet& Set()
{
    static PictureSet set(48);
    return set;
}

// The formats decoders give, each encoded from its own rows.
constexpr QImage::Format kDecodedFormats[] = {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_Indexed8,
                                              QImage::Format_Grayscale8};

void BM_EncodeImage(benchmark::State& state)
{
    const PixelFormat depth = PixelFormatAt(static_cast<int>(state.range(0)));
    const QImage::Format format = kDecodedFormats[state.range(1)];
    const QImage image = MakePicture(1).convertToFormat(format);
    state.SetLabel(format == QImage::Format_RGB32      ? "RGB32"
                   : format == QImage::Format_RGB888   ? "RGB888"
                   : format == QImage::Format_Indexed8 ? "Indexed8"
                                                       : "Grayscale8");
    std::vector<uint8_t> buffer(ConvertedSize(800, 480, depth));
    for (auto _ : state) {
        EncodeImage(image, depth, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}
LUMIQ_BENCHMARK(BM_EncodeImage)
    ->ArgsProduct({{PixelFormatIndex(PixelFormat::Rgb565), PixelFormatIndex(PixelFormat::Rgb888)}, {0, 1, 2, 3}});

// Every format's encoder alone on one decoded picture (RGB32, as the
// decoders give photographs), for what the exports below add to decoding.
void BM_EncodeFormat(benchmark::State& state)
{
    const PixelFormat format = AllPixelFormats().at(static_cast<size_t>(state.range(0)));
    state.SetLabel(PixelFormatName(format).toStdString());
    const QImage image = MakePicture(1).convertToFormat(QImage::Format_RGB32);
    std::vector<uint8_t> buffer(ConvertedSize(800, 480, format));
    for (auto _ : state) {
        EncodeImage(image, format, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
LUMIQ_BENCHMARK(BM_EncodeFormat)->DenseRange(0, static_cast<int>(AllPixelFormats().size()) - 1)->Unit(benchmark::kMicrosecond);

void BM_HeaderColumns(benchmark::State& state)
{
    const PixelFormat depth = PixelFormatAt(static_cast<int>(state.range(0)));
    const QImage image = MakePicture(2);
    std::string text;
    for (auto _ : state) {
        text.clear();
        AppendHeaderColumns(image, depth, 0, image.width(), text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
LUMIQ_BENCHMARK(BM_HeaderColumns)->Arg(PixelFormatIndex(PixelFormat::Rgb565))->Arg(PixelFormatIndex(PixelFormat::Rgb888));

template <ExportWriter Writer>
void BM_Export(benchmark::State& state)
{
    PictureSet& set = Set();
    const QString out = set.dir.filePath(QStringLiteral("out"));
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        const ExportResult result = Writer(set.paths, PixelFormat::Rgb565, out, {});
        if (!result.ok)
            state.SkipWithError(result.error.toUtf8().constData());
    }
    usage.Finish();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * set.paths.size());
}
LUMIQ_BENCHMARK(BM_Export<&WriteRawBinary>)->Name("BM_WriteRawBinary")->Unit(benchmark::kMillisecond)->UseRealTime();
LUMIQ_BENCHMARK(BM_Export<&WriteCHeader>)->Name("BM_WriteCHeader")->Unit(benchmark::kMillisecond)->UseRealTime();
LUMIQ_BENCHMARK(BM_Export<&WritePictureIndex>)->Name("BM_WritePictureIndex")->Unit(benchmark::kMillisecond)->UseRealTime();

// The firmware-style header, and the one-step export of all three files
// (against the three exports above, one after the other).
void BM_OneStep(benchmark::State& state)
{
    PictureSet& set = Set();
    ExportFiles files;
    const bool all = state.range(0) != 0;
    if (all) {
        files.binary = set.dir.filePath(QStringLiteral("out.bin"));
        files.index = set.dir.filePath(QStringLiteral("out.xml"));
    } else {
        files.headerOptions.style = HeaderStyle::Firmware;
    }
    files.header = set.dir.filePath(QStringLiteral("out.h"));
    state.SetLabel(all ? "bin+header+index" : "firmware header");
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        const ExportResult result = WriteExports(set.paths, PixelFormat::Rgb565, files);
        if (!result.ok)
            state.SkipWithError(result.error.toUtf8().constData());
    }
    usage.Finish();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * set.paths.size());
}
LUMIQ_BENCHMARK(BM_OneStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The raw export of the same set with each dithering rule (plain, diffusion,
// ordered), in the settings form, for the options' cost against plain.
void BM_WriteRawBinaryDithered(benchmark::State& state)
{
    PictureSet& set = Set();
    const QString out = set.dir.filePath(QStringLiteral("out"));
    Conversion settings;
    settings.options.dithering = static_cast<Dithering>(state.range(0));
    state.SetLabel(DitheringName(settings.options.dithering).toStdString());
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        const ExportResult result = WriteRawBinary(set.paths, settings, out, {});
        if (!result.ok)
            state.SkipWithError(result.error.toUtf8().constData());
    }
    usage.Finish();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * set.paths.size());
}
LUMIQ_BENCHMARK(BM_WriteRawBinaryDithered)
    ->Arg(static_cast<int>(Dithering::None))
    ->Arg(static_cast<int>(Dithering::Diffusion))
    ->Arg(static_cast<int>(Dithering::Ordered))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The geometry stage alone on a decoded 800 × 480 picture: each quarter
// turn, the mirror after a turn.
void BM_Orient(benchmark::State& state)
{
    const QImage picture = MakePicture(3).convertToFormat(QImage::Format_RGB32);
    const Orientation orientation{static_cast<int>(state.range(0)), state.range(1) != 0};
    for (auto _ : state) {
        QImage turned = Oriented(picture, orientation);
        benchmark::DoNotOptimize(turned.constBits());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * picture.sizeInBytes());
}
LUMIQ_BENCHMARK(BM_Orient)->ArgsProduct({{1, 2, 3}, {0, 1}});

// The raw export of the set turned and mirrored (the geometry stage: one
// pass over each decoded picture), against the plain RGB565 export in the
// same iterations, taking turns so that both see the same machine. Time is
// the oriented export's; "plain_ms" and "ratio" (oriented / plain) compare.
void BM_WriteRawBinaryOriented(benchmark::State& state)
{
    PictureSet& set = Set();
    const QString out = set.dir.filePath(QStringLiteral("out"));
    Conversion oriented;
    oriented.options.rotation = static_cast<Rotation>(state.range(0));
    oriented.options.mirror = static_cast<Mirror>(state.range(1));
    state.SetLabel((QStringLiteral("rotate ") + RotationName(oriented.options.rotation) + QStringLiteral(", mirror ") +
                    MirrorName(oriented.options.mirror))
                       .toStdString());
    const auto timed = [&state, &set, &out](const Conversion& conversion) {
        const auto start = std::chrono::steady_clock::now();
        const ExportResult result = WriteRawBinary(set.paths, conversion, out, {});
        if (!result.ok)
            state.SkipWithError(result.error.toUtf8().constData());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    timed(oriented);  // the set in the page cache, the allocator warmed up
    double plainSeconds = 0, orientedSeconds = 0;
    for (auto _ : state) {
        plainSeconds += timed(Conversion(PixelFormat::Rgb565));
        const double seconds = timed(oriented);
        orientedSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainSeconds / n * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? orientedSeconds / plainSeconds : 0;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * set.paths.size());
}
LUMIQ_BENCHMARK(BM_WriteRawBinaryOriented)
    ->Args({static_cast<int>(Rotation::Cw90), static_cast<int>(Mirror::None)})
    ->Args({static_cast<int>(Rotation::Cw180), static_cast<int>(Mirror::None)})
    ->Args({static_cast<int>(Rotation::Cw270), static_cast<int>(Mirror::None)})
    ->Args({static_cast<int>(Rotation::None), static_cast<int>(Mirror::Horizontal)})
    ->Args({static_cast<int>(Rotation::Cw90), static_cast<int>(Mirror::Vertical)})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// The raw export of the set in each format against plain rgb565 in the same
// run: each iteration exports it in both, in turns, so that both see the
// same machine. Time is the format's; "rgb565_ms" and "ratio" (format /
// rgb565) compare. The formats without a fast row encoder are packed pixel
// by pixel or, for the indexed ones, quantized per picture.
void BM_WriteRawBinaryFormat(benchmark::State& state)
{
    PictureSet& set = Set();
    const PixelFormat format = AllPixelFormats().at(static_cast<size_t>(state.range(0)));
    state.SetLabel(PixelFormatName(format).toStdString());
    const QString out = set.dir.filePath(QStringLiteral("out"));
    const auto timed = [&](PixelFormat f) {
        const auto start = std::chrono::steady_clock::now();
        const ExportResult result = WriteRawBinary(set.paths, f, out, {});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result.ok)
            state.SkipWithError(result.error.toUtf8().constData());
        return seconds;
    };
    timed(format);  // the decoders and the pool warmed up
    double plainSeconds = 0, formatSeconds = 0;
    bool plainFirst = true;
    for (auto _ : state) {
        double plain = 0, seconds = 0;
        if (plainFirst) {
            plain = timed(PixelFormat::Rgb565);
            seconds = timed(format);
        } else {
            seconds = timed(format);
            plain = timed(PixelFormat::Rgb565);
        }
        plainFirst = !plainFirst;
        plainSeconds += plain;
        formatSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rgb565_ms"] = plainSeconds / n * 1e3;
    state.counters["format_ms"] = formatSeconds / n * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? formatSeconds / plainSeconds : 0;
}
LUMIQ_BENCHMARK(BM_WriteRawBinaryFormat)
    ->DenseRange(0, static_cast<int>(AllPixelFormats().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// Replacing an existing raw export against writing it fresh, in one run:
// the replacement must reach the disk before it takes the old file's place
// (the one fsync), a fresh file is left to the system's write-back. A set of
// 800 × 480 BMP files (quick to decode, so that writing is what is measured)
// listed LUMIQ_BENCH_REPLACE_PICTURES times in all (default 30, 23 MB; 300
// gives the 230 MB of a full flash). Each export starts with the page cache
// written back, so one does not pay for the other's dirty pages. Time is the
// replacement's; "fresh_ms" and "ratio" (replace / fresh) compare.
void BM_ReplaceAgainstFreshWrite(benchmark::State& state)
{
    static QTemporaryDir dir;
    static QStringList pictures = [] {
        QStringList distinct;
        for (int i = 0; i < 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("r%1.bmp").arg(i));
            MakePicture(i).convertToFormat(QImage::Format_RGB32).save(path, "BMP");
            distinct << path;
        }
        const int count = qEnvironmentVariableIntValue("LUMIQ_BENCH_REPLACE_PICTURES") > 0
                              ? qEnvironmentVariableIntValue("LUMIQ_BENCH_REPLACE_PICTURES")
                              : 30;
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << distinct.at(i % distinct.size());
        return list;
    }();
    const QString fresh = dir.filePath(QStringLiteral("fresh.bin"));
    const QString replaced = dir.filePath(QStringLiteral("replaced.bin"));
    const auto timed = [&state](const QString& out) {
        ::sync();
        const auto start = std::chrono::steady_clock::now();
        const ExportResult result = WriteRawBinary(pictures, PixelFormat::Rgb565, out, {});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result.ok)
            state.SkipWithError(result.error.toUtf8().constData());
        return seconds;
    };
    timed(replaced);  // the file to replace
    double freshSeconds = 0, replaceSeconds = 0;
    for (auto _ : state) {
        QFile::remove(fresh);
        freshSeconds += timed(fresh);
        const double seconds = timed(replaced);
        replaceSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    QFile::remove(fresh);
    QFile::remove(replaced);
    const double n = static_cast<double>(state.iterations());
    state.counters["fresh_ms"] = freshSeconds / n * 1e3;
    state.counters["replace_ms"] = replaceSeconds / n * 1e3;
    state.counters["ratio"] = freshSeconds > 0 ? replaceSeconds / freshSeconds : 0;
    state.counters["MB"] = static_cast<double>(ConvertedSize(800, 480, PixelFormat::Rgb565)) * pictures.size() / 1e6;
}
LUMIQ_BENCHMARK(BM_ReplaceAgainstFreshWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
