/*
 * Drives the main window's archive controls through MainFormFixture. Each test starts a fresh
 * window on its own temporary folder and scripts the prompter's answers and the file chooser's
 * paths. It clicks controls found by object name, then checks the prompts, the files on disk and
 * the window's open database. The helpers seed one-shot and yearly rows into VNarc66 before start
 * and run one-value counts. The archive-dialog tests make their checks inside onModal, because the
 * dialog is shown through the modal hook and must be examined while it is up.
 */
#include "tests.h"

#include "MainFormFixture.h"
#include "agenda/AppointmentListModel.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/TArcShotForm.h"
#include "common/WorkingFolder.h"
#include "store/Database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QMouseEvent>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using vellamora::test::MainFormFixture;

namespace {

// Searches the whole child tree of parent. qFatal aborts the run when the name is missing, so a
// renamed control fails at once instead of returning null.
template<typename T> T *child(QObject &parent, const char *name)
{
    T *w = parent.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, which never equals the non-empty
    // contents compared against it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Missing parent folders are created first, so a target inside a new folder can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncate makes the file hold exactly bytes even where a longer file stood.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One-shot appointments on the given dates (and a yearly one, which the archive never takes).
void addOneShots(MainFormFixture &f, const QList<QDate> &dates)
{
    // The rows go in before start, so they already exist when the window opens the working
    // database.
    f.prepareDatabase([&](Database &db) {
        // Each date gives a row with flag 'O', blank times, flagfatto 'N' and an id such as
        // 'giornaliero 2026-12-11'.
        for (const QDate &d : dates)
            db.exec(QStringLiteral("INSERT INTO VNarc66 (id, flag, datefull, orario, orario2, flagfatto) "
                                   "VALUES (:id, 'O', :d, '  :  ', '  :  ', 'N')"),
                { { QStringLiteral("id"), QString(QStringLiteral("giornaliero ") + d.toString(Qt::ISODate)) },
                    { QStringLiteral("d"), d } });
        // The yearly row has flag 'Y', and archiveDialog counts it to see the archive left it in
        // place.
        db.exec(QStringLiteral("INSERT INTO VNarc66 (id, flag, datefull, data, orario, orario2) "
                               "VALUES ('annuale', 'Y', '2026-03-01', '01/03', '  :  ', '  :  ')"));
    });
}

int count(TMainForm &form, const char *sql)
{
    // Queries the window's own open connection, so it sees the window's writes directly.
    return form.database().scalar(QString::fromLatin1(sql)).toInt();
}

} // namespace

// ---------------------------------------------------------------- working folder

void TestArchives::changeFolder_data()
{
    QTest::addColumn<int>("length"); // of the chosen folder's path; 0: the dialog is cancelled
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("warning");
    // 125 characters is accepted; at 126 the warning asks for a path at least 1 character shorter.
    QTest::newRow("125 characters") << 125 << false << "";
    QTest::newRow("126 characters") << 126 << false << "Ritenta con uno più corto di almeno 1 caratteri.";
    QTest::newRow("cancelled") << 0 << false << "";
    // This row uses a 90-character folder and then makes it unwritable.
    QTest::newRow("read-only folder") << 90 << true << "è di sola lettura o il disco è pieno";
}

void TestArchives::changeFolder()
{
    QFETCH(int, length);
    QFETCH(bool, readOnly);
    QFETCH(QString, warning);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    f.prompter.clear();
    QString folder;
    if (length > 0) {
        folder = f.dir.path() + QLatin1Char('/');
        // Pads with 'd' to exactly length: a 40-character temporary path plus '/' is 41, so 84 d's
        // give 125.
        folder += QString(length - folder.size(), QLatin1Char('d'));
        QDir().mkpath(folder);
        QCOMPARE(folder.size(), length);
    }
    std::unique_ptr<test::Immutable> lock;
    if (readOnly) {
        // Immutable keeps the folder unwritable while it lives; where the attribute cannot be set,
        // the row is skipped, not failed.
        lock = std::make_unique<test::Immutable>(folder);
        if (!lock->ok())
            QSKIP("the immutable attribute cannot be set here");
    }
    // nullopt gives the cancelled row an empty choice from the chooser.
    f.files.paths.push_back(length > 0 ? std::optional<QString>(folder) : std::nullopt);
    // SpeedButton_unico is the button the later test calls "Cambia".
    child<QToolButton>(form, "SpeedButton_unico")->click();

    // The notice must be the first prompt, shown before the browser.
    QCOMPARE(f.prompter.shown.front().text,
        QStringLiteral("Se nella nuova cartella di lavoro che sceglierai\ntroverò degli archivi validi, li "
                       "userò.\nAltrimenti ne creerò di nuovi."));
    // Without Net.txt the folder browser starts on the desktop.
    QCOMPARE(f.files.requests.back().kind, QStringLiteral("folder"));
    QCOMPARE(f.files.requests.back().caption, QStringLiteral("     "));
    QCOMPARE(f.files.requests.back().start, f.shell.desktop);
    // The choice is checked in the redirection file of the default working folder, not in the
    // chosen one.
    const QString netFile = redirectionFile(form.defaultWorkingFolder());
    // Only the 125-character row is both chosen and free of warnings; it alone ends the window.
    const bool accepted = length > 0 && warning.isEmpty();
    QCOMPARE(form.isTerminated(), accepted);
    if (accepted) {
        // The chosen path in UTF-8 followed by CRLF.
        QCOMPARE(readFile(netFile), folder.toUtf8() + "\r\n");
        QCOMPARE(f.prompter.texts(QStringLiteral("information")).last(),
            QStringLiteral("Dovrai riavviarmi manualmente!"));
    } else {
        QVERIFY(!QFileInfo::exists(netFile));
    }
    if (!warning.isEmpty()) {
        const QStringList warnings = f.prompter.texts(QStringLiteral("warning"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
        // Only the too-long row checks the message's opening, which quotes the whole chosen path.
        if (length == 126)
            QVERIFY(warnings.first().startsWith(
                QStringLiteral("Il percorso che hai scelto è troppo lungo:\r\n") + folder));
    }
}

void TestArchives::backToDefaultFolder_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestArchives::backToDefaultFolder()
{
    QFETCH(bool, yes);
    MainFormFixture f;
    const QString shared = f.dir.filePath(QStringLiteral("condivisa"));
    QDir().mkpath(shared);
    // Redirecting before start makes the window open on the shared folder.
    writeRedirection(f.workingFolder(), shared);
    TMainForm &form = f.start();
    f.comeUp();
    // Redirected: "Auto" and refresh all are offered, the label shows the shared folder.
    QVERIFY(child<QToolButton>(form, "SpeedButton_Multi")->isEnabled());
    QVERIFY(!child<QToolButton>(form, "SpeedButtonAggiornaTutto")->isHidden());
    QCOMPARE(child<QLabel>(form, "Label_Archives_Folder")->text(),
        QDir::toNativeSeparators(shared + QLatin1Char('/')));
    f.shell.opened.clear();
    // A double click on the folder label must ask the shell to open the shared folder.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(child<QLabel>(form, "Label_Archives_Folder"), &click);
    QCOMPARE(f.shell.opened, QStringList { QDir::toNativeSeparators(shared + QLatin1Char('/')) });

    // "Cambia" now starts the folder browser at the parent of the working folder.
    f.files.paths.push_back(std::nullopt);
    child<QToolButton>(form, "SpeedButton_unico")->click();
    // absolutePath on both sides keeps a trailing slash or the separator style from mattering.
    QCOMPARE(QDir(f.files.requests.back().start).absolutePath(), QDir(f.dir.path()).absolutePath());

    f.prompter.clear();
    // The answer to the question that SpeedButton_Multi asks.
    f.prompter.answers.push_back(yes);
    child<QToolButton>(form, "SpeedButton_Multi")->click();
    QCOMPARE(f.prompter.shown.front().text,
        QStringLiteral("Vuoi tornare a lavorare nella cartella di base del tuo profilo?"));
    // Yes deletes the redirection file and ends the window; No leaves both as they were.
    QCOMPARE(QFileInfo::exists(redirectionFile(f.workingFolder())), !yes);
    QCOMPARE(form.isTerminated(), yes);
    if (yes)
        QCOMPARE(f.prompter.texts(QStringLiteral("information")),
            QStringList { QStringLiteral("Dovrai riavviarmi manualmente!") });
}

void TestArchives::missingFolderComesBackLater()
{
    MainFormFixture f;
    const QString shared = f.dir.filePath(QStringLiteral("rete"));
    // The shared folder is named but not created, so the first start cannot find it.
    writeRedirection(f.workingFolder(), shared);
    f.prompter.answers.push_back(true); // keep looking for it
    {
        TMainForm &form = f.start();
        f.comeUp();
        QVERIFY(
            f.prompter.texts(QStringLiteral("question"))
                .first()
                .startsWith(QStringLiteral(
                                "Dato che non ho trovato la nuova cartella di lavoro che mi hai assegnato (")
                    + shared));
        // While it waits, the window works in the default working folder.
        QCOMPARE(form.workingFolder(), f.workingFolder());
        // The page shows the default folder, says what is awaited and offers to give it up.
        auto *label = child<QLabel>(form, "Label_Archives_Folder");
        QCOMPARE(label->text(), QDir::toNativeSeparators(f.workingFolder()));
        QVERIFY(label->toolTip().contains(QStringLiteral("Net.txt")));
        QVERIFY(child<QToolButton>(form, "SpeedButton_Multi")->isEnabled());
        QVERIFY(child<QToolButton>(form, "SpeedButtonAggiornaTutto")->isHidden());
    }
    // Destroys the first window so the second start builds a new one.
    f.form.reset();
    // The folder is back at the next start: it is used without a question.
    QDir().mkpath(shared);
    f.prompter.clear();
    TMainForm &form = f.start();
    f.comeUp();
    QVERIFY(f.prompter.texts(QStringLiteral("question")).isEmpty());
    // Working folder paths carry a trailing slash.
    QCOMPARE(form.workingFolder(), shared + QLatin1Char('/'));
    // The database vmarc.abs is created in the shared folder on that start.
    QVERIFY(QFileInfo::exists(shared + QStringLiteral("/vmarc.abs")));
    QVERIFY(!child<QToolButton>(form, "SpeedButtonAggiornaTutto")->isHidden());
}

// ---------------------------------------------------------------- backup and restore

void TestArchives::backup_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("new file") << "new";
    QTest::newRow("name without extension") << "bare";
    QTest::newRow("existing file, overwrite") << "overwrite";
    QTest::newRow("existing file, keep it") << "keep";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("read-only folder") << "readonly";
    // Here the target chosen is the database file the window has open.
    QTest::newRow("the database in use") << "itself";
}

void TestArchives::backup()
{
    QFETCH(QString, situation);
    MainFormFixture f;
    // One one-shot row dated today by FakeClock, so the copy can be recognised.
    addOneShots(f, { QDate(2026, 12, 11) });
    TMainForm &form = f.start();
    f.comeUp();
    f.prompter.clear();
    const QString folder = f.dir.filePath(QStringLiteral("chiavetta"));
    QDir().mkpath(folder);
    QString target = folder + QStringLiteral("/copia.abs");
    // Existing targets get plain text, so afterwards it is clear whether they were overwritten.
    if (situation == QLatin1String("overwrite") || situation == QLatin1String("keep")
        || situation == QLatin1String("readonly"))
        writeFile(target, "backup di ieri");
    std::unique_ptr<test::Immutable> lock;
    if (situation == QLatin1String("readonly")) {
        lock = std::make_unique<test::Immutable>(folder);
        if (!lock->ok())
            QSKIP("the immutable attribute cannot be set here");
    }
    // Swaps the target for the open database's own file path.
    if (situation == QLatin1String("itself"))
        target = form.database().filePath();
    // false answers No to the overwrite question.
    if (situation == QLatin1String("keep"))
        f.prompter.answers.push_back(false);
    // cancel offers nothing, bare offers the path without .abs, and the other rows offer target.
    f.files.paths.push_back(situation == QLatin1String("cancel") ? std::nullopt
            : situation == QLatin1String("bare") ? std::optional<QString>(folder + QStringLiteral("/copia"))
                                                 : std::optional<QString>(target));
    child<QToolButton>(form, "SpeedButtonExport")->click();
    // Ends the immutable attribute as soon as the click is done, before the checks.
    lock.reset();

    const auto &request = f.files.requests.back();
    QCOMPARE(request.kind, QStringLiteral("save"));
    // The suggested name is built from FakeClock's time: 11 December 2026 at 10:00:00 gives
    // vmarc-2026-12-11-10-00-00.abs, in the desktop folder.
    QCOMPARE(request.start, f.shell.desktop + QStringLiteral("/vmarc-2026-12-11-10-00-00.abs"));
    QCOMPARE(request.filter, QStringLiteral("Backup archivi di Vellamora (*.abs)"));
    const bool existing = situation == QLatin1String("overwrite") || situation == QLatin1String("keep")
        || situation == QLatin1String("readonly");
    // The question names the file only, not its folder; rows without an existing file see none.
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        existing ? QStringList { QStringLiteral("Sovrascrivere \"copia.abs\"?") } : QStringList());
    // bare is read back from target, copia.abs, so the window must have added the .abs extension.
    const bool written = situation == QLatin1String("new") || situation == QLatin1String("bare")
        || situation == QLatin1String("overwrite");
    if (written) {
        Database copy;
        copy.open(target, Database::Access::ReadOnly);
        QCOMPARE(copy.scalar(QStringLiteral("SELECT id FROM VNarc66 WHERE flag = 'O'")).toString(),
            QStringLiteral("giornaliero 2026-12-11"));
        QVERIFY(f.prompter.texts(QStringLiteral("warning")).isEmpty());
    } else if (situation != QLatin1String("itself") && situation != QLatin1String("cancel")) {
        QCOMPARE(readFile(target), QByteArray("backup di ieri"));
    }
    // Both failing rows give exactly one warning that names the target with native separators.
    if (situation == QLatin1String("readonly") || situation == QLatin1String("itself")) {
        const QStringList warnings = f.prompter.texts(QStringLiteral("warning"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QDir::toNativeSeparators(target)), qPrintable(warnings.first()));
    }
    // The database in use is open, whole and takes writes.
    QVERIFY(form.database().isOpen());
    // Still one one-shot row, and the insert must raise no error report, which checks that writes
    // still work.
    QCOMPARE(count(form, "SELECT count(*) FROM VNarc66 WHERE flag = 'O'"), 1);
    form.database().exec(QStringLiteral("INSERT INTO VNarc66 (id, flag) VALUES ('dopo', 'O')"));
    QVERIFY(!form.isTerminated());
    QVERIFY(f.prompter.texts(QStringLiteral("error")).isEmpty());
}

void TestArchives::restore_data()
{
    QTest::addColumn<QString>("chosen");
    // The backup is given the opposite autostart value, so the check after the restore tells which
    // value won.
    QTest::addColumn<bool>("autostart");
    QTest::newRow("backup, start entry on") << "backup" << true;
    QTest::newRow("backup, start entry off") << "backup" << false;
    QTest::newRow("text file") << "text" << false;
    QTest::newRow("cancelled") << "cancel" << false;
}

void TestArchives::restore()
{
    QFETCH(QString, chosen);
    QFETCH(bool, autostart);
    MainFormFixture f;
    addOneShots(f, { QDate(2026, 12, 11) });
    // The backup sits in the desktop folder, named in the window's own backup pattern.
    const QString source = f.dir.filePath(QStringLiteral("Desktop/vmarc-2026-01-01-09-00-00.abs"));
    QDir().mkpath(QFileInfo(source).absolutePath());
    {
        Database db;
        db.open(f.workingFolder() + QStringLiteral("vmarc.abs"));
        // A compact copy of the seeded working database, with every id renamed to 'dal backup' so
        // restored rows can be told apart.
        db.compactCopyTo(source);
        Database copy;
        copy.open(source);
        copy.exec(QStringLiteral("UPDATE VNarc66 SET id = 'dal backup'"));
        copy.exec(QStringLiteral("UPDATE VNset63 SET autostart = :a"),
            { { QStringLiteral("a"), autostart ? QStringLiteral("N") : QStringLiteral("Y") } });
    }
    // The text row replaces the same path with plain text, so only the content differs.
    if (chosen == QLatin1String("text"))
        writeFile(source, "non sono un archivio\n");
    TMainForm &form = f.start();
    f.comeUp();
    // Clicking the checkbox gives the 'start entry on' row its setting in the running window.
    if (autostart)
        child<QCheckBox>(form, "CheckBox_Autostart")->click();
    f.prompter.clear();
    f.files.paths.push_back(
        chosen == QLatin1String("cancel") ? std::nullopt : std::optional<QString>(source));
    child<QToolButton>(form, "SpeedButtonImport")->click();

    QCOMPARE(f.prompter.shown.front().text,
        QStringLiteral("L'archivio che stai per ripristinare sostituirà quello in uso."));
    QCOMPARE(f.files.requests.back().kind, QStringLiteral("open"));
    QCOMPARE(f.files.requests.back().start, f.shell.desktop);
    QCOMPARE(f.files.requests.back().filter, QStringLiteral("Backup archivi di Vellamora (*.abs)"));
    // A chosen backup is queued as restore.abs in the working folder instead of replacing the open
    // database at once.
    const QString pending = f.workingFolder() + QStringLiteral("restore.abs");
    if (chosen == QLatin1String("backup")) {
        QCOMPARE(f.prompter.shown.back().text,
            QStringLiteral(
                " La procedura d'importazione archivi è stata completata!\r Dovrai riavviarmi manualmente!"));
        QVERIFY(form.isTerminated());
        Database queued;
        queued.open(pending, Database::Access::ReadOnly);
        // The queued file carries the running window's autostart value, not the opposite one
        // stored in the backup.
        QCOMPARE(queued.scalar(QStringLiteral("SELECT autostart FROM VNset63")).toString(),
            autostart ? QStringLiteral("Y") : QStringLiteral("N"));
        queued.close();
        // The database in use is still the same until the next start swaps the backup in.
        QCOMPARE(count(form, "SELECT count(*) FROM VNarc66 WHERE id = 'dal backup'"), 0);
        f.form.reset();
        f.prompter.clear();
        TMainForm &again = f.start();
        f.comeUp();
        // Two rows: the one-shot and the yearly one, both renamed by the UPDATE.
        QCOMPARE(count(again, "SELECT count(*) FROM VNarc66 WHERE id = 'dal backup'"), 2);
        // The next start uses the queued file up and removes it.
        QVERIFY(!QFileInfo::exists(pending));
        return;
    }
    QVERIFY(!form.isTerminated());
    QVERIFY(!QFileInfo::exists(pending));
    if (chosen == QLatin1String("text")) {
        QCOMPARE(f.prompter.texts(QStringLiteral("warning")),
            QStringList {
                QStringLiteral("Il file \"vmarc-2026-01-01-09-00-00.abs\" non è un backup di Vellamora: "
                               "non è un archivio leggibile (file is not a database).\rL'archivio in uso "
                               "non è stato toccato.") });
    } else {
        // A cancelled restore shows only the opening notice.
        QCOMPARE(f.prompter.shown.size(), size_t(1));
    }
}

// ---------------------------------------------------------------- archive dialog

void TestArchives::archiveDialog()
{
    MainFormFixture f;
    // Four one-shot dates plus the yearly row.
    addOneShots(f, { QDate(2026, 1, 5), QDate(2026, 3, 10), QDate(2026, 3, 20), QDate(2026, 12, 11) });
    TMainForm &form = f.start();
    f.comeUp();
    f.prompter.clear();
    agenda::AppointmentListPage *shots = form.listPage(0);
    QCOMPARE(shots->model().rowCount(), 4);
    int shown = 0;
    // Runs inside onModal, because the dialog can only be examined while it is shown.
    const auto check = [&](agenda::TArcShotForm &d) {
        QCOMPARE(child<QLabel>(d, "LabelTitolo")->text(), QStringLiteral("Deposito impegni giornalieri"));
        QVERIFY(child<QPlainTextEdit>(d, "MemoSuggerimento")->isReadOnly());
        QVERIFY(
            child<QPlainTextEdit>(d, "MemoSuggerimento")
                ->toPlainText()
                .startsWith(QStringLiteral("Migliora le mie prestazioni diminuendo il mio carico di lavoro! "
                                           "Seleziona un arco di tempo tramite i 2 calendari sottostanti")));
        QCOMPARE(child<QGroupBox>(d, "GroupBox1")->title(), QStringLiteral("  Periodo da movimentare  "));
        // Dates: the oldest one-shot appointment and today; counts; an empty archive.
        QCOMPARE(d.DateTimePicker1->date(), QDate(2026, 1, 5));
        QCOMPARE(d.DateTimePicker2->date(), QDate(2026, 12, 11));
        QCOMPARE(d.Label_giornalieri->text(), QStringLiteral("4"));
        QCOMPARE(d.Label_Archiviati->text(), QStringLiteral("0"));
        QCOMPARE(d.Label_Totale->text(), QStringLiteral("Totale: 4"));
        QVERIFY(d.Btn_Deposita->isEnabled());
        QVERIFY(!d.Btn_Preleva->isEnabled());
        QVERIFY(!d.Btn_Preleva_Tutti->isEnabled());
        // The title colour is compared only when the theme uses its built-in square colours.
        const QColor inUse = form.themeFonts().squareBuiltinColours ? QColor(0xD2, 0xA6, 0xA6) : QColor();
        if (inUse.isValid())
            QCOMPARE(d.LabelTitoloGiornalieri->palette().color(QPalette::Window), inUse);

        // The later date first: the same whole days.
        d.DateTimePicker1->setDate(QDate(2026, 3, 20));
        d.DateTimePicker2->setDate(QDate(2026, 3, 10));
        // With the dates swapped, 10 to 20 March is still taken: two rows leave the one-shot list
        // (4 to 2) and enter the archive (0 to 2).
        d.Btn_DepositaClick();
        QCOMPARE(d.Label_giornalieri->text(), QStringLiteral("2"));
        QCOMPARE(d.Label_Archiviati->text(), QStringLiteral("2"));
        QCOMPARE(d.Label_Totale->text(), QStringLiteral("Totale: 4"));
        QVERIFY(d.Btn_Preleva->isEnabled());
        QCOMPARE(shots->model().rowCount(), 2); // the one-shot list was re-run
        // The yearly row is untouched by the move.
        QCOMPARE(count(form, "SELECT count(*) FROM VNarc66 WHERE flag = 'Y'"), 1);

        // "Preleva" of one day brings back that day only; "Preleva tutti" the rest.
        d.DateTimePicker1->setDate(QDate(2026, 3, 10));
        d.DateTimePicker2->setDate(QDate(2026, 3, 10));
        child<QPushButton>(d, "Btn_Preleva")->click();
        // Only 10 March comes back: the archive goes from 2 to 1 and the list from 2 to 3.
        QCOMPARE(d.Label_Archiviati->text(), QStringLiteral("1"));
        QCOMPARE(shots->model().rowCount(), 3);
        // Brings back the remaining archived day although the pickers still show 10 March.
        child<QPushButton>(d, "Btn_Preleva_Tutti")->click();
        QCOMPARE(d.Label_Archiviati->text(), QStringLiteral("0"));
        QVERIFY(!d.Btn_Preleva_Tutti->isEnabled());
        QCOMPARE(shots->model().rowCount(), 4);

        child<QToolButton>(d, "SpeedButtonSpiegazioneImpegno")->click();
        QCOMPARE(f.prompter.texts(QStringLiteral("plain")),
            QStringList { QStringLiteral("Questo modulo permette di velocizzare il programma archiviando "
                                         "alcuni impegni giornalieri.") });
        // Focus colours of the pickers: the page colour while entered, white after.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(d.DateTimePicker1, &in);
        QCOMPARE(d.DateTimePicker1->palette().color(QPalette::Base), form.currentPageColour());
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(d.DateTimePicker1, &out);
        QCOMPARE(d.DateTimePicker1->palette().color(QPalette::Base), QColor(Qt::white));
        // Return ends the dialog; the hook then hands back dialog.result().
        QTest::keyClick(&d, Qt::Key_Return);
    };
    f.onModal = [&](QDialog &dialog) {
        ++shown;
        check(dynamic_cast<agenda::TArcShotForm &>(dialog));
        return dialog.result();
    };
    child<QToolButton>(form, "SpeedButtonArchivio")->click();
    // A failed QCOMPARE inside the lambda only returns from the lambda, so the test stops here
    // itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shown, 1);
    QVERIFY(f.prompter.texts(QStringLiteral("error")).isEmpty());
    // Leaving the dialog with Esc.
    f.onModal = [&](QDialog &dialog) {
        // Shown first so the Esc key reaches a visible dialog; -1 marks a dialog that Esc left
        // open.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.isVisible() ? -1 : dialog.result();
    };
    form.openArchiveDialog();
    // Counts both openings through the fixture's modal hook.
    QCOMPARE(f.modalShown, 2);
}

void TestArchives::archiveDialogTakesThePeriodFilter()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    agenda::AppointmentListPage *shots = form.listPage(0);
    // A period filter on the one-shot list; the dialog should take these dates instead of the
    // oldest row and today.
    shots->periodFrom->setDate(QDate(2025, 2, 1));
    shots->periodTo->setDate(QDate(2025, 4, 30));
    shots->periodBox->setChecked(true);
    QDate first, second;
    bool depositEnabled = true;
    f.onModal = [&](QDialog &dialog) {
        auto &d = dynamic_cast<agenda::TArcShotForm &>(dialog);
        first = d.DateTimePicker1->date();
        second = d.DateTimePicker2->date();
        depositEnabled = d.Btn_Deposita->isEnabled(); // no one-shot appointment at all
        // Returns without pressing anything, so nothing is archived.
        return 0;
    };
    // Calls the click handler directly instead of clicking the button.
    form.SpeedButtonArchivioClick();
    QCOMPARE(first, QDate(2025, 2, 1));
    QCOMPARE(second, QDate(2025, 4, 30));
    QVERIFY(!depositEnabled);
}

