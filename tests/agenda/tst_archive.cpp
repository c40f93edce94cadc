#include "tests.h"

#include "AgendaFixture.h"
#include "agenda/AgendaQuery.h"
#include "agenda/Archive.h"
#include "store/Schema.h"
#include "support/TestDoubles.h"

#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

#include <map>

using namespace vellamora;
using namespace vellamora::agenda;
using namespace vellamora::test;

namespace {

// One-shot appointments around a period of June 2026, and one of each other kind
// starting inside it.
struct ArchiveFixture
{
    AgendaDatabase a;
    const QDate from { 2026, 6, 10 };
    const QDate to { 2026, 6, 20 };
    ArchiveFixture()
    {
        a.db.exec(schema::createTableSql(schema::table(QStringLiteral("VNshot80"))));
        const Regional &r = italian();
        std::vector<Appointment> rows {
            oneShot(QStringLiteral("prima"), from.addDays(-1)),
            oneShot(QStringLiteral("inizio"), from),
            oneShot(QStringLiteral("mezzo"), from.addDays(5)),
            oneShot(QStringLiteral("mezzo bis"), from.addDays(5)),
            oneShot(QStringLiteral("fine"), to),
            oneShot(QStringLiteral("dopo"), to.addDays(1)),
            yearly(QStringLiteral("annuale"), from.addDays(2), r),
            monthly(QStringLiteral("mensile"), from.addDays(3)),
            weekly(QStringLiteral("settimanale"), from.addDays(4), r),
        };
        rows[2].note = QStringLiteral("0012\r\nnote con \"virgolette\"");
        rows[2].orario = QStringLiteral("09:30");
        a.addAll(rows);
    }
    QStringList agenda(const QDate &date)
    {
        QStringList out;
        for (const Appointment &x : readAgenda(a.db, Variant::DayAgenda, date, italian()))
            out << QString::number(x.codimp) + QLatin1Char(' ') + x.id;
        return out;
    }
    // Every column of every row of a table, by key.
    QStringList dump(const QString &table)
    {
        QStringList out;
        QSqlQuery q
            = a.db.select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY codimp"));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
    // The indexes as the schema keeps them, and whether they agree with their tables: a
    // large move builds the one-shot indexes again.
    QStringList indexes()
    {
        QStringList out;
        QSqlQuery q = a.db.select(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        return out;
    }
    QString integrity() { return a.db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(); }
    QStringList ids(const QString &table)
    {
        QStringList out;
        QSqlQuery q = a.db.select(QStringLiteral("SELECT id FROM ") + table + QStringLiteral(" ORDER BY id"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

} // namespace

void TestArchive::movesAgainstTheDayAgenda_data()
{
    QTest::addColumn<int>("first"); // days after the start of the period
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("archived");
    const QStringList whole { QStringLiteral("fine"), QStringLiteral("inizio"), QStringLiteral("mezzo"),
        QStringLiteral("mezzo bis") };
    QTest::newRow("earlier date first") << 0 << 10 << whole;
    QTest::newRow("later date first") << 10 << 0 << whole;
    QTest::newRow("one day") << 5 << 5
                             << QStringList { QStringLiteral("mezzo"), QStringLiteral("mezzo bis") };
}

void TestArchive::movesAgainstTheDayAgenda()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, archived);
    ArchiveFixture f;
    const Period period = Period::between(f.from.addDays(first), f.from.addDays(second));
    std::map<QDate, QStringList> before;
    for (QDate d = f.from.addDays(-2); d <= f.to.addDays(2); d = d.addDays(1))
        before[d] = f.agenda(d);
    const QStringList tableBefore = f.dump(QStringLiteral("VNarc66"));
    const QStringList indexesBefore = f.indexes();

    QCOMPARE(depositPeriod(f.a.db, period), int(archived.size()));
    QCOMPARE(f.ids(QStringLiteral("VNshot80")), archived);
    QCOMPARE(f.indexes(), indexesBefore);
    QCOMPARE(f.integrity(), QStringLiteral("ok"));
    for (const auto &[date, rows] : before) {
        const QStringList now = f.agenda(date);
        if (date < period.from || date > period.to) {
            QCOMPARE(now, rows); // outside the period nothing changes
            continue;
        }
        // Inside it only the one-shot appointments leave; the recurring ones stay.
        QStringList expected = rows;
        expected.removeIf(
            [&](const QString &row) { return archived.contains(row.section(QLatin1Char(' '), 1)); });
        QCOMPARE(now, expected);
    }
    QCOMPARE(archiveCounts(f.a.db).inUse, 6 - int(archived.size()));
    QCOMPARE(archiveCounts(f.a.db).archived, int(archived.size()));

    // "Preleva" of the same period brings them back whole, with their keys.
    QCOMPARE(withdrawPeriod(f.a.db, Period::between(f.from.addDays(second), f.from.addDays(first))),
        int(archived.size()));
    QVERIFY(f.ids(QStringLiteral("VNshot80")).isEmpty());
    QCOMPARE(f.dump(QStringLiteral("VNarc66")), tableBefore);
    QCOMPARE(f.indexes(), indexesBefore);
    QCOMPARE(f.integrity(), QStringLiteral("ok"));
    for (const auto &[date, rows] : before)
        QCOMPARE(f.agenda(date), rows);
}

void TestArchive::withdrawAllBringsEverythingBack()
{
    ArchiveFixture f;
    const QStringList tableBefore = f.dump(QStringLiteral("VNarc66"));
    QCOMPARE(depositPeriod(f.a.db, Period::between(f.from, f.from)), 1);
    QCOMPARE(depositPeriod(f.a.db, Period::between(f.to.addDays(1), f.to.addDays(400))), 1);
    // A period holding no archived row moves nothing.
    QCOMPARE(withdrawPeriod(f.a.db, Period::between(f.from.addDays(1), f.to)), 0);
    QCOMPARE(archiveCounts(f.a.db).archived, 2);
    QCOMPARE(withdrawAll(f.a.db), 2);
    QCOMPARE(archiveCounts(f.a.db).archived, 0);
    QCOMPARE(f.dump(QStringLiteral("VNarc66")), tableBefore);
}

void TestArchive::takenKeyGetsANewOne_data()
{
    QTest::addColumn<int>("firstDay"); // days after the start of the period; "fine" is on its last
    QTest::addColumn<int>("archived");
    // One row of many comes back among the others; most of the rows come back through
    // indexes built again.
    QTest::newRow("one row") << 10 << 1;
    QTest::newRow("most rows") << 0 << 4;
}

void TestArchive::takenKeyGetsANewOne()
{
    QFETCH(int, firstDay);
    QFETCH(int, archived);
    ArchiveFixture f;
    const QStringList indexes = f.indexes();
    // Every row but "fine" comes back with its key.
    const auto butFine = [](QStringList rows) {
        rows.removeIf([](const QString &row) {
            const QString id = row.section(QLatin1Char('|'), 1, 1);
            return id == QLatin1String("fine") || id == QLatin1String("occupante");
        });
        return rows;
    };
    const QStringList others = butFine(f.dump(QStringLiteral("VNarc66")));
    QCOMPARE(depositPeriod(f.a.db, Period::between(f.from.addDays(firstDay), f.to)), archived);
    const qint64 key
        = f.a.db.scalar(QStringLiteral("SELECT codimp FROM VNshot80 WHERE id = 'fine'")).toLongLong();
    // Meanwhile another row took that key (a database restored from an older copy).
    Appointment other = oneShot(QStringLiteral("occupante"), f.to.addDays(30));
    SqlParams values = appointmentValues(other);
    values.insert(values.begin(), std::make_pair(QStringLiteral("codimp"), QVariant(key)));
    f.a.db.insert(QStringLiteral("VNarc66"), values);
    const qint64 highest = f.a.db.scalar(QStringLiteral("SELECT max(codimp) FROM VNarc66")).toLongLong();

    QCOMPARE(withdrawAll(f.a.db), archived);
    QCOMPARE(f.a.db
                 .scalar(QStringLiteral("SELECT id FROM VNarc66 WHERE codimp = :k"),
                     { { QStringLiteral("k"), key } })
                 .toString(),
        QStringLiteral("occupante"));
    const qint64 newKey
        = f.a.db.scalar(QStringLiteral("SELECT codimp FROM VNarc66 WHERE id = 'fine'")).toLongLong();
    QVERIFY2(newKey > highest, qPrintable(QString::number(newKey)));
    QCOMPARE(archiveCounts(f.a.db).archived, 0);
    QCOMPARE(archiveCounts(f.a.db).inUse, 7);
    QCOMPARE(butFine(f.dump(QStringLiteral("VNarc66"))), others);
    QCOMPARE(f.indexes(), indexes);
    QCOMPARE(f.integrity(), QStringLiteral("ok"));
}

void TestArchive::failureHalfWayMovesNothing_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("failingTable"); // the engine fails when rows leave this table
    QTest::newRow("Deposita") << "deposit"
                              << "VNarc66";
    QTest::newRow("Preleva") << "withdraw"
                             << "VNshot80";
    QTest::newRow("Preleva tutti") << "all"
                                   << "VNshot80";
}

void TestArchive::failureHalfWayMovesNothing()
{
    QFETCH(QString, move);
    QFETCH(QString, failingTable);
    ArchiveFixture f;
    const Period period = Period::between(f.from, f.to);
    if (move != QLatin1String("deposit"))
        depositPeriod(f.a.db, period);
    const QStringList inUse = f.dump(QStringLiteral("VNarc66"));
    const QStringList archived = f.dump(QStringLiteral("VNshot80"));
    const QStringList indexes = f.indexes();
    // The copy has been written when the engine fails on the delete (as on a full disk).
    // (one text with a ";" inside: run as it is, past the store's statement splitting)
    QSqlQuery trigger(f.a.db.connection());
    QVERIFY(trigger.exec(QStringLiteral("CREATE TEMP TRIGGER fail_half_way BEFORE DELETE ON ") + failingTable
        + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")));
    trigger.finish();
    bool raised = false;
    try {
        if (move == QLatin1String("deposit"))
            depositPeriod(f.a.db, period);
        else if (move == QLatin1String("withdraw"))
            withdrawPeriod(f.a.db, period);
        else
            withdrawAll(f.a.db);
    } catch (const StoreError &e) {
        raised = true;
        QVERIFY2(e.text().contains(QStringLiteral("disk is full")), qPrintable(e.text()));
    }
    QVERIFY(raised);
    QCOMPARE(f.dump(QStringLiteral("VNarc66")), inUse);
    QCOMPARE(f.dump(QStringLiteral("VNshot80")), archived);
    // The indexes dropped for the move are back as they were.
    QCOMPARE(f.indexes(), indexes);
    QCOMPARE(f.integrity(), QStringLiteral("ok"));
    // Once the engine works again the same move goes through.
    f.a.db.exec(QStringLiteral("DROP TRIGGER fail_half_way"));
    if (move == QLatin1String("deposit"))
        QCOMPARE(depositPeriod(f.a.db, period), 4);
    else
        QCOMPARE(withdrawAll(f.a.db), 4);
}

void TestArchive::countsAndOldest()
{
    ArchiveFixture f;
    QCOMPARE(oldestOneShot(f.a.db), f.from.addDays(-1));
    QCOMPARE(archiveCounts(f.a.db).inUse, 6);
    QCOMPARE(archiveCounts(f.a.db).total(), 6);
    depositPeriod(f.a.db, Period::between(QDate(2000, 1, 1), QDate(2100, 1, 1)));
    QCOMPARE(archiveCounts(f.a.db).inUse, 0);
    QCOMPARE(archiveCounts(f.a.db).archived, 6);
    QVERIFY(!oldestOneShot(f.a.db).isValid());
    QCOMPARE(f.ids(QStringLiteral("VNarc66")),
        (QStringList {
            QStringLiteral("annuale"), QStringLiteral("mensile"), QStringLiteral("settimanale") }));
}
