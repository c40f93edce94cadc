/*
 * Tests how the store opens its working database at start-up and how checkRestorable judges a
 * backup named restore.abs. Each test builds a temporary work folder and writes databases tagged
 * with a marker row, so it can tell which file ended up open. It drives openWorkingDatabase with a
 * fixed time and a ScriptedPrompter that records every message shown. The cases cover an accepted
 * swap, a refused backup set aside, a hot journal before the swap, a read-only file or folder, and
 * the Italian wording of database errors.
 */
#include "tests.h"

#include "common/Regional.h"
#include "store/Database.h"
#include "store/OpenDatabase.h"
#include "store/RestoreCheck.h"
#include "store/Schema.h"
#include "support/TestDoubles.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vellamora;

namespace {

// Fixed so that the copies set aside carry a known stamp, such as vmarc-2024-03-05-14-07-09.abs.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));

struct Folder
{
    QTemporaryDir dir;
    Folder() { QDir().mkpath(work()); }
    // Every file lives in a work/ subfolder created in the constructor. read() returns an empty
    // array when a file cannot be opened, so a missing file reads as empty.
    QString work() const { return dir.path() + QStringLiteral("/work/"); }
    QString file(const QString &name) const { return work() + name; }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A database of the program, marked with `who`: the appointment and settings tables in
// their first layout (as an older version left them), or brought up to date.
void makeDatabase(const QString &path, const QString &who, bool upToDate = true)
{
    Database db;
    db.open(path);
    if (upToDate) {
        const QString folder = QFileInfo(path).absolutePath();
        // The up-to-date case lets ensureSchema build the current layout. The other case creates
        // only the two named tables, from the schema's own definitions.
        schema::ensureSchema(db, { folder, folder, true });
    } else {
        db.exec(schema::createTableSql(schema::table(QStringLiteral("VNarc66"))));
        db.exec(schema::createTableSql(schema::table(QStringLiteral("VNset63"))));
    }
    // The marker table holds one row naming the file. The tests read it back after a swap to tell
    // whether the backup or the current database is open.
    db.exec(QStringLiteral("CREATE TABLE marker (who TEXT)"));
    db.exec(QStringLiteral("INSERT INTO marker VALUES (:who)"), { { QStringLiteral("who"), who } });
}

QString quickCheck(Database &db)
{
    return db.scalar(QStringLiteral("PRAGMA quick_check")).toString();
}

} // namespace

void TestRestore::check_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("reason");
    // An empty reason means no expected text, since every string contains the empty one. The check
    // still requires a non-empty reason whenever the file is unusable, as with damaged pages.
    QTest::newRow("current layout") << "current" << true << "";
    QTest::newRow("older layout") << "old" << true << "";
    QTest::newRow("zero bytes") << "zero" << false << "il file è vuoto";
    QTest::newRow("text") << "text" << false << "non è un archivio leggibile";
    QTest::newRow("another database") << "other" << false << "non contiene gli archivi";
    QTest::newRow("damaged pages") << "damaged" << false << "";
    QTest::newRow("missing") << "missing" << false << "il file non esiste";
}

void TestRestore::check()
{
    QFETCH(QString, content);
    QFETCH(bool, usable);
    QFETCH(QString, reason);
    Folder f;
    const QString path = f.file(QStringLiteral("restore.abs"));
    if (content == QLatin1String("current") || content == QLatin1String("damaged")) {
        makeDatabase(path, QStringLiteral("backup"));
    } else if (content == QLatin1String("old")) {
        makeDatabase(path, QStringLiteral("backup"), false);
    } else if (content == QLatin1String("zero")) {
        f.write(QStringLiteral("restore.abs"), {});
    } else if (content == QLatin1String("text")) {
        f.write(QStringLiteral("restore.abs"), "Lista della spesa: pane, latte, uova.\n");
    } else if (content == QLatin1String("other")) {
        Database db;
        db.open(path);
        db.exec(QStringLiteral("CREATE TABLE ricette (nome TEXT)"));
    }
    if (content == QLatin1String("damaged")) {
        // Garbage over the pages after the header page: the header still says "database".
        QByteArray bytes = f.read(QStringLiteral("restore.abs"));
        // More than two 4096-byte pages are needed so that the overwrite, one byte in seven from
        // offset 4096, hits pages past the header while the first page still reads as a database.
        QVERIFY(bytes.size() > 8192);
        for (qsizetype i = 4096; i < bytes.size(); i += 7)
            bytes[i] = char(0xA5);
        f.write(QStringLiteral("restore.abs"), bytes);
    }
    const QByteArray before = f.read(QStringLiteral("restore.abs"));
    const RestoreCheck result = checkRestorable(path);
    QCOMPARE(result.usable, usable);
    QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
    QCOMPARE(result.reason.isEmpty(), usable);
    QCOMPARE(f.read(QStringLiteral("restore.abs")), before); // checking never changes the file
}

