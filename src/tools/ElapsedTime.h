#pragma once
#include <QtCore/QDate>
#include <QtCore/QTime>

namespace vellamora::tools {

// Days and whole years between two dates.
struct DateSpan
{
    qint64 days = 0; // second minus first: negative when the second date is earlier
    int years = 0; // anniversaries completed between the earlier and the later date
};
DateSpan elapsedBetween(const QDate &first, const QDate &second);

// The span between two times of the same day, in each unit (whichever comes first).
struct TimeSpan
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    qint64 milliseconds = 0;
};
TimeSpan elapsedBetween(const QTime &first, const QTime &second);

} // namespace vellamora::tools
