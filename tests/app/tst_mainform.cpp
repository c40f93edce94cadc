/*
 * Drives the main window through start-up, the clock timer and its buttons using MainFormFixture,
 * a fake clock, a recording prompter and a throwaway working folder, then checks what the window,
 * tray, prompter and database show. Each test builds one fixture and may seed the database with
 * prepareDatabase before start() builds the form. comeUp() stands for the window's first
 * appearance, where deferred reports and tray state are settled. Data-driven tests pair a *_data
 * table with a test that fetches each column by name.
 */
#include "tests.h"

#include "MainFormFixture.h"
#include "agenda/AppointmentListModel.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/DayAgendaModel.h"
#include "agenda/TodayPage.h"
#include "common/WorkingFolder.h"
#include "store/Database.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using vellamora::test::MainFormFixture;

namespace {

// Inserts one "O" appointment row into VNarc66 with the given date and id. Every other column gets
// a fixed value, so tests vary only the day and the name they look for.
void addOneShot(Database &db, const QDate &date, const QString &id)
{
    // The "fatto" date is pushed 150000 days before the appointment date, so it can never equal
    // the appointment day.
    db.insert(QStringLiteral("VNarc66"), {{QStringLiteral("id"), id},
                                          {QStringLiteral("flag"), QStringLiteral("O")},
                                          {QStringLiteral("datefull"), date},
                                          {QStringLiteral("orario"), QStringLiteral("09:30")},
                                          {QStringLiteral("orario2"), QStringLiteral("  :  ")},
                                          {QStringLiteral("fatto"), date.addDays(-150000)},
                                          {QStringLiteral("flagfatto"), QStringLiteral("N")},
                                          {QStringLiteral("sospeso"), QStringLiteral("N")},
                                          {QStringLiteral("flagscad"), QStringLiteral("N")}});
}

// Expected text of the first-start report: seven archive lines and a closing sentence, each ended
// by '\r'. The test appends the working folder and one more '\r' before comparing.
const char kCreationReport[] =
    "-> Archivio GRUPPI <<creato ex-novo>>\r-> Archivio NOTE <<creato ex-novo>>\r"
    "-> Archivio LISTA <<creato ex-novo>>\r-> Archivio IMPEGNI <<creato ex-novo>>\r"
    "-> Archivio DEPOSITO <<creato ex-novo>>\r-> Archivio CONTATTI <<creato ex-novo>>\r"
    "-> Archivio OPZIONI <<creato ex-novo>>\r\rTutto questo è accaduto nella cartella:\r";

} // namespace

// With no archive yet, start() creates vmarc.abs but keeps the window hidden with tray image 4.
// The creation report is held until comeUp(), after which the tray image is 0 and the report has
// been shown exactly once.
void TestMainForm::firstStartInEmptyFolder()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    QVERIFY(!form.isTerminated());
    QVERIFY(QFileInfo::exists(f.workingFolder() + QStringLiteral("vmarc.abs")));
    // Image 4 is the value expected while the first appearance is still pending; after comeUp() it
    // is 0.
    QCOMPARE(form.trayImage(), 4);
    QVERIFY(!form.isVisible());
    QVERIFY(f.prompter.shown.empty()); // the report waits for the first appearance

    f.comeUp();
    QVERIFY(form.isVisible());
    QVERIFY(!form.hiddenInTray());
    QVERIFY(!form.firstAppearancePending());
    QCOMPARE(form.trayImage(), 0);
    QCOMPARE(f.prompter.shown.size(), size_t(1));
    QCOMPARE(f.prompter.shown[0].kind, QStringLiteral("information"));
    QCOMPARE(f.prompter.shown[0].caption, QStringLiteral("Vellamora - Rapporto archivi"));
    QCOMPARE(f.prompter.shown[0].text, QString::fromUtf8(kCreationReport) + f.workingFolder() + QLatin1Char('\r'));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label_Archives_Folder"))->text(), f.workingFolder());
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControlMenu"));
    // Nine tabs are expected. Only the first and last captions are checked, with their padding
    // spaces.
    QCOMPARE(pages->count(), 9);
    QCOMPARE(pages->tabText(0), QStringLiteral(" Giornalieri "));
    QCOMPARE(pages->tabText(8), QStringLiteral(" Opzioni "));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("panel_today"))->text(), QStringLiteral("0   "));
    // In the default working folder the "Aggiorna tutto" button stays hidden; redirectedFolder
    // shows it appearing for a redirected folder.
    QVERIFY(form.findChild<QToolButton *>(QStringLiteral("SpeedButtonAggiornaTutto"))->isHidden());

    // Hidden in the tray and brought back: no second report.
    form.hide();
    form.TrayIconClick();
    f.comeUp();
    QVERIFY(form.isVisible());
    QCOMPARE(f.prompter.shown.size(), size_t(1));
}

