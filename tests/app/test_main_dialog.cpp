// SPDX-License-Identifier: MIT
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "gallery/image_gallery.h"
#include "tests/app/window_controls.h"
#include "tests/common/scripted_host.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// The commands that EveryCommandHasItsHandler expects in the menus, 26 in all. That test looks up
// each menu item here and compares the number of items with the size of this array, so a command
// added to a menu or taken out of one must be changed here too. OpenClose is left out because it
// sits on a button and has no menu item.
const char* const kAllCommands[] = {Cmd::ImportPictures, Cmd::ExportIndex,     Cmd::ExportBinary,   Cmd::ExportHeader,
                                Cmd::AppExit,        Cmd::EditPicture,     Cmd::PreviewPicture, Cmd::Resize,
                                Cmd::DeleteSelected, Cmd::DeleteAll,       Cmd::DownloadPictures, Cmd::DownloadFont,
                                Cmd::DownloadSounds, Cmd::AppAbout,        Cmd::OpenList,       Cmd::SaveList,
                                Cmd::Undo,           Cmd::Redo,            Cmd::ConversionOptions, Cmd::ModulePreview,
                                Cmd::ModuleView, Cmd::Shortcuts, Cmd::LanguageSystem, Cmd::LanguageChinese,
                                Cmd::LanguageEnglish, Cmd::ExportAll};

// Whether anything ran when the action was triggered: its handlers are
// disconnected to find out, so the action does nothing afterwards.
bool TakeHandlers(QAction* action) { return QObject::disconnect(action, &QAction::triggered, nullptr, nullptr); }

// Gives the texts in index order and an empty list for an empty combo box, so one comparison
// covers the number of entries, their order and their wording.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Writes a separator as "-", so a missing or moved separator shows up in the comparison like a
// wrong text. A submenu appears by its own title and is not entered; its items need a call of
// their own.
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

}  // namespace

