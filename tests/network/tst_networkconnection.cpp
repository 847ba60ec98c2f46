// The connection core against real WebSocket peers on the loopback.

#include "ClientTestSettings.h"
#include "FastTimings.h"
#include "LoopbackServers.h"
#include "NetworkManager.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {
// A loopback port that refuses connections for as long as it lives: bound,
// never listening, and held so that no other program can take it meanwhile.
class RefusingPort
{
public:
    // Port 0 lets the system pick a free port. The result of bind() is not kept; a failure shows
    // as port() returning 0, which the user of this class has to check.
    RefusingPort() { socket_.bind(QHostAddress::LocalHost, 0); }
    quint16 port() const { return socket_.localPort(); }

private:
    QTcpSocket socket_;
};
} // namespace

class TestNetworkConnection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void productionTimings();
    void framesWithoutKnownTypeOnlyReachTheRawSignal_data();
    void framesWithoutKnownTypeOnlyReachTheRawSignal();
    void serverErrorsBecomeSignals();
    void sendingWhileNeverConnectedIsDropped();
    void sendsCompactJsonWhenConnected();
    void pingsKeepTheLinkAlive();
    void unansweredPingsReopenOnce();
    void linkAliveFollowsTheServersSignsOfLife();
    void serverDownAtStartReportsEachAttempt();
    void serverRestartReconnectsAndRegistersAgain();
    void schemeDecidesTheOpeningPath_data();
    void schemeDecidesTheOpeningPath();
    void capitalSchemeStillConnects();
};

void TestNetworkConnection::initTestCase()
{
    useClientTestSettings();
}

void TestNetworkConnection::init()
{
    // Needed before each test because a manager reads its banner from the settings when it is
    // built: the one stored by serverRestartReconnectsAndRegistersAgain() would otherwise carry
    // over.
    QSettings().clear();
}

void TestNetworkConnection::productionTimings()
{
    const ConnectionTimings timings;
    QCOMPARE(timings.heartbeatIntervalMs, 5000);
    QCOMPARE(timings.pongTimeoutMs, qint64(15000));
    QCOMPARE(timings.reopenDelayMs, 1000);
    // Late a little after one missed heartbeat, long before the link is given up.
    QCOMPARE(timings.linkLateMs, qint64(7000));
    QVERIFY(timings.linkLateMs > timings.heartbeatIntervalMs);
    QVERIFY(timings.linkLateMs < timings.pongTimeoutMs);
}

void TestNetworkConnection::framesWithoutKnownTypeOnlyReachTheRawSignal_data()
{
    // Rows that hold a message use "x", which would turn up in errorOccurred if the frame were
    // wrongly taken for an error.
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("not json") << QByteArray("this is { not json");
    // Valid JSON with a proper error inside, but the outermost value is an array, so it is not
    // unpacked.
    QTest::newRow("json array") << QByteArray(R"([{"type":"error","message":"x"}])");
    QTest::newRow("numeric type") << QByteArray(R"({"type":12,"message":"x"})");
    // Types are matched by case: "Error" is unknown, while "error" raises errorOccurred.
    QTest::newRow("unknown type") << QByteArray(R"({"type":"Error","message":"x"})");
    QTest::newRow("no type") << QByteArray(R"({"message":"x"})");
}

void TestNetworkConnection::framesWithoutKnownTypeOnlyReachTheRawSignal()
{
    QFETCH(QByteArray, frame);
    RecordingServer server;
    NetworkManager manager(fastTimings(150));
    QSignalSpy raw(&manager, &NetworkManager::messageReceived);
    QSignalSpy errors(&manager, &NetworkManager::errorOccurred);
    QSignalSpy version(&manager, &NetworkManager::versionError);
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.connected());

    // A second unknown frame follows on the same stream: once it is read,
    // everything the first one set off has happened.
    server.sendToLatest(frame);
    server.sendToLatest(R"({"type":"__marker"})");
    // Both frames reach the raw signal, even those that cannot be parsed, and in the order sent,
    // so the first entry is the row's frame.
    QTRY_COMPARE(raw.size(), 2);
    QCOMPARE(raw.first().first().toString(), QString::fromUtf8(frame));
    QCOMPARE(errors.size(), 0);
    QCOMPARE(version.size(), 0);
}

