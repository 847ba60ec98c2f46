#pragma once
// What a game's archive keeps, collected as the game goes: each deal's
// hands, the bids as the players saw them, every trick with its winner and
// points, each manche's score. During play it is a few bytes a move (card
// sets and small structs, appended to three arrays a game); the
// "coinche-game/1" manches (docs/game-reviews.md), from which the coach
// replays the game, are written only when the game is archived.
#include <coinche/game.h>

#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <vector>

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
    void beloteAnnounced(int seat);
    void mancheEnded(const coinche::Game& game);

    // The manches so far (an unfinished one last, marked so).
    QJsonArray manches() const;


private:
    struct Deal {
        int number = 0;
        uint32_t dealNumber = 0;
        int dealer = 0;
        int firstSeat = 0;
        coinche::CardSet hands[coinche::kSeatCount] = {};
        int turned = -1;  // belote: the card turned up
        int taker = -1;   // belote: set once the completion is dealt
        int belote = -1;
        bool finished = false;
        bool scored = false;  // a contract played to the end
        int contractSeat = -1;
        int contractCode = 0;
        int contractSuit = 0;
        int coincheLevel = 0;
        int score[2] = {0, 0};
        // Where the deal's bids, cards and tricks start in the game's arrays.
        uint32_t firstBid = 0;
        uint32_t firstPlay = 0;
        uint32_t firstTrick = 0;
    };
    struct BidStep {
        uint8_t seat;
        uint8_t code;  // engine code
        uint8_t suit;
    };
    struct PlayStep {
        uint8_t seat;
        coinche::Card card;
    };
    struct TrickEnd {
        uint32_t endPlay;  // one past its last card in plays_
        int8_t leader;
        int8_t winner;
        int16_t points;
    };

    void closeOpenDeal(bool finished);
    QJsonObject dealJson(size_t index) const;

    coinche::Mode mode_;
    std::vector<Deal> deals_;
    std::vector<BidStep> bids_;
    std::vector<PlayStep> plays_;
    std::vector<TrickEnd> tricks_;
    bool open_ = false;  // the last deal is under way
    int trickLeader_ = -1;
    size_t trickStart_ = 0;
};
