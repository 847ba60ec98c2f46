/*
 * Turns command-line text into bots and modes. makeBot() tries the exact names first, then the
 * search and dd prefixes with optional counts after colons, and hands the caller ownership of the
 * new bot. parseMode() writes its output only when the text matches.
 */
#include "bot_factory.h"

#include <cstdlib>

#include "coinche/double_dummy_bot.h"
#include "coinche/rule_bot.h"
#include "coinche/search_bot.h"

std::unique_ptr<coinche::Bot> makeBot(const std::string& name, uint64_t seed) {
    using namespace coinche;
    if (name == "random") return std::make_unique<RandomBot>(seed);
    if (name == "rule") return std::make_unique<RuleBot>();
    if (name.rfind("search", 0) == 0) {
        int worlds = SearchBot::kDefaultWorlds;
        // Needs at least one character after the colon: "search:50" gives 50 worlds, while
        // "search:" has only 7 characters and ends in the null branch below.
        if (name.size() > 7 && name[6] == ':') {
            worlds = std::atoi(name.c_str() + 7);
            if (worlds < 1 || worlds > 10000) return nullptr;
        } else if (name != "search") {
            return nullptr;
        }
        return std::make_unique<SearchBot>(seed, worlds);
    }
    if (name.rfind("dd", 0) == 0) {
        // dd[:worlds[:exact tricks]], ddsim[...] with bidding by simulation;
        // the earlier card play, for comparisons: ddprev[...] reads only a
        // coinche auction and solves from the first trick with as many
        // worlds late as early, ddplain[...] reads no auction either,
        // ddold[...] also without keeping high cards on ties
        const bool simulated = name.rfind("ddsim", 0) == 0;
        const bool prev = name.rfind("ddprev", 0) == 0;
        const bool plain = name.rfind("ddplain", 0) == 0;
        const bool old = name.rfind("ddold", 0) == 0;
        // Length of the matched prefix, where the text must end or a colon must follow. For
        // "ddsim:20:6" it is 5, giving 20 worlds and 6 exact tricks; "ddx" stops at base 2 and is
        // refused.
        const size_t base = simulated || old ? 5 : prev ? 6 : plain ? 7 : 2;
        int worlds = DoubleDummyBot::kDefaultWorlds;
        int exactTricks = DoubleDummyBot::kDefaultExactTricks;
        if (name.size() > base) {
            if (name[base] != ':') return nullptr;
            char* end = nullptr;
            worlds = int(std::strtol(name.c_str() + base + 1, &end, 10));
            if (*end == ':') exactTricks = int(std::strtol(end + 1, &end, 10));
            // strtol leaves end at the first character it did not use, so trailing text fails
            // here. An empty number reads as 0 and fails the lower bounds, as in "dd:".
            if (*end || worlds < 1 || worlds > 10000 || exactTricks < 1 || exactTricks > kTrickCount)
                return nullptr;
        }
        auto bot = std::make_unique<DoubleDummyBot>(seed, worlds, exactTricks, simulated, !plain && !old);
        bot->setKeepHighCards(!old);
        bot->setReadBeloteAuction(!prev && !plain && !old);
        if (prev || plain || old) {
            bot->setPlan(Mode::Coinche, DoubleDummyBot::kEarlierPlan);
            bot->setPlan(Mode::Belote, DoubleDummyBot::kEarlierPlan);
        }
        return bot;
    }
    return nullptr;
}

bool parseMode(const std::string& text, coinche::Mode& mode) {
    if (text == "coinche") { mode = coinche::Mode::Coinche; return true; }
    if (text == "belote") { mode = coinche::Mode::Belote; return true; }
    return false;
}
