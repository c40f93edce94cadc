/*
 * Checks the iCalendar export from three sides. expansionMatchesAgenda expands the exported file
 * with test::expandIcs over many years and requires each day's occurrences to match the agenda
 * query on the same appointments. fileForm checks the exact text of a small export: line endings,
 * folding, escaping, zone, rules, alarm and UIDs. closingMessage checks the counts and the summary
 * written after an export. exportOptions fixes the zone, UID seed and stamp, so repeated runs
 * produce the same text.
 */
#include "tests.h"

#include "AgendaFixture.h"
#include "AppointmentGenerator.h"
#include "IcsExpansion.h"
#include "agenda/AgendaQuery.h"
#include "agenda/ICalendar.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>

#include <algorithm>

using namespace vellamora;
using namespace vellamora::agenda;

namespace {

const QByteArray kZone = "Europe/Rome";
const QString kSeed = QStringLiteral("/home/anna/Vellamora/");

// Every export here uses the same seed, so UIDs can be recomputed with icsUid(key, kSeed) to find
// events.
IcsExportOptions exportOptions(const QByteArray &zone = kZone)
{
    IcsExportOptions o;
    o.uidSeed = kSeed;
    o.zoneId = zone;
    o.stamp = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    return o;
}

// Appointments of every kind and option on the dates where a rule is easy to get wrong:
// a year's turn (ISO years and week 53), 29 February, month ends without a 31st.
std::vector<Appointment> systematicTable(const Regional &regional)
{
    std::vector<Appointment> out;
    const QStringList parities = { QString(), marker::even, marker::odd };
    // Four start/end pairs used in turn: both blank, a plain range, dot-separated times that cross
    // midnight, and a single-digit hour with a leading space.
    const QStringList times[] = { { QStringLiteral("  :  "), QStringLiteral("  :  ") },
        { QStringLiteral("09:30"), QStringLiteral("10:45") },
        { QStringLiteral("23.15"), QStringLiteral("00.30") },
        { QStringLiteral(" 7:05"), QStringLiteral("  :  ") } };
    // One counter shared by the timed lambda and the loops below; it picks the time pair, the
    // start year shift, the monthly start month and which appointments get an expiry.
    int n = 0;
    const auto timed = [&](Appointment a) {
        const QStringList &t = times[n++ % 4];
        test::withTimes(a, t[0], t[1]);
        return a;
    };
    // 15 dates: six before a year's turn, five after it, three around a leap day and one mid-year
    // date.
    std::vector<QDate> yearDays;
    for (int d = 26; d <= 31; ++d)
        yearDays.push_back(QDate(2003, 12, d));
    for (int d = 1; d <= 5; ++d)
        yearDays.push_back(QDate(2004, 1, d));
    yearDays.insert(
        yearDays.end(), { QDate(2004, 2, 28), QDate(2004, 2, 29), QDate(2004, 3, 1), QDate(2005, 6, 15) });
    for (const QDate &d : yearDays) {
        for (const QString &parity : parities) {
            // 15 dates times three parities times year count on or off gives 90 yearly
            // appointments.
            for (const QString &count : { marker::yearCountOn, marker::yearCountOff }) {
                Appointment a = timed(
                    test::yearly(QStringLiteral("Annuale"), d.addYears(n % 3 == 0 ? 8 : 0), regional));
                a.data = dayMonthText(d, regional);
                a.dayofweek = parity;
                a.dayofmonth = count;
                out.push_back(a);
            }
        }
    }
    for (int day : { 1, 15, 28, 29, 30, 31 }) {
        for (const QString &parity : parities) {
            Appointment a
                = timed(test::monthly(QStringLiteral("Mensile"), QDate(2001, 1 + n % 12, std::min(day, 28))));
            a.dayofmonth = dayText(QDate(2001, 1, day));
            a.dayofweek = parity;
            out.push_back(a);
        }
    }
    for (int i = 0; i < 7; ++i) {
        for (const QString &parity : parities) {
            // 7 weekdays times 3 parities times 3 start weeks gives 63 weekly appointments, with
            // starts at year ends.
            for (const QDate &start : { QDate(2000, 1, 3), QDate(2020, 12, 28), QDate(2026, 12, 28) }) {
                Appointment a
                    = timed(test::weekly(QStringLiteral("Settimanale"), start.addDays(i), regional));
                a.dayofmonth = parity;
                out.push_back(a);
            }
        }
    }
    // Expiry: recurring kinds ending on a date that is and one that is not an occurrence.
    for (const Appointment &base : std::vector<Appointment>(out)) {
        if (n++ % 5 != 0)
            continue;
        Appointment a = base;
        a.flagscad = marker::yes;
        // Expiry dates fall between 2040 and 2069, with the day kept at 28 or below so every month
        // is valid.
        a.scadenza = QDate(2040 + n % 30, 1 + n % 12, 1 + n % 28);
        out.push_back(a);
    }
    Appointment once = timed(test::oneShot(QStringLiteral("Visita"), QDate(2012, 5, 3)));
    out.push_back(once);
    Appointment span = timed(test::oneShot(QStringLiteral("Fiera"), QDate(2012, 5, 3)));
    span.flagscad = marker::yes;
    // A one-shot with an expiry four days later, spanning several days.
    span.scadenza = QDate(2012, 5, 7);
    out.push_back(span);
    Appointment nag = timed(test::oneShot(QStringLiteral("Tormento"), QDate(2030, 1, 1)));
    nag.dayofweek = marker::nag;
    out.push_back(nag);
    Appointment autoDelete = timed(test::oneShot(QStringLiteral("Via dopo"), QDate(2031, 2, 2)));
    autoDelete.dayofweek = marker::autoDelete;
    out.push_back(autoDelete);
    // Texts that must be escaped and folded.
    Appointment text
        = test::oneShot(QStringLiteral("Cena; con Luca, Anna e \"Bea\"\\ àèìòù €"), QDate(2015, 8, 15));
    // A note longer than 75 octets with accented letters and an emoji, so folding has to break
    // between multi-byte characters.
    text.note
        = QStringLiteral("Prima riga\nseconda riga con una frase lunga che supera settantacinque ottetti: "
                         "città perché già più è così 😀 fine");
    out.push_back(text);
    return out;
}

// Anchor dates spread over the span, with every year's turn among them.
std::vector<QDate> spreadAnchors()
{
    std::vector<QDate> out;
    // Every third year from 2000 to 2098, 34 years, each with four anchors: 136 dates including
    // each year's turn.
    for (int y = 2000; y <= 2100; y += 3) {
        out.push_back(QDate(y, 12, 30));
        out.push_back(QDate(y + 1, 1, 2));
        out.push_back(QDate(y, 2, 28));
        out.push_back(QDate(y, 7, 10));
    }
    return out;
}

} // namespace

