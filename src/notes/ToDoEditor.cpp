/*
 * Builds and runs the dialog that adds a task or edits one: with no Task given it is the add form
 * with "Inserisci" and "Inserisci e chiudi", with one it is the edit form that adds the completion
 * slider, the "Svolto" mark, "Stampa" and "Modifica". The constructor builds the body and the
 * button row, then connects handlers, colours the sections and finally clears or fills the fields,
 * so every widget exists before a handler or a fill step touches it. The notes are held in a
 * normal memo and an enlarged one on a second stacked page, kept equal so either can be shown.
 * Saving reads the fields into a TaskInput, inserts or updates the task, makes sure its group
 * exists and calls the context's saved callback.
 */
#include "notes/ToDoEditor.h"

#include "agenda/AppointmentEditor.h"
#include "common/NamedControl.h"
#include "contacts/GroupBar.h"
#include "contacts/Groups.h"
#include "platform/Prompter.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::notes {

namespace {

// Sets one role of a widget's palette, used below for section, page and title colours.
void paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// Creates a named button and stores it in the member passed by reference before returning it, so
// the member is set as the layout takes the button; the hint defaults to empty.
QToolButton *tool(
    QWidget *parent, QToolButton *&member, const char *name, const char *text, const char *hint = "")
{
    member = namedControl<QToolButton>(parent, name);
    member->setText(QString::fromUtf8(text));
    member->setToolTip(QString::fromUtf8(hint));
    return member;
}

} // namespace

// Header with CRLF line end, one sentence for adding or editing, then the appointment editor's
// attachment hints.
QString ToDoEditor::helpText(bool add)
{
    return QStringLiteral("DESCRIZIONE:\r\n")
        + (add ? QStringLiteral("Questo modulo permette di inserire un compito nella lista.")
               : QStringLiteral("Questo modulo permette di modificare lo stato di un compito."))
        + agenda::AppointmentEditor::attachmentHints();
}

