/*
 * Runs the dialog that inserts new contacts (no row given) or modifies the given one. The body is
 * a stacked widget: the field panel, and a full-size note editor kept in the same text as the
 * small one. Saving goes save → savedName and savedContact on fieldsContact → insertContact or
 * updateContact, then the context's callbacks run and the group list is reloaded. The yearly
 * birthday link exists only for a stored contact; every menu action reads it again from the
 * database through linkedBirthday. Which bottom buttons exist depends on adding(), so the build
 * methods must run before connectHandlers.
 */
#include "contacts/ContactEditor.h"

#include "agenda/AppointmentList.h"
#include "common/DatePicture.h"
#include "common/NamedControl.h"
#include "contacts/ContactList.h"
#include "contacts/ContactRules.h"
#include "contacts/GroupBar.h"
#include "contacts/Groups.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::contacts {

namespace {

// Names and companies are limited to 50 characters and every other single-line field to 255;
// setMaxLength also cuts text longer than that when fillFields sets it.
constexpr int kNameLength = 50;
constexpr int kFieldLength = 255;
const QSize kPictureFrame(150, 150);

void paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

QToolButton *tool(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = namedControl<QToolButton>(parent, name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The object name lets prepareBirthdayMenu find the action again with findChild.
QAction *item(QMenu *menu, const char *name, const char *text)
{
    QAction *a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Every picture format Qt can read, for the picture dialog.
QString pictureFilter()
{
    // With the formats png and jpg the filter reads "Immagini (*.png *.jpg);;Tutti i file (*)".
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Immagini (") + patterns.join(QLatin1Char(' '))
        + QStringLiteral(");;Tutti i file (*)");
}

} // namespace

ContactEditor::ContactEditor(ContactEditorContext context, std::optional<Contact> row, QWidget *parent)
    : ScaledDialog(
        context.scalePercent, parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_context(std::move(context)), m_row(std::move(row))
{
    setObjectName(adding() ? QStringLiteral("TAggConForm") : QStringLiteral("TModConForm"));
    setWindowTitle(adding() ? QStringLiteral("Nuovo contatto") : QStringLiteral("Modifica contatto"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    addTitlePanel(*layout, windowTitle(), PanelTitle, LabelTitle);

    // Page one is the field panel and page two the full-size note; SpeedButtonZoomNoteClick
    // switches between them.
    m_body = new QStackedWidget(this);
    NAMED(PanelFields, QFrame, m_body);
    buildFields(PanelFields);
    m_body->addWidget(PanelFields);
    NAMED(Memo_note_fullscreen, QPlainTextEdit, m_body);
    m_body->addWidget(Memo_note_fullscreen);
    layout->addWidget(m_body, 1);
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("PanelBottoni"));
    buildButtons(bar);
    layout->addWidget(bar);
    // Runs after both build steps, because it connects to controls from the panel and from the
    // bottom bar.
    connectHandlers();

    for (QWidget *w :
        { static_cast<QWidget *>(this), static_cast<QWidget *>(PanelTitle), static_cast<QWidget *>(bar) })
        paint(w, QPalette::Window, m_context.sectionColour);
    PanelTitle->setAutoFillBackground(true);
    bar->setAutoFillBackground(true);
    paint(LabelTitle, QPalette::WindowText, m_context.titleText);
    m_body->setAutoFillBackground(true);
    // The body alone keeps the application's window colour; the dialog, title and bar take the
    // contacts colour.
    paint(m_body, QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    dragByPanels({ this, PanelTitle, LabelTitle, bar, PanelFields });

    // Only a new contact starts in the context's group; in modify mode fillFields then writes the
    // contact's own group as the box's text.
    groups::fillGroupBox(
        *ComboBox_Contact_Group, m_context.groupNames, adding() ? m_context.groupText : QString());
    if (adding()) {
        clearFields();
    } else {
        fillFields(*m_row);
        refreshBirthdayCaption();
    }
    // Runs after the fields are filled, so a new contact starts with the save buttons disabled
    // until a name is typed.
    enableSave();
    Edit_ragsoc->setFocus();
    // The dialog opens with the big note when the context asks for it; the flag is cleared once it
    // has been applied.
    if (m_context.enlargedNote) {
        SpeedButtonZoomNoteClick();
        m_context.enlargedNote = false;
    }
}

void ContactEditor::buildFields(QWidget *panel)
{
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    struct Field
    {
        QLineEdit *ContactEditor::*member;
        const char *name;
        const char *label;
        int length;
    };
    // Each entry ties a member pointer to its object name, caption and length, so one loop below
    // builds and stores all eight line edits.
    static const Field fields[] = { { &ContactEditor::Edit_ragsoc, "Edit_ragsoc", "Nome", kNameLength },
        { &ContactEditor::Edit_soc, "Edit_soc", "Società", kNameLength },
        { &ContactEditor::Edit_tel, "Edit_tel", "Telefono", kFieldLength },
        { &ContactEditor::Edit_mobile, "Edit_mobile", "Cellulare", kFieldLength },
        { &ContactEditor::EDIT_skype, "EDIT_skype", "Skype", kFieldLength },
        { &ContactEditor::Edit_Fax, "Edit_Fax", "Fax", kFieldLength },
        { &ContactEditor::Edit_email, "Edit_email", "E-mail", kFieldLength },
        { &ContactEditor::Edit_Site, "Edit_Site", "Web", kFieldLength } };
    int row = 0;
    for (const Field &f : fields) {
        QLineEdit *edit = namedControl<QLineEdit>(panel, f.name);
        edit->setMaxLength(f.length);
        this->*(f.member) = edit;
        // Column 0 holds captions, columns 1 and 2 the fields, and column 3 the picture (rows 0 to
        // 5) with its two buttons under it in rows 6 and 7.
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), panel), row, 0);
        grid->addWidget(edit, row, 1, 1, 2);
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Gruppo"), panel), row, 0);
    NAMED(ComboBox_Contact_Group, QComboBox, panel);
    // Filled empty here; the constructor fills in the real group names once the context is known.
    groups::fillGroupBox(*ComboBox_Contact_Group, {}, {});
    grid->addWidget(ComboBox_Contact_Group, row, 1, 1, 2);
    ++row;
    // The picture beside the first fields.
    NAMED(ImageContact, QLabel, panel);
    ImageContact->setFixedSize(kPictureFrame);
    ImageContact->setFrameShape(QFrame::Box);
    ImageContact->setAlignment(Qt::AlignCenter);
    grid->addWidget(ImageContact, 0, 3, 6, 1, Qt::AlignTop | Qt::AlignHCenter);
    SpeedButtonImgContact
        = tool(panel, "SpeedButtonImgContact", QStringLiteral("Foto..."), QStringLiteral("Allega una foto"));
    grid->addWidget(SpeedButtonImgContact, 6, 3, Qt::AlignHCenter);
    PopupMenuContactImage = new QMenu(this);
    PopupMenuContactImage->setObjectName(QStringLiteral("PopupMenuContactImage"));
    connect(
        item(PopupMenuContactImage, "Apri1", "Apri"), &QAction::triggered, this, &ContactEditor::pictureOpen);
    connect(item(PopupMenuContactImage, "Elimina1", "Elimina"), &QAction::triggered, this,
        &ContactEditor::pictureDelete);
    PopupMenuContactImage->addSeparator();
    // Annulla has no handler, so choosing it only closes the menu.
    item(PopupMenuContactImage, "Annulla1", "Annulla");
    SpeedButtonCompleanno = tool(panel, "SpeedButtonCompleanno", QStringLiteral("Compleanno"),
        QStringLiteral("Associa un evento annuale al contatto"));
    grid->addWidget(SpeedButtonCompleanno, 7, 3, Qt::AlignHCenter);
    PopupMenuCompleanno = new QMenu(this);
    PopupMenuCompleanno->setObjectName(QStringLiteral("PopupMenuCompleanno"));
    connect(item(PopupMenuCompleanno, "Inserisci1", "Inserisci"), &QAction::triggered, this,
        &ContactEditor::birthdayInsertOrModify);
    connect(item(PopupMenuCompleanno, "Cerca1", "Cerca"), &QAction::triggered, this,
        &ContactEditor::birthdaySearch);
    connect(item(PopupMenuCompleanno, "Dissocia1", "Dissocia"), &QAction::triggered, this,
        &ContactEditor::birthdayUnlink);
    connect(item(PopupMenuCompleanno, "Elimina2", "Elimina"), &QAction::triggered, this,
        &ContactEditor::birthdayDelete);

    grid->addWidget(new QLabel(QStringLiteral("Indirizzo"), panel), row, 0, Qt::AlignTop);
    NAMED(EDIT_indirizzo, QPlainTextEdit, panel);
    EDIT_indirizzo->setFixedHeight(54);
    EDIT_indirizzo->setTabChangesFocus(true);
    grid->addWidget(EDIT_indirizzo, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Note"), panel), row, 0, Qt::AlignTop);
    NAMED(Edit_note, QPlainTextEdit, panel);
    Edit_note->setMinimumHeight(60);
    Edit_note->setTabChangesFocus(true);
    grid->addWidget(Edit_note, row++, 1, 1, 3);
    for (int n = 0; n < 3; ++n) {
        // The first attachment's controls have no suffix and the others end in 2 and 3, e.g.
        // Edit_Allegato, Edit_Allegato2, Edit_Allegato3.
        const QByteArray suffix = n == 0 ? QByteArray() : QByteArray::number(n + 1);
        grid->addWidget(new QLabel(QStringLiteral("Allegato ") + QString::number(n + 1), panel), row, 0);
        Edit_Allegato[n] = namedControl<QLineEdit>(panel, QByteArray("Edit_Allegato" + suffix).constData());
        Edit_Allegato[n]->setMaxLength(kFieldLength);
        auto *line = new QHBoxLayout;
        line->setSpacing(1);
        line->addWidget(Edit_Allegato[n], 1);
        SpeedButtonAllegaFile[n] = tool(panel, QByteArray("SpeedButtonAllegaFile" + suffix).constData(),
            QStringLiteral("File"), QStringLiteral("Allega un file"));
        SpeedButtonAllegaCartella[n]
            = tool(panel, QByteArray("SpeedButtonAllegaCartella" + suffix).constData(),
                QStringLiteral("Cartella"), QStringLiteral("Allega una cartella"));
        SpeedButtonClearAllegato[n] = tool(panel, QByteArray("SpeedButtonClearAllegato" + suffix).constData(),
            QStringLiteral("x"), QStringLiteral("Nessun allegato"));
        // attachmentChanged enables it as soon as its field holds text.
        SpeedButtonClearAllegato[n]->setEnabled(false);
        for (QToolButton *b :
            { SpeedButtonAllegaFile[n], SpeedButtonAllegaCartella[n], SpeedButtonClearAllegato[n] })
            line->addWidget(b);
        grid->addLayout(line, row++, 1, 1, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(9, 1);
}

void ContactEditor::buildButtons(QWidget *bar)
{
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    SpeedButtonZoomNote
        = tool(bar, "SpeedButtonZoomNote", QStringLiteral("+"), QStringLiteral("Area note grande/normale"));
    SpeedButtonSpiegazioneImpegno
        = tool(bar, "SpeedButtonSpiegazioneImpegno", QStringLiteral("?"), QStringLiteral("Suggerimento"));
    row->addWidget(SpeedButtonZoomNote);
    row->addWidget(SpeedButtonSpiegazioneImpegno);
    row->addStretch(1);
    // Only one pair of save buttons is built; the other pair stays null, which enableSave and
    // connectHandlers both take into account.
    if (adding()) {
        SpeedButtonAdd = tool(bar, "SpeedButtonAdd", QStringLiteral("Inserisci"), QString());
        SpeedButtonAddClose
            = tool(bar, "SpeedButtonAddClose", QStringLiteral("Inserisci e chiudi"), QString());
        row->addWidget(SpeedButtonAdd);
        row->addWidget(SpeedButtonAddClose);
    } else {
        SpeedButtonPrintContact = tool(bar, "SpeedButtonPrintContact", QStringLiteral("Stampa"), QString());
        // Printing is offered only when the context supplies a print callback.
        SpeedButtonPrintContact->setEnabled(bool(m_context.printWindow));
        SpeedButtonMod = tool(bar, "SpeedButtonMod", QStringLiteral("Modifica"), QString());
        row->addWidget(SpeedButtonPrintContact);
        row->addWidget(SpeedButtonMod);
    }
    SpeedButton3 = tool(bar, "SpeedButton3", QStringLiteral("Chiudi"), QString());
    row->addWidget(SpeedButton3);
}

void ContactEditor::connectHandlers()
{
    if (adding()) {
        connect(SpeedButtonAdd, &QToolButton::clicked, this, &ContactEditor::SpeedButtonAddClick);
        connect(SpeedButtonAddClose, &QToolButton::clicked, this, &ContactEditor::SpeedButtonAddCloseClick);
    } else {
        connect(SpeedButtonMod, &QToolButton::clicked, this, &ContactEditor::SpeedButtonModClick);
        connect(SpeedButtonPrintContact, &QToolButton::clicked, this, [this] {
            if (m_context.printWindow)
                m_context.printWindow(*this);
        });
    }
    // Closing rejects the dialog even after Inserisci has saved contacts; those saves are counted
    // in m_saved.
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonZoomNote, &QToolButton::clicked, this, &ContactEditor::SpeedButtonZoomNoteClick);
    connect(SpeedButtonSpiegazioneImpegno, &QToolButton::clicked, this,
        &ContactEditor::SpeedButtonSpiegazioneImpegnoClick);
    connect(SpeedButtonCompleanno, &QToolButton::clicked, this, &ContactEditor::SpeedButtonCompleannoClick);
    connect(SpeedButtonImgContact, &QToolButton::clicked, this, [this] {
        PopupMenuContactImage->popup(
            SpeedButtonImgContact->mapToGlobal(QPoint(0, SpeedButtonImgContact->height())));
    });
    connect(Edit_ragsoc, &QLineEdit::textChanged, this, &ContactEditor::enableSave);
    for (int n = 0; n < 3; ++n) {
        connect(Edit_Allegato[n], &QLineEdit::textChanged, this, [this, n] { attachmentChanged(n); });
        connect(SpeedButtonAllegaFile[n], &QToolButton::clicked, this, [this, n] { attachFile(n); });
        connect(SpeedButtonAllegaCartella[n], &QToolButton::clicked, this, [this, n] { attachFolder(n); });
        // Clearing the text fires textChanged, so attachmentChanged disables the clear button
        // again.
        connect(SpeedButtonClearAllegato[n], &QToolButton::clicked, Edit_Allegato[n], &QLineEdit::clear);
    }
    // The two note editors always hold the same text.
    connect(Edit_note, &QPlainTextEdit::textChanged, this, [this] {
        if (Memo_note_fullscreen->toPlainText() != Edit_note->toPlainText())
            Memo_note_fullscreen->setPlainText(Edit_note->toPlainText());
    });
    connect(Memo_note_fullscreen, &QPlainTextEdit::textChanged, this, [this] {
        if (Edit_note->toPlainText() != Memo_note_fullscreen->toPlainText())
            Edit_note->setPlainText(Memo_note_fullscreen->toPlainText());
    });
    // Enter in a single-line field or the group box confirms.
    for (QLineEdit *e :
        { Edit_ragsoc, Edit_soc, Edit_tel, Edit_mobile, EDIT_skype, Edit_Fax, Edit_email, Edit_Site,
            Edit_Allegato[0], Edit_Allegato[1], Edit_Allegato[2], ComboBox_Contact_Group->lineEdit() })
        connect(e, &QLineEdit::returnPressed, this, &ContactEditor::enterPressed);
}

// ---- fields

void ContactEditor::clearFields()
{
    for (QLineEdit *e : { Edit_ragsoc, Edit_soc, Edit_tel, Edit_mobile, EDIT_skype, Edit_Fax, Edit_email,
             Edit_Site, Edit_Allegato[0], Edit_Allegato[1], Edit_Allegato[2] })
        e->clear();
    EDIT_indirizzo->clear();
    Edit_note->clear();
    Memo_note_fullscreen->clear();
    // An empty path also clears m_picture and, in adding mode, shows the "Foto" placeholder.
    showPicture(QString());
    Edit_ragsoc->setFocus();
}

void ContactEditor::fillFields(const Contact &c)
{
    Edit_ragsoc->setText(c.ragsoc);
    Edit_soc->setText(c.company);
    Edit_tel->setText(c.tel);
    Edit_mobile->setText(c.mobile);
    EDIT_skype->setText(c.skype);
    Edit_Fax->setText(c.fax);
    Edit_email->setText(c.email);
    Edit_Site->setText(c.site);
    EDIT_indirizzo->setPlainText(c.indirizzo);
    Edit_note->setPlainText(c.note);
    ComboBox_Contact_Group->setEditText(c.gruppo);
    Edit_Allegato[0]->setText(c.allegato);
    Edit_Allegato[1]->setText(c.allegato2);
    Edit_Allegato[2]->setText(c.allegato3);
    // A picture moved into pics/ is found there and its new place is what gets saved; a
    // picture gone leaves the frame empty and `foto` is emptied by the next save.
    showPicture(contactPicturePath(c.foto, m_context.programFolder).value_or(QString()));
}

Contact ContactEditor::fieldsContact() const
{
    Contact c;
    // A new contact keeps the default codcon; a modified one keeps the key of the row it came
    // from.
    if (m_row)
        c.codcon = m_row->codcon;
    c.ragsoc = Edit_ragsoc->text();
    c.company = Edit_soc->text();
    c.tel = Edit_tel->text();
    c.mobile = Edit_mobile->text();
    c.skype = EDIT_skype->text();
    c.fax = Edit_Fax->text();
    c.email = Edit_email->text();
    c.site = Edit_Site->text();
    c.indirizzo = EDIT_indirizzo->toPlainText();
    c.note = Edit_note->toPlainText();
    c.gruppo = ComboBox_Contact_Group->currentText();
    c.allegato = Edit_Allegato[0]->text();
    c.allegato2 = Edit_Allegato[1]->text();
    c.allegato3 = Edit_Allegato[2]->text();
    // m_picture is set only when the image loaded, so an unreadable or missing picture saves an
    // empty foto.
    c.foto = m_picture;
    return c;
}

void ContactEditor::enableSave()
{
    const bool named = !Edit_ragsoc->text().isEmpty();
    for (QToolButton *b : { SpeedButtonAdd, SpeedButtonAddClose, SpeedButtonMod }) {
        if (b)
            b->setEnabled(named);
    }
}

void ContactEditor::attachmentChanged(int n)
{
    QLineEdit *edit = Edit_Allegato[n];
    const QString stored = agenda::storedAttachment(edit->text(), m_context.programFolder);
    // When storedAttachment rewrites the text, setText re-enters this method; the second pass
    // finds the text unchanged only if storedAttachment returns its own result as it stands, and
    // only then sets the tooltip and the clear button.
    if (stored != edit->text()) {
        edit->setText(stored); // comes back here with the stored text
        return;
    }
    edit->setToolTip(stored);
    SpeedButtonClearAllegato[n]->setEnabled(!stored.isEmpty());
}

void ContactEditor::attachFile(int n)
{
    // Without a file chooser in the context the button does nothing.
    if (!m_context.files)
        return;
    // The dialog starts from the current attachment's place, or from the desktop folder (per
    // attachmentFileStart).
    const QString start = agenda::attachmentFileStart(Edit_Allegato[n]->text(), m_context.desktopFolder);
    if (const auto chosen
        = m_context.files->openFile(QStringLiteral("Allega file"), start, QStringLiteral("Tutti i file (*)")))
        Edit_Allegato[n]->setText(QDir::toNativeSeparators(*chosen));
}

void ContactEditor::attachFolder(int n)
{
    if (!m_context.files)
        return;
    // The folder dialog starts from the current attachment, or from the root folder (per
    // attachmentFolderStart).
    const QString start = agenda::attachmentFolderStart(Edit_Allegato[n]->text(), m_context.rootFolder);
    if (const auto chosen = m_context.files->folder(QStringLiteral("Allega cartella"), start))
        Edit_Allegato[n]->setText(QDir::toNativeSeparators(*chosen));
}

// ---- picture

void ContactEditor::showPicture(const QString &path)
{
    // Clearing first means any path that fails to load leaves no picture, even when another
    // picture was shown before.
    m_picture.clear();
    ImageContact->clear();
    if (!path.isEmpty()) {
        const QImage image = loadContactPicture(path, ImageContact->size());
        if (!image.isNull()) {
            ImageContact->setPixmap(QPixmap::fromImage(image));
            m_picture = path;
            return;
        }
    }
    // In modify mode an empty frame stays blank without the placeholder.
    if (adding())
        ImageContact->setText(QStringLiteral("Foto"));
}

void ContactEditor::pictureOpen()
{
    if (!m_context.files)
        return;
    const QString pics = m_context.programFolder + QStringLiteral("pics");
    // The chooser starts in the program's pics folder when it exists, otherwise at the chooser's
    // own default.
    const QString start = QFileInfo(pics).isDir() ? pics : QString();
    const auto chosen = m_context.files->openFile(QStringLiteral("Apri"), start, pictureFilter());
    if (!chosen)
        return;
    showPicture(*chosen);
    // An empty m_picture after showPicture means the file did not load as an image; the earlier
    // picture has already gone.
    if (m_picture.isEmpty())
        m_context.prompter->warning(
            QStringLiteral("Il file scelto non è un'immagine: ") + QDir::toNativeSeparators(*chosen));
}

void ContactEditor::pictureDelete()
{
    // Only the frame and m_picture are emptied; the database changes at the next save.
    showPicture(QString());
}

// ---- save

bool ContactEditor::save()
{
    // The name is rewritten in the field itself, so the dialog shows the form that gets stored.
    if (!Edit_ragsoc->text().isEmpty())
        Edit_ragsoc->setText(savedName(Edit_ragsoc->text()));
    const Contact c = savedContact(fieldsContact());
    try {
        if (adding())
            insertContact(*m_context.db, c);
        else
            updateContact(*m_context.db, c);
        ++m_saved;
        // The context hears of the save before any group is added.
        if (m_context.saved)
            m_context.saved();
        // A non-empty group is added to the contact groups ('C') if needed, then the box is
        // refilled from the database with the saved group selected.
        if (!c.gruppo.isEmpty()) {
            groups::ensure(*m_context.db, QLatin1Char('C'), c.gruppo);
            if (m_context.groupsChanged)
                m_context.groupsChanged();
            m_context.groupNames = groups::load(*m_context.db, QLatin1Char('C'));
            groups::fillGroupBox(*ComboBox_Contact_Group, m_context.groupNames, c.gruppo);
        }
    } catch (const StoreError &e) {
        // The dialog stays open with what was typed.
        m_context.prompter->errorReport(e.text());
        return false;
    }
    return true;
}

void ContactEditor::SpeedButtonAddClick()
{
    if (!save())
        return;
    // After each insertion the dialog leaves the big note and empties the fields for the next
    // contact, staying open.
    if (m_context.layoutChanged)
        m_context.layoutChanged();
    if (m_body->currentWidget() == Memo_note_fullscreen)
        SpeedButtonZoomNoteClick();
    clearFields();
}

void ContactEditor::SpeedButtonAddCloseClick()
{
    if (save())
        accept();
}

void ContactEditor::SpeedButtonModClick()
{
    if (save())
        accept();
}

// Enter acts only when the confirm button is enabled, that is, when the name is not empty.
void ContactEditor::enterPressed()
{
    QToolButton *confirm = adding() ? SpeedButtonAddClose : SpeedButtonMod;
    if (confirm->isEnabled())
        confirm->click();
}

void ContactEditor::SpeedButtonZoomNoteClick()
{
    const bool on = m_body->currentWidget() != Memo_note_fullscreen;
    QPlainTextEdit *from = on ? Edit_note : Memo_note_fullscreen;
    QPlainTextEdit *to = on ? Memo_note_fullscreen : Edit_note;
    // The cursor moves with the switch: at position 120 in the small note, the big one opens with
    // its cursor at 120; min keeps the position within the text.
    const int position = from->textCursor().position();
    m_body->setCurrentWidget(on ? static_cast<QWidget *>(Memo_note_fullscreen) : PanelFields);
    SpeedButtonZoomNote->setText(on ? QStringLiteral("-") : QStringLiteral("+"));
    QTextCursor cursor = to->textCursor();
    cursor.setPosition(std::min(position, int(to->toPlainText().size())));
    to->setTextCursor(cursor);
    to->ensureCursorVisible();
    to->setFocus();
}

void ContactEditor::SpeedButtonSpiegazioneImpegnoClick()
{
    const QString purpose = adding()
        ? QStringLiteral("Questo modulo permette di inserire un nuovo contatto nella rubrica.")
        : QStringLiteral("Questo modulo permette di modificare i dati del contatto.");
    m_context.prompter->information(QStringLiteral("DESCRIZIONE:\r\n") + purpose
            + QStringLiteral(
                "\r\n\r\nALLEGATI:\r\n"
                "1) Se Vellamora è condiviso in una rete locale, aggiungi gli allegati (e la foto) "
                "attraverso le Risorse di rete, così tutti li possono aprire.\r\n"
                "2) Per allegare una e-mail scrivi \"mailto:\" seguito dagli indirizzi, separati da "
                "\",\" o \";\" e senza spazi (ad esempio mailto:mario.rossi@esempio.it,anna@esempio.it)."
                "\r\n"
                "3) Per allegare un sito web scrivi \"http://\" seguito dall'indirizzo (ad esempio "
                "http://www.esempio.it).\r\n"
                "4) Per allegare un contatto Skype scrivi \"skype:nomeutente?call\" per le chiamate "
                "o \"skype:nomeutente?chat\" per le chat."),
        QStringLiteral("Suggerimento"));
}

// ---- birthday

std::optional<Appointment> ContactEditor::linkedBirthday() const
{
    // A new contact has no codcon yet, hence no link. The database is read on each call, so the
    // caption and the menu follow the current link.
    if (!m_row)
        return std::nullopt;
    return contacts::linkedBirthday(*m_context.db, m_row->codcon);
}

void ContactEditor::refreshBirthdayCaption()
{
    const std::optional<Appointment> linked = linkedBirthday();
    // A linked contact shows the yearly date in the settings' date picture; without a link, or
    // without regional settings, the button reads "Compleanno".
    SpeedButtonCompleanno->setText(linked && m_context.regional
            ? formatDatePicture(linked->datefull, m_context.yearDatePicture, *m_context.regional)
            : QStringLiteral("Compleanno"));
}

void ContactEditor::prepareBirthdayMenu()
{
    const bool linked = linkedBirthday().has_value();
    auto action = [this](const char *name) {
        return PopupMenuCompleanno->findChild<QAction *>(QString::fromLatin1(name));
    };
    // Search is offered only without a link, and unlink and delete only with one.
    action("Inserisci1")->setText(linked ? QStringLiteral("Modifica") : QStringLiteral("Inserisci"));
    action("Cerca1")->setEnabled(!linked);
    action("Dissocia1")->setEnabled(linked);
    action("Elimina2")->setEnabled(linked);
}

void ContactEditor::SpeedButtonCompleannoClick()
{
    // The link needs the contact's codcon, which exists only after the insertion.
    if (adding()) {
        m_context.prompter->information(QStringLiteral(
            "Il compleanno può essere associato soltanto dopo aver inserito il contatto in rubrica."));
        return;
    }
    prepareBirthdayMenu();
    PopupMenuCompleanno->popup(
        SpeedButtonCompleanno->mapToGlobal(QPoint(0, SpeedButtonCompleanno->height())));
}

void ContactEditor::birthdayInsertOrModify()
{
    if (!m_row || !m_context.editBirthday)
        return;
    // The callback gets the values on screen, unsaved edits included.
    Contact shown = fieldsContact();
    m_context.editBirthday(shown, linkedBirthday());
    refreshBirthdayCaption();
}

void ContactEditor::birthdaySearch()
{
    if (!m_row || !m_context.searchYearly)
        return;
    const QString name = Edit_ragsoc->text();
    const std::vector<Appointment> found = m_context.searchYearly(name);
    if (found.empty()) {
        m_context.prompter->information(
            QStringLiteral("Non ho trovato nessun impegno annuale da associare a \"") + name
            + QLatin1Char('"'));
        if (m_context.clearYearlySearch)
            m_context.clearYearlySearch();
        refreshBirthdayCaption();
        return;
    }
    // The appointments found are offered one at a time; the first one confirmed is linked and the
    // search ends. If every one is refused, the search is cleared as it is when none is found.
    for (const Appointment &a : found) {
        if (m_context.prompter->question(QStringLiteral(" Associare \"") + name
                + QStringLiteral("\" all'impegno \"") + a.id + QLatin1Char('"'))) {
            setBirthdayLink(*m_context.db, a.codimp, m_row->codcon);
            refreshBirthdayCaption();
            return;
        }
    }
    if (m_context.clearYearlySearch)
        m_context.clearYearlySearch();
    refreshBirthdayCaption();
}

void ContactEditor::birthdayUnlink()
{
    const std::optional<Appointment> linked = linkedBirthday();
    if (!linked)
        return;
    if (m_context.prompter->question(QStringLiteral(" Eliminare l'associazione di \"") + Edit_ragsoc->text()
            + QStringLiteral("\" con l'impegno \"") + linked->id + QLatin1Char('"')))
        setBirthdayLink(*m_context.db, linked->codimp, 0);
    refreshBirthdayCaption();
}

void ContactEditor::birthdayDelete()
{
    const std::optional<Appointment> linked = linkedBirthday();
    // No question is asked here; the deletion and any confirmation are left to the context's
    // deleteYearly.
    if (linked && m_context.deleteYearly)
        m_context.deleteYearly(*linked);
    refreshBirthdayCaption();
}

} // namespace vellamora::contacts
