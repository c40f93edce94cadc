/*
 * Builds the SQL that selects the appointments of one date from VNarc66 in four variants, runs it
 * through the engine's own statement API and turns each row into an Appointment. buildAgenda joins
 * its clauses in a fixed order: the select, the one-shot clause that opens the WHERE group, the
 * monthly, weekly and yearly clauses, the nag clause that closes the group (or the yearly clause
 * for the advance notice), then the suspended and done filters and the ordering. Every
 * date-derived value goes into the same seven named parameters. readAgenda and agendaHasRows build
 * and then run a statement; refreshDayAgenda combines the day read, the count text, the change
 * mark and the advance-notice scan.
 */
#include "agenda/AgendaQuery.h"
#include "store/PreparedRun.h"

#include <sqlite3.h>

#include <array>

namespace vellamora::agenda {

namespace {

// The clauses of each variant. Kind letters and fixed markers are literals (the partial
// indexes of the schema are chosen by them); every date-derived piece is a parameter:
// :datefull (the date), :day ("dd"), :weekday ("dddd"), :daymonth ("mm/dd") and the
// excluded markers of the month (:monthmarker), ISO week (:weekmarker) and ISO
// week-numbering year (:yearmarker).
const QString kSelect = QStringLiteral("SELECT * FROM VNarc66 ");

// One-shot rows match on their own date, or on any date from their start up to scadenza when
// flagscad is 'Y'. The alarm and advance-notice forms add fatto < date, so a row marked done on or
// after that date drops out. Each form leaves the outermost WHERE parenthesis open.
QString oneShotLine(Variant v)
{
    switch (v) {
    case Variant::DayAgenda:
    case Variant::StartupCheck:
        return QStringLiteral(
            "WHERE ( ( flag = 'O' and datefull = :datefull ) or ( flag = 'O' and datefull <= "
            ":datefull and scadenza >= :datefull and flagscad = 'Y'  ) ");
    case Variant::AlarmList:
        return QStringLiteral(
            "WHERE ( (flag = 'O' and fatto < :datefull and datefull = :datefull) or ( flag = "
            "'O' and datefull <= :datefull and scadenza >= :datefull and flagscad = 'Y'  and "
            "fatto < :datefull ) ");
    case Variant::AdvanceNotice:
        return QStringLiteral(
            "WHERE ( ( (flag = 'O' and fatto < :datefull and anticipa ='Y' and datefull = "
            ":datefull) or ( flag = 'O' and datefull <= :datefull and scadenza >= :datefull "
            "and flagscad = 'Y'  and fatto < :datefull and anticipa ='Y') ) ");
    }
    return {};
}

// The part of a recurring clause that narrows by done state and advance notice.
QString recurringLead(Variant v, QLatin1StringView kind)
{
    // Opens the parenthesis that kExpiryAllows closes; for the weekly alarm list the lead reads
    // "OR    (flag = 'W' and fatto < :datefull and ".
    QString lead = QStringLiteral("OR    (flag = '") + kind + QStringLiteral("' and ");
    // Only the day agenda also lists rows already done on or after the date.
    if (v != Variant::DayAgenda)
        lead += QStringLiteral("fatto < :datefull and ");
    if (v == Variant::AdvanceNotice)
        lead += QStringLiteral("anticipa ='Y' and ");
    return lead;
}

// Its last parenthesis closes the one opened by recurringLead, so each recurring clause is
// balanced on its own. A row passes when flagscad is 'N' or null, or when scadenza has not yet
// passed.
const QString kExpiryAllows
    = QStringLiteral(" and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )");

QString monthlyLine(Variant v)
{
    // On a monthly row, dayofweek holds the every-other marker. For 2024-03-15, :day is "15" and
    // :monthmarker is excludedMarker(3), so rows carrying that marker are skipped this month,
    // while rows with a null dayofweek match every month.
    return recurringLead(v, QLatin1StringView("M"))
        + QStringLiteral("dayofmonth = :day and (dayofweek <> :monthmarker or dayofweek is null) and "
                         "(datefull   <= :datefull)")
        + kExpiryAllows;
}

QString weeklyLine(Variant v)
{
    // On a weekly row, the marker sits in dayofmonth and is compared against the parity of the
    // week number from weekNumber, not against the month.
    return recurringLead(v, QLatin1StringView("W"))
        + QStringLiteral("dayofweek  = :weekday and (dayofmonth <> :weekmarker or dayofmonth is null) and "
                         "(datefull   <= :datefull)")
        + kExpiryAllows;
}

QString yearlyLine(Variant v)
{
    // The yearly parity comes from the week-numbering year: 2021-01-01 lies in week 53 of 2020, so
    // on that date :yearmarker is computed from 2020.
    const QString head = recurringLead(v, QLatin1StringView("Y"))
        + QStringLiteral("data       = :daymonth and (dayofweek <> :yearmarker or dayofweek is null)");
    // The advance notice announces a yearly appointment only from its start date on,
    // whatever its year-count flag, and closes the WHERE group here.
    if (v == Variant::AdvanceNotice)
        return head + QStringLiteral(" and (datefull   <= :datefull)") + kExpiryAllows + QStringLiteral(" )");
    // A row whose dayofmonth is the literal 'NO' matches even before its start date.
    return head + QStringLiteral(" and (datefull   <= :datefull or dayofmonth  = 'NO')") + kExpiryAllows;
}

// The nag-marker clause closes the WHERE group; the advance notice has none.
QString nagLine(Variant v)
{
    // Rows whose dayofweek is 'T' match every day from their start date on, whatever their kind.
    // The alarm and start-up forms leave out those done on or after the date.
    switch (v) {
    case Variant::DayAgenda:
        return QStringLiteral("OR    (dayofweek = 'T' and datefull <= :datefull) )");
    case Variant::AlarmList:
    case Variant::StartupCheck:
        return QStringLiteral("OR    (dayofweek = 'T' and fatto < :datefull and datefull <= :datefull) )");
    case Variant::AdvanceNotice:
        break;
    }
    return {};
}

// A column missing from the result (-1) and an SQL NULL both read as an empty string. The byte
// count gives the text its exact length.
QString textAt(sqlite3_stmt *stmt, int col)
{
    if (col < 0)
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
    if (!text)
        return {};
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, col));
}

