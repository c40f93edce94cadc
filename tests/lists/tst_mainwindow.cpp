#include "tests.h"

#include "AgendaFixture.h"
#include "MainFormFixture.h"
#include "agenda/AppointmentEditor.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/TSelectForm.h"
#include "agenda/TodayPage.h"
#include "app/OptionsPage.h"
#include "common/DatePicture.h"
#include "themes/Colour.h"
#include "themes/SectionTabs.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vellamora;

// The monthly page's add button opens TAggMeseForm through the modal seam; what it saves
// shows in the page's grid and count.
void TestListsInWindow::addThroughTheWindow()
{
    test::MainFormFixture f;
    f.onModal = [](QDialog &dialog) {
        if (dialog.objectName() != QLatin1String("TAggMeseForm"))
            return int(QDialog::Rejected);
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("Edit_id")),
            QStringLiteral("affitto dell'appartamento"));
        QTest::mouseClick(
            dialog.findChild<QToolButton *>(QStringLiteral("SpeedButtonAddClose")), Qt::LeftButton);
        return dialog.result();
    };
    TMainForm &form = f.start();
    f.comeUp();
    auto *add = form.findChild<QToolButton *>(QStringLiteral("SpeedButtonAggMese"));
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    agenda::AppointmentListPage *page = form.listPage(2);
    QCOMPARE(page->model().rowCount(), 1);
    QCOMPARE(page->model().appointment(0).id, QStringLiteral("Affitto dell'appartamento"));
    QCOMPARE(page->model().appointment(0).dayofmonth, agenda::dayText(f.clock.today()));
    QVERIFY(page->modifyButton->isEnabled());
    // The columns were fitted to what the list now holds.
    QCOMPARE(page->grid->columnWidth(3),
        QFontMetrics(page->grid->font()).horizontalAdvance(QStringLiteral("Affitto dell'appartamento")) + 10);
}

namespace {

void addAll(Database &db, const std::vector<Appointment> &list)
{
    for (const Appointment &a : list)
        db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
}

} // namespace

// After a saved modify the grid is back on the row it was on.
void TestListsInWindow::modifyReturnsToTheRow()
{
    test::MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        addAll(db,
            { test::monthly(QStringLiteral("Acqua"), QDate(2026, 1, 1)),
                test::monthly(QStringLiteral("Gas"), QDate(2026, 1, 2)),
                test::monthly(QStringLiteral("Luce"), QDate(2026, 1, 3)) });
    });
    f.onModal = [](QDialog &dialog) {
        if (dialog.objectName() != QLatin1String("TModMeseForm"))
            return int(QDialog::Rejected);
        dialog.findChild<QLineEdit *>(QStringLiteral("Edit_id"))->setText(QStringLiteral("luce e gas"));
        QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("SpeedButtonMod")), Qt::LeftButton);
        return dialog.result();
    };
    TMainForm &form = f.start();
    f.comeUp();
    agenda::AppointmentListPage *page = form.listPage(2);
    page->selectRow(2);
    QTest::mouseClick(page->modifyButton, Qt::LeftButton);
    QCOMPARE(page->currentRow(), 2);
    QCOMPARE(page->model().appointment(2).id, QStringLiteral("Luce e gas"));
    QCOMPARE(page->notes->toPlainText(), QString());
}

