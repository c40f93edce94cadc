/*
 * Tests the iCalendar importer by feeding it calendar text built in memory. planIcsImport turns a
 * request into a plan of appointment rows. icsImportReport and the describe helpers make that plan
 * readable. applyIcsImport writes the plan to a fresh agenda database, undoIcsImport takes it
 * back, and the tests read the stored rows again. Each test builds its own database fixture, so no
 * state is shared between rows. The cases cover time zones, each recurrence kind, rules that get
 * expanded, refused or skipped input, an export and import round trip, re-import with undo, and
 * rollback on an engine error.
 */
#include "tests.h"

#include "AgendaFixture.h"
#include "AppointmentGenerator.h"
#include "agenda/AgendaQuery.h"
#include "agenda/ICalendar.h"
#include "agenda/ICalendarImport.h"
#include "store/Schema.h"

#include <QtCore/QTimeZone>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <algorithm>

using namespace vellamora;
using namespace vellamora::agenda;

namespace {

// Local zone of every request: imported times are shown as Rome wall-clock time, so 08:30Z in
// March (UTC+1) becomes 09:30 and 09:00 New York time in July (UTC−4, Rome UTC+2) becomes 15:00.
const QByteArray kZone = "Europe/Rome";

// Builds a request over a two-year window, 2025-01-01 to 2026-12-31, with a fixed "today". Tests
// that need another window overwrite from and to afterwards.
IcsImportRequest request(const QByteArray &text)
{
    IcsImportRequest r;
    r.text = text;
    r.from = QDate(2025, 1, 1);
    r.to = QDate(2026, 12, 31);
    r.today = QDate(2025, 6, 1);
    r.zoneId = kZone;
    return r;
}

// A calendar of the given events; lines joined with CR LF.
QByteArray calendar(const QStringList &lines)
{
    // Wraps the events in the VCALENDAR header and footer and adds a final CR LF, so the last END
    // line is terminated like every other line.
    return (QStringList { "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Prova//IT" } + lines
               + QStringList { "END:VCALENDAR" })
               .join(QStringLiteral("\r\n"))
               .toUtf8()
        + "\r\n";
}

QStringList vevent(const QString &uid, const QStringList &lines)
{
    // Each event gets its UID and a fixed DTSTAMP. Two calls with the same uid produce a master
    // event and its override, as the RECURRENCE-ID case needs.
    return QStringList { "BEGIN:VEVENT", "UID:" + uid, "DTSTAMP:20250101T000000Z" } + lines
        + QStringList { "END:VEVENT" };
}

// One line per appointment: kind, date, times, the kind's columns, expiry, description.
QString describe(const Appointment &a)
{
    // The expiry column shows the scadenza date only when flagscad is marker::yes, otherwise "-".
    // This is how the expected strings tell a bounded recurrence from an endless one.
    return QStringLiteral("%1 %2 %3-%4 [%5|%6|%7] %8 %9")
        .arg(a.flag, a.datefull.toString(Qt::ISODate), a.orario, a.orario2, a.dayofweek, a.dayofmonth, a.data,
            a.flagscad == marker::yes ? a.scadenza.toString(Qt::ISODate) : QStringLiteral("-"), a.id);
}

// Flattens the rows of every planned event in plan order. An expanded event contributes several
// rows in a row.
QStringList describePlan(const IcsImportPlan &plan)
{
    QStringList out;
    for (const IcsPlannedEvent &e : plan.events) {
        for (const Appointment &a : e.rows)
            out << describe(a);
    }
    return out;
}

// New York zone shipped inside the file: daylight time from the second Sunday of March, standard
// time from the first Sunday of November.
const QStringList kNewYork = { "BEGIN:VTIMEZONE", "TZID:America/New_York", "BEGIN:DAYLIGHT",
    "TZOFFSETFROM:-0500", "TZOFFSETTO:-0400", "TZNAME:EDT", "DTSTART:19700308T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU", "END:DAYLIGHT", "BEGIN:STANDARD", "TZOFFSETFROM:-0400",
    "TZOFFSETTO:-0500", "TZNAME:EST", "DTSTART:19701101T020000", "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU",
    "END:STANDARD", "END:VTIMEZONE" };

// A time zone under a name of its own, with its rules in the file (as some desktop
// calendars write them).
const QStringList kWindowsZone
    = { "BEGIN:VTIMEZONE", "TZID:W. Europe Standard Time", "BEGIN:STANDARD", "DTSTART:16011028T030000",
          "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10", "TZOFFSETFROM:+0200", "TZOFFSETTO:+0100", "END:STANDARD",
          "BEGIN:DAYLIGHT", "DTSTART:16010325T020000", "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3",
          "TZOFFSETFROM:+0100", "TZOFFSETTO:+0200", "END:DAYLIGHT", "END:VTIMEZONE" };

} // namespace

