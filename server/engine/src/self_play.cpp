/*
 * Runs one manche between four bots, from the auction to the last card. Each decision gets a fresh
 * view of the deciding seat, and a refused move ends the run at once, so a faulty bot cannot loop.
 * In coinche mode offerCoinche lets the defenders answer each contract bid while the auction is
 * open.
 */
#include "coinche/self_play.h"

namespace coinche {

namespace {

bool isContractBid(const Bid& bid) { return bid.code >= bidcode::First && bid.code <= bidcode::Generale; }

// After an opposing bid each defender, left of the bidder first, may coinche.
bool offerCoinche(Game& game, Bot* const bots[kSeatCount], int bidder) {
    // For bidder 2 the second defender is (2 + 3) & 3 = 1. The first one who wants to coinche
    // acts, and the other is not asked.
    for (const int defender : {nextSeat(bidder), (bidder + 3) & 3}) {
        const SeatView view = viewFor(game, defender);
        if (!bots[defender]->wantsToCoinche(view)) continue;
        return game.applyBid(defender, bidcode::Coinche, 0) == Error::None;
    }
    return true;
}

} // namespace

SelfPlayResult playManche(Game& game, Bot* const bots[kSeatCount], int maxRedeals) {
    int redeals = 0;
    while (game.phase() == Phase::Bidding) {
        const int seat = game.currentSeat();
        const Bid bid = bots[seat]->chooseBid(viewFor(game, seat));
        if (game.applyBid(seat, bid.code, bid.suit) != Error::None) return SelfPlayResult::IllegalMove;
        // The limit is the number of redeals allowed: with 0, the first redeal ends the run.
        for (const Event& event : game.events())
            if (event.kind == Event::Redeal && ++redeals > maxRedeals) return SelfPlayResult::NoContract;
        if (game.mode() == Mode::Coinche && isContractBid(bid) && game.phase() == Phase::Bidding &&
            !offerCoinche(game, bots, seat))
            return SelfPlayResult::IllegalMove;
    }
    while (game.phase() == Phase::Playing) {
        const int seat = game.currentSeat();
        const Card card = bots[seat]->chooseCard(viewFor(game, seat));
        if (game.playCard(seat, card) != Error::None) return SelfPlayResult::IllegalMove;
    }
    return game.phase() == Phase::GameOver ? SelfPlayResult::GameOver : SelfPlayResult::MancheOver;
}

} // namespace coinche
