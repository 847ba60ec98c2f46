/*
 * Holds a table of byte sequences a WebSocket peer may send, each with the expected reaction, and
 * plays one of them against a fresh EchoServer. edgeCases() builds the table through refused() and
 * served(); runEdgeCase() sends a case's bytes over a raw QTcpSocket, collects the frames that
 * come back and turns mismatches into fault texts. Server and peer share one thread, so the
 * server's slots run only while events are being processed.
 */
#include "EdgeCases.h"

#include "RawFrames.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

using namespace rawws;

namespace {

const QByteArray kRegister = R"({"type":"register","playerName":"Intrus","version":10})";

// Close codes travel in network byte order: 1000 becomes the bytes 03 E8.
QByteArray closePayload(quint16 code)
{
    char raw[2];
    qToBigEndian(code, raw);
    return QByteArray(raw, 2);
}

// An empty status means that no status line may come back, and code 0 that no close frame may.
// serverEnds keeps its default here, while served() clears it.
EdgeCase refused(const QString& name, bool table, const QByteArray& sent, const QByteArray& status, int code)
{
    EdgeCase c;
    c.name = name;
    c.serverTable = table;
    c.sent = sent;
    c.status = status;
    c.closeCode = code;
    return c;
}

// The connection must still be open once the echo and the pong have arrived. A chunkBytes of 0
// sends everything in one write; a positive value cuts it into pieces of that size.
EdgeCase served(const QString& name, bool table, const QByteArray& sent, const QByteArray& echo,
                const QByteArray& pong = {}, int chunkBytes = 0)
{
    EdgeCase c;
    c.name = name;
    c.serverTable = table;
    c.sent = sent;
    c.status = "HTTP/1.1 101";
    c.serverEnds = false;
    c.echo = echo;
    c.pong = pong;
    c.chunkBytes = chunkBytes;
    return c;
}

} // namespace

QList<EdgeCase> edgeCases()
{
    const QByteArray ok = "HTTP/1.1 101";
    // Two such fragments make 1200 KiB, over the 1024 KiB limit set in runEdgeCase(), while each
    // alone stays under it, so only their sum can break the limit.
    const QByteArray big(600 * 1024, 'x');
    // The number given to frame() is the frame's first byte: 0x80 marks the final fragment, the
    // bits of 0x70 are reserved and the low four hold the opcode. So 0x01 opens a fragmented text,
    // 0x80 ends it, 0x89 is a whole ping and 0xC1 a text with a reserved bit set.
    QList<EdgeCase> cases{
        // The game server's table, in its order ("too many from one address"
        // is the server's own count before either transport sees the socket).
        refused("silent TCP", true, {}, {}, 0),
        refused("half-sent upgrade", true, kUpgrade.left(60), {}, 0),
        refused("endless upgrade", true, QByteArray("GET / HTTP/1.1\r\n") + QByteArray(9000, 'x'), "HTTP/1.1 431", 0),
        refused("not an upgrade", true, "GET / HTTP/1.1\r\nHost: a\r\n\r\n", "HTTP/1.1 400", 0),
        refused("old protocol version", true, QByteArray(kUpgrade).replace("Version: 13", "Version: 8"),
                "HTTP/1.1 426", 0),
        refused("unmasked frame", true, kUpgrade + text(kRegister, false), ok, 1002),
        refused("reserved bits", true, kUpgrade + frame(0xC1, kRegister), ok, 1002),
        refused("reserved opcode", true, kUpgrade + frame(0x83, kRegister), ok, 1002),
        refused("fragmented ping", true, kUpgrade + frame(0x09, "x"), ok, 1002),
        refused("continuation first", true, kUpgrade + frame(0x80, kRegister), ok, 1002),
        refused("text not UTF-8", true, kUpgrade + text("{\"type\":\"\xff\xfe\"}"), ok, 1007),
        refused("frame over the limit", true, kUpgrade + header64(quint64(64) * 1024 * 1024), ok, 1009),
        served("fragments split over writes, ping between", true,
               kUpgrade + frame(0x01, kRegister.left(10)) + frame(0x89, "abc") + frame(0x80, kRegister.mid(10)),
               kRegister, "abc", 7),
        // Further cases of the RFC.
        served("ping answered with its payload", false, kUpgrade + frame(0x89, "hello"), {}, "hello"),
        refused("close answered with its code", false, kUpgrade + frame(0x88, closePayload(1000)), ok, 1000),
        refused("control frame over 125 bytes", false, kUpgrade + frame(0x89, QByteArray(126, 'p')), ok, 1002),
        refused("fragments over the limit", false, kUpgrade + frame(0x01, big) + frame(0x80, big), ok, 1009),
        served("UTF-8 split across fragments", false, kUpgrade + frame(0x01, "\xc3") + frame(0x80, "\xa9"),
               "\xc3\xa9"),
        served("text with a 64-bit length", false, kUpgrade + text(QByteArray(70000, 't')), QByteArray(70000, 't')),
        refused("new message inside a fragmented one", false, kUpgrade + frame(0x01, "a") + frame(0x81, "b"), ok,
                1002),
        refused("close with a one-byte payload", false, kUpgrade + frame(0x88, "\x03"), ok, 1002),
        refused("close with code 999", false, kUpgrade + frame(0x88, closePayload(999)), ok, 1002),
        refused("text ending inside a UTF-8 sequence", false, kUpgrade + text("ab\xc3"), ok, 1007),
        refused("text with a UTF-16 surrogate", false, kUpgrade + text("\xed\xa0\x80"), ok, 1007),
    };
    return cases;
}

// False when the upgrade itself is cut short, as in the 60-byte case, or has nothing behind it;
// runEdgeCase() then sends the bytes without waiting for an answer first.
bool hasFramesAfterUpgrade(const EdgeCase& c)
{
    return c.sent.startsWith(kUpgrade) && c.sent.size() > kUpgrade.size();
}

