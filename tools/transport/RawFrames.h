#pragma once
// Bytes of the WebSocket protocol as a raw client writes and reads them:
// the upgrade request, masked client frames, and the server's frames parsed
// back (unmasked), so that both transports are driven and judged byte for
// byte the same way.
#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace rawws {

extern const QByteArray kUpgrade;

// One client frame; `head` is the first byte (FIN, reserved bits, opcode).
QByteArray frame(quint8 head, const QByteArray& payload, bool masked = true);
inline QByteArray text(const QByteArray& payload, bool masked = true) { return frame(0x81, payload, masked); }
// A text frame header announcing `length` bytes (64-bit length), masked,
// without the payload.
QByteArray header64(quint64 length);

struct ServerFrame {
    int opcode = 0;
    bool final = true;
    bool masked = false;  // a server must not mask (RFC 6455, 5.1); unmasked here
    QByteArray payload;
    int closeCode() const;  // Close frames: the code, 1005 without one
};

// Reads the server's bytes: the HTTP answer first, then frames.
class ServerStream {
public:
    void append(const QByteArray& bytes);
    QByteArray statusLine() const { return statusLine_; }
    bool answered() const { return headerDone_; }
    // Frames complete so far, taken out of the stream.
    QList<ServerFrame> takeFrames();
    // Only counts complete text frames (the load runs), dropping their bytes.
    int takeTextFrameCount();

private:
    QByteArray buffer_;
    QByteArray statusLine_;
    bool headerDone_ = false;
};

} // namespace rawws
