#pragma once
// Runs a test against the simulated module: a fresh flash image and log in a
// temporary folder, every other simulator setting cleared before and after,
// and readers for what the module saw.
#include "tests/common/case_name.h"
#include "tests/common/temp_dir.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace simtest {

// A fault of the simulator set to strike at `at`, as a test case's name
// ("ACK_BAD_at_0x90") and as the setting it stands for ("LUMIQ_SIM_ACK_BAD=0x90").
inline std::string FaultName(const char* variable, const char* at)
{
    const std::string v(variable);
    const std::string prefix("LUMIQ_SIM_");
    return IdentifierFrom((v.rfind(prefix, 0) == 0 ? v.substr(prefix.size()) : v) + "_at_" + at);
}
inline std::string FaultSetting(const char* variable, const char* at) { return std::string(variable) + "=" + at; }

class SimSession {
public:
    SimSession()
    {
        Clear();
        Set("LUMIQ_SIM_FLASH", FlashPath());
        Set("LUMIQ_SIM_LOG", LogPath());
    }
    ~SimSession() { Clear(); }
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    static void Set(const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); }

    QString FlashPath() const { return m_dir.Path(QStringLiteral("flash.bin")); }
    QString LogPath() const { return m_dir.Path(QStringLiteral("sim.log")); }
    const TempDir& Dir() const { return m_dir; }

    QStringList Log() const
    {
        return QString::fromUtf8(TempDir::Read(LogPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int Count(const QString& pattern) const
    {
        const QRegularExpression re(pattern);
        int n = 0;
        for (const QString& line : Log())
            n += re.match(line).hasMatch();
        return n;
    }
    QByteArray Flash(qint64 address, qint64 count) const
    {
        QFile f(FlashPath());
        if (!f.open(QIODevice::ReadOnly) || !f.seek(address))
            return {};
        return f.read(count);
    }
    // What went on the wire, in order: "C90" for command 0x90, "P16" for a
    // packet of length 16.
    QStringList Wire() const
    {
        static const QRegularExpression cmd(QStringLiteral(" write .* command 0x([0-9A-F]{2})$"));
        static const QRegularExpression pkt(QStringLiteral(" write .* packet length=(\\d+)$"));
        QStringList out;
        for (const QString& line : Log()) {
            if (const auto m = cmd.match(line); m.hasMatch())
                out << QStringLiteral("C") + m.captured(1);
            else if (const auto p = pkt.match(line); p.hasMatch())
                out << QStringLiteral("P") + p.captured(1);
        }
        return out;
    }
    // Every table byte the module received, in order.
    QByteArray TableBytes() const
    {
        QByteArray bytes;
        for (const QString& line : Log())
            if (line.startsWith(QStringLiteral("  table:")))
                bytes += QByteArray::fromHex(line.mid(8).toLatin1());
        return bytes;
    }

private:
    static void Clear()
    {
        for (const char* name : {"LUMIQ_SIM_DEVICES", "LUMIQ_SIM_FLASH", "LUMIQ_SIM_LOG", "LUMIQ_SIM_OPEN_FAIL",
                                 "LUMIQ_SIM_CONFIG_FAIL", "LUMIQ_SIM_CLAIM_FAIL", "LUMIQ_SIM_ACK_BAD",
                                 "LUMIQ_SIM_READ_ZERO", "LUMIQ_SIM_WRITE_FAIL", "LUMIQ_SIM_VANISH",
                                 "LUMIQ_SIM_ACK_DELAY_MS", "LUMIQ_SIM_ACK_DELAY_AT"})
            qunsetenv(name);
    }

    TempDir m_dir;
};

}  // namespace simtest
