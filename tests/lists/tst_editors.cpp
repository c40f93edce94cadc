/*
 * Drives AppointmentEditor, the add and modify dialog of the four appointment kinds, and the
 * TSelectForm calendar dialog through their controls, then reads back what reached the database.
 * EditorFixture builds each dialog's EditorContext over a fresh test database. It supplies a
 * ScriptedPrompter that records the messages shown and returns scripted answers, and a saved
 * callback that counts refreshes. Tests replace context hooks such as runModal, files and
 * calendar, so they can inspect and steer the dialogs the editor opens instead of running them.
 * Data-driven cases build rows in a _data slot, and the test of the same name reads them with
 * QFETCH.
 */
#include "tests.h"

#include "AgendaFixture.h"
#include "agenda/AgendaQuery.h"
#include "agenda/AppointmentEditor.h"
#include "agenda/TSelectForm.h"
#include "support/TestDoubles.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::agenda;

// Needed so that QTest::addColumn<AppointmentKind> and QFETCH can carry the enum inside the
// QVariant cells of a data row.
Q_DECLARE_METATYPE(vellamora::agenda::AppointmentKind)

namespace {

using test::italian;

// Owns the test database, the prompter and the refresh counter. Every test declares the fixture
// before its dialog, so the fixture outlives the dialog that points into it.
struct EditorFixture
{
    // The default shown date, Monday 16 March 2026, differs from today, 10 March. Tests rely on
    // that gap: a new one-shot starts on 16 March, while its calendar opens on 10 March.
    EditorContext context(const QDate &shown = QDate(2026, 3, 16))
    {
        EditorContext c;
        // The editor reads and writes through this pointer, so the database must outlive the
        // dialog.
        c.db = &data.db;
        c.regional = &italian();
        c.prompter = &prompter;
        c.shownDate = shown;
        c.today = QDate(2026, 3, 10);
        // The picture yields texts such as "lunedì 16 marzo 2026", which modifyKeepsOrResetsDone
        // expects in the done label.
        c.datePicture = QStringLiteral("dddd d mmmm yyyy");
        // Captures this, so refreshes counts each save that the dialog reports; tests compare it
        // with 1 or 0.
        c.saved = [this] { ++refreshes; };
        return c;
    }
    // Collects the stored rows kind by kind, in the order one-shot, yearly, monthly, weekly. A
    // test that saves a single row can therefore take front() whatever its kind.
    std::vector<Appointment> all()
    {
        ListFilter f;
        std::vector<Appointment> rows;
        for (AppointmentKind k : { AppointmentKind::OneShot, AppointmentKind::Yearly,
                 AppointmentKind::Monthly, AppointmentKind::Weekly }) {
            // The filter is reused, and only its kind changes between passes.
            f.kind = k;
            for (const Appointment &a : appointmentsByKey(data.db, listKeys(data.db, f)))
                rows.push_back(a);
        }
        return rows;
    }
    test::AgendaDatabase data;
    test::ScriptedPrompter prompter;
    int refreshes = 0;
};

// Looks a control up by object name. qFatal stops the whole run and prints the name when it is
// missing, instead of letting the test dereference null.
template<typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

} // namespace

// The start date is 16 March 2026 from the context. A biennial row must recur on 16 March 2028 and
// a bimonthly one on 16 May. A biweekly row must recur on 30 March, 16 + 14 days. An invalid date
// marks a suspended row that must not appear.
void TestEditors::addEachKind_data()
{
    QTest::addColumn<AppointmentKind>("kind");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QDate>("occurs");
    QTest::newRow("one-shot nag") << AppointmentKind::OneShot << "TAggShotForm"
                                  << "Nuovo impegno giornaliero"
                                  << "CheckBox_Torment" << QDate(2026, 4, 1);
    QTest::newRow("one-shot auto-delete") << AppointmentKind::OneShot << "TAggShotForm"
                                          << "Nuovo impegno giornaliero"
                                          << "CheckBox_DeleteAfter" << QDate(2026, 3, 16);
    QTest::newRow("yearly biennial") << AppointmentKind::Yearly << "TAggYearForm"
                                     << "Nuovo impegno annuale"
                                     << "CheckBox_Biannuale" << QDate(2028, 3, 16);
    QTest::newRow("yearly year count") << AppointmentKind::Yearly << "TAggYearForm"
                                       << "Nuovo impegno annuale"
                                       << "CheckBox_Conteggio" << QDate(2027, 3, 16);
    QTest::newRow("monthly bimonthly") << AppointmentKind::Monthly << "TAggMeseForm"
                                       << "Nuovo impegno mensile"
                                       << "CheckBox_Bimestrale" << QDate(2026, 5, 16);
    QTest::newRow("weekly biweekly") << AppointmentKind::Weekly << "TAggWeekForm"
                                     << "Nuovo impegno settimanale"
                                     << "CheckBox_Bisettimanale" << QDate(2026, 3, 30);
    QTest::newRow("weekly suspended") << AppointmentKind::Weekly << "TAggWeekForm"
                                      << "Nuovo impegno settimanale"
                                      << "CheckBox_Sospeso" << QDate();
}

