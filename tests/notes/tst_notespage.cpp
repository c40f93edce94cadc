/*
 * Drives a real NotesPage through its fixture. Clicks, typed text and scripted answers exercise
 * the pending-change model. An edit enables save and restore, and each step that reloads the list
 * or leaves the note first asks whether to save it. Each test builds TwoNotes, which starts the
 * page on Alfa. Prompter answers and onModal scripts stand in for the user, and results are
 * checked both on the widgets and in the stored rows. Drafts that a timer writes to the working
 * folder are read back through readDraft.
 */
#include "NotesFixture.h"
#include "tests.h"

#include "contacts/GroupBar.h"
#include "contacts/Groups.h"
#include "notes/NoteDialogs.h"
#include "notes/NoteDraft.h"
#include "notes/NoteTools.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::notes;
using vellamora::test::NotesFixture;

namespace {

// Two notes: "Alfa" (uno) and "Beta" (due); Alfa is shown.
struct TwoNotes : NotesFixture
{
    // The notes are added before start(), so the page's first query lists them.
    TwoNotes()
    {
        alfa = add(QStringLiteral("Alfa"), QStringLiteral("uno"));
        beta = add(QStringLiteral("Beta"), QStringLiteral("due"));
        start();
    }
    // Looks a tool button up by object name; it returns null when there is none.
    QToolButton *button(const char *name) const
    {
        return page->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    qint64 alfa = 0;
    qint64 beta = 0;
};

} // namespace

void TestNotesPage::changeDetectionAndUndo()
{
    TwoNotes f;
    NotesPage &p = *f.page;
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("uno"));
    QVERIFY(!p.SpeedButtonUpdate->isEnabled());
    QVERIFY(!p.SpeedButtonRestoreNote->isEnabled());
    // A single typed change enables both the save and the restore buttons.
    f.type(QStringLiteral("X"));
    QVERIFY(p.SpeedButtonUpdate->isEnabled());
    QVERIFY(p.SpeedButtonRestoreNote->isEnabled());
    // Undone back to the loaded text: nothing to save, the button still offers the redo.
    QTest::mouseClick(p.SpeedButtonRestoreNote, Qt::LeftButton);
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("uno"));
    QVERIFY(!p.SpeedButtonUpdate->isEnabled());
    QVERIFY(p.SpeedButtonRestoreNote->isEnabled());
    // A second click restores the undone edit.
    QTest::mouseClick(p.SpeedButtonRestoreNote, Qt::LeftButton);
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("unoX"));
    QVERIFY(p.SpeedButtonUpdate->isEnabled());
    // Saving writes the text with CR LF line ends and leaves the editor clean.
    f.type(QStringLiteral("\nriga"));
    // Saving turns the editor's LF into CR LF in storage, while the editor keeps LF.
    QTest::mouseClick(p.SpeedButtonUpdate, Qt::LeftButton);
    QCOMPARE(f.stored(f.alfa), QStringLiteral("unoX\r\nriga"));
    QVERIFY(!p.SpeedButtonUpdate->isEnabled());
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("unoX\nriga"));
    QVERIFY(f.prompter.shown.empty());
}

void TestNotesPage::selectionMovedSavesEditedNote_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves the first note") << true;
    QTest::newRow("No drops the change") << false;
}

