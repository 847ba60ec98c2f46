#pragma once
// The bots a table can seat, chosen by their card play and their bidding,
// under the names the server's settings and the tools use.
#include <memory>
#include <optional>
#include <string>

#include "coinche/bot.h"

namespace coinche {

enum class CardPlay { Rule, Search, DoubleDummy };
enum class Bidding { Rule, Simulation };

// The default is the strongest pair whose decisions stay within the
// server's time budget (50 ms a decision on average, 250 ms at most).
struct BotChoice {
    CardPlay play = CardPlay::DoubleDummy;
    Bidding bidding = Bidding::Simulation;
};

// "rule", "search", "dd"; nothing for another name.
std::optional<CardPlay> cardPlayNamed(const std::string& name);
// "rule", "simulation"; nothing for another name.
std::optional<Bidding> biddingNamed(const std::string& name);
const char* nameOf(CardPlay play);
const char* nameOf(Bidding bidding);

// A bot of that choice; its decisions depend only on the seed and the view.
std::unique_ptr<Bot> makeBot(const BotChoice& choice, uint64_t seed);

} // namespace coinche
