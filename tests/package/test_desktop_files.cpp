// SPDX-License-Identifier: MIT
// The desktop entry and the metainfo pass their validators, name the icon the
// theme gets, and the window shows that same icon.
#include "app/app_icon.h"
#include "tests/package/program_run.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kDesktopEntry = QStringLiteral(LUMIQ_SOURCE_DIR "/res/lumiq.desktop");
const QString kMetainfo = QStringLiteral(LUMIQ_SOURCE_DIR "/res/org.lumiq.lumiq.metainfo.xml");

QString DesktopValue(const QString& key)
{
    QFile file(kDesktopEntry);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression line(QStringLiteral("^") + key + QStringLiteral("=(.*)$"), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file.readAll())).captured(1);
}

}  // namespace

TEST(DesktopFiles, DesktopEntryValidatesWithoutAHint)
{
    if (!HaveProgram(QStringLiteral("desktop-file-validate")))
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/install-deps installs it)";
    const ProgramRun run = RunProgram(QStringLiteral("desktop-file-validate"), {kDesktopEntry});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out + run.err, QByteArray());
}

TEST(DesktopFiles, MetainfoValidates)
{
    if (!HaveProgram(QStringLiteral("appstreamcli")))
        GTEST_SKIP() << "appstreamcli is not installed (scripts/install-deps installs it)";
    const ProgramRun run = RunProgram(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), kMetainfo});
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    // Errors, warnings and infos are all reported as "X: id:line: tag".
    const QRegularExpression finding(QStringLiteral("^[EWI]: "), QRegularExpression::MultilineOption);
    EXPECT_FALSE(finding.match(QString::fromUtf8(run.out + run.err)).hasMatch()) << run.out.constData();
}

TEST(DesktopFiles, MetainfoNamesTheDesktopEntryAndTheDesktopEntryTheIcon)
{
    QFile metainfo(kMetainfo);
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(metainfo.readAll().contains("<launchable type=\"desktop-id\">lumiq.desktop</launchable>"));
    // The name the icon is installed under (share/icons/hicolor/*/apps/lumiq.*).
    EXPECT_EQ(DesktopValue(QStringLiteral("Icon")), QStringLiteral("lumiq"));
    EXPECT_EQ(DesktopValue(QStringLiteral("Exec")), QStringLiteral("lumiq %F"));
}

TEST(DesktopFiles, WindowIconIsTheThemeIcon)
{
    const QIcon icon = AppIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    for (int side : {48, 256}) {
        const QImage installed(QStringLiteral(LUMIQ_ICON_DIR "/%1.png").arg(side));
        ASSERT_FALSE(installed.isNull()) << side;
        const QImage shown = icon.pixmap(QSize(side, side)).toImage();
        // A pixmap holds premultiplied pixels; compare in that form.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  installed.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << side;
    }
    // Drawn, not blank: the corners are the board's, the middle the picture's.
    const QImage big = icon.pixmap(QSize(256, 256)).toImage();
    EXPECT_GT(qAlpha(big.pixel(128, 128)), 200);
    EXPECT_NE(big.pixel(128, 128), big.pixel(20, 128));
}
