/*
 * Drives the contact tool bar and title buttons from one stored contact. setContact keeps it and
 * enables the buttons through cardEnabling, and each click handler reads that contact and opens
 * its target through the host's Shell or a menu. The constructor builds the e-mail, web,
 * attachment and appointment menus as children of the page, connects the buttons handed in and
 * starts with no contact. The attachment and kinds menus refresh their items each time they are
 * about to show.
 */
#include "contacts/ContactActions.h"

#include "common/NamedControl.h"
#include "contacts/ContactRules.h"
#include "platform/Shell.h"
#include "themes/ThemeFiles.h"

#include <QtCore/QFileInfo>
#include <QtGui/QBitmap>
#include <QtGui/QCursor>
#include <QtGui/QPixmap>
#include <QtWidgets/QFileIconProvider>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace vellamora::contacts {

namespace {

// The kinds of the appointment menu, in their order.
const std::pair<const char *, AppointmentKind> kKinds[] = {
    { "Giornaliero", AppointmentKind::OneShot },
    { "Annuale", AppointmentKind::Yearly },
    { "Mensile", AppointmentKind::Monthly },
    { "Settimanale", AppointmentKind::Weekly },
};

// A menu caption shows an "&" as it is, not as the mark of a shortcut key.
QString menuCaption(const QString &text)
{
    // E.g. "A & B" becomes "A && B", which the menu displays with a single ampersand.
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void enable(QToolButton *button, bool on)
{
    // Buttons the page did not supply are null and skipped.
    if (button)
        button->setEnabled(on);
}

} // namespace

QIcon contactGlyph(const char *name)
{
    // The picture holds two halves side by side and only the left one is used; a missing picture
    // gives a null icon.
    const QImage pair = theme::builtinGlyph(QString::fromLatin1(name));
    if (pair.isNull())
        return {};
    // The normal half, its see-through colour made transparent.
    QPixmap normal = QPixmap::fromImage(pair.copy(0, 0, pair.width() / 2, pair.height()));
    normal.setMask(normal.createMaskFromColor(QColor(255, 0, 255)));
    return QIcon(normal);
}

ContactActions::ContactActions(ContactActionsHost host, ContactActionButtons buttons, QWidget *menuParent)
    : QObject(menuParent), m_host(std::move(host)), m_buttons(buttons)
{
    NAMED(PopupMenuContactEmail, QMenu, menuParent);
    NAMED(PopupMenuContactWeb, QMenu, menuParent);

    NAMED(PopupMenuAllegato, QMenu, menuParent);
    for (int i = 0; i < 3; ++i) {
        allegati[size_t(i)] = PopupMenuAllegato->addAction(QStringLiteral("Allegato %1").arg(i + 1));
        allegati[size_t(i)]->setObjectName(QStringLiteral("Allegato%1").arg(i + 1));
        // Each lambda keeps its own index, so item n opens attachment n; the "Annulla" entry below
        // has no handler and only closes the menu.
        connect(allegati[size_t(i)], &QAction::triggered, this, [this, i] { openAttachment(i); });
    }
    PopupMenuAllegato->addSeparator();
    PopupMenuAllegato->addAction(QStringLiteral("Annulla"));
    connect(PopupMenuAllegato, &QMenu::aboutToShow, this, &ContactActions::PopupMenuAllegatoPopup);

    NAMED(PopupMenuToday, QMenu, menuParent);
    for (const auto &[caption, kind] : kKinds) {
        QAction *entry = PopupMenuToday->addAction(QString::fromUtf8(caption));
        // E.g. "GiornalieroContact"; the entries keep kKinds order, which PopupMenuTodayPopup
        // relies on.
        entry->setObjectName(QString::fromUtf8(caption) + QStringLiteral("Contact"));
        // Does nothing while no contact is set or the host gave no callback.
        connect(entry, &QAction::triggered, this, [this, kind = kind] {
            if (m_contact && m_host.addAppointment)
                m_host.addAppointment(kind, *m_contact);
        });
    }
    PopupMenuToday->addSeparator();
    PopupMenuToday->addAction(QStringLiteral("Annulla"));
    connect(PopupMenuToday, &QMenu::aboutToShow, this, &ContactActions::PopupMenuTodayPopup);

    const std::pair<QToolButton *, void (ContactActions::*)()> clicks[] = {
        { m_buttons.SpeedButtonTele, &ContactActions::SpeedButtonTeleClick },
        { m_buttons.SpeedButtonMailContact, &ContactActions::SpeedButtonMailContactClick },
        { m_buttons.SpeedButtonWeb, &ContactActions::SpeedButtonWebClick },
        { m_buttons.SpeedButtonGoMap, &ContactActions::SpeedButtonGoMapClick },
        { m_buttons.SpeedButton_ApriAllegato, &ContactActions::SpeedButton_ApriAllegatoClick },
    };
    for (const auto &[button, click] : clicks) {
        if (button)
            connect(button, &QToolButton::clicked, this, click);
    }
    // Starts with no contact, so the buttons get their empty-list enabling.
    setContact(std::nullopt);
}

void ContactActions::setContact(std::optional<Contact> contact)
{
    m_contact = std::move(contact);
    const CardEnabling e = cardEnabling(m_contact);
    enable(m_buttons.SpeedButtonMailContact, e.mail);
    enable(m_buttons.SpeedButtonTele, e.phone);
    enable(m_buttons.SpeedButtonWeb, e.web);
    enable(m_buttons.SpeedButtonGoMap, e.map);
    enable(m_buttons.SpeedButton_ApriAllegato, e.attachments);
    // Relabels the three items with the captions cardEnabling derived, escaped so an '&' shows.
    for (size_t i = 0; i < allegati.size(); ++i)
        allegati[i]->setText(menuCaption(e.attachmentCaptions[i]));
}

void ContactActions::popUnder(QMenu *menu, QWidget *button)
{
    // Opens at the button's lower-left corner, just beneath it; without a button, at the mouse
    // pointer.
    if (button)
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    else
        menu->popup(QCursor::pos());
}

void ContactActions::SpeedButtonTeleClick()
{
    if (!m_contact)
        return;
    TTeleFormHost host = m_host.phone;
    // The look is read at each opening, not once when the actions are built.
    if (m_host.dialogLook)
        host.look = m_host.dialogLook();
    // Parented to the page that owns these actions; runModal decides how it is shown.
    TTeleForm dialog(std::move(host), *m_contact, qobject_cast<QWidget *>(parent()));
    m_host.runModal(dialog);
}

void ContactActions::openOneOrMenu(const QStringList &entries, QMenu *menu, QToolButton *button,
    const QIcon &icon, const std::function<QString(const QString &)> &address)
{
    if (entries.isEmpty())
        return;
    // A single entry opens directly, with no menu.
    if (entries.size() == 1) {
        m_host.shell->open(address(entries.first()));
        return;
    }
    // The menu is rebuilt on every click, so earlier items and their connections go away.
    menu->clear();
    for (const QString &entry : entries) {
        QAction *item = menu->addAction(icon, menuCaption(entry));
        // Entry and address are copied into the handler, so each item still opens its own address
        // after this call returns.
        connect(
            item, &QAction::triggered, this, [this, address, entry] { m_host.shell->open(address(entry)); });
    }
    popUnder(menu, button);
}

void ContactActions::SpeedButtonMailContactClick()
{
    if (m_contact)
        openOneOrMenu(nonEmptyEntries(m_contact->email), PopupMenuContactEmail,
            m_buttons.SpeedButtonMailContact, contactGlyph("contact_email"), &mailtoAddress);
}

void ContactActions::SpeedButtonWebClick()
{
    // Web sites are opened as written, with no conversion.
    if (m_contact)
        openOneOrMenu(nonEmptyEntries(m_contact->site), PopupMenuContactWeb, m_buttons.SpeedButtonWeb,
            contactGlyph("contact_web"), [](const QString &site) { return site; });
}

void ContactActions::SpeedButtonGoMapClick()
{
    if (m_contact && !m_contact->indirizzo.isEmpty())
        m_host.shell->open(mapSearchAddress(m_contact->indirizzo));
}

void ContactActions::webSearch()
{
    if (m_contact)
        m_host.shell->open(webSearchAddress(m_contact->ragsoc));
}

void ContactActions::SpeedButton_ApriAllegatoClick()
{
    popUnder(PopupMenuAllegato, m_buttons.SpeedButton_ApriAllegato);
}

void ContactActions::PopupMenuAllegatoPopup()
{
    // Without a contact every text is empty.
    const std::array<QString, 3> texts = m_contact ? attachmentsOf(*m_contact) : std::array<QString, 3> {};
    const QFileIconProvider icons;
    for (size_t i = 0; i < texts.size(); ++i) {
        // The file or folder the opener will find, in the program folder's allegati/ too.
        if (const std::optional<QString> found = agenda::existingAttachment(m_host.programFolder, texts[i])) {
            // Found: shown with the system icon of that file or folder.
            allegati[i]->setVisible(true);
            allegati[i]->setIcon(icons.icon(QFileInfo(*found)));
        } else {
            // Not found: still shown, with a generic file icon, when the field is filled; hidden
            // when it is empty.
            allegati[i]->setVisible(!texts[i].isEmpty());
            allegati[i]->setIcon(icons.icon(QAbstractFileIconProvider::File));
        }
    }
}

void ContactActions::openAttachment(int n)
{
    // Indices outside 0..2 and the no-contact case are ignored.
    if (!m_contact || n < 0 || n > 2)
        return;
    agenda::openAttachment(*m_host.shell, m_host.programFolder, attachmentsOf(*m_contact)[size_t(n)]);
}

void ContactActions::appointmentMenu(QWidget *button)
{
    // An unset readOnly callback counts as not read-only.
    if (!m_contact || (m_host.readOnly && m_host.readOnly()))
        return;
    popUnder(PopupMenuToday, button);
}

void ContactActions::PopupMenuTodayPopup()
{
    // The squares follow the section colours in effect.
    const QList<QAction *> entries = PopupMenuToday->actions();
    // Only the first four actions are the kinds, in kKinds order, with the separator and "Annulla"
    // after them; without kindSquare nothing changes.
    for (size_t i = 0; i < std::size(kKinds) && m_host.kindSquare; ++i)
        entries.at(qsizetype(i))->setIcon(m_host.kindSquare(kKinds[i].second));
}

} // namespace vellamora::contacts
