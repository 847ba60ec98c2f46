/*
 * Plays training games over one socket, each step set off by a server message: connecting leads to
 * an account sign-in or straight to registering a name, then to joining a game, answering the
 * states that ask for a move, and joining again when the game ends. Moves go out through
 * answerLater(), and onMessage() pairs the server's echo with them to measure latency. `phase`
 * selects the list a latency goes to; while it is negative, neither latencies nor finished games
 * are recorded, though errors still are.
 */
#include "LoadClient.h"

#include "AccountStorm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

// A negative `account` means playing without one: the sign-in is skipped and the name comes from
// `index`.
LoadClient::LoadClient(int index, const QUrl& url, const QString& mode, int thinkMs, int account, QObject* parent)
    : QObject(parent), index_(index), url_(url), mode_(mode), thinkMs_(thinkMs), account_(account)
{
    socket_.setParent(this);  // moves with the client to its thread
    connect(&socket_, &QWebSocket::connected, this, [this] {
        if (account_ >= 0)
            send({{wire::key::type, wire::toServer::loginAccount}, {wire::key::email, AccountStorm::emailOf(account_)},
                  {wire::key::password, AccountStorm::password()}, {wire::key::banner, ""}, {wire::key::version, 10}});
        else
            send({{wire::key::type, wire::toServer::registerName},
                  {wire::key::playerName, QStringLiteral("charge%1").arg(index_)},
                  {wire::key::avatar, "avataaars1.svg"},
                  {wire::key::version, 10}});
    });
    connect(&socket_, &QWebSocket::textMessageReceived, this, &LoadClient::onMessage);
}

void LoadClient::start() { socket_.open(url_); }

void LoadClient::send(const QJsonObject& message)
{
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

// The clock starts when the move is sent, after the thinking time, so latencies exclude that
// pause. With `this` as the timer's context, a pending answer is dropped if the client is
// destroyed first.
void LoadClient::answerLater(const QJsonObject& request)
{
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
    const QString type = m.value(wire::key::type).toString();
    if (type == wire::toClient::loginAccountSuccess) {
        send({{wire::key::type, wire::toServer::registerName},
              {wire::key::playerName, AccountStorm::pseudoOf(account_)},
              {wire::key::avatar, "avataaars1.svg"},
              {wire::key::version, 10}});
    } else if (type == wire::toClient::registered) {
        registered_ = true;
        send({{wire::key::type, wire::toServer::joinTraining}, {wire::key::gameMode, mode_}});
    } else if (type == wire::toClient::gameFound) {
        seat_ = m.value(wire::key::playerPosition).toInt();
    } else if ((type == wire::toClient::cardPlayed || type == wire::toClient::bidMade) && awaitingEcho_ &&
               m.value(wire::key::playerIndex).toInt() == seat_) {
        // Moves by the other seats arrive with the same types, so only one carrying our seat ends
        // the wait.
        awaitingEcho_ = false;
        // `phase` is read once, so the value tested is also the one used as index.
        if (const int p = phase; p >= 0) latenciesUs[p].push_back(sentAt_.nsecsElapsed() / 1000);
    } else if (type == wire::toClient::gameState) {
        // The default of -1 keeps a missing field from passing for seat 0.
        const int current = m.value(wire::key::currentPlayer).toInt(-1);
        if (m.contains(wire::key::playableCards)) {
            const QJsonObject card = m.value(wire::key::playableCards).toArray().at(0).toObject();
            answerLater({{wire::key::type, wire::toServer::playCard}, {wire::key::cardIndex, 0}, {wire::key::cardValue, card.value(wire::key::value)},
                         {wire::key::cardSuit, card.value(wire::key::suit)}});
        } else if (m.value(wire::key::biddingPhase).toBool() && m.value(wire::key::biddingPlayer).toInt(-1) == seat_ && current == seat_) {
            answerLater({{wire::key::type, wire::toServer::makeBid}, {wire::key::bidValue, mode_ == "belote" ? 0 : 14}, {wire::key::suit, 0}});
        }
    } else if (type == wire::toClient::gameOver) {
        if (phase >= 0) ++gamesCompleted;
        send({{wire::key::type, wire::toServer::joinTraining}, {wire::key::gameMode, mode_}});
    } else if (type == "error" || type == wire::toClient::versionError) {
        ++errors;
    }
}
