/*
 * Gives the to-do tests a real database in a temporary folder: the constructor opens vmarc.abs
 * there and lets ensureSchema create the tables, add inserts one VNtod63 row with every column,
 * and task and count read rows back.
 */
#include "ToDoFixture.h"

#include "store/Schema.h"

namespace vellamora::test {

ToDoDatabase::ToDoDatabase()
{
    db.open(dir.filePath(QStringLiteral("vmarc.abs")));
    schema::ensureSchema(db, { dir.path(), dir.path(), true });
}

qint64 ToDoDatabase::add(
    const QString &id, double priority, double percento, bool done, const QString &note, const QString &group)
{
    db.insert(QStringLiteral("VNtod63"),
        { { QStringLiteral("id"), id }, { QStringLiteral("note"), note },
            { QStringLiteral("priority"), priority },
            { QStringLiteral("flag"), done ? notes::kTaskDone : notes::kTaskOpen },
            { QStringLiteral("percento"), percento }, { QStringLiteral("gruppo"), group } });
    // The largest codtod is taken as the key of the row just inserted.
    return db.scalar(QStringLiteral("SELECT max(codtod) FROM VNtod63")).toLongLong();
}

notes::Task ToDoDatabase::task(qint64 key)
{
    return notes::taskByKey(db, key).value_or(notes::Task {});
}

int ToDoDatabase::count(const QString &sql, const SqlParams &params)
{
    return db.scalar(sql, params).toInt();
}

} // namespace vellamora::test
