// The agenda page's side panel (Panel_LATO): month navigation, the side calendar with its
// highlights, zodiac sign, season and moon, the highlight lists and the suspended box
// ("Calendario"), and the section totals ("Inserimenti").
#include "agenda/SideCalendar.h"
#include "agenda/TodayPage.h"

#include "common/NamedControl.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::agenda {

namespace {

// The text the "?" button (SpeedButton9) shows.
const QString kHighlightHelp = QStringLiteral(
    "Queste impostazioni non vengono memorizzate. Se l'opzione \"Visualizza impegni sospesi\" è attiva, "
    "gli impegni sospesi vengono inclusi nella stampa del piano del giorno.");

// The four entries after each highlight list's first item, so both lists hold five items, indices
// 0 to 4, which highlightMode receives.
const char *const kKindItems[] = { "Giornalieri", "Annuali", "Mensili", "Settimanali" };

// The totals of "Inserimenti": the window's count panel writes them by name.
struct CountLabelRow
{
    // A pointer to member lets this one table create the labels, filter their events and find them
    // by letter.
    QLabel *TodayPage::*member;
    char letter;
    const char *name;
    const char *prefix;
};
// setCountLabelAction and countLabel look labels up by these letters; a letter missing here finds
// no label.
const CountLabelRow kCountLabels[] = {
    { &TodayPage::Label_Conteggio_Giornalieri, 'O', "Label_Conteggio_Giornalieri", "Giornalieri: " },
    { &TodayPage::Label_Conteggio_Annuali, 'Y', "Label_Conteggio_Annuali", "Annuali: " },
    { &TodayPage::Label_Conteggio_Mensili, 'M', "Label_Conteggio_Mensili", "Mensili: " },
    { &TodayPage::Label_Conteggio_Settimanali, 'W', "Label_Conteggio_Settimanali", "Settimanali: " },
    { &TodayPage::Label_Conteggio_Contatti, 'C', "Label_Conteggio_Contatti", "Contatti: " },
    { &TodayPage::Label_Conteggio_Note, 'N', "Label_Conteggio_Note", "Note: " },
    { &TodayPage::Label_Conteggio_Lista, 'L', "Label_Conteggio_Lista", "Lista: " },
    { &TodayPage::Label_Conteggio_Deposito, 'D', "Label_Conteggio_Deposito", "Deposito: " },
};

// An auto-raised tool button with its object name, tooltip and text.
QToolButton *sideButton(QWidget *parent, const char *name, const char *hint, const char *text)
{
    auto *b = namedControl<QToolButton>(parent, name);
    b->setToolTip(QString::fromUtf8(hint));
    b->setText(QString::fromUtf8(text));
    b->setAutoRaise(true);
    return b;
}

// Works on a copy because replace changes the string in place; "a\rb" becomes "a\nb".
QString displayedHint(const QString &hint)
{
    // The hints keep their carriage return; a tooltip breaks lines at a line feed.
    QString shown = hint;
    return shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

// Panel_LATO stacks month buttons, calendar, sign and season, the two tabs and the advance-notice
// button; it starts hidden and showSideCalendar shows it.
void TodayPage::buildSidePanel()
{
    NAMED(Panel_LATO, QFrame, this);
    Panel_LATO->setFrameShape(QFrame::StyledPanel);
    Panel_LATO->setFixedWidth(213);
    auto *column = new QVBoxLayout(Panel_LATO);
    column->setContentsMargins(5, 4, 5, 4);
    column->setSpacing(3);

    auto *months = new QHBoxLayout;
    SpeedButton_Mese_Precedente
        = sideButton(Panel_LATO, "SpeedButton_Mese_Precedente", "Mese precedente", "<<");
    SpeedButton_oggi_piccolo = sideButton(Panel_LATO, "SpeedButton_oggi_piccolo", "Oggi", "Oggi");
    SpeedButton_Mese_Successivo
        = sideButton(Panel_LATO, "SpeedButton_Mese_Successivo", "Mese successivo", ">>");
    months->addWidget(SpeedButton_Mese_Precedente);
    months->addStretch(1);
    months->addWidget(SpeedButton_oggi_piccolo);
    months->addStretch(1);
    months->addWidget(SpeedButton_Mese_Successivo);
    column->addLayout(months);

    NAMED(Calendario_Lato, SideCalendar, Panel_LATO);
    // With the panel 213 wide and 5-pixel margins on each side, 203 remain, so the 201-wide
    // calendar fits.
    Calendario_Lato->setFixedSize(201, 193);
    Calendario_Lato->setLocale(m_host.regional->locale);
    // The first selection is the host's today; followShownDate later moves it to the shown date.
    Calendario_Lato->setSelectedDate(m_host.today());
    column->addWidget(Calendario_Lato);

    // Zodiac sign and season on a black panel, the moon beside them.
    NAMED(Panel_SegnoStagione, QFrame, Panel_LATO);
    // Without auto-fill the black Window colour of the palette would not be painted.
    Panel_SegnoStagione->setAutoFillBackground(true);
    QPalette black = Panel_SegnoStagione->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel_SegnoStagione->setPalette(black);
    auto *signs = new QHBoxLayout(Panel_SegnoStagione);
    signs->setContentsMargins(2, 2, 2, 2);
    signs->setSpacing(2);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    NAMED(Label_Segno, QLabel, Panel_SegnoStagione);
    Label_Segno->setText(QStringLiteral(" Zodiaco"));
    NAMED(Label_Stagione, QLabel, Panel_SegnoStagione);
    Label_Stagione->setText(QStringLiteral(" Stagione"));
    // The white labels sit on the black panel, so its 2-pixel margins and spacing show as a black
    // frame.
    for (QLabel *label : { Label_Segno, Label_Stagione }) {
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
        texts->addWidget(label);
    }
    // Stretch 1 gives the texts the width the moon leaves.
    signs->addLayout(texts, 1);
    NAMED(Moon, MoonPicture, Panel_SegnoStagione);
    signs->addWidget(Moon);
    column->addWidget(Panel_SegnoStagione);

    NAMED(PageControl_TodayCalendarTab, QTabWidget, Panel_LATO);
    auto *calendarTab = new QWidget;
    calendarTab->setObjectName(QStringLiteral("TabSheet_Calendario"));
    buildCalendarTab(calendarTab);
    PageControl_TodayCalendarTab->addTab(calendarTab, QStringLiteral("Calendario"));
    auto *countTab = new QWidget;
    countTab->setObjectName(QStringLiteral("TabSheet_Inserimenti"));
    buildCountTab(countTab);
    PageControl_TodayCalendarTab->addTab(countTab, QStringLiteral("Inserimenti"));
    column->addWidget(PageControl_TodayCalendarTab);

    // Hidden from the start; mouse tracking is switched on so the button receives pointer moves
    // without a pressed button.
    SpeedButtonAnticipoHome = sideButton(
        Panel_LATO, "SpeedButtonAnticipoHome", "Controlla impegni importanti", "Impegni importanti");
    SpeedButtonAnticipoHome->setMouseTracking(true);
    SpeedButtonAnticipoHome->hide();
    column->addWidget(SpeedButtonAnticipoHome);
    column->addStretch(1);
    Panel_LATO->hide();
}

void TodayPage::buildCalendarTab(QWidget *tab)
{
    auto *grid = new QGridLayout(tab);
    grid->setContentsMargins(4, 4, 4, 4);
    // combo is a reference to the member pointer, so each call also sets ComboBoxNero or
    // ComboBoxEscludiNero.
    const auto list = [&](QComboBox *&combo, const char *name, const char *first, const char *hint) {
        combo = namedControl<QComboBox>(tab, name);
        combo->addItem(QString::fromUtf8(first));
        for (const char *item : kKindItems)
            combo->addItem(QString::fromUtf8(item));
        combo->setToolTip(QString::fromUtf8(hint));
    };
    list(ComboBoxNero, "ComboBoxNero", "Tutti",
        "Puoi decidere di evidenziare sul calendario soltanto una tipologia di impegni");
    list(ComboBoxEscludiNero, "ComboBoxEscludiNero", "Nessuno",
        "Puoi decidere di escludere una tipologia di impegni dalla visualizzazione sul calendario");
    grid->addWidget(new QLabel(QStringLiteral("Evidenzia"), tab), 0, 0);
    grid->addWidget(ComboBoxNero, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Escludi"), tab), 1, 0);
    grid->addWidget(ComboBoxEscludiNero, 1, 1);
    // The check box spans both columns of row 2; SpeedButton9 shares the right cell, aligned
    // right.
    NAMED(CheckBox_Visualizza_Sospesi, QCheckBox, tab);
    CheckBox_Visualizza_Sospesi->setText(QStringLiteral("Visualizza sospesi"));
    CheckBox_Visualizza_Sospesi->setToolTip(
        QStringLiteral("Permette di vedere tutti gli impegni per poter cambiarne lo stato"));
    grid->addWidget(CheckBox_Visualizza_Sospesi, 2, 0, 1, 2);
    SpeedButton9 = sideButton(tab, "SpeedButton9", "Suggerimento", "?");
    grid->addWidget(SpeedButton9, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
}

void TodayPage::buildCountTab(QWidget *tab)
{
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(1);
    // Creates the labels in table order and sets the header's label fields through the member
    // pointers; each shows only its prefix until the count panel writes it.
    for (const CountLabelRow &row : kCountLabels) {
        QLabel *label = namedControl<QLabel>(tab, row.name);
        label->setText(QString::fromLatin1(row.prefix));
        this->*(row.member) = label;
        column->addWidget(label);
    }
    column->addStretch(1);
}

// Must run after the date picker exists, since the calendar's font family is taken from it.
void TodayPage::connectSidePanel()
{
    // The picker exists now: the calendar takes its font name at 10 points.
    QFont font = Calendario_Lato->font();
    font.setFamily(DateTimePickerTODAY->font().family());
    font.setPointSize(10);
    Calendario_Lato->setFont(font);
    MarkLook marks;
    // A function rather than fixed colours, so the host's settings are read each time it is
    // called.
    marks.kindColours = [this] {
        std::array<QColor, 4> colours;
        const bool builtin = m_host.look.squareBuiltinColours && m_host.look.squareBuiltinColours();
        // Builtin colours are used when the host asks for them or gives no kindColour; each of the
        // four kinds fills the slot at its own index.
        for (const AppointmentKind kind : { AppointmentKind::OneShot, AppointmentKind::Yearly,
                 AppointmentKind::Monthly, AppointmentKind::Weekly })
            colours[size_t(kind)] = builtin || !m_host.look.kindColour
                ? AppointmentGridDelegate::builtinKindColour(kind)
                : m_host.look.kindColour(kind);
        return colours;
    };
    // With no squareFrame callback there is no black frame.
    marks.blackFrame = [this] { return m_host.look.squareFrame && m_host.look.squareFrame(); };
    Calendario_Lato->setMarkLook(std::move(marks));

    connect(SpeedButton_Mese_Precedente, &QToolButton::clicked, this,
        &TodayPage::SpeedButton_Mese_PrecedenteClick);
    connect(SpeedButton_Mese_Successivo, &QToolButton::clicked, this,
        &TodayPage::SpeedButton_Mese_SuccessivoClick);
    connect(SpeedButton_oggi_piccolo, &QToolButton::clicked, this, &TodayPage::SpeedButtonTodayClick);
    // activated is emitted only when the user chooses an item, so the resets done with
    // setCurrentIndex in the handlers do not fire them again.
    connect(ComboBoxNero, &QComboBox::activated, this, &TodayPage::ComboBoxNeroCloseUp);
    connect(ComboBoxEscludiNero, &QComboBox::activated, this, &TodayPage::ComboBoxEscludiNeroCloseUp);
    connect(SpeedButton9, &QToolButton::clicked, this, &TodayPage::SpeedButton9Click);
    connect(Calendario_Lato, &QCalendarWidget::clicked, this, &TodayPage::Calendario_LatoDateClick);
    // Presses on the count labels reach this page's event filter, where sidePanelEvent runs their
    // actions.
    for (const CountLabelRow &row : kCountLabels)
        (this->*(row.member))->installEventFilter(this);
    // daysView can be null; the view itself gets key events, its viewport mouse events, so both
    // are filtered.
    if (QAbstractItemView *days = Calendario_Lato->daysView()) {
        days->installEventFilter(this);
        days->viewport()->installEventFilter(this);
    }
}

// Returns true when the event is consumed and must not reach its target.
bool TodayPage::sidePanelEvent(QObject *watched, QEvent *event)
{
    QAbstractItemView *days = Calendario_Lato->daysView();
    if (days && watched == days->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        // Only a right press is turned into a day selection; every other press passes through
        // unchanged.
        if (press->button() != Qt::RightButton)
            return false;
        // The day under the pointer is selected first (a left click, which moves the agenda
        // there), then the agenda's add menu opens.
        auto *viewport = static_cast<QWidget *>(watched);
        const QPointF at = press->position();
        const QPointF global = press->globalPosition();
        // A left press and release at the same point make the calendar select the day as a real
        // click would, emitting clicked and moving the agenda; the release carries NoButton
        // because no button remains down.
        QMouseEvent leftDown(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, press->modifiers());
        QCoreApplication::sendEvent(viewport, &leftDown);
        QMouseEvent leftUp(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, press->modifiers());
        QCoreApplication::sendEvent(viewport, &leftUp);
        // In read-only mode the day is still selected, but no add menu opens.
        if (!(m_host.readOnly && m_host.readOnly()))
            PopupMenuToday->popup(global.toPoint());
        // Consuming the right press keeps the calendar from handling it itself.
        return true;
    }
    // On a double click a synthetic click first selects the day under the pointer, so selectedDate
    // is that day when the double-click handler reads it.
    if (days && watched == days->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The day under the pointer is selected first, as a click selects it.
        auto *dbl = static_cast<QMouseEvent *>(event);
        QMouseEvent down(QEvent::MouseButtonPress, dbl->position(), dbl->globalPosition(), Qt::LeftButton,
            Qt::LeftButton, dbl->modifiers());
        QCoreApplication::sendEvent(days->viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, dbl->position(), dbl->globalPosition(), Qt::LeftButton,
            Qt::NoButton, dbl->modifiers());
        QCoreApplication::sendEvent(days->viewport(), &up);
        Calendario_LatoDateDblClick(Calendario_Lato->selectedDate());
        return true;
    }
    // An arrow key release follows the selection the view has already moved; false lets the view
    // still handle the key.
    if (days && watched == days && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
            Calendario_LatoKeyUp(key);
        return false;
    }
    // A press on a count label runs its action when one is set; any letter with a stored entry,
    // even an empty one, consumes the press, while a label never given an action lets it through.
    if (event->type() == QEvent::MouseButtonPress) {
        for (const CountLabelRow &row : kCountLabels) {
            if (watched != this->*(row.member))
                continue;
            const auto action = m_countActions.find(QLatin1Char(row.letter));
            if (action != m_countActions.end() && action->second)
                action->second();
            return action != m_countActions.end();
        }
    }
    return false;
}

// ---------------------------------------------------------------- showing and following

void TodayPage::SpeedButtonClendarioLatoClick()
{
    // The button is down once clicked: the panel follows it.
    showSideCalendar(SpeedButtonClendarioLato->isChecked(), true);
}

// Showing first brings sign, season and calendar to the shown date. Without store a highlight pass
// is started; with store the window is raised, its layout redone and the choice saved.
void TodayPage::showSideCalendar(bool shown, bool store)
{
    if (shown) {
        updateSignAndSeason();
        followShownDate();
    }
    Panel_LATO->setVisible(shown);
    SpeedButtonClendarioLato->setChecked(shown);
    // The pass is started here only on the non-storing path; the mode tells the host whether it is
    // an exclusion pass.
    if (shown && !store && m_host.startHighlightPass)
        m_host.startHighlightPass(isExclusion(highlightMode()));
    if (!store)
        return;
    window()->raise();
    m_host.resizeSteps();
    if (m_host.storeSideCalendarShown)
        m_host.storeSideCalendarShown(shown);
}

bool TodayPage::sideCalendarShown() const
{
    // The button's checked state is the only record of whether the panel is shown.
    return SpeedButtonClendarioLato->isChecked();
}

void TodayPage::followShownDate()
{
    const QDate date = shownDate();
    // showDate runs only when the selection or the month or year on display differs, so an
    // unchanged date leaves the calendar alone; the moon is always set.
    if (Calendario_Lato->selectedDate() != date || Calendario_Lato->monthShown() != date.month()
        || Calendario_Lato->yearShown() != date.year())
        Calendario_Lato->showDate(date);
    Moon->setDate(date);
    if (sideCalendarShown())
        updateSignAndSeason();
}

void TodayPage::updateSignAndSeason()
{
    // Sign and season both come from the shown date, not from the calendar's selection.
    const DateSign sign = zodiacSign(shownDate());
    const DateSign time = season(shownDate());
    Label_Segno->setText(sign.label);
    Label_Segno->setToolTip(displayedHint(sign.hint));
    Label_Stagione->setText(time.label);
    Label_Stagione->setToolTip(displayedHint(time.hint));
}

// Setting the picker to the date it already holds would not change it and so would not refresh,
// hence the direct refresh in that case.
void TodayPage::goTo(const QDate &date)
{
    if (date == shownDate())
        m_host.refreshDayAgenda();
    else
        DateTimePickerTODAY->setDate(date); // the change refreshes
}

// Steps forward a day at a time until the month changes, landing on the first day of the next
// month: from the 15th of a 30-day month, 16 steps reach the 1st.
void TodayPage::SpeedButton_Mese_SuccessivoClick()
{
    QDate date = shownDate();
    const int month = date.month();
    while (date.month() == month)
        date = date.addDays(1);
    goTo(date);
}

// Steps back until the month changes, landing on the last day of the previous month: from the 3rd,
// 3 steps back.
void TodayPage::SpeedButton_Mese_PrecedenteClick()
{
    QDate date = shownDate();
    const int month = date.month();
    while (date.month() == month)
        date = date.addDays(-1);
    goTo(date);
}

// ---------------------------------------------------------------- the calendar

void TodayPage::Calendario_LatoDateClick(const QDate &date)
{
    // The moon takes shownDate rather than the clicked date, following wherever goTo left the
    // agenda.
    goTo(date);
    Moon->setDate(shownDate());
    // Calendario_LatoClick: the window's layout again.
    m_host.resizeSteps();
}

void TodayPage::Calendario_LatoDateDblClick(const QDate &date)
{
    goTo(date);
    Moon->setDate(shownDate());
    // In read-only mode a double click only moves the agenda.
    if (m_host.readOnly && m_host.readOnly())
        return;
    // The add menu's "Giornaliero": a new one-shot appointment on that day.
    addOfKind(AppointmentKind::OneShot);
}

// The key is not looked at: any arrow release moves the agenda to the calendar's selection.
void TodayPage::Calendario_LatoKeyUp(int key)
{
    Q_UNUSED(key);
    goTo(Calendario_Lato->selectedDate());
}

// ---------------------------------------------------------------- highlights

HighlightMode TodayPage::highlightMode() const
{
    // The mode comes from the current indices of both lists together.
    return agenda::highlightMode(ComboBoxNero->currentIndex(), ComboBoxEscludiNero->currentIndex());
}

// Choosing a highlight resets the exclusion to its first item, so only one list is active at a
// time, then refreshes.
void TodayPage::ComboBoxNeroCloseUp()
{
    ComboBoxEscludiNero->setCurrentIndex(0);
    m_host.refreshDayAgenda();
}

// The same rule the other way: an exclusion resets the highlight list.
void TodayPage::ComboBoxEscludiNeroCloseUp()
{
    ComboBoxNero->setCurrentIndex(0);
    m_host.refreshDayAgenda();
}

// Only the indices change; no refresh is run here.
void TodayPage::resetHighlightLists()
{
    ComboBoxNero->setCurrentIndex(0);
    ComboBoxEscludiNero->setCurrentIndex(0);
}

void TodayPage::SpeedButton9Click()
{
    m_host.prompter->information(kHighlightHelp);
}

// Reads the shown month's highlights for the current mode and the suspended box, then gives them
// to the calendar with a light colour.
void TodayPage::highlightPass(bool exclusionTimer)
{
    const HighlightMode mode = highlightMode();
    MonthHighlights lights;
    try {
        // On a StoreError lights keeps its default value, and that is what the calendar receives.
        lights = readMonthHighlights(
            *m_host.db, mode, shownDate(), *m_host.regional, CheckBox_Visualizza_Sospesi->isChecked());
    } catch (const StoreError &e) {
        // The calendar stays dark until the next refresh; the pass is not repeated.
        m_host.prompter->errorReport(e.text());
    }
    // The exclusion timer always uses section 4; otherwise the mode chooses the section.
    const int section = exclusionTimer ? 4 : highlightSection(mode);
    const colour::ColourValue value
        = m_host.sectionValue ? m_host.sectionValue(section) : colour::kBuiltinSections[size_t(section)];
    Calendario_Lato->setHighlights(std::move(lights), colour::toQColor(colour::calendarHighlight(value)));
}

// ---------------------------------------------------------------- Inserimenti

void TodayPage::setCountLabelAction(QChar letter, std::function<void()> action)
{
    // A letter with no label is ignored and nothing is stored.
    QLabel *label = countLabel(letter);
    if (!label)
        return;
    // A pointing hand while an action is set, the arrow once it is cleared.
    label->setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // An empty action is stored as well; its entry then makes presses on that label consumed.
    m_countActions[letter] = std::move(action);
}

QLabel *TodayPage::countLabel(QChar letter) const
{
    // A linear scan over the eight rows of the table.
    for (const CountLabelRow &row : kCountLabels) {
        if (QLatin1Char(row.letter) == letter)
            return this->*(row.member);
    }
    return nullptr;
}

} // namespace vellamora::agenda
