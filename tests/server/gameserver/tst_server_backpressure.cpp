// Hostile peers beside a game in play: a client that asks and never reads
// loses its link once what waits for it passes the bound (its seat then
// handled as any drop), and a client that floods requests is read at the
// link's pace, while a bystander's game and pings go on promptly.
#include "AutoPlayer.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "RawClient.h"

#include <QElapsedTimer>
#include <QtTest>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

quint16 portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

// The descriptor of the server's end of the connection from `clientPort`,
// found among this process's sockets; -1 if none.
int serverEndOf(quint16 serverPort, quint16 clientPort)
{
    for (int fd = 0; fd < 65536; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) {
            if (errno == EBADF && fd > 4096) break;
            continue;
        }
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (portOf(local) == serverPort && portOf(peer) == clientPort) return fd;
    }
    return -1;
}

// A player in a training game whose moves never stop: the bystander.
struct Bystander {
    RawClient client;
    AutoPlayer player{&client, 7};
    QElapsedTimer sentAt;
    qint64 worstPongMs = 0;
    int pongs = 0;

    bool start(quint16 port)
    {
        QObject::connect(&client.socket, &QWebSocket::pong, &client.socket, [this](quint64 elapsed) {
            worstPongMs = std::max(worstPongMs, qint64(elapsed));
            ++pongs;
        });
        if (!client.open(port) || !client.registerAs("Passant")) return false;
        client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
        return !client.waitFor("gameFound").isEmpty();
    }
    void ping() { client.socket.ping(); }
    int moves() const { return player.myCards + player.myBids; }
};

} // namespace

class ServerBackpressureTest : public QObject {
    Q_OBJECT
private slots:
    void nonReadingPlayerIsCutAtTheBound();
    void floodIsReadAtTheLinksPace();
    void vanishedPeersAreGivenUpByTheKernel();
};

void ServerBackpressureTest::nonReadingPlayerIsCutAtTheBound()
{
    ServerConfig config = fastConfig();
    config.pacing.botThinkMs = 5;  // a game that keeps moving through the test
    config.framesPerSecond = 0;    // unpaced: the bound alone must hold
    GameServer server(config);
    QVERIFY(server.listen());
    Bystander bystander;
    QVERIFY(bystander.start(server.port()));

    // Seated at a table of its own, then it stops reading: once its own
    // buffer is full the kernel's fill, then the server's queue.
    RawClient hostile;
    QVERIFY(hostile.open(server.port()));
    QVERIFY(hostile.registerAs("Muet"));
    hostile.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!hostile.waitFor("gameFound").isEmpty());
    QCOMPARE(server.gameCount(), 2);
    hostile.socket.setReadBufferSize(1);
    QTRY_COMPARE(server.connectionCount(), 2);

    // Each request is answered with an error of ~50 bytes. Without a bound
    // the server would queue all of it (20 MB here) and never let go.
    const int movesBefore = bystander.moves();
    constexpr int kBatch = 1000, kMaxRequests = 400000;
    int sent = 0;
    QElapsedTimer sincePing;
    sincePing.start();
    while (server.connectionCount() == 2 && sent < kMaxRequests) {
        for (int i = 0; i < kBatch; ++i) hostile.socket.sendTextMessage(QStringLiteral("{\"a\":1}"));
        hostile.socket.flush();
        sent += kBatch;
        if (sincePing.elapsed() > 50) {
            bystander.ping();
            sincePing.restart();
        }
        QCoreApplication::processEvents();
    }
    QVERIFY2(server.connectionCount() == 1, qPrintable(QString("link still open after %1 requests").arg(sent)));
    // The game the link sat in saw it as a drop and goes on with a stand-in.
    QCOMPARE(server.gameCount(), 2);

    // The bystander's game went on and its pings came back promptly
    // (generous bound: before the bound, such a flood stalled everyone for
    // seconds).
    const int pongsBefore = bystander.pongs;
    bystander.ping();
    QTRY_VERIFY(bystander.pongs > pongsBefore);
    QTRY_VERIFY(bystander.moves() > movesBefore);
    QVERIFY2(bystander.worstPongMs < 2000, qPrintable(QString("worst pong %1 ms").arg(bystander.worstPongMs)));
    QVERIFY2(bystander.player.faults.isEmpty(), qPrintable(bystander.player.faults.join("\n")));
}

void ServerBackpressureTest::floodIsReadAtTheLinksPace()
{
    ServerConfig config = fastConfig();
    config.pacing.botThinkMs = 5;
    config.framesPerSecond = 1000;
    config.frameBurst = 100;
    GameServer server(config);
    QVERIFY(server.listen());
    Bystander bystander;
    QVERIFY(bystander.start(server.port()));

    RawClient flooder;
    QVERIFY(flooder.open(server.port()));
    constexpr int kRequests = 1100;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRequests; ++i) flooder.sendRaw(QStringLiteral("{\"n\":%1}").arg(i));
    bystander.ping();
    // Every request is answered, in order, none lost; past the burst no
    // faster than the pace (1000 after the first 100 take a second at least).
    QTRY_COMPARE_WITH_TIMEOUT(flooder.unread("error").size(), kRequests, 20000);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    QTRY_VERIFY(bystander.pongs > 0);
    QVERIFY2(bystander.worstPongMs < 1000, qPrintable(QString("worst pong %1 ms").arg(bystander.worstPongMs)));
    QVERIFY(flooder.isOpen());
}

// A peer whose network vanishes (no FIN) while frames it sent earlier
// still wait at the link's pace would look alive to the idle check until
// they are all handled. The server's end of each connection has the kernel
// give it up once what the server sent (its pings) goes unacknowledged for
// the idle timeout; the next write then ends the link.
void ServerBackpressureTest::vanishedPeersAreGivenUpByTheKernel()
{
    ServerConfig config = fastConfig();
    config.idleTimeoutMs = 12345;
    GameServer server(config);
    QVERIFY(server.listen());
    RawClient peer;
    QVERIFY(peer.open(server.port()));
    const int fd = serverEndOf(server.port(), peer.socket.localPort());
    QVERIFY(fd >= 0);
    unsigned int timeoutMs = 0;
    socklen_t size = sizeof timeoutMs;
    QCOMPARE(::getsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &timeoutMs, &size), 0);
    QCOMPARE(timeoutMs, unsigned(config.idleTimeoutMs));
}

QTEST_MAIN(ServerBackpressureTest)
#include "tst_server_backpressure.moc"
