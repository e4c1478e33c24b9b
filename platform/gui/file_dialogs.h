#pragma once
#include "platform/ui_prompts.h"

class QWidget;

// Modal file dialogs built from a FileDialogSpec. Extensions match in any
// case. Both may be called from a worker thread (they then run on the
// user-interface thread).
QString ShowSaveFileDialog(QWidget* owner, const FileDialogSpec& spec);
QStringList ShowOpenFileDialog(QWidget* owner, const FileDialogSpec& spec);
