// SPDX-License-Identifier: MIT
// Picture table: 16-byte entries, sent as a stream; pixel data back to back
// from 0xB00000.
#include "sim/sim_tables.h"

namespace {

std::string Describe(const uint8_t* e, size_t i)
{
    return SimFormat("picture %zu: index %u address 0x%08X width %u height %u size %u reserved %02x %02x %02x", i,
                     SimLe16(e), SimLe32(e + 3), SimLe16(e + 7), SimLe16(e + 9), SimLe24(e + 11), e[2], e[14], e[15]);
}

int64_t Expected(const uint8_t* table, size_t entries)
{
    int64_t total = 0;
    for (size_t i = 0; i < entries; ++i)
        total += SimLe24(table + i * 16 + 11);
    return total;
}

const bool registered = RegisterSimTable({"picture", 0x90, 0x92, 16, false, 0xB00000, &Describe, &Expected});

}  // namespace
