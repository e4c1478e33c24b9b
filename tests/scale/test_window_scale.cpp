// SPDX-License-Identifier: MIT
// The main window on a 1600 × 1000 screen at the scale factor this run was
// started with (QT_SCALE_FACTOR; the build runs it at 1, 1.5 and 2): it opens
// whole on the screen and shows every control whole, without scrolling.
#include "app/main_window.h"
#include "gallery/image_gallery.h"
#include "tests/app/window_geometry.h"

#include <QApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

double ScaleFactor()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

}  // namespace

class WindowOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QCoreApplication::processEvents();
    }
    MainWindow dlg;
};

TEST_F(WindowOnScreen, TheScreenIsTheOneAskedFor)
{
    const QScreen* screen = dlg.screen();
    EXPECT_NEAR(screen->geometry().width() * ScaleFactor(), 1600, 1);
    EXPECT_NEAR(screen->geometry().height() * ScaleFactor(), 1000, 1);
    EXPECT_DOUBLE_EQ(dlg.devicePixelRatioF(), ScaleFactor());
}

TEST_F(WindowOnScreen, OpensWholeAtTheTemplatesSizeOrTheScreensArea)
{
    const QRect room = dlg.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(dlg.frameGeometry()))
        << dlg.frameGeometry().width() << "x" << dlg.frameGeometry().height() << " on " << room.width() << "x"
        << room.height();
    const QSize natural = dlg.sizeHint();
    const QMargins frame = dlg.windowHandle()->frameMargins();
    if (room.size().shrunkBy(frame).expandedTo(natural) == room.size().shrunkBy(frame))
        EXPECT_EQ(dlg.size(), natural);  // there is room: the template's size
    else
        EXPECT_EQ(dlg.size(), natural.boundedTo(room.size().shrunkBy(frame)));
}

TEST_F(WindowOnScreen, EveryControlIsWholeAndShownWithoutScrolling)
{
    const auto* column = dlg.findChild<ControlColumn*>();
    ASSERT_NE(column, nullptr);
    EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    const QRect viewport = column->viewport()->rect();
    const QList<QWidget*> controls = ColumnControls(dlg);
    for (QWidget* w : controls) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(viewport.contains(ShownIn(*column, w))) << w->metaObject()->className();
    }
    // No two controls of the column lie over each other (the group frames
    // the ones inside it; the labels sit left of their lists).
    for (int i = 0; i < 9; ++i)
        for (int k = i + 1; k < 9; ++k)
            EXPECT_FALSE(RectIn(controls[i], &dlg).intersects(RectIn(controls[k], &dlg))) << i << " " << k;
    for (QWidget* w : {static_cast<QWidget*>(&dlg.Gallery()), Control(dlg, Ctl::Progress)}) {
        EXPECT_TRUE(dlg.rect().contains(RectIn(w, &dlg))) << w->metaObject()->className();
        EXPECT_FALSE(RectIn(w, &dlg).intersects(RectIn(column, &dlg))) << w->metaObject()->className();
    }
    EXPECT_GE(dlg.Gallery().viewport()->width(), ImageGallery::kCell);
}
