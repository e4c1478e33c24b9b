// SPDX-License-Identifier: MIT
#include "app/conversion_texts.h"

#include <QCoreApplication>

namespace {

// The labels of an option's values, in their order.
QStringList ValueLabels(const char* name)
{
    QStringList labels;
    if (const ConversionOptionInfo* info = FindConversionOption(QLatin1String(name)))
        for (const OptionValue& value : info->values)
            labels << QCoreApplication::translate("convert", value.label);
    return labels;
}

}  // namespace

// Not kept: the labels are in the language in force when asked.
QStringList DitheringLabels() { return ValueLabels("dither"); }

QStringList ByteOrderLabels() { return ValueLabels("byte-order"); }

QString DitheringLabel(Dithering dithering) { return DitheringLabels().value(static_cast<int>(dithering)); }

QString ByteOrderLabel(ByteOrder order) { return ByteOrderLabels().value(static_cast<int>(order)); }

QString OptionWords(const ConversionOptions& options)
{
    // Each option that is not its default, as the window names its value
    // (its label), or with its prefix for a free value.
    const ConversionOptions defaults;
    QString words;
    for (const ConversionOptionInfo& info : ConversionOptionInfos()) {
        const QString value = info.get(options);
        if (value == info.get(defaults))
            continue;
        QString shown = QCoreApplication::translate("convert", info.statusPrefix) + value;
        for (const OptionValue& v : info.values)
            if (value == QLatin1String(v.name))
                shown = QCoreApplication::translate("convert", v.label);
        words += QCoreApplication::translate("ConversionTexts", "，%1").arg(shown);
    }
    return words;
}
