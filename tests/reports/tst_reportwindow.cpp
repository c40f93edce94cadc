/*
 * Checks that the main window's report commands reach the right report with the right rows. Each
 * page's print button and the grids' context menu send "Anteprima" or "Stampa" to a
 * PdfReportOutput double. The double records each report it is handed (kind, class name,
 * previewing flag, row count, captions, file), and the tests read that file's words back as PDF
 * text. ReportWindow seeds the database before the window starts, with two rows per list page
 * whose ids are a page letter plus "Alfa" or "Beta", so every report's keys and their order are
 * known in advance. Note printing and the modify dialogs' print buttons use the double's scripted
 * printer-dialog answers and printer files instead. The preview dialog is tested on its own over a
 * generated report of 500 rows.
 */
#include "AgendaFixture.h"
#include "MainFormFixture.h"
#include "PdfReportOutput.h"
#include "PdfText.h"
#include "tests.h"

#include "agenda/AppointmentList.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/TodayPage.h"
#include "contacts/ContactList.h"
#include "contacts/ContactsPage.h"
#include "contacts/GroupBar.h"
#include "notes/NoteStore.h"
#include "notes/NotesPage.h"
#include "notes/ToDoList.h"
#include "notes/ToDoPage.h"
#include "reports/ReportPreview.h"
#include "themes/SectionTabs.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using vellamora::test::PdfReportOutput;

