/*
 * Toggles an appointment's done mark for the shown date: toggledDone picks the new fatto and
 * flagfatto pair, and writeDoneState stores it, through requireOneRow, on the VNarc66 row with
 * that codimp.
 */
#include "agenda/DoneState.h"

#include "agenda/AppointmentList.h"

namespace vellamora::agenda {

DoneState toggledDone(const Appointment &a, const QDate &shownDate)
{
    if (a.isMarkedDone() && a.isDoneOn(shownDate))
        return { neverDoneDate(shownDate), marker::no };
    return { shownDate, marker::yes };
}

void writeDoneState(Database &db, qint64 key, const DoneState &state)
{
    requireOneRow(db.exec(
        QStringLiteral("UPDATE VNarc66\nSET fatto = :fatto,\nflagfatto = :flagfatto\nWHERE codimp = :codimp"),
        { { QStringLiteral(":fatto"), state.fatto }, { QStringLiteral(":flagfatto"), state.flagfatto },
            { QStringLiteral(":codimp"), key } }));
}

} // namespace vellamora::agenda
