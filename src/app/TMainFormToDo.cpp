// The to-do page of the main window: the page given what it needs of the window through
// its host, and the window's calls into it (start, theme, colours, resize, refresh all).
#include "app/TMainForm.h"

#include "notes/ToDoEditor.h"
#include "notes/ToDoPage.h"
#include "themes/SectionTabs.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

constexpr int kToDoSection = 7; // the to-do colour among the section colours

} // namespace

void TMainForm::buildToDoPage()
{
    notes::ToDoPageHost host;
    host.db = &m_db;
    host.prompter = &m_services.prompter;
    host.files = &m_services.files;
    host.shell = &m_services.shell;
    host.programFolder = m_services.programFolder;
    host.countPanel = [this](QChar letter, std::optional<int> rows) { countPanel(letter, rows); };
    host.deletionPhrase = [this] { return deletionPhrase(); };
    host.readOnly = [this] { return m_readOnly; };
    host.enterDialog = [this] { m_pageColour = sectionColour(kToDoSection); };
    host.runModal = m_services.runModal;
    host.dialogLook = [this](notes::ToDoEditorContext &context) {
        context.scalePercent = m_options->dialogScale();
        context.sectionColour = sectionColour(kToDoSection);
        context.titleText = tabFontColour();
        context.printWindow = [this](QWidget &dialog) { printWindow(dialog); };
    };
    host.pageChanged = [this] { pageChanged(); };
    host.resizeSteps = [this] { resizeSteps(); };
    host.settingsChanged = [this] { reloadSettings(); };
    // "Ricerca": the contacts page looks the text up as a name, then as a group; one contact
    // found opens its modify dialog with this page staying active.
    host.contactSearch = [this](const QString &text) { contactSearch(text); };
    host.gridStyle = [this] { return m_fonts.gridStyle.value_or(0); };
    host.sectionColour = [this] { return sectionColour(kToDoSection); };
    host.plainRows = [this] { return buttonFacePage(); };
    host.colours = gridColours();
    host.print = printAction();
    host.tableMenu = tableMenuWindow();
    auto *layout = new QVBoxLayout(TabSheetToDo);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toDoPage = new notes::ToDoPage(std::move(host), TabSheetToDo);
    layout->addWidget(m_toDoPage);
}

void TMainForm::toDoPageEvent(ToDoEvent event)
{
    if (!m_toDoPage)
        return;
    switch (event) {
    case ToDoEvent::Start:
        m_toDoPage->start(m_settings.text(QStringLiteral("mem_group_list")));
        break;
    case ToDoEvent::Refresh:
        m_toDoPage->refresh();
        break;
    case ToDoEvent::Theme:
        m_toDoPage->applyLook(
            QFont(theme::mapFontFamily(m_fonts.grids.family), m_fonts.grids.pointSize), gridColours());
        break;
    case ToDoEvent::Colours:
        m_toDoPage->paintSectionColour();
        break;
    case ToDoEvent::Resize:
        m_toDoPage->fillDescriptionColumn();
        break;
    case ToDoEvent::PageChanged:
        if (!m_firstAppearancePending && PageControlMenu->currentWidget() == TabSheetToDo)
            m_toDoPage->Edit_Find_ToDo->setFocus();
        break;
    }
}

} // namespace vellamora
