/*
 * Tests the note helpers that work without any window: title rules, searching, statistics, link
 * detection, checking text files, decoding on import, export bytes and file names, and drafts in
 * the working folder. Most tests are data-driven, with each row holding an input and the expected
 * result of one or two helpers. File-based tests write into a QTemporaryDir, which is removed when
 * the test ends. exportReadBack also runs the external iconv program on the exported file.
 */
#include "tests.h"

#include "common/LinkRules.h"
#include "notes/NoteDraft.h"
#include "notes/NoteTools.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <unistd.h>

using namespace vellamora;
using namespace vellamora::notes;

// The stored title starts with an upper-case letter, but only ASCII letters are raised; "è" stays
// as it is. An empty title becomes the moment given, written as date,time. The title bar text adds
// one leading blank when the title fits in 28 characters. A title of 29 characters instead gets
// two blanks, its first 25 characters and "...".
void TestNoteTools::titleRules_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("bar");
    const QString t28(28, QLatin1Char('a'));
    const QString t29 = QStringLiteral("b") + QString(28, QLatin1Char('c'));
    QTest::newRow("empty gets the moment")
        << QString() << QStringLiteral("2024-03-05,14-07-09") << QStringLiteral(" 2024-03-05,14-07-09");
    QTest::newRow("first letter up") << QStringLiteral("lista spesa") << QStringLiteral("Lista spesa")
                                     << QStringLiteral(" lista spesa");
    QTest::newRow("accented first letter kept")
        << QStringLiteral("èstate") << QStringLiteral("èstate") << QStringLiteral(" èstate");
    QTest::newRow("28 characters shown whole")
        << t28 << QStringLiteral("A") + t28.mid(1) << QStringLiteral(" ") + t28;
    QTest::newRow("29 characters cut") << t29 << QStringLiteral("B") + t29.mid(1)
                                       << QStringLiteral("  ") + t29.left(25) + QStringLiteral("...");
}

// For an empty title, the title bar text is built from the stored title, that is, from the moment
// the rule produced.
void TestNoteTools::titleRules()
{
    QFETCH(QString, title);
    QFETCH(QString, stored);
    QFETCH(QString, bar);
    QCOMPARE(titleRule(title, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), stored);
    QCOMPARE(titleBarText(title.isEmpty() ? stored.mid(0) : title), bar);
}

// findNext starts after the character at the caret. From caret 0 in "casa casa" it skips the match
// at 0 and finds 5; from caret 5 it finds nothing. ASCII letters match in any case, but accented
// ones must match exactly, so "CITTÀ" misses "città" while "CITTà" finds it at 3. In "abcd", caret
// 1 still finds "CD" at 2.
void TestNoteTools::findRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("found"); // -1: the end-of-search message
    QTest::newRow("caret character skipped")
        << QStringLiteral("casa casa") << QStringLiteral("casa") << 0 << 5;
    QTest::newRow("again: nothing further")
        << QStringLiteral("casa casa") << QStringLiteral("casa") << 5 << -1;
    QTest::newRow("ascii letters ignore case")
        << QStringLiteral("x Casa") << QStringLiteral("cASA") << 0 << 2;
    QTest::newRow("accented letters exact")
        << QStringLiteral("la città") << QStringLiteral("CITTÀ") << 0 << -1;
    QTest::newRow("accented same case") << QStringLiteral("la città") << QStringLiteral("CITTà") << 0 << 3;
    QTest::newRow("not found") << QStringLiteral("abc") << QStringLiteral("zz") << 0 << -1;
    QTest::newRow("match at the end") << QStringLiteral("abcd") << QStringLiteral("CD") << 1 << 2;
}

void TestNoteTools::findRule()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, caret);
    QFETCH(int, found);
    const auto at = findNext(text, what, caret);
    // A missing result is turned into -1 so that it compares with the data column.
    QCOMPARE(at ? int(*at) : -1, found);
    QCOMPARE(findMissMessage(QStringLiteral("casa")), QStringLiteral("Ho finito la ricerca di \"casa\""));
}

// The quick count adds two characters for each line, as if every line ended in CR LF. For "ab" and
// "c" that is 3 + 2 × 2 = 7, and for two empty lines it is 0 + 4. The advanced count counts only
// the characters in the lines, blanks and tabs included, so "  uno\tdue  tre " gives 15. Its words
// are split at blanks but not at tabs, so "uno\tdue" is one word and the line has 2. Words never
// join across lines.
void TestNoteTools::statistics_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("quickChars");
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("words");
    QTest::newRow("ab and c") << QStringList { QStringLiteral("ab"), QStringLiteral("c") } << 7 << 3 << 2;
    QTest::newRow("no lines") << QStringList() << 0 << 0 << 0;
    QTest::newRow("blanks separate, tabs do not")
        << QStringList { QStringLiteral("  uno\tdue  tre ") } << 17 << 15 << 2;
    QTest::newRow("a word does not run over a line end")
        << QStringList { QStringLiteral("fine"), QStringLiteral("riga") } << 12 << 8 << 2;
    QTest::newRow("empty lines") << QStringList { QString(), QString() } << 4 << 0 << 0;
}

