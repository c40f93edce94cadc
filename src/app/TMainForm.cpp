/*
 * Provides the program's frameless main window: a title bar with its buttons, a place shared by
 * the nine-tab page control and the lock panel, the timers, and the tray icon. The constructor
 * builds all of these, connects the handlers, then runs a start-up chain: colour depth, working
 * folder, redirection, database, settings, and finally the page contents. Any step that fails ends
 * the chain early. m_databaseReady and m_listsReady keep refreshes from running before the data
 * exists. The one-second clock tick keeps the title up to date and notices a new day, and
 * dayChange then reads the alarms and lists again. Every exit, including a close from the desktop,
 * goes through SpeedButtonEXITClick and terminate. resizeSteps is the shared re-layout step after
 * resizes, page changes and column fitting.
 */
#include "app/TMainForm.h"
#include "app/TMainFormShared.h"

#include "agenda/AppointmentEditor.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/TSelectForm.h"
#include "agenda/TodayPage.h"
#include "contacts/ContactCard.h"
#include "contacts/ContactsPage.h"

#include "app/AlarmCenter.h"
#include "app/SettingsStore.h"
#include "app/ShellRules.h"
#include "app/TMigrationInfoForm.h"
#include "app/TTabShowForm.h"
#include "app/TrayImages.h"
#include "common/DatePicture.h"
#include "common/NamedControl.h"
#include "common/WorkingFolder.h"
#include "notes/NotesPage.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/SlideNotice.h"
#include "store/OpenDatabase.h"
#include "store/Schema.h"
#include "themes/SectionSquares.h"
#include "themes/SectionTabs.h"
#include "themes/TitleBarPicture.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

// The hint buttons of the pages.
const char *const kHintButtons[] = { "SpeedButtonHintShot", "SpeedButtonHintAnno", "SpeedButtonHelpMonth",
    "SpeedButtonHelpWeek", "SpeedButton_Help", "SpeedButtonHintContact", "SpeedButtonHintNote",
    "SpeedButtonHintLista", "SpeedButtonHintOpzioni" };

// The timer is created by name under `parent` and set to `interval` ms. It runs only when
// `enabled` is true; the others wait until something starts them.
QTimer *makeTimer(QObject *parent, const char *name, int interval, bool enabled)
{
    auto *timer = namedControl<QTimer>(parent, name);
    timer->setInterval(interval);
    if (enabled)
        timer->start();
    return timer;
}

} // namespace

// The order matters. The frame creates the pages and timers that the tray, the alarm centre and
// connectHandlers use. The alarm centre must exist before connectHandlers links the alarm-check
// timer to it, and the start-up chain relies on everything being connected.
TMainForm::TMainForm(const Services &services, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_services(services)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(Prompter::caption());
    // The window starts at the minimum size; applyWindowSize later sets the size stored in the
    // settings.
    resize(kMinWidth, kMinHeight);
    buildFrame();
    buildTray();
    NAMED(MSNPopUp_Anticipo, SlideNotice, this);
    MSNPopUp_Anticipo->setIcon(trayPicture(0).pixmap(16, 16));
    m_alarms = new AlarmCenter(*this);
    connectHandlers();
    // Esc, the mouse wheel and the field colours are handled for the whole window.
    qApp->installEventFilter(this);
    // The chain may call terminate or stop early, but construction still finishes and the window
    // is still centred.
    runStartupSequence();
    // The window opens centred on the screen, at the size the settings gave it.
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TMainForm::~TMainForm()
{
    // The alarm centre filters the message panel's events: it goes before the pages do,
    // while this is still a whole window.
    delete m_alarms;
    m_alarms = nullptr;
}

// ---------------------------------------------------------------- frame

void TMainForm::buildFrame()
{
    // The 2-pixel margin leaves a thin band around the title bar and pages inside the frameless
    // window.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    NAMED(panel_credit0, QFrame, this);
    panel_credit0->setFrameShape(QFrame::StyledPanel);
    panel_credit0->setAutoFillBackground(true);
    buildTitleBar(panel_credit0);
    layout->addWidget(panel_credit0);
    // The page area and the lock panel share one place; the lock brings its panel to the front.
    auto *place = new QWidget(this);
    m_lockStack = new QStackedLayout(place);
    NAMED(Panel_portamenu, QFrame, place);
    auto *pagesBox = new QVBoxLayout(Panel_portamenu);
    pagesBox->setContentsMargins(0, 0, 0, 0);
    NAMED(PageControlMenu, SectionTabWidget, Panel_portamenu);
    // All nine tabs fit in the minimum width.
    PageControlMenu->setUsesScrollButtons(false);
    PageControlMenu->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 7px; height: 22px; }"));
    PageControlMenu->setPageColours([this](int page) { return sectionColour(page); });
    pagesBox->addWidget(PageControlMenu);
    m_lockStack->addWidget(Panel_portamenu);
    buildLockPanel();
    m_lockStack->addWidget(Panel_PSW);
    layout->addWidget(place, 1);
    // The contact card, built with the pages, connects to its refresh timer.
    TimerDrawContact = makeTimer(this, "TimerDrawContact", 10, false);
    buildPages();

    // Only the clock, TimerRitorna and the alarm check start running at once.
    TimerOrologio = makeTimer(this, "TimerOrologio", 1000, true);
    TimerRitorna = makeTimer(this, "TimerRitorna", 1, true);
    TimerAppari = makeTimer(this, "TimerAppari", 1, false);
    TimerContolloOrario = makeTimer(this, "TimerContolloOrario", 1000, true);
    TimerFlashTempo = makeTimer(this, "TimerFlashTempo", 1000, false);
    TimerNero = makeTimer(this, "TimerNero", 1, false);
    TimerEscludiNero = makeTimer(this, "TimerEscludiNero", 1, false);
    TimerTrayCycle = makeTimer(this, "TimerTrayCycle", 300, false);
}

