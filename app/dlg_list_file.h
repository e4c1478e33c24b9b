// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

class CBMPListDlg;

// The picture list as a list file (convert/picture_list_file.h): "打开图片列表…"
// and "保存图片列表…", the list named on the command line, and the question
// before the window closes with changes not saved.

// Replaces the list by what `file` names: as one step of the history when
// `undoable`, else as the list the window starts with. Paths that name no
// readable picture stay in the list and are counted in one message; a path
// without a picture extension is left out, as an import leaves it. False,
// after telling why, when the file cannot be read.
bool OpenPictureList(CBMPListDlg& dlg, const QString& file, bool undoable);

// Writes the list to `file`; false, after telling why, when it could not.
bool SavePictureList(CBMPListDlg& dlg, const QString& file);

// Before the window closes: with changes not saved asks "是否保存图片列表的更改？"
// (是 / 否 / 取消) and saves on 是. False when the window is to stay open:
// 取消, or a save that was cancelled or failed.
bool MaySaveBeforeClose(CBMPListDlg& dlg);
