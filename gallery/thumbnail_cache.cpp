// SPDX-License-Identifier: MIT
#include "gallery/thumbnail_cache.h"

#include "convert/image_services.h"
#include "convert/module_view.h"

#include <QFile>
#include <QMutexLocker>
#include <QThread>
#include <sys/stat.h>

namespace {

// Header entries are tiny; this only keeps a very long session from growing
// without end.
constexpr qsizetype kMaxInfoEntries = 100000;
// A file that cannot be decoded is remembered too, so that it is not
// decoded again on every paint.
constexpr qsizetype kFailedEntryCost = 64;

// Widened to 64 bits before the multiplication, so the product does not overflow where time_t is
// narrower. For example, 2 s and 5 ns give 2000000005.
qint64 Nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

size_t qHash(const ThumbnailKey& key, size_t seed) noexcept
{
    // Equality compares the whole key, so two settings that hash alike here cost only a collision,
    // never a wrong thumbnail. A key without settings hashes by its path alone.
    if (!key.moduleView)
        return qHash(key.path, seed);
    const Conversion& s = *key.moduleView;
    // has_value() is hashed beside value_or(0) so that no background and a background of 0 hash as
    // different input.
    return qHashMulti(seed, key.path, static_cast<int>(s.format), static_cast<int>(s.options.dithering), s.options.background.has_value(),
                      s.options.background.value_or(0), static_cast<int>(s.options.byteOrder));
}

// Anything but a regular file, or a failed stat, gives the default stamp. Two such stamps compare
// equal, so a missing file counts as unchanged until it appears.
FileStamp StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.mtimeNs = Nanoseconds(st.st_mtim);
    stamp.ctimeNs = Nanoseconds(st.st_ctim);
    stamp.inode = st.st_ino;
    return stamp;
}

