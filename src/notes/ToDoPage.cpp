#include "notes/ToDoPage.h"

#include "common/PrintMenu.h"

#include "agenda/Appointment.h"
#include "agenda/AppointmentList.h"
#include "agenda/DayExport.h"
#include "agenda/TodayPage.h"
#include "common/NamedControl.h"
#include "contacts/GroupBar.h"
#include "notes/ToDoEditor.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::notes {

namespace {

// The shared grid delegate reads these role numbers, so changing either set of enums without the
// other fails the build.
static_assert(ToDoListModel::HasNoteRole == agenda::gridrole::hasNote
    && ToDoListModel::KeyRole == agenda::gridrole::key
    && ToDoListModel::StruckOutRole == agenda::gridrole::struckOut);

const QString kHelp
    = QStringLiteral("In questa sezione puoi stilare una lista di cose da fare e seguirne l'andamento.");

QToolButton *button(
    QWidget *parent, QToolButton *&member, const char *name, const char *hint, const char *text)
{
    // The control is also stored in the member passed by reference, so the caller can create, keep
    // and lay it out in one expression.
    member = namedControl<QToolButton>(parent, name);
    member->setToolTip(QString::fromUtf8(hint));
    member->setText(QString::fromUtf8(text));
    member->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    member->setAutoRaise(true);
    return member;
}

// The page's own host lives as long as the grid.
agenda::GridLook toDoGridLook(const ToDoPageHost &host)
{
    agenda::GridLook look;
    look.style = host.gridStyle;
    if (host.sectionColour)
        look.kindColour = [colour = host.sectionColour](AppointmentKind) { return colour(); };
    look.plainRows = host.plainRows;
    look.noteColumn = ToDoListModel::Presence;
    // Read at paint time, so colours that applyLook stores later reach the grid without a new
    // delegate.
    look.colours = [&host] { return host.colours; };
    return look;
}

} // namespace

ToDoPage::ToDoPage(ToDoPageHost host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("Panel_Contorno_ToDo"));
    setAutoFillBackground(true);
    // The model must exist before the grid is given it; it starts with no keys until start() or
    // refresh() runs.
    m_model = new ToDoListModel(*m_host.db, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // buildToolBar creates Panel_ToDo, so it has to run before the panel is added to the layout.
    buildToolBar();
    layout->addWidget(Panel_ToDo);
    layout->addWidget(buildSearchLine());
    layout->addWidget(buildFilterLine());

    NAMED(DBGrid_ToDo, QTableView, this);
    DBGrid_ToDo->setModel(m_model);
    DBGrid_ToDo->setItemDelegate(new agenda::AppointmentGridDelegate(toDoGridLook(m_host), DBGrid_ToDo));
    DBGrid_ToDo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_ToDo->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid_ToDo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_ToDo->verticalHeader()->hide();
    // The row height follows the grid font: its line height plus 6 pixels.
    DBGrid_ToDo->verticalHeader()->setDefaultSectionSize(DBGrid_ToDo->fontMetrics().height() + 6);
    DBGrid_ToDo->horizontalHeader()->setStretchLastSection(false);
    const auto &columns = ToDoListModel::columns();
    // Widths and visibility come from the model's column table, which hides the Done column.
    for (size_t c = 0; c < columns.size(); ++c) {
        DBGrid_ToDo->setColumnWidth(int(c), columns[c].width);
        DBGrid_ToDo->setColumnHidden(int(c), columns[c].hidden);
    }
    layout->addWidget(DBGrid_ToDo, 1);

    NAMED(DBMemoToDo, QPlainTextEdit, this);
    DBMemoToDo->setReadOnly(true);
    DBMemoToDo->setMaximumHeight(90);
    DBMemoToDo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(DBMemoToDo);
    // Both steps use controls made above: the table menu reads the Delete button, and
    // connectHandlers connects every button, box and menu action, so they come last.
    buildMenus();
    connectHandlers();
    // The clear button stays disabled until a search text is typed.
    SpeedButtonClearTodo->setEnabled(false);
    // With no keys yet this shows an empty state: gauge at 0, no notes, attachment button
    // disabled.
    rowChanged();
}

