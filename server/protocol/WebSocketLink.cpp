#include "WebSocketLink.h"

#include "TurnEnd.h"
#include "WebSocketHandshake.h"

#include <QTcpSocket>

#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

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
    paced_.setSingleShot(true);
    connect(&paced_, &QTimer::timeout, this, &WebSocketLink::resumeReading);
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

void WebSocketLink::sendFrame(const QByteArray& frame)
{
    if (state_ == State::Open) write(frame);
}

QByteArray WebSocketLink::textFrame(const QByteArray& utf8) { return encodeFrame(Opcode::Text, utf8); }

void WebSocketLink::ping(const QByteArray& payload)
{
    if (state_ == State::Open) write(encodeFrame(Opcode::Ping, payload.left(125)));
}

// Everything sent in one turn of the event loop leaves in one write at the
// turn's end (TurnEnd), or once the read that set it off is handled: a move
// that sends a player several messages costs one system call, not one each
// (on loopback a write also delivers to the peer, so it weighs more than
// the rest of the move).
void WebSocketLink::write(const QByteArray& bytes)
{
    pending_.append(bytes);
    pendingBytes_ += bytes.size();
    // Over the bound, the kernel may still take it all (the peer reads, a
    // burst came in one turn): only what it refuses counts.
    if (queuedBytes() > limits_.maxQueuedBytes) {
        flush();
        socket_->flush();
        if (queuedBytes() > limits_.maxQueuedBytes) return overflow();
    }
    if (flushQueued_) return;
    flushQueued_ = true;
    TurnEnd::here().last(this, [this] {
        flushQueued_ = false;
        flush();
    });
}

// The frames go to the kernel in one call when the socket holds nothing
// before them; what the kernel refuses, or everything when the socket still
// holds bytes, goes behind them into the socket, which writes it as the
// peer reads.
void WebSocketLink::flush()
{
    if (pending_.isEmpty()) return;
    QList<QByteArray> frames;
    frames.swap(pending_);
    pendingBytes_ = 0;
    qsizetype first = 0;      // first frame not wholly written
    qsizetype firstSent = 0;  // bytes of it written
    const qintptr fd = socket_->socketDescriptor();
    if (socket_->bytesToWrite() == 0 && fd >= 0 && socket_->state() == QAbstractSocket::ConnectedState) {
        while (first < frames.size()) {
            iovec parts[64];
            int count = 0;
            size_t offered = 0;
            for (qsizetype i = first; i < frames.size() && count < 64; ++i, ++count) {
                const qsizetype skip = i == first ? firstSent : 0;
                parts[count].iov_base = const_cast<char*>(frames[i].constData() + skip);
                parts[count].iov_len = size_t(frames[i].size() - skip);
                offered += parts[count].iov_len;
            }
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = size_t(count);
            ssize_t sent = ::sendmsg(int(fd), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno == EINTR) continue;
            // Refused (full, or a failing connection): the socket takes the
            // rest and meets the same answer, which it reports as usual.
            if (sent <= 0) break;
            const bool tookAll = size_t(sent) == offered;
            while (sent > 0) {
                const qsizetype left = frames[first].size() - firstSent;
                if (sent < left) {
                    firstSent += sent;
                    break;
                }
                sent -= left;
                firstSent = 0;
                ++first;
            }
            if (!tookAll) break;
        }
    }
    for (qsizetype i = first; i < frames.size(); ++i) {
        const QByteArray& frame = frames[i];
        if (i == first && firstSent > 0)
            socket_->write(frame.constData() + firstSent, frame.size() - firstSent);
        else
            socket_->write(frame);
    }
}

// Control frames that end the link leave at once, behind what was queued.
void WebSocketLink::writeNow(const QByteArray& bytes)
{
    pending_.append(bytes);
    pendingBytes_ += bytes.size();
    flush();
}

qint64 WebSocketLink::queuedBytes() const { return socket_->bytesToWrite() + pendingBytes_; }

// Nothing more is read or sent on the link, and its queue goes with the
// socket. The drop itself waits for the next turn of the event loop: the
// write that overflowed may come from the middle of a broadcast to a table,
// which must not see its seat vanish under it.
void WebSocketLink::overflow()
{
    if (overflowed_) return;
    overflowed_ = true;
    state_ = State::Closing;
    QMetaObject::invokeMethod(this, &WebSocketLink::abort, Qt::QueuedConnection);
}

void WebSocketLink::abort()
{
    if (state_ == State::Closed) return;
    pending_.clear();
    pendingBytes_ = 0;
    socket_->abort();
    finish();
}

