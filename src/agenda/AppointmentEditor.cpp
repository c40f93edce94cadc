/*
 * A frameless, stay-on-top dialog that adds or modifies one appointment of a given kind. The kind
 * selects the object names, texts and extra check boxes. The constructor builds the body as page 0
 * of a stack whose page 1 is an enlarged notes box, then the buttons, the connections and the
 * colours, and then fills the fields from the row or clears them for a new entry. m_start, set
 * only through setStartDate, drives the date label, the lowest allowed expiry date and the
 * year-count label. save collects input(), checks the times, then inserts or updates through the
 * context database and calls the saved callback; the button that was pressed decides whether the
 * dialog stays open.
 */
#include "agenda/AppointmentEditor.h"
#include "common/NamedControl.h"

#include "agenda/TSelectForm.h"
#include "common/DatePicture.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::agenda {

namespace {

struct KindTexts
{
    // These are the object names of the add and modify dialogs, the kind word in the title, the
    // date label's object name and row caption, the every-other box's object name and text, and
    // the calendar title and mode passed to TSelectForm::prepare.
    const char *addForm, *modForm, *word, *dateLabel, *dateCaption, *everyOther, *everyOtherText;
    const char *calendarTitle;
    char calendarMode;
    const char *purpose; // the first part of the help text
};

const KindTexts &textsOf(AppointmentKind kind)
{
    // Static, so the returned reference stays valid. The one-shot entry has no every-other box;
    // buildBody creates that box only for the other kinds.
    static const KindTexts shot { "TAggShotForm", "TModShotForm", "giornaliero", "Label_datefull", "Data",
        nullptr, nullptr, "Scegli la data", 'G',
        "Qui inserisci un impegno giornaliero, cioè un appuntamento occasionale legato a una data.\r\n"
        "Esempi: un incontro di lavoro, un caffè con gli amici, una festa." };
    static const KindTexts year { "TAggYearForm", "TModYearForm", "annuale", "Label_date", "Data",
        "CheckBox_Biannuale", "Biennale", "Scegli il giorno e il mese", 'A',
        "Qui inserisci una ricorrenza annuale, che torna ogni anno nello stesso giorno.\r\n"
        "Esempi: compleanni, onomastici, anniversari, giorni di ferie." };
    static const KindTexts month { "TAggMeseForm", "TModMeseForm", "mensile", "Label_DayMonth", "Giorno",
        "CheckBox_Bimestrale", "Bimestrale", "Scegli il giorno del mese", 'M',
        "Qui inserisci una scadenza mensile, che torna ogni mese nello stesso giorno.\r\n"
        "Esempi: bollette e affitti da pagare." };
    static const KindTexts week { "TAggWeekForm", "TModWeekForm", "settimanale", "Label_dayweek", "Giorno",
        "CheckBox_Bisettimanale", "Bisettimanale", "Scegli il giorno della settimana", 'S',
        "Qui inserisci un impegno settimanale, che torna ogni settimana nello stesso giorno.\r\n"
        "Esempi: lezioni, sport." };
    return pickByKind(kind, shot, year, month, week);
}

void paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// Unlike paint, this sets only the Active and Inactive groups and leaves the Disabled colours
// untouched.
void paintEnabledText(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    w->setPalette(p);
}

} // namespace

QString AppointmentEditor::helpText(AppointmentKind kind)
{
    // The help text is a heading, the purpose of the kind, then the attachment hints.
    return QStringLiteral("DESCRIZIONE:\r\n") + QString::fromUtf8(textsOf(kind).purpose) + attachmentHints();
}

QString AppointmentEditor::attachmentHints()
{
    return QStringLiteral(
        "\r\n\r\nALLEGATI:\r\n"
        "1) Se il programma è installato in rete, aggiungi gli allegati attraverso il percorso di "
        "rete (ad esempio \\\\server\\documenti\\contratto.pdf), così tutti li possono aprire.\r\n"
        "2) Per allegare una e-mail scrivi \"mailto:\" seguito dagli indirizzi, separati da \",\" "
        "o \";\" e mai da spazi (ad esempio mailto:mario.rossi@esempio.it;anna@esempio.it).\r\n"
        "3) Per allegare un sito web scrivi \"http://\" seguito dall'indirizzo (ad esempio "
        "http://www.esempio.it).");
}

namespace {

// Shows a chooser with the dialog moved out of sight by `away`.
std::optional<QString> chooseAway(
    QWidget &dialog, const QPoint &away, const std::function<std::optional<QString>()> &choose)
{
    // The stored position is restored after the chooser returns, whether or not anything was
    // chosen.
    const QPoint home = dialog.pos();
    dialog.move(home + away);
    std::optional<QString> chosen = choose();
    dialog.move(home);
    return chosen;
}

} // namespace

