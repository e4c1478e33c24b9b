// SPDX-License-Identifier: MIT
#include "app/conversion_dlg.h"
#include "app/list_summary.h"
#include "tests/app/scripted_window.h"
#include "tests/app/settings_fixture.h"
#include "tests/app/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs "转换选项…": `answer` looks at the dialog and sets it, then OK (or
// Cancel).
void RunOptions(MainWindow& dlg, const std::function<void(ConversionDialog&)>& answer, bool ok = true)
{
    // Stays false if the timer never fires while the command runs, or if the modal window is no
    // ConversionDialog. The ASSERT in the lambda leaves only the lambda, so this flag carries the
    // failure out to the caller's check.
    bool seen = false;
    // Armed before the command is triggered, because the dialog is modal and Trigger does not
    // return until it closes. The zero timer fires in the dialog's own event loop, where the
    // dialog can be reached as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* options = qobject_cast<ConversionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        seen = true;
        answer(*options);
        // click() does nothing on a disabled button, so `answer` has to leave the dialog in a
        // state OK accepts, for example with six hex digits in the field if the background is
        // checked. Cancel has no such condition.
        if (ok)
            options->OkButton()->click();
        else
            options->reject();
    });
    Trigger(dlg, Cmd::ConversionOptions);
    EXPECT_TRUE(seen);
}

// The settings that Choose() enters in the dialog, so the two must be changed together. The format
// is left at its default, since the dialog choices made there do not touch the depth.
Conversion Chosen()
{
    Conversion settings;
    settings.options.dithering = Dithering::Diffusion;
    settings.options.background = 0xFF8000;
    settings.options.byteOrder = ByteOrder::Big;
    return settings;
}

// Picks list entries by position: index 1 is diffusion in one list and high byte first in the
// other. The colour is typed in lower case on purpose, so that a reopened dialog can show that it
// comes back as FF8000.
void Choose(ConversionDialog& options)
{
    options.DitheringList()->setCurrentIndex(1);
    options.BackgroundCheck()->setChecked(true);
    options.BackgroundField()->setText(QStringLiteral("ff8000"));
    options.ByteOrderList()->setCurrentIndex(1);
}

// Lets the summary's worker finish and its result arrive.
QString SettledSummary(MainWindow& dlg)
{
    // Events run on both sides of the wait: before it so that a recount still queued can start,
    // after it because the worker's result reaches the label through the event loop.
    QCoreApplication::processEvents();
    dlg.Summary().WaitForIdle();
    QCoreApplication::processEvents();
    return dlg.SummaryLabel()->text();
}

}  // namespace

// Adds nothing to the fixture but the suite's name. Windows built one after another on Store()
// share the stored settings, which is how these tests play a second start of the program.
class ConversionOptionsWindow : public SettingsFixture {};

TEST_F(ConversionOptionsWindow, TheFirstStartHasEveryOptionAtItsDefault)
{
    ScriptedWindow w(Store());
    EXPECT_EQ(w.dlg.CurrentConversion(), Conversion());
    EXPECT_FALSE(Act(w.dlg, Cmd::ModuleView)->isChecked());
    // An empty optional means the gallery shows the pictures as they are. With the module view on,
    // it holds the conversion to imitate.
    EXPECT_FALSE(w.dlg.Gallery().ModuleViewSettings().has_value());
    RunOptions(w.dlg, [](ConversionDialog& options) {
        EXPECT_EQ(options.DitheringList()->currentText(), QStringLiteral("不抖动"));
        EXPECT_FALSE(options.BackgroundCheck()->isChecked());
        EXPECT_FALSE(options.BackgroundField()->isEnabled());
        EXPECT_EQ(options.ByteOrderList()->currentText(), QStringLiteral("低字节在前"));
        EXPECT_TRUE(options.OkButton()->isEnabled());
    });
    // Pressing OK on an untouched dialog must be neutral: it may not turn a shown default into a
    // chosen value, such as a background colour.
    EXPECT_EQ(w.dlg.CurrentConversion(), Conversion());
}

TEST_F(ConversionOptionsWindow, ChosenOptionsComeBackInTheDialogAndAtTheNextStart)
{
    {
        // The inner block destroys the first window before the second is built, so the later
        // checks read what was stored and not what is still in memory.
        ScriptedWindow w(Store());
        RunOptions(w.dlg, Choose);
        EXPECT_EQ(w.dlg.CurrentConversion(), Chosen());
        // This second visit ends with Cancel, so what the next start finds comes from the first
        // OK.
        RunOptions(
            w.dlg,
            [](ConversionDialog& options) {
                EXPECT_EQ(options.DitheringList()->currentText(), QStringLiteral("扩散抖动"));
                EXPECT_TRUE(options.BackgroundCheck()->isChecked());
                EXPECT_EQ(options.BackgroundField()->text(), QStringLiteral("FF8000"));
                EXPECT_EQ(options.ByteOrderList()->currentText(), QStringLiteral("高字节在前"));
                EXPECT_EQ(options.Settings(), Chosen().options);
            },
            false);
    }
    ScriptedWindow w(Store());
    EXPECT_EQ(w.dlg.CurrentConversion(), Chosen());
    // The depth is the depth list's.
    Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
    // Index 1 of the depth list is Rgb888. Comparing with a full Conversion shows that changing
    // the depth leaves dithering, background and byte order alone.
    Conversion at24 = Chosen();
    at24.format = PixelFormat::Rgb888;
    EXPECT_EQ(w.dlg.CurrentConversion(), at24);
}

