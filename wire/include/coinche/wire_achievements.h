#pragma once
// The achievements' tiers, which both sides must agree on: the server
// awards a tier when a statistic reaches its threshold, the client shows
// each banner's threshold and a player's progress toward the next. Plain
// C++17, like wire_codes.h.

#include <array>
#include <cstddef>

namespace coinche::wire::achievement {

struct Thresholds {
    const char *id;                 // the banner id's first part
    std::array<int, 3> tiers;       // bronze, silver, gold
};

constexpr std::array<Thresholds, 6> table{{
    {"games_won", {100, 250, 500}},
    {"capot_annonces_realises", {5, 10, 25}},
    {"coinche_success", {5, 10, 25}},
    {"annonces_coinchees_gagnees", {5, 10, 25}},
    {"surcoinche_success", {2, 5, 10}},
    {"belote_games_won", {100, 250, 500}},
}};

constexpr bool sameId(const char *a, const char *b)
{
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// The tiers of an achievement, or all zero for an unknown id (a caller that
// names its achievements at compile time checks them with static_assert).
constexpr std::array<int, 3> thresholdsOf(const char *id)
{
    for (const Thresholds &entry : table) {
        if (sameId(entry.id, id))
            return entry.tiers;
    }
    return {0, 0, 0};
}

} // namespace coinche::wire::achievement
