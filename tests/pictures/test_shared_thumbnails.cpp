// SPDX-License-Identifier: MIT
#include "pictures/shared_thumbnails.h"
#include "pictures/thumbnail_provider.h"
#include "tests/pictures/exif_fixture.h"
#include "tests/pictures/pictures_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QSignalSpy>
#include <atomic>
#include <sys/stat.h>

namespace {

using Flavour = SharedThumbnails::Flavour;

// Checks the thumbnail cache on disk that is shared with other desktop programs, and the provider
// that reads and fills it. The provider tests write a file into a temporary folder, often pin its
// modification time, ask for a thumbnail, wait until the provider is idle and then look at its
// counters, its answers and the files on disk. The time is pinned before the provider looks, since
// a stored thumbnail counts only for the exact time written in it. A second provider on the same
// folder plays the next program start: it shares the disk cache but not the first one's memory.
constexpr qint64 kMTime = 1700000000;
// The gallery's size: 130 wide, so the large flavour is read and written.
const QSize kShown(130, 86);
QSize GallerySize(QSize picture) { return picture.isEmpty() ? QSize() : kShown; }

// Opened for reading and writing, as setFileTime needs an open file and this mode does not
// truncate it. An ASSERT needs a void function and leaves only this helper, so the calling test
// runs on after a failure.
void SetMTime(const QString& path, qint64 seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
}

// Keeps the permission bits and drops the file type, so a result can be compared with 0600
// directly; st starts zeroed, so a failed stat gives 0 besides the reported failure.
unsigned ModeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// A thumbnail file as a file manager writes it.
void WriteForeignThumbnail(const QString& file, const QByteArray& uri, qint64 mtime, QColor colour)
{
    QImage image(kShown.width() * 2, kShown.height() * 2, QImage::Format_RGB32);
    image.fill(colour);
    image.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(uri));
    image.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(image.save(file, "PNG"));
}

// Runs one wish to its end. The work happens on other threads, so the answer is final only after
// WaitForIdle; the image may still be null, as settled also holds for a picture that cannot be
// decoded.
QImage Settled(ThumbnailProvider& provider, const ThumbnailKey& key, QSize size = kShown)
{
    provider.Request({{key, size}});
    provider.WaitForIdle();
    bool settled = false;
    const QImage image = provider.Thumbnail(key, size, &settled);
    EXPECT_TRUE(settled);
    return image;
}

// A PNG whose header reads but whose pixel data is cut in half.
QString TruncatedPng(const TempDir& dir, const QString& name)
{
    // Varied pixels compress badly, so half of the file's bytes reaches well past the header and
    // still stops short of the full pixel data. At x = 10, y = 3 the colour is 370 % 256 = 114,
    // 273 % 256 = 17 and 30.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    const QString full = dir.Path(QStringLiteral("full-") + name);
    EXPECT_TRUE(noise.save(full, "PNG"));
    const QByteArray bytes = TempDir::Read(full);
    return dir.Write(name, bytes.left(bytes.size() / 2));
}

}  // namespace

