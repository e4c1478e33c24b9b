// SPDX-License-Identifier: MIT
#include "platform/gui/desktop_open.h"
#include "tests/common/fake_program.h"
#include "tests/common/temp_dir.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets (or with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
public:
    // The name is kept as a bare pointer, so it must outlive the object; the tests pass string
    // literals.
    ScopedEnv(const char* name, std::optional<QString> value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    // Kept apart from the old bytes, because qgetenv gives an empty array for an unset variable as
    // well as for one set to nothing, and the destructor must tell them apart.
    bool m_had;
    QByteArray m_old;
};

}  // namespace

TEST(PaintProgram, ChosenByTheSettingThenByTheList)
{
    TempDir dir;
    const QString bin = dir.Path(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString record = dir.Path(QStringLiteral("record"));
    const QString pinta = WriteFakeProgram(bin + QStringLiteral("/pinta"), record);
    const QString mine = WriteFakeProgram(dir.Path(QStringLiteral("my paint")), record);
    // PATH shrinks to the one fake folder, so a paint program installed on the machine cannot be
    // found through it.
    ScopedEnv path("PATH", bin);

    {
        ScopedEnv paint("LUMIQ_PAINT", mine);
        EXPECT_EQ(FindPaintProgram(), mine);
    }
    {
        ScopedEnv paint("LUMIQ_PAINT", QStringLiteral("pinta"));  // a name looked up in PATH
        EXPECT_EQ(FindPaintProgram(), pinta);
    }
    {
        // A setting that leads to no program falls through to the list instead of giving an empty
        // answer.
        ScopedEnv paint("LUMIQ_PAINT", dir.Path(QStringLiteral("no such program")));
        EXPECT_EQ(FindPaintProgram(), pinta);
    }
    ScopedEnv paint("LUMIQ_PAINT", std::nullopt);
    EXPECT_EQ(FindPaintProgram(), pinta);
    // Written after pinta and still found first, so the order comes from the list and not from the
    // folder.
    const QString kolourpaint = WriteFakeProgram(bin + QStringLiteral("/kolourpaint"), record);
    EXPECT_EQ(FindPaintProgram(), kolourpaint);  // earlier in the list
    QFile::remove(kolourpaint);
    QFile::remove(pinta);
    EXPECT_EQ(FindPaintProgram(), QString());
}

TEST(PaintProgram, PathIsOneAbsoluteArgument)
{
    TempDir dir;
    const QString record = dir.Path(QStringLiteral("record"));
    const QString program = WriteFakeProgram(dir.Path(QStringLiteral("paint")), record);
    const QString old = QDir::currentPath();
    // The name below is relative to this folder, which makes dir.Path(name) the absolute form
    // expected.
    ASSERT_TRUE(QDir::setCurrent(dir.Path(QString())));
    // A relative name that looks like an option and holds blanks and quotes.
    const QString name = QStringLiteral("-x my \"pic\" $(true).png");
    ASSERT_TRUE(StartDetachedWithPath(program, name));
    // The working folder belongs to the whole process, so it is put back before dir goes out of
    // scope and later tests run.
    QDir::setCurrent(old);
    // A count of 1 and the full path: the blanks, quotes and $(true) neither split the name nor
    // passed through a shell.
    EXPECT_EQ(WaitForRecord(record), (QStringList{QStringLiteral("1"), dir.Path(name)}));
}