void TestArchives::archiveMoveFailureKeepsTheDialogOpen()
{
    MainFormFixture f;
    addOneShots(f, { QDate(2026, 3, 10), QDate(2026, 3, 11) });
    TMainForm &form = f.start();
    f.comeUp();
    f.prompter.clear();
    // The engine fails on the delete half-way through the move.
    QSqlQuery trigger(form.database().connection());
    QVERIFY(trigger.exec(QStringLiteral("CREATE TEMP TRIGGER fail_half_way BEFORE DELETE ON VNarc66 "
                                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")));
    // Releases the statement before the window uses the connection.
    trigger.finish();
    const auto check = [&](agenda::TArcShotForm &d, QDialog &dialog) {
        // Shown so the test can check that the failure does not close it.
        dialog.show();
        d.Btn_DepositaClick();
        const QStringList errors = f.prompter.texts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(QStringLiteral("disk is full")), qPrintable(errors.first()));
        // The dialog stays up and both counts keep their old values, 2 one-shot and 0 archived.
        QVERIFY(dialog.isVisible());
        QCOMPARE(d.Label_giornalieri->text(), QStringLiteral("2"));
        QCOMPARE(d.Label_Archiviati->text(), QStringLiteral("0"));
    };
    f.onModal = [&](QDialog &dialog) {
        check(dynamic_cast<agenda::TArcShotForm &>(dialog), dialog);
        // Hiding it ends the display before the hook returns.
        dialog.hide();
        return 0;
    };
    form.openArchiveDialog();
    if (QTest::currentTestFailed())
        return;
    // Both rows are still one-shot and VNshot80 is empty, so the failed move left neither table
    // changed.
    QCOMPARE(count(form, "SELECT count(*) FROM VNarc66 WHERE flag = 'O'"), 2);
    QCOMPARE(count(form, "SELECT count(*) FROM VNshot80"), 0);
}
