// SPDX-License-Identifier: MIT
#pragma once
#include <QCursor>
#include <QGuiApplication>

// The busy cursor while a long command keeps the window's thread busy.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
