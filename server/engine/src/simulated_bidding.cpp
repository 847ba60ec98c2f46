/*
 * Chooses bids by dealing the unseen cards many times, playing each deal out and averaging the
 * scores. sampleDeals draws deals that suit the auction, playOut finishes each with rule play and
 * an exact solver, and meanScore prices a contract on the outcomes. coincheBid, beloteBid and
 * wantsToCoinche compare those means with the value of not acting, plus a margin. chooseBid leaves
 * the surcoinche window, and any result that is not on offer, to rules_. The number of deals must
 * lie between 1 and kMaxDeals, which sizes the arrays and keeps the mean defined.
 */
#include "coinche/simulated_bidding.h"

#include "coinche/double_dummy_bot.h"

namespace coinche {

namespace {

// A bid must beat passing by this much on average: the estimate is noisy
// and the simulation ignores what the others may still bid.
constexpr double kBidMargin = 10.0;
constexpr double kCoincheMargin = 10.0;
constexpr int kAuctionTries = 8;

bool holds(CardSet hand, Suit suit, Rank rank) { return contains(hand, makeCard(suit, rank)); }

// The suit each seat named last in the auction, -1 for none.
void namedSuits(const SeatView& view, int named[kSeatCount]) {
    for (int s = 0; s < kSeatCount; ++s) named[s] = -1;
    if (!view.bids) return;
    for (const BidRecord& record : *view.bids) {
        const auto trump = trumpFromWire(record.bid.suit);
        if (!trump || record.bid.code == bidcode::None || record.bid.code == bidcode::Passe) continue;
        // A later bid without a single trump suit wipes out the suit named before.
        named[record.seat] = isSuitTrump(*trump) ? int(*trump) : -1;
    }
}

bool fitsTheAuction(const CardSet hands[kSeatCount], const int named[kSeatCount], int viewer) {
    for (int s = 0; s < kSeatCount; ++s) {
        if (s == viewer || named[s] < 0) continue;
        const Suit suit = Suit(named[s]);
        // The jack alone is enough, and so are any three cards of the suit; king and queen alone
        // are not.
        if (!holds(hands[s], suit, Jack) && countOf(hands[s] & suitMask(suit)) < 3) return false;
    }
    return true;
}

int beloteTeamOf(const CardSet hands[kSeatCount], Trump trump) {
    if (!isSuitTrump(trump)) return -1;
    const CardSet pair = bitOf(makeCard(Suit(trump), King)) | bitOf(makeCard(Suit(trump), Queen));
    for (int s = 0; s < kSeatCount; ++s)
        if ((hands[s] & pair) == pair) return teamOf(s);
    return -1;
}

bool offered(const SeatView& view, const Bid& bid) {
    for (const Bid& legal : view.legalBids)
        if (legal == bid) return true;
    return false;
}

} // namespace

void SimulatedBidder::sampleDeals(const SeatView& view, CardSet deals[][kSeatCount], int count) {
    // Seeding from the hand, the auction length and the seat gives the same deals whenever the
    // same seat faces the same position, so its decisions can be repeated.
    Rng rng(mixSeed(mixSeed(seed_, view.hand), uint64_t(view.bids ? view.bids->size() : 0) << 8 | view.seat));
    int named[kSeatCount];
    namedSuits(view, named);
    // In belote the deals are the ones after the completion deal, with this
    // seat as taker: the turned-up card and two more.
    CardSet mine = view.hand;
    if (view.mode == Mode::Belote && view.turned) mine |= bitOf(*view.turned);
    const int myCount = countOf(mine);
    Card pool[kCardCount];
    int size = 0;
    // The complement must hold only real cards, because pool has exactly one slot per card.
    for (CardSet s = ~mine; s;) pool[size++] = popLowest(s);
    for (int d = 0; d < count; ++d) {
        CardSet* hands = deals[d];
        for (int t = 0; t < kAuctionTries; ++t) {
            for (int i = size - 1; i > 0; --i) {
                const int j = rng.below(i + 1);
                const Card swap = pool[i];
                pool[i] = pool[j];
                pool[j] = swap;
            }
            int next = 0;
            for (int s = 0; s < kSeatCount; ++s) {
                hands[s] = s == view.seat ? mine : 0;
                // In belote, five cards and the turned-up one leave 8 - 6 = 2 to draw. A full
                // coinche hand draws none.
                const int need = s == view.seat ? kTrickCount - myCount : kTrickCount;
                for (int k = 0; k < need; ++k) hands[s] |= bitOf(pool[next++]);
            }
            // The first fitting deal is kept. If none of the eight tries fits, the last one stays,
            // so each slot is filled whatever the auction said.
            if (fitsTheAuction(hands, named, view.seat)) break;
        }
    }
}

DoubleDummyOutcome SimulatedBidder::playOut(const CardSet hands[kSeatCount], Trump trump, int leader, int takerTeam) {
    PlayState state;
    state.start(trump, leader);
    for (int s = 0; s < kSeatCount; ++s) state.hands[s] = hands[s];
    // Rule play is cheap and covers the early tricks; the solver takes over once only kExactTricks
    // remain. takerTeam steers the rule play, so the same deal can end differently for the other
    // team.
    while (state.tricksDone < kTrickCount - kExactTricks)
        state.play(chooseRuleCard(contextOf(state, takerTeam)));
    return threadSolver().solve(state);
}

double SimulatedBidder::meanScore(const SeatView& view, const CardSet deals[][kSeatCount], int count,
                                  const Contract& contract, const DoubleDummyOutcome outcomes[]) {
    long total = 0;
    // The belote is read from the full deal, before any card is played. Points count for the
    // viewer's team, so a contract of the opponents can come out negative.
    for (int d = 0; d < count; ++d)
        total += scoreOfOutcome(outcomes[d], view.mode, contract, beloteTeamOf(deals[d], contract.trump),
                                teamOf(view.seat));
    return double(total) / double(count);
}

Bid SimulatedBidder::coincheBid(const SeatView& view) {
    CardSet deals[kMaxDeals][kSeatCount];
    const int count = deals_;
    sampleDeals(view, deals, count);
    const int team = teamOf(view.seat);
    const Contract standing = view.contract;
    DoubleDummyOutcome outcomes[kTrumpCount][kMaxDeals];
    // One playout per trump and deal serves all bid levels in that trump, since only the scoring
    // depends on the level. These playouts have the viewer's team as takers.
    for (int t = 0; t < kTrumpCount; ++t)
        for (int d = 0; d < count; ++d) outcomes[t][d] = playOut(deals[d], Trump(t), view.firstPlayer, team);

    Bid pass{bidcode::Passe, 0};
    double passValue = 0;  // nobody bid: the hand is dealt again
    if (standing.taker >= 0) {
        if (teamOf(standing.taker) == team) {
            // The partner's contract has the same taker team, so the outcomes above can be reused.
            passValue = meanScore(view, deals, count, standing, outcomes[standing.trump]);
        } else {
            // Opposing takers change the rule play, so the standing contract needs its own
            // playouts.
            DoubleDummyOutcome theirs[kMaxDeals];
            for (int d = 0; d < count; ++d)
                theirs[d] = playOut(deals[d], standing.trump, view.firstPlayer, teamOf(standing.taker));
            passValue = meanScore(view, deals, count, standing, theirs);
        }
    }
    Bid best = pass;
    // With passing worth 40, a first bid must average more than 50. Once one is accepted, the next
    // has only to beat that bid's mean.
    double bestValue = passValue + kBidMargin;
    for (const Bid& bid : view.legalBids) {
        // Bids above Capot are not simulated, so this method never proposes a Generale.
        if (bid.code < bidcode::First || bid.code > bidcode::Capot) continue;
        const auto trump = trumpFromWire(bid.suit);
        if (!trump) continue;
        Contract contract;
        contract.code = bid.code;
        contract.trump = *trump;
        contract.taker = view.seat;
        const double value = meanScore(view, deals, count, contract, outcomes[*trump]);
        if (value > bestValue) {
            bestValue = value;
            best = bid;
        }
    }
    return best;
}

Bid SimulatedBidder::beloteBid(const SeatView& view) {
    CardSet deals[kMaxDeals][kSeatCount];
    const int count = deals_;
    sampleDeals(view, deals, count);
    const int team = teamOf(view.seat);
    Bid best{bidcode::None, 0};
    // Passing is valued at 0, which leaves the margin alone as the bar for taking.
    double bestValue = kBidMargin;  // passing: another seat takes, or a new deal
    for (const Bid& bid : view.legalBids) {
        if (bid.code != bidcode::Prendre) continue;
        const auto trump = trumpFromWire(bid.suit);
        if (!trump) continue;
        DoubleDummyOutcome outcomes[kMaxDeals];
        // Playouts are made per offered suit, after the filters, so trumps that cannot be taken
        // cost nothing.
        for (int d = 0; d < count; ++d) outcomes[d] = playOut(deals[d], *trump, view.firstPlayer, team);
        Contract contract;
        contract.code = bidcode::Prendre;
        contract.trump = *trump;
        contract.taker = view.seat;
        const double value = meanScore(view, deals, count, contract, outcomes);
        if (value > bestValue) {
            bestValue = value;
            best = bid;
        }
    }
    return best;
}

Bid SimulatedBidder::chooseBid(const SeatView& view) {
    if (view.surcoincheWindowOpen) return rules_.chooseBid(view);
    const Bid bid = view.mode == Mode::Belote ? beloteBid(view) : coincheBid(view);
    // The simulation can end on a bid that the game does not offer now, such as its default pass,
    // so the result is checked against the legal list.
    if (offered(view, bid)) return bid;
    return rules_.chooseBid(view);  // always a legal answer
}

bool SimulatedBidder::wantsToCoinche(const SeatView& view) {
    const Contract standing = view.contract;
    // The cheap refusals come first, before any deal is drawn. A standing Capot or higher is not
    // simulated.
    if (view.mode != Mode::Coinche || standing.taker < 0 || standing.code >= bidcode::Capot ||
        !offered(view, {bidcode::Coinche, 0}))
        return false;
    CardSet deals[kMaxDeals][kSeatCount];
    const int count = deals_;
    sampleDeals(view, deals, count);
    DoubleDummyOutcome outcomes[kMaxDeals];
    for (int d = 0; d < count; ++d)
        outcomes[d] = playOut(deals[d], standing.trump, view.firstPlayer, standing.takerTeam());
    // Both contracts are priced on the same outcomes, so the gap between the means comes from the
    // coinche alone and not from different deals.
    Contract coinched = standing;
    coinched.coincher = view.seat;
    return meanScore(view, deals, count, coinched, outcomes) >
           meanScore(view, deals, count, standing, outcomes) + kCoincheMargin;
}

} // namespace coinche
