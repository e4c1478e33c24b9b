// download-font: the window's font download without a window. The same job,
// the same messages (on stderr), the same packets.
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "download/font_job.h"

namespace {

const char kUsage[] =
    "lumiq-cli download-font CONFIG.xml\n"
    "  Downloads the fonts that the font configuration file lists into the module\n"
    "  on USB; font files are relative to the configuration's folder. Exit code 0\n"
    "  only when the fonts were downloaded.";

int Run(const QStringList& args);

const CliCommand kCommand{"download-font", "download font libraries into the module over USB", kUsage, &Run};

int Run(const QStringList& args)
{
    QStringList plain = args;
    if (!plain.isEmpty() && plain.first() == QLatin1String("--"))
        plain.removeFirst();
    else if (!plain.isEmpty() && plain.first().startsWith(QLatin1Char('-')) && plain.first() != QLatin1String("-"))
        return CliUsageError(kCommand, QStringLiteral("unknown option %1").arg(plain.first()));
    if (plain.size() != 1)
        return CliUsageError(kCommand, QStringLiteral("give one configuration file"));

    CCliJobHost host(QStringLiteral("fonts"), QString());
    const FontJobOutcome outcome = DownloadFontProc(host, {plain.first()});
    if (outcome == FontJobOutcome::NoFonts)
        return CliFail(QStringLiteral("%1 has no font element").arg(plain.first()));
    return outcome == FontJobOutcome::Downloaded ? kExitOk : kExitFailure;
}

const bool registered = RegisterCliCommand(kCommand);

}  // namespace
