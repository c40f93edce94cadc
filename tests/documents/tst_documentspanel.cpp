/*
 * Tests the documents panel: its starting controls and hints, the rule tying the two date pickers,
 * the save dialog and the files written, and how span and week documents move the agenda and then
 * put it back. Tests also cover store failures and lists returning to their first row. Most tests
 * build a PanelFixture whose host callbacks record each agenda refresh, and which can make a set
 * number of moves throw a StoreError. Dialog answers are scripted through f.files.paths and
 * f.files.types, where a nullopt entry or an empty list acts as a cancel.
 * realSaveDialogSwitchesExtension drives the real QFileDialog from a zero-delay timer, and
 * inTheWindow runs the panel inside the main form.
 */
#include "DocumentsFixture.h"
#include "MainFormFixture.h"
#include "tests.h"

#include "agenda/SideCalendar.h"
#include "agenda/TodayPage.h"
#include "platform/DialogFileChooser.h"
#include "reports/DocumentsPanel.h"
#include "store/StoreError.h"
#include "support/TestDoubles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::reports;
using test::monday;

namespace {

// Fixed date returned by host.today; both date pickers start on it, and the to-do preset and title
// are built from it.
const QDate kToday(2026, 12, 11);

// The panel over a stand-in of the window: the agenda's date and suspended switch, what
// the lists show, and a record of what the panel asked of them.
struct PanelFixture
{
    test::DocumentsDatabase data;
    // Records every message by kind ("plain", "error"); tests read them back through texts() and
    // shown.
    test::ScriptedPrompter prompter;
    // Hands out one scripted path and type per dialog and records each request, suggested path and
    // opening type index.
    test::ScriptedFileChooser files;
    // Its desktop folder is where every suggested file name is placed, so path() resolves expected
    // names there.
    test::RecordingShell shell;
    // Wednesday of monday()'s week; tests expect the agenda to end here again after each document.
    QDate agendaDate = monday().addDays(2);
    bool suspended = false;
    QList<QDate> agendaMoves; // every date the agenda was shown on (refreshed)
    QList<bool> suspendedDuringMoves; // the switch at each of those refreshes
    // Returned by both contactFilter and contactGroup; a non-empty group changes the contacts
    // preset name and the title.
    QString group;
    // Each failing move is used up, so with 1 only the first move throws and the move back can
    // still succeed.
    int failingMoves = 0; // the next moves of the agenda that fail in the store
    int contactsFirst = 0;
    int toDoFirst = 0;
    // Declared last so it is destroyed first, before the fields its host lambdas capture through
    // this.
    std::unique_ptr<DocumentsPanel> panel;

