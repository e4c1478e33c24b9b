// SPDX-License-Identifier: MIT
// Host-side cost of the USB download against the simulated module, which
// acknowledges at once and keeps no flash image or log: packets per second
// and CPU per MiB of a 64 MiB stream (contiguous and in picture-sized
// pieces), and a whole 500-picture download with its peak memory against
// the list's pixel data size P.
#include "bench/common/gui_bench_main.h"
#include "bench/common/process_usage.h"
#include "bench/common/quiet_job_host.h"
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

// 500 pictures of 800 × 480 (20 distinct PNG files, each listed 25 times).
void BM_PictureDownload500(benchmark::State& state)
{
    QuietModule();
    const PixelFormat depth = PixelFormatAt(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    QStringList distinct;
    for (int i = 0; i < 20; ++i) {
        QImage image(800, 480, QImage::Format_RGB32);
        std::mt19937 random(static_cast<unsigned>(i));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x + i) & 255, (y * 2) & 255, static_cast<int>(random() & 63)));
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
        image.save(path, "PNG");
        distinct << path;
    }
    PictureJobInput input;
    input.settings.format = depth;
    for (int i = 0; i < 500; ++i)
        input.paths << distinct.at(i % distinct.size());
    const double p = 500.0 * 800 * 480 * BytesPerPixel(depth);

    double peakRatio = 0;
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        usage.Pause();
        std::ofstream("/proc/self/clear_refs") << "5";  // restart the peak from the current size
        const long before = StatusKiB("VmRSS");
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
LUMIQ_BENCHMARK(BM_PictureDownload500)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
