/*
 * Two helpers of the configuration: one matches a peer against the trusted proxies, the other
 * derives a faster or slower copy of the pauses.
 */
#include "ServerConfig.h"

bool ServerConfig::isTrustedProxy(const QHostAddress& peer) const
{
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    // A socket listening on both families reports IPv4 peers in their IPv6-mapped form, which
    // would not match an IPv4 subnet; they are compared as plain IPv4.
    const QHostAddress plain = isV4 ? QHostAddress(v4) : peer;
    for (const auto& subnet : trustedProxies)
        if (plain.isInSubnet(subnet)) return true;
    return false;
}

#include <cmath>

namespace {
// Rounds to the nearest millisecond, halves away from zero: 150 at 0.25 is 37.5 and gives 38.
int scale(int ms, double factor) { return int(std::lround(ms * factor)); }
} // namespace

Pacing Pacing::scaled(double factor) const
{
    // The copy starts from the defaults, not from this object: a pause added to Pacing must also
    // be listed below, or it ignores both the factor and the current value.
    Pacing p;
    for (auto [out, in] : {std::pair{&p.firstDealCoincheMs, firstDealCoincheMs},
                           {&p.firstDealBeloteMs, firstDealBeloteMs},
                           {&p.mancheDealCoincheMs, mancheDealCoincheMs},
                           {&p.mancheDealBeloteMs, mancheDealBeloteMs},
                           {&p.botThinkMs, botThinkMs},
                           {&p.bidPauseMs, bidPauseMs},
                           {&p.passPauseMs, passPauseMs},
                           {&p.coincheAnimationMs, coincheAnimationMs},
                           {&p.surcoincheAnimationMs, surcoincheAnimationMs},
                           {&p.auctionEndMs, auctionEndMs},
                           {&p.beloteCompletionMs, beloteCompletionMs},
                           {&p.trickClearMs, trickClearMs},
                           {&p.mancheRecapMs, mancheRecapMs},
                           {&p.redealRecapMs, redealRecapMs},
                           {&p.gameOverMs, gameOverMs},
                           {&p.surcoincheTickMs, surcoincheTickMs}})
        *out = scale(in, factor);
    return p;
}
