// The agenda page "Impegni" driven by its controls inside the real main window.
#include "tests.h"

#include "AgendaFixture.h"
#include "MainFormFixture.h"
#include "TodayFixture.h"
#include "agenda/AppointmentEditor.h"
#include "agenda/AppointmentList.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/DayExport.h"
#include "agenda/TodayPage.h"
#include "support/TestDoubles.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::agenda;

// Registers AppointmentKind with Qt's meta-type system, so that QTest::addColumn<AppointmentKind>
// and QFETCH can carry it in the origin test's data table.
Q_DECLARE_METATYPE(vellamora::agenda::AppointmentKind)

namespace {

using test::italian;
using test::kMonday;
using test::kNextMonday;
using test::kToday;
using test::TodayFixture;

// Takes the appointment by value, sets its note and returns the copy. The caller's value stays as
// it was, so the helper can be used inline inside a fixture's initializer list.
Appointment withNote(Appointment a, const QString &note)
{
    a.note = note;
    return a;
}

// Three appointments of one kind occurring on the fixture's today.
std::vector<Appointment> threeOfKind(AppointmentKind kind)
{
    // Fills one row per id in a fixed order. The origin test later picks "Secondo" by id, not by
    // position.
    std::vector<Appointment> rows;
    for (const char *id : { "Primo", "Secondo", "Terzo" }) {
        const QString name = QString::fromLatin1(id);
        // Only the four kinds below are handled. Any other value of the switch adds no row for
        // that id.
        switch (kind) {
        case AppointmentKind::OneShot:
            rows.push_back(test::oneShot(name, kToday));
            break;
        case AppointmentKind::Yearly:
            // Each recurring kind starts in the past (three years, two months or fourteen days
            // before kToday), so its repetition falls on kToday. For example, a weekly row
            // starting kToday-14 recurs on kToday.
            rows.push_back(test::yearly(name, kToday.addYears(-3), italian()));
            break;
        case AppointmentKind::Monthly:
            rows.push_back(test::monthly(name, kToday.addMonths(-2)));
            break;
        case AppointmentKind::Weekly:
            rows.push_back(test::weekly(name, kToday.addDays(-14), italian()));
            break;
        }
    }
    return rows;
}

} // namespace

// Each row pairs a control's object name with the tooltip it must show. The name also serves as
// the test row's tag.
void TestTodayPage::controlsAndHints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const char *const rows[][2] = {
        { "SpeedButtonPrintToday", "Stampa impegni (visibili)" },
        { "SpeedButton_Help", "Suggerimento" },
        { "SpeedButtonFollowToday", "Origine impegno" },
        { "SpeedButtonToday", "Oggi" },
        { "SpeedButton_DateBack", "Giorno prima" },
        { "SpeedButtonNextDay", "Giorno dopo" },
        { "SpeedButtonClendarioLato", "Mostra calendario ed informazioni" },
        { "SpeedButtonModToday", "Modifica impegno" },
        { "SpeedButtonDelToday", "Elimina impegno" },
        { "SpeedButtonEportToday", "Esporta impegni (visibili)" },
        { "SpeedButtonAddToday", "Inserisci un nuovo impegno" },
        { "SpeedButtonSvoltoToday", "Impegno svolto si/no" },
        { "SpeedButtonAllegatoToday", "Lista allegati" },
        { "SpeedButtonAnticipoHome", "Controlla impegni importanti" },
        { "DBNavigatorTodayFirst", "Primo impegno" },
        { "DBNavigatorTodayLast", "Ultimo impegno" },
        { "DateTimePickerTODAY", "Filtra per giorno" },
        { "CheckBox_Visualizza_Sospesi",
            "Permette di vedere tutti gli impegni per poter cambiarne lo stato" },
    };
    // Names are read as Latin-1 and hints as UTF-8.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromUtf8(row[1]);
}

void TestTodayPage::controlsAndHints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    // An empty fixture: the checks here concern only the controls, not any appointment.
    TodayFixture t;
    // findChild searches recursively, so the control may sit at any depth under the today tab
    // sheet.
    auto *control = t.form->TabSheetTODAY->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->toolTip(), hint);
    // The main window's own members are the page's controls.
    QCOMPARE(t.form->DateTimePickerTODAY, t.page->DateTimePickerTODAY);
    QCOMPARE(t.form->panel_today, t.page->panel_today);
    QCOMPARE(t.form->Panel_MEssaggio, t.page->Panel_MEssaggio);
    QVERIFY(t.page->findChild<QTableView *>(QStringLiteral("DBGrid_Today")));
    QVERIFY(t.page->findChild<QPlainTextEdit *>(QStringLiteral("DBMemoToday")));
}

