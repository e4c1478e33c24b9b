// SPDX-License-Identifier: MIT
#pragma once

class CBMPListDlg;

// The window's commands of the picture display control (CDisplayControl).

// Button 1015: closes an open port, or opens the chosen port at the chosen
// baud rate; the settings are taken from the controls first.
void OnOpenClose(CBMPListDlg& dlg);
// A port, baud rate or display mode was chosen: an open port is reopened with
// the values now shown; a closed one stays closed.
void OnPortSettingChange(CBMPListDlg& dlg);
