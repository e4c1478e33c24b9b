// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion_options.h"
#include "convert/export_result.h"
#include "convert/orientation.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <string>

// One picture of a list, as a helper thread has prepared it.
struct PreparedPicture {
    int index = 0;
    QString path;
    QSize size{0, 0};    // (0, 0) when the picture cannot be read
    QImage image;        // as decoded (any format; see DecodePicture), through the geometry stage
    std::string bytes;   // what the preparer made of the picture (empty when it starts)
    std::string text;    // a second thing it made, for a consumer writing two files (empty when it starts)
    // Memory a quarter turn left over (see ApplyGeometry), for the next picture.
    QImage spare;
    // Only for a preparer that takes quarter turns (see
    // OrderedPictures::LeaveTurnsToPreparer): the turn the geometry stage
    // still owes `image` while the preparer runs. The preparer clears it once
    // it has made the turned picture's bytes; otherwise the turn is done
    // after it, before the picture is handed out.
    Orientation turn;
    // Set when preparing failed; the consumer stops at this picture.
    ExportFailure failure = ExportFailure::None;
    QString error;
};

// Runs on a helper thread after the picture is decoded (image null when it
// could not be read); fills `bytes` and may drop `image` to save memory.
// The image and the bytes' storage come back for the next pictures (see
// Next), so leaving them in place is cheaper than dropping them.
using PicturePreparer = std::function<void(PreparedPicture&)>;
// Estimated working memory of the picture at a list position.
using PictureCost = std::function<uint64_t(int)>;

// How far the decoding may run ahead of the consumer.
struct PictureLimits {
    int window = 1;            // pictures in flight at most
    uint64_t budgetBytes = 0;  // estimated memory in flight, beyond the first picture
};

// Decodes the pictures of a list on helper threads while handing them back
// strictly in list order. Only a bounded number are in flight at once (at
// most `window`, and within a memory budget), so memory stays bounded
// whatever the list length; a picture too large for the budget is prepared
// alone. When no thread can be had, a picture is prepared on the caller's.
//
// The memory of a picture handed out (its image and bytes) is taken back by
// the next call of Next and decoded into again, so that equally sized
// pictures fault their memory in once per picture in flight, not once per
// picture. What is kept idle counts against the budget with the pictures in
// flight and is released first when room is short.
class OrderedPictures {
public:
    // The exports' limits (one picture per core within kBudgetBytes), with
    // the cost taken from each header: `bytesPerPixel` is what one pixel of
    // a prepared picture costs in memory (decoded plus made).
    // Each decoded picture goes through the geometry stage with `options`
    // before it is prepared.
    OrderedPictures(QStringList paths, PicturePreparer preparer, uint64_t bytesPerPixel,
                    const ConversionOptions& options = {});
    OrderedPictures(QStringList paths, PicturePreparer preparer, PictureCost cost, PictureLimits limits,
                    const ConversionOptions& options = {});
    ~OrderedPictures();  // waits for pictures still being prepared
    OrderedPictures(const OrderedPictures&) = delete;
    OrderedPictures& operator=(const OrderedPictures&) = delete;

    // Hands the preparer quarter-turned pictures as decoded, with the turn
    // in PreparedPicture::turn, so that one that encodes them turned needs
    // no turned copy. A picture whose turn the preparer took is handed out
    // with no image. Before the first Next.
    void LeaveTurnsToPreparer() { m_preparerTurns = true; }

    int Count() const { return static_cast<int>(m_paths.size()); }
    // The next picture in list order; false when all have been handed out.
    // What `out` held before (image, bytes) is taken back for reuse.
    bool Next(PreparedPicture& out);

    // Working memory of a picture from its header only, at its size once
    // through the geometry stage (with the turned copy of a quarter turn);
    // 0 when unknown.
    static uint64_t HeaderCost(const QString& path, uint64_t bytesPerPixel, const ConversionOptions& options);

    static constexpr uint64_t kBudgetBytes = 256ull << 20;

private:
    struct InFlight {
        std::future<PreparedPicture> result;
        uint64_t cost = 0;
    };
    // Memory of a picture done with, for the next one to decode into.
    struct Workspace {
        QImage image;
        std::string bytes;
        QImage spare;
        uint64_t Bytes() const;
    };
    void Launch();
    void Recycle(PreparedPicture& done);
    Workspace TakeWorkspace(uint64_t cost);

    QStringList m_paths;
    PicturePreparer m_preparer;
    ConversionOptions m_options;
    PictureCost m_cost;
    PictureLimits m_limits;
    bool m_preparerTurns = false;
    int m_next = 0;
    // Cost of picture m_next once asked, kept while it waits for room, so
    // that its header is read once however often Launch finds no room.
    std::optional<uint64_t> m_nextCost;
    uint64_t m_inFlightCost = 0;
    std::deque<InFlight> m_inFlight;
    std::deque<Workspace> m_idle;
    uint64_t m_idleBytes = 0;
};
