#pragma once
#include "cli/cli_command.h"
#include "convert/color_depth.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What an option handler says: std::nullopt to go on, else the exit code.
using CliStep = std::optional<int>;

// Walks a subcommand's arguments the way every command reads them: "-" and
// anything not starting with '-' is an operand, "--" makes all the rest
// operands, each of `valueOptions` takes the next argument as its value and
// each of `flagOptions` stands alone (its handler gets an empty value).
// Any other option, or one whose value is missing, is a usage error.
// Returns std::nullopt when all arguments were taken, else the exit code.
CliStep ScanCliArgs(const CliCommand& command, const QStringList& args, const QStringList& valueOptions,
                    const std::function<void(const QString&)>& onOperand,
                    const std::function<CliStep(const QString& option, const QString& value)>& onOption,
                    const QStringList& flagOptions = {});

// Full paths, as the window's picture list holds them (the header and the
// index name them).
QString CliFullPath(const QString& path);

// Appends the full paths named in the file `listPath`, one per line (UTF-8);
// empty lines are skipped, CR LF line ends allowed. False with the reason in
// `error` when the file cannot be read.
bool ReadCliPathList(const QString& listPath, QStringList& out, QString& error);

// The value of --depth: "16" or "24" as its depth, else a usage error.
CliStep ParseCliDepth(const CliCommand& command, const QString& value, ColorDepth& depth);
