// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class CliArgs;

// One option of a subcommand as it is declared; the parser and the help
// text are made from it.
struct CliOption {
    QStringList names;    // "o", "output": a one-letter name is given as -o, a longer one as --output
    QString valueName;    // "OUT", "16|24"; empty for a flag
    QString description;  // for the help; "\n" starts another line
    bool required = false;  // shown without brackets in the usage line
    bool repeatable = false;  // may be given again with another value (--list); others only with the same
};

// A lumiq-cli subcommand. Each lives in its own file and registers itself:
//   static const bool registered = RegisterCliCommand({"ports", "list serial ports", {}, {}, {}, &RunPorts});
// `run` gets the arguments after the subcommand's name, already parsed
// against `options`, and returns the exit code.
struct CliCommand {
    const char* name;
    const char* summary;
    std::vector<CliOption> options;
    QString operands;     // as the usage line shows them: "PICTURE...", "[PICTURE...]", "N"
    QString description;  // lines between the usage line and the options
    int (*run)(const CliArgs& args);
};

bool RegisterCliCommand(const CliCommand& command);
const std::vector<CliCommand>& CliCommands();

// "lumiq-cli NAME [OPTION VALUE]... OPERANDS", the description, then one
// line per option with its names, value and description.
QString CliUsage(const CliCommand& command);
// How an option is written on the command line: "-o", "--depth".
QString CliOptionSpelling(const QString& name);

// Prints "lumiq-cli: message" to stderr and returns the exit code for failures.
int CliFail(const QString& message);
// Prints the usage of `command` to stderr and returns the exit code for usage errors.
int CliUsageError(const CliCommand& command, const QString& message);

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
