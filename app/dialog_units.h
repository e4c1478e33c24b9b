// SPDX-License-Identifier: MIT
#pragma once
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

// Window layouts are given in dialog units, which scale with the dialog's
// font: a horizontal unit is a quarter of the average character width, a
// vertical unit an eighth of the character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    int X(int units) const { return (units * m_baseX + 2) / 4; }
    int Y(int units) const { return (units * m_baseY + 4) / 8; }
    QPoint Point(int x, int y) const { return {X(x), Y(y)}; }
    QSize Size(int w, int h) const { return {X(w), Y(h)}; }
    QRect Rect(int x, int y, int w, int h) const { return {Point(x, y), Size(w, h)}; }

private:
    int m_baseX;
    int m_baseY;
};

// The named family, or a CJK-capable sans-serif where it is missing.
QFont DialogFont(const QString& family, int pointSize);
