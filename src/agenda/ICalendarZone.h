#pragma once
// The time zone that iCalendar times are written in and converted to, as libical holds it.
#include <QtCore/QByteArray>
#include <QtCore/QTimeZone>

#include <libical/ical.h>

namespace vellamora::agenda::ics {

struct Zone
{
    icaltimezone *zone = nullptr; // null: floating times (no zone known)
    bool utc = false;
    QByteArray tzid; // the TZID written with every time
    icalcomponent *component = nullptr; // its VTIMEZONE, owned by libical
};

// The zone of an IANA id; UTC for "UTC" and its aliases; no zone when libical does not
// know the id.
Zone zoneFor(const QByteArray &ianaId);
// The id when libical knows the zone, "UTC" for UTC, empty otherwise.
QByteArray knownZoneId(const QByteArray &ianaId);

} // namespace vellamora::agenda::ics
