// SPDX-License-Identifier: MIT
#pragma once
#include "pictures/thumbnail_key.h"

#include <QImage>
#include <QString>
#include <QWidget>

// The translucent copy of a thumbnail that follows the pointer while a
// picture is dragged: a frameless top-level window that never takes focus or
// input, drawn at alpha 168 of 255.
class DragImage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAlpha = 168;

    explicit DragImage(QWidget* owner);

    // The picture to show, as `key` shows it (turned, in the module's
    // colours). `thumbnail` may be null: the picture is then read when the
    // window is first needed.
    void SetPicture(const ThumbnailKey& key, const QImage& thumbnail);
    const QString& Path() const { return m_key.path; }
    // Reads the picture at the window's size if not done yet; false when the
    // file gives nothing to show.
    bool EnsureImage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThumbnailKey m_key;
    QImage m_image;
    bool m_loaded = false;
};
