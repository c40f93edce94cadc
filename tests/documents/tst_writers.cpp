/*
 * Tests the document writers: RtfWriter::escaped byte by byte, an RTF file written by
 * writeDocument and read back both through readByUnrtf and as raw bytes, the plain-text form, and
 * the failure message for paths that cannot be written. Each test fills a Document with addTitle,
 * addLine, addHeading and addNote, then passes it to writeDocument with a DocumentType or to
 * reports::plainText.
 */
#include "DocumentsFixture.h"
#include "tests.h"

#include "reports/RtfWriter.h"
#include "support/TestDoubles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::reports;

void TestDocumentWriters::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("ASCII as it is") << QStringLiteral("Dentista 09:30") << QByteArray("Dentista 09:30");
    QTest::newRow("RTF specials") << QStringLiteral("a\\b {c}") << QByteArray("a\\\\b \\{c\\}");
    // Characters of cp1252 become \' and two hex digits: à is e0, È is c8, € is 80.
    QTest::newRow("Latin-1 accents") << QStringLiteral("città È") << QByteArray("citt\\'e0 \\'c8");
    QTest::newRow("euro and quotes of cp1252")
        << QStringLiteral("€ “x” – …") << QByteArray("\\'80 \\'93x\\'94 \\'96 \\'85");
    QTest::newRow("outside cp1252") << QStringLiteral("Жő") << QByteArray("\\u1046?\\u337?");
    QTest::newRow("C1 control, not in cp1252") << QString(QChar(0x81)) << QByteArray("\\u129?");
    QTest::newRow("above 0x7fff is negative") << QString(QChar(0xFFFD)) << QByteArray("\\u-3?");
    // U+1F600 is written as its two surrogates: 0xD83D is 55357, giving -10179, and 0xDE00 is
    // 56832, giving -8704.
    QTest::newRow("emoji as surrogate pair")
        << QString::fromUcs4(U"ok 😀") << QByteArray("ok \\u-10179?\\u-8704?");
    // The literal is split so that "c" is not read as part of the \x01 escape; the tab becomes
    // "\tab " and the 0x01 is dropped.
    QTest::newRow("tab and other controls") << QStringLiteral("a\tb\x01"
                                                              "c")
                                            << QByteArray("a\\tab b"
                                                          "c");
}

void TestDocumentWriters::escaping()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QCOMPARE(RtfWriter::escaped(text), rtf);
}

void TestDocumentWriters::readBackByUnrtf()
{
    Document doc;
    doc.addTitle(QStringLiteral("RUBRICA SOCIETÀ AGGIORNATA AL 11 DICEMBRE 2026"));
    doc.addLine();
    doc.addHeading(QStringLiteral("città"));
    doc.addLine(QStringLiteral("Anna - Società: Alfa {S.p.A.}   Note: costo € 10 \\ mese "));
    doc.addNote(QStringLiteral("prima riga\r\nseconda «riga»\nЖ terza"));
    doc.addLine(QStringLiteral("Fine"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    // An empty string means the write succeeded.
    QCOMPARE(writeDocument(path, doc, DocumentType::Rtf), QString());
    const QStringList expected = { QStringLiteral("# RUBRICA SOCIETÀ AGGIORNATA AL 11 DICEMBRE 2026|c"),
        QString(), QStringLiteral("# città"),
        QStringLiteral("Anna - Società: Alfa {S.p.A.}   Note: costo € 10 \\ mese "),
        QStringLiteral("~ prima riga"), QStringLiteral("~ seconda «riga»"), QStringLiteral("~ Ж terza"),
        QStringLiteral("Fine") };
    QCOMPARE(test::readByUnrtf(path), test::blanksCollapsed(expected));

    // What the reader does not show: the declarations a word processor relies on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QVERIFY(rtf.startsWith(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}"));
    // The title paragraph is centred and bold, and its accented letter is escaped.
    QVERIFY(rtf.contains("\\pard\\qc\\plain\\f0\\fs20\\b RUBRICA SOCIET\\'c0"));
    // A note is a left-aligned italic paragraph, and each of its lines ends in \par.
    QVERIFY(rtf.contains("\\pard\\ql\\plain\\f0\\fs20\\i prima riga\\par"));
    // The euro sign is written as \'80 and the backslash is doubled.
    QVERIFY(rtf.contains("\\'80 10 \\\\ mese \\par"));
    QVERIFY(rtf.endsWith("}\r\n"));
    // Plain ASCII only: every other character is escaped.
    QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
}

void TestDocumentWriters::plainText()
{
    Document doc;
    doc.addTitle(QStringLiteral("LISTA"));
    doc.addLine();
    doc.addNote(QStringLiteral("città\r\n€"));
    // Plain text is UTF-8 with CRLF after each line; the note's own CRLF splits it into two lines.
    QCOMPARE(reports::plainText(doc), QByteArray("LISTA\r\n\r\ncitt\xc3\xa0\r\n\xe2\x82\xac\r\n"));
    // A note is cut at its first NUL character.
    Document cut;
    cut.addNote(QStringLiteral("visibile") + QChar(0) + QStringLiteral("nascosto"));
    QCOMPARE(cut.texts(), QStringList { QStringLiteral("visibile") });
}

void TestDocumentWriters::unwritableFile_data()
{
    QTest::addColumn<QString>("where"); // relative to a temporary folder
    QTest::addColumn<bool>("immutableFolder");
    QTest::newRow("missing folder") << QStringLiteral("manca/doc.rtf") << false;
    QTest::newRow("a folder of that name") << QStringLiteral("cartella") << false;
    // Three ways to fail: a missing folder, a folder where the file should be, and an existing
    // file in a folder made immutable.
    QTest::newRow("existing file in a locked folder") << QStringLiteral("chiusa/doc.rtf") << true;
}

void TestDocumentWriters::unwritableFile()
{
    QFETCH(QString, where);
    QFETCH(bool, immutableFolder);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("cartella"));
    QDir(dir.path()).mkpath(QStringLiteral("chiusa"));
    const QString path = dir.filePath(where);
    const QByteArray before = "contenuto precedente";
    std::unique_ptr<test::Immutable> lock;
    // The old file is written before the folder is locked, so the test can check that a failed
    // write leaves it as it was.
    if (immutableFolder) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(before);
        old.close();
        lock = std::make_unique<test::Immutable>(dir.filePath(QStringLiteral("chiusa")));
        if (!lock->ok())
            QSKIP("the immutable attribute cannot be set here");
    }
    Document doc;
    doc.addTitle(QStringLiteral("TITOLO"));
    const QString failure = writeDocument(path, doc, DocumentType::Rtf);
    // The message starts with the path in quotes and native separators, then ".\r".
    QVERIFY2(failure.startsWith(QStringLiteral("Impossibile creare il file \"")
                 + QDir::toNativeSeparators(path) + QStringLiteral("\".\r")),
        qPrintable(failure));
    if (immutableFolder) {
        // Once the lock is released, the old file must still hold its previous bytes.
        lock.reset();
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
    }
}