// Filled through its controls, saved with "Inserisci e chiudi", read back by the agenda.
void TestEditors::addEachKind()
{
    QFETCH(AppointmentKind, kind);
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QString, option);
    QFETCH(QDate, occurs);
    EditorFixture f;
    // std::nullopt as the row opens the add variant, whose object name depends on the kind.
    AppointmentEditor dialog(kind, f.context(), std::nullopt);
    QCOMPARE(dialog.objectName(), form);
    QCOMPARE(dialog.Panel_TitoloForm->text(), title);
    // The saving buttons stay disabled until the description holds text.
    QVERIFY(!dialog.SpeedButtonAddClose->isEnabled());
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("corso di nuoto"));
    QVERIFY(dialog.SpeedButtonAddClose->isEnabled());
    // Moves the cursor to the start of the masked field, so the four digits fill the hour and the
    // minutes from their first places.
    dialog.MaskEdit_Hour->setCursorPosition(0);
    QTest::keyClicks(dialog.MaskEdit_Hour, QStringLiteral("0930"));
    child<QCheckBox>(&dialog, option.toLatin1().constData())->setChecked(true);
    QTest::mouseClick(dialog.SpeedButtonAddClose, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // One save through "Inserisci e chiudi" calls the saved callback once.
    QCOMPARE(f.refreshes, 1);
    const auto rows = f.all();
    QCOMPARE(rows.size(), size_t(1));
    const Appointment &a = rows.front();
    // The typed "corso di nuoto" is stored with its first letter raised.
    QCOMPARE(a.id, QStringLiteral("Corso di nuoto"));
    QCOMPARE(a.orario, QStringLiteral("09:30"));
    // The untouched end time is stored as the mask's blank pattern, not as an empty string.
    QCOMPARE(a.orario2, QStringLiteral("  :  "));
    QCOMPARE(a.datefull, QDate(2026, 3, 16));
    QCOMPARE(a.flagfatto, QStringLiteral("N"));
    // A suspended weekly row is looked for on the next Monday, 23 March, where it must be absent;
    // every other row is looked for on its expected date.
    const QDate check = occurs.isValid() ? occurs : QDate(2026, 3, 23);
    const auto agenda = readAgenda(f.data.db, Variant::DayAgenda, check, italian());
    QCOMPARE(agenda.size(), size_t(occurs.isValid() ? 1 : 0));
}

void TestEditors::timesAreChecked_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // A blank start passes; only the end time, 25:00, is refused.
    QTest::newRow("blank start, 25:00 end") << ""
                                            << "2500"
                                            << "Il valore immesso nel campo \"Alle\" non è un orario valido.";
    QTest::newRow("start 24:00") << "2400"
                                 << ""
                                 << "Il valore immesso nel campo \"Dalle\" non è un orario valido.";
    QTest::newRow("half typed start") << "1"
                                      << ""
                                      << "Il valore immesso nel campo \"Dalle\" non è un orario valido.";
    QTest::newRow("one-digit minutes") << "9:5"
                                       << ""
                                       << "Il valore immesso nel campo \"Dalle\" non è un orario valido.";
}

void TestEditors::timesAreChecked()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    EditorFixture f;
    AppointmentEditor dialog(AppointmentKind::OneShot, f.context(), std::nullopt);
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("x"));
    dialog.MaskEdit_Hour->setCursorPosition(0);
    QTest::keyClicks(dialog.MaskEdit_Hour, from);
    dialog.MaskEdit_hour2->setCursorPosition(0);
    QTest::keyClicks(dialog.MaskEdit_hour2, to);
    QTest::mouseClick(dialog.SpeedButtonAddClose, Qt::LeftButton);
    // Exactly one warning is expected, and it names the field; no other warning may be added.
    QCOMPARE(f.prompter.texts(QStringLiteral("warning")), QStringList { message });
    // A refused time must write nothing.
    QVERIFY(f.all().empty());
    QCOMPARE(dialog.Edit_id->text(), QStringLiteral("x")); // contents kept
}

void TestEditors::oneDigitHour_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("9:30") << "9:30" << "09:30";
    QTest::newRow("0930") << "0930" << "09:30";
    QTest::newRow("23:59") << "23:59" << "23:59";
}

// The hour's first digit is optional: "9:30" is half past nine, saved as "09:30".
void TestEditors::oneDigitHour()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    EditorFixture f;
    AppointmentEditor dialog(AppointmentKind::OneShot, f.context(), std::nullopt);
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("x"));
    // The same text goes into both time fields, so both must come out with the same stored form.
    for (QLineEdit *field : { dialog.MaskEdit_Hour, dialog.MaskEdit_hour2 }) {
        field->setCursorPosition(0);
        QTest::keyClicks(field, typed);
    }
    QTest::mouseClick(dialog.SpeedButtonAddClose, Qt::LeftButton);
    QCOMPARE(f.prompter.texts(QStringLiteral("warning")), QStringList());
    const auto rows = f.all();
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().orario, stored);
    QCOMPARE(rows.front().orario2, stored);
}

// A user clicks into the empty time field, wherever, and types the time.
void TestEditors::clickIntoBlankTime()
{
    EditorFixture f;
    AppointmentEditor dialog(AppointmentKind::OneShot, f.context(), std::nullopt);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *from = dialog.MaskEdit_Hour;
    // Clicks near the right edge of the empty field. The digits must still land from the first
    // position, giving "09:30" rather than digits scattered after the separator.
    QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(from->width() - 4, from->height() / 2));
    QTest::keyClicks(from, QStringLiteral("0930"));
    QCOMPARE(from->text(), QStringLiteral("09:30"));
    // A field already holding a time keeps the clicked position.
    QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(from->width() - 4, from->height() / 2));
    // The filled field is five characters long; a click near its right edge leaves the cursor
    // there, at 5, and does not jump back to the start.
    QCOMPARE(from->cursorPosition(), 5);
}

