/*
 * Holds the contact rules that need no widget: text checks, the splitting of lists written by
 * hand, the addresses built for mail, calls, chat, maps and web search, the card's title and
 * button enabling, the picture lookup and its scaled load, and links in the note. Most functions
 * work only on their arguments; linkedBirthday and writeCentralino read or write the Database.
 * splitCommaText is the shared parser: nonEmptyEntries and phoneEntries build on it. cardEnabling
 * uses attachmentsOf and attachmentCaption to fill the attachment menu.
 */
#include "contacts/ContactRules.h"

#include "store/Database.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QImageReader>

namespace vellamora::contacts {

namespace {

// Base addresses; the encoded search text is appended to them as it stands.
const QString kMapService = QStringLiteral("https://www.google.com/maps?q=");
const QString kWebSearchService = QStringLiteral("https://www.google.com/#q=");

bool isBlankOrControl(QChar c)
{
    // The blank and every code point below it count alike, so tabs and line breaks separate
    // entries just as blanks do.
    return c.unicode() <= 32;
}

// The first `n` UTF-16 units of a text, one fewer when the cut would split a surrogate pair.
QString leftWhole(const QString &text, qsizetype n)
{
    // Example: with n 50 and a high surrogate as unit 50 (index 49), the cut moves to 49 units so
    // the pair stays whole.
    if (text.size() > n && n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// The words that make a selected text of the note a link of its own.
bool startsAsLink(const QString &text)
{
    static const char *const prefixes[] = { "www", "http://", "https://", "skype:", "mailto:", "callto:" };
    return std::any_of(std::begin(prefixes), std::end(prefixes),
        [&text](const char *p) { return text.startsWith(QLatin1String(p), Qt::CaseInsensitive); });
}

QString percentEncoded(const QString &text, const QByteArray &keep = {})
{
    // Every byte outside the unreserved set and `keep` is escaped, so "#", "&", "+" and the UTF-8
    // bytes of accented letters become %XX.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

} // namespace

bool isPlausibleEmail(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    const QString lower = text.toLower();
    // The check runs on the lower-cased text, so the upper-case umlauts are refused as well.
    static const QString refused = QStringLiteral("äöüß[]():");
    for (const QChar c : lower) {
        if (isBlankOrControl(c) || refused.contains(c))
            return false;
    }
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == text.size() - 1)
        return false;
    const QString domain = text.mid(at + 1);
    if (domain.contains(QLatin1Char('@')) || domain.size() < 2)
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return dot > 0 && dot < domain.size() - 1;
}

QStringList splitCommaText(const QString &text)
{
    QStringList entries;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlankOrControl(text.at(i)))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString entry;
        // A quoted entry: its quotes are dropped, and a quote left open runs to the end of the
        // text.
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    // A doubled quote inside quotes stands for one quote character.
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        entry += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                entry += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            // An unquoted entry ends at the first blank, control character or comma.
            while (i < n && !isBlankOrControl(text.at(i)) && text.at(i) != QLatin1Char(','))
                ++i;
            entry = text.mid(start, i - start);
        }
        entries << entry;
        skipBlanks();
        // Example: "a, b,,c," gives "a", "b", "", "c", "". A comma followed only by blanks ("a, ")
        // gives no final empty entry, because the blanks are skipped before the end test.
        if (i < n && text.at(i) == QLatin1Char(',')) {
            if (i + 1 == n)
                entries << QString();
            ++i;
            skipBlanks();
        }
    }
    return entries;
}

QStringList nonEmptyEntries(const QString &text)
{
    QStringList entries = splitCommaText(text);
    entries.removeAll(QString());
    return entries;
}

bool readsAsNumber(const QString &entry)
{
    // Matches "12", "-3.5", ".5", "5." and "1e3"; an entry with a blank never reaches here, since
    // splitting already cut it.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(entry).hasMatch();
}

QStringList phoneEntries(const Contact &contact, bool switchboardZero)
{
    // The three fields are joined with blanks, so an empty field adds only blanks, which the
    // splitter skips, and so no empty entry.
    QStringList entries
        = splitCommaText(contact.tel + QLatin1Char(' ') + contact.mobile + QLatin1Char(' ') + contact.skype);
    if (switchboardZero) {
        for (QString &entry : entries) {
            // Example: "3331234567" becomes "03331234567"; "abc.def" is left as it is.
            if (readsAsNumber(entry))
                entry.prepend(QLatin1Char('0'));
        }
    }
    return entries;
}

QString mailtoAddress(const QString &address)
{
    return QStringLiteral("mailto:") + address;
}

QString callToAddress(const QString &number)
{
    return QStringLiteral("callto:") + number;
}

QString skypeChatAddress(const QString &name)
{
    return QStringLiteral("skype:") + name + QStringLiteral("?chat");
}

QString joinedAddressLines(const QString &indirizzo)
{
    // Accepts Windows, old Mac and Unix line breaks alike. Example: "A\r\nB\n" gives lines "A",
    // "B", "" and so the text "A B ".
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = indirizzo.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // a final line break ends the last line, it starts none
    QString joined;
    for (const QString &line : lines)
        joined += line + QLatin1Char(' ');
    return joined;
}

