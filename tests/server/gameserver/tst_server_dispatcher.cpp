// The server's epoll event dispatcher, installed as this test's own (as the
// server installs it): timers, posted events from this thread and others,
// hundreds of sockets with large writes and closed descriptors reused, and
// whole games on many links, all through it.
#include "AutoPlayer.h"
#include "EpollEventDispatcher.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "RawClient.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Echoes every byte it is sent, on every connection.
class EchoServer : public QTcpServer {
public:
    EchoServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->write(socket->readAll()); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
};

// A client that sends a payload and counts what comes back.
struct EchoClient {
    QTcpSocket socket;
    QByteArray expected;
    QByteArray received;

    void start(quint16 port, const QByteArray& payload)
    {
        expected = payload;
        QObject::connect(&socket, &QTcpSocket::connected, &socket, [this] { socket.write(expected); });
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    bool done() const { return received.size() == expected.size(); }
};

QByteArray payloadFor(int index, int bytes)
{
    QByteArray payload(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i) payload[i] = char('a' + (index + i) % 26);
    return payload;
}

int countDone(const std::vector<std::unique_ptr<EchoClient>>& clients)
{
    int done = 0;
    for (const auto& client : clients) done += client->done();
    return done;
}

} // namespace

class ServerDispatcherTest : public QObject {
    Q_OBJECT
private slots:
    void isInstalled();
    void timersFireInDeadlineOrder();
    void timersRepeatStopAndRestartInTheirOwnEvent();
    void timerInfoIsReported();
    void nestedLoopInATimersSlot();
    void zeroTimerLeavesRoomForSocketsAndTimers();
    void postedEventsFromThisAndOtherThreads();
    void manySocketsEchoLargePayloads_data();
    void manySocketsEchoLargePayloads();
    void closedSocketsNumbersAreReused();
    void wholeGamesOnManyLinks();
};

void ServerDispatcherTest::isInstalled()
{
    QVERIFY(qobject_cast<EpollEventDispatcher*>(QAbstractEventDispatcher::instance()));
}

void ServerDispatcherTest::timersFireInDeadlineOrder()
{
    QStringList fired;
    for (const auto& [ms, name] : {std::pair{60, "c"}, std::pair{20, "a"}, std::pair{40, "b"}})
        QTimer::singleShot(ms, Qt::PreciseTimer, this, [&fired, name = QString(name)] { fired << name; });
    QElapsedTimer clock;
    clock.start();
    QTimer coarse;
    coarse.setSingleShot(true);
    coarse.setTimerType(Qt::VeryCoarseTimer);
    QSignalSpy coarseFired(&coarse, &QTimer::timeout);
    coarse.start(1000);
    QTRY_COMPARE(fired.size(), 3);
    QCOMPARE(fired, QStringList({"a", "b", "c"}));
    QVERIFY(clock.elapsed() >= 60);
    QVERIFY(coarseFired.wait(3000));
    QVERIFY2(clock.elapsed() >= 1000, "a timer fired before its interval");
}

void ServerDispatcherTest::timersRepeatStopAndRestartInTheirOwnEvent()
{
    // A repeating timer stopped from its third event fires no more.
    QTimer repeating;
    repeating.setInterval(5);
    int ticks = 0;
    connect(&repeating, &QTimer::timeout, this, [&] {
        if (++ticks == 3) repeating.stop();
    });
    repeating.start();
    // A single shot that restarts itself twice from its own event.
    QTimer restarting;
    restarting.setSingleShot(true);
    int restarts = 0;
    connect(&restarting, &QTimer::timeout, this, [&] {
        if (++restarts < 3) restarting.start(5);
    });
    restarting.start(5);
    // Deleted while due: its event must not reach a dead object.
    auto* doomed = new QTimer;
    doomed->start(1);
    int doomedTicks = 0;
    connect(doomed, &QTimer::timeout, this, [&] { ++doomedTicks; });
    QTimer::singleShot(0, this, [doomed] { delete doomed; });

    QTRY_COMPARE(ticks, 3);
    QTRY_COMPARE(restarts, 3);
    QTest::qWait(50);  // time for a timer that should be gone to fire
    QCOMPARE(ticks, 3);
    QCOMPARE(restarts, 3);
    QVERIFY(!repeating.isActive());
    QVERIFY(doomedTicks <= 1);
}

