// SPDX-License-Identifier: MIT
#include "pictures/thumbnail_provider.h"

#include "convert/geometry_stage.h"
#include "convert/image_services.h"
#include "pictures/exif_thumbnail.h"

#include <QMutexLocker>
#include <QThread>

namespace {

// Header entries are tiny; this only keeps a very long session from growing
// without end.
constexpr qsizetype kMaxInfoEntries = 100000;
// A file that cannot be decoded is remembered too, so that it is not
// decoded again on every paint.
constexpr qsizetype kFailedEntryCost = 64;
// Finding out whether a picture decodes makes its thumbnail at this flavour,
// the one the gallery's default size reads.
constexpr SharedThumbnails::Flavour kLearningFlavour = SharedThumbnails::Flavour::Large;

using Flavour = SharedThumbnails::Flavour;

}  // namespace

ThumbnailProvider::ThumbnailProvider(SizeRule rule, const SharedThumbnails& shared, qint64 boundBytes, QObject* parent)
    : QObject(parent), m_sizeRule(rule), m_shared(shared), m_boundBytes(boundBytes)
{
    // Costs are image bytes: a 256x256 thumbnail at four bytes a pixel costs 262144, so the
    // default bound of 128 MiB holds 512 of them.
    m_thumbs.setMaxCost(boundBytes);
    // Leave a core to the user-interface thread, but decode two at a time
    // even on two cores: the window thread mostly waits meanwhile.
    m_maxWorkers = std::max(2, QThread::idealThreadCount() - 1);
    m_pool.setMaxThreadCount(m_maxWorkers);
}

ThumbnailProvider::~ThumbnailProvider()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;  // the workers still write what they made
        m_queue.clear();
    }
    // The lock must be released by now, because the workers need the mutex to finish. Waiting here
    // keeps the members alive until the last worker has stopped using them.
    m_pool.waitForDone();
}

QSize ThumbnailProvider::PictureSize(const QString& path) { return PictureSize(path, StampOf(path)); }

QSize ThumbnailProvider::ShownSize(const ThumbnailKey& key)
{
    Orientation exif;
    const QSize size = PictureSize(key.path, StampOf(key.path), &exif);
    return ShownOrientation(key, exif).Apply(size);
}

QSize ThumbnailProvider::StoredSize(const QString& path, const ConversionOptions& options)
{
    Orientation exif;
    const QSize size = PictureSize(path, StampOf(path), &exif);
    return ::StoredSize(size, options, exif);
}

// Takes m_mutex itself, so it must not be called with the mutex held. The lock is dropped while
// the header is read; two threads may then read the same file, and the later insert stands.
QSize ThumbnailProvider::PictureSize(const QString& path, const FileStamp& stamp, Orientation* exif)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_info.constFind(path);
        if (it != m_info.constEnd() && it->stamp == stamp) {
            if (exif)
                *exif = it->exif;
            // A picture whose header said 4000x3000 but whose pixels failed to decode is answered
            // with (0, 0) here, although the entry keeps the header's size.
            return it->readability == Readability::Unreadable ? QSize(0, 0) : it->pictureSize;
        }
    }
    // The stamp was taken before the read: if the file changes meanwhile, the
    // next lookup sees a newer stamp and reads again.
    Orientation read;
    const QSize size = stamp.exists ? ReadPictureSize(path, &read) : QSize(0, 0);
    if (exif)
        *exif = read;
    QMutexLocker lock(&m_mutex);
    // Dropping the whole table costs later header reads and the readability learnt so far, but no
    // thumbnails.
    if (m_info.size() >= kMaxInfoEntries)
        m_info.clear();
    // No header: nothing to decode either.
    m_info.insert(path, {stamp, size, read, size.isEmpty() ? Readability::Unreadable : Readability::Unknown});
    ++m_headerReads;
    return size;
}

ThumbnailProvider::Readability ThumbnailProvider::KnownReadability(const QString& path)
{
    const FileStamp stamp = StampOf(path);
    // Called for its side effect: it makes sure there is an entry for this stamp. Another thread
    // may replace or clear that entry before the lock below, hence the second check.
    PictureSize(path, stamp);
    QMutexLocker lock(&m_mutex);
    const auto it = m_info.constFind(path);
    return it != m_info.constEnd() && it->stamp == stamp ? it->readability : Readability::Unknown;
}

