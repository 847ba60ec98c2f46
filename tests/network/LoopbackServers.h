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
        : m_server(QStringLiteral("test"), QWebSocketServer::NonSecureMode)
    {
        m_server.listen(QHostAddress::LocalHost, port);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                m_clients.append(socket);
                connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
                    m_received.append(QJsonDocument::fromJson(text.toUtf8()).object());
                    emit messageArrived();
                });
                emit clientConnected();
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(port()); }
    int connectionCount() const { return m_clients.size(); }
    const QList<QJsonObject> &received() const { return m_received; }

    void sendToLatest(const QByteArray &frame)
    {
        m_clients.last()->sendTextMessage(QString::fromUtf8(frame));
    }

    // Stops listening and drops every client, as a crashed server would.
    void shutDown()
    {
        m_server.close();
        for (QWebSocket *socket : std::as_const(m_clients))
            socket->abort();
    }

signals:
    void clientConnected();
    void messageArrived();

private:
    QWebSocketServer m_server;
    QList<QWebSocket *> m_clients;
    QList<QJsonObject> m_received;
};

// Completes the opening handshake, then never answers anything again: the
// client's pings go unanswered.
class SilentServer : public QObject
{
    Q_OBJECT
public:
    SilentServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                ++m_connections;
                connect(socket, &QTcpSocket::readyRead, this, [socket] { answerHandshake(socket); });
                emit clientConnected();
            }
        });
    }

    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(m_server.serverPort()); }
    int connectionCount() const { return m_connections; }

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

    QTcpServer m_server;
    int m_connections = 0;
};
