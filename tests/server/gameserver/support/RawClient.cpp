/*
 * Wraps one WebSocket and stores each message received in order. Tests send requests, then read
 * the answers with waitFor, which moves cursor forward through received; messages before it count
 * as read. Waiting runs the event loop, which is how new messages get in.
 */
#include "RawClient.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

RawClient::RawClient(QObject* parent) : QObject(parent)
{
    connect(&socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        // Stored before the signal goes out, so a slot or a waiting test finds the message in the
        // list.
        received.append(message);
        emit messageArrived(message);
    });
}

bool RawClient::open(quint16 port, int timeoutMs)
{
    // The spy exists before open(), so the connected signal cannot be missed.
    QSignalSpy connected(&socket, &QWebSocket::connected);
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    return isOpen() || connected.wait(timeoutMs);
}

void RawClient::send(const QJsonObject& message)
{
    socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void RawClient::sendRaw(const QString& text) { socket.sendTextMessage(text); }

QString RawClient::resumeToken() const
{
    QString token;
    // Goes through the whole list, read or not, and the last "registered" wins; empty if there was
    // none.
    for (const QJsonObject& m : received)
        if (m["type"] == "registered") token = m["resumeToken"].toString();
    return token;
}

bool RawClient::registerAs(const QString& pseudo, bool wasInGame)
{
    send({{"type", "register"},
          {"playerName", pseudo},
          {"avatar", "avataaars3.svg"},
          {"banner", ""},
          {"version", 10},
          {"wasInGame", wasInGame}});
    return !waitFor("registered").isEmpty();
}

QJsonObject RawClient::waitFor(const QString& type, int timeoutMs)
{
    return waitFor([&type](const QJsonObject& m) { return m.value("type").toString() == type; }, timeoutMs);
}

QJsonObject RawClient::waitFor(const std::function<bool(const QJsonObject&)>& matches, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        for (int i = cursor; i < received.size(); ++i) {
            if (matches(received[i])) {
                cursor = i + 1;
                return received[i];
            }
        }
        // Nothing can arrive between the scan and this wait, since the event loop runs only inside
        // wait(). A message that does not match leads to another scan with the time left.
        QSignalSpy arrived(this, &RawClient::messageArrived);
        if (deadline.hasExpired() || !arrived.wait(int(deadline.remainingTime()))) return {};
    }
}

QList<QJsonObject> RawClient::unread(const QString& type) const
{
    QList<QJsonObject> found;
    // The cursor stays put, so these messages can still be found by waitFor.
    for (int i = cursor; i < received.size(); ++i)
        if (received[i].value("type").toString() == type) found.append(received[i]);
    return found;
}

bool RawClient::sync(int timeoutMs)
{
    QSignalSpy pong(&socket, &QWebSocket::pong);
    socket.ping("sync");
    return pong.wait(timeoutMs);
}

void RawClient::settle(int ms)
{
    QTest::qWait(ms);
}