// Each row holds a calendar text, the rows it must plan in describe() form, and one substring the
// report must contain.
void TestICalendarImport::fixtures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("report"); // a line the report must hold

    // 08:30Z and 09:30Z in March land at 09:30–10:30 local, with no expiry.
    QTest::newRow("UTC times (web calendar)")
        << calendar(
               vevent("a@web", { "DTSTART:20250310T083000Z", "DTEND:20250310T093000Z", "SUMMARY:Dentista" }))
        << QStringList { "O 2025-03-10 09:30-10:30 [||] - Dentista" } << "impegni giornalieri: 1";
    // Times without Z or TZID are taken as local and kept unchanged. The expected title starts
    // upper case although the SUMMARY does not.
    QTest::newRow("floating times") << calendar(
        vevent("b", { "DTSTART:20250310T083000", "DTEND:20250310T090000", "SUMMARY:caffè" }))
                                    << QStringList { "O 2025-03-10 08:30-09:00 [||] - Caffè" }
                                    << "impegni giornalieri: 1";
    // The TZID is resolved through the VTIMEZONE given in the file.
    QTest::newRow("TZID with its VTIMEZONE, converted to local time")
        << calendar(kNewYork
               + vevent("c",
                   { "DTSTART;TZID=America/New_York:20250704T090000",
                       "DTEND;TZID=America/New_York:20250704T100000", "SUMMARY:Call con New York" }))
        << QStringList { "O 2025-07-04 15:00-16:00 [||] - Call con New York" } << "impegni giornalieri: 1";
    // UNTIL is 07:30Z on 30 June, which is 09:30 local, the same moment as that Monday's start. So
    // the last occurrence is kept, and 2025-06-30 becomes the expiry.
    QTest::newRow("desktop calendar zone name, weekly until")
        << calendar(kWindowsZone
               + vevent("d",
                   { "DTSTART;TZID=W. Europe Standard Time:20250310T093000",
                       "DTEND;TZID=W. Europe Standard Time:20250310T104500",
                       "RRULE:FREQ=WEEKLY;UNTIL=20250630T073000Z;BYDAY=MO", "SUMMARY:Corso di nuoto" }))
        << QStringList { "W 2025-03-10 09:30-10:45 [lunedì||] 2025-06-30 Corso di nuoto" }
        << "impegni settimanali: 1";
    // DTEND of an all-day event is exclusive. 15→16 August is a single day (no expiry), while
    // 11→16 August gives expiry 2025-08-15. Both rows have blank times.
    QTest::newRow("all-day, one day and several")
        << calendar(vevent("e1",
                        { "DTSTART;VALUE=DATE:20250815", "DTEND;VALUE=DATE:20250816", "SUMMARY:Ferragosto" })
               + vevent(
                   "e2", { "DTSTART;VALUE=DATE:20250811", "DTEND;VALUE=DATE:20250816", "SUMMARY:Ferie" }))
        << QStringList { "O 2025-08-15   :  -  :   [||] - Ferragosto",
               "O 2025-08-11   :  -  :   [||] 2025-08-15 Ferie" }
        << "impegni giornalieri: 2";
    // Three months from 15 January: the 15th of January, February and March, so the expiry is
    // 2025-03-15.
    QTest::newRow("monthly with COUNT") << calendar(vevent("f",
        { "DTSTART;VALUE=DATE:20250115", "RRULE:FREQ=MONTHLY;BYMONTHDAY=15;COUNT=3",
            "SUMMARY:Affitto" })) << QStringList { "M 2025-01-15   :  -  :   [|15|] 2025-03-15 Affitto" }
                                        << "impegni mensili: 1";
    // A start in 1990, outside the window, still gives one yearly row dated at its start.
    QTest::newRow("yearly birthday")
        << calendar(vevent("g",
               { "DTSTART;VALUE=DATE:19900520", "DTEND;VALUE=DATE:19900521", "RRULE:FREQ=YEARLY",
                   "SUMMARY:Compleanno di Anna" }))
        << QStringList { "Y 1990-05-20   :  -  :   [|SI|05/20] - Compleanno di Anna" }
        << "impegni annuali: 1";
    // Three rules with native kinds: every second month becomes M, a daily rule with UNTIL becomes
    // a one-shot row with expiry 2025-07-05, and odd ISO weeks on Tuesdays become W.
    QTest::newRow("every other month, every day with an end, odd ISO weeks")
        << calendar(vevent("h1",
                        { "DTSTART:20250210T180000", "RRULE:FREQ=MONTHLY;INTERVAL=2", "SUMMARY:Bolletta" })
               + vevent("h2",
                   { "DTSTART;VALUE=DATE:20250701", "RRULE:FREQ=DAILY;UNTIL=20250705", "SUMMARY:Fiera" })
               + vevent("h3",
                   { "DTSTART:20250114T200000",
                       "RRULE:FREQ=YEARLY;BYWEEKNO=1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31,33,35,37,39,41,"
                       "43,45,47,49,51,53;BYDAY=TU",
                       "SUMMARY:Coro" }))
        << QStringList { "M 2025-02-10 18:00-  :   [PA|10|] - Bolletta",
               "O 2025-07-01   :  -  :   [||] 2025-07-05 Fiera",
               "W 2025-01-14 20:00-  :   [martedì|DI|] - Coro" }
        << "impegni mensili: 1";
    // Weekly COUNT=4 from 3 March gives 3, 10, 17 and 24 March. With 17 excluded, no single weekly
    // row fits, so the three left become one-shot rows.
    QTest::newRow("EXDATE: expanded into one-shot appointments")
        << calendar(vevent("i",
               { "DTSTART;TZID=Europe/Rome:20250303T170000", "DTEND;TZID=Europe/Rome:20250303T180000",
                   "RRULE:FREQ=WEEKLY;COUNT=4", "EXDATE;TZID=Europe/Rome:20250317T170000",
                   "SUMMARY:Tennis" }))
        << QStringList { "O 2025-03-03 17:00-18:00 [||] - Tennis", "O 2025-03-10 17:00-18:00 [||] - Tennis",
               "O 2025-03-24 17:00-18:00 [||] - Tennis" }
        << "espansi in impegni giornalieri: 1 (3 impegni";
    // Weekly COUNT=3 gives 4, 11 and 18 March. The override with RECURRENCE-ID 11 March replaces
    // that date with 12 March at 11:30 under its own title, planned after the master's rows.
    QTest::newRow("RECURRENCE-ID: one occurrence moved")
        << calendar(
               vevent("j", { "DTSTART:20250304T100000", "RRULE:FREQ=WEEKLY;COUNT=3", "SUMMARY:Riunione" })
               + vevent("j",
                   { "RECURRENCE-ID:20250311T100000", "DTSTART:20250312T113000",
                       "SUMMARY:Riunione spostata" }))
        << QStringList { "O 2025-03-04 10:00-  :   [||] - Riunione",
               "O 2025-03-18 10:00-  :   [||] - Riunione",
               "O 2025-03-12 11:30-  :   [||] - Riunione spostata" }
        << "impegni giornalieri: 1";
    // From 22 December, every two weeks three times crosses the year: 22 December, 5 January and
    // 19 January. These are planned as one-shot rows.
    QTest::newRow("every other week (not ISO parity), with COUNT")
        << calendar(vevent("k",
               { "DTSTART;VALUE=DATE:20251222", "RRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=3", "SUMMARY:Pulizie" }))
        << QStringList { "O 2025-12-22   :  -  :   [||] - Pulizie", "O 2026-01-05   :  -  :   [||] - Pulizie",
               "O 2026-01-19   :  -  :   [||] - Pulizie" }
        << "espansi in impegni giornalieri: 1 (3 impegni";
    // The SUMMARY is folded: the CR LF and the leading space of the next line are dropped, joining
    // "— " and "città". "\," and "\;" are unescaped. The alarm's own DESCRIPTION must not replace
    // the event's data. 07:00Z in April is 09:00 local.
    QTest::newRow("VALARM, folded lines, escaped texts") << QByteArray(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:l\r\nDTSTART:20250402T070000Z\r\n"
        "SUMMARY:Riunione\\, sala 3\\; piano 2 \xE2\x80\x94 \r\n citt\xC3\xA0\r\n"
        "DESCRIPTION:Portare:\\nil verbale\\nle chiavi\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Promemoria\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n")
                                                         << QStringList { QString::fromUtf8(
                                                                "O 2025-04-02 09:00-  :   [||] - Riunione, "
                                                                "sala 3; piano 2 \xE2\x80\x94 citt\xC3\xA0") }
                                                         << "impegni giornalieri: 1";
}

