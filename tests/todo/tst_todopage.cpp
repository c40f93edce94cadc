// The "Lista" page driven by its controls, over a real database, with the main window's
// part played by doubles.
#include "tests.h"

#include "ToDoFixture.h"
#include "contacts/GroupBar.h"
#include "notes/ToDoEditor.h"
#include "notes/ToDoPage.h"
#include "support/TestDoubles.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::notes;

namespace {

// Section colour handed to the page through the host; in gridDrawing a selected cell is expected
// to take exactly this background, whatever the grid style.
const QColor kSection(0xFA, 0xC8, 0x96);

struct PageFixture
{
    PageFixture()
    {
        // exportFile expects the file chooser to start in this folder, at "/Da-Fare.csv".
        shell.desktop = data.dir.filePath(QStringLiteral("Desktop"));
        ToDoPageHost host;
        host.db = &data.db;
        host.prompter = &prompter;
        host.files = &files;
        host.shell = &shell;
        host.programFolder = data.dir.path() + QLatin1Char('/');
        // Records each count report as letter=rows, with -1 when the page passes no count; for
        // example, after two tasks are added and refreshed, the last entry is "L=2".
        host.countPanel = [this](QChar letter, std::optional<int> rows) {
            counts << QString(letter) + QLatin1Char('=') + QString::number(rows.value_or(-1));
        };
        // The delete question ends with whatever this returns, so for task B
        // deleteSelectsTheRightRow expects " Stai per eliminare \"B\"?".
        host.deletionPhrase = [] { return QStringLiteral("\"?"); };
        // The flag is read on each call, so a test can switch read-only on or off after start()
        // without rebuilding the page.
        host.readOnly = [this] { return readOnly; };
        host.enterDialog = [this] { ++dialogsEntered; };
        // Stands in for showing the editor: it records the form's object name and whether its
        // notes open enlarged, then lets onModal script the dialog; with no script the dialog
        // counts as rejected, so nothing is saved.
        host.runModal = [this](QDialog &dialog) {
            auto &editor = dynamic_cast<ToDoEditor &>(dialog);
            shownForms << editor.objectName();
            enlargedShown << editor.enlargedNotes();
            return onModal ? onModal(editor) : int(QDialog::Rejected);
        };
        host.pageChanged = [this] { ++pageChanges; };
        host.resizeSteps = [] {};
        host.contactSearch = [this](const QString &text) { searched << text; };
        host.gridStyle = [this] { return style; };
        host.sectionColour = [] { return kSection; };
        host.plainRows = [] { return false; };
        // The page has no parent widget; the unique_ptr below owns it.
        page = std::make_unique<ToDoPage>(host, nullptr);
        // A fixed size gives the grid a viewport wide enough for gridDrawing's check that the
        // description column takes up the spare width.
        page->resize(700, 500);
    }
    void start() { page->start({}); }
    // Looks a control up by object name; qFatal stops the whole test run on a missing name instead
    // of failing a single test.
    template<typename T> T *child(const char *name) const
    {
        T *c = page->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Task ids in the model's current row order, so filters and sort orders can be compared as
    // plain lists.
    QStringList shown() const
    {
        QStringList ids;
        for (int r = 0; r < page->model().rowCount(); ++r)
            ids << page->model().task(r).id;
        return ids;
    }
    void click(const char *name) { QTest::mouseClick(child<QToolButton>(name), Qt::LeftButton); }

    test::ToDoDatabase data;
    test::ScriptedPrompter prompter;
    test::ScriptedFileChooser files;
    test::RecordingShell shell;
    QStringList counts;
    QStringList shownForms;
    QList<bool> enlargedShown;
    QStringList searched;
    std::function<int(ToDoEditor &)> onModal;
    int dialogsEntered = 0;
    int pageChanges = 0;
    int style = 0;
    bool readOnly = false;
    std::unique_ptr<ToDoPage> page;
};

} // namespace

// One row per control: its object name and the Italian tooltip it must carry.
void TestToDoPage::controlsAndHints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const char *const rows[][2] = {
        { "SpeedButtonAggToDo", "Inserisci un nuovo compito" },
        { "SpeedButtonDelToDo", "Elimina compito" },
        { "SpeedButtonModToDo", "Modifica compito" },
        { "SpeedButtonDupliToDo", "Duplica compito" },
        { "SpeedButtonCheckToDo", "Compito svolto si/no" },
        { "SpeedButtonExportTodo", "Esporta compiti (visibili)" },
        { "SpeedButtonPrintToDo", "Stampa la lista dei compiti (visibili)" },
        { "SpeedButtonOrderToDo", "Ordine" },
        { "SpeedButtonHintLista", "Suggerimento" },
        { "Edit_Find_ToDo", "Testo da cercare" },
        { "ComboBox_KindFindToDo", "Campo di ricerca" },
        { "SpeedButtonClearTodo", "Cancella il testo da cercare" },
        { "ComboBoxToDo", "Filtra per stato" },
        { "ComboBox_List_Group", "Filtra per gruppo" },
        { "SpeedButton11", "Aggiungi gruppo" },
        { "SpeedButtonDelGroup_Lista", "Rimuovi gruppo" },
        { "SpeedButtonClearGroupList", "Cancella il testo da cercare" },
        { "GaugePercento", "Percentuale di completamento del compito selezionato" },
        { "SpeedButtonAllegatoToDo", "Lista allegati" },
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << row[0] << QString::fromUtf8(row[1]);
}

// The page is never started here, so the tooltips must already be set when it is constructed.
void TestToDoPage::controlsAndHints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    PageFixture f;
    QWidget *w = f.page->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->toolTip(), hint);
}