void TestNetworkConnection::serverErrorsBecomeSignals()
{
    RecordingServer server;
    NetworkManager manager(fastTimings(150));
    QSignalSpy raw(&manager, &NetworkManager::messageReceived);
    QSignalSpy errors(&manager, &NetworkManager::errorOccurred);
    QSignalSpy version(&manager, &NetworkManager::versionError);
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.connected());

    QTest::ignoreMessage(QtInfoMsg, "VERSION ERROR recu du serveur: Mettez à jour");
    server.sendToLatest(R"({"type":"versionError","message":"Mettez à jour"})");
    QTRY_COMPARE(version.size(), 1);
    QCOMPARE(version.first().first().toString(), QStringLiteral("Mettez à jour"));
    QCOMPARE(raw.size(), 1);

    server.sendToLatest(R"({"type":"error","message":"Partie pleine"})");
    server.sendToLatest(R"({"type":"error","message":42})");
    QTRY_COMPARE(errors.size(), 2);
    QCOMPARE(errors.at(0).first().toString(), QStringLiteral("Partie pleine"));
    QCOMPARE(errors.at(1).first().toString(), QString());  // mistyped member reads as ""
    QVERIFY(manager.connected());  // the link stays open after a version error
}

void TestNetworkConnection::sendingWhileNeverConnectedIsDropped()
{
    NetworkManager manager(fastTimings(150));
    // The text must match in full, so the line names the type of the lost message and none of its
    // other fields, such as the password.
    QTest::ignoreMessage(QtWarningMsg, "sendMessage - Non connecte au serveur, message perdu: loginAccount");
    // The return value is how a caller learns of the loss: false without a connection, true in the
    // connected case further down.
    const bool sent = manager.sendMessage({{"type", "loginAccount"},
                                           {"email", "a@b.fr"},
                                           {"password", "hunter2"}});
    QVERIFY(!sent);

    // The message was dropped, not queued: a later connection carries nothing.
    RecordingServer server;
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.connected());
    // A marker sent now arrives after anything queued before it.
    QVERIFY(manager.sendMessage({{"type", "__marker"}}));
    // Exactly one message may arrive. Had the login been queued, it would come first and the count
    // or the type would be wrong.
    QTRY_COMPARE(server.received().size(), 1);
    QCOMPARE(server.received().first().value("type").toString(), QStringLiteral("__marker"));
}

void TestNetworkConnection::sendsCompactJsonWhenConnected()
{
    RecordingServer server;
    NetworkManager manager(fastTimings(150));
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.connected());

    // The accent checks that text outside ASCII survives the way to the server and back into a
    // string.
    QVERIFY(manager.sendMessage({{"type", "getStats"}, {"pseudo", "Zoé"}}));
    QTRY_COMPARE(server.received().size(), 1);
    QCOMPARE(server.received().first().value("pseudo").toString(), QStringLiteral("Zoé"));
}

void TestNetworkConnection::pingsKeepTheLinkAlive()
{
    RecordingServer server;
    NetworkManager manager(fastTimings(150));
    QSignalSpy changed(&manager, &NetworkManager::connectedChanged);
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.connected());

    // Several pong limits pass; answered pings keep the first connection.
    QTest::qWait(4 * fastTimings(150).pongTimeoutMs);
    // A link given up for lack of pongs would be reopened and counted here as a second connection,
    // as in unansweredPingsReopenOnce().
    QCOMPARE(server.connectionCount(), 1);
    // The single change is the initial connection.
    QCOMPARE(changed.size(), 1);
    QVERIFY(manager.connected());
}

