// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <functional>

// Watches one download on the link: asks the host before every packet
// whether to go on, counts the bytes acknowledged, measures the rate over
// the last few seconds and tells the host bytes, rate and time left a few
// times a second.
class CTransferMeter {
public:
    // Seconds on a monotonic clock; tests give a scripted one.
    using Clock = std::function<double()>;
    static double SteadySeconds();

    static constexpr double kRateWindowSeconds = 3.0;
    static constexpr double kReportSeconds = 0.25;

    CTransferMeter(IJobHost& host, uint64_t total, Clock clock = &CTransferMeter::SteadySeconds);

    // False once the host has asked to cancel; nothing more may be sent.
    bool MayGoOn();
    // After a packet or command was acknowledged, with its payload bytes.
    void Sent(uint64_t bytes);
    // Tells the host where the transfer ended.
    void Finish();

    bool Cancelled() const { return m_cancelled; }
    TransferStatus Status() const;

private:
    void Report();

    IJobHost& m_host;
    Clock m_clock;
    uint64_t m_total;
    uint64_t m_sent = 0;
    bool m_cancelled = false;
    double m_lastReport = -1;
    struct Sample {
        double at;
        uint64_t sent;
    };
    std::deque<Sample> m_samples;  // the rate window, oldest first
};

// The window's words on a transfer: "已发送 12.3 / 150.0 MB，0.60 MB/s，剩余 4 分 10 秒".
QString TransferText(const TransferStatus& status);
// "4 分 10 秒", "1 小时 2 分", "10 秒".
QString DurationText(double seconds);
