#include "app/dlg_commands.h"

#include <map>
#include <vector>

namespace {

std::map<int, DlgHandler>& Commands()
{
    static std::map<int, DlgHandler> commands;
    return commands;
}

std::vector<DlgExtension>& Extensions()
{
    static std::vector<DlgExtension> extensions;
    return extensions;
}

}  // namespace

bool RegisterDlgCommand(int id, DlgHandler handler)
{
    Commands()[id] = handler;
    return true;
}

DlgHandler FindDlgCommand(int id)
{
    const auto it = Commands().find(id);
    return it == Commands().end() ? nullptr : it->second;
}

bool RegisterDlgExtension(DlgExtension install)
{
    Extensions().push_back(install);
    return true;
}

void InstallDlgExtensions(CBMPListDlg& dlg)
{
    for (DlgExtension install : Extensions())
        install(dlg);
}
