#pragma once
// What a game's archive keeps, collected as the game goes: each deal's
// hands, the bids as the players saw them, every trick with its winner and
// points, each manche's score; at the end the "coinche-game/1" record
// (docs/game-reviews.md), from which the coach replays the game.
#include <coinche/game.h>

#include <QJsonArray>
#include <QJsonObject>

class GameArchiveLog {
public:
    explicit GameArchiveLog(coinche::Mode mode) : mode_(mode) {}

    // A new deal is on the table (the first, a redeal's or a new manche's).
    void dealt(const coinche::Game& game);
    // A bid the players were shown (a pass inside the surcoinche window is
    // not: the window's close stands for it).
    void bid(int seat, int code, int suit);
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
};
