// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// How the module reads one kind of table. Each kind lives in its own file
// (table_pictures.cpp, table_fonts.cpp, table_sounds.cpp) and registers
// itself; the protocol engine knows nothing of their layouts.
struct SimTableKind {
    const char* name;       // "picture", used in the log
    uint8_t tableCommand;   // command that announces the table
    uint8_t dataCommand;    // command that announces the data stream
    size_t entryBytes;
    bool singlePacket;      // the table is one packet rather than a stream
    uint32_t baseAddress;   // data stream offset 0 lands here in flash
    // One log line describing entry `i`.
    std::string (*describe)(const uint8_t* entry, size_t i);
    // Data stream length the table calls for; -1 when the table cannot tell.
    int64_t (*expectedData)(const uint8_t* table, size_t entries);
};

bool RegisterSimTable(const SimTableKind& kind);
const SimTableKind* FindSimTableByTableCommand(uint8_t code);
const SimTableKind* FindSimTableByDataCommand(uint8_t code);

inline uint32_t SimLe16(const uint8_t* p) { return p[0] | (p[1] << 8); }
inline uint32_t SimLe24(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }
inline uint32_t SimLe32(const uint8_t* p) { return SimLe24(p) | (static_cast<uint32_t>(p[3]) << 24); }
std::string SimFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
