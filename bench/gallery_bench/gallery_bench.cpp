// Thumbnail painting on a large photo set: the first screen after an import,
// a repaint with everything cached, hit testing on a pointer movement and a
// scroll through the whole list under the cache's memory bound, next to the
// uncached way (every visible picture decoded in full on every paint).
//
// LUMIQ_BENCH_PHOTOS sets the number of photos (default 1000), each
// 4000 × 3000 JPEG; eight distinct photos are hard-linked under the other
// names, so the set costs little disk but every name is its own list entry.
#include "convert/image_services.h"
#include "gallery/image_gallery.h"
#include "gallery/thumbnail_cache.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

constexpr QSize kPhoto(4000, 3000);
constexpr QSize kViewport(750, 600);  // 5 columns, 4 rows visible (5 when scrolled)

int PhotoCount() { return qEnvironmentVariableIsSet("LUMIQ_BENCH_PHOTOS") ? qEnvironmentVariableIntValue("LUMIQ_BENCH_PHOTOS") : 1000; }

// A noisy colour field: entropy close to a real photo, so the decoder does
// real work.
QImage MakePhoto(int seed)
{
    QImage image(kPhoto, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 noise = rng.generate();
            line[x] = qRgb((x * 255 / kPhoto.width() + (noise & 31)) & 255,
                           (y * 255 / kPhoto.height() + ((noise >> 8) & 31)) & 255, (seed * 40 + ((noise >> 16) & 31)) & 255);
        }
    }
    return image;
}

struct PhotoSet {
    QTemporaryDir dir;
    QStringList paths;
    qint64 bytesPerPhoto = 0;
};

const PhotoSet& Photos()
{
    static PhotoSet* set = [] {
        auto* s = new PhotoSet;
        const int count = PhotoCount();
        QStringList originals;
        for (int i = 0; i < 8; ++i) {
            const QString path = s->dir.filePath(QStringLiteral("original%1.jpg").arg(i));
            MakePhoto(i).save(path, "JPG", 90);
            originals << path;
        }
        s->bytesPerPhoto = QFileInfo(originals.at(0)).size();
        for (int i = 0; i < count; ++i) {
            const QString path = s->dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')));
            if (::link(QFile::encodeName(originals.at(i % 8)).constData(), QFile::encodeName(path).constData()) != 0)
                QFile::copy(originals.at(i % 8), path);
            s->paths << path;
        }
        return s;
    }();
    return *set;
}

std::unique_ptr<CImageGallery> MakeGallery()
{
    auto gallery = std::make_unique<CImageGallery>();
    gallery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * gallery->frameWidth();
    gallery->resize(kViewport + QSize(frame, frame));
    gallery->show();
    QCoreApplication::processEvents();
    return gallery;
}

// Positions of the cells the viewport shows now.
QList<int> VisiblePositions(const CImageGallery& gallery)
{
    QList<int> positions;
    const int v = gallery.verticalScrollBar()->value();
    const int first = v / CImageGallery::kCell;
    const int last = (v + kViewport.height() - 1) / CImageGallery::kCell;
    for (int row = first; row <= last; ++row)
        for (int col = 0; col < gallery.Columns(); ++col)
            if (const int k = row * gallery.Columns() + col; k < gallery.GetImageCount())
                positions << k;
    return positions;
}

bool AllVisibleReady(const CImageGallery& gallery)
{
    CThumbnailCache& cache = gallery.ThumbnailCache();
    for (int k : VisiblePositions(gallery)) {
        QString path;
        gallery.GetImagePath(k, path);
        bool settled = false;
        cache.Thumbnail(path, CImageGallery::ThumbnailSizeFor(cache.PictureSize(path)), &settled);
        if (!settled)
            return false;
    }
    return true;
}

