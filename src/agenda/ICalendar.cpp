/*
 * Exports agenda rows as an iCalendar file built with libical. recurrenceOf reads a row's kind,
 * date, expiry and parity markers into a Recurrence, whose occursOn and firstOnOrAfter give the
 * agenda's dates. ruleFor turns that into RRULE text plus the dates to add or remove where the
 * rule alone would differ, and eventFor assembles one VEVENT. exportIcs writes the zone and every
 * exported event into one VCALENDAR and collects the rows left out or flattened, which
 * icsExportMessage summarises in Italian.
 */
#include "agenda/ICalendar.h"

#include "agenda/ICalendarZone.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace vellamora::agenda {

namespace {

// A weekly appointment finds a week of its parity within two weeks, a monthly one a month
// with its day within a year, a yearly one (29 February, parity) within eight years.
constexpr int kSearchYears = 12;

// Parity test on a period number (ISO year, month or ISO week): Odd with month 3 is true, Even
// with week 10 is true; Even falls through the switch to the final test.
bool occursInPeriod(Recurrence::Parity parity, int period)
{
    switch (parity) {
    case Recurrence::Parity::Any:
        return true;
    case Recurrence::Parity::Odd:
        return period % 2 != 0;
    case Recurrence::Parity::Even:
        break;
    }
    return period % 2 == 0;
}

Recurrence::Parity parityOf(const QString &storedMarker)
{
    if (storedMarker == marker::even)
        return Recurrence::Parity::Even;
    if (storedMarker == marker::odd)
        return Recurrence::Parity::Odd;
    return Recurrence::Parity::Any;
}

// The ISO week-numbering year, which can differ from the calendar year: a 1 January falling on a
// Friday belongs to the last week of the previous ISO year, so that year is returned.
int isoYear(const QDate &date)
{
    int year = 0;
    date.weekNumber(&year);
    return year;
}

bool twoDigits(const QString &text, int from, int &value)
{
    if (text.size() < from + 2 || !text.at(from).isDigit() || !text.at(from + 1).isDigit())
        return false;
    value = text.mid(from, 2).toInt();
    return true;
}

// 1 = Monday .. 7 = Sunday for a stored long weekday name under the regional settings.
int weekdayFromName(const QString &name, const Regional &regional)
{
    // The reference date is a Monday, so i + 1 follows the 1..7 numbering of QDate::dayOfWeek; no
    // match gives 0, which recurrenceOf rejects.
    const QDate monday(2024, 1, 1);
    for (int i = 0; i < 7; ++i) {
        if (weekdayText(monday.addDays(i), regional) == name)
            return i + 1;
    }
    return 0;
}

} // namespace

// Once and Span ignore parity; the recurring kinds check the bounds first, an invalid until
// meaning no end. For a Monday on odd weeks, a Monday in ISO week 1 matches and the next Monday,
// in week 2, does not.
bool Recurrence::occursOn(const QDate &date) const
{
    switch (freq) {
    case Freq::Never:
        return false;
    case Freq::Once:
        return date == start;
    case Freq::Span:
        return date >= start && date <= until;
    case Freq::Yearly:
    case Freq::Monthly:
    case Freq::Weekly:
        break;
    }
    if (date < start || (until.isValid() && date > until))
        return false;
    if (freq == Freq::Yearly)
        return date.month() == month && date.day() == day && occursInPeriod(parity, isoYear(date));
    if (freq == Freq::Monthly)
        return date.day() == day && occursInPeriod(parity, date.month());
    return date.dayOfWeek() == weekday && occursInPeriod(parity, date.weekNumber());
}

