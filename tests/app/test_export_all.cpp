// SPDX-License-Identifier: MIT
// "导出全部…" and the exports' own format in the conversion dialog.
#include "app/conversion_dlg.h"
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/raw_export.h"
#include "tests/app/scripted_window.h"
#include "tests/app/settings_fixture.h"
#include "tests/app/window_controls.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

// Compares the files a window writes with those the single writers give for the same list and
// conversion, so no test here needs to know a file format.
class ExportAllWindow : public SettingsFixture {
protected:
    // Creates the files anew on each call. The second is no picture, so each export has to cope
    // with an unreadable entry, and b.png comes before a.bmp so that sorting by name would show up
    // in the result.
    QStringList Pictures() const
    {
        return {Save(dir, QStringLiteral("b.png"), Gradient(20, 10, 1), "PNG"),
                dir.Write(QStringLiteral("broken.gif"), NotAPicture()),
                Save(dir, QStringLiteral("a.bmp"), Gradient(3, 7, 2), "BMP")};
    }
    // What each single writer gives for `paths`.
    QByteArray Expected(ExportWriter writer, const QStringList& paths, const Conversion& conversion) const
    {
        // The same file is used again by each call, which is fine because its bytes are read back
        // before the function returns.
        const QString ref = dir.Path(QStringLiteral("reference"));
        // The writer has to report success although the list holds an unreadable file; that alone
        // does not make an export fail.
        EXPECT_TRUE(writer(paths, conversion, ref, {}).ok);
        return TempDir::Read(ref);
    }
};

// One base name asked for, three files written as the three exports write them.
TEST_F(ExportAllWindow, WritesTheThreeFilesOfOneBaseName)
{
    ScriptedWindow w(Store());
    const QStringList paths = Pictures();
    w.Import(paths);
    Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(PixelFormatIndex(PixelFormat::Rgb888));
    // The name is given with an extension. The other two files take its base, so all.bin leads to
    // all.h and all.xml and not to all.bin.h.
    w.prompts->savePaths.push_back(dir.Path(QStringLiteral("all.bin")));
    Trigger(w.dlg, Cmd::ExportAll);
    ASSERT_EQ(w.prompts->saveSpecs.size(), 1u);
    EXPECT_EQ(w.prompts->saveSpecs.front().initialName, QStringLiteral("output.bin"));
    EXPECT_TRUE(w.prompts->fileErrors.isEmpty());
    // None of the other files exists yet, so there is nothing to ask about replacing.
    EXPECT_TRUE(w.prompts->messages.empty());
    const Conversion rgb888(PixelFormat::Rgb888);
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral("all.bin"))), Expected(&WriteRawBinary, paths, rgb888));
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral("all.h"))), Expected(&WriteCHeader, paths, rgb888));
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral("all.xml"))), Expected(&WritePictureIndex, paths, rgb888));

    // A folder that does not exist: told as every export tells it.
    w.prompts->savePaths.push_back(dir.Path(QStringLiteral("no/such/all")));
    Trigger(w.dlg, Cmd::ExportAll);
    // One error for the whole command, not one for each of the three files.
    ASSERT_EQ(w.prompts->fileErrors.size(), 1);
    EXPECT_TRUE(w.prompts->fileErrors.front().startsWith(dir.Path(QStringLiteral("no/such/all."))))
        << w.prompts->fileErrors.front().toStdString();
}