void TestICalendarExport::expansionMatchesAgenda_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("Europe/Rome, 2000-2100") << kZone << QDate(2000, 1, 1) << QDate(2100, 12, 31);
    // Another zone's summer time; UTC times ("Z"); a zone libical does not know: floating times.
    QTest::newRow("America/New_York")
        << QByteArray("America/New_York") << QDate(2018, 1, 1) << QDate(2029, 12, 31);
    QTest::newRow("UTC") << QByteArray("UTC") << QDate(2018, 1, 1) << QDate(2029, 12, 31);
    // This zone is not known to the reader, so times are written as floating local times.
    QTest::newRow("unknown zone") << QByteArray("Mars/Olympus") << QDate(2018, 1, 1) << QDate(2029, 12, 31);
}

void TestICalendarExport::expansionMatchesAgenda()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const Regional regional = Regional::italian();
    test::AgendaDatabase fx;
    std::vector<Appointment> all = systematicTable(regional);
    const std::vector<QDate> anchors = spreadAnchors();
    // A fixed seed keeps the generated appointments the same on every run.
    test::AppointmentGenerator generator(anchors, regional, 20261213);
    for (int i = 0; i < 700; ++i)
        all.push_back(generator.next());
    fx.addAll(all);

    const IcsExport exported = exportIcs(all, regional, exportOptions(zone));
    // A VTIMEZONE block is expected only for a real zone other than UTC.
    QCOMPARE(exported.text.contains("BEGIN:VTIMEZONE"), zone != "UTC" && zone != "Mars/Olympus");
    const QHash<QString, test::ExpandedEvent> events = test::expandIcs(exported.text, from, to, zone);
    // Each written appointment must expand to exactly one event with a distinct UID.
    QCOMPARE(events.size(), exported.written);

    // Occurrences by date from the file; the appointments written as one event are
    // checked on their own: exactly their date.
    QHash<qint64, const test::ExpandedEvent *> byKey;
    for (const Appointment &a : all) {
        const auto it = events.constFind(icsUid(a.codimp, kSeed));
        if (it != events.constEnd())
            byKey.insert(a.codimp, &it.value());
    }
    std::vector<qint64> single;
    // Appointments exported as a single event are checked for exactly their own date, then left
    // out of the day-by-day comparison.
    for (const Appointment &a : exported.singleEvents) {
        single.push_back(a.codimp);
        const test::ExpandedEvent *e = byKey.value(a.codimp);
        QVERIFY(e);
        if (a.datefull >= from && a.datefull <= to)
            QCOMPARE(e->dates, std::vector<QDate> { a.datefull });
    }
    std::sort(single.begin(), single.end());
    const qint64 days = from.daysTo(to) + 1;
    // One bucket of keys per day from `from`; expanded dates lie within the requested span, so the
    // index stays in range.
    std::vector<std::vector<qint64>> fromFile(size_t(days), std::vector<qint64> {});
    for (auto it = byKey.constBegin(); it != byKey.constEnd(); ++it) {
        if (std::binary_search(single.begin(), single.end(), it.key()))
            continue;
        for (const QDate &d : it.value()->dates)
            fromFile[size_t(from.daysTo(d))].push_back(it.key());
    }
    qint64 cases = 0;
    qint64 occurrences = 0;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        std::vector<qint64> expected;
        // The agenda's answer for the day, minus the single-event appointments, is the reference
        // for the file's expansion.
        for (const Appointment &a : readAgenda(fx.db, Variant::DayAgenda, d, regional)) {
            if (!std::binary_search(single.begin(), single.end(), a.codimp))
                expected.push_back(a.codimp);
        }
        std::vector<qint64> &got = fromFile[size_t(from.daysTo(d))];
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        if (got != expected) {
            const QStringList diff = test::keyDifference(expected, got);
            // The event of the first difference, to see what was written.
            const qint64 key = diff.first().section(QLatin1Char(' '), 1).toLongLong();
            const QByteArray uid = icsUid(key, kSeed).toUtf8();
            const qsizetype at = exported.text.indexOf(uid);
            const qsizetype begin = exported.text.lastIndexOf("BEGIN:VEVENT", at);
            qWarning(
                "%s", exported.text.mid(begin, exported.text.indexOf("END:VEVENT", at) - begin).constData());
            QFAIL(qPrintable(
                d.toString(Qt::ISODate) + QStringLiteral(": ") + diff.mid(0, 10).join(QStringLiteral(", "))));
        }
        cases += qint64(all.size());
        occurrences += qint64(got.size());
    }
    // The data must average more than three compared occurrences per day, so the comparison is not
    // passing on near-empty days.
    QVERIFY(occurrences > days * 3);
    qInfo(
        "%lld appointment-date cases over %lld dates, %lld occurrences, %zu appointments (%d written, %zu as "
        "single events, %zu never in the agenda, %d suspended left out)",
        cases, days, occurrences, all.size(), exported.written, exported.singleEvents.size(),
        exported.neverOccurring.size(), exported.suspendedLeftOut);
}

