// SPDX-License-Identifier: MIT
#pragma once
#include <QIcon>

// The application icon (a display module showing a picture), the same drawing
// as the desktop's icon, at the usual sizes.
QIcon AppIcon();
