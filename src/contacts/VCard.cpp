/*
 * Reads vCard text into VCardEntry rows and writes entries back as version 4.0 cards. Reading runs
 * in stages. The file encoding is detected first, and UTF-16 input becomes UTF-8 bytes. Physical
 * lines are then unfolded into logical content lines. parseLine turns each line into a Property
 * with its parameters, with quoted-printable already undone. decoded turns the value into text by
 * its CHARSET. readVCards then maps property names onto the Contact fields of the card opened by
 * BEGIN:VCARD and closed by END. Writing escapes each field, gives each comma-separated list entry
 * its own property and folds every line with foldVCardLine.
 */
#include "contacts/VCard.h"

#include "common/TextCodec.h"
#include "contacts/ContactCsv.h"

#include <QtCore/QStringDecoder>

namespace vellamora::contacts {

namespace {

// ---- reading

struct Property
{
    QString name; // upper case, without a group prefix
    QStringList types; // lower case
    QString encoding; // upper case: "QUOTED-PRINTABLE", "B", "BASE64"
    QString charset; // upper case
    QString valueType; // upper case: "URI", "URL", "TEXT"...
    QString mediaType; // 4.0 MEDIATYPE
    QByteArray rawValue; // the value's bytes, quoted-printable already decoded
};

// Turns each "=" followed by two characters that parse as hex into that byte, and keeps any other
// "=" as it stands; for example "Caf=E9" gives the bytes "Caf" followed by the single byte 0xE9.
QByteArray quotedPrintableDecoded(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // The test makes sure both digit positions lie inside the input before mid reads them.
        if (c == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(byte));
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

// Splits at `sep` outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray &text, char sep)
{
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        // Quote characters are kept in the part, so a quoted parameter value still carries its
        // quotes until unquoted strips them.
        if (c == sep && !quoted) {
            parts << current;
            current.clear();
            continue;
        }
        current.append(c);
    }
    parts << current;
    return parts;
}

// Trims, then drops one pair of enclosing double quotes; a quote at only one end is kept.
QByteArray unquoted(QByteArray v)
{
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool isQuotedPrintableHead(const QByteArray &head)
{
    // Only the head is searched, so a value that happens to contain these words does not count;
    // both the 2.1 bare name and ENCODING=QP match.
    const QByteArray upper = head.toUpper();
    return upper.contains("QUOTED-PRINTABLE") || upper.contains("ENCODING=QP");
}

// The head of a content line: what stands before its first ':' outside quotes.
qsizetype headEnd(const QByteArray &line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted)
            return i;
    }
    // -1 means the line has no unquoted colon; parseLine drops such lines, and unfoldedLines
    // starts no soft break after them.
    return -1;
}

// Physical lines joined back: a line starting with a blank or tab continues the one before;
// a quoted-printable value ending with "=" continues on the next line.
QList<QByteArray> unfoldedLines(const QByteArray &bytes)
{
    QList<QByteArray> physical;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last line is emitted even without a trailing
    // break; CR LF, a lone CR and a lone LF each end a line.
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes.at(i) == '\n' || bytes.at(i) == '\r') {
            physical << bytes.mid(start, i - start);
            // A CR LF pair is consumed as one break, so it does not yield an extra empty physical
            // line.
            if (i + 1 < bytes.size() && bytes.at(i) == '\r' && bytes.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    QList<QByteArray> logical;
    bool softBreak = false;
    for (const QByteArray &line : std::as_const(physical)) {
        // After a soft break the next physical line is appended whole, even when it starts with a
        // blank or is empty.
        if (softBreak && !logical.isEmpty()) {
            logical.last().chop(1); // the "=" of the soft line break
            logical.last().append(line);
        } else if (!logical.isEmpty() && !line.isEmpty() && (line.at(0) == ' ' || line.at(0) == '\t')) {
            // Only the single leading blank or tab is the folding mark; any further whitespace
            // belongs to the value.
            logical.last().append(line.mid(1));
        } else if (!line.trimmed().isEmpty()) {
            logical << line;
        } else {
            // Blank lines that continue nothing are skipped, and softBreak keeps its value across
            // them.
            continue;
        }
        const QByteArray &last = logical.last();
        const qsizetype colon = headEnd(last);
        // The test runs on the whole joined line, so a value split over several lines keeps
        // joining while each piece ends in "=". "NOTE;ENCODING=QUOTED-PRINTABLE:abc=" continues;
        // "NOTE:abc=" does not.
        softBreak = colon > 0 && last.endsWith('=') && isQuotedPrintableHead(last.left(colon));
    }
    return logical;
}

// Returns nothing when no head stands before the colon. Repeated TYPE parameters add to one list,
// and comma-separated TYPE values are split.
std::optional<Property> parseLine(const QByteArray &line)
{
    const qsizetype colon = headEnd(line);
    if (colon <= 0)
        return std::nullopt;
    Property p;
    const QList<QByteArray> head = splitOutsideQuotes(line.left(colon), ';');
    QByteArray name = head.first().trimmed().toUpper();
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1); // "item1.TEL"
    p.name = QString::fromLatin1(name);
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray param = head.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        // A parameter without "=" counts as a TYPE value, as in the 2.1 form "TEL;CELL:…": its key
        // becomes TYPE and the whole parameter is its value.
        const QByteArray key = eq < 0 ? QByteArray("TYPE") : param.left(eq).trimmed().toUpper();
        const QByteArray value = eq < 0 ? param : unquoted(param.mid(eq + 1));
        if (key == "TYPE") {
            for (const QByteArray &t : value.split(','))
                p.types << QString::fromLatin1(unquoted(t)).toLower();
        } else if (key == "ENCODING") {
            p.encoding = QString::fromLatin1(value).toUpper();
        } else if (key == "CHARSET") {
            p.charset = QString::fromLatin1(value).toUpper();
        } else if (key == "VALUE") {
            p.valueType = QString::fromLatin1(value).toUpper();
        } else if (key == "MEDIATYPE") {
            p.mediaType = QString::fromLatin1(value).toLower();
        }
    }
    // 2.1 names its encodings as bare parameters too.
    if (p.types.contains(QStringLiteral("quoted-printable")))
        p.encoding = QStringLiteral("QUOTED-PRINTABLE");
    // Both checks run after the parameter loop, so a bare name overrides any ENCODING parameter,
    // and BASE64 wins when both bare names appear.
    if (p.types.contains(QStringLiteral("base64")))
        p.encoding = QStringLiteral("BASE64");
    // The value is everything after the first unquoted colon, so colons inside it, as in URIs or
    // times, are kept.
    p.rawValue = line.mid(colon + 1);
    // Quoted-printable is undone on bytes here, before decoded applies any charset.
    if (p.encoding == QLatin1String("QUOTED-PRINTABLE") || p.encoding == QLatin1String("QP"))
        p.rawValue = quotedPrintableDecoded(p.rawValue);
    return p;
}

