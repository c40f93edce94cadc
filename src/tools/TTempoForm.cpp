/*
 * Builds the modal, frameless "Calcoli" dialog with two date pickers and two time pickers. Each
 * pair has a "Calcola!" button whose handler passes the picker values to tools::elapsedBetween and
 * writes every unit into its result label. The pickers are set to the clock's current date and
 * time on construction and again on every show. An event filter repaints the four pickers in the
 * look's focus colour while they have the focus and in white otherwise, and Return or Enter closes
 * the dialog as accepted.
 */
#include "tools/TTempoForm.h"

#include "common/NamedControl.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "tools/ElapsedTime.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

// Creates a named result label, stores it in the caller's member through the reference so the
// click handlers can reach it, starts it at "0" and makes the text selectable with the mouse so a
// result can be copied; it returns the label so it can go straight into addRow.
QLabel *resultLabel(QLabel *&member, const char *name, QWidget *parent)
{
    member = namedControl<QLabel>(parent, name);
    member->setText(QStringLiteral("0"));
    member->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return member;
}

// Sets the Base colour on the field and also on its direct QLineEdit children, so the inner text
// editor of a date or time picker shows the same colour.
void paintField(QWidget *field, const QColor &base)
{
    QList<QWidget *> parts { field };
    for (QLineEdit *edit : field->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        parts << edit;
    for (QWidget *w : parts) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, base);
        w->setPalette(palette);
    }
}

} // namespace

// The dialog is scaled by look.scale and has no system frame, so the title panel and the other
// panels stand in for dragging.
TTempoForm::TTempoForm(const Services &services, const TempoLook &look, QWidget *parent)
    : ScaledDialog(look.scale, parent, Qt::Dialog | Qt::FramelessWindowHint), m_services(services),
      m_look(look)
{
    setObjectName(QStringLiteral("TempoForm"));
    setWindowTitle(QStringLiteral("Calcoli"));
    setModal(true);
    setAutoFillBackground(true);
    // The frame colour is set as the Window role; autoFillBackground above makes the dialog
    // actually paint it.
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::Window, look.frame);
    setPalette(framePalette);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    addTitlePanel(*outer, QStringLiteral("Calcolo tempo trascorso"), PanelTitle, LabelTitle);
    QPalette title = LabelTitle->palette();
    title.setColor(QPalette::WindowText, look.titleText);
    LabelTitle->setPalette(title);

    NAMED(GroupBoxDate, QGroupBox, this);
    GroupBoxDate->setTitle(QStringLiteral("  Giorni tra 2 date  "));
    auto *dates = new QFormLayout(GroupBoxDate);
    NAMED(DateTimePicker1, QDateEdit, GroupBoxDate);
    NAMED(DateTimePicker2, QDateEdit, GroupBoxDate);
    for (QDateEdit *picker : { DateTimePicker1, DateTimePicker2 }) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Lowers the earliest date the pickers accept so that dates long in the past can be
        // entered.
        picker->setMinimumDate(QDate(100, 1, 1));
    }
    dates->addRow(QStringLiteral("Prima data:"), DateTimePicker1);
    dates->addRow(QStringLiteral("Seconda data:"), DateTimePicker2);
    dates->addRow(
        QString(), namedButton(SpeedButton1, "SpeedButton1", GroupBoxDate, QStringLiteral("Calcola!")));
    dates->addRow(QStringLiteral("Giorni trascorsi:"), resultLabel(lblDays, "lblDays", GroupBoxDate));
    dates->addRow(QStringLiteral("Anni trascorsi:"),
        resultLabel(Label_AnniTrascorsi, "Label_AnniTrascorsi", GroupBoxDate));
    outer->addWidget(GroupBoxDate);

    NAMED(GroupBoxTime, QGroupBox, this);
    GroupBoxTime->setTitle(QStringLiteral("  Tempo tra 2 orari  "));
    auto *times = new QFormLayout(GroupBoxTime);
    NAMED(DateTimePicker3, QTimeEdit, GroupBoxTime);
    NAMED(DateTimePicker4, QTimeEdit, GroupBoxTime);
    for (QTimeEdit *picker : { DateTimePicker3, DateTimePicker4 })
        picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    times->addRow(QStringLiteral("Primo orario:"), DateTimePicker3);
    times->addRow(QStringLiteral("Secondo orario:"), DateTimePicker4);
    times->addRow(
        QString(), namedButton(SpeedButton3, "SpeedButton3", GroupBoxTime, QStringLiteral("Calcola!")));
    times->addRow(QStringLiteral("in Ore:"), resultLabel(lblHours, "lblHours", GroupBoxTime));
    times->addRow(QStringLiteral("in Minuti:"), resultLabel(lblMinutes, "lblMinutes", GroupBoxTime));
    times->addRow(QStringLiteral("in Secondi:"), resultLabel(lblSeconds, "lblSeconds", GroupBoxTime));
    times->addRow(
        QStringLiteral("in Millisecondi:"), resultLabel(lblMilliseconds, "lblMilliseconds", GroupBoxTime));
    outer->addWidget(GroupBoxTime);

    NAMED(PanelButtons, QFrame, this);
    PanelButtons->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QHBoxLayout(PanelButtons);
    buttons->addWidget(namedButton(
        SpeedButtonSpiegazioneImpegno, "SpeedButtonSpiegazioneImpegno", PanelButtons, QStringLiteral("?")));
    SpeedButtonSpiegazioneImpegno->setToolTip(QStringLiteral("Suggerimento"));
    buttons->addStretch(1);
    buttons->addWidget(namedButton(SpeedButton2, "SpeedButton2", PanelButtons, QStringLiteral("Chiudi")));
    outer->addWidget(PanelButtons);

    // Every picker starts white, the same colour FocusOut restores, and is watched by this
    // dialog's eventFilter.
    for (QWidget *picker : std::initializer_list<QWidget *> {
             DateTimePicker1, DateTimePicker2, DateTimePicker3, DateTimePicker4 }) {
        picker->installEventFilter(this);
        paintField(picker, Qt::white);
    }
    // The panels and group boxes move the dialog, which is why eventFilter hands every object
    // other than a picker to ScaledDialog::eventFilter.
    dragByPanels({ PanelTitle, LabelTitle, PanelButtons, GroupBoxDate, GroupBoxTime });
    connect(SpeedButton1, &QToolButton::clicked, this, &TTempoForm::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TTempoForm::SpeedButton3Click);
    connect(SpeedButtonSpiegazioneImpegno, &QToolButton::clicked, this,
        &TTempoForm::SpeedButtonSpiegazioneImpegnoClick);
    // "Chiudi" closes the dialog by accepting it; nothing is returned to the caller.
    connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::accept);
    setMinimumWidth(300);

    // Today and now until the user picks others.
    const QDateTime now = m_services.clock.now();
    DateTimePicker1->setDate(now.date());
    DateTimePicker2->setDate(now.date());
    DateTimePicker3->setTime(now.time());
    DateTimePicker4->setTime(now.time());
}

