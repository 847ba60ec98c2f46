#pragma once
// What a contract makes trump: one suit, every suit (tout atout) or none
// (sans atout). Values 0-5 map to the wire codes 3-8.
#include <cstdint>
#include <optional>

#include "coinche/card.h"

namespace coinche {

enum Trump : uint8_t {
    TrumpCoeur, TrumpTrefle, TrumpCarreau, TrumpPique, ToutAtout, SansAtout
};
constexpr int kTrumpCount = 6;

constexpr bool isSuitTrump(Trump trump) { return trump <= TrumpPique; }
constexpr int wireTrump(Trump trump) { return trump + kWireSuitBase; }

inline std::optional<Trump> trumpFromWire(int code) {
    if (code < 3 || code > 8) return std::nullopt;
    return Trump(code - kWireSuitBase);
}

} // namespace coinche
