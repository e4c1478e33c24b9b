// SPDX-License-Identifier: MIT
// What keeps the programs translatable: no Chinese text outside a translation
// call in the rooms done, and an English catalogue that lupdate finds
// complete for every source.
#include "tests/common/temp_dir.h"
#include "tests/common/translation_scan.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The rooms whose every user-visible text goes through a translation call:
// all of them, and lupdate reads them all.
constexpr const char* kTranslatedRooms[] = {"app",      "cli",      "convert", "download", "gallery",
                                            "pictures", "platform", "serial",  "sim"};

// Collects the .cpp and .h files of one room, subfolders included. They are sorted because
// QDirIterator promises no order, and failures should be listed alike on each run. A missing
// folder gives an empty list and no error.
QStringList SourcesOf(const char* room)
{
    QStringList files;
    QDirIterator it(QStringLiteral(LUMIQ_SOURCE_DIR "/") + QLatin1String(room), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// One piece of C++ text for the scanner and the number of literals it must report there.
struct ScanCase {
    const char* name;
    const char* source;
    int untranslated;
};

// Rows sit close to the edge of the rules. A literal split in two inside one call counts 0, but
// one glued on after the call, or passed to arg() behind it, counts 1, since the call covers only
// what its own parentheses hold. "%1：%2" counts 1 for the full-width colon alone. A trailing
// comment beginning with "untranslated:" exempts its line.
const ScanCase kScanCases[] = {
    {"BareLiteral", "QString a = QStringLiteral(\"下载失败\");", 1},
    {"Tr", "tr(\"下载失败\");", 0},
    {"Translate", "QCoreApplication::translate(\"download\", \"下载失败\").arg(1);", 0},
    {"TranslateInPieces", "QCoreApplication::translate(\"download\",\n  \"下载\" \"失败\");", 0},
    {"TrNoop", "const char* k[] = {QT_TR_NOOP(\"图片\"), QT_TRANSLATE_NOOP(\"download\", \"字库\")};", 0},
    {"GluedAfterATranslation", "tr(\"下载\") + QStringLiteral(\"失败\");", 1},
    {"Utf16AndRaw", "auto a = u\"图片\"; auto b = R\"x(声音)x\";", 2},
    {"CommentsAreNotCode", "// \"图片\"\n/* \"字库\" */ int a;", 0},
    {"EnglishIsNotChecked", "QStringLiteral(\"cannot write\");", 0},
    {"FullWidthPunctuationCounts", "QStringLiteral(\"%1：%2\");", 1},
    {"CharacterLiteralDoesNotOpenAString", "char q = '\"'; auto s = QStringLiteral(\"图片\");", 1},
    {"MarkedLine", "f << QStringLiteral(\"图片\");  // untranslated: the index file's words", 0},
    {"ArgumentAfterTheText", "QCoreApplication::translate(\"d\", \"%1\").arg(QStringLiteral(\"图片\"));", 1},
};

}  // namespace

TEST(TranslationCheck, ScannerFindsChineseOutsideTranslationCalls)
{
    for (const ScanCase& c : kScanCases) {
        const QList<UntranslatedLiteral> found = FindUntranslatedChinese(QString::fromUtf8(c.source));
        EXPECT_EQ(found.size(), c.untranslated) << c.name;
    }
}

TEST(TranslationCheck, ScannerTellsTheLine)
{
    const QList<UntranslatedLiteral> found =
        FindUntranslatedChinese(QStringLiteral("/* one\ntwo */\nint a;\nQString b = QStringLiteral(\"图片\");\n"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().line, 4);
    EXPECT_EQ(found.first().text, QStringLiteral("\"图片\""));
}

TEST(TranslationCheck, NoChineseOutsideTranslationCallsInTheTranslatedRooms)
{
    int files = 0;
    for (const char* room : kTranslatedRooms) {
        for (const QString& path : SourcesOf(room)) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
            ++files;
            // Each find is a failure that lets the loop go on, so one run lists them all; a file
            // that cannot be opened ends the test at once.
            for (const UntranslatedLiteral& u : FindUntranslatedChinese(QString::fromUtf8(file.readAll())))
                ADD_FAILURE() << qPrintable(path) << ':' << u.line << ": " << qPrintable(u.text)
                              << " is not in a translation call";
        }
    }
    // With a wrong source folder there would be no files and so no finds, and the test would pass
    // without checking anything. The number is a floor, not the exact count.
    EXPECT_GT(files, 20);
}

namespace {

struct CatalogueMessage {
    QString context;
    QString source;
    QString translation;
    QString type;  // empty when finished; "unfinished", "vanished", "obsolete"
};

// Walks the start tags in document order: a name sets the context for the messages after it, a
// message begins a new record, and source and translation fill it. The record joins the list when
// its translation is read, so a message without that element is left out. A file that cannot be
// opened gives an empty list, which the callers check for.
QList<CatalogueMessage> ReadCatalogue(const QString& path)
{
    QFile file(path);
    QList<CatalogueMessage> messages;
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    CatalogueMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Begins with empty fields, so nothing of the message before can carry over.
            message = CatalogueMessage{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Read before the text, because readElementText moves the reader on to the end tag,
            // which has no attributes.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A text with a number has its forms inside (one, many): all of them.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages << message;
        }
    }
    // After a parse error the messages read so far are dropped too, so a half-read catalogue
    // cannot pass for a complete one.
    return xml.hasError() ? QList<CatalogueMessage>{} : messages;
}

QString Described(const CatalogueMessage& m) { return m.context + QStringLiteral(": ") + m.source; }

// Gives the distinct placeholders of a text in sorted order: "%2 of %1, %2" becomes %1, %2. Order
// and repeats drop out because a translation may move or repeat a placeholder, but must not lose
// or add one.
QStringList Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    found.removeDuplicates();
    return found;
}

}  // namespace

