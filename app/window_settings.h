// SPDX-License-Identifier: MIT
#pragma once
#include "convert/color_depth.h"
#include "serial/display_baud.h"
#include "serial/display_tick.h"

#include <QString>
#include <QStringList>

// The baud rates of the window's list, in its order.
inline const QStringList& BaudRates() { return DisplayBaudRates(); }

// The settings the main window's controls show, as one value: the data
// exchange reads it from the controls when a command that needs it starts,
// and shows it in them when it is loaded. Starts as the window does.
struct WindowSettings {
    ColorDepth depth = ColorDepth::Rgb565;
    QString baud = QStringLiteral("9600");  // as the baud rate list shows it
    DisplayMode mode = DisplayMode::Sequential;
};
