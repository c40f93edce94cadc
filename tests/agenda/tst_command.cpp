/*
 * Runs the built agenda program as a separate process and checks exactly what it prints and how it
 * exits. initTestCase fills one shared folder with a small week of appointments, which output,
 * readsWithoutWriting and icsOutput all read. errors builds a fresh temporary folder for each row.
 * defaultFolderHonoursNetTxt runs a copy of the program placed so that it must find its working
 * folder by itself. Every check goes through runAgenda, so each test judges the program only by
 * its exit code, standard output and standard error.
 */
#include "tests.h"

#include "AgendaFixture.h"
#include "IcsExpansion.h"
#include "agenda/ICalendar.h"
#include "platform/Shell.h"
#include "store/Database.h"
#include "support/TestDoubles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::agenda;

namespace {

// Result of one program run; a run that timed out or crashed keeps every default.
struct Run
{
    // Stays -1 when the process did not finish normally, so a test expecting 0 or 2 fails instead
    // of passing on an empty result.
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program with the given arguments and waits up to 60 seconds; the program path
// defaults to the build's executable but can be a relocated copy.
Run runAgenda(const QStringList &args, const QString &program = QStringLiteral(VELLAMORA_AGENDA_EXECUTABLE))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forces a UTF-8 C locale in the child so its output does not depend on the machine's language
    // settings; both streams are decoded as UTF-8 below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    // On timeout or abnormal exit, returns the default Run rather than partial output.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return { p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

// A database with a small week of appointments around Friday 11 December 2026.
void makeDatabase(const QString &folder, const std::vector<Appointment> &list)
{
    // Creates the folder first because the copy below fails if its target directory is missing.
    QDir().mkpath(folder);
    test::AgendaDatabase fx;
    std::vector<Appointment> copy = list;
    fx.addAll(copy);
    // The fixture's database is closed before copying so the copy is a complete file; QFile::copy
    // does not overwrite, so the folder must not already hold a vmarc.abs.
    fx.db.close();
    QVERIFY(QFile::copy(fx.file(), QDir(folder).filePath(QStringLiteral("vmarc.abs"))));
}

// The tab-separated and iCalendar tests expect the stored keys to follow this list's order
// starting at 1: Dentista 1, Palestra 2, the birthday 3, the suspended one 4, Cena 5, the two-line
// text 6 and the auto-delete one 7.
std::vector<Appointment> smallWeek()
{
    const Regional it = Regional::italian();
    std::vector<Appointment> list;
    Appointment a = test::oneShot(QStringLiteral("Dentista"), QDate(2026, 12, 11));
    list.push_back(test::withTimes(a, QStringLiteral("09:30"), QStringLiteral("10:30")));
    list.push_back(test::weekly(QStringLiteral("Palestra"), QDate(2026, 12, 4), it));
    a = test::yearly(QStringLiteral("Compleanno di Anna"), QDate(1990, 12, 11), it);
    a.dayofmonth = marker::yearCountOn;
    // A blank end time "  :  " must come out as an empty time column in the text output and as "
    // :  " in the tab-separated output.
    list.push_back(test::withTimes(a, QStringLiteral("18:00"), QStringLiteral("  :  ")));
    a = test::oneShot(QStringLiteral("Sospeso"), QDate(2026, 12, 11));
    // Suspended, so it must be missing from every listing in output_data, even though it falls on
    // the same Friday as Dentista.
    a.sospeso = marker::yes;
    list.push_back(test::withTimes(a, QStringLiteral("07:00"), QStringLiteral("  :  ")));
    a = test::oneShot(QStringLiteral("Cena"), QDate(2026, 12, 12));
    list.push_back(test::withTimes(a, QStringLiteral("20:00"), QStringLiteral("23:00")));
    // The newline and tab test escaping: the day view prints "Riga uno riga\tdue" (newline to
    // space), the tab-separated form prints "Riga uno riga due" so no extra column appears, and
    // the iCalendar form keeps both characters exactly.
    a = test::oneShot(QStringLiteral("Riga uno\nriga\tdue"), QDate(2026, 12, 13));
    list.push_back(test::withTimes(a, QStringLiteral("08:00"), QStringLiteral("  :  ")));
    a = test::oneShot(QStringLiteral("Da cancellare"), QDate(2026, 12, 1));
    a.dayofweek = marker::autoDelete;
    list.push_back(a);
    return list;
}

// Hashes every file under the folder, hidden files and subfolders included, together with its
// path, content and modification time, so even rewriting a file with identical bytes changes the
// result.
QByteArray fingerprint(const QString &folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // Sorting makes the hash independent of the order the directory iterator returns files.
    files.sort();
    for (const QString &f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(QByteArray(f.toUtf8() + file.readAll()
                + QFileInfo(f).lastModified().toString(Qt::ISODateWithMs).toUtf8()));
    }
    return hash.result();
}

} // namespace

// Builds the shared folder once for all tests; the temporary directory must have been created or
// nothing below can work.
void TestAgendaCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    makeDatabase(folder(), smallWeek());
}