// Dates are stored as ISO text; anything else reads as no date.
QDate dateAt(sqlite3_stmt *stmt, int col)
{
    // Only the first ten bytes count, so "2024-03-15 08:00" reads as 2024-03-15. A month or day
    // out of range, such as "2024-13-01", gives an invalid QDate.
    if (col < 0)
        return {};
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
    if (!t || sqlite3_column_bytes(stmt, col) < 10)
        return {};
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (int i : { 0, 1, 2, 3, 5, 6, 8, 9 }) {
        if (!digit(t[i]))
            return {};
    }
    if (t[4] != '-' || t[7] != '-')
        return {};
    const int y = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
    const int m = (t[5] - '0') * 10 + (t[6] - '0');
    const int d = (t[8] - '0') * 10 + (t[9] - '0');
    return QDate(y, m, d);
}

// Where each appointment column is in the result, -1 when absent.
struct ColumnMap
{
    // There is one slot per name of appointmentColumns, in that order; rowOf reads the slots by
    // position.
    std::array<int, 19> at {};

    explicit ColumnMap(sqlite3_stmt *stmt)
    {
        // Value-initialised slots would all be 0, which means column 0, so every slot is reset to
        // -1 before matching.
        at.fill(-1);
        const QStringList &names = appointmentColumns();
        const int count = sqlite3_column_count(stmt);
        for (int c = 0; c < count; ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
            // The match ignores case. If a name appears twice in the result, the later column
            // wins.
            for (qsizetype which = 0; which < names.size(); ++which) {
                if (names.at(which).compare(name, Qt::CaseInsensitive) == 0)
                    at[size_t(which)] = c;
            }
        }
    }
};

Appointment rowOf(sqlite3_stmt *stmt, const ColumnMap &map)
{
    const auto &c = map.at;
    Appointment a;
    // An absent integer or real column reads as 0.
    a.codimp = c[0] >= 0 ? sqlite3_column_int64(stmt, c[0]) : 0;
    a.id = textAt(stmt, c[1]);
    a.note = textAt(stmt, c[2]);
    a.dayofweek = textAt(stmt, c[3]);
    a.dayindex = c[4] >= 0 ? sqlite3_column_double(stmt, c[4]) : 0;
    a.dayofmonth = textAt(stmt, c[5]);
    a.datefull = dateAt(stmt, c[6]);
    a.data = textAt(stmt, c[7]);
    a.orario = textAt(stmt, c[8]);
    a.orario2 = textAt(stmt, c[9]);
    a.flag = textAt(stmt, c[10]);
    a.ricerca = textAt(stmt, c[11]);
    a.allegato = textAt(stmt, c[12]);
    a.fatto = dateAt(stmt, c[13]);
    a.flagfatto = textAt(stmt, c[14]);
    a.anticipa = textAt(stmt, c[15]);
    a.sospeso = textAt(stmt, c[16]);
    a.flagscad = textAt(stmt, c[17]);
    a.scadenza = dateAt(stmt, c[18]);
    return a;
}

} // namespace

