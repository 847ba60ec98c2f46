/*
 * Bids by rule: a hand is turned into an estimate in points, which is compared with fixed
 * thresholds in belote or converted to a contract code in coinche. One estimate measures the hand
 * as taker, the other as defender when deciding whether to double. Every chosen bid is checked
 * against the legal list before it is returned. The last function gathers what a seat can deduce
 * from its view for the rule-based card choice.
 */
#include "coinche/rule_bot.h"

#include <algorithm>

namespace coinche {

namespace {

bool holds(CardSet hand, Suit suit, Rank rank) { return contains(hand, makeCard(suit, rank)); }

// An ace counts 15, or 25 with the ten of its suit, so ace-ten in one side suit and a lone ace in
// another give 40. Without a trump suit all four suits count.
int sideAces(CardSet hand, Trump trump) {
    int value = 0;
    for (int s = 0; s < kSuitCount; ++s) {
        if (isSuitTrump(trump) && s == trump) continue;
        if (holds(hand, Suit(s), Ace)) value += holds(hand, Suit(s), Ten) ? 25 : 15;
    }
    return value;
}

// Highest coinche bid code whose contract does not exceed `points`.
int codeFor(int points) {
    if (points < 80) return bidcode::None;
    // Integer division rounds down to a step of ten: 95 gives code 2 and 159 gives code 8.
    return points >= 160 ? bidcode::Last : (points - 70) / 10;
}

bool isPass(const Bid& bid) { return bid.code == bidcode::Passe || bid.code == bidcode::None; }

Bid passOf(const SeatView& view) {
    return {view.mode == Mode::Coinche ? bidcode::Passe : bidcode::None, 0};
}

bool offered(const SeatView& view, const Bid& bid) {
    for (const Bid& legal : view.legalBids)
        if (legal == bid) return true;
    return false;
}

Bid beloteBid(const SeatView& view) {
    // The turned card must be present in the view, since it is dereferenced unchecked.
    const Card turned = *view.turned;
    Bid best = passOf(view);
    // Starting from the threshold means a weaker hand never replaces the pass; on equal strength
    // the later bid wins.
    int bestStrength = view.beloteRound == 1 ? kBeloteFirstRoundTake : kBeloteSecondRoundTake;
    for (const Bid& bid : view.legalBids) {
        if (bid.code != bidcode::Prendre) continue;
        // Strength counted with the turned-up card, which the taker receives.
        const int strength = biddingStrength(view.hand | bitOf(turned), Trump(bid.suit - kWireSuitBase));
        if (strength >= bestStrength) { bestStrength = strength; best = bid; }
    }
    return best;
}

Bid coincheBid(const SeatView& view) {
    const Contract standing = view.contract;
    // While this window is open the only choices are surcoinche and pass. A contract worth 100
    // needs a strength of at least 140.
    if (view.surcoincheWindowOpen) {
        const bool strong = standing.taker >= 0 &&
                            biddingStrength(view.hand, standing.trump) >= contractPoints(standing.code) + 40;
        const Bid surcoinche{bidcode::Surcoinche, 0};
        return strong && offered(view, surcoinche) ? surcoinche : passOf(view);
    }
    int bestCode = bidcode::None;
    int bestSuit = 0;
    for (int t = 0; t < kTrumpCount; ++t) {
        const int code = codeFor(biddingStrength(view.hand, Trump(t)));
        if (code > bestCode) { bestCode = code; bestSuit = wireTrump(Trump(t)); }
    }
    // Support: raise a partner's suit by what this hand adds to it.
    if (standing.taker == partnerOf(view.seat) && isSuitTrump(standing.trump)) {
        const Suit trump = Suit(standing.trump);
        const int support = sideAces(view.hand, standing.trump) + (holds(view.hand, trump, Jack) ? 20 : 0) +
                            (holds(view.hand, trump, Nine) ? 10 : 0);
        // Each full 20 points of support raises by one step, so 45 on a standing code of 1 gives
        // 3. Less than 20 gives no raise.
        const int raised = support >= 20 ? std::min(standing.code + support / 20, bidcode::Last) : 0;
        // The partner's suit is preferred even up to two steps below this hand's own best: a raise
        // to 3 replaces an own code of 5, but not 6.
        if (raised > standing.code && raised >= bestCode - 2) {
            bestCode = raised;
            bestSuit = wireTrump(standing.trump);
        }
    }
    const Bid bid{bestCode, bestSuit};
    return bestCode > standing.code && offered(view, bid) ? bid : passOf(view);
}

} // namespace

// Estimates what the hand is worth as taker, on the scale of contract points. Jack, nine and ace
// of trumps alone give 30 + 25 + 15 + 10 = 80, and a side ace lifts that to 95. The result can be
// negative, down to -20 for an empty hand without a trump suit, which codeFor turns into no bid.
int biddingStrength(CardSet hand, Trump trump) {
    if (trump == ToutAtout) {
        int value = -20;
        for (int s = 0; s < kSuitCount; ++s) {
            const bool jack = holds(hand, Suit(s), Jack);
            value += jack ? 30 : 0;
            // The nine is worth 20 behind its own jack but only 5 without it.
            value += holds(hand, Suit(s), Nine) ? (jack ? 20 : 5) : 0;
        }
        return value;
    }
    if (trump == SansAtout) {
        int value = -20;
        for (int s = 0; s < kSuitCount; ++s)
            if (holds(hand, Suit(s), Ace)) value += holds(hand, Suit(s), Ten) ? 45 : 30;
        return value;
    }
    const Suit suit = Suit(trump);
    const int trumps = countOf(hand & suitMask(suit));
    // Fewer than two trumps rules the suit out, whatever the side aces.
    if (trumps < 2) return 0;
    const bool jack = holds(hand, suit, Jack);
    const bool nine = holds(hand, suit, Nine);
    int value = 10 * trumps + (jack ? 25 : 0) + (nine ? (jack ? 15 : 10) : 0);
    value += holds(hand, suit, Ace) ? 10 : 0;
    value += holds(hand, suit, King) && holds(hand, suit, Queen) ? 20 : 0;
    if (!jack && trumps < 4) value -= 20;  // the valet out against us
    return value + sideAces(hand, trump);
}

// Estimates what the hand can take against a contract. In tout atout each suit is rated as trumps,
// so plain aces add nothing there.
int defensiveStrength(CardSet hand, Trump trump) {
    int value = 0;
    for (int s = 0; s < kSuitCount; ++s) {
        const Suit suit = Suit(s);
        const int length = countOf(hand & suitMask(suit));
        const bool asTrump = trump == ToutAtout || (isSuitTrump(trump) && s == trump);
        if (asTrump) {
            value += holds(hand, suit, Jack) ? 25 : 0;
            // The nine counts only with another trump beside it, and length pays from the third
            // trump on: four trumps add 20.
            value += holds(hand, suit, Nine) && length >= 2 ? 15 : 0;
            value += length >= 3 ? 10 * (length - 2) : 0;
        } else if (holds(hand, suit, Ace)) {
            value += trump == SansAtout ? 25 : 15;
            value += holds(hand, suit, Ten) ? 10 : 0;
        }
    }
    return value;
}

Bid RuleBot::chooseBid(const SeatView& view) {
    const Bid bid = view.mode == Mode::Belote ? beloteBid(view) : coincheBid(view);
    // If the rule's choice, which may be a pass built here, is not on offer, any legal pass is
    // used, then the first legal bid.
    if (offered(view, bid)) return bid;
    for (const Bid& legal : view.legalBids)
        if (isPass(legal)) return legal;
    return view.legalBids.empty() ? passOf(view) : view.legalBids.front();
}

// Against a contract worth 100 the test is strength + 25 > 72, so this hand alone must rate at
// least 48.
bool RuleBot::wantsToCoinche(const SeatView& view) {
    const Contract standing = view.contract;
    if (view.mode != Mode::Coinche || standing.taker < 0 || !offered(view, {bidcode::Coinche, 0}))
        return false;
    if (standing.code >= bidcode::Capot) return false;  // rarely worth doubling blind
    // Our side needs more than 162 - contract: count this hand plus a
    // modest share from the partner.
    return defensiveStrength(view.hand, standing.trump) + 25 > 162 - contractPoints(standing.code) + 10;
}

Card RuleBot::chooseCard(const SeatView& view) { return chooseRuleCard(contextOf(view)); }

PlayContext contextOf(const SeatView& view) {
    PlayContext c;
    c.seat = view.seat;
    c.hand = view.hand;
    c.legal = view.legalCards;
    // The context points into the view instead of copying the trick, so it must not outlive the
    // view.
    c.trick = &view.state.trick;
    c.tables = view.state.tables;
    c.takerTeam = view.contract.takerTeam();
    const CardSet unseen = view.unseen();
    const int left = nextSeat(view.seat);
    const int right = (view.seat + 3) & 3;
    const int partner = partnerOf(view.seat);
    // A card stays in the set if at least one opponent may hold it: hearts drop out only when both
    // are known to have none. Cards the partner must hold are then removed, while othersCards
    // keeps all unseen cards.
    c.opponentCards = (unseen & ~view.cannotHold[left]) | (unseen & ~view.cannotHold[right]);
    c.opponentCards &= ~view.mustHold[partner];
    c.othersCards = unseen;
    return c;
}

} // namespace coinche