void TestAgendaCommand::output_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // Untimed appointments sort before timed ones, and the suspended 07:00 appointment must not
    // appear.
    const QString friday = QStringLiteral("venerdì 11 dicembre 2026\n"
                                          "                 Palestra\n"
                                          "  09:30 - 10:30  Dentista\n"
                                          "  18:00          Compleanno di Anna\n");
    QTest::newRow("one day") << QStringList { "--date", "2026-12-11" } << friday;
    // The --name=value form must give the same result as separate words.
    QTest::newRow("option=value") << QStringList { "--date=2026-12-11", "--days=1" } << friday;
    QTest::newRow("three days") << QStringList { "--date", "2026-12-11", "--days", "3" }
                                << friday
            + QStringLiteral("\nsabato 12 dicembre 2026\n"
                             "  20:00 - 23:00  Cena\n"
                             "\ndomenica 13 dicembre 2026\n"
                             "  08:00          Riga uno riga\tdue\n");
    // A day with nothing still prints its heading plus a placeholder line.
    QTest::newRow("empty day") << QStringList { "--date", "2026-12-14" }
                               << QStringLiteral("lunedì 14 dicembre 2026\n  (nessun impegno)\n");
    // Columns are date, key, a kind letter, start, end and description; five days produce only
    // five rows because the empty 14th gets no line in this form, unlike the text form.
    QTest::newRow("tab-separated") << QStringList { "--tsv", "--date", "2026-12-11", "--days", "4" }
                                   << QStringLiteral("2026-12-11\t2\tW\t  :  \t  :  \tPalestra\n"
                                                     "2026-12-11\t1\tO\t09:30\t10:30\tDentista\n"
                                                     "2026-12-11\t3\tY\t18:00\t  :  \tCompleanno di Anna\n"
                                                     "2026-12-12\t5\tO\t20:00\t23:00\tCena\n"
                                                     "2026-12-13\t6\tO\t08:00\t  :  \tRiga uno riga due\n");
}

void TestAgendaCommand::output()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    // The shared folder is always passed explicitly, so these rows never depend on the default
    // folder lookup.
    const Run run = runAgenda(QStringList { "--folder", folder() } + args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected);
}

void TestAgendaCommand::errors_data()
{
    // Each setup value names one prepared state: "empty" is a folder without a database, "missing"
    // a path that does not exist, "text" and "zero" a file that is not a database or is empty,
    // "other" a database with an unrelated table, "locked" and "journal" copies of the good
    // database, and "good" the shared folder.
    QTest::addColumn<QString>("setup"); // what the folder given with --folder holds
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("no database") << "empty" << QStringList {} << "Nessun archivio di Vellamora";
    QTest::newRow("no such folder") << "missing" << QStringList {} << "non esiste";
    QTest::newRow("not a database") << "text" << QStringList {} << "non è un archivio leggibile";
    QTest::newRow("empty file") << "zero" << QStringList {} << "manca la tabella degli impegni";
    QTest::newRow("another database") << "other" << QStringList {} << "manca la tabella degli impegni";
    QTest::newRow("locked by a writer") << "locked" << QStringList {} << "è in uso da un altro programma";
    QTest::newRow("left mid-write") << "journal" << QStringList {} << "avvia Vellamora una volta";
    QTest::newRow("month 13") << "good" << QStringList { "--date", "2026-13-01" } << "non è una data";
    QTest::newRow("30 February") << "good" << QStringList { "--date", "2026-02-30" } << "non è una data";
    QTest::newRow("regional date") << "good" << QStringList { "--date", "11/12/2026" } << "non è una data";
    // 0, 367 and a word all get the same range message, so the accepted count is 1 to 366
    // inclusive.
    QTest::newRow("zero days") << "good" << QStringList { "--days", "0" } << "tra 1 e 366";
    QTest::newRow("too many days") << "good" << QStringList { "--days", "367" } << "tra 1 e 366";
    QTest::newRow("days not a number") << "good" << QStringList { "--days", "tre" } << "tra 1 e 366";
    QTest::newRow("unknown option") << "good" << QStringList { "--verbose" } << "\"verbose\" non esiste";
    QTest::newRow("missing value") << "good" << QStringList { "--days" } << "manca il valore";
    QTest::newRow("stray word") << "good" << QStringList { "oggi" } << "\"oggi\"";
    QTest::newRow("given twice") << "good" << QStringList { "--days", "1", "--days", "2" } << "più volte";
    QTest::newRow("two output forms") << "good" << QStringList { "--ics", "--tsv" } << "non vanno insieme";
}

