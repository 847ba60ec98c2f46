/*
 * Holds a socket until the header in front of its bytes is parsed, then ends in one of two ways:
 * read() passes the socket to the Admit callback, or refuse() aborts it. Data, deadline and
 * disconnection signals all lead to these two, and done_ lets the first outcome win.
 */
#include "ProxyHeaderGate.h"

#include "ProxyHeader.h"

#include <QLoggingCategory>
#include <QTcpSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcProxyHeader, "coinche.server.proxy")

void ProxyHeaderGate::await(QTcpSocket* socket, int timeoutMs, Admit admit)
{
    new ProxyHeaderGate(socket, timeoutMs, std::move(admit));
}

ProxyHeaderGate::ProxyHeaderGate(QTcpSocket* socket, int timeoutMs, Admit admit)
    : QObject(socket), socket_(socket), admit_(std::move(admit))
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &ProxyHeaderGate::refuse);
    connect(socket_, &QTcpSocket::readyRead, this, &ProxyHeaderGate::read);
    connect(socket_, &QTcpSocket::disconnected, this, &ProxyHeaderGate::refuse);
    deadline_.start(timeoutMs);
    // Bytes that came before the connect above may bring no further readyRead; the call is queued
    // so that admit_ cannot run inside the constructor.
    if (socket_->bytesAvailable() > 0) QMetaObject::invokeMethod(this, &ProxyHeaderGate::read, Qt::QueuedConnection);
}

void ProxyHeaderGate::read()
{
    if (done_) return;
    // Peeking leaves a partial header in the socket, so each readyRead parses again from the first
    // byte.
    const QByteArray head = socket_->peek(std::min(socket_->bytesAvailable(), ProxyHeader::kMaxLength));
    const ProxyHeader header = ProxyHeader::parse(head);
    switch (header.status) {
    case ProxyHeader::Status::NeedMore:
        return;
    case ProxyHeader::Status::Invalid:
        qCWarning(lcProxyHeader) << "connection from the trusted proxy" << socket_->peerAddress().toString()
                                 << "without a valid PROXY header: dropped";
        return refuse();
    case ProxyHeader::Status::Local:
    case ProxyHeader::Status::Proxied:
        break;
    }
    done_ = true;
    socket_->read(header.length);
    const QHostAddress client =
        header.status == ProxyHeader::Status::Proxied ? header.source : socket_->peerAddress();
    // The socket goes on without the gate: it is the next reader's now.
    disconnect(socket_, nullptr, this, nullptr);
    // As a child of the socket, the gate would be destroyed during this call if admit_ deleted the
    // socket.
    setParent(nullptr);
    deleteLater();
    admit_(socket_, client);
}

void ProxyHeaderGate::refuse()
{
    if (done_) return;
    done_ = true;
    disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
    socket_->deleteLater();
}