// The window opens its editors scaled by the dialog scale, in the kind's section colour
// with the theme's tab font colour.
void TestListsInWindow::editorScaledAndColoured()
{
    test::MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        db.update(QStringLiteral("VNset63"), { { QStringLiteral("scala_index"), 5 } });
    });
    qreal points = 0;
    QColor frame;
    QColor title;
    QSize size;
    f.onModal = [&](QDialog &dialog) {
        dialog.show();
        size = dialog.size();
        points = dialog.font().pointSizeF();
        frame = dialog.palette().color(QPalette::Window);
        title = dialog.findChild<QLabel *>(QStringLiteral("Panel_TitoloForm"))
                    ->palette()
                    .color(QPalette::WindowText);
        dialog.hide();
        return int(QDialog::Rejected);
    };
    TMainForm &form = f.start();
    f.comeUp();
    QTest::mouseClick(form.listPage(1)->addButton, Qt::LeftButton);
    QCOMPARE(points, QApplication::font().pointSizeF() * 1.5);
    QCOMPARE(frame, colour::toQColor(form.sectionColours()[1]));
    QCOMPARE(title, form.tabFontColour());
    // The same dialog at its designed size.
    agenda::EditorContext designed = form.editorContext(AppointmentKind::Yearly);
    designed.scalePercent = 100;
    agenda::AppointmentEditor plain(AppointmentKind::Yearly, designed, std::nullopt, &form);
    plain.show();
    // The width grows by the scale; the height at least by it, and a little more where
    // the style's own parts (check marks, frames) do not shrink in proportion to the text.
    QCOMPARE(size.width(), qRound(plain.width() * 1.5));
    QVERIFY2(size.height() >= qRound(plain.height() * 1.5) && size.height() <= plain.height() * 1.65,
        qPrintable(QStringLiteral("%1 for %2").arg(size.height()).arg(plain.height())));
}

// One calendar dialog serves every editor for the program's life.
void TestListsInWindow::calendarKeptForTheProgram()
{
    test::MainFormFixture f;
    std::vector<QDialog *> calendars;
    f.onModal = [&](QDialog &dialog) {
        if (dialog.objectName() == QLatin1String("TSelectForm")) {
            calendars.push_back(&dialog);
            return int(QDialog::Rejected);
        }
        dialog.show();
        QTest::mouseClick(
            dialog.findChild<QToolButton *>(QStringLiteral("SpeedButtonShowCalendar")), Qt::LeftButton);
        dialog.hide();
        return int(QDialog::Rejected);
    };
    TMainForm &form = f.start();
    f.comeUp();
    QTest::mouseClick(form.listPage(0)->addButton, Qt::LeftButton);
    QTest::mouseClick(form.listPage(3)->addButton, Qt::LeftButton);
    QCOMPARE(calendars.size(), size_t(2));
    QCOMPARE(calendars[0], calendars[1]);
    QCOMPARE(static_cast<QDialog *>(form.selectForm()), calendars[0]);
    // A new dialog scale gives the next editor a calendar at that scale.
    QComboBox *scale = form.options().ComboBoxScala;
    scale->setCurrentIndex(5);
    Q_EMIT scale->activated(5);
    QCOMPARE(form.selectForm(), nullptr);
    QTest::mouseClick(form.listPage(2)->addButton, Qt::LeftButton);
    QCOMPARE(calendars.size(), size_t(3));
    QCOMPARE(form.selectForm()->scalePercent(), 150);
}

// A new one-shot date format shows at once in the list and its date panel, on the same row.
void TestListsInWindow::dateFormatChangeShows()
{
    test::MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        addAll(db,
            { test::oneShot(QStringLiteral("Cena"), QDate(2026, 12, 20)),
                test::oneShot(QStringLiteral("Pranzo"), QDate(2026, 12, 21)) });
    });
    TMainForm &form = f.start();
    f.comeUp();
    agenda::AppointmentListPage *page = form.listPage(0);
    page->selectRow(1);
    QComboBox *formats = form.options().ComboBox_FormatoDataShot;
    const int index = formats->currentIndex() == 0 ? 1 : 0;
    formats->setCurrentIndex(index);
    Q_EMIT formats->activated(index);
    const QString picture = formats->itemText(index);
    const QString expected = formatDatePicture(QDate(2026, 12, 21), picture, f.services().regional);
    QCOMPARE(page->currentRow(), 1);
    QCOMPARE(page->model().cellText(1, 0), expected);
    QCOMPARE(page->datePanel->text(), expected + QStringLiteral("   "));
}