void TestNotesPage::selectionMovedSavesEditedNote()
{
    QFETCH(bool, yes);
    TwoNotes f;
    NotesPage &p = *f.page;
    f.type(QStringLiteral(" modificato"));
    // Puts the page behind, so the test can check that asking brings it forward.
    f.active = false;
    f.prompter.answers = { yes };
    // A click on the second row of the list is the move that triggers the question.
    QTest::mouseClick(p.DBGrid_Note->viewport(), Qt::LeftButton, {},
        p.DBGrid_Note->visualRect(p.DBGrid_Note->model()->index(1, 0)).center());
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        QStringList {
            QStringLiteral("Non correre! Devi prima dirmi se vuoi che salvo le modifiche a \"Alfa\"!") });
    QVERIFY(f.active); // the page came forward before asking
    QCOMPARE(f.stored(f.alfa), yes ? QStringLiteral("uno modificato") : QStringLiteral("uno"));
    QCOMPARE(f.stored(f.beta), QStringLiteral("due"));
    // The selection moves whatever the answer, and Beta's text replaces the edited one.
    QCOMPARE(p.currentRow(), 1);
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("due"));
    QCOMPARE(p.Panel_nomeCompleto->text(), QStringLiteral(" Beta"));
    QVERIFY(!p.SpeedButtonUpdate->isEnabled());
}

void TestNotesPage::everyReloadAsks_data()
{
    QTest::addColumn<QString>("path");
    // Every path here reloads or scrolls the list.
    for (const char *path : { "nuova nota", "duplica", "ordine", "testo da cercare", "cancella ricerca",
             "gruppo", "aggiungi gruppo", "cancella gruppo", "importa", "scorri la lista", "rotella" })
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestNotesPage::everyReloadAsks()
{
    QFETCH(QString, path);
    TwoNotes f;
    NotesPage &p = *f.page;
    // Clearing only does something when there is a search text or a group to clear.
    if (path == QLatin1String("cancella ricerca"))
        p.Edit_Filtrafile->setText(QStringLiteral("a"));
    if (path == QLatin1String("cancella gruppo"))
        p.GroupBar_Note->setText(QStringLiteral("zz"));
    f.type(QStringLiteral("X"));
    // Any number of questions gets Yes, whatever else the path asks.
    f.prompter.defaultAnswer = true;
    if (path == QLatin1String("nuova nota"))
        QTest::mouseClick(p.SpeedButton_NuovaNota, Qt::LeftButton);
    else if (path == QLatin1String("duplica"))
        QTest::mouseClick(p.SpeedButtonDupliNote, Qt::LeftButton);
    else if (path == QLatin1String("ordine")) {
        QTest::mouseClick(p.SpeedButtonOrderNote, Qt::LeftButton);
        // The click opens the order menu after the question; closing it ends the path.
        p.PopupMenuOrderNote->close();
    } else if (path == QLatin1String("testo da cercare"))
        p.Edit_Filtrafile->setText(QStringLiteral("a"));
    else if (path == QLatin1String("cancella ricerca"))
        QTest::mouseClick(p.SpeedButtonClearRicercaNote, Qt::LeftButton);
    else if (path == QLatin1String("gruppo"))
        p.GroupBar_Note->box->setEditText(QStringLiteral("g"));
    else if (path == QLatin1String("aggiungi gruppo"))
        QTest::mouseClick(p.GroupBar_Note->addButton, Qt::LeftButton);
    else if (path == QLatin1String("cancella gruppo"))
        QTest::mouseClick(p.GroupBar_Note->clearButton, Qt::LeftButton);
    else if (path == QLatin1String("importa"))
        QTest::mouseClick(p.SpeedButtonImportText, Qt::LeftButton);
    else if (path == QLatin1String("scorri la lista"))
        p.DBGrid_Note->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (path == QLatin1String("rotella")) {
        // One notch downward (-120) on the list's viewport.
        QWheelEvent wheel(QPointF(5, 5), p.DBGrid_Note->viewport()->mapToGlobal(QPointF(5, 5)), {},
            { 0, -120 }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(p.DBGrid_Note->viewport(), &wheel);
    }
    const QStringList questions = f.prompter.texts(QStringLiteral("question"));
    QVERIFY(!questions.isEmpty());
    // Only the first question is checked; later ones belong to the path itself.
    QCOMPARE(questions.first(), savePromptQuestion(QStringLiteral("Alfa")));
    QCOMPARE(f.stored(f.alfa), QStringLiteral("unoX"));
    QVERIFY(!p.SpeedButtonUpdate->isEnabled());
}

void TestNotesPage::searchFieldListQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves") << true;
    QTest::newRow("No: the new search drops the change") << false;
}

void TestNotesPage::searchFieldListQuestion()
{
    QFETCH(bool, yes);
    TwoNotes f;
    NotesPage &p = *f.page;
    f.type(QStringLiteral("X"));
    f.prompter.answers = { yes };
    // Opening the field list asks the question before any new field is chosen.
    p.ComboBox_KindFindNote->showPopup();
    p.ComboBox_KindFindNote->hidePopup();
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        QStringList {
            QStringLiteral("Se esegui una ricerca nelle note prima di salvare, le modifiche che hai "
                           "apportato al testo andranno perse. Salvare le modifiche a \"Alfa\"?") });
    // Yes saves at once; No leaves the edit pending until the new search runs.
    QCOMPARE(p.SpeedButtonUpdate->isEnabled(), !yes);
    // Choosing a field runs the search, which with No drops the change without asking again.
    p.ComboBox_KindFindNote->setCurrentIndex(1);
    QCOMPARE(f.prompter.texts(QStringLiteral("question")).size(), 1); // the field change asks nothing
    QCOMPARE(f.stored(f.alfa), yes ? QStringLiteral("unoX") : QStringLiteral("uno"));
    QCOMPARE(p.Editor->toPlainText(), f.stored(f.alfa));
    QVERIFY(!p.SpeedButtonUpdate->isEnabled());
}

