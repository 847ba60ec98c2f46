#pragma once
// Per-contract lookup tables: card strength, card points and "stronger cards
// of the same suit", built at compile time for the six trump modes.
#include <array>

#include "coinche/card.h"
#include "coinche/contract_mode.h"

namespace coinche {

struct ModeTables {
    // Strength within a trick before the led-suit bonus: order 0-7 inside
    // the suit, +16 for a cutting trump. Only cards of the led suit (+8) or
    // trumps can win, so other discards never beat the first card.
    uint8_t power[kCardCount];
    uint8_t points[kCardCount];
    // Cards of the same suit that beat this card.
    CardSet above[kCardCount];
    // Suits whose cards cut other suits (the trump suit; none in TA / SA).
    CardSet cutters;
    // Suits in which a follower must beat the best card if able: the trump
    // suit, or every suit in tout atout.
    CardSet overtakeSuits;
};

namespace detail {

// Rank order 7, 8, 9, 10, valet, dame, roi, as mapped to strength 0-7.
constexpr uint8_t kTrumpOrder[kRankCount] = {0, 1, 6, 4, 7, 2, 3, 5};
constexpr uint8_t kPlainOrder[kRankCount] = {0, 1, 2, 6, 3, 4, 5, 7};
constexpr uint8_t kTrumpPoints[kRankCount] = {0, 0, 14, 10, 20, 3, 4, 11};
constexpr uint8_t kPlainPoints[kRankCount] = {0, 0, 0, 10, 2, 3, 4, 11};
constexpr uint8_t kToutAtoutPoints[kRankCount] = {0, 0, 9, 4, 14, 2, 3, 6};
constexpr uint8_t kSansAtoutPoints[kRankCount] = {0, 0, 0, 10, 2, 3, 4, 19};

constexpr ModeTables buildTables(Trump trump) {
    ModeTables t{};
    t.cutters = isSuitTrump(trump) ? suitMask(Suit(trump)) : 0;
    t.overtakeSuits = trump == ToutAtout ? kFullDeck : t.cutters;
    for (int c = 0; c < kCardCount; ++c) {
        const Card card = Card(c);
        const bool trumpOrder = trump == ToutAtout || contains(t.cutters, card);
        const uint8_t* order = trumpOrder ? kTrumpOrder : kPlainOrder;
        const uint8_t* points = trump == ToutAtout   ? kToutAtoutPoints
                              : trump == SansAtout   ? kSansAtoutPoints
                              : contains(t.cutters, card) ? kTrumpPoints
                                                     : kPlainPoints;
        t.power[c] = uint8_t(order[rankOf(card)] + (contains(t.cutters, card) ? 16 : 0));
        t.points[c] = points[rankOf(card)];
        CardSet above = 0;
        for (int r = 0; r < kRankCount; ++r)
            if (order[r] > order[rankOf(card)]) above |= bitOf(makeCard(suitOf(card), Rank(r)));
        t.above[c] = above;
    }
    return t;
}

constexpr std::array<ModeTables, kTrumpCount> kAllTables = {
    buildTables(TrumpCoeur), buildTables(TrumpTrefle), buildTables(TrumpCarreau),
    buildTables(TrumpPique), buildTables(ToutAtout),   buildTables(SansAtout)};

} // namespace detail

inline const ModeTables& tablesFor(Trump trump) { return detail::kAllTables[trump]; }

// Points of a set of cards under a contract.
inline int pointsOf(CardSet set, const ModeTables& t) {
    int sum = 0;
    while (set) sum += t.points[popLowest(set)];
    return sum;
}

} // namespace coinche
