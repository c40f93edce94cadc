/*
 * Checks the CSV side of the contacts module: export file names built from layout, group and a
 * time stamp, the exact text of the complete and split layouts, a read-back of exported files by
 * Python's csv module, the record parser, and the detection and decoding of text encodings. Each
 * *_data function adds rows that its test function reads back with QFETCH, so a new case needs
 * only a new row. Exported text is compared whole, header and CR LF endings included, so any
 * change to quoting, separators or column order fails a comparison.
 */
#include "tests.h"

#include "contacts/ContactCsv.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::contacts;

// QTest::addColumn and QFETCH accept only types known to the meta-type system, so both enums used
// as data columns are declared here.
Q_DECLARE_METATYPE(vellamora::contacts::ExportLayout)
Q_DECLARE_METATYPE(vellamora::contacts::TextEncoding)

namespace {

// Records written as "field|field" per record, records joined by " / ", with their lines.
QString shown(const std::vector<CsvRecord> &records)
{
    QStringList out;
    for (const CsvRecord &r : records)
        out << QString::number(r.line) + QLatin1Char(':') + r.fields.join(QLatin1Char('|'));
    return out.join(QStringLiteral(" / "));
}

// Builds a contact with a hard case in several fields: a ';' in the company, commas in the mobile
// and e-mail fields, CR LF in the address, and quotes plus a line feed in the note. The layout
// rows show how each comes out; in the complete layout "Società; Alfa" becomes "Società  Alfa",
// and CR and LF in the address each turn into one blank.
Contact full(const QString &name)
{
    Contact c;
    c.ragsoc = name;
    c.company = QStringLiteral("Società; Alfa");
    c.tel = QStringLiteral("06 4455");
    c.mobile = QStringLiteral("333 1, 334 2");
    c.skype = QStringLiteral("mario.r");
    c.fax = QStringLiteral("06 1");
    c.email = QStringLiteral("a@b.it, c@d.it");
    c.site = QStringLiteral("www.a.it");
    c.indirizzo = QStringLiteral("Via Roma 1\r\nMilano");
    c.note = QStringLiteral("Dice \"ciao\"\nsempre");
    c.gruppo = QStringLiteral("Amico");
    return c;
}

} // namespace

void TestContactCsv::fileNames_data()
{
    QTest::addColumn<ExportLayout>("layout");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    // The fixed time 2024-03-05 14:07:09 that fileNames() passes becomes the suffix; a group name
    // takes the place of "Contatti", and the split layout adds "-spezzettati" after it.
    QTest::newRow("complete") << ExportLayout::Complete << QString() << "Contatti-2024-03-05-14-07-09";
    QTest::newRow("split") << ExportLayout::Split << QString() << "Contatti-spezzettati-2024-03-05-14-07-09";
    QTest::newRow("complete, group") << ExportLayout::Complete << "Amico"
                                     << "Amico-2024-03-05-14-07-09";
    QTest::newRow("split, group") << ExportLayout::Split << "Amico"
                                  << "Amico-spezzettati-2024-03-05-14-07-09";
}

void TestContactCsv::fileNames()
{
    QFETCH(ExportLayout, layout);
    QFETCH(QString, group);
    QFETCH(QString, name);
    QCOMPARE(exportFileName(layout, group, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), name);
}

