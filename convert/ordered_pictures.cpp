// SPDX-License-Identifier: MIT
#include "convert/ordered_pictures.h"

#include "convert/geometry_stage.h"
#include "convert/image_services.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <new>
#include <system_error>

namespace {

PreparedPicture Prepare(int index, const QString& path, const PicturePreparer& preparer,
                        const ConversionOptions& options, bool preparerTurns, QImage image, std::string bytes,
                        QImage spare)
{
    PreparedPicture picture;
    picture.index = index;
    picture.path = path;
    // After a quarter turn the picture handed out was the turned one: the
    // memory decoded into before is the spare.
    const bool turns = !spare.isNull();
    picture.image = std::move(turns ? spare : image);
    picture.spare = std::move(turns ? image : spare);
    picture.bytes = std::move(bytes);
    picture.bytes.clear();  // keeps its storage
    try {
        Orientation exif;
        if (DecodePicture(path, picture.image, options.autoOrient ? &exif : nullptr)) {
            const Orientation geometry = GeometryOf(options, exif);
            if (preparerTurns && preparer && geometry.SwapsSides())
                picture.turn = geometry;
            else
                ApplyGeometry(picture.image, options, exif, picture.spare);
            picture.size = picture.turn.Apply(picture.image.size());
        }
        const bool turnLeft = !picture.turn.IsNone();
        if (preparer)
            preparer(picture);
        if (!picture.turn.IsNone()) {
            // The preparer needs the turned picture handed out: turned here
            // (unless it dropped it).
            const bool held = !picture.image.isNull();
            if (held) {
                OrientInto(picture.image, picture.turn, picture.spare);
                std::swap(picture.image, picture.spare);
            }
            picture.turn = Orientation();
            if (held && picture.image.isNull())
                throw std::bad_alloc();
        } else if (turnLeft) {
            // Its bytes are made: the memory decoded into goes back as the
            // spare, as after a turn here.
            picture.spare = std::move(picture.image);
            picture.image = QImage();
        }
    } catch (const std::bad_alloc&) {
        picture.image = QImage();
        picture.spare = QImage();
        picture.bytes = std::string();
        picture.failure = ExportFailure::Memory;
        picture.error = QCoreApplication::translate("convert", "内存不足，无法转换图片 %1！").arg(path);
    }
    return picture;
}

}  // namespace

OrderedPictures::OrderedPictures(QStringList paths, PicturePreparer preparer, uint64_t bytesPerPixel,
                                 const ConversionOptions& options)
    : OrderedPictures(std::move(paths), std::move(preparer), PictureCost(),
                      PictureLimits{std::max(2, QThread::idealThreadCount()), kBudgetBytes}, options)
{
    m_cost = [this, bytesPerPixel](int i) { return HeaderCost(m_paths.at(i), bytesPerPixel, m_options); };
}

OrderedPictures::OrderedPictures(QStringList paths, PicturePreparer preparer, PictureCost cost, PictureLimits limits,
                                 const ConversionOptions& options)
    : m_paths(std::move(paths)), m_preparer(std::move(preparer)), m_options(options), m_cost(std::move(cost)),
      m_limits(limits)
{
    m_limits.window = std::max(1, m_limits.window);
}

OrderedPictures::~OrderedPictures()
{
    for (InFlight& f : m_inFlight)
        f.result.wait();
}

uint64_t OrderedPictures::HeaderCost(const QString& path, uint64_t bytesPerPixel, const ConversionOptions& options)
{
    const QSize header = ReadPictureHeaderSize(path);
    if (!header.isValid())
        return 0;
    // Turns and mirrors keep the area, whatever the EXIF orientation; a
    // quarter turn holds the picture twice (see ApplyGeometry).
    const QSize size = StoredSize(header, options);
    const bool quarter = options.autoOrient || options.rotation == Rotation::Cw90 || options.rotation == Rotation::Cw270;
    return static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(size.height()) *
           (bytesPerPixel + (quarter ? 4 : 0));
}

uint64_t OrderedPictures::Workspace::Bytes() const
{
    return static_cast<uint64_t>(image.sizeInBytes()) + bytes.capacity() + static_cast<uint64_t>(spare.sizeInBytes());
}

void OrderedPictures::Recycle(PreparedPicture& done)
{
    Workspace space{std::move(done.image), std::move(done.bytes), std::move(done.spare)};
    done.image = QImage();
    done.bytes = std::string();
    done.text = std::string();
    done.spare = QImage();
    // Only memory of its own can be decoded into again.
    if (!space.image.isDetached())
        space.image = QImage();
    if (!space.spare.isDetached())
        space.spare = QImage();
    if (m_next >= Count() || space.Bytes() == 0)
        return;  // nothing left to decode into it
    m_idleBytes += space.Bytes();
    m_idle.push_back(std::move(space));
}

OrderedPictures::Workspace OrderedPictures::TakeWorkspace(uint64_t cost)
{
    Workspace space;
    if (!m_idle.empty()) {
        space = std::move(m_idle.back());
        m_idle.pop_back();
        m_idleBytes -= space.Bytes();
    }
    // What waits idle stays within the budget with what is in flight.
    while (!m_idle.empty() && m_inFlightCost + cost + m_idleBytes > m_limits.budgetBytes) {
        m_idleBytes -= m_idle.front().Bytes();
        m_idle.pop_front();
    }
    return space;
}

void OrderedPictures::Launch()
{
    while (m_next < Count() && static_cast<int>(m_inFlight.size()) < m_limits.window) {
        if (!m_nextCost)
            m_nextCost = m_cost ? m_cost(m_next) : 0;
        const uint64_t cost = *m_nextCost;
        if (!m_inFlight.empty() && m_inFlightCost + cost > m_limits.budgetBytes)
            break;
        m_nextCost.reset();
        const int index = m_next++;
        Workspace space = TakeWorkspace(cost);
        InFlight slot;
        slot.cost = cost;
        try {
            slot.result = std::async(std::launch::async, &Prepare, index, m_paths.at(index), m_preparer, m_options,
                                     m_preparerTurns, std::move(space.image), std::move(space.bytes),
                                     std::move(space.spare));
        } catch (const std::system_error&) {
            // No thread to be had: prepare it here, in order all the same
            // (the workspace may have gone with the failed launch).
            std::promise<PreparedPicture> done;
            done.set_value(Prepare(index, m_paths.at(index), m_preparer, m_options, m_preparerTurns,
                                   std::move(space.image), std::move(space.bytes), std::move(space.spare)));
            slot.result = done.get_future();
        }
        m_inFlightCost += cost;
        m_inFlight.push_back(std::move(slot));
    }
}

bool OrderedPictures::Next(PreparedPicture& out)
{
    Recycle(out);
    Launch();
    if (m_inFlight.empty())
        return false;
    InFlight front = std::move(m_inFlight.front());
    m_inFlight.pop_front();
    out = front.result.get();
    m_inFlightCost -= front.cost;
    // Start the following pictures before the caller takes this one further.
    Launch();
    return true;
}
