// SPDX-License-Identifier: MIT
// Host-side cost of the USB download against the simulated module, which
// acknowledges at once and keeps no flash image or log: packets per second
// and CPU per MiB of a 64 MiB stream (contiguous and in picture-sized
// pieces); a download that fills the picture area, with its peak memory
// against the list's pixel data size P; the download's CPU against
// export-bin of the same list (each picture decoded once in both); and on a
// simulated link of the real module's speed, the download's wall time
// against the link's own time for its bytes.
#include "bench/common/gui_bench_main.h"
#include "bench/common/process_usage.h"
#include "bench/common/quiet_job_host.h"
#include "convert/raw_export.h"
#include "download/picture_job.h"
#include "download/usb_link.h"
#include "download/usb_stream.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kStreamBytes = 64ull << 20;

void QuietModule()
{
    unsetenv("LUMIQ_SIM_FLASH");
    unsetenv("LUMIQ_SIM_LOG");
    setenv("LUMIQ_SIM_DEVICES", "1514:5534", 1);
}

const std::vector<uint8_t>& StreamData()
{
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> d(kStreamBytes);
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = static_cast<uint8_t>(i * 31 + (i >> 11));
        return d;
    }();
    return data;
}

void ReportStream(benchmark::State& state, ProcessUsageMeter& usage, uint64_t packets)
{
    const ProcessUsage& used = usage.Finish();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStreamBytes));
    state.counters["packets_per_s"] = used.wallSeconds > 0 ? static_cast<double>(packets) / used.wallSeconds : 0;
    // CPU seconds of the whole process per MiB: compare with about 1.6 s
    // per MiB on a full-speed stop-and-wait link.
    state.counters["cpu_per_MiB"] = used.CpuSeconds() / static_cast<double>(state.iterations() * (kStreamBytes >> 20));
}

// The 64 MiB stream given to the writer in pieces of `piece` bytes.
void StreamInPieces(benchmark::State& state, size_t piece)
{
    QuietModule();
    const std::vector<uint8_t>& data = StreamData();
    uint64_t packets = 0;
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        CUsbLink link;
        if (!link.OpenModule() || !link.SendCommand(CMD_PICTURE_DATA)) {
            state.SkipWithError("no simulated module");
            return;
        }
        CUsbStreamWriter writer(link, [&](uint64_t, size_t) { ++packets; });
        for (size_t at = 0; at < data.size(); at += piece)
            writer.Write(data.data() + at, std::min(piece, data.size() - at));
        if (!writer.Finish())
            state.SkipWithError("stream failed");
        link.CloseModule();
    }
    ReportStream(state, usage, packets);
}

// The whole stream in one piece, as the picture table goes.
void BM_StreamWhole64MiB(benchmark::State& state) { StreamInPieces(state, StreamData().size()); }
LUMIQ_BENCHMARK(BM_StreamWhole64MiB)->Unit(benchmark::kMillisecond);

// Pieces of one 800 × 480 picture at 16-bit, as the picture job writes them.
void BM_StreamWriter64MiB(benchmark::State& state) { StreamInPieces(state, 800 * 480 * 2); }
LUMIQ_BENCHMARK(BM_StreamWriter64MiB)->Unit(benchmark::kMillisecond);

long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// `count` distinct PNG files of 800 × 480 in `dir`.
QStringList MakePictures(const QTemporaryDir& dir, int count)
{
    QStringList distinct;
    for (int i = 0; i < count; ++i) {
        QImage image(800, 480, QImage::Format_RGB32);
        std::mt19937 random(static_cast<unsigned>(i));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x + i) & 255, (y * 2) & 255, static_cast<int>(random() & 63)));
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
        image.save(path, "PNG");
        distinct << path;
    }
    return distinct;
}

// `count` pictures of 800 × 480 (20 distinct PNG files, listed in turn).
PictureJobInput ListOf(const QStringList& distinct, int count, ColorDepth depth)
{
    PictureJobInput input;
    input.settings.depth = depth;
    for (int i = 0; i < count; ++i)
        input.paths << distinct.at(i % distinct.size());
    return input;
}

