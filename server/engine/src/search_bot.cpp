#include "coinche/search_bot.h"

#include "coinche/sampler.h"

namespace coinche {

namespace {

constexpr int kBidTrustTries = 8;
// Once deductions or the bidding prove hard to honour in a position, stop
// paying for retries: the decision's cost must stay bounded.
constexpr int kDistrustLimit = 4;
constexpr int kSampleAttempts = 16;
constexpr int kSampleAttemptsAfterFailure = 2;

uint64_t viewKey(const SeatView& view) {
    uint64_t key = mixSeed(view.hand, view.state.played);
    key = mixSeed(key, uint64_t(view.seat) << 8 | view.state.trick.size);
    for (int i = 0; i < view.state.trick.size; ++i) key = mixSeed(key, view.state.trick.cards[i]);
    return key;
}

int ownerOf(Card card, const SeatView& view, const CardSet hands[kSeatCount]) {
    if (view.playedBy[card] >= 0) return view.playedBy[card];
    for (int s = 0; s < kSeatCount; ++s)
        if (contains(hands[s], card)) return s;
    return -1;
}

int beloteTeamIn(const SeatView& view, const CardSet hands[kSeatCount]) {
    const Trump trump = view.contract.trump;
    if (!isSuitTrump(trump)) return -1;
    const int king = ownerOf(makeCard(Suit(trump), King), view, hands);
    const int queen = ownerOf(makeCard(Suit(trump), Queen), view, hands);
    return king >= 0 && king == queen ? teamOf(king) : -1;
}

// A taker of a suit contract rarely bids without the valet or three trumps.
bool fitsTheBidding(const SeatView& view, const CardSet hands[kSeatCount]) {
    const Contract& contract = view.contract;
    if (!isSuitTrump(contract.trump) || contract.taker == view.seat) return true;
    const Suit trump = Suit(contract.trump);
    CardSet held = hands[contract.taker];
    for (int c = 0; c < kCardCount; ++c)
        if (view.playedBy[c] == contract.taker) held |= bitOf(Card(c));
    return contains(held, makeCard(trump, Jack)) || countOf(held & suitMask(trump)) >= 3;
}

} // namespace

int ruleRollout(PlayState state, Mode mode, const Contract& contract, int beloteTeam, int team) {
    const int takerTeam = contract.takerTeam();
    while (!state.finished()) state.play(chooseRuleCard(contextOf(state, takerTeam)));
    TrickTally tally;
    tally.points[0] = state.points[0];
    tally.points[1] = state.points[1];
    for (int s = 0; s < kSeatCount; ++s) tally.tricksWon[s] = state.tricksWon[s];
    tally.beloteTeam = beloteTeam;
    const MancheResult result = scoreManche(mode, contract, tally);
    return result.score[team] - result.score[1 - team];
}

Card SearchBot::chooseCard(const SeatView& view) {
    const CardSet legal = view.legalCards;
    if (countOf(legal) <= 1) return lowestCard(legal);
    Rng rng(mixSeed(seed_, viewKey(view)));
    const int team = teamOf(view.seat);
    long total[kCardCount] = {};

    int distrust = 0;
    int attempts = kSampleAttempts;
    for (int world = 0; world < worlds_; ++world) {
        CardSet hands[kSeatCount];
        const int tries = distrust < kDistrustLimit ? kBidTrustTries : 1;
        for (int t = 0; t < tries; ++t) {
            if (!sampleHands(view, rng, hands, attempts)) attempts = kSampleAttemptsAfterFailure;
            if (fitsTheBidding(view, hands)) break;
            if (t == tries - 1) ++distrust;
        }
        PlayState base = view.state;
        for (int s = 0; s < kSeatCount; ++s) base.hands[s] = hands[s];
        const int beloteTeam = beloteTeamIn(view, hands);
        for (CardSet s = legal; s;) {
            const Card card = popLowest(s);
            PlayState next = base;
            next.play(card);
            total[card] += ruleRollout(next, view.mode, view.contract, beloteTeam, team);
        }
    }
    Card best = lowestCard(legal);
    for (CardSet s = legal; s;) {
        const Card card = popLowest(s);
        if (total[card] > total[best]) best = card;
    }
    return best;
}

} // namespace coinche