    PanelFixture()
    {
        shell.desktop = data.dir.filePath(QStringLiteral("Scrivania"));
        QDir().mkpath(shell.desktop);
        // Every callback captures this, so the fixture must outlive the panel and must not be
        // moved after construction.
        DocumentsHost host;
        host.db = &data.db;
        host.regional = &test::italian();
        host.prompter = &prompter;
        host.files = &files;
        host.shell = &shell;
        host.today = [] { return kToday; };
        host.agendaDate = [this] { return agendaDate; };
        host.showAgendaDate = [this](const QDate &date) {
            // The throw comes before anything is recorded, so a failed move leaves agendaDate,
            // agendaMoves and suspendedDuringMoves untouched.
            if (failingMoves > 0) {
                --failingMoves;
                throw StoreError(QStringLiteral("disk I/O error"), StoreError::Kind::Read);
            }
            agendaDate = date;
            // The date and the switch are recorded together, so a test can check that the switch
            // was already set when the agenda was refreshed.
            agendaMoves << date;
            suspendedDuringMoves << suspended;
        };
        host.suspendedShown = [this] { return suspended; };
        host.setSuspendedShown = [this](bool on) { suspended = on; };
        // The pictures are returned as they are; the span document's day headings follow the first
        // one.
        host.shotPicture = [] { return QStringLiteral("d/m/yyyy"); };
        host.yearPicture = [] { return QStringLiteral("d mmmm"); };
        host.listFilter = [](AppointmentKind kind) {
            agenda::ListFilter f;
            f.kind = kind;
            return f;
        };
        host.contactFilter = [this] {
            contacts::ContactFilter f;
            f.group = group;
            return f;
        };
        host.contactGroup = [this] { return group; };
        host.toDoFilter = [] { return notes::ToDoFilter {}; };
        host.contactsToFirstRow = [this] { ++contactsFirst; };
        host.toDoToFirstRow = [this] { ++toDoFirst; };
        // Store errors reach the prompter as "error" texts, which is what storeFailures counts.
        host.storeError = [this](const StoreError &e) { prompter.errorReport(e.message()); };
        panel = std::make_unique<DocumentsPanel>(std::move(host), nullptr);
    }
    // Looks a control up by object name and returns null with a warning, so the log names a
    // missing control.
    template<typename T> T *control(const char *name)
    {
        auto *c = panel->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }
    QString path(const QString &name) const { return QDir(shell.desktop).filePath(name); }
};

// A file that cannot be opened reads as an empty array, so comparisons against a missing file fail
// instead of throwing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One row per check box: object name, caption and starting state; only the four G/A/M/S boxes and
// Lun to Sab start checked.
void TestDocumentsPanel::startValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    const std::tuple<const char *, const char *, bool> boxes[]
        = { { "CheckBox_G", "G", true }, { "CheckBox_Y", "A", true }, { "CheckBox_M", "M", true },
              { "CheckBox_W", "S", true }, { "CheckBox_IncludiLiberi", "Liberi", false },
              { "CheckBox_StampaNote", "Note", false }, { "CheckBox_Sospesi", "Sospesi", false },
              { "CheckBox_Svolti", "Svolti", false }, { "CheckBox_SvoltiGAMS", "Svolti", false },
              { "CheckBox_StampaNoteGAMS", "Note", false }, { "CheckBox_SospesiGAMS", "Sospesi", false },
              { "CheckBoxLun", "Lun", true }, { "CheckBoxMar", "Mar", true }, { "CheckBoxMer", "Mer", true },
              { "CheckBoxGio", "Gio", true }, { "CheckBoxVen", "Ven", true }, { "CheckBoxSab", "Sab", true },
              { "CheckBoxDom", "Dom", false }, { "CheckBox_StampaNoteWeek", "Note", false },
              { "CheckBoxSoc", "Società", false }, { "CheckBoxTel", "Tel.", false },
              { "CheckBoxCel", "Cellulare", false }, { "CheckBoxEmail", "E-mail", false },
              { "CheckBoxFax", "Fax", false }, { "CheckBoxWeb", "Web", false },
              { "CheckBoxIndirizzo", "Indirizzo", false }, { "CheckBoxGruppo", "Gruppo", false },
              { "CheckBoxNote", "Note", false }, { "CheckBoxSkype", "Skype", false },
              { "CheckBox_SvoltiToDo", "Svolti", false }, { "CheckBoxNoteTodo", "Note", false },
              { "CheckBox_Priorita", "Priorità", false }, { "CheckBox_percentuale", "Percentuale", false } };
    for (const auto &[name, caption, checked] : boxes)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << checked;
}