// The title-bar buttons are added to the row in call order, so the calls below set their order
// from left to right.
void TMainForm::buildTitleBar(QWidget *bar)
{
    // The theme's pictures lie under the buttons and the title label, placed by hand.
    NAMED(Image_barra_sx, TitleBarPicture, bar);
    Image_barra_sx->setAnchor(TitleBarPicture::Anchor::Left);
    NAMED(Image_barra_mid, TitleBarPicture, bar);
    NAMED(Image_barra_dx, TitleBarPicture, bar);
    Image_barra_dx->setAnchor(TitleBarPicture::Anchor::Right);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    // Each button is auto-raised and never takes the keyboard focus, so clicking one leaves the
    // focus in the page where it was.
    auto button
        = [bar, row](QToolButton *&member, const char *name, const QString &text, const QString &hint) {
              member = namedControl<QToolButton>(bar, name);
              member->setText(text);
              member->setToolTip(hint);
              member->setAutoRaise(true);
              member->setFocusPolicy(Qt::NoFocus);
              row->addWidget(member);
          };
    button(SpeedButtonAbout, "SpeedButtonAbout", QStringLiteral("?"), QStringLiteral("Info su Vellamora"));
    button(SpeedButtonMigrationInfo, "SpeedButtonMigrationInfo", QStringLiteral("!"),
        QStringLiteral("Messaggio dalla regia"));
    button(SpeedButtonAggiornaTutto, "SpeedButtonAggiornaTutto", QStringLiteral("\u21bb"),
        QStringLiteral("Aggiorna tutto"));
    // The stretch factor of 1 lets the caption label take all the width the buttons leave. The
    // clock tick writes either the caption or the time into it.
    NAMED(panel_credit, QLabel, bar);
    panel_credit->setText(Prompter::caption());
    panel_credit->setToolTip(Prompter::caption());
    panel_credit->setAlignment(Qt::AlignCenter);
    QFont clockFont = panel_credit->font();
    clockFont.setBold(true);
    panel_credit->setFont(clockFont);
    row->addWidget(panel_credit, 1);
    button(
        SpeedButtonTOP, "SpeedButtonTOP", QStringLiteral("\u2191"), QStringLiteral("Sempre in primo piano"));
    SpeedButtonTOP->setCheckable(true);
    button(SpeedButton_minimize_bar, "SpeedButton_minimize_bar", QStringLiteral("_"),
        QStringLiteral("Minimizza"));
    button(SpeedButton_MINIMIZE, "SpeedButton_MINIMIZE", QStringLiteral("\u25bf"),
        QStringLiteral("Minimizza vicino l'orologio"));
    button(SpeedButtonWinSize, "SpeedButtonWinSize", QStringLiteral("\u25a1"),
        QStringLiteral("Massimizza/Ripristina"));
    button(SpeedButtonEXIT, "SpeedButtonEXIT", QStringLiteral("\u2715"), QStringLiteral("Non ci provare!"));
    // The migration notice stays hidden until windowShown decides from the settings whether to
    // show it.
    SpeedButtonMigrationInfo->hide();
}

// The table order sets the tab indices. 0 to 3 are the four list pages that m_columnsToFit and
// dateFormatChanged count by, 4 is the agenda page and 8 is the options page. applyStartPage,
// tabVisibilityRequested and selectStartPage(4) depend on these numbers.
void TMainForm::buildPages()
{
    struct Page
    {
        QWidget *TMainForm::*member;
        const char *name;
        const char *caption;
    };
    static const Page pages[] = {
        { &TMainForm::TabSheetShot, "TabSheetShot", "Giornalieri" },
        { &TMainForm::TabSheetYEAR, "TabSheetYEAR", "Annuali" },
        { &TMainForm::TabSheetMonth, "TabSheetMonth", "Mensili" },
        { &TMainForm::TabSheetWEEK, "TabSheetWEEK", "Settimanali" },
        { &TMainForm::TabSheetTODAY, "TabSheetTODAY", "Impegni" },
        { &TMainForm::TabSheetCONTACTS, "TabSheetCONTACTS", "Contatti" },
        { &TMainForm::TabSheetNotes, "TabSheetNotes", "Note" },
        { &TMainForm::TabSheetToDo, "TabSheetToDo", "Lista" },
        { &TMainForm::TabSheetSetup, "TabSheetSetup", "Opzioni" },
    };
    for (const Page &p : pages) {
        // Only the options page is a class of its own, built with the services, database and
        // settings; the other pages start as empty named widgets. m_options is therefore null
        // until this line runs, which is why resizeSteps checks it.
        QWidget *page = p.member == &TMainForm::TabSheetSetup
            ? (m_options = new OptionsPage(m_services, m_db, m_settings, *this, PageControlMenu))
            : namedControl<QWidget>(PageControlMenu, p.name);
        this->*(p.member) = page;
        PageControlMenu->addTab(page, QString::fromUtf8(p.caption));
    }

    // The page builders run after the tabs exist, because they fill the widgets created in the
    // loop above.
    buildListPages();

    buildTodayPage();
    buildNotesPage();
    buildToDoPage();

    buildContactsPage();
    buildDocumentsPanel();
}