void TestToDoPage::enablingFollowsTheList()
{
    PageFixture f;
    f.start();
    // Buttons that need a selected task; with an empty database none may be enabled, and all must
    // be enabled once a refresh finds rows.
    const char *const rowButtons[] = { "SpeedButtonDelToDo", "SpeedButtonModToDo", "SpeedButtonDupliToDo",
        "SpeedButtonCheckToDo", "SpeedButtonExportTodo", "SpeedButtonOrderToDo", "SpeedButtonPrintToDo" };
    for (const char *name : rowButtons)
        QVERIFY2(!f.child<QToolButton>(name)->isEnabled(), name);
    QVERIFY(f.page->GaugePercento->isHidden());
    QVERIFY(!f.page->SpeedButtonAllegatoToDo->isEnabled());
    QCOMPARE(f.counts.last(), QStringLiteral("L=0"));
    QCOMPARE(f.page->ComboBox_KindFindToDo->currentText(), QStringLiteral("Descrizione"));
    QCOMPARE(f.page->ComboBoxToDo->currentText(), QStringLiteral("Tutti"));

    // Pane has a note and 40 percent, Latte has neither, so selecting each row in turn shows the
    // gauge and the notes box's scroll policy change: as needed with a note, always off without
    // one.
    f.data.add(QStringLiteral("Pane"), 5, 40, false, QStringLiteral("integrale"));
    f.data.add(QStringLiteral("Latte"), 3, 0);
    f.page->refresh();
    for (const char *name : rowButtons)
        QVERIFY2(f.child<QToolButton>(name)->isEnabled(), name);
    QVERIFY(!f.page->GaugePercento->isHidden());
    QCOMPARE(f.counts.last(), QStringLiteral("L=2"));
    // The selected task: gauge, notes box and its scroll bar.
    QCOMPARE(f.page->currentRow(), 0);
    QCOMPARE(f.page->GaugePercento->value(), 40);
    QCOMPARE(f.page->DBMemoToDo->toPlainText(), QStringLiteral("integrale"));
    QCOMPARE(f.page->DBMemoToDo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    f.page->selectRow(1);
    QCOMPARE(f.page->GaugePercento->value(), 0);
    QCOMPARE(f.page->DBMemoToDo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The hint button shows exactly one information message through the prompter.
    f.click("SpeedButtonHintLista");
    QCOMPARE(f.prompter.texts(QStringLiteral("information")),
        QStringList { "In questa sezione puoi stilare una lista di cose da fare e seguirne l'andamento." });
}

void TestToDoPage::searchFiltersAndOrder()
{
    PageFixture f;
    f.data.add(QStringLiteral("Pane"), 5, 0, false, QStringLiteral("forno"), QStringLiteral("Spesa"));
    f.data.add(QStringLiteral("Latte"), 8, 100, true, {}, QStringLiteral("Spesa"));
    f.data.add(QStringLiteral("Regalo"), 2, 0, false, {}, QStringLiteral("Regali"));
    f.start();
    QCOMPARE(f.shown(), (QStringList { "Latte", "Pane", "Regalo" }));

    // Typing "a" alone enables the clear button; "an" then matches only Pane, because Latte and
    // Regalo have no "an" in their descriptions.
    QTest::keyClicks(f.page->Edit_Find_ToDo, QStringLiteral("a"));
    QVERIFY(f.page->SpeedButtonClearTodo->isEnabled());
    QTest::keyClicks(f.page->Edit_Find_ToDo, QStringLiteral("n"));
    QCOMPARE(f.shown(), QStringList { "Pane" });
    f.page->ComboBox_KindFindToDo->setCurrentIndex(1); // "Note": no note holds "an"
    QCOMPARE(f.shown(), QStringList {});
    // Clearing empties the text and disables the button again; back on the description field, all
    // three tasks return.
    f.click("SpeedButtonClearTodo");
    QVERIFY(f.page->Edit_Find_ToDo->text().isEmpty());
    QVERIFY(!f.page->SpeedButtonClearTodo->isEnabled());
    f.page->ComboBox_KindFindToDo->setCurrentIndex(0);
    QCOMPARE(f.shown().size(), 3);

    f.page->ComboBoxToDo->setCurrentIndex(1); // "Svolti"
    QCOMPARE(f.shown(), QStringList { "Latte" });
    f.page->ComboBoxToDo->setCurrentIndex(2); // "Incompleti"
    QCOMPARE(f.shown(), (QStringList { "Pane", "Regalo" }));
    f.page->ComboBoxToDo->setCurrentIndex(0);

    // The lower-case fragment "spe" is enough to keep the two tasks of group "Spesa"; the group
    // bar's clear button restores all three and disables itself.
    QTest::keyClicks(f.page->groupBar->box, QStringLiteral("spe"));
    QCOMPARE(f.shown(), (QStringList { "Latte", "Pane" }));
    QVERIFY(f.child<QToolButton>("SpeedButtonClearGroupList")->isEnabled());
    f.click("SpeedButtonClearGroupList");
    QCOMPARE(f.shown().size(), 3);
    QVERIFY(!f.child<QToolButton>("SpeedButtonClearGroupList")->isEnabled());

    // The order menu offers eight entries, ascending and descending for each of four keys.
    QStringList captions;
    for (QAction *a : f.page->PopupMenuOrderToDo->actions())
        captions << a->text();
    QCOMPARE(captions,
        (QStringList { "Priorità ASC", "Priorità DESC", "Percentuale ASC", "Percentuale DESC",
            "Alfabetico ASC", "Alfabetico DESC", "Inserimento ASC", "Inserimento DESC" }));
    // Entry 6, insertion ascending, lists the tasks in the order they were added; entry 4,
    // alphabetical ascending, puts Latte before Pane.
    f.page->PopupMenuOrderToDo->actions().at(6)->trigger();
    QCOMPARE(f.shown(), (QStringList { "Pane", "Latte", "Regalo" }));
    f.page->PopupMenuOrderToDo->actions().at(4)->trigger();
    QCOMPARE(f.shown(), (QStringList { "Latte", "Pane", "Regalo" }));
}

void TestToDoPage::checkTogglesDoneAndPercent()
{
    PageFixture f;
    f.data.add(QStringLiteral("Altro"), 9);
    // The database key returned by add, used to read the stored flag and percent back after each
    // click.
    const qint64 key = f.data.add(QStringLiteral("Pane"));
    f.start();
    // Row 1 holds Pane, added with only its id, which the grid shows as priority 5 and 0 percent
    // and not struck out.
    f.page->selectRow(1);
    const QModelIndex priority = f.page->model().index(1, ToDoListModel::Priority);
    QCOMPARE(priority.data().toString(), QStringLiteral("5"));
    QCOMPARE(f.page->model().index(1, ToDoListModel::Percent).data().toString(), QStringLiteral("0"));
    QVERIFY(!priority.data(ToDoListModel::StruckOutRole).toBool());

    // Checking marks the task done: 100 percent, an X in the Done column, a struck-out
    // description, the gauge at 100 and kTaskDone stored, with the selection kept on row 1.
    f.click("SpeedButtonCheckToDo");
    QCOMPARE(f.page->currentRow(), 1);
    QCOMPARE(f.page->model().index(1, ToDoListModel::Percent).data().toString(), QStringLiteral("100"));
    QCOMPARE(f.page->model().index(1, ToDoListModel::Done).data().toString(), QStringLiteral("X"));
    QVERIFY(f.page->model().index(1, ToDoListModel::Description).data(ToDoListModel::StruckOutRole).toBool());
    QCOMPARE(f.page->GaugePercento->value(), 100);
    QCOMPARE(f.data.task(key).flag, kTaskDone);

    // A second check reopens the task, stores its percent as 0 and removes the strike-out.
    f.click("SpeedButtonCheckToDo");
    QCOMPARE(f.data.task(key).flag, kTaskOpen);
    QCOMPARE(f.data.task(key).percento, 0.0);
    QVERIFY(!f.page->model().index(1, 0).data(ToDoListModel::StruckOutRole).toBool());

    // With "Incompleti" the checked task leaves the list; the row before it is selected.
    f.page->ComboBoxToDo->setCurrentIndex(2);
    f.page->selectRow(1);
    f.click("SpeedButtonCheckToDo");
    QCOMPARE(f.shown(), QStringList { "Altro" });
    QCOMPARE(f.page->currentRow(), 0);
}

// Each row gives the row to delete, the prompter's answer, the ids left and the row selected
// afterwards.
void TestToDoPage::deleteSelectsTheRightRow_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selectedAfter");
    // Deleting B moves C up into row 1, which stays selected; deleting the last task, C, selects
    // B, the new last row at 1; answering No keeps every row and the selection.
    QTest::newRow("middle") << 1 << true << QStringList { "A", "C" } << 1;
    QTest::newRow("last") << 2 << true << QStringList { "A", "B" } << 1;
    QTest::newRow("No") << 1 << false << QStringList { "A", "B", "C" } << 1;
}

void TestToDoPage::deleteSelectsTheRightRow()
{
    QFETCH(int, selected);
    QFETCH(bool, answer);
    QFETCH(QStringList, left);
    QFETCH(int, selectedAfter);
    PageFixture f;
    f.data.add(QStringLiteral("A"), 9);
    f.data.add(QStringLiteral("B"), 8);
    f.data.add(QStringLiteral("C"), 7);
    f.start();
    f.page->selectRow(selected);
    // Scripts a single answer for the delete question.
    f.prompter.answers = { answer };
    f.click("SpeedButtonDelToDo");
    const QString name = QStringList { "A", "B", "C" }.at(selected);
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        QStringList(QStringLiteral(" Stai per eliminare \"") + name + QStringLiteral("\"?")));
    QCOMPARE(f.shown(), left);
    QCOMPARE(f.page->currentRow(), selectedAfter);
}

