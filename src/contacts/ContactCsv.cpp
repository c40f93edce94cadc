/*
 * Writes the address book as ";" text in two layouts and reads delimited text back. On export each
 * contact becomes one row through completeFields or splitFields; contactsCsv puts the matching
 * header first, joins every row with agenda::csvLine and encodes the whole text once as UTF-8. On
 * import the bytes go through detectEncoding (or another entry of encodingNames), then decodeText,
 * then parseCsv, which returns each record with the file line where it starts. The headers and
 * encoding names are function-local statics, built on first use.
 */
#include "contacts/ContactCsv.h"

#include "agenda/DayExport.h"
#include "common/TextCodec.h"
#include "contacts/ContactRules.h"

#include <QtCore/QStringDecoder>

namespace vellamora::contacts {

const QStringList &completeHeader()
{
    static const QStringList header
        = QStringLiteral("Nome;Società;Telefono;Cellulare;Skype;Fax;E-mail;Web;Indirizzo;Note;Gruppo")
              .split(QLatin1Char(';'));
    return header;
}

const QStringList &splitHeader()
{
    static const QStringList header = QStringLiteral(
        "Nome;Cognome;Soprannome;Società;Telefono;Telefono2;Telefono3;Cellulare;Cellulare2;"
        "Cellulare3;Skype;Fax;Fax2;Fax3;E-mail;E-mail2;E-mail3;Web;Web2;Web3;Indirizzo;Note;Gruppo")
                                          .split(QLatin1Char(';'));
    return header;
}

QString exportFileName(ExportLayout layout, const QString &groupFilter, const QDateTime &now)
{
    // The stamp runs from year down to second, so names made at different moments sort by time;
    // with no group filter and the split layout the name begins "Contatti-spezzettati-".
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
    const QString head = groupFilter.isEmpty() ? QStringLiteral("Contatti") : groupFilter;
    return head + (layout == ExportLayout::Split ? QStringLiteral("-spezzettati-") : QStringLiteral("-"))
        + stamp;
}

namespace {

QString semicolonsAsBlanks(QString text)
{
    return text.replace(QLatin1Char(';'), QLatin1Char(' '));
}

// Entries 1 to 3 of a text by the comma-text rule; missing ones are empty.
QStringList threeEntries(const QString &text)
{
    // Whatever splitCommaText returns, entries past the third are dropped and missing ones are
    // padded with empty strings, so each call adds exactly three columns and every split row keeps
    // the header's column count.
    QStringList entries = splitCommaText(text + QStringLiteral(",,,,,"));
    entries = entries.mid(0, 3);
    while (entries.size() < 3)
        entries << QString();
    return entries;
}

} // namespace

QStringList completeFields(const Contact &c)
{
    // Eleven fields in completeHeader's order. Every ";" becomes a blank in each of them, so no
    // field here holds a separator.
    return { semicolonsAsBlanks(c.ragsoc), semicolonsAsBlanks(c.company), semicolonsAsBlanks(c.tel),
        semicolonsAsBlanks(c.mobile), semicolonsAsBlanks(c.skype), semicolonsAsBlanks(c.fax),
        semicolonsAsBlanks(c.email), semicolonsAsBlanks(c.site),
        agenda::lineBreaksAsBlanks(semicolonsAsBlanks(c.indirizzo)),
        agenda::lineBreaksAsBlanks(semicolonsAsBlanks(c.note)), semicolonsAsBlanks(c.gruppo) };
}

QStringList splitFields(const Contact &c)
{
    QStringList f;
    // 3 names, company, 3 phones, 3 mobiles, Skype, 3 faxes, 3 e-mails, 3 web sites, address, note
    // and group make the 23 columns of splitHeader. The ";" is kept in these fields and left to
    // csvLine to handle.
    f << threeEntries(c.ragsoc) << c.company << threeEntries(c.tel) << threeEntries(c.mobile) << c.skype
      << threeEntries(c.fax) << threeEntries(c.email) << threeEntries(c.site)
      << agenda::lineBreaksAsBlanks(c.indirizzo) << agenda::lineBreaksAsBlanks(c.note) << c.gruppo;
    return f;
}

QByteArray contactsCsv(ExportLayout layout, const std::vector<Contact> &rows)
{
    const bool complete = layout == ExportLayout::Complete;
    QString text = agenda::csvLine(complete ? completeHeader() : splitHeader(), kExportSeparator);
    for (const Contact &c : rows)
        text += agenda::csvLine(complete ? completeFields(c) : splitFields(c), kExportSeparator);
    return text.toUtf8();
}

// ---- reading

const QStringList &encodingNames()
{
    static const QStringList names { QStringLiteral("UTF-8"), QStringLiteral("UTF-16"),
        QStringLiteral("Windows-1252") };
    return names;
}

namespace {

bool startsWithUtf16Mark(const QByteArray &bytes)
{
    // FF FE marks little-endian UTF-16, FE FF big-endian.
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

} // namespace

TextEncoding detectEncoding(const QByteArray &bytes)
{
    if (startsWithUtf16Mark(bytes))
        return TextEncoding::Utf16;
    // The UTF-8 mark is skipped so that only the text after it is checked.
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    return text::isValidUtf8(body) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QString decodeText(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    case TextEncoding::Utf16: {
        // With no mark bigEndian is false, so the body is read little-endian.
        const bool bigEndian = bytes.startsWith("\xFE\xFF");
        const QByteArray body = startsWithUtf16Mark(bytes) ? bytes.mid(2) : bytes;
        QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
        return decoder.decode(body);
    }
    case TextEncoding::Windows1252:
        return text::fromWindows1252(bytes);
    }
    // Only an out-of-range enum value reaches this line; it gives an empty text.
    return {};
}

std::vector<CsvRecord> parseCsv(
    const QString &text, QChar separator, const std::function<void(int)> &progress)
{
    std::vector<CsvRecord> records;
    const qsizetype n = text.size();
    const QChar quote = QLatin1Char('"');
    const QChar cr = QLatin1Char('\r');
    const QChar lf = QLatin1Char('\n');
    const QChar *data = text.constData();
    int line = 1;
    qsizetype i = 0;
    qsizetype nextReport = 0;
    while (i < n) {
        // Progress is reported once every 65536 characters, scaled to thousandths: at i = 32768 of
        // n = 65536 it is 500. n is at least 1 inside the loop, so the division is defined. An
        // empty text skips the loop, reports only 1000 and returns no records.
        if (progress && i >= nextReport) {
            progress(int(i * 1000 / n));
            nextReport = i + 65536;
        }
        CsvRecord record;
        record.line = line;
        // One record: fields until an unquoted line break or the end of the text.
        while (true) {
            QString field;
            // Only a quote at the very start of a field opens a quoted part.
            if (i < n && data[i] == quote) {
                ++i;
                while (i < n) {
                    const QChar c = data[i];
                    if (c == quote) {
                        if (i + 1 < n && data[i + 1] == quote) {
                            field += quote;
                            i += 2;
                            continue;
                        }
                        ++i; // the closing quote
                        break;
                    }
                    // Line breaks inside quotes stay in the field and are counted, so the next
                    // record's line number is right. A CR counts only when no LF follows it, so CR
                    // LF counts once.
                    if (c == lf || (c == cr && !(i + 1 < n && data[i + 1] == lf)))
                        ++line;
                    field += c;
                    ++i;
                }
            }
            // Unquoted text, or what follows a closing quote up to the separator.
            const qsizetype start = i;
            while (i < n && data[i] != separator && data[i] != cr && data[i] != lf)
                ++i;
            field += QStringView(data + start, i - start);
            record.fields << field;
            // A separator always starts another field, so "a;" at the end of a line gives the
            // fields a and an empty one.
            if (i < n && data[i] == separator) {
                ++i;
                continue;
            }
            break;
        }
        // CR, LF or CR LF ends the record as a single break; an empty line yields a record with
        // one empty field.
        if (i < n && data[i] == cr)
            ++i;
        if (i < n && data[i] == lf)
            ++i;
        ++line;
        records.push_back(std::move(record));
    }
    if (progress)
        progress(1000);
    return records;
}

} // namespace vellamora::contacts
