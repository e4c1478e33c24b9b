// SPDX-License-Identifier: MIT
#pragma once
// A test against the simulated module: every variable the module reads is
// cleared before and after, the flash image and the log go to a fresh
// folder, and readers tell what the module saw.
#include "tests/common/temp_dir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// A fault of the simulator set to strike at `at`, as a test case's name
// ("ACK_BAD_at_0x90") and as the setting it stands for ("LUMIQ_SIM_ACK_BAD=0x90").
std::string FaultName(const char* variable, const char* at);
std::string FaultSetting(const char* variable, const char* at);

// `count` bytes of the flash image at `path` from module address `address`;
// empty when the image is missing or shorter.
QByteArray ReadFlashImage(const QString& path, qint64 address, qint64 count);

// Whether the module was closed after the last command or packet written
// in `log` (lines of the simulator's log): nothing went out after a stop.
bool ClosedAfterLastWrite(const QStringList& log);

class SimSession {
public:
    SimSession();
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // The module reads its variables at each scan (usb_init).
    static void Set(const char* name, const QString& value);
    static void Set(const char* name, const char* value) { Set(name, QString::fromUtf8(value)); }

    const TempDir& Dir() const { return m_dir; }
    QString FlashPath() const { return m_dir.Path(QStringLiteral("flash.bin")); }
    QString LogPath() const { return m_dir.Path(QStringLiteral("sim.log")); }

    QStringList Log() const;
    // Log lines matching the regular expression `pattern`.
    int Count(const QString& pattern) const;
    // Log lines containing `part`.
    QStringList Matching(const QString& part) const;
    // Exchanges written (commands and packets).
    int Writes() const;
    // What went on the wire, in order: "C90" for command 0x90, "P16" for a
    // packet of length 16.
    QStringList Wire() const;
    // The codes of the commands and the lengths of the packets written, in order.
    std::vector<int> Commands() const;
    std::vector<int> PacketLengths() const;
    // Every table byte the module received, in order.
    QByteArray TableBytes() const;
    // `count` bytes of the flash image from module address `address`.
    QByteArray Flash(qint64 address, qint64 count) const { return ReadFlashImage(FlashPath(), address, count); }

private:
    static void ClearAll();

    TempDir m_dir;
};
