// Plays N seeded games bot against bot and prints the results table.
//   coinche_bots [--games N] [--seed S] [--mode coinche|belote]
//                [--team1 BOT] [--team2 BOT]      BOT: random | rule | search[:worlds] | dd|ddsim|ddprev|ddplain|ddold[:worlds[:exact]]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bot_factory.h"
#include "coinche/self_play.h"

using namespace coinche;

namespace {

// Defaults for options not given. team[0] and team[1] hold the bot names of team 1 and team 2, and
// this order is the index of all the totals in main().
struct Options {
    long games = 10;
    uint64_t seed = 1;
    Mode mode = Mode::Coinche;
    std::string team[2] = {"search", "rule"};
};

// Accepts only a whole decimal number from 1 to 10000000 and leaves out untouched otherwise. The
// seed goes through here too, so "--seed 0" is refused.
bool parseCount(const char* text, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 1 || value > 10000000) return false;
    out = value;
    return true;
}

// Apart from help, every option takes one value, so arguments are read in pairs. Help returns
// false like an error does, which makes main() print the usage and return 2.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return false;
        if (i + 1 >= argc) { std::fprintf(stderr, "missing value after %s\n", arg.c_str()); return false; }
        const char* value = argv[++i];
        long number = 0;
        // Each test both checks the name and parses the value, so a known option with a bad value
        // falls through to the error branch. For --mode the body is empty because parseMode() has
        // already stored the result.
        if (arg == "--games" && parseCount(value, number)) o.games = number;
        else if (arg == "--seed" && parseCount(value, number)) o.seed = uint64_t(number);
        else if (arg == "--mode" && parseMode(value, o.mode)) {}
        else if (arg == "--team1") o.team[0] = value;
        else if (arg == "--team2") o.team[1] = value;
        else { std::fprintf(stderr, "bad option or value: %s %s\n", arg.c_str(), value); return false; }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s [--games N] [--seed S] [--mode coinche|belote] "
                             "[--team1 BOT] [--team2 BOT]\n  BOT: random | rule | search[:worlds] | dd|ddsim|ddprev|ddplain|ddold[:worlds[:exact]]\n", argv[0]);
        return 2;
    }
    // Indexed by team as named on the command line, not by side of the table, so the swapping of
    // seats does not mix the two bots' results.
    long wins[2] = {0, 0}, manches = 0, taken[2] = {0, 0}, made[2] = {0, 0}, coinches = 0;
    long long points[2] = {0, 0};
    for (long g = 0; g < o.games; ++g) {
        // Game g uses the base seed plus g: with --seed 5, the third game can be replayed alone
        // with --seed 7 as far as its seed goes, though its seats and start differ.
        const uint64_t seed = o.seed + uint64_t(g);
        // Seats 0 and 2 are team 1; the teams swap seats every other game.
        const int swap = int(g & 1);
        std::unique_ptr<Bot> bots[4];
        for (int seat = 0; seat < 4; ++seat) {
            // The XOR maps a side of the table to a command-line team. In game 1 swap is 1, so
            // seat 0, on side 0, gets the bot of team[1]. Each seat also mixes its number into the
            // seed.
            bots[seat] = makeBot(o.team[teamOf(seat) ^ swap], mixSeed(seed, uint64_t(seat)));
            if (!bots[seat]) { std::fprintf(stderr, "unknown bot: %s\n", o.team[teamOf(seat) ^ swap].c_str()); return 2; }
        }
        // Plain pointers for playManche(); bots keeps ownership until the game's iteration ends.
        Bot* seats[4] = {bots[0].get(), bots[1].get(), bots[2].get(), bots[3].get()};
        Game game(o.mode, seed, int(g % 4));
        while (game.phase() != Phase::GameOver) {
            // The previous pass leaves the game at MancheOver, so the next manche has to be opened
            // before it can be played.
            if (game.phase() == Phase::MancheOver) game.nextManche();
            const SelfPlayResult result = playManche(game, seats);
            if (result == SelfPlayResult::IllegalMove) { std::fprintf(stderr, "illegal move, seed %llu\n", (unsigned long long)seed); return 1; }
            // Leaves this game without counting the manche. Unless the game is over, neither team
            // gets a win, so the wins may add up to less than the number of games.
            if (result == SelfPlayResult::NoContract) break;
            ++manches;
            const Contract c = game.contract();
            // Undoes the seat swap with the same XOR: in an odd game, a taker on side 0 counts for
            // team[1].
            const int takerSide = c.takerTeam() ^ swap;
            ++taken[takerSide];
            // Adds 1 for a contract made and 0 for a failed one.
            made[takerSide] += game.lastManche().contractMade;
            coinches += c.coincher >= 0;
            for (int team = 0; team < 2; ++team) points[team ^ swap] += game.lastManche().score[team];
        }
        if (game.phase() == Phase::GameOver) ++wins[game.winningTeam() ^ swap];
    }
    std::printf("%ld %s games, seed %llu, %ld manches, %ld coinched\n", o.games,
                o.mode == Mode::Coinche ? "coinche" : "belote", (unsigned long long)o.seed, manches, coinches);
    std::printf("%-8s %-14s %6s %8s %12s %10s %10s\n", "team", "bot", "wins", "win %", "pts/manche", "contracts", "made %");
    // Points are averaged over all manches, not just those the team took: 8100 points in 100
    // manches print as 81.0. The divisions by manches and by contracts taken are guarded, since
    // either may be zero.
    for (int t = 0; t < 2; ++t)
        std::printf("%-8d %-14s %6ld %7.1f%% %12.1f %10ld %9.1f%%\n", t + 1, o.team[t].c_str(), wins[t],
                    100.0 * wins[t] / double(o.games), manches ? double(points[t]) / double(manches) : 0.0,
                    taken[t], taken[t] ? 100.0 * made[t] / double(taken[t]) : 0.0);
    return 0;
}