void TestEditors::scaledDialogOnScreen_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100%") << 100;
    QTest::newRow("130%") << 130;
    QTest::newRow("150%") << 150;
}

// At every dialog scale the dialog opens grown, centred over the window, inside the screen.
void TestEditors::scaledDialogOnScreen()
{
    QFETCH(int, percent);
    EditorFixture f;
    QWidget window;
    window.setGeometry(100, 50, 500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    EditorContext context = f.context();
    // A temporary dialog at the default scale gives the designed size to compare with.
    const QSize designed = AppointmentEditor(AppointmentKind::OneShot, context, std::nullopt).sizeHint();
    context.scalePercent = percent;
    // With the window as parent, the scaled dialog is placed relative to it.
    AppointmentEditor dialog(AppointmentKind::OneShot, context, std::nullopt, &window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Allows 2 pixels of rounding. A designed width of 400 at 150% must reach at least 598.
    QVERIFY(dialog.width() >= designed.width() * percent / 100 - 2);
    const QRect screen = window.screen()->availableGeometry();
    QVERIFY2(dialog.x() >= screen.left() && dialog.y() >= screen.top(),
        qPrintable(QStringLiteral("%1,%2").arg(dialog.x()).arg(dialog.y())));
    // Its buttons stay within reach: the dialog is no taller than the screen.
    QVERIFY2(dialog.frameGeometry().bottom() <= screen.bottom(),
        qPrintable(QStringLiteral("%1 > %2").arg(dialog.frameGeometry().bottom()).arg(screen.bottom())));
    // Centring is checked only when the dialog is smaller than the screen both ways, since the
    // screen limit wins otherwise; the centres may differ by 4 pixels.
    if (dialog.height() < screen.height() && dialog.width() < screen.width())
        QVERIFY2(std::abs(dialog.geometry().center().x() - window.geometry().center().x()) <= 4,
            qPrintable(QStringLiteral("%1 %2").arg(dialog.geometry().center().x()).arg(window.geometry().center().x())));
}

void TestEditors::stayOpenInsertsTwice()
{
    EditorFixture f;
    AppointmentEditor dialog(AppointmentKind::OneShot, f.context(), std::nullopt);
    dialog.CheckBox_scadenza->setChecked(true);
    dialog.DateTimePicker_scadenza->setDate(QDate(2026, 3, 20));
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("primo"));
    QTest::keyClicks(dialog.Edit_Ricerca, QStringLiteral("rossi"));
    // "Inserisci" saves and keeps the dialog open, clearing the description and the contact search
    // while options and dates stay.
    QTest::mouseClick(dialog.SpeedButtonAdd, Qt::LeftButton);
    QCOMPARE(dialog.Edit_id->text(), QString());
    QCOMPARE(dialog.Edit_Ricerca->text(), QString());
    // The add button disables itself again because the description is empty.
    QVERIFY(!dialog.SpeedButtonAdd->isEnabled());
    QVERIFY(dialog.CheckBox_scadenza->isChecked()); // options and dates stay
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("secondo"));
    QTest::mouseClick(dialog.SpeedButtonAdd, Qt::LeftButton);
    const auto rows = f.all();
    // Both inserts carry the same expiry flag and date, which were set once before the first.
    QCOMPARE(rows.size(), size_t(2));
    for (const Appointment &a : rows) {
        QCOMPARE(a.flagscad, QStringLiteral("Y"));
        QCOMPARE(a.scadenza, QDate(2026, 3, 20));
    }
    // The contact search typed as "rossi" is stored with its first letter raised.
    QCOMPARE(rows[0].ricerca, QStringLiteral("Rossi"));
    // The expiry picker refuses a date before the start date.
    dialog.DateTimePicker_scadenza->setDate(QDate(2026, 3, 1));
    // The picker clamps a date before the start, 16 March, up to the start.
    QCOMPARE(dialog.DateTimePicker_scadenza->date(), QDate(2026, 3, 16));
}

void TestEditors::modifyKeepsOrResetsDone_data()
{
    QTest::addColumn<int>("moveDays");
    QTest::newRow("same date keeps the done state") << 0;
    QTest::newRow("new date resets it") << 7;
}

