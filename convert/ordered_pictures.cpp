#include "convert/ordered_pictures.h"

#include "convert/image_services.h"

#include <QImageReader>
#include <QThread>
#include <memory>

namespace {

// The size from the header only, for the memory budget; 0 when unknown.
uint64_t HeaderPixels(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return 0;
    return static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(size.height());
}

}  // namespace

OrderedPictures::OrderedPictures(QStringList paths, PicturePreparer preparer, uint64_t bytesPerPixel)
    : m_paths(std::move(paths)),
      m_preparer(std::move(preparer)),
      m_bytesPerPixel(bytesPerPixel),
      m_window(std::max(2, QThread::idealThreadCount()))
{
    m_pool.setMaxThreadCount(m_window);
}

OrderedPictures::~OrderedPictures()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void OrderedPictures::Launch()
{
    while (m_next < Count() && static_cast<int>(m_inFlight.size()) < m_window) {
        const QString path = m_paths.at(m_next);
        const uint64_t cost = HeaderPixels(path) * m_bytesPerPixel;
        if (!m_inFlight.empty() && m_inFlightCost + cost > kBudgetBytes)
            break;
        auto promise = std::make_shared<std::promise<PreparedPicture>>();
        InFlight slot;
        slot.result = promise->get_future();
        slot.cost = cost;
        m_inFlight.push_back(std::move(slot));
        m_inFlightCost += cost;
        const int index = m_next++;
        m_pool.start([promise, index, path, preparer = m_preparer]() {
            PreparedPicture picture;
            picture.index = index;
            picture.path = path;
            try {
                picture.image = LoadPicture(path);
                if (!picture.image.isNull())
                    picture.size = picture.image.size();
                if (preparer)
                    preparer(picture);
            } catch (const std::bad_alloc&) {
                picture.image = QImage();
                picture.bytes = std::string();
                picture.failure = ExportFailure::Memory;
                picture.error = QStringLiteral("Not enough memory to convert %1.").arg(path);
            }
            promise->set_value(std::move(picture));
        });
    }
}

bool OrderedPictures::Next(PreparedPicture& out)
{
    Launch();
    if (m_inFlight.empty())
        return false;
    InFlight front = std::move(m_inFlight.front());
    m_inFlight.pop_front();
    out = front.result.get();
    m_inFlightCost -= front.cost;
    // Start the following pictures before the caller writes this one.
    Launch();
    return true;
}
