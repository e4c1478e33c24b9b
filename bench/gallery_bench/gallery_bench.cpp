// SPDX-License-Identifier: MIT
// Thumbnail painting on a large photo set: the first screen after an import,
// a repaint with everything cached, hit testing on a pointer movement and a
// scroll through the whole list under the cache's memory bound, next to the
// uncached way (every visible picture decoded in full on every paint).
//
// LUMIQ_BENCH_PHOTOS sets the number of photos (default 1000), each a
// distinct 4000 × 3000 JPEG file of its own (a few MB each: the set takes
// that many GB in the temporary folder while the program runs). The
// benchmarks that read the files run twice:
//   cold  every photo dropped from the page cache before each iteration
//         (written and synced when the set is made, then
//         posix_fadvise(POSIX_FADV_DONTNEED)), so its bytes come from the disk;
//   warm  every photo read once before, so its bytes are in the page cache.
// In both the gallery starts with no thumbnail cached, in memory or in the
// shared thumbnail cache (the program's own: XDG_CACHE_HOME points into its
// temporary folder). BM_FirstScreenFromSharedCache starts with every
// photo's thumbnail in the shared cache instead, as a file manager leaves
// it, against the same first screen with that cache empty. cached_MiB says how
// much of the files the page cache held when an iteration began, disk_MB
// what the process read from the disk; CPU (and user_s, sys_s, cores) is
// the whole process's, thumbnail workers included.
#include "bench/common/process_usage.h"
#include "bench/common/read_only_fd.h"
#include "convert/image_services.h"
#include "gallery/image_gallery.h"
#include "pictures/shared_thumbnails.h"
#include "pictures/thumbnail_provider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr QSize kPhoto(4000, 3000);
constexpr QSize kViewport(750, 600);  // 5 columns, 4 rows visible (5 when scrolled)

int PhotoCount() { return qEnvironmentVariableIsSet("LUMIQ_BENCH_PHOTOS") ? qEnvironmentVariableIntValue("LUMIQ_BENCH_PHOTOS") : 1000; }

// A noisy colour field, different for every seed: entropy close to a real
// photo, so the decoder does real work.
QImage MakePhoto(int seed)
{
    QImage image(kPhoto, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    const int slopeX = 1 + seed % 3, slopeY = 1 + seed / 3 % 3, tint = seed * 37;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 noise = rng.generate();
            line[x] = qRgb((x * 255 * slopeX / kPhoto.width() + (noise & 31)) & 255,
                           (y * 255 * slopeY / kPhoto.height() + ((noise >> 8) & 31)) & 255,
                           (tint + (x + y) / 64 + ((noise >> 16) & 31)) & 255);
        }
    }
    return image;
}

// Clean pages only can be dropped: the set is synced when it is made.
void DropFromPageCache(const QString& path)
{
    const ReadOnlyFd fd(path);
    if (fd.Get() >= 0)
        ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_DONTNEED);
}

void ReadIntoPageCache(const QString& path)
{
    const ReadOnlyFd fd(path);
    static thread_local std::vector<char> buffer(1 << 20);
    while (fd.Get() >= 0 && ::read(fd.Get(), buffer.data(), buffer.size()) > 0) {
    }
}

// Bytes of the file that the page cache holds now.
qint64 CachedBytes(const QString& path)
{
    const ReadOnlyFd fd(path);
    struct stat st{};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || st.st_size == 0)
        return 0;
    void* map = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd.Get(), 0);
    if (map == MAP_FAILED)
        return 0;
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident(size_t((st.st_size + page - 1) / page));
    qint64 pages = 0;
    if (::mincore(map, size_t(st.st_size), resident.data()) == 0)
        for (unsigned char r : resident)
            pages += r & 1;
    ::munmap(map, size_t(st.st_size));
    return std::min<qint64>(pages * page, st.st_size);
}

struct PhotoSet {
    QTemporaryDir dir;
    QStringList paths;
    qint64 bytesPerPhoto = 0;
};

// Runs job(i) for i in [0, count) on every core.
template <class Job>
void OnAllCores(int count, Job&& job)
{
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, QThread::idealThreadCount()); ++t)
        threads.emplace_back([&] {
            for (int i; (i = next++) < count;)
                job(i);
        });
    for (std::thread& thread : threads)
        thread.join();
}

// Made on first use; removed (a few GB) by DiscardPhotos() before exit.
std::unique_ptr<PhotoSet>& PhotoSetHolder()
{
    static std::unique_ptr<PhotoSet> set;
    return set;
}

