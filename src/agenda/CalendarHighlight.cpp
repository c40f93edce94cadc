/*
 * Works out, for one month, which days hold appointments of each kind, and which season and zodiac
 * sign a date falls in. buildMonthHighlights writes one statement that binds the month as 31 rows
 * and tests each day with one EXISTS per kept kind, plus a nag column. readMonthHighlights runs
 * that statement and folds each result row into a four-letter string per day and a sorted list of
 * lit days, which isLit and kindsOf then read. highlightMode turns the two settings values into
 * the mode that picks the branches.
 */
#include "agenda/CalendarHighlight.h"

#include "store/PreparedRun.h"

#include <sqlite3.h>

#include <algorithm>

namespace vellamora::agenda {

namespace {

// Branches of the day agenda a mode keeps. The nag branch does not look at the kind.
struct Branches
{
    bool oneShot, yearly, monthly, weekly, nag;
};

// OnlyOneShot keeps the nag branch and the other "only" modes drop it; exclusions keep it unless
// they exclude one-shot appointments.
Branches branchesOf(HighlightMode mode)
{
    switch (mode) {
    case HighlightMode::All:
        return { true, true, true, true, true };
    case HighlightMode::OnlyOneShot:
        return { true, false, false, false, true };
    case HighlightMode::OnlyYearly:
        return { false, true, false, false, false };
    case HighlightMode::OnlyMonthly:
        return { false, false, true, false, false };
    case HighlightMode::OnlyWeekly:
        return { false, false, false, true, false };
    case HighlightMode::ExcludeOneShot:
        return { false, true, true, true, false };
    case HighlightMode::ExcludeYearly:
        return { true, false, true, true, true };
    case HighlightMode::ExcludeMonthly:
        return { true, true, false, true, true };
    // ExcludeWeekly leaves the switch and takes the return after it, like any value the switch
    // does not name.
    case HighlightMode::ExcludeWeekly:
        break;
    }
    return { true, true, true, false, true };
}

// Every month is bound as 31 rows; the days a month lacks are NULL and match nothing, so
// the text depends only on the mode and the suspended switch and stays prepared.
constexpr int kRows = 31;

// For example, ("pw", 7) gives ":pw7", the placeholder of piece pw in the seventh VALUES row.
QString rowParam(const char *piece, int day)
{
    return QLatin1Char(':') + QLatin1String(piece) + QString::number(day);
}

// In the order of the days CTE columns (d, dd, wd, md, pm, pw, py) and of the values bound per day
// in buildMonthHighlights.
const char *const kPieces[] = { "d", "dd", "wd", "md", "pm", "pw", "py" };

// One correlated test per branch; each names its kind letter as a literal, so the
// planner picks the branch's partial index.
QString exists(const QString &where, const QString &suspended)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM VNarc66 WHERE ") + where + suspended + QLatin1Char(')');
}

// A recurring row counts only while it has no expiry (flagscad 'N' or NULL) or its scadenza is not
// before the tested day.
const QString kExpiry = QStringLiteral(" AND (flagscad = 'N' OR flagscad IS NULL OR scadenza >= days.d)");

} // namespace

// An exclusion wins over a highlight: escludi 2 with evidenzia 3 gives ExcludeYearly. Any value
// outside 1..4, including 0, counts as unset.
HighlightMode highlightMode(int evidenzia, int escludi)
{
    static constexpr HighlightMode only[] = { HighlightMode::All, HighlightMode::OnlyOneShot,
        HighlightMode::OnlyYearly, HighlightMode::OnlyMonthly, HighlightMode::OnlyWeekly };
    static constexpr HighlightMode excluding[] = { HighlightMode::All, HighlightMode::ExcludeOneShot,
        HighlightMode::ExcludeYearly, HighlightMode::ExcludeMonthly, HighlightMode::ExcludeWeekly };
    if (escludi >= 1 && escludi <= 4)
        return excluding[escludi];
    if (evidenzia >= 1 && evidenzia <= 4)
        return only[evidenzia];
    return HighlightMode::All;
}

// Every mode declared at or after ExcludeOneShot counts as an exclusion, so this depends on the
// enum's order.
bool isExclusion(HighlightMode mode)
{
    return mode >= HighlightMode::ExcludeOneShot;
}

// Only the four "only" modes have a section of their own (0..3); All and every exclusion share 4.
int highlightSection(HighlightMode mode)
{
    switch (mode) {
    case HighlightMode::OnlyOneShot:
        return 0;
    case HighlightMode::OnlyYearly:
        return 1;
    case HighlightMode::OnlyMonthly:
        return 2;
    case HighlightMode::OnlyWeekly:
        return 3;
    default:
        break;
    }
    return 4;
}

// Valid only because readMonthHighlights sorts lit before returning it.
bool MonthHighlights::isLit(const QDate &date) const
{
    return std::binary_search(lit.begin(), lit.end(), date);
}

