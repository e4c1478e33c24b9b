// SPDX-License-Identifier: MIT
#pragma once
// The user and the window as a test plays them: answers the prompts of the
// window's commands and the calls of a download job from queues filled
// beforehand, and records every call in order. Safe to call from any thread.
#include "platform/ui_prompts.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class SimSession;

class ScriptedHost : public IUiPrompts, public IJobHost {
public:
    ScriptedHost() = default;
    // Also notes, at each message, whether the simulated module had been
    // closed by then.
    explicit ScriptedHost(const SimSession& watched) : m_watched(&watched) {}

    void SetProgress(int position) override;
    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    QString SaveFile(const FileDialogSpec& spec) override;
    QStringList OpenFiles(const FileDialogSpec& spec) override;
    void FileError(const QString& path, const QString& detail) override;
    void SetTransfer(const TransferStatus& status) override;
    // True from the `cancelAtCheck`-th question on (never when 0).
    bool CancelRequested() override;

    // The texts of `messages`, in order.
    QStringList MessageTexts() const;

    // Answers, taken in order. An empty queue answers No, or cancels the dialog.
    std::deque<MsgAnswer> answers;
    std::deque<QString> savePaths;
    std::deque<QStringList> openPaths;
    int cancelAtCheck = 0;
    int cancelChecks = 0;
    std::vector<TransferStatus> transfers;
    // Called after each progress position is recorded.
    std::function<void(int)> onProgress;

    // Everything, in order: "open", "progress N", "message TEXT", "save",
    // "file error PATH".
    QStringList events;
    std::vector<int> progress;
    struct Shown {
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
    };
    std::vector<Shown> messages;
    std::vector<bool> closedAtMessage;  // with a watched module
    std::vector<FileDialogSpec> saveSpecs;
    std::vector<FileDialogSpec> openSpecs;
    QStringList fileErrors;  // "PATH: DETAIL"

private:
    mutable std::mutex m_mutex;
    const SimSession* m_watched = nullptr;
};
