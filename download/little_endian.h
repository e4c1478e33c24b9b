// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// Writes the low `bytes` bytes of `value` at `at`, least significant first:
// every multi-byte field of the module's tables is little-endian.
inline void PutLe(uint8_t* at, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}