// Resets all four pickers to the present moment each time the dialog is shown, so a reopened
// dialog never keeps earlier picks; the result labels keep their last values until the next
// calculation.
void TTempoForm::showEvent(QShowEvent *event)
{
    const QDateTime now = m_services.clock.now();
    DateTimePicker1->setDate(now.date());
    DateTimePicker2->setDate(now.date());
    DateTimePicker3->setTime(now.time());
    DateTimePicker4->setTime(now.time());
    ScaledDialog::showEvent(event);
}

// Days are second minus first, so 01/03/2024 then 01/03/2023 shows -366; years come from the
// earlier to the later date whatever the order.
void TTempoForm::SpeedButton1Click()
{
    const tools::DateSpan span = tools::elapsedBetween(DateTimePicker1->date(), DateTimePicker2->date());
    lblDays->setText(QString::number(span.days));
    Label_AnniTrascorsi->setText(QString::number(span.years));
}

// The order of the two times does not matter: 10:00:00 and 08:30:00 show 1, 90, 5400 and 5400000.
void TTempoForm::SpeedButton3Click()
{
    const tools::TimeSpan span = tools::elapsedBetween(DateTimePicker3->time(), DateTimePicker4->time());
    lblHours->setText(QString::number(span.hours));
    lblMinutes->setText(QString::number(span.minutes));
    lblSeconds->setText(QString::number(span.seconds));
    lblMilliseconds->setText(QString::number(span.milliseconds));
}

// Shows the explanatory text through the prompter as a plain message.
void TTempoForm::SpeedButtonSpiegazioneImpegnoClick()
{
    m_services.prompter.plain(QStringLiteral(
        "In questo modulo si può ottenere il calcolo del tempo trascorso tra 2 date o tra 2 orari."));
}

// Return or Enter closes the dialog as accepted instead of running a calculation; every other key
// goes to ScaledDialog.
void TTempoForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    ScaledDialog::keyPressEvent(event); // Esc closes
}

bool TTempoForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool picker = watched == DateTimePicker1 || watched == DateTimePicker2 || watched == DateTimePicker3
        || watched == DateTimePicker4;
    if (!picker)
        return ScaledDialog::eventFilter(watched, event); // the panels drag the dialog
    // Only focus changes repaint a picker: the focus colour on FocusIn and white on FocusOut.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        paintField(static_cast<QWidget *>(watched),
            event->type() == QEvent::FocusIn ? m_look.focus : QColor(Qt::white));
    // Returning false lets the picker still receive its focus and other events.
    return false;
}

} // namespace vellamora
