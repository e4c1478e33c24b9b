// SPDX-License-Identifier: MIT
#include "app/dlg_display.h"

#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/display_control.h"
#include "app/dlg_commands.h"

namespace {

// Leading decimal digits, as the C run-time reads a number from text; 0 when
// there are none.
int LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size() && t.at(end).isDigit() && end < 9)
        ++end;
    return t.left(end).toInt();
}

const bool registered = RegisterDlgCommand(Cmd::OpenClose, &OnOpenClose);

}  // namespace

void OnOpenClose(CBMPListDlg& dlg)
{
    dlg.UpdateData(true);
    CDisplayControl& display = dlg.Display();
    if (display.IsOpen()) {
        display.Close();
        return;
    }
    // With an empty list there is no port name, and the open fails.
    display.Open(dlg.ChosenPort(), LeadingNumber(dlg.Settings().baud));
}

void OnPortSettingChange(CBMPListDlg& dlg)
{
    if (!dlg.Display().IsOpen())
        return;
    // Shown as closed first, so that a failed reopen leaves the window
    // telling the truth.
    dlg.Display().Close();
    OnOpenClose(dlg);
}
