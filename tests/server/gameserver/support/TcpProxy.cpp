/*
 * Relays bytes between clients and the server over pairs of sockets. The constructor listens on a
 * loopback port, onIncoming opens an upstream socket for each client and ties the two together,
 * and dropAll or freeze then breaks the link in two different ways.
 */
#include "TcpProxy.h"

TcpProxy::TcpProxy(quint16 serverPort, QObject* parent) : QObject(parent), serverPort_(serverPort)
{
    connect(&listener_, &QTcpServer::newConnection, this, &TcpProxy::onIncoming);
    // Port 0 lets the system choose a free one, which port() reports.
    listener_.listen(QHostAddress::LocalHost, 0);
}

void TcpProxy::onIncoming()
{
    while (QTcpSocket* client = listener_.nextPendingConnection()) {
        auto* upstream = new QTcpSocket(this);
        client->setParent(this);
        for (QTcpSocket* s : {client, upstream}) s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(client, &QTcpSocket::readyRead, upstream, [this, client, upstream] {
            // A frozen link still reads and discards, so the sender notices nothing.
            if (frozen_) client->readAll();
            else if (upstream->state() == QAbstractSocket::ConnectedState) upstream->write(client->readAll());
        });
        connect(upstream, &QTcpSocket::readyRead, client, [this, client, upstream] {
            const QByteArray data = upstream->readAll();
            if (!frozen_) client->write(data);
        });
        // What the client sent before the upstream connection was ready waits in its buffer and
        // goes out here.
        connect(upstream, &QTcpSocket::connected, client, [client, upstream] { upstream->write(client->readAll()); });
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        upstream->connectToHost(QHostAddress::LocalHost, serverPort_);
        links_.append(qMakePair(client, upstream));
    }
}

void TcpProxy::dropAll()
{
    for (auto& [client, upstream] : links_) {
        client->abort();
        upstream->abort();
        // Deletion is deferred because aborting emits signals from these very sockets.
        client->deleteLater();
        upstream->deleteLater();
    }
    links_.clear();
}