// Row actions are enabled exactly when the day has rows; "Oggi" exactly away from today.
void TestTodayPage::enablingFollowsTheDay()
{
    // The only appointment is on tomorrow, so the opening day, kToday, has no rows.
    TodayFixture t({ test::oneShot(QStringLiteral("Domani"), kToday.addDays(1)) });
    const char *const rowActions[] = { "SpeedButtonPrintToday", "SpeedButtonFollowToday",
        "SpeedButtonModToday", "SpeedButtonDelToday", "SpeedButtonEportToday", "SpeedButtonSvoltoToday" };
    QCOMPARE(t.page->DateTimePickerTODAY->date(), kToday);
    QVERIFY(t.page->model().rows().empty());
    for (const char *name : rowActions)
        QVERIFY2(!t.button(name)->isEnabled(), name);
    // "Oggi" is disabled while the shown date is already today. The attachment button is disabled
    // because no row is selected.
    QVERIFY(!t.button("SpeedButtonToday")->isEnabled());
    QVERIFY(!t.button("SpeedButtonAllegatoToday")->isEnabled());

    t.click("SpeedButtonNextDay");
    QCOMPARE(t.shownIds(), QStringList { QStringLiteral("Domani") });
    // The counter shows the row count followed by three spaces.
    QCOMPARE(t.page->panel_today->text(), QStringLiteral("1   "));
    for (const char *name : rowActions)
        QVERIFY2(t.button(name)->isEnabled(), name);
    QVERIFY(t.button("SpeedButtonToday")->isEnabled());

    // Two steps back from tomorrow land on yesterday, which keeps "Oggi" enabled on the other side
    // of today.
    t.click("SpeedButton_DateBack");
    t.click("SpeedButton_DateBack");
    QCOMPARE(t.page->DateTimePickerTODAY->date(), kToday.addDays(-1));
    QVERIFY(t.button("SpeedButtonToday")->isEnabled());
    t.click("SpeedButtonToday");
    QCOMPARE(t.page->DateTimePickerTODAY->date(), kToday);
    QVERIFY(!t.button("SpeedButtonToday")->isEnabled());
}

// A weekly appointment marked done on its Monday is struck out on that Monday and on the
// Monday before (its done date is later than the shown date), not on the Monday after.
// The longest date of the year stays readable in the smallest window with the side panel shown.
void TestTodayPage::longestDateFits()
{
    TodayFixture t;
    // Shrinking to the minimum size tests the tightest layout the window allows.
    t.form->resize(t.form->minimumSize());
    // A new database keeps the side panel shown.
    QVERIFY(t.page->Panel_LATO->isVisible());
    // Wednesday 30 September 2026 is the date under test, shown with the full weekday and month
    // names.
    t.show(QDate(2026, 9, 30));
    QApplication::processEvents();
    QDateEdit *picker = t.page->DateTimePickerTODAY;
    QCOMPARE(picker->text(), QStringLiteral("mercoledì 30 settembre 2026"));
    auto *edit = picker->findChild<QLineEdit *>();
    QVERIFY(edit);
    // The line edit must be at least the text's pixel width plus 4. On failure the message reports
    // the actual width.
    QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(picker->text()) + 4,
        qPrintable(QString::number(edit->width())));
    // Every control of the date bar is still inside the page.
    for (QWidget *w :
        { static_cast<QWidget *>(picker), static_cast<QWidget *>(t.page->SpeedButtonAllegatoToday) })
        QVERIFY(w->mapTo(t.page, QPoint(w->width(), 0)).x() <= t.page->width());
}

void TestTodayPage::doneStrikesOutEarlierDays()
{
    // A weekly row starting the Monday before kMonday, so it recurs on kMonday and on kNextMonday.
    TodayFixture t({ test::weekly(QStringLiteral("Palestra"), kMonday.addDays(-7), italian()) });
    t.show(kNextMonday);
    QVERIFY(!t.struckOut(0));
    t.click("SpeedButtonSvoltoToday");
    // The done date stored is the shown date, kNextMonday, not kToday.
    QCOMPARE(t.stored(QStringLiteral("Palestra")).fatto, kNextMonday);
    QVERIFY(t.struckOut(0));
    // On kMonday, a date earlier than the done date, the row stays struck out. One week after
    // kNextMonday it does not.
    t.show(kMonday);
    QCOMPARE(t.shownIds(), QStringList { QStringLiteral("Palestra") });
    QVERIFY(t.struckOut(0));
    t.show(kNextMonday.addDays(7));
    QVERIFY(!t.struckOut(0));
    // The weekly list page was re-read with the new done date.
    QCOMPARE(t.form->listPage(3)->model().appointment(0).fatto, kNextMonday);
}

