#pragma once
// One trick in progress and the rule that decides which cards may follow.
#include "coinche/card.h"
#include "coinche/tables.h"

namespace coinche {

struct Trick {
    Card cards[kSeatCount] = {};
    uint8_t size = 0;
    uint8_t leader = 0;
    uint8_t winner = 0;  // seat holding the best card so far
    Card best = 0;
    CardSet ledSuit = 0; // mask of the led suit
    uint8_t points = 0;
    uint8_t bestStrength = 0;

    void start(int seat) { size = 0; leader = uint8_t(seat); points = 0; }

    int seatOf(int position) const { return (leader + position) & 3; }

    void add(Card card, int seat, const ModeTables& t) {
        points = uint8_t(points + t.points[card]);
        if (size == 0) ledSuit = suitMask(suitOf(card));
        const int cardStrength = strength(card, t);
        if (size == 0 || cardStrength > bestStrength) {
            best = card;
            bestStrength = uint8_t(cardStrength);
            winner = uint8_t(seat);
        }
        cards[size++] = card;
    }

    int strength(Card card, const ModeTables& t) const {
        return t.power[card] + (contains(ledSuit, card) ? 8 : 0);
    }
};

// Cards of `hand` that `seat` may put on `trick`:
// - follow the led suit; when it is a trump (or any suit in tout atout), beat
//   the best card if able, even over the partner;
// - unable to follow: free discard when the partner holds the trick;
//   otherwise trump, overtrumping a trump already played if able, and
//   undertrumping when unable to overtrump (federation practice);
// - no trump either: free discard.
inline CardSet legalCards(CardSet hand, const Trick& trick, int seat, const ModeTables& t) {
    if (trick.size == 0) return hand;
    const CardSet follow = hand & trick.ledSuit;
    if (follow) {
        if (!(trick.ledSuit & t.overtakeSuits)) return follow;
        const CardSet higher = follow & t.above[trick.best];
        return higher ? higher : follow;
    }
    if (!t.cutters || trick.winner == partnerOf(seat)) return hand;
    const CardSet trumps = hand & t.cutters;
    if (!trumps) return hand;
    if (contains(t.cutters, trick.best)) {
        const CardSet higher = trumps & t.above[trick.best];
        return higher ? higher : trumps;
    }
    return trumps;
}

} // namespace coinche
