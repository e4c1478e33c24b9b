// SPDX-License-Identifier: MIT
// The Debian package that the build makes (written by the ctest step that
// runs cpack before these tests into LUMIQ_DEB_DIR): its files, its control
// fields, dependencies that come from what its binaries link and the ones
// they do not show, its copyright file and changelog, and lintian's verdict.
#include "tests/common/temp_dir.h"
#include "tests/package/program_run.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Examines a built .deb with the system's own tools: dpkg-deb reads its fields and file list and
// unpacks it, readelf and dpkg tie its binaries to the packages that own their libraries, and
// lintian judges it as a whole. DebPath finds the file by version and by this machine's
// architecture, and Field and the unpacking go through it. The DebPackage tests work on the
// archive itself. The DebPackageContents tests share one unpacked copy, made before the first of
// them, so none may change it.
QString Architecture() { return QString::fromUtf8(RunProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).out.trimmed()); }

// On an amd64 machine the name ends in "_amd64.deb". dpkg is asked again on each call.
QString DebPath()
{
    return QStringLiteral(LUMIQ_DEB_DIR "/lumiq_%1_%2.deb").arg(QStringLiteral(LUMIQ_VERSION), Architecture());
}

// The value of one control field without its final newline. The exit code is not looked at: a run
// that prints nothing gives an empty string, which the callers' comparisons then report.
QString Field(const QString& name)
{
    return QString::fromUtf8(RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), DebPath(), name}).out.trimmed());
}

// The package unpacked once for the tests that look inside it.
class DebPackageContents : public ::testing::Test {
protected:
    // "-x" unpacks the installed files into "root", and "-e" the control files and maintainer
    // scripts into "control". The second runs only if the first succeeded. The outcome is kept in
    // s_ok, which SetUp turns into a failure of each test, so that none goes on with a tree that
    // is only partly there.
    static void SetUpTestSuite()
    {
        s_dir = new TempDir;
        s_root = s_dir->Path(QStringLiteral("root"));
        s_ok = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), DebPath(), s_root}).exitCode == 0 &&
               RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-e"), DebPath(), s_dir->Path(QStringLiteral("control"))})
                       .exitCode == 0;
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_ok) << "cannot unpack " << qPrintable(DebPath()); }

    // Reads through s_dir, so it can be called only between SetUpTestSuite and TearDownTestSuite.
    static QString Control(const QString& name) { return s_dir->Path(QStringLiteral("control/") + name); }

    // Static because gtest makes a new fixture object for each test, while the unpacked tree has
    // to outlive them all. The suite owns s_dir and deletes it in TearDownTestSuite.
    static inline TempDir* s_dir = nullptr;
    static inline QString s_root;
    static inline bool s_ok = false;
};

}  // namespace

TEST(DebPackage, IsNamedByVersionAndArchitecture)
{
    ASSERT_TRUE(QFile::exists(DebPath())) << qPrintable(DebPath());
    EXPECT_EQ(Field(QStringLiteral("Package")), QStringLiteral("lumiq"));
    EXPECT_EQ(Field(QStringLiteral("Version")), QStringLiteral(LUMIQ_VERSION));
    EXPECT_EQ(Field(QStringLiteral("Architecture")), Architecture());
    EXPECT_EQ(Field(QStringLiteral("Maintainer")), QStringLiteral("Lumiq developers <maintainers@lumiq.org>"));
    EXPECT_TRUE(Field(QStringLiteral("Description")).contains(u'\n')) << "a summary and a long description";
}