void TestEditors::modifyKeepsOrResetsDone()
{
    QFETCH(int, moveDays);
    EditorFixture f;
    Appointment row = test::weekly(QStringLiteral("Nuoto"), QDate(2026, 3, 16), italian());
    // A stored time with a leading space; it must survive the modify unchanged rather than be
    // rewritten as "09:30".
    row.orario = QStringLiteral(" 9:30");
    row.fatto = QDate(2026, 3, 16);
    row.flagfatto = QStringLiteral("Y");
    row.sospeso = QStringLiteral("Y");
    row.codimp = f.data.add(row);
    // The shown date, 1 January, differs from the row's date; the labels must follow the row, 16
    // March.
    AppointmentEditor dialog(AppointmentKind::Weekly, f.context(QDate(2026, 1, 1)), row);
    QCOMPARE(dialog.objectName(), QStringLiteral("TModWeekForm"));
    QCOMPARE(dialog.Label_Fatto->text(), QStringLiteral("Svolto: lunedì 16 marzo 2026"));
    QVERIFY(dialog.CheckBox_Sospeso->isChecked());
    QCOMPARE(dialog.dateLabel->text(), QStringLiteral("lunedì"));
    QVERIFY(!dialog.SpeedButtonClearRicerca->isEnabled()); // nothing to clear
    QVERIFY(!dialog.SpeedButtonClearAllegato->isEnabled());
    // Adds moveDays plus one when moving, so the date changes weekday. 16 March + 8 = Tuesday 24
    // March, and the stored day name must become "martedì".
    dialog.setStartDate(row.datefull.addDays(moveDays + (moveDays ? 1 : 0)));
    dialog.Edit_id->setText(QStringLiteral("nuoto libero"));
    QTest::mouseClick(dialog.SpeedButtonMod, Qt::LeftButton);
    const Appointment after = f.all().front();
    QCOMPARE(after.id, QStringLiteral("Nuoto libero"));
    QCOMPARE(after.orario, QStringLiteral(" 9:30"));
    // The suspended flag set on the row is kept through the modify.
    QCOMPARE(after.sospeso, QStringLiteral("Y"));
    if (moveDays == 0) {
        QCOMPARE(after.flagfatto, QStringLiteral("Y"));
        QCOMPARE(after.fatto, QDate(2026, 3, 16));
    } else {
        QCOMPARE(after.flagfatto, QStringLiteral("N"));
        QCOMPARE(after.dayofweek, QStringLiteral("martedì"));
        QCOMPARE(after.dayindex, 3.0);
    }
}

void TestEditors::modifyOfARowDeletedMeanwhile_data()
{
    QTest::addColumn<bool>("saveAsNew");
    QTest::newRow("saved as new") << true;
    QTest::newRow("declined") << false;
}

void TestEditors::modifyOfARowDeletedMeanwhile()
{
    QFETCH(bool, saveAsNew);
    EditorFixture f;
    Appointment row = test::weekly(QStringLiteral("Nuoto"), QDate(2026, 3, 16), italian());
    row.codimp = f.data.add(row);
    AppointmentEditor dialog(AppointmentKind::Weekly, f.context(), row);
    dialog.Edit_id->setText(QStringLiteral("Nuoto alle 7"));
    {
        // Another instance on the same working folder deletes the row meanwhile.
        Database other;
        // A second connection to the same file stands in for another copy of the program; the
        // block ends it before the modify is attempted.
        other.open(f.data.db.filePath());
        other.exec(QStringLiteral("DELETE FROM VNarc66"));
    }
    // Scripts the single yes or no answer to the question that follows.
    f.prompter.answers = { saveAsNew };
    QTest::mouseClick(dialog.SpeedButtonMod, Qt::LeftButton);
    // The question is the only prompt shown, and its two sentences are joined by "\r".
    QCOMPARE(f.prompter.texts(),
        QStringList {
            QStringLiteral("Questo impegno non esiste più: è stato eliminato nel frattempo, forse da "
                           "un'altra copia di Vellamora "
                           "che usa la stessa cartella di lavoro.\rVuoi salvarlo come nuovo impegno?") });
    const std::vector<Appointment> rows = f.all();
    QCOMPARE(rows.size(), size_t(saveAsNew ? 1 : 0));
    // Only the "save as new" answer accepts and closes the dialog and calls the saved callback.
    QCOMPARE(dialog.result() == QDialog::Accepted, saveAsNew);
    QCOMPARE(f.refreshes, saveAsNew ? 1 : 0);
    if (saveAsNew) {
        QCOMPARE(rows.front().id, QStringLiteral("Nuoto alle 7"));
        // The row saved as new keeps the weekly kind's flag "W".
        QCOMPARE(rows.front().flag, QStringLiteral("W"));
    } else {
        QCOMPARE(dialog.Edit_id->text(), QStringLiteral("Nuoto alle 7")); // still there to copy or retry
    }
}

void TestEditors::oneShotOptionRules()
{
    EditorFixture f;
    AppointmentEditor dialog(AppointmentKind::OneShot, f.context(), std::nullopt);
    // Auto-delete disables both the nag box and the expiry box.
    dialog.CheckBox_DeleteAfter->setChecked(true);
    QVERIFY(!dialog.CheckBox_Torment->isEnabled());
    QVERIFY(!dialog.CheckBox_scadenza->isEnabled());
    dialog.CheckBox_DeleteAfter->setChecked(false);
    // Expiry enables its picker and disables auto-delete and the nag box.
    dialog.CheckBox_scadenza->setChecked(true);
    QVERIFY(dialog.DateTimePicker_scadenza->isEnabled());
    QVERIFY(!dialog.CheckBox_DeleteAfter->isEnabled());
    QVERIFY(!dialog.CheckBox_Torment->isEnabled());
}

