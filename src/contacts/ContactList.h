#pragma once
// The address book list: its statement (search field, search text, group filter, order),
// the keys it selects, the rows by key, and the changes made from the page and the
// editors (save, duplicate, delete, the birthday link).
#include "agenda/Appointment.h"
#include "contacts/Contact.h"
#include "store/Database.h"

#include <optional>
#include <vector>

namespace vellamora::contacts {

// The search fields of ComboBox_KindFindContact, in its order.
enum class SearchField {
    NameCompany,
    Name,
    Company,
    PhoneMobile,
    Phone,
    Mobile,
    Skype,
    Fax,
    Email,
    Web,
    Address,
    Note
};
const QStringList &searchFieldNames();

// What the page asks for. The search and group texts are always bound: a quote is a
// plain character, % and _ keep their wildcard meaning.
struct ContactFilter
{
    SearchField field = SearchField::NameCompany;
    QString text;
    QString group;
    bool byInsertion = false; // "Inserimento": codcon; otherwise the name (ragsoc)
    bool descending = false;
};

struct ContactStatement
{
    QString sql;
    SqlParams params;
};

// The SELECT of the list in its order; `columns` is what it selects.
ContactStatement buildContactList(const ContactFilter &filter, const QString &columns = QStringLiteral("*"));
// The same rows in the same order, read from the contacts' search table (see
// schema::ensureContactSearch), which must be there.
ContactStatement buildContactSearch(const ContactFilter &filter);
std::vector<qint64> contactKeys(Database &db, const ContactFilter &filter);
// The rows of the keys, in the order given; a key no longer in the table gives codcon 0.
std::vector<Contact> contactsByKey(Database &db, const std::vector<qint64> &keys);
std::optional<Contact> contactByKey(Database &db, qint64 key);
// The distinct texts of one column over the list (what column fitting measures).
QStringList contactColumnTexts(Database &db, const ContactFilter &filter, const QString &column);

// The name as saved: the first letter a..z upper-cased, an empty name "Mr. X".
QString savedName(const QString &name);
// The record the editors write: the saved name with every ";" as a blank.
Contact savedContact(Contact c);
qint64 insertContact(Database &db, const Contact &c);
void updateContact(Database &db, const Contact &c);
void deleteContact(Database &db, qint64 codcon);
// A copy of every column but the key (and no birthday link); returns the new key.
qint64 duplicateContact(Database &db, const Contact &c);

void deleteLinkedBirthdays(Database &db, qint64 codcon);
// Links a yearly appointment to a contact; `codcon` 0 removes the link ("Dissocia").
void setBirthdayLink(Database &db, qint64 codimp, qint64 codcon);

// Stores the grid mode (true while the card is hidden) in the settings row.
void storeGridMode(Database &db, bool cardHidden);

// The grid's column layout: per column in display order its field, title, title
// alignment, width and visibility.
struct ColumnState
{
    QString field;
    QString title;
    bool centred = false;
    int width = 0;
    bool visible = true;
    bool operator==(const ColumnState &) const = default;
};
const std::vector<ColumnState> &designedColumns();
// The layout files: one line a column, fields separated by tabs; written complete or not at all.
bool writeColumnLayout(const QString &path, const std::vector<ColumnState> &columns);
// Nothing when the file is missing or holds no known column; unknown fields are skipped.
std::optional<std::vector<ColumnState>> readColumnLayout(const QString &path);
inline const QString kDefaultLayoutFile = QStringLiteral("sContactVertical.def");
inline const QString kUserLayoutFile = QStringLiteral("sContactVertical");

} // namespace vellamora::contacts
