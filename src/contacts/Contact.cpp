/*
 * Maps a Contact to and from its table columns through one table of column names and member
 * pointers. Reading a query row, listing the columns and building the insert/update parameters
 * therefore all follow the same order.
 */
#include "contacts/Contact.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vellamora::contacts {

namespace {

// Member pointers of the text columns, in table order after the key.
struct TextColumn
{
    const char *name;
    QString Contact::*member;
};
// Fifteen entries; contactColumns puts the key in front of them for 16 names.
constexpr TextColumn kTextColumns[] = {
    {"ragsoc", &Contact::ragsoc},       {"indirizzo", &Contact::indirizzo},
    {"tel", &Contact::tel},             {"email", &Contact::email},
    {"note", &Contact::note},           {"fax", &Contact::fax},
    {"gruppo", &Contact::gruppo},       {"site", &Contact::site},
    {"company", &Contact::company},     {"mobile", &Contact::mobile},
    {"allegato", &Contact::allegato},   {"allegato2", &Contact::allegato2},
    {"allegato3", &Contact::allegato3}, {"foto", &Contact::foto},
    {"skype", &Contact::skype},
};

} // namespace

const QStringList &contactColumns()
{
    // Built once on the first call and shared afterwards.
    static const QStringList list = [] {
        QStringList names {QStringLiteral("codcon")};
        for (const TextColumn &c : kTextColumns)
            names << QString::fromLatin1(c.name);
        return names;
    }();
    return list;
}

Contact contactFromQuery(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    Contact c;
    // Looked up by name, so the selection order does not matter; a missing column leaves the
    // default 0 or empty text.
    const int key = record.indexOf(QStringLiteral("codcon"));
    if (key >= 0)
        c.codcon = query.value(key).toLongLong();
    for (const TextColumn &column : kTextColumns) {
        const int i = record.indexOf(QString::fromLatin1(column.name));
        // A NULL value converts to an empty string, which is how NULL and empty read alike.
        if (i >= 0)
            c.*column.member = query.value(i).toString();
    }
    return c;
}

SqlParams contactValues(const Contact &c)
{
    SqlParams values;
    values.reserve(std::size(kTextColumns));
    for (const TextColumn &column : kTextColumns)
        values.emplace_back(QString::fromLatin1(column.name), c.*column.member);
    return values;
}

} // namespace vellamora::contacts
