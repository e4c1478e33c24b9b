// SPDX-License-Identifier: MIT
#include "app/download_commands.h"

#include "app/new_action.h"
#include "download/font_job.h"
#include "download/job_dialogs.h"
#include "download/sound_job.h"
#include "platform/ui_prompts.h"

// Connects three download actions to jobs on the worker thread, through functions that the owner
// supplies. Each handler gathers its input first and then gives m_start a closure that holds this
// input by value; the host is held by reference and must outlive the job. The picture command
// takes the settings before its snapshot, while the font and sound commands get their files from
// ChooseFiles, which looks for a running job before it opens a dialog.
DownloadCommands::DownloadCommands(IUiPrompts& prompts, IJobHost& host, std::function<bool(std::function<void()>)> start,
                                   std::function<bool()> running, std::function<void()> takeSettings,
                                   std::function<PictureJobInput()> snapshot, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_host(host), m_start(std::move(start)), m_running(std::move(running)),
      m_takeSettings(std::move(takeSettings)), m_snapshot(std::move(snapshot))
{
    downloadPictures = NewAction(this, "downloadPictures", tr("下载图片(&I)"));
    downloadFont = NewAction(this, "downloadFont", tr("下载字库...(&F)"));
    downloadSounds = NewAction(this, "downloadSounds", tr("下载声音...(&W)"));
    connect(downloadPictures, &QAction::triggered, this, [this] {
        // The settings are taken even when a running job makes the command do nothing.
        m_takeSettings();
        if (m_running())
            return;
        // The capture calls m_snapshot() here, before m_start is entered, so the job works on its
        // own copy and does not read the list from the worker thread.
        m_start([&host = m_host, input = m_snapshot()] { DownloadPicturesProc(host, input); });
    });
    connect(downloadFont, &QAction::triggered, this, [this] {
        const QStringList chosen = ChooseFiles(FontConfigDialog());
        if (!chosen.isEmpty())
            m_start([&host = m_host, input = FontJobInput{chosen.first()}] { DownloadFontProc(host, input); });
    });
    connect(downloadSounds, &QAction::triggered, this, [this] {
        const QStringList chosen = ChooseFiles(SoundFilesDialog());
        if (!chosen.isEmpty())
            m_start([&host = m_host, input = SoundJobInput{chosen, {}}] { DownloadSoundsProc(host, input); });
    });
}

QStringList DownloadCommands::ChooseFiles(const FileDialogSpec& spec)
{
    if (m_running())
        return {};
    return m_prompts.OpenFiles(spec);
}