TEST(MainDialog, StartsWithTheDefaultSettings)
{
    MainWindow dlg;
    // Held as pointers to const: this test reads the controls and changes nothing.
    const QComboBox* depth = Combo(dlg, Ctl::DepthList);
    const QComboBox* baud = Combo(dlg, Ctl::BaudList);
    const QComboBox* mode = Combo(dlg, Ctl::ModeList);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Lumiq"));
    EXPECT_EQ(Items(depth), (QStringList{QStringLiteral("16位"), QStringLiteral("24位")}));
    EXPECT_EQ(depth->currentText(), QStringLiteral("16位"));
    EXPECT_EQ(Items(baud), (QStringList{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                                        QStringLiteral("9600"), QStringLiteral("19200")}));
    EXPECT_EQ(baud->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(Items(mode), (QStringList{QStringLiteral("顺序循环"), QStringLiteral("随机播放"), QStringLiteral("点击图片时")}));
    EXPECT_EQ(mode->currentIndex(), 0);
    // The ports depend on the machine that runs the test, so no name is expected. With at least
    // one port the first is selected, and with none the index is -1, as in any empty combo box.
    EXPECT_EQ(Combo(dlg, Ctl::PortList)->currentIndex(), Combo(dlg, Ctl::PortList)->count() > 0 ? 0 : -1);
    EXPECT_EQ(Progress(dlg)->minimum(), 0);
    EXPECT_EQ(Progress(dlg)->maximum(), 100);
    EXPECT_EQ(Progress(dlg)->value(), 0);
    EXPECT_EQ(Button(dlg, Cmd::OpenClose)->text(), QStringLiteral("打开"));
    EXPECT_EQ(dlg.Gallery().List().Count(), 0);
    // An empty list has no current picture, which is index -1 and not 0.
    EXPECT_EQ(dlg.Gallery().List().Current(), -1);

    // The labels are looked for by text among all labels of the window, so their order does not
    // matter and further labels do no harm.
    QStringList labels;
    for (const QLabel* l : dlg.findChildren<QLabel*>())
        labels << l->text();
    // The spaces inside the texts are part of what is compared: they pad the shorter captions.
    for (const char* text : {"色彩深度:", "串    口:", "波 特 率:", "显示方式:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    for (auto [id, text] : {std::pair{Cmd::ImportPictures, "导入图片(&I)"}, std::pair{Cmd::DownloadPictures, "下载图片(&D)"},
                            std::pair{Cmd::DownloadFont, "下载字库(&F)"}, std::pair{Cmd::DownloadSounds, "下载声音(&W)"}}) {
        // Stops the test here when the button is missing, since the next line reads through the
        // pointer.
        ASSERT_NE(Button(dlg, id), nullptr);
        EXPECT_EQ(Button(dlg, id)->text(), QString::fromUtf8(text));
    }
}

TEST(MainDialog, MenusCarryTheirTextsInOrder)
{
    MainWindow dlg;
    const QMenuBar* bar = dlg.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    std::vector<QStringList> menus;
    // Bar entries and menus are collected side by side, so titles[i] belongs to menus[i]. An entry
    // of the bar must have a menu, because MenuTexts reads it directly.
    for (QAction* a : bar->actions()) {
        titles << a->text();
        menus.push_back(MenuTexts(a->menu()));
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)"), QStringLiteral("下载(&D)"),
                                   QStringLiteral("帮助(&H)")}));
    // The number is asserted before the fixed indexes 0 to 3 are used below.
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[0], (QStringList{QStringLiteral("导入图片(&I)"), QStringLiteral("-"), QStringLiteral("打开图片列表…"),
                                     QStringLiteral("保存图片列表…"), QStringLiteral("-"), QStringLiteral("导出索引(&E)"),
                                     QStringLiteral("导出二进制(&B)"), QStringLiteral("导出C头文件(&H)"), QStringLiteral("导出全部…"),
                                     QStringLiteral("-"), QStringLiteral("转换选项…"), QStringLiteral("-"), QStringLiteral("退出(&Q)")}));
    EXPECT_EQ(menus[1], (QStringList{QStringLiteral("撤销"), QStringLiteral("重做"), QStringLiteral("-"),
                                     QStringLiteral("编辑图片(&E)"), QStringLiteral("预览图片(&P)"), QStringLiteral("模块效果预览"),
                                     QStringLiteral("按模块效果显示"), QStringLiteral("-"),
                                     QStringLiteral("调整大小..."), QStringLiteral("-"), QStringLiteral("删除选中图片(&D)"),
                                     QStringLiteral("删除所有图片(&A)")}));
    EXPECT_EQ(menus[2], (QStringList{QStringLiteral("下载图片(&I)"), QStringLiteral("下载字库...(&F)"),
                                     QStringLiteral("下载声音...(&W)")}));
    EXPECT_EQ(menus[3], (QStringList{QStringLiteral("快捷键(&K)"), QStringLiteral("-"), QStringLiteral("语言(&L)"),
                                     QStringLiteral("-"), QStringLiteral("关于 Lumiq(&A)")}));
    // The language menu is reached by position: the last menu of the bar, then index 2, behind the
    // shortcuts item (0) and a separator (1). Whoever reorders the help menu must change this
    // index along with the list above.
    const QMenu* language = bar->actions().last()->menu()->actions().at(2)->menu();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(MenuTexts(language),
              (QStringList{QStringLiteral("跟随系统"), QStringLiteral("中文"), QStringLiteral("English")}));
}