void TMainForm::connectHandlers()
{
    // The events of the title bar's panels, label and pictures go through this window's event
    // filter.
    for (QWidget *w : std::initializer_list<QWidget *> {
             panel_credit0, panel_credit, Image_barra_sx, Image_barra_mid, Image_barra_dx })
        w->installEventFilter(this);
    connect(TimerOrologio, &QTimer::timeout, this, &TMainForm::TimerOrologioTimer);
    connect(TimerRitorna, &QTimer::timeout, this, &TMainForm::TimerRitornaTimer);
    connect(TimerAppari, &QTimer::timeout, this, &TMainForm::TimerAppariTimer);
    connectTodayPage();
    connect(TimerContolloOrario, &QTimer::timeout, m_alarms, &AlarmCenter::TimerContolloOrarioTimer);
    connect(
        m_options->SpeedButtonAnticipo, &QToolButton::clicked, this, &TMainForm::SpeedButtonAnticipoClick);
    // The tray picture cycles through 0, 1, 2, 3 and back to 0, one step every 300 ms.
    connect(TimerTrayCycle, &QTimer::timeout, this, [this] { setTrayImage((m_trayImage + 1) % 4); });
    // The flashRed property holds the current state. Each tick inverts it and sets the matching
    // style, so the label turns red on one tick and back to normal on the next.
    connect(TimerFlashTempo, &QTimer::timeout, this, [this] {
        QLabel *label = m_options->Label_TimeCheck;
        const bool red = label->property("flashRed").toBool();
        label->setProperty("flashRed", !red);
        label->setStyleSheet(red ? QString() : QStringLiteral("color: red"));
    });
    // A single click and a double click on the tray icon do the same thing; other activation
    // reasons, such as the context menu, are ignored.
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            TrayIconClick();
    });
    // While m_hold is set (a message or redirection prompt is running), the tray's Open command
    // does nothing.
    connect(Open1, &QAction::triggered, this, [this] {
        if (!m_hold)
            enableAppearTimer();
    });
    connect(Closevellamora1, &QAction::triggered, this, &TMainForm::SpeedButtonEXITClick);
    connect(SpeedButtonEXIT, &QToolButton::clicked, this, &TMainForm::SpeedButtonEXITClick);
    connect(SpeedButtonAbout, &QToolButton::clicked, this, &TMainForm::SpeedButtonAboutClick);
    connect(SpeedButtonMigrationInfo, &QToolButton::clicked, this, &TMainForm::SpeedButtonMigrationInfoClick);
    connect(SpeedButtonWinSize, &QToolButton::clicked, this, &TMainForm::toggleMaximized);
    connect(SpeedButton_minimize_bar, &QToolButton::clicked, this, &TMainForm::SpeedButton_minimize_barClick);
    connect(SpeedButton_MINIMIZE, &QToolButton::clicked, this, &TMainForm::SpeedButton_MINIMIZEClick);
    connect(SpeedButtonAggiornaTutto, &QToolButton::clicked, this, &TMainForm::SpeedButtonAggiornaTuttoClick);
    // Changing a window flag hides a visible window in Qt, so show() is needed to bring it back.
    connect(SpeedButtonTOP, &QToolButton::toggled, this, [this](bool down) {
        setWindowFlag(Qt::WindowStaysOnTopHint, down);
        show();
    });
    connect(PageControlMenu, &QTabWidget::currentChanged, this, &TMainForm::pageChanged);
    connect(Edit_PSW, &QLineEdit::textChanged, this, &TMainForm::Edit_PSWChange);
    connect(CheckBox_PSW, &QCheckBox::toggled, this,
        [this](bool mask) { Edit_PSW->setEchoMode(mask ? QLineEdit::Password : QLineEdit::Normal); });
    connect(SpeedButton_SolaLettura, &QToolButton::clicked, this, &TMainForm::SpeedButton_SolaLetturaClick);
    // The agenda page refreshes itself; the picker's colours follow the date.
    connect(DateTimePickerTODAY, &QDateEdit::dateChanged, this, &TMainForm::colourAgendaDatePicker);
}

// ---------------------------------------------------------------- start-up

