// export-index, export-bin, export-header: the window's three export
// commands for scripts and firmware builds, writing the same bytes.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "convert/raw_export.h"

#include <cstdio>

namespace {


struct ExportArgs {
    ColorDepth depth = ColorDepth::Rgb565;
    QString output;
    QStringList pictures;
};

// 0 when the arguments are complete; otherwise the exit code already reported.
int Parse(const CliCommand& command, const QStringList& args, ExportArgs& out)
{
    const QStringList valueOptions{QStringLiteral("--depth"), QStringLiteral("-o"), QStringLiteral("--output"),
                                   QStringLiteral("--list")};
    const CliStep stop = ScanCliArgs(
        command, args, valueOptions, [&](const QString& a) { out.pictures << CliFullPath(a); },
        [&](const QString& a, const QString& value) -> CliStep {
            if (a == QLatin1String("--depth"))
                return ParseCliDepth(command, value, out.depth);
            if (a == QLatin1String("--list")) {
                QString error;
                if (!ReadCliPathList(value, out.pictures, error))
                    return CliFail(QStringLiteral("cannot read the list %1: %2").arg(value, error));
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

int RunExport(const CliCommand& command, ExportWriter writer, const QStringList& args)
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
        if (result.failure == ExportFailure::OutputIsInput)
            return CliFail(QStringLiteral("will not write %1: it is one of the pictures to export; nothing was written")
                               .arg(result.path));
        return CliFail(result.error);
    }
    return kExitOk;
}

#define LUMIQ_EXPORT_USAGE(name) "lumiq-cli " name " [--depth 16|24] -o OUT [--list FILE] [PICTURE...]\n" \
    "  --depth 16|24  colour depth, RGB565 (default) or RGB888\n" \
    "  -o OUT         the file to write (an existing one is replaced once the new one is complete)\n" \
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
