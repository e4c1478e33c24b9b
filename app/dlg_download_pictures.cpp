// "下载图片": refreshes the settings, copies the picture list and the colour
// depth, and downloads that copy on the worker thread, so the list may be
// edited while the job runs. Nothing happens while another job runs.
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "download/picture_job.h"

namespace {

void OnDownloadPictures(CBMPListDlg& dlg)
{
    if (dlg.IsJobRunning())
        return;
    dlg.UpdateData(true);
    const PictureListSnapshot snapshot = dlg.PictureSnapshot();
    IJobHost& host = dlg.JobHost();
    dlg.StartDownloadJob([&host, input = PictureJobInput{snapshot.paths, snapshot.colorDepth}] {
        DownloadPicturesProc(host, input);
    });
}

const bool registered = RegisterDlgCommand(Cmd::DownloadPictures, &OnDownloadPictures);

}  // namespace
