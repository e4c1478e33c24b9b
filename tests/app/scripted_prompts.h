/*
 * Lets window tests run without anyone at the screen. Each call logs what was asked before it
 * looks at its queue, so the log is complete even when no answer was prepared. The mutex covers
 * the calls only; a test reaches the public containers without it, and so must fill them before
 * the window asks and read them afterwards.
 */
#pragma once
#include "platform/ui_prompts.h"

#include <QStringList>
#include <deque>
#include <mutex>

// IUiPrompts for window tests: records every call and answers from queues
// the test fills beforehand. An empty queue answers No / cancel.
class ScriptedPrompts : public IUiPrompts {
public:
    struct Shown {
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
    };

    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) override
    {
        std::lock_guard lock(m_mutex);
        messages.push_back({text, buttons, icon});
        // A message with only an OK button leaves nothing to choose, so it takes no entry from
        // answers; a prepared answer waits for the next real question.
        if (buttons == MsgButtons::Ok)
            return MsgAnswer::Ok;
        if (answers.empty())
            return MsgAnswer::No;
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString SaveFile(const FileDialogSpec& spec) override
    {
        std::lock_guard lock(m_mutex);
        saveSpecs.push_back(spec);
        if (savePaths.empty())
            return {};
        const QString p = savePaths.front();
        savePaths.pop_front();
        return p;
    }
    QStringList OpenFiles(const FileDialogSpec& spec) override
    {
        std::lock_guard lock(m_mutex);
        openSpecs.push_back(spec);
        if (openPaths.empty())
            return {};
        const QStringList p = openPaths.front();
        openPaths.pop_front();
        return p;
    }
    void FileError(const QString& path, const QString& detail) override
    {
        std::lock_guard lock(m_mutex);
        fileErrors.push_back(path + QStringLiteral(": ") + detail);
    }

    // Answers, consumed in order.
    std::deque<MsgAnswer> answers;
    std::deque<QString> savePaths;
    // One entry is the whole selection of one dialog, not one file.
    std::deque<QStringList> openPaths;
    // What was asked.
    std::vector<Shown> messages;
    std::vector<FileDialogSpec> saveSpecs;
    std::vector<FileDialogSpec> openSpecs;
    QStringList fileErrors;

private:
    std::mutex m_mutex;
};
