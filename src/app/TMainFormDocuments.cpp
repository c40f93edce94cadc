// The generated documents of the special options panel: the sub-pages given what they need
// of the agenda page, the four lists, the contacts and the to-do list.
#include "app/TMainForm.h"

#include "agenda/AppointmentListPage.h"
#include "agenda/TodayPage.h"
#include "contacts/ContactListModel.h"
#include "contacts/ContactsPage.h"
#include "contacts/GroupBar.h"
#include "notes/ToDoListModel.h"
#include "notes/ToDoPage.h"
#include "platform/Clock.h"
#include "reports/DocumentsPanel.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLayout>

namespace vellamora {

// Gives the documents panel callbacks that read the today, list, contacts and to-do pages when
// called. Those pages must exist before the panel uses them.
void TMainForm::buildDocumentsPanel()
{
    reports::DocumentsHost host;
    host.db = &m_db;
    host.regional = &m_services.regional;
    host.prompter = &m_services.prompter;
    host.files = &m_services.files;
    host.shell = &m_services.shell;
    host.today = [this] { return m_services.clock.today(); };
    host.agendaDate = [this] { return m_todayPage->shownDate(); };
    // The picker's change moves the side calendar and refreshes; the same date refreshes only.
    host.showAgendaDate = [this](const QDate &date) {
        // Setting the date it already shows would not trigger the picker's refresh, so the agenda
        // is refreshed directly.
        if (m_todayPage->shownDate() == date)
            refreshDayAgenda();
        else
            m_todayPage->DateTimePickerTODAY->setDate(date);
    };
    host.suspendedShown = [this] { return m_todayPage->CheckBox_Visualizza_Sospesi->isChecked(); };
    host.setSuspendedShown
        = [this](bool shown) { m_todayPage->CheckBox_Visualizza_Sospesi->setChecked(shown); };
    host.shotPicture = [this] { return m_options->shotDateFormat(); };
    host.yearPicture = [this] { return m_options->yearDateFormat(); };
    // The kind's int value doubles as the list page index.
    host.listFilter = [this](AppointmentKind kind) { return listPage(int(kind))->model().filter(); };
    host.contactFilter = [this] { return m_contactsPage->model().filter(); };
    host.contactGroup = [this] { return m_contactsPage->groupBar().text(); };
    host.toDoFilter = [this] { return m_toDoPage->model().filter(); };
    // Selects row 0 only when there are rows.
    host.contactsToFirstRow = [this] {
        if (m_contactsPage->model().rowCount() > 0)
            m_contactsPage->selectRow(0);
    };
    host.toDoToFirstRow = [this] {
        if (m_toDoPage->model().rowCount() > 0)
            m_toDoPage->selectRow(0);
    };
    // Goes through reportStoreError, so a read failure closes the database and is reported once.
    host.storeError = [this](const StoreError &e) { reportStoreError(e); };
    m_documents = new reports::DocumentsPanel(std::move(host), m_options->GroupBox_Documenti);
    // Small margins so the panel nearly fills the group box.
    m_options->GroupBox_Documenti->layout()->setContentsMargins(2, 2, 2, 2);
    m_options->GroupBox_Documenti->layout()->addWidget(m_documents);
}

} // namespace vellamora
