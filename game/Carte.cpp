/*
 * Ranks a card by its position in one of two strength rows and compares cards by that rank. The
 * trump flag selects the row, so it must be set on both cards before they are compared.
 */
#include "Carte.h"

#include <array>

namespace {
namespace rank = coinche::wire::rank;
// Ranks from weakest to strongest.
constexpr std::array<int, 8> trumpRow = {rank::Seven, rank::Eight, rank::Queen, rank::King,
                                         rank::Ten,   rank::Ace,   rank::Nine,  rank::Jack};
constexpr std::array<int, 8> plainRow = {rank::Seven, rank::Eight, rank::Nine, rank::Jack,
                                         rank::Queen, rank::King,  rank::Ten,  rank::Ace};

// 0 also means "not found", so an unknown rank counts as low as a Seven.
int indexInRow(const std::array<int, 8> &row, int value)
{
    for (int i = 0; i < int(row.size()); ++i) {
        if (row[i] == value)
            return i;
    }
    return 0;
}
} // namespace

Carte::Carte(int suit, int value)
    : suit_(suit)
    , value_(value)
{
}

int Carte::strengthIndex() const
{
    return indexInRow(isAtout_ ? trumpRow : plainRow, value_);
}

// Not symmetric: call it on the card winning so far. A plain Ten (6) loses to the Ace (7) of its
// suit, while a trump Ace (5) loses to the Nine (6).
bool Carte::isBeatenBy(const Carte &other) const
{
    if (isAtout_ != other.isAtout_)
        return other.isAtout_;
    // A card of another suit does not take the trick, even when both are flagged trump.
    if (suit_ != other.suit_)
        return false;
    return strengthIndex() < other.strengthIndex();
}