// A CHARSET names the decoding. UTF-8 and the Latin-1 names are handled directly, the latter
// through Windows-1252. Other names go to QStringDecoder. An empty or unknown name falls back to
// decodeText with the file's own encoding.
QString decoded(const Property &p, TextEncoding fileEncoding)
{
    const QString &cs = p.charset;
    if (cs.isEmpty())
        return decodeText(p.rawValue, fileEncoding);
    if (cs == QLatin1String("UTF-8") || cs == QLatin1String("UTF8"))
        return QString::fromUtf8(p.rawValue);
    if (cs == QLatin1String("WINDOWS-1252") || cs == QLatin1String("CP1252")
        || cs == QLatin1String("ISO-8859-1") || cs == QLatin1String("LATIN1")
        || cs == QLatin1String("ISO8859-1"))
        return text::fromWindows1252(p.rawValue);
    QStringDecoder decoder(cs.toLatin1().constData());
    if (decoder.isValid())
        return decoder.decode(p.rawValue);
    return decodeText(p.rawValue, fileEncoding);
}

// Splits a text value at an unescaped separator and resolves the escapes of each part.
QStringList splitEscaped(const QString &value, QChar sep)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash makes the next character literal, except n or N, which becomes a newline; a
        // trailing lone backslash stays as a plain character. With sep ';', "a\;b;c" gives "a;b"
        // and "c".
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                current += QLatin1Char('\n');
            else
                current += next;
            continue;
        }
        if (c == sep) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

