// The add and modify dialogs of a task, filled and confirmed by their controls.
#include "tests.h"

#include "ToDoFixture.h"
#include "notes/ToDoEditor.h"
#include "support/TestDoubles.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::notes;

namespace {

// Builds the context both dialogs need over a fresh database: the group list starts with an empty
// entry, Spesa is the current group, and saved counts each save so tests can check how often the
// dialog stored a task.
struct EditorFixture
{
    ToDoEditorContext context()
    {
        ToDoEditorContext c;
        c.db = &data.db;
        c.prompter = &prompter;
        c.programFolder = data.dir.path() + QLatin1Char('/');
        c.groups = { QString(), QStringLiteral("Spesa"), QStringLiteral("Gita") };
        c.group = QStringLiteral("Spesa");
        c.saved = [this] { ++saves; };
        return c;
    }
    Task onlyTask()
    {
        // The task with the largest key, that is the one the dialog saved last.
        return data.task(data.db.scalar(QStringLiteral("SELECT max(codtod) FROM VNtod63")).toLongLong());
    }
    test::ToDoDatabase data;
    test::ScriptedPrompter prompter;
    int saves = 0;
};

} // namespace

void TestToDoEditor::addStaysOpenAndClears()
{
    EditorFixture f;
    // Without a task the dialog is the add form; with one, as in the later tests, it is
    // TModToDoForm.
    ToDoEditor dialog(f.context(), std::nullopt);
    QCOMPARE(dialog.objectName(), QStringLiteral("TAggToDoForm"));
    QCOMPARE(dialog.Panel_TitoloForm->text(), QStringLiteral("Nuovo compito"));
    QCOMPARE(dialog.SpinEdit_Priority->value(), 5);
    QCOMPARE(dialog.ComboBox_List_Group->currentText(), QStringLiteral("Spesa"));
    // The add form creates no track bar and no done box, so those pointers are null.
    QVERIFY(!dialog.TrackBarPercento && !dialog.CheckBoxSolved);
    QVERIFY(!dialog.SpeedButtonAdd->isEnabled());
    QVERIFY(!dialog.SpeedButtonAddClose->isEnabled());

    // Typing a description is what enables the two add buttons.
    QTest::keyClicks(dialog.Edit_id, QStringLiteral("pane integrale"));
    QVERIFY(dialog.SpeedButtonAdd->isEnabled());
    dialog.Memo->setPlainText(QStringLiteral("dal fornaio"));
    dialog.SpinEdit_Priority->setValue(9);
    dialog.Edit_Allegato->setText(QStringLiteral("mailto:forno@esempio.it"));
    dialog.Edit_Ricerca->setText(QStringLiteral("Forno"));
    QVERIFY(dialog.SpeedButtonClearRicerca->isEnabled());
    dialog.SpeedButtonZoomNote->click();
    QVERIFY(dialog.enlargedNotes());
    // Add saves through the saved callback but keeps the dialog open for the next task.
    dialog.SpeedButtonAdd->click();
    QCOMPARE(f.saves, 1);
    Task t = f.onlyTask();
    // The stored description starts with a capital, "pane integrale" becoming "Pane integrale",
    // and a new task is open at 0%.
    QCOMPARE(t.id, QStringLiteral("Pane integrale"));
    QCOMPARE(t.note, QStringLiteral("dal fornaio"));
    QCOMPARE(t.priority, 9.0);
    QCOMPARE(t.flag, kTaskOpen);
    QCOMPARE(t.percento, 0.0);
    QCOMPARE(t.allegato, QStringLiteral("mailto:forno@esempio.it"));
    QCOMPARE(t.ricerca, QStringLiteral("Forno"));
    QCOMPARE(t.gruppo, QStringLiteral("Spesa"));
    // Cleared for the next task; the group stays; back from the enlarged notes.
    QVERIFY(!dialog.enlargedNotes());
    QVERIFY(dialog.Edit_id->text().isEmpty());
    QVERIFY(dialog.Memo->toPlainText().isEmpty() && dialog.Memo_BIG->toPlainText().isEmpty());
    QVERIFY(dialog.Edit_Allegato->text().isEmpty() && dialog.Edit_Ricerca->text().isEmpty());
    QCOMPARE(dialog.SpinEdit_Priority->value(), 5);
    QCOMPARE(dialog.ComboBox_List_Group->currentText(), QStringLiteral("Spesa"));
    QVERIFY(!dialog.SpeedButtonAdd->isEnabled());
    QVERIFY(!dialog.SpeedButtonClearRicerca->isEnabled());

    QTest::keyClicks(dialog.Edit_id, QStringLiteral("latte"));
    // Add and close saves the second task and accepts the dialog.
    dialog.SpeedButtonAddClose->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.data.count(QStringLiteral("SELECT count(*) FROM VNtod63")), 2);

    // The help text goes to the prompter as information; the test reads the last one shown.
    dialog.SpeedButtonSpiegazioneImpegno->click();
    const QString help = f.prompter.texts(QStringLiteral("information")).last();
    QVERIFY(help.contains(QStringLiteral("Questo modulo permette di inserire un compito nella lista.")));
    QVERIFY(help.contains(QStringLiteral("mailto:")));
    QVERIFY(!help.contains(QStringLiteral("skype")));
}

