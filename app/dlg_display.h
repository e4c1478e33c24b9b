#pragma once

class CBMPListDlg;

// The picture display control of the main window: the Open/Close button,
// the display timer and the gallery's selection signal drive the module's
// picture display over the serial port. Serial failures are shown as a
// stop-icon message that names the port and the reason.

constexpr int kDisplayTimerMs = 3000;

// Button 1015: closes an open port, or opens the chosen port at the chosen
// baud rate (8N1, no flow control) and starts the display timer.
void OnOpenClose(CBMPListDlg& dlg);
// A port, baud rate or display mode was chosen: an open port is reopened with
// the values now shown; a closed one stays closed.
void OnPortSettingChange(CBMPListDlg& dlg);
// One tick of the display timer.
void OnDisplayTimer(CBMPListDlg& dlg);
// The gallery's current picture changed (a press, or a drag-out removal).
void OnGalleryNotify(CBMPListDlg& dlg, int newPosition, int oldPosition);
// Sends the show-picture frame for `pictureNumber` if the port is open.
// A failed write leaves the port open and the timer running and returns
// false; it is reported unless the write before it failed too.
bool SendShowPicture(CBMPListDlg& dlg, int pictureNumber);
