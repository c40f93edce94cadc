#pragma once
#include "store/Database.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <vector>

namespace vellamora {

// The rows of `table` whose key column `key` holds `keys`, in the order of `keys`; a key
// with no row gives a default row (key 0). `fromQuery` reads one row of "SELECT *", and
// `keyOf` its key. The keys are numbers the table gave, written as decimal text.
template<typename Row, typename FromQuery, typename KeyOf>
std::vector<Row> rowsByKey(Database &db, const QString &table, const QString &key,
    const std::vector<qint64> &keys, FromQuery fromQuery, KeyOf keyOf)
{
    std::vector<Row> rows(keys.size());
    if (keys.empty())
        return rows;
    QStringList list;
    list.reserve(qsizetype(keys.size()));
    for (qint64 k : keys)
        list << QString::number(k);
    QSqlQuery query = db.select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + key
        + QStringLiteral(" IN (") + list.join(QLatin1Char(',')) + QLatin1Char(')'));
    QHash<qint64, Row> byKey;
    while (query.next()) {
        Row row = fromQuery(query);
        const qint64 k = keyOf(row);
        byKey.insert(k, std::move(row));
    }
    for (size_t i = 0; i < keys.size(); ++i)
        rows[i] = byKey.value(keys[i]);
    return rows;
}

} // namespace vellamora