namespace {

// Every seeded appointment is built on this date, so the day agenda of this date holds all eight
// of them and each list page holds its two.
const QDate kFriday(2026, 12, 11); // the fixture's today

notes::TaskInput task(const QString &id)
{
    notes::TaskInput t;
    t.id = id;
    t.note = QStringLiteral("nota del compito");
    return t;
}

// The window over a database with two rows on every page, in a known order, and its
// reports going to PDF files.
struct ReportWindow : test::MainFormFixture
{
    ReportWindow()
    {
        // Runs before start(), so the window opens on a database that already holds eight
        // appointments, two contacts, two tasks and one note.
        prepareDatabase([](Database &db) {
            const Regional &it = test::italian();
            std::vector<Appointment> all;
            // The base hour per kind keeps the kinds apart in time: Alfa takes the base hour and
            // Beta the next one, so 'Y' gives YAlfa at 10:00 and YBeta at 11:00. The day agenda
            // then lists O, Y, M, W in that order, which is the order the Impegni row of
            // printMenus expects.
            const struct
            {
                char kind;
                int hour;
            } kinds[] = { { 'O', 8 }, { 'Y', 10 }, { 'M', 12 }, { 'W', 14 } };
            for (const auto &k : kinds)
                for (int i = 0; i < 2; ++i) {
                    // Five characters, a kind letter plus Alfa or Beta, which is exactly the shape
                    // keys() accepts.
                    const QString id
                        = QLatin1Char(k.kind) + (i ? QStringLiteral("Beta") : QStringLiteral("Alfa"));
                    // Yearly and weekly rows are built with the Italian regional settings;
                    // one-shot and monthly rows need only the id and the date.
                    Appointment a = k.kind == 'O' ? test::oneShot(id, kFriday)
                        : k.kind == 'Y'           ? test::yearly(id, kFriday, it)
                        : k.kind == 'M'           ? test::monthly(id, kFriday)
                                                  : test::weekly(id, kFriday, it);
                    // The hour is padded to two digits with '0': 'O' with i = 1 gives "09:00" to
                    // "09:30".
                    test::withTimes(a, QStringLiteral("%1:00").arg(k.hour + i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("%1:30").arg(k.hour + i, 2, 10, QLatin1Char('0')));
                    // The word "prova" from this note is counted in printMenus, once per
                    // appointment row.
                    a.note = QStringLiteral("nota di prova");
                    db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
                }
            // Only CAlfa has a group, "Lavoro", so filtering on that group keeps one contact and
            // the empty filter keeps both.
            Contact alfa;
            alfa.ragsoc = QStringLiteral("CAlfa");
            alfa.gruppo = QStringLiteral("Lavoro");
            alfa.tel = QStringLiteral("0123");
            contacts::insertContact(db, alfa);
            Contact beta;
            beta.ragsoc = QStringLiteral("CBeta");
            contacts::insertContact(db, beta);
            notes::insertTask(db, task(QStringLiteral("TAlfa")));
            notes::insertTask(db, task(QStringLiteral("TBeta")));
            // The blank third line lets notePrinting check that an empty line yields no words
            // while the lines around it keep their order.
            notes::insert(db, QStringLiteral("Appunti"),
                QStringLiteral("prima riga\nseconda riga\n\nquarta riga dopo una vuota"), {});
        });
        // The window hands its reports to this double rather than to a printer or a preview
        // window.
        reportOutput = &output;
        // Lets the double record form->previewing() at the moment each report is shown. printMenus
        // compares that recorded value with the chosen entry and then checks that the flag is down
        // again.
        output.previewingProbe = [this] { return form->previewing(); };
        start();
        comeUp();
    }

    // Searches the whole form by object name and returns null when no widget has that name.
    QWidget *sheet(const QString &name) const { return form->findChild<QWidget *>(name); }
    void show(const QString &sheetName) { form->PageControlMenu->setCurrentWidget(sheet(sheetName)); }
    // Joins the words of every PDF page in page order, so a report's rows can be checked in order
    // across pages.
    QStringList pdfWords(const QString &file) const
    {
        QStringList all;
        for (const test::PdfPage &p : test::readPdfWords(file))
            all += p.texts();
        return all;
    }
    // The words of `file` that start with one of the row keys' first letters + "Alfa"/"Beta".
    QStringList keys(const QString &file, const QString &prefixes) const
    {
        // With prefixes "OC", "OBeta" and "CAlfa" are kept, while "WAlfa" (wrong letter) and
        // "Alfa" (wrong length) are dropped.
        QStringList found;
        for (const QString &w : pdfWords(file))
            if (w.size() == 5 && prefixes.contains(w.front())
                && (w.endsWith(QLatin1String("Alfa")) || w.endsWith(QLatin1String("Beta"))))
                found.append(w);
        return found;
    }

    // Owned by the fixture and reset with each new ReportWindow. It collects shown reports,
    // printer dialogs, printer files and the scripted printer answers.
    PdfReportOutput output;
};

} // namespace

// Seven pages times two entries gives fourteen rows, named for example "Contatti Anteprima" and
// "Contatti Stampa".
void TestReportWindow::printMenus_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("preview");
    // One entry per page: the sheet, its print button, the button's tooltip, the report class the
    // double must record, and the keys the report must list in order.
    const struct
    {
        const char *name, *sheet, *button, *hint, *className;
        QStringList rows;
    } pages[] = {
        { "Giornalieri", "TabSheetShot", "SpeedButtonDupliShot", "Stampa impegni (visibili)",
            "TQuickReportShot", { "OAlfa", "OBeta" } },
        { "Annuali", "TabSheetYEAR", "SpeedButtonDupliYear", "Stampa impegni (visibili)", "TQuickReportYear",
            { "YAlfa", "YBeta" } },
        { "Mensili", "TabSheetMonth", "SpeedButtonDupliMonth", "Stampa impegni (visibili)",
            "TQuickReportMonth", { "MAlfa", "MBeta" } },
        { "Settimanali", "TabSheetWEEK", "SpeedButtonDupliWeek", "Stampa impegni (visibili)",
            "TQuickReportWeek", { "WAlfa", "WBeta" } },
        { "Impegni", "TabSheetTODAY", "SpeedButtonPrintToday", "Stampa impegni (visibili)",
            "TQuickReportToday", { "OAlfa", "OBeta", "YAlfa", "YBeta", "MAlfa", "MBeta", "WAlfa", "WBeta" } },
        { "Contatti", "TabSheetCONTACTS", "SpeedButtonPrintcontact", "Stampa contatti (visibili)",
            "TQuickReportContact", { "CAlfa", "CBeta" } },
        { "Lista", "TabSheetToDo", "SpeedButtonPrintToDo", "Stampa la lista dei compiti (visibili)",
            "TQuickReportToDo", { "TAlfa", "TBeta" } },
    };
    for (const auto &p : pages)
        for (const bool preview : { true, false })
            QTest::addRow("%s %s", p.name, preview ? "Anteprima" : "Stampa")
                << p.sheet << p.button << p.hint << p.className << p.rows << preview;
}

