// SPDX-License-Identifier: MIT
// One main for every test program: a QApplication (offscreen unless told
// otherwise) so that image, widget and event-loop tests all have what they need.
// Every test runs in Chinese, the language of the sources, unless it installs
// another (a CUiTranslation); so do the programs it starts.
#include "platform/ui_language.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef LUMIQ_SANITIZE
// Any report fails the test: the program stops at the first one, with an exit
// code that no test expects of a program (lumiq-cli's are 0, 1 and 2).
namespace {
constexpr const char* kAsanOptions = "halt_on_error=1:detect_leaks=1:check_initialization_order=1:exitcode=99";
constexpr const char* kUbsanOptions = "halt_on_error=1:print_stacktrace=1:exitcode=99";
constexpr const char* kLsanOptions = "exitcode=99:suppressions=" LUMIQ_LSAN_SUPPRESSIONS;
}  // namespace

extern "C" const char* __asan_default_options() { return kAsanOptions; }
extern "C" const char* __ubsan_default_options() { return kUbsanOptions; }
extern "C" const char* __lsan_default_options() { return kLsanOptions; }
#endif

int main(int argc, char** argv)
{
#ifdef LUMIQ_SANITIZE
    // The programs a test starts (lumiq-cli) get the same options.
    qputenv("ASAN_OPTIONS", kAsanOptions);
    qputenv("UBSAN_OPTIONS", kUbsanOptions);
    qputenv("LSAN_OPTIONS", kLsanOptions);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings never come from, nor go to, the user's: a folder of this run
    // stands for the configuration folders, for this program and the ones it
    // starts.
    const QTemporaryDir config;
    if (!config.isValid())
        return 98;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(config.path()));
    // Nor data: the home trash (pictures a resize replaces) is in there.
    const QTemporaryDir data;
    if (!data.isValid())
        return 98;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, config.path());
    // Nor the cache: the shared thumbnails and the sound image are this run's own.
    const QTemporaryDir cache;
    if (!cache.isValid())
        return 98;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    // Qt takes the interface languages from LANGUAGE before LC_ALL,
    // LC_MESSAGES and LANG. The C library and the other programs the tests
    // run (readelf, man) ignore LANGUAGE when their messages' locale is C:
    // their words stay the English ones the tests expect.
    qputenv("LANGUAGE", "zh_CN");
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "C");
    QApplication app(argc, argv);
    if (SystemLanguage() != UiLanguage::Chinese)
        return 98;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