// Besides planning, each fixture must apply without skips and store exactly the planned rows.
void TestICalendarImport::fixtures()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QFETCH(QString, report);
    const IcsImportPlan plan = planIcsImport(request(text), Regional::italian());
    QCOMPARE(plan.error, QString());
    QCOMPARE(plan.skipped, QStringList());
    QCOMPARE(describePlan(plan), expected);
    QVERIFY2(icsImportReport(plan).contains(report), qPrintable(icsImportReport(plan)));

    // What is written is what was planned.
    test::AgendaDatabase fx;
    // Every planned row must be inserted. Reading back ordered by codimp must give the plan's
    // order.
    const IcsImportResult result = applyIcsImport(fx.db, plan);
    QCOMPARE(result.inserted, expected.size());
    QStringList stored;
    for (const Appointment &a :
        readAppointments(fx.db, QStringLiteral("SELECT * FROM VNarc66 ORDER BY codimp")))
        stored << describe(a);
    QCOMPARE(stored, expected);
}

// A title longer than the id column keeps only its first 255 characters as id. The note keeps the
// whole title, a blank line, then the description.
void TestICalendarImport::notesKeepLongTexts()
{
    const QString longTitle = QStringLiteral("Lungo ") + QString(300, QLatin1Char('x'));
    const IcsImportPlan plan = planIcsImport(
        request(calendar(
            vevent("m", { "DTSTART:20250402T090000", "SUMMARY:" + longTitle, "DESCRIPTION:Dettagli" }))),
        Regional::italian());
    QCOMPARE(plan.events.size(), size_t(1));
    const Appointment &a = plan.events.front().rows.front();
    QCOMPARE(a.id, longTitle.left(255));
    QCOMPARE(a.note, longTitle + QStringLiteral("\n\nDettagli"));
}