void TMainForm::runStartupSequence()
{
    // Each step returns false when it has stopped the start-up, and then the later steps do not
    // run.
    if (!colourCheck())
        return;
    const QDate today = m_services.clock.today();
    m_dayStamp = today;
    DateTimePickerTODAY->setDate(today);
    if (!computeWorkingFolder())
        return;
    applyRedirection();
    if (!openDatabase())
        return;
    if (!loadSettings())
        return;
    try {
        agenda::cleanupOneShot(m_db, today);
        applyStartSettings();
        startupTheme();
        m_databaseReady = true;
        refreshAlarmList();
        refreshDayAgenda();
        refreshLists();
        startNotesPage();
        toDoPageEvent(ToDoEvent::Start);
        startContactsPage();
        m_listsReady = true;
        // The theme was applied before the lists were read: their columns fit now, with the
        // resize steps after them. Only the page shown first fits before the window appears;
        // the others right after it (or when shown first, if sooner): measuring a list of a
        // hundred thousand rows is the longest part of the start-up.
        m_columnsToFit = { true, true, true, true };
        // The current page is fitted now; the other pending pages are fitted on a later page
        // change or a fitPendingColumns call.
        fitPendingColumns(PageControlMenu->currentIndex());
        // The stored size is applied after the lists are filled, so the resize steps work on full
        // columns.
        applyWindowSize();
        startupCheck();
    } catch (const StoreError &e) {
        reportStoreError(e);
        return;
    }
}

// More than 8 bits of colour passes straight away. At 8 bits or fewer, the tray icon and two
// timers stay off while the question is open. They come back only if the user chooses to go on;
// otherwise the program ends.
bool TMainForm::colourCheck()
{
    if (m_services.shell.colourDepth() > 8)
        return true;
    TrayIcon->hide();
    TimerContolloOrario->stop();
    TimerRitorna->stop();
    const bool goOn = m_services.prompter.warningQuestion(QStringLiteral(
        "La corretta esecuzione di Vellamora richiede che Windows sia settato a più di 256 colori. Con pochi "
        "colori l'interfaccia del programma potrebbe risultare incomprensibile o addirittura bloccarsi.\r"
        "Credi se sia il caso di continuare lo stesso?\rScegli \"Si\" per sfidare la sorte, oppure \"NO\" "
        "(consigliato) per parare la botta."));
    if (!goOn) {
        terminate();
        return false;
    }
    TimerContolloOrario->start();
    TimerRitorna->start();
    if (m_services.trayAvailable)
        TrayIcon->show();
    return true;
}

bool TMainForm::computeWorkingFolder()
{
    // A positive `surplus` is how far the default folder goes past its allowed length. The clock
    // and alarm check are stopped and m_hold is set before the warning, then the program ends.
    const DefaultFolder folder
        = computeDefaultWorkingFolder(m_services.programFolder, m_services.shell.logonName());
    if (folder.surplus > 0) {
        TimerContolloOrario->stop();
        TimerOrologio->stop();
        m_hold = true;
        m_services.prompter.warning(tooLongMessage(m_services.programFolder, folder.surplus));
        terminate();
        return false;
    }
    m_defaultWorkingFolder = folder.path;
    m_workingFolder = folder.path;
    return true;
}

void TMainForm::applyRedirection()
{
    // Without a redirection file the default folder is used, and the refresh-all button stays
    // hidden.
    if (!QFileInfo::exists(redirectionFile(m_defaultWorkingFolder))) {
        SpeedButtonAggiornaTutto->hide();
        showArchiveFolder();
        return;
    }
    TimerContolloOrario->stop();
    TimerRitorna->stop();
    // m_hold blocks the tray's Open command while the redirection prompts are on screen; the two
    // timers are paused for the same stretch.
    m_hold = true;
    const Redirection r = vellamora::applyRedirection(m_defaultWorkingFolder, m_services.prompter);
    m_hold = false;
    m_workingFolder = r.workingFolder;
    // The refresh-all button appears only when the working folder really differs from the default.
    SpeedButtonAggiornaTutto->setVisible(m_workingFolder != m_defaultWorkingFolder);
    showArchiveFolder();
    TimerContolloOrario->start();
    TimerRitorna->start();
}

bool TMainForm::openDatabase()
{
    try {
        // A true result clears m_restoreMarker before ensureSchema receives it, so the schema step
        // and windowShown see the cleared flag.
        if (openWorkingDatabase(
                m_db, m_workingFolder, m_services.clock.now(), m_services.regional, m_services.prompter))
            m_restoreMarker = false;
        // A page cache large enough for a month of agendas over a heavy user's table; it
        // only grows as pages are read.
        m_db.setCacheSize(64 * 1024);
        m_creationLog
            = schema::ensureSchema(m_db, { m_workingFolder, m_services.programFolder, m_restoreMarker });
        return true;
    } catch (const StoreError &e) {
        // The window still comes up, with the pages as far as they were prepared.
        reportStoreError(e);
        return false;
    }
}

