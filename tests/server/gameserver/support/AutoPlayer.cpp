/*
 * Plays one seat from the server's JSON messages and checks them for consistency on the way.
 * Messages enter through onMessage, which updates the hand, standing bid and scores or appends to
 * faults. A gameState goes on to onGameState, which calls playFrom or chooseBid when the seat has
 * to act, and the answer leaves through send_. resetDeal clears what belongs to one deal, while
 * totals, tricks and manches run on through the game. Messages must come in arrival order, since
 * each check compares with what was gathered before.
 */
#include "AutoPlayer.h"

#include "RawClient.h"

#include <QJsonArray>

// The lambda keeps the bare client pointer, so the client has to live as long as this player may
// answer.
AutoPlayer::AutoPlayer(RawClient* client, quint32 seed, QObject* parent)
    : AutoPlayer([client](const QJsonObject& m) { client->send(m); }, seed, parent)
{
    connect(client, &RawClient::messageArrived, this, &AutoPlayer::onMessage);
}

// Setting the lowest bit makes the state odd, so seed 0 works too; seeds 42 and 43 both start at
// 43 and play alike.
AutoPlayer::AutoPlayer(Sender send, quint32 seed, QObject* parent)
    : QObject(parent), send_(std::move(send)), rngState_(seed | 1u)
{
}

// The suit takes the last digit, so key % 10 gives it back: value 7 of suit 3 is 73. Absent fields
// count as 0.
int AutoPlayer::key(const QJsonObject& card) { return card.value("value").toInt() * 10 + card.value("suit").toInt(); }

// The round set here is a default: onMessage overwrites it, and sets turnedSuit_, after this call.
void AutoPlayer::resetDeal(const QJsonArray& cards)
{
    hand.clear();
    for (const QJsonValue& card : cards) hand.insert(key(card.toObject()));
    seenThisDeal_.clear();
    tricksThisDeal_ = 0;
    standingBid_ = 0;
    beloteRound_ = 1;
    biddingPhase_ = true;
}

void AutoPlayer::onMessage(const QJsonObject& m)
{
    const QString type = m.value("type").toString();
    // An empty turn noted while resuming is judged here, by the message after it: "botReplacement"
    // explains it, anything else makes it a fault.
    if (emptyTurnToJudge_ && type != "botReplacement") fault(QStringLiteral("my turn without a playable card"));
    emptyTurnToJudge_ = false;
    if (type != "gameFound" && type != "gameState") resuming_ = false;
    if (type == "gameFound" || type == "newManche") {
        resuming_ = m.value("reconnection").toBool();
        seat = m.value("playerPosition").toInt();
        if (type == "gameFound") mode = m.value("gameMode").toString();
        resetDeal(m.value("myCards").toArray());
        // Belote deals five cards first and "beloteHandComplete" brings the hand to eight. After a
        // reconnection some may be played already, so the size is not checked.
        const int expected = mode == "belote" ? 5 : 8;
        if (!m.value("reconnection").toBool() && hand.size() != expected)
            fault(QStringLiteral("%1 with %2 cards").arg(type).arg(hand.size()));
        turnedSuit_ = m.value("retournee").toObject().value("suit").toInt(-1);
        beloteRound_ = m.value("beloteBidRound").toInt(1);
    } else if (type == "beloteHandComplete") {
        for (const QJsonValue& card : m.value("newCards").toArray()) hand.insert(key(card.toObject()));
        if (hand.size() != 8) fault(QStringLiteral("belote hand of %1 cards after completion").arg(hand.size()));
    } else if (type == "beloteBidRoundChanged") {
        beloteRound_ = m.value("beloteBidRound").toInt();
    } else if (type == "bidMade") {
        const int code = m.value("bidValue").toInt();
        // Codes 1 to 11 and 20 replace the standing bid; others, such as the 14 sent by chooseBid,
        // leave it as it was.
        if ((code >= 1 && code <= 11) || code == 20) standingBid_ = code;
    } else if (type == "gameState") {
        onGameState(m);
        resuming_ = false;
    } else if (type == "botReplacement") {
        seatHeldByBot = true;
    } else if (type == "rehumanizeSuccess") {
        seatHeldByBot = false;
    } else if (type == "surcoincheOffer" && answering) {
        send_({{"type", "makeBid"}, {"bidValue", 13}, {"suit", 0}});
    } else if (type == "cardPlayed") {
        const int card = m.value("cardValue").toInt() * 10 + m.value("cardSuit").toInt();
        if (seenThisDeal_.contains(card)) fault(QStringLiteral("card %1 played twice in a deal").arg(card));
        seenThisDeal_.insert(card);
        // A card leaves the hand when the server announces it, not when it is sent, so a refused
        // play keeps the hand right.
        if (m.value("playerIndex").toInt() == seat) {
            if (!hand.remove(card)) fault(QStringLiteral("my seat played %1, which I did not hold").arg(card));
        }
    } else if (type == "pliFinished") {
        ++tricksThisDeal_;
        ++tricks;
    } else if (type == "mancheFinished") {
        // Eight tricks of four cards make 32; the set holds distinct cards, so a repeated one
        // would leave it short.
        if (tricksThisDeal_ != 8 || seenThisDeal_.size() != 32)
            fault(QStringLiteral("manche over after %1 tricks and %2 cards").arg(tricksThisDeal_).arg(seenThisDeal_.size()));
        for (int team = 0; team < 2; ++team) {
            const QString n = QString::number(team + 1);
            totals[team] += m.value("scoreMancheTeam" + n).toInt();
            if (totals[team] != m.value("scoreTotalTeam" + n).toInt())
                fault(QStringLiteral("team %1 total %2, sum of manches %3")
                          .arg(n).arg(m.value("scoreTotalTeam" + n).toInt()).arg(totals[team]));
        }
        ++manches;
    } else if (type == "gameOver") {
        gameOver = m;
        if (m.value("scoreTeam1").toInt() != totals[0] || m.value("scoreTeam2").toInt() != totals[1])
            fault(QStringLiteral("final scores differ from the manche totals"));
    } else if (type == "error") {
        fault(QStringLiteral("error: ") + m.value("message").toString());
    }
}

