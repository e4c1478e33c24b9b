// download-sounds: the window's sound download without a window. The same
// job, the same messages (on stderr), the same packets.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "download/sound_job.h"

namespace {

const char kUsage[] =
    "lumiq-cli download-sounds [--index OUT.xml] WAV...\n"
    "  Downloads the WAV files, in the order given, into the module on USB. The\n"
    "  sound image is kept in $XDG_DATA_HOME/lumiq/wave.bin (~/.local/share/lumiq).\n"
    "  With --index the waves index is written to OUT.xml after a successful\n"
    "  download. Exit code 0 only when the download (and the index) succeeded.";

int Run(const QStringList& args);

const CliCommand kCommand{"download-sounds", "download WAV sounds into the module over USB", kUsage, &Run};

int Run(const QStringList& args)
{
    QStringList paths;
    QString indexPath;
    const CliStep stop = ScanCliArgs(
        kCommand, args, {QStringLiteral("--index")}, [&](const QString& a) { paths << CliFullPath(a); },
        [&](const QString&, const QString& value) {
            indexPath = CliFullPath(value);
            return CliStep();
        });
    if (stop)
        return *stop;
    if (paths.isEmpty())
        return CliUsageError(kCommand, QStringLiteral("no WAV file given"));

    CCliJobHost host(QStringLiteral("sounds"), indexPath);
    return DownloadSoundsProc(host, {paths, {}}) == SoundJobOutcome::Downloaded ? kExitOk : kExitFailure;
}

const bool registered = RegisterCliCommand(kCommand);

}  // namespace