// Only a failure to read the settings ends the program. Store errors in the alarm or agenda
// refresh further down are reported, and the function still returns true.
bool TMainForm::loadSettings()
{
    try {
        m_settings.load(m_db);
    } catch (const StoreError &e) {
        m_services.prompter.plain(QStringLiteral("Errore di tipo: ") + StoreError::className()
            + QStringLiteral(", Messaggio: ") + e.text());
        terminate();
        return false;
    }
    m_options->applyLoadedSettings();
    applySectionColours();
    m_todayPage->resetHighlightLists();
    // The timed alarm: its list is read again and its timer follows the box.
    try {
        // At start-up m_databaseReady is still false, so only the timer follows the box here. When
        // settings are reloaded later, the alarm list and the day agenda are read again as well.
        if (m_options->CheckBox_TimeCheck->isChecked()) {
            if (m_databaseReady)
                refreshAlarmList();
            TimerContolloOrario->start();
        } else {
            TimerContolloOrario->stop();
        }
        if (m_databaseReady)
            refreshDayAgenda();
    } catch (const StoreError &e) {
        reportStoreError(e);
    }
    PageControlMenu->update();
    return true;
}

// The notes page takes the settings only after they have loaded without error.
void TMainForm::reloadSettings()
{
    if (loadSettings() && m_notesPage)
        m_notesPage->applySettings();
}

void TMainForm::applyStartSettings()
{
    m_options->applyStartSettings();
    m_clockFormat = settings::clockFormat(m_settings.logical(QStringLiteral("ampm")));
    // An empty theme name leaves the theme already chosen in place.
    if (!m_settings.text(QStringLiteral("theme_name")).isEmpty())
        m_themeName = m_settings.text(QStringLiteral("theme_name"));
    // The first kHideablePages tabs are shown or hidden according to the matching visibility
    // columns of the settings.
    for (int i = 0; i < settings::kHideablePages; ++i)
        PageControlMenu->setTabVisible(
            i, m_settings.logical(QString::fromLatin1(settings::tabVisibleColumns()[size_t(i)])));
    applyStartPage();
    if (m_settings.logical(QStringLiteral("hidetips")))
        setHintButtonsVisible(false);
    SpeedButton_SolaLettura->setVisible(m_settings.logical(QStringLiteral("solalettura")));
    if (m_settings.lockConfigured())
        showLockPanel();
}

void TMainForm::applyStartPage()
{
    const QString code = m_settings.text(QStringLiteral("startab"));
    // For example, a stored code "-" opens the agenda page (index 4), writes 4 as the new start
    // page and re-reads the settings. loadSettings does not call back into this function, so this
    // cannot loop.
    if (code == QLatin1String("-")) {
        // A lost choice: the agenda page, stored as the start page from now on.
        PageControlMenu->setCurrentWidget(TabSheetTODAY);
        m_options->selectStartPage(4);
        m_options->writeGeneral();
        loadSettings();
    } else if (const auto index = settings::startPageIndex(code)) {
        if (*index == 8)
            PageControlMenu->setCurrentWidget(TabSheetSetup);
        else if (PageControlMenu->isTabVisible(*index))
            PageControlMenu->setCurrentIndex(*index);
    }
    // A hidden start page leaves the page control on its first visible page.
    if (!PageControlMenu->isTabVisible(PageControlMenu->currentIndex())) {
        // The first tab that is still visible becomes current. If every tab is hidden, the current
        // index stays where it was.
        for (int i = 0; i < PageControlMenu->count(); ++i) {
            if (PageControlMenu->isTabVisible(i)) {
                PageControlMenu->setCurrentIndex(i);
                break;
            }
        }
    }
    // The options page shows the stored start page, or -1 when the code matches none.
    m_options->selectStartPage(
        settings::startPageIndex(m_settings.text(QStringLiteral("startab"))).value_or(-1));
}

