#pragma once
// The groups of the three sections that file their rows in groups: contacts "C", notes
// "N" and the to-do list "L". A group is one VNcat80 row (name `id`, section `sezione`);
// a row's `gruppo` is plain text, not a reference, so removing a group changes no row.
#include "store/Database.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vellamora::groups {

// The filter texts that stand for "no group" (and, in the search box, "empty field").
bool isEmptyMarker(const QString &text);
inline const QString kEmptyMarker = QStringLiteral("[ VUOTO ]");

// The group names of a section in the order of the table (the empty name included).
QStringList load(Database &db, QChar section);
// Creates the group unless a row of that name and section exists. A text longer than the
// group boxes accept is cut by the store like every CHAR column.
void ensure(Database &db, QChar section, const QString &name);
// Deletes every group of the section whose name is exactly `name` (letter case and
// blanks included); returns how many went.
int remove(Database &db, QChar section, const QString &name);
// The settings column that remembers the section's group: mem_group_contact, _note, _list.
QString rememberColumn(QChar section);
// Stores `name` as the section's remembered group.
void remember(Database &db, QChar section, const QString &name);

// The questions of the add and remove buttons.
QString addQuestion(const QString &name);
QString removeQuestion(const QString &name);

} // namespace vellamora::groups
