#pragma once
// The PROXY protocol's binary header (version 2), which a load balancer
// puts before the client's bytes to say where the connection came from.
// Only a peer the operator trusts may be believed: anybody else could name
// any address and escape every per-address limit.
#include <QByteArrayView>
#include <QHostAddress>

struct ProxyHeader {
    enum class Status {
        NeedMore,  // a prefix of a header so far
        Invalid,   // not a version 2 header, or a malformed one
        Local,     // the proxy speaks for itself (health checks): no address
        Proxied,   // a client's connection, from `source`
    };
    Status status = Status::NeedMore;
    qsizetype length = 0;  // bytes of the header, to take off the stream
    QHostAddress source;
    quint16 sourcePort = 0;

    // Reads the header at the start of `bytes`.
    static ProxyHeader parse(QByteArrayView bytes);
    // The longest header there is (16 bytes and a 16-bit length).
    static constexpr qsizetype kMaxLength = 16 + 0xFFFF;
};
