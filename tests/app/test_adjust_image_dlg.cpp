// SPDX-License-Identifier: MIT
#include "app/adjust_image_dlg.h"
#include "tests/common/case_name.h"
#include "tests/common/scripted_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <ostream>
#include <string>
#include <gtest/gtest.h>

namespace {

// The cast gives null for any other kind of widget, so id must name a line edit.
QLineEdit* Edit(const ResizeDialog& dlg, int id) { return qobject_cast<QLineEdit*>(dlg.Control(id)); }
// QAbstractButton is the common base of radio buttons and check boxes, so one helper serves both.
QAbstractButton* ButtonOf(const ResizeDialog& dlg, int id) { return qobject_cast<QAbstractButton*>(dlg.Control(id)); }

TEST(AdjustImageDlg, OpensWithTheInitialValues)
{
    ScriptedHost prompts;
    ResizeDialog dlg(prompts);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("调整大小"));
    // The public fields carry the defaults before the dialog is shown or accepted, and the
    // controls must agree with them: mode 0 goes with the crop button, 1 with stretch.
    EXPECT_EQ(dlg.mode, 0);
    EXPECT_TRUE(dlg.keepAspect);
    EXPECT_FALSE(dlg.convertAll);
    EXPECT_EQ(dlg.pictureWidth, 640);
    EXPECT_EQ(dlg.pictureHeight, 480);
    EXPECT_TRUE(ButtonOf(dlg, ResizeDialog::kRadioCrop)->isChecked());
    EXPECT_FALSE(ButtonOf(dlg, ResizeDialog::kRadioStretch)->isChecked());
    EXPECT_TRUE(ButtonOf(dlg, ResizeDialog::kCheckKeepAspect)->isChecked());
    EXPECT_FALSE(ButtonOf(dlg, ResizeDialog::kCheckConvertAll)->isChecked());
    EXPECT_EQ(Edit(dlg, ResizeDialog::kEditWidth)->text(), QStringLiteral("640"));
    EXPECT_EQ(Edit(dlg, ResizeDialog::kEditHeight)->text(), QStringLiteral("480"));
}

