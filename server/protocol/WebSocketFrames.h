#pragma once
// RFC 6455 framing as the server speaks it: an incremental reader of the
// client's frames, which must be masked, and the writer of the server's own
// unmasked frames. No I/O here: bytes in, messages out.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace websocket {

enum class Opcode : quint8 { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

namespace closecode {
constexpr quint16 Normal = 1000;
constexpr quint16 GoingAway = 1001;  // the server stops
constexpr quint16 ProtocolError = 1002;
constexpr quint16 NoStatus = 1005;  // never sent: a close frame without a code
constexpr quint16 InvalidPayload = 1007;
constexpr quint16 TooBig = 1009;
} // namespace closecode

QByteArray encodeFrame(Opcode opcode, const QByteArray& payload);
QByteArray encodeClose(quint16 code, const QString& reason);
// The payload of a frame encodeFrame() made (the server's frames carry no
// mask): what a link that is not a socket forwards instead of the frame.
QByteArray payloadOf(const QByteArray& frame);

// A whole message (fragments joined) or a control frame from the peer.
struct Message {
    Opcode opcode = Opcode::Text;  // Text, Binary, Close, Ping or Pong
    QByteArray payload;            // unmasked
    QString text;                  // Text: the payload decoded (valid UTF-8)
    quint16 closeCode = closecode::NoStatus;  // Close only
};

class FrameReader {
public:
    explicit FrameReader(qint64 maxMessageBytes) : maxMessageBytes_(maxMessageBytes) {}

    // Takes the next received bytes and appends every message they complete
    // to `out`. Returns false on the first breach of the protocol, after
    // which failureCode() and failureReason() say why; it reads nothing more.
    bool feed(const QByteArray& bytes, QList<Message>& out);
    quint16 failureCode() const { return failureCode_; }
    QString failureReason() const { return failureReason_; }

private:
    enum class Step { NeedMore, Done, Failed };
    Step readFrame(QList<Message>& out);
    Step deliver(Opcode opcode, bool final, QByteArray payload, QList<Message>& out);
    Step fail(quint16 code, const QString& reason);

    qint64 maxMessageBytes_;
    QByteArray buffer_;
    qsizetype readOffset_ = 0;  // start of the first frame not read yet
    // A text or binary message whose last fragment has not come yet.
    bool inMessage_ = false;
    Opcode messageOpcode_ = Opcode::Text;
    QByteArray messagePayload_;
    quint16 failureCode_ = 0;
    QString failureReason_;
};

} // namespace websocket
