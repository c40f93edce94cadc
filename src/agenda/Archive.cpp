#include "agenda/Archive.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace vellamora::agenda {

namespace {

const QString kInUse = QStringLiteral("VNarc66");
const QString kArchive = QStringLiteral("VNshot80");

// Every column but the key, in table order (the two tables have the same layout).
QString columnsButKey(Database &db, const QString &table)
{
    QStringList names = db.columns(table);
    names.removeIf(
        [](const QString &n) { return n.compare(QLatin1String("codimp"), Qt::CaseInsensitive) == 0; });
    return names.join(QStringLiteral(", "));
}

// Moves the rows of `from` chosen by `where` (with `params`) into `to`, in one transaction.
int move(Database &db, const QString &from, const QString &to, const QString &where, const SqlParams &params)
{
    const QString columns = columnsButKey(db, from);
    Transaction transaction(db);
    // The keys to move, and whether the target already uses each of them.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.moving"));
    db.exec(QStringLiteral("CREATE TEMP TABLE moving (codimp INTEGER PRIMARY KEY, taken INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO temp.moving SELECT codimp, codimp IN (SELECT codimp FROM ") + to
            + QStringLiteral(") FROM ") + from + QStringLiteral(" WHERE ") + where,
        params);
    // Free keys first, kept as they are; then the taken ones, numbered after every key in use.
    db.exec(QStringLiteral("INSERT INTO ") + to + QStringLiteral(" SELECT * FROM ") + from
        + QStringLiteral(" WHERE codimp IN (SELECT codimp FROM temp.moving WHERE taken = 0)"));
    db.exec(QStringLiteral("INSERT INTO ") + to + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ")
        + columns + QStringLiteral(" FROM ") + from
        + QStringLiteral(
            " WHERE codimp IN (SELECT codimp FROM temp.moving WHERE taken <> 0) ORDER BY codimp"));
    const int moved = db.exec(QStringLiteral("DELETE FROM ") + from
        + QStringLiteral(" WHERE codimp IN (SELECT codimp FROM temp.moving)"));
    db.exec(QStringLiteral("DROP TABLE temp.moving"));
    transaction.commit();
    return moved;
}

SqlParams periodParams(const Period &period)
{
    return { { QStringLiteral("a1"), period.from }, { QStringLiteral("a2"), period.to } };
}

} // namespace

ArchiveCounts archiveCounts(Database &db)
{
    ArchiveCounts counts;
    counts.archived = db.scalar(QStringLiteral("SELECT count(*) FROM VNshot80")).toInt();
    counts.inUse = db.scalar(QStringLiteral("SELECT count(*) FROM VNarc66 WHERE flag = 'O'")).toInt();
    return counts;
}

QDate oldestOneShot(Database &db)
{
    return QDate::fromString(
        db.scalar(QStringLiteral("SELECT min(datefull) FROM VNarc66 WHERE flag = 'O'")).toString(),
        Qt::ISODate);
}

int depositPeriod(Database &db, const Period &period)
{
    return move(db, kInUse, kArchive, QStringLiteral("flag = 'O' AND datefull BETWEEN :a1 AND :a2"),
        periodParams(period));
}

int withdrawPeriod(Database &db, const Period &period)
{
    return move(db, kArchive, kInUse, QStringLiteral("datefull BETWEEN :a1 AND :a2"), periodParams(period));
}

int withdrawAll(Database &db)
{
    return move(db, kArchive, kInUse, QStringLiteral("1"), {});
}

} // namespace vellamora::agenda
