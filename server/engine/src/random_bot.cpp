/*
 * Plays at random: when an opening bid is offered it takes one on a one-in-four draw and otherwise
 * passes, and it draws its card from the legal ones.
 */
#include "coinche/bot.h"

namespace coinche {

Bid RandomBot::chooseBid(const SeatView& view) {
    const int pass = view.mode == Mode::Coinche ? bidcode::Passe : bidcode::None;
    BidList openings;
    for (const Bid& bid : view.legalBids)
        if (bid.code == bidcode::First || bid.code == bidcode::Prendre) openings.push_back(bid);
    if (!openings.empty() && rng_.below(4) == 0) return openings[rng_.below(int(openings.size()))];
    for (const Bid& bid : view.legalBids)
        if (bid.code == pass) return bid;
    // Reached only when no pass is offered.
    return view.legalBids.empty() ? Bid{pass, 0} : view.legalBids.front();
}

Card RandomBot::chooseCard(const SeatView& view) {
    return nthCard(view.legalCards, rng_.below(countOf(view.legalCards)));
}

} // namespace coinche
