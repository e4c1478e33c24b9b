// SPDX-License-Identifier: MIT
#include "convert/ordered_pictures.h"
#include "convert/geometry_stage.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

// Counts pictures prepared but not yet taken by the consumer.
struct Outstanding {
    std::atomic<int> now{0};
    std::atomic<int> most{0};
    void Prepared()
    {
        const int n = ++now;
        int seen = most.load();
        while (n > seen && !most.compare_exchange_weak(seen, n)) {
        }
    }
};

QStringList SamePicture(const TempDir& dir, int count)
{
    const QString p = Save(dir, QStringLiteral("p.png"), Gradient(16, 16), "PNG");
    return QStringList(count, p);
}

TEST(OrderedPictures, HandsPicturesBackInListOrderWithTheirPaths)
{
    TempDir dir;
    QStringList paths;
    for (int i = 0; i < 50; ++i)
        paths << (i % 7 == 3 ? dir.Write(QStringLiteral("x%1.png").arg(i), NotAPicture())
                             : Save(dir, QStringLiteral("p%1.png").arg(i), Gradient(1 + i, 2, i), "PNG"));
    OrderedPictures pictures(paths, [](PreparedPicture& p) { p.bytes = std::to_string(p.index); }, 4);
    PreparedPicture p;
    int expected = 0;
    while (pictures.Next(p)) {
        EXPECT_EQ(p.index, expected);
        EXPECT_EQ(p.path, paths.at(expected));
        EXPECT_EQ(p.bytes, std::to_string(expected));
        EXPECT_EQ(p.size, expected % 7 == 3 ? QSize(0, 0) : QSize(1 + expected, 2));
        ++expected;
    }
    EXPECT_EQ(expected, 50);
}

TEST(OrderedPictures, KeepsAtMostOnePicturePerThreadInFlight)
{
    TempDir dir;
    Outstanding count;
    OrderedPictures pictures(SamePicture(dir, 120), [&](PreparedPicture&) { count.Prepared(); }, 4);
    PreparedPicture p;
    int taken = 0;
    while (pictures.Next(p)) {
        --count.now;
        ++taken;
        QThread::usleep(200);  // a slow writer lets the decoders run ahead as far as they may
    }
    EXPECT_EQ(taken, 120);
    // Next starts the following picture before it returns, so the one being
    // handed out may be counted beside a full window.
    EXPECT_LE(count.most.load(), std::max(2, QThread::idealThreadCount()) + 1);
}

TEST(OrderedPictures, PicturesOverTheMemoryBudgetArePreparedOneAtATime)
{
    TempDir dir;
    Outstanding count;
    // 16 × 16 pixels at this cost each exceed the budget alone.
    const uint64_t cost = OrderedPictures::kBudgetBytes / 256 + 1;
    OrderedPictures pictures(SamePicture(dir, 30), [&](PreparedPicture&) { count.Prepared(); }, cost);
    PreparedPicture p;
    while (pictures.Next(p)) {
        --count.now;
        QThread::usleep(200);
    }
    // The picture handed out and the one started in its place; never more.
    EXPECT_LE(count.most.load(), 2);
}

TEST(OrderedPictures, AsksEachPicturesCostOnceEvenWhileItWaitsForRoom)
{
    TempDir dir;
    const QStringList paths = SamePicture(dir, 12);
    std::vector<int> asked(static_cast<size_t>(paths.size()), 0);
    // Each picture alone fills the budget, so every one waits for room.
    OrderedPictures pictures(
        paths, {}, [&](int i) { ++asked[static_cast<size_t>(i)]; return uint64_t{100}; }, PictureLimits{4, 100});
    PreparedPicture p;
    int taken = 0;
    while (pictures.Next(p))
        ++taken;
    EXPECT_EQ(taken, 12);
    EXPECT_EQ(asked, std::vector<int>(12, 1));
}

TEST(OrderedPictures, StoppingEarlyWaitsForThePicturesInFlight)
{
    TempDir dir;
    std::atomic<int> prepared{0};
    {
        OrderedPictures pictures(SamePicture(dir, 40), [&](PreparedPicture&) { ++prepared; }, 4);
        PreparedPicture p;
        ASSERT_TRUE(pictures.Next(p));
    }  // no picture may still be running against the gone preparer
    EXPECT_LT(prepared.load(), 40);
    EXPECT_GE(prepared.load(), 1);
}

