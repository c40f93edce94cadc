/*
 * Wraps one QSqlDatabase connection to an SQLite file and adds rules of its own on top. Values are
 * converted by bindable, a text holding several statements runs one by one with only the
 * parameters each one names, and insert and update trim texts to the CHAR(n) widths read from
 * table_info. Those widths are cached per table until a schema statement runs. open registers the
 * connection-level functions UPPER and CONTAINS_TEXT. Hot paths can also use the raw handle and a
 * small cache of prepared statements. Every statement passes through prepare, which enforces the
 * write refusal, and run, which updates the counters and log before execution.
 */
#include "store/Database.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QtCore/QAtomicInteger>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>

#include <sqlite3.h>

namespace vellamora {

namespace {

// Qt keeps connections in a global registry by name, so each Database gets its own name
// ("vellamora-0", "vellamora-1", …). The atomic counter keeps those names distinct across threads.
QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("vellamora-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Returns the first non-empty of the engine's text, Qt's combined text and the driver's text.
QString errorText(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    if (text.isEmpty())
        text = error.driverText();
    return text;
}

// UPPER(x) over the whole of Unicode, so that "società" matches "SOCIETÀ".
void unicodeUpper(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL argument gives NULL, as the built-in UPPER does.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    // Plain ASCII (most descriptions) is folded in place, without a round trip through
    // UTF-16: a list search calls this once per row.
    if (std::all_of(text, text + bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // One extra byte holds the NUL. sqlite3_free hands ownership of the buffer to SQLite.
        char *out = static_cast<char *>(sqlite3_malloc(bytes + 1));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        for (int i = 0; i < bytes; ++i)
            out[i] = (text[i] >= 'a' && text[i] <= 'z') ? char(text[i] - 'a' + 'A') : text[i];
        out[bytes] = '\0';
        sqlite3_result_text(ctx, out, bytes, sqlite3_free);
        return;
    }
    // Folding can change the length ("ß" becomes "SS"), so the byte count is taken from the
    // result. SQLITE_TRANSIENT makes SQLite copy the text before `upper` is freed.
    const QByteArray upper = QString::fromUtf8(text, bytes).toUpper().toUtf8();
    sqlite3_result_text(ctx, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

// Where `needle` (n bytes, n >= 1) first occurs in `haystack` (h bytes), or null. Sixteen
// positions are tried at once for the needle's first and last byte, and only those that
// pass both are compared whole: several times the speed of memmem on text, where the note
// search spends its time.
const char *findBytes(const char *haystack, size_t h, const char *needle, size_t n)
{
    // This also guarantees that the offset n - 1 used below lies inside the haystack.
    if (n > h)
        return nullptr;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    size_t i = 0;
    // The second load ends at byte i + n - 1 + 16, so neither load reads past h. For h = 40 and n
    // = 5, blocks start at 0 and 16; at 32 the test fails (52 > 40), and memmem scans the last 8
    // bytes.
    for (; i + n - 1 + 16 <= h; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + i + n - 1));
        // Bit k is set when haystack[i+k] equals the needle's first byte and haystack[i+k+n-1]
        // equals its last byte.
        unsigned mask
            = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask) {
            const unsigned bit = unsigned(__builtin_ctz(mask));
            if (std::memcmp(haystack + i + bit, needle, n) == 0)
                return haystack + i + bit;
            mask &= mask - 1;
        }
    }
    // Every start before i has already been tried in a block, so the tail search begins at i.
    const void *rest = memmem(haystack + i, h - i, needle, n);
    return static_cast<const char *>(rest);
#else
    return static_cast<const char *>(memmem(haystack, h, needle, n));
#endif
}

// CONTAINS_TEXT(haystack, needle): 1 when the needle occurs in the haystack, comparing
// bytes; both end at their first NUL, as LIKE reads them. On texts of the same case it
// answers what haystack LIKE '%needle%' answers for a needle without wildcards.
void containsText(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL
        || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *haystack = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto *needle = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    if (!haystack || !needle) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // strnlen stops at the first NUL but never reads beyond the value's byte count.
    const size_t haystackBytes = strnlen(haystack, size_t(sqlite3_value_bytes(argv[0])));
    const size_t needleBytes = strnlen(needle, size_t(sqlite3_value_bytes(argv[1])));
    // An empty needle matches any text, as LIKE '%%' does; findBytes itself needs n >= 1.
    const bool found = needleBytes == 0 || findBytes(haystack, haystackBytes, needle, needleBytes);
    sqlite3_result_int(ctx, found ? 1 : 0);
}

bool isRead(const QString &sql)
{
    // Only the first eight characters are examined; any other opening is counted as a write.
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("PRAGMA"))
           || head.startsWith(QLatin1String("EXPLAIN"));
}

QString withColon(const QString &name)
{
    // withColon and bare accept a name with or without the colon, so callers may use either form.
    return name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
}

QString bare(const QString &name)
{
    return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
}

} // namespace

Database::Database() : m_connectionName(nextConnectionName()) {}

Database::~Database()
{
    close();
}

void Database::open(const QString &filePath, Access access)
{
    // Any previous file is closed first, so open can be called again on the same object.
    close();
    const QString shown = QDir::toNativeSeparators(filePath);
    // Read-write opening would create a missing file. Read-only opening must not, so a missing
    // file is refused before any connection is added.
    if (access == Access::ReadOnly && !QFileInfo::exists(filePath))
        throw StoreError(QStringLiteral("unable to open database file"), StoreError::Kind::Open, shown);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(filePath);
    // For up to 5000 ms a statement waits for another connection's lock instead of failing at
    // once.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (access == Access::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    m_db.setConnectOptions(options);
    if (!m_db.open()) {
        const QString text = errorText(m_db.lastError());
        // The copy held in m_db is dropped before removeDatabase, since Qt warns when it removes a
        // connection that is still referenced.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw StoreError(text, StoreError::Kind::Open, shown);
    }
    m_path = filePath;
    // Cached widths belong to the previous file's tables.
    m_widths.clear();
    try {
        // SQLite opens any file lazily; reading the catalogue shows whether it is a database.
        {
            QSqlQuery probe(m_db);
            if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                throw StoreError(errorText(probe.lastError()), StoreError::Kind::Open, shown);
        }
        registerFunctions();
    } catch (...) {
        // A failed check or registration leaves the object closed rather than half open.
        close();
        throw;
    }
}

void Database::close()
{
    // Prepared statements are finalized before the connection closes, even when no connection is
    // valid.
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_path.clear();
    m_widths.clear();
    // A write refusal applies only to the file that was open when it was set.
    m_writeRefusal.clear();
}

bool Database::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

sqlite3 *Database::handle() const
{
    if (!isOpen())
        return nullptr;
    const QVariant handle = m_db.driver()->handle();
    // The QSQLITE driver wraps its sqlite3* in a QVariant; the type check makes any other driver
    // give null.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void Database::setCacheSize(int kibibytes)
{
    exec(QStringLiteral("PRAGMA cache_size = ") + QString::number(-qMax(kibibytes, 1)));
}

sqlite3_stmt *Database::cachedStatement(const QString &sql)
{
    // Statements are keyed by their exact text. A reused one restarts from its first row with
    // every parameter NULL.
    if (sqlite3_stmt *kept = m_statements.value(sql)) {
        sqlite3_reset(kept);
        sqlite3_clear_bindings(kept);
        return kept;
    }
    sqlite3 *raw = handle();
    if (!raw)
        throw StoreError(notOpenText(), StoreError::Kind::Refused);
    // A handful of texts are hot; anything beyond that is not worth keeping.
    constexpr qsizetype kKept = 16;
    // When 16 statements are kept, all are finalized at once rather than evicting one. A pointer
    // returned earlier must therefore not be kept across another call.
    if (m_statements.size() >= kKept) {
        for (sqlite3_stmt *statement : std::as_const(m_statements))
            sqlite3_finalize(statement);
        m_statements.clear();
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(raw, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr)
        != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(raw));
        // Finalizing whatever prepare left behind is harmless when it is null.
        sqlite3_finalize(statement);
        throw StoreError(error, StoreError::Kind::Read, QDir::toNativeSeparators(m_path));
    }
    m_statements.insert(sql, statement);
    return statement;
}

void Database::registerFunctions()
{
    sqlite3 *raw = handle();
    if (!raw)
        throw StoreError(QStringLiteral("the SQLite driver gives no connection handle"));
    // This one-argument UPPER replaces the built-in one on this connection only. DETERMINISTIC
    // lets SQLite use it wherever constant expressions are required.
    const int rc = sqlite3_create_function_v2(raw, "UPPER", 1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              &unicodeUpper, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw StoreError(QString::fromUtf8(sqlite3_errmsg(raw)));
    if (sqlite3_create_function_v2(raw, "CONTAINS_TEXT", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            &containsText, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw StoreError(QString::fromUtf8(sqlite3_errmsg(raw)));
}

QVariant Database::bindable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        // A null QVariant of type QString binds as SQL NULL, so "" is stored as NULL.
        return value.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : value;
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QDateTime: {
        // Only the date part is kept; the time of day is dropped.
        const QDate d = value.toDateTime().date();
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    default:
        return value;
    }
}

QStringList Database::splitStatements(const QString &sql)
{
    QStringList out;
    QString current;
    QChar quote;
    for (const QChar c : sql) {
        // Inside quotes every character is copied until the same quote character appears. A
        // doubled '' closes and reopens the quote, which leaves the state right. For "INSERT INTO
        // t VALUES('a;b'); SELECT 1;" the result is the INSERT and the SELECT.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            // Empty pieces, as between ";;", are dropped.
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

void Database::note(const QString &sql)
{
    // Counting happens before execution, so failed statements are counted and logged too.
    if (isRead(sql))
        ++m_counters.reads;
    else
        ++m_counters.writes;
    if (m_logging)
        m_log << sql;
}

StoreError Database::failure(const QString &text, const QString &sql) const
{
    return StoreError(text, isRead(sql) ? StoreError::Kind::Read : StoreError::Kind::Write,
        QDir::toNativeSeparators(m_path));
}

QSqlQuery Database::prepare(const QString &sql, const SqlParams &params, bool scrollable)
{
    // On a closed database a read fails with Kind::Read and anything else with Kind::Refused.
    if (!isOpen())
        throw StoreError(notOpenText(), isRead(sql) ? StoreError::Kind::Read : StoreError::Kind::Refused);
    // The refusal is checked before the engine sees the statement.
    if (!m_writeRefusal.isEmpty() && !isRead(sql))
        throw StoreError(m_writeRefusal, StoreError::Kind::Refused);
    QSqlQuery query(m_db);
    query.setForwardOnly(!scrollable);
    if (!query.prepare(sql))
        throw failure(errorText(query.lastError()), sql);
    // Each value is bound under its colon form after the bindable conversion.
    for (const auto &[name, value] : params)
        query.bindValue(withColon(name), bindable(value));
    return query;
}

void Database::run(QSqlQuery &query, const QString &sql)
{
    note(sql);
    if (!query.exec())
        throw failure(errorText(query.lastError()), sql);
}

QString Database::notOpenText()
{
    return QStringLiteral(
        "L'archivio non è aperto: riavvia Vellamora, o usa \"Aggiorna tutto\", per riaprirlo.");
}

int Database::exec(const QString &sql, const SqlParams &params)
{
    const QStringList statements = splitStatements(sql);
    int affected = 0;
    for (const QString &statement : statements) {
        // Each statement gets only the parameters it names.
        SqlParams own;
        // A parameter belongs to a statement only where its placeholder is not followed by a name
        // character. In "UPDATE t SET a=:idx WHERE b=:id", the search for ":id" skips ":idx"
        // (followed by 'x') and keeps the later ":id".
        for (const auto &p : params) {
            static const QRegularExpression wordEnd(QStringLiteral("[^A-Za-z0-9_]"));
            const QString placeholder = withColon(p.first);
            qsizetype at = statement.indexOf(placeholder, 0, Qt::CaseInsensitive);
            while (at >= 0) {
                const qsizetype after = at + placeholder.size();
                if (after >= statement.size() || wordEnd.match(statement.mid(after, 1)).hasMatch()) {
                    own.push_back(p);
                    break;
                }
                at = statement.indexOf(placeholder, after, Qt::CaseInsensitive);
            }
        }
        QSqlQuery query = prepare(statement, own, false);
        run(query, statement);
        // Overwritten for each statement, so the count returned is the last statement's.
        affected = query.numRowsAffected();
        // A schema change may alter CHAR widths, so the width cache is dropped.
        const QString head = statement.trimmed().left(12).toUpper();
        if (head.startsWith(QLatin1String("ALTER")) || head.startsWith(QLatin1String("CREATE"))
            || head.startsWith(QLatin1String("DROP")))
            m_widths.clear();
    }
    return affected;
}

QSqlQuery Database::select(const QString &sql, const SqlParams &params, bool scrollable)
{
    QSqlQuery query = prepare(sql, params, scrollable);
    run(query, sql);
    return query;
}

QVariant Database::scalar(const QString &sql, const SqlParams &params)
{
    QSqlQuery query = select(sql, params);
    return query.next() ? query.value(0) : QVariant();
}

const QHash<QString, int> &Database::charWidths(const QString &table)
{
    const QString key = table.toLower();
    auto it = m_widths.find(key);
    if (it != m_widths.end())
        return *it;
    QHash<QString, int> widths;
    // Only declared types starting with CHAR match: "char ( 30 )" gives 30, while "VARCHAR(30)"
    // and "TEXT" give no width.
    static const QRegularExpression charType(QStringLiteral("^\\s*CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QSqlQuery info(m_db);
    // Each row of table_info holds the column name at index 1 and the declared type at index 2.
    if (!info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        throw failure(errorText(info.lastError()), QStringLiteral("PRAGMA"));
    while (info.next()) {
        const auto m = charType.match(info.value(2).toString());
        if (m.hasMatch())
            widths.insert(info.value(1).toString().toLower(), m.captured(1).toInt());
    }
    // Tables without CHAR columns are cached too, as an empty map. The reference stays valid until
    // m_widths changes.
    return *m_widths.insert(key, widths);
}

SqlParams Database::cutToWidths(const QString &table, const SqlParams &values)
{
    const QHash<QString, int> &widths = charWidths(table);
    SqlParams out = values;
    for (auto &[name, value] : out) {
        const auto w = widths.constFind(bare(name).toLower());
        // With a CHAR(5) column "descr", "Vellamora" is stored as "Vella". Only text values are
        // cut, counted in QChar units.
        if (w != widths.cend() && value.typeId() == QMetaType::QString)
            value = value.toString().left(*w);
    }
    return out;
}

void Database::insert(const QString &table, const SqlParams &values)
{
    QStringList names;
    QStringList placeholders;
    // {{"cod", "A"}, {":des", "B"}} on table t gives "INSERT INTO t (cod,des) VALUES (:cod,:des)".
    for (const auto &[name, value] : values) {
        names << bare(name);
        placeholders << withColon(name);
    }
    const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
                        + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                        + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
    QSqlQuery query = prepare(sql, cutToWidths(table, values), false);
    run(query, sql);
}

int Database::update(const QString &table, const SqlParams &values, const QString &where,
                     const SqlParams &whereParams)
{
    QStringList sets;
    for (const auto &[name, value] : values)
        sets << bare(name) + QStringLiteral(" = ") + withColon(name);
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    SqlParams all = cutToWidths(table, values);
    // WHERE parameters follow the SET values and are not cut to widths.
    all.insert(all.end(), whereParams.begin(), whereParams.end());
    QSqlQuery query = prepare(sql, all, false);
    run(query, sql);
    return query.numRowsAffected();
}

bool Database::tableExists(const QString &table)
{
    // The name is compared without regard to case.
    const QVariant n = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                             "AND lower(name) = lower(:name)"),
                              {{QStringLiteral("name"), table}});
    return n.toInt() > 0;
}

QStringList Database::columns(const QString &table)
{
    // LIMIT 0 returns no rows, but the record still carries the column names.
    QSqlQuery query = select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0"));
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

void Database::addColumns(const QString &table,
                          const std::vector<std::pair<QString, QString>> &columns)
{
    // Each ALTER runs through exec, which also clears the width cache.
    for (const auto &[name, type] : columns)
        exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + name
             + QLatin1Char(' ') + type);
}

void Database::compactCopyTo(const QString &path)
{
    // The path is bound as a parameter. Since VACUUM is not counted as a read, a write refusal
    // blocks this copy as well.
    exec(QStringLiteral("VACUUM INTO :path"), {{QStringLiteral("path"), path}});
}

} // namespace vellamora
