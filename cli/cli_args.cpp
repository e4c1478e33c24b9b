#include "cli/cli_args.h"

#include "convert/color_depth.h"

#include <QFile>
#include <QFileInfo>

CliStep ScanCliArgs(const CliCommand& command, const QStringList& args, const QStringList& valueOptions,
                    const std::function<void(const QString&)>& onOperand,
                    const std::function<CliStep(const QString& option, const QString& value)>& onOption,
                    const QStringList& flagOptions)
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
        QString value;
        if (!flagOptions.contains(a)) {
            if (!valueOptions.contains(a))
                return CliUsageError(command, QStringLiteral("unknown option %1").arg(a));
            if (i + 1 >= args.size())
                return CliUsageError(command, QStringLiteral("%1 needs a value").arg(a));
            value = args.at(++i);
        }
        if (const CliStep stop = onOption(a, value))
            return stop;
    }
    return std::nullopt;
}

QString CliFullPath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

bool ReadCliPathList(const QString& listPath, QStringList& out, QString& error)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            out << CliFullPath(QString::fromUtf8(line));
    }
    return true;
}

CliStep ParseCliDepth(const CliCommand& command, const QString& value, ColorDepth& depth)
{
    for (const ColorDepth d : kColorDepths) {
        if (value == QString::number(BitsPerPixel(d))) {
            depth = d;
            return std::nullopt;
        }
    }
    return CliUsageError(command, QStringLiteral("--depth is 16 or 24, not %1").arg(value));
}
