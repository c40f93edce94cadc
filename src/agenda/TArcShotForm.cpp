/*
 * A modal, frameless dialog that moves one-shot appointments over a date range into the archive
 * ("Deposita") and back ("Preleva"), or brings back every archived one ("Preleva tutti"). The
 * constructor first builds the widgets, then colours them, fills the two date pickers and reads
 * the counts. Each move button passes its store call to runMove. If the call succeeds, runMove
 * refreshes the list page the dialog was opened over and then re-reads the counts that enable the
 * buttons. An event filter on the two pickers repaints their field while it has focus.
 */
#include "agenda/TArcShotForm.h"

#include "agenda/AppointmentListPage.h"
#include "agenda/Archive.h"
#include "common/NamedControl.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/Database.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::agenda {

namespace {

// This hint is shown in the read-only memo at the top of the body.
const QString kHint = QStringLiteral(
    "Migliora le mie prestazioni diminuendo il mio carico di lavoro! Seleziona un arco di tempo tramite i 2 "
    "calendari sottostanti e poi clicca su \"Deposita\" per trasferire i giornalieri compresi nell'arco di "
    "tempo nel deposito, oppure clicca su \"Preleva\" per riportare i giornalieri del periodo selezionato "
    "nuovamente tra gli impegni che devo gestire.");

// The section colour of "In uso" while the theme asks for the built-in colours ($00A6A6D2).
const QColor kBuiltinShotColour(0xD2, 0xA6, 0xA6);

// The default, invalid text colour leaves the widget's text colour as it was. Turning on auto-fill
// is what makes the Window colour actually paint the background of frames and labels.
void paint(QWidget *w, const QColor &background, const QColor &text = {})
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// The date edit's inner line edit has its own palette, so it needs the same Base colour as the
// picker. Without it, the typed area would keep its old colour.
void paintField(QDateEdit *picker, const QColor &base)
{
    QList<QWidget *> parts { picker };
    for (QLineEdit *edit : picker->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        parts << edit;
    for (QWidget *w : parts) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, base);
        w->setPalette(palette);
    }
}

// Fills the member pointer through the reference and also returns it, so a widget can be created
// inside an addWidget call and still be reached through its member later.
QLabel *label(QLabel *&member, const char *name, QWidget *parent, const QString &text)
{
    member = namedControl<QLabel>(parent, name);
    member->setText(text);
    return member;
}

QPushButton *pushButton(QPushButton *&member, const char *name, QWidget *parent, const QString &text)
{
    member = namedControl<QPushButton>(parent, name);
    member->setText(text);
    return member;
}

} // namespace

// The order matters: build creates every widget the later steps touch, and refreshCounts runs last
// because it enables the buttons.
TArcShotForm::TArcShotForm(const Services &services, const ArcShotContext &context, QWidget *parent)
    : ScaledDialog(context.scale, parent, Qt::Dialog | Qt::FramelessWindowHint), m_services(services),
      m_context(context)
{
    setObjectName(QStringLiteral("ArcShotForm"));
    setWindowTitle(QStringLiteral("Deposito impegni giornalieri"));
    setModal(true);
    build();
    paintColours();
    MemoSuggerimento->setPlainText(kHint);
    setStartDates();
    refreshCounts();
}