// The print button of every page pops up PopupMenu_STAMPA under itself; "Anteprima" shows
// the page's report with the previewing flag up, "Stampa" prints it with the flag down;
// the report holds the page's rows in the page's order.
void TestReportWindow::printMenus()
{
    QFETCH(QString, sheet);
    QFETCH(QString, button);
    QFETCH(QString, hint);
    QFETCH(QString, className);
    QFETCH(QStringList, rows);
    QFETCH(bool, preview);
    // A fresh window for each row, so the double's list of shown reports starts empty.
    ReportWindow w;
    w.show(sheet);
    // The button is searched only inside its own sheet, so a button with the same name on another
    // page cannot satisfy the check.
    auto *b = w.sheet(sheet)->findChild<QToolButton *>(button);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), hint);
    QVERIFY(b->isEnabled());
    b->click();
    // The click must leave the print menu open as the application's active popup.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu_STAMPA"));
    QStringList items;
    for (QAction *a : menu->actions())
        items.append(a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
    // Separators are written as "-", so the check also covers where the separator sits, between
    // the two print entries and "Annulla".
    QCOMPARE(items, (QStringList { "Anteprima1=Anteprima", "Stampa1=Stampa", "-", "Annulla2=Annulla" }));
    // The menu's top-left corner must sit on the button's bottom-left corner, in global
    // coordinates.
    QCOMPARE(menu->geometry().topLeft(), b->mapToGlobal(QPoint(0, b->height())));
    // The entry is looked up before the menu closes and then triggered directly, so the report
    // runs with no popup open.
    QAction *entry
        = menu->findChild<QAction *>(preview ? QStringLiteral("Anteprima1") : QStringLiteral("Stampa1"));
    menu->close();
    entry->trigger();

    // Exactly one report, whichever entry was chosen.
    QCOMPARE(int(w.output.shown.size()), 1);
    const PdfReportOutput::Shown &s = w.output.shown.front();
    QCOMPARE(s.what, preview ? QStringLiteral("preview") : QStringLiteral("print"));
    QCOMPARE(s.className, className);
    QCOMPARE(s.previewing, preview);
    // The previewing flag must be down again after the report, even when it was up while the
    // report was shown.
    QVERIFY(!w.form->previewing());
    QCOMPARE(s.rows, int(rows.size()));
    // "OYMWCT" covers the key letters of every page. Comparing ordered lists also checks the row
    // order, for example the eight keys of Impegni.
    QCOMPARE(w.keys(s.file, QStringLiteral("OYMWCT")), rows);
    // The notes are printed beside the descriptions of the appointments and tasks.
    if (className != QLatin1String("TQuickReportContact")) {
        const QStringList words = w.pdfWords(s.file);
        QCOMPARE(words.count(className == QLatin1String("TQuickReportToDo") ? QStringLiteral("compito")
                                                                            : QStringLiteral("prova")),
            rows.size());
    }
    // "Annulla" does nothing.
    b->click();
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    menu->close();
    menu->findChild<QAction *>(QStringLiteral("Annulla2"))->trigger();
    QCOMPARE(int(w.output.shown.size()), 1);
}

