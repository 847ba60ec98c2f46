#pragma once
// A test player on a RawClient: it answers every turn the server gives it
// with a legal move taken from what it was sent (the "playableCards", the
// standing bid, also from the state given back after a drop) and records
// every break of the protocol or the rules it sees: a card played twice in
// a deal, a card it did not hold, playable cards outside its hand, scores
// that do not add up, any "error". While a stand-in bot holds its seat it
// neither bids nor expects cards.
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class RawClient;

class AutoPlayer : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(const QJsonObject&)>;
    // Plays through a raw client.
    AutoPlayer(RawClient* client, quint32 seed, QObject* parent = nullptr);
    // Plays through any client: `send` turns each request into that client's call.
    AutoPlayer(Sender send, quint32 seed, QObject* parent = nullptr);

    void onMessage(const QJsonObject& message);

    bool answering = true;  // false: the player sits idle (time-outs)
    bool seatHeldByBot = false;  // between "botReplacement" and "rehumanizeSuccess"
    int seat = -1;
    QString mode;
    QSet<int> hand;         // card keys: value * 10 + suit
    QStringList faults;
    QJsonObject gameOver;
    int tricks = 0;
    int manches = 0;
    int myCards = 0;
    int myBids = 0;
    int totals[2] = {0, 0};

    static int key(const QJsonObject& card);

private:
    void onGameState(const QJsonObject& state);
    void chooseBid();
    void playFrom(const QJsonArray& playable);
    void resetDeal(const QJsonArray& cards);
    void fault(const QString& text) { faults.append(text); }

    Sender send_;
    quint32 rngState_;
    QSet<int> seenThisDeal_;
    int tricksThisDeal_ = 0;
    int standingBid_ = 0;
    int beloteRound_ = 1;
    int turnedSuit_ = -1;
    bool biddingPhase_ = true;
    // A seat given back after a drop is sent its turn before being told
    // whether a stand-in bot still holds it: a turn without a card is
    // judged on the message that follows.
    bool resuming_ = false;
    bool emptyTurnToJudge_ = false;
};
