/*
 * Builds the address book's list and search statements, runs them for contact keys and rows, and
 * writes contacts, birthday links, the grid mode and the list's column layout. A ContactFilter
 * goes through searchColumns() into either buildContactList, which applies UPPER() to the columns
 * of VNcon63, or buildContactSearch, which reads the search table's u_ columns with a chosen
 * index. contactKeys picks between the two depending on whether the search table is ready. The
 * column layout is a tab-separated text file, and it is read back only against designedColumns().
 */
#include "contacts/ContactList.h"
#include "store/RowsByKey.h"

#include "agenda/AppointmentList.h"
#include "contacts/Groups.h"
#include "store/PreparedRun.h"
#include "store/Schema.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>

namespace vellamora::contacts {

namespace {

const QString kTable = QStringLiteral("VNcon63");

// The columns each search field looks in.
QStringList searchColumns(SearchField field)
{
    switch (field) {
    case SearchField::NameCompany:
        return { QStringLiteral("ragsoc"), QStringLiteral("company") };
    case SearchField::Name:
        return { QStringLiteral("ragsoc") };
    case SearchField::Company:
        return { QStringLiteral("company") };
    case SearchField::PhoneMobile:
        return { QStringLiteral("tel"), QStringLiteral("mobile") };
    case SearchField::Phone:
        return { QStringLiteral("tel") };
    case SearchField::Mobile:
        return { QStringLiteral("mobile") };
    case SearchField::Skype:
        return { QStringLiteral("skype") };
    case SearchField::Fax:
        return { QStringLiteral("fax") };
    case SearchField::Email:
        return { QStringLiteral("email") };
    case SearchField::Web:
        return { QStringLiteral("site") };
    case SearchField::Address:
        return { QStringLiteral("indirizzo") };
    case SearchField::Note:
        return { QStringLiteral("note") };
    }
    // Reached only for a value outside the enum; an empty list then gives the callers no
    // condition.
    return {};
}

} // namespace

// The captions follow the same order as the cases of searchColumns: "Nome/Società" for NameCompany
// through "Note" for Note.
const QStringList &searchFieldNames()
{
    static const QStringList names { QStringLiteral("Nome/Società"), QStringLiteral("Nome"),
        QStringLiteral("Società"), QStringLiteral("Telefono/Cellulare"), QStringLiteral("Telefono"),
        QStringLiteral("Cellulare"), QStringLiteral("Skype"), QStringLiteral("Fax"), QStringLiteral("E-mail"),
        QStringLiteral("Web"), QStringLiteral("Indirizzo"), QStringLiteral("Note") };
    return names;
}

ContactStatement buildContactList(const ContactFilter &filter, const QString &columns)
{
    ContactStatement s;
    s.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM VNcon63 WHERE ");
    const QString direction = filter.descending ? QStringLiteral("DESC") : QString();
    const QStringList searched = searchColumns(filter.field);
    // With the empty marker the text is never bound: the statement has no parameters.
    if (groups::isEmptyMarker(filter.text)) {
        // The empty-field search: the searched field empty and no group, by name, whatever
        // the group box and the order menu say. "Nome/Società" tests the company alone.
        QString open;
        // Only these two fields differ from the plain form, which tests the first searched column.
        if (filter.field == SearchField::NameCompany)
            open = QStringLiteral("(UPPER(company)");
        else if (filter.field == SearchField::PhoneMobile)
            open = QStringLiteral("(UPPER(tel) IS NULL and UPPER(mobile)");
        else
            open = QStringLiteral("(UPPER(") + searched.first() + QLatin1Char(')');
        s.sql += open + QStringLiteral(" IS NULL AND (UPPER(gruppo) IS NULL)) ORDER BY ragsoc ") + direction
            + QStringLiteral(",company,gruppo");
        return s;
    }
    QStringList conditions;
    for (const QString &column : searched)
        conditions << QStringLiteral("UPPER(") + column + QStringLiteral(") LIKE UPPER(:find)");
    s.sql += QLatin1Char('(') + conditions.join(QStringLiteral(" or ")) + QLatin1Char(')');
    // The text is wrapped for a substring match: "ros" binds "%ros%" and matches "Rossi" under
    // UPPER on both sides. One :find serves every searched column.
    s.params.emplace_back(QStringLiteral("find"), QLatin1Char('%') + filter.text + QLatin1Char('%'));
    if (groups::isEmptyMarker(filter.group)) {
        s.sql += QStringLiteral("AND UPPER(gruppo) IS NULL");
    } else if (!filter.group.isEmpty()) {
        s.sql += QStringLiteral("AND UPPER(gruppo) LIKE UPPER(:group)");
        s.params.emplace_back(QStringLiteral("group"), QLatin1Char('%') + filter.group + QLatin1Char('%'));
    }
    // The insertion order sorts by codcon, the other by ragsoc. Both fall back to company, then
    // gruppo.
    s.sql += QStringLiteral(" ORDER BY ")
        + (filter.byInsertion ? QStringLiteral("codcon") : QStringLiteral("ragsoc")) + QLatin1Char(' ')
        + direction + QStringLiteral(",company,gruppo");
    return s;
}

ContactStatement buildContactSearch(const ContactFilter &filter)
{
    // The rows of buildContactList, read from the search table: its u_ columns hold
    // UPPER() of the contact's columns, so "UPPER(x) LIKE UPPER(:find)" is "u_x LIKE
    // UPPER(:find)". A text without wildcards is a plain substring test (instr), and an
    // empty one matches every text that is not NULL, as LIKE '%%' does.
    ContactStatement s;
    const QString direction = filter.descending ? QStringLiteral("DESC") : QString();
    const QStringList searched = searchColumns(filter.field);
    // The name order walks the index that carries the searched texts; the insertion order
    // walks the table itself, which is in codcon order. Neither sorts.
    const bool byName = !filter.byInsertion || groups::isEmptyMarker(filter.text);
    const bool nameColumns = filter.field == SearchField::NameCompany || filter.field == SearchField::Name
        || filter.field == SearchField::Company;
    // NOT INDEXED makes the insertion order read the table directly, while the two INDEXED BY
    // hints name the index matching the searched columns.
    s.sql = QStringLiteral("SELECT codcon FROM ") + schema::kContactSearchTable
        + (!byName            ? QStringLiteral(" NOT INDEXED")
                : nameColumns ? QStringLiteral(" INDEXED BY VNcon63_find_name")
                              : QStringLiteral(" INDEXED BY VNcon63_find_fields"))
        + QStringLiteral(" WHERE ");
    if (groups::isEmptyMarker(filter.text)) {
        if (filter.field == SearchField::NameCompany)
            s.sql += QStringLiteral("(u_company");
        else if (filter.field == SearchField::PhoneMobile)
            s.sql += QStringLiteral("(u_tel IS NULL and u_mobile");
        else
            s.sql += QStringLiteral("(u_") + searched.first();
        s.sql += QStringLiteral(" IS NULL AND (u_gruppo IS NULL)) ORDER BY ragsoc ") + direction
            + QStringLiteral(",company,gruppo");
        return s;
    }
    // The lambda returns the condition for one column and adds its parameter only once per name,
    // so "tel or mobile" shares one :find. For "347" on PhoneMobile it gives "(instr(u_tel,
    // UPPER(:find)) > 0 or instr(u_mobile, UPPER(:find)) > 0)" with find = "347".
    const auto contains = [&s](const QString &column, const QString &name, const QString &text) -> QString {
        // A text containing % or _ keeps LIKE semantics and is wrapped in % as buildContactList
        // does: "a_b" binds "%a_b%".
        if (text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_'))) {
            if (std::none_of(
                    s.params.begin(), s.params.end(), [&](const auto &p) { return p.first == name; }))
                s.params.emplace_back(name, QLatin1Char('%') + text + QLatin1Char('%'));
            return column + QStringLiteral(" LIKE UPPER(:") + name + QLatin1Char(')');
        }
        // An empty text binds nothing and matches every non-NULL value.
        if (text.isEmpty())
            return column + QStringLiteral(" IS NOT NULL");
        if (std::none_of(s.params.begin(), s.params.end(), [&](const auto &p) { return p.first == name; }))
            s.params.emplace_back(name, text);
        return QStringLiteral("instr(") + column + QStringLiteral(", UPPER(:") + name
            + QStringLiteral(")) > 0");
    };
    QStringList conditions;
    for (const QString &column : searched)
        conditions << contains(QStringLiteral("u_") + column, QStringLiteral("find"), filter.text);
    s.sql += QLatin1Char('(') + conditions.join(QStringLiteral(" or ")) + QLatin1Char(')');
    if (groups::isEmptyMarker(filter.group))
        s.sql += QStringLiteral(" AND u_gruppo IS NULL");
    else if (!filter.group.isEmpty())
        s.sql += QStringLiteral(" AND ")
            + contains(QStringLiteral("u_gruppo"), QStringLiteral("group"), filter.group);
    s.sql += QStringLiteral(" ORDER BY ")
        + (filter.byInsertion ? QStringLiteral("codcon") : QStringLiteral("ragsoc")) + QLatin1Char(' ')
        + direction + QStringLiteral(",company,gruppo");
    return s;
}

std::vector<qint64> contactKeys(Database &db, const ContactFilter &filter)
{
    // A file of an earlier version opened read-only has no search table: the plain
    // statement finds the same rows, only more slowly.
    const ContactStatement s = schema::contactSearchReady(db)
        ? buildContactSearch(filter)
        : buildContactList(filter, QStringLiteral("codcon"));
    // Column 0 is codcon in both statements, and keys come out in the statement's ORDER BY order.
    PreparedRun statement(db, s.sql, s.params);
    std::vector<qint64> keys;
    while (statement.step())
        keys.push_back(sqlite3_column_int64(statement.get(), 0));
    return keys;
}

std::vector<Contact> contactsByKey(Database &db, const std::vector<qint64> &keys)
{
    return rowsByKey<Contact>(db, QStringLiteral("VNcon63"), QStringLiteral("codcon"), keys, contactFromQuery,
        [](const Contact &row) { return row.codcon; });
}

std::optional<Contact> contactByKey(Database &db, qint64 key)
{
    const auto rows = contactsByKey(db, { key });
    // A row whose codcon is 0 is taken to mean that no contact has this key.
    if (rows.front().codcon == 0)
        return std::nullopt;
    return rows.front();
}

QStringList contactColumnTexts(Database &db, const ContactFilter &filter, const QString &column)
{
    QStringList texts;
    // The column name is pasted into the SQL text, so only names from contactColumns() are
    // accepted. Any other name, or codcon, yields an empty list.
    if (!contactColumns().contains(column) || column == QLatin1String("codcon"))
        return texts;
    const ContactStatement s = buildContactList(filter, column);
    // The list statement is wrapped as a subquery, so its filter and parameters apply, and
    // DISTINCT keeps each text once.
    QSqlQuery query = db.select(
        QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM (") + s.sql + QLatin1Char(')'),
        s.params);
    while (query.next())
        texts << query.value(0).toString();
    return texts;
}

QString savedName(const QString &name)
{
    // An empty name is stored as "Mr. X".
    if (name.isEmpty())
        return QStringLiteral("Mr. X");
    QString result = name;
    const QChar first = result.at(0);
    // Only an ASCII lower-case first letter is raised: "rossi" becomes "Rossi", while "élan" stays
    // as it is.
    if (first >= QLatin1Char('a') && first <= QLatin1Char('z'))
        result[0] = first.toUpper();
    return result;
}

Contact savedContact(Contact c)
{
    // Semicolons in the name become spaces, so "Rossi;Mario" is saved as "Rossi Mario". The other
    // columns are kept as given.
    c.ragsoc = savedName(c.ragsoc).replace(QLatin1Char(';'), QLatin1Char(' '));
    return c;
}

qint64 insertContact(Database &db, const Contact &c)
{
    db.insert(kTable, contactValues(c));
    // The key is read right after the insert on the same connection, so last_insert_rowid() is the
    // codcon just assigned.
    return db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

void updateContact(Database &db, const Contact &c)
{
    db.update(
        kTable, contactValues(c), QStringLiteral("codcon = :key"), { { QStringLiteral("key"), c.codcon } });
}

void deleteContact(Database &db, qint64 codcon)
{
    db.exec(QStringLiteral("DELETE\nFROM VNcon63\nWHERE codcon = :codcon"),
        { { QStringLiteral("codcon"), codcon } });
}

qint64 duplicateContact(Database &db, const Contact &c)
{
    // Writes c as a further row through insertContact and returns the key given to that row.
    return insertContact(db, c);
}

void deleteLinkedBirthdays(Database &db, qint64 codcon)
{
    // The appointments with flag 'Y' whose dayindex holds this contact key are the linked
    // birthdays, and all of them are removed.
    db.exec(QStringLiteral("DELETE\nFROM VNarc66\nWHERE flag = 'Y' and dayindex = :dayindex"),
        { { QStringLiteral("dayindex"), codcon } });
}

void setBirthdayLink(Database &db, qint64 codimp, qint64 codcon)
{
    // A bound 0 is a number, not an empty text: the link is removed, not the column emptied.
    db.exec(QStringLiteral("UPDATE VNarc66\nSET dayindex   = :dayindex\nWHERE codimp = :codimp"),
        { { QStringLiteral("dayindex"), codcon }, { QStringLiteral("codimp"), codimp } });
}

void storeGridMode(Database &db, bool cardHidden)
{
    // No WHERE clause is used: every row of VNset63 gets the bool bound as gridmode.
    db.exec(QStringLiteral("UPDATE VNset63\nSET gridmode = :gridmode"),
        { { QStringLiteral("gridmode"), cardHidden } });
}

const std::vector<ColumnState> &designedColumns()
{
    // These are the default columns and the only fields that readColumnLayout accepts. "Presenza"
    // is captioned "Note", is centred and is 42 wide.
    static const std::vector<ColumnState> columns {
        { QStringLiteral("ragsoc"), QStringLiteral("Nome"), false, 218, true },
        { QStringLiteral("company"), QStringLiteral("Società"), false, 120, true },
        { QStringLiteral("gruppo"), QStringLiteral("Gruppo"), false, 120, true },
        { QStringLiteral("tel"), QStringLiteral("Telefono"), false, 120, true },
        { QStringLiteral("mobile"), QStringLiteral("Cellulare"), false, 120, true },
        { QStringLiteral("skype"), QStringLiteral("Skype"), false, 120, true },
        { QStringLiteral("fax"), QStringLiteral("Fax"), false, 120, true },
        { QStringLiteral("email"), QStringLiteral("E-mail"), false, 120, true },
        { QStringLiteral("site"), QStringLiteral("Web"), false, 120, true },
        { QStringLiteral("Presenza"), QStringLiteral("Note"), true, 42, true },
    };
    return columns;
}

bool writeColumnLayout(const QString &path, const std::vector<ColumnState> &columns)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves the earlier layout in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const ColumnState &c : columns) {
        // Each line holds field, title, "center" or "left", width and 1 or 0 for visible,
        // separated by tabs.
        out << c.field << '\t' << c.title << '\t' << (c.centred ? "center" : "left") << '\t' << c.width
            << '\t' << (c.visible ? 1 : 0) << '\n';
    }
    out.flush();
    return file.commit();
}

std::optional<std::vector<ColumnState>> readColumnLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    std::vector<ColumnState> columns;
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char('\t'));
        // Lines with fewer than five parts are dropped, and any parts beyond five are ignored.
        if (parts.size() < 5)
            continue;
        const bool known = std::any_of(designedColumns().begin(), designedColumns().end(),
            [&](const ColumnState &d) { return d.field == parts[0]; });
        const bool twice = std::any_of(
            columns.begin(), columns.end(), [&](const ColumnState &c) { return c.field == parts[0]; });
        // A field not in designedColumns, or one already read, is dropped, so the first line for a
        // field wins.
        if (!known || twice)
            continue;
        bool ok = false;
        const int width = parts[3].toInt(&ok);
        // A width that is not a number becomes 120 and a negative one becomes 0. Any visible text
        // other than "0" shows the column: "tel\tTelefono\tleft\t-5\t1" gives width 0, visible.
        columns.push_back({ parts[0], parts[1], parts[2] == QLatin1String("center"),
            ok ? std::max(width, 0) : 120, parts[4] != QLatin1String("0") });
    }
    // A file with no usable line is reported like an unreadable one, with no value.
    if (columns.empty())
        return std::nullopt;
    return columns;
}

} // namespace vellamora::contacts
