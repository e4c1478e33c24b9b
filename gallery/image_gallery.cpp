// SPDX-License-Identifier: MIT
#include "gallery/image_gallery.h"

#include "convert/image_services.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "gallery/drag_image.h"
#include "pictures/thumbnail_provider.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

ImageGallery::ImageGallery(PictureList* list, QWidget* parent) : QAbstractScrollArea(parent), m_list(list)
{
    if (!m_list) {
        m_ownList = std::make_unique<PictureList>();
        m_list = m_ownList.get();
    }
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

    m_cache = std::make_unique<ThumbnailProvider>(&ImageGallery::ThumbnailSizeFor);
    connect(m_cache.get(), &ThumbnailProvider::thumbnailReady, this, [this] { viewport()->update(); });
    m_dragWindow = new DragImage(this);
    m_autoScroll.setInterval(50);
    connect(&m_autoScroll, &QTimer::timeout, this, &ImageGallery::OnAutoScrollTick);

    // The view follows the list: a change of the paths lays the grid out
    // again, a change of the selection repaints, a restore scrolls back.
    connect(m_list, &PictureList::changed, this, [this] {
        if (m_dragging)
            CancelDrag();
        UpdateLayout();
    });
    connect(m_list, &PictureList::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_list, &PictureList::restored, this, [this] {
        const int top = m_list->ViewTop();
        UpdateLayout();
        verticalScrollBar()->setValue(top);
    });
}

ImageGallery::~ImageGallery() = default;

QString ImageGallery::EmptyHint()
{
    return tr("没有图片。\n用“导入图片”加入图片，\n或把图片文件拖到这里，\n或打开一个图片列表。");
}

void ImageGallery::SetThumbBox(int side)
{
    side = std::clamp(side, kLeastThumbBox, kMostThumbBox);
    if (side == m_thumbBox)
        return;
    // The picture at the top of the view stays at the top.
    const int first = verticalScrollBar()->value() / Cell() * m_columns;
    m_thumbBox = side;
    UpdateLayout();
    EnsureVisible(std::min(first, m_list->Count() - 1));
    if (first < m_list->Count())
        verticalScrollBar()->setValue(first / m_columns * Cell());
    emit thumbnailSizeChanged(side);
}

void ImageGallery::SetConversion(const Conversion& conversion)
{
    // The pictures themselves are shown upright or as stored, as the options say.
    const bool turns = conversion.options.autoOrient != m_conversion.options.autoOrient;
    m_conversion = conversion;
    if (turns)
        viewport()->update();
}

void ImageGallery::UpdateLayout()
{
    const QSize client = viewport()->size();
    const int cell = Cell();
    m_columns = std::max(1, client.width() / cell);
    m_rows = (m_list->Count() + m_columns - 1) / m_columns;
    // A scroll range of 0..max with a page of P allows positions up to
    // max - P + 1; the bar shows only when that is above 0.
    QScrollBar* v = verticalScrollBar();
    v->setPageStep(std::max(1, client.height()));
    v->setRange(0, std::max(0, m_rows * cell - client.height() + 1));
    QScrollBar* h = horizontalScrollBar();
    h->setPageStep(std::max(1, client.width()));
    h->setRange(0, std::max(0, m_columns * cell - client.width() + 1));
    viewport()->update();
}

void ImageGallery::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateLayout();
}

void ImageGallery::scrollContentsBy(int, int)
{
    m_list->SetViewTop(verticalScrollBar()->value());
    viewport()->update();
}

void ImageGallery::VScroll(ScrollRequest request, int thumbPosition)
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

void ImageGallery::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl + wheel: one step of thumbnail size per notch.
        if (delta.y() != 0)
            SetThumbBox(m_thumbBox + (delta.y() > 0 ? kThumbStep : -kThumbStep));
        event->accept();
        return;
    }
    if (delta.y() == 0 && delta.x() != 0) {
        event->ignore();  // a sideways wheel does not scroll the grid
        return;
    }
    // One line per wheel message, whatever the distance.
    VScroll(delta.y() > 0 ? LineUp : LineDown);
    event->accept();
}

QSize ImageGallery::DisplaySizeFor(QSize pictureSize, int box)
{
    const int w = pictureSize.width();
    const int h = pictureSize.height();
    if (w <= 0 || h <= 0)
        return {box + kCaptionRoom, box + kCaptionRoom};
    const double a = static_cast<double>(box) / w;
    const double b = static_cast<double>(box) / h;
    const double scale = b <= a ? b : a;
    return {static_cast<int>(w * scale), static_cast<int>(h * scale)};
}

