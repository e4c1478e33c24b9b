// SPDX-License-Identifier: MIT
// lumiq-cli: the exports, downloads and display control of Lumiq without a
// window, for scripts and builds.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "convert/image_services.h"
#include "platform/ui_translation.h"
#include "platform/user_arguments.h"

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
    std::fprintf(out, "Usage: lumiq-cli [--lang zh|en] COMMAND [OPTIONS...]\n       lumiq-cli --help | --version | help COMMAND\n\nCommands:\n");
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

int UnknownCommand(const QString& name)
{
    std::fprintf(stderr, "lumiq-cli: unknown command \"%s\"\n\n", name.toLocal8Bit().constData());
    PrintHelp(stderr);
    return kExitUsage;
}

}  // namespace

bool RegisterCliCommand(const CliCommand& command)
{
    Registry().push_back(command);
    // Every command can be told to keep its warnings and progress to itself.
    Registry().back().options.push_back(CliQuietOption());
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
    // Qt would take options of its own ("-platform", "-reverse") out of the
    // arguments, even after "--": it sees the program's name only.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    ConfigureImageServices();

    QStringList args = UserArguments(argc, argv);
    // `--lang zh|en` before the command: the language of every text after it.
    LanguageChoice language;
    if (!args.isEmpty())
        args.erase(args.begin(), args.begin() + ReadLanguageOption(args, 0, language));
    if (!language.problem.isEmpty()) {
        std::fprintf(stderr, "lumiq-cli: %s\n", language.problem.toLocal8Bit().constData());
        return kExitUsage;
    }
    const CUiTranslation translation(language.Or(SystemLanguage()));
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
            return UnknownCommand(args.first());
        PrintCommandHelp(*c);
        return kExitOk;
    }
    const CliCommand* command = Find(first);
    if (!command)
        return UnknownCommand(first);
    // "--help" after "--" is an operand.
    if (CliOptionPart(args).contains(QStringLiteral("--help"))) {
        PrintCommandHelp(*command);
        return kExitOk;
    }
    const CliArgs parsed(*command, args);
    if (!parsed.Problem().isEmpty())
        return CliUsageError(*command, parsed.Problem());
    if (command->operands.isEmpty() && !parsed.Operands().isEmpty())
        return CliUsageError(*command, QStringLiteral("takes no operands"));
    return command->run(parsed);
}
