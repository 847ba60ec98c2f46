// The PROXY header (version 2) a load balancer puts before each connection:
// read from a trusted peer only, and then the client it names is the one
// every per-address limit counts.
#include "FastConfig.h"
#include "GameServer.h"
#include "ProxyHeader.h"

#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

namespace {

// The explicit 12 is needed because the fifth byte is a NUL: built from the bare literal, the
// array would stop there and hold only 4 bytes.
const QByteArray kSignature("\r\n\r\n\0\r\nQUIT\n", 12);

// Builds the 16 fixed bytes, then the body. Each of the two byte arguments packs two fields: 0x21
// is version 2 in the high half and the proxy command in the low half, and 0x11 is IPv4 over TCP.
QByteArray header(quint8 versionCommand, quint8 familyProtocol, const QByteArray& body)
{
    QByteArray bytes = kSignature;
    bytes.append(char(versionCommand));
    bytes.append(char(familyProtocol));
    // Counts the body alone, not the 16 bytes before it: a 12-byte IPv4 body gives 00 0C in a
    // header of 28 bytes. The field has 16 bits, so a body must stay under 65536 bytes.
    const quint16 length = qToBigEndian<quint16>(quint16(body.size()));
    bytes.append(reinterpret_cast<const char*>(&length), 2);
    return bytes + body;
}

QByteArray port(quint16 value)
{
    const quint16 big = qToBigEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&big), 2);
}

// Source address, destination address, source port, destination port: 4 + 4 + 2 + 2 = 12 bytes.
// The extra fields go after them and so count in the header's length. The destination is fixed, as
// no test compares it.
QByteArray v4Body(const QHostAddress& source, quint16 sourcePort, const QByteArray& tlvs = {})
{
    QByteArray body;
    // toIPv4Address() gives a host-order number, so it is swapped to go out as CB 00 71 09 for
    // 203.0.113.9.
    const quint32 from = qToBigEndian(source.toIPv4Address());
    const quint32 to = qToBigEndian(QHostAddress(QHostAddress::LocalHost).toIPv4Address());
    body.append(reinterpret_cast<const char*>(&from), 4);
    body.append(reinterpret_cast<const char*>(&to), 4);
    return body + port(sourcePort) + port(443) + tlvs;
}

QByteArray v6Body(const QHostAddress& source, quint16 sourcePort)
{
    // Unlike the IPv4 number, these 16 bytes are already in network order and are copied as they
    // stand. The body comes to 16 + 16 + 2 + 2 = 36 bytes.
    const Q_IPV6ADDR from = source.toIPv6Address();
    const Q_IPV6ADDR to = QHostAddress(QHostAddress::LocalHostIPv6).toIPv6Address();
    return QByteArray(reinterpret_cast<const char*>(from.c), 16) + QByteArray(reinterpret_cast<const char*>(to.c), 16) +
           port(sourcePort) + port(443);
}

QByteArray proxyV4(const QString& source) { return header(0x21, 0x11, v4Body(QHostAddress(source), 50000)); }

const QByteArray kUpgrade = "GET / HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

// A raw TCP peer: it sends `bytes` and reports whether the WebSocket upgrade
// was accepted ("101"), refused (another status) or the connection dropped.
struct Attempt {
    // Silent means that neither a complete reply head nor a disconnection came within the time
    // allowed.
    enum Outcome { Upgraded, Refused, Dropped, Silent };
};

// Runs the event loop until the reply's blank line or the end of the connection. The socket
// belongs to the caller and is left as it is, so an upgraded connection stays open and keeps
// counting against the server's limits.
Attempt::Outcome attempt(QTcpSocket& socket, quint16 serverPort, const QByteArray& bytes, int timeoutMs = 3000)
{
    QByteArray reply;
    bool gone = false;
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { socket.write(bytes); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { reply += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [&] { gone = true; });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&] { gone = true; });
    socket.connectToHost(QHostAddress::LocalHost, serverPort);
    // A time-out is the Silent outcome.
    static_cast<void>(QTest::qWaitFor([&] { return gone || reply.contains("\r\n\r\n"); }, timeoutMs));
    // The handlers hold references to this function's locals, while the socket lives on in the
    // caller. Without this, a later abort() or disconnection would write to variables that no
    // longer exist.
    QObject::disconnect(&socket, nullptr, &socket, nullptr);
    // The reply is looked at before the disconnection, so a server that answers with an error
    // status and then closes counts as Refused, not Dropped.
    if (reply.startsWith("HTTP/1.1 101")) return Attempt::Upgraded;
    if (reply.startsWith("HTTP/1.1")) return Attempt::Refused;
    return gone ? Attempt::Dropped : Attempt::Silent;
}

} // namespace