namespace {

// The picture at exactly `size`, straight alpha; null when it cannot be read.
QImage ScaledPicture(const QString& path, QSize size)
{
    if (size.isEmpty())
        return {};
    QImage image = LoadPictureScaled(path, size);
    // The result must have exactly the size asked for: IsFresh compares the two, and a thumbnail
    // one pixel off would be decoded again at each request.
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace

QImage MakeThumbnail(const QString& path, QSize size) { return MakeThumbnail(ThumbnailKey(path), size); }

QImage MakeThumbnail(const ThumbnailKey& key, QSize size)
{
    QImage image = ScaledPicture(key.path, size);
    if (image.isNull())
        return {};
    // The module's view is made while alpha is still straight; premultiplying first would change
    // the colours it is given.
    if (key.moduleView)
        image = ModuleView(image, *key.moduleView);
    // The format the painter blits fastest.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

CThumbnailCache::CThumbnailCache(SizeRule rule, qint64 boundBytes, QObject* parent)
    : QObject(parent), m_sizeRule(rule), m_boundBytes(boundBytes)
{
    m_thumbs.setMaxCost(boundBytes);
    // Leave a core to the user-interface thread, but decode two at a time
    // even on two cores: the window thread mostly waits meanwhile.
    m_maxWorkers = std::max(2, QThread::idealThreadCount() - 1);
    m_pool.setMaxThreadCount(m_maxWorkers);
}

CThumbnailCache::~CThumbnailCache()
{
    {
        // The flag is set under the lock, so a worker sees it at its next loop test. A decode
        // already running is finished, not interrupted.
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    // Waits without the lock, because workers need it to finish, and before the members they use
    // are destroyed.
    m_pool.waitForDone();
}

QSize CThumbnailCache::PictureSize(const QString& path) { return PictureSize(path, StampOf(path)); }

QSize CThumbnailCache::PictureSize(const QString& path, const FileStamp& stamp)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_info.constFind(path);
        if (it != m_info.constEnd() && it->stamp == stamp)
            return it->pictureSize;
    }
    // The stamp was taken before the read: if the file changes meanwhile, the
    // next lookup sees a newer stamp and reads again.
    const QSize size = stamp.exists ? ReadPictureSize(path) : QSize(0, 0);
    // The header was read without the lock, so two threads can both miss and read the same path;
    // the later insert simply replaces the earlier one.
    QMutexLocker lock(&m_mutex);
    if (m_info.size() >= kMaxInfoEntries)
        m_info.clear();
    m_info.insert(path, {stamp, size});
    ++m_headerReads;
    return size;
}

bool CThumbnailCache::IsFresh(const ThumbnailKey& key, const FileStamp& stamp, QSize size) const
{
    const Thumb* thumb = m_thumbs.object(key);  // also marks it recently used
    // A null image stands for a failed decode and is fresh at every size, since another size would
    // not make the file readable. The pointer is good only while the mutex is held, as an
    // insertion may evict the entry.
    return thumb && thumb->stamp == stamp && (thumb->image.isNull() || thumb->image.size() == size);
}

QImage CThumbnailCache::Thumbnail(const ThumbnailKey& key, QSize size, bool* settled)
{
    return Thumbnail(key, StampOf(key.path), size, settled);
}

QImage CThumbnailCache::Thumbnail(const ThumbnailKey& key, const FileStamp& stamp, QSize size, bool* settled)
{
    QMutexLocker lock(&m_mutex);
    const bool fresh = IsFresh(key, stamp, size);
    // A thumbnail of another size goes too: one made at 100x80 is dropped when 120x96 is asked
    // for. There is one entry per key.
    if (!fresh)
        m_thumbs.remove(key);  // an older version of the file
    if (settled)
        *settled = fresh;
    // A null image with `settled` true means the file gave no picture; with `settled` false it has
    // yet to be requested.
    return fresh ? m_thumbs.object(key)->image : QImage();
}

CThumbnailCache::Shown CThumbnailCache::Lookup(const ThumbnailKey& key)
{
    // One stamp serves both lookups, so the picture size and the thumbnail belong to the same
    // version of the file.
    const FileStamp stamp = StampOf(key.path);
    Shown shown;
    shown.pictureSize = PictureSize(key.path, stamp);
    shown.thumbnailSize = m_sizeRule(shown.pictureSize);
    if (shown.thumbnailSize.isEmpty())
        shown.settled = true;
    else
        shown.thumbnail = Thumbnail(key, stamp, shown.thumbnailSize, &shown.settled);
    return shown;
}

// Jobs are matched by key alone, whatever their size, because the cache holds one thumbnail per
// key. Of two wishes for one key in a request, the first is kept.
bool CThumbnailCache::IsWanted(const Job& job) const
{
    if (m_inFlight.contains(job.key))
        return false;
    for (const Job& queued : m_queue)
        if (queued.key == job.key)
            return false;
    return true;
}

void CThumbnailCache::Request(const QList<Wish>& wishes)
{
    QMutexLocker lock(&m_mutex);
    if (m_stopping)
        return;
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
    // Only the shortfall is started: with 3 jobs queued, a limit of 7 and 1 worker running, 2 more
    // start. Workers are counted here rather than when they begin to run, so that a second
    // Request() does not start them twice and WaitForIdle() already sees them.
    const int wanted = std::min<int>(m_maxWorkers, static_cast<int>(m_queue.size()));
    while (m_workers < wanted) {
        ++m_workers;
        m_pool.start([this] { RunWorker(); });
    }
}

// Takes jobs from the front until the queue is empty. The lock is held for all bookkeeping and
// released around file access, decoding and the signal, so that painting does not wait for a
// decode.
void CThumbnailCache::RunWorker()
{
    QMutexLocker lock(&m_mutex);
    while (!m_stopping && !m_queue.empty()) {
        const Job job = m_queue.front();
        m_queue.pop_front();
        // Entered before the lock is released, so that a Request() arriving during the decode does
        // not queue the same key again.
        m_inFlight.append(job.key);
        lock.unlock();

        const QString& path = job.key.path;
        const FileStamp stamp = StampOf(path);
        const QSize size = job.size.isValid() ? job.size : m_sizeRule(PictureSize(path, stamp));
        lock.relock();
        // Request() checks no stamps, so a job with a given size may already be cached for this
        // version. The loop test needs the lock, which is still held at the `continue`.
        if (IsFresh(job.key, stamp, size)) {
            m_inFlight.removeOne(job.key);
            continue;
        }
        lock.unlock();
        const QImage image = stamp.exists ? MakeThumbnail(job.key, size) : QImage();

        lock.relock();
        m_inFlight.removeOne(job.key);
        ++m_decodes;
        // The cost is the image's size in bytes, so the cache's maximum cost is a memory bound.
        const qsizetype cost = image.isNull() ? kFailedEntryCost : std::max<qsizetype>(1, image.sizeInBytes());
        m_thumbs.insert(job.key, new Thumb{stamp, image}, cost);
        // The mutex is not recursive: a directly connected receiver that calls back into the cache
        // would deadlock if it were still held. The signal is emitted on a pool thread.
        lock.unlock();
        emit thumbnailReady(path);
        lock.relock();
    }
    // The lock has been held since the queue was found empty. Otherwise a Request() in between
    // could count this worker as running and leave its job with nobody to take it.
    --m_workers;
    if (m_workers == 0)
        m_idle.wakeAll();
}

void CThumbnailCache::WaitForIdle()
{
    QMutexLocker lock(&m_mutex);
    // Tested again after each wake-up, since a new Request() may have started workers before this
    // thread got the mutex back.
    while (m_workers > 0)
        m_idle.wait(&m_mutex);
}

qint64 CThumbnailCache::BoundBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_boundBytes;
}

void CThumbnailCache::SetBoundBytes(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_boundBytes = bytes;
    m_thumbs.setMaxCost(bytes);
}

qint64 CThumbnailCache::CostBytes() const
{
    QMutexLocker lock(&m_mutex);
    // The sum of the costs given at insertion: image bytes, and kFailedEntryCost for a file
    // without a picture.
    return m_thumbs.totalCost();
}

int CThumbnailCache::CachedThumbnails() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_thumbs.size());
}

int CThumbnailCache::HeaderReads() const
{
    QMutexLocker lock(&m_mutex);
    return m_headerReads;
}

int CThumbnailCache::Decodes() const
{
    QMutexLocker lock(&m_mutex);
    return m_decodes;
}