void ServerDispatcherTest::timerInfoIsReported()
{
    QObject owner;
    const int longId = owner.startTimer(10000, Qt::PreciseTimer);
    const int shortId = owner.startTimer(500, Qt::CoarseTimer);
    QVERIFY(longId > 0 && shortId > 0);
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const auto infos = dispatcher->registeredTimers(&owner);
    QCOMPARE(infos.size(), 2);
    for (const auto& info : infos) {
        QVERIFY(info.timerId == longId || info.timerId == shortId);
        QCOMPARE(info.interval, info.timerId == longId ? 10000 : 500);
        QCOMPARE(info.timerType, info.timerId == longId ? Qt::PreciseTimer : Qt::CoarseTimer);
    }
    const int left = dispatcher->remainingTime(longId);
    QVERIFY2(left > 9000 && left <= 10000, qPrintable(QString::number(left)));
    owner.killTimer(shortId);
    QCOMPARE(dispatcher->registeredTimers(&owner).size(), 1);
    QCOMPARE(dispatcher->remainingTime(shortId), -1);
    QVERIFY(dispatcher->unregisterTimers(&owner));
    QVERIFY(dispatcher->registeredTimers(&owner).isEmpty());
    QVERIFY(!dispatcher->unregisterTimer(longId));
}

// A slot that runs an event loop of its own (as a modal wait would): the
// other timers, posted events and sockets go on meanwhile, the timer whose
// slot runs is not re-entered, and everything carries on after.
void ServerDispatcherTest::nestedLoopInATimersSlot()
{
    EchoServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    int otherTicks = 0;
    QTimer other;
    connect(&other, &QTimer::timeout, this, [&] { ++otherTicks; });
    other.start(2);
    int outerEntries = 0;
    bool innerSawEverything = false;
    QTimer outer;
    connect(&outer, &QTimer::timeout, this, [&] {
        if (++outerEntries > 1) return;
        EchoClient client;
        client.start(server.serverPort(), payloadFor(1, 5000));
        bool posted = false;
        QMetaObject::invokeMethod(this, [&posted] { posted = true; }, Qt::QueuedConnection);
        const int ticksBefore = otherTicks;
        QEventLoop inner;
        QTimer check;
        connect(&check, &QTimer::timeout, &inner, [&] {
            if (client.done() && posted && otherTicks >= ticksBefore + 3) inner.quit();
        });
        check.start(1);
        QTimer::singleShot(10000, &inner, &QEventLoop::quit);
        inner.exec();
        innerSawEverything =
            client.done() && client.received == client.expected && posted && outerEntries == 1;
    });
    outer.start(1);
    QTRY_VERIFY(outerEntries >= 2);
    QVERIFY(innerSawEverything);
    const int ticks = otherTicks;
    QTRY_VERIFY(otherTicks > ticks + 2);
}

// A timer of interval zero fires on every turn; sockets and other timers
// still have theirs.
void ServerDispatcherTest::zeroTimerLeavesRoomForSocketsAndTimers()
{
    QTimer busy;
    int spins = 0;
    connect(&busy, &QTimer::timeout, this, [&] { ++spins; });
    busy.start(0);
    bool later = false;
    QTimer::singleShot(30, this, [&] { later = true; });
    EchoServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    EchoClient client;
    client.start(server.serverPort(), payloadFor(0, 1000));
    QTRY_VERIFY(later && client.done());
    QCOMPARE(client.received, client.expected);
    QVERIFY(spins > 1);
}