// A frameless dialog kept on top, sized by the context's scale percentage.
ToDoEditor::ToDoEditor(ToDoEditorContext context, std::optional<Task> row, QWidget *parent)
    : ScaledDialog(
        context.scalePercent, parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_context(std::move(context)), m_row(std::move(row))
{
    // Add mode is simply the absence of a task; it picks the object name and the title.
    const bool add = !m_row;
    setObjectName(add ? QStringLiteral("TAggToDoForm") : QStringLiteral("TModToDoForm"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    addTitleLabel(*layout, add ? QStringLiteral("Nuovo compito") : QStringLiteral("Modifica compito"),
        Panel_TitoloForm);

    // Page 0 holds the form and page 1 the enlarged memo; setEnlargedNotes switches by these
    // indexes.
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
    // The width is fixed at 520 while the height follows the layout.
    resize(520, sizeHint().height());

    // The group box is filled before the fields, so showRow's group text lands on a filled box.
    groups::fillGroupBox(*ComboBox_List_Group, m_context.groups, m_context.group);
    if (add)
        clearFields();
    else
        showRow(*m_row);
}

QWidget *ToDoEditor::buildBody()
{
    auto *body = new QFrame(this);
    body->setObjectName(QStringLiteral("Panel_Corpo"));
    body->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(body);

    NAMED(Edit_id, QLineEdit, body);
    Edit_id->setMaxLength(255);
    auto *idCaption = new QLabel(QStringLiteral("Descrizione"), body);
    QFont bold = idCaption->font();
    bold.setBold(true);
    idCaption->setFont(bold);
    form->addRow(idCaption, Edit_id);
    NAMED(Memo, QPlainTextEdit, body);
    Memo->setMinimumHeight(80);
    form->addRow(QStringLiteral("Note"), Memo);

    NAMED(SpinEdit_Priority, QSpinBox, body);
    SpinEdit_Priority->setRange(kMinPriority, kMaxPriority);
    SpinEdit_Priority->setValue(kDefaultPriority);
    auto *priority = new QHBoxLayout;
    priority->addWidget(SpinEdit_Priority);
    priority->addStretch(1);
    form->addRow(QStringLiteral("Priorità"), priority);

    // The completion row is built only when editing; connectHandlers, showRow and input touch its
    // widgets only in that mode.
    if (m_row) {
        NAMED(TrackBarPercento, QSlider, body);
        TrackBarPercento->setOrientation(Qt::Horizontal);
        TrackBarPercento->setRange(0, 100);
        TrackBarPercento->setTickPosition(QSlider::TicksBelow);
        TrackBarPercento->setTickInterval(10);
        NAMED(Label_Percentage, QLabel, body);
        // The label is as wide as "100%" plus 6 pixels, so the row does not shift as the value
        // changes.
        Label_Percentage->setMinimumWidth(
            Label_Percentage->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 6);
        Label_Percentage->setText(QStringLiteral("0%"));
        NAMED(CheckBoxSolved, QCheckBox, body);
        CheckBoxSolved->setText(QStringLiteral("Svolto"));
        auto *progress = new QHBoxLayout;
        progress->addWidget(TrackBarPercento, 1);
        progress->addWidget(Label_Percentage);
        progress->addWidget(CheckBoxSolved);
        form->addRow(QStringLiteral("Completamento"), progress);
    }

    NAMED(Edit_Allegato, QLineEdit, body);
    Edit_Allegato->setMaxLength(255);
    auto *attachment = new QHBoxLayout;
    attachment->addWidget(Edit_Allegato, 1);
    attachment->addWidget(
        tool(body, SpeedButtonAllegaFile, "SpeedButtonAllegaFile", "File", "Allega un file"));
    attachment->addWidget(tool(
        body, SpeedButtonAllegaCartella, "SpeedButtonAllegaCartella", "Cartella", "Allega una cartella"));
    attachment->addWidget(
        tool(body, SpeedButtonClearAllegato, "SpeedButtonClearAllegato", "x", "Nessun allegato"));
    form->addRow(new QLabel(QStringLiteral("Allega un file, una cartella, una e-mail o un sito web"), body));
    form->addRow(attachment);

    NAMED(Edit_Ricerca, QLineEdit, body);
    Edit_Ricerca->setMaxLength(50);
    auto *search = new QHBoxLayout;
    search->addWidget(Edit_Ricerca, 1);
    search->addWidget(tool(body, SpeedButtonClearRicerca, "SpeedButtonClearRicerca", "x", "Nessun allegato"));
    form->addRow(
        new QLabel(QStringLiteral("Allega la ricerca di un contatto, di una società o di un gruppo"), body));
    form->addRow(search);

    NAMED(ComboBox_List_Group, QComboBox, body);
    ComboBox_List_Group->setMinimumWidth(180);
    auto *group = new QHBoxLayout;
    group->addWidget(ComboBox_List_Group);
    group->addStretch(1);
    form->addRow(QStringLiteral("Gruppo"), group);
    // Both clear buttons start disabled; the text-change handlers enable them once there is text.
    SpeedButtonClearAllegato->setEnabled(false);
    SpeedButtonClearRicerca->setEnabled(false);
    return body;
}

void ToDoEditor::buildButtons()
{
    NAMED(Panel_Bottoni, QFrame, this);
    auto *buttons = new QHBoxLayout(Panel_Bottoni);
    buttons->setContentsMargins(2, 4, 2, 2);
    buttons->addWidget(tool(
        Panel_Bottoni, SpeedButtonSpiegazioneImpegno, "SpeedButtonSpiegazioneImpegno", "?", "Suggerimento"));
    buttons->addWidget(
        tool(Panel_Bottoni, SpeedButtonZoomNote, "SpeedButtonZoomNote", "+", "Area note grande/normale"));
    buttons->addStretch(1);
    // Add mode gets insert buttons, edit mode print and modify buttons; "Chiudi" is added in both.
    if (!m_row) {
        buttons->addWidget(tool(Panel_Bottoni, SpeedButtonAdd, "SpeedButtonAdd", "Inserisci"));
        buttons->addWidget(
            tool(Panel_Bottoni, SpeedButtonAddClose, "SpeedButtonAddClose", "Inserisci e chiudi"));
    } else {
        buttons->addWidget(tool(Panel_Bottoni, SpeedButtonPrint, "SpeedButtonPrint", "Stampa"));
        // Print is enabled only when the context carries a print callback.
        SpeedButtonPrint->setEnabled(bool(m_context.printWindow));
        buttons->addWidget(tool(Panel_Bottoni, SpeedButtonMod, "SpeedButtonMod", "Modifica"));
    }
    buttons->addWidget(tool(Panel_Bottoni, SpeedButton3, "SpeedButton3", "Chiudi"));
}

void ToDoEditor::connectHandlers()
{
    // The branch follows which buttons were created, that is add mode against edit mode.
    if (SpeedButtonAdd) {
        connect(SpeedButtonAdd, &QToolButton::clicked, this, &ToDoEditor::SpeedButtonAddClick);
        connect(SpeedButtonAddClose, &QToolButton::clicked, this, &ToDoEditor::SpeedButtonAddCloseClick);
    } else {
        connect(SpeedButtonMod, &QToolButton::clicked, this, &ToDoEditor::SpeedButtonModClick);
        connect(SpeedButtonPrint, &QToolButton::clicked, this, [this] {
            if (m_context.printWindow)
                m_context.printWindow(*this);
        });
        connect(TrackBarPercento, &QSlider::valueChanged, this, &ToDoEditor::TrackBarPercentoChange);
        // A click or the space bar on "Svolto": the track bar follows the tick.
        connect(CheckBoxSolved, &QCheckBox::clicked, this, &ToDoEditor::CheckBoxSolvedMouseUp);
    }
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonAllegaFile, &QToolButton::clicked, this, &ToDoEditor::SpeedButtonAllegaFileClick);
    connect(
        SpeedButtonAllegaCartella, &QToolButton::clicked, this, &ToDoEditor::SpeedButtonAllegaCartellaClick);
    // Clearing a field emits textChanged, whose handlers then disable its clear button again.
    connect(SpeedButtonClearAllegato, &QToolButton::clicked, Edit_Allegato, &QLineEdit::clear);
    connect(SpeedButtonClearRicerca, &QToolButton::clicked, Edit_Ricerca, &QLineEdit::clear);
    connect(Edit_Allegato, &QLineEdit::textChanged, this, &ToDoEditor::Edit_AllegatoChange);
    connect(Edit_Ricerca, &QLineEdit::textChanged, this,
        [this] { SpeedButtonClearRicerca->setEnabled(!Edit_Ricerca->text().isEmpty()); });
    // The confirm buttons are enabled only while the description has text; in each mode some of
    // the three were never created, hence the null check.
    connect(Edit_id, &QLineEdit::textChanged, this, [this] {
        for (QToolButton *b : { SpeedButtonAdd, SpeedButtonAddClose, SpeedButtonMod })
            if (b)
                b->setEnabled(!Edit_id->text().isEmpty());
    });
    connect(SpeedButtonZoomNote, &QToolButton::clicked, this, &ToDoEditor::SpeedButtonZoomNoteClick);
    connect(SpeedButtonSpiegazioneImpegno, &QToolButton::clicked, this,
        &ToDoEditor::SpeedButtonSpiegazioneImpegnoClick);
    // Enter in any line field confirms through fieldReturnPressed.
    for (QLineEdit *e : { Edit_id, Edit_Allegato, Edit_Ricerca })
        connect(e, &QLineEdit::returnPressed, this, &ToDoEditor::fieldReturnPressed);
    // Enter in the priority and the group box confirms too.
    SpinEdit_Priority->installEventFilter(this);
    ComboBox_List_Group->installEventFilter(this);
    // The two notes boxes always hold the same text.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        // The equality test ends the echo: setting Memo_BIG fires its own textChanged, which then
        // finds both texts equal and stops.
        if (Memo_BIG->toPlainText() != Memo->toPlainText())
            Memo_BIG->setPlainText(Memo->toPlainText());
    });
    connect(Memo_BIG, &QPlainTextEdit::textChanged, this, [this] {
        if (Memo->toPlainText() != Memo_BIG->toPlainText())
            Memo->setPlainText(Memo_BIG->toPlainText());
    });
}