void TestNotesPage::failedSaveKeepsChange()
{
    TwoNotes f;
    NotesPage &p = *f.page;
    // The trigger makes every update of a note fail with a known message.
    QSqlQuery trigger(f.db.connection());
    QVERIFY(trigger.exec(QStringLiteral(
        "CREATE TRIGGER guasto BEFORE UPDATE ON VNnot80 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END")));
    f.type(QStringLiteral("X"));
    f.prompter.answers = { true };
    // Moving with Yes tries the save, which fails and shows the error.
    p.selectRow(1);
    QCOMPARE(f.prompter.texts(QStringLiteral("error")).size(), 1);
    QVERIFY(f.prompter.texts(QStringLiteral("error")).first().contains(QStringLiteral("disco pieno")));
    // Nothing was lost: the list is back on the edited note, its change still pending and drafted.
    QCOMPARE(p.currentRow(), 0);
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("unoX"));
    QVERIFY(p.SpeedButtonUpdate->isEnabled());
    QCOMPARE(readDraft(f.folder())->text, QStringLiteral("unoX"));
    // A search, too, stops when the save fails.
    f.prompter.answers = { true };
    // A new search also asks first, and the failed save keeps the edit and the filter from taking
    // over.
    p.Edit_Filtrafile->setText(QStringLiteral("Beta"));
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("unoX"));
    QVERIFY(p.SpeedButtonUpdate->isEnabled());
    // Once the trigger is dropped, the same pending text saves.
    f.db.exec(QStringLiteral("DROP TRIGGER guasto"));
    QTest::mouseClick(p.SpeedButtonUpdate, Qt::LeftButton);
    QCOMPARE(f.stored(f.alfa), QStringLiteral("unoX"));
}

