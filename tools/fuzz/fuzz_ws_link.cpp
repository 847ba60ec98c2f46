// The server's WebSocket link on a real loopback socket, driven by a script:
// each input is a list of steps for the server (send text, ping, close,
// abort) and for its peer (write frame bytes, stop or resume reading, close,
// abort), with turns of the event loop between them. Whatever the order,
// the link keeps its promises: "closed" is told exactly once (and nothing
// is received after it), what waits to be sent never passes the bound by
// more than the message that crossed it, and once the peer has gone the
// link ends within its deadlines.
#include "WebSocketLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "link invariant broken: %s\n", what);
    std::abort();
}

constexpr qint64 kBound = 8 * 1024;

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz_ws_link";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

QTcpServer& listener()
{
    static QTcpServer server;
    if (!server.isListening() && !server.listen(QHostAddress::LocalHost, 0)) broken("cannot listen");
    return server;
}

void turn(int ms = 0)
{
    QElapsedTimer clock;
    clock.start();
    do QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (clock.elapsed() < ms);
}

QByteArray maskedFrame(quint8 head, const QByteArray& payload)
{
    QByteArray bytes(1, char(head));
    const int size = int(qMin<qsizetype>(payload.size(), 125));
    bytes.append(char(0x80 | size));
    const char mask[4] = {0x11, 0x22, 0x33, 0x44};
    bytes.append(mask, 4);
    for (int i = 0; i < size; ++i) bytes.append(char(payload[i] ^ mask[i % 4]));
    return bytes;
}

struct Script {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool done() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    QByteArray bytes(int n)
    {
        const int take = int(qMin<size_t>(size_t(n), size - at));
        QByteArray out(reinterpret_cast<const char*>(data + at), take);
        at += size_t(take);
        return out;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    QTcpServer& server = listener();
    auto peer = std::make_unique<QTcpSocket>();
    peer->connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!peer->waitForConnected(2000)) broken("peer cannot connect");
    QElapsedTimer waiting;
    waiting.start();
    while (!server.hasPendingConnections() && waiting.elapsed() < 2000) turn();
    QTcpSocket* accepted = server.nextPendingConnection();
    if (!accepted) broken("no connection accepted");

    WebSocketLink::Limits limits;
    limits.handshakeTimeoutMs = 200;
    limits.closeGraceMs = 20;
    limits.maxQueuedBytes = kBound;
    limits.framesPerSecond = 2000;
    limits.frameBurst = 20;
    auto* link = new WebSocketLink(accepted, limits);
    int closedCount = 0;
    bool receivedAfterClose = false;
    QObject::connect(link, &WebSocketLink::closed, [&] { ++closedCount; });
    QObject::connect(link, &WebSocketLink::textReceived, [&] { receivedAfterClose |= closedCount > 0; });

    Script script{data, size};
    // Most scripts begin with a proper upgrade, so that the steps reach an
    // open link; the first byte may leave it out.
    if (script.byte() % 4 != 0)
        peer->write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    turn();
    bool peerGone = false;
    int steps = 0;
    while (!script.done() && steps++ < 64) {
        const uint8_t step = script.byte();
        const int amount = script.byte();
        switch (step % 12) {
        case 0: if (!peerGone) peer->write(script.bytes(amount)); break;                  // raw bytes
        case 1: if (!peerGone) peer->write(maskedFrame(0x81, script.bytes(amount))); break;  // text
        case 2: if (!peerGone) peer->write(maskedFrame(0x89, script.bytes(amount % 126))); break;  // ping
        case 3: if (!peerGone) peer->write(maskedFrame(0x88, script.bytes(amount % 4))); break;  // close
        case 4: link->sendText(QString(amount * 8, QLatin1Char('t'))); break;
        case 5: link->ping(script.bytes(amount % 130)); break;
        case 6: link->close(quint16(1000 + amount % 16)); break;
        case 7: link->abort(); break;
        case 8: if (!peerGone) peer->setReadBufferSize(amount % 2 ? 1 : 0); break;  // stop / resume reading
        case 9:
            if (!peerGone) {
                (amount % 2 ? peer->disconnectFromHost() : peer->abort());
                peerGone = true;
            }
            break;
        case 10:  // a burst of replies, as to a flood of requests
            for (int i = 0; i < amount * 4; ++i) link->sendText(QString(64, QLatin1Char('r')));
            break;
        default: turn(amount % 8); break;
        }
        if (link->isOpen() && !link->overflowed() && link->queuedBytes() > kBound + 4096)
            broken("the send queue passed its bound");
        if (closedCount > 1) broken("closed told twice");
    }

    // The peer goes: the link must end by itself, within its deadlines.
    if (!peerGone) peer->abort();
    QElapsedTimer ending;
    ending.start();
    while (closedCount == 0 && ending.elapsed() < 2000) turn(1);
    if (closedCount != 1) broken("the link did not end once after its peer left");
    if (receivedAfterClose) broken("a message after closed");
    if (link->isOpen()) broken("open after closed");
    delete link;
    turn();
    return 0;
}
