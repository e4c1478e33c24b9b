// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QSize>
#include <memory>

class QFileDialog;
class QWidget;

// Modal file dialogs built from a FileDialogSpec, on the user-interface
// thread. Extensions match in any case.
QString ShowSaveFileDialog(QWidget* owner, const FileDialogSpec& spec);
QStringList ShowOpenFileDialog(QWidget* owner, const FileDialogSpec& spec);
// The open dialog ShowOpenFileDialog runs, ready to run.
std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* owner, const FileDialogSpec& spec);
// The size file dialogs open at: the details' columns whole, within the screen.
QSize FileDialogSize(const QWidget& dialog);
