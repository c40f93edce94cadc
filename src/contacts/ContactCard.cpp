/*
 * Shows one contact as a card: a coloured title with search, appointment and close buttons, eight
 * read-only fields, an address box, a picture, a birthday badge and a note panel that can be
 * enlarged over the fields. The body has no layout; placeFields and placeNote position its
 * children by fixed geometry, and the note panel is raised above the fields. refresh is the single
 * entry for new data: it passes the contact to the shared ContactActions, fills every widget, then
 * re-places the fields because the picture and badge decide their widths. The event filter turns
 * double clicks into the host's modify command, body resizes into a new note placement and a
 * left-button release in the note into a link check of the selection.
 */
#include "contacts/ContactCard.h"

#include "common/DatePicture.h"
#include "common/NamedControl.h"
#include "contacts/ContactActions.h"
#include "contacts/ContactRules.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "store/StoreError.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::contacts {

namespace {

// Left offset of the field rows and side margins of the note panel.
constexpr int kMargin = 4; // of the body
// Rows are 24 apart while fields are 22 high, leaving a 2-pixel gap between rows.
constexpr int kRow = 24; // one field row
constexpr int kFieldHeight = 22;
// Height of the address box below the eight rows.
constexpr int kAddressHeight = 46;
const QString kRocketHint = QStringLiteral("Apri e-mail/URL selezionato");

void paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    // Sets one palette role and turns on background filling, without which a plain widget would
    // not paint its Window colour.
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QToolButton *titleButton(QWidget *parent, QToolButton *&member, const char *name, const char *hint)
{
    // Stores the new button in the given member and also returns it, so the caller can add it to a
    // layout in one expression.
    member = namedControl<QToolButton>(parent, name);
    member->setToolTip(QString::fromUtf8(hint));
    member->setAutoRaise(true);
    member->setFixedSize(24, 22);
    member->setIconSize(QSize(18, 18));
    return member;
}

// The birthday badge's picture: a small cake with a candle.
QPixmap cakePicture()
{
    // Drawn at the badge's 22-by-22 size on a transparent ground: base, icing, candle, then flame.
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x7A, 0x4A, 0x2A), 1));
    p.setBrush(QColor(0xF6, 0xC2, 0x8B));
    p.drawRoundedRect(QRectF(3, 11, 16, 9), 2, 2);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRoundedRect(QRectF(3, 10, 16, 4), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x6F, 0xD0));
    p.drawRect(QRectF(10, 4, 2, 6));
    p.setBrush(QColor(0xE0, 0x8A, 0x1E));
    QPainterPath flame;
    flame.moveTo(11, 0.5);
    flame.quadTo(13.5, 3, 11, 4.2);
    flame.quadTo(8.5, 3, 11, 0.5);
    p.drawPath(flame);
    return pixmap;
}

} // namespace

ContactCard::ContactCard(ContactCardHost host, QWidget *parent) : QFrame(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("Panel_Border"));
    setFrameShape(QFrame::NoFrame);
    setMinimumWidth(0);
    // Its 3-pixel margins let the card's section colour show as a border around title and body.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    buildTitle();
    layout->addWidget(Panel_TitoloForm);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("Panel_Scheda"));
    // Wide enough for a full-width row plus both margins, and tall enough for the normal note top
    // and 90 pixels of note.
    m_body->setMinimumSize(kFullFrame + 2 * kMargin, kNoteTopNormal + 90);
    layout->addWidget(m_body, 1);
    buildFields(m_body);
    // Built after the fields, so the note panel is created above them in stacking order.
    buildNote(m_body);
    // The body's resizes re-place the note panel; this is how it tracks the body's size.
    m_body->installEventFilter(this);
    applyColours();
    // Needs every widget built; starting with no contact leaves the fields empty and the title
    // buttons disabled.
    refresh(std::nullopt);
}

