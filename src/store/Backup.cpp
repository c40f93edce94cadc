/*
 * Makes backup copies of the open SQLite database and queues a chosen backup file for restore,
 * along with the names and messages that go with them. Both copying paths write into a hidden
 * temporary file in the target's own folder, fsync it, and only then rename it over the target. A
 * Destination guard removes that temporary on every early return or exception. backupDatabase
 * copies pages from the Database's raw handle through SQLite's online backup. queueRestore copies
 * the bytes of a file that passed checkRestorable, opens the copy as a Database to set its
 * autostart value, and renames it to restore.abs.
 */
#include "store/Backup.h"

#include "common/DatePicture.h"
#include "store/Database.h"
#include "store/RestoreCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vellamora {

namespace {

// Pages copied per step of the online backup (4 MiB with the default page size): other
// connections wait at most for one step.
constexpr int kPagesPerStep = 1024;

// Paths in messages use the platform's separators, so "C:/a/b" reads "C:\a\b" on Windows.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

StoreError writeFailure(const QString &text, const QString &target)
{
    return StoreError(text, StoreError::Kind::Write, shown(target));
}

// An empty file beside `target` that no one else uses, kept after this returns.
QString temporaryBeside(const QString &target, QString *error)
{
    // For target "/x/copia.abs" the template is "/x/.copia.abs.XXXXXX", with the X's replaced by
    // unique characters. Because the temporary sits in the same folder, the later rename never has
    // to cross file systems.
    const QFileInfo info(target);
    QTemporaryFile file(
        info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX")));
    // Without this the QTemporaryFile would delete the file when it goes out of scope, so the
    // caller now owns its removal.
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = file.errorString();
        return {};
    }
    return file.fileName();
}

// Replaces `target` by `temporary` in one step (an older `target` stays whole until then).
bool replaceWith(const QString &temporary, const QString &target, QString *error)
{
    // On POSIX, rename replaces an existing target atomically; on failure errno gives the system's
    // text.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool syncToDisk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // The data must reach the disk before the rename, or a crash could leave the new name pointing
    // at an incomplete file.
    return ::fsync(file.handle()) == 0;
}

// The destination connection of a copy, closed and its file removed unless kept.
struct Destination
{
    QString path;
    sqlite3 *db = nullptr;
    sqlite3_backup *backup = nullptr;
    bool keep = false;
    // The backup object is finished before its connection is closed, since SQLite will not close a
    // connection that still has an unfinished backup.
    ~Destination()
    {
        if (backup)
            sqlite3_backup_finish(backup);
        if (db)
            sqlite3_close(db);
        if (!keep && !path.isEmpty())
            QFile::remove(path);
    }
};

} // namespace

QString backupFileName(const QDateTime &now, const Regional &regional)
{
    return QStringLiteral("vmarc-") + formatDatePicture(now, QStringLiteral("yyyy-mm-dd-hh-nn-ss"), regional)
        + QStringLiteral(".abs");
}

QString withBackupExtension(const QString &path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".abs") : path;
}

