// SPDX-License-Identifier: MIT
#include "app/preview_window.h"

#include "app/conversion_texts.h"
#include "app/pixel_view.h"
#include "convert/geometry_stage.h"
#include "convert/image_services.h"
#include "convert/module_view.h"
#include "convert/orientation.h"
#include "convert/pixel_encoding.h"
#include "pictures/thumbnail_provider.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr double kZoomFactors[] = {1.0, 1.0, 2.0, 4.0};  // by ZoomChoice; Fit is worked out

// One pane's scroll bar follows the other's, so that both show the same spot.
void Couple(QScrollBar* a, QScrollBar* b)
{
    QObject::connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
    QObject::connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
}

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent, ThumbnailProvider* provider) : QDialog(parent), m_provider(provider)
{
    setWindowTitle(tr("模块效果预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_zoom = new QComboBox(this);
    m_zoom->addItems({tr("适合窗口"), QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("400%")});
    m_zoom->setCurrentIndex(Zoom100);
    m_size = new QLabel(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("缩放:"), this));
    top->addWidget(m_zoom);
    m_zoomShown = new QLabel(this);
    top->addWidget(m_zoomShown);
    top->addSpacing(12);
    top->addWidget(m_size, 1);
    m_pixel = new QLabel(this);
    m_pixel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* panes = new QHBoxLayout;
    m_original = new PixelView;
    m_module = new PixelView;
    m_originalArea = AddPane(tr("原图"), m_original, panes);
    m_moduleArea = AddPane(tr("模块效果"), m_module, panes);
    Couple(m_originalArea->horizontalScrollBar(), m_moduleArea->horizontalScrollBar());
    Couple(m_originalArea->verticalScrollBar(), m_moduleArea->verticalScrollBar());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(panes, 1);
    layout->addWidget(m_pixel);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &PreviewWindow::ApplyZoom);
    // Choosing the item already shown after a wheel zoom applies it again.
    connect(m_zoom, &QComboBox::activated, this, &PreviewWindow::ApplyZoom);
    for (PixelView* view : {m_original, m_module}) {
        connect(view, &PixelView::wheelZoomed, this, [this, view](double steps, QPointF at) {
            // Both panes show the same spot, so a point of either maps to the original's viewport.
            // A fit smaller than the wheel's least zoom stays reachable.
            const double now = ZoomFactor();
            const double zoom = std::clamp(now * std::pow(kWheelStep, steps), std::min(kMinZoom, now), kMaxZoom);
            m_fitting = false;
            ZoomAround(zoom, view->mapTo(view->parentWidget(), at));
        });
        connect(view, &PixelView::dragged, this, [this](QPoint delta) {
            QScrollBar* h = m_originalArea->horizontalScrollBar();
            QScrollBar* v = m_originalArea->verticalScrollBar();
            h->setValue(h->value() - delta.x());
            v->setValue(v->value() - delta.y());
        });
        connect(view, &PixelView::hovered, this, &PreviewWindow::ShowPixel);
    }
}

QScrollArea* PreviewWindow::AddPane(const QString& title, PixelView* view, QHBoxLayout* row)
{
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(title, this));
    auto* area = new QScrollArea(this);
    area->setWidget(view);
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignCenter);
    column->addWidget(area, 1);
    row->addLayout(column, 1);
    return area;
}

bool PreviewWindow::ShowPicture(const QString& path, const Conversion& settings)
{
    Orientation exif;
    QImage picture = LoadPicture(path, &exif);
    if (m_provider)
        m_provider->NoteDecoded(path, !picture.isNull());
    if (picture.isNull())
        return false;
    m_picture = std::move(picture);
    m_exif = exif;
    m_settings = settings;
    ShowStored(true);
    const QImage& stored = m_original->Image();
    setWindowTitle(tr("模块效果预览 - %1").arg(QFileInfo(path).fileName()));
    ApplyZoom();
    m_pixel->clear();
    if (!isVisible()) {
        // Room for both panes at 1:1, within most of the screen.
        const QSize room = screen()->availableGeometry().size() * 0.85;
        const QSize want(2 * stored.width() + 80, stored.height() + 110);
        resize(want.expandedTo(QSize(480, 320)).boundedTo(room));
    }
    return true;
}

