// SPDX-License-Identifier: MIT
// download-font: the window's font download without a window. The same job,
// the same messages (on stderr), the same packets.
#include "cli/cli_args.h"
#include "cli/cli_cancel.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "download/font_job.h"

namespace {

// Takes exactly one configuration file, runs the font download job with a command-line host and
// turns the job's outcome into an exit code. The cancel object is created before the host, which
// keeps a pointer to it, so it also outlives the host. The registration at the end makes Run
// reachable under the subcommand's name.
int Run(const CliArgs& args)
{
    const QStringList configs = args.Operands();
    if (configs.size() != 1)
        return CliUsageError(args.Command(), QStringLiteral("give one configuration file"));

    const CCliCancelOnSignals cancel;
    CCliJobHost host(QStringLiteral("fonts"), QString(), args.Quiet(), &cancel);
    const FontJobOutcome outcome = DownloadFontProc(host, {configs.first()});
    // This outcome gets its message here, with the file's name; the others only choose the exit
    // code.
    if (outcome == FontJobOutcome::NoFonts)
        return CliFail(QStringLiteral("%1 has no font element").arg(configs.first()));
    return outcome == FontJobOutcome::Downloaded ? kExitOk : kExitFailure;
}

const bool registered = RegisterCliCommand(
    {"download-font",
     "download font libraries into the module over USB",
     {},
     QStringLiteral("CONFIG.xml"),
     QStringLiteral("Downloads the fonts that the font configuration file lists into the module\n"
                    "on USB; font files are relative to the configuration's folder. Ctrl+C or\n"
                    "SIGTERM stops the download at the next packet. Exit code 0 only when the\n"
                    "fonts were downloaded."),
     &Run});

}  // namespace
