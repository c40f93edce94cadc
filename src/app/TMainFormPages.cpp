// The appointment pages of the main window: the four list pages and the agenda page,
// each given what it needs of the window through its host, and the editors' context.
#include "app/TMainForm.h"

#include "agenda/AppointmentEditor.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/TSelectForm.h"
#include "agenda/TodayPage.h"
#include "contacts/ContactsPage.h"
#include "notes/NotesPage.h"
#include "notes/ToDoPage.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"
#include "themes/SectionTabs.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

void TMainForm::buildListPages()
{
    // Slot i ties together the sheet, the appointment kind, the section colour index i and the
    // entry m_listPages[i]. For example, i = 1 is the yearly page in section colour 1.
    const std::array<QWidget *, 4> sheets { TabSheetShot, TabSheetYEAR, TabSheetMonth, TabSheetWEEK };
    const AppointmentKind kinds[] = { AppointmentKind::OneShot, AppointmentKind::Yearly,
        AppointmentKind::Monthly, AppointmentKind::Weekly };
    for (int i = 0; i < 4; ++i) {
        agenda::ListPageHost host;
        host.db = &m_db;
        host.regional = &m_services.regional;
        host.prompter = &m_services.prompter;
        host.today = [this] { return m_services.clock.today(); };
        // An empty stored picture falls back to the built-in one. Monthly and weekly pages read
        // DataShot too, so they share the one-shot picture.
        host.datePicture = [this](AppointmentKind kind) {
            const bool yearly = kind == AppointmentKind::Yearly;
            const QString picture
                = m_settings.text(yearly ? QStringLiteral("DataYear") : QStringLiteral("DataShot"));
            if (!picture.isEmpty())
                return picture;
            return yearly ? QStringLiteral("d mmmm") : QStringLiteral("dddd d mmmm yyyy");
        };
        host.countPanel = [this](QChar letter, std::optional<int> rows) { countPanel(letter, rows); };
        host.deletionPhrase = [this] { return deletionPhrase(); };
        host.listOpened = [this] {
            // The change flag is always raised. The alarm list is rebuilt only after the lists
            // have been read at start-up.
            m_listChange.set();
            if (m_listsReady)
                refreshAlarmList();
        };
        host.readOnly = [this] { return m_readOnly; };
        host.pageChanged = [this] { pageChanged(); };
        // Without a grid style in the theme the list pages use 0, while the agenda grid's default
        // is GridColorate.
        host.gridStyle = [this] { return m_fonts.gridStyle.value_or(0); };
        host.sectionColour = [this, i] { return sectionColour(i); };
        host.plainRows = [this] { return buttonFacePage(); };
        // A menu is made for each page, and its callbacks reach the pages only when they are
        // called.
        const TableMenuWindow menu = tableMenuWindow();
        host.sectionSquare = menu.sectionSquare;
        host.locked = menu.locked;
        host.print = printAction();
        host.requestEnlargedNote = [this] { requestEnlargedNote(); };
        host.ics = icsHost();
        // The kind travels as an int through the menu's addAppointment and is converted back
        // there.
        host.agendaAdd = [add = menu.addAppointment](AppointmentKind kind) { add(int(kind)); };
        host.newEntry = menu.newEntry;
        host.showAttachments
            = [this](const Appointment &a, QWidget *button) { m_todayPage->showAttachmentsOf(a, button); };
        host.openEditor = [this, i](AppointmentKind kind, std::optional<Appointment> row) {
            // The editor's page colour is that of the page that opened it.
            m_pageColour = sectionColour(i);
            const bool adding = !row;
            // The context copies m_enlargedNote before the flag is cleared, so only this dialog
            // sees a pending enlarged-note request.
            agenda::EditorContext context = editorContext(kind);
            m_enlargedNote = false;
            bool saved = false;
            // The captured reference to saved is valid only while the modal dialog runs, which is
            // before this lambda returns. The result tells whether any save happened.
            context.saved = [this, i, adding, &saved] {
                saved = true;
                agenda::AppointmentListPage *page = m_listPages[size_t(i)];
                page->refresh();
                // Only a new row refits the columns and resizes the steps.
                if (adding) {
                    page->fitColumns();
                    resizeSteps();
                }
                // The day agenda is refreshed only while its tab is the one shown.
                if (PageControlMenu->currentWidget() == TabSheetTODAY)
                    refreshDayAgenda();
                // Contact birthdays are yearly appointments.
                if (i == 1)
                    refreshContacts();
            };
            agenda::AppointmentEditor dialog(kind, std::move(context), std::move(row), this);
            m_services.runModal(dialog);
            return saved;
        };
        auto *layout = new QVBoxLayout(sheets[size_t(i)]);
        layout->setContentsMargins(0, 0, 0, 0);
        m_listPages[size_t(i)] = new agenda::AppointmentListPage(kinds[i], host, sheets[size_t(i)]);
        layout->addWidget(m_listPages[size_t(i)]);
    }
}

