#pragma once
// A bare WebSocket peer for the server tests: it sends JSON objects or raw
// text and keeps every message it receives, in order, for the test to read.
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QWebSocket>

#include <functional>

class RawClient : public QObject {
    Q_OBJECT
public:
    explicit RawClient(QObject* parent = nullptr);

    bool open(quint16 port, int timeoutMs = 5000);
    void send(const QJsonObject& message);
    void sendRaw(const QString& text);
    // Sends "register" (version 10) and waits for "registered".
    bool registerAs(const QString& pseudo, bool wasInGame = false);
    void abort() { socket.abort(); }
    bool isOpen() const { return socket.state() == QAbstractSocket::ConnectedState; }

    // Waits for the next unread message matching; marks it (and everything
    // before it) read. Returns an empty object on time-out.
    QJsonObject waitFor(const QString& type, int timeoutMs = 5000);
    QJsonObject waitFor(const std::function<bool(const QJsonObject&)>& matches, int timeoutMs = 5000);
    // Unread messages of a type, without waiting.
    QList<QJsonObject> unread(const QString& type) const;
    // Returns once the replies the server sends straight away to the messages
    // sent before it have arrived: the server reads this client's frames in
    // order and answers a ping after the frames ahead of it. Replies it sends
    // later (after a pause or a timer) want waitFor(). False on time-out.
    bool sync(int timeoutMs = 5000);
    // Lets the event loop run for a fixed time. Prefer waitFor() or sync():
    // they return as soon as what the test needs has arrived.
    static void settle(int ms = 100);
    void skipAll() { cursor = int(received.size()); }
    // The resume token of the latest identity the server granted ("registered").
    QString resumeToken() const;

    QList<QJsonObject> received;
    int cursor = 0;
    QWebSocket socket;

signals:
    void messageArrived(const QJsonObject& message);
};