TEST(SharedThumbnailNames, UriEscapesAsTheDesktopDoes)
{
    // Each pair fixes which characters stay and which become upper-case hex escapes, byte by byte
    // in UTF-8: ü is the bytes C3 BC and gives %C3%BC. One character escaped differently would
    // give another MD5 and so another file name, and other programs would not find the thumbnail.
    const struct {
        const char* path;
        const char* uri;
    } cases[] = {
        {"/home/jens/photos/me.png", "file:///home/jens/photos/me.png"},
        {"/tmp/a b#c;d?e%f.png", "file:///tmp/a%20b%23c%3Bd%3Fe%25f.png"},
        {"/tmp/\xC3\xBC\xE5\x9B\xBE.png", "file:///tmp/%C3%BC%E5%9B%BE.png"},
        {"/tmp/a+b=c@d:e,f$g&h!i~j*k'l(m)n_o-p.png", "file:///tmp/a+b=c@d:e,f$g&h!i~j*k'l(m)n_o-p.png"},
        {"/tmp/[x]{y}^`|\\\"<>.png", "file:///tmp/%5Bx%5D%7By%7D%5E%60%7C%5C%22%3C%3E.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SharedThumbnails::FileUri(QString::fromUtf8(c.path)), QByteArray(c.uri)) << c.path;
}

TEST(SharedThumbnailNames, FileIsNamedByTheMd5OfTheUri)
{
    EXPECT_EQ(SharedThumbnails::FileName("file:///home/jens/photos/me.png"),
              QStringLiteral("c6ee772d9e49320e97ec29a7eb5b1697.png"));
    const SharedThumbnails shared(QStringLiteral("/c/thumbnails"));
    // The digest comes from the URI alone, so one picture has the same file name in each flavour
    // folder and in the fail folder; only the folder part differs.
    EXPECT_EQ(shared.ThumbnailPath(QStringLiteral("/home/jens/photos/me.png"), Flavour::Normal),
              QStringLiteral("/c/thumbnails/normal/c6ee772d9e49320e97ec29a7eb5b1697.png"));
    EXPECT_EQ(shared.ThumbnailPath(QStringLiteral("/home/jens/photos/me.png"), Flavour::XXLarge),
              QStringLiteral("/c/thumbnails/xx-large/c6ee772d9e49320e97ec29a7eb5b1697.png"));
    EXPECT_EQ(shared.FailPath(QStringLiteral("/home/jens/photos/me.png")),
              QStringLiteral("/c/thumbnails/fail/lumiq/c6ee772d9e49320e97ec29a7eb5b1697.png"));
}

TEST(SharedThumbnailNames, FlavoursAndTheirBoxes)
{
    const struct {
        Flavour flavour;
        int box;
        const char* folder;
    } cases[] = {{Flavour::Normal, 128, "normal"}, {Flavour::Large, 256, "large"},
                 {Flavour::XLarge, 512, "x-large"}, {Flavour::XXLarge, 1024, "xx-large"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SharedThumbnails::Box(c.flavour), c.box);
        EXPECT_EQ(SharedThumbnails::FolderName(c.flavour), QString::fromLatin1(c.folder));
        EXPECT_EQ(SharedThumbnails::FlavourFor({c.box, c.box / 2}), c.flavour);
        EXPECT_EQ(SharedThumbnails::FlavourFor({c.box / 2, c.box}), c.flavour);
    }
    // One pixel over 128 moves up to the next box, and a size beyond the largest box stays with
    // the largest.
    EXPECT_EQ(SharedThumbnails::FlavourFor({129, 20}), Flavour::Large);
    EXPECT_EQ(SharedThumbnails::FlavourFor({2000, 20}), Flavour::XXLarge);
    // Outside tests the cache lies in the cache folder the environment names.
    EXPECT_EQ(SharedThumbnails::DefaultRoot(), qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/thumbnails"));
}

class SharedThumbnailCache : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir because members are initialised in order and this one uses it. googletest
    // builds a new fixture for each test, so no test sees another's cache.
    SharedThumbnails shared{dir.Path(QStringLiteral("cache/thumbnails"))};
};

TEST_F(SharedThumbnailCache, OurThumbnailIsWrittenForOtherPrograms)
{
    const QString path = WritePicture(dir, QStringLiteral("a b.png"), 600, 400, QColor(20, 120, 220));
    SetMTime(path, kMTime);
    ThumbnailProvider provider(&GallerySize, shared);
    // Only the side effect matters here: the wait inside Settled also covers the write to disk, so
    // the file can be checked at once.
    Settled(provider, path);

    const QString file = shared.ThumbnailPath(path, Flavour::Large);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(shared.Root()), 0700u);
    EXPECT_EQ(ModeOf(shared.Root() + QStringLiteral("/large")), 0700u);
    // Nothing else: no temporary file left, no other flavour.
    EXPECT_EQ(QDir(shared.Root() + QStringLiteral("/large")).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(QDir(shared.Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("large")});

    // (The reader's own text lookup splits keys at their colons: the image keeps them.)
    const QImage stored(file);
    // URI and modification time are what a reader compares to tell whether the thumbnail still
    // fits the picture.
    EXPECT_EQ(stored.text(QStringLiteral("Thumb::URI")).toLatin1(), SharedThumbnails::FileUri(path));
    EXPECT_EQ(stored.text(QStringLiteral("Thumb::MTime")), QStringLiteral("1700000000"));
    EXPECT_EQ(stored.text(QStringLiteral("Thumb::Size")), QString::number(QFileInfo(path).size()));
    EXPECT_EQ(stored.text(QStringLiteral("Thumb::Image::Width")), QStringLiteral("600"));
    EXPECT_EQ(stored.text(QStringLiteral("Thumb::Image::Height")), QStringLiteral("400"));
    // The modification time as plain text, the way every reader takes it.
    EXPECT_TRUE(TempDir::Read(file).contains(QByteArray("tEXtThumb::MTime\0" "1700000000", 27)));
    // 600x400 fitted into the 256 box: 256 * 400 / 600 = 170.67, cut down to 170.
    EXPECT_EQ(stored.size(), QSize(256, 170));
    EXPECT_TRUE(Near(QColor(stored.pixel(128, 85)), QColor(20, 120, 220)));
    EXPECT_EQ(provider.PictureDecodes(), 1);
    EXPECT_EQ(provider.SharedReads(), 0);

    // The next start reads it instead of the picture.
    ThumbnailProvider next(&GallerySize, shared);
    // Nothing is in this provider's memory yet, so a decode count of 0 proves that the 256x170
    // file was scaled down to the shown size.
    const QImage thumb = Settled(next, path);
    ASSERT_EQ(thumb.size(), kShown);
    EXPECT_TRUE(Near(QColor(thumb.pixel(65, 43)), QColor(20, 120, 220)));
    EXPECT_EQ(next.PictureDecodes(), 0);
    EXPECT_EQ(next.SharedReads(), 1);
}

TEST_F(SharedThumbnailCache, FileManagersThumbnailIsShownAtOnce)
{
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 600, 400, Qt::red);
    SetMTime(path, kMTime);
    // Green in the cache against red in the picture: the colour shown tells which of the two was
    // used.
    WriteForeignThumbnail(shared.ThumbnailPath(path, Flavour::Large), SharedThumbnails::FileUri(path), kMTime, Qt::green);
    ThumbnailProvider provider(&GallerySize, shared);
    const QImage thumb = Settled(provider, path);
    EXPECT_TRUE(Near(QColor(thumb.pixel(65, 43)), Qt::green));
    EXPECT_EQ(provider.PictureDecodes(), 0);
    EXPECT_EQ(provider.KnownReadability(path), ThumbnailProvider::Readability::Readable);
}

// A larger flavour serves a smaller size; a smaller one does not (it would
// be blurred).
TEST_F(SharedThumbnailCache, LargerFlavourServesSmallerOneDoesNot)
{
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 600, 400, Qt::red);
    SetMTime(path, kMTime);
    // This file holds 260x172 pixels, enough for the view, yet it is passed over because it lies
    // in the 128 flavour's folder.
    WriteForeignThumbnail(shared.ThumbnailPath(path, Flavour::Normal), SharedThumbnails::FileUri(path), kMTime, Qt::blue);
    ThumbnailProvider provider(&GallerySize, shared);
    EXPECT_TRUE(Near(QColor(Settled(provider, path).pixel(65, 43)), Qt::red));
    EXPECT_EQ(provider.PictureDecodes(), 1);

    const QString other = WritePicture(dir, QStringLiteral("b.png"), 600, 400, Qt::red);
    SetMTime(other, kMTime);
    WriteForeignThumbnail(shared.ThumbnailPath(other, Flavour::XLarge), SharedThumbnails::FileUri(other), kMTime, Qt::blue);
    EXPECT_TRUE(Near(QColor(Settled(provider, other).pixel(65, 43)), Qt::blue));
    EXPECT_EQ(provider.PictureDecodes(), 1);
}