void TestRestore::refusedRestoreIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("text") << QByteArray("non sono un archivio\n");
}

void TestRestore::refusedRestoreIsSetAside()
{
    QFETCH(QByteArray, bytes);
    Folder f;
    makeDatabase(f.file(QStringLiteral("vmarc.abs")), QStringLiteral("current"));
    f.write(QStringLiteral("restore.abs"), bytes);
    test::ScriptedPrompter prompter;
    Database db;
    // openWorkingDatabase returns true here, where a restore.abs was dealt with, and false on the
    // next start, when there is none.
    QVERIFY(openWorkingDatabase(db, f.work(), kNow, Regional::italian(), prompter));
    // The database in use stays, with everything in it.
    QCOMPARE(db.scalar(QStringLiteral("SELECT who FROM marker")).toString(), QStringLiteral("current"));
    // The refused file is renamed with the start time and keeps its bytes. No vmarc-* copy is made
    // because the current database is not replaced.
    QVERIFY(!QFileInfo::exists(f.file(QStringLiteral("restore.abs"))));
    QCOMPARE(f.read(QStringLiteral("restore-refused-2024-03-05-14-07-09.abs")), bytes);
    QVERIFY(QDir(f.work()).entryList({ QStringLiteral("vmarc-*") }).isEmpty());
    const QStringList warnings = prompter.texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY(
        warnings.first().startsWith(QStringLiteral("Il backup \"restore.abs\" non è stato ripristinato: ")));
    QVERIFY(warnings.first().contains(QStringLiteral("restore-refused-2024-03-05-14-07-09.abs")));
    // That single warning is the only prompt shown.
    QCOMPARE(prompter.shown.size(), size_t(1));

    // The next start opens the same database without a word.
    prompter.clear();
    db.close();
    QVERIFY(!openWorkingDatabase(db, f.work(), kNow, Regional::italian(), prompter));
    QCOMPARE(db.scalar(QStringLiteral("SELECT who FROM marker")).toString(), QStringLiteral("current"));
    QVERIFY(prompter.shown.empty());
}