// "XXXX" for a date of another month, or when first is null; otherwise the day's string, with 'X'
// in every position whose kind is not lit.
QString MonthHighlights::kindsOf(const QDate &date) const
{
    if (!first.isValid() || date.year() != first.year() || date.month() != first.month()
        || size_t(date.day()) > kinds.size())
        return QStringLiteral("XXXX");
    return kinds[size_t(date.day() - 1)];
}

AgendaStatement buildMonthHighlights(
    HighlightMode mode, const QDate &anyDay, const Regional &regional, bool showSuspended)
{
    const Branches b = branchesOf(mode);
    // When suspended rows are hidden, every test, the nag one included, skips rows with sospeso
    // 'Y'. A NULL sospeso still counts.
    const QString suspended
        = showSuspended ? QString() : QStringLiteral(" AND (sospeso <> 'Y' OR sospeso IS NULL)");
    QStringList rows;
    for (int day = 1; day <= kRows; ++day) {
        QStringList params;
        for (const char *piece : kPieces)
            params << rowParam(piece, day);
        rows << QLatin1Char('(') + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // A one-shot appointment lights its own date, and also every day up to its scadenza when
    // flagscad is 'Y'.
    const QString oneShot = exists(QStringLiteral("flag = 'O' AND datefull = days.d"), suspended)
        + QStringLiteral(" OR ")
        + exists(
            QStringLiteral("flag = 'O' AND flagscad = 'Y' AND datefull <= days.d AND scadenza >= days.d"),
            suspended);
    const QString yearly
        = exists(QStringLiteral("flag = 'Y' AND data = days.md AND (dayofweek <> days.py OR "
                                "dayofweek IS NULL) AND (datefull <= days.d OR dayofmonth = 'NO')")
                + kExpiry,
            suspended);
    const QString monthly
        = exists(QStringLiteral("flag = 'M' AND dayofmonth = days.dd AND (dayofweek <> days.pm OR "
                                "dayofweek IS NULL) AND datefull <= days.d")
                + kExpiry,
            suspended);
    const QString weekly
        = exists(QStringLiteral("flag = 'W' AND dayofweek = days.wd AND (dayofmonth <> days.pw OR "
                                "dayofmonth IS NULL) AND datefull <= days.d")
                + kExpiry,
            suspended);
    // The nag rows of a day, by kind letter (only one-shot appointments carry the marker,
    // but the branch does not ask).
    const QString nag = QStringLiteral("(SELECT group_concat(DISTINCT ifnull(flag, '')) FROM VNarc66 "
                                       "WHERE dayofweek = 'T' AND datefull <= days.d")
        + suspended + QLatin1Char(')');
    // A dropped kind becomes the constant 0, and a dropped nag becomes NULL, so the result always
    // has six columns in the same order.
    const QString no = QStringLiteral("0");

    AgendaStatement s;
    // The WHERE drops the rows that are bound as NULL for days the month lacks.
    s.sql = QStringLiteral("WITH days(d, dd, wd, md, pm, pw, py) AS (VALUES ")
        + rows.join(QStringLiteral(", ")) + QStringLiteral(")\nSELECT d, ") + (b.oneShot ? oneShot : no)
        + QStringLiteral(",\n") + (b.yearly ? yearly : no) + QStringLiteral(",\n")
        + (b.monthly ? monthly : no) + QStringLiteral(",\n") + (b.weekly ? weekly : no)
        + QStringLiteral(",\n") + (b.nag ? nag : QStringLiteral("NULL"))
        + QStringLiteral("\nFROM days WHERE d IS NOT NULL");

    const QDate first(anyDay.year(), anyDay.month(), 1);
    for (int day = 1; day <= kRows; ++day) {
        // For example, February 2023 has 28 days, so all seven pieces of rows 29, 30 and 31 are
        // bound as NULL.
        if (day > first.daysInMonth()) {
            for (const char *piece : kPieces)
                s.params.push_back({ rowParam(piece, day), QVariant() });
            continue;
        }
        const QDate date(first.year(), first.month(), day);
        const WeekNumber week = weekNumber(date);
        const QVariant values[]
            = { date, dayText(date), weekdayText(date, regional), dayMonthText(date, regional),
                  excludedMarker(date.month()), excludedMarker(week.week), excludedMarker(week.year) };
        for (size_t i = 0; i < std::size(kPieces); ++i)
            s.params.push_back({ rowParam(kPieces[i], day), values[i] });
    }
    return s;
}

MonthHighlights readMonthHighlights(
    Database &db, HighlightMode mode, const QDate &anyDay, const Regional &regional, bool showSuspended)
{
    MonthHighlights h;
    h.first = QDate(anyDay.year(), anyDay.month(), 1);
    // Each day starts as "XXXX", so a day with no result row still has a kinds entry.
    h.kinds.assign(size_t(h.first.daysInMonth()), QStringLiteral("XXXX"));
    const AgendaStatement s = buildMonthHighlights(mode, anyDay, regional, showSuspended);
    PreparedRun run(db, s.sql, s.params);
    sqlite3_stmt *row = run.get();
    static const QString letters = QStringLiteral("OYMW");
    while (run.step()) {
        const QDate day = QDate::fromString(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, 0))), Qt::ISODate);
        // Skips a row whose date does not parse or falls in another month, so day.day() - 1 always
        // indexes kinds.
        if (!day.isValid() || day.month() != h.first.month())
            continue;
        QString &kinds = h.kinds[size_t(day.day() - 1)];
        bool lit = false;
        // Columns 1 to 4 set positions O, Y, M and W. For example, a day with a yearly match reads
        // "XYXX".
        for (int k = 0; k < 4; ++k) {
            if (sqlite3_column_int(row, k + 1)) {
                kinds[k] = letters[k];
                lit = true;
            }
        }
        // The nag column is a comma-separated list of distinct kind letters. Any non-NULL value
        // lights the day, even one that sets no letter.
        if (sqlite3_column_type(row, 5) != SQLITE_NULL) {
            lit = true;
            const QStringList flags
                = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, 5)))
                      .split(QLatin1Char(','));
            for (const QString &flag : flags) {
                // An empty flag (from ifnull) or a letter outside "OYMW" gives -1 and is ignored.
                const qsizetype k = flag.size() == 1 ? letters.indexOf(flag.at(0)) : -1;
                if (k >= 0)
                    kinds[k] = letters[k];
            }
        }
        if (lit)
            h.lit.push_back(day);
    }
    // Keeps lit ascending for the binary search in isLit.
    std::sort(h.lit.begin(), h.lit.end());
    return h;
}

