// SPDX-License-Identifier: MIT
// Caption lines as the gallery lays them out, read from the text items that
// reach a recording paint engine: independent of the font's metrics.
#include "tests/gallery/gallery_fixture.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <vector>

namespace {

struct DrawnLine {
    QString text;
    qreal left;
    qreal right;
    qreal y;
};

class TextRecorder : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QPointF at = m_transform.map(p);
        lines.push_back({item.text(), at.x(), at.x() + item.width(), at.y()});
    }
    // Everything else leaves no trace.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    Type type() const override { return User; }

    std::vector<DrawnLine> lines;

private:
    QTransform m_transform;
};

// A device of the widget's size and resolution that only records text.
class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(const QWidget& like) : m_like(like) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<DrawnLine>& Lines() const { return m_engine.lines; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_like.width();
        case PdmHeight: return m_like.height();
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_like.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_like.logicalDpiY();
        case PdmWidthMM: return m_like.widthMM();
        case PdmHeightMM: return m_like.heightMM();
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    const QWidget& m_like;
    mutable TextRecorder m_engine;
};

class GalleryCaption : public ::testing::Test {
protected:
    void SetUp() override { gallery = ShownGallery({450, 400}); }
    // The text items drawn for one picture of `w` × `h` named `name`.png,
    // in drawing order: its number, then its caption's lines.
    std::vector<DrawnLine> DrawnText(const QString& name, int w, int h)
    {
        gallery->List().Add(WritePicture(dir, name + QStringLiteral(".png"), w, h));
        gallery->UpdateLayout();
        PaintSettled(*gallery);
        TextDevice device(*gallery->viewport());
        gallery->viewport()->render(&device);
        return device.Lines();
    }
    // The caption's lines only.
    std::vector<DrawnLine> CaptionLines(const QString& name, int w, int h)
    {
        std::vector<DrawnLine> lines = DrawnText(name, w, h);
        EXPECT_FALSE(lines.empty());
        if (!lines.empty())
            lines.erase(lines.begin());
        return lines;
    }
    static QString Joined(const std::vector<DrawnLine>& lines)
    {
        QString all;
        for (const DrawnLine& l : lines)
            all += l.text;
        return all;
    }
    TempDir dir;
    std::unique_ptr<TestGallery> gallery;
};

// A 30 × 130 picture: image rectangle and caption x 60 to 90. A name far
// wider than that is broken inside its word, every line within the caption,
// from the name's beginning on; the second and last line ends in "…". Both
// lie whole inside the cell (150 high), over the picture's bottom.
TEST_F(GalleryCaption, WordWiderThanTheCaptionIsBrokenInsideAndEndsInAnEllipsis)
{
    const QString name = QStringLiteral("a_very_long_picture_name_from_the_camera");
    const std::vector<DrawnLine> lines = CaptionLines(name, 30, 130);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_TRUE(lines[1].text.endsWith(QStringLiteral("…"))) << lines[1].text.toStdString();
    const QString shown = Joined(lines).chopped(1);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(name.startsWith(shown)) << shown.toStdString();
    for (const DrawnLine& l : lines) {
        EXPECT_GE(l.left, 60 - 0.5) << l.text.toStdString();
        EXPECT_LE(l.right, 90 + 0.5) << l.text.toStdString();
        EXPECT_GT(l.y, 75);
        EXPECT_LT(l.y, 150);  // the baseline; the descent below it stays in the cell
    }
}

// Each picture shows its number (its position, as the module knows it) at
// the top left of its cell.
TEST_F(GalleryCaption, TheNumberIsDrawnFirstAtTheCellsTopLeft)
{
    const std::vector<DrawnLine> drawn = DrawnText(QStringLiteral("logo"), 130, 130);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].text, QStringLiteral("0"));
    EXPECT_LT(drawn[0].left, 15);
    EXPECT_LT(drawn[0].y, 25);
}

// Words that fit on a line are not broken: the break comes at the space.
TEST_F(GalleryCaption, WordsThatFitWrapAtTheirBoundary)
{
    const QString first = QStringLiteral("mmmmmmmmmm");
    const QString second = QStringLiteral("nnnnnnnnnn");
    const std::vector<DrawnLine> lines = CaptionLines(first + u' ' + second, 130, 130);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.trimmed(), first);
    EXPECT_EQ(lines[1].text.trimmed(), second);
}

TEST_F(GalleryCaption, ShortNameIsOneCentredLine)
{
    const std::vector<DrawnLine> lines = CaptionLines(QStringLiteral("logo"), 130, 130);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QStringLiteral("logo"));
    EXPECT_NEAR((lines[0].left + lines[0].right) / 2, 75.0, 1.0);
}

}  // namespace
