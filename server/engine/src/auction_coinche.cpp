/*
 * Runs an auction where each new bid must outrank the last and where a coinche opens a second
 * stage reserved for the bidder's team. apply changes the state only once a call is accepted, so a
 * returned error leaves the auction as it was. seatToAct tells who is expected, legalBids what a
 * seat may call, and contract copies out the standing bid with whoever coinched or surcoinched it.
 */
#include "coinche/auction.h"

namespace coinche {

void CoincheAuction::start(int firstSeat) {
    *this = CoincheAuction{};
    turn_ = firstSeat;
}

int CoincheAuction::seatToAct() const {
    if (finished_) return -1;
    if (!windowOpen_) return turn_;
    // In the surcoinche window the coinched bidder speaks first, then the partner.
    return windowPassed_[bidder_] ? partnerOf(bidder_) : bidder_;
}

Error CoincheAuction::apply(int seat, int code, int suit) {
    if (seat < 0 || seat >= kSeatCount) return Error::InvalidSeat;
    if (finished_) return Error::WrongPhase;

    // An open window shuts out ordinary bidding. seatToAct names the bidder first, but either
    // partner may answer first here. One surcoinche ends the auction at once, while declining
    // takes a pass from both.
    if (windowOpen_) {
        if (teamOf(seat) != teamOf(bidder_))
            return code == bidcode::Surcoinche ? Error::SurcoincheNotAllowed : Error::WrongPhase;
        if (windowPassed_[seat]) return Error::NotYourTurn;
        if (code == bidcode::Surcoinche) {
            surcoincher_ = seat;
            windowOpen_ = false;
            finished_ = true;
            return Error::None;
        }
        if (code != bidcode::Passe) return Error::WrongPhase;
        windowPassed_[seat] = true;
        if (windowPassed_[bidder_] && windowPassed_[partnerOf(bidder_)]) {
            windowOpen_ = false;
            finished_ = true;
        }
        return Error::None;
    }

    // Handled before the turn check below, so a coinche is not held to turn_ here.
    if (code == bidcode::Coinche) {
        if (!isDefender(seat)) return Error::CoincheNotAllowed;
        coincher_ = seat;
        windowOpen_ = true;
        return Error::None;
    }
    if (code == bidcode::Surcoinche) return Error::SurcoincheNotAllowed;
    if (code != bidcode::Passe && (code < bidcode::First || code > bidcode::Generale))
        return Error::UnknownBid;
    if (seat != turn_) return Error::NotYourTurn;

    if (code == bidcode::Passe) {
        ++passesInRow_;
        turn_ = nextSeat(turn_);
        // Three passes after a bid close the auction; four with no bid at all.
        if (passesInRow_ == (bidder_ >= 0 ? 3 : 4)) finished_ = true;
        return Error::None;
    }
    const auto trump = trumpFromWire(suit);
    if (!trump) return Error::InvalidSuit;
    // Only the code ranks bids: another suit at the same code is refused.
    if (code <= code_) return Error::BidTooLow;
    code_ = code;
    trump_ = *trump;
    bidder_ = seat;
    passesInRow_ = 0;
    turn_ = nextSeat(turn_);
    return Error::None;
}

// Ends the auction as two passes would: the coinche stands and surcoincher_ is not set.
Error CoincheAuction::closeSurcoincheWindow() {
    if (!windowOpen_) return Error::WrongPhase;
    windowOpen_ = false;
    finished_ = true;
    return Error::None;
}

BidList CoincheAuction::legalBids(int seat) const {
    BidList bids;
    if (seat < 0 || seat >= kSeatCount || finished_) return bids;
    if (windowOpen_) {
        if (teamOf(seat) == teamOf(bidder_) && !windowPassed_[seat]) {
            bids.push_back({bidcode::Surcoinche, 0});
            bids.push_back({bidcode::Passe, 0});
        }
        return bids;
    }
    if (seat == turn_) {
        bids.push_back({bidcode::Passe, 0});
        for (int code = code_ + 1; code <= bidcode::Generale; ++code)
            for (int suit = 3; suit <= 8; ++suit) bids.push_back({code, suit});
    }
    if (isDefender(seat) && coincher_ < 0) bids.push_back({bidcode::Coinche, 0});
    return bids;
}

Contract CoincheAuction::contract() const {
    Contract c;
    c.code = code_;
    c.trump = trump_;
    c.taker = bidder_;
    c.coincher = coincher_;
    c.surcoincher = surcoincher_;
    return c;
}

} // namespace coinche