void TestDocumentsPanel::startValues()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    PanelFixture f;
    auto *box = f.panel->findChild<QCheckBox *>(name);
    QVERIFY(box);
    QCOMPARE(box->text(), caption);
    QCOMPARE(box->isChecked(), checked);
    // Once: the sub-pages, the pickers, the section list and the buttons.
    if (name != QStringLiteral("CheckBox_G"))
        return;
    // The first box's tooltip spells out the section its one-letter caption stands for.
    QCOMPARE(box->toolTip(), QStringLiteral("Giornalieri"));
    auto *pages = f.control<QTabWidget>("PageControlDocumenti");
    QVERIFY(pages);
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    // The five sub-pages, in tab order.
    QCOMPARE(titles,
        (QStringList { QStringLiteral("Impegni"), QStringLiteral("G A M S"), QStringLiteral("Settimana"),
            QStringLiteral("Contatti"), QStringLiteral("Lista") }));
    QCOMPARE(f.control<QDateEdit>("DateTimePickerPartenza")->date(), kToday);
    QCOMPARE(f.control<QDateEdit>("DateTimePickerArrivo")->date(), kToday);
    // The section list offers four entries, starting on "Giornalieri" and ending with
    // "Settimanali".
    auto *sections = f.control<QComboBox>("ComboBox_GAMS");
    QCOMPARE(sections->currentText(), QStringLiteral("Giornalieri"));
    QCOMPARE(sections->count(), 4);
    QCOMPARE(sections->itemText(3), QStringLiteral("Settimanali"));
    // All five generate buttons share one caption and one tooltip.
    for (const char *button :
        { "SpeedButton_SpecialToday", "SpeedButton7", "SpeedButton3", "SpeedButton6", "SpeedButton16" }) {
        QCOMPARE(f.control<QToolButton>(button)->text(), QStringLiteral("Genera documento"));
        QCOMPARE(f.control<QToolButton>(button)->toolTip(),
            QStringLiteral("Genera il documento e chiede dove salvarlo"));
    }
}

void TestDocumentsPanel::hintMessages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    // Each row pairs an information button with the one plain message it must show; the week text
    // holds a carriage return that breaks it in two.
    QTest::newRow("G A M S") << QStringLiteral("SpeedButton2")
                             << QStringLiteral(
                                    "Il documento elencherà gli impegni che sono visibili in questo momento "
                                    "nella sezione scelta.");
    QTest::newRow("Settimana") << QStringLiteral("SpeedButton1")
                               << QStringLiteral(
                                      "Il documento elencherà gli impegni della settimana che contiene\ril "
                                      "giorno selezionato nella sezione impegni raggruppati per giorno.");
    QTest::newRow("Contatti") << QStringLiteral("SpeedButtonMax")
                              << QStringLiteral(
                                     "Il documento elencherà i contatti che sono visibili in questo momento "
                                     "nella sezione contatti.");
    QTest::newRow("Lista") << QStringLiteral("SpeedButton13")
                           << QStringLiteral(
                                  "Il documento elencherà i compiti che sono visibili in questo momento "
                                  "nella sezione lista.");
}

void TestDocumentsPanel::hintMessages()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    PanelFixture f;
    f.panel->findChild<QToolButton *>(button)->click();
    // Exactly one plain message, so a click neither repeats the hint nor shows another one.
    QCOMPARE(f.prompter.texts(QStringLiteral("plain")), QStringList { message });
}

void TestDocumentsPanel::pickerRule_data()
{
    // Offsets are in days from kToday; with first 5 and last 2, the first date is pulled back to
    // the last, offset 2.
    QTest::addColumn<int>("first"); // days from today
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("byCalendar"); // closed by a click on the calendar, else by leaving it
    QTest::addColumn<int>("firstAfter");
    QTest::newRow("first after last: becomes the last") << 5 << 2 << false << 2;
    QTest::newRow("the same by the calendar") << 5 << 2 << true << 2;
    QTest::newRow("first before last: kept") << -3 << 2 << false << -3;
}

void TestDocumentsPanel::pickerRule()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, byCalendar);
    QFETCH(int, firstAfter);
    PanelFixture f;
    auto *from = f.control<QDateEdit>("DateTimePickerPartenza");
    auto *to = f.control<QDateEdit>("DateTimePickerArrivo");
    // The last date is set first, so the rule compares against its final value.
    to->setDate(kToday.addDays(last));
    from->setDate(kToday.addDays(first));
    QCOMPARE(from->date(), kToday.addDays(first)); // changing alone does not apply the rule
    // The rule must apply both when the calendar popup is clicked and when editing ends.
    if (byCalendar)
        Q_EMIT from->calendarWidget()->clicked(from->date());
    else
        Q_EMIT from->editingFinished();
    QCOMPARE(from->date(), kToday.addDays(firstAfter));
    // In every row the last date stays where it was set; only the first one moves.
    QCOMPARE(to->date(), kToday.addDays(last));
}