void TestAgendaCommand::errors()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    // A new temporary directory per row keeps broken files from reaching the shared folder.
    QTemporaryDir dir;
    QString target = dir.path();
    const QString db = dir.filePath(QStringLiteral("vmarc.abs"));
    if (setup == QLatin1String("missing")) {
        target = dir.filePath(QStringLiteral("nowhere"));
    } else if (setup == QLatin1String("text") || setup == QLatin1String("zero")) {
        // Opening for writing creates the file; for "zero" nothing is written, leaving it zero
        // bytes long.
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (setup == QLatin1String("text"))
            f.write(QByteArray("Questo non è un database.\n").repeated(200));
    } else if (setup == QLatin1String("other")) {
        // A real database file that holds only an unrelated table, so the program must check its
        // contents, not just that it opens.
        Database other;
        other.open(db);
        other.exec(QStringLiteral("CREATE TABLE altro (x INTEGER)"));
    } else if (setup == QLatin1String("good")) {
        target = folder();
    } else if (setup == QLatin1String("locked") || setup == QLatin1String("journal")) {
        // Both cases start from an intact copy so the only difference is the lock or the leftover
        // journal.
        QVERIFY(QFile::copy(QDir(folder()).filePath(QStringLiteral("vmarc.abs")), db));
    }
    if (setup == QLatin1String("journal"))
        QVERIFY(test::leaveHotJournal(db));
    Database writer; // holds the file's write lock for the "locked" case
    // The exclusive transaction stays open until writer is destroyed at the end of this function,
    // so it is held for the whole program run below.
    if (setup == QLatin1String("locked")) {
        writer.open(db);
        writer.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    const Run run = runAgenda(QStringList { "--folder", target } + args);
    // Every failure must exit with 2, write nothing to standard output and give a single line
    // ending in a full stop.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1); // one sentence on one line
    QVERIFY(run.err.endsWith(QLatin1String(".\n")));
    if (setup == QLatin1String("empty"))
        QVERIFY(!QFileInfo::exists(db)); // never creates a database
}

