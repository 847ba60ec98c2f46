#pragma once

// Real WebSocket peers on 127.0.0.1 for the connection tests.

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

// A well-behaved server: records what it receives and can push frames. Qt's
// socket answers pings by itself.
class RecordingServer : public QObject
{
    Q_OBJECT
public:
    explicit RecordingServer(quint16 port = 0)
        : server_(QStringLiteral("test"), QWebSocketServer::NonSecureMode)
    {
        server_.listen(QHostAddress::LocalHost, port);
        connect(&server_, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                clients_.append(socket);
                connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
                    received_.append(QJsonDocument::fromJson(text.toUtf8()).object());
                    emit messageArrived();
                });
                emit clientConnected();
            }
        });
    }

    quint16 port() const { return server_.serverPort(); }
    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(port()); }
    int connectionCount() const { return clients_.size(); }
    const QList<QJsonObject> &received() const { return received_; }

    // What was received of one type, in order.
    QList<QJsonObject> received(const QString &type) const
    {
        QList<QJsonObject> messages;
        for (const QJsonObject &message : received_) {
            if (typeOf(message) == type)
                messages.append(message);
        }
        return messages;
    }

    static QString typeOf(const QJsonObject &message)
    {
        return message.value(QLatin1String("type")).toString();
    }

    void sendToLatest(const QByteArray &frame)
    {
        clients_.last()->sendTextMessage(QString::fromUtf8(frame));
    }

    // Stops listening and drops every client, as a crashed server would.
    void shutDown()
    {
        server_.close();
        for (QWebSocket *socket : std::as_const(clients_))
            socket->abort();
    }

signals:
    void clientConnected();
    void messageArrived();

private:
    QWebSocketServer server_;
    QList<QWebSocket *> clients_;
    QList<QJsonObject> received_;
};

// The server's half of the WebSocket opening handshake on a plain TCP socket:
// collects the request and answers it. Returns true once the link is
// upgraded; bytes that followed the request stay in pending.
inline bool upgradeToWebSocket(QTcpSocket *socket, QByteArray &pending)
{
    const int end = int(pending.indexOf("\r\n\r\n"));
    if (end < 0)
        return false;
    QByteArray key;
    for (const QByteArray &line : pending.left(end).split('\n')) {
        if (line.toLower().startsWith("sec-websocket-key:"))
            key = line.mid(line.indexOf(':') + 1).trimmed();
    }
    pending.remove(0, end + 4);
    const QByteArray accept = QCryptographicHash::hash(
        key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
    socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                  "Connection: Upgrade\r\nSec-WebSocket-Accept: " + accept + "\r\n\r\n");
    return true;
}

// Watches a client's keep-alive at the frame level, which QWebSocketServer
// hides: completes the handshake, answers (or not) and reports the client's
// pings, pings the client on demand and reports its pongs. Text is ignored.
class HeartbeatServer : public QObject
{
    Q_OBJECT
public:
    enum class Pings { Answered, Ignored };

    explicit HeartbeatServer(Pings pings = Pings::Answered)
        : answersPings_(pings == Pings::Answered)
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                latest_ = socket;
                pending_.clear();
                upgraded_ = false;
                ++connections_;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(server_.serverPort()); }
    int connectionCount() const { return connections_; }

    // Pings the latest client (a control frame, so at most 125 bytes).
    void ping(const QByteArray &payload) { send(0x9, payload); }
    // A short text frame (at most 125 bytes) to the latest client.
    void sendText(const QByteArray &text) { send(0x1, text); }
    // A pong the client did not ask for, as a late answer would come.
    void pong() { send(0xA, QByteArray()); }

signals:
    void clientConnected();
    void pingReceived();
    void pongReceived(const QByteArray &payload);

private:
    void read(QTcpSocket *socket)
    {
        if (socket != latest_)
            return;
        pending_ += socket->readAll();
        if (!upgraded_) {
            upgraded_ = upgradeToWebSocket(socket, pending_);
            if (!upgraded_)
                return;
            emit clientConnected();
        }
        int opcode = 0;
        QByteArray payload;
        while (takeFrame(opcode, payload)) {
            if (opcode == 0x9) {
                if (answersPings_)
                    send(0xA, payload);
                emit pingReceived();
            } else if (opcode == 0xA) {
                emit pongReceived(payload);
            }
        }
    }

    // Takes one whole client frame (always masked) off the pending bytes.
    bool takeFrame(int &opcode, QByteArray &payload)
    {
        if (pending_.size() < 2)
            return false;
        const auto byte = [this](int i) { return quint64(quint8(pending_.at(i))); };
        opcode = int(byte(0) & 0x0F);
        const bool masked = byte(1) & 0x80;
        quint64 length = byte(1) & 0x7F;
        int offset = 2;
        const int lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
        if (pending_.size() < offset + lengthBytes)
            return false;
        if (lengthBytes > 0) {
            length = 0;
            for (int i = 0; i < lengthBytes; ++i)
                length = (length << 8) | byte(offset + i);
            offset += lengthBytes;
        }
        const int maskAt = offset;
        if (masked)
            offset += 4;
        if (quint64(pending_.size()) < offset + length)
            return false;
        payload = pending_.mid(offset, qsizetype(length));
        for (qsizetype i = 0; masked && i < payload.size(); ++i)
            payload[i] = char(payload.at(i) ^ pending_.at(maskAt + int(i % 4)));
        pending_.remove(0, offset + qsizetype(length));
        return true;
    }

    void send(int opcode, const QByteArray &payload)
    {
        if (latest_)
            latest_->write(QByteArray(1, char(0x80 | opcode)) + char(payload.size()) + payload);
    }

    const bool answersPings_;
    QTcpServer server_;
    QPointer<QTcpSocket> latest_;
    QByteArray pending_;
    bool upgraded_ = false;
    int connections_ = 0;
};

// Completes the opening handshake, then never answers anything again: the
// client's pings go unanswered.
class SilentServer : public HeartbeatServer
{
public:
    SilentServer()
        : HeartbeatServer(Pings::Ignored)
    {
    }
};