QDate Recurrence::firstOnOrAfter(const QDate &from, const QDate &last) const
{
    // The search window is [from, last] cut to [start, until]; an empty or invalid window yields
    // an invalid date.
    const QDate begin = std::max(from, start);
    const QDate end = until.isValid() ? std::min(last, until) : last;
    if (!begin.isValid() || !end.isValid() || begin > end)
        return {};
    switch (freq) {
    case Freq::Never:
        return {};
    case Freq::Once:
    case Freq::Span:
        return occursOn(begin) ? begin : QDate();
    case Freq::Yearly:
        // Candidates that cannot exist, such as 29 February in a common year, are invalid QDates
        // and skipped; the scan stops after 401 years.
        for (int y = begin.year(); y <= end.year() && y <= begin.year() + 400; ++y) {
            const QDate d(y, month, day);
            if (d.isValid() && d >= begin && d <= end && occursOn(d))
                return d;
        }
        return {};
    case Freq::Monthly:
        // Months run from the first of begin's month so that month is tried too; a day 31 in a
        // 30-day month is skipped, and the scan stops after 100 years.
        for (QDate m(begin.year(), begin.month(), 1); m <= end && m <= begin.addYears(100);
             m = m.addMonths(1)) {
            const QDate d(m.year(), m.month(), day);
            if (d.isValid() && d >= begin && d <= end && occursOn(d))
                return d;
        }
        return {};
    case Freq::Weekly:
        break;
    }
    // The first wanted weekday on or after begin: begin on Wednesday (3) and weekday Monday (1)
    // give (1 - 3 + 7) % 7 = 5 days later. Four weeks suffice, since ISO week parity alternates
    // except where week 53 is followed by week 1.
    QDate d = begin.addDays((weekday - begin.dayOfWeek() + 7) % 7);
    for (int i = 0; i < 4 && d <= end; ++i, d = d.addDays(7)) {
        if (occursOn(d))
            return d;
    }
    return {};
}

// Rows whose dayofweek holds marker::nag have no rule; they are written as one event on their
// date.
bool writtenAsSingleEvent(const Appointment &a)
{
    return a.dayofweek == marker::nag;
}

Recurrence recurrenceOf(const Appointment &a, const Regional &regional)
{
    Recurrence r;
    // One-shot and nag rows need only a valid date; a nag row never becomes a span, even with an
    // expiry.
    if (a.flag == QLatin1String("O") || writtenAsSingleEvent(a)) {
        if (!a.datefull.isValid())
            return r;
        r.start = a.datefull;
        // A span runs from the date through the expiry; an expiry before the date leaves
        // the date alone.
        if (a.flag == QLatin1String("O") && a.flagscad == marker::yes && a.scadenza.isValid()
            && a.scadenza > a.datefull && !writtenAsSingleEvent(a)) {
            r.freq = Recurrence::Freq::Span;
            r.until = a.scadenza;
        } else {
            r.freq = Recurrence::Freq::Once;
        }
        return r;
    }
    // The recurring kinds: an expiry in force without a date lets no date through.
    if (!a.flagscad.isEmpty() && a.flagscad != marker::no) {
        if (!a.scadenza.isValid())
            return r;
        r.until = a.scadenza;
    }
    if (a.flag == QLatin1String("Y")) {
        const QString &data = a.data;
        // The stored text must be two digits, the regional date separator and two digits, such as
        // 25/12 with a slash separator; checking against the leap year 2000 lets 29 February
        // through.
        if (data.size() != 5 || data.at(2) != regional.dateSeparator || !twoDigits(data, 0, r.month)
            || !twoDigits(data, 3, r.day) || !QDate(2000, r.month, r.day).isValid())
            return r;
        r.parity = parityOf(a.dayofweek);
        // Without a starting year it occurs in every year, also before its date.
        r.start = a.dayofmonth == marker::yearCountOff ? kIcsFloor : a.datefull;
        r.freq = Recurrence::Freq::Yearly;
    } else if (a.flag == QLatin1String("M")) {
        // The day must be exactly two digits: 05 gives 5, while 5 or 32 is rejected.
        if (a.dayofmonth.size() != 2 || !twoDigits(a.dayofmonth, 0, r.day) || r.day < 1 || r.day > 31)
            return r;
        r.parity = parityOf(a.dayofweek);
        r.start = a.datefull;
        r.freq = Recurrence::Freq::Monthly;
    } else if (a.flag == QLatin1String("W")) {
        r.weekday = weekdayFromName(a.dayofweek, regional);
        if (r.weekday == 0)
            return r;
        // Weekly rows keep their parity in dayofmonth, since dayofweek holds the weekday name;
        // yearly and monthly rows keep it in dayofweek.
        r.parity = parityOf(a.dayofmonth);
        r.start = a.datefull;
        r.freq = Recurrence::Freq::Weekly;
    } else {
        return r;
    }
    // A recurring row without a start date becomes Never, which exportIcs lists as not occurring.
    if (!r.start.isValid()) {
        r.freq = Recurrence::Freq::Never;
        return r;
    }
    r.start = std::max(r.start, kIcsFloor);
    // The first occurrence becomes the start: a calendar counts its start as an occurrence.
    const QDate first = r.firstOnOrAfter(r.start, r.start.addYears(kSearchYears));
    // No occurrence within kSearchYears years of the start, for instance when the expiry comes
    // before the first matching date, also makes it Never.
    if (!first.isValid()) {
        r.freq = Recurrence::Freq::Never;
        return r;
    }
    r.start = first;
    return r;
}