void TArcShotForm::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    NAMED(Panel_TitoloForm, QFrame, this);
    auto *title = new QHBoxLayout(Panel_TitoloForm);
    title->setContentsMargins(8, 4, 4, 4);
    label(LabelTitolo, "LabelTitolo", Panel_TitoloForm, QStringLiteral("Deposito impegni giornalieri"));
    QFont bold = LabelTitolo->font();
    bold.setBold(true);
    LabelTitolo->setFont(bold);
    title->addWidget(LabelTitolo, 1);
    title->addWidget(namedButton(SpeedButtonSpiegazioneImpegno, "SpeedButtonSpiegazioneImpegno",
        Panel_TitoloForm, QStringLiteral("?"), QStringLiteral("Suggerimento")));
    outer->addWidget(Panel_TitoloForm);

    auto *body = new QWidget(this);
    body->setAutoFillBackground(true);
    auto *bodyBox = new QVBoxLayout(body);
    NAMED(MemoSuggerimento, QPlainTextEdit, body);
    MemoSuggerimento->setReadOnly(true);
    MemoSuggerimento->setFixedHeight(112);
    bodyBox->addWidget(MemoSuggerimento);

    // The first row holds the in-use label and count, the second the archived ones, and the third
    // the total across both columns. Zero horizontal spacing lets the two coloured labels of the
    // first row meet with no gap. The stretch on column 1 gives the counts the spare width.
    auto *counts = new QGridLayout;
    counts->addWidget(
        label(LabelTitoloGiornalieri, "LabelTitoloGiornalieri", body, QStringLiteral("In uso")), 0, 0);
    counts->addWidget(label(Label_giornalieri, "Label_giornalieri", body, QStringLiteral("0")), 0, 1);
    counts->addWidget(label(Label4, "Label4", body, QStringLiteral("Depositati")), 1, 0);
    counts->addWidget(label(Label_Archiviati, "Label_Archiviati", body, QStringLiteral("0")), 1, 1);
    counts->addWidget(label(Label_Totale, "Label_Totale", body, QStringLiteral("Totale: 0")), 2, 0, 1, 2);
    for (QLabel *l : { LabelTitoloGiornalieri, Label_giornalieri, Label4, Label_Archiviati })
        l->setContentsMargins(6, 2, 6, 2);
    for (QLabel *l : { Label_giornalieri, Label_Archiviati })
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counts->setHorizontalSpacing(0);
    counts->setColumnStretch(1, 1);
    bodyBox->addLayout(counts);

    NAMED(GroupBox1, QGroupBox, body);
    GroupBox1->setTitle(QStringLiteral("  Periodo da movimentare  "));
    auto *period = new QHBoxLayout(GroupBox1);
    period->addWidget(label(Label5, "Label5", GroupBox1, QStringLiteral("Dal")));
    NAMED(DateTimePicker1, QDateEdit, GroupBox1);
    period->addWidget(DateTimePicker1, 1);
    period->addWidget(label(Label6, "Label6", GroupBox1, QStringLiteral("al")));
    NAMED(DateTimePicker2, QDateEdit, GroupBox1);
    period->addWidget(DateTimePicker2, 1);
    for (QDateEdit *picker : { DateTimePicker1, DateTimePicker2 }) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // This minimum lets the pickers reach dates earlier than QDateEdit's default minimum.
        picker->setMinimumDate(QDate(100, 1, 1));
        // The filter is installed here because eventFilter recolours the picker's field on focus
        // changes. White is the colour used while the picker is not focused.
        picker->installEventFilter(this);
        paintField(picker, Qt::white);
    }
    bodyBox->addWidget(GroupBox1);

    auto *moves = new QHBoxLayout;
    moves->addWidget(pushButton(Btn_Deposita, "Btn_Deposita", body, QStringLiteral("Deposita")));
    moves->addWidget(pushButton(Btn_Preleva, "Btn_Preleva", body, QStringLiteral("Preleva")));
    moves->addWidget(
        pushButton(Btn_Preleva_Tutti, "Btn_Preleva_Tutti", body, QStringLiteral("Preleva tutti")));
    for (QPushButton *b : { Btn_Deposita, Btn_Preleva, Btn_Preleva_Tutti })
        b->setAutoDefault(false);
    bodyBox->addLayout(moves);
    outer->addWidget(body, 1);

    NAMED(Panel_Bottoni, QFrame, this);
    auto *buttons = new QHBoxLayout(Panel_Bottoni);
    buttons->addStretch(1);
    buttons->addWidget(namedButton(SpeedButton2, "SpeedButton2", Panel_Bottoni, QStringLiteral("Chiudi")));
    outer->addWidget(Panel_Bottoni);

    dragByPanels({ Panel_TitoloForm, LabelTitolo, Panel_Bottoni });
    connect(Btn_Deposita, &QPushButton::clicked, this, &TArcShotForm::Btn_DepositaClick);
    connect(Btn_Preleva, &QPushButton::clicked, this, &TArcShotForm::Btn_PrelevaClick);
    connect(Btn_Preleva_Tutti, &QPushButton::clicked, this, &TArcShotForm::Btn_Preleva_TuttiClick);
    connect(SpeedButtonSpiegazioneImpegno, &QToolButton::clicked, this,
        &TArcShotForm::SpeedButtonSpiegazioneImpegnoClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::accept);
    setMinimumWidth(360);
}

