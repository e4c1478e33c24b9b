// "下载字库" and "下载声音": each starts its job on the worker thread (nothing
// happens while another job runs). Neither needs the window's settings.
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "download/font_job.h"
#include "download/sound_job.h"

namespace {

void OnDownloadFont(CBMPListDlg& dlg)
{
    IJobHost& host = dlg.JobHost();
    dlg.StartDownloadJob([&host] { DownloadFontProc(host); });
}

void OnDownloadSounds(CBMPListDlg& dlg)
{
    IJobHost& host = dlg.JobHost();
    dlg.StartDownloadJob([&host] { DownloadSoundsProc(host); });
}

const bool registeredFont = RegisterDlgCommand(Cmd::DownloadFont, &OnDownloadFont);
const bool registeredSounds = RegisterDlgCommand(Cmd::DownloadSounds, &OnDownloadSounds);

}  // namespace