void TestReportWindow::searchAndGroupRestrictTheReport_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("group");
    // An empty group means the report is not a contacts report, and the test stops before the
    // group checks.
    QTest::newRow("search on Giornalieri") << "Giornalieri"
                                           << "OBeta" << QStringList { "OBeta" } << QString();
    QTest::newRow("Contatti, no group: Tutti") << "Contatti"
                                               << "" << QStringList { "CAlfa", "CBeta" } << "Tutti";
    QTest::newRow("Contatti, group") << "Contatti"
                                     << "Lavoro" << QStringList { "CAlfa" } << "Lavoro";
}

// A search or group filter restricts the report to the rows the grid shows; the contacts
// report names the group (or "Tutti") after "Gruppo:" in its title and its footer.
void TestReportWindow::searchAndGroupRestrictTheReport()
{
    QFETCH(QString, page);
    QFETCH(QString, filter);
    QFETCH(QStringList, rows);
    QFETCH(QString, group);
    ReportWindow w;
    if (page == QLatin1String("Giornalieri")) {
        w.show(QStringLiteral("TabSheetShot"));
        agenda::AppointmentListPage *list = w.form->listPage(0);
        // The search runs on findReturnPressed; with "OBeta" only that row stays in the grid.
        list->findEdit->setText(filter);
        list->findReturnPressed();
        QCOMPARE(list->model().rowCount(), 1);
    } else {
        w.show(QStringLiteral("TabSheetCONTACTS"));
        // Typing into the group box filters the contacts grid at once, with no further call.
        w.form->contactsPage()->groupBar().box->setEditText(filter);
        QCOMPARE(w.form->contactsPage()->model().rowCount(), int(rows.size()));
    }
    // Stampa1Click prints the report of whichever sheet is current.
    w.form->Stampa1Click();
    QCOMPARE(int(w.output.shown.size()), 1);
    const auto &s = w.output.shown.front();
    QCOMPARE(w.keys(s.file, QStringLiteral("OC")), rows);
    const QStringList words = w.pdfWords(s.file);
    // The report prints its row count as a word of its own, so one row yields "1" and two rows
    // yield "2".
    QVERIFY(words.contains(QString::number(rows.size())));
    if (group.isEmpty())
        return;
    // The group name is passed twice as a caption, under kGroupLabel for the title and under
    // kFooterGroupLabel for the footer.
    QCOMPARE(s.values.captions.value(reports::kGroupLabel), group);
    QCOMPARE(s.values.captions.value(reports::kFooterGroupLabel), group);
    // With the filter "Lavoro", "Gruppo:" and "Lavoro" each appear exactly twice, once in the
    // title and once in the footer.
    QCOMPARE(words.count(QStringLiteral("Gruppo:")), 2);
    QCOMPARE(words.count(group), 2);
}

// The title takes the page's section colour, changed in Opzioni, and the tab font colour.
void TestReportWindow::titleColours()
{
    ReportWindow w;
    // Works on a copy and writes it back with storeSectionColours, which is how the colour change
    // reaches the window.
    colour::SectionColours colours = w.form->sectionColours();
    colours[3] = 0x00336699; // Settimanali, as the settings write colours (blue, green, red)
    w.form->storeSectionColours(colours);
    w.show(QStringLiteral("TabSheetWEEK"));
    w.form->Anteprima1Click();
    QCOMPARE(int(w.output.shown.size()), 1);
    const auto &v = w.output.shown.front().values;
    // The report receives the stored value converted by toQColor, not the raw integer.
    QCOMPARE(v.sectionColour, colour::toQColor(colours[3]));
    QCOMPARE(v.tabFontColour, w.form->tabFontColour());
    // The date and time come from the fixture's fixed time, so the text can be compared exactly.
    QCOMPARE(v.dateTime, QStringLiteral("11/12/2026 10:00:00"));
}

