// SPDX-License-Identifier: MIT
// "下载图片": refreshes the settings, copies the picture list, the colour
// depth and the conversion options, and downloads that copy on the worker
// thread, so the list may be edited while the job runs. Nothing happens
// while another job runs.
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "download/picture_job.h"

namespace {

void OnDownloadPictures(CBMPListDlg& dlg)
{
    // The settings are taken even when a running job makes the command do nothing.
    dlg.UpdateData(true);
    if (dlg.IsJobRunning())
        return;
    IJobHost& host = dlg.JobHost();
    dlg.StartDownloadJob([&host, input = dlg.PictureSnapshot()] { DownloadPicturesProc(host, input); });
}

const bool registered = RegisterDlgCommand(Cmd::DownloadPictures, &OnDownloadPictures);

}  // namespace