QString unescaped(const QString &value)
{
    // Reuses splitEscaped with QChar(0) as the separator and joins the parts with nothing, so only
    // the escapes are resolved.
    return splitEscaped(value, QChar(0)).join(QString());
}

// Adds a value to a field; several are joined with `glue`. Blanks around a one-line value
// are dropped, a text of several lines is kept as it is.
void appendValue(
    QString &field, const QString &value, const QString &glue = QStringLiteral(", "), bool trim = true)
{
    // Blank values add nothing, so empty properties leave no stray glue. For example, "", then
    // "123", then "456" give "123, 456".
    if (value.trimmed().isEmpty())
        return;
    const QString v = trim ? value.trimmed() : value;
    field = field.isEmpty() ? v : field + glue + v;
}

// Each part is trimmed and blank parts are dropped before joining, so missing components leave no
// doubled separators.
QString joinNonEmpty(const QStringList &parts, const QString &glue)
{
    QStringList kept;
    for (const QString &p : parts) {
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    }
    return kept.join(glue);
}

// Builds up to three lines from the ADR components in vCard order (0 box, 1 extended, 2 street, 3
// locality, 4 region, 5 postal code, 6 country). ";;Main St 1;Springfield;XY;12345;Utopia" gives
// "Main St 1", "12345 Springfield (XY)" and "Utopia".
QString addressText(const QStringList &c)
{
    // Components beyond the end of the list read as empty.
    auto part = [&c](int i) { return i < c.size() ? c.at(i) : QString(); };
    QString place = joinNonEmpty({ part(5), part(3) }, QStringLiteral(" "));
    if (!part(4).trimmed().isEmpty())
        place = joinNonEmpty(
            { place, QLatin1Char('(') + part(4).trimmed() + QLatin1Char(')') }, QStringLiteral(" "));
    return joinNonEmpty({ joinNonEmpty({ part(2), part(1), part(0) }, QStringLiteral(", ")), place, part(6) },
        QStringLiteral("\n"));
}

// "1980-04-12", "19800412", "1980-04-12T08:00:00Z", "--0412", "--04-12".
void readBirthday(const QString &value, VCardEntry &e)
{
    QString v = value.trimmed();
    // Any time part after 'T' is cut off first.
    if (const qsizetype t = v.indexOf(QLatin1Char('T')); t >= 0)
        v = v.left(t);
    if (v.startsWith(QStringLiteral("--"))) {
        QString md = v.mid(2);
        md.remove(QLatin1Char('-'));
        // A "--" date has no year, so it is stored in the year 2000. That is a leap year, so
        // "--0229" is accepted. Any other length or an invalid month and day leaves the entry
        // unchanged.
        if (md.size() == 4) {
            const QDate d(2000, md.left(2).toInt(), md.mid(2).toInt());
            if (d.isValid()) {
                e.birthday = d;
                e.birthdayYear = false;
            }
        }
        return;
    }
    // With dashes removed, "1980-04-12" and "19800412" both parse as yyyyMMdd; a value that does
    // not parse changes nothing.
    v.remove(QLatin1Char('-'));
    const QDate d = QDate::fromString(v, QStringLiteral("yyyyMMdd"));
    if (d.isValid()) {
        e.birthday = d;
        e.birthdayYear = true;
    }
}

