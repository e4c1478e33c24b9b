#pragma once
#include <QIcon>

// The application icon, drawn at the usual sizes: a small display with a
// picture on it.
QIcon AppIcon();
