// SPDX-License-Identifier: MIT
#include "cli/cli_args.h"

#include "convert/color_depth.h"
#include "convert/file_path.h"
#include "convert/picture_list_file.h"

#include <QHash>
#include <cstdio>
#include <unistd.h>

namespace {

// An argument the parser takes for an option (before any "--").
bool IsOptionArgument(const QString& a) { return a.size() > 1 && a.startsWith(u'-'); }

// "depth" of "--depth", "-depth" and "--depth=24".
QString OptionName(const QString& a)
{
    return a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1).section(u'=', 0, 0);
}

// The value of --depth: "16" or "24" as its depth, else a usage error.
CliStep ParseCliDepth(const CliCommand& command, const QString& value, ColorDepth& depth)
{
    if (const std::optional<ColorDepth> d = ParseDepth(value)) {
        depth = *d;
        return std::nullopt;
    }
    return CliUsageError(command, QStringLiteral("--depth is 16 or 24, not %1").arg(value));
}

const QString kQuiet = QStringLiteral("quiet");

}  // namespace

QStringList CliOptionPart(const QStringList& args)
{
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    return end < 0 ? args : args.mid(0, end);
}

CliOption CliQuietOption()
{
    return {{kQuiet}, {}, QStringLiteral("no warnings and no progress on stderr; errors are still told")};
}

CliArgs::CliArgs(const CliCommand& command, const QStringList& args) : m_command(command), m_args(args)
{
    // "-o" and "--output" alike; "-fast" is one unknown option, not four.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CliOption& option : command.options)
        m_parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    // The parser skips the first argument, the program's name.
    if (!m_parser.parse(QStringList{QStringLiteral("lumiq-cli")} + args))
        m_problem = FindProblem();
    else
        m_problem = FindConflict();
    m_quiet = m_problem.isEmpty() && m_parser.isSet(kQuiet);
}

QString CliArgs::FindConflict() const
{
    // A script that says two things (-o a -o b) means neither for sure.
    for (const CliOption& option : m_command.options) {
        if (option.valueName.isEmpty() || option.repeatable)
            continue;
        const QStringList values = m_parser.values(option.names.first());
        for (const QString& value : values)
            if (value != values.first())
                return QStringLiteral("%1 given twice with different values (%2, %3)")
                    .arg(CliOptionSpelling(option.names.first()), values.first(), value);
    }
    return {};
}

void CliArgs::Warn(const QString& message) const
{
    if (!m_quiet)
        std::fprintf(stderr, "lumiq-cli: warning: %s\n", message.toLocal8Bit().constData());
}

const CliOption* CliArgs::Declared(const QString& name) const
{
    for (const CliOption& option : m_command.options)
        if (option.names.contains(name))
            return &option;
    return nullptr;
}

QString CliArgs::FindProblem() const
{
    // Told as the user wrote it: the parser keeps the bare name only.
    if (!m_parser.unknownOptionNames().isEmpty()) {
        const QString name = m_parser.unknownOptionNames().first();
        for (const QString& a : CliOptionPart(m_args))
            if (IsOptionArgument(a) && OptionName(a) == name)
                return QStringLiteral("unknown option %1").arg(a);
        return QStringLiteral("unknown option %1").arg(CliOptionSpelling(name));
    }
    // A flag given a value ("--crop=1") is no option of the command.
    for (const QString& a : CliOptionPart(m_args)) {
        const CliOption* option = IsOptionArgument(a) && a.contains(u'=') ? Declared(OptionName(a)) : nullptr;
        if (option && option->valueName.isEmpty())
            return QStringLiteral("unknown option %1").arg(a);
    }
    // What remains is an option at the end that wants the next argument.
    return QStringLiteral("%1 needs a value").arg(m_args.isEmpty() ? QString() : m_args.last());
}