void TestNetworkConnection::unansweredPingsReopenOnce()
{
    const ConnectionTimings timings = fastTimings(150);
    SilentServer server;
    NetworkManager manager(timings);
    QSignalSpy changed(&manager, &NetworkManager::connectedChanged);
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.connected());
    QCOMPARE(server.connectionCount(), 1);

    // The first tick past the pong limit aborts; one reopening follows.
    QElapsedTimer clock;
    // Started once the link is up, so the time measured covers the wait for the pong limit.
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 2, 5000);
    const qint64 reopenedAfter = clock.elapsed();
    // The lower bound shows that the link was not given up early. The 5000 ms above only cap the
    // wait and say nothing about the expected time.
    QVERIFY2(reopenedAfter >= timings.pongTimeoutMs, qPrintable(QString::number(reopenedAfter)));

    // Within the next reopening delay no second attempt arrives: the abort's
    // own drop and the heartbeat's reopening were merged.
    QTest::qWait(2 * timings.reopenDelayMs);
    // The second link gets no pongs either and will run out in turn. The wait above must stay
    // shorter than the pong limit, or a rightful third connection would be counted as a failed
    // merge.
    QCOMPARE(server.connectionCount(), 2);
    QVERIFY(manager.connected());
    // The views saw the first connection and the reopened one, never a drop.
    QTRY_COMPARE(changed.size(), 2);
}

// The clock is the test's own: the heartbeat ticks in real time (40 ms) but
// reads a time that moves only when the test moves it, so the late bound is
// checked to the millisecond. The server answers no ping, so only what it
// sends on its own counts. Each tick checks the link, then pings: a ping seen
// by the server means the check has run.
void TestNetworkConnection::linkAliveFollowsTheServersSignsOfLife()
{
    qint64 now = 1'000'000;
    ConnectionTimings timings = fastTimings(150);
    timings.linkLateMs = 7000;
    timings.pongTimeoutMs = 1'000'000;  // never given up here
    timings.clock = [&now] { return now; };

    SilentServer server;
    NetworkManager manager(timings);
    QVERIFY(!manager.linkAlive());
    QSignalSpy alive(&manager, &NetworkManager::linkAliveChanged);
    QSignalSpy pings(&server, &HeartbeatServer::pingReceived);
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.linkAlive());
    QCOMPARE(alive.size(), 1);

    const auto nextTick = [&] {
        const qsizetype seen = pings.size();
        return QTest::qWaitFor([&] { return pings.size() > seen; });
    };
    const auto goesLate = [&] {
        // Exactly at the bound the link is still on time...
        now += timings.linkLateMs;
        if (!nextTick() || !manager.linkAlive())
            return false;
        // ...one millisecond past it the next check says it is down, while
        // the socket stays open and connected keeps its meaning.
        now += 1;
        return alive.wait() && !manager.linkAlive() && manager.connected();
    };

    QVERIFY(goesLate());
    // A pong, even one that comes late, is a sign of life.
    server.pong();
    QVERIFY(alive.wait());
    QVERIFY(manager.linkAlive());

    QVERIFY(goesLate());
    // So is any frame.
    server.sendText(R"({"type":"__marker"})");
    QVERIFY(alive.wait());
    QVERIFY(manager.linkAlive());
    QCOMPARE(alive.size(), 5);
    QCOMPARE(server.connectionCount(), 1);
}

void TestNetworkConnection::serverDownAtStartReportsEachAttempt()
{
    const RefusingPort down;
    // Stops here if no port could be bound, since the rest would then test a meaningless address.
    QVERIFY(down.port() != 0);
    const QString url = QStringLiteral("ws://127.0.0.1:%1").arg(down.port());
    NetworkManager manager(fastTimings(150));
    QSignalSpy changed(&manager, &NetworkManager::connectedChanged);

    manager.connectToServer(url);
    // Here connectedChanged reports a failed attempt rather than a change: the value was false and
    // stays false.
    QTRY_COMPARE(changed.size(), 1);
    QVERIFY(!manager.connected());

    // No automatic retry for a connection never made: the views retry.
    QTest::qWait(3 * fastTimings(150).reopenDelayMs);
    QCOMPARE(changed.size(), 1);

    manager.connectToServer(url);
    // A repeated call with the same address is a new attempt and is reported again, which is what
    // a view that retries relies on.
    QTRY_COMPARE(changed.size(), 2);
    QVERIFY(!manager.connected());
    QCOMPARE(manager.serverUrl(), url);
}