void TestEditors::birthdayMode()
{
    EditorFixture f;
    EditorContext c = f.context();
    // A linked contact switches the yearly editor into birthday mode. The contact number 42 is
    // stored in dayindex and the email becomes a mailto attachment.
    c.linkedContact = 42;
    c.contactName = QStringLiteral("Anna Bianchi");
    c.contactEmail = QStringLiteral("anna@esempio.it");
    // Today moved to 20 March 2030 gives a count of 4 years from the start, 16 March 2026, as the
    // label shows.
    c.today = QDate(2030, 3, 20);
    AppointmentEditor dialog(AppointmentKind::Yearly, c, std::nullopt);
    // In birthday mode only "Inserisci e chiudi" saves; the stay-open button is hidden.
    QVERIFY(dialog.SpeedButtonAdd->isHidden());
    QCOMPARE(dialog.Edit_id->text(), QStringLiteral("Compleanno di Anna Bianchi"));
    QVERIFY(dialog.CheckBox_Conteggio->isChecked());
    QCOMPARE(dialog.Label_Conteggio->text(),
        QStringLiteral("Conteggio anni: 4 - Periodo: 16 mar 2026 - 20 mar 2030"));
    QTest::mouseClick(dialog.SpeedButtonAddClose, Qt::LeftButton);
    const Appointment a = f.all().front();
    QCOMPARE(a.dayindex, 42.0);
    QCOMPARE(a.dayofmonth, QStringLiteral("SI"));
    QCOMPARE(a.ricerca, QStringLiteral("Anna Bianchi"));
    QCOMPARE(a.allegato, QStringLiteral("mailto:anna@esempio.it"));
}

void TestEditors::calendarPicksStartDate_data()
{
    QTest::addColumn<AppointmentKind>("kind");
    QTest::addColumn<QString>("title");
    // The mode letter the calendar receives for each kind: G, A, M or S.
    QTest::addColumn<QString>("mode");
    // The one-shot and weekly calendars open on today, 10 March; the yearly and monthly ones open
    // on the shown date, 16 March.
    QTest::addColumn<QDate>("opensOn");
    // The keep button's text for 7 April depends on the mode: a full date, day and month, day of
    // month, or weekday name.
    QTest::addColumn<QString>("keep");
    QTest::addColumn<QString>("drawn");
    // Added on 16 March 2026 (the agenda's date), today being 10 March; 7 April is chosen.
    QTest::newRow("one-shot") << AppointmentKind::OneShot << "Scegli la data"
                              << "G" << QDate(2026, 3, 10) << "7 aprile 2026"
                              << "martedì 7 aprile 2026";
    QTest::newRow("yearly") << AppointmentKind::Yearly << "Scegli il giorno e il mese"
                            << "A" << QDate(2026, 3, 16) << "7 aprile"
                            << "martedì 7 aprile 2026";
    QTest::newRow("monthly") << AppointmentKind::Monthly << "Scegli il giorno del mese"
                             << "M" << QDate(2026, 3, 16) << "07"
                             << "07";
    QTest::newRow("weekly") << AppointmentKind::Weekly << "Scegli il giorno della settimana"
                            << "S" << QDate(2026, 3, 10) << "martedì"
                            << "martedì";
}

// The date button and the date itself open the calendar dialog; "Usa" moves the start
// date, the date control and the expiry, and the save writes the new date.
void TestEditors::calendarPicksStartDate()
{
    QFETCH(AppointmentKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, mode);
    QFETCH(QDate, opensOn);
    QFETCH(QString, keep);
    QFETCH(QString, drawn);
    EditorFixture f;
    TSelectForm calendar(italian(), f.prompter, 100);
    EditorContext c = f.context();
    c.calendar = &calendar;
    c.sectionColour = QColor(0x58, 0xA5, 0x54);
    QDate shownOn;
    QString shownTitle;
    QString keepText;
    QChar shownMode;
    QColor shownColour;
    int runs = 0;
    // Replaces the modal loop. For the calendar, the lambda records what it shows, selects 7 April
    // and clicks the keep button, returning the calendar's own result. Any other dialog is
    // rejected at once.
    c.runModal = [&](QDialog &d) {
        ++runs;
        if (&d != &calendar)
            return int(QDialog::Rejected);
        shownOn = calendar.date();
        shownTitle = calendar.Panel_TitoloForm->text();
        shownMode = calendar.mode();
        shownColour = calendar.palette().color(QPalette::Window);
        calendar.Calendario->setSelectedDate(QDate(2026, 4, 7));
        keepText = calendar.SpeedButtonKeep->text();
        QTest::mouseClick(calendar.SpeedButtonKeep, Qt::LeftButton);
        return calendar.result();
    };
    AppointmentEditor dialog(kind, c, std::nullopt);
    dialog.show();
    QTest::mouseClick(dialog.SpeedButtonShowCalendar, Qt::LeftButton);
    // One button click must open the calendar exactly once.
    QCOMPARE(runs, 1);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownMode, mode.at(0));
    QCOMPARE(shownColour, QColor(0x58, 0xA5, 0x54));
    QCOMPARE(shownOn, opensOn);
    QCOMPARE(keepText, keep);
    QCOMPARE(dialog.startDate(), QDate(2026, 4, 7));
    QCOMPARE(dialog.dateLabel->text(), drawn);
    QCOMPARE(dialog.DateTimePicker_scadenza->date(), QDate(2026, 4, 7)); // pushed up to the start
    // A click on the date itself opens it too.
    QTest::mouseClick(dialog.dateLabel, Qt::LeftButton);
    // The second opening also chooses 7 April, so the start date stays the same for the save.
    QCOMPARE(runs, 2);
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("x"));
    QTest::mouseClick(dialog.SpeedButtonAddClose, Qt::LeftButton);
    QCOMPARE(f.all().front().datefull, QDate(2026, 4, 7));
}