void TestRestore::hotJournalIsPlayedBackBeforeTheSwap()
{
    Folder f;
    const QString current = f.file(QStringLiteral("vmarc.abs"));
    makeDatabase(current, QStringLiteral("current"));
    // The current database is left with a hot journal, as after a writer killed mid-transaction,
    // before the backup is put in place.
    QVERIFY2(test::leaveHotJournal(current), "no hot journal was left by the killed writer");
    makeDatabase(f.file(QStringLiteral("restore.abs")), QStringLiteral("backup"));

    test::ScriptedPrompter prompter;
    Database db;
    // The journal must be played back into the current file before it is set aside, so the kept
    // copy is consistent. The backup then opens with no prompt.
    QVERIFY(openWorkingDatabase(db, f.work(), kNow, Regional::italian(), prompter));
    QVERIFY(prompter.shown.empty());
    QCOMPARE(quickCheck(db), QStringLiteral("ok"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT who FROM marker")).toString(), QStringLiteral("backup"));
    QVERIFY(!db.tableExists(QStringLiteral("filler")));
    db.close();

    // The copy set aside is the database as it was before the killed transaction.
    const QString kept = f.file(QStringLiteral("vmarc-2024-03-05-14-07-09.abs"));
    Database aside;
    aside.open(kept, Database::Access::ReadOnly);
    QCOMPARE(quickCheck(aside), QStringLiteral("ok"));
    QCOMPARE(aside.scalar(QStringLiteral("SELECT who FROM marker")).toString(), QStringLiteral("current"));
    QVERIFY(!aside.tableExists(QStringLiteral("filler")));
    QVERIFY(QDir(f.work()).entryList({ QStringLiteral("*-journal") }).isEmpty());
}

void TestRestore::journalThatCannotBePlayedBackStopsTheSwap()
{
    Folder f;
    const QString current = f.file(QStringLiteral("vmarc.abs"));
    makeDatabase(current, QStringLiteral("current"));
    QVERIFY(test::leaveHotJournal(current));
    makeDatabase(f.file(QStringLiteral("restore.abs")), QStringLiteral("backup"));
    // The folder cannot be written: the journal can be neither played back nor removed.
    test::Immutable locked(f.work());
    if (!locked.ok())
        QSKIP("the immutable attribute cannot be set here");
    test::ScriptedPrompter prompter;
    Database db;
    try {
        // The result is not checked, because what this test examines is the warning and the files
        // left in place.
        openWorkingDatabase(db, f.work(), kNow, Regional::italian(), prompter);
    } catch (const StoreError &) {
        // Opening a file with a hot journal read-only may fail: the pages stay empty.
    }
    QCOMPARE(prompter.texts(QStringLiteral("warning")).size(), 1);
    QVERIFY(prompter.texts(QStringLiteral("warning"))
                .first()
                .startsWith(QStringLiteral("Non riesco ad importare il backup!\r")));
    // Nothing is swapped: the backup and the journal stay where they were, and no copy of the
    // current database is made.
    QVERIFY(QFileInfo::exists(f.file(QStringLiteral("restore.abs"))));
    QVERIFY(QFileInfo::exists(current + QStringLiteral("-journal")));
    QVERIFY(QDir(f.work()).entryList({ QStringLiteral("vmarc-*") }).isEmpty());
}

void TestRestore::readOnlyFileOrFolder_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("says");
    QTest::newRow("file") << false << "il file dell'archivio";
    QTest::newRow("folder") << true << "la cartella";
}

void TestRestore::readOnlyFileOrFolder()
{
    QFETCH(bool, folder);
    QFETCH(QString, says);
    Folder f;
    const QString current = f.file(QStringLiteral("vmarc.abs"));
    makeDatabase(current, QStringLiteral("current"));
    test::Immutable locked(folder ? f.work() : current);
    if (!locked.ok())
        QSKIP("the immutable attribute cannot be set here");
    test::ScriptedPrompter prompter;
    Database db;
    // Opening a database that cannot be written shows no prompt and falls back to read-only
    // access.
    openWorkingDatabase(db, f.work(), kNow, Regional::italian(), prompter);
    // Start-up reads on: the schema is complete, so ensuring it writes nothing.
    QCOMPARE(schema::ensureSchema(db, { f.work(), f.work(), true }), QString());
    QCOMPARE(db.scalar(QStringLiteral("SELECT who FROM marker")).toString(), QStringLiteral("current"));
    QVERIFY(db.isReadOnly());
    // A write must throw a Refused StoreError whose message names what cannot be written: the
    // file's path, or the folder in native separators. In the file case the message must not
    // mention a folder.
    try {
        db.exec(QStringLiteral("UPDATE marker SET who = 'changed'"));
        QFAIL("a write went through");
    } catch (const StoreError &e) {
        QCOMPARE(e.kind(), StoreError::Kind::Refused);
        QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        QVERIFY(e.message().contains(folder ? QDir::toNativeSeparators(f.work()) : current));
        QVERIFY(folder || !e.message().contains(QStringLiteral("cartella")));
    }
    QVERIFY(prompter.shown.empty());
}

void TestRestore::errorsLeadInItalian_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("lead");
    QTest::newRow("read") << "SELECT x FROM nowhere"
                          << "Non riesco a leggere l'archivio \"";
    QTest::newRow("write") << "INSERT INTO nowhere VALUES (1)"
                           << "Non riesco a salvare le modifiche nell'archivio \"";
}

void TestRestore::errorsLeadInItalian()
{
    QFETCH(QString, sql);
    QFETCH(QString, lead);
    Folder f;
    Database db;
    db.open(f.file(QStringLiteral("vmarc.abs")));
    try {
        db.exec(sql);
        QFAIL("no error");
    } catch (const StoreError &e) {
        // The message is the lead for reading or writing, then the database path in native
        // separators inside quotes, a full stop, a carriage return and the database's own error
        // text.
        QCOMPARE(e.message(),
            lead + QDir::toNativeSeparators(f.file(QStringLiteral("vmarc.abs")))
                + QStringLiteral("\".\rRisposta del database: no such table: nowhere"));
    }
    f.write(QStringLiteral("testo.abs"), "solo testo, nessun archivio\n");
    try {
        // Opening a plain text file must already fail, as a read failure whose message ends with
        // the database's text for a file that is not a database.
        db.open(f.file(QStringLiteral("testo.abs")));
        QFAIL("a text file opened as a database");
    } catch (const StoreError &e) {
        QVERIFY(e.isReadFailure());
        QVERIFY2(e.message().startsWith(QStringLiteral("Non riesco ad aprire l'archivio \"")),
            qPrintable(e.message()));
        QVERIFY(e.message().endsWith(QStringLiteral("file is not a database")));
    }
}
