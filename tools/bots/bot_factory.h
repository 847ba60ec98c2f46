#pragma once
// Bots by name, for the command-line tools.
#include <memory>
#include <string>

#include "coinche/bot.h"

// "random", "rule", "search[:worlds]", "dd[:worlds[:exact tricks]]" or the same
// with bidding by simulation, "ddsim[:worlds[:exact tricks]]"; null for an
// unknown name.
std::unique_ptr<coinche::Bot> makeBot(const std::string& name, uint64_t seed);

bool parseMode(const std::string& text, coinche::Mode& mode);