void TMainForm::requestEnlargedNote()
{
    // For the modify dialog this action opens, if it opens one: a request that opened
    // nothing (read-only mode) must not reach a later dialog.
    m_enlargedNote = true;
    // The zero-delay timer clears the flag once control returns to the event loop, so only a
    // dialog opened in the same event still finds it set.
    QTimer::singleShot(0, this, [this] { m_enlargedNote = false; });
}

agenda::EditorContext TMainForm::editorContext(AppointmentKind kind)
{
    // The kind picks section 0 to 3. The date picture comes from that list page, so buildListPages
    // must have run before any editor opens.
    const int section = agenda::pickByKind(kind, 0, 1, 2, 3);
    agenda::EditorContext context;
    context.db = &m_db;
    context.regional = &m_services.regional;
    context.prompter = &m_services.prompter;
    context.shownDate = DateTimePickerTODAY->date();
    context.today = m_services.clock.today();
    context.datePicture = m_listPages[size_t(section)]->model().datePicture();
    context.advanceNoticeOn = m_options->CheckBoxFuturo->isChecked();
    context.advanceNoticeDays = m_options->SpinEditFuturo->value();
    context.enlargedNote = m_enlargedNote;
    context.scalePercent = m_options->dialogScale();
    context.sectionColour = sectionColour(section);
    const agenda::GridColours colours = gridColours();
    context.titleText = colours.titleText;
    context.autoDeleteColour = colours.autoDelete;
    context.nagColour = colours.nag;
    context.suspendedColour = colours.suspended;
    // The calendar form is made on first use and reused by every later editor. It gets the dialog
    // scale in force at that moment.
    if (!m_selectForm)
        m_selectForm = new agenda::TSelectForm(
            m_services.regional, m_services.prompter, m_options->dialogScale(), this);
    context.calendar = m_selectForm;
    context.runModal = m_services.runModal;
    context.files = &m_services.files;
    context.programFolder = m_services.programFolder;
    context.homeFolder = QDir::homePath();
    context.activeContact = activeContactName();
    context.rootFolder = QDir::rootPath();
    context.printWindow = [this](QWidget &dialog) { printWindow(dialog); };
    return context;
}

void TMainForm::refreshLists()
{
    for (agenda::AppointmentListPage *page : m_listPages)
        page->refresh();
}

TableMenuWindow TMainForm::tableMenuWindow()
{
    TableMenuWindow menu;
    // The pages are built one after the other: each is reached when the user acts.
    menu.addAppointment = [this](int kind) { m_todayPage->addOfKind(AppointmentKind(kind)); };
    // "Nuovo" > "Contatto", "Nota", "Compito": the add button of that page.
    menu.newEntry = [this](QChar section) {
        // Any other letter does nothing.
        if (section == QLatin1Char('C'))
            m_contactsPage->SpeedButton_AddContactClick();
        else if (section == QLatin1Char('N'))
            m_notesPage->SpeedButton_NuovaNotaClick();
        else if (section == QLatin1Char('L'))
            m_toDoPage->SpeedButtonAggToDoClick();
    };
    menu.locked = [this] { return m_locked; };
    menu.sectionSquare = [this](int section) { return colourSquare(section); };
    return menu;
}

