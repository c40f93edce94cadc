/*
 * Builds the address-book page and drives it. The page has a toolbar of record and action buttons,
 * a search line (field, text, auto-search, empty-field marker, group bar, column menu), the
 * contact grid over a ContactListModel with a note strip beneath it, and a holder for the card.
 * Every change to the search ends in refresh(), which builds the filter from the controls, reloads
 * the model, enables the record buttons, selects the first row and goes through rowChanged().
 * rowChanged() fills the note strip and the action enabling and tells the host. Column layouts
 * move between the header and the layout files through gridColumns() and applyColumns(), and
 * layoutGrid() follows every change of size or column. The list stays empty until startup() or
 * another refresh runs.
 */
#include "contacts/ContactsPage.h"

#include "common/PrintMenu.h"

#include "common/NamedControl.h"
#include "contacts/ContactEditor.h"
#include "contacts/ContactRules.h"
#include "contacts/GroupBar.h"
#include "contacts/Groups.h"
#include "platform/Prompter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::contacts {

namespace {

// Also the longest text the search edit accepts.
constexpr int kSearchLength = 50;
// The note strip's height while the card is hidden; it is 0 while the card is shown.
constexpr int kBottomNoteHeight = 54;
// The gap between the record buttons and the action buttons on one row.
constexpr int kToolGroupGap = 10;

// The hint is always the tooltip, and it is the caption too unless a shorter text is given.
QToolButton *button(QWidget *parent, const char *name, const QString &hint, const QString &text = {})
{
    auto *b = namedControl<QToolButton>(parent, name);
    b->setToolTip(hint);
    b->setText(text.isEmpty() ? hint : text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

QAction *menuItem(QMenu *menu, const char *name, const char *text)
{
    QAction *a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu *menu(QWidget *parent, const char *name)
{
    auto *m = new QMenu(parent);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace

ContactsPage::ContactsPage(ContactsPageHost host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("Panel_Contorno_Contact"));
    setAutoFillBackground(true);
    // Parented to the page, which owns it; the grid and every list method read through it.
    m_model = new ContactListModel(*m_host.db, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *top = new QHBoxLayout;
    NAMED(panel_contact, QFrame, this);
    buildToolbar(panel_contact);
    top->addWidget(panel_contact, 1);
    NAMED(Panel_FullName, QLabel, this);
    Panel_FullName->setFrameShape(QFrame::Panel);
    Panel_FullName->setFrameShadow(QFrame::Sunken);
    Panel_FullName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel_FullName->setMinimumWidth(90);
    top->addWidget(Panel_FullName);
    layout->addLayout(top);

    auto *line = new QFrame(this);
    buildSearch(line);
    layout->addWidget(line);

    auto *body = new QHBoxLayout;
    body->setSpacing(2);
    NAMED(Panel_contorno_lista_contatti, QFrame, this);
    auto *list = new QVBoxLayout(Panel_contorno_lista_contatti);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    NAMED(DBGrid_Contact, QTableView, Panel_contorno_lista_contatti);
    DBGrid_Contact->setModel(m_model);
    agenda::GridLook look;
    look.style = m_host.gridStyle;
    if (m_host.sectionColour)
        look.kindColour = [colour = m_host.sectionColour](AppointmentKind) { return colour(); };
    look.plainRows = m_host.plainRows;
    // The logical column of "Presenza", which the painter uses to mark notes; -1 if no designed
    // column has that field.
    look.noteColumn = ContactListModel::columnOfField(QStringLiteral("Presenza"));
    look.colours = m_host.colours;
    DBGrid_Contact->setItemDelegate(new agenda::AppointmentGridDelegate(look, DBGrid_Contact));
    DBGrid_Contact->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_Contact->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid_Contact->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_Contact->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    DBGrid_Contact->verticalHeader()->setDefaultSectionSize(DBGrid_Contact->fontMetrics().height() + 6);
    DBGrid_Contact->horizontalHeader()->setSectionsMovable(true);
    DBGrid_Contact->horizontalHeader()->setStretchLastSection(false);
    DBGrid_Contact->setWordWrap(false);
    // The designed layout is applied first; a saved user layout replaces it in startup().
    applyColumns(designedColumns());
    list->addWidget(DBGrid_Contact, 1);
    NAMED(DBMemo_Contact_bottom, QPlainTextEdit, Panel_contorno_lista_contatti);
    DBMemo_Contact_bottom->setReadOnly(true);
    // Height 0 until setCardShown() decides whether the strip or the card is shown.
    DBMemo_Contact_bottom->setFixedHeight(0);
    list->addWidget(DBMemo_Contact_bottom);
    body->addWidget(Panel_contorno_lista_contatti, 1);
    m_cardHolder = new QWidget(this);
    m_cardHolder->setObjectName(QStringLiteral("Panel_CardPlace"));
    m_cardHolder->setFixedWidth(m_cardWidth);
    new QVBoxLayout(m_cardHolder);
    m_cardHolder->layout()->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_cardHolder);
    layout->addLayout(body, 1);

    buildMenus();
    // The filters catch Return in the grid, a double click on the note strip, a mouse release on
    // the grid and a mouse release on the search-field box.
    DBGrid_Contact->installEventFilter(this);
    DBGrid_Contact->viewport()->installEventFilter(this);
    DBMemo_Contact_bottom->viewport()->installEventFilter(this);
    ComboBox_KindFindContact->installEventFilter(this);
    connectHandlers();
    // With no current row yet, this leaves every action button disabled.
    enableActions();
}

void ContactsPage::buildToolbar(QWidget *bar)
{
    // The record buttons and the action buttons: side by side, or one row each when the
    // page is too narrow for both (see layoutToolbar()).
    m_toolRows = new QBoxLayout(QBoxLayout::LeftToRight, bar);
    m_toolRows->setContentsMargins(0, 0, 0, 0);
    m_toolRows->setSpacing(kToolGroupGap);
    m_recordButtons = new QHBoxLayout;
    m_recordButtons->setSpacing(1);
    m_actionButtons = new QHBoxLayout;
    m_actionButtons->setSpacing(1);
    m_toolRows->addLayout(m_recordButtons);
    // The record group keeps to the left; the action group takes the stretch.
    m_toolRows->setAlignment(m_recordButtons, Qt::AlignLeft);
    m_toolRows->addLayout(m_actionButtons, 1);
    SpeedButton_AddContact
        = button(bar, "SpeedButton_AddContact", QStringLiteral("Inserici un nuovo contatto"));
    SpeedButtonDelContact = button(bar, "SpeedButtonDelContact", QStringLiteral("Elimina contatto"));
    SpeedButtonModContact = button(bar, "SpeedButtonModContact", QStringLiteral("Modifica contatto"));
    SpeedButtonDupliContact = button(bar, "SpeedButtonDupliContact", QStringLiteral("Duplica contatto"));
    SpeedButtonOrderContact = button(bar, "SpeedButtonOrderContact", QStringLiteral("Ordine"));
    SpeedButtonPrintcontact
        = button(bar, "SpeedButtonPrintcontact", QStringLiteral("Stampa contatti (visibili)"));
    SpeedButtonCSV = button(bar, "SpeedButtonCSV", QStringLiteral("Esporta contatti (visibili)"));
    SpeedButtonVMC = button(bar, "SpeedButtonVMC", QStringLiteral("Importa contatti"));
    SpeedButtonTele = button(bar, "SpeedButtonTele", QStringLiteral("Telefona al contatto"));
    SpeedButtonMailContact
        = button(bar, "SpeedButtonMailContact", QStringLiteral("Manda una e-mail al contatto"));
    SpeedButtonWeb = button(bar, "SpeedButtonWeb", QStringLiteral("Visita il sito web del contatto"));
    SpeedButtonGoMap = button(bar, "SpeedButtonGoMap", QStringLiteral("Ricerca indirizzo su Google Maps"));
    SpeedButton_ApriAllegato = button(
        bar, "SpeedButton_ApriAllegato", QStringLiteral("Lista allegati"), QStringLiteral("Allegati"));
    SpeedButton_Scheda
        = button(bar, "SpeedButton_Scheda", QStringLiteral("Mostra la scheda del contatto selezionato"));
    SpeedButtonHintContact
        = button(bar, "SpeedButtonHintContact", QStringLiteral("Suggerimento"), QStringLiteral("?"));
    // Short captions until the theme gives the buttons their pictures.
    const std::pair<QToolButton *, const char *> captions[] = { { SpeedButton_AddContact, "Nuovo" },
        { SpeedButtonDelContact, "Elimina" }, { SpeedButtonModContact, "Modifica" },
        { SpeedButtonDupliContact, "Duplica" }, { SpeedButtonPrintcontact, "Stampa" },
        { SpeedButtonCSV, "Esporta" }, { SpeedButtonVMC, "Importa" }, { SpeedButtonTele, "Telefona" },
        { SpeedButtonMailContact, "E-mail" }, { SpeedButtonWeb, "Web" }, { SpeedButtonGoMap, "Mappa" },
        { SpeedButton_Scheda, "Scheda" } };
    for (const auto &[b, text] : captions)
        b->setText(QString::fromUtf8(text));
    for (QToolButton *b :
        { SpeedButton_AddContact, SpeedButtonDelContact, SpeedButtonModContact, SpeedButtonDupliContact,
            SpeedButtonOrderContact, SpeedButtonPrintcontact, SpeedButtonCSV, SpeedButtonVMC })
        m_recordButtons->addWidget(b);
    for (QToolButton *b : { SpeedButtonTele, SpeedButtonMailContact, SpeedButtonWeb, SpeedButtonGoMap,
             SpeedButton_ApriAllegato, SpeedButton_Scheda })
        m_actionButtons->addWidget(b);
    // The stretch pushes the hint button to the right end.
    m_actionButtons->addStretch(1);
    m_actionButtons->addWidget(SpeedButtonHintContact);
    // Shown only while the card is hidden (see setCardShown()).
    SpeedButton_Scheda->hide();
}

void ContactsPage::buildSearch(QWidget *line)
{
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    NAMED(ComboBox_KindFindContact, QComboBox, line);
    ComboBox_KindFindContact->addItems(searchFieldNames());
    row->addWidget(ComboBox_KindFindContact);
    NAMED(Edit_ragsoc, QLineEdit, line);
    Edit_ragsoc->setMaxLength(kSearchLength);
    row->addWidget(Edit_ragsoc, 2);
    SpeedButtonClearName = button(
        line, "SpeedButtonClearName", QStringLiteral("Cancella il testo da cercare"), QStringLiteral("x"));
    // Enabled by Edit_ragsocChange() once text is typed.
    SpeedButtonClearName->setEnabled(false);
    row->addWidget(SpeedButtonClearName);
    SpeedButtonCampoVuoto = button(line, "SpeedButtonCampoVuoto",
        QStringLiteral("Cerca chi ha il campo di ricerca vuoto"), QStringLiteral("Ø"));
    row->addWidget(SpeedButtonCampoVuoto);
    NAMED(CheckBoxAutoFindContact, QCheckBox, line);
    // Auto-search starts on, so each keystroke re-reads the list.
    CheckBoxAutoFindContact->setChecked(true);
    CheckBoxAutoFindContact->setToolTip(QStringLiteral("Ricerca automatica"));
    row->addWidget(CheckBoxAutoFindContact);
    row->addSpacing(8);
    m_groupBar = new groups::GroupBar(groups::kContactGroupBar, *m_host.db, *m_host.prompter, line);
    // A group filter change re-reads the list at once, whatever the auto-search box says.
    m_groupBar->filterChanged = [this] { refresh(); };
    m_groupBar->remembered = [this] {
        if (m_host.settingsChanged)
            m_host.settingsChanged();
    };
    row->addWidget(m_groupBar, 1);
    SpeedButtonShowColonne
        = button(line, "SpeedButtonShowColonne", QStringLiteral("Colonne"), QStringLiteral("Colonne"));
    row->addWidget(SpeedButtonShowColonne);
}

void ContactsPage::buildMenus()
{
    printMenu = buildPrintMenu(this, m_host.print);
    TableMenuPage page;
    page.readOnly = [this] { return readOnly(); };
    // The table menu learns whether there are rows from the Delete button, which refresh() enables
    // exactly when the list is not empty.
    page.rows = [this] { return SpeedButtonDelContact->isEnabled(); };
    page.remove = [this] { SpeedButtonDelContactClick(); };
    page.modify = [this] { SpeedButtonModContactClick(); };
    page.print = m_host.print;
    PopupMenuTabelle = new TableMenu(this, m_host.tableMenu, std::move(page));
    // The same table menu serves the toolbar panel, the grid and the note strip.
    PopupMenuTabelle->attachTo({ panel_contact, DBGrid_Contact, DBMemo_Contact_bottom });
    PopupMenuOrderContact = menu(this, "PopupMenuOrderContact");
    // The four order items store field and direction through order(), which re-reads the list.
    connect(menuItem(PopupMenuOrderContact, "AlfabeticoASC1", "Alfabetico ASC"), &QAction::triggered, this,
        [this] { order(false, false); });
    connect(menuItem(PopupMenuOrderContact, "AlfabeticoDESC1", "Alfabetico DESC"), &QAction::triggered, this,
        [this] { order(false, true); });
    connect(menuItem(PopupMenuOrderContact, "InserimentoASC1", "Inserimento ASC"), &QAction::triggered, this,
        [this] { order(true, false); });
    connect(menuItem(PopupMenuOrderContact, "InserimentoDESC1", "Inserimento DESC"), &QAction::triggered,
        this, [this] { order(true, true); });

    buildExportMenu();

    PopupMenuContactColonne = menu(this, "PopupMenuContactColonne");
    connect(menuItem(PopupMenuContactColonne, "Salvalarghezzaeposizione1", "Salva larghezza e posizione"),
        &QAction::triggered, this, &ContactsPage::saveColumnLayout);
    connect(
        menuItem(PopupMenuContactColonne, "Ripristinavaloripredefiniti1", "Ripristina valori predefiniti"),
        &QAction::triggered, this, &ContactsPage::restoreDefaultColumns);
    connect(menuItem(PopupMenuContactColonne, "Adattacolonnealtesto1", "Adatta colonne al testo"),
        &QAction::triggered, this, &ContactsPage::fitColumns);
}

void ContactsPage::connectHandlers()
{
    connect(SpeedButton_AddContact, &QToolButton::clicked, this, &ContactsPage::SpeedButton_AddContactClick);
    connect(SpeedButtonModContact, &QToolButton::clicked, this, &ContactsPage::SpeedButtonModContactClick);
    connect(SpeedButtonDelContact, &QToolButton::clicked, this, &ContactsPage::SpeedButtonDelContactClick);
    connect(
        SpeedButtonDupliContact, &QToolButton::clicked, this, &ContactsPage::SpeedButtonDupliContactClick);
    connect(
        SpeedButtonOrderContact, &QToolButton::clicked, this, &ContactsPage::SpeedButtonOrderContactClick);
    connect(
        SpeedButtonPrintcontact, &QToolButton::clicked, this, &ContactsPage::SpeedButtonPrintcontactClick);
    connect(SpeedButtonHintContact, &QToolButton::clicked, this, &ContactsPage::SpeedButtonHintContactClick);
    connect(SpeedButtonCSV, &QToolButton::clicked, this, &ContactsPage::SpeedButtonCSVClick);
    connect(SpeedButtonVMC, &QToolButton::clicked, this, &ContactsPage::SpeedButtonVMCClick);
    connect(SpeedButtonClearName, &QToolButton::clicked, this, &ContactsPage::SpeedButtonClearNameClick);
    connect(SpeedButtonCampoVuoto, &QToolButton::clicked, this, &ContactsPage::SpeedButtonCampoVuotoClick);
    connect(Edit_ragsoc, &QLineEdit::textChanged, this, &ContactsPage::Edit_ragsocChange);
    connect(Edit_ragsoc, &QLineEdit::returnPressed, this, &ContactsPage::Edit_ragsocReturn);
    // Changing the search field re-reads the list only with auto-search on.
    connect(ComboBox_KindFindContact, &QComboBox::currentIndexChanged, this,
        &ContactsPage::ComboBox_KindFindContactChange);
    connect(CheckBoxAutoFindContact, &QCheckBox::clicked, this, &ContactsPage::CheckBoxAutoFindContactClick);
    connect(SpeedButtonShowColonne, &QToolButton::clicked, this, [this] {
        PopupMenuContactColonne->popup(
            SpeedButtonShowColonne->mapToGlobal(QPoint(0, SpeedButtonShowColonne->height())));
    });
    connect(SpeedButton_Scheda, &QToolButton::clicked, this, [this] { setCardShown(true); });
    // Drives the note strip, the action enabling and the host's selection callback.
    connect(DBGrid_Contact->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &ContactsPage::rowChanged);
    // A double click edits only when the Modify button allows it.
    connect(DBGrid_Contact, &QTableView::doubleClicked, this, [this] {
        if (SpeedButtonModContact->isEnabled())
            SpeedButtonModContactClick();
    });
    // A single click in the "Presenza" column of a contact with a note acts like a double click on
    // the note.
    connect(DBGrid_Contact, &QTableView::clicked, this, &ContactsPage::noteColumnClicked);
    // The grid is repainted after every scroll (the painter's alternating rows).
    connect(DBGrid_Contact->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid_Contact->viewport(),
        qOverload<>(&QWidget::update));
    // A resized or moved section can change which column is first, so the narrow-list test runs
    // again.
    connect(DBGrid_Contact->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layoutGrid(); });
    connect(DBGrid_Contact->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { layoutGrid(); });
}

// ---- the list

ContactFilter ContactsPage::currentFilter() const
{
    // The box index follows the SearchField order, and an index of -1 (nothing chosen) falls back
    // to the first field.
    ContactFilter f;
    f.field = SearchField(std::max(0, ComboBox_KindFindContact->currentIndex()));
    f.text = Edit_ragsoc->text();
    f.group = m_groupBar->text();
    f.byInsertion = m_byInsertion;
    f.descending = m_descending;
    return f;
}

void ContactsPage::refresh()
{
    // The order lives in m_byInsertion and m_descending, so it survives every refresh until
    // order() changes it.
    m_model->refresh(currentFilter());
    const bool rows = m_model->rowCount() > 0;
    // Tells the host the row count under the letter 'C'.
    if (m_host.countPanel)
        m_host.countPanel(QLatin1Char('C'), m_model->rowCount());
    // Add and Import are left out: they stay usable on an empty list.
    for (QToolButton *b : { SpeedButtonDelContact, SpeedButtonModContact, SpeedButtonPrintcontact,
             SpeedButtonDupliContact, SpeedButtonOrderContact, SpeedButtonCSV })
        b->setEnabled(rows);
    // The first row is selected, or the current index is cleared when the list is empty.
    selectRow(rows ? 0 : -1);
    // Called directly, so the note and the enabling follow even when the current row does not
    // change, as with an empty list.
    rowChanged();
}

int ContactsPage::currentRow() const
{
    const QModelIndex index = DBGrid_Contact->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void ContactsPage::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        DBGrid_Contact->setCurrentIndex({});
        return;
    }
    // The current cell goes on the column shown first, not on logical column 0; max guards a
    // header with no sections.
    const int column = DBGrid_Contact->horizontalHeader()->logicalIndex(0);
    DBGrid_Contact->setCurrentIndex(m_model->index(row, std::max(column, 0)));
    DBGrid_Contact->selectRow(row);
}

std::optional<Contact> ContactsPage::currentContact() const
{
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    // This may read a whole block of rows from the store.
    return m_model->contact(row);
}

void ContactsPage::rowChanged()
{
    const std::optional<Contact> c = currentContact();
    const QString note = c ? c->note : QString();
    DBMemo_Contact_bottom->setPlainText(note);
    // An empty note shows no scroll bar at all.
    DBMemo_Contact_bottom->setVerticalScrollBarPolicy(
        note.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    enableActions();
    if (m_host.selectionChanged)
        m_host.selectionChanged();
}

void ContactsPage::enableActions()
{
    const std::optional<Contact> c = currentContact();
    if (!c) {
        for (QToolButton *b : { SpeedButtonMailContact, SpeedButtonTele, SpeedButtonWeb,
                 SpeedButton_ApriAllegato, SpeedButtonGoMap })
            b->setEnabled(false);
        return;
    }
    // The same tests as cardEnabling(), so the toolbar and the card allow the same actions.
    SpeedButtonMailContact->setEnabled(!c->email.isEmpty());
    SpeedButtonGoMap->setEnabled(!c->indirizzo.isEmpty());
    SpeedButtonTele->setEnabled(!c->tel.isEmpty() || !c->mobile.isEmpty() || !c->skype.isEmpty());
    SpeedButtonWeb->setEnabled(!c->site.isEmpty() && c->site != QLatin1String("http://"));
    SpeedButton_ApriAllegato->setEnabled(
        !c->allegato.isEmpty() || !c->allegato2.isEmpty() || !c->allegato3.isEmpty());
}

// ---- search bar

void ContactsPage::Edit_ragsocChange()
{
    const QString text = Edit_ragsoc->text();
    SpeedButtonClearName->setEnabled(!text.isEmpty());
    // The empty-field button is disabled while the text is already the empty marker.
    SpeedButtonCampoVuoto->setEnabled(!groups::isEmptyMarker(text));
    if (CheckBoxAutoFindContact->isChecked())
        refresh();
}

void ContactsPage::Edit_ragsocReturn()
{
    // Return always re-reads the list, which is the only way to search while auto-search is off.
    refresh();
}

void ContactsPage::ComboBox_KindFindContactChange()
{
    if (CheckBoxAutoFindContact->isChecked())
        refresh();
}

void ContactsPage::CheckBoxAutoFindContactClick()
{
    if (!CheckBoxAutoFindContact->isChecked()) {
        m_host.prompter->information(
            QStringLiteral("Hai disattivato la ricerca automatica mentre digiti. \r"
                           "Per avviare la ricerca premi il tasto INVIO nella casella di "
                           "ricerca."));
    }
    // Focus goes back to the search text whether auto-search was switched on or off.
    Edit_ragsoc->setFocus();
}

void ContactsPage::SpeedButtonClearNameClick()
{
    {
        // Blocked so the clearing does not trigger its own refresh through textChanged; one
        // refresh follows below.
        const QSignalBlocker block(Edit_ragsoc);
        Edit_ragsoc->clear();
    }
    SpeedButtonClearName->setEnabled(false);
    SpeedButtonCampoVuoto->setEnabled(true);
    refresh();
    // Clearing also turns auto-search back on, after the refresh.
    CheckBoxAutoFindContact->setChecked(true);
}

void ContactsPage::SpeedButtonCampoVuotoClick()
{
    // Setting the marker goes through Edit_ragsocChange(), which re-reads the list when
    // auto-search is on.
    Edit_ragsoc->setText(groups::kEmptyMarker);
}

void ContactsPage::SpeedButtonPrintcontactClick()
{
    popUnderButton(printMenu, SpeedButtonPrintcontact);
}

void ContactsPage::SpeedButtonOrderContactClick()
{
    PopupMenuOrderContact->popup(
        SpeedButtonOrderContact->mapToGlobal(QPoint(0, SpeedButtonOrderContact->height())));
}

void ContactsPage::order(bool byInsertion, bool descending)
{
    m_byInsertion = byInsertion;
    m_descending = descending;
    refresh();
}

void ContactsPage::SpeedButtonHintContactClick()
{
    m_host.prompter->information(QStringLiteral("In questa sezione puoi schedare le tue conoscenze."));
}

// ---- add, modify, delete, duplicate

void ContactsPage::openEditor(std::optional<Contact> row)
{
    // Without an editor context from the host, neither Add nor Modify does anything.
    if (!m_host.editorContext)
        return;
    ContactEditorContext context = m_host.editorContext();
    context.groupNames = m_groupBar->names();
    context.groupText = m_groupBar->text();
    // Every save in the editor re-reads the list; a change to the groups reloads the group bar.
    context.saved = [this] { refresh(); };
    context.groupsChanged = [this] { m_groupBar->load(); };
    // Copied before the context is moved into the dialog.
    const auto runModal = context.runModal;
    ContactEditor dialog(std::move(context), std::move(row), this);
    // The host may run the dialog itself; otherwise it runs modally here.
    if (runModal)
        runModal(dialog);
    else
        dialog.exec();
}

void ContactsPage::SpeedButton_AddContactClick()
{
    // Add does nothing in read-only mode.
    if (readOnly())
        return;
    openEditor(std::nullopt);
    if (m_host.pageChanged)
        m_host.pageChanged();
    layoutGrid();
}

void ContactsPage::SpeedButtonModContactClick()
{
    const int row = currentRow();
    if (readOnly() || row < 0)
        return;
    // The key is taken before the editor opens, because a save re-reads the list and can move the
    // contact.
    const qint64 key = m_model->key(row);
    // The host knows which contact is being edited until the editor closes.
    if (m_host.setLinkedContact)
        m_host.setLinkedContact(key);
    // After a save the list is re-read. If the row changed, the old row number is selected again,
    // clamped to the new list: row 5 in a list shrunk to 4 rows becomes row 3.
    openEditor(m_model->contact(row));
    // A save re-read the list: back to the same row number.
    if (m_model->rowCount() > 0
        && (currentRow() != row || m_model->key(std::min(row, m_model->rowCount() - 1)) != key))
        selectRow(std::min(row, m_model->rowCount() - 1));
    if (m_host.reloadYearList)
        m_host.reloadYearList();
    if (m_host.setLinkedContact)
        m_host.setLinkedContact(std::nullopt);
    if (m_host.pageChanged)
        m_host.pageChanged();
    layoutGrid();
}

void ContactsPage::SpeedButtonDelContactClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const Contact c = m_model->contact(row);
    // The default phrase only closes the quote and asks, so the question is the name in quotes
    // with a question mark.
    const QString phrase = m_host.deletionPhrase ? m_host.deletionPhrase() : QStringLiteral("\"?");
    if (!m_host.prompter->question(QStringLiteral(" Stai per eliminare \"") + c.ragsoc + phrase))
        return;
    // The contact row is deleted before any linked appointment; the appointment is then asked
    // about on its own.
    deleteContact(*m_host.db, c.codcon);
    refresh();
    // Keeps the same row number, or the last row when the deleted row was last. Example: deleting
    // row 9 of 10 selects row 8; an emptied list gives -1 and clears the selection.
    selectRow(row < m_model->rowCount() ? row : m_model->rowCount() - 1);
    rowChanged();
    // Looked up by the deleted contact's codcon, which is still known from the copy taken above.
    const std::optional<Appointment> linked = linkedBirthday(*m_host.db, c.codcon);
    if (linked
        && m_host.prompter->question(
            QStringLiteral(" Eliminare anche l'impegno collegato \"") + linked->id + QLatin1Char('"')))
        deleteLinkedBirthdays(*m_host.db, c.codcon);
    // The yearly list is reloaded whether or not the appointment was deleted.
    if (m_host.reloadYearList)
        m_host.reloadYearList();
    if (m_host.setLinkedContact)
        m_host.setLinkedContact(std::nullopt);
}

void ContactsPage::SpeedButtonDupliContactClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The copy gets a new key; after refresh() has selected row 0, the old row number is selected
    // again, since the copy may sort elsewhere.
    duplicateContact(*m_host.db, m_model->contact(row));
    refresh();
    selectRow(row);
    rowChanged();
}

void ContactsPage::noteColumnClicked(const QModelIndex &index)
{
    if (index.isValid() && ContactListModel::field(index.column()) == QLatin1String("Presenza")
        && !m_model->contact(index.row()).note.isEmpty())
        bottomNoteDoubleClick();
}

void ContactsPage::bottomNoteDoubleClick()
{
    // Only when editing is allowed, i.e. a row is selected and the list is not empty.
    if (!SpeedButtonModContact->isEnabled())
        return;
    // The host is asked to enlarge the note before the editor opens.
    if (m_host.requestEnlargedNote)
        m_host.requestEnlargedNote();
    SpeedButtonModContactClick();
}

bool ContactsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid_Contact && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter are always taken from the grid, even when Modify is disabled.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (SpeedButtonModContact->isEnabled())
                SpeedButtonModContactClick();
            return true;
        }
    }
    if (watched == DBMemo_Contact_bottom->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        bottomNoteDoubleClick();
        return true;
    }
    // The release is passed on to the host and not consumed.
    if (watched == DBGrid_Contact->viewport() && event->type() == QEvent::MouseButtonRelease
        && m_host.gridMouseUp)
        m_host.gridMouseUp();
    if (watched == ComboBox_KindFindContact && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, Edit_ragsoc, qOverload<>(&QWidget::setFocus));
    return QWidget::eventFilter(watched, event);
}