TEST(DebPackage, HoldsTheProgramsTheSimulatedModuleAndTheDesktopFiles)
{
    // Maps each path to its mode as dpkg-deb prints it. The programs have the execute bit; the
    // module is a shared library, which is loaded and not run, and has plain file permissions like
    // the data files.
    QMap<QString, QString> expected{
        {QStringLiteral("./usr/bin/lumiq"), QStringLiteral("-rwxr-xr-x")},
        {QStringLiteral("./usr/bin/lumiq-cli"), QStringLiteral("-rwxr-xr-x")},
        {QStringLiteral("./usr/bin/lumiq-sim-serial"), QStringLiteral("-rwxr-xr-x")},
        {QStringLiteral("./usr/lib/lumiq/liblumiq-sim-usb.so"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/lib/udev/rules.d/60-lumiq.rules"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/applications/org.lumiq.lumiq.desktop"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/metainfo/org.lumiq.lumiq.metainfo.xml"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/icons/hicolor/scalable/apps/lumiq.svg"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/man/man1/lumiq.1.gz"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/man/man1/lumiq-cli.1.gz"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/man/man1/lumiq-sim-serial.1.gz"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/bash-completion/completions/lumiq"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/bash-completion/completions/lumiq-cli"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/doc/lumiq/copyright"), QStringLiteral("-rw-r--r--")},
        {QStringLiteral("./usr/share/doc/lumiq/changelog.gz"), QStringLiteral("-rw-r--r--")},
    };
    // arg() replaces both "%1", so 16 gives "16x16".
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        expected.insert(QStringLiteral("./usr/share/icons/hicolor/%1x%1/apps/lumiq.png").arg(side), QStringLiteral("-rw-r--r--"));
    const ProgramRun list = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), DebPath()});
    ASSERT_EQ(list.exitCode, 0) << list.err.constData();
    // "-rwxr-xr-x root/root  404496 2026-01-01 12:00 ./usr/bin/lumiq"
    QMap<QString, QString> files;
    for (const QString& line : QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts)) {
        // The size column is padded with spaces, hence the skipping of empty parts. That leaves
        // mode, owner, size, date, time and path, six fields with the path at index 5.
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(f.size(), 6) << qPrintable(line);
        EXPECT_EQ(f.at(1), QStringLiteral("root/root")) << qPrintable(line);
        // Directories are checked for their mode here and not recorded, so the expected list need
        // not name them.
        if (f.at(0).startsWith(u'd'))
            EXPECT_EQ(f.at(0), QStringLiteral("drwxr-xr-x")) << qPrintable(line);
        else
            files.insert(f.at(5), f.at(0));
    }
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        EXPECT_TRUE(files.contains(it.key())) << "missing " << qPrintable(it.key());
        // For a missing file the default is the expected mode itself, so the failure is reported
        // once, by the line above, and not a second time as a wrong mode.
        EXPECT_EQ(files.value(it.key(), it.value()), it.value()) << qPrintable(it.key());
    }
    // The other direction: a file that is packaged without being listed above fails too.
    for (const QString& path : files.keys())
        EXPECT_TRUE(expected.contains(path)) << "unexpected " << qPrintable(path);
}

