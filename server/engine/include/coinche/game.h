#pragma once
// One game of coinche or belote, from the first deal to the final score.
// This is the whole interface a game server needs: it asks who acts, offers
// that seat its legal bids or cards as wire codes, applies what comes back
// (refusing illegal moves with an Error) and forwards the events each
// accepted action produced.
//
// Typical loop:
//   Game game(Mode::Coinche, seed);
//   while (game.phase() != Phase::GameOver) {
//       if (game.phase() == Phase::MancheOver) { game.nextManche(); continue; }
//       int seat = game.currentSeat();
//       ... game.applyBid(seat, code, suit) or game.playCard(seat, rank, suit)
//       for (const Event& e : game.events()) ... broadcast
//   }
//
// Coinche à la volée: a defender may call applyBid(seat, 12, 0) whenever
// legalBids(seat) offers it, not only on its turn. After a coinche the
// coinched team has a surcoinche window: its seats may answer 13 or 14; the
// server closes it on its timer with closeSurcoincheWindow().
#include <functional>
#include <optional>
#include <vector>

#include "coinche/auction.h"
#include "coinche/bid.h"
#include "coinche/deal.h"
#include "coinche/error.h"
#include "coinche/play_state.h"
#include "coinche/rng.h"
#include "coinche/scoring.h"

namespace coinche {

enum class Phase : uint8_t { Bidding, Playing, MancheOver, GameOver };

struct Event {
    enum Kind : uint8_t {
        Dealt,          // a new deal; seat = first player
        Redeal,         // everybody passed; seat = new first player
        CompletionDeal, // belote: the taker got the turned-up card; seat = taker
        AuctionEnd,     // seat = taker
        Belote,         // seat played the first of roi and dame of trump
        Rebelote,       // seat played the second
        TrickEnd,       // seat = winner, value = points including dix de der
        MancheEnd,      // see lastManche()
        GameEnd,        // value = winning team (0 = seats 0 and 2)
    };
    Kind kind;
    int seat = -1;
    int value = 0;
};

struct BidRecord {
    int seat;
    Bid bid;
};

struct PlayRecord {
    int seat;
    Card card;
};

class Game {
public:
    // firstPlayer leads the first manche; the dealer sits before it.
    Game(Mode mode, uint64_t seed, int firstPlayer = 0);
    // Every deal's pack comes from `source`, given the deal's number (1 for
    // the first, one more for each deal after it, redeals included).
    using DeckSource = std::function<Deck(uint32_t dealNumber)>;
    Game(Mode mode, DeckSource source, int firstPlayer = 0);

    Mode mode() const { return mode_; }
    Phase phase() const { return phase_; }
    int firstPlayer() const { return firstPlayer_; }
    int dealer() const { return (firstPlayer_ + 3) & 3; }
    int mancheNumber() const { return mancheNumber_; }
    // Deals so far, redeals included: the number of the current deal.
    uint32_t dealNumber() const { return dealNumber_; }
    // Seat expected to act, -1 when nobody (manche or game over).
    int currentSeat() const;
    CardSet hand(int seat) const;

    // Auction.
    BidList legalBids(int seat) const;
    Error applyBid(int seat, int code, int suit);
    Error closeSurcoincheWindow();
    bool surcoincheWindowOpen() const;
    const std::vector<BidRecord>& bidHistory() const { return bids_; }
    // Standing bid while bidding, the final contract once playing.
    Contract contract() const;
    // Belote mode: the turned-up card of this manche (public; the taker
    // holds it once the auction is won), and the auction's turn (1 or 2).
    std::optional<Card> turnedCard() const;
    int beloteRound() const { return beloteAuction_.round(); }

    // Card play. legalCards is empty unless `seat` is to play.
    CardSet legalCards(int seat) const;
    Error playCard(int seat, Card card);
    Error playCard(int seat, int wireRank, int wireSuit);
    const PlayState& play() const { return play_; }
    const std::vector<PlayRecord>& playHistory() const { return plays_; }
    int beloteHolder() const { return beloteHolder_; }

    // Scores.
    const MancheResult& lastManche() const { return lastManche_; }
    int total(int team) const { return totals_[team]; }
    // The score that ends the game: 1000 in coinche, 500 in belote, unless
    // the operator set another (a short game for tests and demonstrations).
    int targetScore() const { return targetScore_ > 0 ? targetScore_ : (mode_ == Mode::Coinche ? 1000 : 500); }
    void setTargetScore(int score) { targetScore_ = score > 0 ? score : 0; }
    int winningTeam() const { return winningTeam_; }

    // Deals the next manche once the last one is over; the next seat leads.
    Error nextManche();

    // What the last accepted action (or the constructor) produced.
    const std::vector<Event>& events() const { return events_; }

private:
    void deal();
    void startPlay(const Contract& contract);
    void finishAuction();
    void finishManche();
    Error refuseCard(int seat, Card card) const;

    Mode mode_;
    Phase phase_ = Phase::Bidding;
    Rng rng_;
    Deck deck_{};
    int firstPlayer_;
    int targetScore_ = 0;  // 0: the mode's own
    int mancheNumber_ = 0;
    uint32_t dealNumber_ = 0;
    DeckSource deckSource_;
    CoincheAuction coincheAuction_;
    BeloteAuction beloteAuction_;
    Contract contract_;
    PlayState play_;
    int beloteHolder_ = -1;
    bool beloteShown_ = false;
    MancheResult lastManche_;
    int totals_[2] = {0, 0};
    int winningTeam_ = -1;
    std::vector<BidRecord> bids_;
    std::vector<PlayRecord> plays_;
    std::vector<Event> events_;
};

} // namespace coinche
