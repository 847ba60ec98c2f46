#include "ClientConnection.h"

#include "RequestFields.h"
#include "WebSocketFrames.h"
#include "WebSocketLink.h"

#include <QJsonDocument>

ClientConnection::ClientConnection(WebSocketLink* link, quint64 id, QObject* parent)
    : QObject(parent), link_(link), id_(id), peerAddress_(link->peerAddress().toString())
{
    // The link was the server's child; now it dies with this connection, and its destruction gives
    // back the address's share.
    link_->setParent(this);
    // A heartbeat may precede the first frame, and elapsed() is undefined on a timer never
    // started.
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
        // Set before emitting, so a close signalled again from within the slot stays silent.
        closedReported_ = true;
        emit closed(this);
    });
}

ClientConnection::ClientConnection(Relay relay, quint64 id, const QString& peerAddress, QObject* parent)
    : QObject(parent), relay_(std::move(relay)), id_(id), peerAddress_(peerAddress)
{
    lastHeard_.start();
}

void ClientConnection::receiveRelayed(const QString& text)
{
    noteHeard();
    emit textReceived(this, text);
}

void ClientConnection::endRelayed()
{
    if (closedReported_) return;
    closedReported_ = true;
    emit closed(this);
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

// A relayed link forwards the message's text: the host makes no frame of
// its own for it, and a frame shared with other links gives its payload.
void ClientConnection::send(const QJsonObject& message)
{
    if (link_) return link_->sendFrame(frameOf(message));
    if (!closedReported_) relay_.send(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QByteArray ClientConnection::frameOf(const QJsonObject& message)
{
    return WebSocketLink::textFrame(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void ClientConnection::sendFrame(const QByteArray& frame)
{
    if (link_) link_->sendFrame(frame);
    else if (!closedReported_) relay_.send(websocket::payloadOf(frame));
}

void ClientConnection::sendText(const QString& text)
{
    if (link_) link_->sendText(text);
    else if (!closedReported_) relay_.send(text.toUtf8());
}

void ClientConnection::sendError(const QString& text) { send(fields::error(text)); }

// The socket's own instance keeps a relayed link alive.
void ClientConnection::ping()
{
    if (link_) link_->ping();
}

void ClientConnection::abort()
{
    if (link_) return link_->abort();
    if (closedReported_) return;
    relay_.close(false);
    endRelayed();
}

void ClientConnection::closeGoingAway(const QString& reason)
{
    if (link_) return link_->close(websocket::closecode::GoingAway, reason);
    if (closedReported_) return;
    relay_.close(true);
    endRelayed();
}