void AutoPlayer::onGameState(const QJsonObject& state)
{
    // A state without this field keeps the phase already known.
    if (state.contains("biddingPhase")) biddingPhase_ = state.value("biddingPhase").toBool();
    // The state given back after a drop names the standing bid, whose
    // "bidMade" may have come while the link was down.
    if (state.contains("lastBidAnnonce")) {
        const int code = state.value("lastBidAnnonce").toInt();
        if ((code >= 1 && code <= 11) || code == 20) standingBid_ = code;
    }
    const int current = state.value("currentPlayer").toInt(-1);
    if (state.contains("playableCards")) {
        const QJsonArray playable = state.value("playableCards").toArray();
        if (current != seat) fault(QStringLiteral("playable cards sent while seat %1 is to play").arg(current));
        for (const QJsonValue& card : playable)
            if (!hand.contains(key(card.toObject()))) fault(QStringLiteral("playable card not in hand"));
        // While a bot plays the seat, the server offers the human no card.
        if (playable.isEmpty() && !hand.isEmpty() && !seatHeldByBot) {
            // While resuming, a bot may still hold the seat without this player knowing, so the
            // verdict waits for the next message.
            if (resuming_) emptyTurnToJudge_ = true;
            else fault(QStringLiteral("my turn without a playable card"));
        }
        if (answering && !playable.isEmpty()) playFrom(playable);
        // A state with playable cards is a turn to play, so it must not fall through to the
        // bidding below.
        return;
    }
    if (biddingPhase_ && answering && !seatHeldByBot && state.value("biddingPlayer").toInt(-1) == seat) chooseBid();
}

void AutoPlayer::playFrom(const QJsonArray& playable)
{
    // A linear congruential step that wraps at 32 bits. The low bits of such a generator repeat
    // quickly, so they are shifted out before the modulo.
    rngState_ = rngState_ * 1664525u + 1013904223u;
    const QJsonObject card = playable.at(int((rngState_ >> 8) % quint32(playable.size()))).toObject();
    ++myCards;
    send_({{"type", "playCard"},
                   {"cardIndex", 0},
                   {"cardValue", card.value("value")},
                   {"cardSuit", card.value("suit")}});
}

void AutoPlayer::chooseBid()
{
    // Suits are numbered 3 to 6, so seven slots let the suit index the array directly.
    int count[7] = {};
    for (int card : std::as_const(hand)) ++count[card % 10];
    int longest = 3;
    // The strict comparison keeps the lower suit on a tie: three cards each in suits 3 and 5 give
    // 3.
    for (int suit = 4; suit <= 6; ++suit)
        if (count[suit] > count[longest]) longest = suit;
    ++myBids;
    int code = 14, suit = 0;
    if (mode == "belote") {
        code = 0;
        // Round 1 can take only the turned suit, round 2 only another one, and each asks for two
        // cards of it. turnedSuit_ is -1 when no card was turned, so the >= 3 test must come
        // before the array access.
        if (beloteRound_ == 1 && turnedSuit_ >= 3 && count[turnedSuit_] >= 2) {
            code = 20;
            suit = turnedSuit_;
        } else if (beloteRound_ == 2 && longest != turnedSuit_ && count[longest] >= 2) {
            code = 20;
            suit = longest;
        }
    } else if (standingBid_ == 0) {
        code = 1;  // 80 in the longest suit
        suit = longest;
    }
    send_({{"type", "makeBid"}, {"bidValue", code}, {"suit", suit}});
}
