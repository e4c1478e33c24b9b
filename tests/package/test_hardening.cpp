// SPDX-License-Identifier: MIT
// The programs and the simulated module, as built, carry Debian's hardening:
// position-independent, relocations read-only and bound at start, the stack
// protector and the checking forms of the C library's calls linked in.
#include "tests/package/program_run.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QStringList kFiles = QStringLiteral(LUMIQ_HARDENED_FILES).split(u':');

QString ReadElf(const QString& option, const QString& path)
{
    const ProgramRun run = RunProgram(QStringLiteral("readelf"), {QStringLiteral("-W"), option, path});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(path) << ": " << run.err.constData();
    return QString::fromUtf8(run.out);
}

}  // namespace

TEST(Hardening, CoversEveryProgramAndTheSimulatedModule) { EXPECT_EQ(kFiles.size(), 4); }

TEST(Hardening, PositionIndependent)
{
    for (const QString& path : kFiles)
        EXPECT_TRUE(ReadElf(QStringLiteral("-h"), path).contains(QRegularExpression(QStringLiteral(R"(Type:\s+DYN )"))))
            << qPrintable(path);
}

TEST(Hardening, RelocationsReadOnlyAndBoundAtStart)
{
    for (const QString& path : kFiles) {
        EXPECT_TRUE(ReadElf(QStringLiteral("-l"), path).contains(QLatin1String("GNU_RELRO"))) << qPrintable(path);
        // "0x...1e (FLAGS)  BIND_NOW"
        EXPECT_TRUE(ReadElf(QStringLiteral("-d"), path).contains(QRegularExpression(QStringLiteral(R"(\(FLAGS\)\s+.*BIND_NOW)"))))
            << qPrintable(path);
    }
}

TEST(Hardening, StackProtectorAndFortifiedCalls)
{
    // The formatted output calls are linked in their checking form only
    // ("__printf_chk@GLIBC_2.3.4", never "printf@GLIBC_2.2.5").
    static const QRegularExpression fortified(QStringLiteral(R"(\s__\w+_chk@)"));
    static const QRegularExpression plain(QStringLiteral(R"(\s(v?s?n?printf|v?fprintf|v?dprintf)@)"));
    for (const QString& path : kFiles) {
        const QString symbols = ReadElf(QStringLiteral("--dyn-syms"), path);
        EXPECT_TRUE(symbols.contains(QLatin1String(" __stack_chk_fail@"))) << qPrintable(path);
        EXPECT_FALSE(plain.match(symbols).hasMatch()) << qPrintable(path) << ": " << qPrintable(plain.match(symbols).captured(0));
        EXPECT_TRUE(fortified.match(symbols).hasMatch()) << qPrintable(path);
    }
}
