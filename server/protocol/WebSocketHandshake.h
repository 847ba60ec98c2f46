#pragma once
// The opening handshake of RFC 6455 (section 4.2), server side: reads the
// client's HTTP upgrade request and writes the answer, 101 or a refusal.
#include <QByteArray>
#include <QtGlobal>

namespace websocket {

struct HandshakeReply {
    enum class Outcome { NeedMore, Accepted, Refused };
    Outcome outcome = Outcome::NeedMore;
    QByteArray response;        // the bytes to send (empty while NeedMore)
    qsizetype requestBytes = 0;  // length of the request; what follows are frames
};

// `received`: everything the peer sent so far. A request longer than
// `maxRequestBytes` without its end is refused.
HandshakeReply answerHandshake(const QByteArray& received, qsizetype maxRequestBytes);

// Sec-WebSocket-Accept for a client's Sec-WebSocket-Key.
QByteArray acceptKeyFor(const QByteArray& clientKey);

} // namespace websocket