// An empty prepareDatabase callback still creates the archive ahead of start(), so nothing is new
// and no report is shown.
void TestMainForm::secondStartShowsNoReport()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &) {});
    TMainForm &form = f.start();
    f.comeUp();
    QVERIFY(form.isVisible());
    QVERIFY(f.prompter.shown.empty());
}

// Each row gives a start time, the clock readings fed to successive timer ticks, and how many day
// changes the form should count.
void TestMainForm::dayChange_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QList<QDateTime>>("ticks");
    QTest::addColumn<int>("changes");
    const QDate d(2026, 12, 11);
    // The date moves from the 11th to the 12th on the first tick, which counts as 1 change.
    QTest::newRow("tick at midnight") << QDateTime(d, QTime(23, 59, 59))
                                      << QList<QDateTime>{QDateTime(d.addDays(1), QTime(0, 0, 0))} << 1;
    // Both ticks fall on the start date, up to 23:59:59, so the count stays 0.
    QTest::newRow("no change during the day")
        << QDateTime(d, QTime(10, 0)) << QList<QDateTime>{QDateTime(d, QTime(10, 0, 1)), QDateTime(d, QTime(23, 59, 59))} << 0;
    // No tick ran at midnight; the next one, at 07:15:03 the following day, still counts as a
    // change.
    QTest::newRow("stopped across midnight")
        << QDateTime(d, QTime(23, 50)) << QList<QDateTime>{QDateTime(d.addDays(1), QTime(7, 15, 3))} << 1;
    // The 00:00:00 and 00:00:00.400 ticks are on the same new date, yet the expected count is 2. A
    // tick whose time still reads 00.00.00 counts again, while the 00:00:01 tick does not.
    QTest::newRow("again while it reads 00.00.00")
        << QDateTime(d, QTime(23, 59, 59))
        << QList<QDateTime>{QDateTime(d.addDays(1), QTime(0, 0, 0)), QDateTime(d.addDays(1), QTime(0, 0, 0, 400)),
                            QDateTime(d.addDays(1), QTime(0, 0, 1))}
        << 2;
    // One tick per day over two days gives 2 changes.
    QTest::newRow("two days") << QDateTime(d, QTime(12, 0))
                              << QList<QDateTime>{QDateTime(d.addDays(1), QTime(12, 0)), QDateTime(d.addDays(2), QTime(12, 0))}
                              << 2;
}