void TestNotesPage::addDialog()
{
    TwoNotes f;
    NotesPage &p = *f.page;
    p.GroupBar_Note->setText(QString());
    // The script plays the user inside the modal dialog and returns its result.
    f.onModal = [&](QDialog &d) {
        auto &form = dynamic_cast<TAggNoteForm &>(d);
        // QVERIFY and QCOMPARE return from a void function on failure, so they run in an inner
        // lambda while the script still returns an int.
        [&] {
            QCOMPARE(form.objectName(), QStringLiteral("TAggNoteForm"));
            // Empty title: the moment of the insert; the dialog stays open and empties itself.
            form.editor->setPlainText(QStringLiteral("prima\nriga"));
            form.ComboBox_Note_Group->setEditText(QStringLiteral("Casa"));
            QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
            QVERIFY(form.Edit_nomefile->text().isEmpty());
            QVERIFY(form.editor->toPlainText().isEmpty());
            // The enlarged editor takes the text; the caret moves with the switch.
            form.Edit_nomefile->setText(QStringLiteral("seconda"));
            form.editor->setPlainText(QStringLiteral("abc"));
            QTest::mouseClick(form.SpeedButtonZoomNote, Qt::LeftButton);
            QVERIFY(form.enlarged());
            QCOMPARE(form.Memo_BIG->toPlainText(), QStringLiteral("abc"));
            form.Memo_BIG->moveCursor(QTextCursor::End);
            form.Memo_BIG->insertPlainText(QStringLiteral("def"));
            // Add-and-close takes the enlarged editor's text, abc plus def.
            QTest::mouseClick(form.SpeedButtonAddClose, Qt::LeftButton);
        }();
        return d.result();
    };
    QTest::mouseClick(p.SpeedButton_NuovaNota, Qt::LeftButton);
    QCOMPARE(f.modalShown, 1);
    // The untitled note is named from the fixed clock.
    const int stamped = f.rowOf(QStringLiteral("2024-03-05,14-07-09"));
    QVERIFY(stamped >= 0);
    QCOMPARE(f.stored(p.rows()[size_t(stamped)].codnot), QStringLiteral("prima\r\nriga"));
    QCOMPARE(p.rows()[size_t(stamped)].gruppo, QStringLiteral("Casa"));
    // The title typed as "seconda" is stored with a capital first letter.
    const int second = f.rowOf(QStringLiteral("Seconda"));
    QVERIFY(second >= 0);
    QCOMPARE(f.stored(p.rows()[size_t(second)].codnot), QStringLiteral("abcdef"));
    // The new group is saved in the group list for letter N and shown on the page.
    QVERIFY(groups::load(f.db, QLatin1Char('N')).contains(QStringLiteral("Casa")));
    QVERIFY(p.groupNames().contains(QStringLiteral("Casa")));
    QVERIFY(f.pageChanges > 0);
}

void TestNotesPage::modifyDialogTakesPendingText()
{
    TwoNotes f;
    NotesPage &p = *f.page;
    f.type(QStringLiteral("X"));
    QString shown;
    f.onModal = [&](QDialog &d) {
        auto &form = dynamic_cast<TModNoteForm &>(d);
        shown = form.editor->toPlainText();
        // After this button closes the dialog, the page still holds the unsaved edit.
        QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
        return d.result();
    };
    QTest::mouseClick(p.SpeedButtonmodNote, Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("unoX"));
    QVERIFY(f.prompter.shown.empty()); // no save prompt before the dialog
    QVERIFY(p.SpeedButtonUpdate->isEnabled());
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("unoX"));

    f.onModal = [&](QDialog &d) {
        auto &form = dynamic_cast<TModNoteForm &>(d);
        form.Edit_nomefile->setText(QStringLiteral("alfa nuova"));
        form.ComboBox_Note_Group->setEditText(QStringLiteral("Lavoro"));
        // Return in the title field confirms the dialog, and the note is stored with the pending
        // text, renamed and regrouped.
        QTest::keyClick(form.Edit_nomefile, Qt::Key_Return);
        return d.result();
    };
    QTest::mouseClick(p.SpeedButtonmodNote, Qt::LeftButton);
    QCOMPARE(f.stored(f.alfa), QStringLiteral("unoX"));
    const int row = f.rowOf(QStringLiteral("Alfa nuova"));
    QCOMPARE(p.currentRow(), row);
    QCOMPARE(p.rows()[size_t(row)].gruppo, QStringLiteral("Lavoro"));
    QVERIFY(!p.SpeedButtonUpdate->isEnabled());
}

