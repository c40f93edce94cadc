/*
 * Provides the note dialogs. NoteDialog builds a frameless, stay-on-top form with title, text and
 * group fields, plus a second, large editor on its own stacked page; subclasses add their buttons
 * to a shared bottom row through addButton. text() reads whichever editor is shown, and
 * setEnlarged copies the text and caret across on each switch. TAggNoteForm inserts and
 * TModNoteForm updates through write, which builds the title, runs the store call and then the
 * saved callback. A StoreError is reported through the prompter, and the dialog stays open.
 */
#include "notes/NoteDialogs.h"

#include "common/NamedControl.h"
#include "contacts/GroupBar.h"
#include "notes/NoteStore.h"
#include "notes/NoteTools.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::notes {

NoteDialog::NoteDialog(NoteDialogContext context, const QString &caption, const QString &hint, QWidget *parent)
    : ScaledDialog(context.scalePercent, parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_context(std::move(context)), m_hint(hint)
{
    // Auto-filling the background makes the context colour set on the Window role get painted
    // behind the children.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, m_context.colour);
    setPalette(p);
    resize(520, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    QFrame *titlePanel = nullptr;
    QLabel *titleLabel = nullptr;
    addTitlePanel(*layout, caption, titlePanel, titleLabel);

    // Page 0 holds the fields and page 1 the large editor; enlarged() tells them apart by the
    // current widget.
    m_pages = new QStackedWidget(this);
    m_fields = new QWidget(m_pages);
    auto *form = new QFormLayout(m_fields);
    form->setContentsMargins(0, 0, 0, 0);
    NAMED(Edit_nomefile, QLineEdit, m_fields);
    Edit_nomefile->setMaxLength(kTitleLength);
    form->addRow(QStringLiteral("Titolo"), Edit_nomefile);
    NAMED(editor, QPlainTextEdit, m_fields);
    form->addRow(QStringLiteral("Testo"), editor);
    NAMED(ComboBox_Note_Group, QComboBox, m_fields);
    groups::fillGroupBox(*ComboBox_Note_Group, m_context.groupNames, m_context.groupText);
    form->addRow(QStringLiteral("Gruppo"), ComboBox_Note_Group);
    m_pages->addWidget(m_fields);
    NAMED(Memo_BIG, QPlainTextEdit, m_pages);
    m_pages->addWidget(Memo_BIG);
    layout->addWidget(m_pages, 1);

    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("Panel_Bottoni"));
    m_buttons = new QHBoxLayout(bottom);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    // The zoom button comes first and the stretch after it, so the buttons that subclasses add
    // later line up on the right.
    addButton(SpeedButtonZoomNote, "SpeedButtonZoomNote", QStringLiteral("+"));
    SpeedButtonZoomNote->setToolTip(QStringLiteral("Area note grande/normale"));
    SpeedButtonZoomNote->setCheckable(true);
    m_buttons->addStretch(1);
    layout->addWidget(bottom);
    connect(SpeedButtonZoomNote, &QToolButton::clicked, this, &NoteDialog::SpeedButtonZoomNoteClick);
    // Return or Enter in the title or group field is caught by eventFilter and routed to
    // enterPressed.
    Edit_nomefile->installEventFilter(this);
    ComboBox_Note_Group->installEventFilter(this);
    dragByPanels({ this, titlePanel, titleLabel, bottom });
}

void NoteDialog::addButton(QToolButton *&member, const char *name, const QString &text)
{
    // The reference sets the caller's pointer field in place; the button is appended to the bottom
    // row after whatever is already there.
    member = namedControl<QToolButton>(this, name);
    member->setText(text);
    member->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_buttons->addWidget(member);
}

bool NoteDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Edit_nomefile || watched == ComboBox_Note_Group) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed();
            // Returning true consumes the key, so neither the field nor the dialog handles it too.
            return true;
        }
    }
    return ScaledDialog::eventFilter(watched, event);
}

bool NoteDialog::enlarged() const
{
    return m_pages->currentWidget() == Memo_BIG;
}

QString NoteDialog::text() const
{
    // Only the visible editor is current, because text is copied between the two only when
    // switching.
    return enlarged() ? Memo_BIG->toPlainText() : editor->toPlainText();
}

void NoteDialog::setEnlarged(bool on)
{
    // The two editors hold the same text: the one that is shown gets the other's, caret included.
    QPlainTextEdit *from = on ? editor : Memo_BIG;
    QPlainTextEdit *to = on ? Memo_BIG : editor;
    // The copy is made only when the texts differ, so an unchanged target's document is not reset.
    if (to->toPlainText() != from->toPlainText())
        to->setPlainText(from->toPlainText());
    // The caret position is read before the page switch and clamped to the target's length.
    const int position = from->textCursor().position();
    m_pages->setCurrentWidget(on ? static_cast<QWidget *>(Memo_BIG) : m_fields);
    SpeedButtonZoomNote->setChecked(on);
    SpeedButtonZoomNote->setText(on ? QStringLiteral("-") : QStringLiteral("+"));
    QTextCursor cursor = to->textCursor();
    cursor.setPosition(std::min(position, int(to->toPlainText().size())));
    to->setTextCursor(cursor);
    to->ensureCursorVisible();
    to->setFocus();
}

void NoteDialog::SpeedButtonZoomNoteClick()
{
    setEnlarged(!enlarged());
}

