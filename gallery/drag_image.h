// SPDX-License-Identifier: MIT
#pragma once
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

    // The picture to show. `thumbnail` may be null: the picture is then read
    // when the window is first needed.
    void SetPicture(const QString& path, const QImage& thumbnail);
    const QString& Path() const { return m_path; }
    // Reads the picture at the window's size if not done yet; false when the
    // file gives nothing to show.
    bool EnsureImage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QImage m_image;
    bool m_loaded = false;
};
