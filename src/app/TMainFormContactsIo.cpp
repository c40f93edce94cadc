// What the contacts page's export and import take from the window: the file dialogs and
// the desktop folder, the clock, the program folder (pics/), the dialogs' look, and the
// linked birthdays of imported contacts.
#include "app/TMainForm.h"

#include "contacts/ContactImport.h"
#include "contacts/ContactsPage.h"
#include "platform/Clock.h"
#include "platform/Shell.h"

namespace vellamora {

namespace {

constexpr int kContactsSection = 5;

} // namespace

void TMainForm::contactsIoHost(contacts::ContactsPageHost &host)
{
    host.files = &m_services.files;
    host.desktopFolder = [this] { return m_services.shell.desktopFolder(); };
    host.now = [this] { return m_services.clock.now(); };
    host.programFolder = m_services.programFolder;
    host.runModal = m_services.runModal;
    host.dialogLook = [this] {
        m_pageColour = sectionColour(kContactsSection);
        return contacts::DialogLook { m_options->dialogScale(), m_pageColour, tabFontColour() };
    };
    host.writeBirthday = [this](const Contact &c, const QDate &date, bool withYear) {
        return contacts::insertLinkedBirthday(
            m_db, c, date, withYear, m_services.clock.today(), m_services.regional);
    };
}

} // namespace vellamora
