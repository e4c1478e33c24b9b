// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QString>
#include <QStringList>

// The words the window uses for the conversion options: the lists of the
// options dialog, in the order of the enums, and the status bar's note.

// "不抖动", "扩散抖动", "有序抖动".
QStringList DitheringLabels();
// "低字节在前", "高字节在前".
QStringList ByteOrderLabels();
QString DitheringLabel(Dithering dithering);
QString ByteOrderLabel(ByteOrder order);

// Every option that is not its default, each after "，": "，扩散抖动，背景
// FFFFFF，高字节在前"; empty with every option at its default.
QString OptionWords(const ConversionOptions& options);
