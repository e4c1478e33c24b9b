// SPDX-License-Identifier: MIT
// download-pictures: the window's picture download without a window. The
// same job, the same messages (on stderr), the same packets.
#include "cli/cli_args.h"
#include "cli/cli_cancel.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "cli/cli_strict.h"
#include "download/picture_job.h"


namespace {

int Run(const CliArgs& args)
{
    const CliCommand& command = args.Command();
    PictureJobInput input;
    ConversionSettings settings;
    QString indexPath;
    bool strict = false;
    const CliStep stop = args.Walk(
        [&](const QString& a) {
            input.paths << CliFullPath(a);
            return CliStep();
        },
        [&](const QString& option, const QString& value) -> CliStep {
            if (IsCliConversionOption(option))
                return ParseCliConversionOption(command, option, value, settings);
            if (option == QLatin1String("index")) {
                indexPath = CliFullPath(value);
                return std::nullopt;
            }
            if (IsCliStrictOption(option)) {
                strict = true;
                return std::nullopt;
            }
            return ReadCliList(value, input.paths);
        });
    if (stop)
        return *stop;
    if (!args.IsSet(QStringLiteral("depth")))
        return CliUsageError(command, QStringLiteral("--depth is required"));
    input.settings = settings;

    const CCliCancelOnSignals cancel;
    CCliJobHost host(QStringLiteral("pictures"), indexPath, args.Quiet(), &cancel,
                     {QStringLiteral("cannot read %1; sent as 0 x 0"), QStringLiteral("pictures"), strict});
    const PictureJobOutcome outcome = DownloadPicturesProc(host, input);
    if (outcome != PictureJobOutcome::Downloaded)
        return kExitFailure;
    // In the command line's own words: nothing is asked of a script.
    host.Tell(QStringLiteral("downloaded %1 pictures").arg(input.paths.size()));
    if (!indexPath.isEmpty())
        host.Tell(QStringLiteral("index written to %1").arg(indexPath));
    return kExitOk;
}

// The download's options; the module takes little-endian pixels only, so
// there is no byte order to choose.
std::vector<CliOption> Options()
{
    std::vector<CliOption> options = {
        {{QStringLiteral("depth")}, QStringLiteral("16|24"), QStringLiteral("colour depth, RGB565 or RGB888"), true},
        {{QStringLiteral("index")},
         QStringLiteral("OUT.xml"),
         QStringLiteral("writes the picture index to OUT.xml after a successful download")},
        {{QStringLiteral("list")},
         QStringLiteral("FILE"),
         QStringLiteral("reads more picture paths from FILE (\"-\": standard input), one per line (UTF-8),\n"
                        "at this place in the order"),
         false,
         true},
    };
    for (CliOption& option : CliConversionOptions(false))
        options.push_back(std::move(option));
    options.push_back(CliStrictOption());
    return options;
}

const bool registered = RegisterCliCommand(
    {"download-pictures",
     "download pictures into the module over USB",
     Options(),
     QStringLiteral("PICTURE..."),
     QStringLiteral("Downloads the pictures, in the order given, into the module on USB.\n"
                    "Ctrl+C or SIGTERM stops the download at the next packet. Exit code 0 only\n"
                    "when the download (and the index, if asked for) succeeded."),
     &Run});

}  // namespace
