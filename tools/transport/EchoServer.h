#pragma once
// A WebSocket echo server on loopback, on one of the two transports the
// game server could use, set up alike: the same listening QTcpServer and
// socket options, the same upgrade deadline and message limit, every text
// message sent back as it came.
//   ours: the server's own layer (WebSocketLink) on each accepted socket;
//   qt:   QWebSocketServer::handleConnection on each accepted socket.
#include <QObject>
#include <QString>

#include <optional>

class QTcpServer;
class QTcpSocket;
class QWebSocketServer;

enum class Transport { Ours, Qt };
std::optional<Transport> transportNamed(const QString& name);
QString nameOf(Transport transport);

class EchoServer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int handshakeTimeoutMs = 5000;
        qint64 maxMessageBytes = 1024 * 1024;
    };

    EchoServer(Transport transport, const Limits& limits, QObject* parent = nullptr);
    bool listen();
    quint16 port() const;
    int openLinks() const { return openLinks_; }

private:
    void accept(QTcpSocket* socket);
    void acceptOurs(QTcpSocket* socket);
    void adoptQtSockets();

    Transport transport_;
    Limits limits_;
    QTcpServer* listener_;
    QWebSocketServer* qtServer_ = nullptr;
    int openLinks_ = 0;
};
