/*
 * Builds one appointment list page for a given kind. The page has a toolbar with a count area, a
 * search line whose extra filters depend on the kind, a grid over an AppointmentListModel, date
 * and count panels, and a read-only notes box. Every filter control ends in refresh, which builds
 * a ListFilter from the controls, reloads the model, enables the row buttons and selects row 0.
 * Every selection change goes through rowChanged, which refills the panels and notes. Controls
 * that only some pages have stay null elsewhere and are tested before use. These are the period
 * pickers and auto-find on the one-shot page, the month filter and year count on the yearly page,
 * and the weekday filter on the weekly page.
 */
#include "agenda/AppointmentListPage.h"

#include "common/NamedControl.h"
#include "common/PrintMenu.h"

#include "common/DatePicture.h"
#include "platform/Prompter.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::agenda {

namespace {

// The names, words and texts that differ between the four pages.
struct PageTexts
{
    // These are the object names given to the page's controls; they differ between the four pages
    // and are used as they stand.
    const char *add, *del, *mod, *dup, *help, *print, *order, *attach;
    const char *find, *kindFind, *clearFind, *grid, *notes, *datePanel, *navigator, *commandPanel;
    // word ends the tooltips of the add, delete, modify and duplicate buttons.
    const char *word; // "giornaliero", ...
    // This is the letter sent with the row count to the host's count panel.
    QChar letter;
    // The help button shows this text; it is read as UTF-8.
    const char *helpText;
};

const PageTexts &textsOf(AppointmentKind kind)
{
    static const PageTexts shot { "SpeedButtonadShot", "SpeedButtonDelShot", "SpeedButtonModShot",
        "SpeedButtonDateDupli", "SpeedButtonHintShot", "SpeedButtonDupliShot", "SpeedButtonOrderShot",
        "SpeedButtonAllegatoShot", "Edit_Find_Shot", "ComboBox_KindFindShot", "SpeedButtonClearFindShot",
        "DBGrid_Shot", "DBMemo_Shot", "Panel_Data_Shot", "DBNavigatorShot", "Panel_Shot", "giornaliero",
        QLatin1Char('O'),
        "In questa sezione puoi tenere traccia degli appuntamenti occasionali.\r\n"
        "Esempi: incontri galanti, caffè con gli amici, feste e spettacoli vari." };
    static const PageTexts year { "SpeedButtonAddYear", "SpeedButtonDelyear", "SpeedButtonModYear",
        "SpeedButtonPrintyear", "SpeedButtonHintAnno", "SpeedButtonDupliYear", "SpeedButtonOrderYear",
        "SpeedButtonAllegatoYear", "Edit_Find_Anno", "ComboBox_KindFindYear", "SpeedButtonClearFindYear",
        "DBGrid_Year", "DBMemo_Year", "Panel_Data_Year", "DBNavigatorYear", "Panel_year", "annuale",
        QLatin1Char('Y'),
        "In questa sezione puoi tenere traccia delle ricorrenze annuali.\r\n"
        "Esempi: compleanni, onomastici, anniversari, giorni di ferie." };
    static const PageTexts month { "SpeedButtonAggMese", "SpeedButtonDelMese", "SpeedButtonModMese",
        "SpeedButtonPrintMese", "SpeedButtonHelpMonth", "SpeedButtonDupliMonth", "SpeedButtonOrderMonth",
        "SpeedButtonAllegatoMonth", "Edit_Find_Mese", "ComboBox_KindFindMonth", "SpeedButtonClearFindMonth",
        "DBGrid_Month", "DBMemo_Month", "Panel_Data_Month", "DBNavigatorMonth", "Panel_Month", "mensile",
        QLatin1Char('M'),
        "In questa sezione puoi tenere conto delle scadenze mensili.\r\n"
        "Esempi: bollette e affitti da pagare." };
    static const PageTexts week { "SpeedButtonAggWeek", "SpeedButtonDelWeek", "SpeedButtonModWeek",
        "SpeedButtonPrintWeek", "SpeedButtonHelpWeek", "SpeedButtonDupliWeek", "SpeedButtonorderWeek",
        "SpeedButtonAllegatoWeek", "Edit_Find_Week", "ComboBox_KindFindWeek", "SpeedButtonClearFindWeek",
        "DBGrid_Week", "DBMemo_Week", "Panel_Data_Week", "DBNavigatorWeek", "Panel_week", "settimanale",
        QLatin1Char('W'),
        "In questa sezione puoi organizzare i tuoi impegni settimanali.\r\n"
        "Esempi: lezioni, sport." };
    return pickByKind(kind, shot, year, month, week);
}

QToolButton *button(QWidget *parent, const char *name, const QString &hint, const QString &text = {})
{
    // Each toolbar button gets a tooltip and optional text beside its icon, and stays flat until
    // hovered.
    auto *b = namedControl<QToolButton>(parent, name);
    b->setToolTip(hint);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

QLabel *panel(QWidget *parent, const char *name)
{
    // This is the sunken, right-aligned label used for the date and year-count panels.
    auto *l = namedControl<QLabel>(parent, name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

int widestText(const QStringList &texts, const QFontMetrics &metrics)
{
    // Laying out every text of a long list is slow; adding up the widths of its characters is
    // not. The sums come within a few pixels of the laid-out widths (kerning, shaping), so only
    // the texts whose sum is near the largest are laid out and measured.
    QHash<char16_t, int> advance;
    std::vector<int> estimate(size_t(texts.size()));
    int largest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        int sum = 0;
        for (const QChar ch : QStringView(texts[i]).trimmed()) {
            // Each distinct character is measured once and then read from the cache. The estimates
            // are kept per index so that the second pass can skip texts.
            auto it = advance.constFind(ch.unicode());
            if (it == advance.constEnd())
                it = advance.insert(ch.unicode(), metrics.horizontalAdvance(ch));
            sum += *it;
        }
        estimate[size_t(i)] = sum;
        largest = std::max(largest, sum);
    }
    // Example: a largest sum of 500 pixels and an average character width of 7 give near = 500 -
    // 50 - 14 = 436. Only texts whose estimate is at least 436 are then measured exactly. An empty
    // list leaves largest at 0 and returns 0.
    const int near = largest - largest / 10 - 2 * metrics.averageCharWidth();
    int widest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (estimate[size_t(i)] >= near)
            widest = std::max(widest, metrics.horizontalAdvance(texts[i].trimmed()));
    }
    return widest;
}

// ---- grid drawing

namespace {

// `host` is the page's own, which lives as long as the grid.
GridLook listGridLook(const ListPageHost &host, AppointmentKind kind)
{
    GridLook look;
    look.style = host.gridStyle;
    // The section colour callback is copied into the look and called each time, whatever kind the
    // delegate passes.
    if (host.sectionColour)
        look.kindColour = [colour = host.sectionColour](AppointmentKind) { return colour(); };
    look.fixedKind = kind;
    look.plainRows = host.plainRows;
    const auto &columns = AppointmentListModel::columnsOf(kind);
    for (size_t c = 0; c < columns.size(); ++c) {
        // noteColumn ends as the index of the last Presenza column; without one it is not set
        // here.
        if (columns[c].field == QLatin1String("Presenza"))
            look.noteColumn = int(c);
    }
    // Read on every paint: a theme applied later changes the host's colours.
    look.colours = [&host] { return host.colours; };
    return look;
}

} // namespace

// ---- the page

AppointmentListPage::AppointmentListPage(AppointmentKind kind, ListPageHost host, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_host(std::move(host))
{
    const PageTexts &t = textsOf(kind);
    // The page is its own frame, painted in the section colour.
    setObjectName(QStringLiteral("Panel_Contorno_")
        + pickByKind<QString>(kind, QStringLiteral("Shot"), QStringLiteral("Year"), QStringLiteral("Month"),
            QStringLiteral("Week")));
    setAutoFillBackground(true);
    // The model is created as a Qt child of the page, before the toolbar and grid that use it.
    m_model = new AppointmentListModel(*m_host.db, kind, *m_host.regional, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // The command panel carries the toolbar and, on its right, the count of the list.
    commandPanel = namedControl<QLabel>(this, t.commandPanel);
    commandPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    commandPanel->setFrameShape(QFrame::StyledPanel);
    // commandPanel must be assigned before this call, because buildToolbar reads its font metrics
    // to reserve room for the count.
    buildToolbar(commandPanel);
    layout->addWidget(commandPanel);
    auto *line = new QFrame(this);
    buildSearch(line);
    layout->addWidget(line);

    grid = namedControl<QTableView>(this, t.grid);
    grid->setModel(m_model);
    // The look is built from m_host, the page's member, so the colours the delegate reads on each
    // paint follow applyLook.
    grid->setItemDelegate(new AppointmentGridDelegate(listGridLook(m_host, kind), grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(false);
    const auto &columns = AppointmentListModel::columnsOf(kind);
    // Starting widths and hidden columns come from the column table; fitColumns and
    // fillDescriptionColumn change the widths later.
    for (size_t c = 0; c < columns.size(); ++c) {
        grid->setColumnWidth(int(c), columns[c].width);
        grid->setColumnHidden(int(c), columns[c].hidden);
    }
    layout->addWidget(grid, 1);

    auto *panels = new QHBoxLayout;
    // Only the yearly page has the year-count panel on the left. The others put a stretch there,
    // so the date panel stays at the right.
    if (kind == AppointmentKind::Yearly) {
        yearCount = panel(this, "Panel_Conteggio");
        panels->addWidget(yearCount, 1);
    } else {
        panels->addStretch(1);
    }
    datePanel = panel(this, t.datePanel);
    datePanel->setMinimumWidth(220);
    panels->addWidget(datePanel);
    layout->addLayout(panels);

    notes = namedControl<QPlainTextEdit>(this, t.notes);
    notes->setReadOnly(true);
    notes->setMaximumHeight(90);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(notes);

    buildTableMenu();
    PopupMenuTabelle->attachTo({ commandPanel, grid, notes });
    // Through eventFilter, these filters catch grid resizes, Enter in the grid and double-clicks
    // in the notes.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    notes->viewport()->installEventFilter(this);
    // connectHandlers runs last: it needs the controls from buildToolbar and buildSearch, and the
    // grid's selection model, which exists only after setModel.
    connectHandlers();
}

void AppointmentListPage::buildTableMenu()
{
    // "Nuovo" reaches the add actions of every page; the rest works on this page.
    TableMenuWindow window;
    if (m_host.agendaAdd)
        window.addAppointment = [this](int kind) { m_host.agendaAdd(static_cast<AppointmentKind>(kind)); };
    window.newEntry = m_host.newEntry;
    window.locked = m_host.locked;
    window.sectionSquare = m_host.sectionSquare;
    TableMenuPage page;
    page.readOnly = [this] { return readOnly(); };
    // The delete button stands for "the list has rows", because refresh enables it exactly when
    // the model is not empty.
    page.rows = [this] { return deleteButton->isEnabled(); };
    page.remove = [this] { deleteClick(); };
    page.modify = [this] { modifyClick(); };
    page.print = m_host.print;
    page.extraName = "EsportaIcs1";
    page.extraText = "Esporta iCalendar";
    page.extra = [this] { exportIcsClick(); };
    // The export item is enabled only when the host has an iCalendar database set.
    page.extraEnabled = [this] { return bool(m_host.ics.db); };
    PopupMenuTabelle = new TableMenu(this, std::move(window), std::move(page));
}

bool AppointmentListPage::prepareTableMenu()
{
    return PopupMenuTabelle->prepare();
}

void AppointmentListPage::exportIcsClick()
{
    if (!m_host.ics.db)
        return;
    std::vector<Appointment> rows;
    // Every row of the filtered list is copied, which loads every block of the model through
    // appointment.
    rows.reserve(size_t(m_model->rowCount()));
    for (int i = 0; i < m_model->rowCount(); ++i)
        rows.push_back(m_model->appointment(i));
    // The names are indexed by the kind's numeric value, so their order has to match the values of
    // AppointmentKind.
    static const char *const names[] = { "giornalieri", "annuali", "mensili", "settimanali" };
    exportIcsRows(m_host.ics, rows,
        QStringLiteral("Impegni %1.ics").arg(QString::fromLatin1(names[int(m_model->kind())])));
}

void AppointmentListPage::buildToolbar(QWidget *bar)
{
    const PageTexts &t = textsOf(m_kind);
    const QString word = QString::fromUtf8(t.word);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    addButton = button(bar, t.add, QStringLiteral("Inserisci un nuovo impegno ") + word);
    deleteButton = button(bar, t.del, QStringLiteral("Elimina impegno ") + word);
    modifyButton = button(bar, t.mod, QStringLiteral("Modifica impegno ") + word);
    duplicateButton = button(bar, t.dup, QStringLiteral("Duplica impegno ") + word);
    helpButton = button(bar, t.help, QString(), QStringLiteral("?"));
    printButton = button(bar, t.print, QStringLiteral("Stampa impegni (visibili)"));
    orderButton = button(bar, t.order, QStringLiteral("Ordine"), QStringLiteral("Ordine"));
    attachmentsButton = button(bar, t.attach, QStringLiteral("Lista allegati"), QStringLiteral("Allegati"));
    static const char *const navNames[] = { "First", "Prior", "Next", "Last" };
    static const char *const navHints[]
        = { "Primo impegno", "Impegno precedente", "Impegno seguente", "Ultimo impegno" };
    static const char *const navText[] = { "|<", "<", ">", ">|" };
    for (QToolButton *b : { addButton, deleteButton, modifyButton, duplicateButton, helpButton, printButton,
             orderButton, attachmentsButton })
        row->addWidget(b);
    row->addSpacing(12);
    for (int i = 0; i < 4; ++i) {
        // Navigator buttons are named from the page's prefix: "DBNavigatorShot" plus "First" gives
        // "DBNavigatorShotFirst".
        const QByteArray name = QByteArray(t.navigator) + navNames[i];
        navigator[i]
            = button(bar, name.constData(), QString::fromUtf8(navHints[i]), QString::fromLatin1(navText[i]));
        row->addWidget(navigator[i]);
    }
    // The count is drawn by the panel itself, right-aligned, in the room left here.
    row->addStretch(1);
    // The width of "000000 / 000000   " in the panel's font stays free at the right end, so the
    // buttons do not cover the count that commandPanel draws.
    row->addSpacing(commandPanel->fontMetrics().horizontalAdvance(QStringLiteral("000000 / 000000   ")));
    printMenu = buildPrintMenu(this, m_host.print);
}

void AppointmentListPage::buildSearch(QWidget *line)
{
    const PageTexts &t = textsOf(m_kind);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    kindFind = namedControl<QComboBox>(line, t.kindFind);
    kindFind->addItems({ QStringLiteral("Descrizione"), QStringLiteral("Note") });
    row->addWidget(kindFind);
    findEdit = namedControl<QLineEdit>(line, t.find);
    row->addWidget(findEdit, 1);
    clearFind
        = button(line, t.clearFind, QStringLiteral("Cancella il testo da cercare"), QStringLiteral("x"));
    // clearFind starts disabled; findChanged enables it whenever the search text is not empty.
    clearFind->setEnabled(false);
    row->addWidget(clearFind);
    const QLocale &locale = m_host.regional->locale;
    switch (m_kind) {
    case AppointmentKind::OneShot: {
        periodBox = namedControl<QCheckBox>(line, "CheckBoxPeriodShot");
        periodBox->setToolTip(QStringLiteral("Abilita filtro da data a data"));
        periodFromLabel = namedControl<QLabel>(line, "LabelShot1");
        periodFromLabel->setText(QStringLiteral("Dal"));
        periodFrom = namedControl<QDateEdit>(line, "DateTimePickerShot1");
        periodToLabel = namedControl<QLabel>(line, "LabelShot2");
        periodToLabel->setText(QStringLiteral("al"));
        periodTo = namedControl<QDateEdit>(line, "DateTimePickerShot2");
        // The host's today callback, when set, replaces the system date. Both pickers start on
        // that date and stay disabled until the period box is checked.
        const QDate today = m_host.today ? m_host.today() : QDate::currentDate();
        for (QDateEdit *picker : { periodFrom, periodTo }) {
            picker->setCalendarPopup(true);
            picker->setLocale(locale);
            picker->setDate(today);
            picker->setEnabled(false);
        }
        periodFromLabel->setEnabled(false);
        periodToLabel->setEnabled(false);
        autoFind = namedControl<QCheckBox>(line, "CheckBoxAutoFindShot");
        autoFind->setToolTip(QStringLiteral("Ricerca automatica"));
        // Auto-find exists only on the one-shot page; on the other pages the search always runs as
        // the text changes.
        autoFind->setChecked(true);
        for (QWidget *w : std::initializer_list<QWidget *> {
                 periodBox, periodFromLabel, periodFrom, periodToLabel, periodTo, autoFind })
            row->addWidget(w);
        break;
    }
    case AppointmentKind::Yearly:
        monthFilter = namedControl<QComboBox>(line, "ComboBox_Month");
        monthFilter->setToolTip(QStringLiteral("Filtra per mese"));
        for (int m = 1; m <= 12; ++m)
            monthFilter->addItem(locale.monthName(m, QLocale::LongFormat));
        monthFilter->addItem(QStringLiteral("Tutti"));
        // Index 12, the item after the twelve month names, means no month filter. currentFilter
        // maps indices 0 to 11 to months 1 to 12.
        monthFilter->setCurrentIndex(12);
        row->addWidget(monthFilter);
        break;
    case AppointmentKind::Weekly:
        weekdayFilter = namedControl<QComboBox>(line, "ComboBox_dayofweek");
        weekdayFilter->setToolTip(QStringLiteral("Filtra per giorno della settimana"));
        for (int d = 1; d <= 7; ++d)
            weekdayFilter->addItem(locale.dayName(d, QLocale::LongFormat));
        weekdayFilter->addItem(QStringLiteral("Tutti"));
        // Index 7, after the seven day names, means no weekday filter.
        weekdayFilter->setCurrentIndex(7);
        row->addWidget(weekdayFilter);
        break;
    case AppointmentKind::Monthly:
        break;
    }
}

void AppointmentListPage::connectHandlers()
{
    connect(addButton, &QToolButton::clicked, this, &AppointmentListPage::addClick);
    connect(modifyButton, &QToolButton::clicked, this, &AppointmentListPage::modifyClick);
    connect(deleteButton, &QToolButton::clicked, this, &AppointmentListPage::deleteClick);
    connect(duplicateButton, &QToolButton::clicked, this, &AppointmentListPage::duplicateClick);
    connect(helpButton, &QToolButton::clicked, this, &AppointmentListPage::helpClick);
    connect(orderButton, &QToolButton::clicked, this, &AppointmentListPage::orderClick);
    connect(printButton, &QToolButton::clicked, this, [this] { popUnderButton(printMenu, printButton); });
    connect(clearFind, &QToolButton::clicked, this, &AppointmentListPage::clearFindClick);
    connect(findEdit, &QLineEdit::textChanged, this, &AppointmentListPage::findChanged);
    connect(findEdit, &QLineEdit::returnPressed, this, &AppointmentListPage::findReturnPressed);
    connect(kindFind, &QComboBox::currentIndexChanged, this, &AppointmentListPage::kindFindChanged);
    connect(navigator[0], &QToolButton::clicked, this, [this] { selectRow(0); });
    // The navigator stays inside the list. Prior on row 0, or with no current row, selects row 0,
    // and Next with no current row also gives row 0. On an empty list Next and Last give -1, which
    // selectRow turns into no selection.
    connect(navigator[1], &QToolButton::clicked, this, [this] { selectRow(std::max(0, currentRow() - 1)); });
    connect(navigator[2], &QToolButton::clicked, this,
        [this] { selectRow(std::min(m_model->rowCount() - 1, currentRow() + 1)); });
    connect(navigator[3], &QToolButton::clicked, this, [this] { selectRow(m_model->rowCount() - 1); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &AppointmentListPage::rowChanged);
    // A double-click edits only when the modify button is enabled, that is, when the list has
    // rows.
    connect(grid, &QTableView::doubleClicked, this, [this] {
        if (modifyButton->isEnabled())
            modifyClick();
    });
    connect(grid, &QTableView::clicked, this, &AppointmentListPage::gridClicked);
    connect(attachmentsButton, &QToolButton::clicked, this, &AppointmentListPage::attachmentsClick);
    // autoFind, periodBox and both date pickers are created together on the one-shot page, so
    // testing autoFind covers all of them.
    if (autoFind) {
        connect(autoFind, &QCheckBox::clicked, this, &AppointmentListPage::autoFindClicked);
        connect(periodBox, &QCheckBox::clicked, this, &AppointmentListPage::periodChanged);
        connect(periodFrom, &QDateEdit::editingFinished, this, &AppointmentListPage::periodChanged);
        connect(periodTo, &QDateEdit::editingFinished, this, &AppointmentListPage::periodChanged);
    }
    // Month and weekday changes refresh at once; no auto-find check applies to them.
    if (monthFilter)
        connect(monthFilter, &QComboBox::currentIndexChanged, this, &AppointmentListPage::refresh);
    if (weekdayFilter)
        connect(weekdayFilter, &QComboBox::currentIndexChanged, this, &AppointmentListPage::refresh);
}

ListFilter AppointmentListPage::currentFilter() const
{
    ListFilter f;
    f.kind = m_kind;
    // Index 1 of kindFind is "Note"; any other index searches descriptions.
    f.field = kindFind->currentIndex() == 1 ? SearchField::Note : SearchField::Description;
    f.text = findEdit->text();
    f.descending = m_descending;
    if (periodBox && periodBox->isChecked())
        f.period = std::pair { periodFrom->date(), periodTo->date() };
    if (monthFilter && monthFilter->currentIndex() < 12)
        f.month = monthFilter->currentIndex() + 1;
    if (weekdayFilter && weekdayFilter->currentIndex() < 7)
        f.weekday = weekdayFilter->currentText();
    return f;
}

void AppointmentListPage::refresh()
{
    // The date picture is set before the reload, so the first paint after the reset already uses
    // it. Without a host callback, an empty picture is passed.
    m_model->setDatePicture(m_host.datePicture ? m_host.datePicture(m_kind) : QString());
    m_model->refresh(currentFilter());
    const bool rows = m_model->rowCount() > 0;
    // Print and order are disabled together with the row buttons on an empty list; add and help
    // stay as they are.
    for (QToolButton *b : { deleteButton, modifyButton, duplicateButton, printButton, orderButton })
        b->setEnabled(rows);
    if (m_host.countPanel) {
        m_host.countPanel(textsOf(m_kind).letter, m_model->rowCount());
        // The one-shot page also sends 'D' with no count to the count panel.
        if (m_kind == AppointmentKind::OneShot)
            m_host.countPanel(QLatin1Char('D'), std::nullopt);
    }
    if (m_host.listOpened)
        m_host.listOpened();
    // Selecting row 0, or nothing on an empty list, ends in rowChanged, so the panels and notes
    // match the new list.
    selectRow(rows ? 0 : -1);
}

int AppointmentListPage::currentRow() const
{
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void AppointmentListPage::selectRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        grid->selectRow(row);
    else
        grid->setCurrentIndex(QModelIndex());
    // rowChanged is also called directly, because the selection model signals only when the
    // current row really changes, and not when the chosen row is already current. When the signal
    // does fire, rowChanged simply runs twice.
    rowChanged();
}

void AppointmentListPage::rowChanged()
{
    const int row = currentRow();
    // With no current row, the panels and notes are emptied and attachments are disabled.
    if (row < 0) {
        datePanel->clear();
        if (yearCount)
            yearCount->clear();
        notes->clear();
        attachmentsButton->setEnabled(false);
        return;
    }
    const Appointment &a = m_model->appointment(row);
    const QString picture = m_host.datePicture ? m_host.datePicture(m_kind) : QString();
    // The texts end in blanks, so the right-aligned text stays that far from the panel's edge.
    const QString blanks = QStringLiteral("   ");
    switch (m_kind) {
    case AppointmentKind::OneShot:
        datePanel->setText(formatDatePicture(a.datefull, picture, *m_host.regional) + blanks);
        break;
    case AppointmentKind::Yearly: {
        const QString text = formatDatePicture(a.datefull, picture, *m_host.regional);
        // Only yearly entries whose dayofmonth holds marker::yearCountOn show the date's year,
        // plus the completed years up to today in yearCount; other entries clear yearCount.
        // yearCount is created only on the yearly page, the one case that reaches it.
        if (a.dayofmonth == marker::yearCountOn) {
            datePanel->setText(text + QLatin1Char(' ') + QString::number(a.datefull.year()) + blanks);
            const QDate today = m_host.today ? m_host.today() : QDate::currentDate();
            yearCount->setText(QString::number(completedYears(a.datefull, today))
                + QStringLiteral(" anni                          "));
        } else {
            datePanel->setText(text + blanks);
            yearCount->clear();
        }
        break;
    }
    case AppointmentKind::Monthly:
        // The monthly panel pads the day text with 26 spaces instead of the three blanks.
        datePanel->setText(a.dayofmonth + QString(26, QLatin1Char(' ')));
        break;
    case AppointmentKind::Weekly:
        datePanel->setText(a.dayofweek + blanks);
        break;
    }
    // Attachments are offered when either ricerca or allegato is not empty.
    attachmentsButton->setEnabled(!a.ricerca.isEmpty() || !a.allegato.isEmpty());
    notes->setPlainText(a.note);
    notes->setVerticalScrollBarPolicy(a.note.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void AppointmentListPage::attachmentsClick()
{
    const int row = currentRow();
    if (row >= 0 && m_host.showAttachments)
        m_host.showAttachments(m_model->appointment(row), attachmentsButton);
}

void AppointmentListPage::notesDoubleClick()
{
    // On an empty list the modify button is disabled, so nothing happens.
    if (!modifyButton->isEnabled())
        return;
    if (m_host.requestEnlargedNote)
        m_host.requestEnlargedNote();
    modifyClick();
}

void AppointmentListPage::gridClicked(const QModelIndex &index)
{
    const auto &column = AppointmentListModel::columnsOf(m_kind).at(size_t(index.column()));
    // A single click on the note column of a row that has a note acts like a double-click on the
    // notes box.
    if (column.field == QLatin1String("Presenza") && m_model->appointment(index.row()).hasNote())
        notesDoubleClick();
}

bool AppointmentListPage::eventFilter(QObject *watched, QEvent *event)
{
    // The description column fills the grid whenever its width is known anew: a page laid
    // out only when first shown (a window that started in the tray) fills it then.
    if (watched == grid->viewport() && event->type() == QEvent::Resize) {
        fillDescriptionColumn();
        // Returning false lets the viewport still handle its own resize.
        return false;
    }
    if (watched == notes->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        notesDoubleClick();
        // The double-click is consumed, so the notes box does not also handle it.
        return true;
    }
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (modifyButton->isEnabled())
                modifyClick();
            // Return and Enter are consumed even when modify is disabled, so the grid never
            // handles them itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppointmentListPage::applyLook(const ListPageLook &look)
{
    // The colours are stored in m_host because the delegate's colours callback reads them from
    // there on each paint.
    m_host.colours = look.colours;
    applyGridFont(*grid, *notes, look.gridFont);
    paintSectionColour();
}

void AppointmentListPage::paintSectionColour()
{
    // Without a section colour callback, the frame is painted white.
    const QColor section = m_host.sectionColour ? m_host.sectionColour() : QColor(Qt::white);
    paintSectionFrame(*this, *grid, *notes, section, m_host.colours.titleText);
}

void AppointmentListPage::fitColumns()
{
    grid->hide();
    const QFontMetrics metrics(grid->font());
    const auto &columns = AppointmentListModel::columnsOf(m_kind);
    for (size_t c = 0; c < columns.size(); ++c) {
        const QString &field = columns[c].field;
        // Hidden columns keep their width.
        if (columns[c].hidden)
            continue;
        // Time and note columns get a fixed 42 pixels and the day-of-month column 50. Each other
        // column gets the widest text in that column over the whole filtered list, with the field
        // name added, plus 10 pixels.
        if (field == QLatin1String("orario") || field == QLatin1String("orario2")
            || field == QLatin1String("Presenza")) {
            grid->setColumnWidth(int(c), 42);
            continue;
        }
        if (field == QLatin1String("dayofmonth")) {
            grid->setColumnWidth(int(c), 50);
            continue;
        }
        QStringList texts = m_model->columnTexts(int(c));
        texts << field;
        grid->setColumnWidth(int(c), widestText(texts, metrics) + 10);
    }
    grid->show();
}

void AppointmentListPage::fillDescriptionColumn()
{
    const auto &columns = AppointmentListModel::columnsOf(m_kind);
    int others = 0;
    int description = -1;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].field == QLatin1String("id"))
            description = int(c);
        else if (!grid->isColumnHidden(int(c)))
            others += grid->columnWidth(int(c));
    }
    // Hidden columns are not counted. Example: a viewport 600 pixels wide with other visible
    // columns of 150, 42, 42 and 42 leaves 600 - 276 - 6 = 318 for the description.
    const int rest = grid->viewport()->width() - others - 6;
    // A window too narrow for the other columns leaves the description as it is.
    if (description >= 0 && rest > 0)
        grid->setColumnWidth(description, rest);
}

bool AppointmentListPage::readOnly() const
{
    // Without a readOnly callback, the page is editable.
    return m_host.readOnly && m_host.readOnly();
}

void AppointmentListPage::addClick()
{
    if (readOnly() || !m_host.openEditor)
        return;
    // addClick passes no appointment, where modifyClick passes the current one.
    m_host.openEditor(m_kind, std::nullopt);
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void AppointmentListPage::modifyClick()
{
    const int row = currentRow();
    if (readOnly() || !m_host.openEditor || row < 0)
        return;
    const bool saved = m_host.openEditor(m_kind, m_model->appointment(row));
    // After the editor returns, the same row is selected again, clamped to the last row, when the
    // editor reports a save. The yearly page does this even without a save. An empty list gives -1
    // and clears the selection.
    if (saved || m_kind == AppointmentKind::Yearly)
        selectRow(std::min(row, m_model->rowCount() - 1));
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void AppointmentListPage::deleteClick()
{
    const int row = currentRow();
    if (readOnly() || row < 0)
        return;
    // This is a copy, not a reference into the model's cache, which the refresh below clears.
    const Appointment a = m_model->appointment(row);
    // The question reads " Stai per eliminare "" followed by the description and the host's
    // phrase. Without the callback, the phrase just closes the quote and adds a question mark.
    const QString phrase = m_host.deletionPhrase ? m_host.deletionPhrase() : QStringLiteral("\"?");
    if (!m_host.prompter->question(QStringLiteral(" Stai per eliminare \"") + a.id + phrase))
        return;
    // A row that is already gone is reported and the list is still refreshed; any other exception
    // leaves the method.
    try {
        deleteAppointment(*m_host.db, a.codimp);
    } catch (const RowGoneError &e) {
        m_host.prompter->warning(e.text()); // the refresh below shows it gone
    }
    refresh();
    selectRow(rowAfterDelete(row, m_model->rowCount()));
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void AppointmentListPage::duplicateClick()
{
    const int row = currentRow();
    if (readOnly() || row < 0)
        return;
    if (!duplicateAppointment(*m_host.db, m_model->appointment(row))) {
        // A refused duplicate shows kDuplicateRefused and leaves the list as it was.
        m_host.prompter->information(kDuplicateRefused);
        return;
    }
    refresh();
    selectRow(row);
    if (m_host.pageChanged)
        m_host.pageChanged();
}

void AppointmentListPage::helpClick()
{
    m_host.prompter->information(QString::fromUtf8(textsOf(m_kind).helpText));
}

void AppointmentListPage::orderClick()
{
    // Each click flips the sort direction that currentFilter carries.
    m_descending = !m_descending;
    refresh();
}

void AppointmentListPage::clearFindClick()
{
    // autoFind is checked first so that findChanged, fired by clear, does not skip its refresh. An
    // already empty box emits no textChanged, so nothing is refreshed then.
    if (autoFind)
        autoFind->setChecked(true);
    findEdit->clear(); // refreshes through findChanged
}

void AppointmentListPage::findChanged()
{
    clearFind->setEnabled(!findEdit->text().isEmpty());
    // Pages without autoFind refresh on every change of the text.
    if (!autoFind || autoFind->isChecked())
        refresh();
}

void AppointmentListPage::findReturnPressed()
{
    // Enter refreshes only on the one-shot page; the other pages have already refreshed while
    // typing.
    if (autoFind)
        refresh();
}

void AppointmentListPage::kindFindChanged()
{
    if (!autoFind || autoFind->isChecked())
        refresh();
    findEdit->setFocus();
}

void AppointmentListPage::autoFindClicked()
{
    // Turning auto-find off only shows a notice; after that, a search waits for Enter.
    if (!autoFind->isChecked()) {
        m_host.prompter->information(
            QStringLiteral("Hai disattivato la ricerca automatica mentre digiti. \r"
                           "Per avviare la ricerca premi il tasto INVIO nella casella di "
                           "ricerca."));
    }
    findEdit->setFocus();
}

void AppointmentListPage::periodChanged()
{
    // This runs from the check box and from either picker. A picker edited while the box is
    // unchecked still refreshes, but currentFilter then leaves the period out.
    const bool on = periodBox->isChecked();
    for (QWidget *w :
        std::initializer_list<QWidget *> { periodFrom, periodTo, periodFromLabel, periodToLabel })
        w->setEnabled(on);
    refresh();
    if (m_host.pageChanged)
        m_host.pageChanged();
}

// ---- selection from the day agenda

void AppointmentListPage::showUnfiltered()
{
    {
        // One refresh at the end instead of one per control.
        const QSignalBlocker find(findEdit), field(kindFind), month(monthFilter), weekday(weekdayFilter),
            period(periodBox);
        // The controls return to the states buildSearch gives them: search by description, empty
        // text, all months, all weekdays and no period. clearFind is disabled by hand because
        // findChanged is blocked; autoFind is left as it is.
        kindFind->setCurrentIndex(0);
        findEdit->clear();
        clearFind->setEnabled(false);
        if (monthFilter)
            monthFilter->setCurrentIndex(12);
        if (weekdayFilter)
            weekdayFilter->setCurrentIndex(7);
        if (periodBox) {
            periodBox->setChecked(false);
            for (QWidget *w :
                std::initializer_list<QWidget *> { periodFrom, periodTo, periodFromLabel, periodToLabel })
                w->setEnabled(false);
        }
    }
    refresh();
}

void AppointmentListPage::selectKey(qint64 codimp)
{
    const int row = m_model->rowOfKey(codimp);
    // A key not in the list selects the last row, and an empty list clears the selection.
    selectRow(row >= 0 ? row : m_model->rowCount() - 1);
}

} // namespace vellamora::agenda