void TestToDoEditor::percentageAndDone_data()
{
    QTest::addColumn<bool>("doneAtStart");
    QTest::addColumn<QString>("actions"); // "t<n>": track bar to n; "c": click "Svolto"
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<double>("percento");
    QTest::newRow("track bar to 100 ticks") << false << "t100"
                                            << "100%" << true << "Yes" << 100.0;
    QTest::newRow("track bar below 100 unticks") << true << "t99"
                                                 << "99%" << false << "No" << 99.0;
    // Ticking after moving the bar to 30 sets it to 100, so the label reads 100% and Yes is
    // stored.
    QTest::newRow("ticking moves to 100") << false << "t30 c"
                                          << "100%" << true << "Yes" << 100.0;
    QTest::newRow("unticking moves to 0") << true << "c"
                                          << "0%" << false << "No" << 0.0;
    QTest::newRow("untouched keeps the row") << true << ""
                                             << "100%" << true << "Yes" << 100.0;
}

void TestToDoEditor::percentageAndDone()
{
    QFETCH(bool, doneAtStart);
    QFETCH(QString, actions);
    QFETCH(QString, label);
    QFETCH(bool, ticked);
    QFETCH(QString, flag);
    QFETCH(double, percento);
    EditorFixture f;
    // A task done at start is stored at 100% with the done flag, otherwise at 40%; priority 4 must
    // survive the edit unchanged.
    const qint64 key = f.data.add(QStringLiteral("Tesi"), 4, doneAtStart ? 100 : 40, doneAtStart);
    ToDoEditor dialog(f.context(), f.data.task(key));
    QCOMPARE(dialog.objectName(), QStringLiteral("TModToDoForm"));
    QCOMPARE(dialog.CheckBoxSolved->isChecked(), doneAtStart);
    for (const QString &action : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (action.startsWith(QLatin1Char('t')))
            dialog.TrackBarPercento->setValue(action.mid(1).toInt());
        else
            QTest::mouseClick(
                dialog.CheckBoxSolved, Qt::LeftButton, {}, QPoint(4, dialog.CheckBoxSolved->height() / 2));
    }
    QCOMPARE(dialog.Label_Percentage->text(), label);
    QCOMPARE(dialog.CheckBoxSolved->isChecked(), ticked);
    // Modify saves and accepts; the stored flag and percentage must match what the controls
    // showed.
    dialog.SpeedButtonMod->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.data.task(key).flag, flag);
    QCOMPARE(f.data.task(key).percento, percento);
    QCOMPARE(f.data.task(key).priority, 4.0);
}