// Seeds an appointment for the day after start plus a past-due auto-delete row, sets the agenda
// picker three days back, and feeds each clock reading to TimerOrologioTimer. When at least one
// change happened, it checks that the picker jumped to the last tick's date, the "Via" row was
// removed, and the day agenda holds "Domani" only if the last tick landed on the day after start.
void TestMainForm::dayChange()
{
    QFETCH(QDateTime, start);
    QFETCH(QList<QDateTime>, ticks);
    QFETCH(int, changes);
    MainFormFixture f;
    f.clock.set(start);
    f.prepareDatabase([&](Database &db) {
        addOneShot(db, start.date().addDays(1), QStringLiteral("Domani"));
        // Auto-delete marker: removed by the clean-up once its date is past.
        db.insert(QStringLiteral("VNarc66"), {{QStringLiteral("id"), QStringLiteral("Via")},
                                              {QStringLiteral("flag"), QStringLiteral("O")},
                                              {QStringLiteral("dayofweek"), QStringLiteral("X")},
                                              {QStringLiteral("datefull"), start.date()}});
    });
    TMainForm &form = f.start();
    // The picker is moved away from today so that a later reset to the tick's date shows the day
    // change actually happened.
    form.findChild<QDateEdit *>(QStringLiteral("DateTimePickerTODAY"))->setDate(start.date().addDays(-3));
    for (const QDateTime &tick : ticks) {
        f.clock.set(tick);
        form.TimerOrologioTimer();
    }
    QCOMPARE(form.dayChanges(), changes);
    QCOMPARE(form.dayStamp(), ticks.last().date());
    if (changes > 0) {
        // The agenda page went to today, and the past auto-delete appointment is gone.
        QCOMPARE(form.findChild<QDateEdit *>(QStringLiteral("DateTimePickerTODAY"))->date(), ticks.last().date());
        QCOMPARE(form.database().scalar(QStringLiteral("SELECT count(*) FROM VNarc66 WHERE id = 'Via'")).toInt(), 0);
        const bool tomorrowIsToday = ticks.last().date() == start.date().addDays(1);
        // In "two days" the last tick is two days after start, so "Domani" is in the past and the
        // agenda is empty.
        QCOMPARE(form.dayAgenda().size(), size_t(tomorrowIsToday ? 1 : 0));
        // The tray icon cycles from the day that had appointments until the window comes up.
        const bool metTomorrow = std::any_of(ticks.begin(), ticks.end(), [&](const QDateTime &t) {
            return t.date() == start.date().addDays(1);
        });
        QCOMPARE(form.trayCycling(), metTomorrow);
    }
}

// A "controllo"/"CONTROL" argument in any case ends the program at start when today is empty. With
// an appointment today the program runs on, and any other argument has no effect.
void TestMainForm::controlArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("appointmentToday");
    QTest::addColumn<bool>("terminated");
    QTest::newRow("controllo, empty day") << "controllo" << false << true;
    QTest::newRow("CONTROL, empty day") << "CONTROL" << false << true;
    QTest::newRow("Controllo, appointment today") << "Controllo" << true << false;
    QTest::newRow("another argument") << "altro" << false << false;
    QTest::newRow("no argument") << "" << false << false;
}

// A terminated form never becomes visible. A running one is moved to midnight of the next, empty
// day. It then ends only if the argument uppercased starts with "CONTROL": "Controllo" becomes
// "CONTROLLO" and ends, while "altro" does not.
void TestMainForm::controlArgument()
{
    QFETCH(QString, argument);
    QFETCH(bool, appointmentToday);
    QFETCH(bool, terminated);
    MainFormFixture f;
    if (!argument.isEmpty())
        f.arguments << argument;
    f.prepareDatabase([&](Database &db) {
        if (appointmentToday)
            addOneShot(db, f.clock.today(), QStringLiteral("Dentista"));
    });
    TMainForm &form = f.start();
    QCOMPARE(form.isTerminated(), terminated);
    f.comeUp();
    QCOMPARE(form.isVisible(), !terminated);
    QCOMPARE(form.trayCycling(), false); // stopped when the window came up
    if (!terminated) {
        // Left running, it ends at the day change that finds an empty day.
        f.clock.set(QDateTime(f.clock.today().addDays(1), QTime(0, 0)));
        form.TimerOrologioTimer();
        QCOMPARE(form.isTerminated(), argument.toUpper().startsWith(QLatin1String("CONTROL")));
    }
}

// Depth 24 asks nothing. Depth 8 asks one warning question, and the answer decides whether
// start-up continues.
void TestMainForm::colourDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("terminated");
    QTest::newRow("true colour") << 24 << false << false << false;
    QTest::newRow("256 colours, go on") << 8 << true << true << false;
    QTest::newRow("256 colours, stop") << 8 << false << true << true;
}

