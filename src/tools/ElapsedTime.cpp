/*
 * Computes the calculator's results: the signed days and the completed years between two dates,
 * and the span between two times of day, where each unit counts the whole span rather than a
 * remainder.
 */
#include "tools/ElapsedTime.h"

#include "agenda/Appointment.h"

#include <cstdlib>
#include <utility>

namespace vellamora::tools {

DateSpan elapsedBetween(const QDate &first, const QDate &second)
{
    DateSpan span;
    span.days = first.daysTo(second);
    // Years always run from the earlier date to the later, so swapping the dates changes only the
    // sign of days.
    const auto [earlier, later] = std::minmax(first, second);
    span.years = agenda::completedYears(earlier, later);
    // Someone born on 29 February completes a year on 28 February of a common year.
    if (earlier.month() == 2 && earlier.day() == 29 && later.month() == 2 && later.day() == 28
        && !QDate::isLeapYear(later.year()) && later.year() > earlier.year())
        ++span.years;
    return span;
}

TimeSpan elapsedBetween(const QTime &first, const QTime &second)
{
    const qint64 ms = std::llabs(qint64(first.msecsTo(second)));
    // For 01:30:15.250 apart, ms is 5415250, so h 1, m 30, s 15, rest 250, giving 1 hour, 90
    // minutes, 5415 seconds and 5415250 milliseconds.
    const qint64 h = ms / 3'600'000, m = ms / 60'000 % 60, s = ms / 1000 % 60, rest = ms % 1000;
    TimeSpan span;
    span.hours = h;
    span.minutes = h * 60 + m;
    span.seconds = h * 3600 + m * 60 + s;
    span.milliseconds = h * 3'600'000 + m * 60'000 + s * 1000 + rest;
    return span;
}

} // namespace vellamora::tools
