/*
 * Writes frames by putting a header before the payload, and reads them through FrameReader. There,
 * feed() buffers bytes and calls readFrame() until a frame is incomplete or faulty; readFrame()
 * checks the header and unmasks the payload, then deliver() joins fragments, validates text and
 * close frames and appends the result to the caller's list. Faults go through fail(), whose
 * nonzero code stops the reader for good.
 */
#include "WebSocketFrames.h"

#include <QStringDecoder>
#include <QtEndian>

#include <optional>

namespace websocket {

namespace {

bool isKnown(quint8 opcode)
{
    // 0x3-0x7 and 0xB-0xF are reserved by the protocol.
    return opcode <= 0x2 || (opcode >= 0x8 && opcode <= 0xA);
}

bool isControl(Opcode opcode) { return quint8(opcode) & 0x8; }

// Codes a peer may send in a close frame (RFC 6455, 7.4, and the IANA
// registry, which added 1012-1014: service restart, try again later, bad
// gateway).
bool isValidCloseCode(quint16 code)
{
    // 1004 to 1006 are left out: 1005 and 1006 only describe a close locally and must not appear
    // in a frame.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut short at the end an error, instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Decoding happens on the conversion to QString, so it must come before hasError().
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

} // namespace

QByteArray encodeFrame(Opcode opcode, const QByteArray& payload)
{
    QByteArray frame;
    const qsizetype size = payload.size();
    // 10 is the longest header: 2 bytes plus a 64-bit length.
    frame.reserve(size + 10);
    // 0x80 marks a final frame: the server never fragments.
    frame.append(char(0x80 | quint8(opcode)));
    // The shortest length form is used: 125 fits in the second byte, 300 is written as 126 then
    // 0x01 0x2C, and 70000 as 127 then eight bytes.
    if (size < 126) {
        frame.append(char(size));
    } else if (size <= 0xFFFF) {
        frame.append(char(126));
        char length[2];
        qToBigEndian(quint16(size), length);
        frame.append(length, 2);
    } else {
        frame.append(char(127));
        char length[8];
        qToBigEndian(quint64(size), length);
        frame.append(length, 8);
    }
    frame.append(payload);
    return frame;
}

QByteArray payloadOf(const QByteArray& frame)
{
    if (frame.size() < 2) return {};
    const quint8 length = quint8(frame.at(1)) & 0x7F;
    const qsizetype header = length < 126 ? 2 : length == 126 ? 4 : 10;
    return frame.size() < header ? QByteArray() : frame.sliced(header);
}

QByteArray encodeClose(quint16 code, const QString& reason)
{
    char codeBytes[2];
    qToBigEndian(code, codeBytes);
    QByteArray payload(codeBytes, 2);
    // A control payload holds at most 125 bytes, and the code takes 2 of them.
    payload.append(reason.toUtf8().left(123));
    return encodeFrame(Opcode::Close, payload);
}

bool FrameReader::feed(const QByteArray& bytes, QList<Message>& out)
{
    // A failure is final. Messages completed before it, even in the same call, stay in the
    // caller's list.
    if (failureCode_) return false;
    buffer_.append(bytes);
    for (;;) {
        switch (readFrame(out)) {
        case Step::NeedMore:
            // Read frames leave the buffer once per call, not one by one.
            buffer_.remove(0, readOffset_);
            readOffset_ = 0;
            return true;
        case Step::Failed:
            buffer_.clear();
            return false;
        case Step::Done:
            break;
        }
    }
}

// Consumes nothing until the whole frame is buffered: on NeedMore the offset stays put, and the
// next feed() parses the header again.
FrameReader::Step FrameReader::readFrame(QList<Message>& out)
{
    const qsizetype available = buffer_.size() - readOffset_;
    if (available < 2) return Step::NeedMore;
    const auto* data = reinterpret_cast<const uchar*>(buffer_.constData() + readOffset_);
    const bool final = data[0] & 0x80;
    const quint8 opcodeBits = data[0] & 0x0F;
    const bool masked = data[1] & 0x80;
    const quint8 shortLength = data[1] & 0x7F;
    if (data[0] & 0x70) return fail(closecode::ProtocolError, QStringLiteral("bits réservés non nuls"));
    if (!isKnown(opcodeBits)) return fail(closecode::ProtocolError, QStringLiteral("opcode réservé"));
    // A client must mask every frame it sends (RFC 6455, 5.1).
    if (!masked) return fail(closecode::ProtocolError, QStringLiteral("trame client non masquée"));
    const auto opcode = Opcode(opcodeBits);
    // Control frames cannot be fragmented or use the extended lengths, so the forms below concern
    // data frames only.
    if (isControl(opcode) && (!final || shortLength > 125))
        return fail(closecode::ProtocolError, QStringLiteral("trame de contrôle invalide"));

    qsizetype header = 2;
    quint64 length = shortLength;
    if (shortLength == 126) {
        if (available < 4) return Step::NeedMore;
        length = qFromBigEndian<quint16>(data + 2);
        header = 4;
    } else if (shortLength == 127) {
        if (available < 10) return Step::NeedMore;
        length = qFromBigEndian<quint64>(data + 2);
        header = 10;
    }
    // Refused as soon as announced, before a byte of it is buffered.
    const quint64 pendingBytes = inMessage_ && !isControl(opcode) ? quint64(messagePayload_.size()) : 0;
    // The first test keeps the sum from wrapping around on a huge announced length. With a limit
    // of 1000, a 600-byte fragment followed by one of 500 is refused. A control frame between
    // fragments is measured alone, as it does not join the message.
    if (length > quint64(maxMessageBytes_) || pendingBytes + length > quint64(maxMessageBytes_))
        return fail(closecode::TooBig, QStringLiteral("Message trop long"));
    // The 4 is the masking key, which sits between the length and the payload.
    const qsizetype frameSize = header + 4 + qsizetype(length);
    if (available < frameSize) return Step::NeedMore;

    const uchar* mask = data + header;
    QByteArray payload(reinterpret_cast<const char*>(data + header + 4), qsizetype(length));
    char* bytes = payload.data();
    // The key repeats every four bytes, so byte 5 uses mask[1]. The payload is a copy, which
    // leaves the buffer as received.
    for (qsizetype i = 0; i < payload.size(); ++i) bytes[i] = char(bytes[i] ^ mask[i & 3]);
    readOffset_ += frameSize;
    return deliver(opcode, final, std::move(payload), out);
}

FrameReader::Step FrameReader::deliver(Opcode opcode, bool final, QByteArray payload, QList<Message>& out)
{
    // Control frames leave the fragment state alone, as they may arrive inside a message: "Hel", a
    // ping, then a final "lo" gives the ping first, then "Hello".
    if (isControl(opcode)) {
        Message message{opcode, std::move(payload), {}, closecode::NoStatus};
        if (opcode == Opcode::Close) {
            // An empty close payload is valid and keeps NoStatus, but a single byte cannot hold
            // the two-byte code.
            if (message.payload.size() == 1)
                return fail(closecode::ProtocolError, QStringLiteral("code de fermeture tronqué"));
            if (message.payload.size() >= 2) {
                message.closeCode = qFromBigEndian<quint16>(message.payload.constData());
                if (!isValidCloseCode(message.closeCode))
                    return fail(closecode::ProtocolError, QStringLiteral("code de fermeture invalide"));
                if (!decodeUtf8(message.payload.mid(2)))
                    return fail(closecode::InvalidPayload, QStringLiteral("motif de fermeture invalide"));
            }
        }
        out.append(std::move(message));
        return Step::Done;
    }
    if (opcode == Opcode::Continuation) {
        if (!inMessage_) return fail(closecode::ProtocolError, QStringLiteral("suite sans début de message"));
        messagePayload_.append(payload);
    } else {
        // A new text or binary frame may not start until the previous message has had its final
        // fragment.
        if (inMessage_) return fail(closecode::ProtocolError, QStringLiteral("message précédent inachevé"));
        inMessage_ = true;
        messageOpcode_ = opcode;
        messagePayload_ = std::move(payload);
    }
    if (!final) return Step::Done;
    inMessage_ = false;
    Message message{messageOpcode_, std::move(messagePayload_), {}, closecode::NoStatus};
    messagePayload_ = QByteArray();
    if (message.opcode == Opcode::Text) {
        // Checked on the joined message, since a character may be split between two fragments.
        auto text = decodeUtf8(message.payload);
        if (!text) return fail(closecode::InvalidPayload, QStringLiteral("texte UTF-8 invalide"));
        message.text = std::move(*text);
    }
    out.append(std::move(message));
    return Step::Done;
}

FrameReader::Step FrameReader::fail(quint16 code, const QString& reason)
{
    // feed() tests this code to refuse further input, so it must not be zero.
    failureCode_ = code;
    failureReason_ = reason;
    return Step::Failed;
}

} // namespace websocket
