#include "notes/NoteStore.h"

#include "contacts/Groups.h"
#include "store/Transaction.h"

#include <QtCore/QRegularExpression>

namespace vellamora::notes {

namespace {

const QString kIndex = QStringLiteral("VNnot80_search");

// The columns a search field looks at.
QStringList searchedColumns(SearchField field)
{
    switch (field) {
    case SearchField::Title:
        return { QStringLiteral("id") };
    case SearchField::Text:
        return { QStringLiteral("note") };
    case SearchField::All:
        break;
    }
    return { QStringLiteral("id"), QStringLiteral("note") };
}

// The literal runs of the search text (between LIKE wildcards) that the trigram index
// can look up: three characters or more, upper-cased as the index holds the text.
QStringList indexRuns(const QString &text)
{
    QStringList runs;
    static const QRegularExpression wildcards(QStringLiteral("[%_]"));
    for (const QString &run : text.toUpper().split(wildcards, Qt::SkipEmptyParts)) {
        if (run.toUcs4().size() >= 3)
            runs << run;
    }
    return runs;
}

QString matchExpression(SearchField field, const QStringList &runs)
{
    QStringList phrases;
    for (QString run : runs)
        phrases << QString(QLatin1Char('"') + run.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'));
    const QStringList columns = searchedColumns(field);
    const QString filter = columns.size() == 1
        ? columns.first()
        : QString(QLatin1Char('{') + columns.join(QLatin1Char(' ')) + QLatin1Char('}'));
    return filter + QStringLiteral(" : (") + phrases.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

} // namespace

ListStatement listStatement(const ListRequest &request, bool useIndex)
{
    ListStatement s;
    QStringList conditions;
    // "%" alone matches every text that is there: the same rows without folding 40 MB.
    const bool matchesAll = std::all_of(request.text.begin(), request.text.end(),
        [](QChar c) { return c == QLatin1Char('%'); });
    for (const QString &column : searchedColumns(request.field)) {
        conditions << (matchesAll ? QString(column + QStringLiteral(" IS NOT NULL"))
                                  : QString(QStringLiteral("UPPER(") + column + QStringLiteral(") LIKE UPPER(:pattern)")));
    }
    s.sql = QStringLiteral("SELECT codnot, id, gruppo FROM VNnot80 WHERE (") + conditions.join(QStringLiteral(" OR "))
        + QStringLiteral(") ");
    if (!matchesAll)
        s.params.push_back({ QStringLiteral("pattern"), QString(QLatin1Char('%') + request.text + QLatin1Char('%')) });
    const QStringList runs = useIndex ? indexRuns(request.text) : QStringList();
    if (!runs.isEmpty()) {
        s.sql += QStringLiteral("AND codnot IN (SELECT rowid FROM ") + kIndex + QLatin1Char(' ') + QStringLiteral("WHERE ")
            + kIndex + QStringLiteral(" MATCH :match) ");
        s.params.push_back({ QStringLiteral("match"), matchExpression(request.field, runs) });
    }
    if (groups::isEmptyMarker(request.group)) {
        s.sql += QStringLiteral("AND UPPER(gruppo) IS NULL ");
    } else if (!request.group.isEmpty()) {
        s.sql += QStringLiteral("AND UPPER(gruppo) LIKE UPPER(:gruppo) ");
        s.params.push_back({ QStringLiteral("gruppo"), QString(QLatin1Char('%') + request.group + QLatin1Char('%')) });
    }
    s.sql += QStringLiteral("ORDER BY ") + (request.byInsertion ? QStringLiteral("codnot") : QStringLiteral("id"))
        + (request.descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(",gruppo");
    return s;
}

std::vector<NoteRow> list(Database &db, const ListRequest &request)
{
    const ListStatement s = listStatement(request, hasSearchIndex(db));
    QSqlQuery q = db.select(s.sql, s.params);
    std::vector<NoteRow> rows;
    while (q.next())
        rows.push_back({ q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString() });
    return rows;
}

bool hasSearchIndex(Database &db)
{
    // Asked once per connection file: the index never goes away while the program runs.
    static thread_local QString knownPath;
    static thread_local bool known = false;
    if (known && knownPath == db.filePath())
        return true;
    const bool there = !db.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :n"),
                              { { QStringLiteral("n"), kIndex } })
                            .isNull();
    if (there) {
        known = true;
        knownPath = db.filePath();
    }
    return there;
}

bool ensureSearchIndex(Database &db)
{
    if (hasSearchIndex(db))
        return true;
    try {
        Transaction t(db);
        db.exec(QStringLiteral("CREATE VIRTUAL TABLE ") + kIndex
            + QStringLiteral(" USING fts5(id, note, tokenize = 'trigram')"));
        db.exec(QStringLiteral("CREATE TRIGGER VNnot80_search_insert AFTER INSERT ON VNnot80 BEGIN "
                               "INSERT INTO VNnot80_search (rowid, id, note) "
                               "VALUES (new.codnot, UPPER(new.id), UPPER(new.note)); END"));
        db.exec(QStringLiteral("CREATE TRIGGER VNnot80_search_update AFTER UPDATE ON VNnot80 BEGIN "
                               "DELETE FROM VNnot80_search WHERE rowid = old.codnot; "
                               "INSERT INTO VNnot80_search (rowid, id, note) "
                               "VALUES (new.codnot, UPPER(new.id), UPPER(new.note)); END"));
        db.exec(QStringLiteral("CREATE TRIGGER VNnot80_search_delete AFTER DELETE ON VNnot80 BEGIN "
                               "DELETE FROM VNnot80_search WHERE rowid = old.codnot; END"));
        db.exec(QStringLiteral("INSERT INTO VNnot80_search (rowid, id, note) "
                               "SELECT codnot, UPPER(id), UPPER(note) FROM VNnot80"));
        t.commit();
    } catch (const StoreError &) {
        // An engine without FTS5: the list query scans the table instead.
        return false;
    }
    return hasSearchIndex(db);
}

QString text(Database &db, qint64 codnot)
{
    return db.scalar(QStringLiteral("SELECT note FROM VNnot80 WHERE codnot = :codnot"),
                 { { QStringLiteral("codnot"), codnot } })
        .toString();
}

qint64 insert(Database &db, const QString &id, const QString &note, const QString &group)
{
    db.exec(QStringLiteral("INSERT INTO VNnot80\n(id,note,gruppo)\nvalues (:id,:note,:gruppo)"),
        { { QStringLiteral("id"), id.left(255) }, { QStringLiteral("note"), note },
            { QStringLiteral("gruppo"), group.left(50) } });
    return db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

void updateText(Database &db, qint64 codnot, const QString &note)
{
    db.exec(QStringLiteral("UPDATE VNnot80\nSET note       = :note\nWHERE codnot = :codnot"),
        { { QStringLiteral("note"), note }, { QStringLiteral("codnot"), codnot } });
}

void update(Database &db, qint64 codnot, const QString &id, const QString &note, const QString &group)
{
    db.exec(QStringLiteral("UPDATE VNnot80\nSET id         = :id,\n    note       = :note,\n    gruppo     = "
                           ":gruppo\nWHERE codnot = :codnot"),
        { { QStringLiteral("id"), id.left(255) }, { QStringLiteral("note"), note },
            { QStringLiteral("gruppo"), group.left(50) }, { QStringLiteral("codnot"), codnot } });
}

void remove(Database &db, qint64 codnot)
{
    db.exec(QStringLiteral("DELETE\nFROM VNnot80\nWHERE codnot = :codnot"), { { QStringLiteral("codnot"), codnot } });
}

qint64 duplicate(Database &db, qint64 codnot)
{
    QSqlQuery q = db.select(QStringLiteral("SELECT id, note, gruppo FROM VNnot80 WHERE codnot = :codnot"),
        { { QStringLiteral("codnot"), codnot } });
    if (!q.next())
        return 0;
    const QString id = q.value(0).toString();
    const QString note = q.value(1).toString();
    const QString group = q.value(2).toString();
    q.finish();
    return insert(db, id, note, group);
}

} // namespace vellamora::notes