void readPhoto(const Property &p, const QString &text, VCardEntry &e)
{
    // Three forms are tried in order: a data URI in the value, then an inline value with B or
    // BASE64 encoding, then the decoded text taken as a picture URI.
    const QByteArray raw = p.rawValue.trimmed();
    if (raw.startsWith("data:")) {
        const qsizetype comma = raw.indexOf(',');
        if (comma < 0)
            return;
        // meta is what stands between "data:" and the comma, such as "image/png;base64"; its first
        // ';' part is the media type hint for the suffix.
        const QByteArray meta = raw.mid(5, comma - 5);
        QByteArray data = raw.mid(comma + 1);
        // Whitespace left by folding or wrapping is removed before decoding.
        data = data.simplified().replace(' ', QByteArray());
        e.photo
            = meta.contains(";base64") ? QByteArray::fromBase64(data) : QByteArray::fromPercentEncoding(data);
        e.photoSuffix = pictureSuffix(e.photo, QString::fromLatin1(meta.split(';').first()));
        return;
    }
    if (p.encoding == QLatin1String("B") || p.encoding == QLatin1String("BASE64")) {
        QByteArray data = raw;
        data = data.simplified().replace(' ', QByteArray());
        e.photo = QByteArray::fromBase64(data);
        // The suffix hint is the first TYPE value (as in "TYPE=JPEG"), or the 4.0 MEDIATYPE when
        // there is no TYPE.
        e.photoSuffix = pictureSuffix(e.photo, p.types.value(0, p.mediaType));
        return;
    }
    const QString uri = text.trimmed();
    if (!uri.isEmpty())
        e.photoUri = uri;
}

// Rewrites the bytes in place. UTF-16 input is converted to UTF-8 and reported as UTF-8, so the
// byte-wise line splitting sees single-byte separators. A UTF-8 byte order mark is removed, so the
// first line starts with its property name.
TextEncoding fileEncodingOf(QByteArray &bytes)
{
    const TextEncoding encoding = detectEncoding(bytes);
    if (encoding == TextEncoding::Utf16) {
        bytes = decodeText(bytes, encoding).toUtf8();
        return TextEncoding::Utf8;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    return encoding;
}

} // namespace

bool looksLikeVCard(const QByteArray &bytes)
{
    // Only the first 400 bytes are checked, and they pass through fileEncodingOf, so UTF-16 files
    // and files with a byte order mark are recognised too.
    QByteArray head = bytes.left(400);
    fileEncodingOf(head);
    return head.trimmed().toUpper().startsWith("BEGIN:VCARD");
}

