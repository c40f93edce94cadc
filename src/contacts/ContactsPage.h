#pragma once
// The address book page "Contatti" (TabSheetCONTACTS): tool bar, search bar, group bar,
// the contact grid over its list, the bottom note box and the place of the card.
#include "agenda/AppointmentGridDelegate.h"
#include "common/TableMenu.h"
#include "contacts/ContactCsv.h"
#include "contacts/ContactImport.h"
#include "contacts/ContactListModel.h"
#include "contacts/TTeleForm.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace vellamora {

class FileChooser;
class Prompter;

namespace groups {
class GroupBar;
}

namespace contacts {

struct ContactEditorContext;

// What the page needs from the main window.
struct ContactsPageHost
{
    Database *db = nullptr;
    Prompter *prompter = nullptr;
    // The working folder (the column layout files live there), with a trailing '/'.
    std::function<QString()> workingFolder;
    std::function<void(QChar, std::optional<int>)> countPanel;
    std::function<QString()> deletionPhrase;
    std::function<bool()> readOnly;
    // The page-change handling and the window's layout after a dialog or a card toggle.
    std::function<void()> pageChanged;
    // The settings row was written (group remembered, grid mode): the window re-reads it.
    std::function<void()> settingsChanged;
    // The yearly list reloads (birthdays are yearly appointments), and the linked contact
    // key: set while a birthday operation is under way, reset ("nessuno") otherwise.
    std::function<void()> reloadYearList;
    std::function<void(std::optional<qint64>)> setLinkedContact;
    // What the contact editors are given (colours, scale, the birthday operations).
    std::function<ContactEditorContext()> editorContext;
    // The enlarged-note request: set by a click on the note column, read by Modify.
    std::function<void()> requestEnlargedNote;
    // Grid drawing.
    std::function<int()> gridStyle;
    std::function<QColor()> sectionColour;
    std::function<QColor()> agendaGridColour; // the grid's colour while the card is hidden
    std::function<bool()> plainRows;
    std::function<agenda::GridColours()> colours;
    // The selected contact changed or the list was re-read (the card's refresh timer).
    std::function<void()> selectionChanged;
    // A mouse button released over the grid (the card's note link is reset).
    std::function<void()> gridMouseUp;
    // Export and import: the file dialogs, the desktop folder where they start, the moment
    // of the proposed names, the program folder (pics/), the wizard's look and showing.
    FileChooser *files = nullptr;
    std::function<QString()> desktopFolder;
    std::function<QDateTime()> now;
    QString programFolder; // with a trailing '/'
    std::function<DialogLook()> dialogLook;
    std::function<int(QDialog &)> runModal;
    // The linked yearly birthday of an imported contact; returns the appointment's key.
    BirthdayWriter writeBirthday;
    // The print menu: preview or print the contacts as shown.
    std::function<void(bool preview)> print;
    // The context menu PopupMenuTabelle: what the window offers every page.
    TableMenuWindow tableMenu;
};

class ContactsPage : public QWidget
{
    Q_OBJECT
public:
    ContactsPage(ContactsPageHost host, QWidget *parent);

    ContactListModel &model() { return *m_model; }
    // The contact list query: re-reads the list for the search, group and order.
    void refresh();
    int currentRow() const;
    void selectRow(int row);
    // The selected contact, if any.
    std::optional<Contact> currentContact() const;
    // The start-up steps of the page: the column layout files, the groups of the three
    // sections (the contacts' here), the first search field, the remembered group, the list.
    void startup(const QString &rememberedGroup);
    // The page became active: focus on the search box, clear buttons by their texts.
    void activated();
    // Wide layout (titles, every column) or narrow (the first column alone) by width; the
    // tool bar on one row or two (layoutToolbar()).
    void layoutGrid();
    // The tool bar's record and action buttons on one row, or on two when the page is too
    // narrow for every caption to show whole on one.
    void layoutToolbar();
    // Shows or hides the card; `store`: the choice goes to the settings (gridmode).
    void setCardShown(bool shown, bool store = true);
    bool cardShown() const { return m_cardShown; }
    // The card (Panel_Border) goes into its place, `width` wide while shown.
    void setCard(QWidget *card, int width);
    QWidget *cardHolder() const { return m_cardHolder; }
    groups::GroupBar &groupBar() { return *m_groupBar; }
    // The grid painter's colours after a theme change.
    void repaintGrid();
    // Enables the action buttons of the card's tool bar by the selected contact.
    void enableActions();

    // A contact search from another page: the first search field, no group filter, the
    // text as search text, or as group filter when no name or company matches. Returns
    // how many contacts are listed.
    int lookUp(QString text);

