#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <utility>
#include <vector>

namespace vellamora {

class Database;

// A column as the program documents it: name and type ("AUTOINC", "CHAR(n)",
// "MEMO", "FLOAT", "INTEGER", "DATE", "LOGICAL").
struct ColumnDef
{
    QString name;
    QString type;
};

struct TableDef
{
    QString name;
    std::vector<ColumnDef> columns;
    QString creationLogLine;
};

namespace schema {

// The seven tables in their first layout, in the order they are created.
const std::vector<TableDef> &tables();
const TableDef &table(const QString &name);
// The SQLite type that stands for a documented column type.
QString sqliteType(const QString &documentedType);
// The CREATE TABLE text: one line per column, names padded to `pad` characters.
QString createTableSql(const TableDef &table);

// The default groups of a section ("C", "N", "L"), the empty group first.
const QStringList &defaultGroups(QChar section);

struct Context
{
    QString workingFolder;   // with or without a trailing separator
    QString programFolder;
    bool restoreMarker = true;
};

// Creates the missing tables, writes their defaults, runs every missing upgrade
// step in order. Returns the creation log (one line per created table, each
// ended by a carriage return). Raises StoreError on the first engine error.
QString ensureSchema(Database &db, const Context &context);

struct IndexDef
{
    QString name;
    QString createSql;
};
// The indexes of VNarc66 that the day agenda and the one-shot cleanup use.
const std::vector<IndexDef> &agendaIndexes();

// The indexes the day agenda needs; created when missing.
void ensureIndexes(Database &db);

// The contacts' search table: per contact (codcon) its name, company and group as stored
// (the list's order) and the upper-cased text of every searchable column, so that a
// search compares stored texts instead of upper-casing every row at every keystroke.
// Triggers on VNcon63 keep it in step with every insert, update and delete.
inline const QString kContactSearchTable = QStringLiteral("VNcon63_find");
// The searchable columns of VNcon63; the search table holds each as "u_" + name.
const QStringList &contactSearchColumns();
// Creates the table, its indexes and triggers and fills it when any of them is missing
// (a database of an earlier version, or a contacts table re-created without them).
// Writes nothing when everything is there, or when the file is read-only.
void ensureContactSearch(Database &db);
// True when the search table, its indexes and triggers are there (it is in step).
bool contactSearchReady(Database &db);

// The tables of the calendar import, beside the documented ones: VNics80 links the UID of
// an imported event to the appointments it gave; VNicsund80 keeps what the last import
// changed, so that it can be undone. Created when missing.
void ensureCalendarImportTables(Database &db);

} // namespace schema
} // namespace vellamora