void ServerDispatcherTest::postedEventsFromThisAndOtherThreads()
{
    int here = 0;
    for (int i = 0; i < 100; ++i) QMetaObject::invokeMethod(this, [&] { ++here; }, Qt::QueuedConnection);
    QTRY_COMPARE(here, 100);

    // Posted while this thread waits in the kernel with no timer due: each
    // must wake it.
    std::atomic<int> fromThreads{0};
    int delivered = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([this, &fromThreads, &delivered] {
            for (int i = 0; i < 250; ++i) {
                QMetaObject::invokeMethod(this, [&delivered] { ++delivered; }, Qt::QueuedConnection);
                ++fromThreads;
                if (i % 50 == 0) QThread::msleep(5);
            }
        }));
        threads.back()->start();
    }
    for (auto& thread : threads) QVERIFY(thread->wait(10000));
    QCOMPARE(fromThreads.load(), 1000);
    QTRY_COMPARE(delivered, 1000);

    // A deferred deletion, and an event loop that another thread quits.
    QPointer<QObject> doomed = new QObject;
    doomed->deleteLater();
    QTRY_VERIFY(doomed.isNull());
    QEventLoop loop;
    std::unique_ptr<QThread> quitter(QThread::create([&loop] {
        QThread::msleep(20);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    quitter->start();
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    guard.start(10000);
    QCOMPARE(loop.exec(), 0);
    QVERIFY(quitter->wait(5000));
}

void ServerDispatcherTest::manySocketsEchoLargePayloads_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("bytes");
    QTest::newRow("400 links, small messages") << 400 << 200;
    // Larger than the socket buffers: the writes go out in parts, each
    // waiting on the write notifier.
    QTest::newRow("50 links, 2 MiB each") << 50 << 2 * 1024 * 1024;
}

void ServerDispatcherTest::manySocketsEchoLargePayloads()
{
    QFETCH(int, count);
    QFETCH(int, bytes);
    EchoServer server;
    server.setMaxPendingConnections(count);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    std::vector<std::unique_ptr<EchoClient>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<EchoClient>());
        clients.back()->start(server.serverPort(), payloadFor(i, bytes));
    }
    QTRY_COMPARE_WITH_TIMEOUT(countDone(clients), count, 60000);
    for (const auto& client : clients) QVERIFY(client->received == client->expected);
}

// Links closed and opened again in one turn reuse the descriptors' numbers:
// the new sockets must be watched, not mistaken for the old ones.
void ServerDispatcherTest::closedSocketsNumbersAreReused()
{
    EchoServer server;
    server.setMaxPendingConnections(200);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<EchoClient>> clients;
        for (int i = 0; i < 100; ++i) {
            clients.push_back(std::make_unique<EchoClient>());
            clients.back()->start(server.serverPort(), payloadFor(i + round, 100));
        }
        QTRY_COMPARE(countDone(clients), 100);
        for (const auto& client : clients) QVERIFY(client->received == client->expected);
        clients.clear();  // closed at once, in this turn
    }
}

// The server itself: training games on many links at once, played to the
// end through this dispatcher, the rule bots deciding on this thread.
void ServerDispatcherTest::wholeGamesOnManyLinks()
{
    ServerConfig config = fastConfig();
    config.maxConnectionsPerAddress = 0;
    config.targetScore = 300;
    config.bots = {coinche::CardPlay::Rule, coinche::Bidding::Rule};
    GameServer server(config);
    QVERIFY(server.listen());
    constexpr int kPlayers = 40;
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<std::unique_ptr<AutoPlayer>> players;
    for (int i = 0; i < kPlayers; ++i) {
        clients.push_back(std::make_unique<RawClient>());
        QVERIFY(clients.back()->open(server.port()));
        players.push_back(std::make_unique<AutoPlayer>(clients.back().get(), quint32(i + 1)));
        QVERIFY(clients.back()->registerAs(QStringLiteral("Charge%1").arg(i)));
        clients.back()->send({{"type", "joinTraining"}, {"gameMode", i % 2 ? "belote" : "coinche"}});
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(players.begin(), players.end(),
                                         [](const auto& p) { return !p->gameOver.isEmpty(); }),
                             120000);
    for (const auto& player : players) {
        QVERIFY2(player->faults.isEmpty(), qPrintable(player->faults.join("\n")));
        QVERIFY(player->myCards > 0);
        QCOMPARE(player->tricks, 8 * player->manches);
    }
    QTRY_COMPARE(server.gameCount(), 0);
}

int main(int argc, char* argv[])
{
    // Made before the application, as the server does, so that the main
    // thread runs on it.
    auto* dispatcher = new EpollEventDispatcher;
    if (!dispatcher->isValid()) return 1;
    QCoreApplication::setEventDispatcher(dispatcher);
    QCoreApplication app(argc, argv);
    ServerDispatcherTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_server_dispatcher.moc"