void TestDocumentsPanel::agendaRestoredAndSaveDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("preset"); // the file name the dialog suggests
    QTest::addColumn<QList<QDate>>("moves"); // the agenda dates shown, the last the restored one
    QTest::addColumn<QList<bool>>("suspendedAtMoves");
    // Span rows show the agenda on monday() with the suspended switch on, then put back Wednesday
    // with it off. Week rows move too but leave the switch off, and the one-kind row never moves
    // the agenda.
    const QDate wednesday = monday().addDays(2);
    QTest::newRow("span, cancelled") << QStringLiteral("SpeedButton_SpecialToday") << false
                                     << QStringLiteral("Impegni dal 7-12-2026 al 9-12-2026")
                                     << QList<QDate> { monday(), wednesday } << QList<bool> { true, false };
    QTest::newRow("span, saved") << QStringLiteral("SpeedButton_SpecialToday") << true
                                 << QStringLiteral("Impegni dal 7-12-2026 al 9-12-2026")
                                 << QList<QDate> { monday(), wednesday } << QList<bool> { true, false };
    QTest::newRow("week, cancelled") << QStringLiteral("SpeedButton3") << false
                                     << QStringLiteral("Impegni settimanali")
                                     << QList<QDate> { monday(), wednesday } << QList<bool> { false, false };
    QTest::newRow("week, saved") << QStringLiteral("SpeedButton3") << true
                                 << QStringLiteral("Impegni settimanali")
                                 << QList<QDate> { monday(), wednesday } << QList<bool> { false, false };
    QTest::newRow("one kind: the agenda untouched")
        << QStringLiteral("SpeedButton7") << true << QStringLiteral("Giornalieri") << QList<QDate> {}
        << QList<bool> {};
}

void TestDocumentsPanel::agendaRestoredAndSaveDialog()
{
    QFETCH(QString, button);
    QFETCH(bool, confirmed);
    QFETCH(QString, preset);
    QFETCH(QList<QDate>, moves);
    QFETCH(QList<bool>, suspendedAtMoves);
    PanelFixture f;
    // The span: Monday to Wednesday with suspended appointments, while the agenda shows
    // Wednesday without them.
    f.control<QDateEdit>("DateTimePickerArrivo")->setDate(monday().addDays(2));
    f.control<QDateEdit>("DateTimePickerPartenza")->setDate(monday());
    f.control<QCheckBox>("CheckBox_Sospesi")->setChecked(true);
    const QString path = f.path(QStringLiteral("documento"));
    // One scripted answer: the path when confirmed, otherwise nullopt, which cancels the dialog.
    f.files.paths = { confirmed ? std::optional<QString>(path) : std::nullopt };
    f.panel->findChild<QToolButton *>(button)->click();

    // The dialog is requested once even when cancelled, with RTF listed first.
    QCOMPARE(f.files.requests.size(), size_t(1));
    QCOMPARE(f.files.requests[0].caption, QStringLiteral("Genera documento"));
    QCOMPARE(f.files.requests[0].filter,
        QStringLiteral("Rich Text Format (RTF) (*.rtf);;File di testo (TXT) (*.txt)"));
    QCOMPARE(f.files.suggestions, QStringList { f.path(preset) });
    // Index 0, RTF, because no type has been chosen before.
    QCOMPARE(f.files.initialTypes, QList<int> { 0 });
    // The agenda is moved and put back whether the dialog was confirmed or cancelled.
    QCOMPARE(f.agendaMoves, moves);
    QCOMPARE(f.suspendedDuringMoves, suspendedAtMoves);
    QCOMPARE(f.agendaDate, monday().addDays(2));
    QVERIFY(!f.suspended);
    // Without an extension the file takes the chosen type's.
    QCOMPARE(QFile::exists(path + QStringLiteral(".rtf")), confirmed);
    // Only the name with the extension is written, never the bare one.
    QVERIFY(!QFile::exists(path));
    // Neither saving nor cancelling shows any message.
    QVERIFY(f.prompter.shown.empty());
    if (confirmed && button == QStringLiteral("SpeedButton_SpecialToday")) {
        // The suspended appointment is there: the document asked for it.
        const QStringList expected = { QStringLiteral("# IMPEGNI DAL 7-12-2026 AL 9-12-2026|c"), QString(),
            QString(), QStringLiteral("# 7/12/2026"), QStringLiteral("__.__ - __.__ Senza orario"),
            QStringLiteral("09:30 - 10:00 Dentista"), QString(), QStringLiteral("# 9/12/2026"),
            QStringLiteral("__.__ - __.__ Compleanno di Anna"),
            QStringLiteral("11:00 - 12:00 Riunione sospesa") };
        QCOMPARE(test::readByUnrtf(path + QStringLiteral(".rtf")), expected);
    }
}