TEST(TranslationCheck, EnglishCatalogueIsCompleteAfterLupdate)
{
    // lupdate brings a copy up to date with the sources: a new text comes in
    // unfinished, a text no source has any longer is kept as vanished.
    const TempDir dir;
    // lupdate rewrites the file it is given, so it gets a copy and the catalogue among the sources
    // stays unchanged.
    const QString copy = dir.Path(QStringLiteral("lumiq_en.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIQ_CATALOGUE), copy));
    // The sources' includes name the classes the tr() calls belong to.
    QStringList args{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                     QStringLiteral("-I"), QStringLiteral(LUMIQ_SOURCE_DIR),
                     QStringLiteral("-extensions"), QStringLiteral("cpp,h")};
    for (const char* room : kTranslatedRooms)
        args << QStringLiteral(LUMIQ_SOURCE_DIR "/") + QLatin1String(room);
    args << QStringLiteral("-ts") << copy;
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUMIQ_LUPDATE), args);
    // Waits two minutes at most. The result is also false when the program could not be started,
    // so the exit code is looked at only after a real run.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().constData();

    const QList<CatalogueMessage> messages = ReadCatalogue(copy);
    ASSERT_FALSE(messages.isEmpty()) << "cannot read " << qPrintable(copy);
    // The order of the checks matters: unfinished means English is missing, any other type means
    // the text is no longer in the sources, and only a finished message is checked for being
    // empty.
    for (const CatalogueMessage& m : messages) {
        if (m.type == QLatin1String("unfinished"))
            ADD_FAILURE() << "no English for " << qPrintable(Described(m));
        else if (!m.type.isEmpty())
            ADD_FAILURE() << "the catalogue holds a text no source has: " << qPrintable(Described(m));
        else if (m.translation.isEmpty())
            ADD_FAILURE() << "empty English for " << qPrintable(Described(m));
    }
    // What lupdate found is what the catalogue of the sources holds.
    EXPECT_EQ(messages.size(), ReadCatalogue(QStringLiteral(LUMIQ_CATALOGUE)).size());
}

// Reads the catalogue as it stands among the sources, so it needs no run of lupdate.
TEST(TranslationCheck, EnglishKeepsThePlaceholders)
{
    const QList<CatalogueMessage> messages = ReadCatalogue(QStringLiteral(LUMIQ_CATALOGUE));
    ASSERT_FALSE(messages.isEmpty());
    for (const CatalogueMessage& m : messages) {
        // For the source "%1：%2" the English "%1: %2" passes, while one without %2 fails, as the
        // value given for it would have no place. The forms of a text with a number arrive joined,
        // so their placeholders are taken together.
        EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << qPrintable(Described(m));
        EXPECT_FALSE(HasChineseText(m.translation)) << qPrintable(Described(m));
    }
}
