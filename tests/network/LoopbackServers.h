#pragma once

// Real WebSocket peers on 127.0.0.1 for the connection tests.

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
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

// Completes the opening handshake, then never answers anything again: the
// client's pings go unanswered.
class SilentServer : public QObject
{
    Q_OBJECT
public:
    SilentServer()
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                ++connections_;
                connect(socket, &QTcpSocket::readyRead, this, [socket] { answerHandshake(socket); });
                emit clientConnected();
            }
        });
    }

    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(server_.serverPort()); }
    int connectionCount() const { return connections_; }

signals:
    void clientConnected();

private:
    static void answerHandshake(QTcpSocket *socket)
    {
        if (socket->property("upgraded").toBool()) {
            socket->readAll();  // pings and everything else are ignored
            return;
        }
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        QByteArray key;
        for (const QByteArray &line : request.split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(line.indexOf(':') + 1).trimmed();
        }
        const QByteArray accept = QCryptographicHash::hash(
            key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
        socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                      "Connection: Upgrade\r\nSec-WebSocket-Accept: " + accept + "\r\n\r\n");
        socket->setProperty("upgraded", true);
    }

    QTcpServer server_;
    int connections_ = 0;
};