// ---- layout and columns

void ContactsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Each resize re-checks both the toolbar rows and the narrow-list rule.
    layoutGrid();
}

void ContactsPage::layoutToolbar()
{
    // Squeezed on one row the buttons without a picture would lose part of their caption:
    // below the width both groups need beside the count panel they take one row each.
    const QMargins margins = layout()->contentsMargins();
    // The room is the page width less its margins, one spacing, and the count panel at the larger
    // of its minimum and preferred widths.
    const int room = width() - margins.left() - margins.right() - layout()->spacing()
        - std::max(Panel_FullName->minimumWidth(), Panel_FullName->sizeHint().width());
    const int oneRow
        = m_recordButtons->sizeHint().width() + kToolGroupGap + m_actionButtons->sizeHint().width();
    const bool twoRows = oneRow > room;
    // Two rows stack the groups with 1 pixel between them; one row keeps the 10-pixel gap.
    m_toolRows->setDirection(twoRows ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_toolRows->setSpacing(twoRows ? 1 : kToolGroupGap);
    // The rows keep their height: a squeezed button would shrink its picture.
    panel_contact->setMinimumHeight(m_toolRows->sizeHint().height());
}

void ContactsPage::layoutGrid()
{
    layoutToolbar();
    QHeaderView *header = DBGrid_Contact->horizontalHeader();
    // The logical index of the column shown first; -1 when the header has no sections.
    const int first = header->logicalIndex(0);
    if (first < 0)
        return;
    // Wide when the first column plus 30 pixels fits inside the list panel; otherwise the header
    // is hidden and only the first column stays.
    const bool wide = header->sectionSize(first) + 30 < Panel_contorno_lista_contatti->width();
    header->setVisible(wide);
    for (int visual = 1; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // A column is hidden when the list is narrow or when the layout marked it hidden.
        DBGrid_Contact->setColumnHidden(logical, !wide || m_hiddenByLayout.contains(logical));
    }
    // The first shown column is never hidden, even if the layout marked it so.
    DBGrid_Contact->setColumnHidden(first, false);
    SpeedButtonShowColonne->setVisible(wide);
}

std::vector<ColumnState> ContactsPage::gridColumns() const
{
    const QHeaderView *header = DBGrid_Contact->horizontalHeader();
    std::vector<ColumnState> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Field, title and alignment come from the designed column; only width and visibility come
        // from the grid.
        ColumnState c = designedColumns().at(size_t(logical));
        c.width = header->sectionSize(logical);
        c.visible = !m_hiddenByLayout.contains(logical);
        columns.push_back(c);
    }
    return columns;
}

