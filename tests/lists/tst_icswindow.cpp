// The iCalendar commands inside the real main window: the agenda page's menu, the span and
// report dialogs, undo, read-only mode and the list pages' context menu.
#include "tests.h"

#include "AgendaFixture.h"
#include "MainFormFixture.h"
#include "TodayFixture.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/ICalendarActions.h"
#include "agenda/ICalendarImport.h"
#include "support/TestDoubles.h"
#include "themes/SectionTabs.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace vellamora;
using namespace vellamora::agenda;

namespace {

using test::italian;
using test::kToday;
using test::TodayFixture;

// The descriptions of the appointments a written file gives back when read.
QStringList readBack(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("(no file)") };
    IcsImportRequest request;
    request.text = file.readAll();
    request.today = kToday;
    request.from = kToday.addYears(-1);
    request.to = kToday.addYears(1);
    const IcsImportPlan plan = planIcsImport(request, italian());
    if (!plan.error.isEmpty())
        return { plan.error };
    QStringList ids;
    for (const IcsPlannedEvent &e : plan.events)
        for (const Appointment &a : e.rows)
            ids << a.id;
    ids.sort();
    return ids;
}

QAction *icsEntry(const TodayFixture &t, const char *name)
{
    auto *menu = t.page->findChild<QMenu *>(QStringLiteral("PopupMenuIcsToday"));
    Q_EMIT menu->aboutToShow(); // the entries' enabling, as when the menu opens
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

// Answers the window's modal dialogs: a dialog of type D is handed to `act` (which clicks
// one of its buttons) and ends as that left it; any other is rejected.
template<typename D> std::function<int(QDialog &)> answer(std::function<void(D &)> act)
{
    return [act](QDialog &dialog) {
        auto *d = qobject_cast<D *>(&dialog);
        if (!d)
            return int(QDialog::Rejected);
        act(*d);
        return dialog.result();
    };
}

const QByteArray kDentist("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//prova//IT\r\n"
                          "BEGIN:VEVENT\r\nUID:dentista-1@prova\r\nDTSTAMP:20261201T080000Z\r\n"
                          "DTSTART;VALUE=DATE:20261211\r\nSUMMARY:Dentista\r\n"
                          "END:VEVENT\r\nEND:VCALENDAR\r\n");

QString writeCalendar(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(kDentist);
    return path;
}

// Imports the dentist's file through the menu, confirming the report.
void importDentist(TodayFixture &t)
{
    t.f.files.paths = { writeCalendar(t.f.dir.filePath(QStringLiteral("dentista.ics"))) };
    t.f.onModal = answer<IcsImportDialog>([](IcsImportDialog &d) { d.ButtonImporta->click(); });
    icsEntry(t, "ImportaIcs")->trigger();
}

} // namespace

// The shown day's appointments, and only they, are written, under a name after the day.
void TestIcsInWindow::exportOfTheShownDay()
{
    TodayFixture t({ test::oneShot(QStringLiteral("Riunione"), kToday),
        test::monthly(QStringLiteral("Affitto"), kToday.addMonths(-2)),
        test::oneShot(QStringLiteral("Domani"), kToday.addDays(1)) });
    t.show(kToday);
    const QString path = t.f.dir.filePath(QStringLiteral("giorno.ics"));
    t.f.files.paths = { path };
    icsEntry(t, "EsportaIcsGiorno")->trigger();
    QCOMPARE(t.f.files.requests.size(), size_t(1));
    QCOMPARE(t.f.files.requests.at(0).kind, QStringLiteral("save"));
    QVERIFY(
        t.f.files.requests.at(0).start.endsWith(QStringLiteral("Impegni di venerdì 11 dicembre 2026.ics")));
    QCOMPARE(readBack(path), QStringList({ QStringLiteral("Affitto"), QStringLiteral("Riunione") }));
    QCOMPARE(t.f.prompter.texts(QStringLiteral("error")), QStringList());
    QCOMPARE(t.f.prompter.texts(QStringLiteral("information")).size(), 1);
}

void TestIcsInWindow::spanInEitherOrder_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::newRow("in order") << kToday.addDays(-5) << kToday.addDays(1);
    QTest::newRow("reversed") << kToday.addDays(1) << kToday.addDays(-5);
}

// The span dialog starts on the shown day; its dates may be given in either order and the
// appointments occurring between them are written.
void TestIcsInWindow::spanInEitherOrder()
{
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    TodayFixture t({ test::oneShot(QStringLiteral("Prima"), kToday.addDays(-6)),
        test::oneShot(QStringLiteral("Lunedì"), kToday.addDays(-4)),
        test::oneShot(QStringLiteral("Oggi"), kToday),
        test::oneShot(QStringLiteral("Dopo"), kToday.addDays(2)) });
    t.show(kToday);
    QDate startsOn;
    t.f.onModal = answer<IcsSpanDialog>([&](IcsSpanDialog &d) {
        startsOn = d.DateTimePickerDal->date();
        d.DateTimePickerDal->setDate(first);
        d.DateTimePickerAl->setDate(second);
        d.ButtonEsporta->click();
    });
    const QString path = t.f.dir.filePath(QStringLiteral("periodo.ics"));
    t.f.files.paths = { path };
    icsEntry(t, "EsportaIcsPeriodo")->trigger();
    QCOMPARE(startsOn, kToday);
    QCOMPARE(readBack(path), QStringList({ QStringLiteral("Lunedì"), QStringLiteral("Oggi") }));
}