void TestContactCsv::layouts_data()
{
    QTest::addColumn<ExportLayout>("layout");
    QTest::addColumn<Contact>("contact");
    QTest::addColumn<QString>("line");

    Contact anna;
    anna.ragsoc = QStringLiteral("Anna Maria De Luca");
    anna.tel = QStringLiteral("06 4455");
    // In the split layout the name spreads over three columns, so only "Anna", "Maria" and "De"
    // appear, followed by the empty company column; the phone splits at its blank into "06" and
    // "4455".
    QTest::newRow("split: four words, a blank in the phone")
        << ExportLayout::Split << anna << "Anna;Maria;De;;06;4455;;;;;;;;;;;;;;;;;\r\n";
    Contact one;
    one.ragsoc = QStringLiteral("Ugo");
    // One word fills the first column and the other 22 stay empty, matching the 23 header columns
    // checked in headerAloneAndUtf8().
    QTest::newRow("split: one word") << ExportLayout::Split << one << "Ugo;;;;;;;;;;;;;;;;;;;;;;\r\n";
    QTest::newRow("complete: ';' as blank, line breaks as blanks, quotes quoted")
        << ExportLayout::Complete << full(QStringLiteral("Mario Rossi"))
        << "Mario Rossi;Società  Alfa;06 4455;333 1, 334 2;mario.r;06 1;a@b.it, c@d.it;www.a.it;"
           "Via Roma 1  Milano;\"Dice \"\"ciao\"\" sempre\";Amico\r\n";
    // Multi-part values are cut at blanks and commas: the mobile "333 1, 334 2" fills its three
    // columns with 333, 1 and 334, and the two e-mail addresses take two of their three. Unlike
    // the complete layout, the ';' is kept and the field is quoted.
    QTest::newRow("split: a ';' is quoted, not replaced")
        << ExportLayout::Split << full(QStringLiteral("Mario Rossi"))
        << "Mario;Rossi;;\"Società; Alfa\";06;4455;;333;1;334;mario.r;06;1;;a@b.it;c@d.it;;www.a.it;;;"
           "Via Roma 1  Milano;\"Dice \"\"ciao\"\" sempre\";Amico\r\n";
}

void TestContactCsv::layouts()
{
    QFETCH(ExportLayout, layout);
    QFETCH(Contact, contact);
    QFETCH(QString, line);
    const QString text = QString::fromUtf8(contactsCsv(layout, { contact }));
    const QStringList header = layout == ExportLayout::Complete ? completeHeader() : splitHeader();
    // The expected text is the header joined by ';' and ended with CR LF, followed by the one
    // record line.
    QCOMPARE(text, header.join(QLatin1Char(';')) + QStringLiteral("\r\n") + line);
}

void TestContactCsv::headerAloneAndUtf8()
{
    // With no contacts only the header is written; comparing raw bytes also shows that the output
    // begins with the header itself and that the accented header letter is written as UTF-8.
    const QByteArray bytes = contactsCsv(ExportLayout::Complete, {});
    QCOMPARE(bytes,
        QByteArray("Nome;Societ\xC3\xA0;Telefono;Cellulare;Skype;Fax;E-mail;Web;Indirizzo;Note;Gruppo\r\n"));
    QCOMPARE(splitHeader().size(), 23);
}

void TestContactCsv::pythonReadsOurFile()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // QStandardPaths::findExecutable searches PATH, so where python3 is missing the test is
    // skipped rather than failed.
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.csv"));
    // The second name adds quotes and accented letters, so an independent reader has to read back
    // both the quoting and the UTF-8.
    std::vector<Contact> rows { full(QStringLiteral("Mario Rossi")),
        full(QStringLiteral("Niccolò \"Nico\" Bò")) };
    for (ExportLayout layout : { ExportLayout::Complete, ExportLayout::Split }) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contactsCsv(layout, rows));
        f.close();
        QProcess p;
        // The script opens the file with newline='' so that line breaks inside quoted fields reach
        // csv.reader intact, and it prints every row as a JSON array of strings.
        p.start(python,
            { QStringLiteral("-c"),
                QStringLiteral("import csv,json,sys\n"
                               "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                               "    print(json.dumps(list(csv.reader(f, delimiter=';'))))"),
                path });
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QJsonArray read = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        // Three rows: the header and the two contacts.
        QCOMPARE(read.size(), 3);
        const QStringList header = layout == ExportLayout::Complete ? completeHeader() : splitHeader();
        for (int r = 0; r < 3; ++r) {
            // Each record must come back as exactly the list that completeFields or splitFields
            // builds, which ties the writer's quoting to the field values rather than to a fixed
            // text.
            const QStringList expected = r == 0
                ? header
                : (layout == ExportLayout::Complete ? completeFields(rows[size_t(r - 1)])
                                                    : splitFields(rows[size_t(r - 1)]));
            QStringList got;
            for (const auto &v : read.at(r).toArray())
                got << v.toString();
            QCOMPARE(got, expected);
        }
    }
}

