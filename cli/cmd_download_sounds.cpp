// SPDX-License-Identifier: MIT
// download-sounds: the window's sound download without a window. The same
// job, the same messages (on stderr), the same packets.
#include "cli/cli_args.h"
#include "cli/cli_cancel.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "cli/cli_strict.h"
#include "download/sound_job.h"


namespace {

// Collects the WAV paths, the index path and the strict flag in one walk over the arguments, then
// runs the sound download job with a command-line host. The host carries the index path and the
// strict policy, so the job itself is given only the paths. Success is reported after the job has
// returned Downloaded; other outcomes just yield the failure code.
int Run(const CliArgs& args)
{
    QStringList paths;
    QString indexPath;
    bool strict = false;
    const CliStep stop = args.Walk(
        [&](const QString& a) {
            paths << CliFullPath(a);
            return CliStep();
        },
        [&](const QString& option, const QString& value) {
            // --index and --strict are the only options declared below, and Walk leaves --quiet
            // out, so whatever is not --strict is --index. A new option needs its own branch, or
            // its value would end up as the index path.
            if (IsCliStrictOption(option))
                strict = true;
            else
                indexPath = CliFullPath(value);
            return CliStep();
        });
    if (stop)
        return *stop;
    if (paths.isEmpty())
        return CliUsageError(args.Command(), QStringLiteral("no WAV file given"));

    const CCliCancelOnSignals cancel;
    CCliJobHost host(QStringLiteral("sounds"), indexPath, args.Quiet(), &cancel,
                     {QStringLiteral("%1 is not a PCM WAV file; left out"), QStringLiteral("sounds"), strict});
    if (DownloadSoundsProc(host, {paths, {}}) != SoundJobOutcome::Downloaded)
        return kExitFailure;
    if (!indexPath.isEmpty())
        host.Tell(QStringLiteral("index written to %1").arg(indexPath));
    return kExitOk;
}

const bool registered = RegisterCliCommand(
    {"download-sounds",
     "download WAV sounds into the module over USB",
     {{{QStringLiteral("index")},
       QStringLiteral("OUT.xml"),
       QStringLiteral("writes the waves index to OUT.xml after a successful download")},
      CliStrictOption()},
     QStringLiteral("WAV..."),
     QStringLiteral("Downloads the WAV files, in the order given, into the module on USB. The\n"
                    "sound image is kept in $XDG_CACHE_HOME/lumiq/wave.bin (~/.cache/lumiq).\n"
                    "Ctrl+C or SIGTERM stops the download at the next packet. Exit code 0 only\n"
                    "when the download (and the index) succeeded."),
     &Run});

}  // namespace
