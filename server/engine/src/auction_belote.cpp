/*
 * Runs a two-round auction in which each seat in turn either passes or names the trump it takes.
 * start sets the first seat and the turned-up card, apply moves the turn and the round or ends the
 * auction, and legalBids lists, for the seat to act, the suits that apply would accept.
 */
#include "coinche/auction.h"

namespace coinche {

void BeloteAuction::start(int firstSeat, Card turned) {
    *this = BeloteAuction{};
    turn_ = firstSeat_ = firstSeat;
    turned_ = turned;
}

Error BeloteAuction::apply(int seat, int code, int suit) {
    if (seat < 0 || seat >= kSeatCount) return Error::InvalidSeat;
    if (finished_) return Error::WrongPhase;
    if (code != bidcode::None && code != bidcode::Passe && code != bidcode::Prendre)
        return Error::UnknownBid;
    if (seat != turn_) return Error::NotYourTurn;

    if (code != bidcode::Prendre) {
        turn_ = nextSeat(turn_);
        if (++passes_ == kSeatCount) {
            passes_ = 0;
            if (round_ == 2) finished_ = true;  // all passed twice: redeal
            else round_ = 2;
        }
        return Error::None;
    }
    const int turnedSuit = wireSuitOf(turned_);
    if (suit < 3 || suit > 6) return Error::InvalidSuit;
    // In the first round just the turned-up suit satisfies this test, in the second just the other
    // three. legalBids uses the same condition, so change both together.
    if ((round_ == 1) != (suit == turnedSuit)) return Error::InvalidSuit;
    taker_ = seat;
    trump_ = Trump(suit - kWireSuitBase);
    finished_ = true;
    return Error::None;
}

BidList BeloteAuction::legalBids(int seat) const {
    BidList bids;
    if (finished_ || seat != turn_) return bids;
    bids.push_back({bidcode::None, 0});
    const int turnedSuit = wireSuitOf(turned_);
    for (int suit = 3; suit <= 6; ++suit)
        if ((round_ == 1) == (suit == turnedSuit)) bids.push_back({bidcode::Prendre, suit});
    return bids;
}

Contract BeloteAuction::contract() const {
    Contract c;
    c.code = bidcode::Prendre;
    c.trump = trump_;
    c.taker = taker_;
    return c;
}

} // namespace coinche