// Lets the status be a column type for addColumn and QFETCH. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(ProxyHeader::Status)

class ProxyHeaderTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void everyPrefixWaitsForMore();
    void connections_data();
    void connections();
    void perAddressLimitCountsTheNamedClient();
};

void ProxyHeaderTest::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ProxyHeader::Status>("status");
    // The whole header's size, fixed bytes included, or 0 when the status is NeedMore or Invalid.
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("sourcePort");
    using S = ProxyHeader::Status;
    const QByteArray v4 = v4Body(QHostAddress("203.0.113.9"), 40001);
    // The trailing "GET" must not be counted: 16 + 12 = 28, which leaves the payload to start
    // right after the header.
    QTest::newRow("v4") << header(0x21, 0x11, v4) + "GET" << S::Proxied << 28 << "203.0.113.9" << 40001;
    QTest::newRow("v4 with TLVs") << header(0x21, 0x11, v4Body(QHostAddress("203.0.113.9"), 7, QByteArray("\x04\x00\x01Z", 4)))
                                  << S::Proxied << 32 << "203.0.113.9" << 7;
    QTest::newRow("v6") << header(0x21, 0x21, v6Body(QHostAddress("2001:db8::7"), 443)) << S::Proxied << 52
                        << "2001:db8::7" << 443;
    // QHostAddress equality keeps the mapped and the plain form apart, so this row passes only if
    // the parser converts the address.
    QTest::newRow("v4-mapped v6 reads as v4")
        << header(0x21, 0x21, v6Body(QHostAddress("::ffff:198.51.100.4"), 9)) << S::Proxied << 52 << "198.51.100.4"
        << 9;
    QTest::newRow("local (health check)") << header(0x20, 0x00, {}) << S::Local << 16 << "" << 0;
    // The address block is ignored but still has to be skipped, hence 28 and not 16.
    QTest::newRow("local with an address") << header(0x20, 0x11, v4) << S::Local << 28 << "" << 0;
    QTest::newRow("unspecified family") << header(0x21, 0x00, {}) << S::Local << 16 << "" << 0;
    QTest::newRow("unix family") << header(0x21, 0x31, QByteArray(216, '\0')) << S::Local << 232 << "" << 0;
    // The first 16 bytes announce 12 more and only 4 of them are there, so waiting can still
    // complete it.
    QTest::newRow("truncated address") << header(0x21, 0x11, v4).left(20) << S::NeedMore << 0 << "" << 0;
    // Here the header is complete by its own count, 8 bytes, but IPv4 needs 12. More input cannot
    // mend that, so it is Invalid and not NeedMore.
    QTest::newRow("v4 length too short") << header(0x21, 0x11, v4.left(8)) << S::Invalid << 0 << "" << 0;
    QTest::newRow("v6 length too short") << header(0x21, 0x21, v4) << S::Invalid << 0 << "" << 0;
    QTest::newRow("wrong signature") << "\r\n\r\n\0\r\nQUIZ\n" + QByteArray(20, '\0') << S::Invalid << 0 << "" << 0;
    QTest::newRow("plain WebSocket upgrade") << kUpgrade << S::Invalid << 0 << "" << 0;
    QTest::newRow("version 1 text") << QByteArray("PROXY TCP4 1.2.3.4 5.6.7.8 1 2\r\n") << S::Invalid << 0 << ""
                                    << 0;
    QTest::newRow("version 3") << header(0x31, 0x11, v4) << S::Invalid << 0 << "" << 0;
    QTest::newRow("unknown command") << header(0x22, 0x11, v4) << S::Invalid << 0 << "" << 0;
    QTest::newRow("unknown family") << header(0x21, 0x41, v4) << S::Invalid << 0 << "" << 0;
}

void ProxyHeaderTest::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ProxyHeader::Status, status);
    QFETCH(int, length);
    QFETCH(QString, source);
    QFETCH(int, sourcePort);
    const ProxyHeader parsed = ProxyHeader::parse(bytes);
    QCOMPARE(parsed.status, status);
    QCOMPARE(parsed.length, qsizetype(length));
    // For the other statuses the address columns are only fillers and are not compared.
    if (status == ProxyHeader::Status::Proxied) {
        QCOMPARE(parsed.source, QHostAddress(source));
        QCOMPARE(parsed.sourcePort, quint16(sourcePort));
    }
}

// Bytes arrive a few at a time: no prefix of a good header is refused or
// taken for a whole one.
void ProxyHeaderTest::everyPrefixWaitsForMore()
{
    const QByteArray full = header(0x21, 0x21, v6Body(QHostAddress("2001:db8::1"), 1));
    // Sizes run from 0, the empty buffer, to 51; the whole header of 52 bytes is checked after the
    // loop.
    for (int size = 0; size < full.size(); ++size)
        QVERIFY2(ProxyHeader::parse(full.left(size)).status == ProxyHeader::Status::NeedMore,
                 qPrintable(QString::number(size)));
    QCOMPARE(ProxyHeader::parse(full).status, ProxyHeader::Status::Proxied);
}

