// SPDX-License-Identifier: MIT
// ports: the serial ports the display control offers.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "platform/serial_ports.h"

#include <cstdio>

namespace {

int RunPorts(const CliArgs&)
{
    for (const QString& port : ListSerialPorts())
        std::printf("%s\n", port.toLocal8Bit().constData());
    return kExitOk;
}

const bool registered =
    RegisterCliCommand({"ports", "list the serial ports the display control can use", {}, {}, {}, &RunPorts});

}  // namespace
