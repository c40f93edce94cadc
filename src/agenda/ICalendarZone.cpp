#include "agenda/ICalendarZone.h"

#include <QtCore/QHash>

namespace vellamora::agenda::ics {

namespace {

bool isUtc(const QByteArray &id)
{
    return id == "UTC" || id == "Etc/UTC" || id == "UCT" || id == "Etc/UCT" || id == "Universal"
        || id == "Zulu" || id == "GMT" || id == "Etc/GMT";
}

// The VTIMEZONE of a zone under its plain IANA id ("Europe/Rome"): libical names its own
// zones with a prefix of its own, which other calendars would not recognise. Kept for the
// life of the program, one per zone.
icalcomponent *plainComponent(icaltimezone *zone, const QByteArray &ianaId)
{
    struct Cache
    {
        QHash<QByteArray, icalcomponent *> components;
        ~Cache()
        {
            for (icalcomponent *c : std::as_const(components))
                icalcomponent_free(c);
        }
    };
    static Cache cache;
    icalcomponent *&slot = cache.components[ianaId];
    if (!slot) {
        icalcomponent *source = icaltimezone_get_component(zone);
        if (!source)
            return nullptr;
        slot = icalcomponent_new_clone(source);
        icalproperty *tzid = icalcomponent_get_first_property(slot, ICAL_TZID_PROPERTY);
        if (tzid)
            icalproperty_set_tzid(tzid, ianaId.constData());
    }
    return slot;
}

} // namespace

Zone zoneFor(const QByteArray &ianaId)
{
    Zone z;
    if (ianaId.isEmpty())
        return z;
    if (isUtc(ianaId)) {
        z.zone = icaltimezone_get_utc_timezone();
        z.utc = true;
        z.tzid = "UTC";
        return z;
    }
    z.zone = icaltimezone_get_builtin_timezone(ianaId.constData());
    if (!z.zone)
        return z;
    z.tzid = ianaId;
    z.component = plainComponent(z.zone, ianaId);
    return z;
}

QByteArray knownZoneId(const QByteArray &ianaId)
{
    const Zone z = zoneFor(ianaId);
    if (z.utc)
        return "UTC";
    return z.zone ? ianaId : QByteArray();
}

} // namespace vellamora::agenda::ics
