// SPDX-License-Identifier: MIT
// Host-side cost of the sound and font downloads against the simulated
// module (no log, no flash image), and of the WAV reader, each against a
// floor: the plain work it cannot avoid, done the cheapest way (the file
// read in 64 KiB pieces into one buffer that stays in the CPU's cache), so
// that anything above the floor is the code's own cost:
//   WaveLoad       vs Floor_ReadFile       (the file's bytes out of the page cache)
//   SoundDownload  vs Floor_ReadAndStream  (that read, each piece sent on as
//   FontDownload   vs Floor_ReadAndStream   packets: the same stream to the module)
// Each floor also runs once per iteration of the benchmark it bounds,
// outside its timing, and the ratios come from those pairs: wall_over_floor,
// cpu_over_floor, and extra_ms (the cost above the floor per iteration; the
// simulated module's own work per packet is in both, so the ratio
// understates the overhead, the difference does not). Floor_Memcpy is every
// byte read once from memory; StreamFromMemory the stream alone, from
// memory; ReadWholeFile the naive read (QFile::readAll, fresh memory every
// time), for comparison.
#include "bench/common/process_usage.h"
#include "bench/common/quiet_job_host.h"
#include "bench/common/read_only_fd.h"
#include "download/font_job.h"
#include "download/sound_job.h"
#include "download/usb_link.h"
#include "download/usb_stream.h"
#include "download/wave.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBytes = 16 << 20;

QByteArray Le32(uint32_t v)
{
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(b, 4);
}

struct Files {
    Files()
    {
        ::unsetenv("LUMIQ_SIM_LOG");
        ::unsetenv("LUMIQ_SIM_FLASH");
        QByteArray samples(kBytes, '\0');
        for (int i = 0; i < kBytes; ++i)
            samples[i] = char(i * 31 + (i >> 9));
        const QByteArray fmt = QByteArray("\x01\x00\x02\x00\x44\xAC\x00\x00\x10\xB1\x02\x00\x04\x00\x10\x00", 16);
        const QByteArray body = "WAVEfmt " + Le32(16) + fmt + "data" + Le32(kBytes) + samples;
        wav = dir.filePath("sound.wav");
        font = dir.filePath("font.bin");
        config = dir.filePath("fonts.xml");
        image = dir.filePath("wave.bin");
        Write(wav, "RIFF" + Le32(uint32_t(body.size())) + body);
        Write(font, samples);
        Write(config, "<fonts><font type=\"1\" width=\"16\" height=\"16\" file=\"font.bin\"/></fonts>");
        data = samples;
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
    }
    QTemporaryDir dir;
    QString wav, font, config, image;
    QByteArray data;
};

Files& F()
{
    static Files files;
    return files;
}

// Reading in pieces into one small buffer is the cheapest way to get a
// file's bytes: the buffer stays in the CPU's cache, where one read(2) of
// the whole file into a buffer as large would go through main memory twice.
constexpr size_t kPiece = 64 << 10;  // a multiple of the packet payload

uint8_t* PieceBuffer()
{
    static std::vector<uint8_t> buffer(kPiece, 1);
    return buffer.data();
}

// Calls `use` with each piece of the file, in order; false when the file
// cannot be read or `use` fails.
template <class Use>
bool ReadInPieces(const QString& path, Use&& use)
{
    const ReadOnlyFd fd(path);
    if (fd.Get() < 0)
        return false;
    for (;;) {
        const ssize_t n = ::read(fd.Get(), PieceBuffer(), kPiece);
        if (n < 0)
            return false;
        if (!use(PieceBuffer(), static_cast<size_t>(n)))
            return false;
        if (n == 0)
            return true;
    }
}

// The file's bytes, read and dropped.
bool ReadFile(const QString& path)
{
    return ReadInPieces(path, [](const uint8_t* bytes, size_t count) {
        benchmark::DoNotOptimize(bytes[count ? count - 1 : 0]);
        return true;
    });
}

