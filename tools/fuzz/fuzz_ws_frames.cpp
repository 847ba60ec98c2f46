// The server's reader of client WebSocket frames. The same bytes are fed
// once whole and once cut into pieces (as TCP may deliver them): both reads
// must agree on every message and on the breach that stops them, and what
// comes out must respect the limits the reader promises.
#include "WebSocketFrames.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using websocket::FrameReader;
using websocket::Message;
using websocket::Opcode;

namespace {

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "frame reader invariant broken: %s\n", what);
    std::abort();
}

struct Outcome {
    QList<Message> messages;
    bool ok = true;
    quint16 code = 0;
};

Outcome readInPieces(qint64 limit, const QByteArray& bytes, int pieceSeed)
{
    FrameReader reader(limit);
    Outcome outcome;
    qsizetype at = 0;
    quint32 rng = quint32(pieceSeed) * 2654435761u + 1;
    while (at < bytes.size() && outcome.ok) {
        rng = rng * 1664525u + 1013904223u;
        const qsizetype piece = pieceSeed == 0 ? bytes.size() : 1 + qsizetype((rng >> 16) % 23);
        outcome.ok = reader.feed(bytes.mid(at, piece), outcome.messages);
        at += piece;
    }
    if (!outcome.ok) {
        outcome.code = reader.failureCode();
        if (reader.failureCode() == 0 || reader.failureReason().isEmpty()) broken("a failure without its code or reason");
        QList<Message> more;
        if (reader.feed(QByteArray("\x81\x80\0\0\0\0", 6), more) || !more.isEmpty())
            broken("the reader read on after a failure");
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Breaches are normal here; their warnings would only slow the run.
    qputenv("QT_LOGGING_RULES", "*=false");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    // A small limit most of the time, so that "too big" is reachable.
    const qint64 limit = qint64(16) << (data[0] % 13);
    const int pieceSeed = data[1];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    const Outcome whole = readInPieces(limit, bytes, 0);
    const Outcome pieces = readInPieces(limit, bytes, pieceSeed | 1);
    if (whole.ok != pieces.ok || whole.code != pieces.code) broken("whole and cut reads end differently");
    if (whole.messages.size() != pieces.messages.size()) broken("whole and cut reads count different messages");
    for (qsizetype i = 0; i < whole.messages.size(); ++i) {
        const Message& a = whole.messages[i];
        const Message& b = pieces.messages[i];
        if (a.opcode != b.opcode || a.payload != b.payload || a.text != b.text || a.closeCode != b.closeCode)
            broken("whole and cut reads differ on a message");
        if (a.payload.size() > limit) broken("a message over the limit");
        switch (a.opcode) {
        case Opcode::Text:
            if (a.text.toUtf8() != a.payload) broken("a text message that is not its payload decoded");
            break;
        case Opcode::Binary: break;
        case Opcode::Close:
        case Opcode::Ping:
        case Opcode::Pong:
            if (a.payload.size() > 125) broken("a control frame over 125 bytes");
            break;
        case Opcode::Continuation: broken("a continuation delivered as a message");
        }
    }
    return 0;
}
