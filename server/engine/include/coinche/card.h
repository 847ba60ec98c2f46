#pragma once
// Cards and card sets. A card is an index 0..31 (suit * 8 + rank) and a set
// of cards is a 32-bit mask, so hands, tricks and "cards still out" are one
// machine word each and every rule is a handful of bit operations.
#include <cstdint>
#include <optional>

#include "coinche/wire_codes.h"

namespace coinche {

using Card = uint8_t;
using CardSet = uint32_t;

enum Suit : uint8_t { Coeur, Trefle, Carreau, Pique };
enum Rank : uint8_t { Seven, Eight, Nine, Ten, Jack, Queen, King, Ace };

constexpr int kSuitCount = 4;
constexpr int kRankCount = 8;
constexpr int kCardCount = 32;
constexpr int kSeatCount = 4;
constexpr int kTrickCount = 8;
constexpr CardSet kFullDeck = 0xFFFFFFFFu;

constexpr Card makeCard(Suit suit, Rank rank) { return Card(suit * 8 + rank); }
constexpr Suit suitOf(Card card) { return Suit(card >> 3); }
constexpr Rank rankOf(Card card) { return Rank(card & 7); }
constexpr CardSet bitOf(Card card) { return 1u << card; }
constexpr CardSet suitMask(Suit suit) { return 0xFFu << (suit * 8); }
constexpr bool contains(CardSet set, Card card) { return (set >> card) & 1u; }

inline int countOf(CardSet set) { return __builtin_popcount(set); }
inline Card lowestCard(CardSet set) { return Card(__builtin_ctz(set)); }
inline Card highestCard(CardSet set) { return Card(31 - __builtin_clz(set)); }
inline Card popLowest(CardSet& set) {
    const Card card = lowestCard(set);
    set &= set - 1;
    return card;
}

// The n-th card (from 0) of a set in index order; n must be < countOf(set).
inline Card nthCard(CardSet set, int n) {
    while (n-- > 0) set &= set - 1;
    return lowestCard(set);
}

// Seats turn in increasing order; seats 0 and 2 form team 0 ("team 1" on the
// wire), seats 1 and 3 team 1.
constexpr int nextSeat(int seat) { return (seat + 1) & 3; }
constexpr int partnerOf(int seat) { return (seat + 2) & 3; }
constexpr int teamOf(int seat) { return seat & 1; }

// Wire codes (coinche/wire_codes.h) run in the same order as Suit and Rank.
constexpr int kWireSuitBase = wire::suit::Coeur;
constexpr int kWireRankBase = wire::rank::Seven;
constexpr int wireSuit(Suit suit) { return suit + kWireSuitBase; }
constexpr int wireSuitOf(Card card) { return wireSuit(suitOf(card)); }
constexpr int wireRankOf(Card card) { return rankOf(card) + kWireRankBase; }
static_assert(wireSuit(Pique) == wire::suit::Pique);
static_assert(wireRankOf(makeCard(Coeur, Ace)) == wire::rank::Ace);

inline std::optional<Card> cardFromWire(int rank, int suit) {
    if (rank < wire::rank::Seven || rank > wire::rank::Ace || suit < wire::suit::Coeur ||
        suit > wire::suit::Pique)
        return std::nullopt;
    return makeCard(Suit(suit - kWireSuitBase), Rank(rank - kWireRankBase));
}

} // namespace coinche
