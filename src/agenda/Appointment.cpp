/*
 * Shared helpers for the appointment record. They map kinds to stored letters, define the ordered
 * column list used by the query reader, convert QSqlQuery rows to Appointment and Appointment to
 * named values, compute week numbers and the every-other parity markers used by agenda queries,
 * count completed years, format time fields and the date texts bound as query parameters, and
 * resolve attachments. attachmentCandidates lists the paths that existingAttachment and
 * openAttachment try in order.
 */
#include "agenda/Appointment.h"

#include "common/DatePicture.h"
#include "common/Regional.h"
#include "platform/Shell.h"

#include <QtCore/QFileInfo>
#include <QtSql/QSqlRecord>

#include <algorithm>

namespace vellamora::agenda {

namespace {

// First day of the week (Monday, counted 1 = Sunday) and minimum days of week 1.
constexpr int kFirstDayOfWeek = 2;
// With Monday first and four days minimum, weekNumber gives ISO 8601 week numbers.
constexpr int kMinimumDaysInFirstWeek = 4;

QDate dateOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Any non-date value counts if its first ten characters are an ISO date; a null value gives an
    // invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

QString fileNamePart(const QString &text)
{
    // When neither separator is present, both searches return -1 and the whole text is kept.
    const qsizetype cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    return text.mid(cut + 1);
}

QString kindLetter(AppointmentKind kind)
{
    switch (kind) {
    case AppointmentKind::OneShot:
        return QStringLiteral("O");
    case AppointmentKind::Yearly:
        return QStringLiteral("Y");
    case AppointmentKind::Monthly:
        return QStringLiteral("M");
    case AppointmentKind::Weekly:
        return QStringLiteral("W");
    }
    return {};
}

std::optional<AppointmentKind> kindFromLetter(const QString &flag)
{
    if (flag == QLatin1String("O"))
        return AppointmentKind::OneShot;
    if (flag == QLatin1String("Y"))
        return AppointmentKind::Yearly;
    if (flag == QLatin1String("M"))
        return AppointmentKind::Monthly;
    if (flag == QLatin1String("W"))
        return AppointmentKind::Weekly;
    return std::nullopt;
}

// The order is fixed: ColumnMap in the query reader relies on these positions.
const QStringList &appointmentColumns()
{
    static const QStringList names = { QStringLiteral("codimp"), QStringLiteral("id"), QStringLiteral("note"),
        QStringLiteral("dayofweek"), QStringLiteral("dayindex"), QStringLiteral("dayofmonth"),
        QStringLiteral("datefull"), QStringLiteral("data"), QStringLiteral("orario"),
        QStringLiteral("orario2"), QStringLiteral("flag"), QStringLiteral("ricerca"),
        QStringLiteral("allegato"), QStringLiteral("fatto"), QStringLiteral("flagfatto"),
        QStringLiteral("anticipa"), QStringLiteral("sospeso"), QStringLiteral("flagscad"),
        QStringLiteral("scadenza") };
    return names;
}

Appointment appointmentFromQuery(const QSqlQuery &query)
{
    const QSqlRecord r = query.record();
    const auto text = [&](const char *name) { return r.value(QLatin1String(name)).toString(); };
    Appointment a;
    // A missing or null column converts to 0 or an empty string.
    a.codimp = r.value(QStringLiteral("codimp")).toLongLong();
    a.id = text("id");
    a.note = text("note");
    a.dayofweek = text("dayofweek");
    a.dayindex = r.value(QStringLiteral("dayindex")).toDouble();
    a.dayofmonth = text("dayofmonth");
    a.datefull = dateOf(r.value(QStringLiteral("datefull")));
    a.data = text("data");
    a.orario = text("orario");
    a.orario2 = text("orario2");
    a.flag = text("flag");
    a.ricerca = text("ricerca");
    a.allegato = text("allegato");
    a.fatto = dateOf(r.value(QStringLiteral("fatto")));
    a.flagfatto = text("flagfatto");
    a.anticipa = text("anticipa");
    a.sospeso = text("sospeso");
    a.flagscad = text("flagscad");
    a.scadenza = dateOf(r.value(QStringLiteral("scadenza")));
    return a;
}

SqlParams appointmentValues(const Appointment &a)
{
    // A dayindex of 0 is written as a typed null double rather than as 0. codimp is not among the
    // values.
    const QVariant index = a.dayindex == 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(a.dayindex);
    return { { QStringLiteral("id"), a.id }, { QStringLiteral("note"), a.note },
        { QStringLiteral("dayofweek"), a.dayofweek }, { QStringLiteral("dayindex"), index },
        { QStringLiteral("dayofmonth"), a.dayofmonth }, { QStringLiteral("datefull"), a.datefull },
        { QStringLiteral("data"), a.data }, { QStringLiteral("orario"), a.orario },
        { QStringLiteral("orario2"), a.orario2 }, { QStringLiteral("flag"), a.flag },
        { QStringLiteral("ricerca"), a.ricerca }, { QStringLiteral("allegato"), a.allegato },
        { QStringLiteral("fatto"), a.fatto }, { QStringLiteral("flagfatto"), a.flagfatto },
        { QStringLiteral("anticipa"), a.anticipa }, { QStringLiteral("sospeso"), a.sospeso },
        { QStringLiteral("flagscad"), a.flagscad }, { QStringLiteral("scadenza"), a.scadenza } };
}

WeekNumber weekNumber(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Qt counts Monday as 1 and Sunday as 7; %7+1 turns Sunday into 1 and Monday into 2.
    const int sundayBased = date.dayOfWeek() % 7 + 1; // 1 = Sunday ... 7 = Saturday
    const int sinceFirstDay = (sundayBased - kFirstDayOfWeek + 7) % 7;
    // The day of this week that decides which year the week belongs to (Thursday).
    const QDate decider = date.addDays(-sinceFirstDay + 7 - kMinimumDaysInFirstWeek);
    const QDate januaryFirst(decider.year(), 1, 1);
    return { int(januaryFirst.daysTo(decider) / 7 + 1), decider.year() };
}

QString excludedMarker(int period)
{
    // The opposite of parityMarker: for period 3, parityMarker gives marker::odd and the excluded
    // marker is marker::even.
    return period % 2 != 0 ? marker::even : marker::odd;
}

QString parityMarker(int period)
{
    return period % 2 != 0 ? marker::odd : marker::even;
}

int completedYears(const QDate &start, const QDate &end)
{
    if (start == end)
        return 0;
    // From 2000-05-10 to 2024-05-09 the year difference is 24. The anniversary has not yet come,
    // so the result is 23.
    int years = end.year() - start.year();
    if (end.month() < start.month() || (end.month() == start.month() && end.day() < start.day()))
        --years;
    return years;
}

QString capitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    // A leading surrogate pair is uppercased as one code point. The result is written back only
    // when it still needs a pair; otherwise the text is returned as it was.
    if (out.at(0).isHighSurrogate() && out.size() > 1) {
        const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(out.at(0), out.at(1)));
        if (QChar::requiresSurrogates(upper)) {
            out[0] = QChar::highSurrogate(upper);
            out[1] = QChar::lowSurrogate(upper);
        }
        return out;
    }
    out[0] = out.at(0).toUpper();
    return out;
}

