#include "app/resize_texts.h"

namespace {
constexpr int kListedAtMost = 20;
}

QString ResizeFailedText(const QStringList& failedPaths)
{
    QString text = QStringLiteral("以下图片未能调整大小，原文件保持不变：");
    for (int i = 0; i < failedPaths.size() && i < kListedAtMost; ++i)
        text += QLatin1Char('\n') + failedPaths.at(i);
    if (failedPaths.size() > kListedAtMost)
        text += QStringLiteral("\n……（共 %1 张）").arg(failedPaths.size());
    return text;
}
