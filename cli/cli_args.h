// SPDX-License-Identifier: MIT
#pragma once
#include "cli/cli_command.h"
#include "convert/conversion.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What an argument handler says: std::nullopt to go on, else the exit code.
using CliStep = std::optional<int>;

// A subcommand's arguments, parsed by QCommandLineParser against the
// command's declared options: options and operands in any order, a value
// in the next argument or after "=", "-" an operand, "--" ends the options.
class CliArgs {
public:
    CliArgs(const CliCommand& command, const QStringList& args);
    CliArgs(const CliArgs&) = delete;
    CliArgs& operator=(const CliArgs&) = delete;

    // Empty when the arguments fit the declared options; otherwise what is
    // wrong with the first one that does not ("unknown option --fast",
    // "-o needs a value").
    const QString& Problem() const { return m_problem; }
    const CliCommand& Command() const { return m_command; }
    QStringList Operands() const { return m_parser.positionalArguments(); }
    // Whether the option (any of its names) was given.
    bool IsSet(const QString& name) const { return m_parser.isSet(name); }
    // The value given to the option, empty when it was not.
    QString Value(const QString& name) const { return m_parser.value(name); }
    // --quiet: warnings and progress are not shown.
    bool Quiet() const { return m_quiet; }
    // "lumiq-cli: warning: message" on stderr, unless quiet.
    void Warn(const QString& message) const;

    // The options and operands in the order given (--quiet aside) ("--list FILE adds its
    // pictures at this place"). `onOption` gets the option's first name
    // ("depth", "o") and its value, empty for a flag. The first handler that
    // returns an exit code ends the walk, and Walk returns it.
    CliStep Walk(const std::function<CliStep(const QString& operand)>& onOperand,
                 const std::function<CliStep(const QString& option, const QString& value)>& onOption) const;

private:
    const CliOption* Declared(const QString& name) const;
    QString FindProblem() const;
    QString FindConflict() const;

    const CliCommand& m_command;
    QStringList m_args;
    QCommandLineParser m_parser;
    QString m_problem;
    bool m_quiet = false;
};

// The arguments up to "--", which can be options; every one after it is an
// operand.
QStringList CliOptionPart(const QStringList& args);
// --quiet (-q), which every command takes.
CliOption CliQuietOption();

// Full paths, as the window's picture list holds them (the header and the
// index name them), ".." resolved as the file system does it.
QString CliFullPath(const QString& path);

// The file an -o value names: "-" is standard output.
QString CliOutputPath(const QString& value);

// The pictures of the list file `listPath` (--list; "-" for standard input)
// appended to `paths`; one that cannot be read fails with its reason.
CliStep ReadCliList(const QString& listPath, QStringList& paths);

// --depth, declared once for every command from the pixel-format table;
// `required` for the commands that have no default depth.
CliOption CliDepthOption(bool required);
// --format NAME, any format of the table: the exports' and unpack's choice
// beyond the module's two depths.
CliOption CliFormatOption();
// The conversion options of the picture commands beyond --depth, from their
// descriptions: --dither, --background, --rotate, --mirror, --auto-orient
// and, for the exports (the module takes little-endian only), --byte-order.
std::vector<CliOption> CliConversionOptions(bool withByteOrder);
// Those of them that turn or mirror the pictures (--rotate, --mirror,
// --auto-orient): the index, which lists sizes only, takes these.
std::vector<CliOption> CliGeometryOptions();
// --list FILE, declared once.
CliOption CliListOption();
// Whether `option` (its first name) is --depth, --format or one of those.
bool IsCliConversionOption(const QString& option);
// Takes the value of such an option into `conversion`; a bad value is a
// usage error.
CliStep ParseCliConversionOption(const CliCommand& command, const QString& option, const QString& value,
                                 Conversion& conversion);
// After the options are taken: the ones that do not go together (--byte-order
// with a format without words, --depth and --format naming different
// formats) are a usage error.
CliStep CheckCliConversionOptions(const CliArgs& args, const Conversion& conversion);

// What a picture command is given: its pictures in order and the conversion.
struct CliPictures {
    QStringList paths;       // full paths, each --list's pictures at its place
    QStringList lists;       // the --list files, which an output must not replace
    Conversion conversion;
};
// The one walk of the picture commands: operands and --list into `out.paths`,
// the conversion options into `out.conversion`; every other option goes to
// `onOption`. The first handler that returns an exit code ends the walk.
CliStep WalkCliPictures(const CliArgs& args, CliPictures& out,
                        const std::function<CliStep(const QString& option, const QString& value)>& onOption);