TEST_F(DebPackageContents, DependsOnThePackagesOfTheLibrariesItsBinariesLink)
{
    // Depends as dpkg-shlibdeps writes it: "libc6 (>= 2.34), libgif7 (>= 5.1), ...".
    // Before them, the fonts of the Chinese interface, which no binary links.
    QMap<QString, QString> depends;
    QStringList entries = Field(QStringLiteral("Depends")).split(QLatin1String(", "), Qt::SkipEmptyParts);
    ASSERT_FALSE(entries.isEmpty());
    // Taken off the list, since the checks below demand that a linked library accounts for each
    // remaining entry.
    EXPECT_EQ(entries.takeFirst(), QStringLiteral("fonts-noto-cjk | fonts-wqy-microhei"));
    // "libc6 (>= 2.34)" becomes the key "libc6" with the value "(>= 2.34)".
    for (const QString& entry : entries)
        depends.insert(entry.section(u' ', 0, 0), entry.section(u' ', 1));
    ASSERT_FALSE(depends.isEmpty());

    // The shared libraries each packaged binary needs, and the packages here
    // that own them.
    QSet<QString> owners;
    // Captures the name between the brackets, such as "libc.so.6", from readelf's line for a
    // needed library.
    static const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"));
    // Files that readelf rejects are skipped, so a readelf that failed on every file would leave
    // nothing to check. The count after the loop catches that.
    int binaries = 0;
    for (QDirIterator it(s_root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        // "-d" prints the needed libraries and "-S" the section names for the two checks below;
        // "-W" keeps long lines from being wrapped or cut.
        const ProgramRun dynamic = RunProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-S"), QStringLiteral("-W"), path});
        if (dynamic.exitCode != 0)
            continue;  // not an ELF file
        ++binaries;
        EXPECT_FALSE(dynamic.out.contains(".debug_info")) << qPrintable(path) << " is not stripped";
        EXPECT_FALSE(dynamic.out.contains(" .comment ")) << qPrintable(path) << " keeps its .comment section";
        for (auto m = needed.globalMatch(QString::fromUtf8(dynamic.out)); m.hasNext();) {
            const QString soname = m.next().captured(1);
            // The pattern has to match a whole path, so the library is found in whichever
            // directory it lies, and a longer file name that merely begins with the same text is
            // not.
            const ProgramRun search = RunProgram(QStringLiteral("dpkg"), {QStringLiteral("-S"), QStringLiteral("*/") + soname});
            QSet<QString> candidates;
            // "libqt6core6:amd64: /usr/lib/x86_64-linux-gnu/libQt6Core.so.6", or
            // "a:amd64, b: /path" when several packages have the file.
            for (const QString& line : QString::fromUtf8(search.out).split(u'\n', Qt::SkipEmptyParts))
                if (line.contains(QLatin1String(": /")) && !line.startsWith(QLatin1String("diversion")))
                    for (const QString& package : line.section(QLatin1String(": /"), 0, 0).split(QLatin1String(", ")))
                        candidates.insert(package.section(u':', 0, 0).trimmed());
            ASSERT_FALSE(candidates.isEmpty()) << "no package owns " << qPrintable(soname);
            // Several packages may own a file of this name; it is enough that Depends names one of
            // them.
            bool listed = false;
            for (const QString& package : candidates)
                if (depends.contains(package)) {
                    owners.insert(package);
                    listed = true;
                }
            EXPECT_TRUE(listed) << qPrintable(path) << " needs " << qPrintable(soname) << ", but Depends names none of "
                                << qPrintable(QStringList(candidates.begin(), candidates.end()).join(u' '));
        }
    }
    EXPECT_EQ(binaries, 4) << "lumiq, lumiq-cli, lumiq-sim-serial and the simulated module";
    // The check in reverse: no entry may be left over that no binary needs, and each has to state
    // a minimum version.
    for (auto it = depends.begin(); it != depends.end(); ++it) {
        EXPECT_TRUE(owners.contains(it.key())) << "Depends names " << qPrintable(it.key()) << ", which no packaged binary links";
        EXPECT_TRUE(it.value().startsWith(QLatin1String("(>= "))) << qPrintable(it.key()) << " " << qPrintable(it.value());
    }
    // These names are fixed, unlike the sets compared above, which both come from the package and
    // the machine.
    for (const char* package : {"libc6", "libqt6widgets6", "libusb-0.1-4", "libgif7", "libpugixml1v5"})
        EXPECT_TRUE(depends.contains(QString::fromUtf8(package))) << package;
}

TEST_F(DebPackageContents, RunsTheMaintainerScriptsOfTheSources)
{
    for (const char* name : {"postinst", "postrm"}) {
        const QString packaged = Control(QString::fromUtf8(name));
        EXPECT_EQ(TempDir::Read(packaged), TempDir::Read(QStringLiteral(LUMIQ_SOURCE_DIR "/res/debian/") + QString::fromUtf8(name)))
            << name;
        // dpkg executes these scripts itself, so the right contents are not enough without the
        // execute permission.
        EXPECT_TRUE(QFileInfo(packaged).permissions().testFlag(QFile::ExeOther)) << name;
    }
}

TEST_F(DebPackageContents, ManualPagesAreTheBuiltOnes)
{
    for (const char* page : {"lumiq.1", "lumiq-cli.1"}) {
        // "-c" writes to the standard output, which leaves the compressed page in the shared tree
        // as it was.
        const ProgramRun unzip = RunProgram(
            QStringLiteral("gzip"), {QStringLiteral("-dc"), s_root + QStringLiteral("/usr/share/man/man1/") + QString::fromUtf8(page) + QStringLiteral(".gz")});
        EXPECT_EQ(unzip.exitCode, 0) << page;
        EXPECT_EQ(unzip.out, TempDir::Read(QStringLiteral(LUMIQ_MAN_DIR "/") + QString::fromUtf8(page))) << page;
    }
}

TEST_F(DebPackageContents, InstalledTreeValidates)
{
    // The metainfo with the desktop entry and the icon it finds beside it.
    if (!HaveProgram(QStringLiteral("appstreamcli")))
        GTEST_SKIP() << "appstreamcli is not installed (scripts/install-deps installs it)";
    // "--no-net" keeps the verdict from depending on a network connection and on the servers that
    // the metainfo's links lead to.
    const ProgramRun tree = RunProgram(QStringLiteral("appstreamcli"), {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), s_root});
    EXPECT_EQ(tree.exitCode, 0) << tree.out.constData() << tree.err.constData();
    // With MultilineOption "^" matches at the start of each line. An error, warning or info line
    // anywhere in the report fails the test, even when the exit code is 0.
    EXPECT_FALSE(QString::fromUtf8(tree.out).contains(QRegularExpression(QStringLiteral("^\\s*[EWI]: "), QRegularExpression::MultilineOption)))
        << tree.out.constData();
}

