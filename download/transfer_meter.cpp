// SPDX-License-Identifier: MIT
#include "download/transfer_meter.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>

double CTransferMeter::SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

CTransferMeter::CTransferMeter(IJobHost& host, uint64_t total, Clock clock)
    : m_host(host), m_clock(std::move(clock)), m_total(total)
{
    // The starting point for the first rate. The deque never becomes empty after this, so Status
    // can read front and back unchecked.
    m_samples.push_back({m_clock(), 0});
    Report();
}

bool CTransferMeter::MayGoOn()
{
    // The cancel is latched: once seen, the host is not asked again and every later call returns
    // false.
    if (!m_cancelled && m_host.CancelRequested())
        m_cancelled = true;
    return !m_cancelled;
}

void CTransferMeter::Sent(uint64_t bytes)
{
    m_sent += bytes;
    const double now = m_clock();
    // With samples at 0, 1 and 3.5 s and now 4.2, the limit is 1.2: the sample at 0 goes, the one
    // at 1 stays as the start of the window.
    m_samples.push_back({now, m_sent});
    // One sample older than the window stays, so the window is always full.
    while (m_samples.size() > 2 && m_samples[1].at <= now - kRateWindowSeconds)
        m_samples.pop_front();
    if (now - m_lastReport >= kReportSeconds)
        Report();
}

// Skips the interval check in Sent, so the last bytes are shown even right after a report.
void CTransferMeter::Finish() { Report(); }

TransferStatus CTransferMeter::Status() const
{
    TransferStatus status;
    status.sent = m_sent;
    status.total = m_total;
    const Sample& first = m_samples.front();
    const Sample& last = m_samples.back();
    const double span = last.at - first.at;
    // Without a time span or new bytes there is no rate to divide by, and the fields keep their
    // initial values. Otherwise 1,800,000 bytes in 3 s give 600,000 per second, and 150 MB still
    // to go give 250 s. The span ends at the last sample, not at the current time.
    if (span > 0 && last.sent > first.sent) {
        status.bytesPerSecond = static_cast<double>(last.sent - first.sent) / span;
        status.secondsLeft = static_cast<double>(m_total > m_sent ? m_total - m_sent : 0) / status.bytesPerSecond;
    }
    return status;
}

void CTransferMeter::Report()
{
    m_lastReport = m_clock();
    m_host.SetTransfer(Status());
}

namespace {

QString Megabytes(uint64_t bytes) { return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1); }

}  // namespace

// Rounding comes before the unit is chosen, so 59.2 becomes 60 and shows as 1 分 0 秒. From an hour
// up the seconds are dropped: 3725 shows as 1 小时 2 分. Negative input counts as 0.
QString DurationText(double seconds)
{
    // Whole seconds up, but a rate that divides evenly is not a second more.
    const long long s = std::max(0LL, std::llround(std::ceil(seconds - 1e-6)));
    if (s >= 3600)
        return QCoreApplication::translate("download", "%1 小时 %2 分").arg(s / 3600).arg(s % 3600 / 60);
    if (s >= 60)
        return QCoreApplication::translate("download", "%1 分 %2 秒").arg(s / 60).arg(s % 60);
    return QCoreApplication::translate("download", "%1 秒").arg(s);
}

QString TransferText(const TransferStatus& status)
{
    const QString sent = Megabytes(status.sent);
    const QString total = Megabytes(status.total);
    if (status.bytesPerSecond <= 0)
        return QCoreApplication::translate("download", "已发送 %1 / %2 MB，正在测量速率").arg(sent, total);
    //: %3 is the rate, %4 the time left ("4 分 10 秒").
    return QCoreApplication::translate("download", "已发送 %1 / %2 MB，%3 MB/s，剩余 %4")
        .arg(sent, total, QString::number(status.bytesPerSecond / 1e6, 'f', 2), DurationText(status.secondsLeft));
}
