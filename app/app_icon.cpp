// SPDX-License-Identifier: MIT
#include "app/app_icon.h"

namespace {

// The sizes rendered from res/icons/lumiq.svg into the lumiq_icons resource.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

QIcon AppIcon()
{
    // The resource lives in a static library: naming it here links it in.
    static const bool registered = [] {
        Q_INIT_RESOURCE(lumiq_icons);
        return true;
    }();
    Q_UNUSED(registered);
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/lumiq/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}
