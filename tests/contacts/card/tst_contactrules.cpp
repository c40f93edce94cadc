/*
 * Checks the pure contact rules one by one. Each *_data slot lists rows of input and expected
 * result, and its paired slot fetches a row, calls one rule from ContactRules and compares. The
 * helpers at the top do two jobs: one decodes the query text of a built search address, and the
 * others assemble a minimal PNG whose header claims a huge picture, so the loader can be tried on
 * it without a large file. The picture path and linked birthday checks run against a
 * ContactDatabase fixture, using its program folder and its database.
 */
#include "CardFixture.h"
#include "tests.h"

#include "contacts/ContactRules.h"
#include "platform/Shell.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrlQuery>
#include <QtGui/QImage>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::contacts;

namespace {

// The text a search address carries after `marker`, decoded the way the service reads it
// (a "+" stands for a blank).
QString decodedAfter(const QString &address, const QString &marker, bool plusIsBlank)
{
    // Takes everything after the first occurrence of marker. The addresses checked here are
    // percent-encoded, so Latin-1 holds them byte for byte. Example: "…?q=Via%20Po" with marker
    // "?q=" gives "Via%20Po".
    QByteArray encoded = address.mid(address.indexOf(marker) + marker.size()).toLatin1();
    // Must run before percent decoding: a literal plus arrives as %2B and so survives, while a
    // bare "+" becomes a blank. Example: "Rossi+%2B+Figli" gives "Rossi + Figli".
    if (plusIsBlank)
        encoded.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
}

// Bitwise CRC-32 as PNG chunks carry it: start from all ones, fold each byte into the low bits,
// shift right eight times, then invert the result.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Four bytes, most significant first, as PNG stores lengths, sizes and checksums: 0x01020304 gives
// 01 02 03 04. char() keeps only the low byte of each shifted value.
QByteArray bigEndian(quint32 v)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(v >> shift));
    return bytes;
}

// A PNG file that claims `width` x `height` colour pixels but holds almost no data.
QByteArray hugePngHeader(quint32 width, quint32 height)
{
    // A PNG chunk holds four parts in order: the data length (not counting type or checksum), the
    // four-letter type, the data, and the CRC over type and data. A reader may check that CRC
    // before trusting the header.
    auto chunk = [](const QByteArray &type, const QByteArray &data) -> QByteArray {
        return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
    };
    // The claimed width and height lead the header, so 12000 x 9000 asks for 108 million pixels
    // while the file stays tiny.
    QByteArray ihdr = bigEndian(width) + bigEndian(height);
    ihdr += QByteArray::fromHex("0806000000"); // 8 bits, RGBA, deflate, no filter, no interlace
    QByteArray file = QByteArray::fromHex("89504E470D0A1A0A");
    file += chunk("IHDR", ihdr);
    file += chunk("IDAT", QByteArray::fromHex("789C0300000000"));
    file += chunk("IEND", {});
    return file;
}

} // namespace

// Expected verdicts of isPlausibleEmail. A plausible address has exactly one @ with text on both
// sides, a dot after the @ that is not the first character there, and no blanks, line breaks,
// brackets, parentheses or colons anywhere.
void TestContactRules::emailCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plausible");
    QTest::newRow("letters @ letters . letters") << "mario@rossi.it" << true;
    QTest::newRow("shortest") << "a@b.c" << true;
    QTest::newRow("upper case") << "MARIO@ROSSI.IT" << true;
    // Accepted although it ends in a dot, because an earlier dot already follows a part. Compare
    // "mario@rossi." below, whose only dot is last and which is rejected.
    QTest::newRow("dot ending a later part") << "a@b.c." << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("inner blank") << "mario rossi@x.it" << false;
    QTest::newRow("blank around") << " mario@rossi.it" << false;
    QTest::newRow("line break") << "mario@rossi.it\n" << false;
    QTest::newRow("umlaut") << "jürgen@x.de" << false;
    QTest::newRow("capital umlaut") << "JÜRGEN@X.DE" << false;
    QTest::newRow("sharp s") << "straße@x.de" << false;
    QTest::newRow("brackets") << "[mario]@x.it" << false;
    QTest::newRow("parentheses") << "mario(casa)@x.it" << false;
    QTest::newRow("colon") << "mailto:mario@x.it" << false;
    QTest::newRow("no at") << "mario.rossi.it" << false;
    QTest::newRow("at first") << "@rossi.it" << false;
    QTest::newRow("at last") << "mario@" << false;
    QTest::newRow("two at") << "mario@rossi@x.it" << false;
    QTest::newRow("one character after at") << "mario@x" << false;
    QTest::newRow("no dot after at") << "mario@rossi" << false;
    QTest::newRow("dot first after at") << "mario@.it" << false;
    QTest::newRow("dot last after at") << "mario@rossi." << false;
    // ò passes while ü, Ü and ß above fail, so the accepted letters are not simply all non-ASCII
    // ones.
    QTest::newRow("accented is fine") << "niccolò@x.it" << true;
}