// Refused files write nothing. For a file with a bad event, the report names that event and the
// good event is still written.
void TestICalendarImport::badInput_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("says"); // the refusal, or a line of the report
    QTest::addColumn<int>("rows"); // appointments written

    const QStringList good = vevent("ok", { "DTSTART:20250402T090000", "SUMMARY:Buono" });
    QTest::newRow("not iCalendar") << QByteArray("Nome;Cognome\r\nAnna;Rossi\r\n")
                                   << "non è in formato iCalendar" << 0;
    QTest::newRow("empty file") << QByteArray() << "non è in formato iCalendar" << 0;
    // Cutting the last 40 bytes loses the closing lines, so the whole file is refused as
    // incomplete and no row is written.
    const QByteArray whole = calendar(good + vevent("b", { "DTSTART:20250403T090000", "SUMMARY:Secondo" }));
    QTest::newRow("truncated") << whole.left(whole.size() - 40) << "incompleto" << 0;
    QTest::newRow("no events") << calendar({}) << "non contiene eventi" << 0;
    // The event without a start is skipped, and the good one is counted in rows.
    QTest::newRow("event without DTSTART") << calendar(good + vevent("n", { "SUMMARY:Senza data" }))
                                           << "\"Senza data\": senza data d'inizio (DTSTART)" << 1;
    QTest::newRow("unknown time zone")
        << calendar(good + vevent("z", { "DTSTART;TZID=Mars/Olympus:20250402T090000", "SUMMARY:Su Marte" }))
        << "\"Su Marte\": fuso orario sconosciuto (Mars/Olympus)" << 1;
    // An endless rule of no kind: one-shot appointments over the window only (730 days).
    QTest::newRow("endless rule") << calendar(vevent(
        "e", { "DTSTART:19700101T090000", "RRULE:FREQ=DAILY;INTERVAL=1;BYHOUR=9", "SUMMARY:Ogni giorno" }))
                                  << "espansi in impegni giornalieri: 1 (730 impegni" << 730;
    // Its rows value is not checked: badInput handles this tag with a range check and returns
    // early.
    QTest::newRow("a rule every second, forever")
        << calendar(vevent("s", { "DTSTART:20250101T000000", "RRULE:FREQ=SECONDLY", "SUMMARY:Ogni secondo" }))
        << "ricorrenze calcolate fino a un limite" << 3;
    // February never has a 30th, so the rule yields no date within the request window.
    QTest::newRow("a rule with no date at all") << calendar(good
        + vevent(
            "v", { "DTSTART:20250101T090000", "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", "SUMMARY:Mai" }))
                                                << "\"Mai\": nessuna data tra il 01/01/2025 e il 31/12/2026"
                                                << 1;
    QTest::newRow("cancelled") << calendar(
        good + vevent("c", { "DTSTART:20250402T090000", "STATUS:CANCELLED", "SUMMARY:Annullato" }))
                               << "\"Annullato\": annullato" << 1;
    // The description is cut to 1 MB, which badInput checks as 1 048 576 characters in the stored
    // note.
    QTest::newRow("10 MB description") << calendar(vevent("big",
        { "DTSTART:20250402T090000", "SUMMARY:Enorme",
            "DESCRIPTION:" + QString(10 * 1024 * 1024, QLatin1Char('a')) }))
                                       << "\"Enorme\": note troppo lunghe, tenuto il primo MB" << 1;
}

