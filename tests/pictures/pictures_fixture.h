// SPDX-License-Identifier: MIT
#pragma once
#include "tests/common/temp_dir.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

// A picture file of one colour, written as PNG (or by the name's extension).
inline QString WritePicture(const TempDir& dir, const QString& name, int w, int h, QColor colour = Qt::red)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.Path(name);
    EXPECT_TRUE(image.save(path, name.endsWith(QStringLiteral(".jpg")) ? "JPG" : "PNG")) << path.toStdString();
    return path;
}

inline bool Near(QColor a, QColor b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}