void backupDatabase(Database &db, const QString &target, const BackupProgress &progress)
{
    sqlite3 *source = db.handle();
    // A null handle means the Database is not open.
    if (!source)
        throw StoreError(Database::notOpenText(), StoreError::Kind::Refused);
    QString error;
    Destination dest;
    dest.path = temporaryBeside(target, &error);
    if (dest.path.isEmpty())
        throw writeFailure(error, target);
    // READWRITE without CREATE is enough because the temporary already exists, empty. SQLite
    // leaves dest.db null only when it runs out of memory, hence the fallback text.
    if (sqlite3_open_v2(QFile::encodeName(dest.path).constData(), &dest.db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        throw writeFailure(
            dest.db ? QString::fromUtf8(sqlite3_errmsg(dest.db)) : QStringLiteral("out of memory"), target);
    }
    // The file is new and private until renamed: no rollback journal is needed for it.
    sqlite3_exec(dest.db, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    dest.backup = sqlite3_backup_init(dest.db, "main", source, "main");
    if (!dest.backup)
        throw writeFailure(QString::fromUtf8(sqlite3_errmsg(dest.db)), target);
    int rc = SQLITE_OK;
    // Progress example: for a 3000-page database the calls report (1976, 3000), then (952, 3000),
    // then (0, 3000).
    do {
        rc = sqlite3_backup_step(dest.backup, kPagesPerStep);
        if (progress)
            progress(sqlite3_backup_remaining(dest.backup), sqlite3_backup_pagecount(dest.backup));
        // BUSY and LOCKED are retried after a pause; any other code other than OK ends the loop.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(25); // another connection is writing: wait for it, then go on
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(dest.backup);
    // Cleared so the destructor does not finish the backup a second time.
    dest.backup = nullptr;
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_errcode(dest.db);
        throw writeFailure(
            QString::fromUtf8(code != SQLITE_OK ? sqlite3_errmsg(dest.db) : sqlite3_errstr(rc)), target);
    }
    if (sqlite3_close(dest.db) != SQLITE_OK)
        throw writeFailure(QString::fromUtf8(sqlite3_errmsg(dest.db)), target);
    // Cleared only after a successful close, so the destructor will not close the connection
    // again.
    dest.db = nullptr;
    if (!syncToDisk(dest.path))
        throw writeFailure(QStringLiteral("the copy could not be written to the disk"), target);
    if (!replaceWith(dest.path, target, &error))
        throw writeFailure(error, target);
    // The copy now lives under the target's name; keep stops the destructor from removing its
    // temporary path.
    dest.keep = true;
}

RestoreQueue queueRestore(const QString &source, const QString &workingFolder, bool autostart)
{
    const RestoreCheck check = checkRestorable(source);
    if (!check.usable)
        return { RestoreQueue::Result::NotABackup, check.reason };

    const QString pending = QDir(workingFolder).filePath(QStringLiteral("restore.abs"));
    QString error;
    // No connection is opened here; the guard only removes the temporary file on every exit before
    // the rename.
    Destination copy; // only its file: removed unless renamed into place
    copy.path = temporaryBeside(pending, &error);
    if (copy.path.isEmpty())
        return { RestoreQueue::Result::CopyFailed, error };
    {
        QFile in(source);
        QFile out(copy.path);
        if (!in.open(QIODevice::ReadOnly))
            return { RestoreQueue::Result::CopyFailed, in.errorString() };
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return { RestoreQueue::Result::CopyFailed, out.errorString() };
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            // An empty chunk with no error can occur at the end of the file; only a reported error
            // aborts the copy.
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
                return { RestoreQueue::Result::CopyFailed, in.errorString() };
            if (out.write(chunk) != chunk.size())
                return { RestoreQueue::Result::CopyFailed, out.errorString() };
        }
        // Written data is flushed and synced before SQLite opens the same file.
        if (!out.flush() || ::fsync(out.handle()) != 0)
            return { RestoreQueue::Result::CopyFailed, out.errorString() };
    }
    try {
        Database restored;
        restored.open(copy.path);
        // Older backups may lack the column, in which case the copy is left as it was.
        if (restored.columns(QStringLiteral("VNset63"))
                .contains(QStringLiteral("autostart"), Qt::CaseInsensitive))
            restored.exec(QStringLiteral("UPDATE VNset63 SET autostart = :autostart"),
                { { QStringLiteral("autostart"), autostart ? QStringLiteral("Y") : QStringLiteral("N") } });
        restored.close();
    } catch (const StoreError &e) {
        // Removes the file journalFile names for the copy, so nothing of the failed attempt stays
        // beside restore.abs.
        QFile::remove(journalFile(copy.path));
        return { RestoreQueue::Result::CopyFailed, e.text() };
    }
    if (!replaceWith(copy.path, pending, &error))
        return { RestoreQueue::Result::CopyFailed, error };
    copy.keep = true;
    return { RestoreQueue::Result::Queued, {} };
}

QString notABackupMessage(const QString &source, const QString &reason)
{
    // "\r" separates the two sentences of the message.
    return QStringLiteral("Il file \"") + QFileInfo(source).fileName()
        + QStringLiteral("\" non è un backup di Vellamora: ") + reason
        + QStringLiteral(".\rL'archivio in uso non è stato toccato.");
}

} // namespace vellamora
