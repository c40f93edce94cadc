#include "store/OpenDatabase.h"

#include "common/DatePicture.h"
#include "platform/Prompter.h"
#include "store/Database.h"
#include "store/RestoreCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vellamora {

QString databaseFile(const QString &workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("vmarc.abs"));
}

namespace {

// Swaps a pending restore in, unless the file fails the check or the database in use
// cannot be set aside whole (with its journal played back first).
void swapInRestore(const QDir &folder, const QString &pending, const QString &current, const QString &stamp,
    Prompter &prompter)
{
    recoverJournal(pending);
    const RestoreCheck check = checkRestorable(pending);
    if (!check.usable) {
        const QString asideName = QStringLiteral("restore-refused-") + stamp + QStringLiteral(".abs");
        const bool moved = QFile::rename(pending, folder.filePath(asideName));
        prompter.warning(QStringLiteral("Il backup \"restore.abs\" non è stato ripristinato: ") + check.reason
            + QStringLiteral(".\r")
            + (moved ? QStringLiteral("L'ho messo da parte come \"") + asideName + QStringLiteral("\"; ")
                     : QString())
            + QStringLiteral("l'archivio in uso resta quello di prima."));
        return;
    }
    const bool currentExists = QFileInfo::exists(current);
    if (currentExists && !recoverJournal(current)) {
        // Renaming the file away from its journal would let the engine play that journal
        // into the restored copy: both files would be corrupt.
        prompter.warning(QStringLiteral("Non riesco ad importare il backup!\rL'archivio in uso \"")
            + QDir::toNativeSeparators(current)
            + QStringLiteral("\" ha una scrittura rimasta a metà che non sono riuscito a "
                             "recuperare: il backup resta in \"restore.abs\" per il prossimo avvio."));
        return;
    }
    const QString kept = folder.filePath(QStringLiteral("vmarc-") + stamp + QStringLiteral(".abs"));
    if (currentExists && !QFile::rename(current, kept)) {
        // Never rename over a database that could not be set aside: that rename counts as failed.
        prompter.plain(QStringLiteral("Non riesco ad importare il backup!"));
        prompter.plain(QStringLiteral("Non riesco ad importare il backup!"));
        return;
    }
    if (!QFile::rename(pending, current)) {
        prompter.plain(QStringLiteral("Non riesco ad importare il backup!"));
        if (currentExists)
            QFile::rename(kept, current); // the database in use stays in use
    }
}

// Why writes must be refused: a database file or a folder that cannot be written.
QString writeRefusal(const QString &current, const QString &workingFolder)
{
    const QFileInfo file(current);
    if (!file.exists())
        return {};
    if (!file.isWritable())
        return QStringLiteral("Non posso salvare le modifiche: il file dell'archivio \"")
            + QDir::toNativeSeparators(current)
            + QStringLiteral("\" è di sola lettura. Puoi consultare i dati, ma non modificarli.");
    if (!QFileInfo(workingFolder).isWritable())
        return QStringLiteral("Non posso salvare le modifiche: la cartella \"")
            + QDir::toNativeSeparators(workingFolder)
            + QStringLiteral("\" è di sola lettura, e l'archivio deve poterci scrivere il file che protegge "
                             "ogni modifica. Puoi consultare i dati, ma non modificarli.");
    return {};
}

} // namespace

bool openWorkingDatabase(Database &db, const QString &workingFolder, const QDateTime &now,
    const Regional &regional, Prompter &prompter)
{
    QDir folder(workingFolder);
    if (!folder.exists() && !QDir().mkpath(workingFolder))
        prompter.warning(QStringLiteral("Abbiamo un bel problema! Non riesco a creare la cartella \"")
            + QDir::toNativeSeparators(workingFolder) + QLatin1Char('"'));

    bool restored = false;
    const QString pending = folder.filePath(QStringLiteral("restore.abs"));
    const QString current = databaseFile(workingFolder);
    if (QFileInfo::exists(pending)) {
        restored = true;
        swapInRestore(folder, pending, current,
            formatDatePicture(now, QStringLiteral("yyyy-mm-dd-hh-nn-ss"), regional), prompter);
    }
    const QString refusal = writeRefusal(current, workingFolder);
    db.open(current, refusal.isEmpty() ? Database::Access::ReadWrite : Database::Access::ReadOnly);
    db.setWriteRefusal(refusal);
    return restored;
}

} // namespace vellamora