// Checks the report text first. It applies only plans without a file-level error, then counts the
// stored rows.
void TestICalendarImport::badInput()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, says);
    QFETCH(int, rows);
    const IcsImportPlan plan = planIcsImport(request(text), Regional::italian());
    // On failure it prints at most 2000 characters of the report, because some reports list
    // hundreds of expanded rows.
    QVERIFY2(icsImportReport(plan).contains(says), qPrintable(icsImportReport(plan).left(2000)));
    test::AgendaDatabase fx;
    if (plan.error.isEmpty())
        applyIcsImport(fx.db, plan);
    const QString count = QStringLiteral("SELECT count(*) FROM VNarc66");
    if (QByteArray(QTest::currentDataTag()) == "a rule every second, forever") {
        // Bounded: whatever it reached is at most one appointment a day.
        QVERIFY(fx.db.scalar(count).toInt() >= 1);
        QVERIFY(fx.db.scalar(count).toInt() <= 730);
        return;
    }
    QCOMPARE(fx.db.scalar(count).toInt(), rows);
    // Only this row has a note long enough to check its stored length.
    if (QByteArray(QTest::currentDataTag()) == "10 MB description")
        QCOMPARE(fx.db.scalar(QStringLiteral("SELECT length(note) FROM VNarc66")).toInt(), 1024 * 1024);
}

