#pragma once
// The contact actions of the "Contatti" page's tool bar and of the card's title: phone,
// e-mail, web site, map, attachments, web search and an appointment with the contact.
// The page owns the tool bar buttons and hands them in; the menus are the actions' own.
#include "agenda/Appointment.h"
#include "contacts/TTeleForm.h"

#include <QtCore/QObject>
#include <QtGui/QIcon>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QToolButton;
class QWidget;

namespace vellamora {

class Shell;

namespace contacts {

struct ContactActionsHost
{
    Shell *shell = nullptr;
    QString programFolder; // with a trailing separator: allegati/ and attaches/ lie there
    std::function<bool()> readOnly;
    // Opens the add dialog of a kind for an appointment with the contact (its name as the
    // description and the search key).
    std::function<void(AppointmentKind, const Contact &)> addAppointment;
    // The colour square of a kind's section, for the kinds menu (unset: no pictures).
    std::function<QIcon(AppointmentKind)> kindSquare;
    // The phone dialog: what it needs (its look is read when it opens) and how it is shown.
    TTeleFormHost phone;
    std::function<DialogLook()> dialogLook;
    std::function<int(QDialog &)> runModal;
};

// The page's tool bar buttons the actions drive (any may be null).
struct ContactActionButtons
{
    QToolButton *SpeedButtonTele = nullptr;
    QToolButton *SpeedButtonMailContact = nullptr;
    QToolButton *SpeedButtonWeb = nullptr;
    QToolButton *SpeedButtonGoMap = nullptr;
    QToolButton *SpeedButton_ApriAllegato = nullptr;
};

class ContactActions : public QObject
{
    Q_OBJECT
public:
    // The menus are children of `menuParent` (the page), so they close with it.
    ContactActions(ContactActionsHost host, ContactActionButtons buttons, QWidget *menuParent);

    // The selected contact (nothing: the list is empty): enables the buttons and names the
    // attachment menu's items. The card's refresh calls it.
    void setContact(std::optional<Contact> contact);
    const std::optional<Contact> &contact() const { return m_contact; }
    const ContactActionButtons &buttons() const { return m_buttons; }

    // Handlers of the page's buttons.
    void SpeedButtonTeleClick();
    void SpeedButtonMailContactClick();
    void SpeedButtonWebClick();
    void SpeedButtonGoMapClick();
    void SpeedButton_ApriAllegatoClick();
    void PopupMenuAllegatoPopup();
    void openAttachment(int n); // 0..2
    // The card's title buttons: the web search of the name, and the kinds menu under
    // `button` (not in read-only mode).
    void webSearch();
    void appointmentMenu(QWidget *button);
    void PopupMenuTodayPopup();

    QMenu *PopupMenuContactEmail = nullptr;
    QMenu *PopupMenuContactWeb = nullptr;
    QMenu *PopupMenuAllegato = nullptr;
    std::array<QAction *, 3> allegati = {}; // Allegato1 .. Allegato3
    QMenu *PopupMenuToday = nullptr;

private:
    // One entry opens at once; several fill `menu` (one item each) under `button`.
    void openOneOrMenu(const QStringList &entries, QMenu *menu, QToolButton *button, const QIcon &icon,
        const std::function<QString(const QString &)> &address);
    void popUnder(QMenu *menu, QWidget *button);

    ContactActionsHost m_host;
    ContactActionButtons m_buttons;
    std::optional<Contact> m_contact;
};

// A built-in picture of the contacts tool bar ("contact_email", "contact_web", ...) as an
// icon, for the menus.
QIcon contactGlyph(const char *name);

} // namespace contacts
} // namespace vellamora