void ContactsPage::applyColumns(const std::vector<ColumnState> &columns)
{
    QHeaderView *header = DBGrid_Contact->horizontalHeader();
    // Designed columns missing from the list keep their places after the ones moved to the front.
    m_hiddenByLayout.clear();
    int visual = 0;
    for (const ColumnState &c : columns) {
        const int logical = ContactListModel::columnOfField(c.field);
        // An unknown field is skipped without taking a visual slot.
        if (logical < 0)
            continue;
        // Each listed column is moved to the next visual slot: the first listed column goes to
        // slot 0, the second to slot 1, and so on.
        header->moveSection(header->visualIndex(logical), visual++);
        header->resizeSection(logical, c.width);
        if (!c.visible)
            m_hiddenByLayout.insert(logical);
    }
    layoutGrid();
}

QString ContactsPage::layoutPath(const QString &name) const
{
    // Without a working folder, the name is used as a relative path.
    return (m_host.workingFolder ? m_host.workingFolder() : QString()) + name;
}

void ContactsPage::loadColumnLayouts()
{
    // The default file is rewritten from the designed columns on each start, so Restore always has
    // it to read.
    writeColumnLayout(layoutPath(kDefaultLayoutFile), designedColumns());
    if (const auto user = readColumnLayout(layoutPath(kUserLayoutFile)))
        applyColumns(*user);
}