// Export, then import into an empty database: the same agenda on every date of ten years.
void TestICalendarImport::roundTrip()
{
    // Ten years of agenda: 600 generated appointments around 40 anchor dates, with seed 77 so
    // every run builds the same set.
    const Regional regional = Regional::italian();
    test::AgendaDatabase source;
    std::vector<QDate> anchors;
    for (int y = 2025; y <= 2034; ++y)
        anchors.insert(anchors.end(), { QDate(y, 1, 1), QDate(y, 2, 28), QDate(y, 6, 30), QDate(y, 12, 29) });
    test::AppointmentGenerator generator(anchors, regional, 77);
    std::vector<Appointment> all;
    for (int i = 0; i < 600; ++i)
        all.push_back(generator.next());
    source.addAll(all);

    IcsExportOptions options;
    options.uidSeed = QStringLiteral("/tmp/lavoro");
    options.zoneId = kZone;
    const IcsExport exported = exportIcs(all, regional, options);
    // The import window is widened to the ten years compared below.
    IcsImportRequest r = request(exported.text);
    r.from = QDate(2025, 1, 1);
    r.to = QDate(2034, 12, 31);
    const IcsImportPlan plan = planIcsImport(r, regional);
    QCOMPARE(plan.error, QString());
    QCOMPARE(plan.skipped, QStringList());
    QCOMPARE(plan.expandedEvents, 0); // every appointment comes back as its kind
    // One planned event for each exported event, so nothing was merged or dropped.
    QCOMPARE(int(plan.events.size()), exported.written);
    test::AgendaDatabase target;
    applyIcsImport(target.db, plan);

    // Codes of appointments exported as single events. Their rows in the source count only on the
    // day of their own datefull.
    QSet<qint64> single;
    for (const Appointment &a : exported.singleEvents)
        single.insert(a.codimp);
    // What the agenda shows of a row: start, end (none when equal to the start), description.
    const auto shown = [](const Appointment &a) {
        // With no start time (negative minutes), the end is not read. An end equal to the start
        // counts as none, so both ways of writing a point in time compare equal.
        const int start = minutesOfTime(a.orario);
        int end = start < 0 ? -1 : minutesOfTime(a.orario2);
        if (end == start)
            end = -1;
        return QStringLiteral("%1 %2 %3").arg(start).arg(end).arg(a.id);
    };
    int compared = 0;
    // 2025-01-01 to 2034-12-31 is 3652 days. Sorting makes the comparison independent of row order
    // within a day.
    for (QDate d(2025, 1, 1); d <= QDate(2034, 12, 31); d = d.addDays(1)) {
        QStringList before;
        for (const Appointment &a : readAgenda(source.db, Variant::DayAgenda, d, regional)) {
            if (!single.contains(a.codimp) || a.datefull == d)
                before << shown(a);
        }
        QStringList after;
        for (const Appointment &a : readAgenda(target.db, Variant::DayAgenda, d, regional))
            after << shown(a);
        before.sort();
        after.sort();
        if (before != after)
            QFAIL(
                qPrintable(d.toString(Qt::ISODate) + QStringLiteral(": ") + before.join(QStringLiteral(" / "))
                    + QStringLiteral(" <> ") + after.join(QStringLiteral(" / "))));
        compared += int(before.size());
    }
    // More than 3650 shown rows in all, so the comparison was not passed by empty days.
    QVERIFY(compared > 3650);
}