void ContactCard::buildTitle()
{
    NAMED(Panel_TitoloForm, QLabel, this);
    Panel_TitoloForm->setMinimumHeight(28);
    Panel_TitoloForm->setIndent(6);
    // Plain text, so a name containing markup shows literally.
    Panel_TitoloForm->setTextFormat(Qt::PlainText);
    QFont bold = Panel_TitoloForm->font();
    bold.setBold(true);
    Panel_TitoloForm->setFont(bold);
    // The buttons live in a layout inside the label itself, pushed right by the stretch, so they
    // sit over the title's right end.
    auto *buttons = new QHBoxLayout(Panel_TitoloForm);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(1);
    buttons->addStretch(1);
    buttons->addWidget(
        titleButton(Panel_TitoloForm, SpeedButton_spy, "SpeedButton_spy", "Cerca il contatto su Google"));
    SpeedButton_spy->setIcon(contactGlyph("note_find"));
    buttons->addWidget(titleButton(
        Panel_TitoloForm, SpeedButton_AppRapido, "SpeedButton_AppRapido", "Impegno con il contatto"));
    SpeedButton_AppRapido->setIcon(contactGlyph("date_add"));
    buttons->addWidget(titleButton(
        Panel_TitoloForm, SpeedButton_close_card, "SpeedButton_close_card", "Chiude la scheda del contatto"));
    SpeedButton_close_card->setText(QStringLiteral("x"));
    connect(SpeedButton_spy, &QToolButton::clicked, this, &ContactCard::SpeedButton_spyClick);
    connect(SpeedButton_AppRapido, &QToolButton::clicked, this, &ContactCard::SpeedButton_AppRapidoClick);
    connect(SpeedButton_close_card, &QToolButton::clicked, this, &ContactCard::SpeedButton_close_cardClick);
}

void ContactCard::buildFields(QWidget *body)
{
    const std::pair<QLineEdit * ContactCard::*, const char *> fields[] = {
        { &ContactCard::DBEdit_company, "Società" },
        { &ContactCard::DBEdit_group, "Gruppo" },
        { &ContactCard::DBEdit_telefono, "Telefono" },
        { &ContactCard::DBEdit_cellulare, "Cellulare" },
        { &ContactCard::DBEdit_Skype, "Skype" },
        { &ContactCard::DBEdit_fax, "Fax" },
        { &ContactCard::DBEdit_email, "E-mail" },
        { &ContactCard::DBEdit_web, "Web" },
    };
    // Parallel to fields; mid(7) drops the 7-character "DBEdit_", so the frames are named e.g.
    // "Frame_company".
    static const char *const names[] = { "DBEdit_company", "DBEdit_group", "DBEdit_telefono",
        "DBEdit_cellulare", "DBEdit_Skype", "DBEdit_fax", "DBEdit_email", "DBEdit_web" };
    for (size_t i = 0; i < std::size(fields); ++i) {
        auto *frame = new QFrame(body);
        frame->setObjectName(QStringLiteral("Frame_") + QString::fromLatin1(names[i]).mid(7));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto *caption = new QLabel(QString::fromUtf8(fields[i].second), frame);
        // Caption width plus spacing equals kNarrowFrame - kNarrowField, so a caption and a narrow
        // field exactly fill a narrow frame.
        caption->setFixedWidth(kNarrowFrame - kNarrowField - row->spacing());
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit *edit = namedControl<QLineEdit>(frame, names[i]);
        edit->setReadOnly(true);
        edit->setFixedHeight(kFieldHeight);
        // Double clicks on the field reach eventFilter, which runs the modify command.
        edit->installEventFilter(this);
        row->addWidget(caption);
        row->addWidget(edit);
        // Keeps the field at its fixed width at the frame's left, with the spare width after it.
        row->addStretch(1);
        this->*(fields[i].first) = edit;
        // The row order here is the order placeFields stacks the rows in.
        m_fields[i] = { edit, frame };
    }
    m_addressCaption = new QLabel(QStringLiteral("Indirizzo"), body);
    // Same width as the row captions; 4 is the row spacing.
    m_addressCaption->setFixedWidth(kNarrowFrame - kNarrowField - 4);
    m_addressCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    NAMED(DBMemo_Indirizzo, QPlainTextEdit, body);
    DBMemo_Indirizzo->setReadOnly(true);
    DBMemo_Indirizzo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A plain text edit receives its mouse events in the viewport, so the filter watches that
    // rather than the editor.
    DBMemo_Indirizzo->viewport()->installEventFilter(this);

    NAMED(ImageContact, QLabel, body);
    ImageContact->setAlignment(Qt::AlignCenter);
    ImageContact->setFrameShape(QFrame::Box);
    ImageContact->installEventFilter(this);

    NAMED(ShapeCompleanno, QFrame, body);
    ShapeCompleanno->setFrameShape(QFrame::StyledPanel);
    ShapeCompleanno->setToolTip(QStringLiteral("Compleanno"));
    auto *badge = new QVBoxLayout(ShapeCompleanno);
    badge->setContentsMargins(2, 2, 2, 2);
    badge->setSpacing(0);
    NAMED(ImageCompleanno, QLabel, ShapeCompleanno);
    ImageCompleanno->setPixmap(cakePicture());
    ImageCompleanno->setAlignment(Qt::AlignCenter);
    NAMED(Label_compleanno, QLabel, ShapeCompleanno);
    Label_compleanno->setAlignment(Qt::AlignCenter);
    Label_compleanno->setTextFormat(Qt::PlainText);
    QFont small = Label_compleanno->font();
    // 85% of the card font's size, bold.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    small.setBold(true);
    Label_compleanno->setFont(small);
    badge->addWidget(ImageCompleanno);
    badge->addWidget(Label_compleanno);
    // Initial positions; each refresh re-places the rows once picture and badge are known.
    placeFields();
}

