#include "Carte.h"

#include <array>

namespace {
// Ranks from weakest to strongest: 11 valet, 12 dame, 13 roi, 14 as.
constexpr std::array<int, 8> trumpRow = {7, 8, 12, 13, 10, 14, 9, 11};
constexpr std::array<int, 8> plainRow = {7, 8, 9, 11, 12, 13, 10, 14};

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

bool Carte::isBeatenBy(const Carte &other) const
{
    if (isAtout_ != other.isAtout_)
        return other.isAtout_;
    if (suit_ != other.suit_)
        return false;
    return strengthIndex() < other.strengthIndex();
}