void attachFile(QWidget &dialog, FileChooser &files, QLineEdit &box, const QString &fallback)
{
    const QString start = attachmentFileStart(box.text(), fallback);
    const auto chosen = chooseAway(dialog, QPoint(-7000, 0), [&] {
        return files.openFile(QStringLiteral("Allega file"), start, QStringLiteral("Tutti i file (*)"));
    });
    // A cancelled chooser leaves the box as it was; a chosen path is written with native
    // separators.
    if (chosen)
        box.setText(QDir::toNativeSeparators(*chosen));
}

void attachFolder(QWidget &dialog, FileChooser &files, QLineEdit &box, const QString &fallback)
{
    const QString start = attachmentFolderStart(box.text(), fallback);
    const auto chosen = chooseAway(
        dialog, QPoint(0, -7000), [&] { return files.folder(QStringLiteral("Allega cartella"), start); });
    if (chosen)
        box.setText(QDir::toNativeSeparators(*chosen));
}

void attachmentChanged(QLineEdit &box, QToolButton &clear, const QString &programFolder)
{
    const QString stored = storedAttachment(box.text(), programFolder);
    // Writing the stored form raises textChanged again. The tooltip and clear-button update is
    // left to that re-entered call, which finds the text already in stored form.
    if (stored != box.text()) {
        box.setText(stored); // comes back here with the stored text
        return;
    }
    box.setToolTip(stored);
    clear.setEnabled(!stored.isEmpty());
}

AppointmentEditor::AppointmentEditor(
    AppointmentKind kind, EditorContext context, std::optional<Appointment> row, QWidget *parent)
    : ScaledDialog(
        context.scalePercent, parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_kind(kind), m_context(std::move(context)), m_row(std::move(row))
{
    // Order matters: buildBody must create the fields before setStartDate, clearFields and showRow
    // touch them, and connectHandlers needs both the body and the buttons.
    const KindTexts &t = textsOf(kind);
    // The dialog is in add mode exactly when no row is given.
    const bool add = !m_row;
    setObjectName(QString::fromLatin1(add ? t.addForm : t.modForm));
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    addTitleLabel(*layout,
        (add ? QStringLiteral("Nuovo impegno ") : QStringLiteral("Modifica impegno "))
            + QString::fromUtf8(t.word),
        Panel_TitoloForm);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildBody());
    NAMED(Memo_BIG, QPlainTextEdit, m_pages);
    m_pages->addWidget(Memo_BIG);
    layout->addWidget(m_pages, 1);
    buildButtons();
    layout->addWidget(Panel_Bottoni);
    connectHandlers();
    applyColours();
    dragByPanels({ this, Panel_TitoloForm, Panel_Bottoni });

    if (add) {
        setStartDate(m_context.shownDate);
        DateTimePicker_scadenza->setDate(m_start);
        // clearFields may prefill from the active contact; a linked contact then overwrites the
        // description and the search text.
        clearFields();
        if (m_context.linkedContact) {
            Edit_id->setText(QStringLiteral("Compleanno di ") + m_context.contactName);
            Edit_Ricerca->setText(m_context.contactName);
            if (!m_context.contactEmail.isEmpty())
                Edit_Allegato->setText(QStringLiteral("mailto:") + m_context.contactEmail);
            // CheckBox_Conteggio exists only for the yearly kind, so this path requires a yearly
            // dialog.
            CheckBox_Conteggio->setChecked(true);
            // With Add hidden, a linked-contact dialog can only insert and close.
            SpeedButtonAdd->hide();
        }
    } else {
        showRow(*m_row);
    }
    // Sets the enabled states from the check boxes just filled in.
    optionsChanged();
    yearCountLabel();
}