void TMainForm::buildTodayPage()
{
    agenda::TodayPageHost host;
    host.tableMenu = tableMenuWindow();
    host.db = &m_db;
    host.regional = &m_services.regional;
    host.prompter = &m_services.prompter;
    host.files = &m_services.files;
    host.shell = &m_services.shell;
    host.programFolder = m_services.programFolder;
    host.listChange = &m_listChange;
    host.today = [this] { return m_services.clock.today(); };
    host.advanceNoticeDays
        = [this] { return m_options->CheckBoxFuturo->isChecked() ? m_options->SpinEditFuturo->value() : 0; };
    // Until the database is ready the refresh is skipped. Store errors are reported here and do
    // not propagate into the agenda page.
    host.refreshDayAgenda = [this] {
        try {
            if (m_databaseReady)
                refreshDayAgenda();
        } catch (const StoreError &e) {
            reportStoreError(e);
        }
    };
    // The kind's value indexes m_listPages. A value of 4 or more throws std::out_of_range.
    host.listPage = [this](AppointmentKind kind) { return m_listPages.at(size_t(kind)); };
    host.showListPage = [this](AppointmentKind kind) {
        PageControlMenu->setCurrentWidget(m_listPages.at(size_t(kind))->parentWidget());
    };
    host.pageChanged = [this] { pageChanged(); };
    host.resizeSteps = [this] { resizeSteps(); };
    host.refreshAlarmList = [this] { refreshAlarmList(); };
    host.deletionPhrase = [this] { return deletionPhrase(); };
    host.readOnly = [this] { return m_readOnly; };
    host.contactSearch = [this](const QString &text) { contactSearch(text); };
    host.refreshContacts = [this] { refreshContacts(); };
    host.advanceNoticeCheck = [this] { SpeedButtonAnticipoClick(); };
    host.requestEnlargedNote = [this] { requestEnlargedNote(); };
    host.kindSquare = [this](AppointmentKind kind) { return colourSquare(int(kind)); };
    host.printDay = printAction();
    host.look = agendaGridLook();
    host.ics = icsHost();
    host.sectionValue = [this](int section) { return sectionColours().at(size_t(section)); };
    // The timers are made after the pages: reached when a refresh ends.
    host.startHighlightPass = [this](bool exclusion) { (exclusion ? TimerEscludiNero : TimerNero)->start(); };
    host.storeSideCalendarShown = [this](bool shown) {
        try {
            m_db.exec(QStringLiteral("UPDATE VNset63 SET showcale = :showcale"),
                { { QStringLiteral(":showcale"), shown ? QStringLiteral("Y") : QStringLiteral("N") } });
            // Only the settings row is read again; unlike loadSettings, nothing else of the window
            // is refreshed.
            m_settings.load(m_db);
        } catch (const StoreError &e) {
            // A failed write is reported, and the side calendar keeps its state on screen.
            m_services.prompter.errorReport(e.text());
        }
    };
    auto *layout = new QVBoxLayout(TabSheetTODAY);
    layout->setContentsMargins(0, 0, 0, 0);
    m_todayPage = new agenda::TodayPage(std::move(host), TabSheetTODAY);
    layout->addWidget(m_todayPage);
    // These window pointers become the page's own widgets only from here on. Any code using
    // DateTimePickerTODAY must run after buildTodayPage.
    DateTimePickerTODAY = m_todayPage->DateTimePickerTODAY;
    panel_today = m_todayPage->panel_today;
    Panel_MEssaggio = m_todayPage->Panel_MEssaggio;
}

bool TMainForm::buttonFacePage() const
{
    // Exact colour equality: a section colour that only looks like the button face does not count.
    return m_pageColour == QApplication::palette().color(QPalette::Button);
}

agenda::GridLook TMainForm::agendaGridLook()
{
    agenda::GridLook look;
    look.style = [this] { return m_fonts.gridStyle.value_or(agenda::GridColorate); };
    look.kindColour = [this](AppointmentKind kind) { return sectionColour(int(kind)); };
    look.agendaColour = [this] { return sectionColour(PageControlMenu->indexOf(TabSheetTODAY)); };
    look.squareFrame = [this] { return m_fonts.squareFrame; };
    look.plainRows = [this] { return buttonFacePage(); };
    look.squareBuiltinColours = [this] { return m_fonts.squareBuiltinColours; };
    look.colours = [this] { return gridColours(); };
    return look;
}

agenda::GridColours TMainForm::gridColours() const
{
    // The field order is grid, title text (the tab font colour), auto-delete, nag (tormentColour)
    // and suspended, as read by editorContext.
    return agenda::GridColours { colour::toQColor(m_fonts.gridColour), tabFontColour(),
        colour::toQColor(m_fonts.autoDeleteColour), colour::toQColor(m_fonts.tormentColour),
        colour::toQColor(m_fonts.suspendedColour) };
}

void TMainForm::connectTodayPage()
{
    // Each highlight timer runs its pass once, after the refresh that started it.
    for (QTimer *timer : { TimerNero, TimerEscludiNero }) {
        connect(timer, &QTimer::timeout, this, [this, timer] {
            // Stopping at once makes the repeating timer fire a single pass. A later refresh
            // starts it again.
            timer->stop();
            // TimerEscludiNero runs the pass with exclusion; TimerNero runs it without.
            if (m_databaseReady)
                m_todayPage->highlightPass(timer == TimerEscludiNero);
        });
    }
    // The section totals of the side tab open the new item of their section; the archive
    // total opens the archive dialog, which moves rows and so is not for read-only mode.
    m_todayPage->setCountLabelAction(
        QLatin1Char('C'), [this] { m_contactsPage->SpeedButton_AddContactClick(); });
    m_todayPage->setCountLabelAction(QLatin1Char('N'), [this] { m_notesPage->SpeedButton_NuovaNotaClick(); });
    m_todayPage->setCountLabelAction(QLatin1Char('L'), [this] { m_toDoPage->SpeedButtonAggToDoClick(); });
    m_todayPage->setCountLabelAction(QLatin1Char('D'), [this] {
        if (!m_readOnly)
            openArchiveDialog();
    });
}

const std::vector<Appointment> &TMainForm::dayAgenda() const
{
    // The reference points into the agenda page's model and stays valid only until that model's
    // rows change.
    return m_todayPage->model().rows();
}

} // namespace vellamora
