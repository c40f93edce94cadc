#pragma once
// A working folder with the whole schema (tables, default groups, settings row), and
// builders of contacts as the editors store them.
#include "contacts/Contact.h"
#include "store/Database.h"

#include <QtCore/QTemporaryDir>

namespace vellamora::test {

class ContactsDatabase
{
public:
    ContactsDatabase();
    QTemporaryDir dir;
    Database db;
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    // Inserts and returns the key given by the table.
    qint64 add(const Contact &c);
    qint64 add(const QString &name, const QString &company = {}, const QString &group = {});
    int count(const QString &sql, const SqlParams &params = {});
};

Contact contact(const QString &name, const QString &company = {}, const QString &group = {});

} // namespace vellamora::test
