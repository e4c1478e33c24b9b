#pragma once
#include <functional>

class CBMPListDlg;

// The main window's command table. Each feature registers its handlers from
// its own file:
//   static const bool registered = RegisterDlgCommand(Cmd::ExportIndex, &OnExportIndex);
// A menu item or button whose command has no handler is shown disabled.
using DlgHandler = void (*)(CBMPListDlg&);
bool RegisterDlgCommand(int id, DlgHandler handler);
DlgHandler FindDlgCommand(int id);
