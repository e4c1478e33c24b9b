// Host-side cost of the sound and font downloads against the simulated
// module (no log, no flash image), and of the WAV reader, each next to the
// plain operation it builds on:
//   WaveLoad          vs ReadWholeFile     (the chunk walk over a plain read)
//   SoundDownload     vs StreamFromMemory  (WAV load + sound image on disk + read back)
//   FontDownload      vs StreamFromMemory  (files read straight into packets)
#include "bench/common/quiet_job_host.h"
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
    for (auto _ : state) {
        CWave w;
        if (!w.Load(F().wav))
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(w.GetData());
    }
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
    for (auto _ : state) {
        QuietJobHost host;
        if (DownloadSoundsProc(host, {{F().wav}, F().image}) != SoundJobOutcome::Downloaded)
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void FontDownload(benchmark::State& state)
{
    for (auto _ : state) {
        QuietJobHost host;
        if (DownloadFontProc(host, {F().config}) != FontJobOutcome::Downloaded)
            state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

BENCHMARK(ReadWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(WaveLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(SoundDownload)->Unit(benchmark::kMillisecond);
BENCHMARK(FontDownload)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
