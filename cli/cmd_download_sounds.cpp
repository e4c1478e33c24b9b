// SPDX-License-Identifier: MIT
// download-sounds: the window's sound download without a window. The same
// job, the same messages (on stderr), the same packets.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "download/sound_job.h"

namespace {

int Run(const CliArgs& args)
{
    QStringList paths;
    QString indexPath;
    const CliStep stop = args.Walk(
        [&](const QString& a) {
            paths << CliFullPath(a);
            return CliStep();
        },
        [&](const QString&, const QString& value) {
            indexPath = CliFullPath(value);
            return CliStep();
        });
    if (stop)
        return *stop;
    if (paths.isEmpty())
        return CliUsageError(args.Command(), QStringLiteral("no WAV file given"));

    CCliJobHost host(QStringLiteral("sounds"), indexPath, args.Quiet());
    return DownloadSoundsProc(host, {paths, {}}) == SoundJobOutcome::Downloaded ? kExitOk : kExitFailure;
}

const bool registered = RegisterCliCommand(
    {"download-sounds",
     "download WAV sounds into the module over USB",
     {{{QStringLiteral("index")},
       QStringLiteral("OUT.xml"),
       QStringLiteral("writes the waves index to OUT.xml after a successful download")}},
     QStringLiteral("WAV..."),
     QStringLiteral("Downloads the WAV files, in the order given, into the module on USB. The\n"
                    "sound image is kept in $XDG_DATA_HOME/lumiq/wave.bin (~/.local/share/lumiq).\n"
                    "Exit code 0 only when the download (and the index) succeeded."),
     &Run});

}  // namespace
