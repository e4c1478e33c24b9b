// SPDX-License-Identifier: MIT
#pragma once
#include <QStringList>

class CBMPListDlg;

// Pictures named when the program starts (`lumiq PICTURE...`, as a file
// manager passes them: paths or file URLs) go into the list in that order,
// through the same extension filter as an import.
void AddStartupPictures(CBMPListDlg& dlg, const QStringList& arguments);
