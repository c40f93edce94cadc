// The side calendar's month highlights against the per-day statements they replace, the
// modes of the two highlight lists, zodiac and season, and the moon's phases.
#include "tests.h"

#include "AgendaFixture.h"
#include "AppointmentGenerator.h"
#include "agenda/CalendarHighlight.h"
#include "agenda/MoonPhase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::agenda;

// Registers both enums with Qt's metatype system so they can serve as QTest data columns and
// QFETCH types.
Q_DECLARE_METATYPE(vellamora::agenda::HighlightMode)
Q_DECLARE_METATYPE(vellamora::agenda::MoonEvent)

namespace {

// The nine modes that combinedMatchesPerDay and monthStatementUsesIndexes loop over. A mode left
// out of this array is never exercised by either test, and the "9 modes" in the report at the end
// assumes this count.
const HighlightMode kModes[] = { HighlightMode::All, HighlightMode::OnlyOneShot, HighlightMode::OnlyYearly,
    HighlightMode::OnlyMonthly, HighlightMode::OnlyWeekly, HighlightMode::ExcludeOneShot,
    HighlightMode::ExcludeYearly, HighlightMode::ExcludeMonthly, HighlightMode::ExcludeWeekly };

// The per-day statement of a mode as the highlight pass was first written: one text per
// day, the date pieces between double quotes, only :datefull bound. Kept here, word for
// word, as the reference the one-statement month is measured against.
QString documentedDayText(HighlightMode mode, const QDate &d, const Regional &regional, bool showSuspended)
{
    // The ISO week and its year, rather than the calendar year, feed the weekly and yearly
    // markers. This makes early January and late December the delicate days chosen in kMonths.
    const WeekNumber week = weekNumber(d);
    const QString dd = dayText(d), dddd = weekdayText(d, regional), md = dayMonthText(d, regional);
    const QString pw = excludedMarker(week.week), py = excludedMarker(week.year),
                  pm = excludedMarker(d.month());
    // O1, O2 and O3 differ only in their spacing. They stay separate so that each mode's text
    // matches the reference word for word. A one-shot row matches on its own date, or on every day
    // from its date through scadenza when flagscad is "Y".
    const QString S = QStringLiteral("SELECT * FROM VNarc66 ");
    const QString O1 = QStringLiteral(
        "WHERE ( ( flag = \"O\" and datefull = :datefull ) or ( flag = \"O\" and datefull <= :datefull and "
        "scadenza >= :datefull and flagscad = \"Y\"  ) ");
    const QString O2 = QStringLiteral(
        "WHERE ( (flag = \"O\" and datefull = :datefull) or ( flag = \"O\" and datefull <= :datefull and "
        "scadenza >= :datefull and flagscad = \"Y\"  ) ");
    const QString O3 = QStringLiteral(
        "WHERE ( (flag = \"O\" and datefull   = :datefull) or ( flag = \"O\" and datefull <= :datefull and "
        "scadenza >= :datefull and flagscad = \"Y\"  ) ");
    // Only ExcludeWeekly's text repeats the expiry test, joined by "and". The repeated condition
    // selects the same rows as a single one.
    const bool twice = mode == HighlightMode::ExcludeWeekly;
    const QString expiry = QStringLiteral("(flagscad = \"N\" or flagscad is null or scadenza >= :datefull)");
    const QString expiryTail = twice
        ? QString(expiry + QStringLiteral("  and ") + expiry + QStringLiteral(" )"))
        : QString(expiry + QStringLiteral(" )"));
    // M(true) opens the WHERE when the monthly branch comes first; M(false) joins it with OR. A
    // monthly row matches on the day-of-month text, unless its dayofweek holds this month's
    // marker, once its start date has passed and while it is unexpired.
    const auto M = [&](bool where) -> QString {
        return (where ? QStringLiteral("WHERE ( (flag = \"M\" and dayofmonth = \"")
                      : QStringLiteral("OR    (flag = \"M\" and dayofmonth = \""))
            + dd + QStringLiteral("\" and (dayofweek <> \"") + pm
            + QStringLiteral("\" or dayofweek is null) and (datefull   <= :datefull) and ") + expiryTail;
    };
    // The weekly branch writes its expiry test inline rather than using expiryTail, so the doubled
    // test of ExcludeWeekly never reaches it. Its exclusion marker is compared with dayofmonth,
    // not dayofweek.
    const auto W = [&](bool where) -> QString {
        return (where ? QStringLiteral("WHERE ( (flag = \"W\" and dayofweek  = \"")
                      : QStringLiteral("OR    (flag = \"W\" and dayofweek  = \""))
            + dddd + QStringLiteral("\" and (dayofmonth <> \"") + pw
            + QStringLiteral(
                "\" or dayofmonth is null) and (datefull   <= :datefull) and (flagscad = \"N\" or "
                "flagscad is null or scadenza >= :datefull) )");
    };
    // A yearly row whose dayofmonth is "NO" matches its day and month even in years before its
    // start date.
    const auto Y = [&](bool where) -> QString {
        return (where ? QStringLiteral("WHERE ( (flag = \"Y\" and data = \"")
                      : QStringLiteral("OR    (flag = \"Y\" and data       = \""))
            + md + QStringLiteral("\" and (dayofweek <> \"") + py
            + QStringLiteral(
                "\" or dayofweek is null) and (datefull   <= :datefull or dayofmonth  = \"NO\") and ")
            + expiryTail;
    };
    // Rows with dayofweek "T" light every day from their date on, whatever their flag. This is how
    // the nag row of modeRules lights the 28th through the 31st.
    const QString T1 = QStringLiteral("OR (dayofweek = \"T\" and datefull <= :datefull) ");
    const QString T2 = QStringLiteral("OR    (dayofweek = \"T\" and datefull <= :datefull)");
    const QString C = QStringLiteral(" )");
    const QString U1 = QStringLiteral("AND (sospeso <> \"Y\" or sospeso is null)");
    const QString U2 = QStringLiteral("AND   (sospeso <> \"Y\" or sospeso is null)");
    QStringList lines;
    // ExcludeOneShot has no one-shot branch, so M(true) opens its WHERE. It also has no "T"
    // branch, which is why nag rows stay dark in that mode.
    switch (mode) {
    case HighlightMode::All:
        lines = { S, O1, M(false), W(false), Y(false), T1, C, U1 };
        break;
    case HighlightMode::OnlyOneShot:
        lines = { S, O2, T1, C, U1 };
        break;
    case HighlightMode::OnlyYearly:
        lines = { S, Y(true), C, U1 };
        break;
    case HighlightMode::OnlyMonthly:
        lines = { S, M(true), C, U1 };
        break;
    case HighlightMode::OnlyWeekly:
        lines = { S, W(true), C, U1 };
        break;
    case HighlightMode::ExcludeOneShot:
        lines = { S, M(true), W(false), Y(false), C, U2 };
        break;
    case HighlightMode::ExcludeYearly:
        lines = { S, O3, M(false), W(false), T2, C, U2 };
        break;
    case HighlightMode::ExcludeMonthly:
        lines = { S, O3, W(false), Y(false), T2, C, U2 };
        break;
    case HighlightMode::ExcludeWeekly:
        lines = { S, O3, M(false), Y(false), T2, C, U2 };
        break;
    }
    if (showSuspended)
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// The month by the per-day statements: lit days and kind strings.
MonthHighlights documentedMonth(
    Database &db, HighlightMode mode, const QDate &anyDay, const Regional &regional, bool showSuspended)
{
    // Runs one query per day of the month. A day is lit when any row matches, even if its flag is
    // none of the four letters.
    MonthHighlights h;
    h.first = QDate(anyDay.year(), anyDay.month(), 1);
    // The loop stops when the month changes, so February 2024 yields 29 entries and February 2025
    // yields 28.
    for (QDate d = h.first; d.month() == h.first.month(); d = d.addDays(1)) {
        QSqlQuery q = db.select(
            documentedDayText(mode, d, regional, showSuspended), { { QStringLiteral(":datefull"), d } });
        QString kinds = QStringLiteral("XXXX");
        bool any = false;
        while (q.next()) {
            any = true;
            // Each kind has its own slot: O is 0, Y is 1, M is 2 and W is 3, so a row with flag
            // "M" turns "XXXX" into "XXMX". The size check is needed because indexOf also finds
            // longer flags such as "OY" and returns 0 for an empty flag.
            const qsizetype k = QStringLiteral("OYMW").indexOf(q.value(QStringLiteral("flag")).toString());
            if (k >= 0 && q.value(QStringLiteral("flag")).toString().size() == 1)
                kinds[k] = QStringLiteral("OYMW").at(k);
        }
        h.kinds.push_back(kinds);
        if (any)
            h.lit.push_back(d);
    }
    return h;
}

// Renders a month for the failure message, for example "10*XYMX" for a lit 10th with a yearly and
// a monthly row. A space replaces the star on dark days, and entry i is day i + 1.
QString describe(const MonthHighlights &h)
{
    QStringList days;
    for (size_t i = 0; i < h.kinds.size(); ++i)
        days << QString::number(i + 1) + QLatin1Char(h.isLit(h.first.addDays(qint64(i))) ? '*' : ' ')
                + h.kinds[i];
    return days.join(QLatin1Char(' '));
}

// Months where the date pieces are easy to get wrong: year ends with ISO week 53 (2015,
// 2020, 2026) and the ISO year of early January, Februaries of leap and common years, a
// month whose last week belongs to the next ISO year.
const QDate kMonths[]
    = { QDate(2015, 12, 1), QDate(2016, 1, 1), QDate(2020, 12, 1), QDate(2021, 1, 1), QDate(2024, 2, 1),
          QDate(2025, 2, 1), QDate(2026, 12, 1), QDate(2027, 1, 1), QDate(2028, 2, 1), QDate(2024, 12, 1) };

} // namespace

// Fills the table with 700 generated appointments whose dates are taken from every day of the ten
// months. The generator is given a fixed third argument. The test then compares the one-statement
// month with the per-day reference for each month, mode and suspended setting, which makes 10 × 9
// × 2 = 180 months.
void TestCalendarHighlight::combinedMatchesPerDay()
{
    const Regional regional = Regional::italian();
    std::vector<QDate> anchors;
    for (const QDate &month : kMonths) {
        for (QDate d = month; d.month() == month.month(); d = d.addDays(1))
            anchors.push_back(d);
    }
    test::AgendaDatabase fx;
    test::AppointmentGenerator generator(anchors, regional, 20261213);
    std::vector<Appointment> all;
    // Few enough that months keep dark days and days differ in their kinds.
    for (int i = 0; i < 700; ++i)
        all.push_back(generator.next());
    fx.addAll(all);

    int cases = 0, lit = 0, marks = 0;
    for (const QDate &month : kMonths) {
        for (const HighlightMode mode : kModes) {
            for (const bool suspended : { false, true }) {
                const MonthHighlights expected = documentedMonth(fx.db, mode, month, regional, suspended);
                const MonthHighlights got = readMonthHighlights(fx.db, mode, month, regional, suspended);
                // Both the lit dates and the per-day kind strings must agree; a day lit by a row
                // without a known flag shows up only in `lit`.
                if (got.lit != expected.lit || got.kinds != expected.kinds)
                    QFAIL(qPrintable(QStringLiteral("%1 mode %2%3\nexpected %4\n     got %5")
                                         .arg(month.toString(QStringLiteral("yyyy-MM")))
                                         .arg(int(mode))
                                         .arg(suspended ? QStringLiteral(" with suspended") : QString(),
                                             describe(expected), describe(got))));
                // `cases` counts days: the ten months hold 303 days, so there are 303 × 18 = 5454
                // day-mode cases in total.
                cases += int(expected.kinds.size());
                lit += int(expected.lit.size());
                for (const QString &k : expected.kinds)
                    marks += int(4 - k.count(QLatin1Char('X')));
            }
        }
    }
    // The table must light some days and leave others dark in every month.
    QVERIFY(lit > cases / 4 && lit < cases);
    qInfo("%d day-mode cases (%zu months, 9 modes, suspended shown or not; %d lit, %d kind marks) over %zu "
          "appointments",
        cases, std::size(kMonths), lit, marks, all.size());
}

// Small tables that show each rule of the modes.
void TestCalendarHighlight::modeRules_data()
{
    // List indices as given to highlightMode: 0 is Tutti, 1 to 4 are one-shot, yearly, monthly and
    // weekly, for both the Evidenzia and Escludi lists.
    QTest::addColumn<int>("evidenzia");
    QTest::addColumn<int>("escludi");
    QTest::addColumn<bool>("showSuspended");
    QTest::addColumn<QStringList>("expected"); // "day:kinds" of the lit days of March 2026

    // The fixture: a one-shot on the 3rd, a nag one-shot from the 28th, a yearly on the
    // 10th, a monthly on the 10th, a weekly on Wednesdays (4, 11, 18, 25), a suspended
    // one-shot alone on the 20th, a one-shot done long ago on the 5th.
    QTest::newRow("Tutti") << 0 << 0 << false
                           << QStringList { "3:OXXX", "4:XXXW", "5:OXXX", "10:XYMX", "11:XXXW", "18:XXXW",
                                  "25:XXXW", "28:OXXX", "29:OXXX", "30:OXXX", "31:OXXX" };
    // Showing suspended rows adds only the 20th, which holds nothing but the suspended one-shot.
    QTest::newRow("Tutti, suspended shown")
        << 0 << 0 << true
        << QStringList { "3:OXXX", "4:XXXW", "5:OXXX", "10:XYMX", "11:XXXW", "18:XXXW", "20:OXXX", "25:XXXW",
               "28:OXXX", "29:OXXX", "30:OXXX", "31:OXXX" };
    // The one-shot mode includes the "T" branch, so the nag row lights the 28th through the 31st.
    // The one-shot already done on the 5th still lights its day.
    QTest::newRow("only Giornalieri: nag included")
        << 1 << 0 << false << QStringList { "3:OXXX", "5:OXXX", "28:OXXX", "29:OXXX", "30:OXXX", "31:OXXX" };
    // The yearly mark takes index 1 of the four-letter string, the second position counted from
    // one.
    QTest::newRow("only Annuali: one mark in position 2") << 2 << 0 << false << QStringList { "10:XYXX" };
    QTest::newRow("only Mensili") << 3 << 0 << false << QStringList { "10:XXMX" };
    QTest::newRow("only Settimanali")
        << 4 << 0 << false << QStringList { "4:XXXW", "11:XXXW", "18:XXXW", "25:XXXW" };
    QTest::newRow("without Giornalieri: no nag")
        << 0 << 1 << false << QStringList { "4:XXXW", "10:XYMX", "11:XXXW", "18:XXXW", "25:XXXW" };
    QTest::newRow("without Annuali") << 0 << 2 << false
                                     << QStringList { "3:OXXX", "4:XXXW", "5:OXXX", "10:XXMX", "11:XXXW",
                                            "18:XXXW", "25:XXXW", "28:OXXX", "29:OXXX", "30:OXXX",
                                            "31:OXXX" };
    QTest::newRow("without Settimanali")
        << 0 << 4 << false
        << QStringList { "3:OXXX", "5:OXXX", "10:XYMX", "28:OXXX", "29:OXXX", "30:OXXX", "31:OXXX" };
    // Evidenzia and Escludi both on Annuali give the same days as "without Annuali": the exclusion
    // decides.
    QTest::newRow("an exclusion wins over Evidenzia")
        << 2 << 2 << false
        << QStringList { "3:OXXX", "4:XXXW", "5:OXXX", "10:XXMX", "11:XXXW", "18:XXXW", "25:XXXW", "28:OXXX",
               "29:OXXX", "30:OXXX", "31:OXXX" };
}

void TestCalendarHighlight::modeRules()
{
    QFETCH(int, evidenzia);
    QFETCH(int, escludi);
    QFETCH(bool, showSuspended);
    QFETCH(QStringList, expected);
    const Regional regional = Regional::italian();
    test::AgendaDatabase fx;
    // The yearly row starts in 1990 and the monthly in November 2025, so both reach 10 March 2026.
    // The weekly row starts on Wednesday 25 February and lights every Wednesday of March.
    Appointment nag = test::oneShot(QStringLiteral("Richiamare"), QDate(2026, 3, 28));
    nag.dayofweek = marker::nag;
    Appointment suspended = test::oneShot(QStringLiteral("Sospeso"), QDate(2026, 3, 20));
    suspended.sospeso = marker::yes;
    Appointment done = test::oneShot(QStringLiteral("Fatto"), QDate(2026, 3, 5));
    done.fatto = QDate(2026, 3, 5);
    done.flagfatto = marker::yes;
    std::vector<Appointment> rows { test::oneShot(QStringLiteral("Uno"), QDate(2026, 3, 3)), nag,
        test::yearly(QStringLiteral("Compleanno"), QDate(1990, 3, 10), regional),
        test::monthly(QStringLiteral("Affitto"), QDate(2025, 11, 10)),
        test::weekly(QStringLiteral("Nuoto"), QDate(2026, 2, 25), regional), suspended, done };
    fx.addAll(rows);

    const HighlightMode mode = highlightMode(evidenzia, escludi);
    // Any day of the month selects it; the 17th stands for March 2026.
    const MonthHighlights h = readMonthHighlights(fx.db, mode, QDate(2026, 3, 17), regional, showSuspended);
    QStringList got;
    for (const QDate &d : h.lit)
        got << QString::number(d.day()) + QLatin1Char(':') + h.kindsOf(d);
    QCOMPARE(got, expected);
    // Every other day of the month is dark and without marks.
    QCOMPARE(h.kinds.size(), size_t(31));
    for (int day = 1; day <= 31; ++day) {
        const QDate d(2026, 3, day);
        if (!h.isLit(d))
            QCOMPARE(h.kindsOf(d), QStringLiteral("XXXX"));
    }
    // Asking for a day outside the month returns "XXXX" rather than failing.
    QCOMPARE(h.kindsOf(QDate(2026, 4, 1)), QStringLiteral("XXXX"));
}

// The section is the kind's slot 0 to 3 for the four "only" modes, and 4 for Tutti and for every
// exclusion. With no item selected in either list (-1, -1), the mode is Tutti.
void TestCalendarHighlight::modeOfTheLists_data()
{
    QTest::addColumn<int>("evidenzia");
    QTest::addColumn<int>("escludi");
    QTest::addColumn<HighlightMode>("mode");
    QTest::addColumn<bool>("exclusion");
    QTest::addColumn<int>("section");
    QTest::newRow("Tutti") << 0 << 0 << HighlightMode::All << false << 4;
    QTest::newRow("Giornalieri") << 1 << 0 << HighlightMode::OnlyOneShot << false << 0;
    QTest::newRow("Annuali") << 2 << 0 << HighlightMode::OnlyYearly << false << 1;
    QTest::newRow("Mensili") << 3 << 0 << HighlightMode::OnlyMonthly << false << 2;
    QTest::newRow("Settimanali") << 4 << 0 << HighlightMode::OnlyWeekly << false << 3;
    QTest::newRow("Escludi Giornalieri") << 0 << 1 << HighlightMode::ExcludeOneShot << true << 4;
    QTest::newRow("Escludi Settimanali") << 0 << 4 << HighlightMode::ExcludeWeekly << true << 4;
    QTest::newRow("no item selected") << -1 << -1 << HighlightMode::All << false << 4;
}

void TestCalendarHighlight::modeOfTheLists()
{
    QFETCH(int, evidenzia);
    QFETCH(int, escludi);
    QFETCH(HighlightMode, mode);
    QFETCH(bool, exclusion);
    QFETCH(int, section);
    QCOMPARE(highlightMode(evidenzia, escludi), mode);
    QCOMPARE(isExclusion(mode), exclusion);
    QCOMPARE(highlightSection(mode), section);
}

// Each branch of the month statement reads its partial index, never the whole table: a
// full scan per day would cost the pass its budget on a large table.
void TestCalendarHighlight::monthStatementUsesIndexes()
{
    const Regional regional = Regional::italian();
    test::AgendaDatabase fx;
    for (const HighlightMode mode : kModes) {
        for (const bool suspended : { false, true }) {
            const AgendaStatement s = buildMonthHighlights(mode, QDate(2026, 2, 1), regional, suspended);
            // Column 3 of SQLite's EXPLAIN QUERY PLAN is the step's detail text. A step beginning
            // "SCAN VNarc66" reads the whole table, while "SEARCH ... USING INDEX" passes. Plans
            // depend on the schema and indexes, not on the rows, so the empty table is enough.
            QSqlQuery q = fx.db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
            QStringList plan;
            while (q.next())
                plan << q.value(3).toString();
            for (const QString &step : plan)
                QVERIFY2(!step.startsWith(QLatin1String("SCAN VNarc66")),
                    qPrintable(plan.join(QLatin1Char('\n'))));
        }
    }
}

// Days on both sides of the sign and season boundaries. Labels begin with a space, and hints join
// the name and its range with a carriage return. On 21 June the sign is still Gemelli while the
// season is already Estate.
void TestCalendarHighlight::zodiacAndSeason_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("signHint");
    QTest::addColumn<QString>("season");
    QTest::addColumn<QString>("seasonHint");
    QTest::newRow("21 March") << QDate(2026, 3, 21) << " Ariete"
                              << "Ariete\rdal 21 Marzo al 20 Aprile"
                              << " Primavera"
                              << "Primavera\rdal 21 Marzo al 20 Giugno";
    QTest::newRow("20 March") << QDate(2026, 3, 20) << " Pesci"
                              << "Pesci\rdal 20 Febbraio al 20 Marzo"
                              << " Inverno"
                              << "Inverno\rdal 22 Dicembre al 20 Marzo";
    QTest::newRow("21 December") << QDate(2026, 12, 21) << " Sagittario"
                                 << "Sagittario\rdal 23 Novembre al 21 Dicembre"
                                 << " Autunno"
                                 << "Autunno\rdal 23 Settembre al 21 Dicembre";
    QTest::newRow("22 December") << QDate(2026, 12, 22) << " Capricorno"
                                 << "Capricorno\rdal 22 Dicembre al 20 Gennaio"
                                 << " Inverno"
                                 << "Inverno\rdal 22 Dicembre al 20 Marzo";
    QTest::newRow("1 January") << QDate(2027, 1, 1) << " Capricorno"
                               << "Capricorno\rdal 22 Dicembre al 20 Gennaio"
                               << " Inverno"
                               << "Inverno\rdal 22 Dicembre al 20 Marzo";
    QTest::newRow("21 June") << QDate(2026, 6, 21) << " Gemelli"
                             << "Gemelli\rdal 21 Maggio al 21 Giugno"
                             << " Estate"
                             << "Estate\rdal 21 Giugno al 22 Settembre";
    QTest::newRow("29 February") << QDate(2028, 2, 29) << " Pesci"
                                 << "Pesci\rdal 20 Febbraio al 20 Marzo"
                                 << " Inverno"
                                 << "Inverno\rdal 22 Dicembre al 20 Marzo";
    QTest::newRow("23 September") << QDate(2026, 9, 23) << " Bilancia"
                                  << "Bilancia\rdal 23 Settembre al 22 Ottobre"
                                  << " Autunno"
                                  << "Autunno\rdal 23 Settembre al 21 Dicembre";
}

