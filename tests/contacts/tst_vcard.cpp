/*
 * Tests the vCard reader and writer through byte fixtures. Raw card text in several versions,
 * charsets and encodings is parsed with readVCards and compared against expected contact columns,
 * picture bytes, picture suffix and birthday text. The first card of each file supplies the photo
 * and birthday checks. Cards built in code are written with writeVCards and read back to confirm
 * that escaping, folding and birthdays survive. foldVCardLine is also checked directly on short
 * and overlong lines.
 */
#include "tests.h"

#include "common/TextCodec.h"
#include "contacts/VCard.h"

#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::contacts;

namespace {

// Picture bytes expected by the Latin-1 desktop row and used by the round trip. The same base64
// text appears split over two folded lines in that row's PHOTO property.
const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

// The eleven columns of a card as "ragsoc|company|tel|mobile|skype|fax|email|site|indirizzo|note|gruppo".
QString columns(const Contact &c)
{
    // Joins the eleven fields with '|' so a whole card compares as one string, and an empty field
    // shows as two adjacent bars. For example, a card whose only field is ragsoc "Ugo" gives "Ugo"
    // followed by ten bars.
    return QStringList { c.ragsoc, c.company, c.tel, c.mobile, c.skype, c.fax, c.email, c.site, c.indirizzo,
        c.note, c.gruppo }
        .join(QLatin1Char('|'));
}

// Renders the birthday the way the samples expect it. An invalid date gives an empty string. A
// date with birthdayYear set gives the full ISO date. A year-less date gives the "--MM-dd" form.
QString birthdayText(const VCardEntry &e)
{
    if (!e.birthday.isValid())
        return {};
    return e.birthdayYear ? e.birthday.toString(Qt::ISODate) : e.birthday.toString(QStringLiteral("--MM-dd"));
}

} // namespace