// Twice on the same date gives back "not done" with the never-done date; on a later date
// an earlier done date moves forward. The row stays selected.
void TestTodayPage::doneToggles()
{
    // A second weekly row, "Corso", checks that only the selected row is changed.
    TodayFixture t({ test::weekly(QStringLiteral("Palestra"), kMonday.addDays(-7), italian()),
        test::weekly(QStringLiteral("Corso"), kMonday.addDays(-7), italian()) });
    t.show(kMonday);
    // Rows are found by id through rowOf, so the test does not depend on the grid's order.
    t.page->selectRow(t.rowOf(QStringLiteral("Palestra")));
    const int row = t.page->currentRow();
    t.click("SpeedButtonSvoltoToday");
    QCOMPARE(t.stored(QStringLiteral("Palestra")).flagfatto, QStringLiteral("Y"));
    QCOMPARE(t.page->currentRow(), row);
    t.click("SpeedButtonSvoltoToday");
    const Appointment undone = t.stored(QStringLiteral("Palestra"));
    QCOMPARE(undone.flagfatto, QStringLiteral("N"));
    // Undoing stores the value neverDoneDate gives for the shown date, not an empty date.
    QCOMPARE(undone.fatto, neverDoneDate(kMonday));
    QCOMPARE(t.page->currentRow(), row);

    // A third click marks the row done again on kMonday. The later toggle on kNextMonday must then
    // move that done date forward.
    t.click("SpeedButtonSvoltoToday");
    t.show(kNextMonday);
    t.page->selectRow(t.rowOf(QStringLiteral("Palestra")));
    t.click("SpeedButtonSvoltoToday");
    const Appointment later = t.stored(QStringLiteral("Palestra"));
    QCOMPARE(later.flagfatto, QStringLiteral("Y"));
    QCOMPARE(later.fatto, kNextMonday);
    QCOMPARE(t.stored(QStringLiteral("Corso")).flagfatto, QStringLiteral("N")); // untouched
}

