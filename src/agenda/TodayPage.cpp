/*
 * Shows the appointments of one day, of every kind, in a table and lets the user step through days
 * and act on the selected row. The constructor builds the side panel, the date bar, the command
 * toolbar from the ToolButtonRow tables, a message label, a grid over a DayAgendaModel and a
 * read-only note box, then the menus and the signal links. refresh asks refreshDayAgenda for the
 * shown date and fills the model, the count label and the advance-notice button. Date changes and
 * row actions ask the host (TodayPageHost) for the refresh instead of calling refresh themselves.
 * Edits go through the list page of the row's kind, which listPageAt unfilters and positions.
 */
#include "agenda/TodayPage.h"

#include "common/PrintMenu.h"

#include "agenda/AppointmentList.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/DayExport.h"
#include "agenda/DoneState.h"
#include "common/NamedControl.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"

#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileIconProvider>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <span>

namespace vellamora::agenda {

namespace {

// Lines in the help text are broken with a lone "\r".
const QString kHelpText = QStringLiteral(
    "In questa sezione viene automaticamente costruito il programma del giorno considerando\r"
    "le cadenze di tutti i tipi d'impegni (giornalieri, annuali, mensili e settimanali).");

// A toolbar button of the page: member, system name, hint, the text shown without a glyph
// and its click handler.
struct ToolButtonRow
{
    // Holding a pointer to a member lets one table both create each button into its member and
    // connect its click handler in connectHandlers.
    QToolButton *TodayPage::*member;
    const char *name;
    const char *hint;
    const char *text;
    void (TodayPage::*click)();
};

// The date bar, beside the date picker.
const ToolButtonRow kDateButtons[] = {
    { &TodayPage::SpeedButton_DateBack, "SpeedButton_DateBack", "Giorno prima", "<",
        &TodayPage::SpeedButton_DateBackClick },
    { &TodayPage::SpeedButtonNextDay, "SpeedButtonNextDay", "Giorno dopo", ">",
        &TodayPage::SpeedButtonNextDayClick },
    { &TodayPage::SpeedButtonToday, "SpeedButtonToday", "Oggi", "Oggi", &TodayPage::SpeedButtonTodayClick },
    { &TodayPage::SpeedButtonClendarioLato, "SpeedButtonClendarioLato", "Mostra calendario ed informazioni",
        "Calendario", &TodayPage::SpeedButtonClendarioLatoClick },
    { &TodayPage::SpeedButtonAllegatoToday, "SpeedButtonAllegatoToday", "Lista allegati", "Allegati",
        &TodayPage::SpeedButtonAllegatoTodayClick },
};

// The command toolbar (the panel hidden in read-only mode).
const ToolButtonRow kCommandButtons[] = {
    { &TodayPage::SpeedButtonAddToday, "SpeedButtonAddToday", "Inserisci un nuovo impegno", "Nuovo",
        &TodayPage::SpeedButtonAddTodayClick },
    { &TodayPage::SpeedButtonDelToday, "SpeedButtonDelToday", "Elimina impegno", "Elimina",
        &TodayPage::SpeedButtonDelTodayClick },
    { &TodayPage::SpeedButtonModToday, "SpeedButtonModToday", "Modifica impegno", "Modifica",
        &TodayPage::SpeedButtonModTodayClick },
    { &TodayPage::SpeedButtonSvoltoToday, "SpeedButtonSvoltoToday", "Impegno svolto si/no", "Svolto",
        &TodayPage::SpeedButtonSvoltoTodayClick },
    { &TodayPage::SpeedButtonFollowToday, "SpeedButtonFollowToday", "Origine impegno", "Origine",
        &TodayPage::SpeedButtonFollowTodayClick },
    { &TodayPage::SpeedButtonEportToday, "SpeedButtonEportToday", "Esporta impegni (visibili)", "Esporta",
        &TodayPage::SpeedButtonEportTodayClick },
    { &TodayPage::SpeedButtonIcsToday, "SpeedButtonIcsToday", "Esporta o importa iCalendar", "iCalendar",
        &TodayPage::SpeedButtonIcsTodayClick },
    { &TodayPage::SpeedButtonPrintToday, "SpeedButtonPrintToday", "Stampa impegni (visibili)", "Stampa",
        &TodayPage::SpeedButtonPrintTodayClick },
    { &TodayPage::SpeedButton_Help, "SpeedButton_Help", "Suggerimento", "?",
        &TodayPage::SpeedButton_HelpClick },
};

// Every page button is auto-raised: it has no frame until the mouse is over it.
QToolButton *makeButton(QWidget *parent, const char *name, const char *hint, const char *text)
{
    auto *b = namedControl<QToolButton>(parent, name);
    b->setToolTip(QString::fromUtf8(hint));
    b->setText(QString::fromUtf8(text));
    b->setAutoRaise(true);
    return b;
}

// The menu entries of the add menu, in their order.
const std::pair<const char *, AppointmentKind> kAddEntries[] = {
    { "Giornaliero", AppointmentKind::OneShot },
    { "Annuale", AppointmentKind::Yearly },
    { "Mensile", AppointmentKind::Monthly },
    { "Settimanale", AppointmentKind::Weekly },
};

} // namespace

// The host is moved in whole. Its callbacks and pointers are read on every action, so what they
// point to must outlive the page.
TodayPage::TodayPage(TodayPageHost host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    // The page is its own frame, painted in the page's colour.
    setObjectName(QStringLiteral("Panel_Contorno_Today"));
    // The model is parented to the page, so the grid built later and the page share its lifetime.
    m_model = new DayAgendaModel(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    // Panel_LATO must exist before it goes into the row, so the side panel is built first.
    buildSidePanel();
    row->addWidget(Panel_LATO);
    auto *column = new QVBoxLayout;
    auto *dateBar = new QWidget(this);
    buildDateBar(dateBar);
    column->addWidget(dateBar);
    buildToolbar();
    column->addWidget(panel_today);
    NAMED(Panel_MEssaggio, QLabel, this);
    Panel_MEssaggio->setFrameShape(QFrame::Panel);
    Panel_MEssaggio->setFrameShadow(QFrame::Sunken);
    Panel_MEssaggio->setAlignment(Qt::AlignCenter);
    Panel_MEssaggio->setMinimumHeight(28);
    column->addWidget(Panel_MEssaggio);
    buildGrid();
    column->addWidget(DBGrid_Today, 1);
    NAMED(DBMemoToday, QPlainTextEdit, this);
    DBMemoToday->setReadOnly(true);
    DBMemoToday->setMaximumHeight(90);
    DBMemoToday->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(DBMemoToday);
    row->addLayout(column, 1);
    // buildMenus attaches the table menu to panel_today, the grid and the note box, and reads the
    // delete button, so it needs everything built above. connectHandlers, which links the menus
    // and buttons, follows it.
    buildMenus();
    connectHandlers();
    // Sets the buttons' enabled state from the model before any refresh has filled it.
    updateEnabling();
}

void TodayPage::applyGridFont(const QFont &font)
{
    // Rows stay tall enough for a kind indicator that shows its colour.
    agenda::applyGridFont(*DBGrid_Today, *DBMemoToday, font, 26);
}

void TodayPage::paintSectionColour(const QColor &section, const QColor &titleText)
{
    paintSectionFrame(*this, *DBGrid_Today, *DBMemoToday, section, titleText);
}

int TodayPage::textWidth(const QString &text) const
{
    // Widths are measured in the picker's own font, so they match how the picker draws its text.
    return DateTimePickerTODAY->fontMetrics().horizontalAdvance(text);
}

void TodayPage::buildDateBar(QWidget *bar)
{
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Each button is created on the bar and stored through the row's pointer to member.
    for (const ToolButtonRow &b : kDateButtons)
        this->*(b.member) = makeButton(bar, b.name, b.hint, b.text);
    NAMED(DateTimePickerTODAY, QDateEdit, bar);
    DateTimePickerTODAY->setCalendarPopup(true);
    DateTimePickerTODAY->setDisplayFormat(QStringLiteral("dddd d MMMM yyyy"));
    DateTimePickerTODAY->setLocale(m_host.regional->locale);
    DateTimePickerTODAY->setToolTip(QStringLiteral("Filtra per giorno"));
    DateTimePickerTODAY->setDate(m_host.today());
    SpeedButtonClendarioLato->setCheckable(true);
    // Wide enough for the longest date of the year (a long weekday and a long month), also
    // when the side panel takes its part of the page; the buttons sit close to spare room.
    const QLocale &locale = m_host.regional->locale;
    QString longestDay, longestMonth;
    // The widest name is chosen by pixel width, not by character count. Where two are equally
    // wide, std::max keeps the earlier one.
    for (int d = 1; d <= 7; ++d)
        longestDay = std::max(longestDay, locale.dayName(d),
            [this](const QString &a, const QString &b) { return textWidth(a) < textWidth(b); });
    for (int m = 1; m <= 12; ++m)
        longestMonth = std::max(longestMonth, locale.monthName(m),
            [this](const QString &a, const QString &b) { return textWidth(a) < textWidth(b); });
    // The sample date puts together the widest weekday, a two-digit day, the widest month and a
    // four-digit year. 36 pixels are then added to the measured width.
    DateTimePickerTODAY->setMinimumWidth(
        textWidth(longestDay + QStringLiteral(" 30 ") + longestMonth + QStringLiteral(" 2026")) + 36);
    row->setSpacing(2);
    row->addWidget(SpeedButton_DateBack);
    row->addWidget(DateTimePickerTODAY, 1);
    for (QToolButton *b :
        { SpeedButtonNextDay, SpeedButtonToday, SpeedButtonClendarioLato, SpeedButtonAllegatoToday })
        row->addWidget(b);
}

void TodayPage::buildToolbar()
{
    // The count panel is the toolbar's own panel: buttons at the left, the count at the right.
    NAMED(panel_today, QLabel, this);
    panel_today->setFrameShape(QFrame::Panel);
    panel_today->setFrameShadow(QFrame::Raised);
    panel_today->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *row = new QHBoxLayout(panel_today);
    // The right end is kept free for the count.
    // Tight: with the side panel shown the toolbar has little more than 450 pixels.
    row->setSpacing(0);
    // The right margin is the width of "0000 ". The layout keeps the buttons out of that strip, so
    // the right-aligned count text drawn by the label itself stays visible.
    row->setContentsMargins(2, 2, panel_today->fontMetrics().horizontalAdvance(QStringLiteral("0000 ")), 2);
    for (const ToolButtonRow &b : kCommandButtons) {
        this->*(b.member) = makeButton(panel_today, b.name, b.hint, b.text);
        row->addWidget(this->*(b.member));
    }
    row->addSpacing(6);
    static const char *const names[] = { "DBNavigatorTodayFirst", "DBNavigatorTodayPrior",
        "DBNavigatorTodayNext", "DBNavigatorTodayLast" };
    static const char *const hints[]
        = { "Primo impegno", "Impegno precedente", "Impegno seguente", "Ultimo impegno" };
    static const char *const texts[] = { "|<", "<", ">", ">|" };
    // Each navigator button is fixed to the width of ">|" plus 10 pixels, so all four are the same
    // size.
    for (int i = 0; i < 4; ++i) {
        navigator[i] = makeButton(panel_today, names[i], hints[i], texts[i]);
        navigator[i]->setFixedWidth(navigator[i]->fontMetrics().horizontalAdvance(QStringLiteral(">|")) + 10);
        row->addWidget(navigator[i]);
    }
    row->addStretch(1);
    // The panel is as high as its buttons, whatever glyphs a theme gives them.
    row->setSizeConstraint(QLayout::SetMinimumSize);
}

void TodayPage::buildGrid()
{
    NAMED(DBGrid_Today, QTableView, this);
    DBGrid_Today->setModel(m_model);
    GridLook look = m_host.look;
    // The delegate asks for the shown date each time it is called, so it follows the picker
    // without being rebuilt.
    look.shownDate = [this] { return shownDate(); };
    look.descriptionColumn = DayAgendaModel::Description;
    look.noteColumn = DayAgendaModel::Note;
    DBGrid_Today->setItemDelegate(new AppointmentGridDelegate(std::move(look), DBGrid_Today));
    DBGrid_Today->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_Today->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid_Today->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid_Today->verticalHeader()->hide();
    // Rows tall enough for a kind indicator that shows its colour (cell height - 20 pixels wide).
    DBGrid_Today->verticalHeader()->setDefaultSectionSize(
        std::max(26, DBGrid_Today->fontMetrics().height() + 8));
    DBGrid_Today->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < DayAgendaModel::ColumnCount; ++c) {
        DBGrid_Today->setColumnWidth(c, DayAgendaModel::column(c).width);
        DBGrid_Today->setColumnHidden(c, DayAgendaModel::column(c).hidden);
    }
    // Description is the only stretched column: it takes whatever width the fixed columns leave.
    DBGrid_Today->horizontalHeader()->setSectionResizeMode(DayAgendaModel::Description, QHeaderView::Stretch);
}

void TodayPage::buildMenus()
{
    NAMED(PopupMenuToday, QMenu, this);
    for (const auto &[caption, kind] : kAddEntries) {
        QAction *entry = PopupMenuToday->addAction(QString::fromUtf8(caption));
        entry->setObjectName(QString::fromUtf8(caption) + QStringLiteral("Today"));
        // The structured binding is copied in through an init-capture. Each entry then adds the
        // kind it was built with.
        connect(entry, &QAction::triggered, this, [this, kind = kind] { addOfKind(kind); });
    }
    PopupMenuToday->addSeparator();
    // "Annulla" has no handler, so choosing it only closes the menu.
    PopupMenuToday->addAction(QStringLiteral("Annulla"));

    NAMED(PopupMenuAllegatoToday, QMenu, this);
    NAMED(allegatotoday, QAction, PopupMenuAllegatoToday);
    allegatotoday->setText(QStringLiteral("Allegato"));
    NAMED(ricercatoday, QAction, PopupMenuAllegatoToday);
    ricercatoday->setText(QStringLiteral("Ricerca"));
    PopupMenuAllegatoToday->addActions({ allegatotoday, ricercatoday });
    PopupMenuAllegatoToday->addSeparator();
    PopupMenuAllegatoToday->addAction(QStringLiteral("Annulla"));

    printMenu = buildPrintMenu(this, m_host.printDay);
    buildIcsMenu();

    TableMenuPage page;
    page.readOnly = m_host.readOnly;
    // The table menu reads whether there are rows from the delete button, which updateEnabling
    // enables only when the model has rows.
    page.rows = [this] { return SpeedButtonDelToday->isEnabled(); };
    page.remove = [this] { SpeedButtonDelTodayClick(); };
    page.modify = [this] { SpeedButtonModTodayClick(); };
    page.print = m_host.printDay;
    PopupMenuTabelle = new TableMenu(this, m_host.tableMenu, std::move(page));
    PopupMenuTabelle->attachTo({ panel_today, DBGrid_Today, DBMemoToday });
}

void TodayPage::connectHandlers()
{
    // Three filters are installed: the tooltip of the advance-notice button, a double click on the
    // note, and Enter in the grid.
    for (QObject *watched :
        std::initializer_list<QObject *> { SpeedButtonAnticipoHome, DBMemoToday->viewport(), DBGrid_Today })
        watched->installEventFilter(this);
    using Table = std::span<const ToolButtonRow>;
    // Both tables are walked through span so that one loop connects every row's click to its
    // handler.
    for (const Table table : { Table(kDateButtons), Table(kCommandButtons) }) {
        for (const ToolButtonRow &b : table)
            connect(this->*(b.member), &QToolButton::clicked, this, b.click);
    }
    connect(navigator[0], &QToolButton::clicked, this, [this] { selectRow(0); });
    // Example: from row 0, or with no current row (-1), "previous" selects max(0, ...) = 0. "Next"
    // from -1 selects row 0 and stays put on the last row.
    connect(navigator[1], &QToolButton::clicked, this, [this] { selectRow(std::max(0, currentRow() - 1)); });
    connect(navigator[2], &QToolButton::clicked, this,
        [this] { selectRow(std::min(m_model->rowCount() - 1, currentRow() + 1)); });
    connect(navigator[3], &QToolButton::clicked, this, [this] { selectRow(m_model->rowCount() - 1); });
    connect(DateTimePickerTODAY, &QDateEdit::dateChanged, this, &TodayPage::DateTimePickerTODAYChange);
    connect(
        CheckBox_Visualizza_Sospesi, &QCheckBox::clicked, this, &TodayPage::CheckBox_Visualizza_SospesiClick);
    connect(SpeedButtonAnticipoHome, &QToolButton::clicked, this, &TodayPage::SpeedButtonAnticipoHomeClick);
    connect(PopupMenuToday, &QMenu::aboutToShow, this, &TodayPage::PopupMenuTodayPopup);
    connect(PopupMenuAllegatoToday, &QMenu::aboutToShow, this, &TodayPage::PopupMenuAllegatoTodayPopup);
    connect(allegatotoday, &QAction::triggered, this, &TodayPage::allegatotodayClick);
    connect(ricercatoday, &QAction::triggered, this, &TodayPage::ricercatodayClick);
    connect(DBGrid_Today->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TodayPage::rowChanged);
    connect(DBGrid_Today, &QTableView::doubleClicked, this, &TodayPage::SpeedButtonModTodayClick);
    connect(DBGrid_Today, &QTableView::clicked, this, &TodayPage::DBGrid_TodayClick);
    connect(DBGrid_Today->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid_Today->viewport(),
        qOverload<>(&QWidget::update));
    connectSidePanel();
}

bool TodayPage::eventFilter(QObject *watched, QEvent *event)
{
    // The side panel sees every event first; what it handles goes no further.
    if (sidePanelEvent(watched, event))
        return true;
    if (watched == SpeedButtonAnticipoHome && event->type() == QEvent::MouseMove) {
        // The tooltip is rebuilt on each mouse move, so it shows the host's current number of
        // days. A host without that callback shows 0.
        const int days = m_host.advanceNoticeDays ? m_host.advanceNoticeDays() : 0;
        SpeedButtonAnticipoHome->setToolTip(QStringLiteral("Hai degli impegni importanti nei prossimi ")
            + QString::number(days) + QStringLiteral(" giorni"));
    } else if (watched == DBMemoToday->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        modifyNote();
        // The double click is consumed, so the read-only note box does not act on it.
        return true;
    } else if (watched == DBGrid_Today && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the grid opens the editor of the current row instead of moving the selection.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SpeedButtonModTodayClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- refresh and rows

QDate TodayPage::shownDate() const
{
    return DateTimePickerTODAY->date();
}

void TodayPage::refresh()
{
    DayAgendaRequest request;
    request.shownDate = shownDate();
    request.today = m_host.today();
    request.showSuspended = CheckBox_Visualizza_Sospesi->isChecked();
    request.advanceNoticeDays = m_host.advanceNoticeDays ? m_host.advanceNoticeDays() : 0;
    DayAgendaResult result = refreshDayAgenda(*m_host.db, request, *m_host.regional, *m_host.listChange);
    m_model->setRows(std::move(result.rows));
    panel_today->setText(result.countText);
    // The picker is white while it shows today.
    QPalette palette = DateTimePickerTODAY->palette();
    // On any day other than today, the picker's base takes its Button colour, which sets it apart
    // from the white it has on today.
    palette.setColor(QPalette::Base, result.showsToday ? QColor(Qt::white) : palette.color(QPalette::Button));
    DateTimePickerTODAY->setPalette(palette);
    m_advanceNoticeDay = result.advanceNoticeDay;
    SpeedButtonAnticipoHome->setVisible(m_advanceNoticeDay.has_value());
    updateEnabling();
    // With no rows, selectRow(0) clears the current index but still runs rowChanged, which empties
    // the note box.
    selectRow(0);
    followShownDate();
    // The highlights follow once the current event is handled.
    if (m_host.startHighlightPass)
        m_host.startHighlightPass(isExclusion(highlightMode()));
}

void TodayPage::updateEnabling()
{
    const bool rows = m_model->rowCount() > 0;
    for (QToolButton *b : { SpeedButtonPrintToday, SpeedButtonFollowToday, SpeedButtonModToday,
             SpeedButtonDelToday, SpeedButtonEportToday, SpeedButtonSvoltoToday, navigator[0], navigator[1],
             navigator[2], navigator[3] })
        b->setEnabled(rows);
    // The dates are compared as "dd MM yyyy" text, so "Oggi" is disabled exactly when the calendar
    // day is today's.
    const QString day = QStringLiteral("dd MM yyyy");
    SpeedButtonToday->setEnabled(shownDate().toString(day) != m_host.today().toString(day));
    SpeedButton_oggi_piccolo->setEnabled(SpeedButtonToday->isEnabled());
}

int TodayPage::currentRow() const
{
    const QModelIndex index = DBGrid_Today->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TodayPage::selectRow(int row)
{
    // Any row out of range, -1 and rows of an empty model included, clears the current index
    // instead of selecting.
    if (row >= 0 && row < m_model->rowCount())
        DBGrid_Today->selectRow(row);
    else
        DBGrid_Today->setCurrentIndex(QModelIndex());
    rowChanged();
}

const Appointment *TodayPage::current() const
{
    const int row = currentRow();
    // The pointer goes into the model's rows. It stays valid only until the next setRows, so
    // callers that refresh copy the row first.
    return row >= 0 ? &m_model->appointment(row) : nullptr;
}

void TodayPage::rowChanged()
{
    const Appointment *a = current();
    const QString note = a ? a->note : QString();
    DBMemoToday->setPlainText(note);
    // The scroll bar is shown only when there is a note, so an empty box keeps its full width.
    DBMemoToday->setVerticalScrollBarPolicy(note.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // The attachment button is enabled only when the row has a search text or an attachment.
    SpeedButtonAllegatoToday->setEnabled(a && (!a->ricerca.isEmpty() || !a->allegato.isEmpty()));
    allegatotoday->setText(a ? fileNamePart(a->allegato) : QString());
    ricercatoday->setText(a ? fileNamePart(a->ricerca) : QString());
}

// ---------------------------------------------------------------- navigation

void TodayPage::moveDate(int days)
{
    // dateChanged on the picker asks for the refresh, so nothing else is needed here.
    DateTimePickerTODAY->setDate(shownDate().addDays(days)); // the change refreshes
}

void TodayPage::SpeedButton_DateBackClick()
{
    moveDate(-1);
}

void TodayPage::SpeedButtonNextDayClick()
{
    moveDate(1);
}

void TodayPage::SpeedButtonTodayClick()
{
    const QDate today = m_host.today();
    // When today is already shown, setting the same date would not emit dateChanged, so the
    // refresh is asked for directly.
    if (shownDate() == today)
        m_host.refreshDayAgenda();
    else
        DateTimePickerTODAY->setDate(today);
}

void TodayPage::DateTimePickerTODAYChange()
{
    followShownDate();
    m_host.refreshDayAgenda();
}

void TodayPage::CheckBox_Visualizza_SospesiClick()
{
    m_host.refreshDayAgenda();
    // Only checking the box, not clearing it, also refreshes the alarm list.
    if (CheckBox_Visualizza_Sospesi->isChecked() && m_host.refreshAlarmList)
        m_host.refreshAlarmList();
}

void TodayPage::SpeedButtonAnticipoHomeClick()
{
    if (m_host.advanceNoticeCheck)
        m_host.advanceNoticeCheck();
}

void TodayPage::SpeedButton_HelpClick()
{
    m_host.prompter->information(kHelpText);
}

// ---------------------------------------------------------------- row actions

void TodayPage::SpeedButtonSvoltoTodayClick()
{
    const int row = currentRow();
    // With no current row, or in read-only mode, nothing happens.
    if (row < 0 || (m_host.readOnly && m_host.readOnly()))
        return;
    // The row is copied because the refresh below replaces the model's rows.
    const Appointment a = m_model->appointment(row);
    try {
        // If the row has gone from the database, the warning is shown and the refresh that follows
        // drops it from the table.
        writeDoneState(*m_host.db, a.codimp, toggledDone(a, shownDate()));
    } catch (const RowGoneError &e) {
        m_host.prompter->warning(e.text()); // the lists below show it gone
    }
    m_host.refreshDayAgenda();
    // The same row position is kept, clamped to the new count. Example: row 4 of 5 with 4 rows
    // left selects row 3; with no rows left, min gives -1 and the selection is cleared.
    selectRow(std::min(row, m_model->rowCount() - 1));
    // A row without a kind has no list page to refresh.
    if (a.kind())
        m_host.listPage(*a.kind())->refresh();
}

AppointmentListPage *TodayPage::listPageAt(const Appointment &a)
{
    // A row without a kind is looked up in the one-shot list.
    AppointmentListPage *page = m_host.listPage(a.kind().value_or(AppointmentKind::OneShot));
    page->showUnfiltered();
    // The list is unfiltered first so the key can be found in it.
    page->selectKey(a.codimp);
    return page;
}

void TodayPage::SpeedButtonFollowTodayClick()
{
    const Appointment *a = current();
    if (!a || !a->kind())
        return;
    // A copy is taken before the list page is touched, so nothing read afterwards points into the
    // model.
    const Appointment row = *a;
    listPageAt(row);
    m_host.showListPage(*row.kind());
    m_host.pageChanged();
}

void TodayPage::SpeedButtonModTodayClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const Appointment a = m_model->appointment(row);
    if (!a.kind())
        return;
    listPageAt(a)->modifyClick();
    // Only yearly appointments also refresh the contacts.
    if (a.kind() == AppointmentKind::Yearly && m_host.refreshContacts)
        m_host.refreshContacts();
    selectRow(std::min(row, m_model->rowCount() - 1));
    m_host.resizeSteps();
}

void TodayPage::DBGrid_TodayClick(const QModelIndex &index)
{
    // A click on the note column opens the editor only when that row has a note.
    if (index.column() == DayAgendaModel::Note && index.data(DayAgendaModel::HasNoteRole).toBool())
        modifyNote();
}

void TodayPage::modifyNote()
{
    if (currentRow() < 0)
        return;
    // The host is asked for the enlarged note before the editor opens, so the editor shows it.
    if (m_host.requestEnlargedNote)
        m_host.requestEnlargedNote();
    SpeedButtonModTodayClick();
}

void TodayPage::SpeedButtonDelTodayClick()
{
    const int row = currentRow();
    if (row < 0 || (m_host.readOnly && m_host.readOnly()))
        return;
    const Appointment a = m_model->appointment(row);
    // The default phrase "\"?" closes the quote that opens around the id in the question.
    const QString phrase = m_host.deletionPhrase ? m_host.deletionPhrase() : QStringLiteral("\"?");
    if (m_host.prompter->question(QStringLiteral(" Stai per eliminare \"") + a.id + phrase)) {
        try {
            deleteAppointment(*m_host.db, a.codimp);
        } catch (const RowGoneError &e) {
            m_host.prompter->warning(e.text());
        }
        m_host.refreshDayAgenda();
        // The selection after deleting is computed by rowAfterDelete from the old row and the new
        // count.
        selectRow(rowAfterDelete(row, m_model->rowCount()));
    }
    // These refreshes run whether or not the deletion was confirmed.
    if (a.kind()) {
        m_host.listPage(*a.kind())->refresh();
        if (a.kind() == AppointmentKind::Yearly && m_host.refreshContacts)
            m_host.refreshContacts();
    }
    if (m_host.refreshAlarmList)
        m_host.refreshAlarmList();
    m_host.resizeSteps();
}

// ---------------------------------------------------------------- menus

void TodayPage::popUnder(QMenu *menu, QWidget *button)
{
    // The menu opens at the bottom-left corner of the button, mapped to screen coordinates.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TodayPage::SpeedButtonAddTodayClick()
{
    if (m_host.readOnly && m_host.readOnly())
        return;
    popUnder(PopupMenuToday, SpeedButtonAddToday);
}

void TodayPage::PopupMenuTodayPopup()
{
    // The squares follow the section colours in effect.
    const QList<QAction *> entries = PopupMenuToday->actions();
    // The first actions are the kind entries, in kAddEntries order, so index i matches the kind.
    // Without a kindSquare callback no icons are set.
    for (size_t i = 0; i < std::size(kAddEntries) && m_host.kindSquare; ++i)
        entries.at(qsizetype(i))->setIcon(m_host.kindSquare(kAddEntries[i].second));
}

void TodayPage::addOfKind(AppointmentKind kind)
{
    m_host.listPage(kind)->addClick();
    // The day agenda is refreshed only when the shared listChange flag is set after the add.
    if (m_host.listChange->isSet())
        m_host.refreshDayAgenda();
    m_host.resizeSteps();
}

void TodayPage::SpeedButtonAllegatoTodayClick()
{
    popUnder(PopupMenuAllegatoToday, SpeedButtonAllegatoToday);
}

void TodayPage::showAttachmentsOf(Appointment a, QWidget *button)
{
    // A suspended appointment switches on "show suspended" so that its row can appear. setChecked
    // does not emit clicked, so that handler does not run.
    if (a.isSuspended())
        CheckBox_Visualizza_Sospesi->setChecked(true);
    // On the same day the refresh is asked for directly, since setting an unchanged date emits
    // nothing.
    if (shownDate() == a.datefull)
        m_host.refreshDayAgenda();
    else
        DateTimePickerTODAY->setDate(a.datefull); // the change refreshes
    const auto &rows = m_model->rows();
    const auto found
        = std::find_if(rows.begin(), rows.end(), [&a](const Appointment &r) { return r.codimp == a.codimp; });
    // If the appointment is not among the day's rows, the last row is selected.
    selectRow(found != rows.end() ? int(found - rows.begin()) : m_model->rowCount() - 1);
    popUnder(PopupMenuAllegatoToday, button);
}

void TodayPage::PopupMenuAllegatoTodayPopup()
{
    const Appointment *a = current();
    const QString allegato = a ? a->allegato : QString();
    // showAttachmentItem works on any action, so the picture of the item is chosen from the file
    // that is actually found.
    showAttachmentItem(*allegatotoday, m_host.programFolder, allegato);
    ricercatoday->setVisible(a && !a->ricerca.isEmpty());
}

void showAttachmentItem(QAction &item, const QString &programFolder, const QString &allegato)
{
    // The file or folder the opener will find, in the program folder's allegati/ too.
    if (const std::optional<QString> found = existingAttachment(programFolder, allegato)) {
        item.setVisible(true);
        item.setIcon(QFileIconProvider().icon(QFileInfo(*found)));
    } else {
        // A name whose file cannot be found still shows the item, with the note picture. An empty
        // name hides it.
        item.setVisible(!allegato.isEmpty());
        item.setIcon(QIcon(AppointmentGridDelegate::notePicture()));
    }
}

void TodayPage::allegatotodayClick()
{
    if (const Appointment *a = current())
        openAttachment(*m_host.shell, m_host.programFolder, a->allegato);
}

void TodayPage::ricercatodayClick()
{
    // A copy: the search re-reads lists, which may free the row.
    if (const Appointment *a = current(); a && m_host.contactSearch)
        m_host.contactSearch(QString(a->ricerca));
}

void TodayPage::SpeedButtonPrintTodayClick()
{
    popUnder(printMenu, SpeedButtonPrintToday);
}

void TodayPage::SpeedButtonEportTodayClick()
{
    const auto path = chooseExportPath(*m_host.files, *m_host.prompter, kDayExportCaption,
        dayExportFileName(shownDate(), *m_host.regional), kDayExportFilter);
    // A cancelled choice writes nothing.
    if (!path)
        return;
    // The export writes the model's rows, which are the ones the grid shows.
    if (!writeDayExport(*path, m_model->rows()))
        m_host.prompter->errorReport(
            QStringLiteral("Impossibile scrivere il file \"") + *path + QLatin1Char('"'));
    // After the export the first row is selected again.
    selectRow(0);
}

} // namespace vellamora::agenda