void ContactsPage::saveColumnLayout()
{
    // Saves what the grid shows now: order, widths and hidden flags.
    writeColumnLayout(layoutPath(kUserLayoutFile), gridColumns());
}

void ContactsPage::restoreDefaultColumns()
{
    // The user file is removed even when the default file cannot be read, so the next start uses
    // the designed layout.
    if (const auto designed = readColumnLayout(layoutPath(kDefaultLayoutFile)))
        applyColumns(*designed);
    QFile::remove(layoutPath(kUserLayoutFile));
}

void ContactsPage::fitColumns()
{
    const QFontMetrics metrics(DBGrid_Contact->font());
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString field = ContactListModel::field(c);
        // Each column starts at the width of its field name, and each line of each distinct text,
        // trimmed, can widen it.
        int width = metrics.horizontalAdvance(field);
        for (const QString &text : m_model->columnTexts(c)) {
            for (const QString &line : text.split(QLatin1Char('\n')))
                width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
        }
        // Set by logical index, with 10 pixels of padding.
        DBGrid_Contact->setColumnWidth(c, width + 10);
    }
    layoutGrid();
}

// ---- start-up, activation, card

void ContactsPage::startup(const QString &rememberedGroup)
{
    loadColumnLayouts();
    {
        // Blocked so resetting the search field does not start a refresh of its own before the
        // groups load.
        const QSignalBlocker block(ComboBox_KindFindContact);
        ComboBox_KindFindContact->setCurrentIndex(0);
    }
    m_groupBar->load();
    m_groupBar->setText(rememberedGroup);
    // A single refresh reads the list once the layout, field and group are all in place.
    refresh();
}

