/*
 * Exercises the single-instance hand-over: the byte layout that carries an argument list, and a
 * SingleInstanceServer that receives it over a local socket. Blocking senders run on std::async
 * threads while the test thread pumps Qt events, because the server object lives on this thread
 * and answers from its event loop. Each server test points XDG_RUNTIME_DIR at a fresh temporary
 * folder. The later tests feed the server arbitrary bytes, silent clients and an exhausted
 * descriptor table, then check that it still accepts a real hand-over.
 */
#include "tests.h"

#include "app/SingleInstance.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalSocket>

#include <algorithm>
#include <future>
#include <memory>
#include <sys/resource.h>

using namespace vellamora;

void TestHandOver::buffer_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("bytes");
    // The readable row shows the layout: each argument is followed by a zero byte, and one more
    // zero byte closes the list. The same bytes must parse back into the list.
    QTest::newRow("a bc") << QStringList{"a", "bc"} << QByteArray::fromHex("610062630000");
    QTest::newRow("none") << QStringList{} << QByteArray::fromHex("00");
    QTest::newRow("controllo") << QStringList{"controllo"} << QByteArray("controllo\0\0", 11);
}

void TestHandOver::buffer()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, bytes);
    QCOMPARE(handover::buildBuffer(arguments), bytes);
    QCOMPARE(handover::parseBuffer(bytes), arguments);
    const QByteArray message = handover::encodeCopyData(handover::kMagic, bytes);
    // The message starts with eight bytes the test fixes for kMagic. Next comes the buffer length
    // in four bytes, low byte first, followed by three zero bytes. This holds because every row's
    // buffer is shorter than 256 bytes.
    QCOMPARE(message.left(12), QByteArray::fromHex("4a000000ab1d1fde") + QByteArray(1, char(bytes.size())) + QByteArray(3, 0));
}

void TestHandOver::parseStopsAtEnd()
{
    // A buffer without its closing empty string ends at its last byte.
    QCOMPARE(handover::parseBuffer(QByteArray("ab\0cd", 5)), (QStringList{"ab", "cd"}));
    // Parsing stops at the first empty string, so cd, which follows the double zero byte, is
    // dropped.
    QCOMPARE(handover::parseBuffer(QByteArray("ab\0\0cd\0", 7)), QStringList{"ab"});
}

void TestHandOver::serverAcceptsAndRejects()
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QCOMPARE(handover::handOver({QStringLiteral("x")}, handover::kMagic, 200), handover::Result::NoInstance);

    SingleInstanceServer server;
    QVERIFY(server.listen());
    SingleInstanceServer second;
    QVERIFY(!second.listen()); // the name is taken by a live instance
    QSignalSpy args(&server, &SingleInstanceServer::argumentsReceived);
    QSignalSpy front(&server, &SingleInstanceServer::bringToFrontRequested);
    QSignalSpy invalid(&server, &SingleInstanceServer::invalidHandOver);

    // The sender blocks, so it runs on another thread while this one serves.
    auto send = [](QStringList a, quint32 magic) {
        return std::async(std::launch::async, [a, magic] { return handover::handOver(a, magic, 3000); });
    };
    auto wait = [](std::future<handover::Result> &f) {
        // The future is polled every 5 ms with events run in between, so the server on this thread
        // can accept and answer. A plain get() would leave the server unserved while the sender
        // waits.
        while (f.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return f.get();
    };

    auto withArgs = send({QStringLiteral("a"), QStringLiteral("bc")}, handover::kMagic);
    QCOMPARE(wait(withArgs), handover::Result::Accepted);
    QTRY_COMPARE(front.size(), 1);
    QCOMPARE(args.size(), 1);
    QCOMPARE(args.at(0).at(0).toStringList(), (QStringList{"a", "bc"}));

    auto noArgs = send({}, handover::kMagic);
    QCOMPARE(wait(noArgs), handover::Result::Accepted);
    QTRY_COMPARE(front.size(), 2);
    QCOMPARE(args.size(), 1); // nothing handed over without arguments

    // A foreign magic is refused with NotAccepted and reported through invalidHandOver with its
    // fixed message. It brings nothing to the front.
    auto wrong = send({QStringLiteral("a")}, 0x12345678);
    QCOMPARE(wait(wrong), handover::Result::NotAccepted);
    QTRY_COMPARE(invalid.size(), 1);
    QCOMPARE(invalid.at(0).at(0).toString(), QStringLiteral("Invalid data structure passed in WM_COPYDATA"));
    QCOMPARE(front.size(), 2);
    qunsetenv("XDG_RUNTIME_DIR");
}

namespace {

// A running instance in a private runtime folder, for the socket tests below.
struct RunningServer
{
    // The folder is declared before the server, so the server is destroyed first. The constructor
    // points XDG_RUNTIME_DIR at the folder before listen() runs.
    QTemporaryDir runtime;
    SingleInstanceServer server;
    RunningServer()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        server.listen();
    }
    ~RunningServer() { qunsetenv("XDG_RUNTIME_DIR"); }

