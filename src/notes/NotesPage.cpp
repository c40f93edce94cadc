/*
 * Builds the notes page: a list of note titles fed by the list query, and an editor of the
 * selected note with its tool and format bars. Selecting a row loads the stored text into the
 * editor and keeps it as m_ghost. Each edit is compared with m_ghost, enables saving, records
 * m_pending and restarts the draft timer. Anything that would reload the editor first goes through
 * savePrompt: picking a row, scrolling, searching, or changing the group or order. Each runQuery
 * drops a pending change through afterQuery. m_loading marks the page's own changes to the list
 * and editor, and their handlers ignore them.
 */
#include "notes/NotesPage.h"

#include "common/NamedControl.h"
#include "contacts/GroupBar.h"
#include "contacts/Groups.h"
#include "notes/NoteDialogs.h"
#include "notes/NoteDraft.h"
#include "notes/NoteTools.h"
#include "platform/Prompter.h"
#include "themes/Colour.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::notes {

// The rows of the note list query: one column, the title.
class NoteListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: only the invisible root has rows.
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || size_t(index.row()) >= rows.size())
            return {};
        // The title is also its own tooltip, so a title cut off by a narrow column can still be
        // read.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return rows[size_t(index.row())].id;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0)
            return QStringLiteral("Titolo");
        return {};
    }
    void reset(std::vector<NoteRow> fresh)
    {
        // The whole vector is swapped inside a model reset. Views lose their current index, so
        // runQuery selects a row again afterwards.
        beginResetModel();
        rows = std::move(fresh);
        endResetModel();
    }
    std::vector<NoteRow> rows;
};

void SearchFieldBox::hidePopup()
{
    // The base class closes the popup first and listClosed runs after it. listClosed can be null,
    // because the page's destructor clears it.
    QComboBox::hidePopup();
    if (listClosed)
        listClosed();
}

void ClickPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a left-button release on an enabled panel counts as a click, and the label's own
    // handling runs first.
    if (event->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
}

namespace {

// The milliseconds of quiet after an edit before the draft is written. Each edit restarts the
// single-shot timer.
constexpr int kDraftDelayMs = 3000;

// Creates a named, flat tool button, stores it in member, appends it to the row and returns it.
QToolButton *toolButton(QWidget *parent, QToolButton *&member, const char *name, const QString &text,
    const QString &hint, QBoxLayout *row)
{
    member = namedControl<QToolButton>(parent, name);
    member->setText(text);
    member->setToolTip(hint);
    member->setAutoRaise(true);
    row->addWidget(member);
    return member;
}

} // namespace