TEST_F(SharedThumbnailCache, ThumbnailOfAnotherVersionOrFileIsIgnoredAndReplaced)
{
    const struct {
        const char* what;
        // The stored time must equal the file's, so a later one is refused just like an earlier
        // one.
        qint64 mtime;
        bool sameUri;
    } cases[] = {{"an older modification time", kMTime - 1, true},
                 {"a newer modification time", kMTime + 60, true},
                 {"another file's URI", kMTime, false}};
    // A new picture per round, so no round finds a thumbnail left by the one before.
    int n = 0;
    for (const auto& c : cases) {
        const QString path = WritePicture(dir, QStringLiteral("p%1.png").arg(n++), 600, 400, Qt::red);
        SetMTime(path, kMTime);
        const QString file = shared.ThumbnailPath(path, Flavour::Large);
        WriteForeignThumbnail(file, c.sameUri ? SharedThumbnails::FileUri(path) : QByteArray("file:///elsewhere.png"),
                              c.mtime, Qt::green);
        ThumbnailProvider provider(&GallerySize, shared);
        EXPECT_TRUE(Near(QColor(Settled(provider, path).pixel(65, 43)), Qt::red)) << c.what;
        EXPECT_EQ(provider.PictureDecodes(), 1) << c.what;
        // Written anew for this version.
        EXPECT_EQ(QImage(file).text(QStringLiteral("Thumb::MTime")), QStringLiteral("1700000000")) << c.what;
        EXPECT_TRUE(Near(QColor(QImage(file).pixel(10, 10)), Qt::red)) << c.what;
    }
}

