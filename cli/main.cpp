// SPDX-License-Identifier: MIT
// lumiq-cli: the exports, downloads and display control of Lumiq without a
// window, for scripts and builds.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "convert/image_services.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

namespace {

std::vector<CliCommand>& Registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}

void PrintHelp(FILE* out)
{
    std::fprintf(out, "Usage: lumiq-cli COMMAND [OPTIONS...]\n       lumiq-cli --help | --version | help COMMAND\n\nCommands:\n");
    for (const CliCommand& c : CliCommands())
        std::fprintf(out, "  %-20s %s\n", c.name, c.summary);
}

void PrintCommandHelp(const CliCommand& c)
{
    std::printf("%s\n\nUsage: %s\n", c.summary, CliUsage(c).toLocal8Bit().constData());
}

const CliCommand* Find(const QString& name)
{
    for (const CliCommand& c : CliCommands())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// The offscreen platform asks for a runtime folder it never uses; its note
// about a missing XDG_RUNTIME_DIR is noise in a script's output.
QtMessageHandler g_defaultHandler = nullptr;
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_defaultHandler)
        g_defaultHandler(type, context, message);
}

}  // namespace

bool RegisterCliCommand(const CliCommand& command)
{
    Registry().push_back(command);
    return true;
}

const std::vector<CliCommand>& CliCommands() { return Registry(); }

int CliFail(const QString& message)
{
    std::fprintf(stderr, "lumiq-cli: %s\n", message.toLocal8Bit().constData());
    return kExitFailure;
}

int CliUsageError(const CliCommand& command, const QString& message)
{
    std::fprintf(stderr, "lumiq-cli %s: %s\nUsage: %s\n", command.name, message.toLocal8Bit().constData(),
                 CliUsage(command).toLocal8Bit().constData());
    return kExitUsage;
}

int main(int argc, char** argv)
{
    // Pictures are decoded through Qt's image classes, which need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(FilterQtMessages);
    QGuiApplication app(argc, argv);
    ConfigureImageServices();

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        PrintHelp(stderr);
        return kExitUsage;
    }
    const QString first = args.takeFirst();
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
        PrintHelp(stdout);
        return kExitOk;
    }
    if (first == QStringLiteral("--version")) {
        std::printf("lumiq-cli %s\n", LUMIQ_VERSION);
        return kExitOk;
    }
    if (first == QStringLiteral("help")) {
        if (args.isEmpty()) {
            PrintHelp(stdout);
            return kExitOk;
        }
        const CliCommand* c = Find(args.first());
        if (!c)
            return CliFail(QStringLiteral("unknown command \"%1\"").arg(args.first()));
        PrintCommandHelp(*c);
        return kExitOk;
    }
    const CliCommand* command = Find(first);
    if (!command) {
        std::fprintf(stderr, "lumiq-cli: unknown command \"%s\"\n\n", first.toLocal8Bit().constData());
        PrintHelp(stderr);
        return kExitUsage;
    }
    if (args.contains(QStringLiteral("--help"))) {
        PrintCommandHelp(*command);
        return kExitOk;
    }
    // A command that declares neither options nor operands takes nothing.
    if (command->options.empty() && command->operands.isEmpty() && !args.isEmpty())
        return CliUsageError(*command, QStringLiteral("takes no arguments"));
    const CliArgs parsed(*command, args);
    if (!parsed.Problem().isEmpty())
        return CliUsageError(*command, parsed.Problem());
    return command->run(parsed);
}
