// SPDX-License-Identifier: MIT
#include "app/resize_texts.h"

#include <QCoreApplication>

namespace {

// Builds the translated messages of a resize and its undo. The two list texts pass through Listed,
// which sets a heading above lines the caller has already formatted with ResizeFailedLine. Both
// lists thus share one length limit.
constexpr int kListedAtMost = 20;

// `text`, then one line for each of `failedLines` (at most 20, then how many in all).
QString Listed(QString text, const QStringList& failedLines)
{
    // With 23 lines, the first 20 are appended and the closing line gives 23, the total rather
    // than the 3 left out.
    for (int i = 0; i < failedLines.size() && i < kListedAtMost; ++i)
        text += QLatin1Char('\n') + failedLines.at(i);
    if (failedLines.size() > kListedAtMost)
        text += QCoreApplication::translate("ResizeTexts", "\n……（共 %1 张）").arg(failedLines.size());
    return text;
}

}  // namespace

QString ResizeFailedText(const QStringList& failedLines)
{
    return Listed(QCoreApplication::translate("ResizeTexts", "以下图片未能调整大小，原文件保持不变："), failedLines);
}

QString ResizeFailedLine(const QString& path, const QString& reason)
{
    // Both values go into one arg call, so a "%2" inside the path is not taken for the reason's
    // place.
    return QCoreApplication::translate("ResizeTexts", "%1：%2").arg(path, reason);
}

QString ResizeWithoutTrashQuestion(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("ResizeTexts", "%1 的原图无法放入回收站（%2）。\n仍要调整大小并替换原图吗？替换后原图无法恢复。\n"
                          "（本次其余无法放入回收站的图片也照此处理。）")
        .arg(path, reason);
}

QString ResizeUndoFailedText(const QStringList& failedLines)
{
    return Listed(QCoreApplication::translate("ResizeTexts", "以下图片的原图未能从回收站取回："), failedLines);
}
