// download-pictures: the window's picture download without a window. The
// same job, the same messages (on stderr), the same packets.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "convert/pixel_encoding.h"
#include "download/picture_job.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char kUsage[] =
    "lumiq-cli download-pictures --depth 16|24 [--index OUT.xml] [--list FILE] PICTURE...\n"
    "  Downloads the pictures, in the order given, into the module on USB. --list\n"
    "  reads more picture paths from FILE, one per line (UTF-8). With --index the\n"
    "  picture index is written to OUT.xml after a successful download.\n"
    "  Exit code 0 only when the download (and the index, if asked for) succeeded.";

int Run(const QStringList& args);

const CliCommand kCommand{"download-pictures", "download pictures into the module over USB", kUsage, &Run};

QString FullPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// One path per line; empty lines skipped, CR LF allowed.
bool ReadList(const QString& listPath, QStringList& out)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            out << FullPath(QString::fromUtf8(line));
    }
    return true;
}

int Run(const QStringList& args)
{
    PictureJobInput input;
    bool haveDepth = false;
    QString indexPath;
    const QStringList valueOptions{QStringLiteral("--depth"), QStringLiteral("--index"), QStringLiteral("--list")};
    const CliStep stop = ScanCliArgs(
        kCommand, args, valueOptions, [&](const QString& a) { input.paths << FullPath(a); },
        [&](const QString& a, const QString& value) -> CliStep {
            if (a == QLatin1String("--depth")) {
                if (value == QLatin1String("16"))
                    input.depth = kDepth16;
                else if (value == QLatin1String("24"))
                    input.depth = kDepth24;
                else
                    return CliUsageError(kCommand, QStringLiteral("--depth is 16 or 24, not %1").arg(value));
                haveDepth = true;
            } else if (a == QLatin1String("--index")) {
                indexPath = FullPath(value);
            } else if (!ReadList(value, input.paths)) {
                return CliFail(QStringLiteral("cannot read the list %1").arg(value));
            }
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