    // Handlers.
    void SpeedButton_AddContactClick();
    void SpeedButtonModContactClick();
    void SpeedButtonDelContactClick();
    void SpeedButtonDupliContactClick();
    void SpeedButtonOrderContactClick();
    void SpeedButtonPrintcontactClick();
    void SpeedButtonHintContactClick();
    void SpeedButtonClearNameClick();
    void SpeedButtonCampoVuotoClick();
    void Edit_ragsocChange();
    void Edit_ragsocReturn();
    void ComboBox_KindFindContactChange();
    void CheckBoxAutoFindContactClick();
    // Export and import (ContactsPageIo.cpp).
    void SpeedButtonCSVClick();
    void exportContacts(ExportLayout layout);
    void exportVCard();
    void SpeedButtonVMCClick();
    // The closing steps of an import run: search and group filter cleared, the list re-read;
    // `addedGroup` (not empty) becomes a contact group and the group box's change runs.
    void importFinished(const QString &addedGroup);
    // The visible contacts, in the list's order.
    std::vector<Contact> visibleContacts() const;
    void order(bool byInsertion, bool descending);
    void saveColumnLayout();
    void restoreDefaultColumns();
    void fitColumns();
    // Writes the designed layout and loads the user's, as at every start.
    void loadColumnLayouts();
    void noteColumnClicked(const QModelIndex &index);
    void bottomNoteDoubleClick();

    // Controls (object names are the page's system names).
    QFrame *panel_contact = nullptr;
    QToolButton *SpeedButton_AddContact = nullptr;
    QToolButton *SpeedButtonDelContact = nullptr;
    QToolButton *SpeedButtonModContact = nullptr;
    QToolButton *SpeedButtonDupliContact = nullptr;
    QToolButton *SpeedButtonOrderContact = nullptr;
    QToolButton *SpeedButtonPrintcontact = nullptr;
    QToolButton *SpeedButtonCSV = nullptr;
    QToolButton *SpeedButtonVMC = nullptr;
    QToolButton *SpeedButtonTele = nullptr;
    QToolButton *SpeedButtonMailContact = nullptr;
    QToolButton *SpeedButtonWeb = nullptr;
    QToolButton *SpeedButtonGoMap = nullptr;
    QToolButton *SpeedButton_ApriAllegato = nullptr;
    QToolButton *SpeedButton_Scheda = nullptr;
    QToolButton *SpeedButtonHintContact = nullptr;
    QLabel *Panel_FullName = nullptr;
    QComboBox *ComboBox_KindFindContact = nullptr;
    QLineEdit *Edit_ragsoc = nullptr;
    QToolButton *SpeedButtonClearName = nullptr;
    QToolButton *SpeedButtonCampoVuoto = nullptr;
    QCheckBox *CheckBoxAutoFindContact = nullptr;
    QToolButton *SpeedButtonShowColonne = nullptr;
    QFrame *Panel_contorno_lista_contatti = nullptr;
    QTableView *DBGrid_Contact = nullptr;
    QPlainTextEdit *DBMemo_Contact_bottom = nullptr;
    QMenu *PopupMenuOrderContact = nullptr;
    QMenu *printMenu = nullptr; // PopupMenu_STAMPA
    QMenu *PopupMenuContactColonne = nullptr;
    QMenu *PopupMenuExpContact = nullptr;
    TableMenu *PopupMenuTabelle = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolbar(QWidget *bar);
    void buildSearch(QWidget *line);
    void buildMenus();
    void buildExportMenu();
    void connectHandlers();
    ContactFilter currentFilter() const;
    bool readOnly() const { return m_host.readOnly && m_host.readOnly(); }
    void openEditor(std::optional<Contact> row);
    void rowChanged();
    std::vector<ColumnState> gridColumns() const;
    void applyColumns(const std::vector<ColumnState> &columns);
    QString layoutPath(const QString &name) const;

    ContactsPageHost m_host;
    ContactListModel *m_model = nullptr;
    groups::GroupBar *m_groupBar = nullptr;
    QBoxLayout *m_toolRows = nullptr;
    QHBoxLayout *m_recordButtons = nullptr;
    QHBoxLayout *m_actionButtons = nullptr;
    QWidget *m_cardHolder = nullptr;
    int m_cardWidth = 300;
    bool m_cardShown = true;
    QSet<int> m_hiddenByLayout; // columns the layout file hides
    bool m_byInsertion = false;
    bool m_descending = false;
};

} // namespace contacts
} // namespace vellamora
