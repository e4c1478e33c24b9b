// SPDX-License-Identifier: MIT
#include "app/conversion_texts.h"

const QStringList& DitheringLabels()
{
    static const QStringList labels{QStringLiteral("不抖动"), QStringLiteral("扩散抖动"), QStringLiteral("有序抖动")};
    return labels;
}

const QStringList& ByteOrderLabels()
{
    static const QStringList labels{QStringLiteral("低字节在前"), QStringLiteral("高字节在前")};
    return labels;
}

QString DitheringLabel(Dithering dithering) { return DitheringLabels().value(static_cast<int>(dithering)); }

QString ByteOrderLabel(ByteOrder order) { return ByteOrderLabels().value(static_cast<int>(order)); }

QString OptionWords(const ConversionSettings& settings)
{
    const ConversionSettings defaults;
    QString words;
    if (settings.dithering != defaults.dithering)
        words += QStringLiteral("，") + DitheringLabel(settings.dithering);
    if (settings.background)
        words += QStringLiteral("，背景 ") + BackgroundName(*settings.background);
    if (settings.byteOrder != defaults.byteOrder)
        words += QStringLiteral("，") + ByteOrderLabel(settings.byteOrder);
    return words;
}