QWidget *AppointmentEditor::buildBody()
{
    const KindTexts &t = textsOf(m_kind);
    auto *body = new QFrame(this);
    body->setObjectName(QStringLiteral("Panel_Corpo"));
    body->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(body);

    auto *date = new QHBoxLayout;
    dateLabel = namedControl<QLabel>(body, t.dateLabel);
    dateLabel->setCursor(Qt::PointingHandCursor);
    QFont dateFont = dateLabel->font();
    dateFont.setBold(true);
    dateLabel->setFont(dateFont);
    NAMED(SpeedButtonShowCalendar, QToolButton, body);
    SpeedButtonShowCalendar->setText(QStringLiteral("..."));
    SpeedButtonShowCalendar->setToolTip(QStringLiteral("Mostra calendario"));
    date->addWidget(dateLabel, 1);
    date->addWidget(SpeedButtonShowCalendar);
    form->addRow(QString::fromLatin1(t.dateCaption), date);

    // Two digits, the time separator, two digits; blanks show as blanks, so an untouched
    // field reads as the blank time.
    const QString timeMask
        = QStringLiteral("00") + m_context.regional->timeSeparator + QStringLiteral("00; ");
    auto *times = new QHBoxLayout;
    NAMED(MaskEdit_Hour, QLineEdit, body);
    NAMED(MaskEdit_hour2, QLineEdit, body);
    for (QLineEdit *e : { MaskEdit_Hour, MaskEdit_hour2 }) {
        e->setInputMask(timeMask);
        e->setMaximumWidth(60);
    }
    NAMED(SpeedButton4, QToolButton, body);
    SpeedButton4->setText(QStringLiteral("0"));
    SpeedButton4->setToolTip(QStringLiteral("Senza orario"));
    times->addWidget(MaskEdit_Hour);
    times->addWidget(new QLabel(QStringLiteral("Alle"), body));
    times->addWidget(MaskEdit_hour2);
    times->addWidget(SpeedButton4);
    times->addStretch(1);
    form->addRow(QStringLiteral("Dalle"), times);

    NAMED(Edit_id, QLineEdit, body);
    Edit_id->setMaxLength(255);
    auto *idCaption = new QLabel(QStringLiteral("Descrizione"), body);
    idCaption->setFont(dateFont);
    form->addRow(idCaption, Edit_id);
    NAMED(Memo, QPlainTextEdit, body);
    Memo->setMinimumHeight(70);
    form->addRow(QStringLiteral("Note"), Memo);

    NAMED(CheckBox_scadenza, QCheckBox, body);
    CheckBox_scadenza->setText(QStringLiteral("Scadenza"));
    NAMED(DateTimePicker_scadenza, QDateEdit, body);
    DateTimePicker_scadenza->setCalendarPopup(true);
    DateTimePicker_scadenza->setLocale(m_context.regional->locale);
    DateTimePicker_scadenza->setEnabled(false);
    auto *expiry = new QHBoxLayout;
    expiry->addWidget(CheckBox_scadenza);
    expiry->addWidget(DateTimePicker_scadenza);
    expiry->addStretch(1);
    form->addRow(expiry);
    // One-shot dialogs get the auto-delete and nag boxes. The other kinds get the every-other box,
    // and only the yearly kind also gets the year-count box and its label.
    if (m_kind == AppointmentKind::OneShot) {
        NAMED(CheckBox_DeleteAfter, QCheckBox, body);
        CheckBox_DeleteAfter->setText(QStringLiteral("Elimina automaticamente dopo questa data"));
        NAMED(CheckBox_Torment, QCheckBox, body);
        CheckBox_Torment->setText(QStringLiteral("Tormentami tutti i giorni!"));
        form->addRow(CheckBox_DeleteAfter);
        form->addRow(CheckBox_Torment);
    } else {
        if (m_kind == AppointmentKind::Yearly) {
            NAMED(CheckBox_Conteggio, QCheckBox, body);
            NAMED(Label_Conteggio, QLabel, body);
            auto *count = new QHBoxLayout;
            count->addWidget(CheckBox_Conteggio);
            count->addWidget(Label_Conteggio, 1);
            form->addRow(count);
        }
        everyOther = namedControl<QCheckBox>(body, t.everyOther);
        everyOther->setText(QString::fromLatin1(t.everyOtherText));
        form->addRow(everyOther);
    }
    NAMED(CheckBox_Anticipo, QCheckBox, body);
    // The caption repeats the configured day count, and the box can be ticked only when the
    // advance-notice option is on.
    CheckBox_Anticipo->setText(QStringLiteral("Ricorda con ") + QString::number(m_context.advanceNoticeDays)
        + (m_context.advanceNoticeDays == 1 ? QStringLiteral(" giorno di anticipo")
                                            : QStringLiteral(" giorni di anticipo")));
    CheckBox_Anticipo->setEnabled(m_context.advanceNoticeOn);
    NAMED(CheckBox_Sospeso, QCheckBox, body);
    CheckBox_Sospeso->setText(QStringLiteral("Sospendi segnalazione impegno"));
    form->addRow(CheckBox_Anticipo);
    form->addRow(CheckBox_Sospeso);

    // Creates a named button in the body, stores it in the given member and returns it for the
    // layout.
    auto tool = [body](QToolButton *&member, const char *name, const char *text, const char *hint) {
        member = namedControl<QToolButton>(body, name);
        member->setText(QString::fromUtf8(text));
        member->setToolTip(QString::fromUtf8(hint));
        return member;
    };
    NAMED(Edit_Ricerca, QLineEdit, body);
    Edit_Ricerca->setMaxLength(50);
    auto *search = new QHBoxLayout;
    search->addWidget(Edit_Ricerca, 1);
    search->addWidget(tool(SpeedButtonClearRicerca, "SpeedButtonClearRicerca", "x", "Nessun allegato"));
    form->addRow(
        new QLabel(QStringLiteral("Allega la ricerca di un contatto, di una società o di un gruppo"), body));
    form->addRow(search);
    NAMED(Edit_Allegato, QLineEdit, body);
    Edit_Allegato->setMaxLength(255);
    auto *attachment = new QHBoxLayout;
    attachment->addWidget(Edit_Allegato, 1);
    attachment->addWidget(tool(SpeedButtonAllegaFile, "SpeedButtonAllegaFile", "File", "Allega un file"));
    attachment->addWidget(
        tool(SpeedButtonAllegaCartella, "SpeedButtonAllegaCartella", "Cartella", "Allega una cartella"));
    attachment->addWidget(tool(SpeedButtonClearAllegato, "SpeedButtonClearAllegato", "x", "Nessun allegato"));
    form->addRow(new QLabel(QStringLiteral("Allega un file, una cartella, una e-mail o un sito web"), body));
    form->addRow(attachment);
    // The clear buttons follow their fields, which start empty.
    SpeedButtonClearRicerca->setEnabled(false);
    SpeedButtonClearAllegato->setEnabled(false);
    // Label_Fatto exists only when modifying, and showRow is what fills it.
    if (m_row) {
        NAMED(Label_Fatto, QLabel, body);
        form->addRow(Label_Fatto);
    }
    return body;
}

