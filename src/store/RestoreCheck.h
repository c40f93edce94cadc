#pragma once
#include <QtCore/QString>

namespace vellamora {

// Whether a file can take the place of the working database `vmarc.abs`.
struct RestoreCheck
{
    bool usable = false;
    // Why not, in Italian, to follow "Il backup ... non è stato ripristinato: ".
    QString reason;
};

// A file may replace the database when it is an SQLite database that passes the
// engine's quick check and holds the appointment table VNarc66 and the settings
// table VNset63; an older layout of them is fine (the schema upgrade brings it up
// to date). The file is opened read-only and never changed.
RestoreCheck checkRestorable(const QString &path);

// A writer that stopped in the middle of a transaction leaves a rollback journal
// `<path>-journal` beside the database; the first connection that reads the file
// plays it back. Opens and closes the file so that happens now. True when no journal
// is left beside the file afterwards (a file must never be renamed away from its
// journal, nor another file renamed in front of one).
bool recoverJournal(const QString &path);
QString journalFile(const QString &path);

} // namespace vellamora