void TestContactRules::emailCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, plausible);
    QCOMPARE(isPlausibleEmail(text), plausible);
}

// Expected splits of splitCommaText. Commas separate entries and keep empty ones, so "a,,b" gives
// three. Runs of blanks, tabs and line breaks also separate but make no empties, and are trimmed
// around commas. Double quotes group text holding commas or blanks, a doubled quote inside them
// stands for one quote, and an unterminated quote runs to the end.
void TestContactRules::commaText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty") << "" << QStringList {};
    QTest::newRow("blanks only") << "  \t " << QStringList {};
    QTest::newRow("blanks split") << "06 1234  333" << QStringList { "06", "1234", "333" };
    QTest::newRow("commas") << "a,b,c" << QStringList { "a", "b", "c" };
    QTest::newRow("blanks around commas") << " a , b ,c " << QStringList { "a", "b", "c" };
    QTest::newRow("two commas") << "a,,b" << QStringList { "a", "", "b" };
    QTest::newRow("comma at the end") << "a," << QStringList { "a", "" };
    QTest::newRow("comma at the start") << ",a" << QStringList { "", "a" };
    QTest::newRow("control characters") << "a\tb\r\nc" << QStringList { "a", "b", "c" };
    QTest::newRow("quoted with comma and blank")
        << "\"Rossi, Mario\" x" << QStringList { "Rossi, Mario", "x" };
    QTest::newRow("doubled quote") << "\"a\"\"b\",c" << QStringList { "a\"b", "c" };
    QTest::newRow("unterminated quote") << "x \"a, b" << QStringList { "x", "a, b" };
    // A closing quote ends the entry, so text glued after it starts a new one.
    QTest::newRow("text after a closing quote") << "\"a\"b" << QStringList { "a", "b" };
    // Characters outside the basic plane come through whole, not split into surrogate halves.
    QTest::newRow("emoji kept") << "😀,ò" << QStringList { "😀", "ò" };
}

void TestContactRules::commaText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QCOMPARE(splitCommaText(text), entries);
}

// Expected phoneEntries: the split pieces of tel, then mobile, then skype, in that order. With
// zero set, a "0" goes before each piece that reads as a number, even one already starting with 0,
// as "06" becoming "006".
void TestContactRules::phoneEntries_data()
{
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("skype");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("three fields") << "06 1234, 06 5678"
                                  << "333 111"
                                  << "mario.r" << false
                                  << QStringList { "06", "1234", "06", "5678", "333", "111", "mario.r" };
    QTest::newRow("with the zero") << "06 1234, 06 5678"
                                   << "333 111"
                                   << "mario.r" << true
                                   << QStringList { "006", "01234", "006", "05678", "0333", "0111",
                                          "mario.r" };
    QTest::newRow("empty fields") << ""
                                  << ""
                                  << "" << true << QStringList {};
    QTest::newRow("only the mobile") << ""
                                     << "333111"
                                     << "" << false << QStringList { "333111" };
    // What counts as a number: a sign, a decimal point or an exponent is accepted, so "+39"
    // becomes "0+39" and "1e3" becomes "01e3".
    QTest::newRow("numbers the zero takes")
        << "+39 -5 1.5 1e3 .5"
        << ""
        << "" << true << QStringList { "0+39", "0-5", "01.5", "01e3", "0.5" };
    // Left as they are: an inner minus, an exponent with no digits, hex notation and a non-ASCII
    // digit. The comma in "1,5" splits it first, and each half then takes the zero.
    QTest::newRow("texts the zero leaves")
        << "06-1234 1,5 3e 0x1F ٣"
        << ""
        << "" << true << QStringList { "06-1234", "01", "05", "3e", "0x1F", "٣" };
}