// With the timed alarm on, every list opening after start-up reads the alarm list again.
void TestListsInWindow::listOpeningRefreshesAlarms()
{
    test::MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        db.update(QStringLiteral("VNset63"), { { QStringLiteral("timecheck"), QStringLiteral("Y") } });
    });
    TMainForm &form = f.start();
    f.comeUp();
    QVERIFY(form.options().CheckBox_TimeCheck->isChecked());
    QVERIFY(form.alarmList().empty());
    Appointment a = test::oneShot(QStringLiteral("Dentista"), f.clock.today());
    a.orario = QStringLiteral("11:00");
    addAll(form.database(), { a });
    QTest::keyClicks(form.listPage(0)->findEdit, QStringLiteral("d"));
    QCOMPARE(form.alarmList().size(), size_t(1));
}

namespace {

// An appointment of the kind of list page `page` (0..3) dated `date`.
Appointment ofPage(int page, const QString &id, const QDate &date)
{
    switch (page) {
    case 0:
        return test::oneShot(id, date);
    case 1:
        return test::yearly(id, date, test::italian());
    case 2:
        return test::monthly(id, date);
    default:
        return test::weekly(id, date, test::italian());
    }
}

qint64 appointmentRows(TMainForm &form)
{
    return form.database().scalar(QStringLiteral("SELECT COUNT(*) FROM VNarc66")).toLongLong();
}

} // namespace

void TestListsInWindow::countPanels_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("panel");
    QTest::newRow("Giornalieri") << 0 << "Panel_Shot";
    QTest::newRow("Annuali") << 1 << "Panel_year";
    QTest::newRow("Mensili") << 2 << "Panel_Month";
    QTest::newRow("Settimanali") << 3 << "Panel_week";
}

// Each list page's command panel shows the count of its list: the total alone while every
// row shows, "shown / total" while a search hides some; the count is not under a button.
void TestListsInWindow::countPanels()
{
    QFETCH(int, page);
    QFETCH(QString, panel);
    test::MainFormFixture f;
    f.prepareDatabase([page](Database &db) {
        std::vector<Appointment> list;
        for (int i = 0; i < 10; ++i)
            list.push_back(ofPage(page,
                (i < 3 ? QStringLiteral("Riunione ") : QStringLiteral("Altro ")) + QString::number(i),
                QDate(2026, 1, 1).addDays(i)));
        addAll(db, list);
        // Another kind's rows are not counted.
        addAll(db, { ofPage((page + 1) % 4, QStringLiteral("Riunione estranea"), QDate(2026, 2, 1)) });
    });
    TMainForm &form = f.start();
    f.comeUp();
    agenda::AppointmentListPage *list = form.listPage(page);
    form.PageControlMenu->setCurrentWidget(list->parentWidget());
    auto *count = form.findChild<QLabel *>(panel);
    QVERIFY(count);
    QCOMPARE(count, list->commandPanel);
    QVERIFY(count->isVisible());
    QVERIFY(list->isAncestorOf(list->addButton) && count->isAncestorOf(list->addButton));
    QCOMPARE(count->text(), QStringLiteral("10   "));
    QTest::keyClicks(list->findEdit, QStringLiteral("riun"));
    QCOMPARE(count->text(), QStringLiteral("3 / 10   "));
    int buttonsEnd = 0;
    for (QToolButton *b : count->findChildren<QToolButton *>())
        buttonsEnd = std::max(buttonsEnd, b->geometry().right());
    QVERIFY2(count->contentsRect().right() - buttonsEnd
            > QFontMetrics(count->font()).horizontalAdvance(QStringLiteral("999 / 99999   ")),
        "the count is drawn under the toolbar's buttons");
    list->clearFind->click();
    QCOMPARE(count->text(), QStringLiteral("10   "));
}

void TestListsInWindow::readOnlyWritesNothing_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : { "add button", "modify button", "delete button", "duplicate button",
             "double click", "Enter in the grid", "double click on the notes", "menu Elimina",
             "menu Modifica", "menu Nuovo", "agenda done", "agenda delete", "agenda modify" })
        QTest::newRow(path) << QString::fromLatin1(path);
}