void ThumbnailProvider::Learn(const QString& path, const FileStamp& stamp, bool decodes)
{
    PictureSize(path, stamp);
    bool news = false;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_info.find(path);
        if (it == m_info.end() || it->stamp != stamp)
            return;  // the file changed meanwhile: what was learnt is of an older version
        const Readability now = decodes ? Readability::Readable : Readability::Unreadable;
        // Only the change to Unreadable is news. A file whose header did not read is entered as
        // Unreadable from the start, so it raises no signal here.
        news = it->readability != now && now == Readability::Unreadable;
        it->readability = now;
    }
    // Emitted with the mutex released, so that a directly connected slot can call back into the
    // provider.
    if (news)
        emit pictureUnreadable(path);
}

void ThumbnailProvider::NoteDecoded(const QString& path, bool decoded) { Learn(path, StampOf(path), decoded); }

bool ThumbnailProvider::Decodes(const QString& path)
{
    const FileStamp stamp = StampOf(path);
    const bool header = !PictureSize(path, stamp).isEmpty();
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_info.constFind(path);
        if (header && it != m_info.constEnd() && it->stamp == stamp && it->readability != Readability::Unknown)
            return it->readability == Readability::Readable;
    }
    // Also reached when the pixels are already known not to decode, since PictureSize then answers
    // (0, 0). A missing file gets no note.
    if (!header) {
        if (stamp.exists && !m_shared.IsFailed(path, stamp))
            Store({path, stamp, kLearningFlavour, QImage(), QSize(0, 0)});
        return false;
    }
    if (m_shared.HasAny(path, stamp)) {
        Learn(path, stamp, true);
        return true;
    }
    // The file is written at once, because only workers empty m_writes and none need be running
    // now.
    return !DecodeFlavour(path, stamp, kLearningFlavour, false).isNull();
}

QImage ThumbnailProvider::ReadShared(const QString& path, const FileStamp& stamp, Flavour flavour)
{
    // A larger flavour serves too, scaled down.
    for (int f = static_cast<int>(flavour); f <= static_cast<int>(Flavour::XXLarge); ++f) {
        const QImage stored = m_shared.Read(path, stamp, static_cast<Flavour>(f));
        if (!stored.isNull()) {
            {
                QMutexLocker lock(&m_mutex);
                ++m_sharedReads;
            }
            Learn(path, stamp, true);
            return stored;
        }
    }
    return {};
}

QImage ThumbnailProvider::DecodeFlavour(const QString& path, const FileStamp& stamp, Flavour flavour, bool deferWrite)
{
    // A note left by an earlier run spares the decode; Learn below then records the failure in
    // memory too.
    const bool failed = m_shared.IsFailed(path, stamp);
    const int box = SharedThumbnails::Box(flavour);
    const QImage picture = failed ? QImage() : LoadPictureScaled(path, QSize(box, box));
    if (!failed) {
        // Built before the lock is taken, because PictureSize locks the same mutex.
        const SharedWrite write{path, stamp, flavour, picture, PictureSize(path, stamp)};
        QMutexLocker lock(&m_mutex);
        ++m_pictureDecodes;
        // Written now when too many wait already.
        const bool defer = deferWrite && m_writes.size() < size_t(kMaxPendingWrites);
        // With 16 files waiting, the next one is not queued but written by this thread, after the
        // unlock, so that others are not held up by the disk.
        if (defer)
            m_writes.push_back(write);
        lock.unlock();
        if (!defer)
            Store(write);
    }
    Learn(path, stamp, !picture.isNull());
    return picture;
}

void ThumbnailProvider::Store(const SharedWrite& write)
{
    if (write.picture.isNull())
        m_shared.WriteFailed(write.path, write.stamp);
    else
        m_shared.Write(write.path, write.stamp, write.flavour, write.picture, write.pictureSize);
}

bool ThumbnailProvider::IsFresh(const ThumbnailKey& key, const FileStamp& stamp, QSize size) const
{
    const Thumb* thumb = m_thumbs.object(key);  // also marks it recently used
    // A null image records a file that yields no thumbnail, and so is fresh at whatever size is
    // asked for. A real one made at 200x150 is not fresh for 400x300.
    return thumb && !thumb->standIn && thumb->stamp == stamp && (thumb->image.isNull() || thumb->image.size() == size);
}

bool ThumbnailProvider::HasStandIn(const ThumbnailKey& key, const FileStamp& stamp, QSize size) const
{
    const Thumb* thumb = m_thumbs.object(key);
    return thumb && thumb->standIn && thumb->stamp == stamp && thumb->image.size() == size;
}

QImage ThumbnailProvider::Thumbnail(const ThumbnailKey& key, QSize size, bool* settled)
{
    return Thumbnail(key, StampOf(key.path), size, settled);
}

