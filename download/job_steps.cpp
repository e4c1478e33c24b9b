// SPDX-License-Identifier: MIT
#include "download/job_steps.h"

#include "download/job_dialogs.h"
#include "download/job_texts.h"
#include "download/usb_link.h"

bool OpenModuleOrTell(IJobHost& host, CUsbLink& link)
{
    if (link.OpenModule())
        return true;
    host.Message(JobText::UsbOpenFailed(), MsgButtons::Ok, MsgIcon::None);
    return false;
}

QString AskIndexPath(IJobHost& host, const QString& initialName)
{
    if (host.Message(JobText::AskExportIndex(), MsgButtons::YesNo, MsgIcon::None) != MsgAnswer::Yes)
        return {};
    return host.SaveFile(IndexSaveDialog(initialName));
}
