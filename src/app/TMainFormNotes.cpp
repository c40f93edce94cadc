// The "Note" page in the window: its host, its start, and the window's exits that must not
// lose a pending note (the exit question, refresh all, the end of the desktop session).
#include "app/TMainForm.h"

#include "app/SettingsStore.h"
#include "notes/NotesPage.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"
#include "themes/SectionTabs.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QSessionManager>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

void TMainForm::buildNotesPage()
{
    // Every callback captures this and reads the window's state when it is called. For example,
    // readOnly returns the current m_readOnly, not its value at build time.
    notes::NotesPageHost host;
    host.db = &m_db;
    host.prompter = &m_services.prompter;
    host.files = &m_services.files;
    host.shell = &m_services.shell;
    host.regional = &m_services.regional;
    host.now = [this] { return m_services.clock.now(); };
    host.workingFolder = [this] { return m_workingFolder; };
    host.setting = [this](const QString &column) { return m_settings.value(column); };
    host.storeSwitches = [this](bool breakline, bool formatbar) {
        // The switches are written through the options page, then the settings are read again so
        // the window sees the new values.
        m_options->writeGeneral(OptionsPage::NoteSwitches { breakline, formatbar });
        reloadSettings();
    };
    host.storeEditorSettings
        = [this](const QString &font, const QString &fore, int size, int charset, const QString &back) {
              // Written straight to the database, then loaded again into the window's settings.
              settings::writeEditor(m_db, { font, fore, size, charset, back });
              loadSettings();
          };
    host.reloadSettings = [this] { reloadSettings(); };
    host.countPanel = [this](QChar letter, std::optional<int> rows) { countPanel(letter, rows); };
    host.deletionPhrase = [this] { return deletionPhrase(); };
    host.readOnly = [this] { return m_readOnly; };
    host.isActive = [this] { return PageControlMenu->currentWidget() == TabSheetNotes; };
    host.showPage = [this] {
        // setCurrentWidget on the tab already shown emits no change, so pageChanged is then called
        // directly.
        if (PageControlMenu->currentWidget() != TabSheetNotes)
            PageControlMenu->setCurrentWidget(TabSheetNotes);
        else
            pageChanged();
    };
    host.usePageColour = [this] { m_pageColour = sectionColour(PageControlMenu->indexOf(TabSheetNotes)); };
    host.pageChanged = [this] {
        pageChanged();
        resizeSteps();
    };
    host.sectionColour = [this] { return sectionColour(PageControlMenu->indexOf(TabSheetNotes)); };
    host.dialogScale = [this] { return m_options->dialogScale(); };
    host.runModal = m_services.runModal;
    host.tableMenu = tableMenuWindow();
    host.printWindow = [this](QWidget &dialog) { printWindow(dialog); };
    host.printNote = [this](const QStringList &lines, const QFont &font, const QColor &colour) {
        printNote(lines, font, colour);
    };
    auto *layout = new QVBoxLayout(TabSheetNotes);
    layout->setContentsMargins(0, 0, 0, 0);
    // The host is moved into the page; it must not be used here afterwards.
    m_notesPage = new notes::NotesPage(std::move(host), TabSheetNotes);
    layout->addWidget(m_notesPage);
    // Log-out and shut-down ask no question: the pending note is saved as it is.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { sessionEnding(); });
    connect(qApp, &QGuiApplication::saveStateRequest, this, [this](QSessionManager &) { sessionEnding(); });
}

void TMainForm::startNotesPage()
{
    // The page is started before any draft is offered.
    m_notesPage->start();
    m_notesPage->offerDraft();
}

bool TMainForm::notesSavePrompt()
{
    return m_notesPage->savePrompt();
}

bool TMainForm::notesExitQuestion()
{
    // With nothing pending the exit goes ahead without a question.
    if (!m_notesPage->hasPendingChanges())
        return true;
    // The close command stays disabled while the question is open and comes back only when the
    // user keeps the window.
    Closevellamora1->setEnabled(false);
    if (m_notesPage->exitQuestion())
        return true;
    Closevellamora1->setEnabled(true);
    return false;
}

void TMainForm::sessionEnding()
{
    m_notesPage->saveWithoutAsking();
}

} // namespace vellamora