TEST(DebPackage, RecommendsAndSuggestsWhatTheProgramsUseWhenInstalled)
{
    // A comma asks for each package and "|" for any one of them: three recommendations here, but
    // below a single suggestion with five choices.
    EXPECT_EQ(Field(QStringLiteral("Recommends")), QStringLiteral("qt6-translations-l10n, xdg-utils, qt6-wayland"));
    EXPECT_EQ(Field(QStringLiteral("Suggests")), QStringLiteral("kolourpaint | pinta | mtpaint | gimp | krita"));
}

TEST_F(DebPackageContents, CopyrightFileNamesTheLicenceInTheMachineReadableForm)
{
    const QString copyright = QString::fromUtf8(TempDir::Read(s_root + QStringLiteral("/usr/share/doc/lumiq/copyright")));
    EXPECT_TRUE(copyright.startsWith(QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    EXPECT_TRUE(copyright.contains(QLatin1String("\nFiles: *\nCopyright: 2026 The Lumiq developers\nLicense: Expat\n")));
    // The licence's text is LICENSE's, below its title and copyright line,
    // one space in and an empty line as " .".
    const QString licence = QString::fromUtf8(TempDir::Read(QStringLiteral(LUMIQ_SOURCE_DIR "/LICENSE")));
    // The text is cut out by counting lines below, so a changed head has to stop the test here.
    ASSERT_TRUE(licence.startsWith(QLatin1String("MIT License\n\nCopyright (c) 2026 The Lumiq developers\n\n")));
    QStringList indented;
    for (const QString& line : licence.section(u'\n', 4).trimmed().split(u'\n'))
        indented << (line.isEmpty() ? QStringLiteral(" .") : u' ' + line);
    // "License: Expat" also occurs in the paragraph on the files. Comparing the end picks the one
    // followed by the text, and nothing may come after it.
    EXPECT_TRUE(copyright.endsWith(QStringLiteral("License: Expat\n") + indented.join(u'\n') + u'\n')) << qPrintable(copyright);
}

TEST_F(DebPackageContents, ChangelogHasTheReleaseOfThePackage)
{
    const ProgramRun text =
        RunProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), s_root + QStringLiteral("/usr/share/doc/lumiq/changelog.gz")});
    ASSERT_EQ(text.exitCode, 0);
    const QString built = QStringLiteral(LUMIQ_DOC_DIR "/changelog");
    // The packaged changelog equals the built one byte for byte, so what is parsed from the built
    // file below holds for the package too.
    EXPECT_EQ(text.out, TempDir::Read(built));
    // Read as dpkg reads a changelog: the package's version and maintainer.
    const auto entry = [&](const char* field) {
        const ProgramRun run = RunProgram(QStringLiteral("dpkg-parsechangelog"),
                                          {QStringLiteral("-l"), built, QStringLiteral("-S"), QString::fromUtf8(field)});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        // The parser may warn about a malformed entry and still exit with 0, so its standard error
        // has to be empty.
        EXPECT_EQ(run.err, QByteArray());
        return QString::fromUtf8(run.out.trimmed());
    };
    EXPECT_EQ(entry("Source"), QStringLiteral("lumiq"));
    EXPECT_EQ(entry("Version"), Field(QStringLiteral("Version")));
    EXPECT_EQ(entry("Maintainer"), Field(QStringLiteral("Maintainer")));
    EXPECT_EQ(entry("Distribution"), QStringLiteral("unstable"));
}

TEST(DebPackage, LintianFindsNoErrorAndNoWarning)
{
    // Lintian is optional on a developer's machine, so without it the test is skipped and does not
    // fail.
    if (!HaveProgram(QStringLiteral("lintian")))
        GTEST_SKIP() << "lintian is not installed (scripts/install-deps installs it)";
    // Both options add notes that lintian leaves out by default, so the check for empty output
    // below covers them as well.
    const ProgramRun run = RunProgram(QStringLiteral("lintian"), {QStringLiteral("--pedantic"), QStringLiteral("--display-info"), DebPath()});
    // "E: lumiq: tag detail", "W: ...", "I: ...", "P: ..."; lintian's own
    // trouble goes to the standard error.
    static const QRegularExpression problem(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption);
    EXPECT_FALSE(problem.match(QString::fromUtf8(run.out)).hasMatch()) << run.out.constData();
    // Nor any info or pedantic note: this package has none to leave.
    EXPECT_EQ(run.out, QByteArray());
    // Only -1, a run that did not start, is ruled out. Without this check the empty output of a
    // lintian that never ran would pass both checks above.
    EXPECT_NE(run.exitCode, -1) << "lintian did not run";
    EXPECT_FALSE(run.err.contains("error")) << run.err.constData();
}