// The standard shortcuts, shown in the menus beside their items.
TEST(MainDialog, MenuItemsCarryTheStandardShortcuts)
{
    MainWindow dlg;
    // The keys are compared as key sequences and not as strings, so what counts is the keys that a
    // text names and not how it is spelled.
    for (auto [id, keys] : {std::pair{Cmd::ImportPictures, "Ctrl+O"}, std::pair{Cmd::OpenList, "Ctrl+Shift+O"},
                            std::pair{Cmd::SaveList, "Ctrl+S"}, std::pair{Cmd::Undo, "Ctrl+Z"},
                            std::pair{Cmd::Redo, "Ctrl+Shift+Z"}, std::pair{Cmd::DeleteSelected, "Del"}})
        EXPECT_EQ(Act(dlg, id)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << keys;
}

// Every menu item and button is a command with a handler: none is inert.
// Undo and redo wait for something to undo or redo.
TEST(MainDialog, EveryCommandHasItsHandler)
{
    MainWindow dlg;
    auto scripted = std::make_unique<ScriptedHost>();
    // The window takes ownership of the prompts. From here on its questions go to the script and
    // not to a dialog that would wait for a user.
    dlg.SetPrompts(std::move(scripted));
    // The probe tells an action without handlers; a menu's own connection
    // goes with the action's removal from it.
    QAction bare;
    QMenu* first = dlg.menuBar()->actions().first()->menu();
    first->addAction(&bare);
    first->removeAction(&bare);
    // The counter-check for the probe: it must report false for an action without handlers, or the
    // true results below would prove nothing.
    EXPECT_FALSE(TakeHandlers(&bare));
    int commands = 0;
    // The items of the menus and of their submenus (the language's).
    std::vector<std::pair<QMenu*, QAction*>> items;
    // Flattens the menus into pairs of an item and the menu that holds it. An item with a submenu
    // is replaced by the items inside, paired with that submenu; a plain item becomes a list of
    // one, paired with its top menu. So "语言" itself is not counted but its three choices are.
    // Everything is gathered first, because the next loop takes items out of the menus.
    for (QAction* menu : dlg.findChild<QMenuBar*>()->actions())
        for (QAction* item : menu->menu()->actions())
            for (QAction* inner : item->menu() ? item->menu()->actions() : QList<QAction*>{item})
                items.emplace_back(item->menu() ? item->menu() : menu->menu(), inner);
    for (auto [menu, item] : items)
        if (!item->isSeparator()) {
            // Must come before TakeHandlers: the menu's own connection to the item would otherwise
            // make an item without a handler look as if it had one.
            menu->removeAction(item);
            ++commands;
            // Finds the command whose action is this very item. An item that belongs to no command
            // of the array ends the test with its text.
            const auto id = std::find_if(std::begin(kAllCommands), std::end(kAllCommands),
                                         [&](const char* c) { return Act(dlg, c) == item; });
            ASSERT_NE(id, std::end(kAllCommands)) << item->text().toStdString();
            // This compares pointers, not characters. It works because the array was filled from
            // the same constants. In a new window nothing has been done yet, so undo and redo are
            // the two disabled items.
            EXPECT_EQ(item->isEnabled(), *id != Cmd::Undo && *id != Cmd::Redo) << item->text().toStdString();
            EXPECT_TRUE(TakeHandlers(item)) << item->text().toStdString();
        }
    // Catches the opposite case, a command of the array whose item has gone from the menus. The
    // menus hold 9, 9, 3 and 5 items, the last counting the three languages, which makes 26.
    EXPECT_EQ(commands, int(std::size(kAllCommands)));
    // Checked by itself because the loop above reaches menu items and this command has none.
    EXPECT_TRUE(TakeHandlers(Act(dlg, Cmd::OpenClose)));
    // The buttons run their actions (whose handlers are gone now).
    for (const char* id : {Cmd::ImportPictures, Cmd::DownloadPictures, Cmd::DownloadFont, Cmd::DownloadSounds, Cmd::OpenClose}) {
        ASSERT_NE(Button(dlg, id), nullptr) << id;
        // The spy has to be connected after TakeHandlers has run for this action, since that call
        // cuts every connection to the signal and would have cut the spy as well. A count of 1
        // rules out both a dead button and one connected twice.
        QSignalSpy triggered(Act(dlg, id), &QAction::triggered);
        Button(dlg, id)->click();
        EXPECT_EQ(triggered.count(), 1) << id;
    }
}

TEST(MainDialog, TheResizeItemShowsItsPromptInTheStatusBar)
{
    MainWindow dlg;
    dlg.show();
    // The click further down goes to a place on the menu bar, so the window has to be on the
    // screen and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* status = dlg.findChild<QStatusBar*>();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    QAction* resize = Act(dlg, Cmd::Resize);
    ASSERT_NE(resize, nullptr);
    QMenu* menu = nullptr;
    // An action knows the widgets it was added to. The menu among them is the one to open, so the
    // test does not depend on which menu of the bar holds the item.
    for (QObject* shown : resize->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(shown))
            menu = m;
    ASSERT_NE(menu, nullptr);
    // Opened from the menu bar and walked with the keyboard, as a user would.
    auto* bar = dlg.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // The bar is asked where it drew this menu's title, and the click goes to the middle of it. No
    // coordinates need changing when titles or fonts do.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Presses Down until the target is highlighted and presses nothing if it already is. The limit
    // of 10 is enough for one full round of the nine items in this menu, and a target that is
    // never reached gives false, not an endless loop.
    const auto walkTo = [&](QAction* target) {
        for (int i = 0; i < 10 && menu->activeAction() != target; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        return menu->activeAction() == target;
    };
    ASSERT_TRUE(walkTo(resize));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("调整图片大小"));
    // Items without a prompt leave the bar empty.
    ASSERT_TRUE(walkTo(Act(dlg, Cmd::DeleteSelected)));
    EXPECT_EQ(status->currentMessage(), QString());
    // The item lies above the last target, so this walk runs past the end of the menu and on from
    // its top. It shows that the prompt comes back after the bar was emptied.
    ASSERT_TRUE(walkTo(resize));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("调整图片大小"));
    // Closes the popup before the window is destroyed at the end of the test.
    QTest::keyClick(menu, Qt::Key_Escape);
}