TEST_F(SharedThumbnailCache, ModuleViewStaysInMemory)
{
    // A colour 16 bits cannot show: the module's view differs from it.
    const QColor colour(13, 77, 201);
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 600, 400, colour);
    ThumbnailProvider provider(&GallerySize, shared);
    Conversion settings;
    settings.format = PixelFormat::Rgb565;
    const QImage module = Settled(provider, ThumbnailKey(path, settings));
    // With 0 as the allowed difference. Red 13 has no 5-bit match, as the nearest levels are about
    // 8 and 16, so the 565 view cannot equal the source colour.
    EXPECT_FALSE(Near(QColor(module.pixel(65, 43)), colour, 0));
    // Only the picture itself went to the shared cache.
    const QString file = shared.ThumbnailPath(path, Flavour::Large);
    // The exact colour shows that the stored file was made from the picture before any conversion
    // to 16 bits.
    EXPECT_EQ(QColor(QImage(file).pixel(128, 85)), colour);
    EXPECT_EQ(QDir(shared.Root() + QStringLiteral("/large")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(shared.Root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("large")});
}

TEST_F(SharedThumbnailCache, UnreadablePictureIsNotedInFailAndCountsAsNothing)
{
    const QString path = TruncatedPng(dir, QStringLiteral("cut.png"));
    SetMTime(path, kMTime);
    ThumbnailProvider provider(&GallerySize, shared);
    EXPECT_EQ(provider.PictureSize(path), QSize(64, 64));  // its header reads
    EXPECT_EQ(provider.KnownReadability(path), ThumbnailProvider::Readability::Unknown);
    QSignalSpy unreadable(&provider, &ThumbnailProvider::pictureUnreadable);
    provider.Request({{path, kShown}});
    provider.WaitForIdle();
    ASSERT_EQ(unreadable.count(), 1);
    EXPECT_EQ(unreadable.at(0).at(0).toString(), path);
    // A failed decode overrides the size the header gave, so 64x64 turns into 0x0.
    EXPECT_EQ(provider.PictureSize(path), QSize(0, 0));
    EXPECT_EQ(provider.KnownReadability(path), ThumbnailProvider::Readability::Unreadable);
    EXPECT_TRUE(provider.Lookup(path).settled);

    const QString fail = shared.FailPath(path);
    ASSERT_TRUE(QFile::exists(fail));
    EXPECT_EQ(ModeOf(fail), 0600u);
    const QImage note(fail);
    EXPECT_EQ(note.text(QStringLiteral("Thumb::URI")).toLatin1(), SharedThumbnails::FileUri(path));
    EXPECT_EQ(note.text(QStringLiteral("Thumb::MTime")), QStringLiteral("1700000000"));
    EXPECT_FALSE(QFile::exists(shared.ThumbnailPath(path, Flavour::Large)));

    // The next start knows without decoding; a changed file is tried again.
    ThumbnailProvider next(&GallerySize, shared);
    // The fail note answers for the same modification time, so the count stays 0; one second later
    // the note no longer fits and the file is decoded again.
    EXPECT_FALSE(next.Decodes(path));
    EXPECT_EQ(next.PictureDecodes(), 0);
    SetMTime(path, kMTime + 1);
    EXPECT_FALSE(next.Decodes(path));
    EXPECT_EQ(next.PictureDecodes(), 1);
}

