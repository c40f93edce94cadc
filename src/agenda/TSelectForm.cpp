/*
 * Builds a frameless, always-on-top calendar dialog and turns its clicks, key presses and year
 * edits into one chosen date. The constructor lays out a title label, a QCalendarWidget and a
 * button row. It connects the calendar's signals to CalendarioClick, which rewrites the "Usa"
 * button text through keepText, and to CalendarioDblClick. prepare must run before each showing:
 * it stores the mode letter, paints the panels, sets the date and clears the month-change flag.
 * Enter in the dialog or in the calendar's day table, "Usa", and a double click that did not just
 * turn the page all accept; "Chiudi" rejects.
 */
#include "agenda/TSelectForm.h"

#include "common/DatePicture.h"
#include "common/NamedControl.h"
#include "platform/Prompter.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::agenda {

namespace {

// Only one colour role changes: the rest of the widget's palette is copied and set back unchanged.
void paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

} // namespace

// Regional and Prompter are kept as references, so both must outlive the dialog.
TSelectForm::TSelectForm(const Regional &regional, Prompter &prompter, int scalePercent, QWidget *parent)
    : ScaledDialog(scalePercent, parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_regional(regional), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TSelectForm"));
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    NAMED(Panel_Contorno, QFrame, this);
    outer->addWidget(Panel_Contorno);
    auto *column = new QVBoxLayout(Panel_Contorno);
    column->setContentsMargins(0, 0, 0, 0);

    NAMED(Panel_TitoloForm, QLabel, Panel_Contorno);
    Panel_TitoloForm->setAlignment(Qt::AlignCenter);
    Panel_TitoloForm->setMinimumHeight(24);
    QFont bold = Panel_TitoloForm->font();
    bold.setBold(true);
    Panel_TitoloForm->setFont(bold);
    column->addWidget(Panel_TitoloForm);

    NAMED(Calendario, QCalendarWidget, Panel_Contorno);
    Calendario->setLocale(regional.locale);
    Calendario->setFirstDayOfWeek(Qt::Monday);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    column->addWidget(Calendario, 1);

    NAMED(Panel_Bottoni, QFrame, Panel_Contorno);
    auto *buttons = new QHBoxLayout(Panel_Bottoni);
    buttons->setContentsMargins(2, 2, 2, 2);
    NAMED(SpeedButtonHelp, QToolButton, Panel_Bottoni);
    SpeedButtonHelp->setText(QStringLiteral("?"));
    SpeedButtonHelp->setToolTip(QStringLiteral("Suggerimento"));
    NAMED(SpeedButtonKeep, QToolButton, Panel_Bottoni);
    SpeedButtonKeep->setToolTip(QStringLiteral("Usa"));
    SpeedButtonKeep->setMinimumWidth(150);
    NAMED(SpeedButton2, QToolButton, Panel_Bottoni);
    SpeedButton2->setText(QStringLiteral("Chiudi"));
    buttons->addWidget(SpeedButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButtonKeep);
    buttons->addWidget(SpeedButton2);
    column->addWidget(Panel_Bottoni);

    dragByPanels({ this, Panel_TitoloForm, Panel_Bottoni });
    connect(SpeedButtonKeep, &QToolButton::clicked, this, &TSelectForm::SpeedButtonKeepClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonHelp, &QToolButton::clicked, this, &TSelectForm::SpeedButtonHelpClick);
    connect(Calendario, &QCalendarWidget::clicked, this, &TSelectForm::CalendarioClick);
    // Both clicked and selectionChanged rewrite "Usa", so moving the selection with the arrow keys
    // updates the button text too.
    connect(Calendario, &QCalendarWidget::selectionChanged, this, &TSelectForm::CalendarioClick);
    connect(Calendario, &QCalendarWidget::activated, this, &TSelectForm::CalendarioDblClick);
    // Any page turn sets the flag that CalendarioDblClick reads, whether it comes from the arrows
    // or from a click on a day outside the shown month.
    connect(Calendario, &QCalendarWidget::currentPageChanged, this, [this] { m_monthChanged = true; });
    // The day table is found by the object name Qt gives it inside QCalendarWidget. If the lookup
    // fails, no filter is installed and Enter in the table stays with the calendar.
    if (auto *days = Calendario->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")))
        days->installEventFilter(this);
    // A year typed in the calendar's year field is the year of the chosen date, also when Enter
    // ("Usa") follows before any day is clicked.
    if (auto *year = Calendario->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit")))
        connect(year, &QSpinBox::editingFinished, this, [this, year] { yearTyped(year->value()); });
}

bool TSelectForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only Enter and Return pressed in the day table are taken here. They accept at once instead
    // of reaching the table as an activation.
    if (event->type() == QEvent::KeyPress && qobject_cast<QAbstractItemView *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SpeedButtonKeepClick();
            return true;
        }
    }
    return ScaledDialog::eventFilter(watched, event);
}

