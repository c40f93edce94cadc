/*
 * Tests the notes page as part of the whole main form, covering what happens to an unsaved note
 * edit when the program is closed, when the session ends, when everything is refreshed, at
 * start-up with a draft on disk, and when an appointment list's menu opens another add dialog.
 * Each test builds a WindowWithNote holding one stored note, "Alfa" with text "uno". It types into
 * the editor so that a change is pending. It then queues answers in the prompter and checks both
 * the questions shown and the text left in the database.
 */
#include "MainFormFixture.h"
#include "tests.h"

#include "agenda/AppointmentListPage.h"
#include "notes/NoteDraft.h"
#include "notes/NoteStore.h"
#include "notes/NoteTools.h"
#include "notes/NotesPage.h"
#include "store/OpenDatabase.h"
#include "themes/SectionTabs.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using vellamora::test::MainFormFixture;

namespace {

// Main form fixture whose database holds one note, "Alfa" with text "uno", whose key is kept in
// key. The form is started and shown, and page then points at the notes page.
struct WindowWithNote : MainFormFixture
{
    // The optional before callback runs after the database is prepared but before start(). This
    // lets a test put a draft on disk or queue prompt answers that the start-up sequence will use.
    explicit WindowWithNote(const std::function<void(WindowWithNote &)> &before = {})
    {
        prepareDatabase([this](Database &db) {
            key = notes::insert(db, QStringLiteral("Alfa"), QStringLiteral("uno"), {});
        });
        if (before)
            before(*this);
        start();
        comeUp();
        page = form->notesPage();
    }
    // Reads the note's text back from the database, so it shows what was saved rather than what
    // the editor holds.
    QString stored() { return notes::text(form->database(), key); }
    // Appends text at the end of the editor, which leaves the current note with a pending change.
    // For example, typing "X" makes the editor hold "unoX" while stored() still returns "uno".
    void type(const QString &text)
    {
        page->Editor->moveCursor(QTextCursor::End);
        page->Editor->insertPlainText(text);
    }
    qint64 key = 0;
    notes::NotesPage *page = nullptr;
};

} // namespace

// One row per answer to the save question asked on exit.
void TestNotesWindow::exitQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes saves, then ends") << true;
    QTest::newRow("No ends without saving") << false;
}

// The current tab is switched to TabSheetTODAY before typing, so the question must come even when
// the notes page is not the one shown. With either answer the form ends; only Yes writes "unoX".
void TestNotesWindow::exitQuestion()
{
    QFETCH(bool, yes);
    WindowWithNote w;
    QVERIFY(!w.form->isTerminated());
    auto *count = w.form->findChild<QLabel *>(QStringLiteral("Panel_totnote"));
    // Checks the count panel before anything happens, to confirm that the fixture's single note is
    // listed.
    QVERIFY(count && count->text().contains(QLatin1Char('1')));
    w.form->PageControlMenu->setCurrentWidget(w.form->TabSheetTODAY);
    w.type(QStringLiteral("X"));
    // Clears what start-up put in the prompter, so that first() is the exit question and the
    // queued answer is the one the exit uses.
    w.prompter.clear();
    w.prompter.answers = { yes };
    w.form->SpeedButtonEXITClick();
    QCOMPARE(w.prompter.texts(QStringLiteral("question")).first(),
        QStringLiteral("Che ne diresti di salvare le modifiche a \"Alfa\" prima di salutarci?"));
    QVERIFY(w.form->isTerminated());
    QCOMPARE(w.stored(), yes ? QStringLiteral("unoX") : QStringLiteral("uno"));
}

// When the session ends, the pending change is saved without any question. The page is left clean
// and no draft stays behind in the working folder.
void TestNotesWindow::sessionEndSavesUnasked()
{
    WindowWithNote w;
    w.type(QStringLiteral(" fine sessione"));
    w.prompter.clear();
    w.form->sessionEnding();
    QVERIFY(w.prompter.shown.empty());
    QCOMPARE(w.stored(), QStringLiteral("uno fine sessione"));
    QVERIFY(!w.page->hasPendingChanges());
    QVERIFY(!notes::readDraft(w.workingFolder()));
}

