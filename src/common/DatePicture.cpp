/*
 * Turns a date-time picture into text by scanning it left to right. Each quoted span, am/pm
 * marker, separator or run of one repeated letter is taken whole and replaced, and any other run
 * is copied unchanged. Runs are measured without regard to case by runLength, names come from the
 * Regional locale and separators from its date and time separator fields. A flag carried through
 * the scan lets "m" right after an hour mean minutes.
 */
#include "common/DatePicture.h"

namespace vellamora {

namespace {

// `letter` is passed lower-cased and each character is lower-cased before the test, so "Dd" and
// "DD" are both runs of 2.
int runLength(const QString &s, qsizetype i, QChar letter)
{
    int n = 0;
    while (i + n < s.size() && s.at(i + n).toLower() == letter)
        ++n;
    return n;
}

bool startsWithCi(const QString &s, qsizetype i, QLatin1StringView what)
{
    return s.mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Pads to at least two digits without cutting: 7 gives "07", 123 stays "123".
QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Writes "am"/"pm" (or "a"/"p") in the letter case of the specifier.
QString meridiem(const QString &specifier, bool pm)
{
    QString out;
    const QString word = pm ? QStringLiteral("pm") : QStringLiteral("am");
    const bool shortForm = specifier.size() == 3; // a/p
    const QString source = shortForm ? specifier.left(1) : specifier.left(2);
    const QString text = shortForm ? word.left(1) : word;
    // The letter case is copied position by position from the specifier: "Am/pm" in the afternoon
    // gives "Pm", "A/p" in the morning gives "A".
    for (qsizetype k = 0; k < text.size(); ++k)
        out += source.at(k).isUpper() ? text.at(k).toUpper() : text.at(k);
    return out;
}

} // namespace

QString formatDatePicture(const QDateTime &moment, const QString &picture, const Regional &regional)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    const QLocale &loc = regional.locale;
    // The 12-hour clock applies to every hour in the picture once either marker appears anywhere,
    // even after the hour: "h:nn am/pm" at 13:05 shows hour 1.
    const bool twelveHour = picture.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
                            || picture.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    QString out;
    out.reserve(picture.size() * 2);
    bool lastWasHour = false;
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture.at(i);
        const QChar lc = c.toLower();
        // Quoted text is copied without its quotes. A quote with no closing partner takes the rest
        // of the picture, and i then lands past the end, which ends the loop.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = picture.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? picture.size() : end;
            out += picture.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // The five-letter marker is tried before the three-letter one. An "a" that starts neither
        // falls through and is copied as ordinary text.
        if (lc == QLatin1Char('a') && startsWithCi(picture, i, QLatin1StringView("am/pm"))) {
            out += meridiem(picture.mid(i, 5), time.hour() >= 12);
            i += 5;
            continue;
        }
        if (lc == QLatin1Char('a') && startsWithCi(picture, i, QLatin1StringView("a/p"))) {
            out += meridiem(picture.mid(i, 3), time.hour() >= 12);
            i += 3;
            continue;
        }
        // Separators, like quoted and unrecognised text, leave lastWasHour unchanged, so in
        // "hh:mm" the "mm" still counts as following the hour.
        if (c == QLatin1Char('/')) {
            out += regional.dateSeparator;
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            out += regional.timeSeparator;
            ++i;
            continue;
        }
        // Every branch below consumes the whole run, so "dddddd" gives one long day name, not two
        // fields.
        const int n = runLength(picture, i, lc);
        if (lc == QLatin1Char('d')) {
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += twoDigits(date.day());
            else if (n == 3)
                out += loc.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += loc.dayName(date.dayOfWeek(), QLocale::LongFormat);
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            // Minutes apply only to runs of one or two, so "hh mmm" still gives the short month
            // name. Example: "hh:mm am/pm" at 13:05 gives "01", the time separator, "05", a blank,
            // then "pm".
            if (lastWasHour && n <= 2)
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += twoDigits(date.month());
            else if (n == 3)
                out += loc.monthName(date.month(), QLocale::ShortFormat);
            else
                out += loc.monthName(date.month(), QLocale::LongFormat);
            lastWasHour = false;
        } else if (lc == QLatin1Char('y')) {
            // One or two letters give the year modulo 100 as two digits (2024 gives "24", 2005
            // gives "05"); three or more give the full year.
            out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            lastWasHour = false;
        } else if (lc == QLatin1Char('h')) {
            int hour = time.hour();
            if (twelveHour) {
                // Midnight and noon both show as 12, since 0 % 12 and 12 % 12 are both 0.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n == 1 ? QString::number(hour) : twoDigits(hour);
            lastWasHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            lastWasHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            lastWasHour = false;
        } else if (lc == QLatin1Char('z')) {
            // Three or more letters pad to three digits (5 ms gives "005"); fewer give the plain
            // number.
            out += n >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                          : QString::number(time.msec());
            lastWasHour = false;
        } else {
            // Any other run, such as blanks or a lone "a", is copied verbatim in one step.
            out += picture.mid(i, n > 0 ? n : 1);
            i += n > 0 ? n : 1;
            continue;
        }
        i += n;
    }
    return out;
}

QString formatDatePicture(const QDate &date, const QString &picture, const Regional &regional)
{
    // The date alone is formatted at midnight, so hour fields show 0 (or 12 with a 12-hour
    // picture), and minutes and seconds show 0.
    return formatDatePicture(QDateTime(date, QTime(0, 0)), picture, regional);
}

} // namespace vellamora