EdgeOutcome runEdgeCase(Transport transport, const EdgeCase& c, int handshakeTimeoutMs, bool framesAfterAnswer)
{
    EchoServer server(transport, EchoServer::Limits{handshakeTimeoutMs, 1024 * 1024});
    if (!server.listen()) return {false, QStringLiteral("no listening socket")};

    QTcpSocket peer;
    ServerStream stream;
    QList<ServerFrame> frames;
    QEventLoop loop;
    auto received = [&] {
        stream.append(peer.readAll());
        frames += stream.takeFrames();
    };
    // Done once the server ends the connection or, for a served case, once
    // everything expected came back.
    auto done = [&] {
        if (peer.state() == QAbstractSocket::UnconnectedState) return true;
        if (c.serverEnds) return false;
        // An expectation left empty counts as met from the start, so a case with only a pong does
        // not wait for text.
        bool echoed = c.echo.isEmpty(), ponged = c.pong.isEmpty();
        QByteArray text;
        for (const ServerFrame& f : std::as_const(frames)) {
            if (f.opcode == 0x1 || f.opcode == 0x0) text += f.payload;
            if (f.opcode == 0xA && f.payload == c.pong) ponged = true;
        }
        if (!c.echo.isEmpty() && text == c.echo) echoed = true;
        return echoed && ponged;
    };
    // Qt calls slots in connection order, so this one has already fed the stream when the
    // answered() test connected further down runs.
    QObject::connect(&peer, &QTcpSocket::readyRead, &loop, [&] {
        received();
        if (done()) loop.quit();
    });
    QObject::connect(&peer, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    peer.connectToHost(QHostAddress::LocalHost, server.port());
    // The system completes the connection from the listening queue, so this blocking wait can
    // succeed before the server's accept() has run.
    if (!peer.waitForConnected(5000)) return {false, QStringLiteral("no connection")};
    peer.setSocketOption(QAbstractSocket::LowDelayOption, 1);

    QByteArray toSend = c.sent;
    // With framesAfterAnswer the frames wait for the answer to the upgrade; otherwise both go out
    // together and the server may find them in one read.
    if (framesAfterAnswer && hasFramesAfterUpgrade(c)) {
        peer.write(kUpgrade);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        QMetaObject::Connection answered =
            QObject::connect(&peer, &QTcpSocket::readyRead, &loop, [&] {
                if (stream.answered()) loop.quit();
            });
        loop.exec();
        QObject::disconnect(answered);
        if (!stream.answered()) return {false, QStringLiteral("no answer to the upgrade")};
        toSend = c.sent.mid(kUpgrade.size());
    }
    // Pieces go one turn of the loop apart, as separate TCP segments.
    const int chunk = c.chunkBytes > 0 ? c.chunkBytes : int(qMax<qsizetype>(toSend.size(), 1));
    // With chunkBytes at 7, 20 bytes leave as 7, 7 and 6, and processEvents() gives the server a
    // turn after each piece. An empty toSend skips the loop.
    for (qsizetype at = 0; at < toSend.size(); at += chunk) {
        peer.write(toSend.mid(at, chunk));
        peer.waitForBytesWritten(1000);
        if (c.chunkBytes > 0) QCoreApplication::processEvents();
    }
    // Far beyond the upgrade deadline and any close: a server that has not
    // ended the link by then would keep it for good.
    const int patienceMs = handshakeTimeoutMs + 3000;
    QTimer::singleShot(patienceMs, &loop, &QEventLoop::quit);
    // The server may have answered or hung up during the sending loop, and a quit() issued while
    // the loop is not running has no effect, so the state is tested before waiting.
    if (!done()) loop.exec();
    received();

    QStringList faults;
    const bool ended = peer.state() == QAbstractSocket::UnconnectedState;
    if (c.serverEnds && !ended) faults << QStringLiteral("still open after %1 ms").arg(patienceMs);
    if (!c.serverEnds && ended) faults << QStringLiteral("connection ended");
    if (c.status.isEmpty() && !stream.statusLine().isEmpty())
        faults << QStringLiteral("answered \"%1\"").arg(QString::fromLatin1(stream.statusLine()));
    if (!c.status.isEmpty() && !stream.statusLine().startsWith(c.status))
        faults << QStringLiteral("status \"%1\"").arg(QString::fromLatin1(stream.statusLine().left(40)));
    int closeCode = 0;
    QByteArray text;
    bool ponged = false;
    bool masked = false;
    for (const ServerFrame& f : std::as_const(frames)) {
        masked = masked || f.masked;
        // Only the first close code counts; 0 stands for none seen.
        if (f.opcode == 0x8 && closeCode == 0) closeCode = f.closeCode();
        if (f.opcode == 0x1 || f.opcode == 0x0) text += f.payload;
        if (f.opcode == 0xA && f.payload == c.pong) ponged = true;
    }
    if (closeCode != c.closeCode)
        faults << (closeCode == 0 ? QStringLiteral("no close frame (%1 expected)").arg(c.closeCode)
                                  : QStringLiteral("close %1 (%2 expected)").arg(closeCode).arg(c.closeCode));
    if (c.echo.isEmpty() && !text.isEmpty()) faults << QStringLiteral("the peer's text was answered");
    if (!c.echo.isEmpty() && text != c.echo) faults << QStringLiteral("text not echoed whole");
    if (!c.pong.isEmpty() && !ponged) faults << QStringLiteral("no pong");
    // A client must fail a link whose server masks its frames (RFC 6455, 5.1).
    if (masked) faults << QStringLiteral("the server masked its frames");
    return {faults.isEmpty(), faults.join(QStringLiteral("; "))};
}
