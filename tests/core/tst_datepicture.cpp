/*
 * Checks formatDatePicture, which turns a picture of letter codes into date and time text using a
 * Regional's names and separators. Fixed moments are formatted the Italian way from a data table
 * into a single comparison. Separators and a second locale are tested separately. A last test
 * installs Qt's own Italian translations and removes them again before comparing.
 */
#include "tests.h"

#include "common/DatePicture.h"
#include "common/Regional.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>

#include <QtTest/QTest>

using namespace vellamora;

void TestDatePicture::format_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    // The three moments cover the edge cases: an afternoon hour for 12-hour output, the midnight
    // that starts a day, and 12:30 for the noon hour.
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QDateTime midnight(QDate(2026, 12, 31), QTime(0, 0, 0));
    const QDateTime noon(QDate(2027, 1, 1), QTime(12, 30, 5));
    QTest::newRow("clock") << afternoon << "dddd d mmmm yyyy - hh:mm:ss" << "martedì 5 marzo 2024 - 14:07:09";
    // With am/pm the hour is counted on a 12-hour clock: 14 becomes 02 pm, hour 0 becomes 12 am,
    // and hour 12 stays 12. The marker keeps the case it was written in, as the AM/PM row shows.
    QTest::newRow("clock am/pm afternoon") << afternoon << "dddd d mmmm yyyy - hh:mm:ss am/pm"
                                           << "martedì 5 marzo 2024 - 02:07:09 pm";
    QTest::newRow("clock am/pm midnight") << midnight << "dddd d mmmm yyyy - hh:mm:ss am/pm"
                                          << "giovedì 31 dicembre 2026 - 12:00:00 am";
    QTest::newRow("clock AM/PM noon") << noon << "hh:mm AM/PM" << "12:30 PM";
    QTest::newRow("file stamp") << afternoon << "yyyy-mm-dd-hh-nn-ss" << "2024-03-05-14-07-09";
    QTest::newRow("short date") << afternoon << "dd/mm/yyyy" << "05/03/2024";
    QTest::newRow("day-month") << afternoon << "mm/dd" << "03/05";
    QTest::newRow("day and month name") << afternoon << "d mmmm" << "5 marzo";
    // mm is read as minutes here because it follows an hour code, while in the short date it
    // follows a day and gives the month. In the row below, h:m d/m yields 14:7 for the time and
    // 5/3 for the date.
    QTest::newRow("minutes after hours") << afternoon << "hh.mm.ss" << "14.07.09";
    QTest::newRow("day change reads zero") << midnight << "hh.mm.ss" << "00.00.00";
    QTest::newRow("month after a date") << afternoon << "h:m d/m" << "14:7 5/3";
    QTest::newRow("short names") << afternoon << "ddd d mmm yy" << "mar 5 mar 24";
    QTest::newRow("upper-case letters") << afternoon << "DDDD D MMMM YYYY" << "martedì 5 marzo 2024";
    // Text between single or double quotes is copied as written, without its quotes.
    QTest::newRow("quoted text") << afternoon << "'ore' hh \"e\" nn" << "ore 14 e 07";
    QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(8, 5)) << "dddd d mmmm" << "giovedì 29 febbraio";
}

void TestDatePicture::format()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(formatDatePicture(moment, picture, Regional::italian()), expected);
}

void TestDatePicture::separatorsFollowTheLocale()
{
    Regional regional = Regional::italian();
    // The / and : of a picture stand for the Regional's separators, so changing them turns mm/dd
    // hh:nn into 11-27 09.30. The format rows show that the Italian Regional keeps / and :.
    regional.dateSeparator = QLatin1Char('-');
    regional.timeSeparator = QLatin1Char('.');
    const QDateTime at(QDate(2024, 11, 27), QTime(9, 30));
    QCOMPARE(formatDatePicture(at, QStringLiteral("mm/dd hh:nn"), regional), QStringLiteral("11-27 09.30"));
    const Regional german = Regional::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(german.dateSeparator, QLatin1Char('.'));
    QCOMPARE(formatDatePicture(at, QStringLiteral("dddd"), german), QStringLiteral("Mittwoch"));
}

// The standard dialogs (file choosers, the edit fields' menus) speak Italian too.
void TestDatePicture::qtTextsAreItalian()
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm")))
        QSKIP("the Qt installation has no Italian texts");
    QVERIFY(installQtTexts(*QCoreApplication::instance()));
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    // The translators are removed before the comparisons because a failing QCOMPARE returns at
    // once, which would leave the Italian texts installed for the tests that follow.
    for (QTranslator *t : QCoreApplication::instance()->findChildren<QTranslator *>())
        QCoreApplication::removeTranslator(t);
    QCOMPARE(cancel, QStringLiteral("Annulla"));
    QVERIFY(lookIn != QStringLiteral("Look in:"));
}
