// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QCoreApplication>
#include <QString>

// The file dialogs of the downloads. The window shows the open dialogs
// before it starts the font and sound jobs; a job asks its host for the save
// dialog of its index after a success.

// The save dialog of an index file (pictures or sounds), whether it follows a
// download or the index export: the same filter and extension every time,
// only the name it proposes differs.
inline FileDialogSpec IndexSaveDialog(const QString& initialName)
{
    FileDialogSpec spec;
    //: A file dialog filter: a label, "|", its patterns; "||" ends it.
    spec.filter = QCoreApplication::translate("download", "索引文件(*.xml)|*.xml;)||");
    spec.initialName = initialName;
    spec.defaultExt = QStringLiteral("*.xml");
    spec.kind = QStringLiteral("index");
    return spec;
}

// The font configuration file of the font download.
inline FileDialogSpec FontConfigDialog()
{
    FileDialogSpec spec;
    //: A file dialog filter: label "|" patterns, twice; "||" ends it.
    spec.filter = QCoreApplication::translate("download", "字库配置文件(*.xml)|*.xml|所有文件(*.*)|*.*||");
    spec.title = QCoreApplication::translate("download", "选择字库配置文件");
    spec.kind = QStringLiteral("font");
    return spec;
}

// The WAV files of the sound download, several at once.
inline FileDialogSpec SoundFilesDialog()
{
    FileDialogSpec spec;
    //: A file dialog filter: a label, "|", its patterns; "||" ends it.
    spec.filter = QCoreApplication::translate("download", "声音文件(*.wav)|*.wav||");
    spec.title = QCoreApplication::translate("download", "选择声音文件");
    spec.multiSelect = true;
    spec.kind = QStringLiteral("sounds");
    return spec;
}