namespace {

// The content lines of a text: folded lines joined again.
QStringList unfolded(const QByteArray &text)
{
    // Removing CR LF followed by a space undoes folding, e.g. "SUMMARY:ab\r\n cd" becomes
    // "SUMMARY:abcd"; stray CRs are then stripped from each line.
    QByteArray joined = text;
    joined.replace("\r\n ", "");
    QStringList lines;
    for (const QByteArray &line : joined.split('\n'))
        lines << QString::fromUtf8(line).remove(QLatin1Char('\r'));
    return lines;
}

} // namespace

void TestICalendarExport::fileForm()
{
    const Regional regional = Regional::italian();
    Appointment weekly = test::weekly(QStringLiteral("Corso; di nuoto, base"), QDate(2025, 3, 10), regional);
    // The end uses a dot, "10.45", and must still be written as 104500.
    test::withTimes(weekly, QStringLiteral("09:30"), QStringLiteral("10.45"));
    weekly.codimp = 7;
    weekly.flagscad = marker::yes;
    weekly.scadenza = QDate(2025, 6, 30);
    Appointment allDay = test::oneShot(QStringLiteral("Ferie"), QDate(2025, 8, 11));
    allDay.codimp = 8;
    allDay.note
        = QStringLiteral("Riga uno\nriga due: ") + QString(40, QChar(0x00E8)) + QStringLiteral(" 😀 fine");
    const IcsExport exported = exportIcs({ weekly, allDay }, regional, exportOptions());
    const QByteArray &text = exported.text;

    // CR LF everywhere, no physical line over 75 octets, none cut inside a character.
    QVERIFY(text.endsWith("END:VCALENDAR\r\n"));
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        QVERIFY2(line.endsWith('\r'), line.constData());
        // The limit excludes the trailing CR.
        QVERIFY2(line.size() - 1 <= 75, line.constData());
        // A line cut inside a UTF-8 character would decode with replacement characters and not
        // re-encode to the same bytes.
        QVERIFY2(QString::fromUtf8(line).toUtf8() == line, line.constData());
    }
    const QStringList lines = unfolded(text);
    const auto has = [&](const QString &line) { return lines.contains(line); };
    QVERIFY(has(QStringLiteral("BEGIN:VTIMEZONE")));
    QVERIFY(has(QStringLiteral("TZID:Europe/Rome")));
    QVERIFY(has(QStringLiteral("UID:") + icsUid(7, kSeed)));
    // Semicolons and commas in text values are escaped with a backslash.
    QVERIFY(has(QStringLiteral("SUMMARY:Corso\\; di nuoto\\, base")));
    QVERIFY(has(QStringLiteral("DTSTART;TZID=Europe/Rome:20250310T093000")));
    QVERIFY(has(QStringLiteral("DTEND;TZID=Europe/Rome:20250310T104500")));
    // The expiry's last moment in UTC: 23:59:59 in Rome under summer time.
    QVERIFY(has(QStringLiteral("RRULE:FREQ=WEEKLY;UNTIL=20250630T215959Z;BYDAY=MO")));
    QVERIFY(has(QStringLiteral("DTSTART;VALUE=DATE:20250811")));
    // An all-day event's end is the day after, since the end date is exclusive.
    QVERIFY(has(QStringLiteral("DTEND;VALUE=DATE:20250812")));
    QCOMPARE(lines.count(QStringLiteral("BEGIN:VALARM")), 1); // the timed one rings, the all-day one does not
    QVERIFY(has(QStringLiteral("ACTION:DISPLAY")));
    QVERIFY(has(QStringLiteral("TRIGGER:PT0S")));

    // A reader gets the texts back exactly.
    const QHash<QString, test::ExpandedEvent> events
        = test::expandIcs(text, QDate(2025, 1, 1), QDate(2025, 12, 31), kZone);
    QCOMPARE(events.value(icsUid(7, kSeed)).summary, weekly.id);
    // Mondays from the start to the expiry Monday 16 weeks later: 17 occurrences.
    QCOMPARE(events.value(icsUid(7, kSeed)).dates.size(), size_t(17));
    QCOMPARE(events.value(icsUid(8, kSeed)).dates, std::vector<QDate> { allDay.datefull });
    QVERIFY(QString::fromUtf8(text)
                .remove(QStringLiteral("\r\n "))
                .contains(QStringLiteral("DESCRIPTION:Riga uno\\nriga due: ") + QString(40, QChar(0x00E8))));

    // The same appointment from the same folder keeps its UID; another folder's does not clash.
    QCOMPARE(icsUid(7, kSeed), icsUid(7, kSeed + QStringLiteral("./")));
    QVERIFY(icsUid(7, kSeed) != icsUid(7, QStringLiteral("/home/bea/Vellamora/")));
    QVERIFY(icsUid(7, kSeed) != icsUid(70, kSeed));
}

