// The window's part of the iCalendar commands: the database, the seams, the working folder
// whose path names the exported UIDs, and re-reading the pages after an import.
#include "app/TMainForm.h"

#include "agenda/ICalendarActions.h"
#include "app/OptionsPage.h"
#include "platform/Clock.h"

namespace vellamora {

agenda::IcsHost TMainForm::icsHost()
{
    agenda::IcsHost host;
    host.db = &m_db;
    host.regional = &m_services.regional;
    host.prompter = &m_services.prompter;
    host.files = &m_services.files;
    host.workingFolder = [this] { return m_workingFolder; };
    host.today = [this] { return m_services.clock.today(); };
    host.runModal = m_services.runModal;
    host.dialogScale = [this] { return m_options->dialogScale(); };
    host.changed = [this] {
        try {
            refreshLists();
            refreshDayAgenda();
        } catch (const StoreError &e) {
            reportStoreError(e);
        }
    };
    return host;
}

} // namespace vellamora