void TestCalendarHighlight::zodiacAndSeason()
{
    QFETCH(QDate, date);
    QFETCH(QString, sign);
    QFETCH(QString, signHint);
    QFETCH(QString, season);
    QFETCH(QString, seasonHint);
    QCOMPARE(zodiacSign(date).label, sign);
    QCOMPARE(zodiacSign(date).hint, signHint);
    // The qualification is needed because QFETCH declared a local QString named season.
    QCOMPARE(agenda::season(date).label, season);
    QCOMPARE(agenda::season(date).hint, seasonHint);
}

// ---------------------------------------------------------------- the moon

// Days of the principal phases in Italy's time zone, and the days around them.
void TestMoonPhase::principalPhases_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<MoonEvent>("event");
    QTest::addColumn<QString>("name");
    QTest::newRow("new moon 2024-01-11") << QDate(2024, 1, 11) << MoonEvent::New << "Luna nuova";
    QTest::newRow("first quarter 2024-01-18")
        << QDate(2024, 1, 18) << MoonEvent::FirstQuarter << "Primo quarto";
    QTest::newRow("full moon 2024-01-25") << QDate(2024, 1, 25) << MoonEvent::Full << "Luna piena";
    QTest::newRow("last quarter 2024-01-04")
        << QDate(2024, 1, 4) << MoonEvent::LastQuarter << "Ultimo quarto";
    // 01:28 UTC, 02:28 in Rome: the day depends on the time zone.
    QTest::newRow("full moon 2026-12-24") << QDate(2026, 12, 24) << MoonEvent::Full << "Luna piena";
    QTest::newRow("new moon 2024-04-08") << QDate(2024, 4, 8) << MoonEvent::New << "Luna nuova";
    QTest::newRow("day before a full moon") << QDate(2024, 1, 24) << MoonEvent::None << "Crescente";
    QTest::newRow("day after a full moon") << QDate(2024, 1, 26) << MoonEvent::None << "Calante";
    QTest::newRow("day before a new moon") << QDate(2024, 1, 10) << MoonEvent::None << "Calante";
    QTest::newRow("day after a new moon") << QDate(2024, 1, 12) << MoonEvent::None << "Crescente";
    QTest::newRow("day after the 2026 full moon") << QDate(2026, 12, 25) << MoonEvent::None << "Calante";
    QTest::newRow("day before the 2026 full moon") << QDate(2026, 12, 23) << MoonEvent::None << "Crescente";
}

