// SPDX-License-Identifier: MIT
#include "app/export_commands.h"

#include "app/new_action.h"
#include "app/wait_cursor.h"
#include "convert/export_all.h"
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/raw_export.h"
#include "download/job_dialogs.h"
#include "pictures/picture_list.h"
#include "platform/ui_prompts.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Writes the picture list to an index, a raw binary or a C header, or to all three under one base
// name. The single exports share one lambda in the constructor and differ only in their dialog and
// writer function; ExportAll has its own path, since it derives three names and asks before it
// replaces files. Both paths take the settings, ask for a name, take the settings again and write,
// and then pass the result to ShowFailure, which says nothing on success.
FileDialogSpec ExportDialog(const QString& filter, const char* initialName, const char* defaultExt)
{
    FileDialogSpec spec;
    spec.filter = filter;
    spec.initialName = QString::fromUtf8(initialName);
    spec.defaultExt = QString::fromUtf8(defaultExt);
    return spec;
}

}  // namespace

ExportCommands::ExportCommands(PictureList& list, IUiPrompts& prompts, std::function<void()> takeSettings,
                               std::function<Conversion()> conversion, QObject* parent)
    : QObject(parent), m_list(list), m_prompts(prompts), m_takeSettings(std::move(takeSettings)),
      m_conversion(std::move(conversion))
{
    exportIndex = NewAction(this, "exportIndex", tr("导出索引(&E)"));
    exportBinary = NewAction(this, "exportBinary", tr("导出二进制(&B)"));
    exportHeader = NewAction(this, "exportHeader", tr("导出C头文件(&H)"));
    exportAll = NewAction(this, "exportAll", tr("导出全部…"), nullptr,
                          tr("以同一个文件名导出二进制、C头文件和索引（.bin、.h、.xml）"));
    // Each connection below captures a copy of this lambda, because the local one ends with the
    // constructor. The copy holds only the object pointer, and the connections end with the
    // object.
    const auto run = [this](const FileDialogSpec& spec, ExportWriter writer) {
        m_takeSettings();
        const QString path = m_prompts.SaveFile(spec);
        if (path.isEmpty())
            return;
        // The depth shown now is the one written, with the options set now.
        m_takeSettings();
        ExportResult result;
        {
            // The inner scope ends the wait cursor's lifetime before ShowFailure can open a
            // message.
            WaitCursor wait;
            result = writer(m_list.Paths(), m_conversion(), path, {});
        }
        ShowFailure(result);
    };
    connect(exportIndex, &QAction::triggered, this,
            [run] { run(IndexSaveDialog(QStringLiteral("output.xml")), &WritePictureIndex); });
    connect(exportBinary, &QAction::triggered, this,
            [run] { run(ExportDialog(tr("二进制文件(*.bin)|*.bin;)||"), "output.bin", "*.bin"), &WriteRawBinary); });
    connect(exportHeader, &QAction::triggered, this,
            [run] { run(ExportDialog(tr("C头文件(*.h)|*.h;)||"), "output.h", "*.h"), &WriteCHeader); });
    connect(exportAll, &QAction::triggered, this, &ExportCommands::ExportAll);
}

void ExportCommands::ShowFailure(const ExportResult& result)
{
    if (result.ok)
        return;
    // A file failure passes its path and reason separately; for other failures the error text is
    // the whole message.
    if (result.failure == ExportFailure::File)
        m_prompts.FileError(result.path, result.error);
    else
        m_prompts.Message(result.error, MsgButtons::Ok, MsgIcon::Stop);
}

void ExportCommands::ExportAll()
{
    m_takeSettings();
    FileDialogSpec spec;
    spec.title = tr("导出全部：文件名（写入同名的 .bin、.h 和 .xml）");
    spec.filter = tr("二进制文件、C头文件和索引") + QStringLiteral("(*.bin)|*.bin;)||");
    spec.initialName = QStringLiteral("output.bin");
    spec.defaultExt = QStringLiteral("*.bin");
    const QString chosen = m_prompts.SaveFile(spec);
    if (chosen.isEmpty())
        return;
    // The name with any of the three extensions is the base.
    QString base = chosen;
    // At most one extension is cut, whatever its case: OUT.BIN gives OUT and a.h.bin gives a.h.
    // Without the break, a.h.bin would lose .h as well. A name such as notes.txt is kept whole and
    // leads to notes.txt.bin.
    for (const char* extension : {".bin", ".h", ".xml"})
        if (base.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) {
            base.chop(static_cast<qsizetype>(qstrlen(extension)));
            break;
        }
    ExportFiles files;
    files.binary = base + QStringLiteral(".bin");
    files.header = base + QStringLiteral(".h");
    files.index = base + QStringLiteral(".xml");
    // The dialog asked about the name typed only: the other two files of
    // the base are not replaced unasked.
    QStringList existing;
    // The chosen name is compared as exact text. For a.h, only a.bin and a.xml are looked up; for
    // a plain a, or for a.BIN, none of the three names matches, so all three are looked up.
    for (const QString& file : {files.binary, files.header, files.index})
        if (file != chosen && QFileInfo::exists(file))
            existing << QDir::toNativeSeparators(file);
    // One question covers all the files found: tr fills %n with their number and arg fills %1 with
    // their names. Any answer but Yes ends the export before anything is written.
    if (!existing.isEmpty() &&
        m_prompts.Message(tr("已有 %n 个同名文件，是否替换？\n%1", nullptr, static_cast<int>(existing.size()))
                              .arg(existing.join(u'\n')),
                          MsgButtons::YesNo, MsgIcon::Warning) != MsgAnswer::Yes)
        return;
    // The depth shown now is the one written, with the options set now.
    m_takeSettings();
    ExportResult result;
    {
        WaitCursor wait;
        result = WriteExports(m_list.Paths(), m_conversion(), files);
    }
    ShowFailure(result);
}
