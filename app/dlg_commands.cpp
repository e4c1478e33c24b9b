// SPDX-License-Identifier: MIT
#include "app/dlg_commands.h"

#include <map>

namespace {

std::map<int, DlgHandler>& Commands()
{
    // Created on first use, because other files register from their static initialisers, whose
    // order across files is not fixed.
    static std::map<int, DlgHandler> commands;
    return commands;
}

}  // namespace

bool RegisterDlgCommand(int id, DlgHandler handler)
{
    // A second registration of the same ID replaces the first.
    Commands()[id] = handler;
    return true;
}

DlgHandler FindDlgCommand(int id)
{
    const auto it = Commands().find(id);
    return it == Commands().end() ? nullptr : it->second;
}