void PreviewWindow::ShowSettings(const Conversion& settings)
{
    if (m_picture.isNull() || settings == m_settings)
        return;
    // The byte order changes the words only, not what the module shows.
    const bool shownChanges = settings.ForModule() != m_settings.ForModule();
    m_settings = settings;
    if (shownChanges)
        ShowStored(false);
    else
        m_size->setText(SizeText(StoredSize(m_picture.size(), settings.options, m_exif), settings));
}

void PreviewWindow::ShowStored(bool newPicture)
{
    // Both panes show the picture as stored, so that the pixel under the
    // pointer is the same one in both.
    const Orientation stored = GeometryOf(m_settings.options, m_exif);
    if (newPicture || stored != m_shownOrientation)
        m_original->SetImage(Oriented(m_picture, stored));
    m_shownOrientation = stored;
    m_module->SetImage(ModuleView(m_picture, m_settings, m_exif));
    m_size->setText(SizeText(StoredSize(m_picture.size(), m_settings.options, m_exif), m_settings));
}

QString PreviewWindow::SizeText(QSize size, const Conversion& settings)
{
    const uint64_t bytes = ConvertedSize(static_cast<uint64_t>(size.width()), static_cast<uint64_t>(size.height()),
                                         settings.format);
    return tr("%1 × %2 像素，%3位转换后 %4 字节")
               .arg(size.width())
               .arg(size.height())
               .arg(BitsPerPixel(settings.format))
               .arg(bytes)
        + OptionWords(settings.options);
}

double PreviewWindow::ZoomFactor() const { return m_original->Zoom(); }

void PreviewWindow::ApplyZoom()
{
    const int choice = std::max(0, m_zoom->currentIndex());
    double zoom = kZoomFactors[choice];
    const QImage& picture = m_original->Image();
    if (choice == Fit && !picture.isNull()) {
        const QSize room = m_originalArea->maximumViewportSize();
        zoom = std::min(double(room.width()) / picture.width(), double(room.height()) / picture.height());
    }
    m_fitting = choice == Fit;
    // The spot in the middle stays in the middle.
    ZoomAround(zoom, QRectF(m_originalArea->viewport()->rect()).center());
}

void PreviewWindow::ZoomAround(double zoom, QPointF anchor)
{
    const double before = ZoomFactor();
    // The picture's point under the anchor, in picture pixels.
    const QPointF spot = (anchor - QPointF(m_original->pos())) / before;
    m_original->SetZoom(zoom);
    m_module->SetZoom(zoom);
    m_zoomShown->setText(QStringLiteral("%1%").arg(std::lround(zoom * 100)));
    // The scroll ranges follow the views' new sizes at once; a view smaller
    // than its pane stays centred whatever the bars say.
    m_originalArea->horizontalScrollBar()->setValue(static_cast<int>(std::lround(spot.x() * zoom - anchor.x())));
    m_originalArea->verticalScrollBar()->setValue(static_cast<int>(std::lround(spot.y() * zoom - anchor.y())));
}

void PreviewWindow::ShowPixel(QPoint pixel)
{
    const QImage& original = m_original->Image();
    const QImage& module = m_module->Image();
    if (!original.valid(pixel) || !module.valid(pixel)) {
        m_pixel->clear();
        return;
    }
    m_pixel->setText(PixelText(pixel, original.pixel(pixel), module.pixel(pixel), m_settings.format));
}

QString PreviewWindow::PixelText(QPoint pixel, QRgb original, QRgb moduleShown, PixelFormat depth)
{
    const int r = qRed(moduleShown), g = qGreen(moduleShown), b = qBlue(moduleShown);
    // The module view expands each channel by bit replication: its top bits
    // are the value the module got.
    const bool wide = depth == PixelFormat::Rgb888;
    const uint value = wide ? uint(r << 16 | g << 8 | b) : uint((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    const QString hex = QString::number(value, 16).rightJustified(wide ? 6 : 4, u'0').toUpper();
    return tr("(%1, %2)  原图 RGBA(%3, %4, %5, %6)  模块值 0x%7")
        .arg(pixel.x())
        .arg(pixel.y())
        .arg(qRed(original))
        .arg(qGreen(original))
        .arg(qBlue(original))
        .arg(qAlpha(original))
        .arg(hex);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_fitting)
        ApplyZoom();
}
