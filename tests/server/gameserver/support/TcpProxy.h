#pragma once
// A loopback TCP relay between a client and the server, so that a test can
// cut the client's connection the way a network failure does.
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>

class TcpProxy : public QObject {
    Q_OBJECT
public:
    TcpProxy(quint16 serverPort, QObject* parent = nullptr);
    quint16 port() const { return listener_.serverPort(); }
    // Aborts every relayed connection, both ends.
    void dropAll();
    // Stops relaying without closing anything: a link that died silently.
    void freeze() { frozen_ = true; }

private:
    void onIncoming();
    QTcpServer listener_;
    quint16 serverPort_;
    bool frozen_ = false;
    QList<QPair<QTcpSocket*, QTcpSocket*>> links_;
};
