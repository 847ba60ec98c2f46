// How far a bot's card play is from perfect: the bot takes all four seats
// on N seeded deals (the same deals for every bot), and after every card
// the exact double-dummy value of the position is computed with all hands
// known. A card that lowers its own team's double-dummy points loses that
// many points; the mean loss per deal and per team is printed with its 95 %
// interval, along with how often a bot trumped its partner's master card
// when it could have discarded (seen with all hands known: no seat still to
// play in the trick can beat it or cut it).
// Such a position is printed in full (hands as card masks, trick, contract).
// --from K starts at deal K of the seed's sequence (deals are independent),
// to replay one deal found in a longer run.
//   engine_bot_dd_loss [--deals N] [--seed S] [--from K] [--mode coinche|belote] --bot BOT
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bot_factory.h"
#include "coinche/double_dummy.h"
#include "coinche/self_play.h"

using namespace coinche;

namespace {

// Double-dummy value after each card, charged to the seat that played it.
class Judged final : public Bot {
public:
    Judged(Bot& inner, const Game& game, DoubleDummySolver& solver) : inner_(inner), game_(game), solver_(solver) {}
    Bid chooseBid(const SeatView& v) override { return inner_.chooseBid(v); }
    bool wantsToCoinche(const SeatView& v) override { return inner_.wantsToCoinche(v); }
    Card chooseCard(const SeatView& v) override {
        const Card card = inner_.chooseCard(v);
        const PlayState& state = game_.play();
        const int team = teamOf(v.seat);
        PlayState next = state;
        next.play(card);
        const int loss = solver_.solve(state).points[team] - solver_.solve(next).points[team];
        dealLoss += loss;
        ++decisions;
        costly += loss > 0;
        const Trick& trick = state.trick;
        const bool couldDiscard = state.hands[v.seat] & ~state.tables->cutters;
        if (trick.size > 0 && trick.winner == partnerOf(v.seat) && !contains(trick.ledSuit, card) && couldDiscard &&
            contains(state.tables->cutters, card) && !contains(state.tables->cutters, trick.best)) {
            // The partner held the trick and the seat cut it: could any seat
            // still to play in this trick have taken it from the partner?
            CardSet later = 0;
            bool laterCanCut = false;
            for (int k = trick.size + 1; k < kSeatCount; ++k) {
                const CardSet hand = state.hands[(trick.leader + k) & 3];
                later |= hand;
                laterCanCut |= (hand & state.tables->cutters) && !(hand & trick.ledSuit);
            }
            if (!(state.tables->above[trick.best] & later) && !laterCanCut) {
                ++trumpedMasterPartner;
                if (loss > 0) ++trumpedMasterPartnerCostly;
                std::fprintf(stderr, "partner's master trumped: seat %d, trick %d, card %d, loss %d\n", v.seat,
                             state.tricksDone + 1, int(card), loss);
                std::fprintf(stderr, "  contract %d trump %d taker %d; hands %08x %08x %08x %08x; played %08x;"
                                     " trick led by %d:", v.contract.code, int(v.contract.trump), v.contract.taker,
                             state.hands[0], state.hands[1], state.hands[2], state.hands[3], state.played,
                             trick.leader);
                for (int i = 0; i < trick.size; ++i) std::fprintf(stderr, " %d", int(trick.cards[i]));
                std::fprintf(stderr, "; legal %08x\n", v.legalCards);
            }
        }
        return card;
    }
    long dealLoss = 0, decisions = 0, costly = 0, trumpedMasterPartner = 0, trumpedMasterPartnerCostly = 0;

private:
    Bot& inner_;
    const Game& game_;
    DoubleDummySolver& solver_;
};

} // namespace

int main(int argc, char** argv) {
    long deals = 200;
    uint64_t seed = 1;
    long from = 0;
    Mode mode = Mode::Coinche;
    std::string name = "rule";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--deals") deals = std::strtol(value, nullptr, 10);
        else if (arg == "--seed") seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--from") from = std::strtol(value, nullptr, 10);
        else if (arg == "--mode") { if (!parseMode(value, mode)) deals = 0; }
        else if (arg == "--bot") name = value;
        else deals = 0;
    }
    if (deals < 2 || from < 0 || argc % 2 == 0 || !makeBot(name, seed)) {
        std::fprintf(stderr, "usage: %s [--deals N>=2] [--seed S] [--from K] [--mode coinche|belote] --bot BOT\n"
                             "  BOT: random | rule | search[:worlds] | dd|ddsim|ddprev|ddplain|ddold[:worlds[:exact]]\n", argv[0]);
        return 2;
    }
    DoubleDummySolver solver(20);
    double sum = 0, sumSquares = 0;
    long decisions = 0, costly = 0, trumped = 0, trumpedCostly = 0, played = 0;
    for (long d = from; d < from + deals; ++d) {
        const uint64_t dealSeed = mixSeed(seed, uint64_t(d));
        if (std::getenv("COINCHE_TRACE_DEALS")) std::fprintf(stderr, "deal %ld\n", d);
        Game game(mode, dealSeed, int(d % 4));
        std::unique_ptr<Bot> inner[4];
        std::unique_ptr<Judged> judged[4];
        Bot* seats[4];
        for (int s = 0; s < 4; ++s) {
            inner[s] = makeBot(name, mixSeed(seed + 1000, uint64_t(s)));
            judged[s] = std::make_unique<Judged>(*inner[s], game, solver);
            seats[s] = judged[s].get();
        }
        const SelfPlayResult result = playManche(game, seats);
        if (result == SelfPlayResult::IllegalMove) {
            std::fprintf(stderr, "illegal move in deal %ld\n", d);
            return 1;
        }
        if (result == SelfPlayResult::NoContract) continue;
        long loss = 0;
        for (int s = 0; s < 4; ++s) {
            loss += judged[s]->dealLoss;
            decisions += judged[s]->decisions;
            costly += judged[s]->costly;
            trumped += judged[s]->trumpedMasterPartner;
            trumpedCostly += judged[s]->trumpedMasterPartnerCostly;
        }
        const double perTeam = double(loss) / 2.0;
        sum += perTeam;
        sumSquares += perTeam * perTeam;
        ++played;
        if (d + 1 - from == 50 || (d + 1 - from) % 100 == 0) {  // interim figures, for runs cut short
            const double so = sum / double(played);
            const double half = 1.96 * std::sqrt((sumSquares - double(played) * so * so) / double(played - 1) /
                                                 double(played));
            std::printf("after %ld deals (%ld played): %.2f [%.2f, %.2f]\n", d + 1 - from, played, so, so - half,
                        so + half);
            std::fflush(stdout);
        }
    }
    const double mean = sum / double(played);
    const double variance = (sumSquares - double(played) * mean * mean) / double(played - 1);
    const double half = 1.96 * std::sqrt(variance / double(played));
    std::printf("%s, %s, %ld deals played (seed %llu)\n", name.c_str(), mode == Mode::Coinche ? "coinche" : "belote",
                played, (unsigned long long)seed);
    std::printf("double-dummy loss per deal and team: %.2f card points, 95%% CI [%.2f, %.2f]\n", mean, mean - half,
                mean + half);
    std::printf("decisions: %ld, costing points: %ld (%.1f%%); partner's master card trumped: %ld (%ld costing points)\n",
                decisions, costly, 100.0 * double(costly) / double(decisions), trumped, trumpedCostly);
    return 0;
}