void ContactCard::buildNote(QWidget *body)
{
    NAMED(Panel_BigContactNote, QFrame, body);
    auto *column = new QVBoxLayout(Panel_BigContactNote);
    // No top margin, so the bar starts at the panel's top edge.
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->setSpacing(2);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    auto *caption = new QLabel(QStringLiteral("Note"), Panel_BigContactNote);
    bar->addWidget(caption);
    bar->addStretch(1);
    NAMED(SpeedButtonRocket_Contact, QToolButton, Panel_BigContactNote);
    SpeedButtonRocket_Contact->setIcon(contactGlyph("contact_web"));
    SpeedButtonRocket_Contact->setText(QStringLiteral("Apri"));
    SpeedButtonRocket_Contact->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButtonRocket_Contact->setIconSize(QSize(16, 16));
    NAMED(SpeedButtonStop_Contact, QToolButton, Panel_BigContactNote);
    SpeedButtonStop_Contact->setText(QStringLiteral("Auto"));
    SpeedButtonStop_Contact->setCheckable(true);
    SpeedButtonStop_Contact->setToolTip(QStringLiteral("Apri automaticamente e-mail/URL selezionato"));
    NAMED(SpeedButtonZoomNote, QToolButton, Panel_BigContactNote);
    SpeedButtonZoomNote->setText(QStringLiteral("+"));
    SpeedButtonZoomNote->setToolTip(QStringLiteral("Area note grande/normale"));
    SpeedButtonZoomNote->setMinimumWidth(24);
    for (QToolButton *b : { SpeedButtonRocket_Contact, SpeedButtonStop_Contact, SpeedButtonZoomNote }) {
        b->setAutoRaise(true);
        b->setFixedHeight(22);
        bar->addWidget(b);
    }
    column->addLayout(bar);
    NAMED(DBMemoContact, QPlainTextEdit, Panel_BigContactNote);
    DBMemoContact->setReadOnly(true);
    // Only selection is allowed, so that mouse releases can be checked for a selected link.
    DBMemoContact->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    DBMemoContact->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Watched for left-button releases and double clicks.
    DBMemoContact->viewport()->installEventFilter(this);
    column->addWidget(DBMemoContact, 1);
    connect(
        SpeedButtonRocket_Contact, &QToolButton::clicked, this, &ContactCard::SpeedButtonRocket_ContactClick);
    connect(SpeedButtonStop_Contact, &QToolButton::clicked, this, &ContactCard::SpeedButtonStop_ContactClick);
    connect(SpeedButtonZoomNote, &QToolButton::clicked, this, &ContactCard::SpeedButtonZoomNoteClick);
    // The link button stays disabled until a link is selected.
    resetLinkButton();
}