// A row stays when the agenda shows it at least once in [from, to]; a nag row stays whenever its
// date is valid and not after to, even when that date lies before from.
std::vector<Appointment> appointmentsOccurringIn(
    std::vector<Appointment> rows, const QDate &from, const QDate &to, const Regional &regional)
{
    std::erase_if(rows, [&](const Appointment &a) {
        if (writtenAsSingleEvent(a))
            return !a.datefull.isValid() || a.datefull > to;
        return !recurrenceOf(a, regional).firstOnOrAfter(from, to).isValid();
    });
    return rows;
}

// Minutes after midnight of an HH:MM text: 09:30 gives 570, and " 9:30" also gives 570 since the
// hours are trimmed; a blank, malformed or out-of-range time gives -1, which the event treats as
// all-day.
int minutesOfTime(const QString &time)
{
    if (isBlankTime(time) || time.size() != 5)
        return -1;
    const QString hours = time.left(2).trimmed();
    const QString minutes = time.mid(3, 2).trimmed();
    bool okHours = false;
    bool okMinutes = false;
    const int h = hours.toInt(&okHours);
    const int m = minutes.toInt(&okMinutes);
    if (!okHours || !okMinutes || h < 0 || h > 23 || m < 0 || m > 59 || minutes.size() != 2)
        return -1;
    return h * 60 + m;
}

// The UID joins the row key with the first 16 hex characters of the SHA-1 of the seed's cleaned
// absolute path, so exporting the same row from the same seed again gives the same UID.
QString icsUid(qint64 codimp, const QString &uidSeed)
{
    const QByteArray folder
        = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(uidSeed)).absoluteFilePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1-%2@vellamora").arg(codimp).arg(QString::fromLatin1(hash));
}

QByteArray localZoneId()
{
    return ics::knownZoneId(QTimeZone::systemTimeZoneId());
}

