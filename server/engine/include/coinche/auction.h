#pragma once
// The two auctions: coinche (points, suits, coinche à la volée, surcoinche)
// and belote (turned-up card, two turns). Both validate every bid and say
// which seat acts next; neither knows the cards.
#include "coinche/bid.h"
#include "coinche/error.h"

namespace coinche {

class CoincheAuction {
public:
    void start(int firstSeat);

    // Validates and applies one bid. Passe (14) and bids 1-11 with a suit
    // 3-8 come from the seat whose turn it is; coinche (12) from either
    // defender at any moment while a bid stands (à la volée); surcoinche
    // (13) or passe from the coinched team while the surcoinche window is
    // open.
    Error apply(int seat, int code, int suit);

    // The server's surcoinche timer ran out: the contract stays coinched.
    Error closeSurcoincheWindow();

    BidList legalBids(int seat) const;
    int seatToAct() const;  // -1 once finished

    bool finished() const { return finished_; }
    // Four passes and no bid: the manche is dealt anew by the next dealer
    // (usual practice; nothing is scored).
    bool allPassed() const { return finished_ && bidder_ < 0; }
    bool surcoincheWindowOpen() const { return windowOpen_; }
    Contract contract() const;

    int standingCode() const { return code_; }
    int bidder() const { return bidder_; }

private:
    bool isDefender(int seat) const { return bidder_ >= 0 && teamOf(seat) != teamOf(bidder_); }

    int turn_ = 0;
    int passesInRow_ = 0;
    int code_ = bidcode::None;
    Trump trump_ = SansAtout;
    int bidder_ = -1;
    int coincher_ = -1;
    int surcoincher_ = -1;
    bool windowOpen_ = false;
    bool windowPassed_[kSeatCount] = {};
    bool finished_ = false;
};

class BeloteAuction {
public:
    void start(int firstSeat, Card turned);

    // Turn 1: Prendre (20) with the turned-up suit, or pass. Turn 2:
    // Prendre with any other suit, or pass. A pass is code 0, the code the
    // client sends; 14 is accepted as well.
    Error apply(int seat, int code, int suit);

    BidList legalBids(int seat) const;
    int seatToAct() const { return finished_ ? -1 : turn_; }
    int round() const { return round_; }
    bool finished() const { return finished_; }
    bool allPassed() const { return finished_ && taker_ < 0; }
    Contract contract() const;
    Card turned() const { return turned_; }

private:
    int turn_ = 0;
    int firstSeat_ = 0;
    int round_ = 1;
    int passes_ = 0;
    Card turned_ = 0;
    int taker_ = -1;
    Trump trump_ = SansAtout;
    bool finished_ = false;
};

} // namespace coinche