QFrame *ContactCard::frameOf(const QLineEdit *field) const
{
    // Linear search over the eight rows; nullptr for a widget that is not one of them.
    for (const Field &f : m_fields) {
        if (f.edit == field)
            return f.frame;
    }
    return nullptr;
}

void ContactCard::placeFields()
{
    // Rows 0..3 stand beside the picture, rows 4 and 5 beside the birthday badge. They start
    // where the enlarged note starts, so that the note covers them whole.
    const int top = kNoteTopEnlarged;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        // E.g. with a picture but no birthday, rows 0..3 are narrow and rows 4..7 full width.
        const bool narrow = (i < 4 && m_hasPicture) || ((i == 4 || i == 5) && m_hasBirthday);
        // Row i sits at kNoteTopEnlarged + 24·i, so row 3 is at +72 and row 7 at +168.
        m_fields[i].frame->setGeometry(
            kMargin, top + int(i) * kRow, narrow ? kNarrowFrame : kFullFrame, kFieldHeight);
        m_fields[i].edit->setFixedWidth(narrow ? kNarrowField : kFullField);
    }
    const int besideX = kMargin + kNarrowFrame + 4;
    const int besideWidth = kFullFrame - kNarrowFrame - 4;
    // 94 pixels high: from row 0's top to row 3's bottom (3·24 + 22).
    ImageContact->setGeometry(besideX, top, besideWidth, 4 * kRow - 2);
    // At +96 and 46 high: it spans rows 4 and 5 (96 to 5·24 + 22 = 142).
    ShapeCompleanno->setGeometry(besideX, top + 4 * kRow, besideWidth, 2 * kRow - 2);
    // Below the eight rows, at top + 192.
    const int addressTop = top + int(m_fields.size()) * kRow;
    // Two pixels lower, so the caption lines up with the box's first line.
    m_addressCaption->setGeometry(kMargin, addressTop + 2, kNarrowFrame - kNarrowField - 4, kFieldHeight);
    // Same x as the row fields: each frame starts at kMargin and its field follows the caption and
    // spacing.
    DBMemo_Indirizzo->setGeometry(
        kMargin + kNarrowFrame - kNarrowField, addressTop, kFullField, kAddressHeight);
}

void ContactCard::placeNote()
{
    // The panel runs from the chosen top offset to the body's bottom; e.g. a 400-high body with
    // top T gives height 400 - T. A body shorter than the offset gives a zero-height panel.
    const int height = m_body->height() - (m_noteEnlarged ? kNoteTopEnlarged : kNoteTopNormal);
    Panel_BigContactNote->setGeometry(0, m_body->height() - height, m_body->width(), std::max(0, height));
    // Kept above the field frames, so the enlarged note hides them.
    Panel_BigContactNote->raise();
}

void ContactCard::applyColours()
{
    // Host colours are optional; unset, the section is white and the title text black.
    const QColor section = m_host.sectionColour ? m_host.sectionColour() : QColor(Qt::white);
    const QColor text = m_host.titleText ? m_host.titleText() : QColor(Qt::black);
    paint(this, QPalette::Window, section);
    paint(Panel_TitoloForm, QPalette::Window, section);
    paint(Panel_TitoloForm, QPalette::WindowText, text);
    // Body and note use the application's window colour, so only the border and title carry the
    // section colour.
    const QColor face = QGuiApplication::palette().color(QPalette::Window);
    paint(m_body, QPalette::Window, face);
    paint(Panel_BigContactNote, QPalette::Window, face);
    // The badge gets its own pale yellow ground.
    paint(ShapeCompleanno, QPalette::Window, QColor(0xFF, 0xF4, 0xC2));
}

