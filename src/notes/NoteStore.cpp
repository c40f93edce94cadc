#include "notes/NoteStore.h"

#include "contacts/Groups.h"
#include "store/PreparedRun.h"
#include "store/Transaction.h"

#include <QtSql/QSqlError>

namespace vellamora::notes {

namespace {

// The search copy, in two tables kept in step with VNnot80 by triggers. VNnot80_find holds
// each note's key, title and group, its title upper-cased and whether it has a text: the
// list reads it alone unless it searches the texts, a couple of megabytes for 20,000
// notes. VNnot80_findtext holds the texts upper-cased by the same UPPER the list condition
// uses, so that a keystroke neither folds 40 MB again nor reads the notes' own rows.
const QString kFind = QStringLiteral("VNnot80_find");
const QString kFindText = QStringLiteral("VNnot80_findtext");
// The trigram index of earlier versions, replaced by the search copy: re-tokenising a whole
// note at every save made a large note slow to save.
const QString kOldIndex = QStringLiteral("VNnot80_search");

bool tableThere(Database &db, const QString &name)
{
    return !db.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :n"),
                  { { QStringLiteral("n"), name } })
                .isNull();
}

// A trigger's body holds several statements: each statement is handed over whole.
void runWhole(Database &db, const QString &sql)
{
    QSqlQuery q(db.connection());
    if (!q.exec(sql))
        throw StoreError(q.lastError().text());
}

// Replaces whatever is there of an earlier index or a half-made copy with the search copy,
// its triggers and its index, filled from the notes.
void buildSearchCopy(Database &db)
{
    Transaction t(db);
    // Whatever is there of an earlier index or of a half-made copy goes; the copy is rebuilt.
    for (const char *name : { "VNnot80_search_insert", "VNnot80_search_update", "VNnot80_search_delete",
             "VNnot80_find_insert", "VNnot80_find_text", "VNnot80_find_title", "VNnot80_find_delete" })
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + QString::fromLatin1(name));
    for (const QString &table : { kOldIndex, kFind, kFindText })
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
    db.exec(QStringLiteral("CREATE TABLE VNnot80_find "
                           "(codnot INTEGER PRIMARY KEY, id TEXT, gruppo TEXT, upid TEXT, hasnote INTEGER)"));
    // The list in title order straight from this index, without sorting every row.
    db.exec(QStringLiteral("CREATE INDEX VNnot80_find_order ON VNnot80_find (id, gruppo, upid, hasnote)"));
    db.exec(QStringLiteral("CREATE TABLE VNnot80_findtext (codnot INTEGER PRIMARY KEY, upnote TEXT)"));
    runWhole(db,
        QStringLiteral("CREATE TRIGGER VNnot80_find_insert AFTER INSERT ON VNnot80 BEGIN "
                       "INSERT OR REPLACE INTO VNnot80_find (codnot, id, gruppo, upid, hasnote) "
                       "VALUES (new.codnot, new.id, new.gruppo, UPPER(new.id), new.note IS NOT NULL); "
                       "INSERT OR REPLACE INTO VNnot80_findtext (codnot, upnote) "
                       "VALUES (new.codnot, UPPER(new.note)); END"));
    // A changed title or group leaves the text's copy alone, and the other way round:
    // saving a large note folds its text once, renaming it folds nothing large.
    runWhole(db,
        QStringLiteral(
            "CREATE TRIGGER VNnot80_find_text AFTER UPDATE OF note ON VNnot80 "
            "WHEN new.note IS NOT old.note BEGIN "
            "UPDATE VNnot80_findtext SET upnote = UPPER(new.note) WHERE codnot = new.codnot; "
            "UPDATE VNnot80_find SET hasnote = new.note IS NOT NULL WHERE codnot = new.codnot; END"));
    runWhole(db,
        QStringLiteral("CREATE TRIGGER VNnot80_find_title AFTER UPDATE OF id, gruppo ON VNnot80 "
                       "WHEN new.id IS NOT old.id OR new.gruppo IS NOT old.gruppo BEGIN "
                       "UPDATE VNnot80_find SET id = new.id, gruppo = new.gruppo, upid = UPPER(new.id) "
                       "WHERE codnot = new.codnot; END"));
    runWhole(db,
        QStringLiteral("CREATE TRIGGER VNnot80_find_delete AFTER DELETE ON VNnot80 BEGIN "
                       "DELETE FROM VNnot80_find WHERE codnot = old.codnot; "
                       "DELETE FROM VNnot80_findtext WHERE codnot = old.codnot; END"));
    db.exec(QStringLiteral("INSERT INTO VNnot80_find (codnot, id, gruppo, upid, hasnote) "
                           "SELECT codnot, id, gruppo, UPPER(id), note IS NOT NULL FROM VNnot80"));
    db.exec(QStringLiteral(
        "INSERT INTO VNnot80_findtext (codnot, upnote) SELECT codnot, UPPER(note) FROM VNnot80"));
    // The count of the notes (the count panel) walks this small index instead of the notes.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS VNnot80_title ON VNnot80 (id)"));
    t.commit();
}

} // namespace

