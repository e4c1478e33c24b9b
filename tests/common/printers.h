// SPDX-License-Identifier: MIT
#pragma once
// Readable test failure messages: Qt strings and lists as text, colour
// depths by name.
#include "convert/pixel_format.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{";
    for (const QString& s : list)
        *os << "\n  \"" << s.toStdString() << '"';
    *os << " }";
}

inline std::ostream& operator<<(std::ostream& os, PixelFormat depth) { return os << BitsPerPixel(depth) << "-bit"; }
