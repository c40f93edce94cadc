#pragma once
// Appointments of every kind and option as the dialogs store them, drawn at random around
// a set of anchor dates (the same seed gives the same appointments).
#include "agenda/Appointment.h"
#include "common/Regional.h"

#include <QtCore/QRandomGenerator>

#include <vector>

namespace vellamora::test {

using agenda::dayMonthText;
using agenda::dayText;
using agenda::neverDoneDate;
using agenda::weekdayText;
namespace marker = agenda::marker;

class AppointmentGenerator
{
public:
    AppointmentGenerator(const std::vector<QDate> &anchors, const Regional &regional, quint32 seed = 20260311)
        : m_anchors(anchors), m_regional(regional), m_random(seed)
    {
    }

    Appointment next()
    {
        const int kindPick = pick(100);
        Appointment a;
        a.id = pickOf({ "Riunione", "Caffè", "Dentista", "Palestra", "Affitto", "Compleanno" })
            + QString::number(pick(3));
        a.orario = time();
        a.orario2 = time();
        a.anticipa = pickOf({ "Y", "N", "" });
        a.sospeso = pick(6) == 0 ? marker::yes : pickOf({ "N", "" });
        a.flagscad = pickOf({ "Y", "N", "N", "" });
        const QDate anchor = anchorDate();
        if (kindPick < 35) {
            a.flag = QStringLiteral("O");
            a.datefull = anchor.addDays(pick(7) - 3);
            const int option = pick(10);
            a.dayofweek = option == 0 ? marker::nag : option == 1 ? marker::autoDelete : QString();
            if (!a.dayofweek.isEmpty() && pick(4) != 0)
                a.flagscad = marker::no; // the dialogs make these options exclude expiry
        } else if (kindPick < 55) {
            a.flag = QStringLiteral("Y");
            a.datefull = yearsAway(anchor.addDays(pick(3) - 1), pick(11) - 5);
            a.data = dayMonthText(a.datefull, m_regional);
            a.dayofweek = pickOf({ "", "", "PA", "DI" });
            a.dayofmonth = pickOf({ "SI", "NO" });
            a.dayindex = pick(3) == 0 ? pick(500) + 1 : 0;
        } else if (kindPick < 77) {
            a.flag = QStringLiteral("M");
            a.datefull = anchor.addMonths(pick(30) - 24).addDays(pick(3) - 1);
            a.dayofmonth = dayText(a.datefull);
            if (pick(8) == 0) // a stored day that some months do not have
                a.dayofmonth = pickOf({ "29", "30", "31" });
            a.dayofweek = pickOf({ "", "", "PA", "DI" });
        } else {
            a.flag = QStringLiteral("W");
            a.datefull = anchor.addDays(7 * (pick(60) - 50) + pick(3) - 1);
            a.dayofweek = weekdayText(a.datefull, m_regional);
            a.dayindex = a.datefull.dayOfWeek() % 7 + 1;
            a.dayofmonth = pickOf({ "", "", "PA", "DI" });
        }
        // Expiry before, on or after the probed dates.
        a.scadenza = a.flag == QLatin1String("O") ? a.datefull.addDays(pick(9) - 1)
                                                  : anchorDate().addDays(pick(9) - 4);
        // Done: never, or on a date before, on or after a probed date; rarely no date at all.
        const int done = pick(20);
        if (done == 0) {
            a.fatto = QDate();
            a.flagfatto = marker::no;
        } else if (done < 9) {
            a.fatto = neverDoneDate(anchor);
            a.flagfatto = pick(10) == 0 ? marker::yes : marker::no;
        } else {
            a.fatto = anchorDate().addDays(pick(5) - 2);
            a.flagfatto = pick(10) == 0 ? marker::no : marker::yes;
        }
        return a;
    }

private:
    int pick(int n) { return int(m_random.bounded(n)); }
    QString pickOf(std::initializer_list<const char *> list)
    {
        return QString::fromUtf8(*(list.begin() + pick(int(list.size()))));
    }
    QDate anchorDate() { return m_anchors[size_t(pick(int(m_anchors.size())))]; }
    QString time()
    {
        switch (pick(6)) {
        case 0:
            return QStringLiteral("  :  ");
        case 1:
            return QStringLiteral("  .  ");
        default:
            return QStringLiteral("%1:%2")
                .arg(pick(24), 2, 10, QLatin1Char('0'))
                .arg(pick(4) * 15, 2, 10, QLatin1Char('0'));
        }
    }
    // The same day and month some years away; 29 February moves only between leap years.
    static QDate yearsAway(const QDate &d, int years)
    {
        if (d.month() == 2 && d.day() == 29)
            return QDate(d.year() + 4 * years, 2, 29);
        return QDate(d.year() + years, d.month(), d.day());
    }

    const std::vector<QDate> &m_anchors;
    const Regional &m_regional;
    QRandomGenerator m_random;
};

} // namespace vellamora::test