void TestNoteTools::statistics()
{
    QFETCH(QStringList, lines);
    QFETCH(int, quickChars);
    QFETCH(int, chars);
    QFETCH(int, words);
    const QuickStatistics q = quickStatistics(lines);
    QCOMPARE(q.lines, int(lines.size()));
    QCOMPARE(int(q.characters), quickChars);
    const AdvancedStatistics a = advancedStatistics(lines);
    QCOMPARE(int(a.characters), chars);
    QCOMPARE(int(a.words), words);
    // Both texts use CR LF between their parts; only the advanced text ends in a single LF.
    QCOMPARE(quickStatisticsText(q),
        QStringLiteral("Righe: %1\r\nCaratteri (spazi inclusi): %2").arg(lines.size()).arg(quickChars));
    QCOMPARE(advancedStatisticsText(a),
        QStringLiteral("== Statistiche del documento ==\r\n\r\nRighe: %1\r\n\r\nCaratteri (spazi inclusi): "
                       "%2\r\n\r\nParole: %3\n")
            .arg(lines.size())
            .arg(chars)
            .arg(words));
}

// isLink offers web, https (in any case), callto and well-formed e-mail selections. openTarget
// puts "mailto:" before any text with an at sign, even text isLink refuses, except in the http row
// whose at sign comes after 50 characters, which is opened unchanged. Some words are refused as
// targets in any case, and get an empty target even when a file or folder of that name exists, yet
// they are still offered. A longer name such as "format.txt" is opened as it is.
void TestNoteTools::links_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("existing"); // a file or folder of that name exists
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("opened");
    QTest::newRow("www") << QStringLiteral("www.esempio.it") << false << true
                         << QStringLiteral("www.esempio.it");
    QTest::newRow("https any case") << QStringLiteral("HtTpS://x.it") << false << true
                                    << QStringLiteral("HtTpS://x.it");
    QTest::newRow("callto") << QStringLiteral("callto:123") << false << true << QStringLiteral("callto:123");
    QTest::newRow("e-mail gets mailto")
        << QStringLiteral("anna@posta.it") << false << true << QStringLiteral("mailto:anna@posta.it");
    QTest::newRow("at sign past 50 characters")
        << QStringLiteral("http://") + QString(50, QLatin1Char('x')) + QStringLiteral("@y") << false << true
        << QStringLiteral("http://") + QString(50, QLatin1Char('x')) + QStringLiteral("@y");
    QTest::newRow("plain word") << QStringLiteral("spesa") << false << false << QStringLiteral("spesa");
    QTest::newRow("refused word, existing folder") << QStringLiteral("DeLtReE") << true << true << QString();
    QTest::newRow("refused del") << QStringLiteral("del") << true << true << QString();
    QTest::newRow("longer than a refused word")
        << QStringLiteral("format.txt") << true << true << QStringLiteral("format.txt");
    QTest::newRow("mail: one character domain")
        << QStringLiteral("a@b") << false << false << QStringLiteral("mailto:a@b");
    QTest::newRow("mail: dot first") << QStringLiteral("a@.bc") << false << false
                                     << QStringLiteral("mailto:a@.bc");
    QTest::newRow("mail: two at signs")
        << QStringLiteral("a@b@c.it") << false << false << QStringLiteral("mailto:a@b@c.it");
    QTest::newRow("mail: blank") << QStringLiteral("a b@c.it") << false << false
                                 << QStringLiteral("mailto:a b@c.it");
    QTest::newRow("mail: umlaut") << QStringLiteral("jü@c.it") << false << false
                                  << QStringLiteral("mailto:jü@c.it");
    QTest::newRow("empty") << QString() << false << false << QString();
}

void TestNoteTools::links()
{
    QFETCH(QString, selection);
    QFETCH(bool, existing);
    QFETCH(bool, offered);
    QFETCH(QString, opened);
    // The lambda answers the existence check with the row's existing flag, so no real file system
    // is consulted.
    QCOMPARE(links::isLink(selection, [existing](const QString &) { return existing; }), offered);
    QCOMPARE(links::openTarget(selection), opened);
}