// The export proposes the day's file name, writes every row (a comma quoted, blank times
// as stored) and writes nothing when cancelled or when overwriting is refused.
void TestTodayPage::exportWritesTheDay()
{
    Appointment meeting = test::oneShot(QStringLiteral("Riunione"), kToday);
    // Gives the meeting real start and end times. The other row keeps the blank "  :  " times it
    // is exported with.
    test::withTimes(meeting, QStringLiteral("09:30"), QStringLiteral("11:00"));
    TodayFixture t(
        { withNote(test::oneShot(QStringLiteral("Pane, latte"), kToday), QStringLiteral("bio\r\nfresco")),
            meeting });
    // The file name the second export should produce.
    const QString path = t.f.dir.filePath(QStringLiteral("giorno.csv"));

    // No path is queued in the file-dialog double, so the request comes back cancelled and nothing
    // is written. Only the request's caption, filter and proposed name are recorded.
    t.click("SpeedButtonEportToday"); // cancelled
    QVERIFY(!QFile::exists(path));
    QCOMPARE(t.f.files.requests.size(), size_t(1));
    QCOMPARE(t.f.files.requests.at(0).caption, QStringLiteral("Esporta il piano del giorno"));
    QCOMPARE(
        t.f.files.requests.at(0).filter, QStringLiteral("Testo delimitato dal separatore di elenco (*.csv)"));
    // The proposed name is built from the shown date, here kToday.
    QCOMPARE(t.f.files.requests.at(0).start, QStringLiteral("Programma di venerdì 11 dicembre 2026.csv"));

    // Selects the second row first, to show that the export writes every row whatever the
    // selection, and then returns to row 0.
    t.page->selectRow(1);
    // The path is given without an extension. ".csv" is appended, producing giorno.csv.
    t.f.files.paths = { t.f.dir.filePath(QStringLiteral("giorno")) }; // the extension is added
    t.click("SpeedButtonEportToday");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A header line, then one line per row in model order, all ended by CR LF. A description
    // containing a comma is quoted; an empty note leaves a trailing comma.
    QCOMPARE(file.readAll(),
        QByteArray("DALLE,ALLE,DESCRIZIONE,NOTE\r\n"
                   "  :  ,  :  ,\"Pane, latte\",bio  fresco\r\n"
                   "09:30,11:00,Riunione,\r\n"));
    file.close();
    QCOMPARE(t.page->currentRow(), 0); // back to the first row

    // Overwrites the export with a marker, so any later write would show as changed content.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    // The double answers No to the overwrite question, so the marker must survive.
    t.f.prompter.answers = { false };
    t.f.files.paths = { path };
    t.click("SpeedButtonEportToday");
    QCOMPARE(t.f.prompter.texts(QStringLiteral("question")).last(),
        QStringLiteral("Sovrascrivere \"giorno.csv\"?"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
}

// Answering No leaves the row, and the kind's list page is re-read all the same.
void TestTodayPage::deleteAnsweringNoRefreshesTheList()
{
    TodayFixture t({ test::oneShot(QStringLiteral("Dentista"), kToday) });
    // Written behind the list page's back: only a refresh shows it.
    t.form->database().insert(
        QStringLiteral("VNarc66"), appointmentValues(test::oneShot(QStringLiteral("Banca"), kToday)));
    QCOMPARE(t.form->listPage(0)->model().rowCount(), 1);
    t.f.prompter.answers = { false };
    t.click("SpeedButtonDelToday");
    // The confirmation text begins with a space, followed by the row's description in quotes.
    QVERIFY(t.f.prompter.texts(QStringLiteral("question"))
                .last()
                .startsWith(QStringLiteral(" Stai per eliminare \"Dentista")));
    QCOMPARE(t.shownIds(), QStringList { QStringLiteral("Dentista") });
    // After the answer No, the list page now counts both rows, so it was re-read anyway.
    QCOMPARE(t.form->listPage(0)->model().rowCount(), 2);
}

void TestTodayPage::deleteSelectsTheRightRow_data()
{
    // count is the number of rows, row is the one deleted, and selected is the expected current
    // row afterwards (-1 for none).
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("selected");
    // For example, deleting row 2 of 3 leaves rows 0 and 1, so the selection moves back to row 1.
    // Deleting the only row leaves no selection.
    QTest::newRow("middle row: the same row number") << 3 << 1 << 1;
    QTest::newRow("last row: the row before") << 3 << 2 << 1;
    QTest::newRow("only row: none") << 1 << 0 << -1;
}

void TestTodayPage::deleteSelectsTheRightRow()
{
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(int, selected);
    std::vector<Appointment> rows;
    // Rising start times 01:00, 02:00 and so on place "Impegno i" at row i. This is why the
    // deleted id can be named from the row number.
    for (int i = 0; i < count; ++i) {
        Appointment a = test::oneShot(QStringLiteral("Impegno %1").arg(i), kToday);
        rows.push_back(test::withTimes(a, QStringLiteral("0%1:00").arg(i + 1), QStringLiteral("  :  ")));
    }
    TodayFixture t(rows);
    t.page->selectRow(row);
    t.click("SpeedButtonDelToday");
    QCOMPARE(t.page->model().rowCount(), count - 1);
    QVERIFY(!t.shownIds().contains(QStringLiteral("Impegno %1").arg(row)));
    QCOMPARE(t.page->currentRow(), selected);
    QCOMPARE(t.form->listPage(0)->model().rowCount(), count - 1);
    // The delete button stays enabled only while a row remains to select.
    QCOMPARE(t.button("SpeedButtonDelToday")->isEnabled(), count > 1);
}

void TestTodayPage::originLandsOnTheRow_data()
{
    // One data row per kind. The kind also picks the list page through int(kind).
    QTest::addColumn<AppointmentKind>("kind");
    QTest::newRow("one-shot") << AppointmentKind::OneShot;
    QTest::newRow("yearly") << AppointmentKind::Yearly;
    QTest::newRow("monthly") << AppointmentKind::Monthly;
    QTest::newRow("weekly") << AppointmentKind::Weekly;
}

// Origin clears the list page's search and filters, makes it active and selects the row.
void TestTodayPage::originLandsOnTheRow()
{
    QFETCH(AppointmentKind, kind);
    TodayFixture t(threeOfKind(kind));
    AppointmentListPage *list = t.form->listPage(int(kind));
    // "zzz" is a search that no row matches, so the list page starts empty.
    list->findEdit->setText(QStringLiteral("zzz"));
    // Month, weekday and period filters exist only on some kinds' pages, hence the null checks.
    // Index 0 and a click set each one away from its cleared state.
    if (list->monthFilter)
        list->monthFilter->setCurrentIndex(0);
    if (list->weekdayFilter)
        list->weekdayFilter->setCurrentIndex(0);
    if (list->periodBox)
        list->periodBox->click();
    // Confirms that the filters really hid all three rows before the origin action runs.
    QCOMPARE(list->model().rowCount(), 0);
    t.page->selectRow(t.rowOf(QStringLiteral("Secondo")));
    t.click("SpeedButtonFollowToday");
    // The active tab is the list page's parent widget, not the list page itself.
    QCOMPARE(t.activePage(), list->parentWidget());
    QVERIFY(list->findEdit->text().isEmpty());
    QCOMPARE(list->model().rowCount(), 3);
    QCOMPARE(list->model().appointment(list->currentRow()).id, QStringLiteral("Secondo"));
    if (list->monthFilter)
        QCOMPARE(list->monthFilter->currentText(), QStringLiteral("Tutti"));
    if (list->weekdayFilter)
        QCOMPARE(list->weekdayFilter->currentText(), QStringLiteral("Tutti"));
    if (list->periodBox)
        QVERIFY(!list->periodBox->isChecked());
}

// Modify opens the row's own modify dialog through its list page and keeps the agenda row.
void TestTodayPage::modifyOpensTheKindsEditor()
{
    // Three weekly rows, so modify must open the weekly kind's dialog.
    TodayFixture t(threeOfKind(AppointmentKind::Weekly));
    QString shown;
    // The modal hook stands in for exec(). It records the dialog's object name and the Edit_id
    // text, then rejects, so nothing is saved.
    t.f.onModal = [&](QDialog &dialog) {
        shown = dialog.objectName() + QLatin1Char(':')
            + dialog.findChild<QLineEdit *>(QStringLiteral("Edit_id"))->text();
        return int(QDialog::Rejected);
    };
    QWidget *active = t.activePage();
    t.page->selectRow(2);
    const QString id = t.page->model().appointment(2).id;
    // Return on the grid acts as modify.
    QTest::keyClick(t.page->DBGrid_Today, Qt::Key_Return);
    // The dialog name together with the row's id shows that the editor opened on the selected row.
    QCOMPARE(shown, QStringLiteral("TModWeekForm:") + id);
    QCOMPARE(t.page->currentRow(), 2);
    QCOMPARE(t.activePage(), active); // the list page is not made active
}

// A database that refuses to write (locked by a backup, read-only, disk full) ends the
// action with the error report; the window goes on, and an open editor keeps its text.
void TestTodayPage::databaseErrorEndsOnlyTheAction_data()
{
    // Each data row names the action that tries to write while the database refuses.
    QTest::addColumn<QString>("action");
    QTest::newRow("done") << "done";
    QTest::newRow("delete") << "delete";
    QTest::newRow("add and close") << "add";
}

void TestTodayPage::databaseErrorEndsOnlyTheAction()
{
    QFETCH(QString, action);
    TodayFixture t({ test::oneShot(QStringLiteral("Banca"), kToday) });
    t.form->database().exec(QStringLiteral("PRAGMA query_only = ON"));
    t.page->selectRow(0);
    QString typed;
    bool stayedOpen = false;
    if (action == QLatin1String("done")) {
        // Marks the selected row done with a real mouse click, so the write happens through the
        // button's own handler.
        QTest::mouseClick(t.page->SpeedButtonSvoltoToday, Qt::LeftButton);
    } else if (action == QLatin1String("delete")) {
        // The double answers Yes, so the delete really attempts its write.
        t.f.prompter.answers = { true };
        QTest::mouseClick(t.page->SpeedButtonDelToday, Qt::LeftButton);
    } else {
        // The add case types a description and presses add-and-close inside the modal hook.
        // Because the write fails, the dialog must still be visible, not accepted, and still hold
        // the typed text.
        t.f.onModal = [&](QDialog &dialog) {
            dialog.show();
            auto *description = dialog.findChild<QLineEdit *>(QStringLiteral("Edit_id"));
            description->setText(QStringLiteral("Notaio"));
            QTest::mouseClick(
                dialog.findChild<QToolButton *>(QStringLiteral("SpeedButtonAddClose")), Qt::LeftButton);
            stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
            typed = description->text();
            return int(QDialog::Rejected);
        };
        t.page->addOfKind(AppointmentKind::OneShot);
        QVERIFY(stayedOpen);
        QCOMPARE(typed, QStringLiteral("Notaio"));
    }
    const QStringList errors = t.f.prompter.texts(QStringLiteral("error"));
    // Each action gives exactly one error report.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("readonly")), qPrintable(errors.first()));
    // Nothing changed, and the page goes on working once the database writes again.
    QCOMPARE(t.shownIds(), QStringList { QStringLiteral("Banca") });
    QCOMPARE(t.stored(QStringLiteral("Banca")).flagfatto, QStringLiteral("N"));
    // Once writes are allowed again, the same done click succeeds. This shows the page kept
    // working after the failure.
    t.form->database().exec(QStringLiteral("PRAGMA query_only = OFF"));
    t.page->selectRow(0);
    QTest::mouseClick(t.page->SpeedButtonSvoltoToday, Qt::LeftButton);
    QCOMPARE(t.stored(QStringLiteral("Banca")).flagfatto, QStringLiteral("Y"));
}

// The note picture and the notes box open the editor on its enlarged notes; Enter does not.
void TestTodayPage::noteOpensEnlarged_data()
{
    // how picks the gesture, and enlarged is whether the editor must open with its notes enlarged.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("enlarged");
    QTest::newRow("note picture") << "picture" << true;
    QTest::newRow("notes box") << "notes" << true;
    QTest::newRow("Enter") << "enter" << false;
}

void TestTodayPage::noteOpensEnlarged()
{
    QFETCH(QString, how);
    QFETCH(bool, enlarged);
    TodayFixture t({ withNote(test::oneShot(QStringLiteral("Banca"), kToday), QStringLiteral("bonifico")) });
    // The optional tells "no dialog opened" apart from "dialog opened without enlarged notes".
    std::optional<bool> shownEnlarged;
    t.f.onModal = [&](QDialog &dialog) {
        // The cast relies on the modal dialog being an AppointmentEditor.
        shownEnlarged = static_cast<AppointmentEditor &>(dialog).enlargedNotes();
        return int(QDialog::Rejected);
    };
    t.page->selectRow(0);
    QTableView *grid = t.page->DBGrid_Today;
    if (how == QLatin1String("picture")) {
        // Clicks the centre of row 0's note cell in viewport coordinates, where the grid receives
        // its mouse events.
        const QRect cell = grid->visualRect(t.page->model().index(0, DayAgendaModel::Note));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    } else if (how == QLatin1String("notes")) {
        QTest::mouseDClick(t.page->DBMemoToday->viewport(), Qt::LeftButton);
    } else {
        QTest::keyClick(grid, Qt::Key_Return);
    }
    QVERIFY(shownEnlarged.has_value());
    QCOMPARE(*shownEnlarged, enlarged);

    // In read-only mode nothing opens, and the request does not wait for a later dialog.
    t.form->SpeedButton_SolaLetturaClick();
    shownEnlarged.reset();
    QTest::mouseDClick(t.page->DBMemoToday->viewport(), Qt::LeftButton);
    QVERIFY(!shownEnlarged.has_value());
    // Processing events lets any queued request run. The form must hold no pending enlarged-note
    // request afterwards.
    QCoreApplication::processEvents();
    QVERIFY(!t.form->enlargedNoteRequest());
}

// Captions are the file-name parts; the menu shows what the row has.
void TestTodayPage::attachmentMenu()
{
    // The temporary directory and the file created in it are removed when the test ends.
    QTemporaryDir dir;
    // An empty file is created so that row A's attachment exists on disk.
    const QString file = dir.filePath(QStringLiteral("vellamora-nota.txt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Appointment both = test::oneShot(QStringLiteral("A"), kToday);
    both.allegato = file;
    both.ricerca = QStringLiteral("Mario Rossi");
    Appointment missing = test::oneShot(QStringLiteral("B"), kToday);
    // A Windows-style path to a file that is not there. Its caption is still the part after the
    // last backslash.
    missing.allegato = QStringLiteral("C:\\lettere\\invito.doc");
    // Row C has neither an attachment nor a search name.
    TodayFixture t({ both, missing, test::oneShot(QStringLiteral("C"), kToday) });

    t.page->selectRow(t.rowOf(QStringLiteral("A")));
    QVERIFY(t.page->SpeedButtonAllegatoToday->isEnabled());
    QCOMPARE(t.page->allegatotoday->text(), QStringLiteral("vellamora-nota.txt"));
    QCOMPARE(t.page->ricercatoday->text(), QStringLiteral("Mario Rossi"));
    // Calls the menu's about-to-show handler directly, so the entries' visibility is updated
    // without opening the menu.
    t.page->PopupMenuAllegatoTodayPopup();
    QVERIFY(t.page->allegatotoday->isVisible());
    QVERIFY(t.page->ricercatoday->isVisible());
    t.page->allegatotoday->trigger();
    // The shell double records the opened path instead of launching anything.
    QCOMPARE(t.f.shell.opened.value(0), file);
    t.page->ricercatoday->trigger();
    // The search entry switches the window to the contacts tab.
    QCOMPARE(t.activePage(), t.form->TabSheetCONTACTS);

    t.page->selectRow(t.rowOf(QStringLiteral("B")));
    QCOMPARE(t.page->allegatotoday->text(), QStringLiteral("invito.doc"));
    t.page->PopupMenuAllegatoTodayPopup();
    QVERIFY(t.page->allegatotoday->isVisible()); // not found: shown with the placeholder
    QVERIFY(!t.page->ricercatoday->isVisible());

    t.page->selectRow(t.rowOf(QStringLiteral("C")));
    QVERIFY(!t.page->SpeedButtonAllegatoToday->isEnabled());
    t.page->PopupMenuAllegatoTodayPopup();
    QVERIFY(!t.page->allegatotoday->isVisible());
}

// A list page's "Allegati" shows the appointment's own day, suspended rows included, with
// its row selected, and pops the menu up.
void TestTodayPage::attachmentsFromAListPage()
{
    // Five days ahead and suspended, so it is absent from today's view and hidden by default.
    Appointment later = test::oneShot(QStringLiteral("Notaio"), kToday.addDays(5));
    later.allegato = QStringLiteral("atto.pdf");
    later.sospeso = QStringLiteral("Y");
    TodayFixture t({ test::oneShot(QStringLiteral("Altro"), kToday.addDays(5)), later });
    // The form must be shown for the popup menu to become visible.
    t.form->show();
    // Re-read from storage, so the appointment passed on carries the values the database holds.
    later = t.stored(QStringLiteral("Notaio"));
    AppointmentListPage *list = t.form->listPage(0);
    // The list page's attachments button is passed as the anchor for the popup.
    t.page->showAttachmentsOf(later, list->attachmentsButton);
    QCOMPARE(t.page->shownDate(), kToday.addDays(5));
    // The suspended box is ticked so that the suspended row can be listed and selected.
    QVERIFY(t.page->CheckBox_Visualizza_Sospesi->isChecked());
    QCOMPARE(t.page->model().appointment(t.page->currentRow()).id, QStringLiteral("Notaio"));
    // QTRY_VERIFY polls until its timeout, since the popup appears after the call returns.
    QTRY_VERIFY(t.page->PopupMenuAllegatoToday->isVisible());
    QCOMPARE(t.page->allegatotoday->text(), QStringLiteral("atto.pdf"));
    // Closes the popup so it does not outlive the test.
    t.page->PopupMenuAllegatoToday->close();
}

// The add menu carries the kinds and their colour squares; read-only mode refuses it.
void TestTodayPage::addMenu()
{
    TodayFixture t;
    // Only the monthly editor ("TAggMeseForm") is filled in. Any other dialog is rejected
    // unchanged.
    t.f.onModal = [](QDialog &dialog) {
        if (dialog.objectName() != QLatin1String("TAggMeseForm"))
            return int(QDialog::Rejected);
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("Edit_id")), QStringLiteral("affitto"));
        QTest::mouseClick(
            dialog.findChild<QToolButton *>(QStringLiteral("SpeedButtonAddClose")), Qt::LeftButton);
        // Returns the dialog's own result, which add-and-close sets.
        return dialog.result();
    };
    t.form->show();
    t.click("SpeedButtonAddToday");
    // The add button opens the menu asynchronously, so the check polls.
    QTRY_VERIFY(t.page->PopupMenuToday->isVisible());
    QStringList captions;
    for (QAction *entry : t.page->PopupMenuToday->actions()) {
        captions << entry->text();
        // Every entry except the separator and "Annulla" must carry a colour-square icon.
        if (!entry->isSeparator() && entry->text() != QLatin1String("Annulla"))
            QVERIFY(!entry->icon().isNull());
    }
    QCOMPARE(captions,
        QStringList({ QStringLiteral("Giornaliero"), QStringLiteral("Annuale"), QStringLiteral("Mensile"),
            QStringLiteral("Settimanale"), QString(), QStringLiteral("Annulla") }));
    t.page->PopupMenuToday->close();

    // The monthly entry adds on the shown date and the agenda shows it.
    t.show(kToday.addDays(2));
    t.page->PopupMenuToday->findChild<QAction *>(QStringLiteral("MensileToday"))->trigger();
    // The typed "affitto" comes back as "Affitto", as the expected list shows.
    QCOMPARE(t.shownIds(), QStringList { QStringLiteral("Affitto") });

    t.form->SpeedButton_SolaLetturaClick();
    // In read-only mode the click handler is called directly. The 20 ms wait gives a queued popup
    // time to appear before asserting it did not.
    t.page->SpeedButtonAddTodayClick();
    QTest::qWait(20);
    QVERIFY(!t.page->PopupMenuToday->isVisible());
}

// Suspended appointments show only while the side panel's box is ticked.
void TestTodayPage::suspendedOnRequest()
{
    Appointment a = test::oneShot(QStringLiteral("Sospeso"), kToday);
    // The suspended flag is "Y".
    a.sospeso = QStringLiteral("Y");
    TodayFixture t({ a });
    // isVisibleTo checks visibility relative to the side panel, so it holds even when the window
    // itself is not shown.
    QVERIFY(t.page->CheckBox_Visualizza_Sospesi->isVisibleTo(t.page->Panel_LATO));
    QVERIFY(t.shownIds().isEmpty());
    t.page->CheckBox_Visualizza_Sospesi->click();
    QCOMPARE(t.shownIds(), QStringList { QStringLiteral("Sospeso") });
    t.page->CheckBox_Visualizza_Sospesi->click();
    QVERIFY(t.shownIds().isEmpty());
}

// The side panel's button shows while something ahead is announced; its hint names the days.
void TestTodayPage::advanceNoticeButton()
{
    Appointment a = test::oneShot(QStringLiteral("Esame"), kToday.addDays(2));
    // Flagged for advance notice and two days ahead.
    a.anticipa = QStringLiteral("Y");
    TodayFixture t({ a });
    QToolButton *notice = t.page->SpeedButtonAnticipoHome;
    // A window of 3 days includes the row two days ahead.
    t.form->options().SpinEditFuturo->setValue(3);
    // The box is clicked only when unticked, because a click toggles it.
    if (!t.form->options().CheckBoxFuturo->isChecked())
        t.form->options().CheckBoxFuturo->click();
    t.form->refreshDayAgenda();
    QVERIFY(!notice->isHidden());
    // A mouse move over the button makes it set its tooltip, which is read right after.
    QMouseEvent move(
        QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(notice, &move);
    QCOMPARE(notice->toolTip(), QStringLiteral("Hai degli impegni importanti nei prossimi 3 giorni"));
    // A window of 1 day no longer reaches the row two days ahead, so the button hides.
    t.form->options().SpinEditFuturo->setValue(1);
    t.form->refreshDayAgenda();
    QVERIFY(notice->isHidden());
}

void TestTodayPage::gridDrawing_data()
{
    // style picks the grid look, and row plus selected pick the cell. background and text are the
    // colours the delegate must choose.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    // shot and agenda equal the kind and page colours the look returns in gridDrawing. title is
    // the second GridColours entry.
    const QColor shot(0xC0, 0x40, 0x40), agenda(0x80, 0x80, 0xE0), odd(0xF4, 0xF4, 0xF4), white(Qt::white);
    const QColor black(Qt::black), title(0x20, 0x20, 0x20), nag(0, 0, 0xFF), suspended(0x4F, 0x4F, 0x4F);
    QTest::newRow("colorate, odd row") << int(GridColorate) << 0 << false << odd << black;
    // Row 1 is the model's "b" row, whose text takes the nag blue.
    QTest::newRow("colorate, even row with nag") << int(GridColorate) << 1 << false << white << nag;
    QTest::newRow("colorate, selected: kind colour") << int(GridColorate) << 0 << true << shot << title;
    QTest::newRow("indicatori, selected: page colour") << int(GridIndicatori) << 0 << true << agenda << title;
    // Each channel moves 80% of the way toward white with integer maths. For example, red: 192 +
    // 63*80/100 = 192 + 50 = 242; green and blue: 64 + 191*80/100 = 64 + 152 = 216.
    QTest::newRow("coloratissime, odd row")
        << int(GridColoratissime) << 0 << false
        << QColor(0xC0 + 63 * 80 / 100, 0x40 + 191 * 80 / 100, 0x40 + 191 * 80 / 100) << black;
    // Row 2 is suspended. Its grey text wins over the selected title colour, while the background
    // keeps the kind colour.
    QTest::newRow("coloratissime, suspended wins")
        << int(GridColoratissime) << 2 << true << shot << suspended;
}

// The painter's colours per style, on the agenda's model.
void TestTodayPage::gridDrawing()
{
    QFETCH(int, style);
    QFETCH(int, row);
    QFETCH(bool, selected);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    // The model is used alone, with no page, so only the delegate's colour choice is tested.
    DayAgendaModel model;
    Appointment nag = test::oneShot(QStringLiteral("b"), kToday);
    // The dayofweek and sospeso values set the rows up for the nag and suspended cases in the data
    // table.
    nag.dayofweek = QStringLiteral("T");
    Appointment suspended = test::oneShot(QStringLiteral("c"), kToday);
    suspended.dayofweek = QStringLiteral("X");
    suspended.sospeso = QStringLiteral("Y");
    model.setRows({ test::oneShot(QStringLiteral("a"), kToday), nag, suspended });
    GridLook look;
    // Each look entry is a function returning a fixed value, so every cell sees the same style,
    // colours and shown date.
    look.style = [style] { return style; };
    look.kindColour = [](AppointmentKind) { return QColor(0xC0, 0x40, 0x40); };
    look.agendaColour = [] { return QColor(0x80, 0x80, 0xE0); };
    look.shownDate = [] { return kToday; };
    look.colours = [] { return GridColours { Qt::black, QColor(0x20, 0x20, 0x20) }; };
    look.descriptionColumn = DayAgendaModel::Description;
    AppointmentGridDelegate delegate(look, nullptr);
    // cell() computes the colours for an index and a selection state without painting anything.
    const auto cell = delegate.cell(model.index(row, DayAgendaModel::Description), selected);
    QCOMPARE(cell.background, background);
    QCOMPARE(cell.text, text);
    // Only the indicator style yields a kind square.
    QCOMPARE(cell.indicator.has_value(), style == GridIndicatori);
}

void TestTodayPage::kindIndicator_data()
{
    QTest::addColumn<bool>("builtin");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("edge");
    // builtinYear is the expected fill when built-in colours are used. section equals the kind
    // colour the look returns for Yearly.
    const QColor builtinYear(0xF5, 0xE3, 0xA7), section(0x10, 0x20, 0x30);
    QTest::newRow("built-in colour, black frame") << true << true << builtinYear << QColor(Qt::black);
    // With no frame, the square's edge takes the fill colour.
    QTest::newRow("section colour, no frame") << false << false << section << section;
}

void TestTodayPage::kindIndicator()
{
    QFETCH(bool, builtin);
    QFETCH(bool, frame);
    QFETCH(QColor, fill);
    QFETCH(QColor, edge);
    DayAgendaModel model;
    // A single yearly row, so the indicator comes from the Yearly kind.
    model.setRows({ test::yearly(QStringLiteral("a"), kToday, italian()) });
    GridLook look;
    look.style = [] { return int(GridIndicatori); };
    look.kindColour = [](AppointmentKind kind) {
        return kind == AppointmentKind::Yearly ? QColor(0x10, 0x20, 0x30) : QColor(Qt::red);
    };
    look.agendaColour = [] { return QColor(Qt::white); };
    look.squareBuiltinColours = [builtin] { return builtin; };
    look.squareFrame = [frame] { return frame; };
    look.descriptionColumn = DayAgendaModel::Description;
    AppointmentGridDelegate delegate(look, nullptr);
    const auto cell = delegate.cell(model.index(0, DayAgendaModel::Description), false);
    QVERIFY(cell.indicator);
    QCOMPARE(cell.indicator->first, fill);
    QCOMPARE(cell.indicator->second, edge);
    // The From column carries no indicator; only the description column does.
    QVERIFY(!delegate.cell(model.index(0, DayAgendaModel::From), false).indicator);
}
