// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/export_result.h"

#include <QObject>
#include <functional>

class IUiPrompts;
class PictureList;
class QAction;

// "导出索引", "导出二进制", "导出C头文件": the picture list at the colour depth
// and conversion options shown, written to a file the user picks; "导出全部"
// writes all three, BASE.bin, BASE.h and BASE.xml, from one base name.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    // `takeSettings` takes what the window's controls show as the settings
    // in force; `conversion` gives the conversion settings then.
    ExportCommands(PictureList& list, IUiPrompts& prompts, std::function<void()> takeSettings,
                   std::function<Conversion()> conversion, QObject* parent = nullptr);

    QAction* exportIndex;
    QAction* exportBinary;
    QAction* exportHeader;
    QAction* exportAll;

private:
    void ExportAll();
    // Tells a failed export's reason as every export command does.
    void ShowFailure(const ExportResult& result);

    PictureList& m_list;
    IUiPrompts& m_prompts;
    std::function<void()> m_takeSettings;
    std::function<Conversion()> m_conversion;
};