TEST(MainDialog, DataExchangeCopiesControlsIntoSettingsOnlyWhenAsked)
{
    MainWindow dlg;
    // The three indexes stand for 24 bits, 19200 and "点击图片时", none of them a starting value, so a
    // control that is not copied is noticed below.
    Combo(dlg, Ctl::DepthList)->setCurrentIndex(1);
    Combo(dlg, Ctl::BaudList)->setCurrentIndex(4);
    Combo(dlg, Ctl::ModeList)->setCurrentIndex(2);
    // The combo box already shows 24 bits while the settings still hold the 16-bit format: the two
    // agree again after TakeShownSettings.
    EXPECT_EQ(dlg.Settings().depth, PixelFormat::Rgb565);  // not yet exchanged
    dlg.TakeShownSettings();
    EXPECT_EQ(dlg.Settings().depth, PixelFormat::Rgb888);
    EXPECT_EQ(dlg.Settings().baud, QStringLiteral("19200"));
    EXPECT_EQ(dlg.Settings().mode, DisplayMode::OnClick);
    // The snapshot must carry the format that was just taken over, or a conversion would run with
    // another depth than the one shown.
    EXPECT_EQ(dlg.PictureSnapshot().settings.format, PixelFormat::Rgb888);

    WindowSettings settings = dlg.Settings();
    // "12" is no entry of the list. "1200" is the one that begins with it, while "19200" merely
    // has a 1 in front, so "1200" becomes current.
    settings.baud = QStringLiteral("12");  // loading selects the first item beginning with the text
    dlg.LoadSettings(settings);
    EXPECT_EQ(Combo(dlg, Ctl::BaudList)->currentText(), QStringLiteral("1200"));
}

// Neither Enter nor Escape closes the window, wherever the focus is; the
// close box and "退出" do.
TEST(MainDialog, EnterAndEscapeNeverCloseTheWindow)
{
    MainWindow dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Return and Enter on the number pad are two different keys in Qt, so both are sent, one to
    // the window and one to a control.
    QTest::keyClick(&dlg, Qt::Key_Return);
    QTest::keyClick(Combo(dlg, Ctl::DepthList), Qt::Key_Enter);
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    // Buttons and combo boxes treat keys differently, and a key that a control does not accept
    // travels on to its parents and so reaches the window. That is why Escape is tried from both
    // kinds.
    for (const char* id : {Cmd::ImportPictures, Cmd::OpenClose, Ctl::DepthList, Ctl::PortList}) {
        Control(dlg, id)->setFocus();
        QTest::keyClick(Control(dlg, id), Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible()) << id;
    }
    QTest::keyClick(&dlg.Gallery(), Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    // The counterpart of the checks above: the window does go away by its command. It lives on the
    // stack, so it can still be asked whether it is visible.
    Trigger(dlg, Cmd::AppExit);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(MainDialog, AboutBoxOpensFromTheHelpMenuAndClosesWithItsButton)
{
    MainWindow dlg;
    QString title;
    QStringList texts;
    // Set before the box is opened, because trigger() does not return until the box is closed. The
    // timer fires in the event loop of the box and does all the reading and the closing from
    // there.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        // An ASSERT in a lambda leaves the lambda and not the test. The title then stays empty,
        // and the comparison after trigger() fails too.
        ASSERT_NE(about, nullptr);
        title = about->windowTitle();
        for (const QLabel* l : about->findChildren<QLabel*>()) {
            texts << l->text();
            // Every text fits its place.
            if (!l->text().isEmpty()) {
                // A label narrower than its size hint would cut its text off.
                EXPECT_LE(l->sizeHint().width(), l->width()) << qPrintable(l->text());
            }
        }
        auto* ok = about->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("确定"));
        // Ends the box, which lets trigger() return; the texts were copied before because the
        // labels may be gone afterwards.
        ok->click();
    });
    // Runs until the timer's function has closed the box, so title and texts are filled when the
    // next line reads them.
    Act(dlg, Cmd::AppAbout)->trigger();
    EXPECT_EQ(title, QStringLiteral("关于 Lumiq"));
    // The version of the build and the licence, in English as on every
    // system.
    EXPECT_TRUE(texts.contains(QStringLiteral("Lumiq Version " LUMIQ_VERSION))) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("Copyright (c) " LUMIQ_COPYRIGHT))) << qPrintable(texts.join(u'|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("MIT License"))) << qPrintable(texts.join(u'|'));
}

TEST(MainDialog, ASecondJobWhileOneRunsIsIgnored)
{
    MainWindow dlg;
    // Both are atomic because the job runs on another thread than the test. The jobs refer to them
    // by reference, so WaitForJob must be called before the test leaves this scope.
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    // This job holds on until release is set, which guarantees that it is still running when the
    // second one is offered.
    ASSERT_TRUE(dlg.StartDownloadJob([&] {
        ++runs;
        while (!release)
            QThread::msleep(1);
    }));
    // The refused job is dropped and not queued: runs is still 1 after the wait below, and it
    // becomes 2 through the third job alone.
    EXPECT_FALSE(dlg.StartDownloadJob([&] { ++runs; }));
    release = true;
    dlg.WaitForJob();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dlg.StartDownloadJob([&] { ++runs; }));
    dlg.WaitForJob();
    EXPECT_EQ(runs, 2);
}

