// The tray icon and its menu, its pictures, and the window coming up from the tray.
#include "app/TMainForm.h"
#include "app/TMainFormShared.h"

#include "agenda/TodayPage.h"
#include "app/AlarmCenter.h"
#include "app/OptionsPage.h"
#include "app/TrayImages.h"
#include "common/NamedControl.h"
#include "platform/Prompter.h"
#include "themes/SectionTabs.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

namespace vellamora {

// Builds one hidden menu action per page, in page order, followed by "Apri" and "Termina". The
// icon is shown only when the platform offers a tray.
void TMainForm::buildTray()
{
    NAMED(PopupMenuTray, QMenu, this);
    struct Item
    {
        const char *name;
        const char *caption;
        // A pointer to member lets the static table be resolved against this window when the menu
        // is built.
        QWidget *TMainForm::*page;
    };
    static const Item items[] = {
        { "OneShot1", "Giornalieri", &TMainForm::TabSheetShot },
        { "Yearly1", "Annuali", &TMainForm::TabSheetYEAR },
        { "Monthly1", "Mensili", &TMainForm::TabSheetMonth },
        { "Weekly1", "Settimanali", &TMainForm::TabSheetWEEK },
        { "Today1", "Impegni", &TMainForm::TabSheetTODAY },
        { "Contacts1", "Contatti", &TMainForm::TabSheetCONTACTS },
        { "Notes1", "Note", &TMainForm::TabSheetNotes },
        { "Lista", "Lista", &TMainForm::TabSheetToDo },
        { "Setup1", "Opzioni", &TMainForm::TabSheetSetup },
    };
    for (const Item &item : items) {
        QAction *action = PopupMenuTray->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setVisible(false);
        // The page pointer is read once, at build time, so the tab sheets must already exist
        // before buildTray runs.
        QWidget *page = this->*(item.page);
        connect(action, &QAction::triggered, this, [this, page] {
            // Open1 is created after this loop. The lambda reads the member only when triggered,
            // so the window is brought up before the page is switched.
            Open1->trigger();
            PageControlMenu->setCurrentWidget(page);
        });
    }
    PopupMenuTray->addSeparator();
    Open1 = PopupMenuTray->addAction(QStringLiteral("Apri Vellamora"));
    Open1->setObjectName(QStringLiteral("Open1"));
    PopupMenuTray->addSeparator();
    Closevellamora1 = PopupMenuTray->addAction(QStringLiteral("Termina"));
    Closevellamora1->setObjectName(QStringLiteral("Closevellamora1"));

    NAMED(TrayIcon, QSystemTrayIcon, this);
    TrayIcon->setToolTip(Prompter::caption());
    TrayIcon->setContextMenu(PopupMenuTray);
    setTrayImage(4);
    if (m_services.trayAvailable)
        TrayIcon->show();
}

// ---------------------------------------------------------------- coming up from the tray

void TMainForm::TimerRitornaTimer()
{
    // While m_hold is set, the return timer does nothing and keeps running.
    if (m_hold)
        return;
    // Without settings (the database could not be opened) the window comes up all the
    // same: hidden in the tray it would leave the user no way to see what happened.
    if (!m_settings.isLoaded() || !m_settings.yes(QStringLiteral("minimized")))
        TrayIconClick();
    // After the first tick, the icon goes back to picture 0 and the timer stops. The window comes
    // up at most once this way.
    setTrayImage(0);
    TimerRitorna->stop();
}

void TMainForm::TrayIconClick()
{
    if (m_hold)
        return;
    raise();
    // The window is only raised here. Showing it is left to TimerAppari.
    enableAppearTimer();
}

void TMainForm::enableAppearTimer()
{
    // The appear timer starts only when SpeedButtonTOP is unchecked or the window is hidden in the
    // tray.
    if (!SpeedButtonTOP->isChecked() || m_hiddenInTray)
        TimerAppari->start();
}

void TMainForm::bringToFrontRequested()
{
    if (m_hold)
        return;
    raise();
    activateWindow();
    enableAppearTimer();
}

void TMainForm::argumentsReceived(const QStringList &arguments)
{
    // The running instance accepts a second start's arguments and acts on none of them.
    Q_UNUSED(arguments);
}

void TMainForm::TimerAppariTimer()
{
    // firstAppearance clears m_appearingAllowed while it runs. A tick arriving during its report
    // dialog therefore returns here without showing the window.
    if (m_hold || !m_appearingAllowed)
        return;
    m_hiddenInTray = false;
    // Coming up while the tray icon cycles switches to the Today page and stops the cycling.
    if (trayCycling()) {
        PageControlMenu->setCurrentWidget(TabSheetTODAY);
        stopTrayCycling();
    }
    if (m_firstAppearancePending)
        firstAppearance();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    TimerAppari->stop();
    // Columns waiting to be fitted are fitted with a zero-delay timer, once the shown window has
    // been laid out.
    if (std::find(m_columnsToFit.begin(), m_columnsToFit.end(), true) != m_columnsToFit.end())
        QTimer::singleShot(0, this, [this] { fitPendingColumns(-1); });
    // The advance-notice check runs only if it is enabled and pending. The pending flag is cleared
    // either way.
    if (m_options->CheckBoxFuturo->isChecked() && m_advanceNoticePending)
        m_alarms->automaticAdvanceNoticeCheck();
    m_advanceNoticePending = false;
}

void TMainForm::firstAppearance()
{
    m_appearingAllowed = false;
    if (!m_creationLog.isEmpty()) {
        // Lines in the report are separated by '\r'.
        const QString report = m_creationLog + QStringLiteral("\rTutto questo è accaduto nella cartella:\r")
            + QDir::toNativeSeparators(m_workingFolder) + QLatin1Char('\r');
        m_creationLog.clear();
        m_services.prompter.information(report, Prompter::caption() + QStringLiteral(" - Rapporto archivi"));
    }
    for (int i = 0; i < PageControlMenu->count(); ++i)
        PageControlMenu->setTabText(i, QLatin1Char(' ') + PageControlMenu->tabText(i) + QLatin1Char(' '));
    // Each dimension grows on its own. A window narrower than kMinWidth but tall enough only gets
    // wider.
    if (width() < kMinWidth || height() < kMinHeight)
        resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
    m_todayPage->showSideCalendar(m_settings.yes(QStringLiteral("showcale")), false);
    // From now on a smaller size is refused.
    setMinimumSize(kMinWidth, kMinHeight);
    m_firstAppearancePending = false;
    m_appearingAllowed = true;
}

// ---------------------------------------------------------------- tray icon

void TMainForm::setTrayImage(int index)
{
    m_trayImage = index;
    TrayIcon->setIcon(trayPicture(index));
}

bool TMainForm::trayCycling() const
{
    return TimerTrayCycle->isActive();
}

void TMainForm::startTrayCycling()
{
    TimerTrayCycle->start();
}

void TMainForm::stopTrayCycling()
{
    TimerTrayCycle->stop();
    // Stopping the cycle always leaves the icon on picture 0.
    setTrayImage(0);
}

} // namespace vellamora
