// SPDX-License-Identifier: MIT
// lumiq-cli download-pictures with the simulated module preloaded: the flash
// holds exactly what export-bin writes, the index what export-index writes.
#include "tests/cli/sim_cli_fixture.h"
#include "tests/common/temp_dir.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Downloads pictures into the simulated flash and compares the result with what the export
// commands write for the same arguments. A test makes its pictures in the fixture's temporary
// folder, runs download-pictures, writes reference files with export-bin or export-index, and
// compares them with the bytes read back from 0xB00000 and with the index. The flash image is
// flash.img in that folder and outlives a run, so the tests that download in a loop remove it
// first. Exit code 1 means that the work failed, 2 that the command line was wrong.
class CliPictures : public CliOnSimulator {
protected:
    CliRun Cli(const QStringList& args, const QProcessEnvironment& extra = {}) { return RunOnSimulator(args, extra); }
    QString Picture(const QString& name, int w, int h, const char* format)
    {
        QImage image(w, h, QImage::Format_RGB32);
        // Neighbouring pixels differ, so a shifted row or swapped channel changes the bytes. qRgb
        // keeps the low 8 bits of a channel: in the 40 pixel wide picture, red at x = 29 is 261
        // and is stored as 5.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x * 9, y * 5, (x + y) * 3));
        const QString path = dir.Path(name);
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, which does not compile
        // in a function that returns a path.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
};

TEST_F(CliPictures, FlashEqualsExportBinAndIndexEqualsExportIndex)
{
    const QStringList list{Picture("a.png", 21, 13, "PNG"), dir.Path("missing.png"), Picture("b.bmp", 40, 30, "BMP")};
    for (const char* depth : {"16", "24"}) {
        // Starts each pass without a flash image, so bytes of the 16-bit pass cannot be taken for
        // those of the 24-bit one.
        QFile::remove(dir.Path("flash.img"));
        const CliRun run = Cli(QStringList{"download-pictures", "--depth", depth, "--index", dir.Path("idx.xml")} + list);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        ASSERT_EQ(Cli(QStringList{"export-bin", "--depth", depth, "-o", dir.Path("raw.bin")} + list).exitCode, 0);
        ASSERT_EQ(Cli(QStringList{"export-index", "--depth", depth, "-o", dir.Path("ref.xml")} + list).exitCode, 0);
        const QByteArray raw = TempDir::Read(dir.Path("raw.bin"));
        // missing.png adds no bytes: 273 + 1200 = 1473 pixels give 2946 bytes at depth 16 and 4419
        // at depth 24.
        EXPECT_EQ(raw.size(), depth[0] == '1' ? (21 * 13 + 40 * 30) * 2 : (21 * 13 + 40 * 30) * 3);
        // Asks for 64 bytes more than expected. The two are equal only if the flash image ends
        // with the last picture, so surplus data behind it fails here too.
        EXPECT_EQ(Flash(0xB00000, raw.size() + 64), raw) << depth;
        EXPECT_EQ(TempDir::Read(dir.Path("idx.xml")), TempDir::Read(dir.Path("ref.xml"))) << depth;
    }
}

TEST_F(CliPictures, WithOptionsFlashEqualsExportBinWithTheSameOptions)
{
    // Half-transparent pixels, so that the background shows.
    QImage clear(19, 11, QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < clear.width(); ++x)
            clear.setPixel(x, y, qRgba(x * 13, y * 23, 200 - x * 7, (x * 31 + y * 17) & 255));
    ASSERT_TRUE(clear.save(dir.Path("clear.png"), "PNG"));
    const QStringList list{Picture("a.png", 21, 13, "PNG"), dir.Path("clear.png"), Picture("b.bmp", 40, 30, "BMP")};
    const QStringList options{"--dither", "diffusion", "--background", "102030"};
    for (const char* depth : {"16", "24"}) {
        QFile::remove(dir.Path("flash.img"));
        const CliRun run = Cli(QStringList{"download-pictures", "--depth", depth} + options + list);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        ASSERT_EQ(Cli(QStringList{"export-bin", "--depth", depth, "-o", dir.Path("raw.bin")} + options + list).exitCode, 0);
        // The same pictures without the options. If both commands ignored the options, flash and
        // raw.bin would still agree; that raw.bin differs from this file, at the same size, rules
        // that out.
        ASSERT_EQ(Cli(QStringList{"export-bin", "--depth", depth, "-o", dir.Path("plain.bin")} + list).exitCode, 0);
        const QByteArray raw = TempDir::Read(dir.Path("raw.bin"));
        EXPECT_EQ(raw.size(), TempDir::Read(dir.Path("plain.bin")).size());
        EXPECT_NE(raw, TempDir::Read(dir.Path("plain.bin"))) << depth;
        EXPECT_EQ(Flash(0xB00000, raw.size() + 64), raw) << depth;
    }
}

TEST_F(CliPictures, RotatedDownloadStoresTheTurnedRasterAndUnpackKeepsIt)
{
    // A B C over D E F, each colour's RGB888 bytes naming it (a1 a2 a3, ...).
    QImage six(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {0xA1A2A3, 0xB1B2B3, 0xC1C2C3, 0xD1D2D3, 0xE1E2E3, 0xF1F2F3};
    for (int i = 0; i < 6; ++i)
        six.setPixel(i % 3, i / 3, colours[i]);
    ASSERT_TRUE(six.save(dir.Path("six.png"), "PNG"));
    const CliRun run =
        Cli({"download-pictures", "--depth", "24", "--rotate", "90", "--index", dir.Path("idx.xml"), dir.Path("six.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // Turned clockwise: the first column from the bottom up is the first row.
    const QByteArray turned = QByteArray::fromHex("d1d2d3a1a2a3" "e1e2e3b1b2b3" "f1f2f3c1c2c3");
    EXPECT_EQ(Flash(0xB00000, 18).toHex(), turned.toHex());
    ASSERT_EQ(Cli({"export-index", "--depth", "24", "--rotate", "90", "-o", dir.Path("ref.xml"), dir.Path("six.png")})
                  .exitCode,
              0);
    EXPECT_EQ(TempDir::Read(dir.Path("idx.xml")), TempDir::Read(dir.Path("ref.xml")));
    // The 3 x 2 picture is indexed with its sides swapped, as it lies in the flash.
    EXPECT_TRUE(TempDir::Read(dir.Path("idx.xml")).contains("Width=\"2\" Height=\"3\""));
    // unpack writes what the module holds, not the picture turned back.
    ASSERT_EQ(Cli({"unpack", "--depth", "24", "--flash", "--index", dir.Path("idx.xml"), "-o", dir.Path("png"),
                   dir.Path("flash.img")})
                  .exitCode,
              0);
    const QImage unpacked(dir.Path("png/0.png"));
    ASSERT_EQ(unpacked.size(), QSize(2, 3));
    // The mask drops the alpha byte, which is 0xFF for an opaque picture. D at the top left, A
    // beside it and C at the bottom right pin down the direction of the turn.
    EXPECT_EQ(unpacked.pixel(0, 0) & 0xFFFFFF, 0xD1D2D3u);
    EXPECT_EQ(unpacked.pixel(1, 0) & 0xFFFFFF, 0xA1A2A3u);
    EXPECT_EQ(unpacked.pixel(1, 2) & 0xFFFFFF, 0xC1C2C3u);
}

TEST_F(CliPictures, ListFileGivesTheSameDownload)
{
    const QString a = Picture("a.png", 5, 4, "PNG");
    const QString b = Picture("b.png", 3, 3, "PNG");
    // Mixes CRLF, an empty line and LF: the list must yield exactly two paths, with no carriage
    // return left on the first.
    dir.Write("list.txt", (a + "\r\n\n" + b + "\n").toUtf8());
    ASSERT_EQ(Cli({"download-pictures", "--depth", "16", "--list", dir.Path("list.txt")}).exitCode, 0);
    ASSERT_EQ(Cli({"export-bin", "--depth", "16", "-o", dir.Path("raw.bin"), a, b}).exitCode, 0);
    // 20 + 9 = 29 pixels make 58 bytes, so asking for 200 also shows that nothing follows them.
    EXPECT_EQ(Flash(0xB00000, 200), TempDir::Read(dir.Path("raw.bin")));
}

TEST_F(CliPictures, FailuresExitWithOneAndTheJobsMessage)
{
    const QString a = Picture("a.png", 5, 4, "PNG");
    QProcessEnvironment none;
    none.insert("LUMIQ_SIM_DEVICES", "");
    const CliRun noModule = Cli({"download-pictures", "--depth", "16", a}, none);
    EXPECT_EQ(noModule.exitCode, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(noModule.err).contains(QStringLiteral("下载失败，请检查USB连接，并确认已正确安装驱动！")));

    QProcessEnvironment rejected;
    rejected.insert("LUMIQ_SIM_ACK_BAD", "0x92");
    const CliRun failed = Cli({"download-pictures", "--depth", "24", "--index", dir.Path("i.xml"), a}, rejected);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(failed.err).contains(QStringLiteral("下载图片失败!")));
    // A rejected download must not leave an index behind that describes pictures the module did
    // not take.
    EXPECT_FALSE(QFile::exists(dir.Path("i.xml")));

    EXPECT_EQ(Cli({"download-pictures", "--depth", "16", "--index", dir.Path("no/such/dir/i.xml"), a}).exitCode, 1);
}

TEST_F(CliPictures, UsageErrors)
{
    EXPECT_EQ(Cli({"download-pictures", "a.png"}).exitCode, 2);
    EXPECT_EQ(Cli({"download-pictures", "--depth", "8", "a.png"}).exitCode, 2);
    EXPECT_EQ(Cli({"download-pictures", "--depth"}).exitCode, 2);
    EXPECT_EQ(Cli({"download-pictures", "--depth", "16", "--bogus"}).exitCode, 2);
    // A list that cannot be read is a failure of the run, not of the command line, hence 1 and not
    // 2.
    const CliRun missingList = Cli({"download-pictures", "--depth", "16", "--list", dir.Path("nothing.txt")});
    EXPECT_EQ(missingList.exitCode, 1);
    EXPECT_TRUE(missingList.err.contains("cannot read the list " + dir.Path("nothing.txt").toUtf8() + ": "))
        << missingList.err.constData();
}

}  // namespace
