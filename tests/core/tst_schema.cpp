/*
 * Tests that a working database gets its full schema and default rows, and that later starts
 * change only what is missing. Each test builds a throwaway program folder, opens or builds
 * vmarc.abs in the working folder beneath it, runs the schema step through ensure(), and then
 * inspects columns, rows, the returned log, the statement counters or the prompts shown. Several
 * tests damage a built database first, by dropping a column, a row or a table, or by placing
 * marker files and folders, and then check that the next run repairs only that. Others cover
 * swapping in a restore.abs backup when the database is opened, and a working folder that cannot
 * be created.
 */
#include "tests.h"

#include "common/Regional.h"
#include "store/Database.h"
#include "store/OpenDatabase.h"
#include "store/Schema.h"
#include "support/TestDoubles.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vellamora;

namespace {

// A temporary program folder whose working folder is vellarcs/<log-on name>Arc/ beneath it, the
// layout computeDefaultWorkingFolder gives in the working-folder tests; the folder is removed when
// the struct goes out of scope.
struct Folder
{
    QTemporaryDir dir;
    QString program() const { return dir.path() + QStringLiteral("/"); }
    QString work() const { return dir.path() + QStringLiteral("/vellarcs/marioArc/"); }
    QString file(const QString &name) const { return work() + name; }
    // Makes the parent folders and then an empty file. A failed open is recorded by QVERIFY, which
    // returns only from touch, so the calling test keeps running.
    void touch(const QString &path) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
};

// Runs the schema step on this folder's working and program paths and returns its log text, which
// is empty when no table had to be created.
QString ensure(Database &db, const Folder &f, bool restoreMarker = true)
{
    return schema::ensureSchema(db, {f.work(), f.program(), restoreMarker});
}

// Reads the first column of every row as text, in the order the query returns them.
QStringList column(Database &db, const QString &sql)
{
    QSqlQuery q = db.select(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The settings columns in their final order.
QStringList finalSettingsColumns()
{
    // The table's base columns come first. The upgrade columns follow in the order the upgrade
    // steps add them, since each step appends its column at the end.
    QStringList out;
    for (const ColumnDef &c : schema::table(QStringLiteral("VNset63")).columns)
        out << c.name;
    out << QStringList{"futuro_flag", "futuro_days", "scala_index", "ampm", "theme_name",
                       "TabShotVisible", "TabYearVisible", "TabMonthVisible", "TabWeekVisible",
                       "TabTodayVisible", "TabContactsVisible", "TabNotesVisible", "TabToDoVisible",
                       "centralino", "charset", "gridmode", "hidetips", "migrationinfo", "solalettura",
                       "mem_group_contact", "mem_group_note", "mem_group_list"};
    return out;
}

} // namespace

// A new folder gets vmarc.abs and all seven tables, and the log names each one in creation order,
// each entry ending with '\r'. openWorkingDatabase is expected to return false here even though
// the file now exists.
void TestSchema::newFolderGetsEverything()
{
    Folder f;
    test::ScriptedPrompter prompter;
    Database db;
    QVERIFY(!openWorkingDatabase(db, f.work(), QDateTime::currentDateTime(), Regional::italian(), prompter));
    QVERIFY(QFileInfo::exists(f.file(QStringLiteral("vmarc.abs"))));
    const QString log = ensure(db, f);
    QCOMPARE(log, QStringLiteral("-> Archivio GRUPPI <<creato ex-novo>>\r-> Archivio NOTE <<creato ex-novo>>\r"
                                 "-> Archivio LISTA <<creato ex-novo>>\r-> Archivio IMPEGNI <<creato ex-novo>>\r"
                                 "-> Archivio DEPOSITO <<creato ex-novo>>\r-> Archivio CONTATTI <<creato ex-novo>>\r"
                                 "-> Archivio OPZIONI <<creato ex-novo>>\r"));
    // Building a new folder must not show any prompt.
    QVERIFY(prompter.shown.empty());

    QCOMPARE(db.columns(QStringLiteral("VNset63")), finalSettingsColumns());
    QCOMPARE(db.columns(QStringLiteral("VNnot80")), (QStringList{"codnot", "id", "note", "gruppo"}));
    // The two appointment tables share one 19-column layout.
    QCOMPARE(db.columns(QStringLiteral("VNarc66")), db.columns(QStringLiteral("VNshot80")));
    QCOMPARE(db.columns(QStringLiteral("VNarc66")).size(), 19);

    // Every default setting is joined into one string so a single comparison checks them all. The
    // '|' separators mark where the two date pictures begin and end, and ifnull shows the null
    // password as '-'.
    const QString row = QStringLiteral(
        "SELECT autostart||minimized||soundon||wavesound||breakline||formatbar||fontname||fontcolor||fontsize||"
        "backcolor||timecheck||shotcolor||yearcolor||monthcolor||weekcolor||todaycolor||contactcolor||notescolor||"
        "todocolor||usercolor||'|'||datashot||'|'||datayear||datashotindex||datayearindex||winwidth||winheight||"
        "winstato||ifnull(psw,'-')||blocco||showcale||startab FROM VNset63");
    QCOMPARE(column(db, row), QStringList{QStringLiteral(
        "NNYmailbeepYNFixedsysclBlack8clWhiteY$00A6A6D2$00A7E3F5$0058A554$00BC8F07$00CE9D9D$009A9A4E$00AEAEAE"
        "$00BADCF8$0053A9FF|dddd d mmmm yyyy|d mmmm30670592wsNormal-YY4")});
    const QString upgrades = QStringLiteral(
        "SELECT futuro_flag||futuro_days||scala_index||ampm||theme_name||TabShotVisible||TabToDoVisible||"
        "centralino||charset||gridmode||hidetips||migrationinfo||solalettura||"
        "ifnull(mem_group_contact,'-')||ifnull(mem_group_note,'-')||ifnull(mem_group_list,'-') FROM VNset63");
    // Traced in order: futuro_flag 0, futuro_days 5, scala_index 0, ampm 0, theme_name default,
    // the two tabs 1 and 1, then six zeros for centralino through solalettura, and '-' for each of
    // the three null mem_group columns.
    QCOMPARE(column(db, upgrades), QStringList{QStringLiteral("0500default11000000---")});

    // Each section's groups, read in codcat order, must equal the defaults for that section.
    // ifnull turns a null id into an empty string so it can be compared.
    for (const QChar section : {QLatin1Char('C'), QLatin1Char('N'), QLatin1Char('L')}) {
        QStringList groups = column(db, QStringLiteral("SELECT ifnull(id,'') FROM VNcat80 WHERE sezione = '%1' ORDER BY codcat").arg(section));
        QCOMPARE(groups, schema::defaultGroups(section));
    }
    // Across all sections, exactly three group rows hold a null id.
    QCOMPARE(column(db, QStringLiteral("SELECT count(*) FROM VNcat80 WHERE id IS NULL")), QStringList{"3"});
}

// After a first full build, a second start must only read. The first database is closed at the end
// of the inner block.
void TestSchema::secondStartOnlyReads()
{
    Folder f;
    test::ScriptedPrompter prompter;
    {
        Database db;
        openWorkingDatabase(db, f.work(), QDateTime::currentDateTime(), Regional::italian(), prompter);
        ensure(db, f);
    }
    Database db;
    openWorkingDatabase(db, f.work(), QDateTime::currentDateTime(), Regional::italian(), prompter);
    // Logging starts and the log is cleared after the open, so only the schema step's statements
    // are counted. A failure prints them.
    db.setLogging(true);
    db.clearLog();
    QCOMPARE(ensure(db, f), QString());
    QVERIFY2(db.counters().writes == 0, qPrintable(db.log().join(QLatin1Char('\n'))));
    QVERIFY(db.counters().reads > 0);
}

// Removing one upgrade column makes only that step run again. Its value is reset, but the other
// upgrade values, such as the changed theme_name, are kept.
void TestSchema::onlyMissingStepRuns()
{
    Folder f;
    test::ScriptedPrompter prompter;
    Database db;
    openWorkingDatabase(db, f.work(), QDateTime::currentDateTime(), Regional::italian(), prompter);
    ensure(db, f);
    db.exec(QStringLiteral("ALTER TABLE VNset63 DROP COLUMN solalettura"));
    db.update(QStringLiteral("VNset63"), {{QStringLiteral("theme_name"), QStringLiteral("mio")}});
    db.setLogging(true);
    db.clearLog();
    ensure(db, f);
    QStringList writes;
    for (const QString &s : db.log()) {
        if (!s.startsWith(QLatin1String("SELECT")) && !s.startsWith(QLatin1String("PRAGMA")))
            writes << s;
    }
    QCOMPARE(writes, (QStringList{QStringLiteral("ALTER TABLE VNset63 ADD COLUMN solalettura INTEGER"),
                                  QStringLiteral("UPDATE VNset63 SET solalettura = 0")}));
    QCOMPARE(db.scalar(QStringLiteral("SELECT theme_name FROM VNset63")).toString(), QStringLiteral("mio"));
    // The column that is added again goes back to the end of the table.
    QCOMPARE(db.columns(QStringLiteral("VNset63")).last(), QStringLiteral("solalettura"));
}

// The database is opened directly, without openWorkingDatabase, and every table is created from
// its base definition. This builds the older layout that the upgrade steps start from.
void TestSchema::oldLayoutUpgradesGroups()
{
    Folder f;
    QDir().mkpath(f.work());
    Database db;
    db.open(f.file(QStringLiteral("vmarc.abs")));
    // A database of an older version: settings without futuro_flag, notes and tasks without groups.
    for (const char *name : {"VNcat80", "VNnot80", "VNtod63", "VNarc66", "VNshot80", "VNcon63", "VNset63"})
        db.exec(schema::createTableSql(schema::table(QString::fromLatin1(name))));
    db.insert(QStringLiteral("VNset63"), {{QStringLiteral("autostart"), QStringLiteral("Y")}});
    // Group values that differ only in letter case from NESSUNO, plus a version with a trailing
    // blank and an ordinary group.
    for (const char *g : {"NESSUNO", "nessuno", "Nessuno ", "Lavoro", "NeSsUnO"})
        db.insert(QStringLiteral("VNcon63"), {{QStringLiteral("ragsoc"), QString::fromLatin1(g)},
                                              {QStringLiteral("gruppo"), QString::fromLatin1(g)}});
    // Upgrading only adds columns and rows, so no table is created and the log stays empty.
    QCOMPARE(ensure(db, f), QString());
    // Only exact case-insensitive matches of NESSUNO become null. The version with a trailing
    // blank and the ordinary group keep their values.
    QCOMPARE(column(db, QStringLiteral("SELECT ragsoc || ':' || ifnull(gruppo, '-') FROM VNcon63 ORDER BY codcon")),
             (QStringList{"NESSUNO:-", "nessuno:-", "Nessuno :Nessuno ", "Lavoro:Lavoro", "NeSsUnO:-"}));
    // The existing settings row keeps autostart and gains the upgrade defaults, here futuro_days 5
    // and theme_name default.
    QCOMPARE(column(db, QStringLiteral("SELECT autostart || futuro_days || theme_name FROM VNset63")),
             QStringList{"Y5default"});
    // The upgrade seeds 16 note groups and 8 list groups but no contact groups.
    QCOMPARE(column(db, QStringLiteral("SELECT count(*) FROM VNcat80 WHERE sezione = 'N'")), QStringList{"16"});
    QCOMPARE(column(db, QStringLiteral("SELECT count(*) FROM VNcat80 WHERE sezione = 'L'")), QStringList{"8"});
    QCOMPARE(column(db, QStringLiteral("SELECT count(*) FROM VNcat80 WHERE sezione = 'C'")), QStringList{"0"});
}

void TestSchema::dropSetRebuildsSettings_data()
{
    QTest::addColumn<bool>("settingsExist");
    QTest::newRow("with settings") << true;
    QTest::newRow("without settings") << false;
}

// A DROPSET file in the working folder makes the schema step rebuild the settings table with its
// default row, whether or not the table still exists. The contact inserted beforehand shows that
// other tables are left alone.
void TestSchema::dropSetRebuildsSettings()
{
    QFETCH(bool, settingsExist);
    Folder f;
    test::ScriptedPrompter prompter;
    Database db;
    openWorkingDatabase(db, f.work(), QDateTime::currentDateTime(), Regional::italian(), prompter);
    ensure(db, f);
    db.update(QStringLiteral("VNset63"), {{QStringLiteral("psw"), QStringLiteral("segreto")}});
    db.insert(QStringLiteral("VNcon63"), {{QStringLiteral("ragsoc"), QStringLiteral("Verdi")}});
    if (!settingsExist)
        db.exec(QStringLiteral("DROP TABLE VNset63"));
    f.touch(f.file(QStringLiteral("DROPSET")));

    const QString log = ensure(db, f);
    QCOMPARE(log, QStringLiteral("-> Archivio OPZIONI <<creato ex-novo>>\r"));
    // The marker is removed only when a settings table was there to drop. In the row where the
    // table was already missing, the file is still present afterwards.
    QCOMPARE(QFileInfo::exists(f.file(QStringLiteral("DROPSET"))), !settingsExist);
    // The password set before the rebuild is gone, because the rebuilt row holds only defaults.
    QVERIFY(db.scalar(QStringLiteral("SELECT psw FROM VNset63")).isNull());
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM VNset63")).toInt(), 1);
    QCOMPARE(db.columns(QStringLiteral("VNset63")), finalSettingsColumns());
    QCOMPARE(db.scalar(QStringLiteral("SELECT ragsoc FROM VNcon63")).toString(), QStringLiteral("Verdi"));
}

void TestSchema::migrationInfo_data()
{
    QTest::addColumn<bool>("markers");
    QTest::addColumn<bool>("bde");
    QTest::addColumn<bool>("restoreMarker");
    QTest::addColumn<int>("expected");
    QTest::newRow("old installation") << true << true << true << 1;
    QTest::newRow("markers without BDE") << true << false << true << 0;
    QTest::newRow("BDE without markers") << false << true << true << 0;
    QTest::newRow("after a restore") << true << true << false << 0;
}

// migrationinfo ends up as 1 only in the data row where all four .DB files exist in the working
// folder, a BDE folder exists in the program folder, and restoreMarker is true. Clearing any one
// of the three gives 0.
void TestSchema::migrationInfo()
{
    QFETCH(bool, markers);
    QFETCH(bool, bde);
    QFETCH(bool, restoreMarker);
    QFETCH(int, expected);
    Folder f;
    if (markers) {
        for (const char *n : {"VNarc66.DB", "VNcon63.DB", "VNtod63.DB", "VNset63.DB"})
            f.touch(f.file(QString::fromLatin1(n)));
    }
    if (bde)
        QDir().mkpath(f.program() + QStringLiteral("BDE"));
    test::ScriptedPrompter prompter;
    Database db;
    openWorkingDatabase(db, f.work(), QDateTime::currentDateTime(), Regional::italian(), prompter);
    ensure(db, f, restoreMarker);
    QCOMPARE(db.scalar(QStringLiteral("SELECT migrationinfo FROM VNset63")).toInt(), expected);
}

void TestSchema::restoreSwap_data()
{
    QTest::addColumn<bool>("currentExists");
    QTest::newRow("with vmarc.abs") << true;
    QTest::newRow("without vmarc.abs") << false;
}

// A restore.abs in the working folder replaces vmarc.abs when the database is opened. The replaced
// database is kept under a name built from now.
void TestSchema::restoreSwap()
{
    QFETCH(bool, currentExists);
    Folder f;
    test::ScriptedPrompter prompter;
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
    QDir().mkpath(f.work());
    {
        Database backup;
        backup.open(f.file(QStringLiteral("restore.abs")));
        schema::ensureSchema(backup, { f.work(), f.program(), true });
        backup.exec(QStringLiteral("CREATE TABLE marker (who TEXT)"));
        backup.exec(QStringLiteral("INSERT INTO marker VALUES ('backup')"));
    }
    if (currentExists) {
        Database current;
        current.open(f.file(QStringLiteral("vmarc.abs")));
        current.exec(QStringLiteral("CREATE TABLE marker (who TEXT)"));
        current.exec(QStringLiteral("INSERT INTO marker VALUES ('current')"));
    }
    Database db;
    QVERIFY(openWorkingDatabase(db, f.work(), now, Regional::italian(), prompter));
    QCOMPARE(db.scalar(QStringLiteral("SELECT who FROM marker")).toString(), QStringLiteral("backup"));
    QVERIFY(!QFileInfo::exists(f.file(QStringLiteral("restore.abs"))));
    // The kept name is vmarc- followed by now's year, month, day, hour, minute and second, each
    // joined by '-'.
    const QString kept = f.file(QStringLiteral("vmarc-2024-03-05-14-07-09.abs"));
    QCOMPARE(QFileInfo::exists(kept), currentExists);
    // When there was no current database, no vmarc-* copy is made.
    QCOMPARE(QDir(f.work()).entryList({QStringLiteral("vmarc-*")}).size(), currentExists ? 1 : 0);
    QVERIFY(prompter.shown.empty());
}

// If the current database cannot be set aside, the restore is abandoned. The current data stays
// open and restore.abs stays in place.
void TestSchema::restoreSwapFailureKeepsDatabase()
{
    Folder f;
    test::ScriptedPrompter prompter;
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
    QDir().mkpath(f.work());
    {
        Database current;
        current.open(f.file(QStringLiteral("vmarc.abs")));
        current.exec(QStringLiteral("CREATE TABLE marker (who TEXT)"));
        current.exec(QStringLiteral("INSERT INTO marker VALUES ('current')"));
    }
    {
        // A backup that passes the restore check.
        Database backup;
        backup.open(f.file(QStringLiteral("restore.abs")));
        schema::ensureSchema(backup, { f.work(), f.program(), true });
    }
    // The name the current database would be set aside under is taken by a folder.
    QDir().mkpath(f.file(QStringLiteral("vmarc-2024-03-05-14-07-09.abs")));
    Database db;
    openWorkingDatabase(db, f.work(), now, Regional::italian(), prompter);
    // The failure message is expected twice among the plain prompts.
    QCOMPARE(prompter.texts(QStringLiteral("plain")),
             (QStringList{QStringLiteral("Non riesco ad importare il backup!"), QStringLiteral("Non riesco ad importare il backup!")}));
    QCOMPARE(db.scalar(QStringLiteral("SELECT who FROM marker")).toString(), QStringLiteral("current"));
    QVERIFY(QFileInfo::exists(f.file(QStringLiteral("restore.abs"))));
}

// Deleting the settings row makes the schema step insert it again, equal to the defaults read
// before the delete, without logging a table creation.
void TestSchema::settingsRowComesBack()
{
    Folder f;
    test::ScriptedPrompter prompter;
    Database db;
    openWorkingDatabase(db, f.work(), QDateTime::currentDateTime(), Regional::italian(), prompter);
    ensure(db, f);
    const QString everything = QStringLiteral("SELECT * FROM VNset63");
    // Reads every column of every row in order, so a missing row gives an empty list.
    auto row = [&db, &everything] {
        QSqlQuery q = db.select(everything);
        QStringList values;
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
        return values;
    };
    const QStringList defaults = row();
    db.exec(QStringLiteral("DELETE FROM VNset63"));
    QCOMPARE(ensure(db, f), QString());
    QCOMPARE(row(), defaults);
    // An option change now lands in the row.
    QCOMPARE(
        db.update(QStringLiteral("VNset63"), { { QStringLiteral("minimized"), QStringLiteral("Y") } }), 1);
}

// A file named vellarcs stands where the working folder's parent should be created.
void TestSchema::folderThatCannotBeCreated()
{
    Folder f;
    f.touch(f.program() + QStringLiteral("vellarcs")); // a file where the folder should go
    test::ScriptedPrompter prompter;
    Database db;
    // The failure is thrown as StoreError after a warning that quotes the working folder's path.
    QVERIFY_THROWS_EXCEPTION(StoreError, openWorkingDatabase(db, f.work(), QDateTime::currentDateTime(),
                                                             Regional::italian(), prompter));
    QCOMPARE(prompter.texts(QStringLiteral("warning")),
             QStringList{QStringLiteral("Abbiamo un bel problema! Non riesco a creare la cartella \"") + f.work() + QLatin1Char('"')});
}
