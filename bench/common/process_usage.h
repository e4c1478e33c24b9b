// SPDX-License-Identifier: MIT
#pragma once
// What the whole process spends: CPU of every thread (decoding workers,
// thumbnail threads, the simulated module), split into user and kernel
// time, and the page faults behind most of the kernel time. Google
// Benchmark's own CPU column counts only the thread that runs the loop,
// which says little about a program whose work is done by workers.
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

// Every benchmark is registered through these, so that its CPU column is
// the process's, all threads.
#define LUMIQ_BENCHMARK(...) BENCHMARK(__VA_ARGS__)->MeasureProcessCPUTime()
#define LUMIQ_BENCHMARK_CAPTURE(...) BENCHMARK_CAPTURE(__VA_ARGS__)->MeasureProcessCPUTime()

struct ProcessUsage {
    double wallSeconds = 0;
    double userSeconds = 0;
    double systemSeconds = 0;
    double minorFaults = 0;
    double diskReadBytes = 0;  // what had to come from the disk, not the page cache

    static ProcessUsage Now()
    {
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        ProcessUsage u;
        u.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        u.userSeconds = seconds(r.ru_utime);
        u.systemSeconds = seconds(r.ru_stime);
        u.minorFaults = double(r.ru_minflt);
        u.diskReadBytes = double(r.ru_inblock) * 512.0;
        return u;
    }
    double CpuSeconds() const { return userSeconds + systemSeconds; }
    ProcessUsage operator-(const ProcessUsage& o) const
    {
        return {wallSeconds - o.wallSeconds, userSeconds - o.userSeconds, systemSeconds - o.systemSeconds,
                minorFaults - o.minorFaults, diskReadBytes - o.diskReadBytes};
    }
    ProcessUsage& operator+=(const ProcessUsage& o)
    {
        wallSeconds += o.wallSeconds;
        userSeconds += o.userSeconds;
        systemSeconds += o.systemSeconds;
        minorFaults += o.minorFaults;
        diskReadBytes += o.diskReadBytes;
        return *this;
    }
};

// Accumulates the process's usage over the timed parts of a benchmark and
// reports it per iteration: user_s, sys_s, faults (page faults served
// without the disk: fresh memory, mostly), disk_MB (read from the disk) and
// cores (CPU over wall: how many threads were busy on average). Pause and Resume go with the state's own timing.
class ProcessUsageMeter {
public:
    explicit ProcessUsageMeter(benchmark::State& state) : m_state(state), m_start(ProcessUsage::Now()) {}

    void Pause()
    {
        m_used += ProcessUsage::Now() - m_start;
        m_state.PauseTiming();
    }
    void Resume()
    {
        m_state.ResumeTiming();
        m_start = ProcessUsage::Now();
    }
    // Stops measuring; call once, after the loop.
    const ProcessUsage& Finish(const char* prefix = "")
    {
        m_used += ProcessUsage::Now() - m_start;
        const std::string p(prefix);
        const auto perIteration = benchmark::Counter::kAvgIterations;
        m_state.counters[p + "user_s"] = benchmark::Counter(m_used.userSeconds, perIteration);
        m_state.counters[p + "sys_s"] = benchmark::Counter(m_used.systemSeconds, perIteration);
        m_state.counters[p + "faults"] = benchmark::Counter(m_used.minorFaults, perIteration);
        m_state.counters[p + "disk_MB"] = benchmark::Counter(m_used.diskReadBytes / 1e6, perIteration);
        if (m_used.wallSeconds > 0)
            m_state.counters[p + "cores"] = m_used.CpuSeconds() / m_used.wallSeconds;
        return m_used;
    }

private:
    benchmark::State& m_state;
    ProcessUsage m_start;
    ProcessUsage m_used;
};

// A yardstick run once per iteration outside the benchmark's timing, so that
// the measured work and its floor share the moment's machine load and
// caches; reports floor_ms, extra_ms (the measured work's wall time above
// the floor's, per iteration), wall_over_floor and cpu_over_floor.
class FloorMeter {
public:
    template <class Floor>
    void Measure(ProcessUsageMeter& meter, Floor&& floor)
    {
        meter.Pause();
        const ProcessUsage start = ProcessUsage::Now();
        floor();
        m_used += ProcessUsage::Now() - start;
        meter.Resume();
    }
    void Report(benchmark::State& state, const ProcessUsage& measured) const
    {
        const auto perIteration = benchmark::Counter::kAvgIterations;
        state.counters["floor_ms"] = benchmark::Counter(m_used.wallSeconds * 1e3, perIteration);
        state.counters["extra_ms"] = benchmark::Counter((measured.wallSeconds - m_used.wallSeconds) * 1e3, perIteration);
        if (m_used.wallSeconds > 0)
            state.counters["wall_over_floor"] = measured.wallSeconds / m_used.wallSeconds;
        if (m_used.CpuSeconds() > 0)
            state.counters["cpu_over_floor"] = measured.CpuSeconds() / m_used.CpuSeconds();
    }

private:
    ProcessUsage m_used;
};