void ContactCard::refresh(std::optional<Contact> contact)
{
    // Compared before the move; two empty optionals are equal, and Contact's == compares every
    // field.
    const bool changed = !(contact == m_contact);
    m_contact = std::move(contact);
    if (m_host.actions)
        m_host.actions->setContact(m_contact);
    SpeedButton_spy->setEnabled(m_contact.has_value());
    SpeedButton_AppRapido->setEnabled(m_contact.has_value());
    // A refresh of the same contact keeps the link button's state, in step with the note selection
    // kept below.
    if (changed)
        resetLinkButton();
    // An empty contact when none is set, so every widget is cleared.
    const Contact c = m_contact.value_or(Contact {});
    Panel_TitoloForm->setText(m_contact ? cardTitle(c.ragsoc) : QString());
    const std::pair<QLineEdit *, const QString *> texts[] = {
        { DBEdit_company, &c.company },
        { DBEdit_group, &c.gruppo },
        { DBEdit_telefono, &c.tel },
        { DBEdit_cellulare, &c.mobile },
        { DBEdit_Skype, &c.skype },
        { DBEdit_fax, &c.fax },
        { DBEdit_email, &c.email },
        { DBEdit_web, &c.site },
    };
    for (const auto &[edit, text] : texts) {
        edit->setText(*text);
        edit->setCursorPosition(0); // the start of a long text in view
        edit->setToolTip(*text);
    }
    // The address and the note have a scroll bar only while they hold text.
    const std::pair<QPlainTextEdit *, const QString *> memos[]
        = { { DBMemo_Indirizzo, &c.indirizzo }, { DBMemoContact, &c.note } };
    for (const auto &[memo, text] : memos) {
        // Replacing only changed text keeps the note's selection and scroll position across
        // refreshes of the same contact.
        if (memo->toPlainText() != *text)
            memo->setPlainText(*text);
        memo->setVerticalScrollBarPolicy(text->isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    }
    // Both set the flags placeFields reads, so they must run before it.
    showBirthday(c);
    showPicture(c);
    placeFields();
}

void ContactCard::showBirthday(const Contact &c)
{
    std::optional<Appointment> birthday;
    if (m_contact) {
        // Called with the key on every refresh that has a contact, before the birthday lookup.
        if (m_host.linkContact)
            m_host.linkContact(c.codcon);
        try {
            if (m_host.db)
                birthday = linkedBirthday(*m_host.db, c.codcon);
        } catch (const StoreError &e) {
            if (m_host.prompter)
                m_host.prompter->errorReport(e.text());
        }
    }
    m_hasBirthday = birthday.has_value();
    ShapeCompleanno->setVisible(m_hasBirthday);
    if (m_hasBirthday) {
        const QString picture = m_host.yearDatePicture ? m_host.yearDatePicture() : QStringLiteral("d mmmm");
        Label_compleanno->setText(formatDatePicture(birthday->datefull, picture, *m_host.regional));
        // The badge's tooltip becomes the appointment's id, replacing "Compleanno".
        ShapeCompleanno->setToolTip(birthday->id);
    }
}

void ContactCard::showPicture(const Contact &c)
{
    const std::optional<QString> path
        = m_contact ? contactPicturePath(c.foto, m_host.programFolder) : std::nullopt;
    QPixmap picture;
    if (path) {
        const QFileInfo info(*path);
        // Same file with an unchanged modification time: the cached pixmap is reused without
        // reading the file again.
        if (*path == m_pictureFile && info.lastModified() == m_pictureTime) {
            picture = m_picture;
        } else {
            // The label's size less its 1-pixel box frame on each side; while the label has no
            // valid size, 72 by 94 is used.
            const QSize box = ImageContact->size() - QSize(2, 2);
            picture = QPixmap::fromImage(loadContactPicture(*path, box.isValid() ? box : QSize(72, 94)));
            // The cache is updated even when loading fails, so an unchanged unreadable file is not
            // read again.
            m_pictureFile = *path;
            m_pictureTime = info.lastModified();
            m_picture = picture;
        }
    }
    // No picture hides the label and lets rows 0..3 go full width at the following placeFields.
    m_hasPicture = !picture.isNull();
    ImageContact->setPixmap(picture);
    ImageContact->setVisible(m_hasPicture);
}

void ContactCard::resetLinkButton()
{
    SpeedButtonRocket_Contact->setEnabled(false);
    SpeedButtonRocket_Contact->setToolTip(kRocketHint);
}

void ContactCard::clearNoteLink()
{
    // Drops only the selection; the cursor stays where it was.
    QTextCursor cursor = DBMemoContact->textCursor();
    cursor.clearSelection();
    DBMemoContact->setTextCursor(cursor);
    resetLinkButton();
}

void ContactCard::DBMemoContactMouseUp()
{
    // Reset first, so a selection that is not a link leaves the button disabled.
    resetLinkButton();
    const QString selected
        = DBMemoContact->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!isNoteLink(selected))
        return;
    SpeedButtonRocket_Contact->setEnabled(true);
    SpeedButtonRocket_Contact->setToolTip(selected.trimmed());
    // In automatic mode the link opens as soon as it is selected.
    if (SpeedButtonStop_Contact->isChecked())
        SpeedButtonRocket_ContactClick();
}