// ---------------------------------------------------------------- zodiac and season

namespace {

struct SignRow
{
    const char *from; // "mmdd", inclusive
    const char *to;
    const char *name;
    const char *hint;
};

// The first row of each table is the one spanning the year end: anything the other rows
// do not hold.
const SignRow kSigns[] = {
    { "1222", "0120", "Capricorno", "dal 22 Dicembre al 20 Gennaio" },
    { "0321", "0420", "Ariete", "dal 21 Marzo al 20 Aprile" },
    { "0421", "0520", "Toro", "dal 21 Aprile al 20 Maggio" },
    { "0521", "0621", "Gemelli", "dal 21 Maggio al 21 Giugno" },
    { "0622", "0722", "Cancro", "dal 22 Giugno al 22 Luglio" },
    { "0723", "0823", "Leone", "dal 23 Luglio al 23 Agosto" },
    { "0824", "0922", "Vergine", "dal 24 Agosto al 22 Settembre" },
    { "0923", "1022", "Bilancia", "dal 23 Settembre al 22 Ottobre" },
    { "1023", "1122", "Scorpione", "dal 23 Ottobre al 22 Novembre" },
    { "1123", "1221", "Sagittario", "dal 23 Novembre al 21 Dicembre" },
    { "0121", "0219", "Acquario", "dal 21 Gennaio al 19 Febbraio" },
    { "0220", "0320", "Pesci", "dal 20 Febbraio al 20 Marzo" },
};

const SignRow kSeasons[] = {
    { "1222", "0320", "Inverno", "dal 22 Dicembre al 20 Marzo" },
    { "0321", "0620", "Primavera", "dal 21 Marzo al 20 Giugno" },
    { "0621", "0922", "Estate", "dal 21 Giugno al 22 Settembre" },
    { "0923", "1221", "Autunno", "dal 23 Settembre al 21 Dicembre" },
};

// Compares "MMdd" strings, which sort like the dates themselves. Row 0 is the default, and a later
// matching row replaces it. For example, 0105 matches no other row and stays Capricorno, while
// 0621 gives Estate.
template<size_t N> DateSign lookUp(const SignRow (&table)[N], const QDate &date)
{
    const QString mmdd = date.toString(QStringLiteral("MMdd"));
    const SignRow *found = &table[0];
    for (size_t i = 1; i < N; ++i) {
        if (mmdd >= QLatin1String(table[i].from) && mmdd <= QLatin1String(table[i].to))
            found = &table[i];
    }
    const QString name = QString::fromLatin1(found->name);
    // The pair is the name with a leading space, then the name, a carriage return and the row's
    // date range.
    return { QLatin1Char(' ') + name, name + QLatin1Char('\r') + QString::fromLatin1(found->hint) };
}

} // namespace

DateSign zodiacSign(const QDate &date)
{
    return lookUp(kSigns, date);
}

DateSign season(const QDate &date)
{
    return lookUp(kSeasons, date);
}

} // namespace vellamora::agenda
