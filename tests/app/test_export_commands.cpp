// SPDX-License-Identifier: MIT
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/raw_export.h"
#include "gallery/image_gallery.h"
#include "tests/app/window_controls.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/printers.h"
#include "tests/common/scripted_host.h"

#include <QAction>
#include <QComboBox>
#include <QSettings>
#include <gtest/gtest.h>
#include <ostream>

using namespace export_fixtures;

namespace {


// Triggers the main window's three export commands against scripted dialogs and compares the files
// they write with what the matching export writer gives when called directly on the same list. The
// first suite covers the save dialog's texts, each depth the window offers, cancelling, a path
// that cannot be created and a path that belongs to the list. The second suite sets conversion
// options in the window and checks that they reach the file. Answers for the dialogs must be
// queued in the ScriptedHost before the command is triggered, because the command asks while it
// runs.
struct ExportCase {
    const char* name;
    const char* command;
    const char* filter;
    const char* initialName;
    const char* defaultExt;
    ExportWriter writer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExportCase.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name << " export to " << c.initialName; }

class ExportCommand : public ::testing::TestWithParam<ExportCase> {
protected:
    void SetUp() override
    {
        // The raw pointer is taken before the move empties `prompts`. The window owns the host
        // from then on, and the tests queue answers and read the records through `script`.
        auto prompts = std::make_unique<ScriptedHost>();
        script = prompts.get();
        dlg.SetPrompts(std::move(prompts));
        // The unreadable file sits between two good ones, so each export also has to cope with a
        // picture that does not load. The order matters: RefusesToWriteOverOneOfThePictures takes
        // paths[2], the BMP, as its target.
        paths = {Save(dir, QStringLiteral("b.png"), Gradient(20, 10, 1), "PNG"),
                 dir.Write(QStringLiteral("broken.gif"), NotAPicture()),
                 Save(dir, QStringLiteral("a.bmp"), Gradient(3, 7, 2), "BMP")};
        for (const QString& p : paths)
            dlg.Gallery().List().Add(p);
    }

    // What the writer gives for the same list, written elsewhere.
    QByteArray Expected(PixelFormat depth) const
    {
        // The reference has its own name beside the exported file, so neither overwrites the
        // other. The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a
        // function that returns a value.
        const QString ref = dir.Path(QStringLiteral("reference"));
        EXPECT_TRUE(GetParam().writer(paths, depth, ref, {}).ok);
        return TempDir::Read(ref);
    }

