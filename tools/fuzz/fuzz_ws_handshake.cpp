// The server's reading of the client's HTTP upgrade request. Whatever the
// bytes, the answer is "wait for more", a 101 that accepts the request it
// measured, or a refusal with a status line; and more bytes never turn a
// decided answer back into "wait".
#include "WebSocketHandshake.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using websocket::HandshakeReply;

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "handshake invariant broken: %s\n", what);
    std::abort();
}

void check(const HandshakeReply& reply, const QByteArray& received)
{
    switch (reply.outcome) {
    case HandshakeReply::Outcome::NeedMore:
        if (!reply.response.isEmpty()) broken("an answer while waiting for more");
        break;
    case HandshakeReply::Outcome::Accepted:
        if (!reply.response.startsWith("HTTP/1.1 101 ")) broken("an acceptance without 101");
        if (reply.requestBytes <= 0 || reply.requestBytes > received.size()) broken("a request length outside the bytes");
        if (!received.left(reply.requestBytes).endsWith("\r\n\r\n")) broken("a request that does not end its headers");
        break;
    case HandshakeReply::Outcome::Refused:
        if (!reply.response.startsWith("HTTP/1.1 ")) broken("a refusal without a status line");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const qsizetype limit = 64 + qsizetype(data[0]) * 16;
    const QByteArray received(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const HandshakeReply reply = websocket::answerHandshake(received, limit);
    check(reply, received);
    if (reply.outcome != HandshakeReply::Outcome::NeedMore) {
        const QByteArray more = received + QByteArray("X-Later: 1\r\n\r\n");
        const HandshakeReply later = websocket::answerHandshake(more, limit);
        check(later, more);
        if (later.outcome == HandshakeReply::Outcome::NeedMore) broken("more bytes undid a decided answer");
    }
    return 0;
}
