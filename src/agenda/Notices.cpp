/*
 * Builds the title, text, height and timeout of the agenda's notice pop-ups, and picks the file
 * for the alarm sound. Each appointment row comes from noticeLine, which the daily summary and the
 * advance notice both append. Those two notices start at a height of 80 and add 16 for each row
 * they list. The carriage return that ends each row keeps the rows on separate lines.
 */
#include "agenda/Notices.h"
#include "agenda/Appointment.h"
#include "common/DatePicture.h"
#include "platform/SoundPlayer.h"

#include <QtCore/QFileInfo>

namespace vellamora::agenda::notice {

namespace {

const QString kIndent(14, QLatin1Char(' '));
const QChar kLineEnd = QLatin1Char('\r');

// Long text is cut so the result is exactly `longest` characters with the "..." included. For a
// 70-character line and a limit of 61, this keeps 58 characters and adds "...". Text of exactly
// `longest` characters is kept whole.
QString cut(const QString &text, int longest)
{
    return text.size() > longest ? text.left(longest - 3) + QStringLiteral("...") : text;
}

// A time as the notice lines show it: the dotted blank time reads "__.__".
QString noticeTime(const QString &time)
{
    return time == QLatin1String("  .  ") ? QStringLiteral("__.__") : time;
}

// Covers an empty time and the blank colon-masked time "  :  ". The dotted blank that noticeTime
// rewrites is not treated as missing here.
bool noTime(const QString &time)
{
    return time.isEmpty() || time == QLatin1String("  :  ");
}

QString longDate(const QDate &date, const Regional &regional)
{
    return formatDatePicture(date, QStringLiteral("dddd d mmmm yyyy"), regional);
}

} // namespace

// There are three cases. With no start time, the row reads "senza orario". With no end time, it
// shows the start alone. Otherwise it shows both, as in "09:00 - 10:30 : Dentista".
QString noticeLine(const Appointment &a)
{
    QString line;
    if (noTime(a.orario))
        line = kIndent + QStringLiteral("senza orario: ") + a.id;
    else if (noTime(a.orario2))
        line = kIndent + noticeTime(a.orario) + QStringLiteral(" : ") + a.id;
    else
        line = kIndent + noticeTime(a.orario) + QStringLiteral(" - ") + noticeTime(a.orario2)
            + QStringLiteral(" : ") + a.id;
    // The cut happens before the carriage return is added, so the return never counts against the
    // 61 characters.
    return cut(line, 61) + kLineEnd;
}

QString messageLine1()
{
    return QStringLiteral(" Sbrigati! È ora di... ");
}

QString messageLine2(const QString &description)
{
    // "Pagare" becomes " Pagare!". The space and the exclamation mark count against the 46
    // characters.
    return cut(QLatin1Char(' ') + description + QLatin1Char('!'), 46);
}

NoticeContent alarmNotice(const Appointment &a, const QString &line2)
{
    return { QStringLiteral("Sbrigati! Sono le ") + a.orario + QStringLiteral(", è ora di..."),
        kIndent + line2, 96, 10 };
}

NoticeContent dailySummary(
    const std::vector<Appointment> &dayAgenda, const QDate &today, const Regional &regional)
{
    NoticeContent n;
    n.height = 80;
    n.timeoutSeconds = 10;
    bool someDone = false;
    // Done rows are left out of the text and the height. They only switch the title to say "(non
    // svolti)". For example, three rows with one done give a height of 112.
    for (const Appointment &a : dayAgenda) {
        if (a.isMarkedDone()) {
            someDone = true;
            continue;
        }
        n.height += 16;
        n.text += noticeLine(a);
    }
    n.title
        = (someDone ? QStringLiteral("Impegni (non svolti) di oggi: ") : QStringLiteral("Impegni di oggi: "))
        + longDate(today, regional);
    return n;
}

NoticeContent advanceNotice(
    int k, const QDate &day, const std::vector<Appointment> &rows, const Regional &regional)
{
    NoticeContent n;
    // No row is skipped here, so each row, done or not, adds 16.
    n.height = 80 + 16 * int(rows.size());
    n.title = (k == 1 ? QStringLiteral("Ti anticipo che domani, ovvero ")
                      : QStringLiteral("Ti anticipo che tra ") + QString::number(k)
                          + QStringLiteral(" giorni, ovvero "))
        + longDate(day, regional) + kLineEnd;
    for (const Appointment &a : rows)
        n.text += noticeLine(a);
    return n;
}

NoticeContent lockedAdvanceNotice(int height)
{
    return { QStringLiteral("Si avvicinano degli impegni importanti!"),
        kIndent + QStringLiteral("Inserisci la password per scoprire a cosa mi riferisco."), height, 0 };
}

NoticeContent nothingAhead(int days)
{
    return { QStringLiteral("Nessun impegno importante in vista per i prossimi ") + QString::number(days)
            + QStringLiteral(" giorni."),
        QString(), 80, 5 };
}

std::optional<QString> alarmSoundFile(
    const QString &waveSound, const QString &programFolder, bool alarmsFolder)
{
    // An empty name and "mailbeep" both select the chime, without checking the disk.
    if (waveSound.isEmpty() || waveSound == QLatin1String("mailbeep"))
        return std::nullopt;
    if (QFileInfo(waveSound).isFile())
        return waveSound;
    if (alarmsFolder) {
        const QString name = fileNamePart(waveSound);
        // The program folder must end with a separator, because nothing is inserted before
        // "alarms/".
        const QString moved = programFolder + QStringLiteral("alarms/") + name;
        // An empty name would make the path point at the folder itself, so it is rejected.
        if (!name.isEmpty() && QFileInfo(moved).isFile())
            return moved;
    }
    return std::nullopt;
}

void playAlarmSound(
    SoundPlayer &player, const QString &waveSound, const QString &programFolder, AlarmsFolder alarms)
{
    if (const auto file = alarmSoundFile(waveSound, programFolder, alarms == AlarmsFolder::Searched))
        player.playFile(*file);
    else
        player.playMailBeep();
}

} // namespace vellamora::agenda::notice