void ContactCard::SpeedButtonRocket_ContactClick()
{
    // An empty note has no selection to open.
    if (DBMemoContact->toPlainText().isEmpty())
        return;
    // The target is taken again from the current selection, not from the tooltip.
    const QString target = noteLinkTarget(
        DBMemoContact->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    if (!target.isEmpty() && m_host.shell)
        m_host.shell->open(target);
}

void ContactCard::SpeedButtonStop_ContactClick()
{
    // Automatic opening switched on over a selected link opens it now.
    if (SpeedButtonStop_Contact->isChecked() && SpeedButtonRocket_Contact->isEnabled())
        SpeedButtonRocket_ContactClick();
}

void ContactCard::SpeedButtonZoomNoteClick()
{
    m_noteEnlarged = !m_noteEnlarged;
    // "-" offers the way back to the normal size.
    SpeedButtonZoomNote->setText(m_noteEnlarged ? QStringLiteral("-") : QStringLiteral("+"));
    placeNote();
}

void ContactCard::SpeedButton_spyClick()
{
    if (m_host.actions)
        m_host.actions->webSearch();
}

void ContactCard::SpeedButton_AppRapidoClick()
{
    if (m_host.actions)
        m_host.actions->appointmentMenu(SpeedButton_AppRapido);
}

void ContactCard::SpeedButton_close_cardClick()
{
    if (m_host.closeCard)
        m_host.closeCard();
}

bool ContactCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize) {
        // Not consumed: the resize still reaches the base class below.
        placeNote();
    } else if (watched == DBMemoContact->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // Once the note has taken the release, so the selection is the new one.
            QMetaObject::invokeMethod(this, &ContactCard::DBMemoContactMouseUp, Qt::QueuedConnection);
            // Returning false lets the note handle the release itself first.
            return false;
        }
        // A double click on an empty note runs modify and is consumed; on a note with text it
        // passes through, e.g. to select a word.
        if (event->type() == QEvent::MouseButtonDblClick && DBMemoContact->toPlainText().isEmpty()) {
            if (m_contact && m_host.modify)
                m_host.modify();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Any field, the address and the picture: the modify dialog.
        if (m_contact && m_host.modify)
            m_host.modify();
        // Consumed even without a contact or a modify callback.
        return true;
    }
    // Every other event, of any watched object, goes on unchanged.
    return QFrame::eventFilter(watched, event);
}

} // namespace vellamora::contacts