void TestNotesPage::deleteAndDuplicate()
{
    TwoNotes f;
    NotesPage &p = *f.page;
    f.add(QStringLiteral("Gamma"), QStringLiteral("tre"), QStringLiteral("g"));
    p.runQuery();
    // Gamma, in group g, sorts third.
    p.selectRow(2);
    // The first delete is refused.
    f.prompter.answers = { false };
    QTest::mouseClick(p.SpeedButtonDelnote, Qt::LeftButton);
    QCOMPARE(p.rows().size(), size_t(3));
    QCOMPARE(f.prompter.texts(QStringLiteral("question")).first(),
        QStringLiteral(" Stai per eliminare \"Gamma\"?"));
    // With the No answer used up, the second click deletes Gamma.
    QTest::mouseClick(p.SpeedButtonDelnote, Qt::LeftButton);
    QCOMPARE(p.rows().size(), size_t(2));
    QCOMPARE(p.currentRow(), 1); // the last row went: the one before it
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("due"));
    // A duplicate is the stored row, even while the editor has a pending change (asked first).
    f.prompter.answers = { false };
    f.type(QStringLiteral("X"));
    // The duplicate asks about the edit first; No drops it, so the copy has the stored text.
    QTest::mouseClick(p.SpeedButtonDupliNote, Qt::LeftButton);
    QCOMPARE(p.rows().size(), size_t(3));
    // The copy, also titled Beta, lands after the original, and the selection stays on the
    // original.
    QCOMPARE(f.rowOf(QStringLiteral("Beta")), 1);
    QCOMPARE(f.stored(p.rows()[2].codnot), QStringLiteral("due"));
    QCOMPARE(f.stored(p.rows()[1].codnot), QStringLiteral("due"));
    QCOMPARE(p.currentRow(), 1);
}

void TestNotesPage::countAndTitleBar()
{
    TwoNotes f;
    NotesPage &p = *f.page;
    // The count panel reports notes under the letter N.
    QCOMPARE(f.counts.last(), QStringLiteral("N:2"));
    QCOMPARE(p.Panel_nomeCompleto->text(), QStringLiteral(" Alfa"));
    p.Edit_Filtrafile->setText(QStringLiteral("bet"));
    QCOMPARE(f.counts.last(), QStringLiteral("N:1"));
    QVERIFY(p.SpeedButtonClearRicercaNote->isEnabled());
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("due"));
    // With no match, the editor is disabled and emptied, the title is cleared and the note tools
    // are disabled.
    p.Edit_Filtrafile->setText(QStringLiteral("nessuna"));
    QCOMPARE(f.counts.last(), QStringLiteral("N:0"));
    QVERIFY(!p.Editor->isEnabled());
    QVERIFY(p.Editor->toPlainText().isEmpty());
    QVERIFY(p.Panel_nomeCompleto->text().isEmpty());
    for (QToolButton *b :
        { p.SpeedButtonDelnote, p.SpeedButtonmodNote, p.SpeedButtonFind, p.SpeedButtonSaveAs,
            p.SpeedButtonAggData, p.SpeedButtonStat, p.SpeedButtonDupliNote, p.SpeedButtonOrderNote })
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QTest::mouseClick(p.SpeedButtonClearRicercaNote, Qt::LeftButton);
    QVERIFY(p.Editor->isEnabled());
    QVERIFY(p.SpeedButtonFind->isEnabled());
    QVERIFY(!p.SpeedButtonPrintNote->isEnabled());
    // Hiding the list gives its width to the editor; showing it again restores it.
    QTest::mouseClick(p.SpeedButtonOpen, Qt::LeftButton);
    QCOMPARE(p.Panel_ListaNote->width(), 0);
    QTest::mouseClick(p.SpeedButtonOpen, Qt::LeftButton);
    QVERIFY(p.Panel_ListaNote->width() > 100);
}