void TestMoonPhase::principalPhases()
{
    QFETCH(QDate, date);
    QFETCH(MoonEvent, event);
    QFETCH(QString, name);
    const QTimeZone rome(QByteArrayLiteral("Europe/Rome"));
    // Fails here if the system lacks the Europe/Rome zone data, instead of failing later with
    // wrong days.
    QVERIFY(rome.isValid());
    const MoonDay day = moonDay(date, rome);
    QCOMPARE(day.event, event);
    QCOMPARE(day.phaseName(), name);
}

// Each phase happens on exactly one day of a lunation: no day is missed and none counted
// twice, whatever the length of the local day (summer time changes included).
void TestMoonPhase::onePhaseDayPerQuarter()
{
    const QTimeZone rome(QByteArrayLiteral("Europe/Rome"));
    // Indexed by int(event): slot 0 gathers the days without a principal phase and slots 1 to 4
    // hold the four phases. 2024 and 2025 together have 731 days.
    int counts[5] = {};
    for (QDate d(2024, 1, 1); d < QDate(2026, 1, 1); d = d.addDays(1))
        ++counts[int(moonDay(d, rome).event)];
    // Two years hold 24 or 25 lunations of each phase.
    for (int e = 1; e <= 4; ++e)
        QVERIFY2(counts[e] >= 24 && counts[e] <= 25, qPrintable(QString::number(counts[e])));
}

