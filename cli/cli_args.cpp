#include "cli/cli_args.h"

CliStep ScanCliArgs(const CliCommand& command, const QStringList& args, const QStringList& valueOptions,
                    const std::function<void(const QString&)>& onOperand,
                    const std::function<CliStep(const QString& option, const QString& value)>& onOption)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (optionsEnded || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            onOperand(a);
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!valueOptions.contains(a))
            return CliUsageError(command, QStringLiteral("unknown option %1").arg(a));
        if (i + 1 >= args.size())
            return CliUsageError(command, QStringLiteral("%1 needs a value").arg(a));
        const QString value = args.at(++i);
        if (const CliStep stop = onOption(a, value))
            return stop;
    }
    return std::nullopt;
}
