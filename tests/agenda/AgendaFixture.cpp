/*
 * Test support for agenda queries: a database file in a temporary folder holding the VNarc66 table
 * and its indexes, inserts that read back the key the table assigns, and builders that fill an
 * Appointment with the neutral markers the dialogs store. keyDifference reports how two sorted
 * lists of keys differ.
 */
#include "AgendaFixture.h"

#include "store/Schema.h"

#include <QtTest/QTest>
#include <algorithm>

namespace vellamora::test {

AgendaDatabase::AgendaDatabase()
{
    db.open(file());
    db.exec(schema::createTableSql(schema::table(QStringLiteral("VNarc66"))));
    schema::ensureIndexes(db);
}

qint64 AgendaDatabase::add(const Appointment &a)
{
    db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
    // Takes the largest codimp in the table as the key of the row just inserted.
    return db.scalar(QStringLiteral("SELECT max(codimp) FROM VNarc66")).toLongLong();
}

void AgendaDatabase::addAll(std::vector<Appointment> &list)
{
    // All inserts run in one transaction, and each new key is written back into its list entry.
    db.exec(QStringLiteral("BEGIN"));
    for (Appointment &a : list)
        a.codimp = add(a);
    db.exec(QStringLiteral("COMMIT"));
}

namespace {
Appointment base(const QString &id, const QString &flag, const QDate &start)
{
    Appointment a;
    a.id = id;
    a.flag = flag;
    a.datefull = start;
    // A blank time field, stored as the mask with no digits.
    a.orario = QStringLiteral("  :  ");
    a.orario2 = QStringLiteral("  :  ");
    a.fatto = agenda::neverDoneDate(start);
    a.flagfatto = agenda::marker::no;
    a.anticipa = agenda::marker::no;
    a.sospeso = agenda::marker::no;
    a.flagscad = agenda::marker::no;
    a.scadenza = start;
    return a;
}
} // namespace

Appointment oneShot(const QString &id, const QDate &date)
{
    return base(id, QStringLiteral("O"), date);
}

Appointment yearly(const QString &id, const QDate &start, const Regional &regional)
{
    Appointment a = base(id, QStringLiteral("Y"), start);
    a.data = agenda::dayMonthText(start, regional);
    a.dayofmonth = agenda::marker::yearCountOff;
    return a;
}

Appointment monthly(const QString &id, const QDate &start)
{
    Appointment a = base(id, QStringLiteral("M"), start);
    a.dayofmonth = agenda::dayText(start);
    return a;
}

Appointment weekly(const QString &id, const QDate &start, const Regional &regional)
{
    Appointment a = base(id, QStringLiteral("W"), start);
    a.dayofweek = agenda::weekdayText(start, regional);
    // Qt numbers Monday 1 to Sunday 7; this gives Sunday 1 through Saturday 7, so a Wednesday (3)
    // stores 4.
    a.dayindex = start.dayOfWeek() % 7 + 1;
    return a;
}

Appointment &withTimes(Appointment &a, const QString &from, const QString &to)
{
    a.orario = from;
    a.orario2 = to;
    return a;
}

// Both lists must be sorted for binary_search; a key repeated in one list is reported once for
// each time it appears.
QStringList keyDifference(const std::vector<qint64> &expected, const std::vector<qint64> &got)
{
    QStringList diff;
    for (qint64 k : expected) {
        if (!std::binary_search(got.begin(), got.end(), k))
            diff << QStringLiteral("missing %1").arg(k);
    }
    for (qint64 k : got) {
        if (!std::binary_search(expected.begin(), expected.end(), k))
            diff << QStringLiteral("extra %1").arg(k);
    }
    return diff;
}

} // namespace vellamora::test
