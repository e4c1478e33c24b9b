// SPDX-License-Identifier: MIT
#include "gallery/image_gallery.h"

#include "convert/image_services.h"
#include "convert/picture_format.h"
#include "convert/pixel_encoding.h"
#include "gallery/drag_image.h"
#include "pictures/thumbnail_provider.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

CImageGallery::CImageGallery(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // A press gives the keyboard focus, and so does Tab after the controls.
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(kScrollLine);
    horizontalScrollBar()->setSingleStep(kScrollLine);
    // Every paint covers the whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAcceptDrops(true);

    m_cache = std::make_unique<ThumbnailProvider>(&CImageGallery::ThumbnailSizeFor);
    connect(m_cache.get(), &ThumbnailProvider::thumbnailReady, this, [this] { viewport()->update(); });
    m_wndDrag = new CDragImage(this);
    m_timerScroll.setInterval(50);
    connect(&m_timerScroll, &QTimer::timeout, this, &CImageGallery::OnAutoScrollTick);
}

CImageGallery::~CImageGallery() = default;

bool CImageGallery::IsAcceptedPath(const QString& path) { return HasPictureExtension(path); }

void CImageGallery::AddImage(const QString& path)
{
    if (!IsAcceptedPath(path))
        return;
    m_images.append(path);
    emit listChanged();
}

void CImageGallery::RemoveImage(int position)
{
    if (position < 0 || position >= GetImageCount())
        return;
    m_images.removeAt(position);
    emit listChanged();
}

void CImageGallery::RemoveAll()
{
    if (m_images.isEmpty())
        return;
    m_images.clear();
    emit listChanged();
}

CImageGallery::ListState CImageGallery::State() const
{
    return {m_images, m_nCurSel, verticalScrollBar()->value()};
}

void CImageGallery::RestoreState(const ListState& state)
{
    if (m_bDragging)
        CancelDrag();
    const bool changed = m_images != state.paths;
    m_images = state.paths;
    m_nCurSel = state.current;
    UpdateLayout();
    verticalScrollBar()->setValue(state.scroll);
    if (changed)
        emit listChanged();
}

CImageGallery::Edit::Edit(CImageGallery& gallery, const QString& what)
    : m_gallery(gallery), m_what(what), m_before(gallery.State())
{
}

CImageGallery::Edit::~Edit()
{
    if (m_gallery.m_images != m_before.paths)
        emit m_gallery.listEdited(m_before, m_what);
}

bool CImageGallery::GetImagePath(int position, QString& path) const
{
    if (position < 0 || position >= GetImageCount())
        return false;
    path = m_images.at(position);
    return true;
}

void CImageGallery::UpdateLayout()
{
    const QSize client = viewport()->size();
    m_nColumns = std::max(1, client.width() / kCell);
    m_nRows = (GetImageCount() + m_nColumns - 1) / m_nColumns;
    // A scroll range of 0..max with a page of P allows positions up to
    // max - P + 1; the bar shows only when that is above 0.
    QScrollBar* v = verticalScrollBar();
    v->setPageStep(std::max(1, client.height()));
    v->setRange(0, std::max(0, m_nRows * kCell - client.height() + 1));
    QScrollBar* h = horizontalScrollBar();
    h->setPageStep(std::max(1, client.width()));
    h->setRange(0, std::max(0, m_nColumns * kCell - client.width() + 1));
    viewport()->update();
}

void CImageGallery::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateLayout();
}

void CImageGallery::scrollContentsBy(int, int) { viewport()->update(); }

void CImageGallery::VScroll(ScrollRequest request, int thumbPosition)
{
    QScrollBar* v = verticalScrollBar();
    int position = v->value();
    switch (request) {
    case LineUp: position -= kScrollLine; break;
    case LineDown: position += kScrollLine; break;
    case PageUp: position -= v->pageStep(); break;
    case PageDown: position += v->pageStep(); break;
    case ThumbPosition:
    case ThumbTrack: position = thumbPosition; break;
    case Top: position = v->minimum(); break;
    case Bottom: position = v->maximum(); break;
    case EndScroll: break;
    }
    v->setValue(position);  // clamped by the bar
    viewport()->update();
}