QSize ImageGallery::ThumbnailSizeIn(QSize pictureSize, int box)
{
    if (pictureSize.isEmpty())
        return {};
    const QSize display = DisplaySizeFor(pictureSize, box);
    return {display.width() / 2 * 2, display.height() / 2 * 2};
}

QSize ImageGallery::DisplaySize(int position) const
{
    if (!m_list->IsValid(position))
        return {0, 0};
    // Header sizes are kept per file version, so hit testing on every
    // pointer movement costs a stat, not a file read.
    return DisplaySizeFor(m_cache->ShownSize(ShownKey(m_list->Paths().at(position))), m_thumbBox);
}

QImage ImageGallery::CreateThumbnail(int position) const
{
    if (!m_list->IsValid(position))
        return {};
    const QString& path = m_list->Paths().at(position);
    const QSize picture = m_cache->ShownSize(ShownKey(path));
    if (picture.isEmpty())
        return {};
    return MakeThumbnail(ShownKey(path), DisplaySizeFor(picture, m_thumbBox));
}

int ImageGallery::HitTest(QPoint point, bool imageOnly, QRect* rect) const
{
    const int cell = Cell();
    const int u = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    const int x = point.x() + u;
    const int y = point.y() + v;
    const int row = y / cell;  // truncates toward zero, as the cell rule wants
    const int col = std::min(x / cell, m_columns - 1);
    const int k = row * m_columns + col;
    if (k < 0 || k >= m_list->Count())
        return -1;
    int left = col * cell - u;
    int top = row * cell - v;
    int right = left + cell;
    int bottom = top + cell;
    if (imageOnly) {
        const QSize display = DisplaySize(k);
        const int dx = (cell - display.width()) / 2;
        const int dy = (cell - display.height()) / 2;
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

void ImageGallery::PostSelectionChanged(int newPosition, int oldPosition)
{
    QMetaObject::invokeMethod(
        this, [this, newPosition, oldPosition] { emit selectionChanged(newPosition, oldPosition); },
        Qt::QueuedConnection);
}

void ImageGallery::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (m_dragging)
        CancelDrag();  // the release of an earlier drag never reached us
    const QPoint p = event->position().toPoint();
    QRect imageRect;
    const int k = HitTest(p, true, &imageRect);
    const int old = m_list->Current();
    const Qt::KeyboardModifiers mods = event->modifiers();
    m_narrowOnRelease = false;
    if (k >= 0 && (mods & Qt::ShiftModifier))
        m_list->Pick(k, (mods & Qt::ControlModifier) ? PictureList::Picking::AddRange : PictureList::Picking::Range);
    else if (k >= 0 && (mods & Qt::ControlModifier))
        m_list->Pick(k, PictureList::Picking::Toggle);
    else if (k >= 0 && m_list->IsSelected(k) && m_list->Selected().size() > 1) {
        // Kept for a drag of them all; a click without one picks this alone.
        m_list->Pick(k, PictureList::Picking::Keep);
        m_narrowOnRelease = true;
    } else if (k != old || !(k < 0 || m_list->Selected() == QList<int>{k}))
        m_list->SetCurrent(k);
    if (k != old)
        PostSelectionChanged(k, old);
    viewport()->update();
    event->accept();
    if (m_list->Current() == -1 || k < 0 || !m_list->IsSelected(k))
        return;
    ArmDrag(imageRect, event->globalPosition().toPoint());
}

void ImageGallery::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click comes as this event: it is a press
    // like any other, and then opens the picture under it.
    mousePressEvent(event);
    const int current = m_list->Current();
    if (event->button() != Qt::LeftButton || current < 0 || HitTest(event->position().toPoint(), true) != current)
        return;
    // Nothing to drag: the release of this click must not drop the picture.
    CancelDrag();
    QMetaObject::invokeMethod(this, [this, current] { emit pictureActivated(current); }, Qt::QueuedConnection);
}

void ImageGallery::SetModuleView(const std::optional<Conversion>& settings)
{
    // The byte order of exports does not change what the module shows.
    const std::optional<Conversion> view =
        settings ? std::optional<Conversion>(settings->ForModule()) : std::nullopt;
    if (view == m_moduleView)
        return;
    m_moduleView = view;
    viewport()->update();
}