// The day agenda report shows the agenda's date in its yellow box; "Oggi:" the current
// date and time.
void TestReportWindow::agendaDateBox()
{
    ReportWindow w;
    w.show(QStringLiteral("TabSheetTODAY"));
    // Moves the agenda to a different day, the 25th rather than the fixture's 11th, so the two
    // dates in the report can be told apart.
    w.form->DateTimePickerTODAY->setDate(QDate(2026, 12, 25));
    w.form->Anteprima1Click();
    QCOMPARE(int(w.output.shown.size()), 1);
    const auto &s = w.output.shown.front();
    QCOMPARE(
        s.values.captions.value(reports::kAgendaDateLabel), QStringLiteral(" venerdì 25 dicembre 2026 "));
    const QStringList words = w.pdfWords(s.file);
    const qsizetype at = words.indexOf(QStringLiteral("venerdì"));
    QVERIFY(at >= 0);
    QCOMPARE(words.mid(at, 4), (QStringList { "venerdì", "25", "dicembre", "2026" }));
    // "Oggi:" is followed by the current date and time, not by the date chosen in the picker.
    QCOMPARE(words.mid(words.indexOf(QStringLiteral("Oggi:")), 3),
        (QStringList { "Oggi:", "11/12/2026", "10:00:00" }));
}

void TestReportWindow::contextSubmenu_data()
{
    QTest::addColumn<bool>("rows");
    QTest::newRow("rows") << true;
    QTest::newRow("no rows") << false;
}

// The grids' context menu: "Stampa" > "Anteprima" / "Stampa", enabled like "Elimina" (the
// locked and read-only cases are the list pages' own tests).
void TestReportWindow::contextSubmenu()
{
    QFETCH(bool, rows);
    // The submenu must be enabled exactly when the grid has rows.
    const bool enabled = rows;
    ReportWindow w;
    w.show(QStringLiteral("TabSheetMonth"));
    agenda::AppointmentListPage *page = w.form->listPage(2);
    if (!rows) {
        // Only setText is called, with no return pressed, so typing alone must empty the Mensili
        // grid.
        page->findEdit->setText(QStringLiteral("nessuno"));
        QCOMPARE(page->model().rowCount(), 0);
    }
    // Menu entries and their enabled state are checked only after prepareTableMenu returns true.
    QVERIFY(page->prepareTableMenu());
    auto *sub = page->PopupMenuTabelle->findChild<QMenu *>(QStringLiteral("Stampa2"));
    QVERIFY(sub);
    QCOMPARE(sub->title(), QStringLiteral("Stampa"));
    // The enabled state is read from the submenu's own action, which is what a user clicks to open
    // it.
    QCOMPARE(sub->menuAction()->isEnabled(), enabled);
    QStringList items;
    for (QAction *a : sub->actions())
        items.append(a->objectName() + QLatin1Char('=') + a->text());
    // The two entries are present whether or not the submenu is enabled.
    QCOMPARE(items, (QStringList { "Anteprima2=Anteprima", "Stampa3=Stampa" }));
    if (!enabled)
        return;
    // Triggering both entries in turn must yield two reports, first a preview with the flag up,
    // then a print of the Mensili report.
    sub->findChild<QAction *>(QStringLiteral("Anteprima2"))->trigger();
    sub->findChild<QAction *>(QStringLiteral("Stampa3"))->trigger();
    QCOMPARE(int(w.output.shown.size()), 2);
    QCOMPARE(w.output.shown[0].what, QStringLiteral("preview"));
    QVERIFY(w.output.shown[0].previewing);
    QCOMPARE(w.output.shown[1].what, QStringLiteral("print"));
    QCOMPARE(w.output.shown[1].className, QStringLiteral("TQuickReportMonth"));
}

void TestReportWindow::notePrinting_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("print button, confirmed") << true << false;
    QTest::newRow("Stampa of the print menu") << true << true;
    QTest::newRow("print dialog cancelled") << false << false;
}

