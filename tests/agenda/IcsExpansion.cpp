/*
 * Parses an iCalendar text with libical and expands the occurrences of each VEVENT into local
 * calendar dates inside a closed window of days. expandIcs computes a libical window wider than
 * the requested one and walks each event's recurrences through the collect callback. A Collect
 * record carries the target zone and the event's date vector into that callback. The dates are
 * then sorted, deduplicated and trimmed back to the requested days.
 */
#include "IcsExpansion.h"

#include <libical/ical.h>

#include <algorithm>

namespace vellamora::test {

namespace {

// Carries state from expandIcs into the collect callback, which gets it back through its void
// pointer; one record is used per event.
struct Collect
{
    icaltimezone *zone = nullptr;
    bool floating = false;
    std::vector<QDate> *dates = nullptr;
};

void collect(icalcomponent *, struct icaltime_span *span, void *data)
{
    auto *c = static_cast<Collect *>(data);
    // Floating and all-day spans are read back in UTC, so they keep their own calendar date
    // instead of being shifted into the local zone.
    const icaltimetype t = icaltime_from_timet_with_zone(
        span->start, 0, c->floating ? icaltimezone_get_utc_timezone() : c->zone);
    c->dates->push_back(QDate(t.year, t.month, t.day));
}

} // namespace

QHash<QString, ExpandedEvent> expandIcs(
    const QByteArray &text, const QDate &from, const QDate &to, const QByteArray &zoneId)
{
    QHash<QString, ExpandedEvent> out;
    icalcomponent *root = icalparser_parse_string(text.constData());
    // Text that does not parse yields an empty hash.
    if (!root)
        return out;
    icaltimezone *local = zoneId == "UTC" ? icaltimezone_get_utc_timezone()
                                          : icaltimezone_get_builtin_timezone(zoneId.constData());
    // A day more on either side: the window is compared in UTC, the dates are local.
    icaltimetype start = icaltime_null_date();
    const QDate before = from.addDays(-1);
    start.year = before.year();
    start.month = before.month();
    start.day = before.day();
    icaltimetype end = icaltime_null_date();
    // Two days after `to`: for `to` = 20 June the window ends on 22 June.
    const QDate after = to.addDays(2);
    end.year = after.year();
    end.month = after.month();
    end.day = after.day();
    for (icalcomponent *e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT)) {
        ExpandedEvent event;
        event.uid = QString::fromUtf8(icalcomponent_get_uid(e));
        event.summary = QString::fromUtf8(icalcomponent_get_summary(e));
        const icaltimetype dtstart = icalcomponent_get_dtstart(e);
        event.allDay = dtstart.is_date;
        Collect c;
        c.floating = dtstart.is_date || !dtstart.zone;
        c.zone = local ? local : icaltimezone_get_utc_timezone();
        c.dates = &event.dates;
        if (!event.allDay) {
            icaltimetype shown = dtstart;
            if (!c.floating)
                icaltimezone_convert_time(&shown, const_cast<icaltimezone *>(dtstart.zone), c.zone);
            event.startTime = QString::asprintf("%02d:%02d", shown.hour, shown.minute);
        }
        icalcomponent_foreach_recurrence(e, start, end, collect, &c);
        // The wider window can produce the same local day twice and days outside `from`..`to`;
        // these steps leave only sorted, unique days inside it.
        std::sort(event.dates.begin(), event.dates.end());
        event.dates.erase(std::unique(event.dates.begin(), event.dates.end()), event.dates.end());
        event.dates.erase(std::remove_if(event.dates.begin(), event.dates.end(),
                              [&](const QDate &d) { return d < from || d > to; }),
            event.dates.end());
        // QHash::insert replaces an earlier event with the same UID, so the last VEVENT with that
        // UID is kept.
        out.insert(event.uid, std::move(event));
    }
    // The UID and summary were already copied into QStrings, so freeing the tree leaves the result
    // intact.
    icalcomponent_free(root);
    return out;
}

} // namespace vellamora::test
