/*
 * Test doubles for user prompts and the desktop shell, plus helpers that leave files in awkward
 * states. ScriptedPrompter logs every prompt into `shown` and replies from the queued `inputs` or
 * `answers`, so a test fills those queues before the code under test runs and reads `texts`
 * afterwards. RecordingShell logs each target, desktop entry path and number it is asked to
 * handle. leaveHotJournal kills a forked writer mid-transaction so that a rollback journal is left
 * behind, and Immutable holds the immutable attribute on a path for the object's lifetime.
 */
#include "support/TestDoubles.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellamora::test {

std::optional<QString> ScriptedPrompter::inputBox(const QString &caption, const QString &prompt,
                                                  const QString &)
{
    record(QStringLiteral("input"), prompt, caption);
    // An empty queue returns no value, as a cancelled dialog would.
    if (inputs.empty())
        return std::nullopt;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

QStringList ScriptedPrompter::texts(const QString &kind) const
{
    QStringList out;
    for (const Shown &s : shown) {
        // An empty kind matches every recorded entry.
        if (kind.isEmpty() || s.kind == kind)
            out << s.text;
    }
    return out;
}

bool ScriptedPrompter::answer(const QString &kind, const QString &text)
{
    record(kind, text);
    // Once the scripted answers run out, every further question gets defaultAnswer.
    if (answers.empty())
        return defaultAnswer;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedPrompter::record(const QString &kind, const QString &text, const QString &caption)
{
    shown.push_back({kind, text, caption});
}

bool RecordingShell::open(const QString &target)
{
    opened << target;
    return accepts(target);
}

bool RecordingShell::writeDesktopEntry(const QString &path, const QString &, const QString &)
{
    entries << path;
    QFile f(path);
    // The result reports only whether the file could be created or truncated for writing; the
    // other two arguments are ignored.
    return f.open(QIODevice::WriteOnly);
}

bool RecordingShell::dial(const QString &number)
{
    dialled << number;
    return true;
}

bool leaveHotJournal(const QString &path)
{
    const QByteArray file = path.toUtf8();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The writer: only the engine's own interface, nothing of Qt, then killed mid-way.
        sqlite3 *db = nullptr;
        if (sqlite3_open(file.constData(), &db) != SQLITE_OK)
            _exit(2);
        // A one-page cache makes changed pages spill to the file during the transaction, so the
        // journal is written before the kill.
        sqlite3_exec(db, "PRAGMA cache_size = 1", nullptr, nullptr, nullptr);
        for (const char *sql :
            { "BEGIN", "UPDATE marker SET who = 'half-written'", "CREATE TABLE filler (t TEXT)" })
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr); // a database without `marker` skips that step
        for (int i = 0; i < 400; ++i)
            sqlite3_exec(db, "INSERT INTO filler VALUES (hex(randomblob(200)))", nullptr, nullptr, nullptr);
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const QFileInfo journal(path + QStringLiteral("-journal"));
    // Success needs both a death by SIGKILL and a non-empty journal beside the database.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && journal.exists() && journal.size() > 0;
}

Immutable::Immutable(const QString &path) : m_path(path)
{
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), { QStringLiteral("+i"), m_path });
    m_ok = chattr.waitForFinished(5000) && chattr.exitStatus() == QProcess::NormalExit
        && chattr.exitCode() == 0;
}

Immutable::~Immutable()
{
    // Clears only an attribute this object managed to set.
    if (!m_ok)
        return;
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), { QStringLiteral("-i"), m_path });
    chattr.waitForFinished(5000);
}

} // namespace vellamora::test