// "Stampa nota": the print dialog, then every line of the editor in order, in its font;
// nothing when the dialog is cancelled. The menu's "Stampa" on the Note page does the same.
void TestReportWindow::notePrinting()
{
    QFETCH(bool, confirm);
    QFETCH(bool, byMenu);
    ReportWindow w;
    w.show(QStringLiteral("TabSheetNotes"));
    notes::NotesPage *page = w.form->notesPage();
    QVERIFY(page->SpeedButtonPrintNote->isEnabled());
    QCOMPARE(page->SpeedButtonPrintNote->toolTip(), QStringLiteral("Stampa nota"));
    // A 14-point serif font. The height check on the first printed word later shows that the
    // editor's size reaches the paper.
    QFont font(QStringLiteral("DejaVu Serif"), 14);
    page->Editor->setFont(font);
    // Appends a line of 40 "lunga" words joined by spaces, too long for one printed line.
    page->Editor->setPlainText(page->Editor->toPlainText() + QLatin1Char('\n')
        + QStringList(40, QStringLiteral("lunga")).join(QLatin1Char(' ')));
    // One answer for the one printer dialog: false cancels the dialog and nothing is printed.
    w.output.printerAnswers = { confirm };
    if (byMenu)
        w.form->Stampa1Click();
    else
        page->SpeedButtonPrintNote->click();
    // Notes bypass the report double: the printer dialog runs once and no report is recorded.
    QCOMPARE(w.output.printerDialogs, 1);
    QVERIFY(w.output.shown.empty());
    if (!confirm) {
        QVERIFY(w.output.printerFiles.isEmpty());
        return;
    }
    QCOMPARE(w.output.printerFiles.size(), 1);
    const auto pages = test::readPdfWords(w.output.printerFiles.front());
    QCOMPARE(int(pages.size()), 1);
    QStringList words = pages.front().texts();
    // The blank line yields no words, so "quarta" follows the second "riga" directly.
    QCOMPARE(words.mid(0, 10),
        (QStringList {
            "prima", "riga", "seconda", "riga", "quarta", "riga", "dopo", "una", "vuota", "lunga" }));
    // The long line goes on over the next printed lines instead of off the paper.
    QCOMPARE(words.count(QStringLiteral("lunga")), 40);
    // A word counts as a new printed line when its top lies more than 1 unit below the last
    // counted top. Each such line's right edge must stay within the page width.
    double lastTop = 0;
    int lines = 0;
    for (const test::PdfWord &word : pages.front().words)
        if (word.text == QLatin1String("lunga") && word.top > lastTop + 1) {
            lastTop = word.top;
            ++lines;
            QVERIFY(word.right <= pages.front().width);
        }
    // At least two printed lines of "lunga" prove that the long line wrapped.
    QVERIFY(lines >= 2);
    // No header, footer or page number; the empty line keeps its place, in the editor's size.
    QVERIFY(!words.contains(QStringLiteral("Pagina:")));
    const test::PdfWord &first = pages.front().words.front();
    // The first word must be more than 4 units tall; the failure message shows the measured
    // height.
    QVERIFY2(first.bottom - first.top > 4, qPrintable(QString::number(first.bottom - first.top)));
    // "Anteprima" does nothing on the Note page.
    w.form->Anteprima1Click();
    QCOMPARE(w.output.printerDialogs, 1);
    QVERIFY(w.output.shown.empty());
}

// The Opzioni page has no report: the menu entries do nothing there.
void TestReportWindow::pagesWithoutReport()
{
    ReportWindow w;
    // The Opzioni sheet: neither the preview nor the print command may record a report or open a
    // printer dialog.
    w.show(QStringLiteral("TabSheetSetup"));
    w.form->Anteprima1Click();
    w.form->Stampa1Click();
    QVERIFY(w.output.shown.empty());
    QCOMPARE(w.output.printerDialogs, 0);
}

void TestReportWindow::editorPrintButtons_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("modify");
    QTest::addColumn<QString>("print");
    // Each row gives the sheet, the button that opens its modify dialog, and the print button
    // looked for inside that dialog.
    QTest::newRow("appointment") << "TabSheetShot"
                                 << "SpeedButtonModShot"
                                 << "SpeedButtonPrintContact";
    QTest::newRow("contact") << "TabSheetCONTACTS"
                             << "SpeedButtonModContact"
                             << "SpeedButtonPrintContact";
    QTest::newRow("note") << "TabSheetNotes"
                          << "SpeedButtonmodNote"
                          << "SpeedButtonPrint";
    QTest::newRow("task") << "TabSheetToDo"
                          << "SpeedButtonModToDo"
                          << "SpeedButtonPrint";
}

