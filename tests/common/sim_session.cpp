// SPDX-License-Identifier: MIT
#include "tests/common/sim_session.h"

#include "sim/sim_variables.h"
#include "tests/common/case_name.h"

#include <QFile>
#include <QRegularExpression>

std::string FaultName(const char* variable, const char* at)
{
    const std::string v(variable);
    const std::string prefix("LUMIQ_SIM_");
    return IdentifierFrom((v.rfind(prefix, 0) == 0 ? v.substr(prefix.size()) : v) + "_at_" + at);
}

std::string FaultSetting(const char* variable, const char* at) { return std::string(variable) + "=" + at; }

SimSession::SimSession()
{
    ClearAll();
    Set(SimVariable::kFlash, FlashPath());
    Set(SimVariable::kLog, LogPath());
}

SimSession::~SimSession() { ClearAll(); }

void SimSession::ClearAll()
{
    for (const char* name : SimVariable::kAll)
        qunsetenv(name);
}

void SimSession::Set(const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); }

bool ClosedAfterLastWrite(const QStringList& log)
{
    qsizetype lastWrite = -1, close = -1;
    for (qsizetype i = 0; i < log.size(); ++i) {
        if (log[i].contains(QStringLiteral(" write ")))
            lastWrite = i;
        if (log[i].startsWith(QStringLiteral("close ")))
            close = i;
    }
    return close > lastWrite;
}

QStringList SimSession::Log() const
{
    return QString::fromUtf8(TempDir::Read(LogPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int SimSession::Count(const QString& pattern) const
{
    const QRegularExpression re(pattern);
    int n = 0;
    for (const QString& line : Log())
        n += re.match(line).hasMatch();
    return n;
}

QStringList SimSession::Matching(const QString& part) const { return Log().filter(part); }

int SimSession::Writes() const { return Count(QStringLiteral("^#\\d+ write ep=")); }

QStringList SimSession::Wire() const
{
    QStringList out;
    static const QRegularExpression cmd(QStringLiteral(" write .* command 0x([0-9A-F]{2})$"));
    static const QRegularExpression pkt(QStringLiteral(" write .* packet length=(\\d+)$"));
    for (const QString& line : Log()) {
        if (const auto m = cmd.match(line); m.hasMatch())
            out << QStringLiteral("C") + m.captured(1);
        else if (const auto p = pkt.match(line); p.hasMatch())
            out << QStringLiteral("P") + p.captured(1);
    }
    return out;
}

std::vector<int> SimSession::Commands() const
{
    std::vector<int> codes;
    for (const QString& item : Wire())
        if (item.startsWith(u'C'))
            codes.push_back(item.mid(1).toInt(nullptr, 16));
    return codes;
}

std::vector<int> SimSession::PacketLengths() const
{
    std::vector<int> lengths;
    for (const QString& item : Wire())
        if (item.startsWith(u'P'))
            lengths.push_back(item.mid(1).toInt());
    return lengths;
}

QByteArray SimSession::TableBytes() const
{
    QByteArray bytes;
    for (const QString& line : Log())
        if (line.startsWith(QStringLiteral("  table:")))
            bytes += QByteArray::fromHex(line.mid(8).toLatin1());
    return bytes;
}

QByteArray ReadFlashImage(const QString& path, qint64 address, qint64 count)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(address))
        return {};
    return f.read(count);
}