void AppointmentEditor::buildButtons()
{
    NAMED(Panel_Bottoni, QFrame, this);
    auto *buttons = new QHBoxLayout(Panel_Bottoni);
    buttons->setContentsMargins(2, 4, 2, 2);
    auto tool = [this](QToolButton *&member, const char *name, const char *text, const char *hint = "") {
        member = namedControl<QToolButton>(Panel_Bottoni, name);
        member->setText(QString::fromUtf8(text));
        member->setToolTip(QString::fromUtf8(hint));
        return member;
    };
    buttons->addWidget(
        tool(SpeedButtonSpiegazioneImpegno, "SpeedButtonSpiegazioneImpegno", "?", "Suggerimento"));
    buttons->addWidget(tool(SpeedButtonZoomNote, "SpeedButtonZoomNote", "+", "Area note grande/normale"));
    buttons->addStretch(1);
    // connectHandlers tells the two modes apart by whether SpeedButtonAdd was created.
    if (!m_row) {
        buttons->addWidget(tool(SpeedButtonAdd, "SpeedButtonAdd", "Inserisci"));
        buttons->addWidget(tool(SpeedButtonAddClose, "SpeedButtonAddClose", "Inserisci e chiudi"));
    } else {
        buttons->addWidget(tool(SpeedButtonPrintContact, "SpeedButtonPrintContact", "Stampa"));
        // Printing is possible only when a print callback was supplied.
        SpeedButtonPrintContact->setEnabled(bool(m_context.printWindow));
        buttons->addWidget(tool(SpeedButtonMod, "SpeedButtonMod", "Modifica"));
    }
    buttons->addWidget(tool(SpeedButton3, "SpeedButton3", "Chiudi"));
}