// The stream's last piece: its full packets, then the short (or empty)
// packet that ends the stream.
bool SendLastPiece(CUsbLink& link, const uint8_t* bytes, size_t count)
{
    size_t at = 0;
    for (; count - at >= kPacketPayload; at += kPacketPayload)
        if (!link.SendPacket(bytes + at, kPacketPayload))
            return false;
    return link.SendPacket(bytes + at, count - at);
}

// The file's bytes sent to the module as one stream, packets straight from
// the pieces read (the stream ends with a short or empty packet).
bool ReadAndStream(const QString& path)
{
    CUsbLink link;
    if (!link.OpenModule() || !link.SendCommand(CMD_SOUND_DATA))
        return false;
    return ReadInPieces(path, [&](const uint8_t* bytes, size_t count) {
        if (count < kPiece)
            return SendLastPiece(link, bytes, count);
        for (size_t at = 0; at < count; at += kPacketPayload)
            if (!link.SendPacket(bytes + at, kPacketPayload))
                return false;
        return true;
    });
}

// Every byte read once from memory: the pieces copied into the small buffer.
void Floor_Memcpy(benchmark::State& state)
{
    const char* from = F().data.constData();
    for (auto _ : state) {
        for (size_t at = 0; at < size_t(kBytes); at += kPiece)
            std::memcpy(PieceBuffer(), from + at, kPiece);
        benchmark::DoNotOptimize(PieceBuffer());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void Floor_ReadFile(benchmark::State& state)
{
    for (auto _ : state)
        if (!ReadFile(F().wav))
            state.SkipWithError("not read");
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void Floor_ReadAndStream(benchmark::State& state)
{
    for (auto _ : state)
        if (!ReadAndStream(F().font))
            state.SkipWithError("stream failed");
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void ReadWholeFile(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(F().wav);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void WaveLoad(benchmark::State& state)
{
    ProcessUsageMeter usage(state);
    FloorMeter floor;
    for (auto _ : state) {
        CWave w;
        if (!w.Load(F().wav))
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(w.GetData());
        floor.Measure(usage, [] { ReadFile(F().wav); });
    }
    floor.Report(state, usage.Finish());
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void StreamFromMemory(benchmark::State& state)
{
    for (auto _ : state) {
        CUsbLink link;
        CUsbStreamWriter stream(link);
        if (!link.OpenModule() || !link.SendCommand(CMD_SOUND_DATA) ||
            !stream.Write(reinterpret_cast<const uint8_t*>(F().data.constData()), size_t(kBytes)) || !stream.Finish())
            state.SkipWithError("stream failed");
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void SoundDownload(benchmark::State& state)
{
    ProcessUsageMeter usage(state);
    FloorMeter floor;
    for (auto _ : state) {
        QuietJobHost host;
        if (DownloadSoundsProc(host, {{F().wav}, F().image}) != SoundJobOutcome::Downloaded)
            state.SkipWithError("download failed");
        floor.Measure(usage, [] { ReadAndStream(F().wav); });
    }
    floor.Report(state, usage.Finish());
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void FontDownload(benchmark::State& state)
{
    ProcessUsageMeter usage(state);
    FloorMeter floor;
    for (auto _ : state) {
        QuietJobHost host;
        if (DownloadFontProc(host, {F().config}) != FontJobOutcome::Downloaded)
            state.SkipWithError("download failed");
        floor.Measure(usage, [] { ReadAndStream(F().font); });
    }
    floor.Report(state, usage.Finish());
    state.SetBytesProcessed(state.iterations() * kBytes);
}

LUMIQ_BENCHMARK(Floor_Memcpy)->Unit(benchmark::kMillisecond);
LUMIQ_BENCHMARK(Floor_ReadFile)->Unit(benchmark::kMillisecond);
LUMIQ_BENCHMARK(Floor_ReadAndStream)->Unit(benchmark::kMillisecond);
LUMIQ_BENCHMARK(ReadWholeFile)->Unit(benchmark::kMillisecond);
LUMIQ_BENCHMARK(WaveLoad)->Unit(benchmark::kMillisecond);
LUMIQ_BENCHMARK(StreamFromMemory)->Unit(benchmark::kMillisecond);
LUMIQ_BENCHMARK(SoundDownload)->Unit(benchmark::kMillisecond);
LUMIQ_BENCHMARK(FontDownload)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
