/*
 * Answers a client's upgrade request from the bytes alone: nothing is kept between calls, so the
 * caller passes the whole buffer again after each read until the outcome is no longer NeedMore.
 * The checks run in a fixed order, size, request line, headers, version, then key, and the first
 * that fails decides the status sent through refuse. An accepted reply also tells where the
 * request ended, so that the caller can read the rest as frames.
 */
#include "WebSocketHandshake.h"

#include <QCryptographicHash>
#include <QList>

namespace websocket {

namespace {

const QByteArray kEndOfRequest = QByteArrayLiteral("\r\n\r\n");

HandshakeReply refuse(const QByteArray& status, const QByteArray& extraHeaders = {})
{
    HandshakeReply reply;
    reply.outcome = HandshakeReply::Outcome::Refused;
    reply.response = "HTTP/1.1 " + status + "\r\n" + extraHeaders +
                     "Connection: close\r\nContent-Length: 0\r\n\r\n";
    return reply;
}

// True when the comma-separated header value holds `token` (any case).
bool hasToken(const QByteArray& value, const QByteArray& token)
{
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QByteArray acceptKeyFor(const QByteArray& clientKey)
{
    // The key is hashed as the base64 text the client sent, not as its decoded bytes. SHA-1 gives
    // 20 bytes, so the result is 28 characters.
    static const QByteArray kGuid = QByteArrayLiteral("258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
    return QCryptographicHash::hash(clientKey + kGuid, QCryptographicHash::Sha1).toBase64();
}

HandshakeReply answerHandshake(const QByteArray& received, qsizetype maxRequestBytes)
{
    const qsizetype end = received.indexOf(kEndOfRequest);
    // With a limit of 8192, 8192 bytes without a blank line still give the default NeedMore reply;
    // 8193 are refused.
    if (end < 0) {
        if (received.size() > maxRequestBytes) return refuse("431 Request Header Fields Too Large");
        return {};
    }
    // Only the request and its four closing bytes count here, since frames may already follow them
    // in the buffer.
    if (end + kEndOfRequest.size() > maxRequestBytes) return refuse("431 Request Header Fields Too Large");

    const QList<QByteArray> lines = received.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || requestLine[0] != "GET" || !requestLine[2].startsWith("HTTP/1.") ||
        requestLine[2] == "HTTP/1.0")
        return refuse("400 Bad Request");

    QByteArray host, upgrade, connection, key, version;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return refuse("400 Bad Request");
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // A repeated header replaces the earlier value, except Connection, whose values are joined
        // so that hasToken searches them all.
        if (name == "host") host = value;
        else if (name == "upgrade") upgrade = value;
        else if (name == "connection") connection = connection.isEmpty() ? value : connection + ',' + value;
        else if (name == "sec-websocket-key") key = value;
        else if (name == "sec-websocket-version") version = value;
    }
    if (host.isEmpty() || !hasToken(upgrade, "websocket") || !hasToken(connection, "upgrade"))
        return refuse("400 Bad Request");
    if (!hasToken(version, "13")) return refuse("426 Upgrade Required", "Sec-WebSocket-Version: 13\r\n");
    // Decoding fails on any invalid character, and the key must stand for exactly 16 bytes, which
    // padded base64 writes as 24 characters.
    const auto decodedKey = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodedKey || decodedKey.decoded.size() != 16) return refuse("400 Bad Request");

    HandshakeReply reply;
    reply.outcome = HandshakeReply::Outcome::Accepted;
    reply.requestBytes = end + kEndOfRequest.size();
    reply.response = "HTTP/1.1 101 Switching Protocols\r\n"
                     "Upgrade: websocket\r\n"
                     "Connection: Upgrade\r\n"
                     "Sec-WebSocket-Accept: " + acceptKeyFor(key) + "\r\n\r\n";
    return reply;
}

} // namespace websocket