// In read-only mode the list pages' command panels are hidden and no path to a command that
// writes (button, keyboard, context menu, double click) changes a row or opens an editor.
void TestListsInWindow::readOnlyWritesNothing()
{
    QFETCH(QString, path);
    test::MainFormFixture f;
    f.prepareDatabase([&f](Database &db) {
        db.update(QStringLiteral("VNset63"),
            { { QStringLiteral("psw"), QStringLiteral("pw") },
                { QStringLiteral("blocco"), QStringLiteral("Y") }, { QStringLiteral("solalettura"), true } });
        Appointment a = test::oneShot(QStringLiteral("Dentista"), f.clock.today());
        a.note = QStringLiteral("portare le lastre");
        addAll(db, { a });
    });
    f.prompter.defaultAnswer = true; // any question would be answered Yes
    TMainForm &form = f.start();
    f.comeUp();
    QVERIFY(form.locked());
    form.SpeedButton_SolaLetturaClick();
    QVERIFY(form.readOnly());
    agenda::AppointmentListPage *page = form.listPage(0);
    form.PageControlMenu->setCurrentWidget(page->parentWidget());
    for (int i = 0; i < 4; ++i) {
        QVERIFY(form.listPage(i)->commandPanel->isHidden());
        QVERIFY(!form.listPage(i)->grid->isHidden());
    }
    QCOMPARE(page->model().rowCount(), 1);
    page->selectRow(0);
    const QVariant doneBefore = form.database().scalar(QStringLiteral("SELECT flagfatto FROM VNarc66"));
    auto menuAction = [page](const char *name) {
        return page->PopupMenuTabelle->findChild<QAction *>(QString::fromLatin1(name));
    };
    const QModelIndex cell = page->model().index(0, 3);
    if (path == "add button")
        page->addButton->click();
    else if (path == "modify button")
        page->modifyButton->click();
    else if (path == "delete button")
        page->deleteButton->click();
    else if (path == "duplicate button")
        page->duplicateButton->click();
    else if (path == "double click")
        Q_EMIT page->grid->doubleClicked(cell);
    else if (path == "Enter in the grid")
        QTest::keyClick(page->grid, Qt::Key_Return);
    else if (path == "double click on the notes")
        QTest::mouseDClick(page->notes->viewport(), Qt::LeftButton);
    else if (path == "menu Elimina")
        menuAction("Elimina1")->trigger();
    else if (path == "menu Modifica")
        menuAction("Modifica1")->trigger();
    else if (path == "menu Nuovo")
        menuAction("Giornaliero1")->trigger();
    else if (path == "agenda done")
        form.todayPage()->SpeedButtonSvoltoTodayClick();
    else if (path == "agenda delete")
        form.todayPage()->SpeedButtonDelTodayClick();
    else if (path == "agenda modify")
        form.todayPage()->SpeedButtonModTodayClick();
    QCOMPARE(f.modalShown, 0);
    QCOMPARE(f.prompter.texts(QStringLiteral("question")), QStringList());
    QCOMPARE(appointmentRows(form), 1);
    QCOMPARE(form.database().scalar(QStringLiteral("SELECT flagfatto FROM VNarc66")), doneBefore);
    QVERIFY(!page->prepareTableMenu());

    // The right password ends read-only mode: the panels come back.
    form.lockNow();
    QTest::keyClicks(form.Edit_PSW, QStringLiteral("pw"));
    QVERIFY(!form.readOnly());
    for (int i = 0; i < 4; ++i)
        QVERIFY(!form.listPage(i)->commandPanel->isHidden());
}

