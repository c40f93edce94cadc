/*
 * Builds seeded, repeatable appointment tables for the benchmarks and opens them. Rows turns one
 * random generator into appointments. generateAppointments creates VNarc66 with its indexes and
 * inserts count rows through a single prepared SQLite statement inside one transaction.
 * openGeneratedTable keeps one file per mix and count: it builds the file under a ".part" name and
 * renames it, or it adds current indexes to a kept file, then reopens it read-only.
 * TemporaryDatabase provides a whole-schema database inside a temporary folder.
 */
#include "AgendaGenerator.h"

#include "agenda/Appointment.h"
#include "common/Regional.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <sqlite3.h>

namespace vellamora::bench {

namespace {

// Each title is one of these words plus a space and a number below 1000, so titles repeat across a
// large table.
const char *const kWords[]
    = { "Riunione", "Caffè con Luca", "Dentista", "Palestra", "Affitto", "Bolletta luce", "Compleanno",
          "Onomastico", "Cena", "Lezione di piano", "Spesa", "Medico", "Revisione auto", "Assicurazione",
          "Anniversario", "Partita", "Telefonare a Anna", "Consegna progetto", "Colloquio", "Festa" };

// Every draw comes from m_random in a fixed order, so one seed and one sequence of next calls
// always give the same rows. Adding, removing or reordering a pick changes every later row.
class Rows
{
public:
    Rows(Mix mix, quint32 seed) : m_mix(mix), m_random(seed), m_regional(Regional::italian()) { }

    agenda::Appointment next(int index, int count)
    {
        using namespace agenda;
        // The range starts on the first day of the year nine years back and ends on the last day
        // of the bench year, which gives ten calendar years.
        const QDate first(benchToday().year() - 9, 1, 1);
        const QDate last(benchToday().year(), 12, 31);
        // The +1 counts both ends, so pick(span), which yields 0..span-1, can land on the last
        // day.
        const int span = int(first.daysTo(last)) + 1;

        Appointment a;
        a.id = QString::fromUtf8(kWords[pick(std::size(kWords))]) + QLatin1Char(' ')
            + QString::number(pick(1000));
        // One start time in five is the blank "  :  " pattern.
        a.orario = pick(5) == 0 ? QStringLiteral("  :  ") : time();
        a.orario2 = pick(2) == 0 ? QStringLiteral("  :  ") : time();
        a.datefull = first.addDays(pick(span));
        a.flagscad = marker::no;
        a.scadenza = a.datefull;
        a.anticipa = pick(20) == 0 ? marker::yes : marker::no;
        a.sospeso = pick(50) == 0 ? marker::yes : marker::no;

        // This is count/1000 clamped to 1..10. For 100,000 rows it gives 100, clamped to 10. For
        // 500 rows it gives 0, raised to 1.
        const int nagRows = std::min(10, std::max(1, count / 1000));
        // p is drawn even for nag rows, so the draw sequence does not depend on index. The
        // thresholds make Decade 96/2.5/1/0.5 per cent one-shot/Y/M/W, and Stress 70/15/8/7.
        const int p = pick(1000);
        const bool decade = m_mix == Mix::Decade;
        if (index < nagRows) {
            a.flag = QStringLiteral("O");
            a.dayofweek = marker::nag;
        } else if (p < (decade ? 960 : 700)) {
            a.flag = QStringLiteral("O");
            // Option values 0..2 (3%) give an expiry 1 to 14 days later. Value 3 (1%) gives the
            // auto-delete marker.
            const int option = pick(100);
            if (option < 3) {
                a.flagscad = marker::yes;
                a.scadenza = a.datefull.addDays(1 + pick(14));
            } else if (option < 4) {
                a.dayofweek = marker::autoDelete;
            }
        } else if (p < (decade ? 985 : 850)) {
            a.flag = QStringLiteral("Y");
            a.data = dayMonthText(a.datefull, m_regional);
            a.dayofmonth = pick(2) == 0 ? marker::yearCountOn : marker::yearCountOff;
            if (pick(10) == 0)
                a.dayofweek = parityMarker(weekNumber(a.datefull).year);
            if (pick(5) == 0)
                a.dayindex = 1 + pick(5000);
        } else if (p < (decade ? 995 : 930)) {
            a.flag = QStringLiteral("M");
            a.dayofmonth = dayText(a.datefull);
            if (pick(10) == 0)
                a.dayofweek = parityMarker(a.datefull.month());
        } else {
            a.flag = QStringLiteral("W");
            a.dayofweek = weekdayText(a.datefull, m_regional);
            // Qt numbers the days Monday 1 to Sunday 7, and this shifts them so that Sunday
            // becomes 1 and Saturday 7. For example, Wednesday (3) becomes 4.
            a.dayindex = a.datefull.dayOfWeek() % 7 + 1;
            if (pick(10) == 0)
                a.dayofmonth = parityMarker(weekNumber(a.datefull).week);
        }
        // Only repeating kinds reach this branch, and one in ten gets an expiry up to span days
        // after the date.
        if (a.flag != QLatin1String("O") && pick(10) == 0) {
            a.flagscad = marker::yes;
            a.scadenza = a.datefull.addDays(pick(span));
        }
        if (pick(20) == 0) {
            a.fatto = a.datefull.addDays(pick(30));
            a.flagfatto = marker::yes;
        } else {
            a.fatto = neverDoneDate(a.datefull);
            a.flagfatto = marker::no;
        }
        return a;
    }

private:
    // Returns 0..n-1.
    int pick(size_t n) { return int(m_random.bounded(quint32(n))); }
    QString time()
    {
        // Gives an hour from 07 to 21 and minutes 00, 15, 30 or 45, zero-padded. For example,
        // draws 2 and 3 give "09:45".
        return QStringLiteral("%1:%2")
            .arg(7 + pick(15), 2, 10, QLatin1Char('0'))
            .arg(pick(4) * 15, 2, 10, QLatin1Char('0'));
    }

