#pragma once
#include "convert/export_result.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <string>

// One picture of a list, as a pool thread has prepared it.
struct PreparedPicture {
    int index = 0;
    QString path;
    QSize size{0, 0};    // (0, 0) when the picture cannot be read
    QImage image;        // left here by the preparer when the consumer needs it
    std::string bytes;   // what the preparer made of the picture
    // Set when preparing failed; the export stops at this picture.
    ExportFailure failure = ExportFailure::None;
    QString error;
};

// Runs on a pool thread after the picture is decoded (image null when it could
// not be read); fills `bytes` and may drop `image` to save memory.
using PicturePreparer = std::function<void(PreparedPicture&)>;

// Decodes the pictures of a list on a pool of threads while handing them back
// strictly in list order. Only a bounded number are in flight at once (at
// most one per core, and within a memory budget), so memory stays bounded
// whatever the list length; a picture too large for the budget is prepared
// alone.
class OrderedPictures {
public:
    // `bytesPerPixel`: what one pixel of a prepared picture costs in memory
    // (decoded plus made), for the budget.
    OrderedPictures(QStringList paths, PicturePreparer preparer, uint64_t bytesPerPixel);
    ~OrderedPictures();  // waits for pictures still being prepared
    OrderedPictures(const OrderedPictures&) = delete;
    OrderedPictures& operator=(const OrderedPictures&) = delete;

    int Count() const { return static_cast<int>(m_paths.size()); }
    // The next picture in list order; false when all have been handed out.
    bool Next(PreparedPicture& out);

    static constexpr uint64_t kBudgetBytes = 256ull << 20;

private:
    struct InFlight {
        std::future<PreparedPicture> result;
        uint64_t cost = 0;
    };
    void Launch();

    QStringList m_paths;
    PicturePreparer m_preparer;
    uint64_t m_bytesPerPixel;
    int m_window;
    int m_next = 0;
    uint64_t m_inFlightCost = 0;
    std::deque<InFlight> m_inFlight;
    QThreadPool m_pool;
};