// A double click chooses the day, except the first one after the calendar turned its page;
// Enter chooses, Esc and "Chiudi" close without a choice.
void TestEditors::calendarDoubleClickRule()
{
    test::ScriptedPrompter prompter;
    TSelectForm calendar(italian(), prompter, 100);
    calendar.prepare(
        Qt::red, Qt::white, QStringLiteral("Scegli la data"), QLatin1Char('G'), QDate(2026, 3, 16));
    calendar.show();
    QCOMPARE(calendar.SpeedButtonKeep->text(), QStringLiteral("16 marzo 2026"));
    QCOMPARE(calendar.Calendario->font().pointSize(), 10);
    calendar.Calendario->setCurrentPage(2026, 4);
    calendar.Calendario->setSelectedDate(QDate(2026, 4, 2));
    // The first activation after the page was turned is ignored, so the dialog stays open; the
    // second accepts with 2 April.
    Q_EMIT calendar.Calendario->activated(QDate(2026, 4, 2));
    QVERIFY(calendar.isVisible());
    Q_EMIT calendar.Calendario->activated(QDate(2026, 4, 2));
    QVERIFY(!calendar.isVisible());
    QCOMPARE(calendar.result(), int(QDialog::Accepted));
    QCOMPARE(calendar.date(), QDate(2026, 4, 2));

    // Return accepts and Escape rejects, each checked on a fresh prepare in weekday mode.
    const struct
    {
        int key;
        QDialog::DialogCode result;
    } keys[] = { { Qt::Key_Return, QDialog::Accepted }, { Qt::Key_Escape, QDialog::Rejected } };
    for (const auto &k : keys) {
        calendar.prepare(Qt::red, Qt::white, QString(), QLatin1Char('S'), QDate(2026, 3, 16));
        calendar.show();
        QCOMPARE(calendar.SpeedButtonKeep->text(), QStringLiteral("lunedì"));
        QTest::keyClick(&calendar, Qt::Key(k.key));
        QVERIFY(!calendar.isVisible());
        QCOMPARE(calendar.result(), int(k.result));
    }
    // Enter in the day table after turning the page chooses at once.
    calendar.prepare(Qt::red, Qt::white, QString(), QLatin1Char('G'), QDate(2026, 3, 16));
    calendar.show();
    calendar.Calendario->setCurrentPage(2026, 5);
    calendar.Calendario->setSelectedDate(QDate(2026, 5, 4));
    // Reaches the day table inside QCalendarWidget by the object name Qt gives it; QVERIFY stops
    // the test if that name is absent.
    auto *days
        = calendar.Calendario->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    // Return in the day table accepts at once even though the page was just turned, unlike the
    // double click.
    QTest::keyClick(days, Qt::Key_Return);
    QVERIFY(!calendar.isVisible());
    QCOMPARE(calendar.result(), int(QDialog::Accepted));
    QCOMPARE(calendar.date(), QDate(2026, 5, 4));

    calendar.show();
    // The close button sets the rejected result.
    QTest::mouseClick(calendar.SpeedButton2, Qt::LeftButton);
    QCOMPARE(calendar.result(), int(QDialog::Rejected));
    // The help button shows one information message through the prompter.
    QTest::mouseClick(calendar.SpeedButtonHelp, Qt::LeftButton);
    QCOMPARE(prompter.texts(QStringLiteral("information")),
        QStringList { "In questa finestra puoi selezionare in un colpo solo il giorno e la data d'inizio "
                      "dell'impegno." });
}

void TestEditors::attachments_data()
{
    // %P is the program folder, %T a folder elsewhere; an empty `chosen` cancels.
    QTest::addColumn<QString>("button");
    // The text in the attachment field before any click; placeholders are expanded by fill in the
    // test.
    QTest::addColumn<QString>("before");
    // The path the scripted chooser returns.
    QTest::addColumn<QString>("chosen");
    // The folder the chooser must be asked to open in; %H is the home folder.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("after");
    // A file inside the program folder's "allegati" is stored as its name relative to that folder.
    QTest::newRow("file under allegati: its relative name") << "SpeedButtonAllegaFile"
                                                            << ""
                                                            << "%Pallegati/conti/luce.pdf"
                                                            << "%H"
                                                            << "conti/luce.pdf";
    QTest::newRow("file elsewhere, from the attachment's folder") << "SpeedButtonAllegaFile"
                                                                  << "%Tdoc/vecchio.txt"
                                                                  << "%Tdoc/nuovo.txt"
                                                                  << "%Tdoc"
                                                                  << "%Tdoc/nuovo.txt";
    // When the old attachment's folder no longer exists, the chooser starts from home.
    QTest::newRow("file, attachment's folder gone") << "SpeedButtonAllegaFile"
                                                    << "%Tnessuna/vecchio.txt"
                                                    << "%Tdoc/nuovo.txt"
                                                    << "%H"
                                                    << "%Tdoc/nuovo.txt";
    // A folder inside the program folder's "attaches" is stored by its relative name. With nothing
    // attached before, the chooser starts at the root.
    QTest::newRow("folder under attaches") << "SpeedButtonAllegaCartella"
                                           << ""
                                           << "%Pattaches/foto"
                                           << "/"
                                           << "foto";
    QTest::newRow("folder from the attached folder") << "SpeedButtonAllegaCartella"
                                                     << "%Tdoc"
                                                     << "%Tfoto"
                                                     << "%Tdoc"
                                                     << "%Tfoto";
    QTest::newRow("cancel keeps the attachment") << "SpeedButtonAllegaFile"
                                                 << "mailto:a@b.it;c@d.it"
                                                 << ""
                                                 << "%H"
                                                 << "mailto:a@b.it;c@d.it";
    // No button is clicked. Only the exact lowercase "allegati" prefix is shortened, so
    // "Allegati/b.txt" keeps its full path.
    QTest::newRow("typed under allegati, case counts") << ""
                                                       << "%Pallegati/a.txt %PAllegati/b.txt"
                                                       << ""
                                                       << ""
                                                       << "a.txt %PAllegati/b.txt";
}

