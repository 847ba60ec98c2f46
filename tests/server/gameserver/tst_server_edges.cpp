// The server's edges against hostile peers on raw TCP: connections that
// never finish the WebSocket handshake, frames that break RFC 6455, and
// too many connections from one address are each closed, while a normal
// client keeps being served.
#include "FastConfig.h"
#include "GameServer.h"
#include "RawClient.h"

#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

const QByteArray kUpgrade = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

// One client frame: `head` is the first byte (FIN, reserved bits, opcode).
QByteArray frame(quint8 head, const QByteArray& payload, bool masked = true)
{
    QByteArray bytes(1, char(head));
    const quint8 maskBit = masked ? 0x80 : 0;
    if (payload.size() < 126) {
        bytes.append(char(maskBit | payload.size()));
    } else {
        bytes.append(char(maskBit | 126));
        char length[2];
        qToBigEndian(quint16(payload.size()), length);
        bytes.append(length, 2);
    }
    if (!masked) return bytes + payload;
    const char mask[4] = {0x37, 0x5a, char(0xc1), 0x08};
    bytes.append(mask, 4);
    for (qsizetype i = 0; i < payload.size(); ++i) bytes.append(char(payload[i] ^ mask[i & 3]));
    return bytes;
}

QByteArray text(const QByteArray& payload, bool masked = true) { return frame(0x81, payload, masked); }

const QByteArray kRegister = R"({"type":"register","playerName":"Intrus","version":10})";

// A 64-bit length frame header announcing more than the server takes.
QByteArray hugeHeader()
{
    QByteArray bytes("\x81\xff", 2);
    char length[8];
    qToBigEndian(quint64(64) * 1024 * 1024, length);
    return bytes + QByteArray(length, 8) + QByteArray(4, 'm');
}

// The close code of the first close frame in the server's bytes, 0 if none.
int closeCodeIn(const QByteArray& received)
{
    const qsizetype start = received.indexOf("\r\n\r\n");
    QByteArray frames = start < 0 ? received : received.mid(start + 4);
    while (frames.size() >= 2) {
        const int opcode = quint8(frames[0]) & 0x0F;
        const int length = quint8(frames[1]) & 0x7F;  // server frames here are short
        if (opcode == 0x8) return length >= 2 ? qFromBigEndian<quint16>(frames.constData() + 2) : 1005;
        frames.remove(0, 2 + length);
    }
    return 0;
}

bool hasTextFrame(const QByteArray& received)
{
    const qsizetype start = received.indexOf("\r\n\r\n");
    return start >= 0 && received.mid(start + 4).startsWith(char(0x81));
}

} // namespace

class ServerEdgesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hostilePeerIsClosed_data();
    void hostilePeerIsClosed();
    void fragmentedAndSplitFramesAreRead();

private:
    ServerConfig config_;
    std::unique_ptr<GameServer> server_;
};

void ServerEdgesTest::init()
{
    config_ = fastConfig();
    config_.handshakeTimeoutMs = 300;
    config_.maxConnectionsPerAddress = 4;
    server_ = std::make_unique<GameServer>(config_);
    QVERIFY(server_->listen());
}

void ServerEdgesTest::cleanup() { server_.reset(); }

