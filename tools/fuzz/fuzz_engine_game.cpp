// The rules engine's Game facade fed with move sequences. The input is a
// mode, a deal seed and a target score, then moves: mostly a legal move
// picked by index, sometimes a raw bid or card from any seat, which the
// engine must refuse exactly when it is not among the seat's legal moves.
// After every step the hands, the scores and the phase must stay coherent;
// a broken invariant aborts, which libFuzzer reports as a crash.
#include "coinche/game.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace coinche;

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

[[noreturn]] void broken(const char* what, const Game& game)
{
    std::fprintf(stderr, "engine invariant broken: %s (phase %d, manche %d, seat %d)\n", what,
                 int(game.phase()), game.mancheNumber(), game.currentSeat());
    std::abort();
}

bool offers(const BidList& bids, int code, int suit)
{
    return std::any_of(bids.begin(), bids.end(), [&](const Bid& b) { return b.code == code && b.suit == suit; });
}

void checkState(const Game& game, const int (&totalsBefore)[2])
{
    CardSet seen = 0;
    for (int seat = 0; seat < 4; ++seat) {
        const CardSet hand = game.hand(seat);
        if (hand & seen) broken("a card in two hands", game);
        seen |= hand;
        if (game.phase() == Phase::Playing && (game.legalCards(seat) & ~hand))
            broken("a legal card outside the hand", game);
    }
    if (game.phase() == Phase::Playing && (seen & game.play().played))
        broken("a played card still in a hand", game);
    for (int team = 0; team < 2; ++team)
        if (game.total(team) < totalsBefore[team]) broken("a total went down", game);
    switch (game.phase()) {
    case Phase::Bidding: {
        const int seat = game.currentSeat();
        if (seat >= 0 && game.legalBids(seat).empty()) broken("the seat to bid has no legal bid", game);
        bool anyone = false;
        for (int s = 0; s < 4; ++s) anyone = anyone || !game.legalBids(s).empty();
        if (!anyone) broken("an auction nobody can act in", game);
        break;
    }
    case Phase::Playing: {
        const int seat = game.currentSeat();
        if (seat < 0 || seat > 3) broken("no seat to play", game);
        if (game.legalCards(seat) == 0) broken("the seat to play has no legal card", game);
        break;
    }
    case Phase::MancheOver:
    case Phase::GameOver:
        if (game.currentSeat() != -1) broken("a seat to act after the manche", game);
        if (game.phase() == Phase::GameOver && game.winningTeam() != 0 && game.winningTeam() != 1)
            broken("a finished game without a winner", game);
        break;
    }
}

// A seat that may act now: the one whose turn it is, or any seat with a bid
// on offer (a coinche à la volée, a surcoinche in its window).
int actingSeat(const Game& game, int hint)
{
    const int current = game.currentSeat();
    if (game.phase() != Phase::Bidding) return current;
    for (int i = 0; i < 4; ++i) {
        const int seat = (hint + i) & 3;
        if (!game.legalBids(seat).empty()) return seat;
    }
    return current;
}

// Applies the legal move number `pick` for a seat that may act.
void playLegal(Game& game, uint8_t pick, uint8_t seatHint)
{
    if (game.phase() == Phase::MancheOver) {
        if (game.nextManche() != Error::None) broken("nextManche refused after a manche", game);
        return;
    }
    const int seat = actingSeat(game, seatHint);
    if (seat < 0) return;
    if (game.phase() == Phase::Bidding) {
        const BidList bids = game.legalBids(seat);
        if (bids.empty()) {
            if (game.surcoincheWindowOpen()) game.closeSurcoincheWindow();
            return;
        }
        const Bid bid = bids[pick % bids.size()];
        if (game.applyBid(seat, bid.code, bid.suit) != Error::None) broken("a legal bid refused", game);
        return;
    }
    CardSet legal = game.legalCards(seat);
    const Card card = nthCard(legal, pick % countOf(legal));
    if (game.playCard(seat, card) != Error::None) broken("a legal card refused", game);
}

void tryRawBid(Game& game, uint8_t a, uint8_t b)
{
    const int seat = b & 3, code = a & 31, suit = (b >> 2) % 10;
    // A pass, a coinche or a surcoinche carries no suit: whatever suit the
    // request names is ignored, as the offer lists them with suit 0.
    const bool suitless = code == bidcode::None || code == bidcode::Coinche || code == bidcode::Surcoinche ||
                          code == bidcode::Passe;
    // The belote auction takes the coinche pass as its own pass.
    const int offered = game.mode() == Mode::Belote && code == bidcode::Passe ? int(bidcode::None) : code;
    const bool legal = offers(game.legalBids(seat), offered, suitless ? 0 : suit);
    const Phase before = game.phase();
    const Error error = game.applyBid(seat, code, suit);
    if (legal && error != Error::None) broken("an offered bid refused", game);
    if (!legal && error == Error::None) {
        std::fprintf(stderr, "seat %d, bid %d, suit %d\n", seat, code, suit);
        broken("a bid not on offer accepted", game);
    }
    if (error != Error::None && game.phase() != before) broken("a refused bid changed the phase", game);
}

void tryRawCard(Game& game, uint8_t a, uint8_t b)
{
    const int seat = b & 3, rank = a % 16, suit = (b >> 2) % 10;
    const auto card = cardFromWire(rank, suit);
    const bool legal = card && contains(game.legalCards(seat), *card);
    const CardSet handBefore = game.hand(seat);
    const Error error = game.playCard(seat, rank, suit);
    if (legal && error != Error::None) broken("a legal card refused", game);
    if (!legal && error == Error::None) broken("an illegal card accepted", game);
    if (error != Error::None && game.hand(seat) != handBefore) broken("a refused card left the hand", game);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size};
    const uint8_t header = in.next();
    uint64_t seed = 0;
    for (int i = 0; i < 8; ++i) seed = seed << 8 | in.next();
    const Mode mode = header & 1 ? Mode::Belote : Mode::Coinche;
    Game game(mode, seed, (header >> 1) & 3);
    // A short target, so that most inputs reach the game's end; 255 keeps
    // the mode's own.
    const int target = in.next();
    if (target != 255) game.setTargetScore(8 + (target % 32) * 16);

    int totals[2] = {0, 0};
    checkState(game, totals);
    constexpr int kMaxSteps = 4000;
    for (int step = 0; step < kMaxSteps && game.phase() != Phase::GameOver; ++step) {
        // Past the input's end, the game is played out with legal moves.
        const uint8_t op = in.empty() ? 0 : in.next();
        const uint8_t a = in.empty() ? uint8_t(step) : in.next();
        const uint8_t b = in.empty() ? uint8_t(step >> 2) : in.next();
        switch (op % 10) {
        case 7: tryRawBid(game, a, b); break;
        case 8: tryRawCard(game, a, b); break;
        case 9:
            if (game.surcoincheWindowOpen()) game.closeSurcoincheWindow();
            else if (game.phase() != Phase::MancheOver && game.nextManche() == Error::None)
                broken("nextManche accepted during a manche", game);
            break;
        default: playLegal(game, a, b); break;
        }
        checkState(game, totals);
        totals[0] = game.total(0);
        totals[1] = game.total(1);
    }
    return 0;
}
