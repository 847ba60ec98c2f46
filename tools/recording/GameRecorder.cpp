/*
 * Drives one seat of a game over a WebSocket, from the server's messages alone. Opening the socket
 * leads to a register message, its acknowledgement to a request for a training game, and from then
 * on each "gameState" that names this seat gets a bid or a card in reply. The hand and the
 * standing bid are kept up to date from the deal, bid and card frames in between, and both replies
 * are worked out from them. The run ends once, through done_, with a single finished signal for
 * either outcome.
 */
#include "GameRecorder.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

constexpr int kProtocolVersion = 10;
// Bid codes and card values are separate scales: 14 is a pass in the first and an ace in the
// second.
constexpr int kPass = 14;
constexpr int kJack = 11;
constexpr int kNine = 9;
constexpr int kAce = 14;
constexpr int kHighestSuit = 6; // suits 3 coeur .. 6 pique
constexpr int kLowestSuit = 3;

bool isContract(int bidCode) { return bidCode >= 1 && bidCode <= 11; }

// Highest bid code (1 = 80 ... 5 = 120) this hand would take with `suit` as
// trumps: the jack and two more trumps to start, one step each for the nine,
// a fifth trump and every ace outside. 0: it would not take.
int contractLevel(const QJsonArray &hand, int suit)
{
    int trumps = 0;
    int outsideAces = 0;
    bool jack = false;
    bool nine = false;
    for (const QJsonValue &entry : hand) {
        const QJsonObject card = entry.toObject();
        const int value = card.value(wire::key::value).toInt();
        if (card.value(wire::key::suit).toInt() != suit) {
            // Only aces of other suits count here; the ace of trumps adds nothing beyond being one
            // more trump.
            outsideAces += value == kAce;
            continue;
        }
        ++trumps;
        jack |= value == kJack;
        nine |= value == kNine;
    }
    if (!jack || trumps < 3)
        return 0;
    // Jack, nine and three more trumps with one outside ace give 1 + 1 + 1 + 1 = 4; two further
    // outside aces would make 6, cut to 5.
    return std::min(5, 1 + int(nine) + int(trumps >= 5) + outsideAces); // at most 120
}

} // namespace

// `output` is kept as a plain pointer and written on each frame, so it must stay open and outlive
// the recorder.
GameRecorder::GameRecorder(const QUrl &url, const QString &pseudo, QFile *output, QObject *parent)
    : QObject(parent), url_(url), pseudo_(pseudo), output_(output)
{
    connect(&socket_, &QWebSocket::connected, this, [this] {
        send({{wire::key::type, wire::toServer::registerName},
              {wire::key::playerName, pseudo_},
              {wire::key::avatar, "avataaars1.svg"},
              {wire::key::banner, ""},
              {wire::key::wasInGame, false},
              {wire::key::version, kProtocolVersion}});
    });
    connect(&socket_, &QWebSocket::textMessageReceived, this, &GameRecorder::onFrame);
    connect(&socket_, &QWebSocket::disconnected, this, [this] {
        fail(QStringLiteral("connection closed (%1)").arg(socket_.errorString()));
    });
}

void GameRecorder::start() { socket_.open(url_); }

