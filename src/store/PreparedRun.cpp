/*
 * Runs one SQL statement taken from the database's statement cache. The constructor binds named
 * parameters onto that statement and records the read against the SQL text. step() then advances
 * it one row at a time and turns any engine error into a StoreError of kind Read that names the
 * main database file.
 */
#include "store/PreparedRun.h"

#include <QtCore/QDir>

namespace vellamora {

PreparedRun::PreparedRun(Database &db, const QString &sql, const SqlParams &params)
    : m_stmt(db.cachedStatement(sql)), m_handle(db.handle())
{
    for (const auto &[name, value] : params) {
        // Names may be given with or without the leading colon, so "day" and ":day" both look up
        // ":day".
        const QByteArray key = (name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name).toUtf8();
        const int index = sqlite3_bind_parameter_index(m_stmt, key.constData());
        // A name the statement has no parameter for is skipped, not reported.
        if (index == 0)
            continue;
        const QVariant bound = Database::bindable(value);
        if (bound.isNull()) {
            sqlite3_bind_null(m_stmt, index);
        } else if (bound.typeId() == QMetaType::Int || bound.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(m_stmt, index, bound.toLongLong());
        } else if (bound.typeId() == QMetaType::Double) {
            sqlite3_bind_double(m_stmt, index, bound.toDouble());
        } else {
            const QByteArray text = bound.toString().toUtf8();
            // SQLITE_TRANSIENT makes the engine copy the bytes, since text is freed at the end of
            // this block.
            sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    db.countRead(sql);
}

bool PreparedRun::step()
{
    const int rc = sqlite3_step(m_stmt);
    // A false return tells the caller the statement has no more rows.
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const char *file = sqlite3_db_filename(m_handle, "main");
    throw StoreError(QString::fromUtf8(sqlite3_errmsg(m_handle)), StoreError::Kind::Read,
        QDir::toNativeSeparators(QString::fromUtf8(file ? file : "")));
}

} // namespace vellamora
