// SPDX-License-Identifier: MIT
#include "tests/common/scripted_host.h"

#include "tests/common/sim_session.h"

namespace {

template <typename T>
T TakeFirst(std::deque<T>& queue)
{
    if (queue.empty())
        return T();
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

void ScriptedHost::SetProgress(int position)
{
    {
        std::lock_guard lock(m_mutex);
        events << QStringLiteral("progress %1").arg(position);
        progress.push_back(position);
    }
    if (onProgress)
        onProgress(position);
}

MsgAnswer ScriptedHost::Message(const QString& text, MsgButtons buttons, MsgIcon icon)
{
    std::lock_guard lock(m_mutex);
    events << QStringLiteral("message ") + text;
    messages.push_back({text, buttons, icon});
    if (m_watched)
        closedAtMessage.push_back(m_watched->Count(QStringLiteral("^close ")) > 0);
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    return answers.empty() ? MsgAnswer::No : TakeFirst(answers);
}

QString ScriptedHost::SaveFile(const FileDialogSpec& spec)
{
    std::lock_guard lock(m_mutex);
    events << QStringLiteral("save");
    saveSpecs.push_back(spec);
    return TakeFirst(savePaths);
}

QStringList ScriptedHost::OpenFiles(const FileDialogSpec& spec)
{
    std::lock_guard lock(m_mutex);
    events << QStringLiteral("open");
    openSpecs.push_back(spec);
    return TakeFirst(openPaths);
}

void ScriptedHost::FileError(const QString& path, const QString& detail)
{
    std::lock_guard lock(m_mutex);
    events << QStringLiteral("file error ") + path;
    fileErrors << path + QStringLiteral(": ") + detail;
}

void ScriptedHost::SetTransfer(const TransferStatus& status)
{
    std::lock_guard lock(m_mutex);
    transfers.push_back(status);
}

bool ScriptedHost::CancelRequested()
{
    std::lock_guard lock(m_mutex);
    ++cancelChecks;
    return cancelAtCheck > 0 && cancelChecks >= cancelAtCheck;
}

QStringList ScriptedHost::MessageTexts() const
{
    std::lock_guard lock(m_mutex);
    QStringList texts;
    for (const Shown& m : messages)
        texts << m.text;
    return texts;
}
