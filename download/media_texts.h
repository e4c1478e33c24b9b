// SPDX-License-Identifier: MIT
#pragma once
#include <QCoreApplication>
#include <QString>

// Messages of the font and sound downloads that refuse a request before
// anything goes to the module.
namespace MediaText {
inline QString TooManySounds() { return QCoreApplication::translate("download", "一次最多只能下载128个声音文件！"); }
inline QString TooManyFonts() { return QCoreApplication::translate("download", "字库配置文件中的字库超过256个，无法下载！"); }
}  // namespace MediaText