void AppointmentEditor::connectHandlers()
{
    if (SpeedButtonAdd) {
        connect(SpeedButtonAdd, &QToolButton::clicked, this, &AppointmentEditor::SpeedButtonAddClick);
        connect(
            SpeedButtonAddClose, &QToolButton::clicked, this, &AppointmentEditor::SpeedButtonAddCloseClick);
    } else {
        connect(SpeedButtonMod, &QToolButton::clicked, this, &AppointmentEditor::SpeedButtonModClick);
        connect(
            SpeedButtonPrintContact, &QToolButton::clicked, this, [this] { m_context.printWindow(*this); });
    }
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButton4, &QToolButton::clicked, this, &AppointmentEditor::SpeedButton4Click);
    connect(SpeedButtonShowCalendar, &QToolButton::clicked, this,
        &AppointmentEditor::SpeedButtonShowCalendarClick);
    connect(
        SpeedButtonAllegaFile, &QToolButton::clicked, this, &AppointmentEditor::SpeedButtonAllegaFileClick);
    connect(SpeedButtonAllegaCartella, &QToolButton::clicked, this,
        &AppointmentEditor::SpeedButtonAllegaCartellaClick);
    connect(SpeedButtonZoomNote, &QToolButton::clicked, this, &AppointmentEditor::SpeedButtonZoomNoteClick);
    connect(SpeedButtonSpiegazioneImpegno, &QToolButton::clicked, this,
        &AppointmentEditor::SpeedButtonSpiegazioneImpegnoClick);
    // Clearing a field raises textChanged, which disables the clear button again.
    connect(SpeedButtonClearRicerca, &QToolButton::clicked, Edit_Ricerca, &QLineEdit::clear);
    connect(SpeedButtonClearAllegato, &QToolButton::clicked, Edit_Allegato, &QLineEdit::clear);
    connect(Edit_Ricerca, &QLineEdit::textChanged, this,
        [this] { SpeedButtonClearRicerca->setEnabled(!Edit_Ricerca->text().isEmpty()); });
    connect(Edit_Allegato, &QLineEdit::textChanged, this, &AppointmentEditor::Edit_AllegatoChange);
    connect(Edit_id, &QLineEdit::textChanged, this, [this] {
        // The confirm buttons follow hasDescription; the buttons of the other mode are null and
        // skipped.
        for (QToolButton *b : { SpeedButtonAdd, SpeedButtonAddClose, SpeedButtonMod })
            if (b)
                b->setEnabled(hasDescription());
    });
    // Return in any single-line field confirms through fieldReturnPressed, and the filter handles
    // focus colours and clicks on the time fields.
    for (QLineEdit *e : { Edit_id, MaskEdit_Hour, MaskEdit_hour2, Edit_Ricerca, Edit_Allegato }) {
        connect(e, &QLineEdit::returnPressed, this, &AppointmentEditor::fieldReturnPressed);
        e->installEventFilter(this);
    }
    dateLabel->installEventFilter(this);
    // Tab moves on from the notes like from any field; Ctrl+Tab writes a tab.
    for (QPlainTextEdit *box : { Memo, Memo_BIG }) {
        box->setTabChangesFocus(true);
        box->installEventFilter(this);
    }
    // The two notes boxes always hold the same text.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        // The inequality test ends the echo: setPlainText raises the other box's textChanged,
        // whose handler finds equal texts and stops.
        if (Memo_BIG->toPlainText() != Memo->toPlainText())
            Memo_BIG->setPlainText(Memo->toPlainText());
    });
    connect(Memo_BIG, &QPlainTextEdit::textChanged, this, [this] {
        if (Memo->toPlainText() != Memo_BIG->toPlainText())
            Memo->setPlainText(Memo_BIG->toPlainText());
    });
    // Boxes not created for this kind are null and are skipped.
    for (QCheckBox *box : { CheckBox_scadenza, CheckBox_DeleteAfter, CheckBox_Torment, CheckBox_Conteggio }) {
        if (box)
            connect(box, &QCheckBox::toggled, this, &AppointmentEditor::optionsChanged);
    }
    // setStartDate raises the picker too, so the expiry date never precedes the start date from
    // either side.
    connect(DateTimePicker_scadenza, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (d < m_start)
            DateTimePicker_scadenza->setDate(m_start); // never before the start date
    });
}

