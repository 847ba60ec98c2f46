/*
 * Builds client frames byte by byte and cuts the server's byte stream back into frames.
 * ServerStream collects whatever the socket delivers, splits off the HTTP answer once, and from
 * then on treats its buffer as frames. Both take methods rely on frameLength to find complete
 * frames and leave a partial one for the next append. They consume the same buffer, so a frame
 * taken by one is gone for the other.
 */
#include "RawFrames.h"

#include <QtEndian>

namespace rawws {

const QByteArray kUpgrade = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

namespace {
// A fixed mask makes equal payloads give equal bytes, so a built frame can be sent again and
// again.
const char kMask[4] = {0x37, 0x5a, char(0xc1), 0x08};

// Picks the shortest of the three forms: 125 fits the first byte, 200 becomes 126 then 00 c8, and
// 70000 becomes 127 then eight bytes ending in 01 11 70.
void appendLength(QByteArray& bytes, quint8 maskBit, quint64 length)
{
    if (length < 126) {
        bytes.append(char(maskBit | length));
    } else if (length <= 0xffff) {
        bytes.append(char(maskBit | 126));
        char raw[2];
        qToBigEndian(quint16(length), raw);
        bytes.append(raw, 2);
    } else {
        bytes.append(char(maskBit | 127));
        char raw[8];
        qToBigEndian(length, raw);
        bytes.append(raw, 8);
    }
}

// Length of the frame at the start of `bytes` (header included), 0 while
// incomplete; `headerBytes` and `payloadBytes` tell where its payload is.
qsizetype frameLength(const QByteArray& bytes, qsizetype at, qsizetype& headerBytes, quint64& payloadBytes)
{
    const qsizetype left = bytes.size() - at;
    if (left < 2) return 0;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData() + at);
    const bool masked = data[1] & 0x80;
    payloadBytes = data[1] & 0x7f;
    headerBytes = 2;
    // 126 and 127 announce a longer length field: 81 7e 00 c8 is a 4-byte header with a 200-byte
    // payload.
    if (payloadBytes == 126) {
        if (left < 4) return 0;
        payloadBytes = qFromBigEndian<quint16>(data + 2);
        headerBytes = 4;
    } else if (payloadBytes == 127) {
        if (left < 10) return 0;
        payloadBytes = qFromBigEndian<quint64>(data + 2);
        headerBytes = 10;
    }
    if (masked) headerBytes += 4;  // a server must not mask; read it anyway
    if (quint64(left - headerBytes) < payloadBytes) return 0;
    return headerBytes + qsizetype(payloadBytes);
}
} // namespace

// Text "Hi" gives 81 82, the mask 37 5a c1 08, then 7f 33 (48 ^ 37, 69 ^ 5a).
QByteArray frame(quint8 head, const QByteArray& payload, bool masked)
{
    QByteArray bytes(1, char(head));
    appendLength(bytes, masked ? 0x80 : 0, quint64(payload.size()));
    if (!masked) return bytes + payload;
    bytes.append(kMask, 4);
    for (qsizetype i = 0; i < payload.size(); ++i) bytes.append(char(payload[i] ^ kMask[i & 3]));
    return bytes;
}

// Uses the 64-bit form even for a length that would fit a shorter one; the result is 2 + 8 + 4 =
// 14 bytes.
QByteArray header64(quint64 length)
{
    QByteArray bytes("\x81\xff", 2);
    char raw[8];
    qToBigEndian(length, raw);
    return bytes + QByteArray(raw, 8) + QByteArray(kMask, 4);
}

int ServerFrame::closeCode() const
{
    // The code is the first two bytes in network order: 03 e8 is 1000.
    return payload.size() >= 2 ? qFromBigEndian<quint16>(payload.constData()) : 1005;
}

void ServerStream::append(const QByteArray& bytes)
{
    buffer_.append(bytes);
    if (headerDone_) return;
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end < 0) {
        // A refusal may come without a full header (or none at all).
        const qsizetype line = buffer_.indexOf("\r\n");
        if (line >= 0) statusLine_ = buffer_.left(line);
        return;
    }
    statusLine_ = buffer_.left(buffer_.indexOf("\r\n"));
    headerDone_ = true;
    // Frames may arrive in the same read as the answer, so only the header and its blank line are
    // dropped.
    buffer_.remove(0, end + 4);
}

QList<ServerFrame> ServerStream::takeFrames()
{
    QList<ServerFrame> frames;
    if (!headerDone_) return frames;
    qsizetype at = 0;
    qsizetype headerBytes = 0;
    quint64 payloadBytes = 0;
    // A complete frame is at least 2 bytes long, so 0 can only mean incomplete and ends the loop.
    while (const qsizetype length = frameLength(buffer_, at, headerBytes, payloadBytes)) {
        ServerFrame f;
        f.final = quint8(buffer_[at]) & 0x80;
        f.opcode = quint8(buffer_[at]) & 0x0f;
        f.masked = quint8(buffer_[at + 1]) & 0x80;
        f.payload = buffer_.mid(at + headerBytes, qsizetype(payloadBytes));
        if (f.masked) {
            // The mask is the last four bytes of the header, whichever length form was used.
            const QByteArray mask = buffer_.mid(at + headerBytes - 4, 4);
            for (qsizetype i = 0; i < f.payload.size(); ++i) f.payload[i] = char(f.payload[i] ^ mask[i & 3]);
        }
        frames.append(f);
        at += length;
    }
    buffer_.remove(0, at);
    return frames;
}

int ServerStream::takeTextFrameCount()
{
    if (!headerDone_) return 0;
    int count = 0;
    qsizetype at = 0;
    qsizetype headerBytes = 0;
    quint64 payloadBytes = 0;
    while (const qsizetype length = frameLength(buffer_, at, headerBytes, payloadBytes)) {
        // Continuation frames have another opcode, so a fragmented message counts once, at its
        // first frame. Other frames are dropped uncounted.
        if ((quint8(buffer_[at]) & 0x0f) == 0x1) ++count;
        at += length;
    }
    buffer_.remove(0, at);
    return count;
}

} // namespace rawws
