#pragma once
// vCard files, read in versions 2.1, 3.0 and 4.0 and written in 4.0: a small reader and
// writer of the properties an address book carries.
#include "contacts/Contact.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <vector>

namespace vellamora::contacts {

// One card as a contact row, with its picture and birthday.
struct VCardEntry
{
    Contact contact; // ragsoc, company, tel, mobile, skype, fax, email, site, indirizzo, note, gruppo
    QByteArray photo; // inline picture bytes
    QString photoSuffix; // "jpg", "png", "gif"... of the inline picture
    QString photoUri; // a picture given as a URI
    QDate birthday; // invalid: none
    bool birthdayYear = true; // false: day and month only (the year of `birthday` means nothing)
};

// Whether the bytes hold a vCard (a "BEGIN:VCARD" line before anything else but blanks).
bool looksLikeVCard(const QByteArray &bytes);

// The cards of a file: unfolded lines, quoted-printable and base64 values, CHARSET (the
// file's own encoding when none is given: UTF-16 by its mark, UTF-8 when valid, else
// Windows-1252), escaped "\n" "\," "\;" "\\". Phones of type CELL go to `mobile`, FAX to
// `fax`, the others to `tel`; several values are joined with ", "; the first category is
// the group; a card without FN takes its name from N, then from ORG.
std::vector<VCardEntry> readVCards(const QByteArray &bytes);

// Picture suffix of image bytes (jpg, png, gif, bmp) or of a TYPE / media type; "jpg" when unknown.
QString pictureSuffix(const QByteArray &bytes, const QString &type = {});

// Cards in version 4.0, UTF-8, CR LF, lines folded at 75 octets: FN, ORG, TEL (voice,
// cell, fax), IMPP (skype), EMAIL, URL, ADR (the address as its street), NOTE, CATEGORIES,
// BDAY and PHOTO as a data URI when the entry has picture bytes.
QByteArray writeVCards(const std::vector<VCardEntry> &entries);

// One content line folded: at most 75 octets a line, never inside a UTF-8 sequence,
// continuation lines starting with a blank; every line ended by CR LF.
QByteArray foldVCardLine(const QByteArray &line);

} // namespace vellamora::contacts