const PhotoSet& Photos()
{
    std::unique_ptr<PhotoSet>& set = PhotoSetHolder();
    if (set)
        return *set;
    set = std::make_unique<PhotoSet>();
    const int count = PhotoCount();
    for (int i = 0; i < count; ++i)
        set->paths << set->dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')));
    std::atomic<qint64> bytes{0};
    OnAllCores(count, [&](int i) {
        const QString& path = set->paths.at(i);
        if (!MakePhoto(i).save(path, "JPG", 90))
            std::abort();
        const ReadOnlyFd fd(path);
        if (fd.Get() < 0 || ::fsync(fd.Get()) != 0)
            std::abort();
        bytes += QFileInfo(path).size();
    });
    set->bytesPerPhoto = count ? bytes / count : 0;
    return *set;
}

void DiscardPhotos() { PhotoSetHolder().reset(); }

// The shared thumbnail cache the galleries use: an empty folder for the
// benchmarks that start with nothing cached, the filled one where the
// thumbnails were made beforehand.
struct SharedCaches {
    QTemporaryDir empty;
    QTemporaryDir filled;
    bool isFilled = false;
};

SharedCaches& Caches()
{
    static SharedCaches caches;
    return caches;
}

void UseSharedCache(const QTemporaryDir& dir)
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));
}

// Nothing in the shared cache: every thumbnail is made from its photo.
void UseEmptySharedCache()
{
    QDir(Caches().empty.filePath(QStringLiteral("thumbnails"))).removeRecursively();
    UseSharedCache(Caches().empty);
}

// Every photo's thumbnail in the shared cache, made once.
void UseFilledSharedCache(const QStringList& paths)
{
    SharedCaches& caches = Caches();
    UseSharedCache(caches.filled);
    if (caches.isFilled)
        return;
    ThumbnailProvider maker(&ImageGallery::ThumbnailSizeFor);
    OnAllCores(int(paths.size()), [&](int i) {
        if (!maker.Decodes(paths.at(i)))
            std::abort();
    });
    caches.isFilled = true;
}

QStringList SharedThumbnailFiles(const QStringList& paths)
{
    const SharedThumbnails shared;
    QStringList files;
    for (const QString& path : paths)
        files << shared.ThumbnailPath(path, SharedThumbnails::Flavour::Large);
    return files;
}

enum class Files { Cold, Warm };

qint64 PreparePageCache(Files files, const QStringList& paths);

// Brings the files into the state the benchmark is named for, with an empty
// shared thumbnail cache; returns how much of them the page cache holds now.
qint64 Prepare(Files files, const QStringList& paths)
{
    UseEmptySharedCache();
    return PreparePageCache(files, paths);
}

// The same for the page cache only.
qint64 PreparePageCache(Files files, const QStringList& paths)
{
    if (files == Files::Cold)
        for (const QString& path : paths)
            DropFromPageCache(path);
    else
        OnAllCores(int(paths.size()), [&](int i) { ReadIntoPageCache(paths.at(i)); });
    qint64 cached = 0;
    for (const QString& path : paths)
        cached += CachedBytes(path);
    return cached;
}

void ReportCached(benchmark::State& state, qint64 cachedBytes)
{
    state.counters["cached_MiB"] =
        benchmark::Counter(double(cachedBytes) / double(1 << 20), benchmark::Counter::kAvgIterations);
}

std::unique_ptr<ImageGallery> MakeGallery()
{
    auto gallery = std::make_unique<ImageGallery>();
    gallery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * gallery->frameWidth();
    gallery->resize(kViewport + QSize(frame, frame));
    gallery->show();
    QCoreApplication::processEvents();
    return gallery;
}

// Positions of the cells the viewport shows now.
QList<int> VisiblePositions(const ImageGallery& gallery)
{
    QList<int> positions;
    const int v = gallery.verticalScrollBar()->value();
    const int first = v / ImageGallery::kCell;
    const int last = (v + kViewport.height() - 1) / ImageGallery::kCell;
    for (int row = first; row <= last; ++row)
        for (int col = 0; col < gallery.Columns(); ++col)
            if (const int k = row * gallery.Columns() + col; k < gallery.List().Count())
                positions << k;
    return positions;
}

bool AllVisibleReady(const ImageGallery& gallery)
{
    ThumbnailProvider& cache = gallery.ThumbnailCache();
    for (int k : VisiblePositions(gallery)) {
        QString path;
        gallery.List().PathAt(k, path);
        bool settled = false;
        cache.Thumbnail(path, ImageGallery::ThumbnailSizeFor(cache.PictureSize(path)), &settled);
        if (!settled)
            return false;
    }
    return true;
}

