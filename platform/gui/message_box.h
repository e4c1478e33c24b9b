#pragma once
#include "platform/ui_prompts.h"

class QWidget;

// A modal message box captioned with the executable's name. Safe to call from
// a worker thread: it then runs on the user-interface thread and the caller
// waits for the answer.
MsgAnswer ShowMessageBox(QWidget* owner, const QString& text, MsgButtons buttons, MsgIcon icon);
