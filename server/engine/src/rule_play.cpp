/*
 * Picks a card by fixed rules, with no search and no randomness. chooseRuleCard answers at once
 * when one card is legal; otherwise an empty trick goes to lead and a started one to follow. Both
 * choose from c.legal and rank candidates with cheapest or richest, while isMaster and
 * opponentsCanBeat judge from the cards held elsewhere whether a card would stand.
 */
#include "coinche/rule_play.h"

namespace coinche {

namespace {

// What giving a card away costs: its points first, trumps kept back.
int discardCost(Card card, const ModeTables& t) {
    // Points weigh 8 so that power, cut down to 0-7, only breaks ties. The 256 keeps a trump
    // dearer than a side card of up to 31 points, since 31 * 8 + 7 = 255.
    return t.points[card] * 8 + (contains(t.cutters, card) ? 256 : 0) + (t.power[card] & 7);
}

Card cheapest(CardSet set, const ModeTables& t) {
    Card best = lowestCard(set);
    int bestCost = 1 << 30;
    for (CardSet s = set; s;) {
        const Card card = popLowest(s);
        const int cost = discardCost(card, t);
        if (cost < bestCost) { bestCost = cost; best = card; }
    }
    return best;
}

// The card worth most points, trumps last.
Card richest(CardSet set, const ModeTables& t) {
    Card best = lowestCard(set);
    int bestValue = -(1 << 30);
    for (CardSet s = set; s;) {
        const Card card = popLowest(s);
        const int value = t.points[card] * 8 - (contains(t.cutters, card) ? 1024 : 0) - (t.power[card] & 7);
        if (value > bestValue) { bestValue = value; best = card; }
    }
    return best;
}

bool isMaster(Card card, CardSet others, const ModeTables& t) { return !(t.above[card] & others); }

// Can an opponent still beat `card` if it wins the trick now?
bool opponentsCanBeat(Card card, const PlayContext& c) {
    const ModeTables& t = *c.tables;
    if (t.above[card] & c.opponentCards) return true;
    if (contains(t.cutters, card)) return false;
    // A cut counts as possible only when the opponents' cards hold nothing in the led suit;
    // otherwise they are taken to follow.
    const bool mayBeVoid = !(c.opponentCards & c.trick->ledSuit);
    return mayBeVoid && (c.opponentCards & t.cutters);
}

Card lead(const PlayContext& c) {
    const ModeTables& t = *c.tables;
    const CardSet myTrumps = c.legal & t.cutters;
    const CardSet opponentTrumps = c.opponentCards & t.cutters;
    if (teamOf(c.seat) == c.takerTeam && myTrumps && opponentTrumps) {
        // Draw the opponents' trumps: masters first, then from length.
        Card strongest = lowestCard(myTrumps);
        for (CardSet s = myTrumps; s;) {
            const Card card = popLowest(s);
            if (t.power[card] > t.power[strongest]) strongest = card;
        }
        if (isMaster(strongest, c.othersCards, t)) return strongest;
        // From three or more trumps a low one still draws the others out and keeps the strong ones
        // back. With fewer, the lead goes to the side suits.
        if (countOf(myTrumps) >= 3) return cheapest(myTrumps, t);
    }
    // A master in a side suit, when the opponents cannot cut it.
    int bestPoints = -1;
    Card master = 0;
    for (CardSet s = c.legal & ~t.cutters; s;) {
        const Card card = popLowest(s);
        if (!isMaster(card, c.othersCards, t)) continue;
        const bool cutRisk = opponentTrumps && !(c.opponentCards & suitMask(suitOf(card)));
        if (!cutRisk && t.points[card] > bestPoints) { bestPoints = t.points[card]; master = card; }
    }
    // bestPoints starts at -1, so a master worth 0 points is led too.
    if (bestPoints >= 0) return master;
    const CardSet sideCards = c.legal & ~t.cutters;
    return cheapest(sideCards ? sideCards : c.legal, t);
}

Card follow(const PlayContext& c) {
    const ModeTables& t = *c.tables;
    const Trick& trick = *c.trick;
    const bool last = trick.size == kSeatCount - 1;
    if (trick.winner == partnerOf(c.seat)) {
        // Points go on the partner's trick only when nobody can take it away any more.
        const bool safe = last || !opponentsCanBeat(trick.best, c);
        return safe ? richest(c.legal, t) : cheapest(c.legal, t);
    }
    const int toBeat = trick.strength(trick.best, t);
    CardSet winners = 0;
    for (CardSet s = c.legal; s;) {
        const Card card = popLowest(s);
        if (trick.strength(card, t) > toBeat) winners |= bitOf(card);
    }
    if (!winners) return cheapest(c.legal, t);
    if (last) return cheapest(winners, t);
    CardSet safeWinners = 0;
    for (CardSet s = winners; s;) {
        const Card card = popLowest(s);
        if (!opponentsCanBeat(card, c)) safeWinners |= bitOf(card);
    }
    if (safeWinners) return cheapest(safeWinners, t);
    const CardSet cuts = winners & t.cutters & ~trick.ledSuit;
    // Here each winning card could still be beaten. A cut is risked from 10 points on the trick;
    // at 9 the trick is given up with the cheapest card.
    if (cuts && trick.points >= 10) return cheapest(cuts, t);
    return cheapest(c.legal, t);
}

} // namespace

Card chooseRuleCard(const PlayContext& c) {
    if (countOf(c.legal) == 1) return lowestCard(c.legal);
    return c.trick->size == 0 ? lead(c) : follow(c);
}

} // namespace coinche
