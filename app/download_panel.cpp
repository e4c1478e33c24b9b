// SPDX-License-Identifier: MIT
#include "app/download_panel.h"

#include "download/transfer_meter.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

// Shows the progress of a download and lets the user cancel it, standing between the job and the
// window's host. Begin and End bracket each job and switch the starters, the Escape shortcut and
// the panel's visibility together. RequestCancel only sets an atomic flag, which the job reads
// through CancelRequested. Prompts and the progress position are forwarded to m_uiHost, while
// SetTransfer queues its figures to the panel's own thread and returns at once.
DownloadPanel::DownloadPanel(IJobHost& uiHost, QProgressBar& progress, QWidget* parent)
    : QWidget(parent), m_uiHost(uiHost), m_progress(progress)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_cancel = new QPushButton(tr("取消"), this);
    // Inside a dialog a push button is auto-default, and Enter could then press it and cancel the
    // download.
    m_cancel->setAutoDefault(false);
    layout->addWidget(m_label);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &DownloadPanel::RequestCancel);
    // Escape cancels the download while one runs, and closes as before otherwise.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), parent ? parent : this);
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &DownloadPanel::RequestCancel);
    hide();
}

void DownloadPanel::AddStarter(QAction* action)
{
    if (action)
        m_actions.push_back(action);
}

void DownloadPanel::AddStarter(QAbstractButton* button)
{
    if (button)
        m_buttons.push_back(button);
}

void DownloadPanel::EnableStarters(bool enabled)
{
    for (QAction* action : m_actions)
        action->setEnabled(enabled);
    for (QAbstractButton* button : m_buttons)
        button->setEnabled(enabled);
}

void DownloadPanel::Begin()
{
    // Without this reset, a cancel of the previous job would also stop the new one.
    m_cancelRequested.store(false);
    m_running = true;
    m_progress.setValue(0);
    m_label->setText(QString());
    m_cancel->setEnabled(true);
    m_escape->setEnabled(true);
    EnableStarters(false);
    show();
}

void DownloadPanel::End()
{
    // An End without a matching Begin changes nothing and does not emit finished a second time.
    if (!m_running)
        return;
    m_running = false;
    m_escape->setEnabled(false);
    EnableStarters(true);
    hide();
    // Emitted last, so a connected slot finds IsRunning() false and the starters enabled again.
    emit finished();
}

void DownloadPanel::RequestCancel()
{
    if (!m_running)
        return;
    m_cancelRequested.store(true);
    m_cancel->setEnabled(false);
    m_label->setText(tr("正在取消…"));
}

void DownloadPanel::SetProgress(int position) { m_uiHost.SetProgress(position); }

MsgAnswer DownloadPanel::Message(const QString& text, MsgButtons buttons, MsgIcon icon)
{
    return m_uiHost.Message(text, buttons, icon);
}

QString DownloadPanel::SaveFile(const FileDialogSpec& spec) { return m_uiHost.SaveFile(spec); }

void DownloadPanel::FileError(const QString& path, const QString& detail) { m_uiHost.FileError(path, detail); }

QString DownloadPanel::AskIndexPath(const QString& question, const FileDialogSpec& dialog)
{
    return m_uiHost.AskIndexPath(question, dialog);
}

bool DownloadPanel::GoOnWithUnreadable(const QStringList& unreadable, int count)
{
    return m_uiHost.GoOnWithUnreadable(unreadable, count);
}

void DownloadPanel::SetTransfer(const TransferStatus& status)
{
    // The job does not wait for the label: the figures are only a view.
    QMetaObject::invokeMethod(
        this,
        [this, status] {
            // This runs later than the SetTransfer call, on a copy of the figures. The check drops
            // figures queued before a cancel or before End, which would otherwise overwrite the
            // cancelling text.
            if (m_running && !m_cancelRequested.load())
                m_label->setText(TransferText(status));
        },
        Qt::QueuedConnection);
}