namespace {

// A text value with its line breaks as line feeds (written escaped as "\\n"): a carriage
// return of its own would break the file's lines.
QByteArray textValue(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out.toUtf8();
}

QString rruleDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Odd with last 12 gives 1,3,5,7,9,11; Even gives 2,4,6,8,10,12.
QString oddOrEvenList(Recurrence::Parity parity, int last)
{
    QStringList list;
    for (int i = parity == Recurrence::Parity::Odd ? 1 : 2; i <= last; i += 2)
        list << QString::number(i);
    return list.join(QLatin1Char(','));
}

const char *const kDayCodes[] = { "MO", "TU", "WE", "TH", "FR", "SA", "SU" };

// The rule text of a recurrence, without its end, and the dates to add or remove so that
// it gives exactly the agenda's dates up to the horizon.
struct RuleText
{
    QString rule;
    std::vector<QDate> added;
    std::vector<QDate> removed;
};

RuleText ruleFor(const Recurrence &r)
{
    RuleText out;
    const QDate last = r.until.isValid() ? std::min(r.until, kIcsHorizon) : kIcsHorizon;
    switch (r.freq) {
    case Recurrence::Freq::Never:
    case Recurrence::Freq::Once:
        return out;
    case Recurrence::Freq::Span:
        // A span is every day from its start, ended by the UNTIL that eventFor appends.
        out.rule = QStringLiteral("FREQ=DAILY");
        return out;
    case Recurrence::Freq::Yearly: {
        const bool alternate = r.parity != Recurrence::Parity::Any;
        // Parity is on the ISO year, so the rule takes every second calendar year from the start,
        // which is already the first occurrence and so of the right parity.
        out.rule = QStringLiteral("FREQ=YEARLY%1;BYMONTH=%2;BYMONTHDAY=%3")
                       .arg(alternate ? QStringLiteral(";INTERVAL=2") : QString())
                       .arg(r.month)
                       .arg(r.day);
        // Every other calendar year is every other ISO year except in the days a year's
        // turn can put in the other ISO year.
        if (alternate && ((r.month == 12 && r.day >= 29) || (r.month == 1 && r.day <= 3))) {
            for (int y = r.start.year(); y <= last.year(); ++y) {
                const QDate d(y, r.month, r.day);
                if (!d.isValid() || d > last)
                    continue;
                // The rule gives the start year and every second year after it; only the dates
                // where rule and agenda disagree are listed.
                const bool byRule = (y - r.start.year()) % 2 == 0;
                const bool inAgenda = r.occursOn(d);
                if (byRule && !inAgenda)
                    out.removed.push_back(d);
                else if (!byRule && inAgenda)
                    out.added.push_back(d);
            }
        }
        return out;
    }
    case Recurrence::Freq::Monthly:
        out.rule = QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=%1").arg(r.day);
        if (r.parity != Recurrence::Parity::Any)
            out.rule += QStringLiteral(";BYMONTH=") + oddOrEvenList(r.parity, 12);
        return out;
    case Recurrence::Freq::Weekly:
        break;
    }
    const QString day = QString::fromLatin1(kDayCodes[r.weekday - 1]);
    if (r.parity == Recurrence::Parity::Any) {
        out.rule = QStringLiteral("FREQ=WEEKLY;BYDAY=") + day;
        return out;
    }
    // Odd or even ISO weeks: the rule names the weeks that never cross a year's turn (2 to
    // 51); the days of weeks 52, 53 and 1 are listed. Expansions of the weeks at a year's
    // turn differ between readers (libical misses some of them), explicit dates do not. A
    // start in those weeks is listed too: a start the rule does not give counts for some
    // readers only.
    QStringList weeks;
    for (int w = r.parity == Recurrence::Parity::Odd ? 3 : 2; w <= 51; w += 2)
        weeks << QString::number(w);
    out.rule = QStringLiteral("FREQ=YEARLY;BYWEEKNO=%1;BYDAY=%2").arg(weeks.join(QLatin1Char(',')), day);
    // Each pass scans 18 December of the previous year to 10 January, which covers every day of
    // weeks 52, 53 and 1; successive windows do not overlap, so no date is added twice.
    for (int y = r.start.year(); y <= last.year() + 1; ++y) {
        for (QDate d(y - 1, 12, 18); d <= QDate(y, 1, 10); d = d.addDays(1)) {
            const int week = d.weekNumber();
            if (d.dayOfWeek() == r.weekday && (week == 1 || week >= 52) && d >= r.start && d <= last
                && r.occursOn(d))
                out.added.push_back(d);
        }
    }
    return out;
}

// Date and time values of one event, in the export's zone.
class EventTimes
{
public:
    // Only a reference to the zone is kept, so the zone must outlive this object; a negative start
    // minute makes the event all-day.
    EventTimes(const ics::Zone &zone, int startMinutes) : m_zone(zone), m_start(startMinutes) { }

    bool allDay() const { return m_start < 0; }

    // A negative minute gives a DATE value; otherwise a local time, attached to the zone when one
    // is known and floating when not.
    icaltimetype at(const QDate &date, int minutes) const
    {
        icaltimetype t = icaltime_null_time();
        t.year = date.year();
        t.month = date.month();
        t.day = date.day();
        if (minutes < 0) {
            t.is_date = 1;
            return t;
        }
        t.hour = minutes / 60;
        t.minute = minutes % 60;
        if (m_zone.zone)
            t.zone = m_zone.zone;
        return t;
    }
    icaltimetype start(const QDate &date) const { return at(date, m_start); }
    // An added date is written in UTC: libical's expansion reads an RDATE's TZID as UTC.
    icaltimetype added(const QDate &date) const
    {
        icaltimetype t = start(date);
        if (!t.is_date && m_zone.zone && !m_zone.utc)
            icaltimezone_convert_time(&t, m_zone.zone, icaltimezone_get_utc_timezone());
        // After the conversion the time is labelled UTC, so withZone adds no TZID and the value is
        // written with a trailing Z.
        if (!t.is_date && m_zone.zone)
            t.zone = icaltimezone_get_utc_timezone();
        return t;
    }