// As many pictures of 800 × 480 as the picture area holds: 130 at 16 bits
// (99.8 MB), 90 at 24 bits (103.7 MB). Every encoded picture is kept for
// the stream, so the peak is about P.
void BM_PictureDownloadFullArea(benchmark::State& state)
{
    QuietModule();
    const ColorDepth depth = DepthAtIndex(static_cast<int>(state.range(0)));
    const int count = depth == ColorDepth::Rgb565 ? 130 : 90;
    QTemporaryDir dir;
    const PictureJobInput input = ListOf(MakePictures(dir, 20), count, depth);
    const double p = static_cast<double>(count) * 800 * 480 * BytesPerPixel(depth);

    double peakRatio = 0;
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        usage.Pause();
        std::ofstream("/proc/self/clear_refs") << "5";  // restart the peak from the current size
        const long before = StatusKiB("VmRSS");
        usage.Resume();
        QuietJobHost host;
        if (DownloadPicturesProc(host, input) != PictureJobOutcome::Downloaded)
            state.SkipWithError("download failed");
        usage.Pause();
        const long peak = StatusKiB("VmHWM");
        usage.Resume();
        peakRatio = static_cast<double>(peak - before) * 1024.0 / p;
        state.counters["peak_extra_MiB"] = static_cast<double>(peak - before) / 1024.0;
    }
    usage.Finish();
    state.counters["P_MiB"] = p / (1 << 20);
    state.counters["peak_over_P"] = peakRatio;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p));
}
LUMIQ_BENCHMARK(BM_PictureDownloadFullArea)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// 130 pictures of 800 × 480 at 16 bits: the download's process CPU over
// export-bin's (the reference) for the same list, measured one after the
// other in each iteration. download_over_export near 1: nothing decoded twice.
void BM_DownloadCpuOverExportBin(benchmark::State& state)
{
    QuietModule();
    QTemporaryDir dir;
    const PictureJobInput input = ListOf(MakePictures(dir, 20), 130, ColorDepth::Rgb565);
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    double exportCpu = 0, downloadCpu = 0;
    for (auto _ : state) {
        const ProcessUsage start = ProcessUsage::Now();
        if (!WriteRawBinary(input.paths, input.settings, out, {}).ok)
            state.SkipWithError("export failed");
        const ProcessUsage exported = ProcessUsage::Now();
        QuietJobHost host;
        if (DownloadPicturesProc(host, input) != PictureJobOutcome::Downloaded)
            state.SkipWithError("download failed");
        const ProcessUsage downloaded = ProcessUsage::Now();
        exportCpu += (exported - start).CpuSeconds();
        downloadCpu += (downloaded - exported).CpuSeconds();
    }
    state.counters["export_cpu_s"] = exportCpu / static_cast<double>(state.iterations());
    state.counters["download_cpu_s"] = downloadCpu / static_cast<double>(state.iterations());
    state.counters["download_over_export"] = exportCpu > 0 ? downloadCpu / exportCpu : 0;
}
LUMIQ_BENCHMARK(BM_DownloadCpuOverExportBin)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Four pictures of 800 × 480 at 16 bits (3.07 MB) over a simulated link of
// 600 kB/s, about the real module's: the download's wall time over the
// link's own time for every byte written (the reference); 1 means decoding
// and encoding cost no time of their own.
void BM_DownloadWallOverLinkTime(benchmark::State& state)
{
    QuietModule();
    constexpr long kLinkKbps = 600;
    setenv("LUMIQ_SIM_LINK_KBPS", std::to_string(kLinkKbps).c_str(), 1);
    QTemporaryDir dir;
    const PictureJobInput input = ListOf(MakePictures(dir, 4), 4, ColorDepth::Rgb565);
    const uint64_t data = 4ull * 800 * 480 * 2;
    // Two commands, one table packet, the data packets and the closing one.
    const uint64_t wire = 2 + (1 + data / kPacketPayload + 1) * kPacketBytes;
    const double linkSeconds = static_cast<double>(wire) / (kLinkKbps * 1000.0);
    double wall = 0;
    for (auto _ : state) {
        const ProcessUsage start = ProcessUsage::Now();
        QuietJobHost host;
        if (DownloadPicturesProc(host, input) != PictureJobOutcome::Downloaded)
            state.SkipWithError("download failed");
        wall += (ProcessUsage::Now() - start).wallSeconds;
    }
    unsetenv("LUMIQ_SIM_LINK_KBPS");
    state.counters["link_s"] = linkSeconds;
    state.counters["wall_over_link"] = wall / static_cast<double>(state.iterations()) / linkSeconds;
}
LUMIQ_BENCHMARK(BM_DownloadWallOverLinkTime)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
