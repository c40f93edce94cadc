#pragma once
// The archive of one-shot appointments ("Deposito"): the table VNshot80, with the columns
// of VNarc66, into which the one-shot appointments of a period move and from which they
// come back. Archived rows take part in no list, agenda or alarm.
#include <QtCore/QDate>

namespace vellamora {
class Database;
}

namespace vellamora::agenda {

struct ArchiveCounts
{
    int inUse = 0; // one-shot appointments in VNarc66
    int archived = 0; // rows of VNshot80
    int total() const { return inUse + archived; }
};

ArchiveCounts archiveCounts(Database &db);

// The date of the oldest one-shot appointment in use; null when there is none.
QDate oldestOneShot(Database &db);

// The whole days from the earlier to the later of two dates, both included.
struct Period
{
    QDate from;
    QDate to;
    static Period between(const QDate &a, const QDate &b)
    {
        return a <= b ? Period { a, b } : Period { b, a };
    }
};

// Each move runs as one transaction: afterwards every moved row is in exactly one of the
// two tables, also when the engine fails half-way (then nothing has moved and the error
// is raised). A row keeps its codimp; a row whose codimp the other table already uses is
// given a new one there. Each returns the number of rows moved.
// "Deposita": the one-shot appointments of the period into the archive.
int depositPeriod(Database &db, const Period &period);
// "Preleva": the archived appointments of the period back into use.
int withdrawPeriod(Database &db, const Period &period);
// "Preleva tutti": every archived appointment back into use.
int withdrawAll(Database &db);

} // namespace vellamora::agenda