void TestToDoPage::duplicateHasNoGroup()
{
    PageFixture f;
    f.data.add(QStringLiteral("Zucchero"), 6, 50, false, QStringLiteral("di canna"), QStringLiteral("Spesa"));
    f.start();
    // Duplicating asks nothing and adds a copy that keeps the note, priority and percent but drops
    // the group. Exactly one row matches with a NULL group, because the original keeps Spesa; the
    // selection ends on row 0.
    f.click("SpeedButtonDupliToDo");
    QCOMPARE(f.prompter.shown.size(), size_t(0)); // no confirmation
    QCOMPARE(f.shown(), (QStringList { "Zucchero", "Zucchero" }));
    QCOMPARE(f.page->currentRow(), 0);
    QCOMPARE(
        f.data.count(QStringLiteral("SELECT count(*) FROM VNtod63 WHERE gruppo IS NULL AND note = 'di canna' "
                                    "AND priority = 6 AND percento = 50")),
        1);
}

void TestToDoPage::attachmentMenu()
{
    PageFixture f;
    QFile file(f.data.dir.filePath(QStringLiteral("preventivo.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Adds a task, then writes its attachment and search text straight into the table without
    // going through the page.
    const auto withAttachment = [&f](const QString &id, const QString &allegato, const QString &ricerca) {
        const qint64 key = f.data.add(id);
        f.data.db.exec(QStringLiteral("UPDATE VNtod63 SET allegato = :a, ricerca = :r WHERE codtod = :k"),
            { { QStringLiteral("a"), allegato }, { QStringLiteral("r"), ricerca },
                { QStringLiteral("k"), key } });
    };
    // Three cases: a local file, a web link with a contact search text, and neither.
    withAttachment(QStringLiteral("A file"), file.fileName(), {});
    withAttachment(QStringLiteral("B web"), QStringLiteral("http://www.esempio.it"), QStringLiteral("Rossi"));
    withAttachment(QStringLiteral("C nothing"), {}, {});
    f.start();
    // Alphabetical order fixes the rows as A, B, C for the selections below.
    f.page->PopupMenuOrderToDo->actions().at(4)->trigger(); // alphabetical

    f.page->selectRow(0);
    QVERIFY(f.page->SpeedButtonAllegatoToDo->isEnabled());
    // For a file, the menu entry shows only the file name and carries an icon; with no search
    // text, the search entry is hidden.
    QCOMPARE(f.page->allegatoToDo->text(), QStringLiteral("preventivo.pdf"));
    f.page->PopupMenuAllegatoToDoPopup();
    QVERIFY(f.page->allegatoToDo->isVisible());
    QVERIFY(!f.page->allegatoToDo->icon().isNull());
    QVERIFY(!f.page->ricercaToDo->isVisible());
    // Triggering the entry passes the full path to the shell double.
    f.page->allegatoToDo->trigger();
    QCOMPARE(f.shell.opened, QStringList { file.fileName() });

    f.page->selectRow(1);
    f.page->PopupMenuAllegatoToDoPopup();
    QVERIFY(f.page->allegatoToDo->isVisible());
    // Row B shows both entries; triggering the search entry sends its text to the host's contact
    // search.
    QVERIFY(f.page->ricercaToDo->isVisible());
    QCOMPARE(f.page->ricercaToDo->text(), QStringLiteral("Rossi"));
    f.page->ricercaToDo->trigger();
    QCOMPARE(f.searched, QStringList { "Rossi" });

    f.page->selectRow(2);
    // With no attachment, the button is disabled and the menu hides the attachment entry.
    QVERIFY(!f.page->SpeedButtonAllegatoToDo->isEnabled());
    f.page->PopupMenuAllegatoToDoPopup();
    QVERIFY(!f.page->allegatoToDo->isVisible());
}

void TestToDoPage::readOnlyOpensNoDialog()
{
    PageFixture f;
    f.data.add(QStringLiteral("Pane"), 5, 0, false, QStringLiteral("integrale"));
    f.start();
    // Read-only is set after start; the add button, the modify button, Return in the grid and a
    // click on the note column must all open nothing.
    f.readOnly = true;
    f.click("SpeedButtonAggToDo");
    f.click("SpeedButtonModToDo");
    QTest::keyClick(f.page->DBGrid_ToDo, Qt::Key_Return);
    f.page->DBGrid_ToDoClick(f.page->model().index(0, ToDoListModel::Presence));
    QVERIFY(f.shownForms.isEmpty());
    f.readOnly = false;
    // Back in normal mode, the add button opens the add form and Return opens the modify form,
    // each passing once through enterDialog.
    f.click("SpeedButtonAggToDo");
    QTest::keyClick(f.page->DBGrid_ToDo, Qt::Key_Return);
    QCOMPARE(f.shownForms, (QStringList { "TAggToDoForm", "TModToDoForm" }));
    QCOMPARE(f.dialogsEntered, 2);
}

void TestToDoPage::noteOpensEnlarged()
{
    PageFixture f;
    f.data.add(QStringLiteral("Con nota"), 9, 0, false, QStringLiteral("testo"));
    f.data.add(QStringLiteral("Senza nota"), 1);
    f.start();
    // A click in the note column of a row without a note, or in another column of a row that has
    // one, opens nothing.
    f.page->DBGrid_ToDoClick(f.page->model().index(1, ToDoListModel::Presence)); // no note: nothing
    f.page->DBGrid_ToDoClick(f.page->model().index(0, ToDoListModel::Description)); // not the note column
    QVERIFY(f.shownForms.isEmpty());
    // The note click and a double-click in the notes box open the modify form with enlarged notes;
    // the modify button opens it at normal size.
    f.page->DBGrid_ToDoClick(f.page->model().index(0, ToDoListModel::Presence));
    QTest::mouseDClick(f.page->DBMemoToDo->viewport(), Qt::LeftButton);
    f.click("SpeedButtonModToDo");
    QCOMPARE(f.shownForms, (QStringList { "TModToDoForm", "TModToDoForm", "TModToDoForm" }));
    QCOMPARE(f.enlargedShown, (QList<bool> { true, true, false }));
}

// The style value is what the gridStyle hook returns; the row names give the style each value
// selects.
void TestToDoPage::gridDrawing_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("struckOut");
    // Expected backgrounds for style 1, whose odd and even rows differ; styles 0 and 2 share one
    // grey on odd rows, with white on even rows.
    const QColor blend80(0xFE, 0xF4, 0xEA), blend70(0xFD, 0xEE, 0xDF);
    QTest::newRow("colorate odd") << 0 << 0 << false << QColor(0xF4, 0xF4, 0xF4) << false;
    QTest::newRow("colorate even, done") << 0 << 1 << false << QColor(Qt::white) << true;
    QTest::newRow("indicatori odd") << 2 << 0 << false << QColor(0xF4, 0xF4, 0xF4) << false;
    QTest::newRow("coloratissime odd") << 1 << 0 << false << blend80 << false;
    QTest::newRow("coloratissime even") << 1 << 1 << false << blend70 << true;
    // A selected cell takes the section colour whatever the style.
    QTest::newRow("selected") << 1 << 1 << true << kSection << true;
}

void TestToDoPage::gridDrawing()
{
    QFETCH(int, style);
    QFETCH(int, row);
    QFETCH(bool, selected);
    QFETCH(QColor, background);
    QFETCH(bool, struckOut);
    PageFixture f;
    f.data.add(QStringLiteral("Aperto"), 9);
    f.data.add(QStringLiteral("Svolto"), 1, 100, true, QStringLiteral("nota"));
    f.start();
    // Set after start, so the expected colours depend on the style being read when cells are
    // computed.
    f.style = style;
    auto *delegate = qobject_cast<agenda::AppointmentGridDelegate *>(f.page->DBGrid_ToDo->itemDelegate());
    QVERIFY(delegate);
    // Every column before Done must share the row's background and strike-out, with only the done
    // task Svolto struck out, and no cell may get an indicator.
    for (int column = 0; column < ToDoListModel::Done; ++column) {
        const auto cell = delegate->cell(f.page->model().index(row, column), selected);
        QCOMPARE(cell.background, background);
        QCOMPARE(cell.struckOut, struckOut);
        QVERIFY(!cell.indicator);
    }
    // Svolto has a note, so its note column reports hasNote.
    QVERIFY(f.page->model().index(1, ToDoListModel::Presence).data(agenda::gridrole::hasNote).toBool());
    QVERIFY(f.page->DBGrid_ToDo->isColumnHidden(ToDoListModel::Done));
    QCOMPARE(f.page->DBGrid_ToDo->columnWidth(ToDoListModel::Priority), 42);
    // Column widths settle only once the page is shown; the description column must then fill the
    // viewport minus three 42-pixel widths and 6 more pixels.
    f.page->show();
    f.page->fillDescriptionColumn();
    QVERIFY(f.page->DBGrid_ToDo->viewport()->width() > 300);
    QCOMPARE(f.page->DBGrid_ToDo->columnWidth(0), f.page->DBGrid_ToDo->viewport()->width() - 3 * 42 - 6);
}

void TestToDoPage::exportFile()
{
    PageFixture f;
    f.data.add(QStringLiteral("Pane"), 5, 0, false, QStringLiteral("a\nb"));
    f.data.add(QStringLiteral("Latte, intero"), 3, 100, true);
    f.start();
    // Incompleti leaves only Pane visible, so Latte, whose description contains a comma, never
    // reaches the file.
    f.page->ComboBoxToDo->setCurrentIndex(2); // only the visible tasks are written
    const QString path = f.data.dir.filePath(QStringLiteral("lista"));
    // The chooser returns a path without an extension, and the page appends ".csv".
    f.files.paths = { path };
    f.page->selectRow(0);
    f.click("SpeedButtonExportTodo");
    QCOMPARE(f.files.requests.back().caption, QStringLiteral("Esporta lista"));
    QCOMPARE(f.files.requests.back().start, f.shell.desktop + QStringLiteral("/Da-Fare.csv"));
    QCOMPARE(
        f.files.requests.back().filter, QStringLiteral("Testo delimitato dal separatore di elenco (*.csv)"));
    QFile written(path + QStringLiteral(".csv"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // A header, then one line per visible task, with CRLF line ends, the percent written as 0 and
    // the note's line break turned into a space.
    QCOMPARE(written.readAll(), QByteArray("DESCRIZIONE,PRIOR,COMPLETO,NOTE\r\nPane,5,0,a b\r\n"));
    written.close();

    // Replacing asks first; No keeps the file.
    f.page->ComboBoxToDo->setCurrentIndex(0);
    f.files.paths = { written.fileName() };
    f.prompter.answers = { false };
    f.click("SpeedButtonExportTodo");
    QCOMPARE(f.prompter.texts(QStringLiteral("question")), QStringList { "Sovrascrivere \"lista.csv\"?" });
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll().count('\n'), 2);
    written.close();

    // A folder that cannot be written: the error report, nothing else.
    f.files.paths = { f.data.dir.filePath(QStringLiteral("missing/lista.csv")) };
    f.click("SpeedButtonExportTodo");
    QCOMPARE(f.prompter.texts(QStringLiteral("error")).size(), 1);
    QVERIFY(
        f.prompter.texts(QStringLiteral("error")).first().startsWith(QStringLiteral("Impossibile scrivere")));
    QCOMPARE(f.page->currentRow(), 0);
}
