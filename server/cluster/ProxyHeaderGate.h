#pragma once
// Reads the PROXY header a trusted load balancer sends first on each
// connection, within a deadline, then hands the socket on with the
// client's address (the proxy's own for a LOCAL header). Exactly the
// header's bytes are taken off the socket: the WebSocket upgrade behind it
// stays there for the next reader. A connection without a valid header is
// dropped: from a trusted peer it is always expected.
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <functional>

class QTcpSocket;

class ProxyHeaderGate : public QObject {
    Q_OBJECT
public:
    using Admit = std::function<void(QTcpSocket* socket, const QHostAddress& client)>;

    // The gate lives with `socket` and deletes itself once it is done.
    static void await(QTcpSocket* socket, int timeoutMs, Admit admit);

private:
    ProxyHeaderGate(QTcpSocket* socket, int timeoutMs, Admit admit);
    void read();
    void refuse();

    QTcpSocket* socket_;
    Admit admit_;
    QTimer deadline_;
    bool done_ = false;
};
