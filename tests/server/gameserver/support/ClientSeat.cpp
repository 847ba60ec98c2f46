/*
 * Puts an AutoPlayer behind the client's NetworkManager. Each text received is parsed, kept in
 * received and handed to the player, whose requests come back as NetworkManager calls.
 * connectAndRegister must succeed before the seat can join a game, and waitFor then reads the kept
 * messages through cursor.
 */
#include "ClientSeat.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {
ConnectionTimings quickReopen()
{
    ConnectionTimings timings;
    // A short delay lets a test cut the link and see it reopened without a long wait.
    timings.reopenDelayMs = 100;
    return timings;
}
} // namespace

ClientSeat::ClientSeat(quint32 seed, QObject* parent)
    : QObject(parent), network(quickReopen()),
      player([this](const QJsonObject& request) {
          const QString type = request["type"].toString();
          if (type == "makeBid")
              network.makeBid(request["bidValue"].toInt(), request["suit"].toInt());
          else if (type == "playCard")
              network.playCard(request["cardIndex"].toInt(), request["cardValue"].toInt(),
                               request["cardSuit"].toInt());
      }, seed)
{
    // The player follows messages from the start but stays idle until a test sets answering.
    player.answering = false;
    connect(&network, &NetworkManager::messageReceived, this, [this](const QString& text) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        received.append(message);
        player.onMessage(message);
    });
    connect(&network, &NetworkManager::errorOccurred, this, [this](const QString& e) { errors.append(e); });
    // What the window does when a game is found.
    connect(&network, &NetworkManager::gameFound, this,
            [this](int, const QJsonArray&, bool reconnection) {
                network.createGameModel(network.myPosition(), network.myCards(), network.opponents(), reconnection);
            });
}

bool ClientSeat::connectAndRegister(quint16 port, const QString& pseudo)
{
    network.connectToServer(QStringLiteral("ws://127.0.0.1:%1").arg(port));
    if (!QTest::qWaitFor([this] { return network.connected(); }, 5000)) return false;
    network.registerPlayer(pseudo, QStringLiteral("avataaars4.svg"));
    // The pseudonym shows on the NetworkManager only once registration has gone through, so it
    // serves as the confirmation.
    return QTest::qWaitFor([this, &pseudo] { return network.playerPseudo() == pseudo; }, 5000);
}

QJsonObject ClientSeat::waitFor(const QString& type, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        for (int i = cursor; i < received.size(); ++i)
            if (received[i]["type"].toString() == type) {
                // Messages skipped before the match count as read too.
                cursor = i + 1;
                return received[i];
            }
        // The event loop does not run between the scan and wait(), so no message slips through;
        // one of another type just causes a new scan.
        QSignalSpy arrived(&network, &NetworkManager::messageReceived);
        if (deadline.hasExpired() || !arrived.wait(int(deadline.remainingTime()))) return {};
    }
}
