/*
 * Builds and runs the frameless, always-on-top phone dialog for one contact. The constructor lays
 * out the title, the contact's name, an editable box of numbers, the switchboard-zero tick and the
 * buttons, then wires them. fillNumbers refills the box whenever the tick changes, and
 * updateEnabling allows "Componi" only while the box holds text. m_chosen carries the user's pick
 * across refills. Dialling, the Skype call and the chat all take the box's current text and hand a
 * number or address to the host's Shell.
 */
#include "contacts/TTeleForm.h"

#include "common/NamedControl.h"
#include "contacts/ContactRules.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "store/StoreError.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::contacts {

namespace {

// Sets one palette role. Autofill is switched on so a Window colour is painted behind the widget
// instead of showing the parent through.
void paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Creates the named button into the caller's member pointer and also returns it, so the call can
// sit inside addWidget. Every button gets a 70-pixel minimum width.
QToolButton *tool(QWidget *parent, QToolButton *&member, const char *name, const char *text, const char *hint)
{
    member = namedControl<QToolButton>(parent, name);
    member->setText(QString::fromUtf8(text));
    member->setToolTip(QString::fromUtf8(hint));
    member->setMinimumWidth(70);
    return member;
}

} // namespace

QString TTeleForm::helpText()
{
    return QStringLiteral(
        "Per usufruire di questa funzione bisogna collegare un modem analogico al computer ed un "
        "telefono al modem.\r\nInoltre nel sistema devono essere installate le funzioni di telefonia.");
}