void TestDocumentsPanel::typeSwitch()
{
    PanelFixture f;
    auto *generate = f.control<QToolButton>("SpeedButton16");
    // A single task, so the list document has one row.
    f.data.addTask(QStringLiteral("Comprare il caffè"), 5, 0, false);
    // TXT after nothing, RTF after TXT, TXT after RTF; the dialog opens on the type chosen last.
    const QString txt = f.path(QStringLiteral("a.txt"));
    const QString rtfAsTxt = f.path(QStringLiteral("b.txt")); // the type decides, not the name
    const QString rtf = f.path(QStringLiteral("c"));
    f.files.paths = { txt, rtfAsTxt, rtf };
    // Type indexes follow the filter order, 0 RTF and 1 TXT; the three clicks choose TXT, RTF,
    // TXT.
    f.files.types = { 1, 0, 1 };
    generate->click();
    generate->click();
    generate->click();
    QCOMPARE(f.files.initialTypes, (QList<int> { 0, 1, 0 }));
    // The TXT form is UTF-8 with CRLF line ends: the title in capitals with today's date in words,
    // a blank line, then an empty check box and the task.
    QCOMPARE(fileBytes(txt),
        QByteArray("LISTA AGGIORNATA AL 11 DICEMBRE 2026\r\n\r\n[   ]  Comprare il caff\xc3\xa8\r\n"));
    // b.txt holds RTF, because the chosen type decides the content.
    QVERIFY(fileBytes(rtfAsTxt).startsWith("{\\rtf1"));
    // The bare name "c" gains ".txt" and the same content as a.txt.
    QCOMPARE(fileBytes(rtf + QStringLiteral(".txt")), fileBytes(txt));
    // Each of the three saved documents sends the to-do list back to its first row.
    QCOMPARE(f.toDoFirst, 3);
}

void TestDocumentsPanel::realSaveDialogSwitchesExtension_data()
{
    // Switching the type in the list must swap the extension of the name returned.
    QTest::addColumn<int>("opensOn");
    QTest::addColumn<int>("chosen"); // the type picked in the dialog's list
    QTest::addColumn<QString>("file");
    QTest::newRow("RTF kept") << 0 << 0 << QStringLiteral("Impegni settimanali.rtf");
    QTest::newRow("TXT chosen") << 0 << 1 << QStringLiteral("Impegni settimanali.txt");
    QTest::newRow("back to RTF") << 1 << 0 << QStringLiteral("Impegni settimanali.rtf");
}