void TestMainForm::colourDepth()
{
    QFETCH(int, depth);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, terminated);
    MainFormFixture f;
    // The colour depth comes from the fake shell, and the single queued answer is used only if the
    // question is asked.
    f.shell.depth = depth;
    f.prompter.answers = {answer};
    TMainForm &form = f.start();
    QCOMPARE(form.isTerminated(), terminated);
    const QStringList questions = f.prompter.texts(QStringLiteral("warningQuestion"));
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(questions[0].startsWith(QStringLiteral("La corretta esecuzione di Vellamora richiede")));
    // A refusal stops before the archive is created and before TimerContolloOrario is started.
    QCOMPARE(QFileInfo::exists(f.workingFolder() + QStringLiteral("vmarc.abs")), !terminated);
    QCOMPARE(form.findChild<QTimer *>(QStringLiteral("TimerContolloOrario"))->isActive(), !terminated);
}

// With timecheck "N" the exit button quits without asking. With "Y" it asks one question, and
// answering no keeps the program running.
void TestMainForm::exitQuestion_data()
{
    QTest::addColumn<QString>("timecheck");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("terminated");
    QTest::newRow("timed alarm off") << "N" << false << true;
    QTest::newRow("timed alarm on, stay") << "Y" << false << false;
    QTest::newRow("timed alarm on, leave") << "Y" << true << true;
}

void TestMainForm::exitQuestion()
{
    QFETCH(QString, timecheck);
    QFETCH(bool, answer);
    QFETCH(bool, terminated);
    MainFormFixture f;
    f.prepareDatabase([&](Database &db) { db.update(QStringLiteral("VNset63"), {{QStringLiteral("timecheck"), timecheck}}); });
    TMainForm &form = f.start();
    f.comeUp();
    f.prompter.answers = {answer};
    form.findChild<QToolButton *>(QStringLiteral("SpeedButtonEXIT"))->click();
    QCOMPARE(form.isTerminated(), terminated);
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
             timecheck == QLatin1String("Y")
                 ? QStringList{QStringLiteral(" Hey! Se mi termini non potrò avvertirti in orario!\r Sei sicuro di farcela da solo?")}
                 : QStringList{});
    // Staying after the exit question leaves the options tab selected.
    if (timecheck == QLatin1String("Y"))
        QCOMPARE(form.findChild<QTabWidget *>(QStringLiteral("PageControlMenu"))->currentWidget()->objectName(),
                 QStringLiteral("TabSheetSetup"));
    // TimerFlashTempo is inactive afterwards in every row, whether the program quit or stayed.
    QVERIFY(!form.findChild<QTimer *>(QStringLiteral("TimerFlashTempo"))->isActive());
}

// With "minimized" set, comeUp() leaves the window hidden in the tray with image 0, and a tray
// click brings it back.
void TestMainForm::startMinimized()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &db) { db.update(QStringLiteral("VNset63"), {{QStringLiteral("minimized"), QStringLiteral("Y")}}); });
    TMainForm &form = f.start();
    f.comeUp();
    QVERIFY(!form.isVisible());
    QVERIFY(form.hiddenInTray());
    QCOMPARE(form.trayImage(), 0);
    form.TrayIconClick();
    f.comeUp();
    QVERIFY(form.isVisible());
    QVERIFY(!form.hiddenInTray());
}

// bringToFrontRequested starts TimerAppari only while the window is hidden in the tray. Once the
// window is shown and SpeedButtonTOP is checked, neither the request nor a tray click starts it.
void TestMainForm::holdFlagAndAlwaysOnTop()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &db) { db.update(QStringLiteral("VNset63"), {{QStringLiteral("minimized"), QStringLiteral("Y")}}); });
    TMainForm &form = f.start();
    f.comeUp();
    auto *appear = form.findChild<QTimer *>(QStringLiteral("TimerAppari"));
    form.bringToFrontRequested();
    QVERIFY(appear->isActive()); // hidden in the tray: it comes up
    f.comeUp();
    QVERIFY(form.isVisible());

    // Shown and always on top: the request only raises it.
    form.findChild<QToolButton *>(QStringLiteral("SpeedButtonTOP"))->setChecked(true);
    form.bringToFrontRequested();
    QVERIFY(!appear->isActive());
    form.TrayIconClick();
    QVERIFY(!appear->isActive());
}

