/*
 * Deals the unseen cards at random to the other seats so that the hands agree with what a SeatView
 * knows. Cards a seat must hold are placed first; the rest form a pool that is shuffled, sorted by
 * how few seats can take each card, and dealt one by one. An attempt that gets stuck starts over,
 * and when all attempts fail, fillPlainly deals the pool by hand sizes alone.
 */
#include "coinche/sampler.h"

namespace coinche {

namespace {

struct Pool {
    Card cards[kCardCount];
    int size = 0;
};

// Ignores cannotHold: each seat is filled to its count before the next one gets cards.
void fillPlainly(const Pool& pool, int need[kSeatCount], CardSet hands[kSeatCount]) {
    int seat = 0;
    for (int i = 0; i < pool.size; ++i) {
        int tries = 0;
        while (need[seat] <= 0 && tries++ < kSeatCount) seat = (seat + 1) & 3;
        if (need[seat] <= 0) return;  // inconsistent sizes: leave the rest out
        hands[seat] |= bitOf(pool.cards[i]);
        --need[seat];
    }
}

} // namespace

bool sampleHands(const SeatView& view, Rng& rng, CardSet hands[kSeatCount], int attempts) {
    const CardSet unseen = view.unseen();
    CardSet known = 0;
    int baseNeed[kSeatCount];
    CardSet base[kSeatCount];
    for (int s = 0; s < kSeatCount; ++s) {
        // The viewer's hand is final, so its need is 0 and the pool goes to the three other seats.
        base[s] = s == view.seat ? view.hand : view.mustHold[s] & unseen;
        known |= base[s];
        baseNeed[s] = s == view.seat ? 0 : view.handCount[s] - countOf(base[s]);
    }
    Pool pool;
    for (CardSet s = unseen & ~known; s;) pool.cards[pool.size++] = popLowest(s);

    for (int attempt = 0; attempt < attempts; ++attempt) {
        for (int i = pool.size - 1; i > 0; --i) {
            const int j = rng.below(i + 1);
            const Card swap = pool.cards[i];
            pool.cards[i] = pool.cards[j];
            pool.cards[j] = swap;
        }
        // Most constrained cards first (insertion sort keeps the shuffle
        // order among equals).
        int allowedCount[kCardCount];
        // Dealing the least placeable cards while seats still have room makes dead ends rarer.
        for (int i = 0; i < pool.size; ++i) {
            int n = 0;
            for (int s = 0; s < kSeatCount; ++s)
                n += s != view.seat && !contains(view.cannotHold[s], pool.cards[i]);
            allowedCount[pool.cards[i]] = n;
        }
        for (int i = 1; i < pool.size; ++i) {
            const Card card = pool.cards[i];
            int j = i;
            for (; j > 0 && allowedCount[pool.cards[j - 1]] > allowedCount[card]; --j)
                pool.cards[j] = pool.cards[j - 1];
            pool.cards[j] = card;
        }
        int need[kSeatCount];
        for (int s = 0; s < kSeatCount; ++s) { need[s] = baseNeed[s]; hands[s] = base[s]; }
        bool dealt = true;
        for (int i = 0; i < pool.size && dealt; ++i) {
            const Card card = pool.cards[i];
            // Choose a seat with room, in proportion to the room it has left.
            int room = 0;
            for (int s = 0; s < kSeatCount; ++s)
                if (!contains(view.cannotHold[s], card) && s != view.seat) room += need[s];
            if (room == 0) { dealt = false; break; }
            // With room 3, 5 and 2, pick runs from 0 to 9. A pick of 4 passes the first seat,
            // becomes 1, and lands in the second because 1 < 5.
            int pick = rng.below(room);
            for (int s = 0; s < kSeatCount; ++s) {
                if (s == view.seat || contains(view.cannotHold[s], card)) continue;
                if (pick < need[s]) { hands[s] |= bitOf(card); --need[s]; break; }
                pick -= need[s];
            }
        }
        if (dealt) return true;
    }
    // The hands are filled even on this path; false tells the caller that the exclusions may be
    // broken.
    int need[kSeatCount];
    for (int s = 0; s < kSeatCount; ++s) { need[s] = baseNeed[s]; hands[s] = base[s]; }
    fillPlainly(pool, need, hands);
    return false;
}

} // namespace coinche
