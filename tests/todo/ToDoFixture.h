#pragma once
// A working folder with the whole schema, and tasks as the dialogs store them.
#include "notes/ToDoList.h"
#include "store/Database.h"

#include <QtCore/QTemporaryDir>

namespace vellamora::test {

class ToDoDatabase
{
public:
    ToDoDatabase();
    QTemporaryDir dir;
    Database db;
    // Inserts a task with every column given; returns its key.
    qint64 add(const QString &id, double priority = 5, double percento = 0, bool done = false,
        const QString &note = {}, const QString &group = {});
    notes::Task task(qint64 key);
    int count(const QString &sql, const SqlParams &params = {});
};

} // namespace vellamora::test