    // A hand-over from another thread, served by this one.
    handover::Result handOver(const QStringList &arguments)
    {
        auto f = std::async(std::launch::async,
            [arguments] { return handover::handOver(arguments, handover::kMagic, 3000); });
        while (f.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return f.get();
    }
};

// What a message box does while the report of a bad hand-over is open: an event loop
// that runs deferred deletions.
void runNestedLoop()
{
    QEventLoop loop;
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void TestHandOver::survivesAnyBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("wrong magic") << handover::encodeCopyData(
        0x12345678, handover::buildBuffer({ QStringLiteral("a") }));
    QTest::newRow("two wrong magics")
        << handover::encodeCopyData(1, "x\0\0") + handover::encodeCopyData(2, "y\0\0");
    QTest::newRow("wrong magic then front")
        << handover::encodeCopyData(1, "x\0\0") + handover::encodeBringToFront();
    QTest::newRow("garbage") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    // One header carries the largest four-byte count, and another carries a count larger than the
    // three bytes that follow it. Both must leave the server still serving.
    QTest::newRow("huge count") << QByteArray::fromHex("4a000000ab1d1fdeffffffff");
    QTest::newRow("short buffer") << QByteArray::fromHex("4a000000ab1d1fde10000000") + "abc";
    QTest::newRow("half a header") << QByteArray::fromHex("4a0000");
}

void TestHandOver::survivesAnyBytes()
{
    QFETCH(QByteArray, bytes);
    RunningServer running;
    QVERIFY(running.server.isListening());
    QSignalSpy invalid(&running.server, &SingleInstanceServer::invalidHandOver);
    // Each signal opens a nested loop, as a message box would, and that loop runs deferred
    // deletions while the server is still inside the code that emitted the signal.
    QObject::connect(&running.server, &SingleInstanceServer::invalidHandOver, &running.server, runNestedLoop);
    QObject::connect(
        &running.server, &SingleInstanceServer::bringToFrontRequested, &running.server, runNestedLoop);

    // The sender writes, waits for a reply when one comes, and goes away at once.
    auto sender = std::async(std::launch::async, [bytes] {
        QLocalSocket socket;
        socket.connectToServer(handover::serverName());
        if (!socket.waitForConnected(3000))
            return false;
        socket.write(bytes);
        socket.waitForBytesWritten(3000);
        socket.waitForReadyRead(300);
        socket.abort();
        return true;
    });
    while (sender.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QVERIFY(sender.get());
    // Ten nested loops of 150 ms each give the server time to handle the client that vanished and
    // to run its deferred deletions before the final check.
    for (int i = 0; i < 10; ++i)
        runNestedLoop();

    // Still serving.
    QSignalSpy args(&running.server, &SingleInstanceServer::argumentsReceived);
    QCOMPARE(running.handOver({ QStringLiteral("dopo") }), handover::Result::Accepted);
    QTRY_COMPARE(args.size(), 1);
    QCOMPARE(args.at(0).at(0).toStringList(), QStringList { QStringLiteral("dopo") });
    // Only rows that share the first four bytes of a kMagic message but lack its next four must
    // have raised invalidHandOver. Garbage, half a header and the rest may be dropped silently.
    if (bytes.startsWith(QByteArray::fromHex("4a000000")) && !bytes.contains(QByteArray::fromHex("ab1d1fde")))
        QVERIFY(!invalid.isEmpty());
}

void TestHandOver::silentConnectionsAreClosed()
{
    RunningServer running;
    // The 200 ms idle timeout lets the server close clients that never send, which leaves room for
    // the real hand-over at the end.
    running.server.setIdleTimeout(200);
    // More silent clients than the server serves at once.
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < 40; ++i) {
        clients.push_back(std::make_unique<QLocalSocket>());
        clients.back()->connectToServer(handover::serverName());
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(clients.begin(), clients.end(),
                                 [](const auto &c) { return c->state() == QLocalSocket::UnconnectedState; }),
        5000);
    QCOMPARE(running.handOver({ QStringLiteral("x") }), handover::Result::Accepted);
}

void TestHandOver::listensAgainAfterRunningOutOfDescriptors()
{
    RunningServer running;
    // A one-minute idle timeout keeps the silent clients open, so their descriptors stay taken
    // while the limit is low.
    running.server.setIdleTimeout(60000);
    rlimit original {};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &original), 0);
    // The soft limit is set 16 above the number of entries listed under /proc/self/fd, which
    // leaves room for only a few connections. The hard limit is kept so that the original limits
    // can be restored.
    const rlimit tight { rlim_t(QDir(QStringLiteral("/proc/self/fd")).count() + 16), original.rlim_max };
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
    // Clients that send nothing until no descriptor is left, for them or for the server.
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < 200; ++i) {
        clients.push_back(std::make_unique<QLocalSocket>());
        clients.back()->connectToServer(handover::serverName());
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < 5; ++i)
        runNestedLoop();
    // Once the clients are closed and the limit is restored, the server must be listening again
    // within 5 s, with no restart.
    clients.clear();
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &original), 0);
    QTRY_VERIFY_WITH_TIMEOUT(running.server.isListening(), 5000);
    QCOMPARE(running.handOver({ QStringLiteral("x") }), handover::Result::Accepted);
}
