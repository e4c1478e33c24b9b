// SPDX-License-Identifier: MIT
// Font table: 8-byte entries in one packet; the font files back to back
// from 0x120000. The table holds no lengths, so the data length is unknown.
#include "sim/sim_tables.h"

namespace {

std::string Describe(const uint8_t* e, size_t i)
{
    return SimFormat("font %zu: index %u type %u width %u height %u address 0x%08X", i, e[0], e[1], e[2], e[3],
                     SimLe32(e + 4));
}

int64_t Expected(const uint8_t*, size_t) { return -1; }

const bool registered = RegisterSimTable({"font", 0x93, 0x91, 8, true, 0x120000, &Describe, &Expected});

}  // namespace