// A second import of the same file updates what the first brought in; the undo puts back
// what the last run changed.
void TestICalendarImport::reimportAndUndo()
{
    const Regional regional = Regional::italian();
    // Three UIDs: an endless weekly rule (one W row), every third week four times (four one-shot
    // rows), and a single event. That is six rows per import.
    const auto file = [](const QString &title) {
        return calendar(vevent("w", { "DTSTART:20250303T170000", "RRULE:FREQ=WEEKLY", "SUMMARY:" + title })
            + vevent("x",
                { "DTSTART:20250303T170000", "RRULE:FREQ=WEEKLY;INTERVAL=3;COUNT=4",
                    "SUMMARY:" + title + " ogni tre" })
            + vevent("o", { "DTSTART:20250305T090000", "SUMMARY:Una volta" }));
    };
    test::AgendaDatabase fx;
    // A row of the user's own that must survive both imports and the undo.
    Appointment mine = test::oneShot(QStringLiteral("Mio"), QDate(2025, 3, 3));
    fx.add(mine);
    const QString all = QStringLiteral("SELECT * FROM VNarc66 ORDER BY codimp");

    IcsImportPlan first = planIcsImport(request(file(QStringLiteral("Tennis"))), regional);
    // Nothing was imported before, so no UID of the file is linked to a row yet.
    countAlreadyImported(fx.db, first);
    QCOMPARE(first.alreadyImported, 0);
    IcsImportResult result = applyIcsImport(fx.db, first);
    QCOMPARE(result.inserted, 1 + 4 + 1);
    // The user marks the weekly one done.
    fx.db.exec(QStringLiteral("UPDATE VNarc66 SET fatto = '2025-03-10', flagfatto = 'Y' WHERE flag = 'W'"));
    // Snapshot taken after the done mark, so the undo below is checked against it.
    const std::vector<Appointment> afterFirst = readAppointments(fx.db, all);

    // Same UIDs, new titles: all three are found as already imported.
    IcsImportPlan second = planIcsImport(request(file(QStringLiteral("Calcetto"))), regional);
    countAlreadyImported(fx.db, second);
    QCOMPARE(second.alreadyImported, 3);
    QVERIFY(
        icsImportReport(second).contains(QStringLiteral("già importati in precedenza, da aggiornare: 3")));
    result = applyIcsImport(fx.db, second);
    // Re-importing replaces the four expanded rows instead of matching them one by one. So 2
    // updates, 4 removals and 4 inserts, and the total stays at 1 + 6.
    QCOMPARE(result.updated, 2); // the weekly one and the single one, in place
    QCOMPARE(result.removed, 4); // the expanded ones are replaced
    QCOMPARE(result.inserted, 4);
    const std::vector<Appointment> afterSecond = readAppointments(fx.db, all);
    QCOMPARE(afterSecond.size(), afterFirst.size()); // nothing duplicated
    const auto weekly = std::find_if(afterSecond.begin(), afterSecond.end(),
        [](const Appointment &a) { return a.flag == QLatin1String("W"); });
    QCOMPARE(weekly->id, QStringLiteral("Calcetto"));
    QCOMPARE(weekly->flagfatto, marker::yes); // the done mark stays: its date did not move
    // Updated in place, it keeps its key. Index 1 follows "Mio", which was added before the first
    // import.
    QCOMPARE(weekly->codimp, afterFirst[1].codimp);

    QVERIFY(canUndoIcsImport(fx.db));
    // The undo reports 2 + 4 + 4 = 10 changes and restores afterFirst exactly, keys included. Only
    // the last run can be undone: afterwards canUndoIcsImport is false.
    QCOMPARE(undoIcsImport(fx.db), 2 + 4 + 4);
    std::vector<Appointment> undone = readAppointments(fx.db, all);
    QCOMPARE(undone, afterFirst); // keys included: the removed ones come back as they were
    QVERIFY(!canUndoIcsImport(fx.db));
    // The links came back too: a third import updates the first import's rows.
    IcsImportPlan third = planIcsImport(request(file(QStringLiteral("Tennis"))), regional);
    countAlreadyImported(fx.db, third);
    QCOMPARE(third.alreadyImported, 3);
}