// Tab, CR LF and the end mark are accepted, and so are UTF-8 accents and an empty file. Byte 0 and
// other control bytes mark a file as not text. The 3000-byte row places its control byte past the
// first 2048 bytes, so the check must read further than the first block.
void TestNoteTools::textFileCheck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("text");
    QTest::newRow("plain with tab, CR LF and end mark") << QByteArray("a\tb\r\nc\x1a") << true;
    QTest::newRow("utf-8 accents") << QByteArray("citt\xc3\xa0") << true;
    QTest::newRow("byte 0") << QByteArray("ab\0cd", 5) << false;
    QTest::newRow("bell") << QByteArray("a\x07") << false;
    // The wrong byte in the second block of 2048.
    QTest::newRow("control byte after the first block") << QByteArray(3000, 'x').append('\x01') << false;
    QTest::newRow("empty file") << QByteArray() << true;
}

void TestNoteTools::textFileCheck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nota.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QCOMPARE(checkTextFile(path), text ? TextFileCheck::Text : TextFileCheck::NotText);
    // A file that does not exist counts as NotText, not as Unreadable.
    QCOMPARE(checkTextFile(dir.filePath(QStringLiteral("missing.txt"))), TextFileCheck::NotText);
}

// A file with every permission removed is reported as Unreadable. The test is skipped for the
// superuser, whose reads ignore permissions.
void TestNoteTools::unreadableFile()
{
    if (::geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chiuso.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("testo");
    f.close();
    QVERIFY(f.setPermissions({}));
    QCOMPARE(checkTextFile(path), TextFileCheck::Unreadable);
}

// UTF-8 is decoded with its byte-order mark dropped, and bytes that are not UTF-8 are read as
// windows-1252. Every line end, whether LF or a lone CR, is stored as CR LF, and a CR LF already
// present stays single.
void TestNoteTools::importDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("stored");
    QTest::newRow("utf-8") << QByteArray("citt\xc3\xa0\nper\xc3\xb2") << QStringLiteral("città\r\nperò");
    QTest::newRow("utf-8 with byte-order mark")
        << QByteArray("\xef\xbb\xbf\xe2\x82\xac 5\r\n") << QStringLiteral("€ 5\r\n");
    QTest::newRow("windows-1252") << QByteArray("citt\xe0 \x80 \x93ok\x94\r\nfine")
                                  << QStringLiteral("città € “ok”\r\nfine");
    QTest::newRow("old mac line ends") << QByteArray("a\rb") << QStringLiteral("a\r\nb");
}

void TestNoteTools::importDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, stored);
    QCOMPARE(importText(bytes), stored);
    // The imported note's title is the file name with every dot and extension kept, and no folder.
    QCOMPARE(importTitle(QStringLiteral("/tmp/cartella/lista.spesa.txt")), QStringLiteral("lista.spesa.txt"));
}

// Converting from UTF-8 to UTF-8 makes iconv exit with 0 only if the exported bytes are valid
// UTF-8, including the emoji. Its output then shows that LF became CR LF and that a final CR LF
// was added.
void TestNoteTools::exportReadBack()
{
    // What a program of the desktop reads back from the exported file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nota.txt"));
    const QString text = QStringLiteral("Città ☕ 😀\nseconda riga\n\nquarta");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(exportBytes(text));
    f.close();
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"),
        { QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("UTF-8"),
            path });
    QVERIFY(iconv.waitForFinished());
    QCOMPARE(iconv.exitCode(), 0);
    const QByteArray bytes = iconv.readAllStandardOutput();
    QCOMPARE(QString::fromUtf8(bytes), QStringLiteral("Città ☕ 😀\r\nseconda riga\r\n\r\nquarta\r\n"));
    // Empty text exports as no bytes at all, without the final line end.
    QCOMPARE(exportBytes(QString()), QByteArray());
    // Each "/", ":" and "?" in the name becomes "_".
    QCOMPARE(exportFileName(QStringLiteral("a/b:c?")), QStringLiteral("a_b_c_"));
}

// A second write replaces the first, and reading back gives the last key, title and text,
// including quotes, a line break and an emoji.
void TestNoteTools::drafts()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QVERIFY(!readDraft(folder));
    QVERIFY(writeDraft(folder, { 7, QStringLiteral("Lista \"spesa\""), QStringLiteral("pane\nlatte 😀") }));
    QVERIFY(
        writeDraft(folder, { 7, QStringLiteral("Lista \"spesa\""), QStringLiteral("pane\nlatte 😀\nuova") }));
    const auto d = readDraft(folder);
    QVERIFY(d);
    QCOMPARE(d->codnot, qint64(7));
    QCOMPARE(d->title, QStringLiteral("Lista \"spesa\""));
    QCOMPARE(d->text, QStringLiteral("pane\nlatte 😀\nuova"));
    // Nothing but the draft is left in the folder (the temporary file was renamed).
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList { QFileInfo(draftPath(folder)).fileName() });
    // A damaged draft offers nothing.
    QFile f(draftPath(folder));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A truncated draft makes readDraft return nothing instead of failing.
    f.write("{\"codnot\":");
    f.close();
    QVERIFY(!readDraft(folder));
    removeDraft(folder);
    QVERIFY(!QFile::exists(draftPath(folder)));
}