bool NoteDialog::write(const std::function<void(const QString &title)> &statement)
{
    // The title handed to the statement is what titleRule makes of the typed text and the
    // context's current time.
    const QString title = titleRule(Edit_nomefile->text(), m_context.now());
    const QString group = ComboBox_Note_Group->currentText();
    try {
        // The saved callback runs only after the statement returns without throwing; a StoreError
        // is shown, and false keeps the dialog open.
        statement(title);
        if (m_context.saved)
            m_context.saved(group);
    } catch (const StoreError &e) {
        m_context.prompter->errorReport(e.text());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- TAggNoteForm

TAggNoteForm::TAggNoteForm(NoteDialogContext context, QWidget *parent)
    : NoteDialog(std::move(context), QStringLiteral("Nuova nota"), {}, parent)
{
    setObjectName(QStringLiteral("TAggNoteForm"));
    setWindowTitle(QStringLiteral("Nuova nota"));
    // Added after the base's stretch, these buttons sit right of the zoom button in this order.
    addButton(SpeedButton1, "SpeedButton1", QStringLiteral("Inserisci"));
    addButton(SpeedButtonAddClose, "SpeedButtonAddClose", QStringLiteral("Inserisci e chiudi"));
    addButton(SpeedButton3, "SpeedButton3", QStringLiteral("Chiudi"));
    addButton(SpeedButtonHint, "SpeedButtonHint", QStringLiteral("?"));
    SpeedButtonHint->setToolTip(QStringLiteral("Suggerimento"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TAggNoteForm::SpeedButton1Click);
    connect(SpeedButtonAddClose, &QToolButton::clicked, this, &TAggNoteForm::SpeedButtonAddCloseClick);
    // Chiudi closes without saving.
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonHint, &QToolButton::clicked, this, [this] {
        m_context.prompter->information(
            QStringLiteral("DESCRIZIONE:\r\rQuesto modulo permette di inserire una nota."), QStringLiteral("Suggerimento"));
    });
    Edit_nomefile->setFocus();
}

bool TAggNoteForm::insert()
{
    const QString note = toStoredText(text());
    const QString group = ComboBox_Note_Group->currentText();
    // The lambda captures note and group by reference; write calls it before returning.
    return write([&](const QString &title) { notes::insert(*m_context.db, title, note, group); });
}

void TAggNoteForm::SpeedButton1Click()
{
    // On failure nothing is cleared, so the typed note can be retried.
    if (!insert())
        return;
    // After a successful insert the dialog stays open for the next note: back to normal size, all
    // three text fields cleared, focus on the title, and the group left as chosen.
    if (enlarged())
        setEnlarged(false);
    Edit_nomefile->clear();
    editor->clear();
    Memo_BIG->clear();
    Edit_nomefile->setFocus();
}

void TAggNoteForm::SpeedButtonAddCloseClick()
{
    // The dialog closes only when the insert succeeded.
    if (insert())
        accept();
}

// ---------------------------------------------------------------- TModNoteForm

TModNoteForm::TModNoteForm(NoteDialogContext context, qint64 codnot, const QString &title, const QString &text,
    const QString &group, QWidget *parent)
    : NoteDialog(std::move(context), QStringLiteral("Modifica nota"), {}, parent), m_codnot(codnot)
{
    setObjectName(QStringLiteral("TModNoteForm"));
    setWindowTitle(QStringLiteral("Modifica nota"));
    addButton(SpeedButtonMod, "SpeedButtonMod", QStringLiteral("Modifica"));
    addButton(SpeedButtonPrint, "SpeedButtonPrint", QStringLiteral("Stampa"));
    addButton(SpeedButton3, "SpeedButton3", QStringLiteral("Chiudi"));
    addButton(SpeedButtonHint, "SpeedButtonHint", QStringLiteral("?"));
    SpeedButtonHint->setToolTip(QStringLiteral("Suggerimento"));
    // Print is enabled only when the context provides printWindow, and the click handler checks it
    // again.
    SpeedButtonPrint->setEnabled(bool(m_context.printWindow));
    Edit_nomefile->setText(title);
    // The text goes into the normal editor, since the dialog opens at normal size.
    editor->setPlainText(text);
    {
        // Signals are blocked while the group text is set, so handlers connected to the combo box
        // do not fire during setup.
        const QSignalBlocker block(ComboBox_Note_Group);
        ComboBox_Note_Group->setEditText(group);
    }
    connect(SpeedButtonMod, &QToolButton::clicked, this, &TModNoteForm::SpeedButtonModClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonPrint, &QToolButton::clicked, this, [this] {
        if (m_context.printWindow)
            m_context.printWindow(*this);
    });
    connect(SpeedButtonHint, &QToolButton::clicked, this, [this] {
        m_context.prompter->information(
            QStringLiteral("DESCRIZIONE:\r\rQuesto modulo permette di modificare il testo di una nota."),
            QStringLiteral("Suggerimento"));
    });
    Edit_nomefile->setFocus();
}

void TModNoteForm::SpeedButtonModClick()
{
    const QString note = toStoredText(text());
    const QString group = ComboBox_Note_Group->currentText();
    // The note is updated under its codnot; a store error keeps the dialog open with the edits.
    if (write([&](const QString &title) { notes::update(*m_context.db, m_codnot, title, note, group); }))
        accept();
}

} // namespace vellamora::notes
