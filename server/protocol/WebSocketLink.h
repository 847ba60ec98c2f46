#pragma once
// One WebSocket connection on an accepted TCP socket, server side: the
// opening handshake within a deadline, the client's frames read strictly
// (RFC 6455: unmasked, reserved or oversized frames close the link with
// the code the RFC gives), pings answered, and the closing handshake.
// What waits to be sent is bounded: a peer that stops reading while it
// keeps asking loses its link instead of growing the server.
#include "WebSocketFrames.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

class QTcpSocket;

class WebSocketLink : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int handshakeTimeoutMs = 5000;   // to send a complete upgrade request
        qint64 maxMessageBytes = 1024 * 1024;
        qsizetype maxRequestBytes = 8 * 1024;
        int closeGraceMs = 2000;         // for the peer to close after our close frame
        // Bytes queued for the peer beyond what the kernel took; past it the
        // link is dropped (the peer reads far slower than it asks).
        qint64 maxQueuedBytes = 256 * 1024;
        // Frames handled per second after a burst (0: no pace); the rest
        // wait, unread, so that one peer's flood costs the others nothing.
        int framesPerSecond = 0;
        int frameBurst = 200;
    };

    // Takes `socket` over (it becomes a child).
    WebSocketLink(QTcpSocket* socket, const Limits& limits, QObject* parent = nullptr);

    bool isOpen() const { return state_ == State::Open; }
    // True once the link was dropped for not reading what it was sent.
    bool overflowed() const { return overflowed_; }
    qint64 queuedBytes() const;
    QHostAddress peerAddress() const { return peerAddress_; }
    // The client's own address when a trusted proxy stands between.
    void setPeerAddress(const QHostAddress& address) { peerAddress_ = address; }

    void sendText(const QString& text);
    // The same, for text already encoded in UTF-8 (no round trip through
    // UTF-16 for every message).
    void sendUtf8(const QByteArray& text);
    // A text frame made once for all the links that send it (textFrame());
    // its bytes are shared, not copied, until they reach the kernel.
    void sendFrame(const QByteArray& frame);
    static QByteArray textFrame(const QByteArray& utf8);
    void ping(const QByteArray& payload = {});
    // Drops the TCP connection at once.
    void abort();
    // Starts the closing handshake with `code`; the TCP connection ends once
    // the peer answers (or after the grace delay).
    void close(quint16 code, const QString& reason = {});

signals:
    void opened();
    void textReceived(const QString& text);
    void binaryReceived();
    void pingReceived();
    void pongReceived();
    // Once, when the TCP connection is gone, whether or not it ever opened.
    void closed();

private:
    enum class State { Handshaking, Open, Closing, Closed };

    void onReadyRead();
    void readHandshake();
    void readFrames(const QByteArray& bytes);
    bool takeFrameAllowance();
    void handleInbox();
    void resumeReading();
    void handle(const websocket::Message& message);
    void finish();
    void write(const QByteArray& bytes);
    void flush();
    void writeNow(const QByteArray& bytes);
    void overflow();

    QTcpSocket* socket_;
    Limits limits_;
    QHostAddress peerAddress_;
    State state_ = State::Handshaking;
    bool upgraded_ = false;  // frames follow the handshake only when it was accepted
    QByteArray request_;
    websocket::FrameReader reader_;
    QList<websocket::Message> inbox_;  // read, not yet handled
    bool readerFailed_ = false;        // a fault follows the inbox
    double allowance_ = 0.0;
    QElapsedTimer allowanceClock_;
    QTimer paced_;
    QTimer deadline_;  // handshake, then closing handshake
    static constexpr qint64 kReadSliceBytes = 8 * 1024;
    static constexpr qint64 kReadBufferBytes = 64 * 1024;

    // Frames sent this turn, written in one call at its end (TurnEnd) in
    // front of nothing, or behind what the socket still holds.
    QList<QByteArray> pending_;
    qint64 pendingBytes_ = 0;
    bool flushQueued_ = false;
    bool readQueued_ = false;
    bool overflowed_ = false;
};