// Each row holds the raw file bytes and one expected column string per card. It also holds the
// first card's expected photo bytes and suffix, and its birthday text. An empty photo or birthday
// means the reader must produce none.
void TestVCard::samples_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("birthday");

    // The card has N but no FN, and ragsoc is expected as given name then family name. The soft
    // break "=" at a line end joins "lung" and "a" into one word, and =0D=0A becomes a newline.
    // CELL goes to mobile, while both HOME and WORK voice numbers go to tel, joined by ", ".
    QTest::newRow("2.1 phone: N only, quoted-printable UTF-8 with a soft break, CELL/HOME/WORK")
        << QByteArray("BEGIN:VCARD\r\n"
                      "VERSION:2.1\r\n"
                      "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Bianchi;Niccol=C3=B2;;;\r\n"
                      "TEL;CELL:+39 333 1234567\r\n"
                      "TEL;HOME;VOICE:06 123456\r\n"
                      "TEL;WORK;VOICE:06 654321\r\n"
                      "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Prima riga=0D=0ASeconda riga lung=\r\n"
                      "a e pi=C3=B9\r\n"
                      "END:VCARD\r\n")
        << QStringList { "Niccolò Bianchi||06 123456, 06 654321|+39 333 1234567||||||Prima riga\nSeconda "
                         "riga "
                         "lunga e più|" }
        << QByteArray() << QString() << QString();

    // The raw byte after "Societ" in ORG must decode as 'à' under the declared ISO-8859-1. The
    // picture data starts on indented continuation lines, and a blank line follows before EMAIL,
    // yet both the picture and the address are still expected.
    QTest::newRow("2.1 desktop: Latin-1 CHARSET, base64 picture folded, blank line after it")
        << QByteArray(
               "BEGIN:VCARD\r\n"
               "VERSION:2.1\r\n"
               "FN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:Societ=E0 Alfa\r\n"
               "ORG;CHARSET=ISO-8859-1:Societ\xE0 Alfa srl\r\n"
               "PHOTO;ENCODING=BASE64;TYPE=PNG:\r\n"
               "    iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJ\r\n"
               "    RU5ErkJggg==\r\n"
               "\r\n"
               "EMAIL;INTERNET;PREF:info@alfa.it\r\n"
               "END:VCARD\r\n")
        << QStringList { "Società Alfa|Società Alfa srl|||||info@alfa.it||||" } << kPng << "png" << QString();

    // Lines end in LF only. \, \; and \n are unescaped, and ORG components are joined with ", ".
    // The indented " ." line continues NOTE, giving "mattina.". ADR becomes street, "postcode city
    // (region)" and country on separate lines. Only the first CATEGORIES value is kept, and
    // WORK,FAX goes to fax rather than tel.
    QTest::newRow("3.0 address book: folding, escapes, TYPE lists, ADR, CATEGORIES, BDAY, X-SKYPE")
        << QByteArray("BEGIN:VCARD\n"
                      "VERSION:3.0\n"
                      "N:Rossi;Mario;;Dott.;\n"
                      "FN:Mario Rossi\n"
                      "ORG:Rossi & Figli\\, S.p.A.;Ufficio vendite\n"
                      "TEL;TYPE=WORK,VOICE:+39 06 1111\n"
                      "TEL;TYPE=CELL:+39 347 2222\n"
                      "TEL;TYPE=WORK,FAX:+39 06 3333\n"
                      "EMAIL;TYPE=INTERNET,HOME:mario@casa.it\n"
                      "EMAIL;TYPE=INTERNET,WORK:m.rossi@rossi.it\n"
                      "ADR;TYPE=WORK:;;Via Roma 1\\nScala B;Milano;MI;20100;Italia\n"
                      "NOTE:Cliente dal 2010\\; paga a 30 giorni\\, di solito.\\nChiamare la mattina\n"
                      " .\n"
                      "URL:https://www.rossi.it\n"
                      "CATEGORIES:Clienti,Lavoro\n"
                      "BDAY:1970-05-20\n"
                      "X-SKYPE:mario.rossi\n"
                      "END:VCARD\n")
        << QStringList { "Mario Rossi|Rossi & Figli, S.p.A., Ufficio vendite|+39 06 1111|+39 347 "
                         "2222|mario.rossi|+39 "
                         "06 3333|mario@casa.it, m.rossi@rossi.it|https://www.rossi.it|Via Roma 1\nScala "
                         "B\n20100 "
                         "Milano (MI)\nItalia|Cliente dal 2010; paga a 30 giorni, di solito.\nChiamare la "
                         "mattina.|Clienti" }
        << QByteArray() << QString() << "1970-05-20";

    // The quoted TYPE list still marks the number as cell, and the "tel:" scheme is dropped. The
    // "item1." group prefix is ignored. From the IMPP skype URI only the name before '?' is kept.
    // The compact year-less BDAY must come back with dashes. The data URI picture yields its
    // base64 payload with suffix "jpg".
    QTest::newRow("4.0 phone: quoted TYPE, tel URI, group prefix, IMPP, year-less BDAY, data URI picture")
        << QByteArray("BEGIN:VCARD\r\n"
                      "VERSION:4.0\r\n"
                      "FN:Zoë Ferri\r\n"
                      "N:Ferri;Zoë;;;\r\n"
                      "TEL;TYPE=\"cell,voice\";VALUE=uri:tel:+39-333-4444\r\n"
                      "item1.EMAIL;TYPE=home:zoe@ferri.it\r\n"
                      "item1.X-ABLabel:casa\r\n"
                      "IMPP:skype:zoe.ferri?call\r\n"
                      "BDAY:--0412\r\n"
                      "PHOTO:data:image/jpeg;base64,/9j/4AAQSkZJRg==\r\n"
                      "END:VCARD\r\n")
        << QStringList { "Zoë Ferri|||+39-333-4444|zoe.ferri||zoe@ferri.it||||" }
        << QByteArray::fromBase64("/9j/4AAQSkZJRg==") << "jpg"
        << "--04-12";

    // The bytes are not valid UTF-8 and there is no CHARSET, so accented letters must decode as
    // Windows-1252. The second card has neither FN nor N, so its ragsoc is expected to repeat the
    // ORG text, filling the first two columns.
    QTest::newRow("Windows-1252 file without CHARSET, two cards, a card without FN and N")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nicol\xF2\r\nNOTE:Perch\xE9 s\xEC\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Caff\xE8 Roma\r\nEND:VCARD\r\n")
        << QStringList { "Nicolò|||||||||Perché sì|", "Caffè Roma|Caffè Roma|||||||||" } << QByteArray()
        << QString() << QString();

    const QString utf16
        = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Società Bò\r\nTEL:1\r\nEND:VCARD\r\n");
    // Builds UTF-16 little-endian bytes behind an FF FE byte order mark, writing each QChar low
    // byte first. For example, 'à' (U+00E0) becomes E0 00. The plain TEL with no type is expected
    // in the tel column.
    QByteArray le("\xFF\xFE", 2);
    for (QChar c : utf16)
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("UTF-16 with its mark")
        << le << QStringList { "Società Bò||1||||||||" } << QByteArray() << QString() << QString();
}