NotesPage::NotesPage(NotesPageHost host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("NotesPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    NAMED(Splitter_Note, QSplitter, this);
    Splitter_Note->setChildrenCollapsible(true);
    layout->addWidget(Splitter_Note);
    // The list pane is added first and the editor pane second. The stretch factors and setSizes
    // below rely on this order: index 0 keeps its width and index 1 takes the rest.
    buildList();
    buildEditor();
    Splitter_Note->setStretchFactor(0, 0);
    Splitter_Note->setStretchFactor(1, 1);
    Splitter_Note->setSizes({ m_listWidth, 600 });
    NAMED(TimerDraft, QTimer, this);
    TimerDraft->setSingleShot(true);
    TimerDraft->setInterval(kDraftDelayMs);
    // The table menu needs the list buttons built above, and connectHandlers needs every widget.
    buildTableMenu();
    connectHandlers();
    // With an empty model this disables the list buttons and the editor until start() runs the
    // first query.
    afterQuery();
}

NotesPage::~NotesPage()
{
    // The children go after this object: nothing they signal may reach it any more.
    ComboBox_KindFindNote->listClosed = nullptr;
    // The group bar's hooks are plain std::function members, which disconnect() does not reach, so
    // they are cleared by hand.
    GroupBar_Note->beforeChange = nullptr;
    GroupBar_Note->filterChanged = nullptr;
    GroupBar_Note->remembered = nullptr;
    for (QObject *child : findChildren<QObject *>()) {
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

void NotesPage::buildList()
{
    NAMED(Panel_ListaNote, QFrame, Splitter_Note);
    auto *column = new QVBoxLayout(Panel_ListaNote);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    NAMED(panelllo, QFrame, Panel_ListaNote);
    panelllo->setFrameShape(QFrame::StyledPanel);
    auto *tools = new QHBoxLayout(panelllo);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(1);
    toolButton(panelllo, SpeedButton_NuovaNota, "SpeedButton_NuovaNota", QStringLiteral("Nuova"),
        QStringLiteral("Inserisci una nuova nota"), tools);
    toolButton(panelllo, SpeedButtonDelnote, "SpeedButtonDelnote", QStringLiteral("Elimina"),
        QStringLiteral("Elimina nota"), tools);
    toolButton(panelllo, SpeedButtonmodNote, "SpeedButtonmodNote", QStringLiteral("Modifica"),
        QStringLiteral("Modifica nota"), tools);
    toolButton(panelllo, SpeedButtonDupliNote, "SpeedButtonDupliNote", QStringLiteral("Duplica"),
        QStringLiteral("Duplica nota"), tools);
    toolButton(panelllo, SpeedButtonOrderNote, "SpeedButtonOrderNote", QStringLiteral("Ordine"),
        QStringLiteral("Ordine"), tools);
    tools->addStretch(1);
    NAMED(PopupMenuOrderNote, QMenu, this);
    struct Order
    {
        const char *caption;
        bool byInsertion;
        bool descending;
    };
    // Each action captures its own Order by value, so the choice is still there after the loop's
    // temporary list is gone.
    for (const Order &o :
        { Order { "Alfabetico ASC", false, false }, Order { "Alfabetico DESC", false, true },
            Order { "Inserimento ASC", true, false }, Order { "Inserimento DESC", true, true } }) {
        QAction *a = PopupMenuOrderNote->addAction(QString::fromLatin1(o.caption));
        connect(a, &QAction::triggered, this, [this, o] { orderChosen(o.byInsertion, o.descending); });
    }
    column->addWidget(panelllo);

    auto *search = new QHBoxLayout;
    search->setSpacing(2);
    NAMED(Edit_Filtrafile, QLineEdit, Panel_ListaNote);
    Edit_Filtrafile->setToolTip(QStringLiteral("Testo da cercare"));
    search->addWidget(Edit_Filtrafile, 1);
    NAMED(ComboBox_KindFindNote, SearchFieldBox, Panel_ListaNote);
    ComboBox_KindFindNote->setToolTip(QStringLiteral("Campo di ricerca"));
    ComboBox_KindFindNote->addItems(
        { QStringLiteral("Tutto"), QStringLiteral("Titolo"), QStringLiteral("Testo") });
    search->addWidget(ComboBox_KindFindNote);
    // The button starts disabled and is enabled only while the search text is not empty.
    SpeedButtonClearRicercaNote = namedControl<QToolButton>(Panel_ListaNote, "SpeedButtonClearRicercaNote");
    SpeedButtonClearRicercaNote->setText(QStringLiteral("x"));
    SpeedButtonClearRicercaNote->setToolTip(QStringLiteral("Cancella il testo da cercare"));
    SpeedButtonClearRicercaNote->setAutoRaise(true);
    SpeedButtonClearRicercaNote->setEnabled(false);
    search->addWidget(SpeedButtonClearRicercaNote);
    column->addLayout(search);

    // The group bar works through the host's database and prompter, so both must be set before the
    // page is built.
    GroupBar_Note
        = new groups::GroupBar(groups::kNoteGroupBar, *m_host.db, *m_host.prompter, Panel_ListaNote);
    GroupBar_Note->setObjectName(QStringLiteral("GroupBar_Note"));
    column->addWidget(GroupBar_Note);

    NAMED(DBGrid_Note, QTableView, Panel_ListaNote);
    m_model = new NoteListModel(this);
    DBGrid_Note->setModel(m_model);
    DBGrid_Note->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_Note->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid_Note->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_Note->verticalHeader()->hide();
    DBGrid_Note->horizontalHeader()->setStretchLastSection(true);
    DBGrid_Note->verticalHeader()->setDefaultSectionSize(DBGrid_Note->fontMetrics().height() + 6);
    // The list scrolls by whole rows. Each scroll-bar action also calls savePrompt (see
    // connectHandlers).
    DBGrid_Note->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    column->addWidget(DBGrid_Note, 1);
}

void NotesPage::buildEditor()
{
    auto *right = new QFrame(Splitter_Note);
    right->setObjectName(QStringLiteral("Panel_Editor"));
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    // The editor's tool bar; its caption (the count) lies at its right end.
    NAMED(Panel_totnote, QLabel, right);
    Panel_totnote->setFrameShape(QFrame::StyledPanel);
    Panel_totnote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel_totnote->setMinimumHeight(30);
    auto *tools = new QHBoxLayout(Panel_totnote);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(1);
    toolButton(Panel_totnote, SpeedButtonUpdate, "SpeedButtonUpdate", QStringLiteral("Salva"),
        QStringLiteral("Salva le modifiche"), tools);
    toolButton(Panel_totnote, SpeedButtonRestoreNote, "SpeedButtonRestoreNote", QStringLiteral("\u21b6"),
        QStringLiteral("Annulla/Ripristina ultima modifica"), tools);
    toolButton(Panel_totnote, SpeedButtonOpen, "SpeedButtonOpen", QStringLiteral("\u25e7"),
        QStringLiteral("Nasconde/Mostra la lista delle note"), tools);
    // Checked means the list is hidden (see SpeedButtonOpenClick).
    SpeedButtonOpen->setCheckable(true);
    toolButton(Panel_totnote, SpeedButtonFind, "SpeedButtonFind", QStringLiteral("Trova"),
        QStringLiteral("Trova"), tools);
    toolButton(Panel_totnote, SpeedButtonAggData, "SpeedButtonAggData", QStringLiteral("\u25f7"),
        QStringLiteral("Data e ora alla fine del documento"), tools);
    toolButton(Panel_totnote, SpeedButtonStat, "SpeedButtonStat", QStringLiteral("\u03a3"),
        QStringLiteral("Statistiche"), tools);
    NAMED(PopupMenu_Stats, QMenu, this);
    connect(PopupMenu_Stats->addAction(QStringLiteral("Statistiche Veloci")), &QAction::triggered, this,
        &NotesPage::quickStatisticsClick);
    connect(PopupMenu_Stats->addAction(QStringLiteral("Statistiche Avanzate")), &QAction::triggered, this,
        &NotesPage::advancedStatisticsClick);
    toolButton(Panel_totnote, SpeedButton_CharMap, "SpeedButton_CharMap", QStringLiteral("\u03a9"),
        QStringLiteral("Mappa caratteri"), tools);
    toolButton(Panel_totnote, SpeedButton_Calc, "SpeedButton_Calc", QStringLiteral("\u00b1"),
        QStringLiteral("Calcolatrice"), tools);
    toolButton(Panel_totnote, SpeedButton_Breakline, "SpeedButton_Breakline", QStringLiteral("\u21b5"),
        QStringLiteral("A capo automatico"), tools);
    SpeedButton_Breakline->setCheckable(true);
    toolButton(Panel_totnote, SpeedButton_Formatbar, "SpeedButton_Formatbar", QStringLiteral("Aa"),
        QStringLiteral("Modifica caratteri e colori"), tools);
    SpeedButton_Formatbar->setCheckable(true);
    toolButton(Panel_totnote, SpeedButtonSaveAs, "SpeedButtonSaveAs", QStringLiteral("Esporta"),
        QStringLiteral("Esporta nota"), tools);
    toolButton(Panel_totnote, SpeedButtonImportText, "SpeedButtonImportText", QStringLiteral("Importa"),
        QStringLiteral("Importa nota"), tools);
    toolButton(Panel_totnote, SpeedButtonRocket_Note, "SpeedButtonRocket_Note", QStringLiteral("\u2197"),
        QStringLiteral("Apri e-mail/URL selezionato"), tools);
    // The button starts disabled, and DBGrid_NoteMouseUp disables it again after each click in the
    // list.
    SpeedButtonRocket_Note->setEnabled(false);
    toolButton(Panel_totnote, SpeedButtonStop_Note, "SpeedButtonStop_Note", QStringLiteral("\u21af"),
        QStringLiteral("Apri automaticamente e-mail/URL selezionato"), tools);
    SpeedButtonStop_Note->setCheckable(true);
    toolButton(Panel_totnote, SpeedButtonPrintNote, "SpeedButtonPrintNote", QStringLiteral("Stampa"),
        QStringLiteral("Stampa nota"), tools);
    toolButton(Panel_totnote, SpeedButtonHintNote, "SpeedButtonHintNote", QStringLiteral("?"),
        QStringLiteral("Suggerimento"), tools);
    tools->addStretch(1);
    // Room for the count (five digits and its three blanks) at the bar's right end.
    tools->addSpacing(Panel_totnote->fontMetrics().horizontalAdvance(QStringLiteral("00000   ")));
    column->addWidget(Panel_totnote);

    buildFormatBar(right);
    column->addWidget(Panel_Format);

    NAMED(Panel_nomeCompleto, QLabel, right);
    Panel_nomeCompleto->setFrameShape(QFrame::StyledPanel);
    QFont bold = Panel_nomeCompleto->font();
    bold.setBold(true);
    Panel_nomeCompleto->setFont(bold);
    column->addWidget(Panel_nomeCompleto);

    NAMED(Editor, QPlainTextEdit, right);
    Editor->setUndoRedoEnabled(true);
    // Mouse releases in the editor and the list, the list's wheel and its focus and resize events
    // all go to eventFilter.
    Editor->viewport()->installEventFilter(this);
    column->addWidget(Editor, 1);
    DBGrid_Note->viewport()->installEventFilter(this);
    DBGrid_Note->installEventFilter(this);
}

void NotesPage::buildFormatBar(QWidget *parent)
{
    NAMED(Panel_Format, QFrame, parent);
    Panel_Format->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(Panel_Format);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    NAMED(ComboBox_Fonts, QFontComboBox, Panel_Format);
    ComboBox_Fonts->setToolTip(QStringLiteral("Carattere"));
    row->addWidget(ComboBox_Fonts, 1);
    NAMED(SpinEdit_Size, QSpinBox, Panel_Format);
    SpinEdit_Size->setToolTip(QStringLiteral("Dimensione carattere"));
    SpinEdit_Size->setRange(8, 72);
    row->addWidget(SpinEdit_Size);
    // Each colour or character-set panel is a sunken, clickable label whose background is filled.
    auto panel = [this, row](ClickPanel *&member, const char *name, const QString &hint) {
        member = namedControl<ClickPanel>(Panel_Format, name);
        member->setToolTip(hint);
        member->setFrameShape(QFrame::Panel);
        member->setFrameShadow(QFrame::Sunken);
        member->setMinimumSize(28, 20);
        member->setAutoFillBackground(true);
        member->setAlignment(Qt::AlignCenter);
        member->setCursor(Qt::PointingHandCursor);
        row->addWidget(member);
    };
    panel(Panel_Font_Color, "Panel_Font_Color", QStringLiteral("Colore del carattere"));
    panel(Panel_Editor_Color, "Panel_Editor_Color", QStringLiteral("Colore della pagina"));
    panel(Panel_CharSet, "Panel_CharSet", QStringLiteral("Codifica caratteri"));
    Panel_CharSet->setMinimumWidth(70);
    NAMED(PopupMenu_CharSet, QMenu, this);
    for (const CharsetItem &item : charsetItems()) {
        const int number = item.number;
        // The number is copied into the lambda, so each action reports its own character-set
        // number.
        connect(PopupMenu_CharSet->addAction(QString::fromLatin1(item.caption)), &QAction::triggered, this,
            [this, number] { charsetChosen(number); });
    }
    SpeedButton_Aggiorna_Editor_Setup
        = namedControl<QToolButton>(Panel_Format, "SpeedButton_Aggiorna_Editor_Setup");
    SpeedButton_Aggiorna_Editor_Setup->setText(QStringLiteral("Salva impostazioni"));
    SpeedButton_Aggiorna_Editor_Setup->setToolTip(QStringLiteral("Salva impostazioni"));
    SpeedButton_Aggiorna_Editor_Setup->setEnabled(false);
    row->addWidget(SpeedButton_Aggiorna_Editor_Setup);
    // The format bar starts hidden. setReadOnly shows it only on a writable page whose format
    // button is checked.
    Panel_Format->hide();
}

void NotesPage::buildTableMenu()
{
    TableMenuPage page;
    // The page is read-only when it was set so or when the host says so. A host without the
    // readOnly hook counts as writable.
    page.readOnly = [this] { return m_readOnly || (m_host.readOnly && m_host.readOnly()); };
    // The menu treats a row as there whenever Delete is enabled, and afterQuery enables it only
    // for a non-empty list.
    page.rows = [this] { return SpeedButtonDelnote->isEnabled(); };
    page.remove = [this] { SpeedButtonDelnoteClick(); };
    page.modify = [this] { SpeedButtonmodNoteClick(); };
    // A note has no preview: "Stampa" is the note print button's click.
    page.print = [this](bool preview) {
        if (!preview)
            SpeedButtonPrintNote->click();
    };
    page.printable = [this] { return SpeedButtonPrintNote->isEnabled(); };
    page.preview = false;
    // The note text keeps its own editing menu.
    PopupMenuTabelle = new TableMenu(this, m_host.tableMenu, std::move(page));
    PopupMenuTabelle->attachTo({ panelllo, DBGrid_Note });
}

void NotesPage::connectHandlers()
{
    using B = QToolButton;
    connect(SpeedButton_NuovaNota, &B::clicked, this, &NotesPage::SpeedButton_NuovaNotaClick);
    connect(SpeedButtonDelnote, &B::clicked, this, &NotesPage::SpeedButtonDelnoteClick);
    connect(SpeedButtonmodNote, &B::clicked, this, &NotesPage::SpeedButtonmodNoteClick);
    connect(SpeedButtonDupliNote, &B::clicked, this, &NotesPage::SpeedButtonDupliNoteClick);
    connect(SpeedButtonOrderNote, &B::clicked, this, &NotesPage::SpeedButtonOrderNoteClick);
    connect(SpeedButtonPrintNote, &B::clicked, this, &NotesPage::SpeedButtonPrintNoteClick);
    connect(Edit_Filtrafile, &QLineEdit::textChanged, this, &NotesPage::Edit_FiltrafileChange);
    connect(ComboBox_KindFindNote, &QComboBox::currentIndexChanged, this,
        &NotesPage::ComboBox_KindFindNoteChange);
    ComboBox_KindFindNote->listClosed = [this] { ComboBox_KindFindNoteCloseUp(); };
    connect(SpeedButtonClearRicercaNote, &B::clicked, this, &NotesPage::SpeedButtonClearRicercaNoteClick);
    connect(SpeedButtonUpdate, &B::clicked, this, &NotesPage::SpeedButtonUpdateClick);
    connect(SpeedButtonRestoreNote, &B::clicked, this, &NotesPage::SpeedButtonRestoreNoteClick);
    connect(SpeedButtonOpen, &B::clicked, this, &NotesPage::SpeedButtonOpenClick);
    connect(SpeedButtonHintNote, &B::clicked, this, &NotesPage::SpeedButtonHintNoteClick);
    connect(SpeedButtonFind, &B::clicked, this, &NotesPage::SpeedButtonFindClick);
    connect(SpeedButtonAggData, &B::clicked, this, &NotesPage::SpeedButtonAggDataClick);
    connect(SpeedButton_CharMap, &B::clicked, this, &NotesPage::SpeedButton_CharMapClick);
    connect(SpeedButton_Calc, &B::clicked, this, &NotesPage::SpeedButton_CalcClick);
    connect(SpeedButtonStat, &B::clicked, this, [this] {
        PopupMenu_Stats->popup(SpeedButtonStat->mapToGlobal(QPoint(0, SpeedButtonStat->height())));
    });
    connect(SpeedButton_Breakline, &B::clicked, this, &NotesPage::SpeedButton_BreaklineClick);
    connect(SpeedButton_Formatbar, &B::clicked, this, &NotesPage::SpeedButton_FormatbarClick);
    connect(ComboBox_Fonts, &QFontComboBox::currentFontChanged, this, &NotesPage::ComboBox_FontsChange);
    connect(SpinEdit_Size, &QSpinBox::valueChanged, this, &NotesPage::SpinEdit_SizeChange);
    connect(Panel_Font_Color, &ClickPanel::clicked, this, &NotesPage::Panel_Font_ColorClick);
    connect(Panel_Editor_Color, &ClickPanel::clicked, this, &NotesPage::Panel_Editor_ColorClick);
    connect(Panel_CharSet, &ClickPanel::clicked, this, &NotesPage::Panel_CharSetClick);
    connect(SpeedButton_Aggiorna_Editor_Setup, &B::clicked, this,
        &NotesPage::SpeedButton_Aggiorna_Editor_SetupClick);
    connect(SpeedButtonSaveAs, &B::clicked, this, &NotesPage::SpeedButtonSaveAsClick);
    connect(SpeedButtonImportText, &B::clicked, this, &NotesPage::SpeedButtonImportTextClick);
    connect(SpeedButtonRocket_Note, &B::clicked, this, &NotesPage::SpeedButtonRocket_NoteClick);
    connect(SpeedButtonStop_Note, &B::clicked, this, &NotesPage::SpeedButtonStop_NoteClick);
    // Every text change reaches EditorChange, typed or set. The page's own loads set m_loading
    // around setPlainText, so it returns at once.
    connect(Editor, &QPlainTextEdit::textChanged, this, &NotesPage::EditorChange);
    connect(TimerDraft, &QTimer::timeout, this, &NotesPage::writeDraft);
    // A change of the current row is how a selection loads a note: the new row goes to
    // currentRowChanged.
    connect(DBGrid_Note->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &now) { currentRowChanged(now.row()); });
    // A double click opens the modify dialog only when the list has rows, since afterQuery ties
    // the button to that.
    connect(DBGrid_Note, &QTableView::doubleClicked, this, [this] {
        if (SpeedButtonmodNote->isEnabled())
            SpeedButtonmodNoteClick();
    });
    // Every scroll of the list asks first: the rows it moves to would reload the editor.
    connect(DBGrid_Note->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { savePrompt(); });
    connect(Splitter_Note, &QSplitter::splitterMoved, this, [this] {
        // A collapsed list reports width 0. Only a visible width is kept, so reopening the list
        // restores its last real width.
        if (Panel_ListaNote->width() > 0)
            m_listWidth = Panel_ListaNote->width();
        fitColumn();
    });
    // The group bar may change its group only when savePrompt returns true.
    GroupBar_Note->beforeChange = [this] { return savePrompt(); };
    GroupBar_Note->filterChanged = [this] {
        // The box gives way to its label's place on a narrow bar: the bar does that itself.
        if (savePrompt())
            runQuery();
    };
    GroupBar_Note->remembered = [this] {
        if (m_host.reloadSettings)
            m_host.reloadSettings();
    };
}

// ---------------------------------------------------------------- list

void NotesPage::guarded(const std::function<void()> &action)
{
    // Runs action and reports any StoreError through the prompter instead of letting it propagate.
    // Other exceptions pass through.
    try {
        action();
    } catch (const StoreError &e) {
        m_host.prompter->errorReport(e.text());
    }
}

void NotesPage::start()
{
    // The search copy is made before the first query, because list() checks hasSearchIndex. The
    // group bar is loaded before its remembered text is set.
    guarded([this] {
        ensureSearchIndex(*m_host.db);
        GroupBar_Note->load();
        GroupBar_Note->setText(m_host.setting(QStringLiteral("mem_group_note")).toString());
    });
    // The settings are applied even when the block above failed. The query runs last, with the
    // restored group filter.
    applySettings();
    runQuery();
}

ListRequest NotesPage::request() const
{
    ListRequest r;
    // A combo box with no current item (-1) counts as 'Tutto'.
    r.field = SearchField(std::max(0, ComboBox_KindFindNote->currentIndex()));
    r.text = Edit_Filtrafile->text();
    r.group = GroupBar_Note->text();
    r.byInsertion = m_byInsertion;
    r.descending = m_descending;
    return r;
}

void NotesPage::runQuery(int row)
{
    std::vector<NoteRow> fresh;
    try {
        // A failed query reports its error and leaves the list empty. The rest still runs, so the
        // buttons and the count match the empty list.
        fresh = list(*m_host.db, request());
    } catch (const StoreError &e) {
        m_host.prompter->errorReport(e.text());
    }
    // m_loading keeps the reset's row change from loading a note or asking to save.
    m_loading = true;
    m_model->reset(std::move(fresh));
    m_loading = false;
    if (m_host.countPanel)
        m_host.countPanel(QLatin1Char('N'), int(m_model->rows.size()));
    GroupBar_Note->clearButton->setEnabled(!GroupBar_Note->text().isEmpty());
    afterQuery();
    // The wanted row is clamped into the new list: row 7 of a list that now has 5 rows selects row
    // 4, and a negative row selects row 0.
    if (!m_model->rows.empty())
        selectRow(std::clamp(row, 0, int(m_model->rows.size()) - 1));
    fitColumn();
}

void NotesPage::afterQuery()
{
    // The null check covers a call made before the model exists.
    const bool any = m_model && !m_model->rows.empty();
    for (QToolButton *b : { SpeedButtonDelnote, SpeedButtonmodNote, SpeedButtonFind, SpeedButtonSaveAs,
             SpeedButtonAggData, SpeedButtonStat, SpeedButtonDupliNote, SpeedButtonOrderNote })
        b->setEnabled(any);
    SpeedButtonPrintNote->setEnabled(any && bool(m_host.printNote));
    if (!any) {
        m_loading = true;
        Editor->clear();
        m_ghost.clear();
        m_loading = false;
        Editor->setEnabled(false);
        Panel_nomeCompleto->clear();
    }
    // Every query drops a pending change and disables the restore button, so typed text is lost
    // unless it was asked about first (see savePrompt).
    dropPendingChange();
    SpeedButtonRestoreNote->setEnabled(false);
    // openDialog reads this after the modify dialog to learn whether a save in the dialog reran
    // the query.
    m_reopened = true;
}

const std::vector<NoteRow> &NotesPage::rows() const
{
    return m_model->rows;
}

int NotesPage::currentRow() const
{
    return DBGrid_Note->currentIndex().isValid() ? DBGrid_Note->currentIndex().row() : -1;
}

const NoteRow *NotesPage::current() const
{
    const int row = currentRow();
    // Null when no row is current or the index lies beyond the rows.
    return row >= 0 && size_t(row) < m_model->rows.size() ? &m_model->rows[size_t(row)] : nullptr;
}

void NotesPage::selectRow(int row)
{
    if (row < 0 || size_t(row) >= m_model->rows.size())
        return;
    // Selecting the row that is already current emits no row change, so the note is loaded
    // directly.
    if (row == currentRow()) {
        showSelected();
        return;
    }
    // This emits currentRowChanged, which loads the note.
    DBGrid_Note->setCurrentIndex(m_model->index(row, 0));
}

void NotesPage::currentRowChanged(int row)
{
    // Row changes the page makes itself (m_loading) and changes to no row are ignored.
    if (m_loading || row < 0)
        return;
    // A row picked while changes are pending: the page comes forward and asks first.
    if (SpeedButtonUpdate->isEnabled()) {
        // A hidden page is brought forward first, so the question is asked with its note in view.
        if (m_host.isActive && !m_host.isActive() && m_host.showPage)
            m_host.showPage();
        // savePrompt is false only when the user chose to save and the save failed.
        if (!savePrompt()) {
            // Not saved: the list goes back to the note whose change is still pending.
            for (size_t i = 0; i < m_model->rows.size(); ++i) {
                // Only the row holding the pending note's key is selected again, with m_loading
                // set so that this does not load it. If that note is no longer listed, the new row
                // stays current.
                if (m_pending && m_model->rows[i].codnot == m_pending->codnot) {
                    m_loading = true;
                    DBGrid_Note->setCurrentIndex(m_model->index(int(i), 0));
                    m_loading = false;
                }
            }
            return;
        }
    }
    showSelected();
}

void NotesPage::showSelected()
{
    const NoteRow *row = current();
    if (!row)
        return;
    QString stored;
    try {
        // The text is read again from the database, because NoteRow holds only the key, title and
        // group.
        stored = text(*m_host.db, row->codnot);
    } catch (const StoreError &e) {
        m_host.prompter->errorReport(e.text());
        return;
    }
    Panel_nomeCompleto->setText(titleBarText(row->id));
    Editor->setEnabled(true);
    m_loading = true;
    m_ghost = toEditorText(stored);
    // m_ghost is the editor form of the stored text: the baseline EditorChange compares against.
    Editor->setPlainText(m_ghost);
    m_loading = false;
    m_lastWasUndo = false;
    // This is called by hand with m_loading off. The editor now equals m_ghost, so saving is
    // disabled, the draft timer stops and m_pending takes this note.
    EditorChange();
    SpeedButtonRestoreNote->setEnabled(false);
}

void NotesPage::fitColumn()
{
    DBGrid_Note->setColumnWidth(0, DBGrid_Note->viewport()->width());
}

QStringList NotesPage::groupNames() const
{
    return GroupBar_Note->names();
}

QString NotesPage::editorText() const
{
    return Editor->toPlainText();
}

// ---------------------------------------------------------------- editing model

bool NotesPage::hasPendingChanges() const
{
    // Both are needed. m_pending is set for every shown note, even an unchanged one, while the
    // enabled save button marks a real difference.
    return SpeedButtonUpdate->isEnabled() && m_pending.has_value();
}

void NotesPage::EditorChange()
{
    if (m_loading)
        return;
    // The comparison is against the text as loaded, so typing a change and then undoing it back to
    // the same text disables saving again.
    const bool differs = Editor->toPlainText() != m_ghost;
    if (differs)
        SpeedButtonRestoreNote->setEnabled(true);
    // A read-only page never enables saving, which also keeps hasPendingChanges false.
    SpeedButtonUpdate->setEnabled(differs && !m_readOnly);
    if (const NoteRow *row = current())
        m_pending = PendingSave { row->codnot, row->id, Editor->toPlainText() };
    // Any edit not made by the restore button ends the undo/redo toggle, so the next press undoes.
    if (!m_undoing)
        m_lastWasUndo = false;
    if (differs) {
        TimerDraft->start();
    } else {
        TimerDraft->stop();
        // Back at the baseline, no draft is needed.
        forgetDraft();
    }
}

void NotesPage::dropPendingChange()
{
    SpeedButtonUpdate->setEnabled(false);
    m_pending.reset();
    // The null check covers a call made before the timer exists.
    if (TimerDraft)
        TimerDraft->stop();
    forgetDraft();
}

void NotesPage::forgetDraft()
{
    // Only a draft this page wrote: one left by an earlier run waits for offerDraft().
    if (m_draftWritten)
        removeDraft(m_host.workingFolder());
    m_draftWritten = false;
}

void NotesPage::writeDraft()
{
    if (!hasPendingChanges())
        return;
    // A failed write leaves m_draftWritten as it was, so an earlier draft of this page is still
    // removed later.
    if (notes::writeDraft(m_host.workingFolder(), { m_pending->codnot, m_pending->id, m_pending->text }))
        m_draftWritten = true;
}

bool NotesPage::saveChanges()
{
    if (!m_pending)
        return false;
    // The caret and row are taken before the save, because runQuery below reloads both the list
    // and the editor.
    const int caret = Editor->textCursor().position();
    const int row = currentRow();
    try {
        // The pending text is written, not the editor's, converted back to CR LF line ends.
        updateText(*m_host.db, m_pending->codnot, toStoredText(m_pending->text));
    } catch (const StoreError &e) {
        m_host.prompter->errorReport(e.text());
        // The change stays pending (and in its draft): nothing was written.
        writeDraft();
        return false;
    }
    dropPendingChange();
    // Reloads the list at the same row. selectRow then shows the note again from what was stored.
    runQuery(row);
    if (m_host.pageChanged)
        m_host.pageChanged();
    SpeedButtonUpdate->setEnabled(false);
    if (m_host.isActive && m_host.isActive()) {
        Editor->setFocus();
        QTextCursor cursor = Editor->textCursor();
        // The old caret is clamped to the reloaded text. characterCount also counts the final
        // block separator, hence the minus one: caret 120 in a 100-character text goes to 100.
        cursor.setPosition(std::min(caret, int(Editor->document()->characterCount()) - 1));
        Editor->setTextCursor(cursor);
        Editor->ensureCursorVisible();
    }
    return true;
}

void NotesPage::SpeedButtonUpdateClick()
{
    saveChanges();
}

bool NotesPage::savePrompt()
{
    // With nothing pending, the caller may go on.
    if (!hasPendingChanges())
        return true;
    // Yes saves and goes on only if the save worked. No drops the change and goes on anyway, so
    // false means the save failed.
    if (m_host.prompter->question(savePromptQuestion(m_pending->id)))
        return saveChanges();
    dropPendingChange();
    return true;
}

bool NotesPage::exitQuestion()
{
    if (!hasPendingChanges())
        return true;
    // The page comes forward first, so the user sees which note is meant.
    if (m_host.showPage)
        m_host.showPage();
    if (m_host.prompter->question(notes::exitQuestion(m_pending->id)))
        return saveChanges();
    dropPendingChange();
    return true;
}

void NotesPage::saveWithoutAsking()
{
    if (!hasPendingChanges())
        return;
    try {
        updateText(*m_host.db, m_pending->codnot, toStoredText(m_pending->text));
        // On success, the pending change and this page's draft both go.
        dropPendingChange();
    } catch (const StoreError &) {
        // No question can be asked now: the draft keeps the change for the next start.
        writeDraft();
    }
}

void NotesPage::offerDraft()
{
    const QString folder = m_host.workingFolder();
    const std::optional<Draft> draft = readDraft(folder);
    if (!draft)
        return;
    // No deletes the draft file at once, whichever run wrote it.
    if (!m_host.prompter->question(draftQuestion(draft->title))) {
        removeDraft(folder);
        return;
    }
    guarded([&] {
        qint64 codnot = draft->codnot;
        // A null text alone does not show that the note is gone, since a note's text column may be
        // null, so the key lookup decides.
        if (text(*m_host.db, codnot).isNull()
            && m_host.db
                   ->scalar(QStringLiteral("SELECT codnot FROM VNnot80 WHERE codnot = :c"),
                       { { QStringLiteral("c"), codnot } })
                   .isNull()) {
            // The note went meanwhile: its text comes back as a note of its own.
            codnot = insert(*m_host.db, draft->title, toStoredText(draft->text), {});
        }
        auto find = [&] {
            for (size_t i = 0; i < m_model->rows.size(); ++i) {
                if (m_model->rows[i].codnot == codnot)
                    return int(i);
            }
            return -1;
        };
        // First the list is run with the filters as they stand, near the current row. The filters
        // are cleared only when the note is not in it.
        runQuery(std::max(0, currentRow()));
        if (find() < 0) {
            // Filtered out: the search and the group filter give way so the note shows.
            {
                // The blocker keeps the clearing from calling Edit_FiltrafileChange, which would
                // query and ask again.
                const QSignalBlocker a(Edit_Filtrafile);
                Edit_Filtrafile->clear();
            }
            SpeedButtonClearRicercaNote->setEnabled(false);
            GroupBar_Note->setText(QString());
            runQuery();
        }
        const int row = find();
        if (row < 0)
            return;
        selectRow(row);
        // The draft's text replaces the loaded note in the editor, and EditorChange then marks it
        // pending against the stored text.
        Editor->setPlainText(draft->text);
        removeDraft(folder);
        // The old file is removed and then written again for the pending change, so m_draftWritten
        // is set and a later save or drop removes it.
        writeDraft();
    });
}

void NotesPage::SpeedButtonRestoreNoteClick()
{
    // One level: pressed again, the undone change comes back.
    const bool redo = m_lastWasUndo && Editor->document()->isRedoAvailable();
    // m_undoing keeps EditorChange from clearing m_lastWasUndo during the undo or redo itself.
    m_undoing = true;
    if (redo)
        Editor->redo();
    else
        Editor->undo();
    m_undoing = false;
    // The next press redoes only after an undo and while the document still has a redo. Any other
    // edit clears m_lastWasUndo in EditorChange.
    m_lastWasUndo = !redo;
}

// ---------------------------------------------------------------- list commands

void NotesPage::openDialog(bool adding)
{
    // Only the host's read-only state blocks both dialogs; m_readOnly alone does not.
    if (m_host.readOnly && m_host.readOnly())
        return;
    if (m_host.usePageColour)
        m_host.usePageColour();
    NoteDialogContext context;
    context.db = m_host.db;
    context.prompter = m_host.prompter;
    context.now = m_host.now;
    context.groupNames = groupNames();
    context.groupText = GroupBar_Note->text();
    context.charset = m_charset;
    context.scalePercent = m_host.dialogScale ? m_host.dialogScale() : 100;
    context.colour = m_host.sectionColour ? m_host.sectionColour() : QColor(Qt::white);
    context.printWindow = m_host.printWindow;
    // The row is taken now, before the dialog can rerun the query.
    const int row = currentRow();
    context.saved = [this, adding, row](const QString &group) {
        // After a new note the list is shown from row 0, while a modified note keeps its row. A
        // group named in the dialog is added to the note groups and the bar is reloaded.
        runQuery(adding ? 0 : row);
        if (!group.isEmpty()) {
            groups::ensure(*m_host.db, QLatin1Char('N'), group);
            GroupBar_Note->load();
        }
    };
    m_reopened = false;
    if (adding) {
        // The dialog lives in this stack frame, so runModal must return only after it has closed.
        TAggNoteForm dialog(std::move(context), this);
        m_host.runModal(dialog);
    } else {
        const NoteRow *r = current();
        if (!r)
            return;
        // The modify dialog starts from the editor's current text, unsaved edits included.
        TModNoteForm dialog(std::move(context), r->codnot, r->id, Editor->toPlainText(), r->gruppo, this);
        m_host.runModal(dialog);
        // Only when a save reran the query (see afterQuery) is the old row selected again, which
        // reloads the editor.
        if (m_reopened)
            selectRow(row);
    }
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void NotesPage::SpeedButton_NuovaNotaClick()
{
    // The question comes before the dialog, because a save in it reruns the query, and that would
    // drop the change.
    if (m_host.readOnly && m_host.readOnly())
        return;
    if (!savePrompt())
        return;
    openDialog(true);
}

void NotesPage::SpeedButtonmodNoteClick()
{
    openDialog(false);
}

void NotesPage::SpeedButtonDelnoteClick()
{
    const NoteRow *r = current();
    if (!r)
        return;
    const int row = currentRow();
    // The host supplies the rest of the question, after the title.
    if (!m_host.prompter->question(
            QStringLiteral(" Stai per eliminare \"") + r->id + m_host.deletionPhrase()))
        return;
    guarded([&] {
        // The key is read before runQuery replaces the rows that r points into.
        remove(*m_host.db, r->codnot);
        runQuery();
        const int count = int(m_model->rows.size());
        // The same index stays selected, or the one before it when the last row went: deleting row
        // 4 of 5 leaves 4 rows and selects row 3.
        selectRow(row < count ? row : row - 1);
    });
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void NotesPage::SpeedButtonPrintNoteClick()
{
    // The printout takes the editor's lines as shown, with its font and text colour, not the
    // stored text.
    if (m_host.printNote)
        m_host.printNote(Editor->toPlainText().split(QLatin1Char('\n')), Editor->font(),
            Editor->palette().color(QPalette::Text));
}

void NotesPage::SpeedButtonDupliNoteClick()
{
    // The question comes first, so the copy is made from the stored text, which duplicate reads
    // from the database.
    if (!savePrompt())
        return;
    const NoteRow *r = current();
    if (!r)
        return;
    const int row = currentRow();
    guarded([&] {
        // The new key is not used: the list reloads at the same row instead of moving to the copy.
        duplicate(*m_host.db, r->codnot);
        runQuery(row);
    });
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void NotesPage::SpeedButtonOrderNoteClick()
{
    // The question comes before the menu opens, and the chosen order reruns the query.
    if (!savePrompt())
        return;
    PopupMenuOrderNote->popup(SpeedButtonOrderNote->mapToGlobal(QPoint(0, SpeedButtonOrderNote->height())));
}

void NotesPage::orderChosen(bool byInsertion, bool descending)
{
    m_byInsertion = byInsertion;
    m_descending = descending;
    runQuery();
}

void NotesPage::Edit_FiltrafileChange()
{
    // After a failed save this returns, leaving the button and the list as they were even though
    // the search text has changed.
    if (!savePrompt())
        return;
    SpeedButtonClearRicercaNote->setEnabled(!Edit_Filtrafile->text().isEmpty());
    runQuery();
    placeSearchBox();
}

void NotesPage::placeSearchBox()
{
    // The field box is hidden while a search is typed on a group bar narrower than 220 pixels.
    ComboBox_KindFindNote->setVisible(Edit_Filtrafile->text().isEmpty() || GroupBar_Note->width() >= 220);
}

void NotesPage::ComboBox_KindFindNoteChange()
{
    // No question here: a pending change is dropped by the query, and only
    // ComboBox_KindFindNoteCloseUp asks about it.
    runQuery();
}

void NotesPage::ComboBox_KindFindNoteCloseUp()
{
    if (!hasPendingChanges())
        return;
    // Yes saves; No leaves the change pending, and the new search then drops it.
    if (m_host.prompter->question(searchListQuestion(m_pending->id)))
        saveChanges();
}

void NotesPage::SpeedButtonClearRicercaNoteClick()
{
    if (!savePrompt())
        return;
    {
        const QSignalBlocker block(Edit_Filtrafile);
        Edit_Filtrafile->clear();
    }
    SpeedButtonClearRicercaNote->setEnabled(false);
    runQuery();
    placeSearchBox();
}

void NotesPage::SpeedButtonOpenClick()
{
    const int total = Splitter_Note->width();
    // Checked hides the list by giving it zero width. Unchecked gives the list its last remembered
    // width and the editor the rest.
    if (SpeedButtonOpen->isChecked())
        Splitter_Note->setSizes({ 0, total });
    else
        Splitter_Note->setSizes({ m_listWidth, std::max(0, total - m_listWidth) });
    fitColumn();
}

void NotesPage::SpeedButtonHintNoteClick()
{
    m_host.prompter->information(
        QStringLiteral("In questa sezione puoi segnare degli appunti ed organizzarli in cartelle."));
}

void NotesPage::DBGrid_NoteMouseUp()
{
    // A click in the list drops the editor's selection, and the URL button with it.
    QTextCursor cursor = Editor->textCursor();
    cursor.clearSelection();
    Editor->setTextCursor(cursor);
    SpeedButtonRocket_Note->setEnabled(false);
    SpeedButtonRocket_Note->setToolTip(QStringLiteral("Apri e-mail/URL selezionato"));
}

void NotesPage::setReadOnly(bool on)
{
    m_readOnly = on;
    Editor->setReadOnly(on);
    // The format bar shows only on a writable page whose format button is checked.
    Panel_Format->setVisible(!on && SpeedButton_Formatbar->isChecked());
}

bool NotesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Editor->viewport() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &NotesPage::EditorMouseUp);
    if (watched == DBGrid_Note->viewport() && event->type() == QEvent::MouseButtonRelease)
        DBGrid_NoteMouseUp();
    // A wheel over the list asks before it scrolls, as the scroll bar's actions do.
    if (watched == DBGrid_Note->viewport() && event->type() == QEvent::Wheel && hasPendingChanges())
        savePrompt();
    if (watched == DBGrid_Note && event->type() == QEvent::FocusIn && hasPendingChanges())
        QTimer::singleShot(0, this, [this] { savePrompt(); });
    if (watched == DBGrid_Note && event->type() == QEvent::Resize)
        fitColumn();
    // No event is consumed here: each one also reaches its widget.
    return QWidget::eventFilter(watched, event);
}

void NotesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (hasPendingChanges())
        Editor->setFocus();
    else
        Edit_Filtrafile->setFocus();
    fitColumn();
}

} // namespace vellamora::notes