void TestEditors::attachments()
{
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, chosen);
    QFETCH(QString, start);
    QFETCH(QString, after);
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkpath(QStringLiteral("doc"));
    const QString home = QDir::homePath();
    // Expands %P and %T to the two temporary folders with a trailing slash, and %H to the home
    // path without one. fill("%Pallegati/a.txt") gives the program path, a slash and
    // "allegati/a.txt".
    auto fill = [&](QString text) {
        return text.replace(QStringLiteral("%P"), program.path() + QLatin1Char('/'))
            .replace(QStringLiteral("%T"), elsewhere.path() + QLatin1Char('/'))
            .replace(QStringLiteral("%H"), home);
    };
    EditorFixture f;
    test::ScriptedFileChooser files;
    // An empty chosen path scripts a cancelled chooser, a nullopt.
    if (!chosen.isEmpty())
        files.paths.push_back(fill(chosen));
    else
        files.paths.push_back(std::nullopt);
    EditorContext c = f.context();
    c.files = &files;
    // The trailing slash matches what fill puts after %P, so prefixes compare equal.
    c.programFolder = program.path() + QLatin1Char('/');
    c.homeFolder = home;
    AppointmentEditor dialog(AppointmentKind::OneShot, c, std::nullopt);
    dialog.show();
    dialog.Edit_Allegato->setText(fill(before));
    if (!button.isEmpty()) {
        // The dialog may move out of sight while the chooser is open; it must return to this
        // position.
        const QPoint at = dialog.pos();
        QTest::mouseClick(child<QToolButton>(&dialog, button.toLatin1().constData()), Qt::LeftButton);
        // Exactly one chooser request per click.
        QCOMPARE(files.requests.size(), size_t(1));
        const auto &request = files.requests.front();
        const bool file = button == QLatin1String("SpeedButtonAllegaFile");
        QCOMPARE(request.kind, file ? QStringLiteral("open") : QStringLiteral("folder"));
        QCOMPARE(request.caption, file ? QStringLiteral("Allega file") : QStringLiteral("Allega cartella"));
        QCOMPARE(QDir::cleanPath(request.start), QDir::cleanPath(fill(start)));
        QCOMPARE(dialog.pos(), at); // back from out of sight
    }
    QCOMPARE(dialog.Edit_Allegato->text(), fill(after));
    // The tooltip repeats the attachment so a long one can be read in full.
    QCOMPARE(dialog.Edit_Allegato->toolTip(), fill(after));
    // Every row ends with a non-empty attachment, so the clear button is enabled.
    QVERIFY(dialog.SpeedButtonClearAllegato->isEnabled());
}

// "+" shows the enlarged notes area, "-" the normal layout; both boxes hold the same text.
void TestEditors::enlargedNotes()
{
    EditorFixture f;
    AppointmentEditor dialog(AppointmentKind::Monthly, f.context(), std::nullopt);
    QVERIFY(!dialog.enlargedNotes());
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("affitto"));
    // The zoom button toggles between the layouts and shows "-" while enlarged.
    QTest::mouseClick(dialog.SpeedButtonZoomNote, Qt::LeftButton);
    QVERIFY(dialog.enlargedNotes());
    QCOMPARE(dialog.SpeedButtonZoomNote->text(), QStringLiteral("-"));
    QTest::keyClicks(dialog.Memo_BIG, QStringLiteral("bonifico"));
    // Text typed into the big box appears at once in the normal one.
    QCOMPARE(dialog.Memo->toPlainText(), QStringLiteral("bonifico"));
    // A stay-open insert saves the note and returns to the normal layout, cleared.
    QTest::mouseClick(dialog.SpeedButtonAdd, Qt::LeftButton);
    QVERIFY(!dialog.enlargedNotes());
    QCOMPARE(dialog.SpeedButtonZoomNote->text(), QStringLiteral("+"));
    QCOMPARE(dialog.Memo_BIG->toPlainText(), QString());
    QCOMPARE(f.all().front().note, QStringLiteral("bonifico"));

    // The enlarged-note request opens a modify dialog on the enlarged area.
    Appointment row = f.all().front();
    EditorContext c = f.context();
    // Asks the modify dialog to open directly on the enlarged notes area.
    c.enlargedNote = true;
    AppointmentEditor modify(AppointmentKind::Monthly, c, row);
    QVERIFY(modify.enlargedNotes());
    QCOMPARE(modify.Memo_BIG->toPlainText(), QStringLiteral("bonifico"));
    // Moves to the end so the typed " fatto" is appended to the existing note.
    modify.Memo_BIG->moveCursor(QTextCursor::End);
    QTest::keyClicks(modify.Memo_BIG, QStringLiteral(" fatto"));
    QTest::mouseClick(modify.SpeedButtonMod, Qt::LeftButton);
    QCOMPARE(f.all().front().note, QStringLiteral("bonifico fatto"));
}