// "Aggiorna tutto" reads again what another instance wrote: the four lists (monthly, weekly,
// yearly, one-shot) and then the day agenda, which thereby shows the lists' changes.
void TestListsInWindow::refreshAllReadsTheLists()
{
    test::MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(form.listPage(i)->model().rowCount(), 0);
    {
        // The other instance: its own connection to the shared file.
        Database other;
        other.open(f.workingFolder() + QStringLiteral("vmarc.abs"));
        for (int i = 0; i < 4; ++i)
            addAll(other, { ofPage(i, QStringLiteral("Nuovo ") + QString::number(i), f.clock.today()) });
    }
    form.listChangeMark().clear();
    std::vector<QString> opened;
    for (int i = 0; i < 4; ++i) {
        connect(&form.listPage(i)->model(), &QAbstractItemModel::modelReset, &form,
            [&opened, i] { opened.push_back(QString::number(i)); });
    }
    connect(&form.todayPage()->model(), &QAbstractItemModel::modelReset, &form,
        [&opened] { opened.push_back(QStringLiteral("agenda")); });
    form.SpeedButtonAggiornaTuttoClick();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(form.listPage(i)->model().rowCount(), 1);
    QCOMPARE(form.dayAgenda().size(), size_t(4));
    // Monthly, weekly, yearly, one-shot, then the agenda (the last word on the change mark).
    const auto first = std::find(opened.begin(), opened.end(), QStringLiteral("2"));
    QVERIFY(first != opened.end());
    QCOMPARE(std::vector<QString>(first, first + std::min<ptrdiff_t>(5, opened.end() - first)),
        (std::vector<QString> { "2", "3", "1", "0", "agenda" }));
    QVERIFY(!form.listChangeMark().isSet());
}

void TestListsInWindow::searchFieldsTakeTheirPagesColour_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::newRow("Giornalieri") << 0 << "Edit_Find_Shot";
    QTest::newRow("Annuali") << 1 << "Edit_Find_Anno";
    QTest::newRow("Mensili") << 2 << "Edit_Find_Mese";
    QTest::newRow("Settimanali") << 3 << "Edit_Find_Week";
}

// A search field takes its own page's colour when it gets the focus, also when the focus
// reaches it while the window's page colour is still the Opzioni page's (a tab change moves
// the focus before the page-change handler runs).
void TestListsInWindow::searchFieldsTakeTheirPagesColour()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    test::MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    form.PageControlMenu->setCurrentWidget(form.TabSheetSetup);
    QCOMPARE(form.currentPageColour(), colour::toQColor(form.sectionColours()[8]));
    auto *edit = form.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(edit, &in);
    QCOMPARE(edit->palette().color(QPalette::Base), colour::toQColor(form.sectionColours()[size_t(page)]));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));
}

// Started hidden in the tray ("Avvio minimizzato"), the window's first page fills its grid's
// width with the description column once it comes up, as after any resize.
void TestListsInWindow::columnsFillAfterComingUpFromTheTray()
{
    test::MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        db.update(QStringLiteral("VNset63"),
            { { QStringLiteral("minimized"), QStringLiteral("Y") },
                { QStringLiteral("startab"), QStringLiteral("1") },
                { QStringLiteral("WinStato"), QStringLiteral("wsNormal") },
                { QStringLiteral("WinWidth"), 900 }, { QStringLiteral("WinHeight"), 640 } });
        addAll(
            db, { test::yearly(QStringLiteral("Compleanno di Anna"), QDate(2000, 5, 4), test::italian()) });
    });
    TMainForm &form = f.start();
    f.comeUp();
    QVERIFY(!form.isVisible());
    form.TrayIconClick();
    f.comeUp();
    QVERIFY(form.isVisible());
    agenda::AppointmentListPage *page = form.listPage(1);
    QCOMPARE(form.PageControlMenu->currentWidget(), page->parentWidget());
    QTableView *grid = page->grid;
    int others = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (c != 3 && !grid->isColumnHidden(c))
            others += grid->columnWidth(c);
    }
    QCOMPARE(grid->columnWidth(3), grid->viewport()->width() - others - 6);
}