void TMainForm::applyWindowSize()
{
    // Missing sizes fall back to the minimum width and height.
    resize(m_settings.integer(QStringLiteral("WinWidth"), kMinWidth),
        m_settings.integer(QStringLiteral("WinHeight"), kMinHeight));
    resizeSteps();
    // Any value other than "wsNormal", including an empty one, opens the window maximised.
    if (m_settings.text(QStringLiteral("WinStato")) != QLatin1String("wsNormal"))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::refreshDayAgenda()
{
    m_todayPage->refresh();
    // The advance-notice day is read from the agenda page only after that page has been refreshed.
    m_advanceNoticeDay = m_todayPage->advanceNoticeDay();
}

// With the timed alarm switched off, the earlier list and its date stay unchanged. With no open
// database the list is emptied.
void TMainForm::refreshAlarmList()
{
    if (!m_options->CheckBox_TimeCheck->isChecked())
        return;
    if (!m_db.isOpen()) {
        m_alarmList.clear();
        return;
    }
    // The date is kept with the list, so it is known which day the list was read for.
    m_alarmListDate = m_services.clock.today();
    m_alarmList = agenda::readAgenda(m_db, agenda::Variant::AlarmList, m_alarmListDate, m_services.regional);
}

void TMainForm::startupCheck()
{
    m_alarms->startupCheck();
}

void TMainForm::SpeedButtonAnticipoClick()
{
    m_alarms->advanceNoticeCheck();
}

// ---------------------------------------------------------------- clock and day change

void TMainForm::TimerOrologioTimer()
{
    const QDateTime now = m_services.clock.now();
    // The title shows the clock only while the window is active; otherwise it shows the caption.
    panel_credit->setText(
        isActiveWindow() ? formatDatePicture(now, m_clockFormat, m_services.regional) : Prompter::caption());
    const bool midnight = formatDatePicture(now, QStringLiteral("hh.mm.ss"), m_services.regional)
        == QLatin1String("00.00.00");
    // A date compare catches the day change even when no tick lands exactly on 00.00.00. For
    // example, ticks at 23.59.59 and 00.00.01 still differ in date.
    if (midnight || now.date() != m_dayStamp) {
        m_dayStamp = now.date();
        dayChange();
    }
    m_alarms->blinkTick();
}

void TMainForm::dayChange()
{
    // The counter grows even before the database is ready, while the refresh below waits for
    // m_databaseReady.
    ++m_dayChanges;
    if (!m_databaseReady)
        return;
    try {
        // What the old day still had to ring rings before its list is replaced.
        if (TimerContolloOrario->isActive())
            m_alarms->TimerContolloOrarioTimer();
        agenda::cleanupOneShot(m_db, m_services.clock.today());
        refreshAlarmList();
        refreshLists();
        SpeedButtonTodayClick();
        startupCheck();
    } catch (const StoreError &e) {
        reportStoreError(e);
    }
}

void TMainForm::SpeedButtonTodayClick()
{
    m_todayPage->SpeedButtonTodayClick();
}

// ---------------------------------------------------------------- shown

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows triggered by the program run this step; shows coming from the window system, such
    // as a restore, skip it.
    if (!event->spontaneous())
        windowShown();
}

void TMainForm::windowShown()
{
    // Without loaded settings there is nothing to decide, for example after the start-up stopped
    // early.
    if (!m_settings.isLoaded())
        return;
    try {
        if (m_restoreMarker) {
            const bool notice = m_settings.logical(QStringLiteral("migrationinfo"));
            SpeedButtonMigrationInfo->setVisible(notice);
            if (notice)
                QTimer::singleShot(0, this, &TMainForm::SpeedButtonMigrationInfoClick);
        } else {
            SpeedButtonMigrationInfo->hide();
            // With no restore marker, the notice setting is cleared so it does not show next time.
            // This write is skipped on a read-only database.
            if (!m_db.isReadOnly())
                m_db.exec(QStringLiteral("UPDATE VNset63 SET migrationinfo = :migrationinfo"),
                    { { QStringLiteral("migrationinfo"), false } });
        }
    } catch (const StoreError &e) {
        reportStoreError(e);
    }
    if (m_settings.lockConfigured()) {
        showLockPanel();
        QPalette palette = Edit_PSW->palette();
        // The password field is coloured with the agenda page's section colour, whatever page is
        // current.
        palette.setColor(QPalette::Base, sectionColour(PageControlMenu->indexOf(TabSheetTODAY)));
        Edit_PSW->setPalette(palette);
        SpeedButton_SolaLettura->setVisible(m_settings.logical(QStringLiteral("solalettura")));
    }
}

void TMainForm::SpeedButtonAboutClick()
{
    m_services.prompter.information(QStringLiteral("Vellamora ") + QCoreApplication::applicationVersion()
            + QStringLiteral("\rAgenda personale: impegni, contatti, note e lista delle cose da fare.\r\r"
                             "Archivi in uso:\r")
            + QDir::toNativeSeparators(m_workingFolder),
        QStringLiteral("Info su Vellamora"));
}

void TMainForm::SpeedButtonMigrationInfoClick()
{
    TMigrationInfoForm form(m_services, m_options->dialogScale(), this);
    m_services.runModal(form);
    // Only closing with the form's close button saves the choice; any other way of closing leaves
    // the setting as it was.
    if (!form.closedWithChiudi())
        return;
    try {
        m_restoreMarker = false;
        m_db.exec(QStringLiteral("UPDATE VNset63 SET migrationinfo = :migrationinfo"),
            { { QStringLiteral("migrationinfo"), !form.CheckBoxStopInfo->isChecked() } });
        m_settings.load(m_db);
        SpeedButtonMigrationInfo->setVisible(!form.CheckBoxStopInfo->isChecked());
    } catch (const StoreError &e) {
        reportStoreError(e);
    }
}

// ---------------------------------------------------------------- exit

void TMainForm::SpeedButtonEXITClick()
{
    m_options->closeSpecialPanel();
    // A cancelled notes question ends the exit here.
    if (!notesExitQuestion())
        return;
    // The extra warning is shown only while the timed alarm is on and the agenda panel is visible.
    // The options page comes forward and its time-check label flashes while the question is open.
    if (m_options->CheckBox_TimeCheck->isChecked() && !panel_today->isHidden()) {
        PageControlMenu->setCurrentWidget(TabSheetSetup);
        TimerFlashTempo->start();
        const bool leave = m_services.prompter.question(QStringLiteral(
            " Hey! Se mi termini non potrò avvertirti in orario!\r Sei sicuro di farcela da solo?"));
        TimerFlashTempo->stop();
        // The label loses its red and its flag is reset, so the next flash starts from the normal
        // colour.
        m_options->Label_TimeCheck->setStyleSheet(QString());
        m_options->Label_TimeCheck->setProperty("flashRed", false);
        if (!leave) {
            Closevellamora1->setEnabled(true);
            return;
        }
    }
    terminate();
}

