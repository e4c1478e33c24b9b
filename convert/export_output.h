// SPDX-License-Identifier: MIT
#pragma once
#include "convert/export_result.h"
#include "platform/atomic_file.h"
#include "platform/gbk_text_file.h"

#include <QString>
#include <QStringList>
#include <optional>

// What every export does around its writing: refuses an output that is one
// of the pictures, writes beside the file and puts it in place only once
// complete, and for the text exports writes GBK with CR LF through it.
class CExportOutput {
public:
    enum class Kind { Bytes, GbkText };

    CExportOutput(const QStringList& inputs, const QString& outputPath);

    // The result so far: the output's path, the unreadable pictures noted.
    ExportResult& Result() { return m_result; }
    // The refusal when the output is one of the inputs; checked before
    // anything is created.
    std::optional<ExportResult> Refusal() const;
    // Refusal(), else the file opened; the failure when it cannot be.
    std::optional<ExportResult> Open(Kind kind);

    CAtomicFile& File() { return m_file; }
    GbkTextFile& Text() { return m_text; }

    // The result marked as ended by `failure`.
    ExportResult Failed(ExportFailure failure, const QString& error) const;
    // Failed(File) with the raw file's or the text's error.
    ExportResult FileFailed() const;
    ExportResult TextFailed() const;
    // Closes the text and puts the file in place: the result, or the
    // failure that kept the file from its place.
    ExportResult Commit();

private:
    QStringList m_inputs;
    ExportResult m_result;
    Kind m_kind = Kind::Bytes;
    CAtomicFile m_file;
    GbkTextFile m_text;
};
