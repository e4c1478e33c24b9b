// SPDX-License-Identifier: MIT
// The desktop entry and the metainfo (as the build fills it in) pass their
// validators, name each other and the icon the theme gets, and the window
// shows that same icon.
#include "app/app_icon.h"
#include "tests/package/program_run.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kDesktopEntry = QStringLiteral(LUMIQ_SOURCE_DIR "/res/org.lumiq.lumiq.desktop");
const QString kMetainfo = QStringLiteral(LUMIQ_METAINFO);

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
    const ProgramRun run = RunProgram(QStringLiteral("appstreamcli"),
                                      {QStringLiteral("validate"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"), kMetainfo});
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    // Errors, warnings, infos and pedantic notes are all reported as
    // "X: id:line: tag".
    const QRegularExpression finding(QStringLiteral("^[EWIP]: "), QRegularExpression::MultilineOption);
    EXPECT_FALSE(finding.match(QString::fromUtf8(run.out + run.err)).hasMatch()) << run.out.constData();
}

TEST(DesktopFiles, MetainfoNamesTheDesktopEntryAndTheDesktopEntryTheIcon)
{
    QFile metainfo(kMetainfo);
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    const QByteArray text = metainfo.readAll();
    EXPECT_TRUE(text.contains("<id>org.lumiq.lumiq</id>"));
    EXPECT_TRUE(text.contains("<launchable type=\"desktop-id\">org.lumiq.lumiq.desktop</launchable>"));
    // The name the icon is installed under (share/icons/hicolor/*/apps/lumiq.*).
    EXPECT_EQ(DesktopValue(QStringLiteral("Icon")), QStringLiteral("lumiq"));
    EXPECT_EQ(DesktopValue(QStringLiteral("Exec")), QStringLiteral("lumiq %F"));
}

TEST(DesktopFiles, MetainfoNamesTheLicenceTheReleaseAndThePrograms)
{
    QFile metainfo(kMetainfo);
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    const QByteArray text = metainfo.readAll();
    for (const char* element : {"<project_license>MIT</project_license>", "<metadata_license>MIT</metadata_license>",
                                "<developer_name>The Lumiq developers</developer_name>", "<content_rating type=\"oars-1.1\"/>",
                                "<binary>lumiq</binary>", "<binary>lumiq-cli</binary>", "<binary>lumiq-sim-serial</binary>"})
        EXPECT_TRUE(text.contains(element)) << element;
    // The release of this build, on a date.
    static const QRegularExpression release(QStringLiteral(R"re(<release version="([^"]+)" date="(\d{4}-\d\d-\d\d)">)re"));
    const QRegularExpressionMatch m = release.match(QString::fromUtf8(text));
    ASSERT_TRUE(m.hasMatch()) << text.constData();
    EXPECT_EQ(m.captured(1), QStringLiteral(LUMIQ_VERSION));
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