// Reading never creates, upgrades, cleans or touches anything in the working folder.
void TestAgendaCommand::readsWithoutWriting()
{
    // Taken before the run and compared after it, so any created, changed or merely touched file
    // makes the test fail.
    const QByteArray before = fingerprint(folder());
    // 31 days from the Friday cover the whole remaining month, including the auto-delete
    // appointment's handling.
    const Run run = runAgenda({ "--folder", folder(), "--date", "2026-12-11", "--days", "31" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fingerprint(folder()), before);
    Database db;
    db.open(QDir(folder()).filePath(QStringLiteral("vmarc.abs")), Database::Access::ReadOnly);
    // Exactly one row marked 'X' in dayofweek must still be present after the read.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM VNarc66 WHERE dayofweek = 'X'")), QVariant(1));
    // No table may be added by the run; the copied fixture database holds two.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt(), 2);
}

void TestAgendaCommand::defaultFolderHonoursNetTxt_data()
{
    QTest::addColumn<QString>("netTxt"); // "" none; "{other}" replaced by the other folder
    QTest::addColumn<QString>("reads");
    QTest::newRow("default working folder") << ""
                                            << "Predefinita";
    QTest::newRow("redirected") << "{other}\r\n"
                                << "Rediretta";
    QTest::newRow("redirected, no line end") << "{other}"
                                             << "Rediretta";
    QTest::newRow("redirected folder missing") << "{other}/sparita\r\n"
                                               << "Predefinita";
    QTest::newRow("empty Net.txt") << "\r\n"
                                   << "Predefinita";
}

void TestAgendaCommand::defaultFolderHonoursNetTxt()
{
    QFETCH(QString, netTxt);
    QFETCH(QString, reads);
    QTemporaryDir dir;
    // The program is copied into a fresh tree so the working folder it finds on its own is one
    // this test created.
    const QString program = dir.filePath(QStringLiteral("programma/vellamora-agenda"));
    QDir().mkpath(QFileInfo(program).path());
    QVERIFY(QFile::copy(QStringLiteral(VELLAMORA_AGENDA_EXECUTABLE), program));
    // Makes the copy readable, writable and executable by its owner so it can be started.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString logon = DesktopShell().logonName();
    // The test expects the default working folder under programma/vellarcs, named after the logon
    // name plus "Arc", or "generic" when the logon name is empty.
    const QString work = dir.filePath(QStringLiteral("programma/vellarcs/"))
        + (logon.isEmpty() ? QStringLiteral("generic") : logon + QStringLiteral("Arc"));
    const QString other = dir.filePath(QStringLiteral("altrove"));
    const QDate day(2026, 12, 11);
    makeDatabase(work, { test::oneShot(QStringLiteral("Predefinita"), day) });
    makeDatabase(other, { test::oneShot(QStringLiteral("Rediretta"), day) });
    const QString net = QDir(work).filePath(QStringLiteral("Net.txt"));
    // An empty netTxt means no Net.txt file is written at all, which differs from the "empty
    // Net.txt" row that writes a lone line end.
    if (!netTxt.isEmpty()) {
        QFile f(net);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString(netTxt).replace(QStringLiteral("{other}"), other).toUtf8());
    }

    // No --folder is given, so the program must pick the folder itself.
    const Run run = runAgenda({ "--tsv", "--date", "2026-12-11" }, program);
    QCOMPARE(run.err, QString());
    // section(..., 5) keeps the sixth tab-separated column onward, the description, which tells
    // which database was read.
    QCOMPARE(run.out.section(QLatin1Char('\t'), 5).trimmed(), reads);
    // Net.txt must still exist afterwards exactly when one was written.
    QCOMPARE(QFileInfo::exists(net), !netTxt.isEmpty()); // never deleted
}

void TestAgendaCommand::icsOutput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected"); // descriptions written, by key
    // Without --date the whole folder is exported: all seven appointments except the suspended
    // one, including the auto-delete one dated before the week.
    QTest::newRow("every appointment, suspended left out")
        << QStringList {}
        << QStringList { "Dentista", "Palestra", "Compleanno di Anna", "Cena", "Riga uno\nriga\tdue",
               "Da cancellare" };
    QTest::newRow("one day") << QStringList { "--date", "2026-12-12" } << QStringList { "Cena" };
    QTest::newRow("three days") << QStringList { "--date", "2026-12-11", "--days",
        "3" } << QStringList { "Dentista", "Palestra", "Compleanno di Anna", "Cena", "Riga uno\nriga\tdue" };
    // A week later only the weekly appointment recurs.
    QTest::newRow("a week later") << QStringList { "--date", "2026-12-18" } << QStringList { "Palestra" };
}

void TestAgendaCommand::icsOutput()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const Run run = runAgenda(QStringList { "--folder", folder(), "--ics" } + args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QLatin1String("BEGIN:VCALENDAR\r\n")));
    // Expands the exported file over two full years, wider than any requested range, so every
    // written occurrence is found.
    const QHash<QString, test::ExpandedEvent> events
        = test::expandIcs(run.out.toUtf8(), QDate(2026, 1, 1), QDate(2027, 12, 31), agenda::localZoneId());
    QStringList written;
    const std::vector<Appointment> week = smallWeek();
    // Keys are looked up in smallWeek's order, so the expected lists must be written in that
    // order.
    for (size_t i = 0; i < week.size(); ++i) {
        // The same UID as the program's own export from this working folder.
        const auto it = events.constFind(icsUid(qint64(i) + 1, folder()));
        if (it != events.constEnd())
            written << it->summary;
    }
    // Equal sizes prove the file holds no event beyond the appointments of this folder.
    QCOMPARE(written.size(), events.size());
    QCOMPARE(written, expected);
}
