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

// The strengths a player may choose for a training table, weakest first:
// the rule bot, the search bot, the double-dummy card play with bidding by
// simulation. Their wire names are "debutant", "confirme", "expert".
enum class BotLevel { Beginner, Confirmed, Expert };
std::optional<BotLevel> botLevelNamed(const std::string& name);
const char* nameOf(BotLevel level);
BotChoice choiceFor(BotLevel level);
// `wanted`, but no stronger than `strongest` in card play nor in bidding:
// the server's own setting is the most it seats.
BotChoice capped(const BotChoice& wanted, const BotChoice& strongest);

// A bot of that choice; its decisions depend only on the seed and the view.
std::unique_ptr<Bot> makeBot(const BotChoice& choice, uint64_t seed);

} // namespace coinche
