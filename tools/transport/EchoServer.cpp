/*
 * Accepts loopback connections through one QTcpServer and hands each socket either to a
 * WebSocketLink or to a QWebSocketServer that does no listening of its own. Both paths return text
 * messages to their sender, and openLinks_ counts only links whose upgrade succeeded. The owner
 * calls listen() before port(), and a running event loop does the rest.
 */
#include "EchoServer.h"

#include "WebSocketLink.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

std::optional<Transport> transportNamed(const QString& name)
{
    if (name == QLatin1String("ours")) return Transport::Ours;
    if (name == QLatin1String("qt")) return Transport::Qt;
    return std::nullopt;
}

QString nameOf(Transport transport)
{
    return transport == Transport::Ours ? QStringLiteral("ours") : QStringLiteral("qt");
}

EchoServer::EchoServer(Transport transport, const Limits& limits, QObject* parent)
    : QObject(parent), transport_(transport), limits_(limits), listener_(new QTcpServer(this))
{
    listener_->setMaxPendingConnections(4096);
    // One newConnection can stand for several queued sockets, so the loop drains the queue until
    // nextPendingConnection() returns null.
    connect(listener_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = listener_->nextPendingConnection()) accept(socket);
    });
    if (transport_ == Transport::Qt) {
        qtServer_ = new QWebSocketServer(QStringLiteral("echo"), QWebSocketServer::NonSecureMode, this);
        qtServer_->setHandshakeTimeout(limits_.handshakeTimeoutMs);
        qtServer_->setMaxPendingConnections(4096);
        connect(qtServer_, &QWebSocketServer::newConnection, this, &EchoServer::adoptQtSockets);
    }
}

// Port 0 lets the system pick a free port, which port() reports afterwards.
bool EchoServer::listen() { return listener_->listen(QHostAddress::LocalHost, 0); }

quint16 EchoServer::port() const { return listener_->serverPort(); }

void EchoServer::accept(QTcpSocket* socket)
{
    // As the game server does: small frames leave at once (no Nagle).
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (transport_ == Transport::Ours) acceptOurs(socket);
    else qtServer_->handleConnection(socket);  // the server takes the socket over
}

void EchoServer::acceptOurs(QTcpSocket* socket)
{
    WebSocketLink::Limits limits;
    limits.handshakeTimeoutMs = limits_.handshakeTimeoutMs;
    limits.maxMessageBytes = limits_.maxMessageBytes;
    auto* link = new WebSocketLink(socket, limits, this);
    connect(link, &WebSocketLink::opened, this, [this] { ++openLinks_; });
    connect(link, &WebSocketLink::textReceived, link, [link](const QString& text) { link->sendText(text); });
    // A link that closes without having opened was not added to openLinks_. The property set on
    // opened keeps such a link from pulling the count below zero.
    connect(link, &WebSocketLink::closed, this, [this, link] {
        if (link->property("counted").toBool()) --openLinks_;
        link->deleteLater();
    });
    connect(link, &WebSocketLink::opened, link, [link] { link->setProperty("counted", true); });
}

void EchoServer::adoptQtSockets()
{
    while (QWebSocket* socket = qtServer_->nextPendingConnection()) {
        // Qt hands the socket out as a child of qtServer_; from here it belongs to this object
        // until its disconnection frees it.
        socket->setParent(this);
        socket->setMaxAllowedIncomingMessageSize(quint64(limits_.maxMessageBytes));
        socket->setMaxAllowedIncomingFrameSize(quint64(limits_.maxMessageBytes));
        ++openLinks_;
        connect(socket, &QWebSocket::textMessageReceived, socket,
                [socket](const QString& text) { socket->sendTextMessage(text); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            --openLinks_;
            socket->deleteLater();
        });
    }
}