void TestMoonPhase::litFraction_data()
{
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<double>("lit");
    QTest::addColumn<bool>("waxing");
    // The instants of the phases (UTC): the fractions are known exactly there.
    QTest::newRow("new") << QDateTime(QDate(2024, 1, 11), QTime(11, 57), QTimeZone::utc()) << 0.0 << true;
    QTest::newRow("first quarter") << QDateTime(QDate(2024, 1, 18), QTime(3, 53), QTimeZone::utc()) << 0.5
                                   << true;
    QTest::newRow("full") << QDateTime(QDate(2024, 1, 25), QTime(17, 54), QTimeZone::utc()) << 1.0 << false;
    QTest::newRow("last quarter") << QDateTime(QDate(2024, 2, 2), QTime(23, 18), QTimeZone::utc()) << 0.5
                                  << false;
}

void TestMoonPhase::litFraction()
{
    QFETCH(QDateTime, instant);
    QFETCH(double, lit);
    QFETCH(bool, waxing);
    const MoonState s = moonAt(instant);
    // The Moon's latitude keeps it from the exact 0 and 1 at new and full moon.
    QVERIFY2(std::abs(s.litFraction - lit) < 0.01, qPrintable(QString::number(s.litFraction)));
    // At new and full moon the lit fraction turns around, so waxing is checked only at the
    // quarters.
    if (lit > 0.0 && lit < 1.0)
        QCOMPARE(s.waxing, waxing);
}

void TestMoonPhase::hint()
{
    const QTimeZone rome(QByteArrayLiteral("Europe/Rome"));
    QCOMPARE(moonDay(QDate(2024, 1, 25), rome).hint(), QStringLiteral("Luna piena, illuminata al 100%"));
    // At noon, seven hours after the quarter, a little more than half is lit.
    const QString quarter = moonDay(QDate(2024, 1, 18), rome).hint();
    QVERIFY2(quarter.startsWith(QLatin1String("Primo quarto, illuminata al 5"))
            && quarter.endsWith(QLatin1Char('%')),
        qPrintable(quarter));
}