    Mix m_mix;
    QRandomGenerator m_random;
    Regional m_regional;
};

// OK, DONE and ROW count as success. Any other code throws with the connection's current message.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw StoreError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

QString mixName(Mix mix)
{
    return mix == Mix::Decade ? QStringLiteral("decade") : QStringLiteral("stress");
}

void generateAppointments(const QString &file, Mix mix, int count, quint32 seed)
{
    QFile::remove(file);
    Database db;
    db.open(file);
    db.exec(schema::createTableSql(schema::table(QStringLiteral("VNarc66"))));
    schema::ensureIndexes(db);

    // Bulk insert through the engine directly: one transaction, one prepared statement.
    const SqlParams shape = agenda::appointmentValues({});
    // Column names and ":name" slots come from a default appointment. Positional binding below
    // works because each row's values come in the same order.
    QStringList names;
    QStringList slots;
    for (const auto &[name, value] : shape) {
        names << name;
        slots << QLatin1Char(':') + name;
    }
    const QByteArray sql = (QStringLiteral("INSERT INTO VNarc66 (") + names.join(QLatin1Char(','))
        + QStringLiteral(") VALUES (") + slots.join(QLatin1Char(',')) + QLatin1Char(')'))
                               .toUtf8();
    sqlite3 *raw = db.handle();
    // One transaction for every row; without it each step would commit separately.
    check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw);
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(raw, sql.constData(), int(sql.size()), &insert, nullptr), raw);
    Rows rows(mix, seed);
    for (int i = 0; i < count; ++i) {
        const SqlParams values = agenda::appointmentValues(rows.next(i, count));
        for (int c = 0; c < int(values.size()); ++c) {
            // Values are bound by position. SQLite numbers distinct named parameters in order of
            // first appearance, so column c is parameter c+1.
            const QVariant v = Database::bindable(values[size_t(c)].second);
            if (v.isNull()) {
                sqlite3_bind_null(insert, c + 1);
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(insert, c + 1, v.toDouble());
            } else {
                const QByteArray text = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, because the buffer is freed at the
                // end of this iteration.
                sqlite3_bind_text(insert, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        check(sqlite3_step(insert), raw);
        // Reset lets the same statement be stepped again. Every column is rebound on the next row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
}

std::unique_ptr<Database> openGeneratedTable(Mix mix, int count)
{
    const QString env = qEnvironmentVariable("VELLAMORA_BENCH_DATA");
    const QString folder
        = env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data") : env;
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(
        mixName(mix) + QLatin1Char('-') + QString::number(count) + QStringLiteral(".abs"));
    if (!QFileInfo::exists(file)) {
        // Generating under ".part" and renaming only when done keeps the exists check from taking
        // a half-written file. A leftover part is removed by generateAppointments.
        const QString partial = file + QStringLiteral(".part");
        generateAppointments(partial, mix, count);
        QFile::rename(partial, file);
    } else {
        // A table kept from an earlier run gets the indexes added since, as a user's
        // database does at start-up; otherwise the figures would measure an old schema.
        Database upgrade;
        upgrade.open(file);
        schema::ensureIndexes(upgrade);
    }
    auto db = std::make_unique<Database>();
    // The upgrade connection has already gone out of scope before this read-only open.
    db->open(file, Database::Access::ReadOnly);
    return db;
}

// dir is declared before db, so the folder exists when the body opens the file, and db is
// destroyed before the folder is removed.
TemporaryDatabase::TemporaryDatabase() : db(std::make_unique<Database>())
{
    db->open(dir.filePath(QStringLiteral("vmarc.abs")));
    schema::ensureSchema(*db, { dir.path(), dir.path(), true });
}

// Defined here, where Database is complete, because the header only forward-declares it for the
// unique_ptr.
TemporaryDatabase::~TemporaryDatabase() = default;

} // namespace vellamora::bench