void AppointmentEditor::applyColours()
{
    // Border, title and buttons in the section colour, the title in the tab font colour;
    // the option labels in the theme's marker colours.
    for (QWidget *w : { static_cast<QWidget *>(this), static_cast<QWidget *>(Panel_TitoloForm),
             static_cast<QWidget *>(Panel_Bottoni) })
        paint(w, QPalette::Window, m_context.sectionColour);
    // Page 0 would otherwise show the section colour of the dialog behind it, so the pages get the
    // application's window colour.
    m_pages->setAutoFillBackground(true);
    paint(m_pages, QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    paint(Panel_TitoloForm, QPalette::WindowText, m_context.titleText);
    // A marker colour is the text of an enabled box only: disabled, a box looks like every
    // disabled box. The suspended colour is a grey that would pass for disabled text: that box
    // shows it as a square beside its text instead.
    if (CheckBox_DeleteAfter) {
        paintEnabledText(CheckBox_DeleteAfter, m_context.autoDeleteColour);
        paintEnabledText(CheckBox_Torment, m_context.nagColour);
    }
    // The suspended colour is shown as a 16×16 filled square used as the box's icon.
    QPixmap square(16, 16);
    square.fill(m_context.suspendedColour);
    CheckBox_Sospeso->setIcon(QIcon(square));
}

void AppointmentEditor::showRow(const Appointment &a)
{
    const QChar sep = m_context.regional->timeSeparator;
    setStartDate(a.datefull);
    // setStartDate drew the day from datefull; a monthly row shows its stored dayofmonth text
    // instead.
    if (m_kind == AppointmentKind::Monthly)
        dateLabel->setText(a.dayofmonth);
    MaskEdit_Hour->setText(timeForEditing(a.orario, sep));
    MaskEdit_hour2->setText(timeForEditing(a.orario2, sep));
    Edit_id->setText(a.id);
    Memo->setPlainText(a.note);
    Edit_Ricerca->setText(a.ricerca);
    Edit_Allegato->setText(a.allegato);
    // Called directly so the tooltip and clear button reflect the loaded text.
    Edit_AllegatoChange();
    // The done date is shown only when flagfatto is the yes marker.
    Label_Fatto->setText(a.flagfatto != marker::yes ? QStringLiteral("Svolto: non ancora.")
                                                    : QStringLiteral("Svolto: ")
                + formatDatePicture(a.fatto, QStringLiteral("dddd d mmmm yyyy"), *m_context.regional));
    if (CheckBox_DeleteAfter) {
        // On a one-shot row, dayofweek holds either the auto-delete marker or the nag marker.
        CheckBox_DeleteAfter->setChecked(a.dayofweek == marker::autoDelete);
        CheckBox_Torment->setChecked(a.dayofweek == marker::nag);
    }
    CheckBox_Anticipo->setChecked(a.anticipa == marker::yes);
    CheckBox_Sospeso->setChecked(a.sospeso == marker::yes);
    CheckBox_scadenza->setChecked(a.flagscad == marker::yes);
    if (CheckBox_Conteggio)
        CheckBox_Conteggio->setChecked(a.dayofmonth == marker::yearCountOn);
    if (everyOther)
        everyOther->setChecked(
            m_kind == AppointmentKind::Weekly ? !a.dayofmonth.isEmpty() : !a.dayofweek.isEmpty());
    // Without a stored expiry date, today is used, then raised to the start date: with start
    // 2024-06-01 and today 2024-03-01, the picker shows 2024-06-01.
    const QDate expiryDate = a.scadenza.isValid() ? a.scadenza : m_context.today;
    DateTimePicker_scadenza->setDate(std::max(expiryDate, m_start));
    // The enlarged-notes preference comes from the context, so a row opens in the mode last used.
    if (m_context.enlargedNote)
        setEnlargedNotes(true);
}

void AppointmentEditor::setStartDate(const QDate &date)
{
    m_start = date;
    drawDate();
    // Moving the start date later pulls the expiry date along; moving it earlier leaves the expiry
    // date alone.
    if (DateTimePicker_scadenza->date() < m_start)
        DateTimePicker_scadenza->setDate(m_start);
    yearCountLabel();
}

void AppointmentEditor::drawDate()
{
    // One-shot and yearly kinds show the full date in the configured picture, monthly the
    // two-digit day, and weekly the weekday name.
    switch (m_kind) {
    case AppointmentKind::OneShot:
    case AppointmentKind::Yearly:
        dateLabel->setText(formatDatePicture(m_start, m_context.datePicture, *m_context.regional));
        break;
    case AppointmentKind::Monthly:
        dateLabel->setText(dayText(m_start));
        break;
    case AppointmentKind::Weekly:
        dateLabel->setText(weekdayText(m_start, *m_context.regional));
        break;
    }
}

void AppointmentEditor::yearCountLabel()
{
    if (!Label_Conteggio)
        return;
    if (!CheckBox_Conteggio->isChecked()) {
        Label_Conteggio->setText(QStringLiteral("La ricorrenza ha un anno d'inizio"));
        return;
    }
    const QString picture = QStringLiteral("dd mmm yyyy");
    // With start 2000-05-10 and today 2024-05-09, the label reads "Conteggio anni: 23" followed by
    // both dates as "dd mmm yyyy".
    Label_Conteggio->setText(QStringLiteral("Conteggio anni: ")
        + QString::number(completedYears(m_start, m_context.today)) + QStringLiteral(" - Periodo: ")
        + formatDatePicture(m_start, picture, *m_context.regional) + QStringLiteral(" - ")
        + formatDatePicture(m_context.today, picture, *m_context.regional));
}

void AppointmentEditor::optionsChanged()
{
    DateTimePicker_scadenza->setEnabled(CheckBox_scadenza->isChecked());
    if (CheckBox_DeleteAfter) {
        const bool del = CheckBox_DeleteAfter->isChecked();
        const bool nag = CheckBox_Torment->isChecked();
        const bool exp = CheckBox_scadenza->isChecked();
        // The three one-shot options exclude each other: ticking any one disables the other two,
        // and unticking it enables them again. The expiry picker follows its own box.
        CheckBox_DeleteAfter->setEnabled(!nag && !exp);
        CheckBox_Torment->setEnabled(!del && !exp);
        CheckBox_scadenza->setEnabled(!del && !nag);
    }
    yearCountLabel();
}

void AppointmentEditor::clearFields()
{
    for (QLineEdit *e : { MaskEdit_Hour, MaskEdit_hour2, Edit_id, Edit_Ricerca, Edit_Allegato })
        e->clear();
    Memo->clear();
    Memo_BIG->clear();
    // The confirm buttons stay disabled until a description is typed; the prefill below enables
    // them through textChanged.
    for (QToolButton *b : { SpeedButtonAdd, SpeedButtonAddClose, SpeedButtonMod, SpeedButtonClearRicerca,
             SpeedButtonClearAllegato })
        if (b)
            b->setEnabled(false);
    Edit_id->setFocus();
    if (!m_context.activeContact.isEmpty()) {
        Edit_id->setText(m_context.activeContact);
        Edit_Ricerca->setText(m_context.activeContact);
    }
}

void AppointmentEditor::SpeedButtonShowCalendarClick()
{
    TSelectForm *calendar = m_context.calendar;
    // Without a calendar form or a modal runner, the click does nothing.
    if (!calendar || !m_context.runModal)
        return;
    const KindTexts &t = textsOf(m_kind);
    // One-shot and weekly add dialogs open the calendar on today, the others on the start date.
    const bool onToday = !m_row && (m_kind == AppointmentKind::OneShot || m_kind == AppointmentKind::Weekly);
    calendar->prepare(m_context.sectionColour, m_context.titleText, QString::fromUtf8(t.calendarTitle),
        QLatin1Char(t.calendarMode), onToday ? m_context.today : m_start);
    // An accepted date goes through setStartDate, which redraws the label and updates the expiry
    // date and the year count.
    if (m_context.runModal(*calendar) == QDialog::Accepted)
        setStartDate(calendar->date());
}

void AppointmentEditor::SpeedButtonAllegaFileClick()
{
    // Files start from the home folder and folders from the root folder. Without a chooser, both
    // buttons do nothing.
    if (m_context.files)
        attachFile(*this, *m_context.files, *Edit_Allegato, m_context.homeFolder);
}

void AppointmentEditor::SpeedButtonAllegaCartellaClick()
{
    if (m_context.files)
        attachFolder(*this, *m_context.files, *Edit_Allegato, m_context.rootFolder);
}

void AppointmentEditor::Edit_AllegatoChange()
{
    attachmentChanged(*Edit_Allegato, *SpeedButtonClearAllegato, m_context.programFolder);
}

bool AppointmentEditor::enlargedNotes() const
{
    return m_pages->currentWidget() == Memo_BIG;
}

void AppointmentEditor::setEnlargedNotes(bool on)
{
    QPlainTextEdit *from = on ? Memo : Memo_BIG;
    QPlainTextEdit *to = on ? Memo_BIG : Memo;
    // The cursor keeps its place across the switch, clamped to the length of the target text.
    const int position = from->textCursor().position();
    // Page 0 is the body built by buildBody.
    m_pages->setCurrentWidget(on ? static_cast<QWidget *>(Memo_BIG) : m_pages->widget(0));
    SpeedButtonZoomNote->setText(on ? QStringLiteral("-") : QStringLiteral("+"));
    QTextCursor cursor = to->textCursor();
    cursor.setPosition(std::min(position, int(to->toPlainText().size())));
    to->setTextCursor(cursor);
    to->ensureCursorVisible();
    to->setFocus();
}

void AppointmentEditor::SpeedButtonZoomNoteClick()
{
    setEnlargedNotes(!enlargedNotes());
}

void AppointmentEditor::SpeedButtonSpiegazioneImpegnoClick()
{
    m_context.prompter->information(helpText(m_kind), QStringLiteral("Suggerimento"));
}

void AppointmentEditor::fieldReturnPressed()
{
    // Return confirms through the closing button of the current mode, and only while that button
    // is enabled, that is, while there is a description.
    QToolButton *confirm = m_row ? SpeedButtonMod : SpeedButtonAddClose;
    if (confirm->isEnabled())
        confirm->click();
}

bool AppointmentEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the date label opens the calendar and is consumed.
    if (watched == dateLabel && event->type() == QEvent::MouseButtonRelease) {
        SpeedButtonShowCalendarClick();
        return true;
    }
    if ((watched == Memo || watched == Memo_BIG) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl alone counts. A plain Tab moves the focus because of setTabChangesFocus.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            static_cast<QPlainTextEdit *>(watched)->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    // A click into a blank time field leaves the cursor where the mouse was, past the
    // mask, where typed digits are dropped: start the entry at the first digit instead.
    if ((watched == MaskEdit_Hour || watched == MaskEdit_hour2)
        && event->type() == QEvent::MouseButtonRelease) {
        auto *edit = static_cast<QLineEdit *>(watched);
        // The cursor moves only when nothing is selected and the field still shows the blank time.
        if (!edit->hasSelectedText() && isBlankTime(edit->displayText()))
            edit->setCursorPosition(0);
    }
    // Edit fields take the page colour and the tab font colour while they have the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // Only line edits change colour; the date label and the notes boxes are watched for other
        // events.
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            const bool entering = event->type() == QEvent::FocusIn;
            QPalette p = edit->palette();
            p.setColor(QPalette::Base, entering ? m_context.sectionColour : QColor(Qt::white));
            p.setColor(QPalette::Text, entering ? m_context.titleText : QColor(Qt::black));
            edit->setPalette(p);
        }
    }
    // Every event not consumed above reaches the base filter, including the focus and mouse events
    // handled here.
    return ScaledDialog::eventFilter(watched, event);
}