    // A date-time value carries the zone's TZID (UTC times end in "Z" instead).
    icalproperty *withZone(icalproperty *p, const icaltimetype &t) const
    {
        if (!t.is_date && t.zone && t.zone != icaltimezone_get_utc_timezone())
            icalproperty_add_parameter(p, icalparameter_new_tzid(m_zone.tzid.constData()));
        return p;
    }

    // The last moment of the expiry day: UTC when there is a zone.
    QString until(const QDate &date) const
    {
        if (allDay())
            return rruleDate(date);
        if (!m_zone.zone)
            return rruleDate(date) + QStringLiteral("T235959");
        icaltimetype t = at(date, 0);
        t.hour = 23;
        t.minute = 59;
        t.second = 59;
        icaltimezone_convert_time(&t, m_zone.zone, icaltimezone_get_utc_timezone());
        return QString::asprintf(
            "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute, t.second);
    }

private:
    const ics::Zone &m_zone;
    int m_start;
};

icalcomponent *eventFor(const Appointment &a, const Recurrence &r, const ics::Zone &zone,
    const QString &uidSeed, const icaltimetype &stamp)
{
    const int startMinutes = minutesOfTime(a.orario);
    const EventTimes times(zone, startMinutes);
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(icsUid(a.codimp, uidSeed).toUtf8().constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    const icaltimetype start = times.start(r.start);
    icalcomponent_add_property(event, times.withZone(icalproperty_new_dtstart(start), start));
    if (times.allDay()) {
        // A DATE end is exclusive in iCalendar, so the next day makes a one-day event.
        icalcomponent_add_property(event, icalproperty_new_dtend(times.at(r.start.addDays(1), -1)));
    } else {
        const int endMinutes = minutesOfTime(a.orario2);
        // A missing end, or one equal to the start, writes no DTEND; 22:00 to 01:00 ends at 01:00
        // on the next day.
        if (endMinutes >= 0 && endMinutes != startMinutes) {
            // An end before the start is on the next day.
            const QDate endDate = endMinutes < startMinutes ? r.start.addDays(1) : r.start;
            const icaltimetype end = times.at(endDate, endMinutes);
            icalcomponent_add_property(event, times.withZone(icalproperty_new_dtend(end), end));
        }
    }
    icalcomponent_add_property(event, icalproperty_new_summary(textValue(a.id).constData()));
    if (!a.note.isEmpty())
        icalcomponent_add_property(event, icalproperty_new_description(textValue(a.note).constData()));

    const RuleText rule = ruleFor(r);
    if (!rule.rule.isEmpty()) {
        QString text = rule.rule;
        // UNTIL is appended only when there is an expiry, in the form EventTimes::until gives for
        // this event's kind of start.
        if (r.until.isValid())
            text += QStringLiteral(";UNTIL=") + times.until(r.until);
        icalcomponent_add_property(
            event, icalproperty_new_rrule(icalrecurrencetype_from_string(text.toLatin1().constData())));
        for (const QDate &d : rule.added) {
            icaldatetimeperiodtype value;
            value.time = times.added(d);
            value.period = icalperiodtype_null_period();
            icalcomponent_add_property(event, times.withZone(icalproperty_new_rdate(value), value.time));
        }
        for (const QDate &d : rule.removed) {
            const icaltimetype t = times.start(d);
            icalcomponent_add_property(event, times.withZone(icalproperty_new_exdate(t), t));
        }
    }
    if (!times.allDay()) {
        icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(textValue(a.id).constData()));
        // A null time with a zero duration puts the alarm at the event's start.
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_null_duration();
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(event, alarm);
    }
    return event;
}

void appendComponent(QByteArray &out, icalcomponent *component)
{
    // The _r variant returns a buffer the caller must free.
    char *text = icalcomponent_as_ical_string_r(component);
    out += text;
    std::free(text);
}

} // namespace

IcsExport exportIcs(
    const std::vector<Appointment> &rows, const Regional &regional, const IcsExportOptions &options)
{
    IcsExport result;
    const ics::Zone zone = ics::zoneFor(options.zoneId.isEmpty() ? localZoneId() : options.zoneId);
    // A fixed options.stamp makes DTSTAMP, and with it the whole text, repeatable; otherwise the
    // current UTC time is used.
    const QDateTime now = options.stamp.isValid() ? options.stamp : QDateTime::currentDateTimeUtc();
    const QDateTime utcNow = now.toUTC();
    icaltimetype stamp = icaltime_null_time();
    stamp.year = utcNow.date().year();
    stamp.month = utcNow.date().month();
    stamp.day = utcNow.date().day();
    stamp.hour = utcNow.time().hour();
    stamp.minute = utcNow.time().minute();
    stamp.second = utcNow.time().second();
    stamp.zone = icaltimezone_get_utc_timezone();

    QByteArray &out = result.text;
    out.reserve(qsizetype(rows.size()) * 400 + 4096);
    out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vellamora//Agenda//IT\r\nCALSCALE:GREGORIAN\r\n";
    // The zone component comes before the events whose TZID refers to it.
    if (zone.component)
        appendComponent(out, zone.component);
    for (const Appointment &a : rows) {
        if (a.isSuspended() && !options.includeSuspended) {
            ++result.suspendedLeftOut;
            continue;
        }
        const Recurrence r = recurrenceOf(a, regional);
        if (r.freq == Recurrence::Freq::Never) {
            result.neverOccurring.push_back(a);
            continue;
        }
        if (writtenAsSingleEvent(a))
            result.singleEvents.push_back(a);
        icalcomponent *event = eventFor(a, r, zone, options.uidSeed, stamp);
        appendComponent(out, event);
        icalcomponent_free(event);
        ++result.written;
    }
    out += "END:VCALENDAR\r\n";
    return result;
}

QString icsExportMessage(const IcsExport &result, const QString &path)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QString text = result.written == 1
        ? QStringLiteral("Esportato 1 impegno in \"%1\".").arg(QFileInfo(path).fileName())
        : QStringLiteral("Esportati %1 impegni in \"%2\".")
              .arg(result.written)
              .arg(QFileInfo(path).fileName());
    // At most 10 rows, each name cut to 60 characters and followed by its date in Italian long
    // form, then a count of the rest.
    const auto list = [&](const std::vector<Appointment> &rows) {
        QString lines;
        const size_t shown = std::min<size_t>(rows.size(), 10);
        for (size_t i = 0; i < shown; ++i) {
            const Appointment &a = rows[i];
            lines += QStringLiteral("\n- ") + a.id.left(60)
                + (a.datefull.isValid() ? QStringLiteral(" (")
                            + italian.toString(a.datefull, QStringLiteral("d MMMM yyyy")) + QLatin1Char(')')
                                        : QString());
        }
        if (rows.size() > shown)
            lines += QStringLiteral("\n… e altri %1").arg(rows.size() - shown);
        return lines;
    };
    if (!result.singleEvents.empty())
        text += QStringLiteral("\n\nScritti come impegno di un solo giorno (\"Tormentami tutti i giorni!\" "
                               "non ha una regola di calendario):")
            + list(result.singleEvents);
    if (!result.neverOccurring.empty())
        text += QStringLiteral("\n\nNon esportati perché non compaiono mai nell'agenda:")
            + list(result.neverOccurring);
    if (result.suspendedLeftOut > 0)
        text += result.suspendedLeftOut == 1
            ? QStringLiteral("\n\n1 impegno sospeso non esportato.")
            : QStringLiteral("\n\n%1 impegni sospesi non esportati.").arg(result.suspendedLeftOut);
    return text;
}

// The bytes are written as given; false comes from a failed open or commit, and only a successful
// commit replaces the target.
bool writeIcsFile(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

} // namespace vellamora::agenda
