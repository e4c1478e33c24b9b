// SPDX-License-Identifier: MIT
#pragma once
#include "download/picture_job.h"

#include <QObject>
#include <functional>

class IJobHost;
class IUiPrompts;
class QAction;

// "下载图片", "下载字库", "下载声音": each starts its job on the worker thread
// with a copy of what it needs, so the list and the settings may change while
// it runs. While another job runs a command does nothing, not even its dialog.
class DownloadCommands : public QObject {
    Q_OBJECT
public:
    // `start` starts a job on the worker thread (false while one runs),
    // `running` tells whether one does; `takeSettings` takes the settings the
    // controls show; `snapshot` copies the picture list and the conversion
    // settings for a job.
    DownloadCommands(IUiPrompts& prompts, IJobHost& host, std::function<bool(std::function<void()>)> start,
                     std::function<bool()> running, std::function<void()> takeSettings,
                     std::function<PictureJobInput()> snapshot, QObject* parent = nullptr);

    QAction* downloadPictures;
    QAction* downloadFont;
    QAction* downloadSounds;

private:
    // The files chosen in the dialog; empty when the command is ignored or
    // the user cancels.
    QStringList ChooseFiles(const FileDialogSpec& spec);

    IUiPrompts& m_prompts;
    IJobHost& m_host;
    std::function<bool(std::function<void()>)> m_start;
    std::function<bool()> m_running;
    std::function<void()> m_takeSettings;
    std::function<PictureJobInput()> m_snapshot;
};