void AppointmentEditor::SpeedButton4Click()
{
    // Two cleared fields mean no time.
    MaskEdit_Hour->clear();
    MaskEdit_hour2->clear();
    Edit_id->setFocus();
}

EditorInput AppointmentEditor::input() const
{
    EditorInput in;
    in.kind = m_kind;
    in.start = m_start;
    // The same "mm/dd" picture as the :daymonth parameter of the agenda queries.
    in.dayMonth = dayMonthText(m_start, *m_context.regional);
    in.dateText = dateLabel->text();
    // An untouched masked field shows blanks around the separator: the blank time.
    in.from = completedTime(MaskEdit_Hour->displayText(), m_context.regional->timeSeparator);
    in.to = completedTime(MaskEdit_hour2->displayText(), m_context.regional->timeSeparator);
    in.id = Edit_id->text();
    in.note = Memo->toPlainText();
    in.ricerca = Edit_Ricerca->text();
    in.allegato = Edit_Allegato->text();
    in.advanceNotice = CheckBox_Anticipo->isChecked();
    in.suspended = CheckBox_Sospeso->isChecked();
    in.expiry = CheckBox_scadenza->isChecked();
    in.expiryDate = DateTimePicker_scadenza->date();
    in.autoDelete = CheckBox_DeleteAfter && CheckBox_DeleteAfter->isChecked();
    in.nag = CheckBox_Torment && CheckBox_Torment->isChecked();
    in.yearCount = CheckBox_Conteggio && CheckBox_Conteggio->isChecked();
    in.everyOther = everyOther && everyOther->isChecked();
    // The linked contact matters only for a new appointment.
    if (!m_row)
        in.linkedContact = m_context.linkedContact;
    return in;
}