void CImageGallery::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (delta.y() == 0 && delta.x() != 0) {
        event->ignore();  // a sideways wheel does not scroll the grid
        return;
    }
    // One line per wheel message, whatever the distance.
    VScroll(delta.y() > 0 ? LineUp : LineDown);
    event->accept();
}

QSize CImageGallery::DisplaySizeFor(QSize pictureSize)
{
    const int w = pictureSize.width();
    const int h = pictureSize.height();
    if (w <= 0 || h <= 0)
        return {kCell, kCell};
    const double a = static_cast<double>(kThumbBox) / w;
    const double b = static_cast<double>(kThumbBox) / h;
    const double scale = b <= a ? b : a;
    return {static_cast<int>(w * scale), static_cast<int>(h * scale)};
}

QSize CImageGallery::ThumbnailSizeFor(QSize pictureSize)
{
    if (pictureSize.isEmpty())
        return {};
    const QSize display = DisplaySizeFor(pictureSize);
    return {display.width() / 2 * 2, display.height() / 2 * 2};
}

QSize CImageGallery::GetImageDisplaySize(int position) const
{
    if (position < 0 || position >= GetImageCount())
        return {0, 0};
    // Header sizes are kept per file version, so hit testing on every
    // pointer movement costs a stat, not a file read.
    return DisplaySizeFor(m_cache->PictureSize(m_images.at(position)));
}

QImage CImageGallery::CreateThumbnail(int position) const
{
    if (position < 0 || position >= GetImageCount())
        return {};
    const QString& path = m_images.at(position);
    const QSize picture = m_cache->PictureSize(path);
    if (picture.isEmpty())
        return {};
    return MakeThumbnail(path, DisplaySizeFor(picture));
}

int CImageGallery::HitTest(QPoint point, bool imageOnly, QRect* rect) const
{
    const int u = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    const int x = point.x() + u;
    const int y = point.y() + v;
    const int row = y / kCell;  // truncates toward zero, as the cell rule wants
    const int col = std::min(x / kCell, m_nColumns - 1);
    const int k = row * m_nColumns + col;
    if (k < 0 || k >= GetImageCount())
        return -1;
    int left = col * kCell - u;
    int top = row * kCell - v;
    int right = left + kCell;
    int bottom = top + kCell;
    if (imageOnly) {
        const QSize display = GetImageDisplaySize(k);
        const int dx = (kCell - display.width()) / 2;
        const int dy = (kCell - display.height()) / 2;
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        // A picture a few pixels thin is hard to hit: a press near it counts.
        if (right - left < 2 * kThinHitMargin) {
            left -= kThinHitMargin;
            right += kThinHitMargin;
        }
        if (bottom - top < 2 * kThinHitMargin) {
            top -= kThinHitMargin;
            bottom += kThinHitMargin;
        }
    }
    if (point.x() < left || point.x() >= right || point.y() < top || point.y() >= bottom)
        return -1;
    if (rect)
        *rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return k;
}

void CImageGallery::PostSelectionChanged(int newPosition, int oldPosition)
{
    QMetaObject::invokeMethod(
        this, [this, newPosition, oldPosition] { emit selectionChanged(newPosition, oldPosition); },
        Qt::QueuedConnection);
}

void CImageGallery::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (m_bDragging)
        CancelDrag();  // the release of an earlier drag never reached us
    const QPoint p = event->position().toPoint();
    QRect imageRect;
    const int k = HitTest(p, true, &imageRect);
    if (k != m_nCurSel) {
        PostSelectionChanged(k, m_nCurSel);
        m_nCurSel = k;
        viewport()->update();
    }
    event->accept();
    if (m_nCurSel == -1)
        return;
    ArmDrag(imageRect, event->globalPosition().toPoint());
}

void CImageGallery::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click comes as this event: it is a press
    // like any other, and then opens the picture under it.
    mousePressEvent(event);
    if (event->button() != Qt::LeftButton || m_nCurSel < 0 || HitTest(event->position().toPoint(), true) != m_nCurSel)
        return;
    // Nothing to drag: the release of this click must not drop the picture.
    CancelDrag();
    const int position = m_nCurSel;
    QMetaObject::invokeMethod(this, [this, position] { emit pictureActivated(position); }, Qt::QueuedConnection);
}