// "导出格式" reaches the exported bytes, the status bar and the next start;
// downloads keep the depth.
TEST_F(ExportAllWindow, TheExportFormatChosenReachesTheBytes)
{
    const QStringList paths = Pictures();
    {
        ScriptedWindow w(Store());
        w.Import(paths);
        bool seen = false;
        // Has to be set up before the command, whose modal dialog holds up the test until this
        // callback presses OK.
        QTimer::singleShot(0, [&] {
            auto* options = qobject_cast<ConversionDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            seen = true;
            QComboBox* formats = options->ExportFormatList();
            EXPECT_EQ(formats->currentText(), QStringLiteral("与颜色深度相同"));
            // One entry more than there are formats: the first follows the colour depth and is the
            // default.
            EXPECT_EQ(formats->count(), static_cast<int>(PixelFormats().size()) + 1);
            formats->setCurrentIndex(formats->findText(QStringLiteral("argb4444")));
            options->OkButton()->click();
        });
        // isHidden() tells whether the label itself was hidden. The window is never shown here, so
        // isVisible() would be false before and after the choice.
        EXPECT_TRUE(w.dlg.ExportFormatLabel()->isHidden());
        Trigger(w.dlg, Cmd::ConversionOptions);
        ASSERT_TRUE(seen);
        // Choosing argb4444 for exports must leave this at the depth list's 16-bit format.
        EXPECT_EQ(w.dlg.CurrentConversion().format, PixelFormat::Rgb565);  // the module's, for downloads
        EXPECT_FALSE(w.dlg.ExportFormatLabel()->isHidden());
        EXPECT_EQ(w.dlg.ExportFormatLabel()->text(), QStringLiteral("导出 argb4444"));
    }
    ScriptedWindow w(Store());  // the next start
    // A new window begins with an empty list, so the same files are imported again before the
    // export.
    w.Import(paths);
    EXPECT_EQ(w.dlg.ExportConversion().format, PixelFormat::Argb4444);
    EXPECT_EQ(w.dlg.ExportFormatLabel()->text(), QStringLiteral("导出 argb4444"));
    w.prompts->savePaths.push_back(dir.Path(QStringLiteral("out.bin")));
    Trigger(w.dlg, Cmd::ExportBinary);
    const QByteArray written = TempDir::Read(dir.Path(QStringLiteral("out.bin")));
    EXPECT_EQ(written, Expected(&WriteRawBinary, paths, Conversion(PixelFormat::Argb4444)));
    // Guards the comparison above: if both formats gave the same bytes, it would pass without the
    // choice having had an effect.
    EXPECT_NE(written, Expected(&WriteRawBinary, paths, Conversion(PixelFormat::Rgb565)));
    // 导出全部 with it too.
    w.prompts->savePaths.push_back(dir.Path(QStringLiteral("all")));
    Trigger(w.dlg, Cmd::ExportAll);
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral("all.bin"))), written);
}

}  // namespace

// The save dialog asks about the name typed only: the base's other files
// that exist are named and replaced only once the user says yes.
TEST_F(ExportAllWindow, TheBasesOtherFilesAreReplacedOnlyWhenTheUserSaysSo)
{
    ScriptedWindow w(Store());
    const QStringList paths = Pictures();
    w.Import(paths);
    // Marked with text no writer would produce, so a file replaced against the user's answer is
    // noticed.
    const QString header = dir.Write(QStringLiteral("all.h"), QByteArray("keep me"));
    const QString index = dir.Write(QStringLiteral("all.xml"), QByteArray("keep me too"));
    w.prompts->savePaths.push_back(dir.Path(QStringLiteral("all.bin")));
    w.prompts->answers.push_back(MsgAnswer::No);
    Trigger(w.dlg, Cmd::ExportAll);
    ASSERT_EQ(w.prompts->MessageTexts().size(), 1);
    // The count covers the two files that exist, and each is named on its own line with its full
    // path, the header before the index.
    EXPECT_EQ(w.prompts->MessageTexts().front(),
              QStringLiteral("已有 2 个同名文件，是否替换？\n") + header + u'\n' + index);
    EXPECT_EQ(TempDir::Read(header), QByteArray("keep me"));
    EXPECT_EQ(TempDir::Read(index), QByteArray("keep me too"));
    // No gives up the whole export: even all.bin, which was not in question, is not written.
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("all.bin"))));

    w.prompts->savePaths.push_back(dir.Path(QStringLiteral("all.bin")));
    w.prompts->answers.push_back(MsgAnswer::Yes);
    Trigger(w.dlg, Cmd::ExportAll);
    // The depth was not changed, so the header is expected in the default Rgb565.
    EXPECT_EQ(TempDir::Read(header), Expected(&WriteCHeader, paths, Conversion(PixelFormat::Rgb565)));
    EXPECT_TRUE(QFileInfo::exists(dir.Path(QStringLiteral("all.bin"))));
}
