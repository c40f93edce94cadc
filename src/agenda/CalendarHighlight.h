#pragma once
// The side calendar's highlights: which days of a month carry appointments, and of which
// kinds, under the two highlight lists of the agenda page ("Evidenzia" and "Escludi").
#include "agenda/AgendaQuery.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>
#include <vector>

namespace vellamora::agenda {

// The nine ways of lighting the calendar: everything, only one kind ("Evidenzia"), or all
// but one kind ("Escludi"). Nag appointments count as one-shot ones: they light up under
// "Tutti", "Giornalieri" and every exclusion but "Giornalieri".
enum class HighlightMode {
    All,
    OnlyOneShot,
    OnlyYearly,
    OnlyMonthly,
    OnlyWeekly,
    ExcludeOneShot,
    ExcludeYearly,
    ExcludeMonthly,
    ExcludeWeekly,
};

// The mode of the two lists' positions: "Evidenzia" 0 "Tutti", 1..4 a kind in the order
// Giornalieri, Annuali, Mensili, Settimanali; "Escludi" 0 "Nessuno", 1..4 the same kinds.
// An exclusion wins (the page keeps at most one list off its first item).
HighlightMode highlightMode(int evidenzia, int escludi);
// True for the exclusion modes (their pass runs on TimerEscludiNero).
bool isExclusion(HighlightMode mode);
// The section whose colour lights the days: the kind's own for "only one kind",
// the agenda's (4, Impegni) otherwise.
int highlightSection(HighlightMode mode);

// The highlights of one month. The kind string of a day has one position per kind in the
// order O, Y, M, W: the kind letter when that kind has an appointment on the day, else "X".
struct MonthHighlights
{
    QDate first; // the 1st of the month; invalid before any pass
    std::vector<QDate> lit; // sorted, no duplicates
    std::vector<QString> kinds; // one per day of the month

    bool isLit(const QDate &date) const;
    // "XXXX" for a day outside the month.
    QString kindsOf(const QDate &date) const;
};

// One statement for the whole month of `anyDay`: one row per day with the kinds it
// carries. The date pieces of each day (day, weekday and day-month texts, the excluded
// markers of month, ISO week and ISO week-numbering year) are bound values.
AgendaStatement buildMonthHighlights(
    HighlightMode mode, const QDate &anyDay, const Regional &regional, bool showSuspended);
// Runs it: the lit days and kind strings of the month. Done states are not looked at.
MonthHighlights readMonthHighlights(
    Database &db, HighlightMode mode, const QDate &anyDay, const Regional &regional, bool showSuspended);

// ---- date information of the side panel

struct DateSign
{
    QString label; // " Ariete"
    QString hint; // "Ariete\rdal 21 Marzo al 20 Aprile"
};
// The zodiac sign and the season of a date (day and month only).
DateSign zodiacSign(const QDate &date);
DateSign season(const QDate &date);

} // namespace vellamora::agenda