AgendaStatement buildAgenda(Variant v, const QDate &date, const Regional &regional, bool showSuspended)
{
    // Computed once, because both the week marker and the year marker depend on it.
    const WeekNumber week = weekNumber(date);
    QStringList lines { kSelect, oneShotLine(v), monthlyLine(v), weeklyLine(v), yearlyLine(v) };
    if (v != Variant::AdvanceNotice)
        lines << nagLine(v);
    // Suspended rows are kept only by the day agenda, and only when showSuspended asks for them.
    if (v != Variant::DayAgenda || !showSuspended)
        lines << QStringLiteral("AND   (sospeso <> 'Y' or sospeso is null)");
    // The start-up check drops every row with flagfatto 'Y', whatever its done date.
    if (v == Variant::StartupCheck)
        lines << QStringLiteral("AND   (flagfatto <> 'Y' or flagfatto is null)");
    lines << QStringLiteral("ORDER BY orario,orario2,id");

    AgendaStatement s;
    s.sql = lines.join(QLatin1Char('\n'));
    // Every variant binds the same seven names, and every variant's text uses all seven.
    s.params = { { QStringLiteral(":datefull"), date }, { QStringLiteral(":day"), dayText(date) },
        { QStringLiteral(":weekday"), weekdayText(date, regional) },
        { QStringLiteral(":daymonth"), dayMonthText(date, regional) },
        { QStringLiteral(":monthmarker"), excludedMarker(date.month()) },
        { QStringLiteral(":weekmarker"), excludedMarker(week.week) },
        { QStringLiteral(":yearmarker"), excludedMarker(week.year) } };
    return s;
}

std::vector<Appointment> readAppointments(Database &db, const QString &sql, const SqlParams &params)
{
    PreparedRun statement(db, sql, params);
    // The column map is built once from the prepared statement before any step, so names are
    // matched once per query rather than once per row.
    const ColumnMap map(statement.get());
    std::vector<Appointment> rows;
    while (statement.step())
        rows.push_back(rowOf(statement.get(), map));
    return rows;
}

std::vector<Appointment> readAgenda(
    Database &db, Variant v, const QDate &date, const Regional &regional, bool showSuspended)
{
    const AgendaStatement s = buildAgenda(v, date, regional, showSuspended);
    return readAppointments(db, s.sql, s.params);
}

bool agendaHasRows(Database &db, Variant v, const QDate &date, const Regional &regional, bool showSuspended)
{
    const AgendaStatement s = buildAgenda(v, date, regional, showSuspended);
    PreparedRun statement(db, s.sql, s.params);
    // A single step tells whether the variant has any row.
    return statement.step();
}

int cleanupOneShot(Database &db, const QDate &today)
{
    // Housekeeping, not the user's change: a database that cannot be written (or is not
    // open) keeps its past rows, and the program reads on.
    if (db.isReadOnly() || !db.isOpen())
        return 0;
    // Only one-shot rows with the 'X' marker dated strictly before today are removed; today's rows
    // stay.
    return db.exec(
        QStringLiteral(
            "DELETE\nFROM VNarc66\nWHERE (flag = 'O' and dayofweek = 'X' and datefull < :datefull)"),
        { { QStringLiteral(":datefull"), today } });
}

std::optional<int> advanceNoticeScan(Database &db, const QDate &today, int days, const Regional &regional)
{
    // Counts down, so the first hit is the farthest day. With days = 3, it probes today+3, +2 and
    // +1; a hit at +2 returns 2. With days below 1 the loop never runs and the result is empty.
    for (int k = days; k >= 1; --k) {
        if (agendaHasRows(db, Variant::AdvanceNotice, today.addDays(k), regional))
            return k;
    }
    return std::nullopt;
}

DayAgendaResult refreshDayAgenda(
    Database &db, const DayAgendaRequest &request, const Regional &regional, ListChangeMark &mark)
{
    DayAgendaResult result;
    // This path returns no rows and runs no scan, and it leaves the change mark as it was.
    if (!db.isOpen()) {
        // A database that failed to open or read shows an empty day, without a message each time.
        result.countText = QStringLiteral("0   ");
        result.showsToday = request.shownDate == request.today;
        return result;
    }
    result.rows = readAgenda(db, Variant::DayAgenda, request.shownDate, regional, request.showSuspended);
    result.countText = QString::number(result.rows.size()) + QStringLiteral("   ");
    result.showsToday = request.shownDate == request.today;
    // The mark is cleared only after the shown date has been re-read.
    mark.clear();
    if (request.advanceNoticeDays > 0)
        result.advanceNoticeDay = advanceNoticeScan(db, request.today, request.advanceNoticeDays, regional);
    return result;
}

std::vector<Appointment> refreshAlarmList(Database &db, const QDate &today, const Regional &regional)
{
    return readAgenda(db, Variant::AlarmList, today, regional);
}

bool startupCheckHasRows(Database &db, const QDate &today, const Regional &regional)
{
    return agendaHasRows(db, Variant::StartupCheck, today, regional);
}

} // namespace vellamora::agenda
