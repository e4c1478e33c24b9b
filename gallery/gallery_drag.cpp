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

void CImageGallery::ArmDrag(const QRect& imageRect, QPoint globalPress)
{
    const QString& path = m_images.at(m_nCurSel);
    // The painted thumbnail serves (it is at most a pixel smaller than the
    // window); without one the window reads the picture when first shown.
    QImage thumb = m_cache->Lookup(ShownKey(path)).thumbnail;
    if (!thumb.isNull() && thumb.size() != imageRect.size())
        thumb = thumb.scaled(imageRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_rcDrag = imageRect.translated(viewport()->mapToGlobal(QPoint(0, 0)));
    m_ptDragStart = globalPress;
    m_ptDragCursor = globalPress;
    m_wndDrag->setGeometry(m_rcDrag);
    m_wndDrag->SetPicture(path, thumb);
    m_bDragging = true;
}

void CImageGallery::TrackDrag(QPoint p, QPoint global)
{
    m_ptDragCursor = global;
    const QRect client = viewport()->rect();
    if (client.contains(p) && (p.y() < client.top() + kTimerZone || p.y() > client.bottom() + 1 - kTimerZone))
        m_timerScroll.start();  // restarts the period
    else
        m_timerScroll.stop();
    const QPoint d = global - m_ptDragStart;
    if (d.x() * d.x() + d.y() * d.y() <= kDragThresholdSquared)
        m_wndDrag->hide();
    else if (m_wndDrag->isHidden() && m_wndDrag->EnsureImage())
        m_wndDrag->show();
    // The thumbnail keeps the spot under the pointer where it was grabbed.
    m_wndDrag->move(m_rcDrag.topLeft() + d);
    viewport()->update();  // the insertion marker follows the pointer
}

void CImageGallery::OnAutoScrollTick()
{
    if (!m_bDragging)
        return;
    const QRect client = viewport()->rect();
    const int y = viewport()->mapFromGlobal(m_ptDragCursor).y();
    if (y < client.top() + kScrollZone)
        VScroll(LineUp);
    else if (y > client.bottom() + 1 - kScrollZone)
        VScroll(LineDown);
}

void CImageGallery::CancelDrag()
{
    m_timerScroll.stop();
    m_wndDrag->hide();
    m_bDragging = false;
    viewport()->update();
}

void CImageGallery::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    if (m_bDragging)
        EndDrag(event->position().toPoint(), event->globalPosition().toPoint());
    event->accept();
}

void CImageGallery::EndDrag(QPoint p, QPoint global)
{
    // Hidden before the target is looked up, so that it never is the target.
    m_timerScroll.stop();
    m_wndDrag->hide();
    // The current picture may have been moved meanwhile (the display timer
    // sets it) or the list emptied: only a picture of the list is dropped.
    if (m_nCurSel >= 0 && m_nCurSel < GetImageCount()) {
        if (!viewport()->rect().contains(p))
            DropOutside(p, global);
        else if (m_bDragReorder)
            DropInside(p);
    }
    m_bDragging = false;
    viewport()->update();
}

void CImageGallery::DropOutside(QPoint, QPoint global)
{
    const Edit edit(*this, QStringLiteral("拖出图片"));
    // Only widgets of this program are offered the picture.
    if (QWidget* target = QApplication::widgetAt(global); target && target != m_wndDrag) {
        const QSize display = GetImageDisplaySize(m_nCurSel);
        const int hw = display.width() / 2;
        const int hh = display.height() / 2;
        const QRect rect(QPoint(global.x() - hw, global.y() - hh), QPoint(global.x() + hw - 1, global.y() + hh - 1));
        CGalleryDropEvent drop(m_images.at(m_nCurSel), rect);
        QCoreApplication::sendEvent(target, &drop);
    }
    // The receiver may have changed the list.
    if (!m_bDragOut || m_nCurSel < 0 || m_nCurSel >= GetImageCount())
        return;
    const int old = m_nCurSel;
    RemoveImage(m_nCurSel);
    if (m_nCurSel == GetImageCount())
        --m_nCurSel;
    UpdateLayout();
    PostSelectionChanged(m_nCurSel, old);
}

void CImageGallery::DropInside(QPoint p)
{
    QRect cell;
    int t = HitTest(p, false, &cell);
    if (t < 0)
        return;
    // The right half of a picture means after it; its left half and its
    // centre column mean before it.
    if (p.x() > (cell.left() + cell.left() + cell.width()) / 2)
        ++t;
    if (t == m_nCurSel)
        return;
    const Edit edit(*this, QStringLiteral("移动图片"));
    const QString moved = m_images.takeAt(m_nCurSel);
    if (t > m_nCurSel)
        --t;
    m_images.insert(t, moved);
    m_nCurSel = t;
    emit listChanged();
}

void CImageGallery::hideEvent(QHideEvent* event)
{
    if (m_bDragging)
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
        if (url.isLocalFile() && CImageGallery::IsAcceptedPath(url.toLocalFile()))
            paths.append(url.toLocalFile());
    return paths;
}

}  // namespace

void CImageGallery::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedPictures(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CImageGallery::dragMoveEvent(QDragMoveEvent* event)
{
    if (!DroppedPictures(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CImageGallery::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedPictures(event->mimeData());
    if (paths.isEmpty())
        return;
    {
        const Edit edit(*this, QStringLiteral("导入图片"));
        for (const QString& path : paths)
            AddImage(path);
        UpdateLayout();
    }
    event->acceptProposedAction();
}
