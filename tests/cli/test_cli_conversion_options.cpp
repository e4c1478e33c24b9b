// The conversion options of the picture commands on the command line: bad
// values are usage errors, the defaults given by name change nothing.
#include "tests/cli/cli_runner.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

struct OptionCase {
    const char* name;
    QStringList args;  // "OUT" becomes a writable path, "PIC" a picture
    const char* message;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class CliConversionOptionError : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CliConversionOptionError, IsAUsageError)
{
    TempDir dir;
    const QString pic = Save(dir, "one.png", Picture(1, 1, {kOrange}), "PNG");
    QStringList args;
    for (const QString& a : GetParam().args)
        args << (a == "OUT" ? dir.Path("out") : a == "PIC" ? pic : a);
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.constData();
    EXPECT_TRUE(run.err.contains("Usage: lumiq-cli " + args.first().toUtf8())) << run.err.constData();
    EXPECT_FALSE(QFile::exists(dir.Path("out")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliConversionOptionError,
    ::testing::Values(
        OptionCase{"BinDither", {"export-bin", "--dither", "fast", "-o", "OUT", "PIC"},
                   "--dither is none, diffusion or ordered, not fast"},
        OptionCase{"HeaderDitherCase", {"export-header", "--dither=Ordered", "-o", "OUT", "PIC"}, "not Ordered"},
        OptionCase{"DownloadDither", {"download-pictures", "--depth", "16", "--dither", "", "PIC"},
                   "--dither is none, diffusion or ordered, not"},
        OptionCase{"BinBackgroundShort", {"export-bin", "--background", "FFF", "-o", "OUT", "PIC"},
                   "--background is a colour as six hex digits RRGGBB, not FFF"},
        OptionCase{"HeaderBackgroundHash", {"export-header", "--background", "#FFFFFF", "-o", "OUT", "PIC"},
                   "not #FFFFFF"},
        OptionCase{"DownloadBackgroundNotHex", {"download-pictures", "--depth", "16", "--background", "12345G", "PIC"},
                   "not 12345G"},
        OptionCase{"BinByteOrder", {"export-bin", "--byte-order", "middle", "-o", "OUT", "PIC"},
                   "--byte-order is little or big, not middle"},
        OptionCase{"HeaderByteOrderCase", {"export-header", "--byte-order", "BIG", "-o", "OUT", "PIC"}, "not BIG"},
        // The module takes little-endian pixels only.
        OptionCase{"DownloadByteOrder", {"download-pictures", "--depth", "16", "--byte-order", "big", "PIC"},
                   "unknown option --byte-order"},
        // The index lists sizes, which no option changes.
        OptionCase{"IndexDither", {"export-index", "--dither", "ordered", "-o", "OUT", "PIC"}, "unknown option --dither"},
        OptionCase{"IndexBackground", {"export-index", "--background", "000000", "-o", "OUT", "PIC"},
                   "unknown option --background"},
        OptionCase{"MissingValue", {"export-bin", "-o", "OUT", "PIC", "--dither"}, "--dither needs a value"}),
    CaseName());

TEST(CliConversionOptions, TheDefaultsByNameChangeNoByte)
{
    TempDir dir;
    const QString pic = Save(dir, "two.png", Picture(2, 1, {kOrange, kWhite}), "PNG");
    const QString out = dir.Path("out.bin");
    const CliRun run = RunCli({"export-bin", "--dither", "none", "--byte-order", "little", "-o", out, pic});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(TempDir::Read(out), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
    const QString header = dir.Path("out.h");
    const CliRun headerRun = RunCli({"export-header", "--dither=none", "--byte-order=little", "-o", header, pic});
    EXPECT_EQ(headerRun.exitCode, 0) << headerRun.err.constData();
    const QString plain = dir.Path("plain.h");
    ASSERT_EQ(RunCli({"export-header", "-o", plain, pic}).exitCode, 0);
    EXPECT_EQ(TempDir::Read(header), TempDir::Read(plain));
    EXPECT_TRUE(TempDir::Read(header).contains("0x08,0xfc,\r\n0xff,0xff,\r\n")) << TempDir::Read(header).constData();
}

}  // namespace
