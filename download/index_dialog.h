#pragma once
#include "platform/ui_prompts.h"

#include <QString>

// The save dialog of an index file (pictures or sounds), whether it follows a
// download or the index export: the same filter and extension every time,
// only the name it proposes differs.
inline FileDialogSpec IndexSaveDialog(const QString& initialName)
{
    FileDialogSpec spec;
    spec.filter = QStringLiteral("索引文件(*.xml)|*.xml;)||");
    spec.initialName = initialName;
    spec.defaultExt = QStringLiteral("*.xml");
    return spec;
}
