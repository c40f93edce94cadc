/*
 * Drives the alarm side of the main window. A timer tick asks m_clock which appointments in the
 * form's alarm list fall due up to now, copies them, moves the clock on and then rings each one:
 * it sounds, switches to the today page, paints the message panel in a section colour, and either
 * cycles the tray icon or starts TimerAppari. The panel then blinks between two lines until the
 * user clicks the panel or the slide notice, and both of those lead to stopBlinking. At start-up,
 * startupCheck may run the advance-notice scan of the coming days, end a control run when the day
 * agenda is empty, and show today's reminder. The scan and unlocked share m_hold, m_locked and
 * m_advanceNoticeDeferred on the form, so that a scan held back by the password lock runs again
 * after unlocking.
 */
#include "app/AlarmCenter.h"

#include "agenda/AgendaQuery.h"
#include "agenda/Notices.h"
#include "app/TMainForm.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/SlideNotice.h"
#include "store/StoreError.h"
#include "themes/SectionTabs.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

namespace vellamora {

namespace notice = agenda::notice;

namespace {

// Text colour the message panel gets back when blinking stops.
const QColor kNavy(0x00, 0x00, 0x80);

} // namespace

// Parented to the form, so Qt deletes it with the form. The filter on the message panel is how a
// click there reaches eventFilter.
AlarmCenter::AlarmCenter(TMainForm &form) : QObject(&form), m_form(form)
{
    m_form.Panel_MEssaggio->installEventFilter(this);
    // Clicking the slide notice stops both the tray cycling and the blinking panel.
    connect(m_form.MSNPopUp_Anticipo, &SlideNotice::clicked, this, &AlarmCenter::noticeClicked);
    // The alarm watches from the moment it is switched on (at start-up too): what
    // passed while it was off does not ring.
    m_clock.restartAt(m_form.m_services.clock.now());
    // Only switching the box on moves the clock's starting point; switching it off changes nothing
    // here.
    connect(m_form.m_options->CheckBox_TimeCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_clock.restartAt(m_form.m_services.clock.now());
    });
}

// While a lock is configured, alarm and summary notices are not shown, and the advance scan can be
// held back.
bool AlarmCenter::lockConfigured() const
{
    return m_form.m_settings.lockConfigured();
}

void AlarmCenter::showNotice(const NoticeContent &content)
{
    m_form.MSNPopUp_Anticipo->showNotice(content);
}

// ---------------------------------------------------------------- alarm clock

void AlarmCenter::TimerContolloOrarioTimer()
{
    // Before the database is ready nothing rings and m_clock is not advanced, so the first tick
    // after that still looks from the same starting point.
    if (!m_form.m_databaseReady)
        return;
    const QDateTime now = m_form.m_services.clock.now();
    // Copies: ringing changes the page, and a page may read the alarm list again.
    std::vector<Appointment> ringing;
    // Appends a copy of each appointment that m_clock reports due in the current list for that
    // list's date up to now. A second call appends to the same vector.
    const auto collect = [&] {
        for (const Appointment *a : m_clock.dueIn(m_form.m_alarmList, m_form.m_alarmListDate, now))
            ringing.push_back(*a);
    };
    collect();
    // Past midnight (or waking up on another day) before the clock's day change has read
    // today's list: what is left of the old day rang above, today's so far rings now.
    if (m_form.m_alarmListDate != now.date()) {
        // Example: a tick at 00:00:30 with yesterday's list still loaded. The first collect gets
        // yesterday's remaining alarms; after the refresh, the second collect adds today's alarms
        // due up to 00:00:30.
        m_form.refreshAlarmList();
        collect();
    }
    // The clock moves to now before any ringing, so a tick that happens while the rings run starts
    // from now and does not report these appointments again.
    m_clock.advanceTo(now);
    for (const Appointment &a : ringing)
        ring(a);
}

// Blinking starts with the fixed first line; the second line carries the appointment id. Both
// lines are stored because blinkTick alternates between them.
void AlarmCenter::ring(const Appointment &a)
{
    const OptionsPage &options = *m_form.m_options;
    if (options.CheckBox_Soundon->isChecked())
        playAlarmSound();
    m_form.PageControlMenu->setCurrentWidget(m_form.TabSheetTODAY);
    if (options.CheckBox_Visivo->isChecked())
        m_form.Open1->trigger();

    m_line1 = notice::messageLine1();
    m_line2 = notice::messageLine2(a.id);
    m_blinking = true;
    // An appointment without a kind counts as one-shot. pickByKind turns the kind into one of the
    // indexes 0 to 3, and that index picks the panel background from sectionColours.
    const AppointmentKind kind = a.kind().value_or(AppointmentKind::OneShot);
    const int page = agenda::pickByKind(kind, 0, 1, 2, 3);
    setPanel(m_line1, colour::toQColor(m_form.sectionColours().at(size_t(page))), m_form.tabFontColour(),
        Qt::PointingHandCursor);

    // When the window is hidden in the tray, the tray icon cycles and a notice shows the
    // appointment, but only while no lock is configured. A visible window instead starts
    // TimerAppari.
    if (m_form.m_hiddenInTray) {
        m_form.startTrayCycling();
        if (!lockConfigured())
            showNotice(notice::alarmNotice(a, m_line2));
    } else {
        m_form.TimerAppari->start();
    }
}

// The sound path comes from the options page; the program folder is passed along with it.
void AlarmCenter::playAlarmSound()
{
    notice::playAlarmSound(
        m_form.m_services.sound, m_form.m_options->alarmSound(), m_form.m_services.programFolder);
}

// ---------------------------------------------------------------- message panel

