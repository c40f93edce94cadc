#pragma once
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

namespace vellamora {

class Database;
struct Regional;

// The suggested name of a backup: vmarc-yyyy-mm-dd-hh-nn-ss.abs.
QString backupFileName(const QDateTime &now, const Regional &regional);

// A chosen backup path with the default extension ".abs" when it has none.
QString withBackupExtension(const QString &path);

// Called after each step of a copy with the pages still to copy and the total.
using BackupProgress = std::function<void(int remaining, int total)>;

// Writes a consistent copy of the open database to `target` through the engine's online
// backup: the pages are copied a batch at a time, so other connections sharing the file
// (another instance, another computer) are held off for one batch at most; a write by
// any of them between batches restarts the copy, so it always shows one committed state.
// The copy goes to a temporary file beside `target` and replaces `target` only when it
// is complete: a failure leaves an older file of that name as it was and no half file.
// The database in use is only read and stays open. Raises StoreError (naming `target`)
// on failure.
void backupDatabase(Database &db, const QString &target, const BackupProgress &progress = {});

// What became of a restore request.
struct RestoreQueue
{
    enum class Result { Queued, NotABackup, CopyFailed };
    Result result = Result::CopyFailed;
    QString reason; // NotABackup: why (see checkRestorable); CopyFailed: the file error
};

// Queues `source` as `restore.abs` in `workingFolder`, to be swapped in at the next
// start: the file must pass checkRestorable(); the copy goes through a temporary file,
// its settings row takes `autostart` ("Y"/"N") so that it matches this computer's start
// entry, and it replaces an older `restore.abs` only when complete. The database in use
// is not touched.
RestoreQueue queueRestore(const QString &source, const QString &workingFolder, bool autostart);

// The text shown when a chosen file is not a backup of the program.
QString notABackupMessage(const QString &source, const QString &reason);

} // namespace vellamora