// A 2048-byte file of 'x' where the archive should be gives one error containing "not a database".
// The file is left unchanged and the program keeps running.
void TestMainForm::notADatabaseKeepsWindow()
{
    MainFormFixture f;
    QDir().mkpath(f.workingFolder());
    QFile bad(f.workingFolder() + QStringLiteral("vmarc.abs"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(2048, 'x'));
    bad.close();
    TMainForm &form = f.start();
    QVERIFY(!form.isTerminated());
    QCOMPARE(f.prompter.texts(QStringLiteral("error")).size(), 1);
    QVERIFY(f.prompter.texts(QStringLiteral("error"))[0].contains(QLatin1String("not a database")));
    QCOMPARE(bad.size(), 2048); // the file is left as it was
    // Without settings the window still comes up, so the user sees what happened.
    f.comeUp();
    QVERIFY(form.isVisible());
}

void TestMainForm::readOnlyDatabaseStillShows_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("says");
    QTest::newRow("read-only file") << false << "il file dell'archivio";
    QTest::newRow("read-only folder") << true << "la cartella";
}

// Seeds a future appointment and a past auto-delete row, then makes the archive file or its folder
// immutable. Start-up must show no prompts and must not clean anything, so both rows stay listed.
// A confirmed delete of the first row must fail with one error naming the file or the folder, and
// the row count must still be 2 after a refresh.
void TestMainForm::readOnlyDatabaseStillShows()
{
    QFETCH(bool, folder);
    QFETCH(QString, says);
    MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        addOneShot(db, QDate(2026, 12, 20), QStringLiteral("Dentista"));
        // Past and marked for auto-delete: the start-up clean-up would delete it.
        db.insert(QStringLiteral("VNarc66"),
            { { QStringLiteral("id"), QStringLiteral("Via") },
                { QStringLiteral("flag"), QStringLiteral("O") },
                { QStringLiteral("dayofweek"), QStringLiteral("X") },
                { QStringLiteral("datefull"), QDate(2026, 12, 1) } });
    });
    test::Immutable locked(folder ? f.workingFolder() : f.workingFolder() + QStringLiteral("vmarc.abs"));
    // Setting the immutable attribute may need privileges the test lacks, so the test is skipped
    // rather than failed.
    if (!locked.ok())
        QSKIP("the immutable attribute cannot be set here");
    TMainForm &form = f.start();
    f.comeUp();
    QVERIFY2(f.prompter.shown.empty(), qPrintable(f.prompter.texts().join(QLatin1Char('\n'))));
    agenda::AppointmentListPage *page = form.listPage(0);
    QCOMPARE(page->model().rowCount(), 2); // read on, nothing cleaned
    QVERIFY(form.settings().isLoaded());

    page->selectRow(0);
    // The single true answer confirms the delete question, so the failure comes from the write and
    // not from a refusal.
    f.prompter.answers = { true };
    QTest::mouseClick(page->deleteButton, Qt::LeftButton);
    const QStringList errors = f.prompter.texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("Non posso salvare le modifiche: ") + says),
        qPrintable(errors.first()));
    QCOMPARE(errors.first().contains(QLatin1String("cartella")), folder);
    page->refresh();
    QCOMPARE(page->model().rowCount(), 2);
}

