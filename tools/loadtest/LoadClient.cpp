/*
 * Plays one seat in training games without end: connect, register, join, answer each request for a
 * bid or card, then join again when the game is over. Incoming messages drive everything after the
 * connection opens. An answer starts a clock, and the server's echo of that move for this seat
 * stops it, which yields one latency sample.
 */
#include "LoadClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

LoadClient::LoadClient(int index, const QUrl& url, const QString& mode, int thinkMs, QObject* parent)
    : QObject(parent), index_(index), url_(url), mode_(mode), thinkMs_(thinkMs)
{
    connect(&socket_, &QWebSocket::connected, this, [this] {
        send({{"type", "register"},
              {"playerName", QStringLiteral("charge%1").arg(index_)},
              {"avatar", "avataaars1.svg"},
              {"version", 10}});
    });
    connect(&socket_, &QWebSocket::textMessageReceived, this, &LoadClient::onMessage);
}

void LoadClient::start() { socket_.open(url_); }

void LoadClient::send(const QJsonObject& message)
{
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void LoadClient::answerLater(const QJsonObject& request)
{
    // The clock starts when the answer is sent, so the thinking time is not part of the latency.
    auto answer = [this, request] {
        awaitingEcho_ = true;
        sentAt_.start();
        send(request);
    };
    if (thinkMs_ > 0)
        QTimer::singleShot(thinkMs_, this, answer);
    else
        answer();
}

void LoadClient::onMessage(const QString& text)
{
    const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = m.value("type").toString();
    if (type == "registered") {
        registered_ = true;
        send({{"type", "joinTraining"}, {"gameMode", mode_}});
    } else if (type == "gameFound") {
        seat_ = m.value("playerPosition").toInt();
    } else if ((type == "cardPlayed" || type == "bidMade") && awaitingEcho_ &&
               m.value("playerIndex").toInt() == seat_) {
        // Cleared at the first echo, so one answer gives at most one sample. A negative phase
        // discards the measurement, though play continues.
        awaitingEcho_ = false;
        if (phase >= 0) latenciesUs[phase].push_back(sentAt_.nsecsElapsed() / 1000);
    } else if (type == "gameState") {
        // The default of -1 keeps a missing player field from being read as seat 0.
        const int current = m.value("currentPlayer").toInt(-1);
        if (m.contains("playableCards")) {
            // The first playable card is always chosen.
            const QJsonObject card = m.value("playableCards").toArray().at(0).toObject();
            answerLater({{"type", "playCard"}, {"cardIndex", 0}, {"cardValue", card.value("value")},
                         {"cardSuit", card.value("suit")}});
        } else if (m.value("biddingPhase").toBool() && m.value("biddingPlayer").toInt(-1) == seat_ && current == seat_) {
            answerLater({{"type", "makeBid"}, {"bidValue", mode_ == "belote" ? 0 : 14}, {"suit", 0}});
        }
    } else if (type == "gameOver") {
        if (phase >= 0) ++gamesCompleted;
        // Rejoining on the same connection keeps the load steady without registering again.
        send({{"type", "joinTraining"}, {"gameMode", mode_}});
    } else if (type == "error" || type == "versionError") {
        ++errors;
    }
}