void AlarmCenter::setPanel(
    const QString &caption, const QColor &background, const QColor &text, Qt::CursorShape cursor)
{
    // A QLabel paints its Window colour only with autoFillBackground on. Without it the section
    // colour would not show behind the caption.
    QLabel *panel = m_form.Panel_MEssaggio;
    panel->setText(caption);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    panel->setCursor(cursor);
}

// Swaps between the two stored lines. Any other text, such as the empty caption left by
// stopBlinking, is replaced by the first line, but only while m_blinking is set.
void AlarmCenter::blinkTick()
{
    if (m_blinking)
        m_form.Panel_MEssaggio->setText(m_form.Panel_MEssaggio->text() == m_line1 ? m_line2 : m_line1);
}

// Calling it again does nothing. It clears the caption and restores the button colour, navy text
// and the arrow cursor.
void AlarmCenter::stopBlinking()
{
    if (!m_blinking)
        return;
    m_blinking = false;
    setPanel(QString(), m_form.palette().color(QPalette::Button), kNavy, Qt::ArrowCursor);
}

void AlarmCenter::noticeClicked()
{
    m_form.stopTrayCycling();
    stopBlinking();
}

// A mouse release on the panel stops the blinking. The event still goes on to the base filter, so
// the panel receives it as usual.
bool AlarmCenter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form.Panel_MEssaggio && event->type() == QEvent::MouseButtonRelease)
        stopBlinking();
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- start-up check

void AlarmCenter::startupCheck()
{
    // The advance scan runs at start-up when notices are switched on and either the program starts
    // minimized or no advance notice is pending.
    const OptionsPage &options = *m_form.m_options;
    if (options.CheckBoxFuturo->isChecked()
        && (options.CheckBox_Minimized->isChecked() || !m_form.m_advanceNoticePending))
        automaticAdvanceNoticeCheck();
    // A first argument of CONTROLLO or CONTROL, in any letter case, combined with an empty day
    // agenda ends the program before any reminder is shown.
    const QString first = m_form.m_services.arguments.value(0).toUpper();
    if ((first == QLatin1String("CONTROLLO") || first == QLatin1String("CONTROL"))
        && m_form.dayAgenda().empty()) {
        m_form.terminate();
        return;
    }
    // Today's reminder runs only when the start-up query finds rows for today.
    if (agenda::startupCheckHasRows(m_form.m_db, m_form.m_services.clock.today(), m_form.m_services.regional))
        todaysReminder();
}

// The tray cycling always starts. Sound and the opening of the window each follow their own option
// box.
void AlarmCenter::todaysReminder()
{
    const OptionsPage &options = *m_form.m_options;
    m_form.startTrayCycling();
    // The summary stands in for the window: not when the window comes up by itself.
    if (!lockConfigured() && !options.CheckBox_Visivo->isChecked() && !m_form.dayAgenda().empty()
        && options.CheckBox_Minimized->isChecked())
        showNotice(notice::dailySummary(
            m_form.dayAgenda(), m_form.m_services.clock.today(), m_form.m_services.regional));
    if (options.CheckBox_Soundon->isChecked())
        playAlarmSound();
    if (options.CheckBox_Visivo->isChecked())
        m_form.Open1->trigger();
}

// ---------------------------------------------------------------- advance notice

void AlarmCenter::automaticAdvanceNoticeCheck()
{
    // m_hold makes the scan stop at the first day that has rows while a lock is configured. The
    // pending flag is cleared whatever the scan found.
    m_form.m_hold = true;
    advanceNoticeCheck();
    m_form.m_advanceNoticePending = false;
}

void AlarmCenter::advanceNoticeCheck()
{
    m_form.MSNPopUp_Anticipo->closeAll();
    // The spin box allows values up to 9999, but the scan covers at most 366 days. For example, a
    // value of 500 scans 366 days and a value of 0 scans 1 day.
    const int days = std::clamp(m_form.m_options->SpinEditFuturo->value(), 1, 366);
    const QDate today = m_form.m_services.clock.today();
    const Regional &regional = m_form.m_services.regional;
    bool found = false;
    try {
        // Days are scanned from the furthest one back to tomorrow, so the nearest day's notice is
        // shown last.
        for (int k = days; k >= 1; --k) {
            const QDate day = today.addDays(k);
            const std::vector<Appointment> rows
                = agenda::readAgenda(m_form.m_db, agenda::Variant::AdvanceNotice, day, regional);
            if (rows.empty())
                continue;
            found = true;
            const NoticeContent dayNotice = notice::advanceNotice(k, day, rows, regional);
            // When held with a lock configured, the scan stops at the first day found. If the form
            // is locked, a placeholder as tall as that day's notice is shown and the scan is
            // marked deferred. If it is not locked, nothing is shown.
            if (m_form.m_hold && lockConfigured()) {
                // The days wait for the password: unlocking runs the check again.
                if (m_form.m_locked) {
                    showNotice(notice::lockedAdvanceNotice(dayNotice.height));
                    m_form.m_advanceNoticeDeferred = true;
                }
                break;
            }
            showNotice(dayNotice);
        }
    } catch (const StoreError &e) {
        m_form.m_hold = false;
        m_form.reportStoreError(e);
        return;
    }
    // "Nothing ahead" appears only while the options page is the current tab.
    if (!found && m_form.PageControlMenu->currentWidget() == m_form.TabSheetSetup)
        showNotice(notice::nothingAhead(days));
    m_form.m_hold = false;
}

// m_hold was cleared when the deferred scan ended, so this rerun shows every day it finds instead
// of stopping at the first.
void AlarmCenter::unlocked()
{
    if (!m_form.m_advanceNoticeDeferred)
        return;
    m_form.m_advanceNoticeDeferred = false;
    advanceNoticeCheck();
}

} // namespace vellamora