void TestEditors::enterAndEscape_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("add: Enter in the description") << false << "Edit_id" << int(Qt::Key_Return);
    // Key_Enter is the keypad key; both Enter keys must confirm.
    QTest::newRow("add: Enter in a time") << false << "MaskEdit_Hour" << int(Qt::Key_Enter);
    QTest::newRow("add: Enter in the contact search") << false << "Edit_Ricerca" << int(Qt::Key_Return);
    QTest::newRow("add: Enter in the attachment") << false << "Edit_Allegato" << int(Qt::Key_Return);
    QTest::newRow("modify: Enter in the end time") << true << "MaskEdit_hour2" << int(Qt::Key_Return);
    QTest::newRow("add: Esc") << false << "Edit_id" << int(Qt::Key_Escape);
    QTest::newRow("modify: Esc") << true << "Edit_id" << int(Qt::Key_Escape);
}

// Enter confirms ("Inserisci e chiudi" or "Modifica") only while the description is filled;
// Esc closes without saving.
void TestEditors::enterAndEscape()
{
    QFETCH(bool, modify);
    QFETCH(QString, field);
    QFETCH(int, key);
    EditorFixture f;
    std::optional<Appointment> row;
    if (modify) {
        row = test::oneShot(QStringLiteral("Cena"), QDate(2026, 3, 16));
        row->codimp = f.data.add(*row);
    }
    AppointmentEditor dialog(AppointmentKind::OneShot, f.context(), row);
    dialog.show();
    auto *edit = child<QLineEdit>(&dialog, field.toLatin1().constData());
    // Every non-Escape row expects a save.
    const bool saves = key != Qt::Key_Escape;
    // Empties the description so that the first Enter finds nothing to save.
    dialog.Edit_id->clear();
    if (saves) {
        QTest::keyClick(edit, Qt::Key(key));
        QVERIFY(dialog.isVisible()); // nothing to save yet
    }
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("pranzo"));
    edit->setFocus();
    // The focused field receives the same key again, now with a description.
    QTest::keyClick(edit, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(saves ? QDialog::Accepted : QDialog::Rejected));
    const auto rows = f.all();
    // A modify always leaves its row stored, while an add cancelled with Esc stores nothing.
    QCOMPARE(rows.size(), size_t(modify || saves ? 1 : 0));
    if (!rows.empty())
        QCOMPARE(rows.front().id, saves ? QStringLiteral("Pranzo") : QStringLiteral("Cena"));
}

// Framed in the section colour, titled in the tab font colour, options in the theme's
// marker colours; fields take the section colour while focused; the help text.
void TestEditors::helpAndColours()
{
    EditorFixture f;
    EditorContext c = f.context();
    c.sectionColour = QColor(0xD2, 0xA6, 0xA6);
    c.titleText = QColor(Qt::yellow);
    c.autoDeleteColour = QColor(Qt::magenta);
    c.nagColour = QColor(Qt::darkBlue);
    c.suspendedColour = QColor(Qt::gray);
    AppointmentEditor dialog(AppointmentKind::OneShot, c, std::nullopt);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    // The dialog and its title and button panels all take the section colour as their window
    // colour.
    for (QWidget *w : { static_cast<QWidget *>(&dialog), static_cast<QWidget *>(dialog.Panel_TitoloForm),
             static_cast<QWidget *>(dialog.Panel_Bottoni) })
        QCOMPARE(w->palette().color(QPalette::Window), c.sectionColour);
    QCOMPARE(dialog.Panel_TitoloForm->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QCOMPARE(dialog.CheckBox_DeleteAfter->palette().color(QPalette::WindowText), QColor(Qt::magenta));
    QCOMPARE(dialog.CheckBox_Torment->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
    QCOMPARE(dialog.CheckBox_Sospeso->palette().color(QPalette::WindowText), QColor(Qt::gray));

    // Focus events are sent directly because the dialog is never shown, so real focus cannot move.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(dialog.Edit_Ricerca, &in);
    QCOMPARE(dialog.Edit_Ricerca->palette().color(QPalette::Base), c.sectionColour);
    QCOMPARE(dialog.Edit_Ricerca->palette().color(QPalette::Text), QColor(Qt::yellow));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(dialog.Edit_Ricerca, &out);
    // Losing focus restores the white base.
    QCOMPARE(dialog.Edit_Ricerca->palette().color(QPalette::Base), QColor(Qt::white));

    QTest::mouseClick(dialog.SpeedButtonSpiegazioneImpegno, Qt::LeftButton);
    QCOMPARE(f.prompter.shown.size(), size_t(1));
    const QString help = f.prompter.shown.front().text;
    QCOMPARE(f.prompter.shown.front().caption, QStringLiteral("Suggerimento"));
    QVERIFY(help.startsWith(QStringLiteral("DESCRIZIONE:")));
    // Checks fragments of the one-shot help text; QVERIFY2 names the missing fragment.
    for (const char *part : { "caffè", "ALLEGATI:", "rete", "mailto:", "\",\"", "\";\"", "spazi", "http://" })
        QVERIFY2(help.contains(QString::fromUtf8(part)), part);
    // helpText is static and gives each kind its own text; the monthly one mentions "bollette".
    QVERIFY(AppointmentEditor::helpText(AppointmentKind::Monthly).contains(QStringLiteral("bollette")));
}
