#pragma once
// The address book as delimited text: the two export layouts ("CSV completo" and
// "CSV spezzettato"), the proposed file names, reading a text file whatever its encoding,
// and splitting it into records with double-quote quoting.
#include "contacts/Contact.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <functional>
#include <vector>

namespace vellamora::contacts {

enum class ExportLayout { Complete, Split };

inline const QString kExportCaption = QStringLiteral("Esporta contatti");
inline const QString kExportFilter = QStringLiteral("Testo delimitato dal separatore di elenco (*.csv)");
inline const QChar kExportSeparator = QLatin1Char(';');

// "Nome;Società;Telefono;Cellulare;Skype;Fax;E-mail;Web;Indirizzo;Note;Gruppo" as fields.
const QStringList &completeHeader();
// The 23 fields of the split layout's header.
const QStringList &splitHeader();

// The proposed name, without extension: the group filter (or "Contatti") and the moment,
// "-spezzettati" between them in the split layout: "Amico-2024-03-05-14-07-09".
QString exportFileName(ExportLayout layout, const QString &groupFilter, const QDateTime &now);

// One contact's fields. Complete: the eleven columns with every ";" as a blank and the line
// breaks of address and note as blanks. Split: name, phones, mobiles, faxes, e-mails and web
// sites cut into three entries each by the comma-text rule, address and note on one line.
QStringList completeFields(const Contact &c);
QStringList splitFields(const Contact &c);

// The header and one line per contact, fields separated by ";" and quoted only when they
// hold a ";", a double quote or a line break, every line ended by CR LF, in UTF-8.
QByteArray contactsCsv(ExportLayout layout, const std::vector<Contact> &rows);

// ---- reading

enum class TextEncoding { Utf8, Utf16, Windows1252 };
// The names shown in the wizard's encoding box, in the order of the enum.
const QStringList &encodingNames();
// UTF-16 when the bytes start with its byte-order mark, UTF-8 when they are valid UTF-8
// (with or without its mark), Windows-1252 otherwise.
TextEncoding detectEncoding(const QByteArray &bytes);
// The text of the bytes in the encoding, without a byte-order mark. UTF-16 without a mark
// is read little-endian; bytes that are not UTF-8 become replacement characters.
QString decodeText(const QByteArray &bytes, TextEncoding encoding);

// One record of a delimited file: its fields and the file line (from 1) where it starts.
struct CsvRecord
{
    QStringList fields;
    int line = 0;
};

// Splits a text into records. A field that starts with a double quote runs to the
// matching quote: it may hold the separator, line breaks and doubled quotes (one quote
// each) and arrives without its quotes. Elsewhere a quote is a plain character. A CR, LF
// or CR LF outside quotes ends a record; a last line without an ending counts, an empty
// line is one empty field, a line that ends with the separator has an empty last field.
// `progress` (if set) is told the share read, 0..1000, now and then.
std::vector<CsvRecord> parseCsv(
    const QString &text, QChar separator, const std::function<void(int)> &progress = {});

} // namespace vellamora::contacts