void TestContactRules::phoneEntries()
{
    QFETCH(QString, tel);
    QFETCH(QString, mobile);
    QFETCH(QString, skype);
    QFETCH(bool, zero);
    QFETCH(QStringList, entries);
    // Only the three phone fields are filled; the rest of the Contact stays default.
    Contact c;
    c.tel = tel;
    c.mobile = mobile;
    c.skype = skype;
    QCOMPARE(contacts::phoneEntries(c, zero), entries);
}

// The texts handed to the shell. joinedAddressLines turns each line break, whether CRLF, LF or CR
// alone, into one blank and ends every line with a blank. So "a\nb\rc" gives "a b c ", and a
// closing CRLF adds no second blank.
void TestContactRules::shellTexts()
{
    QCOMPARE(mailtoAddress(QStringLiteral("mario@rossi.it")), QStringLiteral("mailto:mario@rossi.it"));
    QCOMPARE(callToAddress(QStringLiteral("mario.r")), QStringLiteral("callto:mario.r"));
    QCOMPARE(skypeChatAddress(QStringLiteral("mario.r")), QStringLiteral("skype:mario.r?chat"));
    QCOMPARE(joinedAddressLines(QStringLiteral("Via Roma 1\r\n00100 Roma\r\n")),
        QStringLiteral("Via Roma 1 00100 Roma "));
    QCOMPARE(joinedAddressLines(QStringLiteral("a\nb\rc")), QStringLiteral("a b c "));
}

// Address texts carrying characters that have meaning in a URL; each must come back whole from the
// single q item of the map search.
void TestContactRules::mapSearchKeepsTheAddressWhole_data()
{
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<QString>("joined");
    QTest::newRow("plain") << "Via Roma 1\r\nRoma"
                           << "Via Roma 1 Roma ";
    QTest::newRow("hash, ampersand, plus") << "Via Po 3 #2\r\nB&B + bar"
                                           << "Via Po 3 #2 B&B + bar ";
    QTest::newRow("accents and quotes") << "Piazza Niccolò \"Tommaseo\"; l'Aquila"
                                        << "Piazza Niccolò \"Tommaseo\"; l'Aquila ";
    QTest::newRow("percent and equals") << "50% q=1"
                                        << "50% q=1 ";
}

void TestContactRules::mapSearchKeepsTheAddressWhole()
{
    QFETCH(QString, indirizzo);
    QFETCH(QString, joined);
    const QString address = mapSearchAddress(indirizzo);
    // StrictMode rejects the text if any character that needs escaping was left raw, so isValid
    // also proves the encoding.
    const QUrl url(address, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(address));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.path(), QStringLiteral("/maps"));
    // A raw # would have cut the address into a fragment, and a raw & would have added a second
    // query item; these checks catch both.
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItems().first().first, QStringLiteral("q"));
    // Decoded with plusIsBlank false, so the map address must write blanks as %20 and a plus as
    // %2B. A bare "+" would come back as a plus and fail the comparison.
    QCOMPARE(decodedAfter(address, QStringLiteral("?q="), false), joined);
}