// QCOMPARE returns from the test on mismatch, so read.front() is only reached when the cards
// matched and at least one was read. The suffix is compared only when a picture is expected.
void TestVCard::samples()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, cards);
    QFETCH(QByteArray, photo);
    QFETCH(QString, suffix);
    QFETCH(QString, birthday);
    QVERIFY(looksLikeVCard(file));
    const std::vector<VCardEntry> read = readVCards(file);
    QStringList got;
    for (const VCardEntry &e : read)
        got << columns(e.contact);
    QCOMPARE(got, cards);
    QCOMPARE(read.front().photo, photo);
    if (!photo.isEmpty())
        QCOMPARE(read.front().photoSuffix, suffix);
    QCOMPARE(birthdayText(read.front()), birthday);
}

// The fields hold ';', ',', '\\' and newlines, which the writer must escape and the reader must
// restore exactly. Card a also carries a leap-day birthday with its year and a picture. Card b has
// only a name and a year-less birthday.
void TestVCard::roundTrip()
{
    VCardEntry a;
    a.contact.ragsoc = QStringLiteral("Niccolò De Luca");
    a.contact.company = QStringLiteral("Società; Alfa, Beta");
    a.contact.tel = QStringLiteral("06 1234, 06 5678");
    a.contact.mobile = QStringLiteral("333 1");
    a.contact.skype = QStringLiteral("nico.dl");
    a.contact.fax = QStringLiteral("06 9");
    a.contact.email = QStringLiteral("n@d.it, nico@x.it");
    a.contact.site = QStringLiteral("https://a.it/?q=1;2");
    a.contact.indirizzo = QStringLiteral("Via Roma 1; scala B\nMilano");
    a.contact.note = QStringLiteral("Nota: \\ barra, punto; e virgola\nseconda riga");
    a.contact.gruppo = QStringLiteral("Amico, caro");
    a.photo = kPng;
    a.birthday = QDate(1980, 2, 29);
    VCardEntry b;
    b.contact.ragsoc = QStringLiteral("Ugo");
    b.birthday = QDate(2000, 12, 1);
    b.birthdayYear = false;

    const QByteArray written = writeVCards({ a, b });
    // The writer is expected to emit version 4.0 with CRLF line ends, starting right at the first
    // byte.
    QVERIFY(written.startsWith("BEGIN:VCARD\r\nVERSION:4.0\r\n"));
    const std::vector<VCardEntry> read = readVCards(written);
    QCOMPARE(read.size(), size_t(2));
    QCOMPARE(columns(read[0].contact), columns(a.contact));
    QCOMPARE(read[0].photo, kPng);
    QCOMPARE(read[0].photoSuffix, QStringLiteral("png"));
    QCOMPARE(birthdayText(read[0]), QStringLiteral("1980-02-29"));
    QCOMPARE(columns(read[1].contact), columns(b.contact));
    QCOMPARE(birthdayText(read[1]), QStringLiteral("--12-01"));
}

// Forty repetitions of a 13-character phrase with accented letters make a note far longer than one
// line. The 3000-byte picture becomes 4000 base64 characters, so both properties must fold.
void TestVCard::folding()
{
    VCardEntry e;
    e.contact.ragsoc = QStringLiteral("Lunga");
    for (int i = 0; i < 40; ++i)
        e.contact.note += QStringLiteral("perché è già ");
    e.photo = QByteArray(3000, '\xFF');
    const QByteArray written = writeVCards({ e });
    QVERIFY(written.endsWith("END:VCARD\r\n"));
    // The final CRLF leaves an empty piece after splitting on '\n', which is skipped. Every other
    // piece must still end in '\r'.
    for (const QByteArray &line : written.split('\n')) {
        if (line.isEmpty())
            continue;
        QVERIFY2(line.endsWith('\r'), line.constData());
        // size() - 1 leaves out the '\r', so the 75-octet limit applies to the line content alone.
        QVERIFY2(line.size() - 1 <= 75, line.constData());
        QVERIFY2(text::isValidUtf8(line), line.constData()); // no character cut in two
    }
    const std::vector<VCardEntry> read = readVCards(written);
    QCOMPARE(read.front().contact.note, e.contact.note);
    QCOMPARE(read.front().photo, e.photo);
    QCOMPARE(foldVCardLine("NOTE:x"), QByteArray("NOTE:x\r\n"));
    // A 76-octet line is cut after 75 octets. The continuation line starts with a space followed
    // by the one remaining 'a', and both lines end in CRLF.
    QCOMPARE(foldVCardLine(QByteArray(76, 'a')), QByteArray(75, 'a') + "\r\n a\r\n");
}