void WebSocketLink::close(quint16 code, const QString& reason)
{
    if (state_ != State::Open) return abort();
    writeNow(encodeClose(code, reason));
    state_ = State::Closing;
    socket_->flush();
    deadline_.start(limits_.closeGraceMs);
}

void WebSocketLink::finish()
{
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    deadline_.stop();
    paced_.stop();
    inbox_.clear();
    pending_.clear();
    pendingBytes_ = 0;
    emit closed();
}

// A link is read a slice at a time, and the rest waits for the next turn of
// the event loop: a peer that floods requests shares the loop with the
// others instead of holding it for all it has sent. The socket's own buffer
// is bounded too, so that what waits stays in the kernel, where TCP slows
// the sender down.
void WebSocketLink::onReadyRead()
{
    if (state_ == State::Handshaking)
        return readHandshake();
    if (!upgraded_ || state_ == State::Closed) {
        if (socket_->isOpen()) socket_->readAll();
        return;
    }
    // Messages read before still wait for their turn: the socket waits too.
    if (!inbox_.isEmpty() || readerFailed_) return;
    readFrames(socket_->read(kReadSliceBytes));
    if (state_ == State::Closed || !inbox_.isEmpty() || socket_->bytesAvailable() == 0 || readQueued_) return;
    readQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            readQueued_ = false;
            onReadyRead();
        },
        Qt::QueuedConnection);
}

// Frames are handled at the rate the limits allow (a burst, then a steady
// pace); beyond it they wait, and so does everything behind them.
bool WebSocketLink::takeFrameAllowance()
{
    if (limits_.framesPerSecond <= 0) return true;
    const double burst = std::max(1, limits_.frameBurst);
    if (!allowanceClock_.isValid()) {
        allowanceClock_.start();
        allowance_ = burst;
    } else {
        const qint64 elapsedMs = allowanceClock_.restart();
        allowance_ = std::min(burst, allowance_ + double(elapsedMs) * limits_.framesPerSecond / 1000.0);
    }
    if (allowance_ < 1.0) return false;
    allowance_ -= 1.0;
    return true;
}

void WebSocketLink::handleInbox()
{
    while (!inbox_.isEmpty()) {
        if (state_ == State::Closed) return;
        if (!takeFrameAllowance()) {
            const double missing = 1.0 - allowance_;
            const int waitMs = std::max(1, int(std::ceil(missing * 1000.0 / limits_.framesPerSecond)));
            if (!paced_.isActive()) paced_.start(waitMs);
            return;
        }
        handle(inbox_.takeFirst());
    }
    // What the messages set off (a move, the bots' answers) is made and
    // written now.
    TurnEnd::here().runPending();
    if (readerFailed_ && state_ != State::Closed) {
        // Messages before a fault are handled; nothing after it.
        if (state_ == State::Open) writeNow(encodeClose(reader_.failureCode(), reader_.failureReason()));
        else flush();
        state_ = State::Closing;
        socket_->disconnectFromHost();
        if (state_ != State::Closed) deadline_.start(limits_.closeGraceMs);
    }
}

void WebSocketLink::resumeReading()
{
    handleInbox();
    if (state_ != State::Closed && inbox_.isEmpty() && socket_->bytesAvailable() > 0) onReadyRead();
}

void WebSocketLink::readHandshake()
{
    request_.append(socket_->readAll());
    const HandshakeReply reply = answerHandshake(request_, limits_.maxRequestBytes);
    if (reply.outcome == HandshakeReply::Outcome::NeedMore) return;
    write(reply.response);
    if (reply.outcome == HandshakeReply::Outcome::Refused) {
        flush();
        state_ = State::Closing;
        socket_->disconnectFromHost();
        if (state_ != State::Closed) deadline_.start(limits_.closeGraceMs);
        return;
    }
    const QByteArray firstFrames = request_.mid(reply.requestBytes);
    request_ = QByteArray();
    upgraded_ = true;
    state_ = State::Open;
    socket_->setReadBufferSize(kReadBufferBytes);
    deadline_.stop();
    emit opened();
    if (!firstFrames.isEmpty() && state_ == State::Open) readFrames(firstFrames);
}

void WebSocketLink::readFrames(const QByteArray& bytes)
{
    if (!reader_.feed(bytes, inbox_)) readerFailed_ = true;
    handleInbox();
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
            writeNow(message.closeCode == closecode::NoStatus ? encodeFrame(Opcode::Close, {})
                                                              : encodeClose(message.closeCode, {}));
            state_ = State::Closing;
        } else {
            flush();
        }
        socket_->disconnectFromHost();
        if (state_ != State::Closed) deadline_.start(limits_.closeGraceMs);
        break;
    case Opcode::Continuation:
        break;
    }
}
