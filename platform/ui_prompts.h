// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// What the features ask of their surroundings. The window's commands ask
// the user through IUiPrompts (a message box, a file to save or open, the
// file-error report), implemented with widgets. A download job gets what the
// user chose before it started and asks its IJobHost only for the progress
// bar, its messages and the question after a success (save the index, and
// where): the window carries those calls to its own thread, lumiq-cli
// answers them from its arguments and stderr, tests with a scripted double.

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Warning, Stop };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// A file dialog as the features describe it. `filter` uses the
// "Text(*.a;*.b)|*.a;*.b|Other|*.*||" form; `defaultExt` may be given as
// "xml" or "*.xml".
struct FileDialogSpec {
    QString filter;
    QString initialName;
    QString defaultExt;
    QString title;
    bool multiSelect = false;
    // The kind of file asked for ("pictures", "index", ...): the window
    // starts each kind's dialog in the folder last used for it. Empty: no
    // memory.
    QString kind;
    // The folder the dialog starts in; empty: the dialog's own choice. A
    // full initialName takes precedence.
    QString folder;
    // The dialog shows the picture the pointer or the selection is on.
    bool picturePreview = false;
};

class IUiPrompts {
public:
    virtual ~IUiPrompts() = default;
    virtual MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) = 0;
    // Empty when the user cancels. Overwrite is confirmed by the prompt itself.
    virtual QString SaveFile(const FileDialogSpec& spec) = 0;
    // Empty when the user cancels.
    virtual QStringList OpenFiles(const FileDialogSpec& spec) = 0;
    // A file could not be created or written; `detail` says why.
    virtual void FileError(const QString& path, const QString& detail) = 0;
};

// How far a download has come, as measured on the link.
struct TransferStatus {
    uint64_t sent = 0;          // bytes acknowledged by the module
    uint64_t total = 0;         // bytes the download sends in all
    double bytesPerSecond = 0;  // over the last seconds; 0 until measured
    double secondsLeft = -1;    // negative until a rate is known
};

// What a download job may use; every call may come from the job's thread.
// The calls with a body are optional: a host without them shows no
// transfer figures, never cancels, asks the index question as a message
// and goes on past unreadable inputs.
class IJobHost {
public:
    virtual ~IJobHost() = default;
    virtual void SetProgress(int position) = 0;  // 0..100
    virtual MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) = 0;
    // Empty when the user cancels.
    virtual QString SaveFile(const FileDialogSpec& spec) = 0;
    virtual void FileError(const QString& path, const QString& detail) = 0;

    // Bytes sent, rate and time left; called a few times a second at most.
    virtual void SetTransfer(const TransferStatus&) {}
    // Asked before every packet, so it must answer at once (no round trip to
    // another thread): true stops the job at that packet boundary.
    virtual bool CancelRequested() { return false; }
    // After a successful download: the file to write its index to, empty for
    // none. The window asks `question` (Yes/No) and then for the file;
    // lumiq-cli answers from its arguments and asks nothing.
    virtual QString AskIndexPath(const QString& question, const FileDialogSpec& dialog)
    {
        if (Message(question, MsgButtons::YesNo, MsgIcon::None) != MsgAnswer::Yes)
            return {};
        return SaveFile(dialog);
    }
    // Inputs that could not be read (pictures sent as 0 x 0, sounds that are
    // not PCM WAV), told before anything is sent; `count` is the number of
    // inputs. False stops the job there.
    virtual bool GoOnWithUnreadable(const QStringList& unreadable, int count)
    {
        (void)unreadable;
        (void)count;
        return true;
    }
};
