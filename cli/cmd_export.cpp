// SPDX-License-Identifier: MIT
// export-index, export-bin, export-header: the window's three export
// commands for scripts and firmware builds, writing the same bytes.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "convert/export_target.h"
#include "cli/cli_strict.h"
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/raw_export.h"

#include <cstdio>

namespace {

struct ExportArgs {
    CliPictures given;
    QString output;
    bool strict = false;
};

// 0 when the arguments are complete; otherwise the exit code already reported.
int Parse(const CliArgs& args, ExportArgs& out)
{
    const CliCommand& command = args.Command();
    const CliStep stop = WalkCliPictures(args, out.given, [&](const QString& option, const QString& value) -> CliStep {
        if (IsCliStrictOption(option))
            out.strict = true;
        else
            out.output = CliOutputPath(value);
        return std::nullopt;
    });
    if (stop)
        return *stop;
    if (const CliStep conflict = CheckCliConversionOptions(args, out.given.conversion))
        return *conflict;
    if (out.output.isEmpty())
        return CliUsageError(command, QStringLiteral("no output file given (-o OUT)"));
    return 0;
}

int RunExport(ExportWriter writer, const CliArgs& args)
{
    ExportArgs parsed;
    if (const int code = Parse(args, parsed))
        return code;
    if (const int list = InputNamedByOutput(parsed.given.lists, parsed.output); list >= 0)
        return CliFail(QStringLiteral("will not write %1: it is the list file %2; nothing was written")
                           .arg(parsed.output, parsed.given.lists.at(list)));
    if (parsed.strict)
        if (const int code = CliRefuseUnreadablePictures(parsed.given.paths, args.Quiet()))
            return code;
    CCliProgress progress(QString::fromLatin1(args.Command().name), args.Quiet());
    const ExportResult result = writer(parsed.given.paths, parsed.given.conversion, parsed.output, [&progress](int done, int total) {
        progress.Set(total > 0 ? done * 100 / total : 100);
    });
    progress.Finish();
    QStringList unreadable;
    for (int index : result.unreadable)
        unreadable << parsed.given.paths.at(index);
    CliWarnUnreadable(unreadable, static_cast<int>(parsed.given.paths.size()),
                      QStringLiteral("cannot read %1; exported as 0 x 0"), QStringLiteral("pictures"), args.Quiet());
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

// The options every export takes; the pixel exports also take the
// conversion options, the index (which lists sizes only) those that turn
// the pictures.
std::vector<CliOption> ExportOptions(bool pixels)
{
    std::vector<CliOption> options = {
        CliDepthOption(false),
        CliFormatOption(),
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("OUT"),
         QStringLiteral("the file to write (an existing one is replaced once the new one is complete);\n"
                        "- or a descriptor's name (/dev/stdout, /dev/fd/N) writes there, from where it stands"),
         true},
        CliListOption(),
    };
    for (CliOption& option : pixels ? CliConversionOptions(true) : CliGeometryOptions())
        options.push_back(std::move(option));
    options.push_back(CliStrictOption());
    return options;
}

int RunIndex(const CliArgs& args) { return RunExport(&WritePictureIndex, args); }
int RunBin(const CliArgs& args) { return RunExport(&WriteRawBinary, args); }
int RunHeader(const CliArgs& args) { return RunExport(&WriteCHeader, args); }

const QString kPictures = QStringLiteral("[PICTURE...]");

const bool registered =
    RegisterCliCommand({"export-index", "write the picture index (XML) of a list of pictures", ExportOptions(false),
                        kPictures, {}, &RunIndex}) &&
    RegisterCliCommand({"export-bin", "write a list of pictures converted for the module, back to back",
                        ExportOptions(true), kPictures, {}, &RunBin}) &&
    RegisterCliCommand({"export-header", "write a list of pictures as C byte arrays, column by column",
                        ExportOptions(true), kPictures, {}, &RunHeader});

}  // namespace