TEST(MainDialog, JobHostReachesTheProgressBarAndPromptsFromTheWorker)
{
    MainWindow dlg;
    auto prompts = std::make_unique<ScriptedHost>();
    // Kept because ownership moves to the window two lines on. The pointer can be used for as long
    // as the window keeps these prompts.
    ScriptedHost* script = prompts.get();
    // The answers are laid out before the job starts, so the worker finds them ready and the test
    // does not touch the script while it runs.
    script->answers.push_back(MsgAnswer::Yes);
    script->savePaths.push_back(QStringLiteral("/tmp/images.xml"));
    dlg.SetPrompts(std::move(prompts));

    // Set as the last step of the job. Once the loop below sees it, answer and saved have been
    // written and can be read without a lock.
    std::atomic<bool> done{false};
    MsgAnswer answer = MsgAnswer::No;
    QString saved;
    ASSERT_TRUE(dlg.StartDownloadJob([&] {
        IJobHost& host = dlg.JobHost();
        host.SetProgress(42);
        answer = host.Message(QStringLiteral("下载成功，是否导出索引文件？"), MsgButtons::YesNo, MsgIcon::None);
        saved = host.SaveFile({QStringLiteral("索引文件(*.xml)|*.xml;)||"), QStringLiteral("images.xml"), QStringLiteral("*.xml"), {}, false, {}, {}});
        done = true;
    }));
    // The worker's calls concern the window, which belongs to this thread. Events are therefore
    // handled here while the job runs, in turns of up to 10 ms, until it reports that it is done.
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    dlg.WaitForJob();
    EXPECT_EQ(Progress(dlg)->value(), 42);
    EXPECT_EQ(answer, MsgAnswer::Yes);
    EXPECT_EQ(saved, QStringLiteral("/tmp/images.xml"));
    // Shows that the file dialog was asked for once and received the name the job proposed. The
    // size is asserted first because the next line takes element 0.
    ASSERT_EQ(script->saveSpecs.size(), 1u);
    EXPECT_EQ(script->saveSpecs[0].initialName, QStringLiteral("images.xml"));
}

TEST(MainDialog, ClosingWhileAJobRunsIsRefusedWithAMessage)
{
    MainWindow dlg;
    auto prompts = std::make_unique<ScriptedHost>();
    ScriptedHost* script = prompts.get();
    dlg.SetPrompts(std::move(prompts));
    dlg.show();
    std::atomic<bool> release{false};
    // Keeps the window busy for as long as the test needs, so that the close below surely meets a
    // running job.
    ASSERT_TRUE(dlg.StartDownloadJob([&] {
        while (!release)
            QThread::msleep(1);
    }));
    // Refused: the window stays, and the reason goes to the script as one message, where a real
    // dialog would block the test.
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(script->messages.size(), 1u);
    // Must come before WaitForJob, as the job does not end without it. The same close() then
    // succeeds, so the refusal lasted no longer than the job.
    release = true;
    dlg.WaitForJob();
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
}

TEST(MainDialog, TheGalleryFillsTheAreaRightOfTheControls)
{
    MainWindow dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QRect client = dlg.Gallery().parentWidget()->rect();
    // The gallery leaves 180 pixels on the left for the controls, 5 at the top and on the right,
    // and 20 at the bottom. In a client area of 800 by 600 it would start at (180, 5) and measure
    // 615 by 575.
    EXPECT_EQ(dlg.Gallery().geometry(), client.adjusted(180, 5, -5, -20));
}