void TestContactCsv::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("records");

    QTest::newRow("plain, CR LF") << "a;b\r\nc;d\r\n"
                                  << ";"
                                  << "1:a|b / 2:c|d";
    QTest::newRow("plain, LF, last line without ending") << "a;b\nc;d"
                                                         << ";"
                                                         << "1:a|b / 2:c|d";
    QTest::newRow("CR alone ends a line") << "a\rb"
                                          << ";"
                                          << "1:a / 2:b";
    QTest::newRow("quoted separator") << "x;\"Via Roma 1; Milano\";y\r\n"
                                      << ";"
                                      << "1:x|Via Roma 1; Milano|y";
    QTest::newRow("doubled quotes") << "\"Dice \"\"ciao\"\"\";z"
                                    << ";"
                                    << "1:Dice \"ciao\"|z";
    QTest::newRow("line break inside quotes, lines counted") << "n;\"riga 1\r\nriga 2\"\r\nm;x\r\n"
                                                             << ";"
                                                             << "1:n|riga 1\r\nriga 2 / 3:m|x";
    QTest::newRow("trailing separator gives an empty field") << "a;b;\r\n"
                                                             << ";"
                                                             << "1:a|b|";
    // An empty line yields a record with one empty field, not a missing record.
    QTest::newRow("empty line is one empty field") << "a\r\n\r\nb\r\n"
                                                   << ";"
                                                   << "1:a / 2: / 3:b";
    QTest::newRow("blanks kept") << " a ; b "
                                 << ";"
                                 << "1: a | b ";
    // A quote that does not open the field is kept as an ordinary character.
    QTest::newRow("a quote inside a field is a character") << "5\" disco;x"
                                                           << ";"
                                                           << "1:5\" disco|x";
    QTest::newRow("comma separator, quoted comma") << "\"Rossi, Mario\",06"
                                                   << ","
                                                   << "1:Rossi, Mario|06";
    QTest::newRow("other separator: ';' is text") << "a;b|c"
                                                  << "|"
                                                  << "1:a;b|c";
}

void TestContactCsv::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, records);
    // Only the first character of the separator column is used.
    QCOMPARE(shown(parseCsv(text, separator.at(0))), records);
}

void TestContactCsv::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");

    const QString text = QStringLiteral("Società;Niccolò\r\n");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << TextEncoding::Utf8;
    QTest::newRow("UTF-8 without mark") << text.toUtf8() << TextEncoding::Utf8;
    // Each UTF-16 form starts with its byte-order mark. The loop then writes every code unit low
    // byte first for little-endian and high byte first for big-endian. Every character here fits
    // in one code unit, so no surrogate pairs are needed.
    QByteArray le("\xFF\xFE", 2);
    QByteArray be("\xFE\xFF", 2);
    for (QChar c : text) {
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-16 little-endian with mark") << le << TextEncoding::Utf16;
    QTest::newRow("UTF-16 big-endian with mark") << be << TextEncoding::Utf16;
    // The same text with one byte per accented letter and no mark, which detection must tell apart
    // from UTF-8.
    QTest::newRow("Windows-1252") << QByteArray("Societ\xE0;Niccol\xF2\r\n") << TextEncoding::Windows1252;
}

void TestContactCsv::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    // Detection gets no hint, and decoding must give the same string from all five byte forms, so
    // any mark must be left out of the decoded text.
    QCOMPARE(detectEncoding(bytes), encoding);
    QCOMPARE(decodeText(bytes, encoding), QStringLiteral("Società;Niccolò\r\n"));
    // Read in another encoding on the user's choice, the accents come out differently.
    if (encoding == TextEncoding::Windows1252)
        QVERIFY(decodeText(bytes, TextEncoding::Utf8) != decodeText(bytes, encoding));
}