// Paints until the visible thumbnails are all in, as the event loop would.
void PaintUntilReady(ImageGallery& gallery)
{
    gallery.viewport()->repaint();
    while (!AllVisibleReady(gallery)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    QCoreApplication::processEvents();
    gallery.viewport()->repaint();
}

qint64 ResidentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The uncached way: every visible picture is read in full and scaled on every
// paint (its size comes from the header, the cheapest the reading allows).
void BM_UncachedPaint(benchmark::State& state, Files files)
{
    const PhotoSet& set = Photos();
    QImage target(kViewport, QImage::Format_ARGB32_Premultiplied);
    const int visible = std::min<int>((kViewport.width() / 150) * (kViewport.height() / 150), int(set.paths.size()));
    const QStringList shown = set.paths.mid(0, visible);
    qint64 cached = 0;
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        usage.Pause();
        cached += Prepare(files, shown);
        usage.Resume();
        QPainter painter(&target);
        painter.fillRect(target.rect(), QColor(198, 208, 224));
        for (int k = 0; k < visible; ++k) {
            const QSize display = ImageGallery::DisplaySizeFor(ReadPictureSize(shown.at(k)));
            const QImage full = LoadPicture(shown.at(k));
            const QImage thumb = full.scaled(display, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(QPoint((k % 5) * 150 + 10, (k / 5) * 150 + 10), thumb);
        }
        benchmark::DoNotOptimize(target.bits());
    }
    usage.Finish();
    ReportCached(state, cached);
    state.counters["cells"] = visible;
}
LUMIQ_BENCHMARK_CAPTURE(BM_UncachedPaint, cold, Files::Cold)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
LUMIQ_BENCHMARK_CAPTURE(BM_UncachedPaint, warm, Files::Warm)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// One thumbnail as a worker makes it: reduced-size decode and scaling, each
// iteration from another file.
void BM_ThumbnailDecode(benchmark::State& state, Files files)
{
    const PhotoSet& set = Photos();
    int k = 0;
    qint64 cached = 0;
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        const QString& path = set.paths.at(k++ % set.paths.size());
        usage.Pause();
        cached += Prepare(files, {path});
        usage.Resume();
        benchmark::DoNotOptimize(MakeThumbnail(path, QSize(130, 96)));
    }
    usage.Finish();
    ReportCached(state, cached);
}
LUMIQ_BENCHMARK_CAPTURE(BM_ThumbnailDecode, cold, Files::Cold)->Unit(benchmark::kMillisecond)->Iterations(16);
LUMIQ_BENCHMARK_CAPTURE(BM_ThumbnailDecode, warm, Files::Warm)->Unit(benchmark::kMillisecond)->Iterations(16);

// Import of the whole set and the first screen with every thumbnail shown,
// from an empty thumbnail cache.
void BM_ImportAndFirstScreen(benchmark::State& state, Files files)
{
    const PhotoSet& set = Photos();
    double importMs = 0;
    qint64 cached = 0;
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        usage.Pause();
        cached += Prepare(files, set.paths);
        auto gallery = MakeGallery();
        usage.Resume();
        QElapsedTimer timer;
        timer.start();
        for (const QString& path : set.paths)
            gallery->List().Add(path);
        gallery->UpdateLayout();
        gallery->viewport()->repaint();
        importMs += timer.nsecsElapsed() / 1e6;
        PaintUntilReady(*gallery);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        usage.Pause();
        gallery.reset();  // waits for the look-ahead decodes
        usage.Resume();
    }
    usage.Finish();
    ReportCached(state, cached);
    state.counters["photos"] = set.paths.size();
    state.counters["import_and_empty_paint_ms"] = importMs / state.iterations();
    state.counters["MB_per_photo"] = set.bytesPerPhoto / 1e6;
}
LUMIQ_BENCHMARK_CAPTURE(BM_ImportAndFirstScreen, cold, Files::Cold)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
LUMIQ_BENCHMARK_CAPTURE(BM_ImportAndFirstScreen, warm, Files::Warm)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Import and the first screen shown complete, with the gallery's memory
// empty: from a filled shared cache (the manual time) and, as the reference
// in the same iteration, from an empty one. Cold: the photos and the shared
// cache's files are dropped from the page cache first.
double FirstScreenMs(const QStringList& paths)
{
    auto gallery = MakeGallery();
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths)
        gallery->List().Add(path);
    gallery->UpdateLayout();
    gallery->viewport()->repaint();
    PaintUntilReady(*gallery);
    const double ms = timer.nsecsElapsed() / 1e6;
    gallery.reset();  // waits for the look-ahead and the shared-cache writes
    return ms;
}

