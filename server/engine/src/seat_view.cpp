/*
 * Builds what one seat may know of a game: its own hand, the public history and conclusions drawn
 * from it. viewFor copies the public state and, during play only, counts cards and then calls
 * deduceHoldings. That order matters, because the deductions read playedBy. The resulting mustHold
 * and cannotHold sets are the limits for dealing the hidden cards.
 */
#include "coinche/seat_view.h"

namespace coinche {

namespace {

// Replays the public card play and records what each refusal to follow,
// trump or overtake reveals.
void deduceHoldings(const Game& game, SeatView& view) {
    const Contract& contract = view.contract;
    const ModeTables& t = tablesFor(contract.trump);
    Trick trick;
    trick.start(game.firstPlayer());
    for (const PlayRecord& play : game.playHistory()) {
        CardSet& excluded = view.cannotHold[play.seat];
        if (trick.size > 0) {
            // All tests use the trick as the player saw it, so they must come before trick.add.
            const bool followed = contains(trick.ledSuit, play.card);
            const CardSet stronger = t.above[trick.best];
            if (!followed) excluded |= trick.ledSuit;
            if (followed && (trick.ledSuit & t.overtakeSuits) && !contains(stronger, play.card))
                excluded |= stronger;
            // With the partner winning, a discard proves nothing about trumps. Otherwise a discard
            // shows no trump at all, and a trump below the best one shows no higher trump.
            if (!followed && t.cutters && trick.winner != partnerOf(play.seat)) {
                if (!contains(t.cutters, play.card)) excluded |= t.cutters;
                else if (contains(t.cutters, trick.best) && !contains(stronger, play.card))
                    excluded |= stronger;
            }
        }
        trick.add(play.card, play.seat, t);
        if (trick.size == kSeatCount) trick.start(trick.winner);
    }
    if (isSuitTrump(contract.trump)) {
        // Belote announced with the first of roi / dame: the other one is held.
        const Card king = makeCard(Suit(contract.trump), King);
        const Card queen = makeCard(Suit(contract.trump), Queen);
        const int holder = game.beloteHolder();
        // Without this test a holder of -1 would match the -1 that playedBy gives an unplayed
        // card.
        if (holder >= 0) {
            if (view.playedBy[king] == holder && view.playedBy[queen] < 0)
                view.mustHold[holder] |= bitOf(queen);
            if (view.playedBy[queen] == holder && view.playedBy[king] < 0)
                view.mustHold[holder] |= bitOf(king);
        }
        // Roi or dame played without the announcement: that seat never had the other.
        if (view.playedBy[king] >= 0 && view.playedBy[king] != holder)
            view.cannotHold[view.playedBy[king]] |= bitOf(queen);
        if (view.playedBy[queen] >= 0 && view.playedBy[queen] != holder)
            view.cannotHold[view.playedBy[queen]] |= bitOf(king);
    }
    // The taker received the turned-up card, so it stays in that hand until played.
    if (view.turned && contract.taker >= 0 && view.playedBy[*view.turned] < 0)
        view.mustHold[contract.taker] |= bitOf(*view.turned);
    for (int s = 0; s < kSeatCount; ++s) {
        view.mustHold[s] &= view.unseen();
        // A card known to be held overrides an exclusion, so the two sets never overlap.
        view.cannotHold[s] &= ~view.mustHold[s];
    }
}

} // namespace

SeatView viewFor(const Game& game, int seat) {
    SeatView view;
    view.mode = game.mode();
    view.phase = game.phase();
    view.seat = seat & 3;
    view.hand = game.hand(view.seat);
    view.firstPlayer = game.firstPlayer();
    // This points at the game's history instead of copying it, so the view must not outlive the
    // game.
    view.bids = &game.bidHistory();
    view.contract = game.contract();
    view.surcoincheWindowOpen = game.surcoincheWindowOpen();
    view.turned = game.turnedCard();
    view.beloteRound = game.beloteRound();
    view.legalBids = game.legalBids(view.seat);
    for (auto& by : view.playedBy) by = -1;
    if (game.phase() != Phase::Playing) return view;

    view.state = game.play();
    // The other hands are blanked so that no hidden card reaches a bot.
    for (int s = 0; s < kSeatCount; ++s) view.state.hands[s] = s == view.seat ? view.hand : 0;
    view.legalCards = game.legalCards(view.seat);
    // Each seat starts with one card per trick and loses one per recorded play.
    for (int s = 0; s < kSeatCount; ++s) view.handCount[s] = kTrickCount;
    for (const PlayRecord& play : game.playHistory()) {
        view.playedBy[play.card] = int8_t(play.seat);
        --view.handCount[play.seat];
    }
    deduceHoldings(game, view);
    return view;
}

} // namespace coinche