TEST(FitsIndexOffsets, RefusesFourGibibytesAndMore)
{
    EXPECT_TRUE(FitsIndexOffsets(0));
    EXPECT_TRUE(FitsIndexOffsets(0xFFFFFFFFull));
    EXPECT_FALSE(FitsIndexOffsets(0x100000000ull));
    EXPECT_FALSE(FitsIndexOffsets(30000000000ull));
}

// A preparer that takes quarter turns sees each such picture as decoded with
// the turn it owes; one whose turn it took comes out with no image, one it
// left comes out turned, as without the hand-over. A half turn is done
// before the preparer, as always.
TEST(OrderedPictures, APreparerTakingTurnsGetsThePictureAsDecoded)
{
    TempDir dir;
    QStringList paths;
    std::vector<QImage> images;
    for (int i = 0; i < 12; ++i) {
        images.push_back(Gradient(5 + i, 3, i));
        paths << Save(dir, QStringLiteral("p%1.png").arg(i), images.back(), "PNG");
    }
    for (const Rotation rotation : {Rotation::Cw90, Rotation::Cw270, Rotation::Cw180}) {
        SCOPED_TRACE(static_cast<int>(rotation));
        const ConversionOptions options = conversion_fixtures::Turned(rotation, Mirror::Vertical);
        const Orientation o = GeometryOf(options);
        std::vector<QSize> seen(images.size());
        std::vector<Orientation> owed(images.size());
        OrderedPictures pictures(
            paths,
            [&](PreparedPicture& p) {
                seen[static_cast<size_t>(p.index)] = p.image.size();
                owed[static_cast<size_t>(p.index)] = p.turn;
                if (p.index % 2 == 0)
                    p.turn = Orientation();  // taken: its bytes would be made here
            },
            [](int) { return uint64_t{1}; }, PictureLimits{4, 1ull << 30}, options);
        pictures.LeaveTurnsToPreparer();
        PreparedPicture p;
        while (pictures.Next(p)) {
            const auto i = static_cast<size_t>(p.index);
            const QImage turned = Oriented(images[i], o);
            EXPECT_EQ(p.size, turned.size()) << i;
            EXPECT_EQ(p.turn, Orientation()) << i;
            if (!o.SwapsSides()) {
                EXPECT_EQ(owed[i], Orientation()) << i;
                EXPECT_EQ(seen[i], turned.size()) << i;
                EXPECT_EQ(p.image.convertToFormat(QImage::Format_ARGB32), turned) << i;
                continue;
            }
            EXPECT_EQ(owed[i], o) << i;
            EXPECT_EQ(seen[i], images[i].size()) << i;
            if (i % 2 == 0)
                EXPECT_TRUE(p.image.isNull()) << i;
            else
                EXPECT_EQ(p.image.convertToFormat(QImage::Format_ARGB32), turned) << i;
        }
    }
}

// Every picture has an encoder of its own: with options the bytes do not
// depend on how many pictures are prepared at once.
TEST(OrderedPictures, OptionsGiveTheSameBytesWithOneOrManyPicturesInFlight)
{
    using namespace conversion_fixtures;
    TempDir dir;
    QStringList paths;
    std::vector<QImage> images;
    for (int i = 0; i < 24; ++i) {
        images.push_back(Varied(20 + i, 9 + i % 4, i));
        paths << Save(dir, QStringLiteral("p%1.png").arg(i), images.back(), "PNG");
    }
    const Conversion settings = Settings(PixelFormat::Rgb565, Dithering::Diffusion, 0x102030);
    const auto encodeAll = [&](int window) {
        std::vector<std::string> out;
        OrderedPictures pictures(
            paths,
            [settings](PreparedPicture& p) {
                p.bytes.resize(ConvertedSize(p.image.width(), p.image.height(), settings.format));
                EncodeImage(p.image, settings, reinterpret_cast<uint8_t*>(p.bytes.data()));
            },
            [](int) { return uint64_t{1}; }, PictureLimits{window, 1ull << 30});
        PreparedPicture picture;
        while (pictures.Next(picture))
            out.push_back(picture.bytes);
        return out;
    };
    const std::vector<std::string> one = encodeAll(1);
    ASSERT_EQ(one.size(), images.size());
    for (size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(QByteArray::fromStdString(one[i]), WithRules(images[i], settings)) << i;
    for (int window : {2, 8, 24})
        EXPECT_EQ(encodeAll(window), one) << window;
}

}  // namespace
