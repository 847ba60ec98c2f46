#pragma once
// Bid wire codes and the contract an auction ends with.
#include <vector>

#include "coinche/card.h"
#include "coinche/contract_mode.h"
#include "coinche/wire_codes.h"

namespace coinche {

// Bid codes are wire codes: 1-9 for 80 .. 160, then capot, générale, ...
namespace bidcode = wire::bid;

// A bid as the wire carries it: code and suit (3-8, or 0 when it has none).
struct Bid {
    int code = bidcode::None;
    int suit = 0;
    bool operator==(const Bid& o) const { return code == o.code && suit == o.suit; }
};
using BidList = std::vector<Bid>;

// 80..160 for codes 1-9, 250 for capot, 500 for générale, 0 otherwise.
constexpr int contractPoints(int code) {
    return code >= bidcode::First && code <= bidcode::Last ? 70 + 10 * code
         : code == bidcode::Capot                          ? 250
         : code == bidcode::Generale                       ? 500
                                                           : 0;
}

struct Contract {
    int code = bidcode::None;  // 1-11 in coinche, Prendre in belote
    Trump trump = SansAtout;
    int taker = -1;
    int coincher = -1;
    int surcoincher = -1;

    int multiplier() const { return surcoincher >= 0 ? 4 : coincher >= 0 ? 2 : 1; }
    int takerTeam() const { return teamOf(taker); }
};

} // namespace coinche