// Refresh all asks the same question as every other save prompt, and Yes stores the change.
void TestNotesWindow::refreshAllAsks()
{
    WindowWithNote w;
    w.type(QStringLiteral("X"));
    w.prompter.clear();
    w.prompter.answers = { true };
    w.form->SpeedButtonAggiornaTuttoClick();
    QCOMPARE(w.prompter.texts(QStringLiteral("question")).first(),
        notes::savePromptQuestion(QStringLiteral("Alfa")));
    QCOMPARE(w.stored(), QStringLiteral("unoX"));
    // Exposed to the whole-database commands as one call.
    w.type(QStringLiteral("Y"));
    // notesSavePrompt() returns true even when the answer is No. No drops the typed "Y": the
    // stored text stays "unoX" and nothing is pending.
    w.prompter.answers = { false };
    QVERIFY(w.form->notesSavePrompt());
    QCOMPARE(w.stored(), QStringLiteral("unoX"));
    QVERIFY(!w.page->hasPendingChanges());
}

// A draft written before start-up (text "uno e due") is offered by name. When accepted, it is
// loaded into the editor as a pending change, and the database keeps "uno" until a save.
void TestNotesWindow::draftOfferedAtStart()
{
    WindowWithNote w([](WindowWithNote &f) {
        notes::writeDraft(f.workingFolder(), { f.key, QStringLiteral("Alfa"), QStringLiteral("uno e due") });
        // This answer is queued before start(), so it answers the draft question asked while the
        // form comes up.
        f.prompter.answers = { true };
    });
    QVERIFY(
        w.prompter.texts(QStringLiteral("question")).contains(notes::draftQuestion(QStringLiteral("Alfa"))));
    QCOMPARE(w.page->Editor->toPlainText(), QStringLiteral("uno e due"));
    QVERIFY(w.page->hasPendingChanges());
    QCOMPARE(w.stored(), QStringLiteral("uno"));
}

// Each row gives the menu action's object name, the add dialog it must open, the line edit that
// receives the name, and a table with its column. The table text is joined with " = :id" to count
// the inserted row.
void TestNotesWindow::listMenuNewEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("table"); // and the column of the name typed
    QTest::newRow("Nota") << QStringLiteral("Nota1") << QStringLiteral("TAggNoteForm")
                          << QStringLiteral("Edit_nomefile") << QStringLiteral("VNnot80 WHERE id");
    QTest::newRow("Compito") << QStringLiteral("Compito1") << QStringLiteral("TAggToDoForm")
                             << QStringLiteral("Edit_id") << QStringLiteral("VNtod63 WHERE id");
    QTest::newRow("Contatto") << QStringLiteral("Contatto1") << QStringLiteral("TAggConForm")
                              << QStringLiteral("Edit_ragsoc") << QStringLiteral("VNcon63 WHERE ragsoc");
}

// "Nuovo" > "Nota", "Compito" and "Contatto" of an appointment list's context menu open
// that section's add dialog, which inserts as its page's add button does; a pending note
// change is asked about first, as before every new note.
void TestNotesWindow::listMenuNewEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, table);
    WindowWithNote w;
    agenda::AppointmentListPage *list = w.form->listPage(1);
    w.form->PageControlMenu->setCurrentWidget(list->parentWidget());
    w.type(QStringLiteral("X"));
    w.prompter.clear();
    w.prompter.answers = { true };
    QStringList shown;
    // Stands in for the modal dialog: it records the dialog's name, fills the named field and
    // clicks the add-and-close button. If either widget is missing it returns Rejected, and then
    // the count check below fails.
    w.onModal = [&](QDialog &d) {
        shown << d.objectName();
        auto *edit = d.findChild<QLineEdit *>(field);
        auto *insert = d.findChild<QToolButton *>(QStringLiteral("SpeedButtonAddClose"));
        if (!edit || !insert)
            return int(QDialog::Rejected);
        edit->setText(QStringLiteral("Dal menu"));
        insert->click();
        return int(QDialog::Accepted);
    };
    // The menu's actions are prepared before the action is looked up; prepareTableMenu() must
    // report success.
    QVERIFY(list->prepareTableMenu());
    QAction *action = list->PopupMenuTabelle->findChild<QAction *>(entry);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QCOMPARE(shown, QStringList { dialog });
    QCOMPARE(w.form->database()
                 .scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" = :id"),
                     { { QStringLiteral("id"), QStringLiteral("Dal menu") } })
                 .toInt(),
        1);
    const QStringList questions = w.prompter.texts(QStringLiteral("question"));
    // Only the new-note dialog asks about the pending note change; Yes saves "unoX" before the new
    // note is added.
    if (entry == QStringLiteral("Nota1")) {
        QCOMPARE(questions, QStringList { notes::savePromptQuestion(QStringLiteral("Alfa")) });
        QCOMPARE(w.stored(), QStringLiteral("unoX"));
    } else {
        // The other dialogs leave the note's editor alone: the change stays pending.
        QCOMPARE(questions, QStringList());
        QVERIFY(w.page->hasPendingChanges());
    }
}