// Monthly appointment on day 20, listed on page 2. The archive is overwritten with plain text
// while the form runs; the next read must give exactly one error and empty lists, with an
// "Archivio non disponibile" message in the panel. Further keystrokes and the today page add no
// error. Writing the saved bytes back and pressing "Aggiorna tutto" must reopen the archive,
// refill the list and clear the panel.
void TestMainForm::unreadableDatabaseReportedOnce()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        addOneShot(db, QDate(2026, 12, 20), QStringLiteral("Dentista"));
        db.exec(QStringLiteral("UPDATE VNarc66 SET flag = 'M', dayofmonth = 20"));
    });
    TMainForm &form = f.start();
    f.comeUp();
    QVERIFY(f.prompter.shown.empty());
    agenda::AppointmentListPage *page = form.listPage(2);
    QCOMPARE(page->model().rowCount(), 1);

    // The file is damaged under the running program.
    const QString file = f.workingFolder() + QStringLiteral("vmarc.abs");
    QFile data(file);
    QVERIFY(data.open(QIODevice::ReadWrite));
    // The original bytes are kept so the archive can be restored later in the same test.
    const QByteArray good = data.readAll();
    data.resize(0);
    data.write(QByteArray("questo non è più un archivio\n").repeated(200));
    data.close();

    auto *find = form.findChild<QLineEdit *>(QStringLiteral("Edit_Find_Mese"));
    // Typing into the month search field forces a read of the now-damaged file.
    QTest::keyClicks(find, QStringLiteral("Den"));
    QStringList errors = f.prompter.texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(QStringLiteral("Non riesco a leggere l'archivio \"")
                 + QDir::toNativeSeparators(file) + QStringLiteral("\".\rRisposta del database: ")),
        qPrintable(errors.first()));
    QCOMPARE(page->model().rowCount(), 0);
    auto *panel = form.findChild<QLabel *>(QStringLiteral("Panel_MEssaggio"));
    QVERIFY2(
        panel->text().startsWith(QStringLiteral("Archivio non disponibile: ")), qPrintable(panel->text()));
    // Every further keystroke and page stays quiet and empty.
    QTest::keyClicks(find, QStringLiteral("tista"));
    form.SpeedButtonTodayClick();
    QCOMPARE(f.prompter.texts(QStringLiteral("error")).size(), 1);
    QCOMPARE(form.todayPage()->model().rowCount(), 0);

    // Put back in order, "Aggiorna tutto" opens it again.
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write(good);
    data.close();
    form.SpeedButtonAggiornaTuttoClick();
    find->clear();
    QCOMPARE(page->model().rowCount(), 1);
    QCOMPARE(panel->text(), QString());
    // Still one error: reopening the archive raises no new report.
    QCOMPARE(f.prompter.texts(QStringLiteral("error")).size(), 1);
}

// The program folder gets a 130-character segment. The surplus shown to the user is the length of
// that path plus "vellarcs/marioArc" (17 characters) minus 127. For example, a program folder of n
// characters gives n + 131 + 17 − 127 = n + 21. The form must terminate in its constructor with
// one warning and must not create the folder.
void TestMainForm::programFolderTooDeep()
{
    MainFormFixture f;
    const QString deep = f.programFolder() + QString(130, QLatin1Char('d')) + QLatin1Char('/');
    Services services = f.services();
    services.programFolder = deep;
    // Built directly from services, without start(), so the overridden program folder is used.
    TMainForm form(services);
    QVERIFY(form.isTerminated());
    QCOMPARE(f.prompter.texts(QStringLiteral("warning")).size(), 1);
    const int surplus = int(QString(deep + QStringLiteral("vellarcs/marioArc")).size()) - 127;
    QVERIFY(f.prompter.texts(QStringLiteral("warning"))[0].endsWith(
        QStringLiteral("Devi installarmi in un altro più corto di almeno %1 caratteri.").arg(surplus)));
    QVERIFY(!QFileInfo::exists(deep));
}