void TestICalendarExport::closingMessage()
{
    const Regional regional = Regional::italian();
    Appointment nag = test::oneShot(QStringLiteral("Pagare la multa"), QDate(2025, 5, 2));
    nag.dayofweek = marker::nag;
    Appointment suspended = test::weekly(QStringLiteral("Pilates"), QDate(2025, 5, 5), regional);
    suspended.sospeso = marker::yes;
    Appointment never = test::monthly(QStringLiteral("Mai"), QDate(2025, 1, 1));
    // A monthly appointment that never occurs is still reported in the message.
    never.dayofmonth = QStringLiteral("7"); // a day text the agenda never matches
    Appointment plain = test::oneShot(QStringLiteral("Dentista"), QDate(2025, 5, 6));
    IcsExport exported = exportIcs({ nag, suspended, never, plain }, regional, exportOptions());
    // Of four appointments two are written and the suspended one is counted separately.
    QCOMPARE(exported.written, 2);
    QCOMPARE(exported.suspendedLeftOut, 1);
    const QString message = icsExportMessage(exported, QStringLiteral("/tmp/agenda.ics"));
    QVERIFY2(
        message.startsWith(QStringLiteral("Esportati 2 impegni in \"agenda.ics\".")), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("- Pagare la multa (2 maggio 2025)")));
    QVERIFY(message.contains(QStringLiteral("- Mai")));
    QVERIFY(message.contains(QStringLiteral("1 impegno sospeso non esportato.")));

    IcsExportOptions withSuspended = exportOptions();
    withSuspended.includeSuspended = true;
    // With includeSuspended set, the suspended appointment is written and the message uses the
    // singular form.
    exported = exportIcs({ suspended }, regional, withSuspended);
    QCOMPARE(exported.written, 1);
    QCOMPARE(icsExportMessage(exported, QStringLiteral("a.ics")),
        QStringLiteral("Esportato 1 impegno in \"a.ics\"."));
}