TTeleForm::TTeleForm(TTeleFormHost host, const Contact &contact, QWidget *parent)
    : ScaledDialog(
        host.look.scalePercent, parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_host(std::move(host)), m_contact(contact)
{
    setObjectName(QStringLiteral("TTeleForm"));
    setWindowTitle(QStringLiteral("Telefona al contatto"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);

    addTitleLabel(*layout, QStringLiteral("Telefona al contatto"), Panel_TitoloForm);

    auto *body = new QFrame(this);
    body->setObjectName(QStringLiteral("Panel_Corpo"));
    body->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(body);
    NAMED(LabelContact, QLabel, body);
    LabelContact->setText(contact.ragsoc);
    // The name borrows the title's font. Plain text keeps markup-like characters in the name from
    // being rendered as rich text.
    LabelContact->setFont(Panel_TitoloForm->font());
    LabelContact->setTextFormat(Qt::PlainText);
    column->addWidget(LabelContact);
    NAMED(ComboBox_telefoni, QComboBox, body);
    ComboBox_telefoni->setEditable(true);
    // With NoInsert, a number typed by hand can be dialled but is never added to the list. The
    // list therefore stays the contact's own entries, and m_chosen indices stay meaningful.
    ComboBox_telefoni->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_telefoni->lineEdit()->setMaxLength(30);
    ComboBox_telefoni->setToolTip(QStringLiteral("Numeri del contatto"));
    ComboBox_telefoni->setMinimumWidth(260);
    column->addWidget(ComboBox_telefoni);
    NAMED(CheckBoxAgZero, QCheckBox, body);
    CheckBoxAgZero->setText(QStringLiteral("Aggiungi uno zero per il centralino"));
    CheckBoxAgZero->setToolTip(
        QStringLiteral("Aggiunge uno zero in fase di composizione senza modificare il numero in rubrica"));
    column->addWidget(CheckBoxAgZero);
    layout->addWidget(body, 1);

    NAMED(Panel_Bottoni, QFrame, this);
    auto *buttons = new QHBoxLayout(Panel_Bottoni);
    buttons->setContentsMargins(2, 4, 2, 2);
    buttons->addWidget(tool(Panel_Bottoni, SpeedButtonHelp, "SpeedButtonHelp", "?", "Suggerimento"));
    // Drops the 70-pixel minimum that tool() set, so "?" stays narrow.
    SpeedButtonHelp->setMinimumWidth(0);
    buttons->addWidget(tool(Panel_Bottoni, SpeedButtonSKYPE, "SpeedButtonSKYPE", "Skype",
        "Telefona o scrivi al contatto con Skype"));
    buttons->addStretch(1);
    buttons->addWidget(
        tool(Panel_Bottoni, SpeedButton_Componi, "SpeedButton_Componi", "Componi", "Componi il numero"));
    buttons->addWidget(tool(Panel_Bottoni, SpeedButton2, "SpeedButton2", "Chiudi", "Chiudi"));
    layout->addWidget(Panel_Bottoni);

    NAMED(PopupMenu_Skype, QMenu, this);
    NAMED(Telefona, QAction, PopupMenu_Skype);
    Telefona->setText(QStringLiteral("Telefona"));
    NAMED(Chatta, QAction, PopupMenu_Skype);
    Chatta->setText(QStringLiteral("Chatta"));
    PopupMenu_Skype->addActions({ Telefona, Chatta });
    PopupMenu_Skype->addSeparator();
    // "Annulla" has no handler; choosing it only closes the menu.
    PopupMenu_Skype->addAction(QStringLiteral("Annulla"));

    // Frame, title and buttons in the contacts colour, the title in the tab font colour.
    for (QWidget *w : { static_cast<QWidget *>(this), static_cast<QWidget *>(Panel_TitoloForm),
             static_cast<QWidget *>(Panel_Bottoni) })
        paint(w, QPalette::Window, m_host.look.sectionColour);
    // The body keeps the application's default window colour, so only the frame, title and buttons
    // carry the section colour.
    paint(body, QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    paint(Panel_TitoloForm, QPalette::WindowText, m_host.look.titleText);
    dragByPanels({ this, Panel_TitoloForm, Panel_Bottoni });

    connect(SpeedButton_Componi, &QToolButton::clicked, this, &TTeleForm::SpeedButton_ComponiClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonSKYPE, &QToolButton::clicked, this, &TTeleForm::SpeedButtonSKYPEClick);
    connect(SpeedButtonHelp, &QToolButton::clicked, this, &TTeleForm::SpeedButtonHelpClick);
    connect(Telefona, &QAction::triggered, this, &TTeleForm::TelefonaClick);
    connect(Chatta, &QAction::triggered, this, &TTeleForm::ChattaClick);
    connect(CheckBoxAgZero, &QCheckBox::clicked, this, &TTeleForm::CheckBoxAgZeroClick);
    // activated and textEdited fire only on user action, not on the setCurrentIndex and
    // setEditText calls in fillNumbers. m_chosen therefore records real picks, and -1 marks
    // hand-typed text.
    connect(ComboBox_telefoni, &QComboBox::activated, this, [this](int index) { m_chosen = index; });
    connect(ComboBox_telefoni->lineEdit(), &QLineEdit::textEdited, this, [this] { m_chosen = -1; });
    connect(ComboBox_telefoni, &QComboBox::editTextChanged, this, &TTeleForm::updateEnabling);
    ComboBox_telefoni->lineEdit()->installEventFilter(this);

    // Unticked when the host gives no centralino function. setChecked does not emit clicked, so
    // opening the dialog writes nothing. It must come before fillNumbers so the first fill uses
    // the setting.
    CheckBoxAgZero->setChecked(m_host.centralino && m_host.centralino());
    fillNumbers();
    ComboBox_telefoni->setFocus();
}

void TTeleForm::fillNumbers()
{
    // The entries depend on the tick, so the whole list is rebuilt rather than patched.
    const QStringList entries = phoneEntries(m_contact, CheckBoxAgZero->isChecked());
    ComboBox_telefoni->clear();
    ComboBox_telefoni->addItems(entries);
    // Example: m_chosen 2 with three entries reselects the third. After typing (-1), or if the
    // list has fewer than three entries, nothing is selected and the text is cleared, so a
    // hand-typed number does not survive a tick change. m_chosen starts at 0, so the first entry
    // shows on opening.
    if (m_chosen >= 0 && m_chosen < entries.size()) {
        ComboBox_telefoni->setCurrentIndex(m_chosen);
    } else {
        ComboBox_telefoni->setCurrentIndex(-1);
        ComboBox_telefoni->setEditText(QString());
    }
    updateEnabling();
}

void TTeleForm::updateEnabling()
{
    // This enabled state also gates Enter, both in the number box and in the dialog.
    SpeedButton_Componi->setEnabled(!ComboBox_telefoni->currentText().isEmpty());
}

void TTeleForm::CheckBoxAgZeroClick()
{
    // settingsChanged runs only after a successful write. A failed write is reported but the tick
    // is not reverted, and the list is refilled either way.
    try {
        writeCentralino(*m_host.db, CheckBoxAgZero->isChecked());
        if (m_host.settingsChanged)
            m_host.settingsChanged();
    } catch (const StoreError &e) {
        m_host.prompter->errorReport(e.text());
    }
    fillNumbers();
}

void TTeleForm::SpeedButton_ComponiClick()
{
    const QString number = ComboBox_telefoni->currentText();
    if (number.isEmpty())
        return;
    m_host.shell->dial(number);
    // The dialog closes as soon as the number is handed to the shell. The Skype actions below
    // leave it open.
    accept();
}

void TTeleForm::SpeedButtonSKYPEClick()
{
    // Opens the menu just below the button's bottom-left corner.
    PopupMenu_Skype->popup(SpeedButtonSKYPE->mapToGlobal(QPoint(0, SpeedButtonSKYPE->height())));
}

void TTeleForm::TelefonaClick()
{
    m_host.shell->open(callToAddress(ComboBox_telefoni->currentText()));
}

void TTeleForm::ChattaClick()
{
    m_host.shell->open(skypeChatAddress(ComboBox_telefoni->currentText()));
}

void TTeleForm::SpeedButtonHelpClick()
{
    m_host.prompter->information(helpText());
}

bool TTeleForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the number box dials; the box would otherwise keep the key to itself.
    if (watched == ComboBox_telefoni->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (SpeedButton_Componi->isEnabled())
                SpeedButton_ComponiClick();
            // Enter is consumed even while dialling is disabled, so an empty box swallows it
            // instead of passing it on.
            return true;
        }
    }
    return ScaledDialog::eventFilter(watched, event);
}

void TTeleForm::keyPressEvent(QKeyEvent *event)
{
    // Enter elsewhere in the dialog dials too, replacing the default-button handling. Other keys
    // go to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (SpeedButton_Componi->isEnabled())
            SpeedButton_ComponiClick();
        return;
    }
    ScaledDialog::keyPressEvent(event); // Esc closes without dialling
}

} // namespace vellamora::contacts
