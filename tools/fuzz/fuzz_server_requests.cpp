// The game server's request path: each line of the input is one text frame
// a client sends, through the real socket, WebSocket link and JSON reading
// to the request handlers. A line "@N rest" is sent by client N (0-3), so
// that lobbies and tables can be shared; other lines come from client 0.
// Each input gets a fresh server (no accounts, no pauses, fixed deals) on a
// loopback port; after its frames every client's ping must be answered,
// which shows the server is still reading, and nothing may crash.
#include "GameServer.h"
#include "ServerConfig.h"
#include "WebSocketFrames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

QCoreApplication* application = nullptr;
constexpr int kClients = 4;
// Generous: two shared cores may be busy with other work.
constexpr int kAnswerMs = 20000;

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
        std::abort();
    }
}

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "server request fuzzing: %s\n", what);
    std::abort();
}

bool runUntil(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.start(10);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

QByteArray maskedFrame(websocket::Opcode opcode, const QByteArray& payload)
{
    // The server's encoder, with the mask bit and a key added: a client frame.
    QByteArray frame = websocket::encodeFrame(opcode, payload);
    const int header = payload.size() < 126 ? 2 : payload.size() <= 0xFFFF ? 4 : 10;
    frame[1] = char(frame[1] | 0x80);
    const char key[4] = {0x1f, 0x2e, 0x3d, 0x4c};
    QByteArray masked = frame.left(header) + QByteArray(key, 4);
    for (qsizetype i = header; i < frame.size(); ++i) masked.append(char(frame[i] ^ key[(i - header) & 3]));
    return masked;
}

// A bare client: the upgrade, masked frames out, and the server's frames
// read only as far as spotting the pong it waits for.
class Peer {
public:
    bool open(quint16 port)
    {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        socket_.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { received_ += socket_.readAll(); });
        if (!runUntil([this] { return received_.contains("\r\n\r\n") || closed(); }, kAnswerMs)) return false;
        if (!received_.startsWith("HTTP/1.1 101")) return false;
        received_.remove(0, received_.indexOf("\r\n\r\n") + 4);
        return true;
    }
    bool closed() const { return socket_.state() == QAbstractSocket::UnconnectedState; }
    void sendText(const QByteArray& utf8) { socket_.write(maskedFrame(websocket::Opcode::Text, utf8)); }
    // The server answers a ping after every frame sent before it.
    bool sync()
    {
        if (closed()) return true;  // the server may close a misbehaving client
        socket_.write(maskedFrame(websocket::Opcode::Ping, "sync"));
        return runUntil([this] { return sawPong() || closed(); }, kAnswerMs);
    }

private:
    bool sawPong()
    {
        qsizetype at = 0;
        while (received_.size() - at >= 2) {
            const auto* d = reinterpret_cast<const uchar*>(received_.constData() + at);
            quint64 length = d[1] & 0x7F;
            qsizetype header = 2;
            if (length == 126) {
                if (received_.size() - at < 4) break;
                length = quint64(d[2]) << 8 | d[3];
                header = 4;
            } else if (length == 127) {
                if (received_.size() - at < 10) break;
                length = 0;
                for (int i = 0; i < 8; ++i) length = length << 8 | d[2 + i];
                header = 10;
            }
            if (quint64(received_.size() - at - header) < length) break;
            if ((d[0] & 0x0F) == 0xA) return true;
            at += header + qsizetype(length);
        }
        received_.remove(0, at);
        return false;
    }

    QTcpSocket socket_;
    QByteArray received_;
};

ServerConfig fuzzConfig()
{
    ServerConfig config;
    config.port = 0;
    config.pacing = Pacing{}.scaled(0);
    config.pacing.surcoincheTickMs = 1;
    config.surcoincheSeconds = 1;
    config.turnTimeoutMs = 50;
    config.bidTimeoutMs = 50;
    config.queueWaitMs = 20;
    config.queueCountdownSeconds = 0;
    config.queueTickMs = 5;
    config.takeoverProbeMs = 20;
    config.seed = 7;
    config.targetScore = 300;
    config.maxConnectionsPerAddress = 0;
    return config;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quietMessages);
    application = new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    auto server = std::make_unique<GameServer>(fuzzConfig());
    if (!server->listen()) broken("the server cannot listen on loopback");
    std::array<std::unique_ptr<Peer>, kClients> peers;
    auto peer = [&](int index) -> Peer* {
        if (!peers[index]) {
            peers[index] = std::make_unique<Peer>();
            if (!peers[index]->open(server->port())) broken("the upgrade was not answered");
        }
        return peers[index].get();
    };
    for (const QByteArray& line : input.split('\n')) {
        if (line.isEmpty()) continue;
        int client = 0;
        QByteArray text = line;
        if (line.size() >= 2 && line[0] == '@' && line[1] >= '0' && line[1] < char('0' + kClients)) {
            client = line[1] - '0';
            text = line.mid(line.size() > 2 && line[2] == ' ' ? 3 : 2);
        }
        peer(client)->sendText(text);
    }
    for (auto& p : peers)
        if (p && !p->sync()) broken("a client's ping went unanswered");
    peers = {};
    server.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
