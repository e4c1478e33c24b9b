// SPDX-License-Identifier: MIT
// "下载字库" and "下载声音": each asks for its files and then starts its job on
// the worker thread with them. While another job runs the command does
// nothing, not even its dialog. Neither needs the window's settings.
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "download/font_job.h"
#include "download/job_dialogs.h"
#include "download/sound_job.h"

namespace {

// The files chosen in the dialog; empty when the command is ignored or the
// user cancels.
QStringList ChooseFiles(CBMPListDlg& dlg, const FileDialogSpec& spec)
{
    if (dlg.IsJobRunning())
        return {};
    return dlg.Prompts().OpenFiles(spec);
}

void OnDownloadFont(CBMPListDlg& dlg)
{
    const QStringList chosen = ChooseFiles(dlg, FontConfigDialog());
    if (chosen.isEmpty())
        return;
    IJobHost& host = dlg.JobHost();
    dlg.StartDownloadJob([&host, input = FontJobInput{chosen.first()}] { DownloadFontProc(host, input); });
}

void OnDownloadSounds(CBMPListDlg& dlg)
{
    const QStringList chosen = ChooseFiles(dlg, SoundFilesDialog());
    if (chosen.isEmpty())
        return;
    IJobHost& host = dlg.JobHost();
    dlg.StartDownloadJob([&host, input = SoundJobInput{chosen, {}}] { DownloadSoundsProc(host, input); });
}

const bool registeredFont = RegisterDlgCommand(Cmd::DownloadFont, &OnDownloadFont);
const bool registeredSounds = RegisterDlgCommand(Cmd::DownloadSounds, &OnDownloadSounds);

}  // namespace