// Names for the web search. The last two rows show it keeps at most 50 UTF-16 units and never cuts
// between surrogate halves. 49 x plus one emoji is 51 units, and cutting at 50 would split the
// emoji, so only the 49 x remain.
void TestContactRules::webSearchKeepsTheNameWhole_data()
{
    QTest::addColumn<QString>("ragsoc");
    QTest::addColumn<QString>("searched");
    QTest::newRow("blanks as plus") << "Mario Rossi"
                                    << "Mario Rossi";
    QTest::newRow("hash, ampersand, plus, accent") << "Rossi & Figli #1 + Niccolò"
                                                   << "Rossi & Figli #1 + Niccolò";
    const QString sixty = QString(QStringLiteral("abcdefghij")).repeated(6);
    QTest::newRow("first 50 characters") << sixty << sixty.left(50);
    const QString emoji = QString(QLatin1Char('x')).repeated(49) + QStringLiteral("😀");
    QTest::newRow("no half emoji") << emoji << emoji.left(49);
}

void TestContactRules::webSearchKeepsTheNameWhole()
{
    QFETCH(QString, ragsoc);
    QFETCH(QString, searched);
    const QString address = webSearchAddress(ragsoc);
    QVERIFY(address.startsWith(QLatin1String("https://")));
    // The search text follows the only #, so any # in the name must be encoded; a raw blank after
    // it would also break the address.
    QCOMPARE(address.count(QLatin1Char('#')), 1);
    QVERIFY(!address.mid(address.indexOf(QLatin1Char('#'))).contains(QLatin1Char(' ')));
    // Decoded with plusIsBlank true, so blanks may be written as "+"; a plus from the name must
    // then arrive as %2B.
    QCOMPARE(decodedAfter(address, QStringLiteral("#q="), true), searched);
}

// In tel: addresses, blanks around the number are trimmed, inner blanks are encoded as %20 and #
// as %23, while + and * stay as written.
void TestContactRules::dialAddress_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("address");
    QTest::newRow("digits") << "061234"
                            << "tel:061234";
    QTest::newRow("international") << "+39 06 1234"
                                   << "tel:+39%2006%201234";
    QTest::newRow("extension and star") << "*31#0612"
                                        << "tel:*31%230612";
    QTest::newRow("blanks around") << " 0612 "
                                   << "tel:0612";
}

void TestContactRules::dialAddress()
{
    QFETCH(QString, number);
    QFETCH(QString, address);
    const QUrl url = dialUrl(number);
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);
    // The decoded path must equal the trimmed input, so nothing was dropped or changed apart from
    // the encoding.
    QCOMPARE(url.path(), number.trimmed());
}

// A name of up to 26 units is followed by three blanks, and a longer one is cut to 26 and followed
// by "...". The emoji row has 25 e and two emoji, 29 units. The cut at 26 would split the first
// emoji, so it falls back to 25 before the dots.
void TestContactRules::cardTitle_data()
{
    QTest::addColumn<QString>("ragsoc");
    QTest::addColumn<QString>("title");
    const QString n26 = QString(QLatin1Char('n')).repeated(26);
    QTest::newRow("26 characters") << n26 << n26 + QStringLiteral("   ");
    QTest::newRow("27 characters") << n26 + QLatin1Char('x') << n26 + QStringLiteral("...");
    QTest::newRow("50 characters") << QString(QLatin1Char('m')).repeated(50)
                                   << QString(QLatin1Char('m')).repeated(26) + QStringLiteral("...");
    QTest::newRow("empty") << ""
                           << "   ";
    QTest::newRow("emoji across the cut") << QString(QLatin1Char('e')).repeated(25) + QStringLiteral("😀😀")
                                          << QString(QLatin1Char('e')).repeated(25) + QStringLiteral("...");
}

void TestContactRules::cardTitle()
{
    QFETCH(QString, ragsoc);
    QFETCH(QString, title);
    QCOMPARE(contacts::cardTitle(ragsoc), title);
}

void TestContactRules::attachmentCaption_data()
{
    QTest::addColumn<QString>("allegato");
    QTest::addColumn<QString>("caption");
    QTest::newRow("path") << "/home/mario/doc/contratto.pdf"
                          << "contratto.pdf";
    QTest::newRow("backslash path") << "C:\\Documenti\\a.txt"
                                    << "a.txt";
    QTest::newRow("relative in allegati") << "doc\\a.pdf"
                                          << "a.pdf";
    QTest::newRow("mailto") << "mailto:mario@rossi.it"
                            << "mario@rossi.it";
    QTest::newRow("skype") << "skype:mario.r?call"
                           << "mario.r?call";
    QTest::newRow("nothing after the separator") << "http://www.rossi.it/"
                                                 << "http://www.rossi.it/";
    QTest::newRow("bare name") << "foto.jpg"
                               << "foto.jpg";
}

