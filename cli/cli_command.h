#pragma once
#include <QStringList>
#include <vector>

// A lumiq-cli subcommand. Each lives in its own file and registers itself:
//   static const bool registered = RegisterCliCommand({"ports", "list serial ports", usage, &RunPorts});
// `run` gets the arguments after the subcommand name and returns the exit code.
struct CliCommand {
    const char* name;
    const char* summary;
    const char* usage;  // printed by "lumiq-cli help NAME" and on a usage error
    int (*run)(const QStringList& args);
};

bool RegisterCliCommand(const CliCommand& command);
const std::vector<CliCommand>& CliCommands();

// Prints "lumiq-cli: message" to stderr and returns the exit code for failures.
int CliFail(const QString& message);
// Prints the usage of `command` to stderr and returns the exit code for usage errors.
int CliUsageError(const CliCommand& command, const QString& message);

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
