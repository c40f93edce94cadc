#include "notes/ToDoList.h"
#include "store/RowsByKey.h"

#include "agenda/Appointment.h"
#include "agenda/DayExport.h"
#include "store/PreparedRun.h"

#include <QtCore/QHash>
#include <QtSql/QSqlRecord>
#include <algorithm>
#include <cmath>

namespace vellamora::notes {

namespace {

// Used by the insert and update calls; the hand-written statements below name the table literally.
const QString kTable = QStringLiteral("VNtod63");

bool isAscii(const QString &text)
{
    // Tests each UTF-16 code unit, so any letter beyond ASCII, whether accented or not, sends the
    // search through UPPER.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// "column contains text", whatever the letter case. SQLite's LIKE folds ASCII letters
// itself; a text with other letters compares the column through the connection's
// Unicode UPPER, with the text folded once here.
QString contains(const QString &column, const QString &name, const QString &text, SqlParams &params)
{
    // Examples: "abc" binds "%abc%" and gives "id LIKE :find"; "città" binds "%CITTÀ%" and gives
    // "UPPER(id) LIKE :find".
    const bool ascii = isAscii(text);
    params.emplace_back(name, QLatin1Char('%') + (ascii ? text : text.toUpper()) + QLatin1Char('%'));
    return (ascii ? column : QStringLiteral("UPPER(") + column + QLatin1Char(')')) + QStringLiteral(" LIKE ")
        + name;
}

// Reads each field by column name, so the SELECT's column order does not matter; a missing column
// gives an invalid value, which converts to 0 or to an empty text.
Task taskFromQuery(const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    Task t;
    t.codtod = r.value(QStringLiteral("codtod")).toLongLong();
    t.id = r.value(QStringLiteral("id")).toString();
    t.note = r.value(QStringLiteral("note")).toString();
    t.priority = r.value(QStringLiteral("priority")).toDouble();
    t.flag = r.value(QStringLiteral("flag")).toString();
    t.percento = r.value(QStringLiteral("percento")).toDouble();
    t.allegato = r.value(QStringLiteral("allegato")).toString();
    t.ricerca = r.value(QStringLiteral("ricerca")).toString();
    t.gruppo = r.value(QStringLiteral("gruppo")).toString();
    return t;
}

SqlParams inputValues(const TaskInput &in, bool withGroup)
{
    // The description is stored with its first letter capitalised; the done flag is stored as the
    // "Yes"/"No" text that the list's state filter compares against.
    SqlParams values { { QStringLiteral("id"), agenda::capitalizeFirst(in.id) },
        { QStringLiteral("note"), in.note }, { QStringLiteral("priority"), double(in.priority) },
        { QStringLiteral("flag"), in.done ? kTaskDone : kTaskOpen },
        { QStringLiteral("percento"), double(in.percento) }, { QStringLiteral("allegato"), in.allegato },
        { QStringLiteral("ricerca"), in.ricerca } };
    if (withGroup)
        values.emplace_back(QStringLiteral("gruppo"), in.gruppo);
    return values;
}

qint64 lastKey(Database &db)
{
    // The highest key after an insert, taken as the new row's key.
    return db.scalar(QStringLiteral("SELECT max(codtod) FROM VNtod63")).toLongLong();
}

} // namespace

const std::vector<ToDoOrderItem> &toDoOrders()
{
    // The captions fill the "Ordine" menu in this order. Every clause after the first ordering key
    // adds a second one, id or Priority, so ties keep a stable order.
    static const std::vector<ToDoOrderItem> orders {
        { ToDoOrder::PriorityAsc, "Priorità ASC", " ORDER BY Priority , id" },
        { ToDoOrder::PriorityDesc, "Priorità DESC", " ORDER BY Priority DESC, id" },
        { ToDoOrder::PercentAsc, "Percentuale ASC", " ORDER BY Percento , id" },
        { ToDoOrder::PercentDesc, "Percentuale DESC", " ORDER BY Percento DESC, id" },
        { ToDoOrder::AlphaAsc, "Alfabetico ASC", " ORDER BY id , Priority" },
        { ToDoOrder::AlphaDesc, "Alfabetico DESC", " ORDER BY id DESC, Priority" },
        { ToDoOrder::InsertAsc, "Inserimento ASC", " ORDER BY codtod " },
        { ToDoOrder::InsertDesc, "Inserimento DESC", " ORDER BY codtod DESC" },
    };
    return orders;
}

QString orderClause(ToDoOrder order)
{
    for (const ToDoOrderItem &item : toDoOrders()) {
        if (item.order == order)
            return QString::fromLatin1(item.clause);
    }
    // An order not in the table gives no ORDER BY at all.
    return {};
}

ToDoStatement buildToDoList(const ToDoFilter &filter, const QString &columns)
{
    ToDoStatement s;
    // Only one column is searched at a time, either the notes or the description.
    const QString column = filter.field == ToDoField::Note ? QStringLiteral("note") : QStringLiteral("id");
    s.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM VNtod63 WHERE (");
    // An empty search text lists every task, also those without notes when searching notes.
    if (filter.text.isEmpty())
        s.sql += QStringLiteral("1");
    else
        s.sql += contains(column, QStringLiteral(":find"), filter.text, s.params);
    // Example: text "abc", state Open, group "Casa", order PriorityDesc, columns "*" give "SELECT
    // * FROM VNtod63 WHERE (id LIKE :find) and flag = 'No' AND gruppo LIKE :gruppo ORDER BY
    // Priority DESC, id".
    s.sql += QStringLiteral(") ");
    switch (filter.state) {
    case ToDoState::All:
        break;
    case ToDoState::Done:
        s.sql += QStringLiteral("and flag = 'Yes' ");
        break;
    case ToDoState::Open:
        s.sql += QStringLiteral("and flag = 'No' ");
        break;
    }
    // An empty group text adds no condition, so tasks of every group are listed.
    if (!filter.group.isEmpty())
        s.sql += QStringLiteral("AND ")
            + contains(QStringLiteral("gruppo"), QStringLiteral(":gruppo"), filter.group, s.params);
    s.sql += orderClause(filter.order);
    return s;
}

std::vector<qint64> toDoKeys(Database &db, const ToDoFilter &filter)
{
    // Selects only codtod, so a refresh does not read the notes of every task.
    const ToDoStatement s = buildToDoList(filter, QStringLiteral("codtod"));
    PreparedRun run(db, s.sql, s.params);
    std::vector<qint64> keys;
    while (run.step())
        keys.push_back(sqlite3_column_int64(run.get(), 0));
    return keys;
}

std::vector<Task> tasksByKey(Database &db, const std::vector<qint64> &keys)
{
    return rowsByKey<Task>(db, QStringLiteral("VNtod63"), QStringLiteral("codtod"), keys, taskFromQuery,
        [](const Task &row) { return row.codtod; });
}

std::optional<Task> taskByKey(Database &db, qint64 key)
{
    // Relies on a key that is no longer in the table coming back as a task of key 0, which is then
    // reported as not found.
    Task t = tasksByKey(db, { key }).front();
    if (t.codtod == 0)
        return std::nullopt;
    return t;
}

QString numberText(double value)
{
    // Examples: 5.0 gives "5", 5.5 gives "5.5". The bound keeps the conversion within qint64;
    // larger or non-finite values take QString::number's own form.
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value);
}

int wholeNumber(double value, int low, int high)
{
    // Infinities go to the nearer limit; NaN fails "> 0" and gives low.
    if (!std::isfinite(value))
        return value > 0 ? high : low;
    // Examples with limits 0 and 100: 57.5 rounds to 58, 130 gives 100, -3 gives 0.
    return int(std::clamp<double>(std::round(value), low, high));
}

qint64 insertTask(Database &db, const TaskInput &input)
{
    TaskInput in = input;
    // Whatever the caller passes, a new task is stored open and at 0 %.
    in.done = false;
    in.percento = 0;
    db.insert(kTable, inputValues(in, true));
    return lastKey(db);
}

void updateTask(Database &db, qint64 codtod, const TaskInput &input)
{
    // Rewrites every field, group, flag and percentage included, from the input.
    db.update(kTable, inputValues(input, true), QStringLiteral("codtod = :codtod"),
        { { QStringLiteral("codtod"), codtod } });
}

void toggleDone(Database &db, const Task &task)
{
    // Only a task whose flag reads "No" becomes done; any other flag value makes it open at 0 %.
    const bool done = task.flag == kTaskOpen;
    db.exec(QStringLiteral("UPDATE VNtod63\nSET flag = :flag,\npercento = :percento\nWHERE codtod = :codtod"),
        { { QStringLiteral("flag"), done ? kTaskDone : kTaskOpen },
            { QStringLiteral("percento"), done ? 100.0 : 0.0 }, { QStringLiteral("codtod"), task.codtod } });
}

void deleteTask(Database &db, qint64 codtod)
{
    db.exec(QStringLiteral("DELETE\nFROM VNtod63\nWHERE codtod = :codtod"),
        { { QStringLiteral("codtod"), codtod } });
}

qint64 duplicateTask(Database &db, const Task &task)
{
    // Copies the flag as it is and takes the description without capitalising it; values round to
    // whole numbers, e.g. 7.5 becomes 8. No gruppo value is written.
    SqlParams values { { QStringLiteral("id"), task.id }, { QStringLiteral("note"), task.note },
        { QStringLiteral("priority"), double(qRound64(task.priority)) },
        { QStringLiteral("flag"), task.flag },
        { QStringLiteral("percento"), double(qRound64(task.percento)) },
        { QStringLiteral("allegato"), task.allegato }, { QStringLiteral("ricerca"), task.ricerca } };
    db.insert(kTable, values);
    return lastKey(db);
}

QByteArray toDoExportText(const std::vector<Task> &tasks)
{
    QString text = agenda::csvLine({ QStringLiteral("DESCRIZIONE"), QStringLiteral("PRIOR"),
        QStringLiteral("COMPLETO"), QStringLiteral("NOTE") });
    // One CSV line per task, in the order given, so the export follows the list's order.
    for (const Task &t : tasks)
        text += agenda::csvLine(
            { t.id, numberText(t.priority), numberText(t.percento), agenda::lineBreaksAsBlanks(t.note) });
    return text.toUtf8();
}

} // namespace vellamora::notes