QDate neverDoneDate(const QDate &shownDate)
{
    return shownDate.addDays(-kNeverDoneOffsetDays);
}

QString blankTime(QChar timeSeparator)
{
    return QStringLiteral("  ") + timeSeparator + QStringLiteral("  ");
}

bool isBlankTime(const QString &time)
{
    // A blank time is accepted with either ':' or '.' as its separator.
    return time.isEmpty() || time == QLatin1String("  :  ") || time == QLatin1String("  .  ");
}

QString timeForEditing(const QString &stored, QChar timeSeparator)
{
    if (stored.isEmpty())
        return blankTime(timeSeparator);
    // A stored "08:30" becomes "08.30" when the separator is '.'. An empty value gives the blank
    // time.
    return stored.left(2).leftJustified(2) + timeSeparator + stored.right(2).rightJustified(2);
}

QString weekdayText(const QDate &date, const Regional &regional)
{
    return formatDatePicture(date, QStringLiteral("dddd"), regional);
}

QString dayText(const QDate &date)
{
    // Always two digits (day 5 gives "05"), matching the monthly dayofmonth text compared against
    // :day.
    return QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString dayMonthText(const QDate &date, const Regional &regional)
{
    return formatDatePicture(date, QStringLiteral("mm/dd"), regional);
}

QString shotDateText(const Appointment &a, const QString &picture, const Regional &regional)
{
    return a.datefull.isValid() ? formatDatePicture(a.datefull, picture, regional) : QString();
}

QString yearDateText(const Appointment &a, const QString &picture, const Regional &regional)
{
    return shotDateText(a, picture, regional);
}

QStringList attachmentCandidates(const QString &programFolder, const QString &allegato)
{
    if (allegato.isEmpty())
        return {};
    const QString name = fileNamePart(allegato);
    // Texts written on other systems may use backslashes inside the sub-folder.
    const QString relative = QString(allegato).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The candidates are, in order: the text as written, then the relative path, then the bare
    // name, each under "allegati/" and "attaches/". programFolder is joined directly, so it must
    // end with a separator. For "docs\a.pdf", the second candidate is programFolder +
    // "allegati/docs/a.pdf".
    QStringList candidates { allegato };
    for (const QString &tail : { relative, name }) {
        for (const char *folder : { "allegati/", "attaches/" }) {
            const QString path = programFolder + QLatin1String(folder) + tail;
            if (!candidates.contains(path)) // a bare file name gives the same path twice
                candidates << path;
        }
    }
    return candidates;
}

std::optional<QString> existingAttachment(const QString &programFolder, const QString &allegato)
{
    for (const QString &path : attachmentCandidates(programFolder, allegato)) {
        if (QFileInfo::exists(path))
            return path;
    }
    return std::nullopt;
}

bool openAttachment(Shell &shell, const QString &programFolder, const QString &allegato)
{
    const QStringList candidates = attachmentCandidates(programFolder, allegato);
    // Stops at the first candidate the shell opens.
    return std::any_of(
        candidates.begin(), candidates.end(), [&](const QString &path) { return shell.open(path); });
}

} // namespace vellamora::agenda