bool AppointmentEditor::hasDescription() const
{
    // Blanks alone would make an invisible row: they count as no description.
    return !Edit_id->text().trimmed().isEmpty();
}

bool AppointmentEditor::save()
{
    // Returns without a message; the confirm buttons are disabled in this case anyway.
    if (!hasDescription())
        return false;
    const EditorInput in = input();
    const QChar sep = m_context.regional->timeSeparator;
    // On a time problem, nothing is written and the dialog stays open with its fields as they are.
    if (const SaveProblem problem = checkTimes(in, sep); problem != SaveProblem::None) {
        m_context.prompter->warning(saveProblemText(problem));
        return false;
    }
    Edit_id->setText(capitalizeFirst(Edit_id->text()));
    Edit_Ricerca->setText(capitalizeFirst(Edit_Ricerca->text()));
    if (m_row) {
        try {
            // If the row was deleted meanwhile, updateAppointment throws RowGoneError, and the
            // user may save the typed text as a new appointment instead.
            updateAppointment(*m_context.db, *m_row, in, m_context.shownDate, sep);
        } catch (const RowGoneError &e) {
            // Deleted meanwhile: the text typed here is not lost unless the user says so.
            if (!m_context.prompter->question(
                    e.text() + QStringLiteral("\rVuoi salvarlo come nuovo impegno?")))
                return false;
            insertAppointment(*m_context.db, in, m_context.shownDate, sep);
        }
    } else {
        insertAppointment(*m_context.db, in, m_context.shownDate, sep);
    }
    // The callback runs only after a successful write.
    if (m_context.saved)
        m_context.saved();
    return true;
}

void AppointmentEditor::SpeedButtonAddClick()
{
    // On success, the dialog stays open: it returns to the normal notes and clears the fields for
    // the next entry.
    if (!save())
        return;
    if (enlargedNotes())
        setEnlargedNotes(false);
    clearFields();
}

void AppointmentEditor::SpeedButtonAddCloseClick()
{
    // Closes only when the write succeeded; otherwise the fields stay for correction.
    if (save())
        accept();
}

void AppointmentEditor::SpeedButtonModClick()
{
    if (save())
        accept();
}

} // namespace vellamora::agenda
