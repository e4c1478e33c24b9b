// SPDX-License-Identifier: MIT
#include "platform/gui/picture_preview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

PicturePreview::PicturePreview(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("picturePreview"));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(kBox + 8, kBox + 8);
    setFrameShape(QFrame::StyledPanel);
    setWordWrap(true);
}

void PicturePreview::Show(const QString& path)
{
    // Cleared first, so that each early return below leaves no earlier picture or path behind.
    m_path.clear();
    setPixmap(QPixmap());
    setText(QString());
    // The dialog also reports folders as the selection moves; they stay blank.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    const QSize size = reader.size();
    // Small pictures as they are, larger ones scaled down into the box.
    if (size.isValid() && (size.width() > kBox || size.height() > kBox))
        reader.setScaledSize(size.scaled(kBox, kBox, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        setText(QCoreApplication::translate("platform", "无法预览"));
        return;
    }
    // Set only once the picture is decoded, so ShownPath() is empty whenever no picture is shown.
    m_path = path;
    setPixmap(QPixmap::fromImage(image));
    // The size in the file, not the reduced one.
    setToolTip(QCoreApplication::translate("platform", "%1 × %2 像素").arg(size.width()).arg(size.height()));
}
