#pragma once
#include <QtCore/QString>
#include <stdexcept>

namespace vellamora {

// An error raised by the database engine or by a file operation of the store.
// `text()` is the engine's own message; `message()` is what the user reads: an
// Italian sentence saying what could not be done and with which file, then the
// engine's text.
class StoreError : public std::runtime_error
{
public:
    // What failed: opening the file, reading from it, writing to it; Refused is a
    // write that the store did not even try (its text is already the user's).
    enum class Kind { Other, Open, Read, Write, Refused };

    explicit StoreError(const QString &text, Kind kind = Kind::Other, const QString &file = {})
        : std::runtime_error(text.toStdString()), m_text(text), m_kind(kind), m_file(file)
    {
    }
    const QString &text() const { return m_text; }
    Kind kind() const { return m_kind; }
    const QString &file() const { return m_file; }
    // The database could not be opened or read: what the pages show is unreliable.
    bool isReadFailure() const { return m_kind == Kind::Open || m_kind == Kind::Read; }
    QString message() const;
    static QString className() { return QStringLiteral("EDatabaseError"); }

private:
    QString m_text;
    Kind m_kind;
    QString m_file;
};

// An UPDATE or DELETE of one row found no row: another instance sharing the working
// folder deleted it meanwhile.
class RowGoneError : public StoreError
{
public:
    explicit RowGoneError(const QString &text) : StoreError(text, Kind::Refused) { }
};

inline QString StoreError::message() const
{
    if (m_kind == Kind::Refused)
        return m_text;
    const QString file = m_file.isEmpty() ? QString() : QStringLiteral(" \"") + m_file + QLatin1Char('"');
    QString lead;
    switch (m_kind) {
    case Kind::Open:
        lead = QStringLiteral("Non riesco ad aprire l'archivio") + file + QLatin1Char('.');
        break;
    case Kind::Read:
        lead = QStringLiteral("Non riesco a leggere l'archivio") + file + QLatin1Char('.');
        break;
    case Kind::Write:
        lead = QStringLiteral("Non riesco a salvare le modifiche nell'archivio") + file + QLatin1Char('.');
        break;
    default:
        lead = QStringLiteral("Operazione non riuscita sull'archivio") + file + QLatin1Char('.');
        break;
    }
    return lead + QStringLiteral("\rRisposta del database: ") + m_text;
}

} // namespace vellamora