int ContactsPage::lookUp(QString text)
{
    {
        const QSignalBlocker block(ComboBox_KindFindContact);
        ComboBox_KindFindContact->setCurrentIndex(0);
    }
    {
        // One list query at the end, not one per control.
        const QSignalBlocker block(Edit_ragsoc);
        const QSignalBlocker group(m_groupBar);
        // The callback is taken out while the group filter is cleared, so clearing does not
        // re-read the list; it is put back afterward.
        auto filter = std::exchange(m_groupBar->filterChanged, nullptr);
        m_groupBar->clearClick();
        m_groupBar->filterChanged = std::move(filter);
        Edit_ragsoc->setText(text);
    }
    SpeedButtonClearName->setEnabled(!text.isEmpty());
    SpeedButtonCampoVuoto->setEnabled(!groups::isEmptyMarker(text));
    refresh();
    // With no match by name, the text is tried as a group. The search text is cleared (which
    // refreshes), the text goes into the group box without signals, and the list is read again.
    if (m_model->rowCount() == 0) {
        SpeedButtonClearNameClick();
        {
            const QSignalBlocker block(m_groupBar->box);
            m_groupBar->box->setEditText(text);
        }
        m_groupBar->clearButton->setEnabled(!text.isEmpty());
        refresh();
    }
    // The row count after whichever search was kept.
    return m_model->rowCount();
}

