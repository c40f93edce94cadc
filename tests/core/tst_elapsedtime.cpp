/*
 * Checks both elapsedBetween overloads. For dates, the result is a signed count of days and a
 * count of whole years that ignores order. For times of day, the result is a distance that ignores
 * order, given in each unit as a whole truncated total rather than a remainder. Each data table
 * feeds one comparison of every field.
 */
#include "tests.h"
#include "tools/ElapsedTime.h"

#include <QtTest/QTest>

using namespace vellamora;

void TestElapsedTime::dates_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<int>("years");
    QTest::newRow("same date") << QDate(2024, 5, 5) << QDate(2024, 5, 5) << 0LL << 0;
    // Days are second minus first, so an earlier second date gives a negative count while years
    // stay positive. 2024-03-01 back to 2023-03-01 crosses 29 February, giving -366 days and 1
    // year.
    QTest::newRow("second before first: negative days")
        << QDate(2024, 3, 1) << QDate(2023, 3, 1) << -366LL << 1;
    QTest::newRow("a full common year") << QDate(2023, 1, 10) << QDate(2024, 1, 10) << 365LL << 1;
    QTest::newRow("a full year in the other order")
        << QDate(2024, 1, 10) << QDate(2023, 1, 10) << -365LL << 1;
    QTest::newRow("leap year, first earlier") << QDate(2023, 3, 1) << QDate(2024, 3, 1) << 366LL << 1;
    QTest::newRow("one day short of the anniversary")
        << QDate(2023, 1, 10) << QDate(2024, 1, 9) << 364LL << 0;
    // A year only counts once its anniversary is reached. 2000-06-15 to 2010-05-20 falls short of
    // the tenth anniversary, so it counts 9.
    QTest::newRow("month before the anniversary month")
        << QDate(2000, 6, 15) << QDate(2010, 5, 20) << 3626LL << 9;
    // From 29 February, a common year's 28 February completes the year. In a leap year such as
    // 2028 the year waits for the 29th, which is why 2028-02-28 counts 3 years and 2028-02-29
    // counts 4.
    QTest::newRow("29 February completes on 28 February")
        << QDate(2024, 2, 29) << QDate(2025, 2, 28) << 365LL << 1;
    QTest::newRow("29 February, the day before 28 February")
        << QDate(2024, 2, 29) << QDate(2025, 2, 27) << 364LL << 0;
    QTest::newRow("29 February to 29 February") << QDate(2024, 2, 29) << QDate(2028, 2, 29) << 1461LL << 4;
    QTest::newRow("29 February to 28 February of a leap year")
        << QDate(2024, 2, 29) << QDate(2028, 2, 28) << 1460LL << 3;
    QTest::newRow("centuries apart") << QDate(1900, 12, 31) << QDate(2026, 1, 1) << 45657LL << 125;
}

void TestElapsedTime::dates()
{
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(qint64, days);
    QFETCH(int, years);
    const tools::DateSpan span = tools::elapsedBetween(first, second);
    QCOMPARE(span.days, days);
    QCOMPARE(span.years, years);
}

void TestElapsedTime::times_data()
{
    QTest::addColumn<QTime>("first");
    QTest::addColumn<QTime>("second");
    QTest::addColumn<qint64>("hours");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("milliseconds");
    // 8:30 to 10:15:30 is 1 h 45 min 30 s. Every field is the whole span in its own unit,
    // truncated: 1 hour, 105 minutes, 6330 seconds and 6330000 ms. In the same way, 250 ms to 1 s
    // gives 0 seconds but 750 ms.
    QTest::newRow("documented span") << QTime(8, 30) << QTime(10, 15, 30) << 1LL << 105LL << 6330LL
                                     << 6330000LL;
    QTest::newRow("swapped gives the same")
        << QTime(10, 15, 30) << QTime(8, 30) << 1LL << 105LL << 6330LL << 6330000LL;
    QTest::newRow("same time") << QTime(12, 0) << QTime(12, 0) << 0LL << 0LL << 0LL << 0LL;
    QTest::newRow("milliseconds count")
        << QTime(0, 0, 0, 250) << QTime(0, 0, 1, 0) << 0LL << 0LL << 0LL << 750LL;
    QTest::newRow("the whole day") << QTime(0, 0) << QTime(23, 59, 59, 999) << 23LL << 1439LL << 86399LL
                                   << 86399999LL;
}

void TestElapsedTime::times()
{
    QFETCH(QTime, first);
    QFETCH(QTime, second);
    QFETCH(qint64, hours);
    QFETCH(qint64, minutes);
    QFETCH(qint64, seconds);
    QFETCH(qint64, milliseconds);
    const tools::TimeSpan span = tools::elapsedBetween(first, second);
    QCOMPARE(span.hours, hours);
    QCOMPARE(span.minutes, minutes);
    QCOMPARE(span.seconds, seconds);
    QCOMPARE(span.milliseconds, milliseconds);
}
