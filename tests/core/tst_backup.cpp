/*
 * Exercises backupDatabase and queueRestore on real database files inside a temporary folder.
 * BackupFolder lays out a "work" folder holding the live database and an "out" folder for copies.
 * makeDatabase fills a database with a chosen number of appointments, and appointments reopens a
 * file read-only to count them after an integrity check. Each test then checks the target's
 * content, which files were left in each folder, and that the live connection stays open and
 * writable.
 */
#include "tests.h"

#include "common/Regional.h"
#include "store/Backup.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "support/TestDoubles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vellamora;

namespace {

// The QTemporaryDir removes the whole tree when the object is destroyed. The constructor creates
// both subfolders so tests can write into them at once.
struct BackupFolder
{
    QTemporaryDir dir;
    BackupFolder()
    {
        QDir().mkpath(work());
        QDir().mkpath(out());
    }
    QString work() const { return dir.filePath(QStringLiteral("work")); }
    QString out() const { return dir.filePath(QStringLiteral("out")); }
    // Tests compare the work folder listing against this file name, so it must match what they
    // expect to find there.
    QString live() const { return work() + QStringLiteral("/vmarc.abs"); }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty bytes, so a missing target compares equal to
        // an empty QByteArray.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // QVERIFY only returns from this helper on failure, so the calling test carries on after a
        // failed write.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Files of a folder besides those named: what a copy left behind.
    static QStringList entries(const QString &folder)
    {
        // Hidden is included so dot-named leftovers also show up. Name sorting keeps the lists
        // comparable in a fixed order.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// A database of the program with `rows` appointments and, when `bulk`, a few MiB of
// pages, so that a copy takes several steps.
void makeDatabase(Database &db, const QString &path, int rows, bool bulk = false, bool upToDate = true)
{
    // With upToDate the full schema is ensured. Otherwise only the appointments and settings
    // tables are created, with a settings row whose autostart is 'Y'. The queueRestore "old" row
    // relies on that layout.
    db.open(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (upToDate) {
        schema::ensureSchema(db, { folder, folder, true });
    } else {
        db.exec(schema::createTableSql(schema::table(QStringLiteral("VNarc66"))));
        db.exec(schema::createTableSql(schema::table(QStringLiteral("VNset63"))));
        db.exec(QStringLiteral("INSERT INTO VNset63 (autostart) VALUES ('Y')"));
    }
    // All inserts and the bulk table go into one transaction, giving ids "impegno 0" to "impegno
    // rows-1". The 6,000,000-byte zeroblob adds enough pages to force a multi-step copy.
    db.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < rows; ++i)
        db.exec(QStringLiteral("INSERT INTO VNarc66 (id, flag, datefull) VALUES (:id, 'O', '2026-01-01')"),
            { { QStringLiteral("id"), QStringLiteral("impegno %1").arg(i) } });
    if (bulk)
        db.exec(QStringLiteral("CREATE TABLE bulk (b BLOB); INSERT INTO bulk VALUES (zeroblob(6000000))"));
    db.exec(QStringLiteral("COMMIT"));
}

// Returns -1 when quick_check does not report "ok", so a damaged copy never passes for a row
// count.
int appointments(const QString &path)
{
    Database db;
    db.open(path, Database::Access::ReadOnly);
    if (db.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
        return -1;
    return db.scalar(QStringLiteral("SELECT count(*) FROM VNarc66")).toInt();
}

} // namespace

// backupFileName joins the timestamp fields with dashes, zero-padded, between "vmarc-" and ".abs".
// withBackupExtension appends ".abs" only when it is missing. A dot in a folder name such as
// "/d.x" does not count as an extension.
void TestBackup::names()
{
    QCOMPARE(backupFileName(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), Regional::italian()),
        QStringLiteral("vmarc-2024-03-05-14-07-09.abs"));
    QCOMPARE(withBackupExtension(QStringLiteral("/d/copia")), QStringLiteral("/d/copia.abs"));
    QCOMPARE(withBackupExtension(QStringLiteral("/d/copia.abs")), QStringLiteral("/d/copia.abs"));
    QCOMPARE(withBackupExtension(QStringLiteral("/d.x/copia")), QStringLiteral("/d.x/copia.abs"));
}

void TestBackup::copyIsWholeAndTheDatabaseStaysInUse()
{
    BackupFolder f;
    Database db;
    makeDatabase(db, f.live(), 50);
    const QString target = f.out() + QStringLiteral("/vmarc-2024-03-05-14-07-09.abs");
    // An older file already sits at the target. The copy must replace it, and the listing
    // afterwards must show only that name, with no temporary file beside it.
    BackupFolder::write(target, "backup di ieri");
    backupDatabase(db, target);
    QCOMPARE(appointments(target), 50);
    QCOMPARE(BackupFolder::entries(f.out()), QStringList { QFileInfo(target).fileName() });
    // The database in use is open and takes writes as before.
    QVERIFY(db.isOpen());
    db.exec(QStringLiteral("INSERT INTO VNarc66 (id, flag) VALUES ('dopo', 'O')"));
    // The live database reaches 51 rows while the copy keeps 50, so the backup is a separate file
    // taken at a point in time.
    QCOMPARE(appointments(f.live()), 51);
    QCOMPARE(appointments(target), 50);
}

void TestBackup::anotherWriterDuringTheCopy()
{
    BackupFolder f;
    Database db;
    makeDatabase(db, f.live(), 10, true);
    Database other; // another instance sharing the working folder
    other.open(f.live());
    const QString target = f.out() + QStringLiteral("/copia.abs");
    int steps = 0;
    // The callback receives the remaining and total page counts. The first step with pages left
    // triggers one insert through the other connection. The copy finishing with 11 appointments
    // after more than two steps shows the write was included.
    backupDatabase(db, target, [&](int remaining, int total) {
        QVERIFY(total > 0 && remaining <= total);
        // Between two steps the other writer gets in; the copy starts again and takes it.
        if (steps++ == 0 && remaining > 0)
            other.exec(QStringLiteral("INSERT INTO VNarc66 (id, flag) VALUES ('altro', 'O')"));
    });
    QVERIFY(steps > 2);
    QCOMPARE(appointments(target), 11);
}

void TestBackup::failureKeepsTheOlderBackup_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("engine error in the middle") << "step";
    QTest::newRow("read-only folder") << "folder";
    QTest::newRow("read-only older backup") << "file";
    QTest::newRow("missing folder") << "missing";
}

void TestBackup::failureKeepsTheOlderBackup()
{
    QFETCH(QString, fault);
    BackupFolder f;
    Database db;
    makeDatabase(db, f.live(), 20, true);
    // The "missing" row points at a subfolder of out that is never created.
    const QString folder = fault == QLatin1String("missing") ? f.out() + QStringLiteral("/manca") : f.out();
    const QString target = folder + QStringLiteral("/copia.abs");
    if (fault != QLatin1String("missing"))
        BackupFolder::write(target, "backup di ieri");
    std::unique_ptr<test::Immutable> lock;
    if (fault == QLatin1String("folder") || fault == QLatin1String("file")) {
        // The folder or the old backup is marked immutable so that writing fails. When the
        // attribute cannot be set here, the row is skipped rather than failed.
        lock = std::make_unique<test::Immutable>(fault == QLatin1String("folder") ? folder : target);
        if (!lock->ok())
            QSKIP("the immutable attribute cannot be set here");
    }
    BackupProgress progress;
    if (fault == QLatin1String("step")) {
        // The callback throws a write-kind StoreError while pages remain, so the copy stops
        // partway through.
        progress = [](int remaining, int) {
            if (remaining > 0)
                throw StoreError(QStringLiteral("database or disk is full"), StoreError::Kind::Write);
        };
    }
    bool raised = false;
    try {
        backupDatabase(db, target, progress);
    } catch (const StoreError &e) {
        raised = true;
        // For file system faults the message must name the target in native separators. In the
        // "step" row the message comes from the callback, so it is not checked.
        if (fault != QLatin1String("step"))
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(target)), qPrintable(e.message()));
    }
    QVERIFY(raised);
    // The attribute is cleared before the checks so the folder can be listed and the temporary
    // tree removed afterwards.
    lock.reset();
    // The older backup is as it was, and no half copy is left beside it.
    if (fault == QLatin1String("missing")) {
        QVERIFY(!QFileInfo::exists(folder));
    } else {
        QCOMPARE(BackupFolder::read(target), QByteArray("backup di ieri"));
        QCOMPARE(BackupFolder::entries(folder), QStringList { QStringLiteral("copia.abs") });
    }
    // The database in use is whole, open and writable.
    QVERIFY(db.isOpen());
    db.exec(QStringLiteral("INSERT INTO VNarc66 (id, flag) VALUES ('dopo', 'O')"));
    QCOMPARE(appointments(f.live()), 21);
    // The work folder must hold only the live file, with nothing else left beside it by the failed
    // copy.
    QCOMPARE(BackupFolder::entries(f.work()), QStringList { QStringLiteral("vmarc.abs") });
}