QString pictureSuffix(const QByteArray &bytes, const QString &type)
{
    // Known image signatures at the start of the bytes decide first. The hint is read after its
    // last '/', so "image/png" and "PNG" both give "png". Any other hint, jpeg included, gives
    // "jpg".
    if (bytes.startsWith("\xFF\xD8"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    const QString t = type.toLower().section(QLatin1Char('/'), -1);
    if (t == QLatin1String("png") || t == QLatin1String("gif") || t == QLatin1String("bmp"))
        return t;
    return QStringLiteral("jpg");
}

std::vector<VCardEntry> readVCards(const QByteArray &input)
{
    // A copy is made because fileEncodingOf may rewrite the bytes.
    QByteArray bytes = input;
    const TextEncoding fileEncoding = fileEncodingOf(bytes);
    std::vector<VCardEntry> cards;
    // card is set only between BEGIN:VCARD and END. FN and N are held apart because the display
    // name is chosen only at END.
    std::optional<VCardEntry> card;
    QString fn;
    QStringList n;
    for (const QByteArray &line : unfoldedLines(bytes)) {
        const std::optional<Property> p = parseLine(line);
        if (!p)
            continue;
        const QString name = p->name;
        const QString text = decoded(*p, fileEncoding).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (name == QLatin1String("BEGIN")) {
            // A BEGIN of anything other than VCARD is skipped without touching the open card; a
            // second BEGIN:VCARD replaces the open card with a fresh one.
            if (text.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
                card.emplace();
                fn.clear();
                n.clear();
            }
            continue;
        }
        // Properties outside a card are ignored.
        if (!card)
            continue;
        Contact &c = card->contact;
        if (name == QLatin1String("END")) {
            // The name is FN, else N in the order prefix, given, additional, family, suffix
            // (components 3, 1, 2, 0, 4), else the company. The N value "Doe;Jane;;Dr.;" gives
            // "Dr. Jane Doe".
            c.ragsoc = fn.trimmed();
            if (c.ragsoc.isEmpty())
                c.ragsoc = joinNonEmpty(
                    { n.value(3), n.value(1), n.value(2), n.value(0), n.value(4) }, QStringLiteral(" "));
            if (c.ragsoc.isEmpty())
                c.ragsoc = c.company;
            // Only cards closed by END are returned.
            cards.push_back(std::move(*card));
            card.reset();
        } else if (name == QLatin1String("FN")) {
            fn = unescaped(text);
        } else if (name == QLatin1String("N")) {
            n = splitEscaped(text, QLatin1Char(';'));
        } else if (name == QLatin1String("ORG")) {
            appendValue(c.company, joinNonEmpty(splitEscaped(text, QLatin1Char(';')), QStringLiteral(", ")));
        } else if (name == QLatin1String("TEL")) {
            // The "tel:" URI prefix is removed. CELL is checked before FAX, so a phone typed with
            // both goes to mobile.
            const QString number = unescaped(text).remove(QStringLiteral("tel:"));
            if (p->types.contains(QStringLiteral("cell")))
                appendValue(c.mobile, number);
            else if (p->types.contains(QStringLiteral("fax")))
                appendValue(c.fax, number);
            else
                appendValue(c.tel, number);
        } else if (name == QLatin1String("EMAIL")) {
            appendValue(c.email, unescaped(text));
        } else if (name == QLatin1String("URL")) {
            appendValue(c.site, unescaped(text));
        } else if (name == QLatin1String("IMPP")) {
            const QString v = unescaped(text).trimmed();
            // Only skype: values are kept, without the scheme and any "?" query, so
            // "skype:jdoe?call" gives "jdoe".
            if (v.startsWith(QLatin1String("skype:"), Qt::CaseInsensitive))
                appendValue(c.skype, v.mid(6).section(QLatin1Char('?'), 0, 0));
        } else if (name.startsWith(QLatin1String("X-SKYPE"))) {
            // Any property name starting with X-SKYPE counts, such as X-SKYPE-USERNAME.
            appendValue(c.skype, unescaped(text));
        } else if (name == QLatin1String("ADR")) {
            appendValue(c.indirizzo, addressText(splitEscaped(text, QLatin1Char(';'))), QStringLiteral("\n"));
        } else if (name == QLatin1String("NOTE")) {
            // Notes keep their own spacing and line breaks, because trim is false, and several
            // NOTE properties stack on separate lines.
            appendValue(c.note, unescaped(text), QStringLiteral("\n"), false);
        } else if (name == QLatin1String("CATEGORIES")) {
            // Only the first non-blank category of the first CATEGORIES property that yields one
            // becomes the group.
            if (c.gruppo.isEmpty()) {
                for (const QString &category : splitEscaped(text, QLatin1Char(','))) {
                    if (!category.trimmed().isEmpty()) {
                        c.gruppo = category.trimmed();
                        break;
                    }
                }
            }
        } else if (name == QLatin1String("BDAY")) {
            readBirthday(text, *card);
        } else if (name == QLatin1String("PHOTO")) {
            // The property itself is passed because base64 data must be decoded from the raw
            // bytes, not from the charset-decoded text.
            readPhoto(*p, text, *card);
        }
    }
    return cards;
}

// ---- writing

namespace {

QString escapedText(QString text)
{
    // The backslash is doubled first so the escapes added after it are not doubled again. CR LF
    // and lone CR become LF before each newline turns into a backslash and n.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char(','), QStringLiteral("\\,"));
    text.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    return text;
}

// The entries of a list field: its comma-separated parts, trimmed, the empty ones left out.
QStringList listEntries(const QString &text)
{
    // This undoes the ", " glue that appendValue used on reading, so each stored value gets its
    // own property again.
    QStringList entries;
    for (const QString &part : text.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty())
            entries << part.trimmed();
    }
    return entries;
}

QString mediaType(const QString &suffix)
{
    // Any suffix other than png, gif or bmp maps to image/jpeg, matching the "jpg" default of
    // pictureSuffix.
    if (suffix == QLatin1String("png") || suffix == QLatin1String("gif") || suffix == QLatin1String("bmp"))
        return QStringLiteral("image/") + suffix;
    return QStringLiteral("image/jpeg");
}

} // namespace

QByteArray foldVCardLine(const QByteArray &line)
{
    // The 75 octets exclude CR LF. A continuation line spends one octet on its leading blank, so a
    // 200-octet ASCII line is split into 75, 74 and 51 octets.
    constexpr qsizetype kOctets = 75;
    QByteArray out;
    qsizetype i = 0;
    bool first = true;
    while (true) {
        const qsizetype room = first ? kOctets : kOctets - 1;
        qsizetype end = std::min(line.size(), i + room);
        // Never cut inside a UTF-8 sequence: back up to the start of the character.
        while (end < line.size() && end > i && (static_cast<unsigned char>(line.at(end)) & 0xC0) == 0x80)
            --end;
        if (!first)
            out.append(' ');
        out.append(line.mid(i, end - i));
        out.append("\r\n");
        i = end;
        first = false;
        // An empty input still yields one line holding only CR LF, since the test comes after the
        // first append.
        if (i >= line.size())
            break;
    }
    return out;
}

QByteArray writeVCards(const std::vector<VCardEntry> &entries)
{
    QByteArray out;
    // Each entry becomes one card. FN is written even when empty; the other properties appear only
    // when their field has content.
    for (const VCardEntry &e : entries) {
        const Contact &c = e.contact;
        QStringList lines { QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:4.0"),
            QStringLiteral("FN:") + escapedText(c.ragsoc) };
        if (!c.company.isEmpty())
            lines << QStringLiteral("ORG:") + escapedText(c.company);
        for (const QString &t : listEntries(c.tel))
            lines << QStringLiteral("TEL;TYPE=voice:") + escapedText(t);
        for (const QString &t : listEntries(c.mobile))
            lines << QStringLiteral("TEL;TYPE=cell:") + escapedText(t);
        for (const QString &t : listEntries(c.fax))
            lines << QStringLiteral("TEL;TYPE=fax:") + escapedText(t);
        for (const QString &t : listEntries(c.skype))
            lines << QStringLiteral("IMPP:skype:") + t;
        for (const QString &t : listEntries(c.email))
            lines << QStringLiteral("EMAIL:") + escapedText(t);
        for (const QString &t : listEntries(c.site))
            lines << QStringLiteral("URL:") + t;
        if (!c.indirizzo.isEmpty())
            lines << QStringLiteral("ADR:;;") + escapedText(c.indirizzo) + QStringLiteral(";;;;");
        if (!c.note.isEmpty())
            lines << QStringLiteral("NOTE:") + escapedText(c.note);
        if (!c.gruppo.isEmpty())
            lines << QStringLiteral("CATEGORIES:") + escapedText(c.gruppo);
        // A yearless birthday is written as --MMdd, which readBirthday reads back with
        // birthdayYear false.
        if (e.birthday.isValid())
            lines << QStringLiteral("BDAY:")
                    + (e.birthdayYear ? e.birthday.toString(QStringLiteral("yyyyMMdd"))
                                      : e.birthday.toString(QStringLiteral("--MMdd")));
        // The media type comes from the bytes first, with photoSuffix only as the hint.
        if (!e.photo.isEmpty())
            lines << QStringLiteral("PHOTO:data:") + mediaType(pictureSuffix(e.photo, e.photoSuffix))
                    + QStringLiteral(";base64,") + QString::fromLatin1(e.photo.toBase64());
        lines << QStringLiteral("END:VCARD");
        for (const QString &l : std::as_const(lines))
            out += foldVCardLine(l.toUtf8());
    }
    return out;
}

} // namespace vellamora::contacts
