// export-index, export-bin, export-header: the window's three export
// commands for scripts and firmware builds, writing the same bytes.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "convert/raw_export.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

using Writer = ExportResult (*)(const QStringList&, int, const QString&, const ExportProgress&);

struct ExportArgs {
    int depth = kDepth16;
    QString output;
    QStringList pictures;
};

// Full paths, as the window's picture list holds them (the header names them).
QString FullPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// One path per line (UTF-8); empty lines are skipped, CR LF line ends allowed.
bool ReadList(const QString& listPath, QStringList& out, QString& error)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the list %1: %2").arg(listPath, file.errorString());
        return false;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            out << FullPath(QString::fromUtf8(line));
    }
    return true;
}

// 0 when the arguments are complete; otherwise the exit code already reported.
int Parse(const CliCommand& command, const QStringList& args, ExportArgs& out)
{
    const QStringList valueOptions{QStringLiteral("--depth"), QStringLiteral("-o"), QStringLiteral("--output"),
                                   QStringLiteral("--list")};
    const CliStep stop = ScanCliArgs(
        command, args, valueOptions, [&](const QString& a) { out.pictures << FullPath(a); },
        [&](const QString& a, const QString& value) -> CliStep {
            if (a == QLatin1String("--depth")) {
                if (value == QLatin1String("16"))
                    out.depth = kDepth16;
                else if (value == QLatin1String("24"))
                    out.depth = kDepth24;
                else
                    return CliUsageError(command, QStringLiteral("--depth is 16 or 24, not %1").arg(value));
            } else if (a == QLatin1String("--list")) {
                QString error;
                if (!ReadList(value, out.pictures, error))
                    return CliFail(error);
            } else {
                out.output = value;
            }
            return std::nullopt;
        });
    if (stop)
        return *stop;
    if (out.output.isEmpty())
        return CliUsageError(command, QStringLiteral("no output file given (-o OUT)"));
    return 0;
}

int RunExport(const CliCommand& command, Writer writer, const QStringList& args)
{
    ExportArgs parsed;
    if (const int code = Parse(command, args, parsed))
        return code;
    CCliProgress progress(QString::fromLatin1(command.name));
    const ExportResult result = writer(parsed.pictures, parsed.depth, parsed.output, [&progress](int done, int total) {
        progress.Set(total > 0 ? done * 100 / total : 100);
    });
    progress.Finish();
    for (int index : result.unreadable)
        std::fprintf(stderr, "lumiq-cli: warning: cannot read %s; exported as 0 x 0\n",
                     parsed.pictures.at(index).toLocal8Bit().constData());
    if (!result.ok) {
        if (result.failure == ExportFailure::File)
            return CliFail(QStringLiteral("cannot write %1: %2").arg(result.path, result.error));
        return CliFail(result.error);
    }
    return kExitOk;
}

#define LUMIQ_EXPORT_USAGE(name) "lumiq-cli " name " [--depth 16|24] -o OUT [--list FILE] [PICTURE...]\n" \
    "  --depth 16|24  colour depth, RGB565 (default) or RGB888\n" \
    "  -o OUT         the file to write (an existing one is replaced)\n" \
    "  --list FILE    adds the pictures named in FILE, one path per line, at this place in the order"

extern const CliCommand kExportIndex;
extern const CliCommand kExportBin;
extern const CliCommand kExportHeader;

int RunIndex(const QStringList& args) { return RunExport(kExportIndex, &WritePictureIndex, args); }
int RunBin(const QStringList& args) { return RunExport(kExportBin, &WriteRawBinary, args); }
int RunHeader(const QStringList& args) { return RunExport(kExportHeader, &WriteCHeader, args); }

const CliCommand kExportIndex{"export-index", "write the picture index (XML) of a list of pictures",
                              LUMIQ_EXPORT_USAGE("export-index"), &RunIndex};
const CliCommand kExportBin{"export-bin", "write a list of pictures converted for the module, back to back",
                            LUMIQ_EXPORT_USAGE("export-bin"), &RunBin};
const CliCommand kExportHeader{"export-header", "write a list of pictures as C byte arrays, column by column",
                               LUMIQ_EXPORT_USAGE("export-header"), &RunHeader};

const bool registered =
    RegisterCliCommand(kExportIndex) && RegisterCliCommand(kExportBin) && RegisterCliCommand(kExportHeader);

}  // namespace
