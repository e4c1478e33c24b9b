// SPDX-License-Identifier: MIT
#include "platform/user_arguments.h"

#include <QString>

// Copies argv from index 1 on; an argc of 0 or 1 gives an empty list.
QStringList UserArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