void TestNotesPage::readOnly()
{
    TwoNotes f;
    NotesPage &p = *f.page;
    // Both the host's flag and the page are set, since the buttons consult the flag.
    f.readOnly = true;
    p.setReadOnly(true);
    QVERIFY(p.Editor->isReadOnly());
    QTest::mouseClick(p.SpeedButton_NuovaNota, Qt::LeftButton);
    QTest::mouseClick(p.SpeedButtonmodNote, Qt::LeftButton);
    // Neither dialog opens while read-only.
    QCOMPARE(f.modalShown, 0);
    QVERIFY(p.Panel_Format->isHidden());
    f.readOnly = false;
    p.setReadOnly(false);
    QVERIFY(!p.Editor->isReadOnly());
}

void TestNotesPage::drafts()
{
    TwoNotes f;
    NotesPage &p = *f.page;
    // A short interval lets the draft timer fire within QTRY_VERIFY's wait.
    p.TimerDraft->setInterval(5);
    f.type(QStringLiteral("X"));
    QVERIFY(!readDraft(f.folder())); // not while typing
    QTRY_VERIFY(readDraft(f.folder()).has_value());
    QCOMPARE(readDraft(f.folder())->codnot, f.alfa);
    QCOMPARE(readDraft(f.folder())->text, QStringLiteral("unoX"));
    QTest::mouseClick(p.SpeedButtonUpdate, Qt::LeftButton);
    // A save removes the draft.
    QVERIFY(!readDraft(f.folder()));
    // Dropped with No: gone too.
    f.type(QStringLiteral("Y"));
    QTRY_VERIFY(readDraft(f.folder()).has_value());
    f.prompter.answers = { false };
    // Moving away with No drops the edit and its draft.
    p.selectRow(1);
    QVERIFY(!readDraft(f.folder()));

    // A draft left behind: offered with the note's title; Yes makes it the pending change.
    QVERIFY(writeDraft(f.folder(), { f.beta, QStringLiteral("Beta"), QStringLiteral("recuperato\ntesto") }));
    p.Edit_Filtrafile->setText(QStringLiteral("alfa")); // filtered out: the filter gives way
    f.prompter.clear();
    f.prompter.answers = { true };
    // The draft's note is selected and its text loaded as an unsaved change; nothing is stored
    // until the save.
    p.offerDraft();
    QCOMPARE(
        f.prompter.texts(QStringLiteral("question")), QStringList { draftQuestion(QStringLiteral("Beta")) });
    QCOMPARE(p.rows()[size_t(p.currentRow())].codnot, f.beta);
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("recuperato\ntesto"));
    QVERIFY(p.hasPendingChanges());
    QCOMPARE(f.stored(f.beta), QStringLiteral("due"));
    QTest::mouseClick(p.SpeedButtonUpdate, Qt::LeftButton);
    QCOMPARE(f.stored(f.beta), QStringLiteral("recuperato\r\ntesto"));
    // No throws it away; a draft of a note that is gone comes back as a note of its own.
    QVERIFY(writeDraft(f.folder(), { f.beta, QStringLiteral("Beta"), QStringLiteral("altro") }));
    f.prompter.answers = { false };
    // With No the draft is deleted and the stored note is left as it was.
    p.offerDraft();
    QVERIFY(!readDraft(f.folder()));
    QCOMPARE(f.stored(f.beta), QStringLiteral("recuperato\r\ntesto"));
    // No note has key 999, so accepting this draft creates a note with its title and text.
    QVERIFY(writeDraft(f.folder(), { 999, QStringLiteral("Sparita"), QStringLiteral("testo salvato") }));
    f.prompter.answers = { true };
    p.offerDraft();
    QCOMPARE(p.rows()[size_t(p.currentRow())].id, QStringLiteral("Sparita"));
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("testo salvato"));
}
