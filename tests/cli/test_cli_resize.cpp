#include "tests/cli/cli_runner.h"
#include "tests/common/temp_dir.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

QByteArray Png(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(CliResize, ResizesEachPictureAndReportsTheOnesThatFail)
{
    TempDir dir;
    const QString a = dir.Write("a.png", Png(30, 20));
    const QString b = dir.Write("B.PNG", Png(5, 5));
    const QString broken = dir.Write("broken.jpg", "not a picture");
    const CliRun ok = RunCli({"resize", "--width", "8", "--height", "6", "--stretch", "--keep-aspect", a, b});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.constData();
    EXPECT_EQ(QImage(a).size(), QSize(8, 6));
    EXPECT_EQ(QImage(b).size(), QSize(8, 6));

    const CliRun some = RunCli({"resize", "--width", "4", "--height", "4", broken, a});
    EXPECT_EQ(some.exitCode, 1);
    EXPECT_TRUE(some.err.contains("broken.jpg")) << some.err.constData();
    EXPECT_EQ(TempDir::Read(broken), QByteArray("not a picture"));
    EXPECT_EQ(QImage(a).size(), QSize(4, 4));
}

TEST(CliResize, UsageErrorsChangeNothing)
{
    TempDir dir;
    const QByteArray bytes = Png(30, 20);
    const QString a = dir.Write("a.png", bytes);
    const QStringList bad[] = {
        {"resize", "--width", "0", "--height", "6", a},
        {"resize", "--width", "8", "--height", "2001", a},
        {"resize", "--width", "8x", "--height", "6", a},
        {"resize", "--width", "8", a},
        {"resize", "--width", "8", "--height", "6", "--crop", "--stretch", a},
        {"resize", "--width", "8", "--height", "6"},
        {"resize", "--width", "8", "--height", "6", "--sideways", a},
    };
    for (const QStringList& args : bad) {
        EXPECT_EQ(RunCli(args).exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(TempDir::Read(a), bytes);
    }
}

}  // namespace