void TestNetworkConnection::serverRestartReconnectsAndRegistersAgain()
{
    QSettings().setValue(QStringLiteral("banner/selected"), QStringLiteral("victories|gold"));
    auto server = std::make_unique<RecordingServer>();
    const quint16 port = server->port();
    NetworkManager manager(fastTimings(150));
    QCOMPARE(manager.playerBanner(), QStringLiteral("victories|gold"));
    manager.connectToServer(server->url());
    QTRY_VERIFY(manager.connected());

    // A guest registers; the server confirms the pseudonym and avatar.
    manager.registerPlayer(QStringLiteral("Alice"), QStringLiteral("avataaars3.svg"));
    server->sendToLatest(R"({"type":"registered","playerName":"Alice","avatar":"avataaars3.svg","connectionId":"c1"})");
    QTRY_COMPARE(manager.playerPseudo(), QStringLiteral("Alice"));

    QSignalSpy changed(&manager, &NetworkManager::connectedChanged);
    QVERIFY(manager.linkAlive());
    server->shutDown();
    server.reset();
    // The drop itself is the truth the views get from linkAlive.
    QTRY_VERIFY(!manager.linkAlive());
    QVERIFY(manager.connected());
    RecordingServer restarted(port);
    QCOMPARE(restarted.port(), port);

    // The drop is not shown to the views: when the client comes back it has
    // seen the drop, and still reports the link as up with no change.
    bool connectedWhileReopening = false;
    qsizetype changesWhileReopening = -1;
    connect(&restarted, &RecordingServer::clientConnected, &restarted, [&] {
        connectedWhileReopening = manager.connected();
        changesWhileReopening = changed.size();
    });
    QTRY_COMPARE_WITH_TIMEOUT(restarted.connectionCount(), 1, 5000);
    QVERIFY(connectedWhileReopening);
    QCOMPARE(changesWhileReopening, 0);
    QTRY_COMPARE(restarted.received().size(), 1);
    const QJsonObject registration = restarted.received().first();
    QCOMPARE(registration.value("type").toString(), QStringLiteral("register"));
    QCOMPARE(registration.value("playerName").toString(), QStringLiteral("Alice"));
    QCOMPARE(registration.value("avatar").toString(), QStringLiteral("avataaars3.svg"));
    QCOMPARE(registration.value("banner").toString(), QStringLiteral("victories|gold"));
    QCOMPARE(registration.value("version").toInt(), 10);
    QCOMPARE(registration.value("wasInGame").toBool(true), false);
    QCOMPARE(changed.size(), 1);
    QVERIFY(manager.linkAlive());
}

void TestNetworkConnection::schemeDecidesTheOpeningPath_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("throughRequest");
    // Only the lower-case "wss" prefix takes the request path. The test is case-sensitive, so the
    // two spellings with capitals below give false, as do "ws" and an empty address.
    QTest::newRow("wss") << "wss://coinche.example.com" << true;
    QTest::newRow("ws") << "ws://127.0.0.1:1234" << false;
    QTest::newRow("WSS in capitals") << "WSS://coinche.example.com" << false;
    QTest::newRow("Wss mixed") << "Wss://coinche.example.com" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNetworkConnection::schemeDecidesTheOpeningPath()
{
    QFETCH(QString, url);
    // Compares with the named column of the current row. The function is static, so no manager or
    // connection is involved.
    QTEST(NetworkManager::opensThroughNetworkRequest(url), "throughRequest");
}

void TestNetworkConnection::capitalSchemeStillConnects()
{
    RecordingServer server;
    NetworkManager manager(fastTimings(150));
    // Makes a real connection, to show that capitals in the scheme affect only the choice of path
    // and do not prevent opening.
    manager.connectToServer(QStringLiteral("WS://127.0.0.1:%1").arg(server.port()));
    QTRY_VERIFY(manager.connected());
    QCOMPARE(server.connectionCount(), 1);
}

QTEST_GUILESS_MAIN(TestNetworkConnection)
#include "tst_networkconnection.moc"