void TestContactRules::attachmentCaption()
{
    QFETCH(QString, allegato);
    QFETCH(QString, caption);
    QCOMPARE(contacts::attachmentCaption(allegato), caption);
}

void TestContactRules::cardEnabling_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("enabled"); // the buttons a contact with only that field allows
    QTest::newRow("name only") << "ragsoc"
                               << "Mario"
                               << "spy appointment";
    QTest::newRow("e-mail") << "email"
                            << "a@b.it"
                            << "spy appointment mail";
    QTest::newRow("address") << "indirizzo"
                             << "Via Roma"
                             << "spy appointment map";
    QTest::newRow("telephone") << "tel"
                               << "06"
                               << "spy appointment phone";
    QTest::newRow("mobile") << "mobile"
                            << "333"
                            << "spy appointment phone";
    QTest::newRow("internet telephony") << "skype"
                                        << "mario.r"
                                        << "spy appointment phone";
    QTest::newRow("fax is not for the phone") << "fax"
                                              << "06"
                                              << "spy appointment";
    QTest::newRow("web site") << "site"
                              << "www.rossi.it"
                              << "spy appointment web";
    QTest::newRow("http:// alone") << "site"
                                   << "http://"
                                   << "spy appointment";
    QTest::newRow("third attachment") << "allegato3"
                                      << "/tmp/a.pdf"
                                      << "spy appointment attachments";
}

void TestContactRules::cardEnabling()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, enabled);
    // Maps a row's field name to the Contact member it fills through pointers to members, so one
    // loop can set whichever field the row names.
    static const std::pair<const char *, QString Contact::*> columns[] = { { "ragsoc", &Contact::ragsoc },
        { "email", &Contact::email }, { "indirizzo", &Contact::indirizzo }, { "tel", &Contact::tel },
        { "mobile", &Contact::mobile }, { "skype", &Contact::skype }, { "fax", &Contact::fax },
        { "site", &Contact::site }, { "allegato3", &Contact::allegato3 } };
    Contact c;
    for (const auto &[name, member] : columns) {
        if (field == QLatin1String(name))
            c.*member = value;
    }
    const CardEnabling e = contacts::cardEnabling(c);
    QStringList on;
    // The flags are read in a fixed order, so the joined names can be compared as one string with
    // the row's expected list.
    const std::pair<bool, const char *> flags[]
        = { { e.spy, "spy" }, { e.appointment, "appointment" }, { e.mail, "mail" }, { e.phone, "phone" },
              { e.web, "web" }, { e.map, "map" }, { e.attachments, "attachments" } };
    for (const auto &[flag, name] : flags) {
        if (flag)
            on << QString::fromLatin1(name);
    }
    QCOMPARE(on.join(QLatin1Char(' ')), enabled);
    // Three caption slots, one per attachment field. Only the third is filled, and only when
    // allegato3 was set, by the file name taken from its path.
    const std::array<QString, 3> captions
        = { QString(), QString(), field == QLatin1String("allegato3") ? QStringLiteral("a.pdf") : QString() };
    QCOMPARE(e.attachmentCaptions, captions);

    // With no contact at all, every button is off.
    const CardEnabling none = contacts::cardEnabling(std::nullopt);
    QVERIFY(!none.spy && !none.appointment && !none.mail && !none.phone && !none.web && !none.map
        && !none.attachments);
}

