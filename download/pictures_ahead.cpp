/*
 * Decodes pictures on helper threads and hands them to one consumer in list order. Next tops up a
 * queue of futures through Launch, waits for the oldest, then tops up again, so decoding overlaps
 * with the consumer's work. The queue and its running cost belong to the consumer's side and need
 * no lock: a helper gets its own copies of index, path and depth and answers only through its
 * future.
 */
#include "download/pictures_ahead.h"

#include "convert/image_services.h"
#include "convert/pixel_encoding.h"

#include <QImageReader>
#include <new>

namespace {

// Running out of memory still yields a result, so the consumer gets an entry for that path too.
// Its size is (0, 0) if decoding ran out, but already set if the encode buffer did.
PictureAhead Prepare(int index, const QString& path, int depth)
{
    PictureAhead picture;
    picture.index = index;
    try {
        const QImage image = LoadPicture(path);
        if (image.isNull())
            return picture;
        picture.size = image.size();
        if (depth >= 0) {
            picture.bytes.resize(ConvertedSize(static_cast<uint64_t>(image.width()),
                                               static_cast<uint64_t>(image.height()), depth));
            EncodeImage(image, depth, reinterpret_cast<uint8_t*>(picture.bytes.data()));
        }
    } catch (const std::bad_alloc&) {
        picture.bytes = std::string();
        picture.outOfMemory = true;
    }
    return picture;
}

}  // namespace

CPicturesAhead::CPicturesAhead(QStringList paths, int encodeDepth, std::function<uint64_t(int)> cost, int window,
                               uint64_t budgetBytes)
    : m_paths(std::move(paths)), m_depth(encodeDepth), m_cost(std::move(cost)), m_window(std::max(1, window)),
      m_budget(budgetBytes)
{
}

CPicturesAhead::~CPicturesAhead()
{
    for (InFlight& f : m_inFlight)
        f.result.wait();
}

uint64_t CPicturesAhead::HeaderCost(const QString& path, uint64_t bytesPerPixel)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return 0;
    return static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(size.height()) * bytesPerPixel;
}

void CPicturesAhead::Launch()
{
    while (m_next < m_paths.size() && static_cast<int>(m_inFlight.size()) < m_window) {
        const uint64_t cost = m_cost ? m_cost(m_next) : 0;
        // An empty queue takes any cost, or a picture above the budget would block the list for
        // good. With budget 100, window 3 and costs 60, 50, 20, the second waits until the first
        // is taken, then goes with the third (70).
        if (!m_inFlight.empty() && m_inFlightCost + cost > m_budget)
            break;
        const int index = m_next++;
        InFlight slot;
        slot.cost = cost;
        try {
            slot.result = std::async(std::launch::async, &Prepare, index, m_paths.at(index), m_depth);
        } catch (const std::system_error&) {
            // No thread to be had: prepare it here, in order all the same.
            std::promise<PictureAhead> done;
            done.set_value(Prepare(index, m_paths.at(index), m_depth));
            slot.result = done.get_future();
        }
        m_inFlightCost += cost;
        m_inFlight.push_back(std::move(slot));
    }
}

bool CPicturesAhead::Next(PictureAhead& out)
{
    Launch();
    // Launch starts at least one picture when none is in flight and paths remain, so an empty
    // queue here means the end of the list.
    if (m_inFlight.empty())
        return false;
    InFlight front = std::move(m_inFlight.front());
    m_inFlight.pop_front();
    out = front.result.get();
    m_inFlightCost -= front.cost;
    // The following pictures are decoded while the caller sends this one.
    Launch();
    return true;
}
