// SPDX-License-Identifier: MIT
#pragma once
#include "convert/pixel_format.h"
#include "convert/conversion.h"
#include "pictures/picture_list.h"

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

class DragImage;
class ThumbnailProvider;
struct ThumbnailKey;
class QPainter;

// The thumbnail grid: a view of a picture list (PictureList), cells of the
// thumbnail size plus room for the caption, vertical scrolling. A press picks
// the current picture; Ctrl and Shift pick more (the selection), Ctrl+A all
// of them. Ctrl + wheel and Ctrl + plus/minus change the thumbnail size. The
// view follows every change of the list by itself.
class ImageGallery : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The cell and image box at the default thumbnail size.
    static constexpr int kCell = 150;
    static constexpr int kThumbBox = kCell - 20;
    static constexpr int kCaptionRoom = kCell - kThumbBox;
    // The thumbnail sizes the user may choose (the image box's side).
    static constexpr int kLeastThumbBox = 96;
    static constexpr int kMostThumbBox = 512;
    static constexpr int kThumbStep = 32;
    static constexpr int kScrollLine = 40;

    // Within this many pixels of a picture thinner than twice as much on
    // screen, a press still hits it.
    static constexpr int kThinHitMargin = 4;

    // A view of `list`; without one the gallery keeps a list of its own.
    explicit ImageGallery(PictureList* list = nullptr, QWidget* parent = nullptr);
    explicit ImageGallery(QWidget* parent) : ImageGallery(nullptr, parent) {}
    ~ImageGallery() override;

    PictureList& List() const { return *m_list; }

    // Shows the list's state (undo, tests): the list, the current picture,
    // the layout, then the scroll position (clamped).
    void RestoreState(const PictureList::State& state) { m_list->Restore(state); }

    static bool IsAcceptedPath(const QString& path) { return PictureList::IsAcceptedPath(path); }
    void UpdateLayout();
    void EnableDragOut(bool enable) { m_dragOut = enable; }
    void EnableDragReorder(bool enable) { m_dragReorder = enable; }

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    // The side of the image box thumbnails fit in, and the cell around it.
    int ThumbBox() const { return m_thumbBox; }
    int Cell() const { return m_thumbBox + kCaptionRoom; }
    // Clamped to kLeastThumbBox..kMostThumbBox; thumbnailSizeChanged tells it.
    void SetThumbBox(int side);

    // The conversion the tool tips give stored sizes, converted sizes and
    // module addresses at.
    void SetConversion(const Conversion& conversion);
    // The tool tip of the picture at `position`: its number, its full path,
    // its size in pixels, its converted size at the colour depth and its
    // module address; empty outside the list.
    QString ToolTipText(int position) const;
    // The module address of the picture at `position`: the pictures before
    // it lie back to back from the picture base address.
    uint32_t ModuleAddress(int position) const;

    // With settings, every thumbnail shows what the module shows of the
    // picture converted with them; without, the picture itself. Both kinds
    // stay cached, so switching back repaints from the cache.
    void SetModuleView(const std::optional<Conversion>& settings);
    const std::optional<Conversion>& ModuleViewSettings() const { return m_moduleView; }
    // The cache key of a file's thumbnail as the gallery shows it now.
    ThumbnailKey ShownKey(const QString& path) const;

    // Scrolls the least that shows the whole cell of `position`.
    void EnsureVisible(int position);

    // Size the thumbnail is shown at: fits the image box, aspect kept, small
    // pictures enlarged. A picture that cannot be read gets the whole cell,
    // so it stays selectable anywhere in its cell and shows no image.
    QSize DisplaySize(int position) const;
    static QSize DisplaySizeFor(QSize pictureSize, int box = kThumbBox);
    // The size a picture's thumbnail is painted at: the display size rounded
    // down to even sides, so that it sits centred in its cell; empty for a
    // picture that cannot be read.
    static QSize ThumbnailSizeFor(QSize pictureSize) { return ThumbnailSizeIn(pictureSize, kThumbBox); }
    static QSize ThumbnailSizeIn(QSize pictureSize, int box);
    // The thumbnail at display size, read now; a null image when none can be
    // made. Painting uses the thumbnail cache instead.
    QImage CreateThumbnail(int position) const;
    // The picture under a viewport point, or -1. With `imageOnly` only its
    // centred image rectangle counts. `rect` receives the rectangle found.
    int HitTest(QPoint point, bool imageOnly, QRect* rect = nullptr) const;

    // The vertical scroll requests of the scroll bar and the wheel.
    enum ScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };
    void VScroll(ScrollRequest request, int thumbPosition = 0);

    // Picture sizes and thumbnails kept while their files stay unchanged.
    ThumbnailProvider& ThumbnailCache() const { return *m_cache; }

    // The words an empty gallery shows.
    static QString EmptyHint();

signals:
    // Posted (delivered through the event loop) when a press or a key
    // changes the current picture, and after a drag-out removal.
    void selectionChanged(int newPosition, int oldPosition);
    // A double click on the image of the picture at `position` (delivered
    // through the event loop, after the click's press and release).
    void pictureActivated(int position);
    // The user changed the thumbnail size (Ctrl + wheel, Ctrl + plus/minus).
    void thumbnailSizeChanged(int side);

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

    // Dragging a picture (with the others selected) to reorder or remove it.
    void ArmDrag(const QRect& imageRect, QPoint globalPress);
    void TrackDrag(QPoint viewportPoint, QPoint globalPoint);
    void EndDrag(QPoint viewportPoint, QPoint globalPoint);
    void CancelDrag();
    void DropOutside(QPoint viewportPoint, QPoint globalPoint);
    void DropInside(QPoint viewportPoint);
    void OnAutoScrollTick();
    bool IsAutoScrollRunning() const { return m_autoScroll.isActive(); }
    // The pictures a drag from the current one moves: the selection when the
    // current picture is in it, else the current one alone.
    QList<int> DraggedPositions() const;

    void PaintMarker(QPainter& painter);
    void PaintEmptyHint(QPainter& painter);
    static void PaintPlaceholder(QPainter& painter, const QRect& box);

    PictureList* m_list = nullptr;
    std::unique_ptr<PictureList> m_ownList;
    int m_thumbBox = kThumbBox;
    int m_columns = 1;
    int m_rows = 1;
    bool m_dragging = false;
    bool m_dragOut = false;
    bool m_dragReorder = false;
    // A press on a picture already selected keeps the selection for a drag;
    // a release without one leaves that picture alone selected.
    bool m_narrowOnRelease = false;
    QRect m_dragRect;
    QPoint m_dragStart;
    QPoint m_dragCursor;  // last pointer position of the drag, screen coordinates
    DragImage* m_dragWindow = nullptr;
    QTimer m_autoScroll;
    std::unique_ptr<ThumbnailProvider> m_cache;
    Conversion m_conversion;
    std::optional<Conversion> m_moduleView;
};