void TestContactRules::noteLinks_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("target");
    QTest::newRow("www") << "www.rossi.it" << true << "www.rossi.it";
    QTest::newRow("WWW upper") << "WWW.ROSSI.IT" << true << "WWW.ROSSI.IT";
    QTest::newRow("http") << "http://rossi.it" << true << "http://rossi.it";
    QTest::newRow("https mixed case") << "HttpS://rossi.it" << true << "HttpS://rossi.it";
    QTest::newRow("skype") << "skype:mario.r?call" << true << "skype:mario.r?call";
    QTest::newRow("callto") << "CALLTO:061234" << true << "CALLTO:061234";
    QTest::newRow("e-mail address") << "mario@rossi.it" << true << "mailto:mario@rossi.it";
    QTest::newRow("mailto is not doubled") << "mailto:mario@rossi.it" << true << "mailto:mario@rossi.it";
    // An @ inside a link that already has a scheme does not turn it into a mailto.
    QTest::newRow("a link with an at stays a link") << "http://u@rossi.it" << true << "http://u@rossi.it";
    QTest::newRow("blanks around") << " www.rossi.it\n" << true << "www.rossi.it";
    QTest::newRow("ftp is not") << "ftp://rossi.it" << false << "ftp://rossi.it";
    QTest::newRow("a word") << "Mario" << false << "Mario";
    QTest::newRow("relative name") << "." << false << ".";
    QTest::newRow("missing file") << "/no/such/file.txt" << false << "/no/such/file.txt";
    QTest::newRow("nothing") << "" << false << "";
    const QString late = QString(QLatin1Char('x')).repeated(50) + QStringLiteral("@rossi.it");
    // When the @ lies beyond the first 50 characters, the text still counts as a link but gets no
    // mailto: prefix.
    QTest::newRow("at after 50 characters") << late << true << late;
}

void TestContactRules::noteLinks()
{
    QFETCH(QString, selected);
    QFETCH(bool, link);
    QFETCH(QString, target);
    QCOMPARE(isNoteLink(selected), link);
    QCOMPARE(noteLinkTarget(selected), target);
}

// Builds a program folder with two pictures, mario.png outside pics/ and anna.png inside it, then
// checks the lookup order.
void TestContactRules::picturePath()
{
    test::ContactDatabase d;
    const QString elsewhere = d.program + QStringLiteral("elsewhere/");
    QDir().mkpath(elsewhere);
    QDir().mkpath(d.program + QStringLiteral("pics"));
    QImage(10, 10, QImage::Format_RGB32).save(elsewhere + QStringLiteral("mario.png"));
    QImage(10, 10, QImage::Format_RGB32).save(d.program + QStringLiteral("pics/anna.png"));
    // Where foto says, then the program's pics/ folder by the file name, else nothing.
    QCOMPARE(contactPicturePath(elsewhere + QStringLiteral("mario.png"), d.program),
        elsewhere + QStringLiteral("mario.png"));
    QCOMPARE(contactPicturePath(QStringLiteral("/old/place/anna.png"), d.program),
        d.program + QStringLiteral("pics/anna.png"));
    // Only the file name is taken from a stored path, even a Windows one with backslashes, when
    // looking in pics/.
    QCOMPARE(contactPicturePath(QStringLiteral("C:\\Foto\\anna.png"), d.program),
        d.program + QStringLiteral("pics/anna.png"));
    // luca.png exists in neither place, so there is no picture.
    QCOMPARE(contactPicturePath(QStringLiteral("/old/place/luca.png"), d.program), std::nullopt);
    QCOMPARE(contactPicturePath(QString(), d.program), std::nullopt);
    // A folder is no picture, not even the pics/ folder itself.
    QCOMPARE(contactPicturePath(elsewhere, d.program), std::nullopt);
}

// Pictures are scaled to fit 72 x 94 keeping their shape and are never enlarged. 400 x 300 is
// limited by the width: 72/400 = 0.18, and 300 x 0.18 = 54. 300 x 600 is limited by the height at
// 94/600, giving 47 x 94. An invalid size marks a row where no usable picture is expected.
void TestContactRules::pictureLoading_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size"); // invalid: no picture
    QTest::newRow("landscape PNG fits the width") << "png 400x300" << QSize(72, 54);
    QTest::newRow("portrait JPEG fits the height") << "jpg 300x600" << QSize(47, 94);
    QTest::newRow("small keeps its size") << "bmp 20x10" << QSize(20, 10);
    QTest::newRow("50 megapixels JPEG") << "jpg 8192x6144" << QSize(72, 54);
    QTest::newRow("text named .jpg") << "text" << QSize();
    QTest::newRow("empty file") << "empty" << QSize();
    QTest::newRow("PNG claiming 100 megapixels") << "huge header" << QSize();
}

