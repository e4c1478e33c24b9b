// SPDX-License-Identifier: MIT
#include "convert/export_output.h"

#include "convert/export_target.h"

// Carries one export's output from refusal to commit. Open refuses an output that is one of the
// inputs before any file is created, then attaches the text writer for GbkText only, so Text()
// needs Open(GbkText) first. Failures return marked copies, so m_result keeps its path and noted
// pictures.
CExportOutput::CExportOutput(const QStringList& inputs, const QString& outputPath) : m_inputs(inputs)
{
    m_result.path = outputPath;
}

std::optional<ExportResult> CExportOutput::Refusal() const { return RefusedAsInput(m_inputs, m_result); }

std::optional<ExportResult> CExportOutput::Open(Kind kind)
{
    if (std::optional<ExportResult> refused = Refusal())
        return refused;
    m_kind = kind;
    if (!m_file.Open(m_result.path))
        return FileFailed();
    if (kind == Kind::GbkText)
        m_text.Attach(AtomicFileSink(m_file));
    return std::nullopt;
}

ExportResult CExportOutput::Failed(ExportFailure failure, const QString& error) const
{
    return ExportFailed(m_result, failure, error);
}

ExportResult CExportOutput::FileFailed() const { return Failed(ExportFailure::File, m_file.Error()); }

ExportResult CExportOutput::TextFailed() const { return Failed(ExportFailure::File, m_text.Error()); }

ExportResult CExportOutput::Commit()
{
    // The text is closed before the file is committed, since it writes through that file.
    if (m_kind == Kind::GbkText && !m_text.Close())
        return TextFailed();
    if (!m_file.Commit())
        return FileFailed();
    return m_result;
}
