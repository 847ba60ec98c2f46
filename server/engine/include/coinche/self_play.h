#pragma once
// Runs manches between bots through the same calls a server makes; used by
// the tests, the bot-against-bot tool and the benchmarks.
#include "coinche/bot.h"

namespace coinche {

enum class SelfPlayResult { MancheOver, GameOver, IllegalMove, NoContract };

// Plays the current manche (auction with coinche offers to the defenders
// after each bid, then the eight tricks). Stops with NoContract after
// `maxRedeals` deals in a row where everybody passed.
SelfPlayResult playManche(Game& game, Bot* const bots[kSeatCount], int maxRedeals = 64);

} // namespace coinche