ThumbnailKey ImageGallery::ShownKey(const QString& path) const
{
    return ThumbnailKey(path, m_moduleView, m_conversion.options.autoOrient);
}

void ImageGallery::UpdateCursor(QPoint viewportPoint)
{
    if (HitTest(viewportPoint, true) >= 0)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void ImageGallery::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    UpdateCursor(p);
    if (m_dragging) {
        if (event->buttons() & Qt::LeftButton)
            TrackDrag(p, event->globalPosition().toPoint());
        else
            CancelDrag();  // the button went up where we could not see it
    }
    event->accept();
}

void ImageGallery::EnsureVisible(int position)
{
    if (!m_list->IsValid(position))
        return;
    const int cell = Cell();
    QScrollBar* v = verticalScrollBar();
    const int top = position / m_columns * cell;
    int value = v->value();
    if (top + cell > value + viewport()->height())
        value = top + cell - viewport()->height();
    if (top < value)
        value = top;  // a viewport lower than a cell shows the cell's top
    v->setValue(value);
}

int ImageGallery::KeyTarget(int key) const
{
    const int count = m_list->Count();
    if (count == 0)
        return -1;
    if (key == Qt::Key_Home)
        return 0;
    if (key == Qt::Key_End)
        return count - 1;
    const int cur = m_list->Current();
    const bool none = cur < 0 || cur >= count;
    const int cols = m_columns;
    const int page = std::max(1, viewport()->height() / Cell()) * cols;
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

void ImageGallery::keyPressEvent(QKeyEvent* event)
{
    // Escape ends a drag, and never reaches the window.
    if (event->key() == Qt::Key_Escape) {
        if (m_dragging)
            CancelDrag();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        if (!m_dragging)
            m_list->SelectAll();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        const int key = event->key();
        if (key == Qt::Key_Plus || key == Qt::Key_Equal || key == Qt::Key_Minus) {
            SetThumbBox(m_thumbBox + (key == Qt::Key_Minus ? -kThumbStep : kThumbStep));
            event->accept();
            return;
        }
    }
    static constexpr int kMovementKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    const bool movement = std::find(std::begin(kMovementKeys), std::end(kMovementKeys), event->key())
        != std::end(kMovementKeys);
    if (!movement || (mods & ~Qt::ShiftModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    // During a drag the picture under the pointer stays the one moved.
    const int target = m_dragging ? -1 : KeyTarget(event->key());
    if (target < 0)
        return;
    const int old = m_list->Current();
    // Shift extends the selection from the anchor, as a Shift press does.
    if (mods & Qt::ShiftModifier)
        m_list->Pick(target, PictureList::Picking::Range);
    else
        m_list->SetCurrent(target);
    if (target != old)
        PostSelectionChanged(target, old);
    EnsureVisible(target);
    viewport()->update();
}

uint32_t ImageGallery::ModuleAddress(int position) const
{
    uint64_t address = PICTURE_BASE_ADDRESS;
    const QStringList& paths = m_list->Paths();
    for (int i = 0; i < position && i < paths.size(); ++i) {
        const QSize size = m_cache->StoredSize(paths.at(i), m_conversion.options);
        if (!size.isEmpty())
            address += ConvertedSize(size.width(), size.height(), m_conversion.format);
    }
    return static_cast<uint32_t>(address);
}

QString ImageGallery::ToolTipText(int position) const
{
    QString path;
    if (!m_list->PathAt(position, path))
        return {};
    // The number and the address are what the firmware and the serial
    // frame name the picture by.
    const QString where = tr("\n编号 %1，%2位模块地址 0x%3")
                              .arg(position)
                              .arg(BitsPerPixel(m_conversion.format))
                              .arg(QString::number(ModuleAddress(position), 16).toUpper().rightJustified(8, u'0'));
    const QSize size = m_cache->StoredSize(path, m_conversion.options);
    if (size.isEmpty())
        return tr("%1\n无法读取图片%2").arg(path, where);
    const uint64_t bytes = ConvertedSize(size.width(), size.height(), m_conversion.format);
    return tr("%1\n%2 × %3 像素\n%4位转换后 %5 字节")
               .arg(path)
               .arg(size.width())
               .arg(size.height())
               .arg(BitsPerPixel(m_conversion.format))
               .arg(bytes)
        + where;
}

bool ImageGallery::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QRect rect;
    const int k = m_dragging ? -1 : HitTest(help->pos(), false, &rect);
    if (k < 0) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), ToolTipText(k), viewport(), rect);
    }
    return true;
}
