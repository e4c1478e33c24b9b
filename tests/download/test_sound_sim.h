#pragma once
// The simulated module as the sound and font download tests drive it, and a
// job host that records what the job shows.
#include "platform/ui_prompts.h"
#include "tests/common/temp_dir.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure output for Qt strings and lists.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{";
    for (const QString& s : l)
        *os << "\n  \"" << s.toStdString() << '"';
    *os << " }";
}

// Points the simulated module's flash image and log into a fresh folder and
// clears every fault; the module reads its environment at each usb_init.
namespace mediatest {

class SimSession {
public:
    SimSession()
    {
        for (const char* name : kVariables)
            ::unsetenv(name);
        ::setenv("LUMIQ_SIM_FLASH", QFile::encodeName(dir.Path("flash.img")).constData(), 1);
        ::setenv("LUMIQ_SIM_LOG", QFile::encodeName(dir.Path("sim.log")).constData(), 1);
    }
    ~SimSession()
    {
        for (const char* name : kVariables)
            ::unsetenv(name);
    }
    void Set(const char* name, const char* value) { ::setenv(name, value, 1); }

    QStringList Log() const
    {
        return QString::fromUtf8(TempDir::Read(dir.Path("sim.log"))).split(u'\n', Qt::SkipEmptyParts);
    }
    int Count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& line : Log())
            n += line.startsWith(prefix);
        return n;
    }
    // Exchanges the job started (commands and packets).
    int Writes() const
    {
        int n = 0;
        for (const QString& line : Log())
            n += line.startsWith(u'#') && line.contains(QStringLiteral(" write ep="));
        return n;
    }
    QStringList Matching(const QString& part) const
    {
        QStringList out;
        for (const QString& line : Log())
            if (line.contains(part))
                out << line;
        return out;
    }
    std::vector<int> Commands() const { return Numbers(QStringLiteral("command 0x([0-9A-F]{2})"), 16); }
    std::vector<int> PacketLengths() const { return Numbers(QStringLiteral("packet length=(\\d+)"), 10); }
    // The payload of every table packet, joined.
    QByteArray TableBytes() const
    {
        QByteArray out;
        for (const QString& line : Log()) {
            if (!line.startsWith(QStringLiteral("  table:")))
                continue;
            for (const QString& hex : line.mid(8).split(u' ', Qt::SkipEmptyParts))
                out += char(hex.toInt(nullptr, 16));
        }
        return out;
    }
    QByteArray Flash(qint64 address, qint64 length) const
    {
        QFile f(dir.Path("flash.img"));
        if (!f.open(QIODevice::ReadOnly) || !f.seek(address))
            return {};
        return f.read(length);
    }

    TempDir dir;

private:
    std::vector<int> Numbers(const QString& pattern, int base) const
    {
        std::vector<int> out;
        const QRegularExpression re(pattern);
        for (const QString& line : Log()) {
            const QRegularExpressionMatch m = re.match(line);
            if (m.hasMatch() && line.contains(QStringLiteral(" write ")))
                out.push_back(m.captured(1).toInt(nullptr, base));
        }
        return out;
    }
    static constexpr const char* kVariables[] = {
        "LUMIQ_SIM_DEVICES",   "LUMIQ_SIM_FLASH",      "LUMIQ_SIM_LOG",       "LUMIQ_SIM_OPEN_FAIL",
        "LUMIQ_SIM_CONFIG_FAIL", "LUMIQ_SIM_CLAIM_FAIL", "LUMIQ_SIM_ACK_BAD",   "LUMIQ_SIM_READ_ZERO",
        "LUMIQ_SIM_WRITE_FAIL", "LUMIQ_SIM_VANISH",     "LUMIQ_SIM_ACK_DELAY_AT", "LUMIQ_SIM_ACK_DELAY_MS"};
};

// Records, in order, what a job shows: "open", "progress N", "message TEXT",
// "save", "file error PATH". A message also notes whether the module had
// been closed by then.
class RecordingHost : public IJobHost {
public:
    explicit RecordingHost(const SimSession& sim) : m_sim(sim) {}

    void SetProgress(int position) override
    {
        events << QStringLiteral("progress %1").arg(position);
        if (onProgress)
            onProgress(position);
    }
    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon) override
    {
        events << QStringLiteral("message ") + text;
        closedAtMessage.push_back(m_sim.Count(QStringLiteral("close ")) > 0);
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : answer;
    }
    QString SaveFile(const FileDialogSpec& spec) override
    {
        events << QStringLiteral("save");
        saveSpec = spec;
        return savePath;
    }
    QStringList OpenFiles(const FileDialogSpec& spec) override
    {
        events << QStringLiteral("open");
        openSpec = spec;
        return openAnswer;
    }
    void FileError(const QString& path, const QString&) override { events << QStringLiteral("file error ") + path; }

    QStringList openAnswer;
    MsgAnswer answer = MsgAnswer::No;
    QString savePath;
    std::function<void(int)> onProgress;

    QStringList events;
    std::vector<bool> closedAtMessage;
    FileDialogSpec openSpec;
    FileDialogSpec saveSpec;

private:
    const SimSession& m_sim;
};

}  // namespace mediatest
