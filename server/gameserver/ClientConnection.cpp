#include "ClientConnection.h"

#include "RequestFields.h"

#include <QJsonDocument>
#include <QWebSocket>

ClientConnection::ClientConnection(QWebSocket* socket, quint64 id, QObject* parent)
    : QObject(parent), socket_(socket), id_(id), peerAddress_(socket->peerAddress().toString())
{
    socket_->setParent(this);
    lastHeard_.start();
    connect(socket_, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        noteHeard();
        emit textReceived(this, text);
    });
    // Binary frames are not part of the protocol; they only prove the peer alive.
    connect(socket_, &QWebSocket::binaryMessageReceived, this, [this] { noteHeard(); });
    connect(socket_, &QWebSocket::pong, this, [this] { noteHeard(); });
    connect(socket_, &QWebSocket::disconnected, this, [this] {
        if (closedReported_) return;
        closedReported_ = true;
        emit closed(this);
    });
}

void ClientConnection::noteHeard()
{
    lastHeard_.restart();
    emit heard();
}

ClientConnection::~ClientConnection()
{
    closedReported_ = true;  // destruction is not a drop the server must handle
}

QString ClientConnection::peerAddress() const { return peerAddress_; }

void ClientConnection::send(const QJsonObject& message)
{
    sendText(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void ClientConnection::sendText(const QString& text)
{
    if (socket_->state() == QAbstractSocket::ConnectedState) socket_->sendTextMessage(text);
}

void ClientConnection::sendError(const QString& text) { send(fields::error(text)); }

void ClientConnection::ping()
{
    if (socket_->state() == QAbstractSocket::ConnectedState) socket_->ping();
}

void ClientConnection::abort() { socket_->abort(); }

void ClientConnection::closeTooLarge()
{
    socket_->close(QWebSocketProtocol::CloseCodeTooMuchData, QStringLiteral("Message trop long"));
}
