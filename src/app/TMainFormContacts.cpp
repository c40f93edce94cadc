// The contacts page of the main window: its host, the contact editors' context with the
// birthday operations through the yearly list and its editors, printing a dialog as shown.
#include "app/TMainForm.h"

#include "agenda/AppointmentEditor.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/TodayPage.h"
#include "contacts/ContactActions.h"
#include "contacts/ContactCard.h"
#include "contacts/ContactEditor.h"
#include "contacts/ContactsPage.h"
#include "contacts/GroupBar.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "store/StoreError.h"
#include "themes/SectionTabs.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

// Section indexes shared by sectionColour and m_listPages; index 5 gives the contacts colour,
// index 1 the yearly list page and colour.
constexpr int kContactsSection = 5;
constexpr int kYearlySection = 1;

} // namespace

// Fills the page's host with callbacks that capture this. They read the window's state when
// called, not when built, so later changes to the read-only flag or the colours reach the page.
// The card is built last because it needs m_contactsPage.
void TMainForm::buildContactsPage()
{
    contacts::ContactsPageHost host;
    host.db = &m_db;
    host.prompter = &m_services.prompter;
    host.workingFolder = [this] { return m_workingFolder; };
    host.countPanel = [this](QChar letter, std::optional<int> rows) { countPanel(letter, rows); };
    host.deletionPhrase = [this] { return deletionPhrase(); };
    host.readOnly = [this] { return m_readOnly; };
    host.pageChanged = [this] {
        pageChanged();
        resizeSteps();
    };
    host.settingsChanged = [this] { loadSettings(); };
    // The yearly list page may not exist yet, so the reload is skipped then.
    host.reloadYearList = [this] {
        if (m_listPages[kYearlySection])
            m_listPages[kYearlySection]->refresh();
    };
    host.setLinkedContact = [this](std::optional<qint64> key) { m_linkedContact = key; };
    host.editorContext = [this] { return contactEditorContext(); };
    host.print = printAction();
    host.tableMenu = tableMenuWindow();
    host.requestEnlargedNote = [this] { requestEnlargedNote(); };
    host.gridStyle = [this] { return m_fonts.gridStyle.value_or(0); };
    host.sectionColour = [this] { return sectionColour(kContactsSection); };
    // The agenda colour comes from the TODAY tab's current index in the menu, so it follows that
    // tab wherever it sits.
    host.agendaGridColour = [this] { return sectionColour(PageControlMenu->indexOf(TabSheetTODAY)); };
    host.plainRows = [this] { return buttonFacePage(); };
    host.colours = [this] { return gridColours(); };
    // The timer may be null before startContactsPage. start() on a running timer restarts it, so
    // several quick selection changes give one card refresh.
    host.selectionChanged = [this] {
        if (TimerDrawContact)
            TimerDrawContact->start();
    };
    host.gridMouseUp = [this] {
        if (m_contactCard)
            m_contactCard->clearNoteLink();
    };
    // Runs before the move below, while host still holds the callbacks.
    contactsIoHost(host);
    auto *layout = new QVBoxLayout(TabSheetCONTACTS);
    layout->setContentsMargins(0, 0, 0, 0);
    m_contactsPage = new contacts::ContactsPage(std::move(host), TabSheetCONTACTS);
    layout->addWidget(m_contactsPage);
    buildContactCard();
}

