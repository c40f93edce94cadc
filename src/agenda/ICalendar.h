#pragma once
// Appointments written as iCalendar (RFC 5545) through libical: one VEVENT per appointment,
// its recurrence as a rule that gives exactly the dates the day agenda gives.
#include "agenda/Appointment.h"
#include "common/Regional.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <vector>

namespace vellamora::agenda {

// When an appointment occurs, as the day agenda reads its columns (suspension aside).
struct Recurrence
{
    enum class Freq { Never, Once, Span, Yearly, Monthly, Weekly };
    Freq freq = Freq::Never;
    QDate start; // Once: the date; Span: first day; recurring kinds: first date allowed
    QDate until; // Span: last day; recurring kinds: last date allowed, or invalid for none
    int month = 0; // Yearly: 1..12
    int day = 0; // Yearly, Monthly: 1..31
    int weekday = 0; // Weekly: 1 = Monday .. 7 = Sunday
    enum class Parity { Any, Odd, Even } parity = Parity::Any;

    bool occursOn(const QDate &date) const;
    // The first date on or after `from` and not after `last` on which it occurs, or an
    // invalid date.
    QDate firstOnOrAfter(const QDate &from, const QDate &last) const;
};

// Dates before this one are never written as occurrences of a recurring appointment (a
// yearly one without a starting year occurs "always").
inline const QDate kIcsFloor = QDate(1900, 1, 1);
// Where a rule alone cannot say the agenda's dates, the dates it adds or removes are
// listed up to this day.
inline const QDate kIcsHorizon = QDate(2100, 12, 31);

// The recurrence of an appointment's columns. A nag-marked appointment (every day from its
// date until done) gives only its own date: see `IcsExport::singleEvents`.
Recurrence recurrenceOf(const Appointment &a, const Regional &regional);
// True for appointments whose agenda no calendar rule expresses: written as one event.
bool writtenAsSingleEvent(const Appointment &a);

// The start and end times of an appointment text ("09:30", "09.30", " 9:30"): minutes
// from midnight, or -1 for the blank time or a text that is not a time.
int minutesOfTime(const QString &time);

// The rows that occur at least once from `from` through `to` (a nag-marked one occurs every
// day from its date), suspension aside.
std::vector<Appointment> appointmentsOccurringIn(
    std::vector<Appointment> rows, const QDate &from, const QDate &to, const Regional &regional);

struct IcsExportOptions
{
    QString uidSeed; // the working folder: the UID is built from it and `codimp`
    QByteArray zoneId; // IANA id of the local time zone; empty: the system's
    bool includeSuspended = false;
    QDateTime stamp; // DTSTAMP; invalid: now
};

struct IcsExport
{
    QByteArray text; // the whole file, UTF-8, CR LF, folded
    int written = 0; // events written
    int suspendedLeftOut = 0;
    std::vector<Appointment> singleEvents; // written as one event, listed to the user
    std::vector<Appointment> neverOccurring; // no date in the agenda: left out
};

IcsExport exportIcs(
    const std::vector<Appointment> &rows, const Regional &regional, const IcsExportOptions &options);
// The UID of an appointment: stable for the same working folder and key.
QString icsUid(qint64 codimp, const QString &uidSeed);
// The closing message of an export: how many were written and which were written as
// single events or left out.
QString icsExportMessage(const IcsExport &result, const QString &path);
// Writes the text to `path`, replacing the file only once it is complete.
bool writeIcsFile(const QString &path, const QByteArray &text);

// The local time zone's IANA id as libical knows it; empty when it does not (times are
// then written without a zone).
QByteArray localZoneId();

} // namespace vellamora::agenda
