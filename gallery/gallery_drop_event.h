// SPDX-License-Identifier: MIT
#pragma once
#include <QEvent>
#include <QRect>
#include <QString>

// Sent (synchronously) to the widget of this program under the pointer when a
// gallery picture is released outside the gallery, before the picture is
// removed from the list.
class GalleryDropEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1000);

    GalleryDropEvent(const QString& path, const QRect& rect) : QEvent(kType), m_path(path), m_rect(rect) {}
    // The dragged picture's path.
    const QString& Path() const { return m_path; }
    // Screen rectangle of the picture's display size, centred on the release.
    QRect Rect() const { return m_rect; }

private:
    QString m_path;
    QRect m_rect;
};