void TMainForm::buildContactCard()
{
    contacts::ContactsPage &page = *m_contactsPage;
    contacts::ContactActionsHost actions;
    actions.shell = &m_services.shell;
    actions.programFolder = m_services.programFolder;
    actions.readOnly = [this] { return m_readOnly; };
    // The add dialogs take the selected contact's name while the contacts page is active.
    actions.addAppointment = [this](AppointmentKind kind, const Contact &) { m_todayPage->addOfKind(kind); };
    actions.kindSquare = [this](AppointmentKind kind) { return colourSquare(int(kind)); };
    actions.phone.db = &m_db;
    actions.phone.shell = &m_services.shell;
    actions.phone.prompter = &m_services.prompter;
    actions.phone.centralino = [this] { return m_settings.logical(QStringLiteral("centralino")); };
    actions.phone.settingsChanged = [this] { loadSettings(); };
    actions.dialogLook = [this] {
        return contacts::DialogLook { m_options->dialogScale(), sectionColour(kContactsSection),
            tabFontColour() };
    };
    actions.runModal = m_services.runModal;
    // The five buttons are handed to the actions, and their clicks are wired one by one below.
    m_contactActions = new contacts::ContactActions(std::move(actions),
        { page.SpeedButtonTele, page.SpeedButtonMailContact, page.SpeedButtonWeb, page.SpeedButtonGoMap,
            page.SpeedButton_ApriAllegato },
        &page);
    connect(page.SpeedButtonTele, &QToolButton::clicked, m_contactActions,
        &contacts::ContactActions::SpeedButtonTeleClick);
    connect(page.SpeedButtonMailContact, &QToolButton::clicked, m_contactActions,
        &contacts::ContactActions::SpeedButtonMailContactClick);
    connect(page.SpeedButtonWeb, &QToolButton::clicked, m_contactActions,
        &contacts::ContactActions::SpeedButtonWebClick);
    connect(page.SpeedButtonGoMap, &QToolButton::clicked, m_contactActions,
        &contacts::ContactActions::SpeedButtonGoMapClick);
    connect(page.SpeedButton_ApriAllegato, &QToolButton::clicked, m_contactActions,
        &contacts::ContactActions::SpeedButton_ApriAllegatoClick);

    contacts::ContactCardHost card;
    card.db = &m_db;
    card.regional = &m_services.regional;
    card.shell = &m_services.shell;
    card.prompter = &m_services.prompter;
    card.programFolder = m_services.programFolder;
    card.yearDatePicture = [this] {
        const QString picture = m_settings.text(QStringLiteral("DataYear"));
        // Same default picture as contactEditorContext uses when the DataYear setting is empty.
        return picture.isEmpty() ? QStringLiteral("d mmmm") : picture;
    };
    card.sectionColour = [this] { return sectionColour(kContactsSection); };
    card.titleText = [this] { return tabFontColour(); };
    // The card opens the editor only when the page's modify button is enabled, so it obeys the
    // same state as that button.
    card.modify = [this] {
        if (m_contactsPage->SpeedButtonModContact->isEnabled())
            m_contactsPage->SpeedButtonModContactClick();
    };
    card.closeCard = [this] { m_contactsPage->setCardShown(false); };
    // The linked contact key is held only while a birthday operation is under way (the
    // contact dialog's birthday menu): a card refresh leaves it alone.
    card.linkContact = [](qint64) {};
    card.actions = m_contactActions;
    m_contactCard = new contacts::ContactCard(std::move(card), &page);
    page.setCard(m_contactCard, contacts::ContactCard::kWidth);
}

// Needs buildContactsPage and buildContactCard to have run, since it uses both m_contactsPage and
// m_contactCard.
void TMainForm::startContactsPage()
{
    // The card refresh: 10 ms after the selection or the list changed, once.
    TimerDrawContact->setSingleShot(true);
    connect(TimerDrawContact, &QTimer::timeout, this, [this] {
        // Store errors are caught here because the slot runs from the event loop, with no caller
        // to report them.
        try {
            m_contactCard->refresh(m_contactsPage->currentContact());
        } catch (const StoreError &e) {
            m_services.prompter.errorReport(e.text());
        }
    });
    m_contactsPage->startup(m_settings.text(QStringLiteral("mem_group_contact")));
    // The card is shown first and then hidden again when the saved gridmode setting is on.
    m_contactsPage->setCardShown(true, false);
    if (m_settings.logical(QStringLiteral("gridmode")))
        m_contactsPage->setCardShown(false, false);
}

// Empty unless the contacts tab is the current one and a contact is selected.
QString TMainForm::activeContactName() const
{
    if (!m_contactsPage || PageControlMenu->currentWidget() != TabSheetCONTACTS)
        return {};
    const std::optional<Contact> c = m_contactsPage->currentContact();
    return c ? c->ragsoc : QString();
}

