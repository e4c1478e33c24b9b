// SPDX-License-Identifier: MIT
#include "app/resize_texts.h"

namespace {
constexpr int kListedAtMost = 20;
}

QString ResizeFailedText(const QStringList& failedLines)
{
    QString text = QStringLiteral("以下图片未能调整大小，原文件保持不变：");
    for (int i = 0; i < failedLines.size() && i < kListedAtMost; ++i)
        text += QLatin1Char('\n') + failedLines.at(i);
    if (failedLines.size() > kListedAtMost)
        text += QStringLiteral("\n……（共 %1 张）").arg(failedLines.size());
    return text;
}

QString ResizeFailedLine(const QString& path, const QString& reason)
{
    return QStringLiteral("%1：%2").arg(path, reason);
}
