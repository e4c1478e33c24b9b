// SPDX-License-Identifier: MIT
#pragma once
#include "tests/common/printers.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What lumiq-cli says of itself and what its manual page lists, reduced to
// option names so that the two (and the completion) can be compared however
// either is laid out.

// Every option name (-o, --depth) that appears in `text`. The help options
// (-h, --help, --help-all) are left out: every command takes them, and the
// page says so once.
QSet<QString> OptionNamesIn(const QString& text);

// The command names that `lumiq-cli --help` lists.
QStringList CliCommandNames();
// The options that `lumiq-cli help COMMAND` prints.
QSet<QString> CliHelpOptions(const QString& command);

// One section of a manual page, roff markup dropped: the options named by
// the tags of its ".TP" entries, and all its lines.
struct ManSection {
    QSet<QString> options;
    QStringList text;
};
// The sections of a manual page, keyed by their headings: "SECTION/" for the
// part of a ".SH" before its first ".SS", "SECTION/SUB" for a ".SS".
QMap<QString, ManSection> ReadManPage(const QString& roffPath);

// "a, b" for a message.
QString Listed(const QSet<QString>& names);