void ToDoPage::buildToolBar()
{
    // The tool bar is a panel whose caption, on the right, is the count of the list.
    NAMED(Panel_ToDo, QLabel, this);
    Panel_ToDo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel_ToDo->setFrameShape(QFrame::Panel);
    Panel_ToDo->setFrameShadow(QFrame::Raised);
    Panel_ToDo->setMinimumHeight(30);
    auto *row = new QHBoxLayout(Panel_ToDo);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    // The order of this list is the left-to-right order of the tool bar.
    for (QToolButton *b :
        { button(Panel_ToDo, SpeedButtonAggToDo, "SpeedButtonAggToDo", "Inserisci un nuovo compito", "Nuovo"),
            button(Panel_ToDo, SpeedButtonDelToDo, "SpeedButtonDelToDo", "Elimina compito", "Elimina"),
            button(Panel_ToDo, SpeedButtonModToDo, "SpeedButtonModToDo", "Modifica compito", "Modifica"),
            button(Panel_ToDo, SpeedButtonDupliToDo, "SpeedButtonDupliToDo", "Duplica compito", "Duplica"),
            button(
                Panel_ToDo, SpeedButtonCheckToDo, "SpeedButtonCheckToDo", "Compito svolto si/no", "Svolto"),
            button(Panel_ToDo, SpeedButtonExportTodo, "SpeedButtonExportTodo", "Esporta compiti (visibili)",
                "Esporta"),
            button(Panel_ToDo, SpeedButtonPrintToDo, "SpeedButtonPrintToDo",
                "Stampa la lista dei compiti (visibili)", "Stampa"),
            button(Panel_ToDo, SpeedButtonOrderToDo, "SpeedButtonOrderToDo", "Ordine", "Ordine"),
            button(Panel_ToDo, SpeedButtonHintLista, "SpeedButtonHintLista", "Suggerimento", "?") })
        row->addWidget(b);
    row->addStretch(1);
    printMenu = buildPrintMenu(this, m_host.print);
}