void ContactsPage::activated()
{
    SpeedButtonClearName->setEnabled(!Edit_ragsoc->text().isEmpty());
    m_groupBar->clearButton->setEnabled(!m_groupBar->text().isEmpty());
    // Focus is only requested while the window is visible.
    if (window()->isVisible())
        Edit_ragsoc->setFocus();
}

void ContactsPage::setCard(QWidget *card, int width)
{
    m_cardWidth = width;
    m_cardHolder->layout()->addWidget(card);
    // While the card is hidden the holder stays 0 wide; the width is kept in m_cardWidth for the
    // next time it is shown.
    if (m_cardShown)
        m_cardHolder->setFixedWidth(width);
}

void ContactsPage::setCardShown(bool shown, bool store)
{
    m_cardShown = shown;
    m_cardHolder->setFixedWidth(shown ? m_cardWidth : 0);
    m_cardHolder->setVisible(shown);
    SpeedButton_Scheda->setVisible(!shown);
    // Card and note strip take turns: the strip is shown only while the card is hidden.
    DBMemo_Contact_bottom->setFixedHeight(shown ? 0 : kBottomNoteHeight);
    repaintGrid();
    if (store) {
        // Only a change made with store set reaches the settings row, where true means the card is
        // hidden.
        storeGridMode(*m_host.db, !shown);
        if (m_host.settingsChanged)
            m_host.settingsChanged();
        if (m_host.pageChanged)
            m_host.pageChanged();
    }
    layoutGrid();
}

void ContactsPage::repaintGrid()
{
    QPalette palette = DBGrid_Contact->palette();
    // The grid base takes the agenda grid colour while the card is hidden, if the host gives one;
    // otherwise it is white.
    const QColor base
        = !m_cardShown && m_host.agendaGridColour ? m_host.agendaGridColour() : QColor(Qt::white);
    palette.setColor(QPalette::Base, base);
    DBGrid_Contact->setPalette(palette);
    // The page background follows the section colour, white when the host gives none.
    const QColor section = m_host.sectionColour ? m_host.sectionColour() : QColor(Qt::white);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, section);
    setPalette(own);
    DBGrid_Contact->viewport()->update();
}

} // namespace vellamora::contacts