TEST(AdjustImageDlg, ShowsTheTextsOfItsControls)
{
    ScriptedHost prompts;
    ResizeDialog dlg(prompts);
    EXPECT_EQ(ButtonOf(dlg, ResizeDialog::kRadioCrop)->text(), QStringLiteral("裁剪"));
    EXPECT_EQ(ButtonOf(dlg, ResizeDialog::kRadioStretch)->text(), QStringLiteral("伸缩"));
    EXPECT_EQ(ButtonOf(dlg, ResizeDialog::kCheckKeepAspect)->text(), QStringLiteral("保持纵横比(&M)"));
    EXPECT_EQ(ButtonOf(dlg, ResizeDialog::kCheckConvertAll)->text(), QStringLiteral("转换所有图片(&A)"));
    ASSERT_NE(dlg.findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(dlg.findChild<QGroupBox*>()->title(), QStringLiteral("重新调整大小"));
    QMap<QString, QWidget*> buddies;
    // A label's buddy is the control that its shortcut letter moves the focus to. A label missing
    // from the map yields null below and fails the comparison.
    for (const QLabel* label : dlg.findChildren<QLabel*>())
        buddies[label->text()] = label->buddy();
    EXPECT_EQ(buddies.value(QStringLiteral("方式(&T):")), dlg.Control(ResizeDialog::kRadioCrop));
    EXPECT_EQ(buddies.value(QStringLiteral("水平(&H):")), dlg.Control(ResizeDialog::kEditWidth));
    EXPECT_EQ(buddies.value(QStringLiteral("垂直(&V):")), dlg.Control(ResizeDialog::kEditHeight));
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("IDOK"));
    auto* cancel = dlg.findChild<QPushButton*>(QStringLiteral("IDCANCEL"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
}

// One typed text and its outcome; for a refused text, value is not looked at.
struct SideCase {
    const char* text;
    bool accepted;
    int value;  // when accepted
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SideCase; without it, a failure would print the raw bytes of the struct.
void PrintTo(const SideCase& c, std::ostream* os)
{
    *os << "\"" << c.text << "\" ";
    if (c.accepted)
        *os << "gives " << c.value;
    else
        *os << "refused";
}

class AdjustImageDlgSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(AdjustImageDlgSides, AcceptsOnlyWholeNumbersFromOneTo2000)
{
    const SideCase& c = GetParam();
    // Each text is tried in both fields, with a new dialog each time. The other field keeps its
    // valid default, so a refusal can only come from the field under test.
    for (int id : {ResizeDialog::kEditWidth, ResizeDialog::kEditHeight}) {
        ScriptedHost prompts;
        ResizeDialog dlg(prompts);
        // The visibility and focus checks further down need a window that is really on screen.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        Edit(dlg, id)->setText(QString::fromUtf8(c.text));
        dlg.accept();
        if (c.accepted) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.text;
            EXPECT_TRUE(prompts.messages.empty());
            EXPECT_EQ(id == ResizeDialog::kEditWidth ? dlg.pictureWidth : dlg.pictureHeight, c.value);
            // The other side must keep its default: 480 when the width was typed, 640 when the
            // height was.
            EXPECT_EQ(id == ResizeDialog::kEditWidth ? dlg.pictureHeight : dlg.pictureWidth,
                      id == ResizeDialog::kEditWidth ? 480 : 640);
            continue;
        }
        EXPECT_TRUE(dlg.isVisible()) << "stays open for " << c.text;
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        ASSERT_EQ(prompts.messages.size(), 1u) << c.text;
        EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::Ok);
        bool isNumber = false;
        // Works out which of the two messages is due. "0", "2001" and "-3" parse, so they are out
        // of range; "12.5", "12px" and the empty text do not. "99999999999" does not fit an int,
        // so toInt fails and it counts as not a whole number.
        QString(c.text).trimmed().toInt(&isNumber);
        EXPECT_EQ(prompts.messages[0].text, isNumber ? OutOfRangeText(1, 2000) : NotAWholeNumberText()) << c.text;
        // The focus goes to the refused field, so the user can correct it straight away.
        EXPECT_EQ(QApplication::focusWidget(), dlg.Control(id)) << c.text;
    }
}

// Both limits, 1 and 2000, stand next to their first refused neighbours, 0 and 2001. Surrounding
// blanks and a plus sign are accepted.
INSTANTIATE_TEST_SUITE_P(Table, AdjustImageDlgSides,
                         ::testing::Values(SideCase{"1", true, 1}, SideCase{"2000", true, 2000},
                                           SideCase{"320", true, 320}, SideCase{" 77 ", true, 77},
                                           SideCase{"+5", true, 5}, SideCase{"0", false, 0},
                                           SideCase{"2001", false, 0}, SideCase{"-3", false, 0},
                                           SideCase{"", false, 0}, SideCase{"12.5", false, 0},
                                           SideCase{"12px", false, 0}, SideCase{"abc", false, 0},
                                           SideCase{"99999999999", false, 0}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                             // The text as typed, its blanks and signs spelt out.
                             std::string name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them unique, so the signs are written as words:
                             // "-3" becomes minus3, "12.5" becomes 12_point_5, and " 77 " becomes
                             // _blank_77_blank_.
                             for (const char c : std::string(info.param.text)) {
                                 switch (c) {
                                 case ' ': name += "_blank_"; break;
                                 case '+': name += "plus"; break;
                                 case '-': name += "minus"; break;
                                 case '.': name += "_point_"; break;
                                 default: name += c;
                                 }
                             }
                             return "Text_" + IdentifierFrom(name);
                         });

TEST(AdjustImageDlg, TheWidthIsCheckedFirstAndOnlyOneMessageShows)
{
    ScriptedHost prompts;
    ResizeDialog dlg(prompts);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Edit(dlg, ResizeDialog::kEditWidth)->setText(QStringLiteral("0"));
    Edit(dlg, ResizeDialog::kEditHeight)->setText(QStringLiteral("x"));
    dlg.accept();
    // Both fields are wrong, yet only the width is reported: checking stops at the first refusal.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, OutOfRangeText(1, 2000));
    EXPECT_EQ(QApplication::focusWidget(), dlg.Control(ResizeDialog::kEditWidth));
    Edit(dlg, ResizeDialog::kEditWidth)->setText(QStringLiteral("10"));
    dlg.accept();
    // The log keeps the first message, so a count of 2 means that the second attempt added just
    // one, now about the height.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, NotAWholeNumberText());
    EXPECT_EQ(QApplication::focusWidget(), dlg.Control(ResizeDialog::kEditHeight));
    EXPECT_TRUE(dlg.isVisible());
}

TEST(AdjustImageDlg, OkReadsTheModeAndCheckBoxes)
{
    ScriptedHost prompts;
    ResizeDialog dlg(prompts);
    ButtonOf(dlg, ResizeDialog::kRadioStretch)->click();
    // Choosing one radio button must release the other.
    EXPECT_FALSE(ButtonOf(dlg, ResizeDialog::kRadioCrop)->isChecked());
    ButtonOf(dlg, ResizeDialog::kCheckKeepAspect)->click();
    ButtonOf(dlg, ResizeDialog::kCheckConvertAll)->click();
    Edit(dlg, ResizeDialog::kEditWidth)->setText(QStringLiteral("100"));
    Edit(dlg, ResizeDialog::kEditHeight)->setText(QStringLiteral("200"));
    dlg.findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.mode, 1);
    EXPECT_FALSE(dlg.keepAspect);
    EXPECT_TRUE(dlg.convertAll);
    // 100 by 200 is not the 4:3 shape of the initial 640 by 480; with keepAspect switched off,
    // both numbers are taken as typed.
    EXPECT_EQ(dlg.pictureWidth, 100);
    EXPECT_EQ(dlg.pictureHeight, 200);
}

TEST(AdjustImageDlg, CancelKeepsTheInitialValues)
{
    ScriptedHost prompts;
    ResizeDialog dlg(prompts);
    // A width that OK would refuse. Cancel does not check the fields, so no message appears and
    // pictureWidth stays at 640.
    Edit(dlg, ResizeDialog::kEditWidth)->setText(QStringLiteral("0"));
    dlg.findChild<QPushButton*>(QStringLiteral("IDCANCEL"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.pictureWidth, 640);
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
