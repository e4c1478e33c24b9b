// SPDX-License-Identifier: MIT
#include "sim/sim_tables.h"

#include <cstdarg>
#include <vector>

namespace {

// Holds the registered table kinds in a vector created on first use, so registration works from
// static initialisers in whatever order they run.
std::vector<SimTableKind>& Kinds()
{
    static std::vector<SimTableKind> kinds;
    return kinds;
}

}  // namespace

bool RegisterSimTable(const SimTableKind& kind)
{
    Kinds().push_back(kind);
    return true;
}

// The first kind registered with the code wins. The pointer goes into the vector, so a later
// registration may invalidate it.
const SimTableKind* FindSimTableByTableCommand(uint8_t code)
{
    for (const SimTableKind& k : Kinds())
        if (k.tableCommand == code)
            return &k;
    return nullptr;
}

const SimTableKind* FindSimTableByDataCommand(uint8_t code)
{
    for (const SimTableKind& k : Kinds())
        if (k.dataCommand == code)
            return &k;
    return nullptr;
}

std::string SimFormat(const char* format, ...)
{
    char buf[512];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}