// An engine error half-way takes back the batches already written; a stop keeps them.
void TestICalendarImport::allOrNothing()
{
    QStringList lines;
    // 1200 one-day events, with number 1100 titled "Boom" so the trigger fires late in the write.
    for (int i = 0; i < 1200; ++i)
        lines += vevent(QStringLiteral("n%1").arg(i),
            { QStringLiteral("DTSTART:20250402T090000"),
                QStringLiteral("SUMMARY:") + (i == 1100 ? "Boom" : "Evento") });
    const IcsImportPlan plan = planIcsImport(request(calendar(lines)), Regional::italian());
    QCOMPARE(plan.events.size(), size_t(1200));
    test::AgendaDatabase fx;
    fx.add(test::oneShot(QStringLiteral("Mio"), QDate(2025, 3, 3)));
    // A write the engine refuses half-way (a trigger: one statement with its own ";").
    QSqlQuery trigger(fx.db.connection());
    QVERIFY(trigger.exec(QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON VNarc66 WHEN NEW.id = 'Boom' "
                                        "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END")));
    // The engine's message must reach the StoreError unchanged.
    try {
        applyIcsImport(fx.db, plan);
        QFAIL("no error");
    } catch (const StoreError &e) {
        QVERIFY2(e.text().contains(QStringLiteral("disco pieno")), qPrintable(e.text()));
    }
    // Only "Mio" is left, and the link table VNics80 is empty: the rows before the failing event
    // were taken back along with their links.
    QCOMPARE(fx.db.scalar(QStringLiteral("SELECT count(*) FROM VNarc66")).toInt(), 1);
    QCOMPARE(fx.db.scalar(QStringLiteral("SELECT count(*) FROM VNics80")).toInt(), 0);

    fx.db.exec(QStringLiteral("DROP TRIGGER boom"));
    int calls = 0;
    try {
        // The callback asks to stop once half (600) is done. The test expects 1000 rows kept, not
        // 600.
        const IcsImportResult stopped = applyIcsImport(fx.db, plan, [&](int done, int total) {
            ++calls;
            return done < total / 2;
        });
        QVERIFY(stopped.stopped);
        QCOMPARE(stopped.inserted, 1000);
        QCOMPARE(fx.db.scalar(QStringLiteral("SELECT count(*) FROM VNarc66")).toInt(), 1001);
        // A stopped run can still be undone, and the undo removes exactly the rows it kept.
        QCOMPARE(undoIcsImport(fx.db), 1000);
        QCOMPARE(fx.db.scalar(QStringLiteral("SELECT count(*) FROM VNarc66")).toInt(), 1);
    } catch (const StoreError &e) {
        QFAIL(qPrintable(e.text()));
    }
}

// An existing database gets the import's own tables; the documented ones keep their columns.
void TestICalendarImport::tablesOfTheirOwn()
{
    test::AgendaDatabase fx;
    const QStringList before = fx.db.columns(QStringLiteral("VNarc66"));
    // The second call must add nothing and fail on nothing, since the tables already exist.
    schema::ensureCalendarImportTables(fx.db);
    schema::ensureCalendarImportTables(fx.db); // twice: nothing more
    QVERIFY(fx.db.tableExists(QStringLiteral("VNics80")));
    QVERIFY(fx.db.tableExists(QStringLiteral("VNicsund80")));
    // The importer's tables are separate, so VNarc66 keeps the columns it had before.
    QCOMPARE(fx.db.columns(QStringLiteral("VNarc66")), before);
}
