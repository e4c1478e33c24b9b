// SPDX-License-Identifier: MIT
#pragma once

class CBMPListDlg;

// The main window's command table. Each feature registers its handlers from
// its own file:
//   static const bool registered = RegisterDlgCommand(Cmd::ExportIndex, &OnExportIndex);
using DlgHandler = void (*)(CBMPListDlg&);
bool RegisterDlgCommand(int id, DlgHandler handler);
// The handler of command `id`; null for an ID nothing registered.
DlgHandler FindDlgCommand(int id);
