// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

class QWidget;

// Modal file dialogs built from a FileDialogSpec, on the user-interface
// thread. Extensions match in any case.
QString ShowSaveFileDialog(QWidget* owner, const FileDialogSpec& spec);
QStringList ShowOpenFileDialog(QWidget* owner, const FileDialogSpec& spec);