QImage ThumbnailProvider::Thumbnail(const ThumbnailKey& key, const FileStamp& stamp, QSize size, bool* settled)
{
    QMutexLocker lock(&m_mutex);
    const bool fresh = IsFresh(key, stamp, size);
    const bool standIn = !fresh && HasStandIn(key, stamp, size);
    // The cache holds one size per key, so an entry made at another size goes as well.
    if (!fresh && !standIn)
        m_thumbs.remove(key);  // an older version of the file
    if (settled)
        *settled = fresh;
    // The entry is still there because the lock has been held since the checks. The returned
    // QImage shares its pixels, so a later eviction does not harm it.
    return fresh || standIn ? m_thumbs.object(key)->image : QImage();
}

ThumbnailProvider::Shown ThumbnailProvider::Lookup(const ThumbnailKey& key)
{
    // One stamp serves both lookups, so that the size and the thumbnail belong to the same version
    // of the file.
    const FileStamp stamp = StampOf(key.path);
    Shown shown;
    Orientation exif;
    const QSize picture = PictureSize(key.path, stamp, &exif);
    shown.pictureSize = ShownOrientation(key, exif).Apply(picture);
    shown.thumbnailSize = m_sizeRule(shown.pictureSize);
    if (shown.thumbnailSize.isEmpty())
        shown.settled = true;
    else
        shown.thumbnail = Thumbnail(key, stamp, shown.thumbnailSize, &shown.settled);
    return shown;
}

bool ThumbnailProvider::IsWanted(const Job& job) const
{
    if (m_inFlight.contains(job.key))
        return false;
    for (const Job& queued : m_queue)
        if (queued.key == job.key)
            return false;
    return true;
}

void ThumbnailProvider::Request(const QList<Wish>& wishes)
{
    QMutexLocker lock(&m_mutex);
    if (m_stopping)
        return;
    // Jobs already taken by a worker are not touched; they run to their end.
    m_queue.clear();
    for (const Wish& wish : wishes) {
        const Job job{wish.key, wish.size};
        // A look-ahead wish for a picture already held waits until it is
        // shown, when its file is checked.
        if (!wish.size.isValid() && m_thumbs.contains(wish.key))
            continue;
        if (IsWanted(job))
            m_queue.push_back(job);
    }
    // With at most 7 workers, 1 running and 3 jobs queued, 2 more are started.
    const int wanted = std::min<int>(m_maxWorkers, static_cast<int>(m_queue.size()));
    while (m_workers < wanted) {
        // Counted here under the lock, not in the new thread, so that WaitForIdle called right
        // afterwards already sees the worker.
        ++m_workers;
        m_pool.start([this] { RunWorker(); });
    }
}

void ThumbnailProvider::Requeue(const Job& job)
{
    // After the shown pictures that still wait for a first look, before the
    // real thumbnails and the look-ahead: every shown cell gets its stand-in
    // first.
    auto at = m_queue.begin();
    // With A (shown, not tried), B (shown, tried) and C (look-ahead) waiting, the job lands
    // between A and B.
    while (at != m_queue.end() && at->size.isValid() && !at->standInTried)
        ++at;
    m_queue.insert(at, job);
}

// Call it without m_mutex, which the helpers take themselves. The job comes by reference so that
// standInTried is still set when RunWorker queues it again.
ThumbnailProvider::Outcome ThumbnailProvider::Make(Job& job, const FileStamp& stamp, QSize size, QImage& image)
{
    const QString& path = job.key.path;
    image = {};
    if (!stamp.exists || size.isEmpty()) {
        // A file whose header does not read is noted for the other programs.
        if (stamp.exists && PictureSize(path, stamp).isEmpty() && !m_shared.IsFailed(path, stamp)) {
            QMutexLocker lock(&m_mutex);
            m_writes.push_back({path, stamp, kLearningFlavour, QImage(), QSize(0, 0)});
        }
        return Outcome::Made;
    }
    // Every source holds the picture as stored; the key's turn comes last.
    Orientation exif;
    PictureSize(path, stamp, &exif);
    const Flavour flavour = SharedThumbnails::FlavourFor(size);
    if (const QImage stored = ReadShared(path, stamp, flavour); !stored.isNull()) {
        image = FinishThumbnail(stored, job.key, size, exif);
        return Outcome::Made;
    }
    // Tried once per job: the next pass skips this and goes on to the full decode.
    if (!job.standInTried) {
        job.standInTried = true;
        const QImage embedded = ReadExifThumbnail(path);
        if (!embedded.isNull()) {
            image = FinishThumbnail(embedded, job.key, size, exif);
            return Outcome::StandIn;
        }
    }
    // A picture that does not decode comes through as a null image and still counts as Made, which
    // settles it. The write can wait, since the calling worker empties m_writes before it ends.
    image = FinishThumbnail(DecodeFlavour(path, stamp, flavour, true), job.key, size, exif);
    return Outcome::Made;
}

