#pragma once
// Reads an iCalendar text with libical and expands every event's occurrences (its rule,
// RDATE and EXDATE, as libical expands them) into local dates.
#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <vector>

namespace vellamora::test {

struct ExpandedEvent
{
    QString uid;
    QString summary;
    bool allDay = false;
    QString startTime; // "hh:mm" of DTSTART, empty when all-day
    std::vector<QDate> dates; // sorted, without duplicates
};

// The events of the text by UID, their dates between `from` and `to`. Times with a zone
// are converted to `zoneId` before their date is taken; floating times are taken as they are.
QHash<QString, ExpandedEvent> expandIcs(
    const QByteArray &text, const QDate &from, const QDate &to, const QByteArray &zoneId);

} // namespace vellamora::test
