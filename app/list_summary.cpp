// SPDX-License-Identifier: MIT
#include "app/list_summary.h"

#include "app/conversion_texts.h"
#include "convert/pixel_encoding.h"
#include "pictures/thumbnail_provider.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Counts the list in two passes on worker threads. Update gives each request a new generation
// number and starts a count from the headers; that count posts its result and then starts the
// decoding check, which counts again and posts the final one. The workers use their own copies of
// the paths and settings and compare generations as they go, so an outdated count ends early. Post
// brings results back to the object's own thread, where the text, the timer and the flags are
// changed.
constexpr int kCheckNiceness = 10;

}  // namespace

ListSummary::ListSummary(ThumbnailProvider& provider, QObject* parent) : QObject(parent), m_provider(provider)
{
    // Found out elsewhere (a thumbnail, the preview): counted again, after
    // the count under way (which may or may not have seen it).
    connect(&m_provider, &ThumbnailProvider::pictureUnreadable, this, [this](const QString& path) {
        if (!m_paths.contains(path))
            return;
        // Starting over at each signal would throw away the running count every time. The flag
        // gathers them all into one recount, begun when the last result arrives.
        if (m_counting)
            m_recount = true;
        else
            Update(m_paths, m_settings);
    });
    // One thread each, so the counts of a pool run one after another; an outdated one soon returns
    // and makes room for the next.
    m_pool.setMaxThreadCount(1);
    m_checkPool.setMaxThreadCount(1);
    m_patience.setSingleShot(true);
    m_patience.setInterval(kPatienceMs);
    connect(&m_patience, &QTimer::timeout, this,
            [this] { SetText(tr("共 %n 张图片，正在计算转换后的大小…", nullptr, m_pendingCount)); });
    m_text = SummaryText(0, 0, 0, PixelFormat::Rgb565);
}

ListSummary::~ListSummary()
{
    ++m_generation;  // the workers stop at their next picture
    // This pool goes first because its work starts work in the other: waited for the other way
    // round, a check could still start after its pool was found idle.
    m_pool.waitForDone();
    m_checkPool.waitForDone();
}

QString ListSummary::SummaryText(int count, int unreadable, uint64_t bytes, PixelFormat depth)
{
    return SummaryText(count, unreadable, bytes, Conversion(depth));
}

QString ListSummary::SummaryText(int count, int unreadable, uint64_t bytes, const Conversion& settings)
{
    const PixelFormat depth = settings.format;
    QString text = tr("共 %n 张图片，%1位转换后 %2 字节", nullptr, count).arg(BitsPerPixel(depth)).arg(bytes);
    if (unreadable > 0)
        text += tr("（%1 张无法读取）").arg(unreadable);
    return text + OptionWords(settings.options);
}

void ListSummary::Update(const QStringList& paths, PixelFormat depth)
{
    Update(paths, Conversion(depth));
}

void ListSummary::Update(const QStringList& paths, const Conversion& settings)
{
    // From here on, work holding an older number finds a mismatch and gives up.
    const int generation = ++m_generation;
    m_paths = paths;
    m_settings = settings;
    m_counting = true;
    m_recount = false;
    m_pendingCount = static_cast<int>(paths.size());
    // Starting again restarts the interval, so requests in quick succession do not bring up the
    // counting text.
    m_patience.start();
    m_pool.start([this, generation, paths, settings] {
        uint64_t headerBytes = 0;
        const QString fromHeaders = Count(paths, settings, generation, headerBytes);
        // Empty only when a newer request came; a list without pictures still gives a text.
        if (fromHeaders.isEmpty())
            return;
        Post(generation, fromHeaders, headerBytes, false);
        m_checkPool.start([this, generation, paths, settings] {
            // Decoding may take long on a large list: the gallery's own
            // thumbnails go first. (A thread may lower its priority, not
            // raise it again: this pool's threads do nothing else.)
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kCheckNiceness);
            for (const QString& path : paths) {
                if (m_generation != generation)
                    return;
                // The result is not used here: the provider learns from it, and the second Count
                // then gets an empty size for a picture that does not decode.
                m_provider.Decodes(path);
            }
            uint64_t decodedBytes = 0;
            if (const QString decoded = Count(paths, settings, generation, decodedBytes); !decoded.isEmpty())
                Post(generation, decoded, decodedBytes, true);
        });
    });
}

QString ListSummary::Count(const QStringList& paths, const Conversion& settings, int generation,
                           uint64_t& bytes)
{
    bytes = 0;
    int unreadable = 0;
    for (const QString& path : paths) {
        if (m_generation != generation)
            return {};  // a newer list is being counted
        const QSize size = m_provider.StoredSize(path, settings.options);
        // An unreadable picture adds no bytes but stays in the total: of 3 pictures with one
        // unreadable, the text says 3 and 1, and the bytes are those of the other 2.
        if (size.isEmpty())
            ++unreadable;
        else
            bytes += ConvertedSize(size.width(), size.height(), settings.format);
    }
    return SummaryText(static_cast<int>(paths.size()), unreadable, bytes, settings);
}

void ListSummary::Post(int generation, const QString& text, uint64_t bytes, bool last)
{
    // Called on a worker thread, while the timer and the members below belong to the object's
    // thread; hence the queued call.
    QMetaObject::invokeMethod(
        this,
        [this, generation, text, bytes, last] {
            // Compared again on arrival, as Update may have run while the call was queued.
            if (m_generation != generation)
                return;
            m_patience.stop();
            SetText(text);
            emit bytesChanged(bytes);
            if (!last)
                return;
            // Not reached by the header result: the count stays under way during the check, so a
            // picture found unreadable then sets m_recount instead of calling Update, which would
            // stop the check.
            m_counting = false;
            if (m_recount)
                Update(m_paths, m_settings);
        },
        Qt::QueuedConnection);
}

void ListSummary::WaitForIdle()
{
    m_pool.waitForDone();  // a count from the headers starts the check of its pictures
    m_checkPool.waitForDone();
}

void ListSummary::SetText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}