void TestDocumentsPanel::realSaveDialogSwitchesExtension()
{
    QFETCH(int, opensOn);
    QFETCH(int, chosen);
    QFETCH(QString, file);
    QTemporaryDir dir;
    DialogFileChooser chooser;
    QString shownName;
    // The zero-delay timer fires once the modal dialog's event loop runs, that is after
    // saveTypedFile has opened it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // These object names exist only in Qt's widget-based dialog; without them the dialog is
        // rejected and the QVERIFY on the result fails.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!types || !name) {
            dialog->reject();
            return;
        }
        // Read before the type changes: the dialog shows the suggested name without an extension.
        shownName = name->text();
        types->setCurrentIndex(chosen);
        // What the list sends when a person picks an entry.
        Q_EMIT types->activated(chosen);
        Q_EMIT types->textActivated(types->itemText(chosen));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Arguments: caption, suggested path without extension, the type filters, their extensions in
    // the same order, and the index to open on.
    const auto result = chooser.saveTypedFile(DocumentsPanel::kSaveCaption,
        QDir(dir.path()).filePath(QStringLiteral("Impegni settimanali")), DocumentsPanel::saveTypes(),
        { QStringLiteral("rtf"), QStringLiteral("txt") }, opensOn);
    QVERIFY(result);
    QCOMPARE(shownName, QStringLiteral("Impegni settimanali"));
    QCOMPARE(result->type, chosen);
    QCOMPARE(QFileInfo(result->path).fileName(), file);
    // The file stays in the suggested folder; absoluteFilePath on both sides removes differences
    // in how the folder is written.
    QCOMPARE(QFileInfo(result->path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

void TestDocumentsPanel::unwritableFileIsReported()
{
    PanelFixture f;
    // The folder "manca" is never created, so the file cannot be opened for writing.
    const QString path = f.path(QStringLiteral("manca/documento.rtf"));
    f.files.paths = { path };
    f.control<QToolButton>("SpeedButton_SpecialToday")->click();
    const QStringList errors = f.prompter.texts(QStringLiteral("error"));
    // Exactly one report, starting with the path in native separators.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(
                 QStringLiteral("Impossibile creare il file \"") + QDir::toNativeSeparators(path)),
        qPrintable(errors[0]));
    // The agenda is put back all the same.
    QCOMPARE(f.agendaDate, monday().addDays(2));
    // The agenda's last refresh is the move back to Wednesday.
    QCOMPARE(f.agendaMoves.last(), monday().addDays(2));
}

void TestDocumentsPanel::storeFailures_data()
{
    QTest::addColumn<QString>("button");
    // With moveFails the first agenda move throws; otherwise the database is closed, so reading
    // the rows fails.
    QTest::addColumn<bool>("moveFails"); // else reading the document fails
    QTest::newRow("span: the agenda cannot move") << QStringLiteral("SpeedButton_SpecialToday") << true;
    QTest::newRow("week: the agenda cannot move") << QStringLiteral("SpeedButton3") << true;
    QTest::newRow("span: the rows cannot be read") << QStringLiteral("SpeedButton_SpecialToday") << false;
    QTest::newRow("one kind: the rows cannot be read") << QStringLiteral("SpeedButton7") << false;
    QTest::newRow("contacts: the rows cannot be read") << QStringLiteral("SpeedButton6") << false;
}

void TestDocumentsPanel::storeFailures()
{
    QFETCH(QString, button);
    QFETCH(bool, moveFails);
    PanelFixture f;
    f.failingMoves = moveFails ? 1 : 0;
    if (!moveFails)
        f.data.db.close();
    // Checked so the span document would switch suspended appointments on; the test checks that
    // the switch ends off.
    f.control<QCheckBox>("CheckBox_Sospesi")->setChecked(true);
    const QString path = f.path(QStringLiteral("doc.rtf"));
    f.files.paths = { path };
    f.panel->findChild<QToolButton *>(button)->click();
    // One report; no file; no dialog when the agenda could not move; the agenda put back.
    QCOMPARE(f.prompter.texts(QStringLiteral("error")).size(), 1);
    QVERIFY(!QFile::exists(path));
    // A dialog is requested only when the agenda could move.
    QCOMPARE(f.files.requests.size(), moveFails ? size_t(0) : size_t(1));
    QCOMPARE(f.agendaDate, monday().addDays(2));
    QVERIFY(!f.suspended);
    // A failed contacts document leaves the contacts list where it was.
    QCOMPARE(f.contactsFirst, 0);
}

