// SPDX-License-Identifier: MIT
#pragma once
#include "gallery/drag_image.h"
#include "gallery/image_gallery.h"
#include "pictures/thumbnail_provider.h"
#include "tests/common/temp_dir.h"
#include "tests/pictures/pictures_fixture.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The gallery with its protected state opened up for the tests.
class TestGallery : public ImageGallery {
public:
    using ImageGallery::ImageGallery;
    using ImageGallery::IsAutoScrollRunning;
    using ImageGallery::m_dragging;
    using ImageGallery::m_dragWindow;
    using ImageGallery::OnAutoScrollTick;
};

// A shown gallery whose viewport is exactly `client` (scroll bars off, so
// that they do not take room from it).
inline std::unique_ptr<TestGallery> ShownGallery(QSize client)
{
    auto gallery = std::make_unique<TestGallery>();
    gallery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * gallery->frameWidth();
    gallery->move(100, 100);
    gallery->resize(client + QSize(frame, frame));
    gallery->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(gallery.get()));
    EXPECT_EQ(gallery->viewport()->size(), client);
    return gallery;
}

// Paints until every visible thumbnail is in, then grabs the viewport.
inline QImage PaintSettled(ImageGallery& gallery)
{
    QImage shot;
    for (int round = 0; round < 3; ++round) {
        shot = gallery.viewport()->grab().toImage();
        gallery.ThumbnailCache().WaitForIdle();
        QCoreApplication::processEvents();
    }
    return gallery.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The (new, old) positions of the selection signals `spy` caught, in order.
inline QList<QPair<int, int>> SelectionSignals(const QSignalSpy& spy)
{
    QList<QPair<int, int>> got;
    for (const QList<QVariant>& args : spy)
        got.append({args.at(0).toInt(), args.at(1).toInt()});
    return got;
}