QWidget *ToDoPage::buildSearchLine()
{
    auto *line = new QFrame(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    NAMED(ComboBox_KindFindToDo, QComboBox, line);
    ComboBox_KindFindToDo->setToolTip(QStringLiteral("Campo di ricerca"));
    // The item order matters: currentFilter maps index 1 to the notes column and any other index
    // to the description.
    ComboBox_KindFindToDo->addItems({ QStringLiteral("Descrizione"), QStringLiteral("Note") });
    NAMED(Edit_Find_ToDo, QLineEdit, line);
    Edit_Find_ToDo->setToolTip(QStringLiteral("Testo da cercare"));
    button(line, SpeedButtonClearTodo, "SpeedButtonClearTodo", "Cancella il testo da cercare", "x");
    row->addWidget(ComboBox_KindFindToDo);
    row->addWidget(Edit_Find_ToDo, 1);
    row->addWidget(SpeedButtonClearTodo);
    return line;
}

QWidget *ToDoPage::buildFilterLine()
{
    auto *line = new QFrame(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    NAMED(ComboBoxToDo, QComboBox, line);
    ComboBoxToDo->setToolTip(QStringLiteral("Filtra per stato"));
    // Index 1 filters done tasks, index 2 open ones, index 0 all of them.
    ComboBoxToDo->addItems(
        { QStringLiteral("Tutti"), QStringLiteral("Svolti"), QStringLiteral("Incompleti") });
    groupBar = new groups::GroupBar(groups::kListGroupBar, *m_host.db, *m_host.prompter, line);
    NAMED(GaugePercento, QProgressBar, line);
    GaugePercento->setToolTip(QStringLiteral("Percentuale di completamento del compito selezionato"));
    GaugePercento->setRange(0, 100);
    GaugePercento->setFixedSize(140, 19);
    GaugePercento->setAlignment(Qt::AlignCenter);
    button(line, SpeedButtonAllegatoToDo, "SpeedButtonAllegatoToDo", "Lista allegati", "Allegati");
    row->addWidget(ComboBoxToDo);
    row->addWidget(groupBar, 1);
    row->addWidget(GaugePercento);
    row->addWidget(SpeedButtonAllegatoToDo);
    return line;
}

void ToDoPage::buildMenus()
{
    NAMED(PopupMenuOrderToDo, QMenu, this);
    // One action per order, in the table's order; the lambda keeps its own copy of the order
    // value.
    for (const ToDoOrderItem &item : toDoOrders()) {
        QAction *entry = PopupMenuOrderToDo->addAction(QString::fromUtf8(item.caption));
        entry->setObjectName(QString::fromUtf8(item.caption));
        connect(entry, &QAction::triggered, this, [this, order = item.order] { orderChosen(order); });
    }
    NAMED(PopupMenuAllegatoToDo, QMenu, this);
    NAMED(allegatoToDo, QAction, PopupMenuAllegatoToDo);
    allegatoToDo->setText(QStringLiteral("Allegato"));
    NAMED(ricercaToDo, QAction, PopupMenuAllegatoToDo);
    ricercaToDo->setText(QStringLiteral("Ricerca"));
    PopupMenuAllegatoToDo->addActions({ allegatoToDo, ricercaToDo });
    PopupMenuAllegatoToDo->addSeparator();
    // Has no handler: choosing it only closes the menu.
    PopupMenuAllegatoToDo->addAction(QStringLiteral("Annulla"));

    TableMenuPage page;
    page.readOnly = [this] { return readOnly(); };
    // The table menu treats the list as having rows exactly when the Delete button is enabled,
    // which refresh sets from the row count.
    page.rows = [this] { return SpeedButtonDelToDo->isEnabled(); };
    page.remove = [this] { SpeedButtonDelToDoClick(); };
    page.modify = [this] { SpeedButtonModToDoClick(); };
    page.print = m_host.print;
    PopupMenuTabelle = new TableMenu(this, m_host.tableMenu, std::move(page));
    PopupMenuTabelle->attachTo({ Panel_ToDo, DBGrid_ToDo, DBMemoToDo });
}

void ToDoPage::connectHandlers()
{
    const std::pair<QToolButton *, void (ToDoPage::*)()> clicks[] = {
        { SpeedButtonAggToDo, &ToDoPage::SpeedButtonAggToDoClick },
        { SpeedButtonModToDo, &ToDoPage::SpeedButtonModToDoClick },
        { SpeedButtonDelToDo, &ToDoPage::SpeedButtonDelToDoClick },
        { SpeedButtonDupliToDo, &ToDoPage::SpeedButtonDupliToDoClick },
        { SpeedButtonCheckToDo, &ToDoPage::SpeedButtonCheckToDoClick },
        { SpeedButtonExportTodo, &ToDoPage::SpeedButtonExportTodoClick },
        { SpeedButtonOrderToDo, &ToDoPage::SpeedButtonOrderToDoClick },
        { SpeedButtonPrintToDo, &ToDoPage::SpeedButtonPrintToDoClick },
        { SpeedButtonHintLista, &ToDoPage::SpeedButtonHintListaClick },
        { SpeedButtonClearTodo, &ToDoPage::SpeedButtonClearTodoClick },
        { SpeedButtonAllegatoToDo, &ToDoPage::SpeedButtonAllegatoToDoClick },
    };
    // Every tool button's click goes to its handler of the same name; none of these handlers takes
    // the click's checked argument.
    for (const auto &[b, click] : clicks)
        connect(b, &QToolButton::clicked, this, click);
    connect(Edit_Find_ToDo, &QLineEdit::textChanged, this, &ToDoPage::Edit_Find_ToDoChange);
    connect(
        ComboBox_KindFindToDo, &QComboBox::currentIndexChanged, this, &ToDoPage::ComboBox_KindFindToDoChange);
    connect(ComboBoxToDo, &QComboBox::currentIndexChanged, this, &ToDoPage::ComboBoxToDoChange);
    connect(PopupMenuAllegatoToDo, &QMenu::aboutToShow, this, &ToDoPage::PopupMenuAllegatoToDoPopup);
    connect(allegatoToDo, &QAction::triggered, this, &ToDoPage::allegatoToDoClick);
    connect(ricercaToDo, &QAction::triggered, this, &ToDoPage::ricercaToDoClick);
    connect(
        DBGrid_ToDo->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ToDoPage::rowChanged);
    connect(DBGrid_ToDo, &QTableView::doubleClicked, this, &ToDoPage::SpeedButtonModToDoClick);
    connect(DBGrid_ToDo, &QTableView::clicked, this, &ToDoPage::DBGrid_ToDoClick);
    // Each scroll step repaints the whole viewport.
    connect(DBGrid_ToDo->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid_ToDo->viewport(),
        qOverload<>(&QWidget::update));
    // The grid's key presses and the notes box's double clicks pass through eventFilter.
    DBGrid_ToDo->installEventFilter(this);
    DBMemoToDo->viewport()->installEventFilter(this);
    // Any change of the group filter reruns the list.
    groupBar->filterChanged = [this] { refresh(); };
    groupBar->remembered = [this] {
        if (m_host.settingsChanged)
            m_host.settingsChanged();
    };
}

bool ToDoPage::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the notes opens the modify dialog on the enlarged notes; returning true
    // keeps the read-only box from handling the click itself.
    if (watched == DBMemoToDo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        modifyNote();
        return true;
    }
    if (watched == DBGrid_ToDo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter in the grid opens the modify dialog and is consumed there, so the view
        // never acts on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SpeedButtonModToDoClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the list

void ToDoPage::start(const QString &rememberedGroup)
{
    // The group names are loaded before the remembered group is set into the bar.
    groupBar->load();
    groupBar->setText(rememberedGroup);
    {
        // Blocked so that resetting the two boxes sends no change signals; the single refresh at
        // the end then runs with every value reset.
        const QSignalBlocker field(ComboBox_KindFindToDo), state(ComboBoxToDo);
        ComboBox_KindFindToDo->setCurrentIndex(0);
        ComboBoxToDo->setCurrentIndex(0);
    }
    // Every start returns to descending priority, whatever order was chosen before.
    m_order = ToDoOrder::PriorityDesc;
    refresh();
}

ToDoFilter ToDoPage::currentFilter() const
{
    ToDoFilter f;
    f.field = ComboBox_KindFindToDo->currentIndex() == 1 ? ToDoField::Note : ToDoField::Description;
    f.text = Edit_Find_ToDo->text();
    // Example: index 2 ("Incompleti") gives Open, which adds "flag = 'No'" to the statement.
    f.state = ComboBoxToDo->currentIndex() == 1 ? ToDoState::Done
        : ComboBoxToDo->currentIndex() == 2     ? ToDoState::Open
                                                : ToDoState::All;
    f.group = groupBar->text();
    f.order = m_order;
    return f;
}

void ToDoPage::refresh()
{
    m_model->refresh(currentFilter());
    const bool rows = m_model->rowCount() > 0;
    // Add, hint, clear and attachment buttons are left out: they do not depend on the list having
    // rows, and the attachment button is set by rowChanged.
    for (QToolButton *b : { SpeedButtonDelToDo, SpeedButtonModToDo, SpeedButtonDupliToDo,
             SpeedButtonCheckToDo, SpeedButtonExportTodo, SpeedButtonOrderToDo, SpeedButtonPrintToDo })
        b->setEnabled(rows);
    GaugePercento->setEnabled(rows);
    // The gauge is hidden, not only disabled, when the list is empty.
    GaugePercento->setVisible(rows);
    if (m_host.countPanel)
        m_host.countPanel(QLatin1Char('L'), m_model->rowCount());
    // Every refresh lands on the first row; callers that want another row call selectRow again
    // afterwards.
    selectRow(rows ? 0 : -1);
}

int ToDoPage::currentRow() const
{
    const QModelIndex current = DBGrid_ToDo->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ToDoPage::selectRow(int row)
{
    // Any row out of range, -1 included, clears the current index, so rowChanged finds no task.
    if (row >= 0 && row < m_model->rowCount())
        DBGrid_ToDo->selectRow(row);
    else
        DBGrid_ToDo->setCurrentIndex(QModelIndex());
    // Also called directly: selecting the row that is already current sends no currentRowChanged,
    // yet after a refresh that row may hold a different task.
    rowChanged();
}

const Task *ToDoPage::current() const
{
    const int row = currentRow();
    // Points into the model's block cache, so it is valid only until the next refresh, which
    // clears the blocks.
    return row >= 0 ? &m_model->task(row) : nullptr;
}

void ToDoPage::rowChanged()
{
    const Task *t = current();
    // Example: a stored 57.5 shows as 58, a stored 130 as 100.
    GaugePercento->setValue(t ? wholeNumber(t->percento, 0, 100) : 0);
    const QString note = t ? t->note : QString();
    DBMemoToDo->setPlainText(note);
    // Without notes the box shows no scroll bar at all.
    DBMemoToDo->setVerticalScrollBarPolicy(note.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // The attachment button needs a task with an attachment or a search text.
    SpeedButtonAllegatoToDo->setEnabled(t && (!t->allegato.isEmpty() || !t->ricerca.isEmpty()));
    // The menu entries show only the file name part of each path.
    allegatoToDo->setText(t ? agenda::fileNamePart(t->allegato) : QString());
    ricercaToDo->setText(t ? agenda::fileNamePart(t->ricerca) : QString());
}

// ---------------------------------------------------------------- search, filters, order

void ToDoPage::Edit_Find_ToDoChange()
{
    // The clear button follows whether there is any text to clear.
    SpeedButtonClearTodo->setEnabled(!Edit_Find_ToDo->text().isEmpty());
    refresh();
}

void ToDoPage::ComboBox_KindFindToDoChange()
{
    refresh();
    // After the field changes, focus returns to the search text.
    Edit_Find_ToDo->setFocus();
}

void ToDoPage::ComboBoxToDoChange()
{
    refresh();
}

void ToDoPage::SpeedButtonClearTodoClick()
{
    Edit_Find_ToDo->clear(); // the change runs the list
    SpeedButtonClearTodo->setEnabled(false);
}

void ToDoPage::popUnder(QMenu *menu, QWidget *button)
{
    // Opens the menu at the button's lower-left corner, in screen coordinates.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void ToDoPage::SpeedButtonPrintToDoClick()
{
    popUnder(printMenu, SpeedButtonPrintToDo);
}

void ToDoPage::SpeedButtonOrderToDoClick()
{
    popUnder(PopupMenuOrderToDo, SpeedButtonOrderToDo);
}

void ToDoPage::orderChosen(ToDoOrder order)
{
    m_order = order;
    refresh();
}

void ToDoPage::SpeedButtonHintListaClick()
{
    m_host.prompter->information(kHelp);
}

// ---------------------------------------------------------------- dialogs

ToDoEditorContext ToDoPage::editorContext()
{
    ToDoEditorContext c;
    c.db = m_host.db;
    c.prompter = m_host.prompter;
    c.files = m_host.files;
    c.programFolder = m_host.programFolder;
    // Without a shell the dialog's home folder is the user's home path rather than the desktop.
    c.homeFolder = m_host.shell ? m_host.shell->desktopFolder() : QDir::homePath();
    c.rootFolder = QDir::rootPath();
    // The dialog's group list and current group come from the bar, so a new task starts in the
    // filtered group.
    c.groups = groupBar->names();
    c.group = groupBar->text();
    // Passed to the dialog as its layoutChanged step, run after "Inserisci".
    c.layoutChanged = m_host.resizeSteps;
    if (m_host.dialogLook)
        m_host.dialogLook(c);
    return c;
}

bool ToDoPage::runEditor(std::optional<Task> row, bool enlarged)
{
    if (m_host.enterDialog)
        m_host.enterDialog();
    ToDoEditorContext context = editorContext();
    context.enlargedNote = enlarged;
    // The callback sets this by reference while the dialog runs; the callback can fire more than
    // once, since "Inserisci" keeps the dialog open, and each time the list and groups are
    // reloaded.
    bool saved = false;
    context.saved = [this, &saved] {
        saved = true;
        refresh();
        groupBar->load();
    };
    ToDoEditor dialog(std::move(context), std::move(row), this);
    // Without runModal the dialog is built but never shown, so nothing is saved and the result is
    // false.
    if (m_host.runModal)
        m_host.runModal(dialog);
    return saved;
}

void ToDoPage::SpeedButtonAggToDoClick()
{
    if (readOnly())
        return;
    // The result is not needed: the saved callback has already refreshed the list.
    runEditor(std::nullopt, false);
    if (m_host.resizeSteps)
        m_host.resizeSteps();
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void ToDoPage::SpeedButtonModToDoClick()
{
    const int row = currentRow();
    if (readOnly() || row < 0)
        return;
    // The refresh left row 0 selected, so the old row number is restored, clamped to the new last
    // row: if row 5 of 6 no longer matches the filter, row 4 of the 5 left is chosen.
    if (runEditor(m_model->task(row), false))
        selectRow(std::min(row, m_model->rowCount() - 1));
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void ToDoPage::modifyNote()
{
    const int row = currentRow();
    if (readOnly() || row < 0)
        return;
    // Same path as the Modifica button, but the dialog opens on the enlarged notes.
    if (runEditor(m_model->task(row), true))
        selectRow(std::min(row, m_model->rowCount() - 1));
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void ToDoPage::DBGrid_ToDoClick(const QModelIndex &index)
{
    // Only a click on the note picture of a task that has notes opens the notes; other cells just
    // select.
    if (index.column() == ToDoListModel::Presence && m_model->task(index.row()).hasNote())
        modifyNote();
}

// ---------------------------------------------------------------- row actions

void ToDoPage::SpeedButtonCheckToDoClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Toggles from the flag as the model read it, then reselects the old row number, clamped in
    // case the task left the filtered list.
    toggleDone(*m_host.db, m_model->task(row));
    refresh();
    selectRow(std::min(row, m_model->rowCount() - 1));
}

void ToDoPage::SpeedButtonDelToDoClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const Task t = m_model->task(row);
    // The host supplies the end of the question; without it, the question ends with a closing
    // quote and a question mark.
    const QString phrase = m_host.deletionPhrase ? m_host.deletionPhrase() : QStringLiteral("\"?");
    if (!m_host.prompter->question(QStringLiteral(" Stai per eliminare \"") + t.id + phrase))
        return;
    deleteTask(*m_host.db, t.codtod);
    refresh();
    // agenda::rowAfterDelete chooses the row to show from the deleted row and the new count.
    selectRow(agenda::rowAfterDelete(row, m_model->rowCount()));
    if (m_host.resizeSteps)
        m_host.resizeSteps();
}

void ToDoPage::SpeedButtonDupliToDoClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The returned key is not used: the same row number is reselected after the refresh, whether
    // or not the copy landed there.
    duplicateTask(*m_host.db, m_model->task(row));
    refresh();
    selectRow(row);
    if (m_host.resizeSteps)
        m_host.resizeSteps();
}

void ToDoPage::SpeedButtonExportTodoClick()
{
    // The suggested file is Da-Fare.csv in the desktop folder, or in the home folder without a
    // shell.
    const QString desktop = m_host.shell ? m_host.shell->desktopFolder() : QDir::homePath();
    const auto path = agenda::chooseExportPath(*m_host.files, *m_host.prompter, kToDoExportCaption,
        QDir(desktop).filePath(kToDoExportName), agenda::kDayExportFilter);
    // No path chosen: nothing is written.
    if (!path)
        return;
    // allTasks reads every block, so the export holds exactly the listed tasks in the list's
    // order.
    if (!agenda::writeCsvFile(*path, QString::fromUtf8(toDoExportText(m_model->allTasks()))))
        m_host.prompter->errorReport(
            QStringLiteral("Impossibile scrivere il file \"") + *path + QLatin1Char('"'));
    // The first row is selected whether or not the write succeeded.
    selectRow(0);
}

// ---------------------------------------------------------------- attachments

void ToDoPage::SpeedButtonAllegatoToDoClick()
{
    popUnder(PopupMenuAllegatoToDo, SpeedButtonAllegatoToDo);
}

void ToDoPage::PopupMenuAllegatoToDoPopup()
{
    const Task *t = current();
    agenda::showAttachmentItem(*allegatoToDo, m_host.programFolder, t ? t->allegato : QString());
    // The "Ricerca" entry appears only when the current task has a search text.
    ricercaToDo->setVisible(t && !t->ricerca.isEmpty());
}

void ToDoPage::allegatoToDoClick()
{
    // Needs both a current task and a shell to open the attachment.
    if (const Task *t = current(); t && m_host.shell)
        agenda::openAttachment(*m_host.shell, m_host.programFolder, t->allegato);
}

void ToDoPage::ricercaToDoClick()
{
    // A copy: the search re-reads lists, which may free the row.
    if (const Task *t = current(); t && m_host.contactSearch)
        m_host.contactSearch(QString(t->ricerca));
}

// ---------------------------------------------------------------- look

void ToDoPage::applyLook(const QFont &gridFont, const agenda::GridColours &colours)
{
    // Stored in the host, whose colours the grid delegate reads at paint time.
    m_host.colours = colours;
    agenda::applyGridFont(*DBGrid_ToDo, *DBMemoToDo, gridFont);
    paintSectionColour();
}

void ToDoPage::paintSectionColour()
{
    // Without a host colour the section frame is painted white.
    const QColor section = m_host.sectionColour ? m_host.sectionColour() : QColor(Qt::white);
    agenda::paintSectionFrame(*this, *DBGrid_ToDo, *DBMemoToDo, section, m_host.colours.titleText);
}

void ToDoPage::fillDescriptionColumn()
{
    int others = 0;
    for (int c = ToDoListModel::Priority; c <= ToDoListModel::Presence; ++c)
        others += DBGrid_ToDo->columnWidth(c);
    // Counts the Priority, Percent and Presence widths but not the hidden Done column; example: a
    // viewport 500 wide gives 500 - 126 - 6 = 368.
    const int rest = DBGrid_ToDo->viewport()->width() - others - 6;
    // A viewport too narrow to leave any width keeps the description's current width.
    if (rest > 0)
        DBGrid_ToDo->setColumnWidth(ToDoListModel::Description, rest);
}

} // namespace vellamora::notes