ListStatement listStatement(const ListRequest &request, bool useIndex)
{
    ListStatement s;
    // "%" alone matches every text that is there: the same rows without folding 40 MB.
    const bool matchesAll = std::all_of(
        request.text.begin(), request.text.end(), [](QChar c) { return c == QLatin1Char('%'); });
    // Without wildcards (and without a NUL, where LIKE stops reading its pattern) the
    // condition asks whether the upper-cased text holds the upper-cased search text: on the
    // search copy, which is upper-cased already, that is a plain substring search.
    const bool literal = !matchesAll && !request.text.contains(QLatin1Char('%'))
        && !request.text.contains(QLatin1Char('_')) && !request.text.contains(QChar(0));
    const bool title = request.field != SearchField::Text;
    const bool text = request.field != SearchField::Title;
    QStringList conditions;
    if (!useIndex) {
        for (const char *column : { title ? "id" : nullptr, text ? "note" : nullptr }) {
            if (!column)
                continue;
            const QString name = QString::fromLatin1(column);
            conditions << (matchesAll
                    ? QString(name + QStringLiteral(" IS NOT NULL"))
                    : QString(QStringLiteral("UPPER(") + name + QStringLiteral(") LIKE UPPER(:pattern)")));
        }
    } else {
        const QString test = matchesAll ? QString()
            : literal                   ? QStringLiteral("CONTAINS_TEXT(%1, UPPER(:text)) = 1")
                                        : QStringLiteral("%1 LIKE UPPER(:pattern)");
        if (title)
            conditions << (matchesAll ? QStringLiteral("upid IS NOT NULL")
                                      : test.arg(QStringLiteral("upid")));
        if (text)
            conditions << (matchesAll
                    ? QStringLiteral("hasnote = 1")
                    : QString(QStringLiteral("codnot IN (SELECT codnot FROM ") + kFindText
                        + QStringLiteral(" WHERE ") + test.arg(QStringLiteral("upnote")) + QLatin1Char(')')));
    }
    s.sql = QStringLiteral("SELECT codnot, id, gruppo FROM ") + (useIndex ? kFind : QStringLiteral("VNnot80"))
        + QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    if (useIndex && literal)
        s.params.push_back({ QStringLiteral("text"), request.text });
    else if (!matchesAll)
        s.params.push_back(
            { QStringLiteral("pattern"), QString(QLatin1Char('%') + request.text + QLatin1Char('%')) });
    if (groups::isEmptyMarker(request.group)) {
        s.sql += QStringLiteral("AND UPPER(gruppo) IS NULL ");
    } else if (!request.group.isEmpty()) {
        s.sql += QStringLiteral("AND UPPER(gruppo) LIKE UPPER(:gruppo) ");
        s.params.push_back(
            { QStringLiteral("gruppo"), QString(QLatin1Char('%') + request.group + QLatin1Char('%')) });
    }
    s.sql += QStringLiteral("ORDER BY ")
        + (request.byInsertion ? QStringLiteral("codnot") : QStringLiteral("id"))
        + (request.descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(",gruppo");
    return s;
}

std::vector<NoteRow> list(Database &db, const ListRequest &request)
{
    const ListStatement s = listStatement(request, hasSearchIndex(db));
    // Stepped on the engine's own statement: twenty thousand rows through QSqlQuery cost
    // more than finding them.
    PreparedRun run(db, s.sql, s.params);
    sqlite3_stmt *statement = run.get();
    auto textAt = [statement](int column) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column)) : QString();
    };
    std::vector<NoteRow> rows;
    while (run.step())
        rows.push_back({ sqlite3_column_int64(statement, 0), textAt(1), textAt(2) });
    return rows;
}

bool hasSearchIndex(Database &db)
{
    return tableThere(db, kFind) && tableThere(db, kFindText);
}

bool ensureSearchIndex(Database &db)
{
    const bool oldIndex = tableThere(db, kOldIndex);
    if (!oldIndex && hasSearchIndex(db))
        return true;
    // A file that takes no writes keeps what it has; the list then reads VNnot80 itself.
    if (db.isReadOnly())
        return false;
    try {
        buildSearchCopy(db);
    } catch (const StoreError &) {
        // The copy could not be made (a file that refuses writes): the same condition
        // runs on the notes themselves.
        return false;
    }
    return true;
}

QString text(Database &db, qint64 codnot)
{
    return db
        .scalar(QStringLiteral("SELECT note FROM VNnot80 WHERE codnot = :codnot"),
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
    db.exec(QStringLiteral("DELETE\nFROM VNnot80\nWHERE codnot = :codnot"),
        { { QStringLiteral("codnot"), codnot } });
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
