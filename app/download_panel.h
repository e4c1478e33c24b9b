// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QWidget>
#include <atomic>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;

// What the window shows while a download runs: bytes sent of the total, the
// rate and the time left, and a 取消 button (Escape does the same). It is
// also the job's host: it forwards the job's calls to the host that carries
// them to the user-interface thread, answers the cancel question at once
// from its own flag, and shows the transfer figures without making the job
// wait. The commands that start downloads are disabled while one runs.
class DownloadPanel : public QWidget, public IJobHost {
    Q_OBJECT
public:
    DownloadPanel(IJobHost& uiHost, QProgressBar& progress, QWidget* parent = nullptr);

    // Disabled while a download runs.
    void AddStarter(QAction* action);
    void AddStarter(QAbstractButton* button);

    // On the user-interface thread, around a job: the bar starts at 0, the
    // panel shows and the starters are disabled; then all back.
    void Begin();
    void End();
    bool IsRunning() const { return m_running; }

    // Stops the running job at its next packet.
    void RequestCancel();

    QLabel* TransferLabel() const { return m_label; }
    QPushButton* CancelButton() const { return m_cancel; }

    void SetProgress(int position) override;
    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    QString SaveFile(const FileDialogSpec& spec) override;
    void FileError(const QString& path, const QString& detail) override;
    void SetTransfer(const TransferStatus& status) override;
    bool CancelRequested() override { return m_cancelRequested.load(); }
    QString AskIndexPath(const QString& question, const FileDialogSpec& dialog) override;
    bool GoOnWithUnreadable(const QStringList& unreadable, int count) override;

signals:
    // After End: the job is over.
    void finished();

private:
    void EnableStarters(bool enabled);

    IJobHost& m_uiHost;
    QProgressBar& m_progress;
    QLabel* m_label = nullptr;
    QPushButton* m_cancel = nullptr;
    QShortcut* m_escape = nullptr;
    std::vector<QAction*> m_actions;
    std::vector<QAbstractButton*> m_buttons;
    std::atomic<bool> m_cancelRequested{false};
    bool m_running = false;
};