void ToDoEditor::applyColours()
{
    // Dialog, title panel and button panel share the section colour; the pages get the
    // application's window colour so the body stands apart.
    for (QWidget *w : { static_cast<QWidget *>(this), static_cast<QWidget *>(Panel_TitoloForm),
             static_cast<QWidget *>(Panel_Bottoni) })
        paint(w, QPalette::Window, m_context.sectionColour);
    m_pages->setAutoFillBackground(true);
    paint(m_pages, QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    // The title text gets its own colour on top of the section colour.
    paint(Panel_TitoloForm, QPalette::WindowText, m_context.titleText);
}

void ToDoEditor::showRow(const Task &t)
{
    Edit_id->setText(t.id);
    Memo->setPlainText(t.note);
    // Priority and percentage are read through wholeNumber with the ranges of their controls.
    SpinEdit_Priority->setValue(wholeNumber(t.priority, kMinPriority, kMaxPriority));
    TrackBarPercento->setValue(wholeNumber(t.percento, 0, 100));
    // Called directly because setValue emits nothing when the value does not change: a stored 0 on
    // a slider already at 0 would leave the label unset.
    TrackBarPercentoChange();
    // The stored mark counts, whatever the percentage says.
    CheckBoxSolved->setChecked(t.isDone());
    Edit_Allegato->setText(t.allegato);
    // Called directly for the same reason: an empty attachment on an empty field emits no
    // textChanged.
    Edit_AllegatoChange();
    Edit_Ricerca->setText(t.ricerca);
    ComboBox_List_Group->setEditText(t.gruppo);
    // Modify is enabled only when the stored task has a description.
    SpeedButtonMod->setEnabled(!t.id.isEmpty());
    Edit_id->setFocus();
    // The context can ask for the dialog to open with the enlarged notes shown.
    if (m_context.enlargedNote)
        setEnlargedNotes(true);
}

void ToDoEditor::clearFields()
{
    for (QLineEdit *e : { Edit_id, Edit_Allegato, Edit_Ricerca })
        e->clear();
    Memo->clear();
    Memo_BIG->clear();
    SpinEdit_Priority->setValue(kDefaultPriority);
    // Reached only in add mode, where all four buttons exist; the description's handler enables
    // the insert buttons again once text is typed.
    for (QToolButton *b :
        { SpeedButtonAdd, SpeedButtonAddClose, SpeedButtonClearAllegato, SpeedButtonClearRicerca })
        b->setEnabled(false);
    Edit_id->setFocus();
}

void ToDoEditor::TrackBarPercentoChange()
{
    const int position = TrackBarPercento->value();
    Label_Percentage->setText(QString::number(position) + QLatin1Char('%'));
    // The mark follows the slider: only exactly 100 ticks it, so 99 unticks it.
    CheckBoxSolved->setChecked(position == 100);
}

void ToDoEditor::CheckBoxSolvedMouseUp()
{
    // Ticking sets 100 and unticking sets 0, so unticking at 40 drops the slider to 0; the
    // slider's handler then keeps the mark consistent.
    TrackBarPercento->setValue(CheckBoxSolved->isChecked() ? 100 : 0);
}

void ToDoEditor::SpeedButtonAllegaFileClick()
{
    // Without a file chooser in the context the button does nothing.
    if (m_context.files)
        agenda::attachFile(*this, *m_context.files, *Edit_Allegato, m_context.homeFolder);
}

void ToDoEditor::SpeedButtonAllegaCartellaClick()
{
    if (m_context.files)
        agenda::attachFolder(*this, *m_context.files, *Edit_Allegato, m_context.rootFolder);
}

void ToDoEditor::Edit_AllegatoChange()
{
    // Updates the clear button from the attachment's text, with the program folder passed along.
    agenda::attachmentChanged(*Edit_Allegato, *SpeedButtonClearAllegato, m_context.programFolder);
}

// The enlarged mode is read from which page the stack shows.
bool ToDoEditor::enlargedNotes() const
{
    return m_pages->currentWidget() == Memo_BIG;
}

void ToDoEditor::setEnlargedNotes(bool on)
{
    // The caret moves to the memo being shown, clamped to its text length: a caret at 50 in a
    // 30-character text lands at 30.
    QPlainTextEdit *from = on ? Memo : Memo_BIG;
    QPlainTextEdit *to = on ? Memo_BIG : Memo;
    const int position = from->textCursor().position();
    m_pages->setCurrentIndex(on ? 1 : 0);
    SpeedButtonZoomNote->setText(on ? QStringLiteral("-") : QStringLiteral("+"));
    QTextCursor cursor = to->textCursor();
    cursor.setPosition(std::min(position, int(to->toPlainText().size())));
    to->setTextCursor(cursor);
    to->ensureCursorVisible();
    to->setFocus();
}

void ToDoEditor::SpeedButtonZoomNoteClick()
{
    setEnlargedNotes(!enlargedNotes());
}

void ToDoEditor::SpeedButtonSpiegazioneImpegnoClick()
{
    m_context.prompter->information(helpText(!m_row), QStringLiteral("Suggerimento"));
}

void ToDoEditor::fieldReturnPressed()
{
    // Return confirms with "Modifica" when editing and "Inserisci e chiudi" when adding; a
    // disabled button (empty description) means nothing happens.
    QToolButton *confirm = m_row ? SpeedButtonMod : SpeedButtonAddClose;
    if (confirm->isEnabled())
        confirm->click();
}

bool ToDoEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter on the priority box or the group box are consumed here; every other event
    // goes on to the base dialog.
    if ((watched == SpinEdit_Priority || watched == ComboBox_List_Group)
        && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            fieldReturnPressed();
            return true;
        }
    }
    return ScaledDialog::eventFilter(watched, event);
}

