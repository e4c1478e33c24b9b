#include "cli/cli_command.h"
#include "platform/serial_ports.h"

#include <cstdio>

namespace {

int RunPorts(const QStringList& args)
{
    if (!args.isEmpty()) {
        std::fprintf(stderr, "lumiq-cli ports: takes no arguments\n");
        return kExitUsage;
    }
    for (const QString& port : ListSerialPorts())
        std::printf("%s\n", port.toLocal8Bit().constData());
    return kExitOk;
}

const bool registered = RegisterCliCommand(
    {"ports", "list the serial ports the display control can use", "lumiq-cli ports", &RunPorts});

}  // namespace
