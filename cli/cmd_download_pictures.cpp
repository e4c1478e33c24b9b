// SPDX-License-Identifier: MIT
// download-pictures: the window's picture download without a window. The
// same job, the same messages (on stderr), the same packets.
#include "cli/cli_args.h"
#include "cli/cli_cancel.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "cli/cli_strict.h"
#include "convert/export_target.h"
#include "download/picture_job.h"


namespace {

int Run(const CliArgs& args)
{
    const CliCommand& command = args.Command();
    CliPictures given;
    QString indexPath;
    bool strict = false;
    const CliStep stop = WalkCliPictures(args, given, [&](const QString& option, const QString& value) -> CliStep {
        if (option == QLatin1String("index"))
            indexPath = CliFullPath(value);
        else if (IsCliStrictOption(option))
            strict = true;
        return std::nullopt;
    });
    if (stop)
        return *stop;
    if (!args.IsSet(QStringLiteral("depth")))
        return CliUsageError(command, QStringLiteral("--depth is required"));
    // The index is written after the download: one that would replace a
    // list or a picture is refused before anything is sent.
    if (!indexPath.isEmpty()) {
        if (const int list = InputNamedByOutput(given.lists, indexPath); list >= 0)
            return CliFail(QStringLiteral("will not write the index %1: it is the list file %2; nothing was sent")
                               .arg(indexPath, given.lists.at(list)));
        if (InputNamedByOutput(given.paths, indexPath) >= 0)
            return CliFail(QStringLiteral("will not write the index %1: it is one of the pictures; nothing was sent")
                               .arg(indexPath));
    }
    const PictureJobInput input{given.paths, given.conversion};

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
        CliDepthOption(true),
        {{QStringLiteral("index")},
         QStringLiteral("OUT.xml"),
         QStringLiteral("writes the picture index to OUT.xml after a successful download")},
        CliListOption(),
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
