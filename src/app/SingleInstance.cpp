/*
 * Lets a second start of the program pass its command-line arguments to an instance that is
 * already running, over a local socket private to the user. The sending side packs the arguments
 * as NUL-terminated bytes, puts a 12-byte header of three little-endian words in front, and
 * handOver sends that and then a bring-to-front message, waiting for a 4-byte reply to each. The
 * receiving side, SingleInstanceServer, first checks whether the socket name already answers and
 * only then claims it, because listening replaces an existing socket file. It also limits how many
 * connections it serves, closes silent ones, splits whatever bytes arrive into whole messages,
 * answers each one, and emits its signals through queued calls.
 */
#include "app/SingleInstance.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <unistd.h>

namespace vellamora {
namespace handover {

namespace {

// Writes `v` as four bytes, least significant first: 0x004A becomes 4A 00 00 00.
void appendWord(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The caller must make sure that four bytes exist from `at` onwards, because this reads them
// without checking.
quint32 wordAt(const QByteArray &in, qsizetype at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

// Blocks until the message is written and at least four reply bytes have arrived. Each wait may
// take up to timeoutMs, so the whole call can last longer than that. It returns false on any
// timeout and then leaves `reply` unchanged.
bool writeAndWait(QLocalSocket &socket, const QByteArray &message, quint32 &reply, int timeoutMs)
{
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 4) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    // Only one word is consumed, so any further bytes stay in the socket for the next reply.
    reply = wordAt(socket.read(4), 0);
    return true;
}

} // namespace

// An empty list gives a single NUL. An empty argument puts two NULs in a row, and parseBuffer
// reads that as the end of the list.
QByteArray buildBuffer(const QStringList &arguments)
{
    QByteArray buffer;
    for (const QString &a : arguments) {
        // Both ends convert with the local 8-bit encoding, so the arguments come back unchanged
        // only when the two processes use the same locale.
        buffer += a.toLocal8Bit();
        buffer += '\0';
    }
    buffer += '\0';
    return buffer;
}

// For 61 00 62 63 00 00 the loop finds "a" (bytes 0..1) and "bc" (bytes 2..4). At byte 5 it finds
// end == start and stops.
QStringList parseBuffer(const QByteArray &buffer)
{
    QStringList out;
    qsizetype start = 0;
    while (start < buffer.size()) {
        qsizetype end = buffer.indexOf('\0', start);
        // A last string with no NUL after it still counts and runs to the end of the buffer.
        if (end < 0)
            end = buffer.size();
        if (end == start)
            break;
        out << QString::fromLocal8Bit(buffer.mid(start, end - start));
        start = end + 1;
    }
    return out;
}

// The result is 12 + buffer.size() bytes: the message number, the magic, the byte count, then the
// buffer itself.
QByteArray encodeCopyData(quint32 magic, const QByteArray &buffer)
{
    QByteArray out;
    appendWord(out, kCopyData);
    appendWord(out, magic);
    appendWord(out, quint32(buffer.size()));
    out += buffer;
    return out;
}

// This message has the same 12-byte shape as a hand-over, so the receiver can read both headers
// the same way.
QByteArray encodeBringToFront()
{
    QByteArray out;
    appendWord(out, kBringToFront);
    appendWord(out, 0);
    appendWord(out, 0);
    return out;
}

// When XDG_RUNTIME_DIR is set and exists, the socket lives there, in a folder that belongs to the
// user. Otherwise it goes in the shared temp folder, with the user id added so that different
// users get different names.
QString serverName()
{
    const QString name = QString::fromLatin1(kClassName);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(name);
    return QDir::temp().filePath(name + QLatin1Char('-') + QString::number(getuid()));
}

// An empty argument list skips the hand-over and only asks for the front. The result is
// NotAccepted on a timeout or on any reply other than 1; a wrong magic gets reply 0.
Result handOver(const QStringList &arguments, quint32 magic, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return Result::NoInstance;
    quint32 reply = 0;
    if (!arguments.isEmpty()) {
        if (!writeAndWait(socket, encodeCopyData(magic, buildBuffer(arguments)), reply, timeoutMs)
            || reply != 1)
            return Result::NotAccepted;
    }
    // The reply to bring-to-front is not checked: once the arguments are accepted, the result is
    // Accepted even if this step times out.
    writeAndWait(socket, encodeBringToFront(), reply, timeoutMs);
    return Result::Accepted;
}

} // namespace handover

namespace {
// The header is three 32-bit words. A declared buffer larger than kMaxBuffer (1 MiB) aborts the
// connection instead of waiting for the data.
constexpr qsizetype kHeader = 12;
constexpr quint32 kMaxBuffer = 1 << 20;
// A second start sends its messages at once; more than this many at a time is not one.
constexpr int kMaxConnections = 16;
// Once a second, the timer below checks whether the server is still listening.
constexpr int kListenCheckMs = 1000;
} // namespace

// UserAccessOption limits who may connect to the socket to the same user.
SingleInstanceServer::SingleInstanceServer(QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_listenCheck(new QTimer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxConnections);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceServer::onNewConnection);
    // The server stops listening when accepting fails (no descriptors left): listen again.
    m_listenCheck->setInterval(kListenCheckMs);
    connect(m_listenCheck, &QTimer::timeout, this, [this] {
        if (!m_server->isListening())
            listenNow();
    });
}

SingleInstanceServer::~SingleInstanceServer() = default;

// The check timer starts before the first attempt, so a failed listen is retried every second.
// listenNow stops the timer only when another instance answers.
bool SingleInstanceServer::listen()
{
    m_listenCheck->start();
    return listenNow();
}

bool SingleInstanceServer::isListening() const
{
    return m_server->isListening();
}

bool SingleInstanceServer::listenNow()
{
    const QString name = handover::serverName();
    // Listening replaces a socket file of the same name, so ask first whether someone answers.
    QLocalSocket probe;
    probe.connectToServer(name);
    // The probe waits at most 200 ms. A live answer means the name belongs to a running instance,
    // so this one neither removes the socket file nor listens.
    if (probe.waitForConnected(200)) {
        m_listenCheck->stop();
        return false; // another instance answers: this one runs as a further instance
    }
    QLocalServer::removeServer(name); // a stale socket left by a crashed instance
    return m_server->listen(name);
}

// Takes every pending connection in one pass. Connections over the limit are aborted without ever
// being counted, so their destruction does not lower m_connections.
void SingleInstanceServer::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_connections >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        // The count drops only when the socket object is destroyed, which happens after its
        // deleteLater on disconnect.
        connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
        // A connection that sends nothing for a while is closed, so idle ones cannot pile up.
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(m_idleTimeoutMs);
        connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
        idle->start();
        // Each burst of data restarts the idle timer, so the timeout counts from the last bytes
        // received.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
            idle->start();
            onReadyRead(socket);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that arrived before readyRead was connected would not raise the signal again, so
        // they are handled here.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

// Handles every complete message in the socket's buffer. The header is only peeked, so a message
// without all its bytes stays unread until more data comes. For example, a hand-over of 5 bytes
// needs 17 available bytes.
void SingleInstanceServer::onReadyRead(QLocalSocket *socket)
{
    using namespace handover;
    auto reply = [socket](quint32 value) {
        char b[4];
        qToLittleEndian(value, b);
        socket->write(b, 4);
        socket->flush();
    };
    // The signals go out once this handler is done with the socket: their receivers show
    // message boxes, whose event loops may delete it.
    auto later = [this](auto emitter) { QMetaObject::invokeMethod(this, emitter, Qt::QueuedConnection); };
    while (socket->bytesAvailable() >= kHeader) {
        const QByteArray head = socket->peek(kHeader);
        const quint32 message = qFromLittleEndian<quint32>(head.constData());
        const quint32 first = qFromLittleEndian<quint32>(head.constData() + 4);
        const quint32 second = qFromLittleEndian<quint32>(head.constData() + 8);
        // The two words after the message number are not checked; the header is consumed and
        // answered with 0.
        if (message == kBringToFront) {
            socket->read(kHeader);
            reply(0);
            later([this] { Q_EMIT bringToFrontRequested(); });
            continue;
        }
        // An unknown message number or a buffer over 1 MiB drops the connection and whatever else
        // it sent.
        if (message != kCopyData || second > kMaxBuffer) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < kHeader + qsizetype(second))
            return; // wait for the rest of the buffer
        socket->read(kHeader);
        const QByteArray buffer = socket->read(second);
        // The buffer is consumed even when the magic is wrong, so the next message in the stream
        // can still be read.
        if (first != kMagic) {
            reply(0);
            later([this] {
                Q_EMIT invalidHandOver(QStringLiteral("Invalid data structure passed in WM_COPYDATA"));
            });
            continue;
        }
        // The value 1 is the only reply that handOver accepts as a successful hand-over.
        reply(1);
        const QStringList arguments = parseBuffer(buffer);
        later([this, arguments] { Q_EMIT argumentsReceived(arguments); });
    }
}

} // namespace vellamora
