// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

// Messages of the font and sound downloads that refuse a request before
// anything goes to the module.
namespace MediaText {
inline QString TooManySounds() { return QStringLiteral("一次最多只能下载128个声音文件！"); }
inline QString TooManyFonts() { return QStringLiteral("字库配置文件中的字库超过256个，无法下载！"); }
}  // namespace MediaText
