// SPDX-License-Identifier: MIT
// Sound table: 16-byte entries in one packet; each sound starts on a
// 2048-byte boundary from 0x7000000, so the image runs to the end of the
// last filled entry rounded up to 2048. All-zero slots are files that did
// not load.
#include "sim/sim_tables.h"

namespace {

constexpr uint32_t kBase = 0x7000000;

std::string Describe(const uint8_t* e, size_t i)
{
    return SimFormat("sound %zu: index %u channels %u bits %u rate %u size %u address 0x%08X", i, e[0], e[1],
                     SimLe16(e + 2), SimLe32(e + 4), SimLe32(e + 8), SimLe32(e + 12));
}

int64_t Expected(const uint8_t* table, size_t entries)
{
    int64_t end = 0;
    for (size_t i = 0; i < entries; ++i) {
        const uint8_t* e = table + i * 16;
        const int64_t address = SimLe32(e + 12);
        if (address < kBase)
            continue;
        const int64_t stop = (address + SimLe32(e + 8) + 2047) / 2048 * 2048 - kBase;
        if (stop > end)
            end = stop;
    }
    return end;
}

const bool registered = RegisterSimTable({"sound", 0x94, 0x95, 16, true, kBase, &Describe, &Expected});

}  // namespace