void TestDocumentsPanel::listsBackToFirstRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("preset");
    // Presets: "Contatti", the group's name with '/' turned into '-' so it stays one file name, or
    // the to-do title with today's date.
    QTest::newRow("contacts") << QStringLiteral("SpeedButton6") << QString() << QStringLiteral("Contatti");
    QTest::newRow("contacts of a group, its name one file name")
        << QStringLiteral("SpeedButton6") << QStringLiteral("Casa/Ufficio") << QStringLiteral("Casa-Ufficio");
    QTest::newRow("to-do list") << QStringLiteral("SpeedButton16") << QString()
                                << QStringLiteral("Lista aggiornata al 11-12-2026");
}

void TestDocumentsPanel::listsBackToFirstRow()
{
    QFETCH(QString, button);
    QFETCH(QString, group);
    QFETCH(QString, preset);
    PanelFixture f;
    f.group = group;
    auto *generate = f.panel->findChild<QToolButton *>(button);
    generate->click(); // cancelled: nothing written, the list stays where it is
    QCOMPARE(f.contactsFirst + f.toDoFirst, 0);
    f.files.paths = { f.path(QStringLiteral("doc.txt")) };
    // Type 1 writes TXT, so the file's opening bytes can be compared directly.
    f.files.types = { 1 };
    generate->click();
    QCOMPARE(f.contactsFirst + f.toDoFirst, 1);
    QCOMPARE(f.files.suggestions.value(0), f.path(preset));
    if (!group.isEmpty())
        QVERIFY(
            fileBytes(f.path(QStringLiteral("doc.txt"))).startsWith("RUBRICA CASA/UFFICIO AGGIORNATA AL"));
}

void TestDocumentsPanel::inTheWindow()
{
    test::MainFormFixture fixture;
    // The clock puts today on monday() at 10:00, so both pickers start on monday().
    fixture.clock.set(QDateTime(monday(), QTime(10, 0)));
    // One appointment on monday(), marked suspended, is the only row the document can list.
    fixture.prepareDatabase([](Database &db) {
        Appointment a = test::oneShot(QStringLiteral("Riunione sospesa"), monday());
        a.sospeso = agenda::marker::yes;
        db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
    });
    TMainForm &form = fixture.start();
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControlDocumenti"));
    QVERIFY(pages);
    // The panel is placed inside the options' Panel_special.
    QVERIFY(form.options().Panel_special->isAncestorOf(pages));
    // The agenda shows tomorrow without suspended appointments; the document of today asks for them.
    agenda::TodayPage *today = form.todayPage();
    // The agenda shows the next day without suspended appointments, unlike the document, which
    // asks for monday() with them.
    today->DateTimePickerTODAY->setDate(monday().addDays(1));
    QVERIFY(!today->CheckBox_Visualizza_Sospesi->isChecked());
    const QString path = fixture.dir.filePath(QStringLiteral("oggi.txt"));
    fixture.files.paths = { path };
    fixture.files.types = { 1 };
    pages->findChild<QCheckBox *>(QStringLiteral("CheckBox_Sospesi"))->setChecked(true);
    pages->findChild<QToolButton *>(QStringLiteral("SpeedButton_SpecialToday"))->click();
    // The TXT document holds the suspended meeting under monday()'s heading in words.
    QCOMPARE(fileBytes(path),
        QByteArray("IMPEGNI DEL 7-12-2026\r\n\r\n\r\nluned\xc3\xac 7 dicembre 2026\r\n__.__ - __.__   "
                   "Riunione sospesa\r\n"));
    // Afterwards the day picker, the suspended switch and the side calendar are back on the next
    // day without suspended appointments, so the day agenda holds nothing.
    QCOMPARE(today->DateTimePickerTODAY->date(), monday().addDays(1));
    QVERIFY(!today->CheckBox_Visualizza_Sospesi->isChecked());
    QCOMPARE(today->Calendario_Lato->selectedDate(), monday().addDays(1));
    QVERIFY(form.dayAgenda().empty());
}