void ThumbnailProvider::RunWorker()
{
    QMutexLocker lock(&m_mutex);
    // The mutex is held at each test of this condition. Once stopping, queued jobs no longer count
    // but waiting writes are still carried out.
    while (!m_writes.empty() || (!m_stopping && !m_queue.empty())) {
        if (m_stopping || m_queue.empty()) {
            // Nothing is wanted on screen: time for the shared cache.
            const SharedWrite write = m_writes.front();
            m_writes.pop_front();
            lock.unlock();
            Store(write);
            lock.relock();
            continue;
        }
        Job job = m_queue.front();
        m_queue.pop_front();
        // Done under the same lock as the pop, so that Request finds the key either queued or in
        // flight and does not add it twice.
        m_inFlight.append(job.key);
        lock.unlock();

        const QString path = job.key.path;
        // Taken before any reading: if the file changes during the decode, the entry carries the
        // old stamp and the next lookup rejects it.
        const FileStamp stamp = StampOf(path);
        Orientation exif;
        const QSize picture = PictureSize(path, stamp, &exif);
        // A look-ahead job uses the same rule as Lookup, so the size it makes is the one painting
        // will ask for.
        const QSize size = job.size.isValid() ? job.size : m_sizeRule(ShownOrientation(job.key, exif).Apply(picture));
        lock.relock();
        if (IsFresh(job.key, stamp, size)) {
            m_inFlight.removeOne(job.key);
            continue;
        }
        job.standInTried = job.standInTried || HasStandIn(job.key, stamp, size);
        lock.unlock();
        QImage image;
        const Outcome outcome = Make(job, stamp, size, image);

        lock.relock();
        // Removed before the signal goes out, so that a Request made in answer to it is not
        // refused because of this job.
        m_inFlight.removeOne(job.key);
        if (outcome == Outcome::StandIn) {
            ++m_exifPreviews;
            m_thumbs.insert(job.key, new Thumb{stamp, image, true}, std::max<qsizetype>(1, image.sizeInBytes()));
            if (!m_stopping)
                Requeue(job);
        } else {
            ++m_decodes;
            const qsizetype cost = image.isNull() ? kFailedEntryCost : std::max<qsizetype>(1, image.sizeInBytes());
            m_thumbs.insert(job.key, new Thumb{stamp, image}, cost);
        }
        // Slots connected directly run in this thread and may call Thumbnail or Request, which
        // lock the mutex.
        lock.unlock();
        emit thumbnailReady(path);
        lock.relock();
    }
    // The lock is held from the last look at the queue up to here. Otherwise Request could add a
    // job, still count this worker as running, and leave the job with nobody to make it.
    --m_workers;
    if (m_workers == 0)
        m_idle.wakeAll();
}

void ThumbnailProvider::WaitForIdle()
{
    QMutexLocker lock(&m_mutex);
    // Checking the workers is enough, as they leave only when nothing is left to do. The loop
    // covers spurious wake-ups and requests made meanwhile.
    while (m_workers > 0)
        m_idle.wait(&m_mutex);
}

qint64 ThumbnailProvider::BoundBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_boundBytes;
}

void ThumbnailProvider::SetBoundBytes(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_boundBytes = bytes;
    m_thumbs.setMaxCost(bytes);
}

qint64 ThumbnailProvider::CostBytes() const
{
    QMutexLocker lock(&m_mutex);
    // Includes the small fixed cost of null entries, but not the header table or the pictures
    // waiting in m_writes.
    return m_thumbs.totalCost();
}

int ThumbnailProvider::CachedThumbnails() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_thumbs.size());
}

int ThumbnailProvider::HeaderReads() const
{
    QMutexLocker lock(&m_mutex);
    // Lookups of missing files add to this as well, although no header is read for them.
    return m_headerReads;
}

int ThumbnailProvider::Decodes() const
{
    QMutexLocker lock(&m_mutex);
    // Goes up for each finished job, including those served from the shared cache and those that
    // ended without an image.
    return m_decodes;
}

int ThumbnailProvider::PictureDecodes() const
{
    QMutexLocker lock(&m_mutex);
    return m_pictureDecodes;
}

int ThumbnailProvider::SharedReads() const
{
    QMutexLocker lock(&m_mutex);
    // Only thumbnails fetched by ReadShared count; the check through HasAny in Decodes does not.
    return m_sharedReads;
}

int ThumbnailProvider::PendingWrites() const
{
    QMutexLocker lock(&m_mutex);
    // A write that a worker has already taken off the queue is not counted, even if its file is
    // not on disk yet.
    return static_cast<int>(m_writes.size());
}

int ThumbnailProvider::ExifPreviews() const
{
    QMutexLocker lock(&m_mutex);
    return m_exifPreviews;
}
