// SPDX-License-Identifier: MIT
#include "gallery/drag_image.h"
#include "gallery/gallery_drop_event.h"
#include "gallery/image_gallery.h"
#include "pictures/thumbnail_provider.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>

namespace {

constexpr int kDragThresholdSquared = 25;  // more than 5 pixels
constexpr int kTimerZone = 40;             // near an edge: the auto-scroll timer runs
constexpr int kScrollZone = 30;            // nearer still: each tick scrolls a line

}  // namespace

void ImageGallery::ArmDrag(const QRect& imageRect, QPoint globalPress)
{
    const QString& path = m_list->Paths().at(m_list->Current());
    // The painted thumbnail serves (it is at most a pixel smaller than the
    // window); without one the window reads the picture when first shown.
    QImage thumb = m_cache->Lookup(ShownKey(path)).thumbnail;
    if (!thumb.isNull() && thumb.size() != imageRect.size())
        thumb = thumb.scaled(imageRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_dragRect = imageRect.translated(viewport()->mapToGlobal(QPoint(0, 0)));
    m_dragStart = globalPress;
    m_dragCursor = globalPress;
    m_dragWindow->setGeometry(m_dragRect);
    m_dragWindow->SetPicture(ShownKey(path), thumb);
    m_dragging = true;
}

void ImageGallery::TrackDrag(QPoint p, QPoint global)
{
    m_dragCursor = global;
    const QRect client = viewport()->rect();
    if (client.contains(p) && (p.y() < client.top() + kTimerZone || p.y() > client.bottom() + 1 - kTimerZone))
        m_autoScroll.start();  // restarts the period
    else
        m_autoScroll.stop();
    const QPoint d = global - m_dragStart;
    if (d.x() * d.x() + d.y() * d.y() <= kDragThresholdSquared)
        m_dragWindow->hide();
    else if (m_dragWindow->isHidden() && m_dragWindow->EnsureImage())
        m_dragWindow->show();
    // The thumbnail keeps the spot under the pointer where it was grabbed.
    m_dragWindow->move(m_dragRect.topLeft() + d);
    viewport()->update();  // the insertion marker follows the pointer
}

void ImageGallery::OnAutoScrollTick()
{
    if (!m_dragging)
        return;
    const QRect client = viewport()->rect();
    const int y = viewport()->mapFromGlobal(m_dragCursor).y();
    if (y < client.top() + kScrollZone)
        VScroll(LineUp);
    else if (y > client.bottom() + 1 - kScrollZone)
        VScroll(LineDown);
}

void ImageGallery::CancelDrag()
{
    m_autoScroll.stop();
    m_dragWindow->hide();
    m_dragging = false;
    viewport()->update();
}

void ImageGallery::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    if (m_dragging)
        EndDrag(event->position().toPoint(), event->globalPosition().toPoint());
    event->accept();
}

void ImageGallery::EndDrag(QPoint p, QPoint global)
{
    // Hidden before the target is looked up, so that it never is the target.
    m_autoScroll.stop();
    m_dragWindow->hide();
    const QPoint d = global - m_dragStart;
    const bool moved = d.x() * d.x() + d.y() * d.y() > kDragThresholdSquared;
    // The current picture may have been moved meanwhile (the display timer
    // sets it) or the list emptied: only a picture of the list is dropped;
    // inside, only once the pointer went beyond the threshold.
    if (m_list->IsValid(m_list->Current())) {
        if (!viewport()->rect().contains(p))
            DropOutside(p, global);
        else if (m_dragReorder && moved)
            DropInside(p);
    }
    // A click on one of several selected pictures picks it alone.
    if (m_narrowOnRelease && !moved && m_list->IsValid(m_list->Current()))
        m_list->SetCurrent(m_list->Current());
    m_narrowOnRelease = false;
    m_dragging = false;
    viewport()->update();
}

QList<int> ImageGallery::DraggedPositions() const
{
    const int current = m_list->Current();
    if (!m_list->IsSelected(current))
        return {current};
    return m_list->Selected();
}

void ImageGallery::DropOutside(QPoint, QPoint global)
{
    const PictureList::Edit edit(*m_list, tr("拖出图片"));
    const QList<int> dragged = DraggedPositions();
    // Only widgets of this program are offered the picture.
    if (QWidget* target = QApplication::widgetAt(global); target && target != m_dragWindow) {
        const QSize display = DisplaySize(m_list->Current());
        const int hw = display.width() / 2;
        const int hh = display.height() / 2;
        const QRect rect(QPoint(global.x() - hw, global.y() - hh), QPoint(global.x() + hw - 1, global.y() + hh - 1));
        GalleryDropEvent drop(m_list->Paths().at(m_list->Current()), rect);
        QCoreApplication::sendEvent(target, &drop);
    }
    // The receiver may have changed the list.
    const int old = m_list->Current();
    if (!m_dragOut || !m_list->IsValid(old))
        return;
    m_list->Remove(dragged);
    if (m_list->Current() == m_list->Count())
        m_list->SetCurrent(m_list->Count() - 1);
    PostSelectionChanged(m_list->Current(), old);
}

void ImageGallery::DropInside(QPoint p)
{
    QRect cell;
    int t = HitTest(p, false, &cell);
    if (t < 0)
        return;
    // The right half of a picture means after it; its left half and its
    // centre column mean before it.
    if (p.x() > (cell.left() + cell.left() + cell.width()) / 2)
        ++t;
    const PictureList::Edit edit(*m_list, tr("移动图片"));
    m_list->Move(DraggedPositions(), t);
}

void ImageGallery::hideEvent(QHideEvent* event)
{
    if (m_dragging)
        CancelDrag();
    QAbstractScrollArea::hideEvent(event);
}

namespace {

QStringList DroppedPictures(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile() && ImageGallery::IsAcceptedPath(url.toLocalFile()))
            paths.append(url.toLocalFile());
    return paths;
}

}  // namespace

void ImageGallery::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedPictures(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ImageGallery::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedPictures(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ImageGallery::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedPictures(event->mimeData());
    if (paths.isEmpty())
        return;
    {
        const PictureList::Edit edit(*m_list, tr("导入图片"));
        m_list->Add(paths);
    }
    event->acceptProposedAction();
}
