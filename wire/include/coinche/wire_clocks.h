#pragma once
// The table's clocks, which both sides must agree on: the countdowns the
// client shows for a bid, a card and the surcoinche window, and how long its
// deals, tricks and animations take. The server times its allowances and
// pauses from these, so that a bot never moves while the player's clock
// still runs and no window opens under an animation. Plain C++17, like
// wire_codes.h.

namespace coinche::wire::clock {

// Countdowns shown to the player, in whole seconds.
constexpr int BidSeconds = 20;        // both bidding panels
constexpr int CardSeconds = 15;       // the turn gauge
constexpr int SurcoincheSeconds = 10; // the surcoinche box
// The server's allowance runs this much longer than the clock it matches:
// the client starts counting when the announcement reaches it and its panel
// opens, a moment after the server started its own timer.
constexpr int AllowanceGraceMs = 1000;
constexpr int BidAllowanceMs = BidSeconds * 1000 + AllowanceGraceMs;
constexpr int CardAllowanceMs = CardSeconds * 1000 + AllowanceGraceMs;

// Deals.
constexpr int DealCardIntervalMs = 720;                    // between two seats' packets
constexpr int DealFlightDurationMs = 500;                  // one packet's flight
constexpr int DealStageSpacingMs = 4 * DealCardIntervalMs; // 2880: one stage (3, 2 or 3 cards)
constexpr int GreetingMs = 4000;                           // "Bonne partie !" before the first deal
constexpr int MancheDealDelayMs = 100;                     // before a new manche's first stage
constexpr int CompletionDealDelayMs = 500;                 // belote: before the completion deal
constexpr int CompletionDealEndMs = 3580;                  // belote: the completion deal itself

// Tricks.
constexpr int PliWinnerDelayMs = 700;   // the winner is shown
constexpr int PliCleanupDelayMs = 1650; // the trick leaves the table
constexpr int LastCardDelayMs = 500;    // the last card plays itself

// Animations that hold the auction back.
constexpr int BidCometMs = 400;            // a bid's comet reaches its plate
constexpr int CoincheRocketMs = 3000;      // the rocket spirals into the table
constexpr int CoincheExplosionMs = 2000;   // then "COINCHE !" explodes
constexpr int SurcoincheExplosionMs = 2000;
constexpr int SaucerRecapMs = 8300;        // the flying saucer with the manche's recap
constexpr int SaucerAloneMs = 4300;        // the saucer after a hand nobody took

} // namespace coinche::wire::clock