void TMainForm::terminate()
{
    // Setting m_terminated lets closeEvent accept the close instead of asking the exit questions
    // again.
    m_terminated = true;
    // Every timer owned by the window stops, so no handler runs while the program shuts down.
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    TrayIcon->hide();
    hide();
    QCoreApplication::exit(0);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Closing the window from the desktop is the exit command, with its questions.
    if (!m_terminated) {
        event->ignore();
        SpeedButtonEXITClick();
        return;
    }
    QWidget::closeEvent(event);
}

void TMainForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // A minimised window counts as hidden in the tray, just as after the minimise buttons.
        if (isMinimized())
            m_hiddenInTray = true;
        resizeSteps();
    }
    // When activation changes, the title switches between clock and caption at once instead of on
    // the next tick.
    if (event->type() == QEvent::ActivationChange)
        panel_credit->setText(isActiveWindow()
                ? formatDatePicture(m_services.clock.now(), m_clockFormat, m_services.regional)
                : Prompter::caption());
}

// ---------------------------------------------------------------- pages and shared helpers

QColor TMainForm::sectionColour(int page) const
{
    // A page outside the colour table is white. Unreadable colour text also comes back white,
    // through colourFromText's default.
    if (page < 0 || page >= int(std::size(kSectionColours)))
        return QColor(Qt::white);
    return shell::colourFromText(m_settings.text(QString::fromLatin1(kSectionColours[page])));
}

// A page below 0 fits every page still pending; otherwise only that page is fitted. Each flag is
// cleared before its page is measured, so no page is fitted twice. For example, flags {t,t,t,t}
// with page 2 leave {t,t,f,t}. The resize steps run once, and only if something was fitted.
void TMainForm::fitPendingColumns(int page)
{
    bool fitted = false;
    for (int i = 0; i < int(m_columnsToFit.size()); ++i) {
        if (m_columnsToFit[size_t(i)] && (page < 0 || page == i)) {
            m_columnsToFit[size_t(i)] = false;
            m_listPages[size_t(i)]->fitColumns();
            fitted = true;
        }
    }
    if (fitted)
        resizeSteps();
}

void TMainForm::pageChanged()
{
    const int page = PageControlMenu->currentIndex();
    try {
        // Here a store error goes through the prompter's error report rather than
        // reportStoreError, and the page change goes on.
        fitPendingColumns(page);
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.text());
    }
    titleBarColour();
    resizeSteps();
    // During the first appearance the entry field does not take the focus, even when the options
    // page is current.
    if (!m_firstAppearancePending && PageControlMenu->currentWidget() == TabSheetSetup)
        m_options->entryField()->setFocus();
    toDoPageEvent(ToDoEvent::PageChanged);
    if (PageControlMenu->currentWidget() == TabSheetCONTACTS && m_contactsPage)
        m_contactsPage->activated();
    // The contacts page and its card take the section colours of the current theme.
    if (m_contactsPage)
        m_contactsPage->repaintGrid();
    if (m_contactCard)
        m_contactCard->applyColours();
    if (PageControlMenu->currentWidget() == TabSheetTODAY) {
        // Opening the agenda page stops the cycling tray picture.
        if (trayCycling())
            stopTrayCycling();
        // The day agenda is read again only when a change has been flagged and the database is
        // ready.
        if (m_listChange.isSet() && m_databaseReady) {
            try {
                refreshDayAgenda();
            } catch (const StoreError &e) {
                reportStoreError(e);
            }
        }
        resizeSteps();
    }
    // While locked, the password field keeps the focus and takes the current page colour.
    if (m_locked) {
        Edit_PSW->setFocus();
        QPalette edit = Edit_PSW->palette();
        edit.setColor(QPalette::Base, m_pageColour);
        Edit_PSW->setPalette(edit);
    }
}

QColor TMainForm::fieldColour(const QWidget &field) const
{
    // A field on a page takes that page's colour: a tab change moves the focus into the new
    // page before the page-change handler has made its colour the current one.
    for (int i = 0; i < PageControlMenu->count(); ++i) {
        if (PageControlMenu->widget(i)->isAncestorOf(&field))
            return sectionColour(i);
    }
    return m_pageColour;
}

void TMainForm::countPanel(QChar letter, std::optional<int> shownRows)
{
    const shell::CountSection *section = shell::countSection(letter);
    // A letter with no section does nothing.
    if (!section)
        return;
    int total = 0;
    try {
        total = shell::sectionTotal(m_db, *section);
    } catch (const StoreError &e) {
        reportStoreError(e);
        return;
    }
    // The section's own panel is updated only when it has one and the caller passes a shown count.
    // For example, 5 rows shown out of 12 gives "5 / 12   ". The agenda label always gets the
    // prefix and the total.
    if (section->panel && shownRows) {
        if (auto *panel = findChild<QLabel *>(QString::fromLatin1(section->panel)))
            panel->setText(shell::countPanelText(*shownRows, total));
    }
    if (auto *label = findChild<QLabel *>(QString::fromLatin1(section->label)))
        label->setText(QString::fromLatin1(section->prefix) + QString::number(total));
}