TEST_F(SharedThumbnailCache, FileWithoutAPictureHeaderIsNotedInFail)
{
    const QString path = dir.Write(QStringLiteral("notes.png"), "not a picture");
    ThumbnailProvider provider(&GallerySize, shared);
    EXPECT_FALSE(provider.Decodes(path));
    EXPECT_TRUE(QFile::exists(shared.FailPath(path)));
    // A path without a file fails as well but leaves no note, unlike the unreadable file above.
    EXPECT_FALSE(provider.Decodes(dir.Path(QStringLiteral("missing.png"))));
    EXPECT_FALSE(QFile::exists(shared.FailPath(dir.Path(QStringLiteral("missing.png")))));
}

TEST_F(SharedThumbnailCache, DecodesFindsOutOnceAndSharesIt)
{
    const QString good = WritePicture(dir, QStringLiteral("good.png"), 300, 200);
    const QString cut = TruncatedPng(dir, QStringLiteral("cut.png"));
    ThumbnailProvider provider(&GallerySize, shared);
    // The second round must come from what is already known: four questions, two decodes.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(provider.Decodes(good));
        EXPECT_FALSE(provider.Decodes(cut));
    }
    EXPECT_EQ(provider.PictureDecodes(), 2);
    // The thumbnail made on the way serves the gallery later.
    EXPECT_TRUE(QFile::exists(shared.ThumbnailPath(good, Flavour::Large)));
    EXPECT_EQ(provider.PictureSize(good), QSize(300, 200));
    EXPECT_EQ(provider.PictureSize(cut), QSize(0, 0));
}

TEST_F(SharedThumbnailCache, WholeDecodeElsewhereIsShared)
{
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 300, 200);
    ThumbnailProvider provider(&GallerySize, shared);
    QSignalSpy unreadable(&provider, &ThumbnailProvider::pictureUnreadable);
    provider.NoteDecoded(path, true);
    EXPECT_EQ(provider.KnownReadability(path), ThumbnailProvider::Readability::Readable);
    // The later result wins: the picture becomes unreadable, its size turns to 0x0, and this
    // failure is the one that is announced.
    provider.NoteDecoded(path, false);
    EXPECT_EQ(provider.PictureSize(path), QSize(0, 0));
    EXPECT_EQ(unreadable.count(), 1);
}

TEST_F(SharedThumbnailCache, ExifThumbnailIsShownWhileTheRealOneIsMade)
{
    const QString path = dir.Write(QStringLiteral("camera.jpg"),
                                   JpegWithExifThumbnail({600, 400}, Qt::red, JpegOf({60, 40}, Qt::blue)));
    ThumbnailProvider provider(&GallerySize, shared);
    QList<QPair<QColor, bool>> shown;  // the centre pixel and whether settled, at each announcement
    QObject::connect(
        &provider, &ThumbnailProvider::thumbnailReady, &provider,
        [&](const QString&) {
            bool settled = false;
            const QImage image = provider.Thumbnail(path, kShown, &settled);
            shown.append({image.isNull() ? QColor() : QColor(image.pixel(65, 43)), settled});
        },
        Qt::DirectConnection);
    provider.Request({{path, kShown}});
    provider.WaitForIdle();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(Near(shown.at(0).first, Qt::blue, 8));
    EXPECT_FALSE(shown.at(0).second);
    EXPECT_TRUE(Near(shown.at(1).first, Qt::red, 8));
    EXPECT_TRUE(shown.at(1).second);
    EXPECT_EQ(provider.ExifPreviews(), 1);
    EXPECT_EQ(provider.PictureDecodes(), 1);
    // The stand-in is only ever a stand-in: the next start reads the real one.
    ThumbnailProvider next(&GallerySize, shared);
    EXPECT_TRUE(Near(QColor(Settled(next, path).pixel(65, 43)), Qt::red, 8));
    EXPECT_EQ(next.ExifPreviews(), 0);
}