// "Stampa" of the modify dialogs prints the dialog as it looks, after the print dialog.
void TestReportWindow::editorPrintButtons()
{
    QFETCH(QString, sheet);
    QFETCH(QString, modify);
    QFETCH(QString, print);
    ReportWindow w;
    w.show(sheet);
    bool seen = false;
    // Runs in place of the modal dialog. seen turns true only when the print button exists; the
    // dialog is sized to its hint before printing. Every path returns Rejected, so nothing is
    // saved.
    w.onModal = [&](QDialog &dialog) {
        auto *b = dialog.findChild<QToolButton *>(print);
        if (!b)
            return int(QDialog::Rejected);
        seen = true;
        if (!b->isEnabled())
            return int(QDialog::Rejected);
        dialog.resize(dialog.sizeHint());
        b->click();
        return int(QDialog::Rejected);
    };
    auto *button = w.sheet(sheet)->findChild<QToolButton *>(modify);
    QVERIFY(button && button->isEnabled());
    button->click();
    QVERIFY(seen);
    QCOMPARE(w.output.printerDialogs, 1);
    QCOMPARE(w.output.printerFiles.size(), 1);
    // A file over 1000 bytes shows that the dialog's picture was actually drawn into it.
    QVERIFY(QFileInfo(w.output.printerFiles.front()).size() > 1000);
}

// The preview window opens on the first page and draws only the page it shows; it pages
// through the report and hands "Stampa" to its owner.
void TestReportWindow::previewWindow()
{
    const reports::ReportLayout &layout = reports::reportLayout(reports::ReportKind::Shot);
    std::vector<QStringList> rows;
    // 500 rows of five columns in the Shot layout, enough to span more than ten pages.
    for (int i = 0; i < 500; ++i)
        rows.push_back({ QStringLiteral("11/12/2026"), QStringLiteral("08:00"), QStringLiteral("09:00"),
            QStringLiteral("Riga %1").arg(i), QStringLiteral("nota") });
    // The report is built with empty captions.
    const reports::ReportDocument report(layout, {}, rows);
    QVERIFY(report.pageCount() > 10);
    reports::ReportPreviewDialog dialog(report);
    int printed = 0;
    dialog.printRequested = [&printed] { ++printed; };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // grab() forces a paint, so pagesDrawn() counts what the first paint drew.
    dialog.grab();
    QCOMPARE(dialog.currentPage(), 0);
    QVERIFY(dialog.pagesDrawn() >= 1);
    // Fewer pages drawn than the report holds shows that drawing covers only the page shown.
    QVERIFY(dialog.pagesDrawn() < report.pageCount());
    QCOMPARE(dialog.pageLabel->text(), QStringLiteral("Pagina 1 di %1").arg(report.pageCount()));
    QVERIFY(!dialog.previousButton->isEnabled());
    dialog.nextButton->click();
    QCOMPARE(dialog.currentPage(), 1);
    dialog.lastButton->click();
    QCOMPARE(dialog.currentPage(), report.pageCount() - 1);
    QVERIFY(!dialog.nextButton->isEnabled());
    // From the last page, PageUp goes back exactly one page.
    QTest::keyClick(&dialog, Qt::Key_PageUp);
    QCOMPARE(dialog.currentPage(), report.pageCount() - 2);
    dialog.firstButton->click();
    QCOMPARE(dialog.currentPage(), 0);
    dialog.pageWidthButton->click();
    QCOMPARE(dialog.zoom(), reports::ReportPreviewDialog::Zoom::PageWidth);
    // Print does not print by itself: it only calls printRequested, once per click.
    dialog.printButton->click();
    QCOMPARE(printed, 1);
    dialog.closeButton->click();
    QVERIFY(!dialog.isVisible());
}