TEST_F(ConversionOptionsWindow, CancelChangesNothing)
{
    ScriptedWindow w(Store());
    RunOptions(w.dlg, Choose, false);
    EXPECT_EQ(w.dlg.CurrentConversion(), Conversion());
    // A second window on the same store shows that the cancelled choices were not written either,
    // which the first window alone could not tell.
    const ScriptedWindow next(Store());
    EXPECT_EQ(next.dlg.CurrentConversion(), Conversion());
}

TEST_F(ConversionOptionsWindow, UncheckingTheBackgroundDropsIt)
{
    ScriptedWindow w(Store());
    RunOptions(w.dlg, Choose);
    RunOptions(w.dlg, [](ConversionDialog& options) { options.BackgroundCheck()->setChecked(false); });
    Conversion expected = Chosen();
    // The background is optional: reset() means there is none, which differs from black, 0x000000.
    // The text left in the field must not count once the box is unchecked.
    expected.options.background.reset();
    EXPECT_EQ(w.dlg.CurrentConversion(), expected);
}

TEST_F(ConversionOptionsWindow, OnlySixHexDigitsMakeAColour)
{
    ScriptedWindow w(Store());
    RunOptions(
        w.dlg,
        [](ConversionDialog& options) {
            options.BackgroundCheck()->setChecked(true);
            EXPECT_TRUE(options.BackgroundField()->isEnabled());
            // setText() stands for a finished entry: four digits or none disable OK, six enable
            // it. The lower-case 00ff7f shows that case does not matter.
            for (auto [text, accepted] : {std::pair{"FF80", false}, std::pair{"", false}, std::pair{"00ff7f", true}}) {
                options.BackgroundField()->setText(QString::fromLatin1(text));
                EXPECT_EQ(options.OkButton()->isEnabled(), accepted) << text;
            }
            // What is no hex digit does not get into the field.
            options.BackgroundField()->clear();
            // Real key events are needed here, since setText() does not pass through the filter on
            // typing. Of the eight keys G and Z are dropped, which leaves the six digits 123456.
            // That also enables OK, so RunOptions can close the dialog.
            QTest::keyClicks(options.BackgroundField(), QStringLiteral("12G34Z56"));
            EXPECT_EQ(options.BackgroundField()->text(), QStringLiteral("123456"));
        });
    EXPECT_EQ(w.dlg.CurrentConversion().options.background, std::optional<uint32_t>(0x123456));
}

TEST_F(ConversionOptionsWindow, StoredValuesThatDoNotReadAreTheDefaults)
{
    {
        auto store = Store();
        store->setValue(QStringLiteral("conversion/dithering"), QStringLiteral("sometimes"));
        // Six characters long but with a G at the end, so a check of the length alone would not
        // turn it down.
        store->setValue(QStringLiteral("conversion/background"), QStringLiteral("12345G"));
        store->setValue(QStringLiteral("conversion/byteOrder"), QStringLiteral("middle"));
        store->setValue(QStringLiteral("window/moduleView"), QStringLiteral("perhaps"));
    }
    ScriptedWindow w(Store());
    EXPECT_EQ(w.dlg.CurrentConversion(), Conversion());
    EXPECT_FALSE(w.dlg.IsModuleViewShown());
}

TEST_F(ConversionOptionsWindow, ModuleViewFollowsTheSettingsAndIsKept)
{
    {
        ScriptedWindow w(Store());
        Act(w.dlg, Cmd::ModuleView)->trigger();
        EXPECT_TRUE(w.dlg.IsModuleViewShown());
        EXPECT_EQ(w.dlg.Gallery().ModuleViewSettings(), std::optional(Conversion()));
        RunOptions(w.dlg, Choose);
        // What the module shows does not depend on the byte order of exports.
        EXPECT_EQ(w.dlg.Gallery().ModuleViewSettings(), std::optional(Chosen().ForModule()));
        // The view follows the depth list at once, with no command or dialog in between.
        Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
        EXPECT_EQ(w.dlg.Gallery().ModuleViewSettings()->format, PixelFormat::Rgb888);
    }
    {
        ScriptedWindow w(Store());
        EXPECT_TRUE(Act(w.dlg, Cmd::ModuleView)->isChecked());
        EXPECT_EQ(w.dlg.Gallery().ModuleViewSettings(), std::optional(w.dlg.CurrentConversion().ForModule()));
        Act(w.dlg, Cmd::ModuleView)->trigger();
        EXPECT_FALSE(w.dlg.Gallery().ModuleViewSettings().has_value());
    }
    // A third start, because switching the view off has to be stored just as switching it on was.
    const ScriptedWindow w(Store());
    EXPECT_FALSE(w.dlg.IsModuleViewShown());
}

