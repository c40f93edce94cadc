#include "agenda/Archive.h"

#include "store/Database.h"
#include "store/Transaction.h"

#include <QtCore/QRegularExpression>

#include <vector>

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

// An index of one of the two tables as the schema keeps it, with the rows it holds (the
// condition of a partial index; every row otherwise).
struct TableIndex
{
    QString name;
    QString createSql;
    QString rowsHeld;
};

std::vector<TableIndex> indexesOf(Database &db, const QString &table)
{
    static const QRegularExpression partial(QStringLiteral("\\bWHERE\\b(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    std::vector<TableIndex> out;
    QSqlQuery q = db.select(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                           "AND tbl_name = :t COLLATE NOCASE AND sql IS NOT NULL"),
        { { QStringLiteral("t"), table } });
    while (q.next()) {
        TableIndex index { q.value(0).toString(), q.value(1).toString(), QStringLiteral("1") };
        const QRegularExpressionMatch where = partial.match(index.createSql);
        if (where.hasMatch())
            index.rowsHeld = where.captured(1).trimmed();
        out.push_back(index);
    }
    return out;
}

qint64 rowCount(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

// An index that a move would change by at least this share of the entries it ends with
// (one in four) is dropped before the move and built again after it: one sorted build
// costs far less than adding or removing that many entries one by one at scattered places
// of the index (a few seconds for the one-shot indexes when nine years of a million rows
// move).
constexpr qint64 kRebuildShare = 4;
// How many of the moved rows are read to tell which indexes the move changes that much.
constexpr qint64 kSampleRows = 1000;

// The indexes of `table` that moving the rows of `from` chosen by `where` (`moving` of
// them) changes by a large share; `rowsAfter` is the table's size once the move is done.
std::vector<TableIndex> indexesToRebuild(Database &db, const QString &table, const QString &from,
    const QString &where, const SqlParams &params, qint64 moving, qint64 rowsAfter)
{
    if (moving == 0 || moving * kRebuildShare < rowsAfter)
        return {};
    std::vector<TableIndex> indexes = indexesOf(db, table);
    if (indexes.empty())
        return {};
    // The share of each index's rows among an even sample of the moved rows (the two
    // tables have the same columns, so each condition reads the rows of `from` as well).
    QStringList held { QStringLiteral("count(*)") };
    for (const TableIndex &index : indexes)
        held << QStringLiteral("sum(CASE WHEN (") + index.rowsHeld + QStringLiteral(") THEN 1 ELSE 0 END)");
    SqlParams sampleParams = params;
    sampleParams.emplace_back(QStringLiteral("step"), qMax<qint64>(1, moving / kSampleRows));
    QSqlQuery sample
        = db.select(QStringLiteral("SELECT ") + held.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                + from + QStringLiteral(" WHERE (") + where + QStringLiteral(") AND codimp % :step = 0"),
            sampleParams);
    std::vector<qint64> counts(indexes.size() + 1, 0);
    if (sample.next()) {
        for (size_t i = 0; i < counts.size(); ++i)
            counts[i] = sample.value(int(i)).toLongLong();
    }
    sample.finish(); // an unfinished read would keep the indexes from being dropped
    const qint64 sampled = counts[0];
    std::vector<TableIndex> out;
    for (size_t i = 0; i < indexes.size(); ++i) {
        // Nothing sampled (a thin spread of keys): every index counts as changed.
        const qint64 inIndex = sampled > 0 ? counts[i + 1] * moving / sampled : moving;
        if (inIndex > 0 && inIndex * kRebuildShare >= rowsAfter)
            out.push_back(indexes[i]);
    }
    return out;
}

QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

// The move of the rows of `from` chosen by `where` when some of their keys are taken in
// `to`: free keys are kept as they are, the taken ones numbered after every key in use.
int moveRenumbering(
    Database &db, const QString &from, const QString &to, const QString &where, const SqlParams &params)
{
    const QString columns = columnsButKey(db, from);
    // The keys to move, and whether the target already uses each of them; in key order, so
    // that they are appended to the list instead of being filed at scattered places.
    db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.moving"));
    db.exec(QStringLiteral("CREATE TEMP TABLE moving (codimp INTEGER PRIMARY KEY, taken INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO temp.moving SELECT codimp, codimp IN (SELECT codimp FROM ") + to
            + QStringLiteral(") FROM ") + from + QStringLiteral(" WHERE ") + where
            + QStringLiteral(" ORDER BY codimp"),
        params);
    db.exec(QStringLiteral("INSERT INTO ") + to + QStringLiteral(" SELECT * FROM ") + from
        + QStringLiteral(
            " WHERE codimp IN (SELECT codimp FROM temp.moving WHERE taken = 0) ORDER BY codimp"));
    db.exec(QStringLiteral("INSERT INTO ") + to + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ")
        + columns + QStringLiteral(" FROM ") + from
        + QStringLiteral(
            " WHERE codimp IN (SELECT codimp FROM temp.moving WHERE taken <> 0) ORDER BY codimp"));
    const int moved = db.exec(QStringLiteral("DELETE FROM ") + from
        + QStringLiteral(" WHERE codimp IN (SELECT codimp FROM temp.moving)"));
    db.exec(QStringLiteral("DROP TABLE temp.moving"));
    return moved;
}

// Moves the rows of `from` chosen by `where` (with `params`) into `to`, in one transaction.
int move(Database &db, const QString &from, const QString &to, const QString &where, const SqlParams &params)
{
    Transaction transaction(db);
    const qint64 moving
        = db.scalar(
                QStringLiteral("SELECT count(*) FROM ") + from + QStringLiteral(" WHERE ") + where, params)
              .toLongLong();
    if (moving == 0) {
        transaction.commit();
        return 0;
    }
    // The indexes the move changes by a large share are built again afterwards, inside the
    // same transaction: a failure on the way brings them back with the rows.
    std::vector<TableIndex> rebuilt
        = indexesToRebuild(db, from, from, where, params, moving, rowCount(db, from) - moving);
    const std::vector<TableIndex> intoTarget
        = indexesToRebuild(db, to, from, where, params, moving, rowCount(db, to) + moving);
    rebuilt.insert(rebuilt.end(), intoTarget.begin(), intoTarget.end());
    for (const TableIndex &index : rebuilt)
        db.exec(QStringLiteral("DROP INDEX ") + quotedName(index.name));
    // Usually no key is taken in the target: the rows are copied in key order (the target's
    // rows appended or filled in one walk) and deleted, without listing their keys first. A
    // row whose key is taken is skipped by the copy, which then falls short: undone, and
    // the move is made again numbering those rows anew.
    db.exec(QStringLiteral("SAVEPOINT keys_kept"));
    int moved = 0;
    if (db.exec(QStringLiteral("INSERT OR IGNORE INTO ") + to + QStringLiteral(" SELECT * FROM ") + from
                + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY codimp"),
            params)
        == moving) {
        moved = db.exec(QStringLiteral("DELETE FROM ") + from + QStringLiteral(" WHERE ") + where, params);
        db.exec(QStringLiteral("RELEASE keys_kept"));
    } else {
        db.exec(QStringLiteral("ROLLBACK TO keys_kept"));
        db.exec(QStringLiteral("RELEASE keys_kept"));
        moved = moveRenumbering(db, from, to, where, params);
    }
    for (const TableIndex &index : rebuilt)
        db.exec(index.createSql);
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
