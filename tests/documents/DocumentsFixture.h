#pragma once
// A working database with the whole schema holding a week of appointments of every kind,
// a few contacts and tasks; and the reading of a document as text lines with their styles.
#include "AgendaFixture.h"
#include "contacts/ContactList.h"
#include "notes/ToDoList.h"
#include "reports/Document.h"

#include <QtCore/QTemporaryDir>

namespace vellamora::test {

// Monday 7 December 2026 .. Sunday 13 December 2026.
inline QDate monday()
{
    return QDate(2026, 12, 7);
}

class DocumentsDatabase
{
public:
    DocumentsDatabase();
    QTemporaryDir dir;
    Database db;
    qint64 add(const Appointment &a);
    qint64 addContact(const Contact &c);
    qint64 addTask(const QString &id, double priority, double percento, bool done, const QString &note = {});
};

// Each paragraph as text, marked by its style: "= " title, "# " heading, "~ " note.
QStringList described(const reports::Document &document);

// The paragraphs of an RTF file as the RTF reader unrtf finds them (its HTML output read
// by QTextDocument), marked like described(), plus "|c" after a centred one. Fails the
// test when unrtf cannot be run. unrtf shows a run of blanks as one blank (a word
// processor keeps them): compare with blanksCollapsed() of the lines written.
QStringList readByUnrtf(const QString &path);
QStringList blanksCollapsed(QStringList lines);

} // namespace vellamora::test