// Paints until the visible thumbnails are all in, as the event loop would.
void PaintUntilReady(CImageGallery& gallery)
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
void BM_UncachedPaint(benchmark::State& state)
{
    const PhotoSet& set = Photos();
    QImage target(kViewport, QImage::Format_ARGB32_Premultiplied);
    const int visible = (kViewport.width() / 150) * (kViewport.height() / 150);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.fillRect(target.rect(), QColor(198, 208, 224));
        for (int k = 0; k < visible; ++k) {
            const QSize display = CImageGallery::DisplaySizeFor(ReadPictureSize(set.paths.at(k)));
            const QImage full = LoadPicture(set.paths.at(k));
            const QImage thumb = full.scaled(display, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(QPoint((k % 5) * 150 + 10, (k / 5) * 150 + 10), thumb);
        }
        benchmark::DoNotOptimize(target.bits());
    }
    state.counters["cells"] = visible;
}
BENCHMARK(BM_UncachedPaint)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// One thumbnail as a worker makes it: reduced-size decode and scaling.
void BM_ThumbnailDecode(benchmark::State& state)
{
    const PhotoSet& set = Photos();
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeThumbnail(set.paths.at(k++ % 8), QSize(130, 96)));
}
BENCHMARK(BM_ThumbnailDecode)->Unit(benchmark::kMillisecond)->Iterations(16);

// Import of the whole set and the first screen with every thumbnail shown,
// from an empty cache (the files are in the system's file cache).
void BM_ImportAndFirstScreen(benchmark::State& state)
{
    const PhotoSet& set = Photos();
    double importMs = 0;
    for (auto _ : state) {
        auto gallery = MakeGallery();
        QElapsedTimer timer;
        timer.start();
        for (const QString& path : set.paths)
            gallery->AddImage(path);
        gallery->UpdateLayout();
        gallery->viewport()->repaint();
        importMs += timer.nsecsElapsed() / 1e6;
        PaintUntilReady(*gallery);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.PauseTiming();
        gallery.reset();  // waits for the look-ahead decodes
        state.ResumeTiming();
    }
    state.counters["photos"] = set.paths.size();
    state.counters["import_and_empty_paint_ms"] = importMs / state.iterations();
    state.counters["MB_per_photo"] = set.bytesPerPhoto / 1e6;
}
BENCHMARK(BM_ImportAndFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// A full repaint with all visible thumbnails cached (every file still
// checked for changes).
void BM_CachedRepaint(benchmark::State& state)
{
    auto gallery = MakeGallery();
    for (const QString& path : Photos().paths)
        gallery->AddImage(path);
    gallery->UpdateLayout();
    gallery->verticalScrollBar()->setValue(75);  // five rows cut by the edges
    gallery->SetCurSel(7);
    PaintUntilReady(*gallery);
    gallery->ThumbnailCache().WaitForIdle();
    for (auto _ : state)
        gallery->viewport()->repaint();
    state.counters["cells"] = VisiblePositions(*gallery).size();
}
BENCHMARK(BM_CachedRepaint)->Unit(benchmark::kMillisecond);

// The image-only hit test of one pointer movement.
void BM_HitTestOnMove(benchmark::State& state)
{
    auto gallery = MakeGallery();
    for (const QString& path : Photos().paths)
        gallery->AddImage(path);
    gallery->UpdateLayout();
    gallery->HitTest(QPoint(75, 75), true);
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gallery->HitTest(QPoint(x % 740, 75), true));
        x += 7;
    }
}
BENCHMARK(BM_HitTestOnMove)->Unit(benchmark::kMicrosecond);

// Page by page from the top to the bottom of the list, each page shown
// complete; the cache's memory must stay within its bound. Argument: the
// bound in MiB, 0 for the default.
void BM_ScrollThroughAll(benchmark::State& state)
{
    qint64 peakCache = 0;
    qint64 peakRssGrowth = 0;
    int pages = 0;
    for (auto _ : state) {
        auto gallery = MakeGallery();
        CThumbnailCache& cache = gallery->ThumbnailCache();
        if (state.range(0) > 0)
            cache.SetBoundBytes(state.range(0) << 20);
        for (const QString& path : Photos().paths)
            gallery->AddImage(path);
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
            gallery->VScroll(CImageGallery::PageDown);
        }
        state.counters["bound_MiB"] = cache.BoundBytes() / double(1 << 20);
        state.counters["thumbnails_held"] = cache.CachedThumbnails();
        state.counters["decodes"] = cache.Decodes();
    }
    state.counters["pages"] = pages;
    state.counters["peak_cache_MiB"] = peakCache / double(1 << 20);
    state.counters["peak_rss_growth_MiB"] = peakRssGrowth / double(1 << 20);
}
BENCHMARK(BM_ScrollThroughAll)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ConfigureImageServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
