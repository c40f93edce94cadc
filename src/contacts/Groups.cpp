#include "contacts/Groups.h"

namespace vellamora::groups {

namespace {

QString code(QChar section)
{
    return QString(section.toUpper());
}

} // namespace

bool isEmptyMarker(const QString &text)
{
    return text == QLatin1String("[ IS NULL ]") || text == QLatin1String("[ VUOTO ]");
}

QStringList load(Database &db, QChar section)
{
    QSqlQuery q = db.select(QStringLiteral("SELECT id FROM VNcat80 WHERE sezione = :sezione ORDER BY codcat"),
        { { QStringLiteral("sezione"), code(section) } });
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

void ensure(Database &db, QChar section, const QString &name)
{
    if (name.isEmpty())
        return; // the empty name is there from the start and is never added again
    const SqlParams where { { QStringLiteral("id"), name }, { QStringLiteral("sezione"), code(section) } };
    const QVariant found = db.scalar(
        QStringLiteral("SELECT codcat\nFROM VNcat80\nWHERE id = :id\nAND sezione = :sezione"), where);
    if (found.isNull())
        db.insert(QStringLiteral("VNcat80"), where);
}

int remove(Database &db, QChar section, const QString &name)
{
    if (name.isEmpty())
        return 0; // an empty box names no group
    // The engine's comparison already is exact; the rows are still compared here so that
    // only a name equal in every byte goes, whatever collation the column may get.
    QSqlQuery q
        = db.select(QStringLiteral("SELECT codcat, id\nFROM VNcat80\nWHERE id = :id\nAND sezione = :sezione"),
            { { QStringLiteral("id"), name }, { QStringLiteral("sezione"), code(section) } });
    std::vector<qint64> keys;
    while (q.next()) {
        if (q.value(1).toString() == name)
            keys.push_back(q.value(0).toLongLong());
    }
    q.finish();
    for (qint64 key : keys)
        db.exec(QStringLiteral("DELETE\nFROM VNcat80\nWHERE codcat = :codcat"),
            { { QStringLiteral("codcat"), key } });
    return int(keys.size());
}

QString rememberColumn(QChar section)
{
    switch (section.toUpper().unicode()) {
    case 'N':
        return QStringLiteral("mem_group_note");
    case 'L':
        return QStringLiteral("mem_group_list");
    default:
        return QStringLiteral("mem_group_contact");
    }
}

void remember(Database &db, QChar section, const QString &name)
{
    const QString column = rememberColumn(section);
    db.update(QStringLiteral("VNset63"), { { column, name } });
}

QString addQuestion(const QString &name)
{
    return QStringLiteral("Aggiungere il gruppo \"") + name + QStringLiteral("\"?");
}

QString removeQuestion(const QString &name)
{
    return QStringLiteral("Eliminare il gruppo \"") + name + QStringLiteral("\"?");
}

} // namespace vellamora::groups
