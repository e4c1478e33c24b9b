/*
 * Stands in for the user during a job: each call from the job is appended to a public list and
 * answered at once from a public field. A test fills the answer fields first, runs the job, then
 * reads the lists.
 */
#pragma once
// IJobHost for job tests: records progress, messages and dialogs, answers
// from what the test set beforehand.
#include "platform/ui_prompts.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace simtest {

class RecordingHost : public IJobHost {
public:
    void SetProgress(int position) override
    {
        progress.push_back(position);
        // The position is already in progress when the hook runs; an empty std::function would
        // throw if called.
        if (onProgress)
            onProgress(position);
    }
    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon) override
    {
        messages << text;
        // Boxes with only an Ok button ignore answerYes.
        if (buttons == MsgButtons::Ok)
            return MsgAnswer::Ok;
        return answerYes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    QString SaveFile(const FileDialogSpec& spec) override
    {
        saveSpecs.push_back(spec);
        return savePath;
    }
    QStringList OpenFiles(const FileDialogSpec& spec) override
    {
        openSpecs.push_back(spec);
        return openAnswer;
    }
    void FileError(const QString& path, const QString& detail) override { fileErrors << path + QStringLiteral(": ") + detail; }

    bool answerYes = false;
    QString savePath;
    QStringList openAnswer;
    std::function<void(int)> onProgress;

    std::vector<int> progress;
    QStringList messages;
    std::vector<FileDialogSpec> saveSpecs;
    std::vector<FileDialogSpec> openSpecs;
    QStringList fileErrors;
};

}  // namespace simtest