void BM_FirstScreenFromSharedCache(benchmark::State& state, Files files)
{
    const PhotoSet& set = Photos();
    UseFilledSharedCache(set.paths);
    const QStringList thumbnails = SharedThumbnailFiles(set.paths);
    double referenceMs = 0, filledMs = 0;
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        usage.Pause();
        Prepare(files, set.paths);
        usage.Resume();
        referenceMs += FirstScreenMs(set.paths);
        usage.Pause();
        PreparePageCache(files, set.paths);
        UseFilledSharedCache(set.paths);
        PreparePageCache(files, thumbnails);
        usage.Resume();
        const double ms = FirstScreenMs(set.paths);
        filledMs += ms;
        state.SetIterationTime(ms / 1e3);
    }
    usage.Finish();
    state.counters["photos"] = set.paths.size();
    state.counters["empty_cache_ms"] = referenceMs / state.iterations();
    state.counters["filled_over_empty"] = filledMs / referenceMs;
}
LUMIQ_BENCHMARK_CAPTURE(BM_FirstScreenFromSharedCache, cold, Files::Cold)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
LUMIQ_BENCHMARK_CAPTURE(BM_FirstScreenFromSharedCache, warm, Files::Warm)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// A full repaint with all visible thumbnails cached (every file still
// checked for changes).
void BM_CachedRepaint(benchmark::State& state)
{
    auto gallery = MakeGallery();
    for (const QString& path : Photos().paths)
        gallery->List().Add(path);
    gallery->UpdateLayout();
    gallery->verticalScrollBar()->setValue(75);  // five rows cut by the edges
    gallery->List().SetCurrent(7);
    PaintUntilReady(*gallery);
    gallery->ThumbnailCache().WaitForIdle();
    for (auto _ : state)
        gallery->viewport()->repaint();
    state.counters["cells"] = VisiblePositions(*gallery).size();
}
LUMIQ_BENCHMARK(BM_CachedRepaint)->Unit(benchmark::kMillisecond);

// The image-only hit test of one pointer movement.
void BM_HitTestOnMove(benchmark::State& state)
{
    auto gallery = MakeGallery();
    for (const QString& path : Photos().paths)
        gallery->List().Add(path);
    gallery->UpdateLayout();
    gallery->HitTest(QPoint(75, 75), true);
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gallery->HitTest(QPoint(x % 740, 75), true));
        x += 7;
    }
}
LUMIQ_BENCHMARK(BM_HitTestOnMove)->Unit(benchmark::kMicrosecond);

// Page by page from the top to the bottom of the list, each page shown
// complete; the cache's memory must stay within its bound. Argument: the
// bound in MiB, 0 for the default.
void BM_ScrollThroughAll(benchmark::State& state, Files files)
{
    qint64 peakCache = 0;
    qint64 peakRssGrowth = 0;
    qint64 cached = 0;
    int pages = 0;
    ProcessUsageMeter usage(state);
    for (auto _ : state) {
        usage.Pause();
        cached += Prepare(files, Photos().paths);
        usage.Resume();
        auto gallery = MakeGallery();
        ThumbnailProvider& cache = gallery->ThumbnailCache();
        if (state.range(0) > 0)
            cache.SetBoundBytes(state.range(0) << 20);
        for (const QString& path : Photos().paths)
            gallery->List().Add(path);
        gallery->UpdateLayout();
        const qint64 rssBefore = ResidentBytes();
        QScrollBar* bar = gallery->verticalScrollBar();
        pages = 0;
        while (true) {
            PaintUntilReady(*gallery);
            ++pages;
            peakCache = std::max(peakCache, cache.CostBytes());
            peakRssGrowth = std::max(peakRssGrowth, ResidentBytes() - rssBefore);
            if (bar->value() >= bar->maximum())
                break;
            gallery->VScroll(ImageGallery::PageDown);
        }
        state.counters["bound_MiB"] = cache.BoundBytes() / double(1 << 20);
        state.counters["thumbnails_held"] = cache.CachedThumbnails();
        state.counters["decodes"] = cache.Decodes();
    }
    usage.Finish();
    ReportCached(state, cached);
    state.counters["pages"] = pages;
    state.counters["peak_cache_MiB"] = peakCache / double(1 << 20);
    state.counters["peak_rss_growth_MiB"] = peakRssGrowth / double(1 << 20);
}
LUMIQ_BENCHMARK_CAPTURE(BM_ScrollThroughAll, cold, Files::Cold)
    ->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
LUMIQ_BENCHMARK_CAPTURE(BM_ScrollThroughAll, warm, Files::Warm)
    ->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseEmptySharedCache();  // never the user's thumbnails
    QApplication app(argc, argv);
    ConfigureImageServices();
    benchmark::AddCustomContext("photos", QStringLiteral("%1 distinct 4000 x 3000 JPEG files").arg(PhotoCount()).toStdString());
    benchmark::AddCustomContext("cold", "files dropped from the page cache (fsync, posix_fadvise DONTNEED) before each iteration, no thumbnail cached");
    benchmark::AddCustomContext("warm", "files read into the page cache before each iteration, no thumbnail cached");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DiscardPhotos();
    Caches().isFilled = false;
    return 0;
}
