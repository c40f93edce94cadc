// The window's side of database errors: the general error report, and a database that
// could not be opened or read, which empties the pages until it is opened again.
#include "app/TMainForm.h"

#include "agenda/TodayPage.h"
#include "platform/Prompter.h"

#include <QtWidgets/QLabel>

namespace vellamora {

void TMainForm::reportStoreError(const StoreError &e)
{
    if (!e.isReadFailure()) {
        m_services.prompter.errorReport(e.message());
        return;
    }
    // Once is enough: every read that follows would fail the same way (a search box would
    // repeat it at every keystroke). The pages read as empty while the database is closed.
    if (!m_databaseFailure.isEmpty())
        return;
    m_databaseFailure = e.text();
    m_db.close();
    m_alarmList.clear();
    if (Panel_MEssaggio) {
        Panel_MEssaggio->setText(QStringLiteral("Archivio non disponibile: ") + m_databaseFailure);
        Panel_MEssaggio->setToolTip(e.message());
    }
    m_services.prompter.errorReport(e.message());
    if (m_todayPage)
        refreshDayAgenda();
    refreshLists();
}

void TMainForm::reopenFailedDatabase()
{
    if (m_databaseFailure.isEmpty())
        return;
    m_databaseFailure.clear();
    if (Panel_MEssaggio) {
        Panel_MEssaggio->clear();
        Panel_MEssaggio->setToolTip({});
    }
    if (!openDatabase())
        return;
    if (!m_settings.isLoaded() && !loadSettings())
        return;
    m_databaseReady = true;
    try {
        refreshAlarmList();
        refreshLists();
    } catch (const StoreError &e) {
        reportStoreError(e);
    }
}

} // namespace vellamora