void TestToDoEditor::limits()
{
    EditorFixture f;
    // Numbers beyond the editors' limits (an older or shared file) open within them.
    const qint64 key = f.data.add(QStringLiteral("Fuori scala"), 150, -5);
    ToDoEditor dialog(f.context(), f.data.task(key));
    // The controls clamp on load, 150 opening as 99 and -5 as 0; below, 0 becomes the minimum 1
    // and 101 the maximum 100.
    QCOMPARE(dialog.SpinEdit_Priority->value(), 99);
    QCOMPARE(dialog.TrackBarPercento->value(), 0);
    dialog.SpinEdit_Priority->setValue(0);
    QCOMPARE(dialog.SpinEdit_Priority->value(), 1);
    dialog.TrackBarPercento->setValue(101);
    QCOMPARE(dialog.TrackBarPercento->value(), 100);
    // A description is at most 255 characters.
    dialog.Edit_id->clear();
    QTest::keyClicks(dialog.Edit_id, QString(300, QLatin1Char('x')));
    dialog.SpeedButtonMod->click();
    const Task t = f.data.task(key);
    QCOMPARE(t.id.size(), 255);
    QCOMPARE(t.priority, 1.0);
    QCOMPARE(t.percento, 100.0);
    // Saving at 100% stores the task as done too, though the box was never clicked.
    QCOMPARE(t.flag, kTaskDone);
}

void TestToDoEditor::enterAndEscape()
{
    EditorFixture f;
    {
        ToDoEditor dialog(f.context(), std::nullopt);
        QTest::keyClick(dialog.Edit_id, Qt::Key_Return); // empty description: nothing
        QCOMPARE(f.saves, 0);
        QTest::keyClicks(dialog.Edit_id, QStringLiteral("uova"));
        // Return in the priority box confirms like Add and close: the task is stored capitalised
        // and the dialog accepted.
        QTest::keyClick(dialog.SpinEdit_Priority, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.onlyTask().id, QStringLiteral("Uova"));
    }
    {
        const qint64 key = f.data.add(QStringLiteral("Farina"));
        ToDoEditor dialog(f.context(), f.data.task(key));
        dialog.show();
        dialog.Edit_id->setText(QStringLiteral("Farina 00"));
        // Escape rejects the modify dialog and the typed description is never stored.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.data.task(key).id, QStringLiteral("Farina"));
        QVERIFY(!dialog.SpeedButtonPrint->isEnabled());
    }
}

void TestToDoEditor::newGroupIsEnsured()
{
    EditorFixture f;
    // Counts the group rows for Casa in section L of VNcat80.
    const auto groupRows = [&f] {
        return f.data.count(
            QStringLiteral("SELECT count(*) FROM VNcat80 WHERE sezione = 'L' AND id = 'Casa'"));
    };
    // Adding twice under the new group Casa must create its group row only once.
    for (int i = 0; i < 2; ++i) {
        ToDoEditor dialog(f.context(), std::nullopt);
        dialog.ComboBox_List_Group->setEditText(QStringLiteral("Casa"));
        QTest::keyClicks(dialog.Edit_id, QStringLiteral("Imbiancare"));
        dialog.SpeedButtonAddClose->click();
    }
    QCOMPARE(groupRows(), 1);
}

void TestToDoEditor::enlargedNotesMirror()
{
    EditorFixture f;
    const qint64 key = f.data.add(QStringLiteral("Lettera"), 5, 0, false, QStringLiteral("Cara"));
    ToDoEditorContext c = f.context();
    // With enlargedNote set the dialog opens on the big memo, and the zoom button shows - to go
    // back.
    c.enlargedNote = true;
    ToDoEditor dialog(c, f.data.task(key));
    QVERIFY(dialog.enlargedNotes());
    QCOMPARE(dialog.SpeedButtonZoomNote->text(), QStringLiteral("-"));
    dialog.Memo_BIG->moveCursor(QTextCursor::End);
    // Text typed in the big memo is mirrored into the small one, which is what gets saved after
    // zooming back.
    QTest::keyClicks(dialog.Memo_BIG, QStringLiteral(" Anna"));
    QCOMPARE(dialog.Memo->toPlainText(), QStringLiteral("Cara Anna"));
    dialog.SpeedButtonZoomNote->click();
    QVERIFY(!dialog.enlargedNotes());
    dialog.SpeedButtonMod->click();
    QCOMPARE(f.data.task(key).note, QStringLiteral("Cara Anna"));
}