void TArcShotForm::paintColours()
{
    // The border, the title and the button panel in the page colour; the title text in
    // the tab font colour.
    paint(this, m_context.pageColour);
    paint(Panel_TitoloForm, m_context.pageColour, m_context.tabFontColour);
    paint(LabelTitolo, m_context.pageColour, m_context.tabFontColour);
    paint(Panel_Bottoni, m_context.pageColour);
    QWidget *body = MemoSuggerimento->parentWidget();
    QPalette bodyPalette = body->palette();
    // The body takes the button colour, so only the border, the title and the button panel carry
    // the page colour.
    bodyPalette.setColor(QPalette::Window, palette().color(QPalette::Button));
    body->setPalette(bodyPalette);
    // With the built-in colours, the "In uso" pair uses the fixed colour with black text.
    // Otherwise it uses the section colour with the tab font colour.
    const QColor inUse = m_context.builtinSquareColours ? kBuiltinShotColour : m_context.shotColour;
    const QColor inUseText = m_context.builtinSquareColours ? QColor(Qt::black) : m_context.tabFontColour;
    paint(LabelTitoloGiornalieri, inUse, inUseText);
    paint(Label_giornalieri, inUse, inUseText);
}

void TArcShotForm::setStartDates()
{
    const AppointmentListPage *page = m_context.shotPage;
    // When the list page is filtering by period, its range is reused, so moving the shown period
    // takes no new input.
    if (page && page->periodBox && page->periodBox->isChecked()) {
        DateTimePicker1->setDate(page->periodFrom->date());
        DateTimePicker2->setDate(page->periodTo->date());
        return;
    }
    const QDate today = m_services.clock.today();
    DateTimePicker2->setDate(today);
    QDate oldest;
    try {
        oldest = oldestOneShot(*m_context.db);
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.message());
    }
    // An invalid date, as left after a reported store error, falls back to today. The range is
    // then today to today.
    DateTimePicker1->setDate(oldest.isValid() ? oldest : today);
}

void TArcShotForm::refreshCounts()
{
    ArchiveCounts counts;
    try {
        // After a reported store error, the counts keep their default-constructed values, and the
        // labels and buttons follow them.
        counts = archiveCounts(*m_context.db);
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.message());
    }
    Label_Archiviati->setText(QString::number(counts.archived));
    // Withdrawal is offered only when something is archived, and deposit only when something is in
    // use.
    Btn_Preleva->setEnabled(counts.archived > 0);
    Btn_Preleva_Tutti->setEnabled(counts.archived > 0);
    Label_giornalieri->setText(QString::number(counts.inUse));
    Btn_Deposita->setEnabled(counts.inUse > 0);
    Label_Totale->setText(QStringLiteral("Totale: ") + QString::number(counts.total()));
}

Period TArcShotForm::period() const
{
    return Period::between(DateTimePicker1->date(), DateTimePicker2->date());
}

void TArcShotForm::runMove(const std::function<int()> &move)
{
    try {
        // The number the move returns is not read. Only the refreshed counts show the result.
        move();
    } catch (const StoreError &e) {
        // Nothing moved (one transaction); the dialog stays open.
        m_services.prompter.errorReport(e.message());
        // Returning here skips the page and count refresh, because nothing changed.
        return;
    }
    if (AppointmentListPage *page = m_context.shotPage) {
        try {
            page->refresh();
        } catch (const StoreError &e) {
            m_services.prompter.errorReport(e.message());
        }
        // The columns are fitted again even when the page refresh failed.
        page->fitColumns();
    }
    refreshCounts();
}

void TArcShotForm::Btn_DepositaClick()
{
    // The period is read from the pickers when the button is clicked, not when the lambda is
    // created.
    runMove([this] { return depositPeriod(*m_context.db, period()); });
}

void TArcShotForm::Btn_PrelevaClick()
{
    runMove([this] { return withdrawPeriod(*m_context.db, period()); });
}

void TArcShotForm::Btn_Preleva_TuttiClick()
{
    // This moves every archived row and ignores the pickers.
    runMove([this] { return withdrawAll(*m_context.db); });
}

void TArcShotForm::SpeedButtonSpiegazioneImpegnoClick()
{
    m_services.prompter.plain(QStringLiteral(
        "Questo modulo permette di velocizzare il programma archiviando alcuni impegni giornalieri."));
}

void TArcShotForm::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter close the dialog the same way "Chiudi" does, and no move is run.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    ScaledDialog::keyPressEvent(event); // Esc closes
}

bool TArcShotForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two date pickers are handled here. Every other event goes to the base class.
    if (watched != DateTimePicker1 && watched != DateTimePicker2)
        return ScaledDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        paintField(static_cast<QDateEdit *>(watched),
            event->type() == QEvent::FocusIn ? m_context.pageColour : QColor(Qt::white));
    // Returning false lets the picker still receive the focus event itself. The recolouring only
    // comes in addition to it: the page colour while focused, white after.
    return false;
}

} // namespace vellamora::agenda
