#pragma once
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <string>

// One picture of the download, decoded (and encoded, in the data phase) on
// a helper thread.
struct PictureAhead {
    int index = 0;
    QSize size{0, 0};    // (0, 0) when the picture cannot be read
    std::string bytes;   // the encoded pixels, when asked for
    bool outOfMemory = false;
};

// Decodes the pictures of a list a few at a time ahead of the consumer and
// hands them out strictly in list order. At most `window` pictures are in
// flight, and no more than `budgetBytes` of estimated working memory beyond
// the first, so memory is bounded by a few pictures whatever the list
// length, while decoding still keeps ahead of the USB link.
class CPicturesAhead {
public:
    // `encodeDepth` < 0: sizes only. `cost(i)`: estimated working memory of
    // picture i.
    CPicturesAhead(QStringList paths, int encodeDepth, std::function<uint64_t(int)> cost, int window,
                   uint64_t budgetBytes);
    ~CPicturesAhead();  // waits for the pictures still in flight
    CPicturesAhead(const CPicturesAhead&) = delete;
    CPicturesAhead& operator=(const CPicturesAhead&) = delete;

    bool Next(PictureAhead& out);

    // Working memory of a picture from its header only; 0 when unknown.
    static uint64_t HeaderCost(const QString& path, uint64_t bytesPerPixel);

private:
    struct InFlight {
        std::future<PictureAhead> result;
        uint64_t cost;
    };
    void Launch();

    QStringList m_paths;
    int m_depth;
    std::function<uint64_t(int)> m_cost;
    int m_window;
    uint64_t m_budget;
    int m_next = 0;
    uint64_t m_inFlightCost = 0;
    std::deque<InFlight> m_inFlight;
};
