// The to-do page inside the real main window: its count panel, read-only mode and a
// dialog shown through the window.
#include "tests.h"

#include "MainFormFixture.h"
#include "contacts/GroupBar.h"
#include "notes/ToDoEditor.h"
#include "notes/ToDoPage.h"
#include "themes/SectionTabs.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using vellamora::test::MainFormFixture;

namespace {

// Inserts a task at priority 5; percento is 100 for flag "Yes" and 0 for any other flag, and an
// omitted group is passed as an empty QString.
void addTask(Database &db, const QString &id, const QString &flag, const QString &group = {})
{
    db.insert(QStringLiteral("VNtod63"),
        { { QStringLiteral("id"), id }, { QStringLiteral("priority"), 5.0 }, { QStringLiteral("flag"), flag },
            { QStringLiteral("percento"), flag == QLatin1String("Yes") ? 100.0 : 0.0 },
            { QStringLiteral("gruppo"), group } });
}

} // namespace

void TestToDoInWindow::countPanelAndReadOnly()
{
    MainFormFixture f;
    // Stores "Spesa" as the remembered group in the settings table before the window starts.
    f.prepareDatabase([](Database &db) {
        addTask(db, QStringLiteral("Pane"), QStringLiteral("No"), QStringLiteral("Spesa"));
        addTask(db, QStringLiteral("Latte"), QStringLiteral("Yes"), QStringLiteral("Spesa"));
        addTask(db, QStringLiteral("Regalo"), QStringLiteral("No"));
        db.update(
            QStringLiteral("VNset63"), { { QStringLiteral("mem_group_list"), QStringLiteral("Spesa") } });
    });
    TMainForm &form = f.start();
    f.comeUp();
    notes::ToDoPage &page = *form.toDoPage();
    auto *panel = form.findChild<QLabel *>(QStringLiteral("Panel_ToDo"));
    QVERIFY(panel);
    // The remembered group filters the list from the start.
    QCOMPARE(page.groupBar->text(), QStringLiteral("Spesa"));
    // The panel shows visible / total followed by spaces: group Spesa leaves 2 of 3, and "Svolti"
    // then leaves 1 of 3; with no filter it shows only the total.
    QCOMPARE(panel->text(), QStringLiteral("2 / 3   "));
    page.ComboBoxToDo->setCurrentIndex(1);
    QCOMPARE(panel->text(), QStringLiteral("1 / 3   "));
    page.groupBar->clearButton->click();
    page.ComboBoxToDo->setCurrentIndex(0);
    QCOMPARE(panel->text(), QStringLiteral("3   "));
    // Clearing the group also resets the remembered value to NULL.
    QVERIFY(form.database().scalar(QStringLiteral("SELECT mem_group_list FROM VNset63")).isNull());

    // In read-only mode the panel is hidden and add or modify opens no dialog, yet the grid keeps
    // all three tasks.
    form.SpeedButton_SolaLetturaClick();
    QVERIFY(form.readOnly());
    QVERIFY(panel->isHidden());
    const int shown = f.modalShown;
    page.SpeedButtonAggToDoClick();
    page.SpeedButtonModToDoClick();
    QCOMPARE(f.modalShown, shown);
    QCOMPARE(page.model().rowCount(), 3); // the grid still shows the tasks
}

void TestToDoInWindow::addThroughTheWindow()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &) {});
    TMainForm &form = f.start();
    f.comeUp();
    // Reads the to-do tab's colour, then makes another tab current so the two colours can be told
    // apart while the dialog is shown.
    form.PageControlMenu->setCurrentWidget(form.TabSheetToDo);
    const QColor toDoColour = form.currentPageColour();
    form.PageControlMenu->setCurrentWidget(form.TabSheetTODAY);
    QVERIFY(form.currentPageColour() != toDoColour);
    QColor colourWhileShown;
    // While the editor is open, the window must show the to-do colour; the script fills in the
    // task and the group and closes with the add button.
    f.onModal = [&](QDialog &dialog) {
        auto &editor = dynamic_cast<notes::ToDoEditor &>(dialog);
        colourWhileShown = form.currentPageColour();
        editor.Edit_id->setText(QStringLiteral("chiamare il medico"));
        editor.ComboBox_List_Group->setEditText(QStringLiteral("Salute"));
        editor.SpeedButtonAddClose->click();
        return int(QDialog::Accepted);
    };
    form.toDoPage()->SpeedButtonAggToDoClick();
    QCOMPARE(colourWhileShown, toDoColour);
    QCOMPARE(form.toDoPage()->model().rowCount(), 1);
    // The stored description begins with a capital letter even though it was typed in lower case.
    QCOMPARE(form.toDoPage()->model().task(0).id, QStringLiteral("Chiamare il medico"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Panel_ToDo"))->text(), QStringLiteral("1   "));
    // The new group is offered by the page's group box at once.
    QVERIFY(form.toDoPage()->groupBar->names().contains(QStringLiteral("Salute")));
}

void TestToDoInWindow::contactSearchFallsBackToGroup()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        // Two contacts in group Fornitore, and a task whose search text is that group name, which
        // matches no contact name.
        for (const char *name : { "Mario", "Anna" })
            db.insert(QStringLiteral("VNcon63"),
                { { QStringLiteral("ragsoc"), QString::fromLatin1(name) },
                    { QStringLiteral("gruppo"), QStringLiteral("Fornitore") } });
        db.insert(QStringLiteral("VNtod63"),
            { { QStringLiteral("id"), QStringLiteral("Ordine") },
                { QStringLiteral("flag"), QStringLiteral("No") },
                { QStringLiteral("ricerca"), QStringLiteral("Fornitore") } });
    });
    TMainForm &form = f.start();
    f.comeUp();
    form.PageControlMenu->setCurrentWidget(form.TabSheetToDo);
    notes::ToDoPage &page = *form.toDoPage();
    page.PopupMenuAllegatoToDoPopup();
    QVERIFY(page.ricercaToDo->isVisible());
    // No name matches: the text is tried as a group, which lists two contacts.
    page.ricercaToDo->trigger();
    // The search switches to the contacts tab with the two contacts listed and opens no dialog.
    QCOMPARE(form.PageControlMenu->currentWidget(), form.TabSheetCONTACTS);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Panel_FullName"))->text(), QStringLiteral("2   "));
    QCOMPARE(f.modalShown, 0);
}
