// SPDX-License-Identifier: MIT
#pragma once
// The main window's controls as the tests reach them, by their IDs.
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"

#include <QComboBox>
#include <QProgressBar>

inline QComboBox* Combo(const CBMPListDlg& dlg, int id) { return qobject_cast<QComboBox*>(dlg.Control(id)); }
inline QProgressBar* Progress(const CBMPListDlg& dlg) { return qobject_cast<QProgressBar*>(dlg.Control(Ctl::Progress)); }
