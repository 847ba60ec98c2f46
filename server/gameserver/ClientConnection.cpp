#include "ClientConnection.h"

#include "RequestFields.h"
#include "WebSocketFrames.h"
#include "WebSocketLink.h"

#include <QJsonDocument>

ClientConnection::ClientConnection(WebSocketLink* link, quint64 id, QObject* parent)
    : QObject(parent), link_(link), id_(id), peerAddress_(link->peerAddress().toString())
{
    link_->setParent(this);
    lastHeard_.start();
    connect(link_, &WebSocketLink::textReceived, this, [this](const QString& text) {
        noteHeard();
        emit textReceived(this, text);
    });
    // Binary frames are not part of the protocol; they, like pings and
    // pongs, only prove the peer alive.
    connect(link_, &WebSocketLink::binaryReceived, this, &ClientConnection::noteHeard);
    connect(link_, &WebSocketLink::pingReceived, this, &ClientConnection::noteHeard);
    connect(link_, &WebSocketLink::pongReceived, this, &ClientConnection::noteHeard);
    connect(link_, &WebSocketLink::closed, this, [this] {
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

void ClientConnection::send(const QJsonObject& message) { link_->sendFrame(frameOf(message)); }

QByteArray ClientConnection::frameOf(const QJsonObject& message)
{
    return WebSocketLink::textFrame(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void ClientConnection::sendFrame(const QByteArray& frame) { link_->sendFrame(frame); }

void ClientConnection::sendText(const QString& text) { link_->sendText(text); }

void ClientConnection::sendError(const QString& text) { send(fields::error(text)); }

void ClientConnection::ping() { link_->ping(); }

void ClientConnection::abort() { link_->abort(); }

void ClientConnection::closeGoingAway(const QString& reason) { link_->close(websocket::closecode::GoingAway, reason); }