void ProxyHeaderTest::connections_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QByteArray>("bytes");
    // Held as an int because Attempt::Outcome is not declared as a metatype.
    QTest::addColumn<int>("outcome");
    QTest::newRow("trusted, v4, upgrade in the same packet")
        << true << proxyV4("203.0.113.1") + kUpgrade << int(Attempt::Upgraded);
    QTest::newRow("trusted, v6")
        << true << header(0x21, 0x21, v6Body(QHostAddress("2001:db8::2"), 1)) + kUpgrade << int(Attempt::Upgraded);
    QTest::newRow("trusted, local") << true << header(0x20, 0x00, {}) + kUpgrade << int(Attempt::Upgraded);
    // Without its header, a trusted peer's connection is not taken at all.
    QTest::newRow("trusted, no header") << true << kUpgrade << int(Attempt::Dropped);
    QTest::newRow("trusted, wrong signature")
        << true << "\r\n\r\n\0\r\nQUIZ\n" + QByteArray(4, '\0') + kUpgrade << int(Attempt::Dropped);
    QTest::newRow("trusted, truncated then silent")
        << true << proxyV4("203.0.113.1").left(20) << int(Attempt::Dropped);
    QTest::newRow("untrusted, no header") << false << kUpgrade << int(Attempt::Upgraded);
    // From anybody else the header is not read: it spoils the upgrade.
    QTest::newRow("untrusted, valid header") << false << proxyV4("203.0.113.1") + kUpgrade << int(Attempt::Refused);
}

void ProxyHeaderTest::connections()
{
    QFETCH(bool, trusted);
    QFETCH(QByteArray, bytes);
    QFETCH(int, outcome);
    ServerConfig config = fastConfig();
    // Kept far below the 3000 ms that attempt() waits, so the row that stops after 20 bytes can
    // end as Dropped before the test itself gives up as Silent.
    config.handshakeTimeoutMs = 300;
    if (trusted) config.trustedProxies = {{QHostAddress::LocalHost, 32}};
    else config.trustedProxies = {QHostAddress::parseSubnet("10.0.0.0/8")};
    GameServer server(config);
    QVERIFY(server.listen());
    QTcpSocket socket;
    QCOMPARE(int(attempt(socket, server.port(), bytes)), outcome);
}

// One connection per address: two clients the proxy names alike share it,
// another one has its own; and an untrusted peer's header names nobody.
void ProxyHeaderTest::perAddressLimitCountsTheNamedClient()
{
    ServerConfig config = fastConfig();
    config.maxConnectionsPerAddress = 1;
    config.trustedProxies = {{QHostAddress::LocalHost, 32}};
    GameServer server(config);
    QVERIFY(server.listen());
    // All four live to the end of the test, since destroying a socket would close its connection
    // and free its share.
    QTcpSocket first, sameClient, otherClient, againFirst;
    QCOMPARE(attempt(first, server.port(), proxyV4("198.51.100.1") + kUpgrade), Attempt::Upgraded);
    QCOMPARE(attempt(sameClient, server.port(), proxyV4("198.51.100.1") + kUpgrade), Attempt::Dropped);
    QCOMPARE(attempt(otherClient, server.port(), proxyV4("198.51.100.2") + kUpgrade), Attempt::Upgraded);
    // The share comes back when its connection goes.
    first.abort();
    // The server learns of the abort only through its event loop, so reconnecting at once could
    // still meet the limit. The one connection left is otherClient's.
    QTRY_COMPARE(server.connectionCount(), 1);
    QCOMPARE(attempt(againFirst, server.port(), proxyV4("198.51.100.1") + kUpgrade), Attempt::Upgraded);

    // Without trust, the proxy's own address is the one counted.
    ServerConfig untrusting = fastConfig();
    untrusting.maxConnectionsPerAddress = 1;
    GameServer direct(untrusting);
    QVERIFY(direct.listen());
    QTcpSocket a, b;
    QCOMPARE(attempt(a, direct.port(), kUpgrade), Attempt::Upgraded);
    QCOMPARE(attempt(b, direct.port(), proxyV4("198.51.100.3") + kUpgrade), Attempt::Dropped);
}

// Makes a QCoreApplication without any GUI, which gives the sockets and the server the event loop
// they share in this one thread.
QTEST_GUILESS_MAIN(ProxyHeaderTest)
#include "tst_proxy_header.moc"
