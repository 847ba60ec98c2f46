#pragma once
// What a game's archive keeps, collected as the game goes: each deal's
// hands, the bids as the players saw them, every trick with its winner and
// points, each manche's score; at the end the "coinche-game/1" record
// (docs/game-reviews.md). Beside it, every accepted action in engine terms,
// from which the coach replays the game exactly.
#include <coinche/coach.h>
#include <coinche/game.h>

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

class GameArchiveLog {
public:
    explicit GameArchiveLog(coinche::Mode mode) : mode_(mode) {}

    // A new deal is on the table (the first, a redeal's or a new manche's).
    void dealt(const coinche::Game& game);
    // An accepted bid; `shown` false for a pass the players were not told
    // of (one inside the surcoinche window), kept for the replay only.
    void bid(int seat, int code, int suit, bool shown);
    // Everybody passed: the deal is closed without a contract.
    void redealt();
    // Belote: the completion gave everyone eight cards.
    void completed(const coinche::Game& game);
    void played(int seat, coinche::Card card);
    void trickWon(int winner, int points);
    void beloteAnnounced(int seat) { belote_ = seat; }
    void mancheEnded(const coinche::Game& game);

    // The manches so far (an unfinished one last, marked so).
    QJsonArray manches() const;
    const std::vector<coinche::LoggedStep>& steps() const { return steps_; }

    static QJsonObject cardJson(coinche::Card card);

private:
    void closeOpenDeal(bool finished);
    QJsonObject contractJson(const coinche::Contract& contract) const;

    coinche::Mode mode_;
    QJsonArray manches_;
    bool open_ = false;
    QJsonObject current_;
    QJsonArray bids_;
    QJsonArray tricks_;
    QJsonArray trickCards_;
    int trickLeader_ = -1;
    int belote_ = -1;
    std::vector<coinche::LoggedStep> steps_;
};
