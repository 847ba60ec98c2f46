#pragma once
// Deals the cards a seat cannot see to the three other seats, consistently
// with what the play revealed (suits not followed, trumps not held, belote
// and turned-up cards known to be held).
#include "coinche/seat_view.h"

namespace coinche {

// Fills `hands` (all four; the viewer's own hand included). Returns false
// when the deductions could not all be honoured and a plain random deal of
// the right sizes was used instead after `attempts` tries.
bool sampleHands(const SeatView& view, Rng& rng, CardSet hands[kSeatCount], int attempts = 16);

} // namespace coinche
