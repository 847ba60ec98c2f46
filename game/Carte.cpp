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
    : m_suit(suit)
    , m_value(value)
{
}

int Carte::strengthIndex() const
{
    return indexInRow(m_isAtout ? trumpRow : plainRow, m_value);
}

bool Carte::isBeatenBy(const Carte &other) const
{
    if (m_isAtout != other.m_isAtout)
        return other.m_isAtout;
    if (m_suit != other.m_suit)
        return false;
    return strengthIndex() < other.strengthIndex();
}
