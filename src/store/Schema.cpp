/*
 * Describes the tables, indexes, triggers and default rows of the SQLite database, and brings an
 * opened database up to that shape. tables() and sqliteType() turn the documented column types
 * into CREATE TABLE text. ensureSchema() runs in one transaction: it creates missing tables with
 * their default rows, adds each upgrade's settings columns with their defaults, then makes the
 * agenda indexes, the contact search table with its triggers and the calendar import tables. A
 * DROPSET file in the working folder resets the settings table, and that file is deleted only
 * after the commit.
 */
#include "store/Schema.h"
#include "store/Database.h"
#include "store/Transaction.h"

#include <sqlite3.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace vellamora::schema {

namespace {

// Turns Latin-1 name/type pairs into column definitions, keeping their order, which becomes the
// column order of CREATE TABLE.
std::vector<ColumnDef> cols(std::initializer_list<std::pair<const char *, const char *>> list)
{
    std::vector<ColumnDef> out;
    for (const auto &[n, t] : list)
        out.push_back({QString::fromLatin1(n), QString::fromLatin1(t)});
    return out;
}

// VNarc66 and VNshot80 both take this list, so the two tables are created with the same columns.
std::vector<ColumnDef> appointmentColumns()
{
    return cols({{"codimp", "AUTOINC"}, {"id", "CHAR(255)"}, {"note", "MEMO"},
                 {"dayofweek", "CHAR(15)"}, {"dayindex", "FLOAT"}, {"dayofmonth", "CHAR(2)"},
                 {"datefull", "DATE"}, {"data", "CHAR(5)"}, {"orario", "CHAR(5)"},
                 {"orario2", "CHAR(5)"}, {"flag", "CHAR(1)"}, {"ricerca", "CHAR(50)"},
                 {"allegato", "CHAR(255)"}, {"fatto", "DATE"}, {"flagfatto", "CHAR(1)"},
                 {"anticipa", "CHAR(1)"}, {"sospeso", "CHAR(1)"}, {"flagscad", "CHAR(1)"},
                 {"scadenza", "DATE"}});
}

QString folderFile(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// One upgrade: a settings column tested, the columns it adds and the UPDATE that fills them.
struct Upgrade
{
    // The settings column whose absence means this upgrade has not run yet.
    const char *tested;
    // Name and documented type of each column the upgrade adds; in every entry the first one is
    // the tested column.
    std::vector<std::pair<QString, QString>> added;
    // The UPDATE that gives the added columns their defaults; it is also run again when the
    // settings row has just been reinserted.
    const char *fill;
};

const std::vector<Upgrade> &settingsUpgrades()
{
    // Built once on first use. ensureSchema applies the entries in this order, which is also the
    // order the columns are appended to VNset63.
    static const std::vector<Upgrade> list = [] {
        // Yes/no settings are INTEGER columns, and the fills below set them to 0 or 1.
        auto logical = [](const char *n) { return std::pair{QString::fromLatin1(n), QStringLiteral("INTEGER")}; };
        std::vector<Upgrade> u;
        u.push_back({"scala_index", {{QStringLiteral("scala_index"), QStringLiteral("INTEGER")}},
                     "UPDATE VNset63 SET scala_index = 0"});
        u.push_back({"ampm", {logical("ampm")}, "UPDATE VNset63 SET ampm = 0"});
        u.push_back({"theme_name", {{QStringLiteral("theme_name"), QStringLiteral("CHAR(50)")}},
                     "UPDATE VNset63 SET theme_name = 'default'"});
        u.push_back({"TabShotVisible",
                     {logical("TabShotVisible"), logical("TabYearVisible"), logical("TabMonthVisible"),
                      logical("TabWeekVisible"), logical("TabTodayVisible"),
                      logical("TabContactsVisible"), logical("TabNotesVisible"),
                      logical("TabToDoVisible")},
                     "UPDATE VNset63 SET TabShotVisible = 1, TabYearVisible = 1, TabMonthVisible = 1, "
                     "TabWeekVisible = 1, TabTodayVisible = 1, TabContactsVisible = 1, "
                     "TabNotesVisible = 1, TabToDoVisible = 1"});
        u.push_back({"centralino", {logical("centralino")}, "UPDATE VNset63 SET centralino = 0"});
        u.push_back({"charset", {{QStringLiteral("charset"), QStringLiteral("INTEGER")}},
                     "UPDATE VNset63 SET charset = 0"});
        u.push_back({"gridmode", {logical("gridmode")}, "UPDATE VNset63 SET gridmode = 0"});
        u.push_back({"hidetips", {logical("hidetips")}, "UPDATE VNset63 SET hidetips = 0"});
        return u;
    }();
    return list;
}

// Column names are compared ignoring case, as SQLite does, so a name matches however the table
// spells it.
bool hasColumn(const QStringList &columns, const QString &name)
{
    return columns.contains(name, Qt::CaseInsensitive);
}

// The settings row is re-read between the upgrade steps; what matters here is its columns.
QStringList reloadSettings(Database &db)
{
    return db.columns(QStringLiteral("VNset63"));
}

void writeGroups(Database &db, QChar section)
{
    // Writes one VNcat80 row per default group of the section, tagged with the section letter.
    // Each list starts with an empty name, so every section also gets a blank group.
    for (const QString &group : defaultGroups(section))
        db.insert(QStringLiteral("VNcat80"),
                  {{QStringLiteral("id"), group}, {QStringLiteral("sezione"), QString(section)}});
}

void insertDefaultSettings(Database &db)
{
    // Text values go in as QString and numbers as int. Mixed-case keys such as "ShotColor" still
    // land in the columns declared as "shotcolor", because SQLite matches column names regardless
    // of case.
    const auto s = [](const char *v) { return QVariant(QString::fromUtf8(v)); };
    db.insert(QStringLiteral("VNset63"),
              {{QStringLiteral("autostart"), s("N")},
               {QStringLiteral("minimized"), s("N")},
               {QStringLiteral("soundon"), s("Y")},
               {QStringLiteral("wavesound"), s("mailbeep")},
               {QStringLiteral("breakline"), s("Y")},
               {QStringLiteral("formatbar"), s("N")},
               {QStringLiteral("fontname"), s("Fixedsys")},
               {QStringLiteral("fontcolor"), s("clBlack")},
               {QStringLiteral("fontsize"), 8},
               {QStringLiteral("backcolor"), s("clWhite")},
               {QStringLiteral("timecheck"), s("Y")},
               {QStringLiteral("ShotColor"), s("$00A6A6D2")},
               {QStringLiteral("YearColor"), s("$00A7E3F5")},
               {QStringLiteral("MonthColor"), s("$0058A554")},
               {QStringLiteral("WeekColor"), s("$00BC8F07")},
               {QStringLiteral("TodayColor"), s("$00CE9D9D")},
               {QStringLiteral("ContactColor"), s("$009A9A4E")},
               {QStringLiteral("NotesColor"), s("$00AEAEAE")},
               {QStringLiteral("TodoColor"), s("$00BADCF8")},
               {QStringLiteral("UserColor"), s("$0053A9FF")},
               {QStringLiteral("DataShot"), s("dddd d mmmm yyyy")},
               {QStringLiteral("DataYear"), s("d mmmm")},
               {QStringLiteral("DataShotIndex"), 3},
               {QStringLiteral("DataYearIndex"), 0},
               {QStringLiteral("WinWidth"), 670},
               {QStringLiteral("WinHeight"), 592},
               {QStringLiteral("WinStato"), s("wsNormal")},
               {QStringLiteral("psw"), QString()},
               {QStringLiteral("blocco"), s("Y")},
               {QStringLiteral("showcale"), s("Y")},
               {QStringLiteral("startab"), s("4")}});
}

bool oldFormatInstallation(const Context &context)
{
    // All four legacy table files must be in the working folder; the first one missing gives
    // false.
    for (const char *file : {"VNarc66.DB", "VNcon63.DB", "VNtod63.DB", "VNset63.DB"}) {
        if (!QFileInfo::exists(folderFile(context.workingFolder, QString::fromLatin1(file))))
            return false;
    }
    // Besides the files, a BDE folder must sit in the program folder; a plain file of that name
    // does not count.
    return QFileInfo(folderFile(context.programFolder, QStringLiteral("BDE"))).isDir();
}

void addGroupColumn(Database &db, const QString &table, QChar section)
{
    // Once the gruppo column exists this returns at once, so the default groups are never written
    // a second time for the table.
    if (hasColumn(db.columns(table), QStringLiteral("gruppo")))
        return;
    db.addColumns(table, {{QStringLiteral("gruppo"), QStringLiteral("CHAR(50)")}});
    // The new column comes with the section's default groups in VNcat80.
    writeGroups(db, section);
}

} // namespace

const std::vector<TableDef> &tables()
{
    // Built once. The list order is the order ensureSchema creates missing tables in, and each
    // entry carries the line its creation adds to the log.
    static const std::vector<TableDef> list = {
        {QStringLiteral("VNcat80"),
         cols({{"codcat", "AUTOINC"}, {"id", "CHAR(255)"}, {"sezione", "CHAR(1)"}}),
         QStringLiteral("-> Archivio GRUPPI <<creato ex-novo>>")},
        {QStringLiteral("VNnot80"), cols({{"codnot", "AUTOINC"}, {"id", "CHAR(255)"}, {"note", "MEMO"}}),
         QStringLiteral("-> Archivio NOTE <<creato ex-novo>>")},
        {QStringLiteral("VNtod63"),
         cols({{"codtod", "AUTOINC"}, {"id", "CHAR(255)"}, {"note", "MEMO"}, {"priority", "FLOAT"},
               {"flag", "CHAR(3)"}, {"percento", "FLOAT"}, {"allegato", "CHAR(255)"},
               {"ricerca", "CHAR(50)"}}),
         QStringLiteral("-> Archivio LISTA <<creato ex-novo>>")},
        {QStringLiteral("VNarc66"), appointmentColumns(), QStringLiteral("-> Archivio IMPEGNI <<creato ex-novo>>")},
        {QStringLiteral("VNshot80"), appointmentColumns(), QStringLiteral("-> Archivio DEPOSITO <<creato ex-novo>>")},
        {QStringLiteral("VNcon63"),
         cols({{"codcon", "AUTOINC"}, {"ragsoc", "CHAR(50)"}, {"indirizzo", "MEMO"}, {"tel", "CHAR(255)"},
               {"email", "CHAR(255)"}, {"note", "MEMO"}, {"fax", "CHAR(255)"}, {"gruppo", "CHAR(50)"},
               {"site", "CHAR(255)"}, {"company", "CHAR(50)"}, {"mobile", "CHAR(255)"},
               {"allegato", "CHAR(255)"}, {"allegato2", "CHAR(255)"}, {"allegato3", "CHAR(255)"},
               {"foto", "CHAR(255)"}, {"skype", "CHAR(255)"}}),
         QStringLiteral("-> Archivio CONTATTI <<creato ex-novo>>")},
        {QStringLiteral("VNset63"),
         cols({{"autostart", "CHAR(1)"}, {"minimized", "CHAR(1)"}, {"soundon", "CHAR(1)"},
               {"wavesound", "CHAR(255)"}, {"breakline", "CHAR(1)"}, {"formatbar", "CHAR(1)"},
               {"fontname", "CHAR(100)"}, {"fontcolor", "CHAR(30)"}, {"fontsize", "INTEGER"},
               {"backcolor", "CHAR(30)"}, {"timecheck", "CHAR(1)"}, {"shotcolor", "CHAR(30)"},
               {"yearcolor", "CHAR(30)"}, {"monthcolor", "CHAR(30)"}, {"weekcolor", "CHAR(30)"},
               {"todaycolor", "CHAR(30)"}, {"contactcolor", "CHAR(30)"}, {"notescolor", "CHAR(30)"},
               {"todocolor", "CHAR(30)"}, {"usercolor", "CHAR(30)"}, {"DataShot", "CHAR(30)"},
               {"DataYear", "CHAR(30)"}, {"DataShotIndex", "INTEGER"}, {"DataYearIndex", "INTEGER"},
               {"WinWidth", "INTEGER"}, {"WinHeight", "INTEGER"}, {"WinStato", "CHAR(20)"},
               {"psw", "CHAR(30)"}, {"blocco", "CHAR(1)"}, {"showcale", "CHAR(1)"},
               {"startab", "CHAR(1)"}}),
         QStringLiteral("-> Archivio OPZIONI <<creato ex-novo>>")},
    };
    return list;
}

const TableDef &table(const QString &name)
{
    // The lookup ignores case, and an unknown name throws StoreError, since no reference can be
    // returned.
    for (const TableDef &t : tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    throw StoreError(QStringLiteral("no such table: ") + name);
}

QString sqliteType(const QString &documentedType)
{
    // The type is trimmed and upper-cased first, so " char(5) " gives "CHAR(5)" and "Float" gives
    // REAL; any type not listed below throws.
    const QString t = documentedType.trimmed().toUpper();
    if (t == QLatin1String("AUTOINC"))
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // CHAR(n) is kept as written. SQLite gives it TEXT affinity and does not enforce the length.
    if (t.startsWith(QLatin1String("CHAR")))
        return t;
    if (t == QLatin1String("MEMO") || t == QLatin1String("DATE"))
        return QStringLiteral("TEXT"); // never NUMERIC affinity: "0012" stays "0012"
    if (t == QLatin1String("FLOAT"))
        return QStringLiteral("REAL");
    // LOGICAL and INTEGER both map to INTEGER.
    if (t == QLatin1String("INTEGER") || t == QLatin1String("LOGICAL"))
        return QStringLiteral("INTEGER");
    throw StoreError(QStringLiteral("unknown column type: ") + documentedType);
}

QString createTableSql(const TableDef &table)
{
    // Names are padded to 15 characters in VNset63 and to 12 elsewhere, so "id" in VNcat80 becomes
    // "id" plus ten spaces followed by "CHAR(255)". leftJustified never cuts a name, so a longer
    // name only pushes its type to the right.
    const int pad = table.name == QLatin1String("VNset63") ? 15 : 12;
    QStringList lines{QStringLiteral("CREATE TABLE ") + table.name, QStringLiteral("(")};
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDef &c = table.columns[i];
        // Every column line except the last ends in a comma, giving one statement with one column
        // per line between the parentheses.
        lines << c.name.leftJustified(pad) + sqliteType(c.type)
                     + (i + 1 < table.columns.size() ? QStringLiteral(",") : QString());
    }
    lines << QStringLiteral(")");
    return lines.join(QLatin1Char('\n'));
}

const QStringList &defaultGroups(QChar section)
{
    static const QStringList contacts = {
        QString(), QStringLiteral("Amante"), QStringLiteral("Amico"), QStringLiteral("Cavia"),
        QStringLiteral("Cliente"), QStringLiteral("Compagno"), QStringLiteral("Femmina"),
        QStringLiteral("Fornitore"), QStringLiteral("Insegnante"), QStringLiteral("Lavoro"),
        QStringLiteral("Maschio"), QStringLiteral("Nessuno"), QStringLiteral("Parente"),
        QStringLiteral("Scuola"), QStringLiteral("Società"), QStringLiteral("Sport")};
    static const QStringList notes = {
        QString(), QStringLiteral("Appunti"), QStringLiteral("Casa"), QStringLiteral("Idee"),
        QStringLiteral("Importanti"), QStringLiteral("Lavoro"), QStringLiteral("Personali"),
        QStringLiteral("Preferite"), QStringLiteral("Progetti"), QStringLiteral("Racconti"),
        QStringLiteral("Ricette"), QStringLiteral("Salute"), QStringLiteral("Shopping"),
        QStringLiteral("Sogni"), QStringLiteral("Sport"), QStringLiteral("Studio")};
    static const QStringList todo = {QString(), QStringLiteral("Cocktails"), QStringLiteral("Gita"),
                                     QStringLiteral("Nera"), QStringLiteral("Nozze"),
                                     QStringLiteral("Regali"), QStringLiteral("Shopping"),
                                     QStringLiteral("Spesa")};
    // 'N' gives the note groups and 'L' the list groups; any other letter, 'C' included, gives the
    // contact groups.
    if (section == QLatin1Char('N'))
        return notes;
    if (section == QLatin1Char('L'))
        return todo;
    return contacts;
}

QString ensureSchema(Database &db, const Context &context)
{
    // Gets one line, ending in a carriage return, for each table created; it stays empty when
    // every table was already there.
    QString creationLog;
    // One transaction: a new database costs one write to disk instead of one per
    // statement, and an error leaves the file as it was. It writes nothing when
    // nothing is missing.
    Transaction transaction(db);
    const QString dropSet = folderFile(context.workingFolder, QStringLiteral("DROPSET"));
    // The reset applies only when the settings table exists. It is dropped here and recreated by
    // the loop below with its default row.
    const bool resetSettings = QFileInfo::exists(dropSet) && db.tableExists(QStringLiteral("VNset63"));
    if (resetSettings)
        db.exec(QStringLiteral("DROP TABLE VNset63"));

    // Missing tables are created in list order. A new VNcat80 gets the contact groups and a new
    // VNset63 its default row, so a table created here is never empty.
    for (const TableDef &t : tables()) {
        if (db.tableExists(t.name))
            continue;
        db.exec(createTableSql(t));
        creationLog += t.creationLogLine + QLatin1Char('\r');
        if (t.name == QLatin1String("VNcat80"))
            writeGroups(db, QLatin1Char('C'));
        else if (t.name == QLatin1String("VNset63"))
            insertDefaultSettings(db);
    }

    // A settings table without its row (emptied or damaged) gets the default row back;
    // the defaults of the columns added by the upgrades are filled in below.
    const bool refill = db.scalar(QStringLiteral("SELECT count(*) FROM VNset63")).toInt() == 0;
    // The reinserted row fills only the base columns. Because refill stays true, every fill below
    // then runs for the columns the table already has.
    if (refill)
        insertDefaultSettings(db);

    // This column list is read once, and all the futuro checks below test this one snapshot.
    QStringList settings = reloadSettings(db);
    // A missing futuro_flag marks a database from before this step. Its contacts in "Nessuno" are
    // moved to no group in the same pass.
    if (!hasColumn(settings, QStringLiteral("futuro_flag"))) {
        // Contacts in the pseudo-group "Nessuno" get no group.
        db.exec(QStringLiteral("UPDATE VNcon63 SET gruppo = :gruppo WHERE UPPER(gruppo) = 'NESSUNO'"),
                {{QStringLiteral("gruppo"), QString()}});
        db.addColumns(QStringLiteral("VNset63"), {{QStringLiteral("futuro_flag"), QStringLiteral("INTEGER")}});
        db.exec(QStringLiteral("UPDATE VNset63 SET futuro_flag = 0"));
    } else if (refill) {
        db.exec(QStringLiteral("UPDATE VNset63 SET futuro_flag = 0"));
    }
    if (!hasColumn(settings, QStringLiteral("futuro_days")))
        db.addColumns(QStringLiteral("VNset63"), {{QStringLiteral("futuro_days"), QStringLiteral("INTEGER")}});
    // settings was read before futuro_days was added, so this test is still true right after the
    // add, and the new column gets its value of 5.
    if (!hasColumn(settings, QStringLiteral("futuro_days")) || refill)
        db.exec(QStringLiteral("UPDATE VNset63 SET futuro_days = 5"));
    for (const Upgrade &u : settingsUpgrades()) {
        // The column list is read again before each upgrade, so every test sees the columns the
        // earlier steps added.
        settings = reloadSettings(db);
        const bool missing = !hasColumn(settings, QString::fromLatin1(u.tested));
        if (missing)
            db.addColumns(QStringLiteral("VNset63"), u.added);
        // A reinserted row gets every upgrade's defaults, even for columns that were already
        // present.
        if (missing || refill)
            db.exec(QString::fromLatin1(u.fill));
    }

    settings = reloadSettings(db);
    const bool noMigrationInfo = !hasColumn(settings, QStringLiteral("migrationinfo"));
    if (noMigrationInfo)
        db.addColumns(QStringLiteral("VNset63"), {{QStringLiteral("migrationinfo"), QStringLiteral("INTEGER")}});
    if (noMigrationInfo || refill) {
        // The migration notice is switched on only for an old-format installation whose context
        // also has the restore marker set; every other case stores 0.
        const bool show = oldFormatInstallation(context) && context.restoreMarker;
        db.exec(show ? QStringLiteral("UPDATE VNset63 SET migrationinfo = 1")
                     : QStringLiteral("UPDATE VNset63 SET migrationinfo = 0"));
    }
    settings = reloadSettings(db);
    const bool noReadOnly = !hasColumn(settings, QStringLiteral("solalettura"));
    if (noReadOnly)
        db.addColumns(QStringLiteral("VNset63"), {{QStringLiteral("solalettura"), QStringLiteral("INTEGER")}});
    if (noReadOnly || refill)
        db.exec(QStringLiteral("UPDATE VNset63 SET solalettura = 0"));

    // The note and list tables get their gruppo column only once, together with their default
    // groups in VNcat80.
    addGroupColumn(db, QStringLiteral("VNnot80"), QLatin1Char('N'));
    addGroupColumn(db, QStringLiteral("VNtod63"), QLatin1Char('L'));

    // These three columns get no UPDATE after they are added.
    for (const char *column : {"mem_group_contact", "mem_group_note", "mem_group_list"}) {
        settings = reloadSettings(db);
        if (!hasColumn(settings, QString::fromLatin1(column)))
            db.addColumns(QStringLiteral("VNset63"), {{QString::fromLatin1(column), QStringLiteral("CHAR(50)")}});
    }
    // The indexes, the contact search and the calendar import tables are made last, inside the
    // same transaction.
    ensureIndexes(db);
    ensureContactSearch(db);
    ensureCalendarImportTables(db);
    transaction.commit();
    // DROPSET is deleted only after the commit, so a run that throws before this point resets the
    // settings again on the next start.
    if (resetSettings)
        QFile::remove(dropSet);
    return creationLog;
}

const std::vector<IndexDef> &agendaIndexes()
{
    // One small partial index per branch of the day agenda, so that each branch reads only
    // its own kind's candidates for the date. The kind letters and markers are literals,
    // the same as in the agenda's text, so that the planner can match them. Each index also
    // carries the other columns its branch tests (advance-notice mark first, then expiry,
    // parity, done date): candidates that fail are dropped inside the index, without
    // reading their rows.
    static const std::vector<IndexDef> list = {
        {QStringLiteral("VNarc66_once_date"),
         QStringLiteral("CREATE INDEX VNarc66_once_date ON VNarc66 (datefull, anticipa, fatto) WHERE flag = 'O'")},
        {QStringLiteral("VNarc66_span_end"),
         QStringLiteral("CREATE INDEX VNarc66_span_end ON VNarc66 (scadenza, datefull, anticipa, fatto) "
                        "WHERE flag = 'O' AND flagscad = 'Y'")},
        {QStringLiteral("VNarc66_month_day"),
         QStringLiteral("CREATE INDEX VNarc66_month_day ON VNarc66 (dayofmonth, anticipa, datefull, dayofweek, "
                        "flagscad, scadenza, fatto) WHERE flag = 'M'")},
        {QStringLiteral("VNarc66_week_day"),
         QStringLiteral("CREATE INDEX VNarc66_week_day ON VNarc66 (dayofweek, anticipa, datefull, dayofmonth, "
                        "flagscad, scadenza, fatto) WHERE flag = 'W'")},
        {QStringLiteral("VNarc66_year_day"),
         QStringLiteral("CREATE INDEX VNarc66_year_day ON VNarc66 (data, anticipa, datefull, dayofweek, dayofmonth, "
                        "flagscad, scadenza, fatto) WHERE flag = 'Y'")},
        {QStringLiteral("VNarc66_nag_date"),
         QStringLiteral("CREATE INDEX VNarc66_nag_date ON VNarc66 (datefull, fatto) WHERE dayofweek = 'T'")},
        {QStringLiteral("VNarc66_autodelete_date"),
         QStringLiteral("CREATE INDEX VNarc66_autodelete_date ON VNarc66 (datefull) "
                        "WHERE flag = 'O' AND dayofweek = 'X'")},
        // The list pages: each kind's rows in its page's order, carrying the description,
        // so that a search keystroke walks one small index and sorts nothing.
        {QStringLiteral("VNarc66_list_once"),
         QStringLiteral("CREATE INDEX VNarc66_list_once ON VNarc66 (datefull, orario, orario2, id) WHERE flag = 'O'")},
        {QStringLiteral("VNarc66_list_year"),
         QStringLiteral("CREATE INDEX VNarc66_list_year ON VNarc66 (data, orario, orario2, id) WHERE flag = 'Y'")},
        {QStringLiteral("VNarc66_list_month"),
         QStringLiteral("CREATE INDEX VNarc66_list_month ON VNarc66 (dayofmonth, orario, orario2, id) "
                        "WHERE flag = 'M'")},
        {QStringLiteral("VNarc66_list_week"),
         QStringLiteral("CREATE INDEX VNarc66_list_week ON VNarc66 (dayindex, dayofweek, orario, orario2, id) "
                        "WHERE flag = 'W'")},
        // The birthday of a contact: the yearly appointment whose dayindex is its key, looked
        // up at every change of the selected contact.
        {QStringLiteral("VNarc66_contact_birthday"),
         QStringLiteral("CREATE INDEX VNarc66_contact_birthday ON VNarc66 (dayindex) WHERE flag = 'Y'")},
    };
    return list;
}

// Each import table is created only when missing. VNics80 gets its two indexes only together with
// the table, so an existing VNics80 is left exactly as it is.
void ensureCalendarImportTables(Database &db)
{
    if (!db.tableExists(QStringLiteral("VNics80"))) {
        db.exec(QStringLiteral("CREATE TABLE VNics80 (uid TEXT NOT NULL, codimp INTEGER NOT NULL)"));
        db.exec(QStringLiteral("CREATE INDEX VNics80_uid ON VNics80 (uid)"));
        db.exec(QStringLiteral("CREATE INDEX VNics80_codimp ON VNics80 (codimp)"));
    }
    // VNicsund80 numbers its rows with an auto-incremented key, so a later row always has a larger
    // n.
    if (!db.tableExists(QStringLiteral("VNicsund80")))
        db.exec(QStringLiteral("CREATE TABLE VNicsund80 (n INTEGER PRIMARY KEY AUTOINCREMENT, azione TEXT NOT NULL, "
                               "codimp INTEGER, uid TEXT, riga TEXT)"));
}

void ensureIndexes(Database &db)
{
    // Only reads when every index is there already.
    QStringList present;
    // The index names are read once from sqlite_master and compared ignoring case.
    QSqlQuery q = db.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    while (q.next())
        present << q.value(0).toString();
    // Only a missing name leads to a CREATE INDEX; an index that already exists under that name is
    // kept as it is, whatever its definition.
    for (const IndexDef &index : agendaIndexes()) {
        if (!present.contains(index.name, Qt::CaseInsensitive))
            db.exec(index.createSql);
    }
}

namespace {

// contactSearchReady needs the search table plus all three triggers and both indexes.
const char *const kSearchTriggers[] = {"VNcon63_find_insert", "VNcon63_find_update", "VNcon63_find_delete"};
const char *const kSearchIndexes[] = {"VNcon63_find_name", "VNcon63_find_fields"};

// Runs a statement through the engine directly: a trigger's body holds ";", which
// Database::exec would take for the end of a statement.
void runRaw(Database &db, const QString &sql)
{
    // sqlite3_exec runs each statement in the text in turn. On error it sets message to a string
    // it allocated, which is freed with sqlite3_free below.
    char *message = nullptr;
    const int rc = sqlite3_exec(db.handle(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // When the engine gives no message, its fixed text for the result code is used.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw StoreError(text, StoreError::Kind::Write, QDir::toNativeSeparators(db.filePath()));
    }
}

// The values of one search row from a VNcon63 row named `row` ("new" in a trigger, the
// table itself when filling).
QString searchValues(const QString &row)
{
    // An empty row name gives bare column names, as in "codcon, ragsoc"; "new" gives "new.codcon,
    // new.ragsoc".
    const QString prefix = row.isEmpty() ? QString() : row + QLatin1Char('.');
    // The first four values are copied as they are, and every search column follows as an
    // upper-cased copy, in the same order as searchColumnList().
    QStringList values { prefix + QStringLiteral("codcon"), prefix + QStringLiteral("ragsoc"),
        prefix + QStringLiteral("company"), prefix + QStringLiteral("gruppo") };
    for (const QString &column : contactSearchColumns())
        values << QStringLiteral("UPPER(") + prefix + column + QLatin1Char(')');
    return values.join(QStringLiteral(", "));
}

QString searchColumnList()
{
    // Matches searchValues() position by position; the u_ prefix marks the upper-cased copies.
    QStringList names { QStringLiteral("codcon"), QStringLiteral("ragsoc"), QStringLiteral("company"),
        QStringLiteral("gruppo") };
    for (const QString &column : contactSearchColumns())
        names << QStringLiteral("u_") + column;
    return names.join(QStringLiteral(", "));
}

} // namespace

const QStringList &contactSearchColumns()
{
    // This order fixes the u_ columns of the search table and of both value lists; the two index
    // definitions below name their columns directly.
    static const QStringList columns { QStringLiteral("ragsoc"), QStringLiteral("company"),
        QStringLiteral("tel"), QStringLiteral("mobile"), QStringLiteral("skype"), QStringLiteral("fax"),
        QStringLiteral("email"), QStringLiteral("site"), QStringLiteral("indirizzo"), QStringLiteral("note"),
        QStringLiteral("gruppo") };
    return columns;
}

bool contactSearchReady(Database &db)
{
    QStringList names { kContactSearchTable };
    for (const char *trigger : kSearchTriggers)
        names << QString::fromLatin1(trigger);
    for (const char *index : kSearchIndexes)
        names << QString::fromLatin1(index);
    // Each name is quoted and the names are joined with commas. The search is ready when
    // sqlite_master holds as many of these names as the list has, six here.
    const QString list = QStringLiteral("'") + names.join(QStringLiteral("','")) + QStringLiteral("'");
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN (") + list
                 + QLatin1Char(')'))
               .toInt()
        == names.size();
}

void ensureContactSearch(Database &db)
{
    // Returns without change when every part is already there, when the database is read-only, or
    // when there is no contact table to search.
    if (contactSearchReady(db) || db.isReadOnly() || !db.tableExists(QStringLiteral("VNcon63")))
        return;
    // Built again from the contacts as they are: whatever part was there may be stale.
    for (const char *trigger : kSearchTriggers)
        runRaw(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + QString::fromLatin1(trigger));
    // Dropping the table also drops any index on it, so both search indexes are rebuilt below.
    runRaw(db, QStringLiteral("DROP TABLE IF EXISTS ") + kContactSearchTable);
    // codcon is the INTEGER PRIMARY KEY, so the insert trigger's INSERT OR REPLACE overwrites a
    // contact's search row instead of adding a second one.
    QStringList columns { QStringLiteral("codcon INTEGER PRIMARY KEY"), QStringLiteral("ragsoc"),
        QStringLiteral("company"), QStringLiteral("gruppo") };
    for (const QString &column : contactSearchColumns())
        columns << QStringLiteral("u_") + column;
    runRaw(db,
        QStringLiteral("CREATE TABLE ") + kContactSearchTable + QStringLiteral(" (")
            + columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // The list's order (name, company, group) carrying the texts the searches compare, so
    // that a search walks one index in order and sorts nothing.
    runRaw(db,
        QStringLiteral("CREATE INDEX VNcon63_find_name ON VNcon63_find "
                       "(ragsoc, company, gruppo, u_ragsoc, u_company, u_gruppo)"));
    runRaw(db,
        QStringLiteral("CREATE INDEX VNcon63_find_fields ON VNcon63_find (ragsoc, company, gruppo, "
                              "u_gruppo, u_tel, u_mobile, u_skype, u_fax, u_email, u_site, u_indirizzo, u_note)"));
    // The table is filled from the contacts present now, before the triggers exist; after that,
    // the triggers keep it matching VNcon63.
    runRaw(db,
        QStringLiteral("INSERT INTO ") + kContactSearchTable + QStringLiteral(" (") + searchColumnList()
            + QStringLiteral(") SELECT ") + searchValues(QString()) + QStringLiteral(" FROM VNcon63"));
    const QString insertNew = QStringLiteral("INSERT OR REPLACE INTO ") + kContactSearchTable
        + QStringLiteral(" (") + searchColumnList() + QStringLiteral(") VALUES (")
        + searchValues(QStringLiteral("new")) + QStringLiteral(");");
    const QString deleteOld = QStringLiteral("DELETE FROM ") + kContactSearchTable
        + QStringLiteral(" WHERE codcon = old.codcon;");
    runRaw(db,
        QStringLiteral("CREATE TRIGGER VNcon63_find_insert AFTER INSERT ON VNcon63 BEGIN ") + insertNew
            + QStringLiteral(" END"));
    // An update deletes the row under the old key and inserts one under the new key, so changing
    // codcon leaves no row behind under the old key.
    runRaw(db,
        QStringLiteral("CREATE TRIGGER VNcon63_find_update AFTER UPDATE ON VNcon63 BEGIN ") + deleteOld
            + QLatin1Char(' ') + insertNew + QStringLiteral(" END"));
    // A deleted contact loses its search row through the same DELETE on old.codcon.
    runRaw(db,
        QStringLiteral("CREATE TRIGGER VNcon63_find_delete AFTER DELETE ON VNcon63 BEGIN ") + deleteOld
            + QStringLiteral(" END"));
}

} // namespace vellamora::schema
