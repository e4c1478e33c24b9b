// SPDX-License-Identifier: MIT
#include "cli/cli_args.h"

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

// "a, b or c" of the texts.
QString OneOf(const QStringList& texts)
{
    if (texts.size() < 2)
        return texts.join(QString());
    return texts.mid(0, texts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + texts.last();
}

QStringList DepthNames()
{
    QStringList names;
    for (const PixelFormatInfo& info : PixelFormats())
        if (info.depthName)
            names << QString::fromLatin1(info.depthName);
    return names;
}

// The value of --depth: a depth name of the table, else a usage error.
CliStep ParseCliDepth(const CliCommand& command, const QString& value, PixelFormat& depth)
{
    if (const std::optional<PixelFormat> d = ParseDepth(value)) {
        depth = *d;
        return std::nullopt;
    }
    return CliUsageError(command, QStringLiteral("--depth is %1, not %2").arg(OneOf(DepthNames()), value));
}

// The value of --format: a format name of the table, else a usage error.
CliStep ParseCliFormat(const CliCommand& command, const QString& value, PixelFormat& format)
{
    if (const std::optional<PixelFormat> f = ParsePixelFormatName(value)) {
        format = *f;
        return std::nullopt;
    }
    return CliUsageError(command, QStringLiteral("--format is %1, not %2").arg(OneOf(PixelFormatNames()), value));
}

const QString kQuiet = QStringLiteral("quiet");
const QString kDepth = QStringLiteral("depth");
const QString kFormat = QStringLiteral("format");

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

CliOption CliDepthOption(bool required)
{
    QStringList depths;
    for (const PixelFormatInfo& info : PixelFormats())
        if (info.depthName)
            depths << QStringLiteral("%1 (%2)").arg(QLatin1String(info.depthName), PixelFormatName(info.format).toUpper());
    QString help = QStringLiteral("colour depth, ") + OneOf(depths);
    if (!required)
        help += QStringLiteral("; %1 by default").arg(DepthName(PixelFormat()));
    return {{QStringLiteral("depth")}, DepthNames().join(u'|'), help, required};
}

CliOption CliFormatOption()
{
    // The names go in the text, not the value: a score of them would push
    // every description of the help to the right.
    const QStringList names = PixelFormatNames();
    const qsizetype half = names.size() / 2;
    return {{kFormat}, QStringLiteral("NAME"),
            QStringLiteral("pixel format, also for other displays than the module's:\n%1,\n%2;\n"
                           "--depth 16 is rgb565, --depth 24 rgb888")
                .arg(names.mid(0, half).join(QStringLiteral(", ")), names.mid(half).join(QStringLiteral(", ")))};
}

namespace {

// A flag's value name is empty: the parser takes it without a value.
CliOption CliOptionOf(const ConversionOptionInfo& info)
{
    return {{QString::fromLatin1(info.name)}, QString::fromLatin1(info.valueName), QString::fromUtf8(info.help)};
}

}  // namespace

std::vector<CliOption> CliConversionOptions(bool withByteOrder)
{
    std::vector<CliOption> options;
    for (const ConversionOptionInfo& info : ConversionOptionInfos())
        if (withByteOrder || !info.exportsOnly)
            options.push_back(CliOptionOf(info));
    return options;
}

std::vector<CliOption> CliGeometryOptions()
{
    std::vector<CliOption> options;
    for (const ConversionOptionInfo& info : ConversionOptionInfos())
        if (info.geometry)
            options.push_back(CliOptionOf(info));
    return options;
}

CliOption CliListOption()
{
    return {{QStringLiteral("list")},
            QStringLiteral("FILE"),
            QStringLiteral("adds the pictures named in FILE (\"-\": standard input), one path per line (UTF-8),\n"
                           "at this place in the order"),
            false,
            true};
}

bool IsCliConversionOption(const QString& option)
{
    return option == kDepth || option == kFormat || FindConversionOption(option);
}

CliStep ParseCliConversionOption(const CliCommand& command, const QString& option, const QString& value,
                                 Conversion& conversion)
{
    if (option == kDepth)
        return ParseCliDepth(command, value, conversion.format);
    if (option == kFormat)
        return ParseCliFormat(command, value, conversion.format);
    const ConversionOptionInfo* info = FindConversionOption(option);
    if (info && info->set(IsFlag(*info) ? FlagOnValue(*info) : value, conversion.options))
        return std::nullopt;
    return CliUsageError(command, QStringLiteral("%1 is %2, not %3")
                                      .arg(CliOptionSpelling(option), QString::fromUtf8(info ? info->expected : ""), value));
}

CliStep CheckCliConversionOptions(const CliArgs& args, const Conversion& conversion)
{
    const bool format = args.IsSet(kFormat);
    if (format && args.IsSet(kDepth) && ParseDepth(args.Value(kDepth)) != ParsePixelFormatName(args.Value(kFormat)))
        return CliUsageError(args.Command(), QStringLiteral("--depth %1 and --format %2 name different formats")
                                                 .arg(args.Value(kDepth), args.Value(kFormat)));
    // Formats of single bytes and of 3 bytes have no word to turn round.
    if (FormatInfo(conversion.format).wordBytes == 0 && args.IsSet(QStringLiteral("byte-order")))
        return CliUsageError(args.Command(),
                             format ? QStringLiteral("--byte-order is for formats of 2- and 4-byte words only, not with "
                                                     "--format %1")
                                          .arg(PixelFormatName(conversion.format))
                                    : QStringLiteral("--byte-order is for 16-bit pixels only, not with --depth %1")
                                          .arg(DepthName(conversion.format)));
    return std::nullopt;
}

CliStep WalkCliPictures(const CliArgs& args, CliPictures& out,
                        const std::function<CliStep(const QString& option, const QString& value)>& onOption)
{
    return args.Walk(
        [&](const QString& a) {
            out.paths << CliFullPath(a);
            return CliStep();
        },
        [&](const QString& option, const QString& value) -> CliStep {
            if (IsCliConversionOption(option))
                return ParseCliConversionOption(args.Command(), option, value, out.conversion);
            if (option == QLatin1String("list")) {
                out.lists << value;
                return ReadCliList(value, out.paths);
            }
            return onOption(option, value);
        });
}
