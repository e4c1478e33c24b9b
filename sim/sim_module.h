// SPDX-License-Identifier: MIT
#pragma once
#include "sim/sim_config.h"
#include "sim/sim_log.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct SimTableKind;

// One opened display module: the protocol as the module sees it. Each write
// starts an exchange (a command byte on endpoint 3 or a 2050-byte packet on
// endpoint 2) and must be followed by the read of its acknowledge on 0x81.
// Tables are decoded into the log, data streams are written into the flash
// image at the table kind's base address. Faults from the configuration
// strike at the exchange they name.
class CSimModule {
public:
    CSimModule(const SimConfig& config, CSimLog& log);
    ~CSimModule();
    CSimModule(const CSimModule&) = delete;
    CSimModule& operator=(const CSimModule&) = delete;

    int Write(int endpoint, const char* bytes, int size, int timeout);
    int Read(int endpoint, char* bytes, int size, int timeout);
    bool Vanished() const { return m_vanished; }

private:
    enum class Phase { Idle, TableStream, TableSingle, DataStream };
    struct Pending {
        bool valid = false;
        long exchange = 0;
        bool isCommand = false;
        uint8_t code = 0;
        bool rejected = false;
    };

    bool OnCommand(uint8_t code);
    bool OnPacket(const uint8_t* packet);
    void EndTable();
    void EndData();

    // When the bytes written last have crossed the link at its speed.
    void Travel(int bytes);

    const SimConfig& m_config;
    std::chrono::steady_clock::time_point m_arrival{};
    // How late the last acknowledge left against m_arrival: the simulator's
    // own timer slop, which the real link would not add.
    std::chrono::steady_clock::duration m_lateBy{};
    CSimLog& m_log;
    int m_flash = -1;
    long m_exchange = 0;
    Pending m_pending;
    bool m_vanished = false;
    Phase m_phase = Phase::Idle;
    const SimTableKind* m_kind = nullptr;
    std::vector<uint8_t> m_table;
    int64_t m_expected = -1;          // data length the last table calls for
    const SimTableKind* m_tableKind = nullptr;  // kind of the last table received
    uint64_t m_dataOffset = 0;
    long m_dataPackets = 0;
};