void TestIcsInWindow::importAfterTheReport_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("shownAfter");
    QTest::newRow("Annulla") << QStringLiteral("ButtonAnnulla") << QStringList();
    QTest::newRow("Importa") << QStringLiteral("ButtonImporta")
                             << QStringList({ QStringLiteral("Dentista") });
}

// The report is shown before anything is written; only "Importa" writes, and the agenda
// shows the new appointment at once.
void TestIcsInWindow::importAfterTheReport()
{
    QFETCH(QString, button);
    QFETCH(QStringList, shownAfter);
    TodayFixture t;
    t.show(kToday);
    t.f.files.paths = { writeCalendar(t.f.dir.filePath(QStringLiteral("dentista.ics"))) };
    QString report;
    t.f.onModal = answer<IcsImportDialog>([&](IcsImportDialog &d) {
        report = d.MemoReport->toPlainText();
        d.findChild<QPushButton *>(button)->click();
    });
    icsEntry(t, "ImportaIcs")->trigger();
    QCOMPARE(t.f.files.requests.at(0).kind, QStringLiteral("open"));
    QVERIFY2(!report.isEmpty(), "the report was shown");
    QCOMPARE(t.form->database().scalar(QStringLiteral("SELECT COUNT(*) FROM VNarc66")).toInt(),
        int(shownAfter.size()));
    QCOMPARE(t.shownIds(), shownAfter);
    QCOMPARE(t.f.prompter.texts(QStringLiteral("error")), QStringList());
}

// Undo asks first; "No" keeps the import, "Sì" takes it away and the agenda follows.
void TestIcsInWindow::undoAsksAndUndoes()
{
    TodayFixture t;
    t.show(kToday);
    icsEntry(t, "AnnullaImportazioneIcs")->trigger(); // nothing imported yet
    QCOMPARE(t.f.prompter.texts(QStringLiteral("question")), QStringList());
    importDentist(t);
    QCOMPARE(t.shownIds(), QStringList({ QStringLiteral("Dentista") }));

    t.f.prompter.answers = { false };
    icsEntry(t, "AnnullaImportazioneIcs")->trigger();
    QCOMPARE(t.f.prompter.texts(QStringLiteral("question")).last(),
        QStringLiteral("Annullare l'ultima importazione iCalendar?"));
    QCOMPARE(t.shownIds(), QStringList({ QStringLiteral("Dentista") }));

    t.f.prompter.answers = { true };
    icsEntry(t, "AnnullaImportazioneIcs")->trigger();
    QCOMPARE(t.shownIds(), QStringList());
    QCOMPARE(t.form->database().scalar(QStringLiteral("SELECT COUNT(*) FROM VNarc66")).toInt(), 0);
}

// In read-only mode the import and its undo cannot be chosen; the export still can.
void TestIcsInWindow::readOnlyRefusesImport()
{
    TodayFixture t({ test::oneShot(QStringLiteral("Riunione"), kToday) }, [](Database &db) {
        db.update(QStringLiteral("VNset63"),
            { { QStringLiteral("psw"), QStringLiteral("pw") },
                { QStringLiteral("blocco"), QStringLiteral("Y") }, { QStringLiteral("solalettura"), true } });
    });
    t.form->SpeedButton_SolaLetturaClick();
    QVERIFY(t.form->readOnly());
    t.f.files.paths = { writeCalendar(t.f.dir.filePath(QStringLiteral("dentista.ics"))) };
    t.f.prompter.defaultAnswer = true;
    for (const char *name : { "ImportaIcs", "AnnullaImportazioneIcs" }) {
        QAction *entry = icsEntry(t, name);
        QVERIFY2(!entry->isEnabled(), name);
        entry->trigger();
    }
    QVERIFY(t.f.files.requests.empty());
    QCOMPARE(t.f.modalShown, 0);
    QCOMPARE(t.f.prompter.texts(QStringLiteral("question")), QStringList());
    QCOMPARE(t.form->database().scalar(QStringLiteral("SELECT COUNT(*) FROM VNarc66")).toInt(), 1);
    QVERIFY(icsEntry(t, "EsportaIcsGiorno")->isEnabled());
}

// "Esporta iCalendar" of a list page writes the rows the search left shown.
void TestIcsInWindow::listPageExportsTheShownRows()
{
    TodayFixture t({ test::monthly(QStringLiteral("Affitto"), kToday.addMonths(-2)),
        test::monthly(QStringLiteral("Affitto box"), kToday.addMonths(-1)),
        test::monthly(QStringLiteral("Condominio"), kToday.addMonths(-3)) });
    AppointmentListPage *page = nullptr;
    for (int i = 0; i < 4; ++i)
        if (t.form->listPage(i)->kind() == AppointmentKind::Monthly)
            page = t.form->listPage(i);
    QVERIFY(page);
    t.form->PageControlMenu->setCurrentWidget(page->parentWidget());
    page->refresh();
    QTest::keyClicks(page->findEdit, QStringLiteral("Affitto"));
    QCOMPARE(page->model().rowCount(), 2);
    const QString path = t.f.dir.filePath(QStringLiteral("mensili.ics"));
    t.f.files.paths = { path };
    QAction *entry = page->PopupMenuTabelle->findChild<QAction *>(QStringLiteral("EsportaIcs1"));
    entry->trigger();
    QVERIFY(t.f.files.requests.at(0).start.endsWith(QStringLiteral("Impegni mensili.ics")));
    QCOMPARE(readBack(path), QStringList({ QStringLiteral("Affitto"), QStringLiteral("Affitto box") }));
}