void CImageGallery::SetModuleView(const std::optional<Conversion>& settings)
{
    // The byte order of exports does not change what the module shows.
    const std::optional<Conversion> view =
        settings ? std::optional<Conversion>(settings->ForModule()) : std::nullopt;
    if (view == m_moduleView)
        return;
    m_moduleView = view;
    viewport()->update();
}

ThumbnailKey CImageGallery::ShownKey(const QString& path) const { return ThumbnailKey(path, m_moduleView); }

void CImageGallery::UpdateCursor(QPoint viewportPoint)
{
    if (HitTest(viewportPoint, true) >= 0)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void CImageGallery::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    UpdateCursor(p);
    if (m_bDragging) {
        if (event->buttons() & Qt::LeftButton)
            TrackDrag(p, event->globalPosition().toPoint());
        else
            CancelDrag();  // the button went up where we could not see it
    }
    event->accept();
}

void CImageGallery::EnsureVisible(int position)
{
    if (position < 0 || position >= GetImageCount())
        return;
    QScrollBar* v = verticalScrollBar();
    const int top = position / m_nColumns * kCell;
    int value = v->value();
    if (top + kCell > value + viewport()->height())
        value = top + kCell - viewport()->height();
    if (top < value)
        value = top;  // a viewport lower than a cell shows the cell's top
    v->setValue(value);
}

int CImageGallery::KeyTarget(int key) const
{
    const int count = GetImageCount();
    if (count == 0)
        return -1;
    if (key == Qt::Key_Home)
        return 0;
    if (key == Qt::Key_End)
        return count - 1;
    const int cur = m_nCurSel;
    const bool none = cur < 0 || cur >= count;
    const int cols = m_nColumns;
    const int page = std::max(1, viewport()->height() / kCell) * cols;
    switch (key) {
    case Qt::Key_Left: return none ? 0 : std::max(0, cur - 1);
    case Qt::Key_Right: return none ? 0 : std::min(count - 1, cur + 1);
    case Qt::Key_Up: return none ? 0 : (cur >= cols ? cur - cols : cur);
    case Qt::Key_Down:
        if (none)
            return 0;
        if (cur + cols < count)
            return cur + cols;
        // Below is empty space in the last row: the last picture, if it
        // lies in a later row.
        return cur / cols < (count - 1) / cols ? count - 1 : cur;
    case Qt::Key_PageUp: return none ? 0 : std::max(0, cur - page);
    case Qt::Key_PageDown: return none ? 0 : std::min(count - 1, cur + page);
    default: return -1;
    }
}

void CImageGallery::keyPressEvent(QKeyEvent* event)
{
    // Escape ends a drag, and never reaches the window (where it would close it).
    if (event->key() == Qt::Key_Escape) {
        if (m_bDragging)
            CancelDrag();
        event->accept();
        return;
    }
    static constexpr int kMovementKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    const bool movement = std::find(std::begin(kMovementKeys), std::end(kMovementKeys), event->key())
        != std::end(kMovementKeys);
    if (!movement || (event->modifiers() & ~Qt::KeypadModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    // During a drag the picture under the pointer stays the one moved.
    const int target = m_bDragging ? -1 : KeyTarget(event->key());
    if (target < 0)
        return;
    if (target != m_nCurSel) {
        PostSelectionChanged(target, m_nCurSel);
        m_nCurSel = target;
    }
    EnsureVisible(target);
    viewport()->update();
}

QString CImageGallery::ToolTipText(int position) const
{
    QString path;
    if (!GetImagePath(position, path))
        return {};
    const QSize size = m_cache->PictureSize(path);
    if (size.isEmpty())
        return path + QStringLiteral("\n无法读取图片");
    const uint64_t bytes = ConvertedSize(size.width(), size.height(), m_depth);
    return QStringLiteral("%1\n%2 × %3 像素\n%4位转换后 %5 字节")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(BitsPerPixel(m_depth))
        .arg(bytes);
}

bool CImageGallery::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QRect rect;
    const int k = m_bDragging ? -1 : HitTest(help->pos(), true, &rect);
    if (k < 0) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), ToolTipText(k), viewport(), rect);
    }
    return true;
}