void TestBackup::queueRestore_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("backup of this version") << "current" << true;
    QTest::newRow("database of an older version") << "old" << true;
    QTest::newRow("text file") << "text" << false;
    QTest::newRow("zero bytes") << "zero" << false;
    QTest::newRow("truncated database") << "truncated" << false;
    QTest::newRow("another program's database") << "other" << false;
}

// Prepares a source file per row, snapshots the bytes of the source and the live file, and queues
// the source as the pending restore in work. Accepted sources must replace the older
// "restore.abs". Refused ones must leave it untouched and produce a reason.
void TestBackup::queueRestore()
{
    QFETCH(QString, content);
    QFETCH(bool, accepted);
    BackupFolder f;
    Database live;
    makeDatabase(live, f.live(), 3);
    const QByteArray liveBytes = BackupFolder::read(f.live());
    const QString pending = f.work() + QStringLiteral("/restore.abs");
    BackupFolder::write(pending, "restore di prima");
    const QString source = f.out() + QStringLiteral("/scelto.abs");
    if (content == QLatin1String("current") || content == QLatin1String("truncated")) {
        Database db;
        // The "truncated" row also starts from this full database, then keeps only the first half
        // of its bytes.
        makeDatabase(db, source, 2000);
    } else if (content == QLatin1String("old")) {
        Database db;
        makeDatabase(db, source, 7, false, false);
    } else if (content == QLatin1String("text")) {
        BackupFolder::write(source, "Lista della spesa: pane, latte, uova.\n");
    } else if (content == QLatin1String("zero")) {
        BackupFolder::write(source, {});
    } else if (content == QLatin1String("other")) {
        Database db;
        db.open(source);
        // This file is a valid database, but it has only a table foreign to the program's schema.
        db.exec(QStringLiteral("CREATE TABLE ricette (nome TEXT); INSERT INTO ricette VALUES ('pesto')"));
    }
    if (content == QLatin1String("truncated")) {
        QByteArray bytes = BackupFolder::read(source);
        bytes.truncate(bytes.size() / 2);
        BackupFolder::write(source, bytes);
    }
    const QByteArray sourceBytes = BackupFolder::read(source);

    const RestoreQueue result = vellamora::queueRestore(source, f.work(), false);
    QCOMPARE(BackupFolder::read(source), sourceBytes); // the chosen file is only read
    QCOMPARE(BackupFolder::read(f.live()), liveBytes); // the database in use is not touched
    QVERIFY(live.isOpen());
    if (!accepted) {
        QCOMPARE(result.result, RestoreQueue::Result::NotABackup);
        QVERIFY(!result.reason.isEmpty());
        const QString message = notABackupMessage(source, result.reason);
        QVERIFY(message.startsWith(QStringLiteral("Il file \"scelto.abs\" non è un backup di Vellamora: ")));
        // Logs each refusal message so its wording can be read in the test output.
        qInfo().noquote() << content << "->" << message;
        QCOMPARE(BackupFolder::read(pending), QByteArray("restore di prima"));
    } else {
        QCOMPARE(result.result, RestoreQueue::Result::Queued);
        Database restored;
        restored.open(pending, Database::Access::ReadOnly);
        // An older-layout source keeps its 7 rows, and the others carry the 2000 made above. Its
        // autostart 'Y' is expected to read back as 'N' after queueing.
        QCOMPARE(restored.scalar(QStringLiteral("SELECT count(*) FROM VNarc66")).toInt(),
            content == QLatin1String("old") ? 7 : 2000);
        // The settings row follows this computer's start entry (here: none).
        QCOMPARE(
            restored.scalar(QStringLiteral("SELECT autostart FROM VNset63")).toString(), QStringLiteral("N"));
    }
    // Whether accepted or not, the work folder ends with exactly the pending restore and the live
    // file.
    QStringList expected { QStringLiteral("restore.abs"), QStringLiteral("vmarc.abs") };
    QCOMPARE(BackupFolder::entries(f.work()), expected);
}

// Makes the work folder immutable so copying the chosen file into it fails. The result must be
// CopyFailed, no "restore.abs" may appear, and the live connection must still read its 3 rows.
void TestBackup::restoreCopyFailureLeavesNoFile()
{
    BackupFolder f;
    Database live;
    makeDatabase(live, f.live(), 3);
    const QString source = f.out() + QStringLiteral("/scelto.abs");
    {
        Database db;
        // The inner block ends db's lifetime before queueRestore reads the source.
        makeDatabase(db, source, 5);
    }
    test::Immutable lock(f.work());
    if (!lock.ok())
        QSKIP("the immutable attribute cannot be set here");
    const RestoreQueue result = vellamora::queueRestore(source, f.work(), true);
    QCOMPARE(result.result, RestoreQueue::Result::CopyFailed);
    QCOMPARE(BackupFolder::entries(f.work()), QStringList { QStringLiteral("vmarc.abs") });
    QVERIFY(live.isOpen());
    QCOMPARE(live.scalar(QStringLiteral("SELECT count(*) FROM VNarc66")).toInt(), 3);
}
