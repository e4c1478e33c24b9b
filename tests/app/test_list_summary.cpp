// SPDX-License-Identifier: MIT
#include "app/elided_label.h"
#include "app/list_summary.h"
#include "tests/app/scripted_window.h"
#include "tests/app/window_controls.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/temp_dir.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Lets the summary's worker finish and its result arrive.
void Settle(MainWindow& dlg)
{
    QCoreApplication::processEvents();  // the batch's summary starts
    dlg.Summary().WaitForIdle();
    QCoreApplication::processEvents();  // its result arrives
}

}  // namespace

TEST(ListSummary, CountsThePicturesAndTheirConvertedBytesAtTheDepthShown)
{
    TempDir dir;
    ScriptedWindow w;
    const QString a = dir.Write(QStringLiteral("a.png"), export_fixtures::SolidPng(300, 200, qRgb(1, 2, 3)));
    const QString b = dir.Write(QStringLiteral("b.png"), export_fixtures::SolidPng(10, 10, qRgb(1, 2, 3)));
    QLabel* label = w.dlg.SummaryLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parent(), w.dlg.findChild<QStatusBar*>());
    EXPECT_EQ(label->text(), QStringLiteral("共 0 张图片，16位转换后 0 字节"));

    w.Import({a, b, dir.Path(QStringLiteral("gone.png"))});
    // Worked out on the worker: the window's thread has not waited for it.
    EXPECT_EQ(label->text(), QStringLiteral("共 0 张图片，16位转换后 0 字节"));
    Settle(w.dlg);
    EXPECT_EQ(label->text(), QStringLiteral("共 3 张图片，16位转换后 120200 字节（1 张无法读取）"));

    // The depth the list shows now, before any command has taken it.
    Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
    Settle(w.dlg);
    EXPECT_EQ(label->text(), QStringLiteral("共 3 张图片，24位转换后 180300 字节（1 张无法读取）"));
    EXPECT_EQ(w.dlg.Settings().depth, PixelFormat::Rgb565);
    EXPECT_TRUE(w.dlg.Gallery().ToolTipText(0).contains(QStringLiteral("\n24位转换后 180000 字节\n")));

    Trigger(w.dlg, Cmd::DeleteSelected);  // nothing current: nothing changes
    w.dlg.Gallery().List().SetCurrent(2);
    Trigger(w.dlg, Cmd::DeleteSelected);
    Settle(w.dlg);
    EXPECT_EQ(label->text(), QStringLiteral("共 2 张图片，24位转换后 180300 字节"));
}

// Beside the summary: the share of the module's picture area, following the
// depth at once and marked when a download would be refused.
TEST(ListSummary, ShareOfThePictureAreaFollowsTheDepthAndIsMarkedWhenOver)
{
    TempDir dir;
    ScriptedWindow w;
    const QString big = dir.Write(QStringLiteral("big.png"), export_fixtures::SolidPng(4000, 4000, qRgb(1, 2, 3)));
    QLabel* share = w.dlg.AreaShareLabel();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->parent(), w.dlg.findChild<QStatusBar*>());
    EXPECT_EQ(share->text(), QStringLiteral("占模块图片区 0%"));
    w.Import({big, big, big});
    Settle(w.dlg);
    EXPECT_EQ(share->text(), QStringLiteral("占模块图片区 91%"));  // 96,000,000 of 105,906,176 bytes
    EXPECT_TRUE(share->styleSheet().isEmpty());
    Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
    Settle(w.dlg);
    EXPECT_EQ(share->text(), QStringLiteral("占模块图片区 136%（超出 38093824 字节）"));
    EXPECT_FALSE(share->styleSheet().isEmpty());
}

TEST(ListSummary, ANewerListReplacesOneStillBeingCounted)
{
    TempDir dir;
    ScriptedWindow w;
    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many << dir.Path(QStringLiteral("missing %1.png").arg(i));
    ListSummary& summary = w.dlg.Summary();
    QStringList texts;
    QObject::connect(&summary, &ListSummary::textChanged, [&](const QString& text) { texts << text; });
    summary.Update(many, PixelFormat::Rgb565);
    summary.Update({}, PixelFormat::Rgb888);
    summary.WaitForIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(summary.Text(), QStringLiteral("共 0 张图片，24位转换后 0 字节"));
    EXPECT_FALSE(texts.contains(QStringLiteral("共 2000 张图片，16位转换后 0 字节（2000 张无法读取）")));
}

// A PNG whose header reads but whose pixels do not is written as 0 × 0 by
// every export: the summary counts it so too, once the thumbnail provider
// has found out, without waiting for the gallery to show it.
TEST(ListSummary, APictureThatDoesNotDecodeCountsAsUnreadable)
{
    TempDir dir;
    ScriptedWindow w;
    const QString good = dir.Write(QStringLiteral("good.png"), export_fixtures::SolidPng(300, 200, qRgb(1, 2, 3)));
    const QByteArray whole = export_fixtures::SolidPng(300, 200, qRgb(4, 5, 6));
    const QString cut = dir.Write(QStringLiteral("cut.png"), whole.left(whole.indexOf("IDAT") + 6));
    w.Import({good, cut});
    Settle(w.dlg);
    EXPECT_EQ(w.dlg.SummaryLabel()->text(), QStringLiteral("共 2 张图片，16位转换后 120000 字节（1 张无法读取）"));
    // Its number and address follow the good picture's 120000 bytes.
    EXPECT_EQ(w.dlg.Gallery().ToolTipText(1), cut + QStringLiteral("\n无法读取图片\n编号 1，16位模块地址 0x00B1D4C0"));
}

// A summary longer than the status bar has room for ends in "…" and is
// shown whole in its tooltip, rather than cut off mid-word.
TEST(ListSummary, ALongSummaryIsShortenedAndShownWholeInItsTooltip)
{
    ScriptedWindow w;
    auto* label = qobject_cast<ElidedLabel*>(w.dlg.SummaryLabel());
    ASSERT_NE(label, nullptr);
    w.dlg.resize(500, 400);
    w.dlg.show();
    const QString whole = QStringLiteral("共 2 张图片，16位转换后 240000 字节，") + QString(60, u'长');
    label->setText(whole);
    QCoreApplication::processEvents();
    ASSERT_LT(label->width(), label->fontMetrics().horizontalAdvance(whole));
    EXPECT_TRUE(label->IsElided());
    const QPoint inside = label->rect().center();
    QHelpEvent ask(QEvent::ToolTip, inside, label->mapToGlobal(inside));
    QCoreApplication::sendEvent(label, &ask);
    EXPECT_EQ(QToolTip::text(), whole);

    label->setText(QStringLiteral("共 0 张图片"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(label->IsElided());
}