CliStep CliArgs::Walk(const std::function<CliStep(const QString& operand)>& onOperand,
                      const std::function<CliStep(const QString& option, const QString& value)>& onOption) const
{
    // The parser gives the options found (in order) and the operands apart;
    // their order among each other is read off the arguments it accepted.
    const QStringList found = m_parser.optionNames();
    const QStringList operands = m_parser.positionalArguments();
    QHash<const CliOption*, qsizetype> valuesTaken;
    qsizetype nextOption = 0;
    qsizetype nextOperand = 0;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < m_args.size(); ++i) {
        const QString& a = m_args.at(i);
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        CliStep stop;
        if (!optionsEnded && IsOptionArgument(a) && nextOption < found.size()) {
            const QString& name = found.at(nextOption++);
            const CliOption* option = Declared(name);
            QString value;
            if (option && !option->valueName.isEmpty()) {
                value = m_parser.values(name).value(valuesTaken[option]++);
                if (!a.contains(u'='))
                    ++i;  // the value was the next argument
            }
            // Told through Quiet(), not to each command.
            if (!option || option->names.first() != kQuiet)
                stop = onOption(option ? option->names.first() : name, value);
        } else if (nextOperand < operands.size()) {
            stop = onOperand(operands.at(nextOperand++));
        }
        if (stop)
            return stop;
    }
    return std::nullopt;
}

QString CliFullPath(const QString& path) { return FileSystemFullPath(path); }

QString CliOutputPath(const QString& value)
{
    return value == QLatin1String("-") ? QStringLiteral("/dev/stdout") : value;
}

CliStep ReadCliList(const QString& listPath, QStringList& paths)
{
    QString error;
    // "-" is standard input, as every Unix tool takes it.
    const bool read = listPath == QLatin1String("-") ? ReadPictureListFd(STDIN_FILENO, paths, error)
                                                     : ReadPictureListFile(listPath, paths, error);
    if (!read)
        return CliFail(QStringLiteral("cannot read the list %1: %2")
                           .arg(listPath == QLatin1String("-") ? QStringLiteral("(standard input)") : listPath, error));
    return std::nullopt;
}

std::vector<CliOption> CliConversionOptions(bool withByteOrder)
{
    std::vector<CliOption> options = {
        {{QStringLiteral("dither")},
         QStringLiteral("none|diffusion|ordered"),
         QStringLiteral("16-bit dithering among the levels the module shows:\n"
                        "none (default), diffusion (error diffusion) or ordered (8 x 8 pattern)")},
        {{QStringLiteral("background")},
         QStringLiteral("RRGGBB"),
         QStringLiteral("composites transparent pixels onto this colour (hex) before converting;\n"
                        "by default their stored colour is used")},
    };
    if (withByteOrder)
        options.push_back({{QStringLiteral("byte-order")},
                           QStringLiteral("little|big"),
                           QStringLiteral("byte order of 16-bit pixels: little (default, as the module takes them)\n"
                                          "or big (high byte first)")});
    return options;
}

bool IsCliConversionOption(const QString& option)
{
    return option == QLatin1String("depth") || option == QLatin1String("dither") ||
           option == QLatin1String("background") || option == QLatin1String("byte-order");
}

CliStep ParseCliConversionOption(const CliCommand& command, const QString& option, const QString& value,
                                 ConversionSettings& settings)
{
    if (option == QLatin1String("depth"))
        return ParseCliDepth(command, value, settings.depth);
    if (option == QLatin1String("dither")) {
        if (const std::optional<Dithering> dithering = ParseDithering(value)) {
            settings.dithering = *dithering;
            return std::nullopt;
        }
        return CliUsageError(command, QStringLiteral("--dither is none, diffusion or ordered, not %1").arg(value));
    }
    if (option == QLatin1String("background")) {
        if (const std::optional<uint32_t> background = ParseBackground(value)) {
            settings.background = *background;
            return std::nullopt;
        }
        return CliUsageError(command,
                             QStringLiteral("--background is a colour as six hex digits RRGGBB, not %1").arg(value));
    }
    if (const std::optional<ByteOrder> order = ParseByteOrder(value)) {
        settings.byteOrder = *order;
        return std::nullopt;
    }
    return CliUsageError(command, QStringLiteral("--byte-order is little or big, not %1").arg(value));
}

CliStep CheckCliConversionOptions(const CliArgs& args, const ConversionSettings& settings)
{
    // 24-bit pixels are three bytes in one order only.
    if (settings.depth == ColorDepth::Rgb888 && args.IsSet(QStringLiteral("byte-order")))
        return CliUsageError(args.Command(), QStringLiteral("--byte-order is for 16-bit pixels only, not with --depth 24"));
    return std::nullopt;
}
