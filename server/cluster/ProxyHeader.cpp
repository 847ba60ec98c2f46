/*
 * Parses the binary PROXY protocol header, version 2, that a proxy sends ahead of a connection's
 * own data. parse() keeps no state: on NeedMore the caller calls again with the same bytes and
 * those that followed. On Local and Proxied, length says how many bytes to skip before the real
 * data.
 */
#include "ProxyHeader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kSignature[12] = {'\r', '\n', '\r', '\n', '\0', '\r', '\n', 'Q', 'U', 'I', 'T', '\n'};
constexpr qsizetype kFixedLength = 16;

enum : quint8 { CommandLocal = 0x0, CommandProxy = 0x1 };
enum : quint8 { FamilyUnspecified = 0x0, FamilyInet = 0x1, FamilyInet6 = 0x2, FamilyUnix = 0x3 };

ProxyHeader with(ProxyHeader::Status status, qsizetype length = 0)
{
    ProxyHeader header;
    header.status = status;
    header.length = length;
    return header;
}

} // namespace

ProxyHeader ProxyHeader::parse(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const quint8*>(bytes.data());
    // A wrong byte of the signature is known as soon as it arrives.
    const qsizetype signatureBytes = std::min<qsizetype>(bytes.size(), sizeof kSignature);
    if (std::memcmp(data, kSignature, size_t(signatureBytes)) != 0) return with(Status::Invalid);
    if (bytes.size() < kFixedLength) return with(Status::NeedMore);

    const quint8 versionAndCommand = data[12];
    if ((versionAndCommand >> 4) != 0x2) return with(Status::Invalid);
    const quint8 command = versionAndCommand & 0x0F;
    if (command != CommandLocal && command != CommandProxy) return with(Status::Invalid);
    const quint8 family = data[13] >> 4;
    // Sixteen bits, so a whole header is at most 16 + 65535 = 65551 bytes.
    const qsizetype addressLength = qFromBigEndian<quint16>(data + 14);
    const qsizetype total = kFixedLength + addressLength;
    if (bytes.size() < total) return with(Status::NeedMore);

    // LOCAL ignores what follows; so does a family the receiver does not
    // know, for which the connection's own address stands.
    if (command == CommandLocal || family == FamilyUnspecified || family == FamilyUnix)
        return with(Status::Local, total);
    const quint8* address = data + kFixedLength;
    ProxyHeader header = with(Status::Proxied, total);
    if (family == FamilyInet) {
        // Two 4-byte addresses and two 2-byte ports make 12 bytes, with the source port at 8. More
        // is allowed: extra fields may follow and are counted in total.
        if (addressLength < 12) return with(Status::Invalid);
        header.source = QHostAddress(qFromBigEndian<quint32>(address));
        header.sourcePort = qFromBigEndian<quint16>(address + 8);
        return header;
    }
    if (family == FamilyInet6) {
        // Two 16-byte addresses and two ports make 36, with the source port at 32.
        if (addressLength < 36) return with(Status::Invalid);
        Q_IPV6ADDR raw;
        std::memcpy(raw.c, address, 16);
        header.source = QHostAddress(raw);
        // A v4 client seen through a v6 socket is the same client.
        bool isV4 = false;
        const quint32 v4 = header.source.toIPv4Address(&isV4);
        if (isV4) header.source = QHostAddress(v4);
        header.sourcePort = qFromBigEndian<quint16>(address + 32);
        return header;
    }
    return with(Status::Invalid);
}
