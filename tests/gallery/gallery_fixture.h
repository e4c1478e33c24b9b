// SPDX-License-Identifier: MIT
#pragma once
#include "gallery/drag_image.h"
#include "gallery/image_gallery.h"
#include "pictures/thumbnail_provider.h"
#include "tests/common/temp_dir.h"
#include "tests/pictures/pictures_fixture.h"

#include <QApplication>
#include <QColor>
#include <QFileInfo>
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

// Five 300 × 200 pictures A..E in a 450 × 400 view, three to a row (A B C,
// then D E), that can be dragged within the gallery and out of it.
class FivePictureGallery : public ::testing::Test {
protected:
    void SetUp() override
    {
        gallery = ShownGallery({450, 400});
        for (const char* name : {"A", "B", "C", "D", "E"})
            gallery->List().Add(WritePicture(dir, QString::fromLatin1(name) + QStringLiteral(".png"), 300, 200));
        gallery->UpdateLayout();
        gallery->EnableDragReorder(true);
        gallery->EnableDragOut(true);
    }
    // The pictures' letters in list order.
    QString Order() const
    {
        QString order;
        for (const QString& path : gallery->List().Paths())
            order += QFileInfo(path).baseName();
        return order;
    }
    QWidget* Vp() const { return gallery->viewport(); }
    static QPoint Centre(int position) { return {(position % 3) * 150 + 75, (position / 3) * 150 + 75}; }
    TempDir dir;
    std::unique_ptr<TestGallery> gallery;
};