void ServerEdgesTest::hostilePeerIsClosed_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("holders");       // WebSockets already open from the address, the normal one included
    QTest::addColumn<QByteArray>("status");  // expected HTTP status line start, "" when none
    QTest::addColumn<int>("closeCode");      // expected close frame, 0 when none
    QTest::newRow("silent TCP") << QByteArray() << 1 << QByteArray() << 0;
    QTest::newRow("half-sent upgrade") << kUpgrade.left(60) << 1 << QByteArray() << 0;
    QTest::newRow("endless upgrade") << QByteArray("GET / HTTP/1.1\r\n") + QByteArray(9000, 'x') << 1
                                     << QByteArray("HTTP/1.1 431") << 0;
    QTest::newRow("not an upgrade") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n\r\n") << 1
                                    << QByteArray("HTTP/1.1 400") << 0;
    QTest::newRow("old protocol version")
        << QByteArray(kUpgrade).replace("Version: 13", "Version: 8") << 1 << QByteArray("HTTP/1.1 426") << 0;
    QTest::newRow("unmasked frame") << kUpgrade + text(kRegister, false) << 1 << QByteArray("HTTP/1.1 101") << 1002;
    QTest::newRow("reserved bits") << kUpgrade + frame(0xC1, kRegister) << 1 << QByteArray("HTTP/1.1 101") << 1002;
    QTest::newRow("reserved opcode") << kUpgrade + frame(0x83, kRegister) << 1 << QByteArray("HTTP/1.1 101") << 1002;
    QTest::newRow("fragmented ping") << kUpgrade + frame(0x09, "x") << 1 << QByteArray("HTTP/1.1 101") << 1002;
    QTest::newRow("continuation first") << kUpgrade + frame(0x80, kRegister) << 1 << QByteArray("HTTP/1.1 101") << 1002;
    QTest::newRow("text not UTF-8") << kUpgrade + text("{\"type\":\"\xff\xfe\"}") << 1 << QByteArray("HTTP/1.1 101")
                                    << 1007;
    QTest::newRow("frame over the limit") << kUpgrade + hugeHeader() << 1 << QByteArray("HTTP/1.1 101") << 1009;
    QTest::newRow("too many from one address") << kUpgrade << 4 << QByteArray() << 0;
    // Close codes: the registered ones (1012-1014 included) are answered
    // with themselves, a reserved one is a protocol error.
    for (const int code : {1000, 1011, 1012, 1013, 1014, 1015, 1016, 2999}) {
        char payload[2];
        qToBigEndian(quint16(code), payload);
        const bool registered = code <= 1014;
        QTest::addRow("peer closes with %d", code) << kUpgrade + frame(0x88, QByteArray(payload, 2)) << 1
                                                   << QByteArray("HTTP/1.1 101") << (registered ? code : 1002);
    }
}

void ServerEdgesTest::hostilePeerIsClosed()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, holders);
    QFETCH(QByteArray, status);
    QFETCH(int, closeCode);

    // The normal client is one of the address's connections too.
    RawClient normal;
    QVERIFY(normal.open(server_->port()));
    QVERIFY(normal.registerAs("Normal"));
    std::vector<std::unique_ptr<RawClient>> others;
    for (int i = 1; i < holders; ++i) {
        others.push_back(std::make_unique<RawClient>());
        QVERIFY(others.back()->open(server_->port()));
    }

    QTcpSocket hostile;
    QByteArray received;
    connect(&hostile, &QTcpSocket::readyRead, this, [&] { received += hostile.readAll(); });
    hostile.connectToHost(QHostAddress::LocalHost, server_->port());
    QVERIFY(hostile.waitForConnected(5000));
    if (!sent.isEmpty()) hostile.write(sent);
    // Without the server closing it, this socket would stay open for good.
    QTRY_COMPARE_WITH_TIMEOUT(hostile.state(), QAbstractSocket::UnconnectedState, 5000);
    received += hostile.readAll();

    if (!status.isEmpty()) QVERIFY2(received.startsWith(status), received.left(40).constData());
    else QVERIFY2(received.isEmpty(), received.left(40).constData());
    QCOMPARE(closeCodeIn(received), closeCode);
    QVERIFY2(!hasTextFrame(received), "the hostile peer was answered");

    // Meanwhile the normal client is served.
    QVERIFY(normal.isOpen());
    normal.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!normal.waitFor("gameFound").isEmpty());
    QTRY_COMPARE(server_->connectionCount(), holders);
}

// A message split over fragments and over TCP writes, and a ping between
// its fragments, are read as the RFC allows.
void ServerEdgesTest::fragmentedAndSplitFramesAreRead()
{
    QTcpSocket peer;
    QByteArray received;
    connect(&peer, &QTcpSocket::readyRead, this, [&] { received += peer.readAll(); });
    peer.connectToHost(QHostAddress::LocalHost, server_->port());
    QVERIFY(peer.waitForConnected(5000));
    peer.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray bytes = kUpgrade + frame(0x01, kRegister.left(10)) + frame(0x89, "abc") +
                             frame(0x80, kRegister.mid(10));
    for (qsizetype at = 0; at < bytes.size(); at += 7) {
        peer.write(bytes.mid(at, 7));
        QVERIFY(peer.waitForBytesWritten(1000));
    }
    QTRY_VERIFY_WITH_TIMEOUT(received.contains("registered"), 5000);
    QVERIFY(received.contains(QByteArray("\x8a\x03" "abc", 5)));  // the ping's pong
    QVERIFY(received.contains("Intrus"));
    QCOMPARE(peer.state(), QAbstractSocket::ConnectedState);
}

QTEST_GUILESS_MAIN(ServerEdgesTest)
#include "tst_server_edges.moc"