TEST_F(ConversionOptionsWindow, StatusBarNamesEveryOptionThatIsNotTheDefault)
{
    ScriptedWindow w(Store());
    EXPECT_EQ(SettledSummary(w.dlg), QStringLiteral("共 0 张图片，16位转换后 0 字节"));
    // White is a chosen background like any other and must be named. Only a missing one is left
    // out of the text.
    Conversion white;
    white.options.background = 0xFFFFFF;
    // Sets the options without the dialog, so the summary has to follow this way in as well as the
    // OK button.
    w.dlg.SetConversionOptions(white.options);
    EXPECT_EQ(SettledSummary(w.dlg), QStringLiteral("共 0 张图片，16位转换后 0 字节，背景 FFFFFF"));
    RunOptions(w.dlg, Choose);
    EXPECT_EQ(SettledSummary(w.dlg), QStringLiteral("共 0 张图片，16位转换后 0 字节，扩散抖动，背景 FF8000，高字节在前"));
    w.dlg.SetConversionOptions(Conversion().options);
    EXPECT_EQ(SettledSummary(w.dlg), QStringLiteral("共 0 张图片，16位转换后 0 字节"));
}

TEST(ConversionSummaryText, EachOptionHasItsWords)
{
    // Applies one change to a default Conversion, so that each case differs from the first in a
    // single setting and a wrong word points at that setting.
    const auto with = [](auto change) {
        Conversion settings;
        change(settings);
        return settings;
    };
    // The counts are passed in and not worked out: 2 pictures, 1 of them unreadable, 80 bytes.
    // That is why the 24-bit case says 80 bytes too.
    const struct {
        Conversion settings;
        const char* text;
    } cases[] = {
        {Conversion(), "共 2 张图片，16位转换后 80 字节（1 张无法读取）"},
        {with([](auto& s) { s.options.dithering = Dithering::Diffusion; }), "共 2 张图片，16位转换后 80 字节（1 张无法读取），扩散抖动"},
        {with([](auto& s) { s.options.dithering = Dithering::Ordered; }), "共 2 张图片，16位转换后 80 字节（1 张无法读取），有序抖动"},
        {with([](auto& s) { s.options.background = 0x00A0FF; }), "共 2 张图片，16位转换后 80 字节（1 张无法读取），背景 00A0FF"},
        {with([](auto& s) { s.options.byteOrder = ByteOrder::Big; }), "共 2 张图片，16位转换后 80 字节（1 张无法读取），高字节在前"},
        {with([](auto& s) { s.format = PixelFormat::Rgb888; }), "共 2 张图片，24位转换后 80 字节（1 张无法读取）"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListSummary::SummaryText(2, 1, 80, c.settings), QString::fromUtf8(c.text)) << c.text;
    // The depth alone gives the summary as it always was.
    EXPECT_EQ(ListSummary::SummaryText(2, 1, 80, PixelFormat::Rgb565), QString::fromUtf8(cases[0].text));
}

TEST_F(ConversionOptionsWindow, RotationChosenInTheDialogTurnsTheSizesShown)
{
    ScriptedWindow w(Store());
    // Width and height differ so that a quarter turn is visible in the size: 30 × 20 becomes 20 ×
    // 30. A square picture would pass without being turned.
    QImage wide(30, 20, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    ASSERT_TRUE(wide.save(dir.Path(QStringLiteral("wide.png")), "PNG"));
    w.Import({dir.Path(QStringLiteral("wide.png"))});
    ASSERT_EQ(w.List().size(), 1);
    EXPECT_TRUE(w.dlg.Gallery().ToolTipText(0).contains(QStringLiteral("30 × 20 像素")));
    RunOptions(w.dlg, [](ConversionDialog& options) {
        QComboBox* rotation = options.OptionList("rotate");
        ASSERT_NE(rotation, nullptr);
        EXPECT_EQ(rotation->currentText(), QStringLiteral("不旋转"));
        // Looked up by its text, so the order of the entries is free to change. If the text were
        // missing, findText() would give -1, the list would lose its selection and the rotation
        // check below would fail.
        rotation->setCurrentIndex(rotation->findText(QStringLiteral("顺时针90°")));
    });
    EXPECT_EQ(w.dlg.CurrentConversion().options.rotation, Rotation::Cw90);
    EXPECT_TRUE(w.dlg.Gallery().ToolTipText(0).contains(QStringLiteral("20 × 30 像素")))
        << w.dlg.Gallery().ToolTipText(0).toStdString();
    // 20 × 30 pixels at 2 bytes each make 1200, the same as before the turn, so in this line only
    // the added words tell that a rotation is set.
    EXPECT_EQ(SettledSummary(w.dlg), QStringLiteral("共 1 张图片，16位转换后 1200 字节，顺时针90°"));
    // The next start has it too.
    const ScriptedWindow again(Store());
    EXPECT_EQ(again.dlg.CurrentConversion().options.rotation, Rotation::Cw90);
}
