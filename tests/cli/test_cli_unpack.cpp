// SPDX-License-Identifier: MIT
// lumiq-cli unpack: what export-bin wrote, or what a download left in the
// simulated module's flash, read back as PNG files of the module's colours.
#include "tests/cli/sim_cli_fixture.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace export_fixtures;

namespace {

// Checks the `unpack` command mostly by round trips: small pictures are exported to a binary file
// and an XML index, unpacked again, and the PNGs' pixels compared with the expected colours.
// Export writes out.bin and index.xml, Unpack reads that index and fills the png folder, and
// Unpacked loads one result, so they share the test's folder `dir` and have to run in that order.
// The failure tests damage one of these files or write their own before unpacking, then check the
// message and what is left on disk. The usage cases at the end need no export and use a folder of
// their own.
class CliUnpack : public CliOnSimulator {
protected:
    // a.png 2 × 1 (orange, white), b.png 1 × 2 (two greys of colour).
    QStringList Pictures()
    {
        // The order of the list gives the IDs: a.png becomes picture 0 and b.png picture 1. One is
        // wide and the other tall, so a swap of width and height would show.
        return {Save(dir, "a.png", Picture(2, 1, {kOrange, kWhite}), "PNG"),
                Save(dir, "b.png", Picture(1, 2, {0xFF102030, 0xFFA0B0C0}), "PNG")};
    }
    // export-bin and export-index of `pictures` at `depth`.
    void Export(const QStringList& pictures, const char* depth)
    {
        // Both commands need the same depth, since the size of a picture depends on it: a.png
        // takes 4 bytes at 16 bits and 6 at 24. A failed ASSERT leaves only this helper; the
        // calling test is marked as failed but runs on.
        ASSERT_EQ(RunCli(QStringList{"export-bin", "--depth", depth, "-o", dir.Path("out.bin")} + pictures).exitCode, 0);
        ASSERT_EQ(RunCli(QStringList{"export-index", "--depth", depth, "-o", dir.Path("index.xml")} + pictures).exitCode,
                  0);
    }
    CliRun Unpack(const char* depth, const QString& file, const QStringList& more = {})
    {
        // `more` comes after FILE, so the options in it are also a check that options may follow
        // the file name.
        return RunCli(QStringList{"unpack", "--depth", depth, "--index", dir.Path("index.xml"), "-o", dir.Path("png"),
                                  file} +
                      more);
    }
    // The pixels of DIR/<id>.png row by row; empty when it is missing.
    std::vector<QRgb> Unpacked(const char* id) const
    {
        // A file that cannot be loaded gives a null image of height 0, and the loops below do not
        // run. For an opaque picture pixel() sets alpha to FF, which is why the expected colours
        // begin with it.
        const QImage image(dir.Path(QStringLiteral("png/%1.png").arg(QLatin1String(id))));
        std::vector<QRgb> pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels.push_back(image.pixel(x, y));
        return pixels;
    }
};

// The fixtures' colours as the module shows them at 16 bits: each channel's
// kept bits replicated into the low ones.
//   FF8040 -> 31, 32, 8 -> FF 82 42;   102030 -> 2, 8, 6 -> 10 20 31;
//   A0B0C0 -> 20, 44, 24 -> A5 B2 C6.
const std::vector<QRgb> kA16{0xFFFF8242, 0xFFFFFFFF};
// Red A0 keeps its top five bits, 10100, and the first three of them fill the low end: 10100101 is
// A5. Green B0 keeps six, 101100, and repeats two: 10110010 is B2.
const std::vector<QRgb> kB16{0xFF102031, 0xFFA5B2C6};

TEST_F(CliUnpack, GivesBackTheExpandedPixelsOfAnExport)
{
    const QStringList pictures = Pictures();
    Export(pictures, "16");
    const CliRun sixteen = Unpack("16", dir.Path("out.bin"));
    EXPECT_EQ(sixteen.exitCode, 0) << sixteen.err.constData();
    EXPECT_EQ(Unpacked("0"), kA16);
    EXPECT_EQ(Unpacked("1"), kB16);
    // The whole listing is compared, so a leftover work file with a visible name would fail the
    // test too.
    EXPECT_EQ(QDir(dir.Path("png")).entryList(QDir::Files), (QStringList{"0.png", "1.png"}));

    // At 24 bits the pixels come back as they are.
    Export(pictures, "24");
    // This run writes into the folder the 16-bit run has filled, so it also shows that PNGs
    // already there are replaced.
    const CliRun twentyFour = Unpack("24", dir.Path("out.bin"));
    EXPECT_EQ(twentyFour.exitCode, 0) << twentyFour.err.constData();
    EXPECT_EQ(Unpacked("0"), (std::vector<QRgb>{kOrange, kWhite}));
    EXPECT_EQ(Unpacked("1"), (std::vector<QRgb>{0xFF102030, 0xFFA0B0C0}));
}

// A FIFO (a shell's "<(...)") is read to its writer's end, as the file and
// as the index; it cannot seek.
TEST_F(CliUnpack, ReadsTheFileAndTheIndexFromFifos)
{
    Export(Pictures(), "16");
    const auto feed = [](const QString& fifo, const QByteArray& bytes) {
        // The FIFO is made on the calling thread, so its name exists before the command starts.
        // EXPECT is used because the lambda returns a value, which ASSERT does not allow.
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opening a FIFO for writing waits for a reader, so each writer has its own thread; here
        // on the test's thread it would block before the command is started. Two threads also
        // leave the command free to open the two inputs in either order. The QFile closes at the
        // end of the thread, which gives the reader its end of file.
        return std::thread([fifo, bytes] {
            QFile f(fifo);
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        });
    };
    std::thread data = feed(dir.Path("data.fifo"), TempDir::Read(dir.Path("out.bin")));
    std::thread index = feed(dir.Path("index.fifo"), TempDir::Read(dir.Path("index.xml")));
    const CliRun run = RunCli(QStringList{"unpack", "--depth", "16", "--index", dir.Path("index.fifo"), "-o",
                                          dir.Path("png"), dir.Path("data.fifo")});
    // Both threads are joined before the checks, because destroying a std::thread that is still
    // joinable ends the whole test program.
    data.join();
    index.join();
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(Unpacked("0"), kA16);
    EXPECT_EQ(Unpacked("1"), kB16);
}

TEST_F(CliUnpack, ReadsBigEndianPixelsWhenTold)
{
    Export(Pictures(), "16");
    // The export with its byte pairs swapped, as a big-endian export holds them.
    QByteArray big = TempDir::Read(dir.Path("out.bin"));
    // Orange, 0xFC08, is stored as 08 FC and becomes FC 08. The condition leaves an unpaired last
    // byte alone; here 8 bytes make four pairs.
    for (qsizetype i = 0; i + 1 < big.size(); i += 2)
        std::swap(big[i], big[i + 1]);
    const QString file = dir.Write("big.bin", big);
    const CliRun run = Unpack("16", file, {"--byte-order", "big"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(Unpacked("0"), kA16);
    EXPECT_EQ(Unpacked("1"), kB16);
    // Read low byte first, orange 0x08FC: 1, 7, 28 -> 08 1C E7.
    ASSERT_EQ(Unpack("16", file).exitCode, 0);
    // Run without the option, this shows that low byte first is the default and that a wrong order
    // gives other colours rather than an error.
    EXPECT_EQ(Unpacked("0").front(), 0xFF081CE7u);
}

TEST_F(CliUnpack, FlashImageOfADownloadHoldsThePicturesAtTheirModuleAddresses)
{
    const QStringList pictures = Pictures();
    // Dithering is turned off because it would change the 16-bit values, and the comparison with
    // kA16 and kB16 needs the plain reduction. The download writes the index that Unpack reads
    // afterwards.
    const CliRun download = RunOnSimulator(QStringList{"download-pictures", "--depth", "16", "--dither", "none",
                                                       "--index", dir.Path("index.xml")} +
                                           pictures);
    ASSERT_EQ(download.exitCode, 0) << download.err.constData();
    // With --flash a picture is looked up at its address in the module, base included; without it,
    // at its offset from the start of the file.
    const CliRun run = Unpack("16", dir.Path("flash.img"), {"--flash"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(Unpacked("0"), kA16);
    EXPECT_EQ(Unpacked("1"), kB16);
    // Without --flash the file's start is taken for the pictures' base.
    ASSERT_EQ(Unpack("16", dir.Path("flash.img")).exitCode, 0);
    // A forgotten --flash still ends with exit code 0: the zero bytes at the start of the image
    // are read as two black pixels.
    EXPECT_EQ(Unpacked("0"), (std::vector<QRgb>{0xFF000000, 0xFF000000}));
}

TEST_F(CliUnpack, APictureThatCannotBeReadIsSkippedWithAWarning)
{
    const QStringList pictures = Pictures();
    // The unreadable file sits in the middle and keeps its ID, so the pictures after it are not
    // renumbered: b.png is 2 here, not 1.
    Export({pictures[0], dir.Write("broken.png", NotAPicture()), pictures[1]}, "16");
    const CliRun run = Unpack("16", dir.Path("out.bin"));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.contains("warning: picture 1 is 0 x 0 pixels; no PNG written")) << run.err.constData();
    EXPECT_EQ(Unpacked("0"), kA16);
    EXPECT_EQ(Unpacked("2"), kB16);
    EXPECT_EQ(QDir(dir.Path("png")).entryList(QDir::Files), (QStringList{"0.png", "2.png"}));
}

TEST_F(CliUnpack, APicturePastTheEndFailsAndKeepsThePicturesBefore)
{
    Export(Pictures(), "16");
    // a takes bytes 0-3, b 4-7: one byte short.
    const QString file = dir.Write("short.bin", TempDir::Read(dir.Path("out.bin")).left(7));
    // Picture 1 needs 1 × 2 pixels of 2 bytes, 4 bytes from offset 4, so it ends at 8 while the
    // file has 7. Picture 0 ends at 4 and is still written.
    const CliRun run = Unpack("16", file);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("picture 1 (1 x 2) in " + file.toUtf8() +
                                 ": its 4 bytes at 0X00000004 reach past the end of the file (7 bytes)"))
        << run.err.constData();
    EXPECT_EQ(Unpacked("0"), kA16);
    EXPECT_FALSE(QFile::exists(dir.Path("png/1.png")));
}

TEST_F(CliUnpack, AnIndexThatCannotBeReadFailsAndKeepsWhatWasWritten)
{
    // A bad second line: nothing of the index is used, the folder is untouched.
    Export(Pictures(), "16");
    // A good run first puts both PNGs in place, so that the checks after the failed one can show
    // they are still there.
    ASSERT_EQ(Unpack("16", dir.Path("out.bin")).exitCode, 0);
    QByteArray index = TempDir::Read(dir.Path("index.xml"));
    // Only b.png is 1 wide, so the replacement touches the second entry alone and the first stays
    // valid.
    index.replace("Width=\"1\"", "Width=\"one\"");
    dir.Write("index.xml", index);
    const CliRun run = Unpack("16", dir.Path("out.bin"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("cannot read the picture index " + dir.Path("index.xml").toUtf8() +
                                 ": Image 1 has a bad Width \"one\""))
        << run.err.constData();
    EXPECT_EQ(Unpacked("0"), kA16);
    EXPECT_EQ(Unpacked("1"), kB16);

    // Cut off inside a tag, so here the XML parser fails, not the check of an attribute's value.
    dir.Write("index.xml", "<Images BaseAddress=\"0X00B00000\"><Image");
    const CliRun broken = Unpack("16", dir.Path("out.bin"));
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains("not well-formed XML")) << broken.err.constData();
}

TEST_F(CliUnpack, ALinkAtThePngsNameIsReplacedNotWrittenThrough)
{
    Export(Pictures(), "16");
    ASSERT_TRUE(QDir().mkpath(dir.Path("png")));
    const QString elsewhere = dir.Write("elsewhere.txt", "not a picture of the unpack");
    ASSERT_TRUE(QFile::link(elsewhere, dir.Path("png/0.png")));
    const CliRun run = Unpack("16", dir.Path("out.bin"));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The link has to be looked at itself: Unpacked follows links, so its pixels would also be
    // right if the PNG had been written through to the other file.
    EXPECT_FALSE(QFileInfo(dir.Path("png/0.png")).isSymLink());
    EXPECT_EQ(Unpacked("0"), kA16);
    EXPECT_EQ(TempDir::Read(elsewhere), QByteArray("not a picture of the unpack"));
}

TEST_F(CliUnpack, EachPngArrivesWholeUnderItsName)
{
    // A PNG written in place shows as a change of the name's file; one put
    // in place when complete arrives by rename.
    Export(Pictures(), "16");
    ASSERT_TRUE(QDir().mkpath(dir.Path("png")));
    // With a file already under this name, a write in place would be reported as a change of
    // 0.png. 1.png does not exist yet and covers a new name.
    dir.Write("png/0.png", "the previous 0.png");
    // Non-blocking, so that the read loop below ends when the queue is empty instead of waiting
    // for another event.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watch is set after the test's own write to the folder, which would otherwise count as a
    // change, and before the command starts. The kernel queues the events until they are read.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir.Path("png")).constData(), IN_MODIFY | IN_MOVED_TO), 0);
    ASSERT_EQ(Unpack("16", dir.Path("out.bin")).exitCode, 0);
    QStringList modified, arrived;
    // Aligned because the bytes are read as inotify_event structures in place.
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            (event->mask & IN_MODIFY ? modified : arrived) << QString::fromLocal8Bit(event->name);
            // Events vary in length: the header is followed by `len` bytes of padded name. A step
            // of the header's size alone would land inside the name.
            p += sizeof(inotify_event) + event->len;
        }
    ::close(watch);
    EXPECT_FALSE(modified.contains("0.png")) << modified.join(' ').toStdString();
    EXPECT_FALSE(modified.contains("1.png")) << modified.join(' ').toStdString();
    // The exact list shows that each PNG was renamed into place once, in the order of the IDs.
    EXPECT_EQ(arrived, (QStringList{"0.png", "1.png"}));
    EXPECT_EQ(Unpacked("0"), kA16);
}

TEST_F(CliUnpack, AnIndexListingAnIdTwiceIsRefusedBeforeAnyPng)
{
    Export(Pictures(), "16");
    QByteArray index = TempDir::Read(dir.Path("index.xml"));
    index.replace("ID=\"1\"", "ID=\"0\"");
    dir.Write("index.xml", index);
    const CliRun run = Unpack("16", dir.Path("out.bin"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("lists the ID 0 more than once")) << run.err.constData();
    EXPECT_TRUE(run.err.contains("no PNG was written")) << run.err.constData();
    // The repeated ID is in the second entry, so a check made entry by entry while writing would
    // already have left 0.png behind.
    EXPECT_FALSE(QFile::exists(dir.Path("png/0.png")));
}

// A PNG that would take the place of an input of the unpack.
struct InputCase {
    // Becomes part of the test's name, so only letters, digits and underscores fit.
    const char* name;
    const char* indexName;  // where the index is, in the test's folder
    const char* fileName;   // where FILE is
    const char* message;
};

// gtest finds this overload through the type of its argument, so it has to stay in the same
// namespace as InputCase.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because the fixture already brings gtest's Test base; TestWithParam
// would add a second one.
class CliUnpackIntoAnInput : public CliUnpack, public ::testing::WithParamInterface<InputCase> {};

TEST_P(CliUnpackIntoAnInput, IsRefusedAndTheInputKept)
{
    const InputCase& c = GetParam();
    Export(Pictures(), "16");
    ASSERT_TRUE(QDir().mkpath(dir.Path("png")));
    // Only a file whose name differs is moved: QFile::rename fails when the target exists, and a
    // file's own name does.
    for (const auto& [from, to] : {std::pair{"index.xml", c.indexName}, std::pair{"out.bin", c.fileName}})
        if (QLatin1String(from) != QLatin1String(to)) {
            ASSERT_TRUE(QFile::rename(dir.Path(from), dir.Path(to)));
        }
    // Both inputs are read after the move and before the run, so the comparison at the end covers
    // just what the command did.
    const QByteArray index = TempDir::Read(dir.Path(c.indexName));
    const QByteArray file = TempDir::Read(dir.Path(c.fileName));
    const CliRun run = RunCli({"unpack", "--depth", "16", "--index", dir.Path(c.indexName), "-o", dir.Path("png"),
                               dir.Path(c.fileName)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
    EXPECT_EQ(TempDir::Read(dir.Path(c.indexName)), index);
    EXPECT_EQ(TempDir::Read(dir.Path(c.fileName)), file);
}

// The first case puts the index where picture 1 would go, the second puts the binary file where
// picture 0 would go.
INSTANTIATE_TEST_SUITE_P(Inputs, CliUnpackIntoAnInput,
                         ::testing::Values(InputCase{"Index", "png/1.png", "out.bin", "it is the picture index"},
                                           InputCase{"File", "index.xml", "png/0.png", "it is the FILE to unpack"}),
                         CaseName());

TEST_F(CliUnpack, SizesWhoseByteCountOverflowsAreRefusedWithoutWrappedCounts)
{
    // 4294967295² × 3 needs more than 64 bits; wrapped, it would be a small count.
    dir.Write("index.xml", "<Images BaseAddress=\"0X00B00000\">\r\n<Image ID=\"0\" RelativePath=\"a.png\" "
                           "Width=\"4294967295\" Height=\"4294967295\" OffsetAddress=\"0X00000000\"/>\r\n</Images>");
    dir.Write("out.bin", QByteArray(64, '\0'));
    const CliRun run = Unpack("24", dir.Path("out.bin"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("4294967295 x 4294967295 pixels of 3 bytes are more bytes than 64 bits can count"))
        << run.err.constData();
    // The product is 3 × 2^64 − 3 × 2^33 + 3; kept to 64 bits, that is 2^64 − 25769803776 + 3, the
    // number looked for here.
    EXPECT_FALSE(run.err.contains("18446744047939747843")) << "the wrapped count";
    EXPECT_FALSE(QFile::exists(dir.Path("png/0.png")));
}

#if !defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves far more address space than the limit below allows, so the test is
// left out of such builds.
TEST_F(CliUnpack, MemoryStaysBoundedWhateverTheDeclaredSize)
{
    // 10240 × 10240 at 16 bits over a sparse file: 400 MiB as an image in
    // memory, beyond the limit; read and written in bands, it fits.
    constexpr qint64 kSide = 10240;
    dir.Write("index.xml", QStringLiteral("<Images BaseAddress=\"0X00B00000\">\r\n<Image ID=\"0\" RelativePath=\"a.png\" "
                                          "Width=\"%1\" Height=\"%1\" OffsetAddress=\"0X00000000\"/>\r\n</Images>")
                               .arg(kSide)
                               .toUtf8());
    QFile sparse(dir.Path("out.bin"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // Growing the file without writing leaves a hole that reads as zeros: 10240 × 10240 × 2 bytes
    // are 200 MiB in length but take next to no disk space.
    ASSERT_TRUE(sparse.resize(kSide * kSide * 2));
    sparse.close();
    QProcess cli;
    // The modifier runs in the child before the program is loaded, so the limit binds the command
    // and not the test.
    cli.setChildProcessModifier([] {
        // 320 << 20 is 320 MiB of address space, libraries included, as soft and hard limit alike.
        // That is below the 400 MiB the whole image would need.
        const rlimit limit{320ul << 20, 320ul << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    cli.start(QStringLiteral(LUMIQ_CLI_PATH), {"unpack", "--depth", "16", "--index", dir.Path("index.xml"), "-o",
                                               dir.Path("png"), dir.Path("out.bin")});
    ASSERT_TRUE(cli.waitForFinished(240000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    // The size comes from the PNG's header, so the test does not decode the full image itself.
    QImageReader png(dir.Path("png/0.png"));
    EXPECT_EQ(png.size(), QSize(kSide, kSide));
}
#endif

struct UsageCase {
    const char* name;
    QStringList args;  // after "unpack"; "DIR" and "FILE" become paths
    int exitCode;
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

// Needs neither simulator nor exported pictures, so it does not build on CliUnpack.
class CliUnpackUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUnpackUsage, FailsWithAClearMessage)
{
    TempDir dir;
    // The file and the index both exist, and the index is valid but lists no pictures, so a case
    // fails for the reason it is named after and not for a missing input.
    const QString file = dir.Write("out.bin", "");
    const QString index = dir.Write("index.xml", "<Images BaseAddress=\"0X00B00000\"/>");
    QStringList args{"unpack"};
    // The case list is built before a test's folder exists, so it holds placeholder words. Only a
    // whole argument is replaced, INDEX included; a path such as /nonexistent/out.bin passes
    // unchanged.
    for (const QString& a : GetParam().args)
        args << (a == "DIR" ? dir.Path("png") : a == "FILE" ? file : a == "INDEX" ? index : a);
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.constData();
}

// Mistakes in the arguments expect exit code 2 and inputs that cannot be read expect 1. The two
// Missing cases each name one absent path and keep the other input in place, so the message has to
// name the right one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUnpackUsage,
    ::testing::Values(
        UsageCase{"NoDepth", {"--index", "INDEX", "-o", "DIR", "FILE"}, 2, "--depth is required"},
        UsageCase{"BadDepth", {"--depth", "32", "--index", "INDEX", "-o", "DIR", "FILE"}, 2, "--depth is 16 or 24"},
        UsageCase{"BadByteOrder", {"--depth", "16", "--byte-order", "high", "--index", "INDEX", "-o", "DIR", "FILE"}, 2,
                  "--byte-order is little or big, not high"},
        UsageCase{"NoIndex", {"--depth", "16", "-o", "DIR", "FILE"}, 2, "no picture index given"},
        UsageCase{"NoOutput", {"--depth", "16", "--index", "INDEX", "FILE"}, 2, "no output folder given"},
        UsageCase{"NoFile", {"--depth", "16", "--index", "INDEX", "-o", "DIR"}, 2, "takes one FILE, not 0"},
        UsageCase{"TwoFiles", {"--depth", "16", "--index", "INDEX", "-o", "DIR", "FILE", "FILE"}, 2,
                  "takes one FILE, not 2"},
        UsageCase{"Dither", {"--depth", "16", "--dither", "none", "--index", "INDEX", "-o", "DIR", "FILE"}, 2,
                  "unknown option --dither"},
        UsageCase{"MissingIndex", {"--depth", "16", "--index", "/nonexistent/index.xml", "-o", "DIR", "FILE"}, 1,
                  "cannot read the picture index /nonexistent/index.xml"},
        UsageCase{"MissingFile", {"--depth", "16", "--index", "INDEX", "-o", "DIR", "/nonexistent/out.bin"}, 1,
                  "cannot read /nonexistent/out.bin"}),
    CaseName());

}  // namespace