QString mapSearchAddress(const QString &indirizzo)
{
    // Encoded with no kept characters, so blanks become %20.
    return kMapService + percentEncoded(joinedAddressLines(indirizzo));
}

QString webSearchAddress(const QString &ragsoc)
{
    // Blanks are kept through encoding and only then turned into "+"; a "+" in the name has
    // already become %2B, so the two cannot be confused.
    return kWebSearchService
        + percentEncoded(leftWhole(ragsoc, 50), " ").replace(QLatin1Char(' '), QLatin1Char('+'));
}

QString cardTitle(const QString &ragsoc)
{
    // Example: a 27-character name plus three blanks makes 30, over 29, so it becomes the first 26
    // characters and "...", 29 in all; a 26-character name keeps its three blanks.
    const QString title = ragsoc + QStringLiteral("   ");
    if (title.size() > 29)
        return leftWhole(title, 26) + QStringLiteral("...");
    return title;
}

QString attachmentCaption(const QString &allegato)
{
    // Each lastIndexOf gives -1 when absent, so with no separator cut is -1 and the whole text is
    // kept. Example: "C:\docs\a.pdf" gives "a.pdf"; "docs/" gives nothing after the cut and so the
    // whole text.
    const qsizetype cut = std::max({ allegato.lastIndexOf(QLatin1Char('/')),
        allegato.lastIndexOf(QLatin1Char('\\')), allegato.lastIndexOf(QLatin1Char(':')) });
    const QString part = allegato.mid(cut + 1);
    return part.isEmpty() ? allegato : part;
}

std::array<QString, 3> attachmentsOf(const Contact &contact)
{
    return { contact.allegato, contact.allegato2, contact.allegato3 };
}

CardEnabling cardEnabling(const std::optional<Contact> &contact)
{
    CardEnabling e;
    if (!contact)
        return e;
    const Contact &c = *contact;
    // Web search and a new appointment need only a selected contact.
    e.spy = true;
    e.appointment = true;
    e.mail = !c.email.isEmpty();
    e.map = !c.indirizzo.isEmpty();
    e.phone = !c.tel.isEmpty() || !c.mobile.isEmpty() || !c.skype.isEmpty();
    e.web = !c.site.isEmpty() && c.site != QLatin1String("http://");
    const std::array<QString, 3> attachments = attachmentsOf(c);
    // A caption slot stays empty for an empty attachment, so the captions keep the same indexes as
    // the three attachments.
    for (size_t i = 0; i < attachments.size(); ++i) {
        if (!attachments[i].isEmpty()) {
            e.attachments = true;
            e.attachmentCaptions[i] = attachmentCaption(attachments[i]);
        }
    }
    return e;
}

std::optional<QString> contactPicturePath(const QString &foto, const QString &programFolder)
{
    if (foto.isEmpty())
        return std::nullopt;
    // The stored path is tried first as given; only then is the file name part looked up in the
    // pics/ folder.
    if (QFileInfo(foto).isFile())
        return foto;
    const QString name = agenda::fileNamePart(foto);
    const QString inPics = programFolder + QStringLiteral("pics/") + name;
    if (!name.isEmpty() && QFileInfo(inPics).isFile())
        return inPics;
    return std::nullopt;
}

QImage loadContactPicture(const QString &path, const QSize &box)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is read before any orientation turn, which is why the result is checked again after
    // reading.
    const QSize size = reader.size();
    // Scaled while reading: a picture of many megapixels is never held at full size where
    // the format can decode smaller (JPEG decodes straight to the smaller size).
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    // A turned picture (its orientation tag) or one whose size the format tells only
    // after reading may still be larger than the box.
    if (!image.isNull() && (image.width() > box.width() || image.height() > box.height()))
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool isNoteLink(const QString &selected)
{
    const QString s = selected.trimmed();
    if (s.isEmpty())
        return false;
    if (startsAsLink(s))
        return true;
    // Relative names would depend on the program's current folder.
    if (QDir::isAbsolutePath(s) && QFileInfo::exists(s))
        return true;
    return isPlausibleEmail(s);
}

QString noteLinkTarget(const QString &selected)
{
    const QString s = selected.trimmed();
    if (s.isEmpty())
        return {};
    if (s.left(50).contains(QLatin1Char('@')) && !startsAsLink(s))
        return mailtoAddress(s);
    return s;
}

std::optional<Appointment> linkedBirthday(Database &db, qint64 codcon)
{
    // The contact key is bound as a parameter; ordering by codcon makes the first row the linked
    // appointment with the lowest key.
    QSqlQuery q = db.select(
        QStringLiteral("SELECT * FROM VNarc66 WHERE flag = 'Y' AND dayindex = :dayindex ORDER BY codimp"),
        { { QStringLiteral(":dayindex"), codcon } });
    if (!q.next())
        return std::nullopt;
    return agenda::appointmentFromQuery(q);
}

void writeCentralino(Database &db, bool on)
{
    // Updates the single column of the settings row and leaves the others as they are.
    db.update(QStringLiteral("VNset63"), { { QStringLiteral("centralino"), on } });
}

} // namespace vellamora::contacts
