#pragma once
// The "Lista" page: the to-do list with its tool bar, search line, state and group filters,
// the gauge of the selected task, the attachment menu, the grid and the notes box. Its
// controls carry the page's system names; what it needs of the main window comes through
// ToDoPageHost.
#include "agenda/AppointmentGridDelegate.h"
#include "common/TableMenu.h"
#include "notes/ToDoListModel.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTableView;
class QToolButton;

namespace vellamora {

class FileChooser;
class Prompter;
class Shell;

namespace groups {
class GroupBar;
}

namespace notes {

struct ToDoEditorContext;

// What the to-do page needs from the main window.
struct ToDoPageHost
{
    Database *db = nullptr;
    Prompter *prompter = nullptr;
    FileChooser *files = nullptr;
    Shell *shell = nullptr;
    QString programFolder; // with a trailing separator: attachments are also looked for there
    std::function<void(QChar, std::optional<int>)> countPanel;
    std::function<QString()> deletionPhrase;
    std::function<bool()> readOnly;
    // The current page colour becomes the to-do colour (before a dialog opens).
    std::function<void()> enterDialog;
    // How a dialog is shown (tests fill and confirm it instead).
    std::function<int(QDialog &)> runModal;
    // The dialogs' scale and colours: scale, section colour, title text colour.
    std::function<void(ToDoEditorContext &)> dialogLook;
    // The page-change handler (re-apply the page) and the window's resize steps.
    std::function<void()> pageChanged;
    std::function<void()> resizeSteps;
    // The remembered group was stored: the window re-reads its settings row.
    std::function<void()> settingsChanged;
    // "Ricerca" of the attachment menu: the contact search on the contacts page.
    std::function<void(const QString &)> contactSearch;
    // Grid drawing: style 0 "colorate", 1 "coloratissime", 2 "indicatori"; the to-do colour;
    // the page colour is the desktop's button face (rows do not alternate).
    std::function<int()> gridStyle;
    std::function<QColor()> sectionColour;
    std::function<bool()> plainRows;
    // The theme's text colours of the grid (the title colour is also the notes text).
    agenda::GridColours colours;
    // The print menu: preview or print the tasks as shown.
    std::function<void(bool preview)> print;
    // The context menu PopupMenuTabelle: what the window offers every page.
    TableMenuWindow tableMenu;
};

class ToDoPage : public QWidget
{
    Q_OBJECT
public:
    ToDoPage(ToDoPageHost host, QWidget *parent);

    ToDoListModel &model() { return *m_model; }
    // At start: the groups, the remembered group, the first search field and state, the
    // start order, then the list.
    void start(const QString &rememberedGroup);
    // The to-do list query: re-reads the list for the search, state, group and order.
    void refresh();
    int currentRow() const;
    void selectRow(int row);
    ToDoFilter currentFilter() const;

    // Handlers.
    void SpeedButtonAggToDoClick();
    void SpeedButtonModToDoClick();
    // Modify with the notes enlarged (the note picture, a double click on the notes box).
    void modifyNote();
    void SpeedButtonDelToDoClick();
    void SpeedButtonDupliToDoClick();
    void SpeedButtonCheckToDoClick();
    void SpeedButtonExportTodoClick();
    void SpeedButtonOrderToDoClick();
    void SpeedButtonPrintToDoClick();
    void SpeedButtonHintListaClick();
    void Edit_Find_ToDoChange();
    void ComboBox_KindFindToDoChange();
    void ComboBoxToDoChange();
    void SpeedButtonClearTodoClick();
    void SpeedButtonAllegatoToDoClick();
    void PopupMenuAllegatoToDoPopup();
    void allegatoToDoClick();
    void ricercaToDoClick();
    void orderChosen(ToDoOrder order);
    void rowChanged();
    void DBGrid_ToDoClick(const QModelIndex &index);

    // Theme and section colour: the grid and notes font and the text colours; the page,
    // the grid titles and the notes box in the to-do colour.
    void applyLook(const QFont &gridFont, const agenda::GridColours &colours);
    void paintSectionColour();
    // Resize step: the description takes the grid's width less the next three columns and 6.
    void fillDescriptionColumn();

    // Controls (object names are the system names).
    QLabel *Panel_ToDo = nullptr; // the tool bar; its caption is the count
    QToolButton *SpeedButtonAggToDo = nullptr;
    QToolButton *SpeedButtonDelToDo = nullptr;
    QToolButton *SpeedButtonModToDo = nullptr;
    QToolButton *SpeedButtonDupliToDo = nullptr;
    QToolButton *SpeedButtonCheckToDo = nullptr;
    QToolButton *SpeedButtonExportTodo = nullptr;
    QToolButton *SpeedButtonPrintToDo = nullptr;
    QToolButton *SpeedButtonOrderToDo = nullptr;
    QToolButton *SpeedButtonHintLista = nullptr;
    QComboBox *ComboBox_KindFindToDo = nullptr;
    QLineEdit *Edit_Find_ToDo = nullptr;
    QToolButton *SpeedButtonClearTodo = nullptr;
    QComboBox *ComboBoxToDo = nullptr;
    groups::GroupBar *groupBar = nullptr; // ComboBox_List_Group and its buttons
    QProgressBar *GaugePercento = nullptr;
    QToolButton *SpeedButtonAllegatoToDo = nullptr;
    QTableView *DBGrid_ToDo = nullptr;
    QPlainTextEdit *DBMemoToDo = nullptr;
    QMenu *PopupMenuOrderToDo = nullptr;
    QMenu *printMenu = nullptr; // PopupMenu_STAMPA
    QMenu *PopupMenuAllegatoToDo = nullptr;
    QAction *allegatoToDo = nullptr;
    QAction *ricercaToDo = nullptr;
    TableMenu *PopupMenuTabelle = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    QWidget *buildSearchLine();
    QWidget *buildFilterLine();
    void buildMenus();
    void connectHandlers();
    const Task *current() const;
    bool readOnly() const { return m_host.readOnly && m_host.readOnly(); }
    ToDoEditorContext editorContext();
    // Runs a dialog; true when it saved something (the list was re-read).
    bool runEditor(std::optional<Task> row, bool enlarged);
    void popUnder(QMenu *menu, QWidget *button);

    ToDoPageHost m_host;
    ToDoListModel *m_model = nullptr;
    ToDoOrder m_order = ToDoOrder::PriorityDesc;
};

} // namespace notes
} // namespace vellamora
