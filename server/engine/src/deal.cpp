/*
 * Shuffles the 32 cards and hands them out in packets for either mode. The deck's next index
 * carries the position from one call to the next, so a belote completion must use the same deck
 * that dealBelote left.
 */
#include "coinche/deal.h"

namespace coinche {

Deck shuffledDeck(Rng& rng) {
    Deck deck;
    for (int i = 0; i < kCardCount; ++i) deck.cards[i] = Card(i);
    // Fisher-Yates shuffle: j may equal i, so a card can also stay in place, which an even shuffle
    // needs.
    for (int i = kCardCount - 1; i > 0; --i) {
        const int j = rng.below(i + 1);
        const Card swap = deck.cards[i];
        deck.cards[i] = deck.cards[j];
        deck.cards[j] = swap;
    }
    return deck;
}

void dealPacket(Deck& deck, int firstSeat, int count, CardSet hands[kSeatCount]) {
    for (int i = 0; i < kSeatCount; ++i) {
        const int seat = (firstSeat + i) & 3;
        for (int k = 0; k < count; ++k) hands[seat] |= bitOf(deck.cards[deck.next++]);
    }
}

void dealCoinche(Deck& deck, int firstSeat, CardSet hands[kSeatCount]) {
    for (int seat = 0; seat < kSeatCount; ++seat) hands[seat] = 0;
    dealPacket(deck, firstSeat, 3, hands);
    dealPacket(deck, firstSeat, 2, hands);
    dealPacket(deck, firstSeat, 3, hands);
}

Card dealBelote(Deck& deck, int firstSeat, CardSet hands[kSeatCount]) {
    for (int seat = 0; seat < kSeatCount; ++seat) hands[seat] = 0;
    dealPacket(deck, firstSeat, 3, hands);
    dealPacket(deck, firstSeat, 2, hands);
    return deck.cards[deck.next++];
}

// After 20 dealt cards and the turned-up one, 11 remain: two for the taker and three for each
// other seat, giving eight each.
void dealBeloteCompletion(Deck& deck, int firstSeat, int taker, Card turned,
                          CardSet hands[kSeatCount]) {
    hands[taker] |= bitOf(turned);
    for (int i = 0; i < kSeatCount; ++i) {
        const int seat = (firstSeat + i) & 3;
        const int count = seat == taker ? 2 : 3;
        for (int k = 0; k < count; ++k) hands[seat] |= bitOf(deck.cards[deck.next++]);
    }
}

} // namespace coinche
