#pragma once
// The notes table VNnot80: the list query of the notes page and the note's writes. Every
// text a user typed (search text, group, title, note) is a bound value.
#include "store/Database.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <vector>

namespace vellamora::notes {

// The search field box, in its order: "Tutto", "Titolo", "Testo".
enum class SearchField { All, Title, Text };

struct ListRequest
{
    SearchField field = SearchField::All;
    QString text; // the search text, LIKE wildcards "%" and "_" included
    QString group; // the group filter ("[ VUOTO ]" and "[ IS NULL ]": no group)
    bool byInsertion = false; // order column codnot, else id
    bool descending = false;
};

// One row of the list: the text itself is read when the row is shown.
struct NoteRow
{
    qint64 codnot = 0;
    QString id;
    QString gruppo;
};

// The list statement and its values. The rows are those whose title and/or text contain
// the search text without regard to letter case (every alphabet), filtered by the group,
// ordered by the chosen column and then by group. When the search copy is there, the same
// condition runs on it, over texts upper-cased beforehand.
struct ListStatement
{
    QString sql;
    SqlParams params;
};
ListStatement listStatement(const ListRequest &request, bool useIndex);
std::vector<NoteRow> list(Database &db, const ListRequest &request);

// The search copy VNnot80_find (key, title, group, upper-cased title and text), kept in
// step by triggers; created and filled when missing, replacing the trigram index of earlier
// versions. False when it is not there and cannot be made (a file that takes no writes):
// the list then runs the condition on VNnot80 itself.
bool ensureSearchIndex(Database &db);
bool hasSearchIndex(Database &db);

// The stored text of a note (CR LF line ends), null when the note is gone.
QString text(Database &db, qint64 codnot);
qint64 insert(Database &db, const QString &id, const QString &note, const QString &group);
// "Salva le modifiche": only the text.
void updateText(Database &db, qint64 codnot, const QString &note);
// The modify dialog: title, text and group.
void update(Database &db, qint64 codnot, const QString &id, const QString &note, const QString &group);
void remove(Database &db, qint64 codnot);
// A copy of the stored row (title, text, group); returns its key.
qint64 duplicate(Database &db, qint64 codnot);

} // namespace vellamora::notes
