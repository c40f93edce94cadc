#pragma once
// Events of an iCalendar file read through libical and turned into appointments: one of the
// four kinds when the event's rule is one, one-shot appointments over a chosen window
// otherwise. Importing the same file again updates what came from it (by UID); the last
// run can be undone.
#include "agenda/Appointment.h"
#include "common/Regional.h"
#include "store/Database.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

namespace vellamora::agenda {

// One event of the file and the appointments it becomes.
struct IcsPlannedEvent
{
    QString key; // UID; an override of one occurrence adds "#" and its RECURRENCE-ID
    std::vector<Appointment> rows;
    bool expanded = false; // its rule is none of the four kinds: one-shot appointments
};

struct IcsImportPlan
{
    QString error; // set when the file is refused as a whole: nothing is imported
    std::vector<IcsPlannedEvent> events;
    int byKind[4] = { 0, 0, 0, 0 }; // events that became one appointment, by AppointmentKind
    int expandedEvents = 0;
    int expandedRows = 0;
    QStringList skipped; // one line per event left out, with its reason
    QStringList notes; // events imported with a remark (a text cut, an expansion capped)
    int alreadyImported = 0; // keys that an earlier run imported: updated, not duplicated
    QDate from; // the expansion window
    QDate to;
};

struct IcsImportRequest
{
    QByteArray text;
    QDate from; // events whose rule is none of the four kinds give one-shot appointments
    QDate to; // on the dates of this window
    QDate today; // the never-done date of new appointments is taken from it
    QByteArray zoneId; // the local zone (IANA id); empty: the system's
};

// The default expansion window: from a year ago to two years ahead.
inline QDate defaultImportFrom(const QDate &today)
{
    return today.addYears(-1);
}
inline QDate defaultImportTo(const QDate &today)
{
    return today.addYears(2);
}

// Reads the file and decides what each event becomes; writes nothing.
IcsImportPlan planIcsImport(const IcsImportRequest &request, const Regional &regional);
// Counts the events an earlier import brought in (plan.alreadyImported).
void countAlreadyImported(Database &db, IcsImportPlan &plan);
// The report shown before writing.
QString icsImportReport(const IcsImportPlan &plan);

struct IcsImportResult
{
    int inserted = 0;
    int updated = 0;
    int removed = 0; // appointments of an earlier import that the file no longer gives
    bool stopped = false;
};

// Writes the plan in batched transactions. `progress(done, total)` may stop the run by
// returning false: what is written stays (and can be undone). An engine error undoes
// everything the run wrote and is raised as StoreError.
IcsImportResult applyIcsImport(
    Database &db, const IcsImportPlan &plan, const std::function<bool(int done, int total)> &progress = {});

// Whether there is an import to undo, and undoing it: the appointments it added are
// removed, the ones it changed or removed come back as they were. Returns the
// appointments put back or removed.
bool canUndoIcsImport(Database &db);
int undoIcsImport(Database &db);

} // namespace vellamora::agenda
