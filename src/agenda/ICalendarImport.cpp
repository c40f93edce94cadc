/*
 * Turns an iCalendar text into a plan of agenda rows, then applies or undoes that plan in the
 * database. planIcsImport parses the text with libical and converts each VEVENT's times to the
 * local zone. For each event it looks for one appointment kind whose dates match the event's own
 * exactly; events that fit no kind are expanded into one-shot rows inside the requested window.
 * applyIcsImport writes the planned events in batches, links each row to its event key in VNics80,
 * and journals every change in VNicsund80. undoIcsImport replays that journal newest first, so
 * only the latest run can be undone.
 */
#include "agenda/ICalendarImport.h"

#include "agenda/AgendaQuery.h"
#include "agenda/ICalendar.h"
#include "agenda/ICalendarZone.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace vellamora::agenda {

namespace {

// Width of the description field in characters; a longer summary is cut to it and kept whole in
// the notes.
constexpr int kDescriptionWidth = 255;
// A note longer than this (a pasted document, a damaged file) is cut, with a report line.
constexpr qsizetype kMaxNote = 1024 * 1024;
// One event gives at most this many one-shot appointments; its rule is stepped at most
// this many times: every expansion ends.
constexpr int kMaxExpanded = 2000;
// Counts every occurrence the iterator returns, including those before the window, so an endless
// rule with sparse dates still stops.
constexpr int kMaxSteps = 200000;
// How far a rule is compared with the kind it looks like.
constexpr int kCheckYears = 8;
// Events written per transaction in applyIcsImport; the progress callback is asked between
// batches.
constexpr int kBatch = 500;

// VNics80 links event keys to the rows' codimp; VNicsund80 is the undo journal of the last import.
const QString kUidTable = QStringLiteral("VNics80");
const QString kUndoTable = QStringLiteral("VNicsund80");

// A date and a start time (minutes, -1 for all-day) in the local zone.
struct LocalTime
{
    QDate date;
    // -1 marks an all-day date; otherwise the value runs from 0 to 1439.
    int minutes = -1;
};

class Converter
{
public:
    // Holds a reference to the zone, which must outlive the converter.
    explicit Converter(const ics::Zone &local) : m_local(local) { }

    LocalTime toLocal(icaltimetype t) const
    {
        // A date-only value has no time and no zone, so it keeps its date and becomes all-day.
        if (t.is_date)
            return { QDate(t.year, t.month, t.day), -1 };
        // A time of the local zone stays as written, also one that summer time skips.
        if (t.zone && m_local.zone && t.zone != m_local.zone && !sameZone(t.zone))
            icaltimezone_convert_time(&t, const_cast<icaltimezone *>(t.zone), m_local.zone);
        // Minutes from midnight of the wall-clock time after conversion, e.g. 14:05 gives 845.
        return { QDate(t.year, t.month, t.day), t.hour * 60 + t.minute };
    }

    // True for a time written in the local zone (or without a zone): its wall-clock time
    // is the agenda's on every date.
    bool isLocal(const icaltimezone *zone) const { return !zone || zone == m_local.zone || sameZone(zone); }

private:
    bool sameZone(const icaltimezone *zone) const
    {
        // Distinct zone objects still match by their TZID text, e.g. a calendar's VTIMEZONE and
        // libical's built-in zone of the same name. A UTC local zone never matches this way.
        const char *tzid = icaltimezone_get_tzid(const_cast<icaltimezone *>(zone));
        return !m_local.utc && tzid && m_local.tzid == tzid;
    }

