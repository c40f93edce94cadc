/*
 * Test fixture that opens the vmarc.abs database in a temporary folder with the full schema,
 * inserts contacts built with contact() through contactValues and returns the largest codcon as
 * the new key, and runs counting queries as ints.
 */
#include "ContactsFixture.h"

#include "store/Schema.h"

namespace vellamora::test {

ContactsDatabase::ContactsDatabase()
{
    db.open(dir.filePath(QStringLiteral("vmarc.abs")));
    // The temporary folder is passed both as the work folder and as the program folder.
    schema::ensureSchema(db, { dir.path(), dir.path(), true });
}

qint64 ContactsDatabase::add(const Contact &c)
{
    db.insert(QStringLiteral("VNcon63"), contacts::contactValues(c));
    return db.scalar(QStringLiteral("SELECT max(codcon) FROM VNcon63")).toLongLong();
}

qint64 ContactsDatabase::add(const QString &name, const QString &company, const QString &group)
{
    return add(contact(name, company, group));
}

int ContactsDatabase::count(const QString &sql, const SqlParams &params)
{
    return db.scalar(sql, params).toInt();
}

Contact contact(const QString &name, const QString &company, const QString &group)
{
    Contact c;
    c.ragsoc = name;
    c.company = company;
    c.gruppo = group;
    return c;
}

} // namespace vellamora::test