void TSelectForm::prepare(
    const QColor &panels, const QColor &titleText, const QString &title, QChar mode, const QDate &date)
{
    m_mode = mode;
    // The casts give the initializer list one element type, so the dialog and its button panel
    // share a loop.
    for (QWidget *w : { static_cast<QWidget *>(this), static_cast<QWidget *>(Panel_Bottoni) })
        paint(w, QPalette::Window, panels);
    paint(Panel_TitoloForm, QPalette::WindowText, titleText);
    Panel_TitoloForm->setText(title);
    QFont font = Calendario->font();
    font.setPointSize(10);
    Calendario->setFont(font);
    // The calendar's title: the panels' colour under the tab font colour.
    if (auto *bar = Calendario->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette p = bar->palette();
        p.setColor(QPalette::Highlight, panels);
        p.setColor(QPalette::HighlightedText, titleText);
        p.setColor(QPalette::ButtonText, titleText);
        p.setColor(QPalette::WindowText, titleText);
        bar->setPalette(p);
    }
    // Setting the date and the page may themselves turn the page and set m_monthChanged. The flag
    // is cleared only after both, so the first real double click is not ignored.
    Calendario->setSelectedDate(date);
    Calendario->setCurrentPage(date.year(), date.month());
    m_monthChanged = false;
    // Called directly because selectionChanged does not fire when the date is unchanged, yet a new
    // mode still needs a new "Usa" text.
    CalendarioClick();
}

QDate TSelectForm::date() const
{
    return Calendario->selectedDate();
}

QString TSelectForm::keepText(const QDate &date) const
{
    // Any letter other than 'A', 'M' or 'S' gives the full date, 'G' included. With 'M', for
    // example, only the two-digit day is shown.
    const char *picture = m_mode == QLatin1Char('A') ? "d mmmm"
        : m_mode == QLatin1Char('M')                 ? "dd"
        : m_mode == QLatin1Char('S')                 ? "dddd"
                                                     : "d mmmm yyyy";
    return formatDatePicture(date, QString::fromLatin1(picture), m_regional);
}

void TSelectForm::yearTyped(int year)
{
    const QDate chosen = date();
    // Nothing to do when no date is selected or the typed year is the current one.
    if (!chosen.isValid() || year == chosen.year())
        return;
    // 29 February of a common year is its 28 February.
    const QDate first(year, chosen.month(), 1);
    // The first of the month is built only to read its length. If QDate rejects the typed year,
    // the selection is left alone.
    if (!first.isValid())
        return;
    // Example: 29 February 2024 with 2023 typed gives first = 1 February 2023, 28 days, so min(29,
    // 28) = 28 and the selection becomes 28 February 2023.
    Calendario->setSelectedDate(QDate(year, chosen.month(), std::min(chosen.day(), first.daysInMonth())));
    CalendarioClick();
}

void TSelectForm::CalendarioClick()
{
    SpeedButtonKeep->setText(keepText(date()));
}

void TSelectForm::CalendarioDblClick()
{
    // The double click that brought a day of another month into view only turns the page.
    if (m_monthChanged) {
        m_monthChanged = false;
        return;
    }
    SpeedButtonKeepClick();
}

void TSelectForm::SpeedButtonKeepClick()
{
    accept();
}

void TSelectForm::SpeedButtonHelpClick()
{
    m_prompter.information(QStringLiteral(
        "In questa finestra puoi selezionare in un colpo solo il giorno e la data d'inizio dell'impegno."));
}

void TSelectForm::keyPressEvent(QKeyEvent *event)
{
    // Enter accepts even when the focus is on a button, so "Usa" is the default choice.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SpeedButtonKeepClick();
        return;
    }
    ScaledDialog::keyPressEvent(event); // Esc closes without a choice
}

} // namespace vellamora::agenda
