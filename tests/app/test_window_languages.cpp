// SPDX-License-Identifier: MIT
// The window in both languages: its main texts in Chinese (the sources'
// words, byte for byte) and in English (the catalogue's), and English texts
// that the window and its dialogs show whole.
#include "app/adjust_image_dlg.h"
#include "app/conversion_dlg.h"
#include "app/list_summary.h"
#include "app/resize_texts.h"
#include "platform/ui_translation.h"
#include "tests/app/scripted_window.h"
#include "tests/app/window_controls.h"
#include "tests/common/scripted_host.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Joins the titles in menu bar order, mnemonic marks included, so that one comparison covers the
// words, their order and their number.
QString MenuTitles(const MainWindow& window)
{
    QStringList titles;
    for (const QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    return titles.join(u'|');
}

// One text of the window with its wording in both languages. The text is a function of the window
// because some texts appear only after a command has run; the expected words are UTF-8.
struct WindowTextCase {
    const char* name;
    std::function<QString(ScriptedWindow&)> text;
    const char* chinese;
    const char* english;
};

// Each row gets a window of its own, so rows may stand in any order and the messages of one never
// show up in another.
const WindowTextCase kWindowTexts[] = {
    {"MenuTitles", [](ScriptedWindow& w) { return MenuTitles(w.dlg); }, "文件(&F)|编辑(&E)|下载(&D)|帮助(&H)",
     "&File|&Edit|&Download|&Help"},
    {"ImportItem", [](ScriptedWindow& w) { return Act(w.dlg, Cmd::ImportPictures)->text(); }, "导入图片(&I)",
     "&Import pictures…"},
    {"ShortcutsHead", [](ScriptedWindow& w) { return w.dlg.ShortcutsText().section(u'\n', 0, 1); },
     "快捷键：\nCtrl+O\t导入图片", "Keyboard shortcuts:\nCtrl+O\tImport pictures…"},
    {"DepthList",
     [](ScriptedWindow& w) {
         QComboBox* depths = Combo(w.dlg, Ctl::DepthList);
         return depths->itemText(0) + u'|' + depths->itemText(1);
     },
     "16位|24位", "16-bit|24-bit"},
    {"Summary", [](ScriptedWindow&) { return ListSummary::SummaryText(3, 1, 1234, PixelFormat::Rgb565); },
     "共 3 张图片，16位转换后 1234 字节（1 张无法读取）", "3 pictures, 1234 bytes converted at 16 bits (1 unreadable)"},
    {"SummaryOfOne", [](ScriptedWindow&) { return ListSummary::SummaryText(1, 0, 10, PixelFormat::Rgb888); },
     "共 1 张图片，24位转换后 10 字节", "1 picture, 10 bytes converted at 24 bits"},
    {"DeleteAllQuestion",
     [](ScriptedWindow& w) {
         // The question needs only an entry in the list, not a readable file. One entry also
         // brings out the English singular.
         w.dlg.Gallery().List().Add({QStringLiteral("/nowhere/a.png")});
         Trigger(w.dlg, Cmd::DeleteAll);
         return w.prompts->MessageTexts().join(u'|');
     },
     "确认删除1张图片?", "Delete 1 picture?"},
    {"LanguageNote",
     [](ScriptedWindow& w) {
         // The note is worded in the language the window runs in, not in the one just chosen: the
         // Chinese run picks English and still expects the Chinese note.
         Trigger(w.dlg, Cmd::LanguageEnglish);
         return w.prompts->MessageTexts().join(u'|');
     },
     "新的语言在下次启动 Lumiq 时生效。", "The new language takes effect the next time Lumiq starts."},
    {"ResizeFailed",
     [](ScriptedWindow&) { return ResizeFailedText({ResizeFailedLine(QStringLiteral("a.png"), QStringLiteral("x"))}); },
     "以下图片未能调整大小，原文件保持不变：\na.png：x",
     "These pictures could not be resized; their files are unchanged:\na.png: x"},
};

void ExpectWindowTexts(UiLanguage language)
{
    // Set before the first window and kept until the last is gone, so that it covers texts fetched
    // while a window is built as well as those a command makes later.
    const CUiTranslation translation(language);
    for (const WindowTextCase& c : kWindowTexts) {
        ScriptedWindow w;  // no settings file: the language note changes nothing kept
        EXPECT_EQ(c.text(w), QString::fromUtf8(language == UiLanguage::Chinese ? c.chinese : c.english)) << c.name;
    }
}

// Every label, button and list of `parent` as wide as its text wants: none
// is cut. Wrapping labels break their lines instead; the port list fits the
// names it finds itself.
void ExpectNothingCut(const QWidget& parent, const char* where)
{
    // Counts the widgets compared, so that a search that finds next to nothing fails instead of
    // passing.
    int checked = 0;
    for (const QWidget* w : parent.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        const bool text = (label && !label->text().isEmpty() && !label->wordWrap())
                          || (button && !button->text().isEmpty())
                          || (qobject_cast<const QComboBox*>(w) && w->objectName() != QLatin1String(Ctl::PortList));
        // isVisibleTo asks whether the widget would show along with the parent; hidden ones need
        // not have been given their width.
        if (!text || !w->isVisibleTo(&parent))
            continue;
        ++checked;
        const QString what = label ? label->text() : button ? button->text() : w->objectName();
        // The size hint is the width the text asks for. A widget stretched beyond it is fine, one
        // narrower would cut its text.
        EXPECT_GE(w->width(), w->sizeHint().width()) << where << ": " << qPrintable(what);
    }
    EXPECT_GT(checked, 5) << where;
}

}  // namespace

TEST(WindowTextsInBothLanguages, Chinese) { ExpectWindowTexts(UiLanguage::Chinese); }

TEST(WindowTextsInBothLanguages, English) { ExpectWindowTexts(UiLanguage::English); }

TEST(EnglishLayout, TheWindowAndItsDialogsCutNoText)
{
    const CUiTranslation english(UiLanguage::English);
    // Without the catalogue the window would keep its Chinese texts, and the check would say
    // nothing about the English ones.
    ASSERT_TRUE(english.Loaded());
    ScriptedWindow w;
    w.dlg.show();
    // The layout hands out the final widths when the window is shown, so measuring waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
    ExpectNothingCut(w.dlg, "window");

    // Declared after its parent window and so destroyed before it; otherwise the parent would
    // delete a dialog that lives on the stack.
    ConversionDialog conversion(ConversionOptions{}, &w.dlg);
    conversion.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&conversion));
    ExpectNothingCut(conversion, "conversion options");

    // Declared before the dialog that is given it, so that it outlives the dialog.
    ScriptedHost prompts;
    ResizeDialog resize(prompts, &w.dlg);
    resize.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&resize));
    ExpectNothingCut(resize, "resize");
}