void TestContactRules::pictureLoading()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    QString path;
    // A "format WxH" kind makes a real picture. "text" holds an x but no blank, so it falls to the
    // else branch along with "empty" and "huge header".
    if (kind.contains(QLatin1Char('x')) && kind.contains(QLatin1Char(' '))
        && kind != QLatin1String("huge header")) {
        const QString format = kind.section(QLatin1Char(' '), 0, 0);
        const QString dims = kind.section(QLatin1Char(' '), 1, 1);
        // Parses "400x300" into width 400 and height 300.
        QImage image(dims.section(QLatin1Char('x'), 0, 0).toInt(),
            dims.section(QLatin1Char('x'), 1, 1).toInt(), QImage::Format_Grayscale8);
        // Grey level 120 in every pixel, so the file encodes real image data in the named format.
        image.fill(120);
        path = dir.filePath(QStringLiteral("picture.") + format);
        QVERIFY(image.save(path));
    } else {
        // Every non-picture is named .jpg, so the loader cannot decide by the extension alone.
        // "empty" writes nothing and leaves a zero-byte file.
        path = dir.filePath(QStringLiteral("picture.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            f.write("Questa non è una foto.\r\n");
        else if (kind == QLatin1String("huge header"))
            f.write(hugePngHeader(12000, 9000));
    }
    const QImage loaded = loadContactPicture(path, QSize(72, 94));
    if (!size.isValid())
        QVERIFY(loaded.isNull() || (loaded.width() <= 72 && loaded.height() <= 94));
    else
        QCOMPARE(loaded.size(), size);
}

// Mario gets two yearly birthdays; the one added first, dated 20 March 1980, is the one expected
// back.
void TestContactRules::linkedBirthday()
{
    test::ContactDatabase d;
    const Contact mario = d.add(test::sampleContact(QStringLiteral("Mario")));
    const Contact anna = d.add(test::sampleContact(QStringLiteral("Anna")));
    const qint64 first
        = d.addBirthday(mario.codcon, QStringLiteral("Compleanno di Mario"), QDate(1980, 3, 20));
    d.addBirthday(mario.codcon, QStringLiteral("Onomastico di Mario"), QDate(1980, 1, 19));
    // A one-shot appointment with the same number and an unlinked yearly one belong to nobody.
    d.db.insert(QStringLiteral("VNarc66"),
        { { QStringLiteral("id"), QStringLiteral("Riunione") },
            { QStringLiteral("flag"), QStringLiteral("O") }, { QStringLiteral("dayindex"), anna.codcon } });
    d.addBirthday(0, QStringLiteral("Dissociato"), QDate(1990, 5, 5));

    const std::optional<Appointment> found = contacts::linkedBirthday(d.db, mario.codcon);
    QVERIFY(found);
    QCOMPARE(found->codimp, first);
    QCOMPARE(found->datefull, QDate(1980, 3, 20));
    // Anna's only row with her number is the one-shot appointment, which does not count. Number 0
    // finds nothing even though an unlinked birthday exists.
    QCOMPARE(contacts::linkedBirthday(d.db, anna.codcon), std::nullopt);
    QCOMPARE(contacts::linkedBirthday(d.db, 0), std::nullopt);

    // Looked up at every change of the selection: through its own index.
    d.db.setLogging(true);
    contacts::linkedBirthday(d.db, mario.codcon);
    QSqlQuery plan = d.db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + d.db.log().last(),
        { { QStringLiteral(":dayindex"), mario.codcon } });
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    QVERIFY2(steps.join(QLatin1Char('|')).contains(QLatin1String("VNarc66_contact_birthday")),
        qPrintable(steps.join(QLatin1Char('|'))));
}
