#pragma once
// Rules of the contact card and of the contact actions that need no widget: the e-mail
// address check, the comma-text rule, the phone numbers, the addresses handed to the
// shell, the card's title and enabling, links in the card's note, the linked birthday.
#include "agenda/Appointment.h"
#include "contacts/Contact.h"

#include <QtCore/QSize>
#include <QtGui/QImage>
#include <array>
#include <optional>

namespace vellamora {

class Database;

namespace contacts {

// ---- texts

// Whether a text is a plausible e-mail address: not blank; no blank, "ä", "ö", "ü", "ß",
// brackets, parentheses or ":"; one "@" that is neither first nor last; after it at least
// two characters holding a "." that is neither their first nor their last.
bool isPlausibleEmail(const QString &text);

// Splits a list written by hand into its entries: at commas and at runs of blanks and
// control characters. Blanks around a comma are skipped, two commas in a row give an
// empty entry, a comma at the end a final empty one. An entry starting with a double quote
// runs to the matching quote and may hold commas and blanks ("" inside is one quote).
QStringList splitCommaText(const QString &text);
// The entries of a list with the empty ones left out: the e-mail and web menus.
QStringList nonEmptyEntries(const QString &text);

// Whether an entry reads entirely as a decimal number: optional sign, digits, optional
// decimal point and exponent.
bool readsAsNumber(const QString &entry);
// The numbers of the phone dialog: telephone, mobile and internet-telephony entries;
// with the switchboard zero every entry that reads as a number gets "0" in front.
QStringList phoneEntries(const Contact &contact, bool switchboardZero);

// ---- addresses handed to the shell

QString mailtoAddress(const QString &address); // "mailto:" + address
QString callToAddress(const QString &number); // "callto:" + number
QString skypeChatAddress(const QString &name); // "skype:" + name + "?chat"
// The address's lines, each followed by one blank.
QString joinedAddressLines(const QString &indirizzo);
// The map service's search for a postal address: /maps with the key q, the text encoded
// so that "#", "&", "+" and accented letters reach the service whole.
QString mapSearchAddress(const QString &indirizzo);
// The web search for a name: its first 50 characters after the fragment "#q=", blanks
// written as "+", every other character that needs it encoded.
QString webSearchAddress(const QString &ragsoc);

// ---- the card

// The card's title: the name and three blanks, cut to 26 characters and "..." when longer
// than 29 (never inside a surrogate pair).
QString cardTitle(const QString &ragsoc);
// An attachment's menu caption: its text after the last "/", "\" or ":" (the whole text
// when nothing follows that separator).
QString attachmentCaption(const QString &allegato);

// Which of the page's action buttons a contact allows; nothing selected allows none.
struct CardEnabling
{
    bool spy = false; // web search
    bool appointment = false;
    bool mail = false;
    bool phone = false;
    bool web = false;
    bool map = false;
    bool attachments = false;
    std::array<QString, 3> attachmentCaptions;
};
CardEnabling cardEnabling(const std::optional<Contact> &contact);

// The contact's three attachment texts, in their order.
std::array<QString, 3> attachmentsOf(const Contact &contact);

// The picture shown for `foto`: that file if it exists, else the file of the same name in
// the program folder's pics/ folder, else nothing. `programFolder` ends with a separator.
std::optional<QString> contactPicturePath(const QString &foto, const QString &programFolder);
// Reads a picture of any format Qt reads, scaled while reading to fit into `box` keeping
// its proportions (a picture smaller than the box keeps its size). A file that is no
// picture, or too large to be read, gives a null image.
QImage loadContactPicture(const QString &path, const QSize &box);

// ---- links in the card's note

// Whether a selected text of the note can be opened: it begins (ignoring case) with
// "www", "http://", "https://", "skype:", "mailto:" or "callto:", names an existing file or
// folder by an absolute path, or is a plausible e-mail address.
bool isNoteLink(const QString &selected);
// What opening the selected text hands to the shell: "mailto:" in front when an "@" occurs
// in its first 50 characters and it is not a link of its own already; empty for an empty
// selection.
QString noteLinkTarget(const QString &selected);

// ---- store

// The yearly appointment linked to a contact (flag "Y", dayindex = codcon), the first of
// them in key order when there are several.
std::optional<Appointment> linkedBirthday(Database &db, qint64 codcon);
// The switchboard-zero setting of the phone dialog (VNset63.centralino).
void writeCentralino(Database &db, bool on);

} // namespace contacts
} // namespace vellamora
