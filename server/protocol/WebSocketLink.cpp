#include "WebSocketLink.h"

#include "WebSocketHandshake.h"

#include <QTcpSocket>

using namespace websocket;

WebSocketLink::WebSocketLink(QTcpSocket* socket, const Limits& limits, QObject* parent)
    : QObject(parent), socket_(socket), limits_(limits), peerAddress_(socket->peerAddress()),
      reader_(limits.maxMessageBytes)
{
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, &WebSocketLink::onReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &WebSocketLink::finish);
    // A peer that never completes the handshake (or never answers our
    // close frame) must not hold its descriptor for ever.
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &WebSocketLink::abort);
    deadline_.start(limits_.handshakeTimeoutMs);
    if (socket_->state() != QAbstractSocket::ConnectedState)
        QMetaObject::invokeMethod(this, &WebSocketLink::finish, Qt::QueuedConnection);
    else if (socket_->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &WebSocketLink::onReadyRead, Qt::QueuedConnection);
}

void WebSocketLink::sendText(const QString& text)
{
    if (state_ == State::Open) write(encodeFrame(Opcode::Text, text.toUtf8()));
}

void WebSocketLink::sendUtf8(const QByteArray& text)
{
    if (state_ == State::Open) write(encodeFrame(Opcode::Text, text));
}

void WebSocketLink::ping(const QByteArray& payload)
{
    if (state_ == State::Open) write(encodeFrame(Opcode::Ping, payload.left(125)));
}

// Everything written in one turn of the event loop leaves in one write once
// the turn's work is done, instead of waiting for the socket's write
// notifier on the next turn: one system call fewer per message batch, and
// no switching of the notifier in the kernel.
void WebSocketLink::write(const QByteArray& bytes)
{
    socket_->write(bytes);
    if (flushQueued_) return;
    flushQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            flushQueued_ = false;
            socket_->flush();
        },
        Qt::QueuedConnection);
}

void WebSocketLink::abort()
{
    if (state_ == State::Closed) return;
    socket_->abort();
    finish();
}

void WebSocketLink::close(quint16 code, const QString& reason)
{
    if (state_ != State::Open) return abort();
    socket_->write(encodeClose(code, reason));
    state_ = State::Closing;
    socket_->flush();
    deadline_.start(limits_.closeGraceMs);
}

void WebSocketLink::finish()
{
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    deadline_.stop();
    emit closed();
}

void WebSocketLink::onReadyRead()
{
    if (state_ == State::Handshaking)
        readHandshake();
    else if (upgraded_ && state_ != State::Closed)
        readFrames(socket_->readAll());
    else
        socket_->readAll();
}

void WebSocketLink::readHandshake()
{
    request_.append(socket_->readAll());
    const HandshakeReply reply = answerHandshake(request_, limits_.maxRequestBytes);
    if (reply.outcome == HandshakeReply::Outcome::NeedMore) return;
    write(reply.response);
    if (reply.outcome == HandshakeReply::Outcome::Refused) {
        state_ = State::Closing;
        socket_->disconnectFromHost();
        if (state_ != State::Closed) deadline_.start(limits_.closeGraceMs);
        return;
    }
    const QByteArray firstFrames = request_.mid(reply.requestBytes);
    request_ = QByteArray();
    upgraded_ = true;
    state_ = State::Open;
    deadline_.stop();
    emit opened();
    if (!firstFrames.isEmpty() && state_ == State::Open) readFrames(firstFrames);
}

void WebSocketLink::readFrames(const QByteArray& bytes)
{
    QList<Message> messages;
    const bool sound = reader_.feed(bytes, messages);
    // Messages before a fault are handled; nothing after it.
    for (const Message& message : std::as_const(messages)) {
        if (state_ == State::Closed) return;
        handle(message);
    }
    if (sound || state_ == State::Closed) return;
    if (state_ == State::Open) socket_->write(encodeClose(reader_.failureCode(), reader_.failureReason()));
    state_ = State::Closing;
    socket_->disconnectFromHost();
    if (state_ != State::Closed) deadline_.start(limits_.closeGraceMs);
}

void WebSocketLink::handle(const Message& message)
{
    switch (message.opcode) {
    case Opcode::Text:
        if (state_ == State::Open) emit textReceived(message.text);
        break;
    case Opcode::Binary:
        if (state_ == State::Open) emit binaryReceived();
        break;
    case Opcode::Ping:
        if (state_ == State::Open) {
            write(encodeFrame(Opcode::Pong, message.payload));
            emit pingReceived();
        }
        break;
    case Opcode::Pong:
        emit pongReceived();
        break;
    case Opcode::Close:
        // Answer a close the peer started with its code; either way the
        // server then ends the TCP connection (RFC 6455, 7.1.1).
        if (state_ == State::Open) {
            socket_->write(message.closeCode == closecode::NoStatus ? encodeFrame(Opcode::Close, {})
                                                                    : encodeClose(message.closeCode, {}));
            state_ = State::Closing;
        }
        socket_->disconnectFromHost();
        if (state_ != State::Closed) deadline_.start(limits_.closeGraceMs);
        break;
    case Opcode::Continuation:
        break;
    }
}