void GameRecorder::send(const QJsonObject &message)
{
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void GameRecorder::fail(const QString &reason)
{
    if (done_)
        return;
    done_ = true;
    // Detached before closing, so that our own close is not reported as a lost connection.
    socket_.disconnect(this);
    socket_.close();
    Q_EMIT finished(false, reason);
}

void GameRecorder::onFrame(const QString &text)
{
    if (done_)
        return;
    // Written before parsing, so frames that get no reply, and the last one, are in the recording
    // too.
    output_->write(text.toUtf8());
    output_->write("\n");
    ++frames_;

    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = message.value(wire::key::type).toString();
    if (type == wire::toClient::registered) {
        send({{wire::key::type, wire::toServer::joinTraining}, {wire::key::gameMode, "coinche"}});
    } else if (type == wire::toClient::gameFound || type == wire::toClient::newManche) {
        seat_ = message.value(wire::key::playerPosition).toInt(-1);
        hand_ = message.value(wire::key::myCards).toArray();
        highestBid_ = 0;
        highestBidder_ = -1;
    } else if (type == wire::toClient::bidMade) {
        const int seat = message.value(wire::key::playerIndex).toInt(-1);
        const int code = message.value(wire::key::bidValue).toInt();
        // A pass falls outside the contract codes and leaves the standing bid and its bidder as
        // they were.
        if (isContract(code)) {
            highestBid_ = code;
            highestBidder_ = seat;
        }
        // Once our bid is echoed, a later error can no longer be a refusal of it and ends the
        // recording.
        if (seat == seat_)
            bidPending_ = false;
    } else if (type == wire::toClient::cardPlayed) {
        if (message.value(wire::key::playerIndex).toInt(-1) != seat_)
            return;
        const int value = message.value(wire::key::cardValue).toInt();
        const int suit = message.value(wire::key::cardSuit).toInt();
        // Removing the card keeps the order of the rest, which play() relies on for the row it
        // sends.
        for (qsizetype i = 0; i < hand_.size(); ++i) {
            const QJsonObject card = hand_.at(i).toObject();
            if (card.value(wire::key::value).toInt() == value && card.value(wire::key::suit).toInt() == suit) {
                hand_.removeAt(i);
                break;
            }
        }
    } else if (type == wire::toClient::gameState) {
        onGameState(message);
    } else if (type == wire::toClient::gameOver) {
        done_ = true;
        socket_.disconnect(this);
        socket_.close();
        Q_EMIT finished(true, QStringLiteral("%1 frames").arg(frames_));
    } else if (type == wire::toClient::botReplacement) {
        fail(QStringLiteral("the server let a bot play our seat: %1")
                 .arg(message.value(wire::key::message).toString()));
    } else if (type == "error" || type == wire::toClient::versionError) {
        const QString error = message.value(wire::key::message).toString();
        if (!bidPending_)
            return fail(QStringLiteral("server error: %1").arg(error));
        // A bid the server refuses: pass instead (a refused pass ends the recording).
        bidPending_ = false;
        std::fprintf(stderr, "bid refused (%s), passing\n", qPrintable(error));
        send({{wire::key::type, wire::toServer::makeBid}, {wire::key::bidValue, kPass}, {wire::key::suit, 0}});
    }
}

void GameRecorder::onGameState(const QJsonObject &state)
{
    if (state.value(wire::key::currentPlayer).toInt(-1) != seat_)
        return;
    if (state.value(wire::key::biddingPhase).toBool()) {
        bid();
        return;
    }
    const QJsonArray playable = state.value(wire::key::playableCards).toArray();
    if (!playable.isEmpty())
        play(playable);
}

// Picks the suit with the highest level, the lower suit number on a tie, and raises by one step
// only: with level 4 against a standing 2 it bids 3. A level equal to the standing bid passes.
void GameRecorder::bid()
{
    int bestSuit = 0;
    int bestLevel = 0;
    for (int suit = kLowestSuit; suit <= kHighestSuit; ++suit) {
        const int level = contractLevel(hand_, suit);
        if (level > bestLevel) {
            bestLevel = level;
            bestSuit = suit;
        }
    }
    // Partners sit two seats apart. The test for >= 0 matters: with no bidder, (-1 + 2) % 4 is 1,
    // and seat 1 would take itself for the partner of a leader.
    const bool partnerLeads = highestBidder_ >= 0 && (highestBidder_ + 2) % 4 == seat_;
    bidPending_ = true;
    if (bestLevel > highestBid_ && !partnerLeads)
        send({{wire::key::type, wire::toServer::makeBid}, {wire::key::bidValue, highestBid_ + 1}, {wire::key::suit, bestSuit}});
    else
        send({{wire::key::type, wire::toServer::makeBid}, {wire::key::bidValue, kPass}, {wire::key::suit, 0}});
}

void GameRecorder::play(const QJsonArray &playable)
{
    const QJsonObject card = playable.first().toObject();
    // The row of the card in our hand, as the client would send it.
    int row = 0;
    for (qsizetype i = 0; i < hand_.size(); ++i) {
        // Whole objects are compared, so every field must match; without a match the row stays 0,
        // while value and suit still come from the server's entry.
        if (hand_.at(i).toObject() == card) {
            row = int(i);
            break;
        }
    }
    send({{wire::key::type, wire::toServer::playCard},
          {wire::key::cardIndex, row},
          {wire::key::cardValue, card.value(wire::key::value)},
          {wire::key::cardSuit, card.value(wire::key::suit)}});
}