// Side effect: m_pageColour becomes the contacts colour, so dialogs opened from here take it.
contacts::ContactEditorContext TMainForm::contactEditorContext()
{
    m_pageColour = sectionColour(kContactsSection);
    contacts::ContactEditorContext context;
    context.db = &m_db;
    context.prompter = &m_services.prompter;
    context.files = &m_services.files;
    context.regional = &m_services.regional;
    context.programFolder = m_services.programFolder;
    context.desktopFolder = m_services.shell.desktopFolder();
    context.rootFolder = QDir::rootPath();
    context.scalePercent = m_options->dialogScale();
    context.sectionColour = m_pageColour;
    context.titleText = tabFontColour();
    context.layoutChanged = [this] { resizeSteps(); };
    // Reading the flag also resets it, so one enlarged-note request affects only the next editor.
    context.enlargedNote = std::exchange(m_enlargedNote, false);
    const QString picture = m_settings.text(QStringLiteral("DataYear"));
    context.yearDatePicture = picture.isEmpty() ? QStringLiteral("d mmmm") : picture;
    context.runModal = m_services.runModal;
    context.printWindow = [this](QWidget &dialog) { printWindow(dialog); };
    // Captured as a pointer once; the yearly lambdas below use it without a null check.
    agenda::AppointmentListPage *yearly = m_listPages[kYearlySection];
    // The page colour switches to the yearly one for the editor context and is restored after the
    // dialog. Only a birthday with no linked appointment is prefilled with the contact's key, name
    // and email.
    context.editBirthday = [this](const Contact &c, std::optional<Appointment> linked) {
        // Birthday mode lasts as long as the yearly dialog: no later yearly add inherits it.
        const QColor contactsColour = m_pageColour;
        m_pageColour = sectionColour(kYearlySection);
        agenda::EditorContext year = editorContext(AppointmentKind::Yearly);
        if (!linked) {
            year.linkedContact = c.codcon;
            year.contactName = c.ragsoc;
            year.contactEmail = c.email;
        }
        year.saved = [this] {
            m_listPages[kYearlySection]->refresh();
            if (PageControlMenu->currentWidget() == TabSheetTODAY)
                refreshDayAgenda();
        };
        // The key is set here and not cleared after the dialog.
        m_linkedContact = c.codcon;
        agenda::AppointmentEditor dialog(AppointmentKind::Yearly, std::move(year), std::move(linked), this);
        m_services.runModal(dialog);
        m_pageColour = contactsColour;
        pageChanged();
    };
    context.searchYearly = [yearly](const QString &name) {
        {
            // The two filters are reset with their change signals blocked, so only the refresh
            // after setting the text runs.
            const QSignalBlocker field(yearly->kindFind), month(yearly->monthFilter);
            yearly->kindFind->setCurrentIndex(0);
            yearly->monthFilter->setCurrentIndex(12);
        }
        yearly->findEdit->setText(name);
        yearly->refresh();
        std::vector<Appointment> rows;
        for (int r = 0; r < yearly->model().rowCount(); ++r)
            rows.push_back(yearly->model().appointment(r));
        return rows;
    };
    context.clearYearlySearch = [yearly] { yearly->findEdit->clear(); };
    // If the appointment is hidden by the filters, the list is shown unfiltered first. The delete
    // runs only if the row is then found.
    context.deleteYearly = [yearly](const Appointment &a) {
        if (yearly->model().rowOfKey(a.codimp) < 0)
            yearly->showUnfiltered();
        yearly->selectKey(a.codimp);
        if (yearly->model().rowOfKey(a.codimp) >= 0)
            yearly->deleteClick();
    };
    return context;
}

void TMainForm::refreshContacts()
{
    if (!m_contactsPage || !m_databaseReady)
        return;
    try {
        const int row = m_contactsPage->currentRow();
        m_contactsPage->refresh();
        // Keeps the selection near where it was. Row 7 in a list that shrank to 5 rows becomes row
        // 4; an empty list gives -1.
        m_contactsPage->selectRow(std::min(row, m_contactsPage->model().rowCount() - 1));
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.text());
    }
}

void TMainForm::contactSearch(QString text)
{
    // When the lookup returns 1, the editor opens directly; any other result shows the contacts
    // tab instead.
    if (m_contactsPage->lookUp(text) == 1) {
        m_contactsPage->SpeedButtonModContactClick();
        m_contactsPage->refresh();
        resizeSteps();
        return;
    }
    PageControlMenu->setCurrentWidget(TabSheetCONTACTS);
    pageChanged();
}

} // namespace vellamora