QString TMainForm::deletionPhrase()
{
    return shell::deletionPhrase(m_random);
}

// ---------------------------------------------------------------- window commands

void TMainForm::SpeedButton_MINIMIZEClick()
{
    // With the start lock ticked and a password typed, the window goes to the tray locked.
    if (m_options->CheckBox_Blocco->isChecked() && !m_options->Edit_ImpostaPSW->text().isEmpty())
        lockNow();
    m_hiddenInTray = true;
    // With a tray it disappears from the taskbar; without one it is only minimised.
    if (m_services.trayAvailable)
        hide();
    else
        showMinimized();
}

void TMainForm::SpeedButton_minimize_barClick()
{
    m_hiddenInTray = true;
    showMinimized();
}

void TMainForm::SpeedButtonAggiornaTuttoClick()
{
    // Declining the notes save prompt cancels the whole refresh.
    if (!notesSavePrompt())
        return;
    reopenFailedDatabase();
    // Another computer may have changed the shared file: everything is read again, the lists
    // first (monthly, weekly, yearly, one-shot) and the day agenda after them.
    try {
        agenda::cleanupOneShot(m_db, m_services.clock.today());
        for (const int page : { 2, 3, 1, 0 })
            m_listPages[size_t(page)]->refresh();
        refreshDayAgenda();
        toDoPageEvent(ToDoEvent::Refresh);
        refreshAlarmList();
    } catch (const StoreError &e) {
        reportStoreError(e);
    }
    // The theme, the notes query and the resize steps run even after a store error in the block
    // above.
    reapplyTheme();
    m_notesPage->runQuery(m_notesPage->currentRow());
    resizeSteps();
}

void TMainForm::resizeSteps()
{
    // Every part is checked for null, so this can run before buildPages has created the pages or
    // the options page.
    for (agenda::AppointmentListPage *page : m_listPages) {
        if (page)
            page->fillDescriptionColumn();
    }
    toDoPageEvent(ToDoEvent::Resize);
    if (m_contactsPage)
        m_contactsPage->layoutGrid();
    // A stretched middle picture is never squeezed below its own width.
    if (Image_barra_mid)
        Image_barra_mid->setStretchAllowed(width() >= Image_barra_mid->picture().width());
    // The options page shows the size and state that the window has now.
    if (m_options)
        m_options->showWindowSize(size(), isMaximized());
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeSteps();
}

void TMainForm::clockFormatChanged(const QString &format)
{
    m_clockFormat = format;
}

// The new value is not used here; only the cached dialog is dropped.
void TMainForm::dialogScaleChanged(int)
{
    // Dialogs read the scale when they are shown; the kept calendar dialog was scaled when
    // first shown, so the next editor that needs it gets one at the new scale.
    delete m_selectForm;
    m_selectForm = nullptr;
}

void TMainForm::advanceNoticeChanged()
{
    try {
        refreshDayAgenda();
    } catch (const StoreError &e) {
        reportStoreError(e);
    }
}

void TMainForm::setHintButtonsVisible(bool visible)
{
    // Names with no matching widget are skipped.
    for (const char *name : kHintButtons) {
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(name)))
            w->setVisible(visible);
    }
    // The manual's button is hidden with the hints and not shown again with them.
    if (!visible)
        m_options->SpeedButton_Manual->hide();
}

void TMainForm::dateFormatChanged(QChar section)
{
    // The list shows its dates in the new format, on the same row.
    agenda::AppointmentListPage *page = m_listPages[section == QLatin1Char('Y') ? 1 : 0];
    const int row = page->currentRow();
    try {
        page->refresh();
    } catch (const StoreError &e) {
        reportStoreError(e);
        // After a failed refresh the row is not selected again.
        return;
    }
    page->selectRow(row);
}

void TMainForm::defaultSizeRequested()
{
    // A maximised window is restored first, because resizing a maximised window does not change
    // what is shown. The size is then set to 670 x 592.
    if (isMaximized())
        showNormal();
    resize(shell::kMinimumSize);
}

void TMainForm::rememberSizeRequested()
{
    if (!m_services.prompter.question(
            QStringLiteral("Vuoi memorizzare le mie dimensioni correnti come dimensioni di default?")))
        return;
    try {
        // The size and maximised state are written, then the settings are read again so the stored
        // values are current.
        settings::writeWindow(m_db, isMaximized(), size());
    } catch (const StoreError &e) {
        reportStoreError(e);
        return;
    }
    loadSettings();
}

void TMainForm::tabVisibilityRequested()
{
    // The dialog takes the colour of section 8, the options page it is opened from.
    TTabShowForm form(m_services, m_db, m_settings, sectionColour(8), m_options->dialogScale(), this);
    m_services.runModal(form);
}

} // namespace vellamora
