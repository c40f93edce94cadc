/*
 * Decides whether a file may replace the working database, and plays back a rollback journal left
 * beside a database. recoverJournal opens the file through Database so the engine rolls a hot
 * journal back, then reports whether any journal with content is left. checkRestorable refuses a
 * missing, empty or journaled file before opening it read-only for the quick check and the two
 * required tables, and gives each refusal an Italian reason.
 */
#include "store/RestoreCheck.h"

#include "store/Database.h"

#include <QtCore/QFileInfo>

namespace vellamora {

QString journalFile(const QString &path)
{
    return path + QStringLiteral("-journal");
}

bool recoverJournal(const QString &path)
{
    const QString journal = journalFile(path);
    if (!QFileInfo::exists(journal))
        return true;
    // With no database file there is nothing to play the journal into, so the journal's size alone
    // decides.
    if (QFileInfo::exists(path)) {
        try {
            Database db;
            db.open(path); // reads the catalogue, which rolls a hot journal back
        } catch (const StoreError &) {
            // Not a database, locked or not writable: the journal stays, and so does the file.
        }
    }
    const QFileInfo left(journal);
    // An empty journal holds nothing to play back.
    return !left.exists() || left.size() == 0;
}

RestoreCheck checkRestorable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return { false, QStringLiteral("il file non esiste") };
    if (info.size() == 0)
        return { false, QStringLiteral("il file è vuoto") };
    // The file is only read here, so a journal beside it is refused rather than played back.
    if (QFileInfo::exists(journalFile(path)))
        return { false, QStringLiteral("il file è stato lasciato a metà di una scrittura") };
    try {
        Database db;
        db.open(path, Database::Access::ReadOnly);
        QSqlQuery check = db.select(QStringLiteral("PRAGMA quick_check"));
        QStringList problems;
        while (check.next())
            problems << check.value(0).toString();
        // A clean quick check returns exactly one row, "ok"; otherwise the first problem line is
        // quoted.
        if (problems != QStringList { QStringLiteral("ok") })
            return { false,
                QStringLiteral("l'archivio è danneggiato (") + problems.value(0) + QLatin1Char(')') };
        for (const char *table : { "VNarc66", "VNset63" }) {
            if (!db.tableExists(QString::fromLatin1(table)))
                return { false,
                    QStringLiteral("non contiene gli archivi degli impegni e delle opzioni di Vellamora") };
        }
    } catch (const StoreError &e) {
        return { false, QStringLiteral("non è un archivio leggibile (") + e.text() + QLatin1Char(')') };
    }
    return { true, {} };
}

} // namespace vellamora