    // Declared before the window, so the folder is destroyed after it: members go in reverse
    // order.
    TempDir dir;
    MainWindow dlg;
    ScriptedHost* script = nullptr;
    QStringList paths;
};

TEST_P(ExportCommand, AsksForTheFileAndWritesTheListAtTheShownDepth)
{
    ASSERT_NE(Act(dlg, GetParam().command), nullptr);
    EXPECT_TRUE(Act(dlg, GetParam().command)->isEnabled());

    const QString out = dir.Path(QStringLiteral("chosen"));
    for (const PixelFormat depth : AllPixelFormats()) {
        if (PixelFormatIndex(depth) < 0)
            continue;  // an export format the window's depth list does not offer
        SCOPED_TRACE(depth);
        // The combo box is read when the command starts, not before.
        Combo(dlg, Ctl::DepthList)->setCurrentIndex(PixelFormatIndex(depth));
        // One path is queued for each round. Both rounds use the same file, so the second depth
        // also has to replace the first one's content completely.
        script->savePaths.push_back(out);
        Trigger(dlg, GetParam().command);
        // The command itself takes the depth over into the settings; the test only moved the combo
        // box.
        EXPECT_EQ(dlg.Settings().depth, depth);
        EXPECT_EQ(TempDir::Read(out), Expected(depth));
    }
    // One dialog for each depth not skipped above, which makes two. This is an ASSERT because
    // front() needs an entry.
    ASSERT_EQ(script->saveSpecs.size(), 2u);
    const FileDialogSpec& spec = script->saveSpecs.front();
    EXPECT_EQ(spec.filter, QString::fromUtf8(GetParam().filter));
    EXPECT_EQ(spec.initialName, QString::fromUtf8(GetParam().initialName));
    EXPECT_EQ(spec.defaultExt, QString::fromUtf8(GetParam().defaultExt));
    EXPECT_FALSE(spec.multiSelect);
    EXPECT_TRUE(script->messages.empty());
    EXPECT_TRUE(script->fileErrors.isEmpty());
}

TEST_P(ExportCommand, CancelLeavesAnExistingFileAlone)
{
    const QString out = dir.Write(QStringLiteral("existing"), "keep me");
    Trigger(dlg, GetParam().command);  // no answer queued: cancelled
    // The dialog was really shown, so the command got as far as asking and stopped there.
    EXPECT_EQ(script->saveSpecs.size(), 1u);
    EXPECT_EQ(TempDir::Read(out), QByteArray("keep me"));
}

TEST_P(ExportCommand, FileThatCannotBeCreatedShowsTheFileError)
{
    // The parent folders do not exist, so the file cannot be created whatever the writer does.
    const QString out = dir.Path(QStringLiteral("no/such/folder/out"));
    script->savePaths.push_back(out);
    Trigger(dlg, GetParam().command);
    ASSERT_EQ(script->fileErrors.size(), 1);
    // Only the path and the colon are compared, which leaves the reason after them free to vary.
    EXPECT_TRUE(script->fileErrors.front().startsWith(out + QStringLiteral(": "))) << script->fileErrors.front().toStdString();
    EXPECT_TRUE(script->messages.empty());
}

TEST_P(ExportCommand, RefusesToWriteOverOneOfThePictures)
{
    // Read before the command runs, for the byte comparison at the end.
    const QByteArray picture = TempDir::Read(paths[2]);
    script->savePaths.push_back(paths[2]);
    Trigger(dlg, GetParam().command);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_EQ(script->messages[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(script->messages[0].text.contains(paths[2])) << script->messages[0].text.toStdString();
    EXPECT_TRUE(script->messages[0].text.contains(QStringLiteral("不能覆盖图片"))) << script->messages[0].text.toStdString();
    // The refusal is a message of its own and does not go the way of a failed write.
    EXPECT_TRUE(script->fileErrors.isEmpty());
    EXPECT_EQ(TempDir::Read(paths[2]), picture);
}

// Each row joins a command to the writer whose bytes it must reproduce. The last argument turns
// the row's name into the test's name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExportCommand,
    ::testing::Values(ExportCase{"Index", Cmd::ExportIndex, "索引文件(*.xml)|*.xml;)||", "output.xml", "*.xml", &WritePictureIndex},
                      ExportCase{"Binary", Cmd::ExportBinary, "二进制文件(*.bin)|*.bin;)||", "output.bin", "*.bin", &WriteRawBinary},
                      ExportCase{"Header", Cmd::ExportHeader, "C头文件(*.h)|*.h;)||", "output.h", "*.h", &WriteCHeader}),
    [](const auto& info) { return std::string(info.param.name); });

struct OptionExportCase {
    const char* name;
    const char* command;
    ExportWriter writer;
    bool pixels;  // the options change the bytes (not the index's sizes)
};

void PrintTo(const OptionExportCase& c, std::ostream* os) { *os << c.name; }

class ExportCommandOptions : public ::testing::TestWithParam<OptionExportCase> {};

// The window's conversion options reach the file, the byte order included.
TEST_P(ExportCommandOptions, WritesWithTheOptionsSetInTheWindow)
{
    using namespace conversion_fixtures;
    TempDir dir;
    // This window gets a settings file inside the temporary folder, which is why the test builds
    // its own window instead of using the fixture above.
    MainWindow dlg(nullptr, std::make_unique<QSettings>(dir.Path(QStringLiteral("lumiq.conf")), QSettings::IniFormat));
    auto prompts = std::make_unique<ScriptedHost>();
    ScriptedHost* script = prompts.get();
    dlg.SetPrompts(std::move(prompts));
    const QStringList paths = {Save(dir, QStringLiteral("clear.png"), Varied(9, 7, 3), "PNG"),
                               dir.Write(QStringLiteral("broken.gif"), NotAPicture()),
                               Save(dir, QStringLiteral("a.bmp"), Gradient(3, 7, 2), "BMP")};
    for (const QString& p : paths)
        dlg.Gallery().List().Add(p);
    const Conversion options = Settings(PixelFormat::Rgb565, Dithering::Diffusion, 0x102030, ByteOrder::Big);
    // Only the options part is handed over and the depth list is not touched. The comparison with
    // `ref`, written at Rgb565, therefore also relies on the window starting at that depth.
    dlg.SetConversionOptions(options.options);

    const QString out = dir.Path(QStringLiteral("chosen"));
    script->savePaths.push_back(out);
    Trigger(dlg, GetParam().command);
    const QString ref = dir.Path(QStringLiteral("reference")), plain = dir.Path(QStringLiteral("plain"));
    ASSERT_TRUE(GetParam().writer(paths, options, ref, {}).ok);
    ASSERT_TRUE(GetParam().writer(paths, Conversion(), plain, {}).ok);
    EXPECT_EQ(TempDir::Read(out), TempDir::Read(ref));
    // Compares "differs from the plain export" with the row's flag. For Index the flag is false,
    // so the bytes must be equal; for Binary and Header it is true, so equal bytes fail, which
    // shows that the options had an effect.
    EXPECT_EQ(TempDir::Read(out) != TempDir::Read(plain), GetParam().pixels);
    EXPECT_TRUE(script->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ExportCommandOptions,
    ::testing::Values(OptionExportCase{"Index", Cmd::ExportIndex, &WritePictureIndex, false},
                      OptionExportCase{"Binary", Cmd::ExportBinary, &WriteRawBinary, true},
                      OptionExportCase{"Header", Cmd::ExportHeader, &WriteCHeader, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