// Every shown cell gets its stand-in, and a real thumbnail is never followed
// by its stand-in.
TEST_F(SharedThumbnailCache, StandInsComeBeforeRealThumbnails)
{
    QList<ThumbnailProvider::Wish> wishes;
    for (int i = 0; i < 6; ++i)
        wishes.append({dir.Write(QStringLiteral("c%1.jpg").arg(i),
                                 JpegWithExifThumbnail({600, 400}, Qt::red, JpegOf({60, 40}, Qt::blue))),
                       kShown});
    ThumbnailProvider provider(&GallerySize, shared);
    QHash<QString, QList<bool>> settledByPicture;
    QMutex recording;  // announced on the workers, several at once
    QObject::connect(
        &provider, &ThumbnailProvider::thumbnailReady, &provider,
        [&](const QString& path) {
            // Held over both the lookup and the append, so the list has the answers in the order
            // they were taken, even when two workers announce the same picture.
            const QMutexLocker lock(&recording);
            bool settled = false;
            provider.Thumbnail(path, kShown, &settled);
            settledByPicture[path].append(settled);
        },
        Qt::DirectConnection);
    provider.Request(wishes);
    provider.WaitForIdle();
    // A worker announces after it let go of the cache, so on a loaded machine
    // the stand-in's announcement may already find the real thumbnail; what
    // never happens is a stand-in seen after the real one.
    EXPECT_EQ(provider.ExifPreviews(), 6);
    EXPECT_EQ(provider.PictureDecodes(), 6);
    for (const ThumbnailProvider::Wish& wish : wishes) {
        const QList<bool> seen = settledByPicture.value(wish.key.path);
        ASSERT_EQ(seen.size(), 2) << wish.key.path.toStdString();
        EXPECT_TRUE(seen.at(1)) << wish.key.path.toStdString();
    }
}

// Writes wait behind the thumbnails wanted on screen, within a bound.
TEST_F(SharedThumbnailCache, WritesWaitWithinABound)
{
    QList<ThumbnailProvider::Wish> wishes;
    // Three times the bound, so that writes could pile up beyond it if nothing held them back.
    for (int i = 0; i < 3 * ThumbnailProvider::kMaxPendingWrites; ++i)
        wishes.append({WritePicture(dir, QStringLiteral("w%1.png").arg(i), 300, 200), kShown});
    ThumbnailProvider provider(&GallerySize, shared);
    std::atomic<int> most = 0;  // announced on the workers, several at once
    QObject::connect(
        &provider, &ThumbnailProvider::thumbnailReady, &provider,
        [&](const QString&) {
            const int pending = provider.PendingWrites();
            // Keeps the highest count seen across threads. A failed exchange loads the present
            // value into seen: with pending 5 and most raised from 2 to 4 meanwhile, the loop
            // tries again and stores 5; had it been raised to 7, the loop would end.
            int seen = most.load();
            while (pending > seen && !most.compare_exchange_weak(seen, pending)) {
            }
        },
        Qt::DirectConnection);
    provider.Request(wishes);
    provider.WaitForIdle();
    EXPECT_LE(most.load(), ThumbnailProvider::kMaxPendingWrites);
    // Without this the bound would also hold if no write had ever waited.
    EXPECT_GT(most.load(), 0);
    EXPECT_EQ(provider.PendingWrites(), 0);
    // Waiting writes are put off, not dropped: each wish has its file in the end.
    EXPECT_EQ(QDir(shared.Root() + QStringLiteral("/large")).entryList(QDir::Files).size(), wishes.size());
}
