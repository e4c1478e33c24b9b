// download-pictures: the window's picture download without a window. The
// same job, the same messages (on stderr), the same packets.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "download/picture_job.h"

namespace {

const char kUsage[] =
    "lumiq-cli download-pictures --depth 16|24 [--index OUT.xml] [--list FILE] PICTURE...\n"
    "  Downloads the pictures, in the order given, into the module on USB. --list\n"
    "  reads more picture paths from FILE, one per line (UTF-8). With --index the\n"
    "  picture index is written to OUT.xml after a successful download.\n"
    "  Exit code 0 only when the download (and the index, if asked for) succeeded.";

int Run(const QStringList& args);

const CliCommand kCommand{"download-pictures", "download pictures into the module over USB", kUsage, &Run};

int Run(const QStringList& args)
{
    PictureJobInput input;
    bool haveDepth = false;
    QString indexPath;
    const QStringList valueOptions{QStringLiteral("--depth"), QStringLiteral("--index"), QStringLiteral("--list")};
    const CliStep stop = ScanCliArgs(
        kCommand, args, valueOptions, [&](const QString& a) { input.paths << CliFullPath(a); },
        [&](const QString& a, const QString& value) -> CliStep {
            if (a == QLatin1String("--depth")) {
                const CliStep bad = ParseCliDepth(kCommand, value, input.depth);
                haveDepth = !bad;
                return bad;
            }
            if (a == QLatin1String("--index")) {
                indexPath = CliFullPath(value);
                return std::nullopt;
            }
            QString error;
            if (!ReadCliPathList(value, input.paths, error))
                return CliFail(QStringLiteral("cannot read the list %1").arg(value));
            return std::nullopt;
        });
    if (stop)
        return *stop;
    if (!haveDepth)
        return CliUsageError(kCommand, QStringLiteral("--depth is required"));

    CCliJobHost host(QStringLiteral("pictures"), indexPath);
    const PictureJobOutcome outcome = DownloadPicturesProc(host, input);
    return outcome == PictureJobOutcome::Downloaded ? kExitOk : kExitFailure;
}

const bool registered = RegisterCliCommand(kCommand);

}  // namespace
