/*
 * Turns option values into the text codes of one settings table and writes them through
 * Database::update. Constant lists give the choices offered for date formats, start pages and
 * dialog scales; small pure functions convert between flags or indices and the short codes stored
 * in the columns. The write functions each group the columns that one part of the program changes,
 * so a write touches only those columns and leaves the others as stored.
 */
#include "app/SettingsStore.h"

#include "store/Database.h"

namespace vellamora::settings {

namespace {

const QString kTable = QStringLiteral("VNset63");

// Every boolean column holds "Y" or "N"; true gives "Y", false gives "N".
QString yn(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// Each list is built once, on first call, and the same reference is returned afterwards, so
// callers may keep it.
const QStringList &shotDateFormats()
{
    static const QStringList list = {
        QStringLiteral("d mmmm yyyy"),
        QStringLiteral("dd mmmm yyyy"),
        QStringLiteral("dd/mm/yyyy"),
        QStringLiteral("dddd d mmmm yyyy"),
        QStringLiteral("dddd dd mmmm yyyy"),
        QStringLiteral("mm/dd/yyyy"),
        QStringLiteral("mmmm dd, yyyy"),
    };
    return list;
}

const QStringList &yearDateFormats()
{
    static const QStringList list
        = { QStringLiteral("d mmmm"), QStringLiteral("dd mmmm"), QStringLiteral("dd/mm"),
              QStringLiteral("mm/dd"), QStringLiteral("mmmm d"), QStringLiteral("mmmm dd") };
    return list;
}

const QStringList &startPages()
{
    static const QStringList list = { QStringLiteral("Giornalieri"), QStringLiteral("Annuali"),
        QStringLiteral("Mensili"), QStringLiteral("Settimanali"), QStringLiteral("Impegni"),
        QStringLiteral("Contatti"), QStringLiteral("Note"), QStringLiteral("Lista") };
    return list;
}

const QStringList &scales()
{
    static const QStringList list = { QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("120"),
        QStringLiteral("130"), QStringLiteral("140"), QStringLiteral("150") };
    return list;
}

// The sound and visual switches share one column: both on gives "2", sound only "Y", visual only
// "V", neither "N".
QString soundCode(bool sound, bool visual)
{
    if (sound && visual)
        return QStringLiteral("2");
    if (sound)
        return QStringLiteral("Y");
    if (visual)
        return QStringLiteral("V");
    return QStringLiteral("N");
}

// Reverses soundCode, so soundFlags(soundCode(a, b)) gives {a, b} back. Any other text, including
// an empty or lower-case code, gives nullopt, which lets the caller tell a bad stored value from
// "N".
std::optional<SoundFlags> soundFlags(const QString &code)
{
    if (code == QLatin1String("Y"))
        return SoundFlags { true, false };
    if (code == QLatin1String("V"))
        return SoundFlags { false, true };
    if (code == QLatin1String("2"))
        return SoundFlags { true, true };
    if (code == QLatin1String("N"))
        return SoundFlags { false, false };
    return std::nullopt;
}

QString startPageCode(int index)
{
    // The column holds one character: "-1" keeps only its "-".
    return QString::number(index).left(1);
}

std::optional<int> startPageIndex(const QString &code)
{
    bool ok = false;
    // Surrounding spaces are ignored; a column holding "-" from an index of -1 fails toInt and so
    // gives nullopt.
    const int index = code.trimmed().toInt(&ok);
    if (!ok || index < 0 || index > 8)
        return std::nullopt;
    return index;
}

QString clockFormat(bool ampm)
{
    return ampm ? QStringLiteral("dddd d mmmm yyyy - hh:mm:ss am/pm")
                : QStringLiteral("dddd d mmmm yyyy - hh:mm:ss");
}

// An index outside the list falls back to the first entry: index 3 gives 130, while -1 or 9 gives
// 100.
int dialogScale(int scaleIndex)
{
    return scales().value(scaleIndex, scales().first()).toInt();
}

void writeGeneral(Database &db, const General &v)
{
    // All general columns go in one update; the start page passes through startPageCode, so a
    // start page of -1 is stored as "-".
    db.update(kTable,
        { { QStringLiteral("autostart"), yn(v.autostart) }, { QStringLiteral("minimized"), yn(v.minimized) },
            { QStringLiteral("soundon"), v.soundCode }, { QStringLiteral("wavesound"), v.waveSound },
            { QStringLiteral("breakline"), yn(v.breakline) },
            { QStringLiteral("formatbar"), yn(v.formatbar) },
            { QStringLiteral("timecheck"), yn(v.timecheck) }, { QStringLiteral("DataShot"), v.dataShot },
            { QStringLiteral("DataYear"), v.dataYear }, { QStringLiteral("DataShotIndex"), v.dataShotIndex },
            { QStringLiteral("DataYearIndex"), v.dataYearIndex }, { QStringLiteral("psw"), v.password },
            { QStringLiteral("blocco"), yn(v.blocco) }, { QStringLiteral("showcale"), yn(v.showcale) },
            { QStringLiteral("startab"), startPageCode(v.startPage) } });
}

void writeEditor(Database &db, const Editor &v)
{
    db.update(kTable,
        { { QStringLiteral("fontname"), v.fontName }, { QStringLiteral("fontcolor"), v.fontColor },
            { QStringLiteral("fontsize"), v.fontSize }, { QStringLiteral("charset"), v.charset },
            { QStringLiteral("backcolor"), v.backColor } });
}

void writeOwn(Database &db, const QString &column, const QVariant &value)
{
    // Only these columns may be written one at a time; the name is matched regardless of case, and
    // anything else throws StoreError before any update is made.
    static const QStringList allowed = { QStringLiteral("futuro_flag"), QStringLiteral("futuro_days"),
        QStringLiteral("scala_index"), QStringLiteral("ampm"), QStringLiteral("hidetips"),
        QStringLiteral("solalettura"), QStringLiteral("theme_name") };
    if (!allowed.contains(column, Qt::CaseInsensitive))
        throw StoreError(QStringLiteral("not a setting of its own statement: ") + column);
    db.update(kTable, { { column, value } });
}

void writeWindow(Database &db, bool maximized, const QSize &size)
{
    // When maximized only the state is written, so the stored width and height keep the last
    // normal size for the next restore.
    if (maximized) {
        db.update(kTable, { { QStringLiteral("WinStato"), QStringLiteral("wsMaximized") } });
        return;
    }
    db.update(kTable,
        { { QStringLiteral("WinWidth"), size.width() }, { QStringLiteral("WinHeight"), size.height() },
            { QStringLiteral("WinStato"), QStringLiteral("wsNormal") } });
}

const std::array<const char *, kHideablePages> &tabVisibleColumns()
{
    // The order must match the flags passed to writeTabVisibility: entry i names the column for
    // visible[i].
    static const std::array<const char *, kHideablePages> columns
        = { "TabShotVisible", "TabYearVisible", "TabMonthVisible", "TabWeekVisible", "TabTodayVisible",
              "TabContactsVisible", "TabNotesVisible", "TabToDoVisible" };
    return columns;
}

void writeTabVisibility(Database &db, const std::array<bool, kHideablePages> &visible)
{
    // One update carries all the visibility columns, one pair per hideable page in array order.
    SqlParams values;
    for (int i = 0; i < kHideablePages; ++i)
        values.emplace_back(QString::fromLatin1(tabVisibleColumns()[size_t(i)]), visible[size_t(i)]);
    db.update(kTable, values);
}

} // namespace vellamora::settings
