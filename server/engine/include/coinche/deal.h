#pragma once
// Shuffling and dealing by packets from the seat after the dealer.
#include "coinche/card.h"
#include "coinche/rng.h"

namespace coinche {

struct Deck {
    Card cards[kCardCount];
    int next = 0;  // first card not dealt yet
};

Deck shuffledDeck(Rng& rng);

// Gives every seat, starting with `firstSeat`, `count` cards off the deck.
void dealPacket(Deck& deck, int firstSeat, int count, CardSet hands[kSeatCount]);

// Coinche: 3, 2 and 3 cards each. Belote: 3 and 2 cards each; the next card
// is the turned-up card.
void dealCoinche(Deck& deck, int firstSeat, CardSet hands[kSeatCount]);
Card dealBelote(Deck& deck, int firstSeat, CardSet hands[kSeatCount]);

// Belote completion deal once `taker` took: the taker gets the turned-up card
// and 2 more, the others 3 each, served from `firstSeat` on.
void dealBeloteCompletion(Deck& deck, int firstSeat, int taker, Card turned,
                          CardSet hands[kSeatCount]);

} // namespace coinche