    const ics::Zone &m_local;
};

// -1 gives the blank time. Otherwise hours and minutes are zero-padded around the regional
// separator: 545 with ':' gives 09:05.
QString timeText(int minutes, QChar separator)
{
    if (minutes < 0)
        return blankTime(separator);
    return QStringLiteral("%1%2%3")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString textOf(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

bool isEmptyArray(const short *array)
{
    // libical ends each BY array with ICAL_RECURRENCE_ARRAY_MAX, so an array ending at its first
    // slot means the rule has no such part.
    return array[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

std::vector<int> arrayOf(const short *array, int size)
{
    std::vector<int> out;
    for (int i = 0; i < size && array[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        out.push_back(array[i]);
    return out;
}

// Every second number from first through last: (1, 12) gives 1 3 5 7 9 11.
std::vector<int> oddOrEven(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; i += 2)
        out.push_back(i);
    return out;
}

// What an event's rule says, read by libical.
struct EventRule
{
    bool has = false;
    // Meaningful only when `has` is true.
    icalrecurrencetype recur;
};

// The dates of an event (its rule from DTSTART, RDATE, less EXDATE and the overridden
// occurrences) in the local zone, up to `last`; stops after kMaxSteps steps.
struct Expansion
{
    std::vector<LocalTime> times; // sorted by date, one per date
    bool capped = false; // stopped by the step bound
};

class EventReader
{
public:
    // Reads once all that expansion and matching need: DTSTART, the rule, the added dates (RDATE)
    // and the removed ones (EXDATE). The added and removed dates are already converted to local
    // dates and times.
    EventReader(icalcomponent *event, const Converter &convert) : m_event(event), m_convert(convert)
    {
        m_dtstart = icalcomponent_get_dtstart(event);
        int rules = 0;
        for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
            // With several RRULEs the last one read is kept. manyRules then keeps the planner from
            // matching a kind, and the expansion uses this kept rule alone.
            m_rule.recur = icalproperty_get_rrule(p);
            m_rule.has = true;
            ++rules;
        }
        m_manyRules = rules > 1;
        for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
            // An RDATE given as a period contributes its start.
            icaltimetype t = icaltime_is_null_time(v.time) ? v.period.start : v.time;
            attachZone(p, t);
            if (!icaltime_is_null_time(t))
                m_added.push_back(m_convert.toLocal(t));
        }
        for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            icaltimetype t = icalproperty_get_exdate(p);
            attachZone(p, t);
            // Exclusions are compared by local date only, so an EXDATE removes any occurrence on
            // that day whatever its time.
            m_removed.insert(m_convert.toLocal(t).date);
        }
    }

    const icaltimetype &dtstart() const { return m_dtstart; }
    const EventRule &rule() const { return m_rule; }
    bool manyRules() const { return m_manyRules; }
    const std::vector<LocalTime> &added() const { return m_added; }
    const std::set<QDate> &removed() const { return m_removed; }
    void remove(const QDate &date) { m_removed.insert(date); }

    // The occurrences from `from` through `last`.
    Expansion expand(const QDate &from, const QDate &last) const
    {
        Expansion out;
        // A map keyed by date keeps the dates sorted and one time per date. emplace keeps the
        // first time seen, so a rule occurrence wins over an RDATE on the same date.
        std::map<QDate, int> byDate;
        const LocalTime first = m_convert.toLocal(m_dtstart);
        if (!m_rule.has) {
            // Without a rule, DTSTART is the single occurrence.
            byDate.emplace(first.date, first.minutes);
        } else {
            icalrecur_iterator *it = icalrecur_iterator_new(m_rule.recur, m_dtstart);
            if (it) {
                // Rules without a count may start late: an endless one from long ago reaches
                // the window without stepping through the years before it.
                if (m_rule.recur.count == 0 && from > first.date.addDays(1)) {
                    // The iterator restarts one day before `from`, at DTSTART's time of day. A
                    // counted rule is never moved, since its count runs from DTSTART.
                    icaltimetype start = m_dtstart;
                    const QDate begin = from.addDays(-1);
                    start.year = begin.year();
                    start.month = begin.month();
                    start.day = begin.day();
                    icalrecur_iterator_set_start(it, start);
                }
                int steps = 0;
                for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
                     t = icalrecur_iterator_next(it)) {
                    // Stepping stops after kMaxSteps occurrences, and callers read `capped` as a
                    // sign that the dates are incomplete.
                    if (++steps > kMaxSteps) {
                        out.capped = true;
                        break;
                    }
                    const LocalTime local = m_convert.toLocal(t);
                    // Occurrences arrive in order, so the first one past `last` ends the walk.
                    if (local.date > last)
                        break;
                    byDate.emplace(local.date, local.minutes);
                }
                icalrecur_iterator_free(it);
            }
        }
        for (const LocalTime &t : m_added)
            byDate.emplace(t.date, t.minutes);
        for (const auto &[date, minutes] : byDate) {
            // Dates before `from`, after `last` or excluded are dropped here, RDATEs and DTSTART
            // itself included.
            if (date >= from && date <= last && !m_removed.count(date))
                out.times.push_back({ date, minutes });
        }
        return out;
    }

private:
    // A time whose TZID the parser left unresolved gets its zone from the calendar.
    void attachZone(icalproperty *p, icaltimetype &t) const
    {
        // Dates, times that already hold a zone, and UTC times need nothing.
        if (t.is_date || t.zone || icaltime_is_utc(t))
            return;
        icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        if (!tzid)
            return;
        // The calendar's own VTIMEZONE is tried first, then libical's built-in zone of that name;
        // if neither exists, the time stays without a zone.
        icalcomponent *calendar = icalcomponent_get_parent(m_event);
        icaltimezone *zone
            = calendar ? icalcomponent_get_timezone(calendar, icalparameter_get_tzid(tzid)) : nullptr;
        if (!zone)
            zone = icaltimezone_get_builtin_timezone(icalparameter_get_tzid(tzid));
        if (zone)
            t.zone = zone;
    }

    icalcomponent *m_event;
    const Converter &m_convert;
    icaltimetype m_dtstart;
    EventRule m_rule;
    bool m_manyRules = false;
    std::vector<LocalTime> m_added;
    std::set<QDate> m_removed;
};

// The appointment fields every imported row shares: texts, times, never done.
Appointment baseRow(const QString &summary, const QString &description, const LocalTime &start,
    int endMinutes, const QDate &today, const Regional &regional, QStringList &remarks)
{
    Appointment a;
    // A blank or whitespace-only summary becomes a fixed title; carriage returns are removed from
    // the summary.
    QString id = summary.simplified().isEmpty() ? QStringLiteral("Evento senza titolo") : summary;
    id.replace(QLatin1Char('\r'), QString());
    QString note = description;
    // A 300-character summary keeps its first 255 characters as the description and goes whole to
    // the head of the notes, followed by a blank line and the event's description.
    if (id.size() > kDescriptionWidth) {
        // The description field holds 255 characters: the whole text goes to the notes.
        note = note.isEmpty() ? id : id + QStringLiteral("\n\n") + note;
        id = id.left(kDescriptionWidth);
    }
    // Notes longer than kMaxNote characters are cut, and a remark is added to the report.
    if (note.size() > kMaxNote) {
        note.truncate(kMaxNote);
        remarks << QStringLiteral("note troppo lunghe, tenuto il primo MB");
    }
    a.id = capitalizeFirst(id);
    a.note = note;
    a.orario = timeText(start.minutes, regional.timeSeparator);
    // An all-day start gets no end time, even when DTEND carries one.
    a.orario2 = timeText(start.minutes < 0 ? -1 : endMinutes, regional.timeSeparator);
    a.datefull = start.date;
    // Imported rows start not done, with the done date neverDoneDate gives for today.
    a.fatto = neverDoneDate(today);
    a.flagfatto = marker::no;
    a.anticipa = marker::no;
    a.sospeso = marker::no;
    a.flagscad = marker::no;
    // The expiry starts as the start date; kindOf and the planner move it for spans and for rules
    // that end.
    a.scadenza = start.date;
    return a;
}

// The appointment of one kind a rule looks like, or nothing.
std::optional<Appointment> kindOf(const EventReader &reader, const Appointment &base, const LocalTime &start,
    const Regional &regional, bool &byWeekNumber)
{
    // byWeekNumber tells the caller which of sameDates' two checks to use.
    byWeekNumber = false;
    Appointment a = base;
    const EventRule &rule = reader.rule();
    if (!rule.has) {
        // No rule: a single-date appointment.
        a.flag = QStringLiteral("O");
        return a;
    }
    const icalrecurrencetype &r = rule.recur;
    // Rules by second, minute, hour, day of year or set position fit no kind.
    if (!isEmptyArray(r.by_second) || !isEmptyArray(r.by_minute) || !isEmptyArray(r.by_hour)
        || !isEmptyArray(r.by_year_day) || !isEmptyArray(r.by_set_pos))
        return std::nullopt;
    const std::vector<int> months = arrayOf(r.by_month, ICAL_BY_MONTH_SIZE);
    const std::vector<int> monthDays = arrayOf(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const std::vector<int> weekNumbers = arrayOf(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
    const std::vector<int> days = arrayOf(r.by_day, ICAL_BY_DAY_SIZE);
    const QDate d = start.date;
    // libical's weekday codes: 1 = Sunday .. 7 = Saturday, no position.
    const int weekdayCode = d.dayOfWeek() % 7 + 1;
    // A BYDAY fits only as the start's own weekday: a Monday start gives code 2 (Qt's 1 % 7 + 1),
    // and Sunday's 7 gives 1.
    const bool onlyStartDay = days.empty() || (days.size() == 1 && days[0] == weekdayCode);
    // A missing or zero interval counts as 1.
    const int interval = std::max<int>(1, r.interval);
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        // Only a daily rule with interval 1, no BY parts and an end (COUNT or UNTIL) becomes a
        // span; an endless daily rule fits no kind.
        if (interval != 1 || !months.empty() || !monthDays.empty() || !weekNumbers.empty() || !days.empty()
            || (r.count == 0 && icaltime_is_null_time(r.until)))
            return std::nullopt;
        a.flag = QStringLiteral("O"); // a span: every day through its expiry
        a.flagscad = marker::yes;
        return a;
    case ICAL_WEEKLY_RECURRENCE:
        // A weekly rule fits only with interval 1, no month, day-of-month or week list, and BYDAY
        // empty or the start's weekday.
        if (interval != 1 || !months.empty() || !monthDays.empty() || !weekNumbers.empty() || !onlyStartDay)
            return std::nullopt;
        a.flag = QStringLiteral("W");
        a.dayofweek = weekdayText(d, regional);
        a.dayindex = weekdayCode;
        return a;
    case ICAL_MONTHLY_RECURRENCE: {
        // A monthly rule fits with interval 1 or 2, no weekdays or week numbers, and at most the
        // start's own day of month.
        if (!days.empty() || !weekNumbers.empty() || interval > 2
            || !(monthDays.empty() || (monthDays.size() == 1 && monthDays[0] == d.day())))
            return std::nullopt;
        const bool oddMonth = d.month() % 2 != 0;
        const std::vector<int> sameParity = oddOrEven(oddMonth ? 1 : 2, 12);
        // Every other month keeps the month number's parity: twelve is even.
        const bool alternate = interval == 2 || months == sameParity;
        // Any BYMONTH list other than all months of the start month's parity fits no kind. For a
        // March start the accepted list is 1 3 5 7 9 11, read as every other month.
        if (!months.empty() && months != sameParity)
            return std::nullopt;
        a.flag = QStringLiteral("M");
        a.dayofmonth = dayText(d);
        // An alternate rule records the start month's parity in dayofweek.
        if (alternate)
            a.dayofweek = parityMarker(d.month());
        return a;
    }
    case ICAL_YEARLY_RECURRENCE:
        break;
    default:
        return std::nullopt;
    }
    // Only yearly rules get this far.
    if (!weekNumbers.empty()) {
        // Odd or even ISO weeks on the start's weekday.
        const int week = d.weekNumber();
        const bool odd = week % 2 != 0;
        // The accepted lists are every week of the start week's parity (odd 1..53, even 2..52), or
        // the same without the weeks at the year's turn (odd 3..51, even 2..50).
        const bool listed = weekNumbers == oddOrEven(odd ? 1 : 2, odd ? 53 : 52);
        const bool inner = weekNumbers == oddOrEven(odd ? 3 : 2, odd ? 51 : 50);
        if (interval != 1 || !months.empty() || !monthDays.empty() || days.size() != 1
            || days[0] != weekdayCode || !(listed || inner))
            return std::nullopt;
        byWeekNumber = true;
        a.flag = QStringLiteral("W");
        a.dayofweek = weekdayText(d, regional);
        a.dayindex = weekdayCode;
        a.dayofmonth = parityMarker(week);
        return a;
    }
    // A plain yearly rule fits with interval 1 or 2, no weekdays, and BYMONTH or BYMONTHDAY only
    // as the start's own month and day.
    if (interval > 2 || !days.empty() || !(months.empty() || (months.size() == 1 && months[0] == d.month()))
        || !(monthDays.empty() || (monthDays.size() == 1 && monthDays[0] == d.day())))
        return std::nullopt;
    a.flag = QStringLiteral("Y");
    a.data = dayMonthText(d, regional);
    a.dayofmonth = marker::yearCountOn;
    if (interval == 2)
        a.dayofweek = parityMarker(weekNumber(d).year);
    return a;
}

struct Planner
{
    // Borrowed references; each planned event and each skip goes straight into `plan`.
    const IcsImportRequest &request;
    const Regional &regional;
    const Converter &convert;
    IcsImportPlan &plan;

    void addOneShots(IcsPlannedEvent &planned, const Expansion &expansion, const Appointment &base,
        int endMinutes, int startMinutes, QStringList &remarks)
    {
        for (const LocalTime &t : expansion.times) {
            // An event's one-shot rows stop at kMaxExpanded, with a remark.
            if (planned.rows.size() >= size_t(kMaxExpanded)) {
                remarks << QStringLiteral("limitato a %1 impegni").arg(kMaxExpanded);
                break;
            }
            Appointment a = base;
            a.flag = QStringLiteral("O");
            a.datefull = t.date;
            a.scadenza = t.date;
            a.orario = timeText(t.minutes, regional.timeSeparator);
            // The end keeps its distance from the start (a zone's summer time moves both).
            const int end = t.minutes < 0 || endMinutes < 0
                ? -1
                : (endMinutes - startMinutes + t.minutes + 1440) % 1440;
            // E.g. a start of 09:00 and an end of 10:00 (540, 600), with an occurrence at 10:00
            // (600), give 660, which is 11:00. From 23:00 to 01:00 the +1440 and % 1440 wrap the
            // end back to 60.
            a.orario2 = timeText(end, regional.timeSeparator);
            planned.rows.push_back(a);
        }
        if (expansion.capped)
            remarks << QStringLiteral("ricorrenze calcolate fino a un limite");
    }

    // True when the candidate's dates are exactly the event's from its start through `last`.
    static bool sameDates(const EventReader &reader, const Recurrence &candidate, const QDate &first,
        const QDate &last, int startMinutes, bool byWeekNumber, bool checkTimes)
    {
        if (byWeekNumber) {
            // libical's expansion of week numbers misses days at a year's turn: the rule's
            // shape was checked; added dates must be occurrences, removed ones must not be,
            // and the days of the weeks at a year's turn must be listed when the rule leaves
            // them out.
            for (const LocalTime &t : reader.added()) {
                // Each RDATE must fall on one of the kind's dates, at the start's own time.
                if (!candidate.occursOn(t.date) || t.minutes != startMinutes)
                    return false;
            }
            for (const QDate &d : reader.removed()) {
                if (candidate.occursOn(d))
                    return false;
            }
            const std::vector<int> weeks = arrayOf(reader.rule().recur.by_week_no, ICAL_BY_WEEKNO_SIZE);
            // A full list (odd 1..53, even 2..52) covers the year's turn by itself; an inner list
            // needs the remaining check below.
            if (weeks.front() <= 2 && weeks.back() >= 52)
                return true;
            std::set<QDate> listed;
            for (const LocalTime &t : reader.added())
                listed.insert(t.date);
            // Walks every candidate date from `first` to `last`. In week 1 or in week 52 and
            // later, each date other than the start must have been listed as an RDATE.
            for (QDate d = candidate.firstOnOrAfter(first, last); d.isValid();
                 d = candidate.firstOnOrAfter(d.addDays(1), last)) {
                const int week = d.weekNumber();
                if ((week == 1 || week >= 52) && d != first && !listed.count(d))
                    return false;
            }
            return true;
        }
        // Otherwise libical's expansion and the candidate are walked side by side, and each
        // expanded date must be the candidate's next date.
        const Expansion expansion = reader.expand(first, last);
        if (expansion.capped)
            return false;
        QDate d = candidate.firstOnOrAfter(first, last);
        for (const LocalTime &t : expansion.times) {
            // Times are compared only when DTSTART is in another zone, because converted
            // wall-clock times can then differ from date to date.
            if (t.date != d || (checkTimes && t.minutes != startMinutes))
                return false;
            d = candidate.firstOnOrAfter(d.addDays(1), last);
        }
        // The candidate must have no date left after the expansion's last one.
        return !d.isValid();
    }

    // The last date of a rule that ends, or an invalid date.
    static QDate lastDate(const EventReader &reader, const QDate &first)
    {
        const icalrecurrencetype &r = reader.rule().recur;
        // An endless rule has no last date.
        if (r.count == 0 && icaltime_is_null_time(r.until))
            return {};
        // An ending rule is expanded to the end of the date range, still bounded by kMaxSteps. If
        // no occurrence is left, the start date is returned.
        const Expansion all = reader.expand(first, QDate(9999, 12, 31));
        return all.times.empty() ? first : all.times.back().date;
    }

    void event(icalcomponent *e, const QString &key, EventReader &reader, QStringList &remarks)
    {
        const QString summary = textOf(icalcomponent_get_summary(e));
        const QString label = QStringLiteral("\"%1\"").arg(summary.simplified().left(60));
        const icaltimetype dtstart = reader.dtstart();
        // An event with no DTSTART is skipped and listed.
        if (icaltime_is_null_time(dtstart)) {
            plan.skipped << label + QStringLiteral(": senza data d'inizio (DTSTART)");
            return;
        }
        icalproperty *startProperty = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        icalparameter *tzid
            = startProperty ? icalproperty_get_first_parameter(startProperty, ICAL_TZID_PARAMETER) : nullptr;
        // A timed DTSTART whose TZID libical did not resolve to a zone is skipped.
        if (tzid && !dtstart.is_date && !dtstart.zone) {
            plan.skipped << label
                    + QStringLiteral(": fuso orario sconosciuto (%1)")
                          .arg(textOf(icalparameter_get_tzid(tzid)));
            return;
        }
        if (reader.manyRules()) {
            // Read below as an expansion: several rules are not one kind.
        }
        const LocalTime start = convert.toLocal(dtstart);
        int endMinutes = -1;
        QDate endDate;
        const icaltimetype dtend = icalcomponent_get_dtend(e);
        if (!icaltime_is_null_time(dtend)) {
            const LocalTime end = convert.toLocal(dtend);
            endDate = end.date;
            // An end time is kept only for a timed start and only when it differs from the
            // start's, so a zero-length event has a blank end.
            if (start.minutes >= 0 && end.minutes != start.minutes)
                endMinutes = end.minutes;
        }
        Appointment base = baseRow(summary, textOf(icalcomponent_get_description(e)), start, endMinutes,
            request.today, regional, remarks);

        IcsPlannedEvent planned;
        planned.key = key;
        bool byWeekNumber = false;
        // Several rules never match a kind.
        std::optional<Appointment> kind
            = reader.manyRules() ? std::nullopt : kindOf(reader, base, start, regional, byWeekNumber);
        if (kind && !reader.rule().has) {
            // One date, or an all-day event over several days: a span.
            if (start.minutes < 0 && endDate.isValid() && endDate > start.date.addDays(1)) {
                kind->flagscad = marker::yes;
                kind->scadenza = endDate.addDays(-1);
            }
            const bool extra = std::any_of(reader.added().begin(), reader.added().end(),
                [&](const LocalTime &t) { return t.date != start.date; });
            // The single-date kind holds only when no RDATE adds another date and no EXDATE
            // removes the start; otherwise the event is expanded.
            if (!extra && !reader.removed().count(start.date)) {
                planned.rows.push_back(*kind);
                ++plan.byKind[int(AppointmentKind::OneShot)];
                plan.events.push_back(std::move(planned));
                return;
            }
            kind.reset();
        }
        if (kind) {
            // A rule that ends sets the expiry to its last occurrence.
            const QDate last = lastDate(reader, start.date);
            if (last.isValid()) {
                kind->flagscad = marker::yes;
                kind->scadenza = last;
            }
            const Recurrence candidate = recurrenceOf(*kind, regional);
            // An endless rule is compared through the later of the import window's end and eight
            // years past its start.
            const QDate checkEnd
                = last.isValid() ? last : std::max(request.to, start.date.addYears(kCheckYears));
            // The kind is kept only if recurrenceOf reads it back as starting on DTSTART's date,
            // with dates equal to the event's.
            if (candidate.freq != Recurrence::Freq::Never && candidate.start == start.date
                && sameDates(reader, candidate, start.date, checkEnd, start.minutes, byWeekNumber,
                    !convert.isLocal(dtstart.zone))) {
                planned.rows.push_back(*kind);
                ++plan.byKind[int(*kind->kind())];
                plan.events.push_back(std::move(planned));
                return;
            }
        }
        // Fallback: the occurrences inside the request window become one-shot rows.
        const Expansion expansion = reader.expand(request.from, request.to);
        addOneShots(planned, expansion, base, endMinutes, start.minutes, remarks);
        // An event with no occurrence in the window is skipped, and the report names the window.
        if (planned.rows.empty()) {
            plan.skipped << label
                    + QStringLiteral(": nessuna data tra il %1 e il %2")
                          .arg(request.from.toString(QStringLiteral("dd/MM/yyyy")),
                              request.to.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        planned.expanded = true;
        ++plan.expandedEvents;
        plan.expandedRows += int(planned.rows.size());
        plan.events.push_back(std::move(planned));
    }
};

QString keyOf(icalcomponent *e)
{
    QString uid = textOf(icalcomponent_get_uid(e));
    if (uid.isEmpty()) {
        // Without a UID an event is known by what it says.
        char *text = icalcomponent_as_ical_string_r(e);
        // Without a UID the key is a SHA-1 of the component's text, so the same event in a file
        // imported again gets the same key. The buffer from the _r call belongs to the caller and
        // is freed with std::free.
        uid = QStringLiteral("senza-uid-")
            + QString::fromLatin1(
                QCryptographicHash::hash(QByteArray(text), QCryptographicHash::Sha1).toHex());
        std::free(text);
    }
    return uid;
}

// The first and last content lines of a text, for the file's own checks.
QByteArray lastLine(const QByteArray &text)
{
    // Trailing blank lines and spaces are ignored, so a file ending in END:VCALENDAR and a newline
    // passes.
    QByteArray trimmed = text.trimmed();
    const qsizetype cut = trimmed.lastIndexOf('\n');
    return trimmed.mid(cut + 1).trimmed().toUpper();
}

} // namespace

IcsImportPlan planIcsImport(const IcsImportRequest &request, const Regional &regional)
{
    IcsImportPlan plan;
    plan.from = request.from;
    plan.to = request.to;
    QByteArray text = request.text;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // Checks on the raw text come before parsing: it must start with BEGIN:VCALENDAR and end with
    // END:VCALENDAR in any letter case, so a truncated file is refused.
    if (!text.trimmed().toUpper().startsWith("BEGIN:VCALENDAR")) {
        plan.error = QStringLiteral("Il file non è in formato iCalendar: nessun impegno importato.");
        return plan;
    }
    if (lastLine(text) != "END:VCALENDAR") {
        plan.error
            = QStringLiteral("Il file iCalendar è incompleto (manca la sua fine): nessun impegno importato.");
        return plan;
    }
    // The parsed tree is freed at the end; the plan holds only appointments and texts.
    icalcomponent *root = icalparser_parse_string(text.constData());
    if (!root) {
        plan.error = QStringLiteral("Il file iCalendar non si può leggere: nessun impegno importato.");
        return plan;
    }
    // The request's zone wins; an empty one falls back to localZoneId.
    const ics::Zone local = ics::zoneFor(request.zoneId.isEmpty() ? localZoneId() : request.zoneId);
    const Converter convert(local);
    std::vector<icalcomponent *> calendars;
    // The parser may return one VCALENDAR or a container of several, and the events of each
    // calendar are read.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root);
    } else {
        for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    // Overrides of single occurrences (RECURRENCE-ID) by UID: their original dates leave
    // the series.
    std::vector<icalcomponent *> events;
    QHash<QString, std::vector<QDate>> overridden;
    // A first pass collects every event and records each override's original date under its UID,
    // before any master event is planned.
    for (icalcomponent *calendar : calendars) {
        for (icalcomponent *e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            events.push_back(e);
            const icaltimetype rid = icalcomponent_get_recurrenceid(e);
            if (!icaltime_is_null_time(rid))
                overridden[keyOf(e)].push_back(convert.toLocal(rid).date);
        }
    }
    Planner planner { request, regional, convert, plan };
    QSet<QString> seen;
    for (icalcomponent *e : events) {
        const QString uid = keyOf(e);
        const icaltimetype rid = icalcomponent_get_recurrenceid(e);
        const bool isOverride = !icaltime_is_null_time(rid);
        // An override gets its own key, UID#RECURRENCE-ID, so it is planned and linked as an event
        // of its own.
        const QString key
            = isOverride ? uid + QLatin1Char('#') + QString::fromLatin1(icaltime_as_ical_string(rid)) : uid;
        const QString label
            = QStringLiteral("\"%1\"").arg(textOf(icalcomponent_get_summary(e)).simplified().left(60));
        // A repeated key keeps the first event; later ones are skipped.
        if (seen.contains(key)) {
            plan.skipped << label + QStringLiteral(": ripetuto nel file (stesso UID), tenuto il primo");
            continue;
        }
        seen.insert(key);
        // Cancelled events are skipped and listed.
        if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED) {
            plan.skipped << label + QStringLiteral(": annullato");
            continue;
        }
        EventReader reader(e, convert);
        if (!isOverride) {
            // A master event loses the dates that its overrides replace; an override's own reader
            // is left unchanged.
            for (const QDate &d : overridden.value(uid))
                reader.remove(d);
        }
        QStringList remarks;
        planner.event(e, key, reader, remarks);
        // Each distinct remark appears once on the event's note line.
        remarks.removeDuplicates();
        if (!remarks.isEmpty())
            plan.notes << label + QStringLiteral(": ") + remarks.join(QStringLiteral("; "));
    }
    icalcomponent_free(root);
    // A calendar with no VEVENT is a file-level error, whatever else the plan holds.
    if (events.empty())
        plan.error = QStringLiteral("Il file iCalendar non contiene eventi: nessun impegno importato.");
    return plan;
}

namespace {

void ensureTables(Database &db)
{
    // Both tables are ensured together when either one is missing.
    if (!db.tableExists(kUidTable) || !db.tableExists(kUndoTable))
        schema::ensureCalendarImportTables(db);
}

} // namespace

void countAlreadyImported(Database &db, IcsImportPlan &plan)
{
    // Counted afresh for each plan; zero when no import has happened yet.
    plan.alreadyImported = 0;
    if (!db.tableExists(kUidTable))
        return;
    QSet<QString> known;
    // Only links whose row still exists count, so an event whose rows were deleted by hand is not
    // reported as already imported.
    QSqlQuery q = db.select(
        QStringLiteral("SELECT DISTINCT u.uid FROM VNics80 u JOIN VNarc66 a ON a.codimp = u.codimp"));
    while (q.next())
        known.insert(q.value(0).toString());
    // Counts planned events, not rows.
    for (const IcsPlannedEvent &e : plan.events)
        plan.alreadyImported += known.contains(e.key) ? 1 : 0;
}

QString icsImportReport(const IcsImportPlan &plan)
{
    if (!plan.error.isEmpty())
        return plan.error;
    const int events = int(plan.events.size());
    QString text = QStringLiteral("Eventi da importare: %1\n").arg(events);
    // byKind is indexed by AppointmentKind, and these four labels are read in index order 0..3.
    const char *const kinds[] = { "giornalieri", "annuali", "mensili", "settimanali" };
    for (int k = 0; k < 4; ++k)
        text += QStringLiteral("  impegni %1: %2\n").arg(QString::fromLatin1(kinds[k])).arg(plan.byKind[k]);
    text += QStringLiteral(
        "  eventi con una ricorrenza diversa, espansi in impegni giornalieri: %1 (%2 impegni, "
        "dal %3 al %4)\n")
                .arg(plan.expandedEvents)
                .arg(plan.expandedRows)
                .arg(plan.from.toString(QStringLiteral("dd/MM/yyyy")),
                    plan.to.toString(QStringLiteral("dd/MM/yyyy")));
    if (plan.alreadyImported > 0)
        text
            += QStringLiteral("  già importati in precedenza, da aggiornare: %1\n").arg(plan.alreadyImported);
    text += QStringLiteral("Eventi scartati: %1\n").arg(plan.skipped.size());
    for (const QString &line : plan.skipped)
        text += QStringLiteral("  - ") + line + QLatin1Char('\n');
    if (!plan.notes.isEmpty()) {
        text += QStringLiteral("Osservazioni:\n");
        for (const QString &line : plan.notes)
            text += QStringLiteral("  - ") + line + QLatin1Char('\n');
    }
    return text;
}

namespace {

QString rowJson(const Appointment &a)
{
    // The row's key is stored alongside all its column values; paramsOfJson splits it out again.
    QJsonObject o;
    o.insert(QStringLiteral("codimp"), a.codimp);
    for (const auto &[name, value] : appointmentValues(a))
        o.insert(name, QJsonValue::fromVariant(Database::bindable(value)));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

SqlParams paramsOfJson(const QString &json, qint64 &codimp)
{
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    SqlParams out;
    // The key comes back through `codimp` and is kept out of the column list.
    codimp = o.value(QStringLiteral("codimp")).toVariant().toLongLong();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() != QLatin1String("codimp"))
            out.emplace_back(it.key(), it.value().toVariant());
    }
    return out;
}

void journal(
    Database &db, const QString &action, qint64 codimp, const QString &uid = {}, const QString &row = {})
{
    db.exec(QStringLiteral(
                "INSERT INTO VNicsund80 (azione, codimp, uid, riga) VALUES (:azione, :codimp, :uid, :riga)"),
        { { QStringLiteral(":azione"), action }, { QStringLiteral(":codimp"), codimp },
            { QStringLiteral(":uid"), uid }, { QStringLiteral(":riga"), row } });
}

std::vector<Appointment> rowsOfKey(Database &db, const QString &key)
{
    return readAppointments(db,
        QStringLiteral("SELECT * FROM VNarc66 WHERE codimp IN (SELECT codimp FROM VNics80 WHERE uid = :uid) "
                       "ORDER BY codimp"),
        { { QStringLiteral(":uid"), key } });
}

// Writes one planned event: an appointment that came from it before is updated in place
// (its done mark kept unless its date moved); otherwise the old ones go and the new come.
void writeEvent(Database &db, const IcsPlannedEvent &e, IcsImportResult &result)
{
    const std::vector<Appointment> old = rowsOfKey(db, e.key);
    // The old links are journaled (one T, then one K per link) before they are deleted, so undo
    // can restore them.
    journal(db, QStringLiteral("T"), 0, e.key);
    QSqlQuery mapped = db.select(
        QStringLiteral("SELECT codimp FROM VNics80 WHERE uid = :uid"), { { QStringLiteral(":uid"), e.key } });
    while (mapped.next())
        journal(db, QStringLiteral("K"), mapped.value(0).toLongLong(), e.key);
    db.exec(QStringLiteral("DELETE FROM VNics80 WHERE uid = :uid"), { { QStringLiteral(":uid"), e.key } });
    std::vector<qint64> keys;
    // With one row before and one after, the row is updated in place and keeps its key.
    if (old.size() == 1 && e.rows.size() == 1) {
        Appointment row = e.rows.front();
        const Appointment &before = old.front();
        // The done mark survives only if the date is unchanged; the advance and suspension marks
        // are always kept.
        if (row.datefull == before.datefull) {
            row.fatto = before.fatto;
            row.flagfatto = before.flagfatto;
        }
        row.anticipa = before.anticipa;
        row.sospeso = before.sospeso;
        // The row as it was goes to the journal before the update.
        journal(db, QStringLiteral("U"), before.codimp, e.key, rowJson(before));
        db.update(QStringLiteral("VNarc66"), appointmentValues(row), QStringLiteral("codimp = :key"),
            { { QStringLiteral(":key"), before.codimp } });
        keys.push_back(before.codimp);
        ++result.updated;
    } else {
        // Otherwise every old row is journaled whole and deleted, then each new row is inserted.
        for (const Appointment &a : old) {
            journal(db, QStringLiteral("D"), a.codimp, e.key, rowJson(a));
            db.exec(QStringLiteral("DELETE FROM VNarc66 WHERE codimp = :key"),
                { { QStringLiteral(":key"), a.codimp } });
            ++result.removed;
        }
        for (const Appointment &a : e.rows) {
            db.insert(QStringLiteral("VNarc66"), appointmentValues(a));
            // The new key is read with SQLite's last_insert_rowid right after the insert.
            const qint64 key = db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
            journal(db, QStringLiteral("I"), key, e.key);
            keys.push_back(key);
            ++result.inserted;
        }
    }
    // Every written row is linked again to the event key.
    for (qint64 key : keys)
        db.exec(QStringLiteral("INSERT INTO VNics80 (uid, codimp) VALUES (:uid, :codimp)"),
            { { QStringLiteral(":uid"), e.key }, { QStringLiteral(":codimp"), key } });
}

} // namespace

IcsImportResult applyIcsImport(
    Database &db, const IcsImportPlan &plan, const std::function<bool(int, int)> &progress)
{
    // The link and journal tables exist before the first batch.
    ensureTables(db);
    IcsImportResult result;
    const int total = int(plan.events.size());
    bool started = false;
    try {
        size_t next = 0;
        while (next < plan.events.size()) {
            Transaction batch(db);
            // Only in the first batch; later batches add to the same journal.
            if (!started) {
                // Only the last run can be undone.
                db.exec(QStringLiteral("DELETE FROM VNicsund80"));
                started = true;
            }
            // At most kBatch events per transaction, so 1200 events are written as 500, 500 and
            // 200.
            const size_t end = std::min(plan.events.size(), next + size_t(kBatch));
            for (; next < end; ++next)
                writeEvent(db, plan.events[next], result);
            batch.commit();
            // Progress is asked after each batch except the last. A false answer stops the import,
            // keeps the committed batches and sets `stopped`.
            if (progress && next < plan.events.size() && !progress(int(next), total)) {
                result.stopped = true;
                break;
            }
        }
    } catch (const StoreError &) {
        // All or nothing: what earlier batches wrote is taken back.
        if (started)
            undoIcsImport(db);
        throw;
    }
    // A completed run reports total of total once.
    if (progress && !result.stopped)
        progress(total, total);
    return result;
}

bool canUndoIcsImport(Database &db)
{
    // Undo is possible when the journal has any line.
    return db.tableExists(kUndoTable)
        && db.scalar(QStringLiteral("SELECT count(*) FROM VNicsund80")).toInt() > 0;
}

int undoIcsImport(Database &db)
{
    // No journal table means nothing was imported yet, so nothing changes.
    if (!db.tableExists(kUndoTable))
        return 0;
    struct Step
    {
        QString action;
        qint64 codimp;
        QString uid;
        QString row;
    };
    std::vector<Step> steps;
    QSqlQuery q
        = db.select(QStringLiteral("SELECT azione, codimp, uid, riga FROM VNicsund80 ORDER BY n DESC"));
    while (q.next())
        steps.push_back(
            { q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString() });
    Transaction transaction(db);
    int changed = 0;
    for (const Step &s : steps) {
        // I: the inserted row is deleted.
        if (s.action == QLatin1String("I")) {
            db.exec(QStringLiteral("DELETE FROM VNarc66 WHERE codimp = :key"),
                { { QStringLiteral(":key"), s.codimp } });
            ++changed;
        } else if (s.action == QLatin1String("U")) {
            // U: the journaled values overwrite the updated row.
            qint64 key = 0;
            db.update(QStringLiteral("VNarc66"), paramsOfJson(s.row, key), QStringLiteral("codimp = :key"),
                { { QStringLiteral(":key"), s.codimp } });
            ++changed;
        } else if (s.action == QLatin1String("D")) {
            // D: the deleted row comes back under its original key.
            qint64 key = 0;
            SqlParams values = paramsOfJson(s.row, key);
            values.emplace_back(QStringLiteral("codimp"), key);
            db.insert(QStringLiteral("VNarc66"), values);
            ++changed;
        } else if (s.action == QLatin1String("T")) {
            // T: the run's links for the key go; K lines are handled in the second pass.
            db.exec(QStringLiteral("DELETE FROM VNics80 WHERE uid = :uid"),
                { { QStringLiteral(":uid"), s.uid } });
        }
    }
    // The keys' earlier links come back after the run's own are gone.
    for (const Step &s : steps) {
        if (s.action == QLatin1String("K"))
            db.exec(QStringLiteral("INSERT INTO VNics80 (uid, codimp) VALUES (:uid, :codimp)"),
                { { QStringLiteral(":uid"), s.uid }, { QStringLiteral(":codimp"), s.codimp } });
    }
    // The journal is emptied in the same transaction, so the same undo cannot run twice.
    db.exec(QStringLiteral("DELETE FROM VNicsund80"));
    transaction.commit();
    // Counts rows restored, rewritten or removed, but not links.
    return changed;
}

} // namespace vellamora::agenda