// The done mark and the percentage are set only when editing; in add mode they keep TaskInput's
// defaults.
TaskInput ToDoEditor::input() const
{
    TaskInput in;
    in.id = Edit_id->text();
    in.note = Memo->toPlainText();
    in.priority = SpinEdit_Priority->value();
    in.allegato = Edit_Allegato->text();
    in.ricerca = Edit_Ricerca->text();
    in.gruppo = ComboBox_List_Group->currentText();
    if (m_row) {
        in.done = CheckBoxSolved->isChecked();
        in.percento = TrackBarPercento->value();
    }
    return in;
}

bool ToDoEditor::save()
{
    // An empty description saves nothing; false keeps the dialog open.
    if (Edit_id->text().isEmpty())
        return false;
    const TaskInput in = input();
    Edit_id->setText(agenda::capitalizeFirst(in.id));
    if (m_row)
        updateTask(*m_context.db, m_row->codtod, in);
    else
        insertTask(*m_context.db, in);
    // A named group is made sure to exist as a group of kind 'L'; an empty group is left alone.
    if (!in.gruppo.isEmpty())
        groups::ensure(*m_context.db, QLatin1Char('L'), in.gruppo);
    // The saved callback is optional.
    if (m_context.saved)
        m_context.saved();
    return true;
}

void ToDoEditor::SpeedButtonAddClick()
{
    if (!save())
        return;
    // After an insert the normal memo comes back, the layout callback runs and the fields clear
    // for the next task; the dialog stays open.
    if (enlargedNotes())
        setEnlargedNotes(false);
    if (m_context.layoutChanged)
        m_context.layoutChanged();
    clearFields();
}

void ToDoEditor::SpeedButtonAddCloseClick()
{
    // The dialog closes with accept only after a successful save.
    if (save())
        accept();
}

void ToDoEditor::SpeedButtonModClick()
{
    // As with inserting: accept only after the update was saved.
    if (save())
        accept();
}

} // namespace vellamora::notes
