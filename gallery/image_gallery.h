// SPDX-License-Identifier: MIT
#pragma once
#include "convert/pixel_format.h"
#include "convert/conversion.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

class CDragImage;
class ThumbnailProvider;
struct ThumbnailKey;
class QPainter;

// The picture list and its thumbnail grid: 150 × 150 cells, vertical
// scrolling, one current picture chosen by a press. A picture's position
// (from 0) is its number in every export, table and frame.
//
// The current position is not brought back into range when pictures are
// removed: readers check it against the count (GetImagePath does).
class CImageGallery : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kCell = 150;
    static constexpr int kThumbBox = kCell - 20;
    static constexpr int kScrollLine = 40;

    // Within this many pixels of a picture thinner than twice as much on
    // screen, a press still hits it.
    static constexpr int kThinHitMargin = 4;

    explicit CImageGallery(QWidget* parent = nullptr);
    ~CImageGallery() override;

    // What the user sees of the list: the pictures, the current one and how
    // far the grid is scrolled. Undo brings it back as a whole.
    struct ListState {
        QStringList paths;
        int current = -1;
        int scroll = 0;
    };
    ListState State() const;
    // Shows `state`: the list, the current picture, the layout, then the
    // scroll position (clamped). No notification to the parent.
    void RestoreState(const ListState& state);

    // One change of the list made by the user, from its start to the end of
    // the scope: listEdited() tells it, with the state before and `what`,
    // when the list did change. The gallery's drags and drops use it, and so
    // do the window's commands.
    class Edit {
    public:
        Edit(CImageGallery& gallery, const QString& what);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

    private:
        CImageGallery& m_gallery;
        QString m_what;
        ListState m_before;
    };

    // Appends when the extension (text after the last ".", any case) is one
    // of the picture extensions; ignores the path otherwise. No repaint.
    void AddImage(const QString& path);
    static bool IsAcceptedPath(const QString& path);
    void UpdateLayout();
    void RemoveImage(int position);
    void RemoveAll();
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    bool GetImagePath(int position, QString& path) const;
    QStringList ImagePaths() const { return m_images; }
    int GetCurSel() const { return m_nCurSel; }
    void SetCurSel(int position) { m_nCurSel = position; }
    void EnableDragOut(bool enable) { m_bDragOut = enable; }
    void EnableDragReorder(bool enable) { m_bDragReorder = enable; }

    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }

    // The depth the tool tips give converted sizes at.
    void SetColorDepth(PixelFormat depth) { m_depth = depth; }
    // The tool tip of the picture at `position`: its full path, its size in
    // pixels and its converted size at the colour depth; empty outside the
    // list.
    QString ToolTipText(int position) const;

    // With settings, every thumbnail shows what the module shows of the
    // picture converted with them; without, the picture itself. Both kinds
    // stay cached, so switching back repaints from the cache.
    void SetModuleView(const std::optional<Conversion>& settings);
    const std::optional<Conversion>& ModuleViewSettings() const { return m_moduleView; }
    // The cache key of a file's thumbnail as the gallery shows it now.
    ThumbnailKey ShownKey(const QString& path) const;

    // Scrolls the least that shows the whole cell of `position`.
    void EnsureVisible(int position);

    // Size the thumbnail is shown at: fits 130 × 130, aspect kept, small
    // pictures enlarged. A picture that cannot be read gets the whole cell,
    // so it stays selectable anywhere in its cell and shows no image.
    QSize GetImageDisplaySize(int position) const;
    static QSize DisplaySizeFor(QSize pictureSize);
    // The size a picture's thumbnail is painted at: the display size rounded
    // down to even sides, so that it sits centred in its cell; empty for a
    // picture that cannot be read.
    static QSize ThumbnailSizeFor(QSize pictureSize);
    // The thumbnail at display size, read now; a null image when none can be
    // made. Painting uses the thumbnail provider instead.
    QImage CreateThumbnail(int position) const;
    // The picture under a viewport point, or -1. With `imageOnly` only its
    // centred image rectangle counts. `rect` receives the rectangle found.
    int HitTest(QPoint point, bool imageOnly, QRect* rect = nullptr) const;

    // The vertical scroll requests of the scroll bar and the wheel.
    enum ScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };
    void VScroll(ScrollRequest request, int thumbPosition = 0);

    // Picture sizes and thumbnails (see ThumbnailProvider), shared with the
    // tool tips, the list summary and the preview.
    ThumbnailProvider& ThumbnailCache() const { return *m_cache; }

signals:
    // Posted (delivered through the event loop) when a press or a key
    // changes the current picture, and after a drag-out removal.
    void selectionChanged(int newPosition, int oldPosition);
    // A double click on the image of the picture at `position` (delivered
    // through the event loop, after the click's press and release).
    void pictureActivated(int position);
    // The list changed, by any operation.
    void listChanged();
    // The user changed the list (see Edit); `before` is how it was.
    void listEdited(const CImageGallery::ListState& before, const QString& what);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void hideEvent(QHideEvent* event) override;
    // Picture files dropped from a file manager are imported.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void PostSelectionChanged(int newPosition, int oldPosition);
    // Where a movement key takes the current picture; -1 for a key that
    // moves nothing.
    int KeyTarget(int key) const;
    void UpdateCursor(QPoint viewportPoint);

    // Dragging a picture to reorder or remove it.
    void ArmDrag(const QRect& imageRect, QPoint globalPress);
    void TrackDrag(QPoint viewportPoint, QPoint globalPoint);
    void EndDrag(QPoint viewportPoint, QPoint globalPoint);
    void CancelDrag();
    void DropOutside(QPoint viewportPoint, QPoint globalPoint);
    void DropInside(QPoint viewportPoint);
    void OnAutoScrollTick();
    bool IsAutoScrollRunning() const { return m_timerScroll.isActive(); }

    void PaintMarker(QPainter& painter);
    static void PaintPlaceholder(QPainter& painter, const QRect& box);

    QStringList m_images;
    QSize m_sizeCell{kCell, kCell};
    int m_nColumns = 1;
    int m_nRows = 1;
    int m_nCurSel = -1;
    bool m_bDragging = false;
    bool m_bDragOut = false;
    bool m_bDragReorder = false;
    QRect m_rcDrag;
    QPoint m_ptDragStart;
    QPoint m_ptDragCursor;  // last pointer position of the drag, screen coordinates
    CDragImage* m_wndDrag = nullptr;
    QTimer m_timerScroll;
    std::unique_ptr<ThumbnailProvider> m_cache;
    PixelFormat m_depth = PixelFormat::Rgb565;
    std::optional<Conversion> m_moduleView;
};
