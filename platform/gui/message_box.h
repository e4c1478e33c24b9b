// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

class QWidget;

// A modal message box captioned with the executable's name. On the
// user-interface thread (a job's calls get there through CUiThreadJobHost).
MsgAnswer ShowMessageBox(QWidget* owner, const QString& text, MsgButtons buttons, MsgIcon icon);
