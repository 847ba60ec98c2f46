/*
 * Turns a requested strength into a bot that can sit at a table. A name or a level is mapped to a
 * pair of choices, one for card play and one for the auction, and makeBot builds the objects that
 * pair asks for. The resulting bot owns both parts and forwards each question to one of them. The
 * name tables are indexed by enum value in both directions, so their order has to follow the enum
 * declarations.
 */
#include "coinche/bot_choice.h"

#include <algorithm>

#include "coinche/double_dummy_bot.h"
#include "coinche/rule_bot.h"
#include "coinche/search_bot.h"
#include "coinche/simulated_bidding.h"

namespace coinche {

namespace {

constexpr const char* kPlayNames[] = {"rule", "search", "dd"};
constexpr const char* kBiddingNames[] = {"rule", "simulation"};

// Card play from one bot, the auction from the rule bot inside it or from
// bidding by simulation.
class ChosenBot final : public Bot {
public:
    ChosenBot(std::unique_ptr<Bot> player, std::unique_ptr<SimulatedBidder> bidder)
        : player_(std::move(player)), bidder_(std::move(bidder)) {}

    // A null bidder_ means the auction is left to the card player's own bidding.
    Bid chooseBid(const SeatView& view) override {
        return bidder_ ? bidder_->chooseBid(view) : player_->chooseBid(view);
    }
    bool wantsToCoinche(const SeatView& view) override {
        return bidder_ ? bidder_->wantsToCoinche(view) : player_->wantsToCoinche(view);
    }
    Card chooseCard(const SeatView& view) override { return player_->chooseCard(view); }

private:
    std::unique_ptr<Bot> player_;
    std::unique_ptr<SimulatedBidder> bidder_;
};

} // namespace

std::optional<CardPlay> cardPlayNamed(const std::string& name) {
    // The bound repeats the length of kPlayNames, so a new entry needs both changed.
    for (int i = 0; i < 3; ++i)
        if (name == kPlayNames[i]) return CardPlay(i);
    return std::nullopt;
}

std::optional<Bidding> biddingNamed(const std::string& name) {
    for (int i = 0; i < 2; ++i)
        if (name == kBiddingNames[i]) return Bidding(i);
    return std::nullopt;
}

namespace {
constexpr const char* kLevelNames[] = {"debutant", "confirme", "expert"};
} // namespace

std::optional<BotLevel> botLevelNamed(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kLevelNames[i]) return BotLevel(i);
    return std::nullopt;
}

const char* nameOf(BotLevel level) { return kLevelNames[int(level)]; }

BotChoice choiceFor(BotLevel level) {
    switch (level) {
    case BotLevel::Beginner: return {CardPlay::Rule, Bidding::Rule};
    case BotLevel::Confirmed: return {CardPlay::Search, Bidding::Rule};
    case BotLevel::Expert: break;
    }
    // Expert leaves the switch to reach this line, which also gives a value outside the
    // enumerators a defined result.
    return {CardPlay::DoubleDummy, Bidding::Simulation};
}

// Caps each half by itself, relying on enumerators that run from weakest to strongest: DoubleDummy
// with Rule, capped by Search with Simulation, gives Search with Rule.
BotChoice capped(const BotChoice& wanted, const BotChoice& strongest) {
    return {std::min(wanted.play, strongest.play), std::min(wanted.bidding, strongest.bidding)};
}

const char* nameOf(CardPlay play) { return kPlayNames[int(play)]; }
const char* nameOf(Bidding bidding) { return kBiddingNames[int(bidding)]; }

std::unique_ptr<Bot> makeBot(const BotChoice& choice, uint64_t seed) {
    std::unique_ptr<Bot> player;
    if (choice.play == CardPlay::DoubleDummy) player = std::make_unique<DoubleDummyBot>(seed);
    else if (choice.play == CardPlay::Search) player = std::make_unique<SearchBot>(seed);
    else player = std::make_unique<RuleBot>();
    // The same bidder seed as the double-dummy bot's own simulated bidding.
    std::unique_ptr<SimulatedBidder> bidder;
    if (choice.bidding == Bidding::Simulation) bidder = std::make_unique<SimulatedBidder>(mixSeed(seed, 0xB1D));
    return std::make_unique<ChosenBot>(std::move(player), std::move(bidder));
}

} // namespace coinche