// Empty old-style .DB files in the working folder plus a BDE folder beside the program make the
// migration notice appear at start. Ticking the stop box and pressing SpeedButton3 stores
// migrationinfo as 0 and hides the notice button.
void TestMainForm::migrationNotice()
{
    MainFormFixture f;
    QDir().mkpath(f.workingFolder());
    for (const char *n : {"VNarc66.DB", "VNcon63.DB", "VNtod63.DB", "VNset63.DB"}) {
        QFile marker(f.workingFolder() + QString::fromLatin1(n));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(f.programFolder() + QStringLiteral("BDE"));
    f.onModal = [](QDialog &dialog) {
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxStopInfo"))->setChecked(true);
        dialog.findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click();
        return dialog.result();
    };
    TMainForm &form = f.start();
    f.comeUp();
    QCOMPARE(f.modalShown, 1);
    QCOMPARE(form.database().scalar(QStringLiteral("SELECT migrationinfo FROM VNset63")).toInt(), 0);
    QVERIFY(form.findChild<QToolButton *>(QStringLiteral("SpeedButtonMigrationInfo"))->isHidden());

    // Left with Esc: nothing is stored.
    f.onModal = {};
    form.SpeedButtonMigrationInfoClick();
    QCOMPARE(f.modalShown, 2);
    QCOMPARE(form.database().scalar(QStringLiteral("SELECT migrationinfo FROM VNset63")).toInt(), 0);
}

void TestMainForm::restoreStoresNoMigrationNotice()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &db) { db.update(QStringLiteral("VNset63"), {{QStringLiteral("migrationinfo"), true}}); });
    QFile::copy(f.workingFolder() + QStringLiteral("vmarc.abs"), f.workingFolder() + QStringLiteral("restore.abs"));
    TMainForm &form = f.start();
    QVERIFY(!form.restoreMarker());
    f.comeUp();
    QCOMPARE(f.modalShown, 0);
    QCOMPARE(form.database().scalar(QStringLiteral("SELECT migrationinfo FROM VNset63")).toInt(), 0);
    QCOMPARE(QDir(f.workingFolder()).entryList({QStringLiteral("vmarc-*.abs")}),
             QStringList{QStringLiteral("vmarc-2026-12-11-10-00-00.abs")});
}

// With a redirection written into the default working folder, the form uses the shared folder
// (with a trailing '/') and creates the archive only there. The "Aggiorna tutto" button is shown
// in this case.
void TestMainForm::redirectedFolder()
{
    MainFormFixture f;
    const QString shared = f.dir.filePath(QStringLiteral("condivisa"));
    QDir().mkpath(shared);
    QVERIFY(writeRedirection(f.workingFolder(), shared));
    TMainForm &form = f.start();
    QCOMPARE(form.workingFolder(), shared + QLatin1Char('/'));
    QVERIFY(QFileInfo::exists(shared + QStringLiteral("/vmarc.abs")));
    QVERIFY(!QFileInfo::exists(f.workingFolder() + QStringLiteral("vmarc.abs")));
    f.comeUp();
    QVERIFY(!form.findChild<QToolButton *>(QStringLiteral("SpeedButtonAggiornaTutto"))->isHidden());
}

void TestMainForm::aboutBox()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    // Clears the first-start report so only the about box is counted.
    f.prompter.clear();
    form.findChild<QToolButton *>(QStringLiteral("SpeedButtonAbout"))->click();
    QCOMPARE(f.prompter.shown.size(), size_t(1));
    QCOMPARE(f.prompter.shown[0].kind, QStringLiteral("information"));
    QCOMPARE(f.prompter.shown[0].caption, QStringLiteral("Info su Vellamora"));
    QVERIFY(f.prompter.shown[0].text.endsWith(f.workingFolder()));
}

// With "ampm" set, the clock format gets an am/pm suffix, so 15:04:05 is expected to read 03:04:05
// pm after one timer tick.
void TestMainForm::titleClock()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &db) { db.update(QStringLiteral("VNset63"), {{QStringLiteral("ampm"), true}}); });
    f.clock.set(QDateTime(QDate(2026, 12, 11), QTime(15, 4, 5)));
    TMainForm &form = f.start();
    QCOMPARE(form.clockFormat(), QStringLiteral("dddd d mmmm yyyy - hh:mm:ss am/pm"));
    form.TimerOrologioTimer();
    auto *clockLabel = form.findChild<QLabel *>(QStringLiteral("panel_credit"));
    // Offscreen windows are never active, so the label reads the caption.
    QCOMPARE(clockLabel->text(), form.isActiveWindow() ? QStringLiteral("venerdì 11 dicembre 2026 - 03:04:05 pm")
                                                       : QStringLiteral("Vellamora"));
}
