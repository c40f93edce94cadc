/*
 * Differential test of the agenda's database query against a reference rule. Four thousand
 * generated appointments are stored once. For every probe date and each of five query
 * configurations, the keys readAgenda returns must equal those test::occursIn accepts, and the
 * rows must come back in agenda order.
 */
#include "tests.h"

#include "AgendaFixture.h"
#include "AppointmentGenerator.h"
#include "OccurrenceRule.h"
#include "agenda/AgendaQuery.h"

#include <QtTest/QTest>

#include <algorithm>
#include <tuple>

using namespace vellamora;
using namespace vellamora::agenda;

namespace {

// Dates where the rule is easy to get wrong: year ends (ISO week 53 in 2015, 2020 and
// 2026; 1 January 2027 in ISO year 2026), 29 February and its absence, months without
// a 31st, a month end with a 31st.
std::vector<QDate> probeDates()
{
    std::vector<QDate> out;
    // Adds every day from `from` to `to`, both ends included.
    const auto span = [&](QDate from, QDate to) {
        for (QDate d = from; d <= to; d = d.addDays(1))
            out.push_back(d);
    };
    span(QDate(2015, 12, 27), QDate(2016, 1, 5));
    span(QDate(2020, 12, 24), QDate(2021, 1, 12));
    span(QDate(2024, 2, 26), QDate(2024, 3, 2));
    span(QDate(2025, 2, 26), QDate(2025, 3, 2));
    span(QDate(2025, 4, 28), QDate(2025, 5, 2));
    span(QDate(2025, 6, 29), QDate(2025, 7, 1));
    span(QDate(2026, 12, 26), QDate(2027, 1, 5));
    span(QDate(2027, 12, 30), QDate(2028, 1, 3));
    return out;
}

// The order of the agenda: start time, end time, description (NULL read as empty sorts first).
bool outOfOrder(const Appointment &a, const Appointment &b)
{
    // std::tie compares field by field, so a later field only decides when all earlier ones are
    // equal.
    return std::tie(a.orario, a.orario2, a.id) < std::tie(b.orario, b.orario2, b.id);
}

} // namespace

void TestAgendaDifferential::sqlMatchesRule()
{
    const Regional regional = Regional::italian();
    const std::vector<QDate> dates = probeDates();
    test::AgendaDatabase fx;
    // The generator draws its dates from the probe list, so generated appointments land on the
    // tricky dates.
    test::AppointmentGenerator generator(dates, regional);
    std::vector<Appointment> all;
    for (int i = 0; i < 4000; ++i)
        all.push_back(generator.next());
    fx.addAll(all);

    struct Config
    {
        // Only the day agenda is also checked with suspended appointments shown.
        Variant variant;
        bool showSuspended;
        const char *name;
    };
    const Config configs[] = { { Variant::DayAgenda, false, "day agenda" },
        { Variant::DayAgenda, true, "day agenda with suspended" },
        { Variant::AlarmList, false, "alarm list" }, { Variant::StartupCheck, false, "start-up check" },
        { Variant::AdvanceNotice, false, "advance notice" } };
    qint64 judged = 0;
    qint64 selected = 0;
    for (const QDate &date : dates) {
        // Built once per date and shared by all five configurations.
        const test::RuleDate ruleDate(date, regional);
        for (const Config &c : configs) {
            std::vector<qint64> expected;
            // expected is gathered in the order of all, while got is sorted below before the
            // comparison.
            for (const Appointment &a : all) {
                if (test::occursIn(a, c.variant, ruleDate, c.showSuspended))
                    expected.push_back(a.codimp);
            }
            judged += qint64(all.size());
            const std::vector<Appointment> rows
                = readAgenda(fx.db, c.variant, date, regional, c.showSuspended);
            std::vector<qint64> got;
            for (const Appointment &a : rows)
                got.push_back(a.codimp);
            // Equal neighbours are allowed; only a row that sorts strictly before its predecessor
            // fails.
            for (size_t i = 1; i < rows.size(); ++i)
                QVERIFY2(!outOfOrder(rows[i], rows[i - 1]), "rows out of order");
            std::sort(got.begin(), got.end());
            if (got != expected) {
                const QStringList diff = test::keyDifference(expected, got);
                // Shows at most the first ten differing keys, with the configuration and date, to
                // keep the failure readable.
                QFAIL(qPrintable(QStringLiteral("%1 of %2: %3")
                                     .arg(QString::fromLatin1(c.name), date.toString(Qt::ISODate),
                                         diff.mid(0, 10).join(QStringLiteral(", ")))));
            }
            selected += qint64(got.size());
        }
    }
    // The generated data must actually exercise the rule, not only empty days.
    QVERIFY(selected > judged / 200);
    qInfo(
        "%lld appointment-date-variant cases over %zu dates (%lld selected)", judged, dates.size(), selected);
}
