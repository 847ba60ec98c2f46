/*
 * Computes the points each team takes when all four hands are known and both teams play perfectly.
 * An alpha-beta search works on the points still to be won, team 0's minus team 1's, so team 0
 * maximises and team 1 minimises; outcomeOf then adds the points already taken. Bounds are stored
 * at trick boundaries, which lets the repeated narrow searches of searchValue build on one
 * another. positionOf must run before a search, because it selects the trump tables that the
 * search reads.
 */
#include "coinche/double_dummy.h"

#include <algorithm>

namespace coinche {

namespace {

constexpr int kInfinity = 1000;
constexpr Card kNoCard = 0xFF;
// A capot turns the winners' 162 into 250: 88 more than the cards give.
constexpr int kCapotBonus = 250 - 162;
// Set in each stored meta, so that a meta of 0 can mark an empty slot even though leader 0, no
// trick won and trump 0 would otherwise also give 0.
constexpr uint8_t kEntryUsed = 0x80;

uint64_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

} // namespace

// One search node, copied for each move so that nothing has to be undone. Cards in inTrick have
// left the hands but still count as alive, because they separate the ranks around them until the
// trick ends.
struct DoubleDummySolver::Position {
    CardSet hands[kSeatCount];
    CardSet inTrick;  // cards of the trick in progress
    Trick trick;
    uint8_t toPlay;
    uint8_t tricksLeft;
    uint8_t wonMask;  // bit t: team t has won a trick already

    CardSet alive() const { return hands[0] | hands[1] | hands[2] | hands[3] | inTrick; }
    Trump trump;

    // Leader, contract and trick history as far as the remaining tricks care.
    uint8_t meta() const { return uint8_t(kEntryUsed | trick.leader | wonMask << 2 | trump << 4); }
};

// The power-of-two size lets a mask replace a modulo. With tableBits of 0 or less the table stays
// empty, and probe and store return early, so the search still works, only without reuse.
DoubleDummySolver::DoubleDummySolver(int tableBits) {
    if (tableBits > 0) {
        table_.resize(size_t(1) << tableBits);
        mask_ = (uint64_t(1) << tableBits) - 1;
    }
    clearTable();
}

// Each thread gets its own solver, so the table needs no lock. Entries stay valid from one call to
// the next because their key holds the hands, leader, trump and teams that have won a trick.
DoubleDummySolver& threadSolver() {
    static thread_local DoubleDummySolver solver;
    return solver;
}

void DoubleDummySolver::clearTable() {
    for (Entry& e : table_) e = Entry{};
    nodes_ = 0;
}

// Masking with 7 drops the 16 added to a cutting trump and leaves the order inside the suit. The
// valet of trump has power 7 + 16 = 23, and 23 & 7 = 7 puts it in the last, strongest slot.
void DoubleDummySolver::useTrump(Trump trump) {
    trump_ = trump;
    tables_ = &tablesFor(trump);
    for (int c = 0; c < kCardCount; ++c)
        weakestFirst_[suitOf(Card(c))][tables_->power[c] & 7] = Card(c);
}

DoubleDummySolver::Entry* DoubleDummySolver::probe(const Position& p) {
    if (table_.empty()) return nullptr;
    const uint8_t meta = p.meta();
    const uint64_t h = mix((uint64_t(p.hands[0]) << 32 | p.hands[1]) ^
                           mix((uint64_t(p.hands[2]) << 32 | p.hands[3]) ^ meta));
    // Clearing the low bit selects an even index, so a bucket is two neighbouring slots. The full
    // hands and meta are compared afterwards, so a hash collision cannot return another position's
    // bounds.
    Entry* bucket = &table_[h & mask_ & ~uint64_t(1)];
    for (int i = 0; i < 2; ++i) {
        Entry& e = bucket[i];
        if (e.meta == meta && e.hands[0] == p.hands[0] && e.hands[1] == p.hands[1] &&
            e.hands[2] == p.hands[2] && e.hands[3] == p.hands[3])
            return &e;
    }
    return nullptr;
}

void DoubleDummySolver::store(const Position& p, int lower, int upper, Card best) {
    if (table_.empty()) return;
    Entry* existing = probe(p);
    if (existing) {
        // Both old and new bounds hold for the same position, so keeping the tighter of each can
        // only narrow the interval.
        existing->lower = int16_t(std::max<int>(existing->lower, lower));
        existing->upper = int16_t(std::min<int>(existing->upper, upper));
        existing->best = best;
        return;
    }
    const uint8_t meta = p.meta();
    const uint64_t h = mix((uint64_t(p.hands[0]) << 32 | p.hands[1]) ^
                           mix((uint64_t(p.hands[2]) << 32 | p.hands[3]) ^ meta));
    Entry* bucket = &table_[h & mask_ & ~uint64_t(1)];
    // First slot keeps the entry with most tricks left (the costliest to
    // recompute), second slot takes whatever comes.
    const int cards = countOf(p.hands[0]);
    // Positions are stored at the start of a trick, when hands are equal in size, so the count of
    // hand 0 is the number of tricks left. A five-card position replaces a five-card or smaller
    // one here, while a four-card position goes to the second slot.
    Entry& deep = bucket[0];
    Entry& slot = deep.meta == 0 || cards >= countOf(deep.hands[0]) ? deep : bucket[1];
    slot.hands[0] = p.hands[0];
    slot.hands[1] = p.hands[1];
    slot.hands[2] = p.hands[2];
    slot.hands[3] = p.hands[3];
    slot.lower = int16_t(lower);
    slot.upper = int16_t(upper);
    slot.meta = meta;
    slot.best = best;
}

// A guess at how promising a card is, higher being tried first. It affects only how soon cutoffs
// come, never the value found, so its weights can be tuned freely.
int DoubleDummySolver::orderScore(const Position& p, Card card, CardSet alive) const {
    const ModeTables& t = *tables_;
    const int seat = p.toPlay;
    const int points = t.points[card];
    const int power = t.power[card] & 7;
    const CardSet mine = p.hands[seat];
    const int next = nextSeat(seat);
    const CardSet opponents = p.hands[next] | p.hands[(seat + 3) & 3];
    const Trick& trick = p.trick;
    if (trick.size == 0) {
        // A card is master when no stronger card of its suit is alive outside this hand; the
        // player's own higher cards do not count against it.
        const bool master = !(t.above[card] & alive & ~mine);
        const CardSet suit = suitMask(suitOf(card));
        const bool cutRisk = !contains(t.cutters, card) && (opponents & t.cutters) &&
                             (!(p.hands[next] & suit) || !(p.hands[(seat + 3) & 3] & suit));
        if (master && !cutRisk) return 200 + points + (contains(t.cutters, card) ? 30 : 0);
        return -2 * points - power;
    }
    const bool last = trick.size == kSeatCount - 1;
    // Only the next seat can still play against us once we hold the trick.
    auto nextCanBeat = [&](Card best) {
        if (last || trick.size == kSeatCount - 2) return false;
        const CardSet theirs = p.hands[next];
        if (t.above[best] & theirs) return true;
        return !(theirs & trick.ledSuit) && !contains(t.cutters, best) && (theirs & t.cutters);
    };
    if (trick.winner == partnerOf(seat)) {
        if (!nextCanBeat(trick.best)) return 100 + points - (contains(t.cutters, card) ? 40 : 0);
        return -2 * points - power;
    }
    if (trick.strength(card, t) > trick.bestStrength) {
        if (!nextCanBeat(card)) return 150 + points;
        return 60 - points - power;
    }
    return -2 * points - power - (contains(t.cutters, card) ? 20 : 0);
}

int DoubleDummySolver::generateMoves(const Position& p, Card moves[kTrickCount], Card tableMove) const {
    const ModeTables& t = *tables_;
    const CardSet legal = legalCards(p.hands[p.toPlay], p.trick, p.toPlay, t);
    const CardSet alive = p.alive();
    int scores[kTrickCount];
    int n = 0;
    for (int s = 0; s < kSuitCount; ++s) {
        if (!(legal & suitMask(Suit(s)))) continue;
        Card previous = kNoCard;  // next weaker card still in play
        for (int k = 0; k < kRankCount; ++k) {
            const Card card = weakestFirst_[s][k];
            if (!contains(alive, card)) continue;
            // Neighbouring cards among those still alive, both playable and worth the same, lead
            // to the same result, so only the weakest is tried. With 7, 8 and 9 of a plain suit in
            // hand, one move covers all three; if another seat holds the 8, the 7 and 9 stay
            // separate moves.
            const bool sameAsPrevious = previous != kNoCard && contains(legal, previous) &&
                                        t.points[previous] == t.points[card];
            if (contains(legal, card) && !sameAsPrevious) {
                // The table's best move outranks any heuristic score, as it is the likeliest to
                // cut off at once.
                const int score = card == tableMove ? 1 << 30 : orderScore(p, card, alive);
                int i = n++;
                for (; i > 0 && scores[i - 1] < score; --i) {
                    moves[i] = moves[i - 1];
                    scores[i] = scores[i - 1];
                }
                moves[i] = card;
                scores[i] = score;
            }
            previous = card;
        }
    }
    return n;
}

// One card each: no choice left.
int DoubleDummySolver::lastTrick(const Position& p) const {
    Trick trick = p.trick;
    int seat = p.toPlay;
    for (int i = 0; i < kSeatCount; ++i, seat = nextSeat(seat)) trick.add(lowestCard(p.hands[seat]), seat, *tables_);
    const int team = teamOf(trick.winner);
    int gain = trick.points + kDixDeDer;
    // True only if the other team has no trick, neither earlier nor now.
    if ((p.wonMask | 1 << team) == 1 << team) gain += kCapotBonus;
    return team == 0 ? gain : -gain;
}

// Returns the future difference for p, exact if it falls strictly between alpha and beta and
// otherwise a bound on that side, possibly beyond the window (fail-soft). Points already won are
// left out, so positions reached with different scores can share an entry.
int DoubleDummySolver::search(const Position& p, int alpha, int beta) {
    ++nodes_;
    Card tableMove = kNoCard;
    int floor = -kInfinity, ceiling = kInfinity;
    const bool boundary = p.trick.size == 0;
    if (boundary) {
        if (p.tricksLeft == 0) return 0;
        if (p.tricksLeft == 1) return lastTrick(p);
        const int remaining = pointsOf(p.alive(), *tables_) + kDixDeDer;
        // Team 0 can at best win every remaining point, plus the capot bonus while team 1 has no
        // trick; the floor mirrors this. These limits alone can settle a node before any move is
        // tried.
        ceiling = remaining + ((p.wonMask & 2) ? 0 : kCapotBonus);
        floor = -remaining - ((p.wonMask & 1) ? 0 : kCapotBonus);
        if (const Entry* e = probe(p)) {
            floor = std::max<int>(floor, e->lower);
            ceiling = std::min<int>(ceiling, e->upper);
            tableMove = e->best;
        }
        if (floor >= beta || floor == ceiling) return floor;
        if (ceiling <= alpha) return ceiling;
        alpha = std::max(alpha, floor);
        beta = std::min(beta, ceiling);
    }
    // The loop moves alpha and beta, so the window is saved after narrowing to tell afterwards
    // whether best is exact or a bound.
    const int windowLow = alpha, windowHigh = beta;

    Card moves[kTrickCount];
    const int count = generateMoves(p, moves, tableMove);
    const bool maximizing = teamOf(p.toPlay) == 0;
    int best = maximizing ? -kInfinity : kInfinity;
    Card bestCard = moves[0];
    const ModeTables& t = *tables_;
    for (int i = 0; i < count; ++i) {
        Position child = p;
        const Card card = moves[i];
        child.hands[child.toPlay] &= ~bitOf(card);
        child.inTrick |= bitOf(card);
        child.trick.add(card, child.toPlay, t);
        int gain = 0;
        if (child.trick.size < kSeatCount) {
            child.toPlay = uint8_t(nextSeat(child.toPlay));
        } else {
            const int winner = child.trick.winner;
            const int team = teamOf(winner);
            gain = child.trick.points;
            --child.tricksLeft;
            child.wonMask = uint8_t(child.wonMask | 1 << team);
            // Reached only when the search began inside the last trick; a last trick that starts
            // at a boundary goes through lastTrick.
            if (child.tricksLeft == 0) {
                gain += kDixDeDer;
                if (child.wonMask == 1 << team) gain += kCapotBonus;
            }
            if (team == 1) gain = -gain;
            child.toPlay = uint8_t(winner);
            child.inTrick = 0;
            child.trick.start(winner);
        }
        // The child's value excludes this trick's gain, so the window is shifted by the same
        // amount before the gain is added back.
        const int value = gain + search(child, alpha - gain, beta - gain);
        if (maximizing ? value > best : value < best) {
            best = value;
            bestCard = card;
        }
        if (maximizing) alpha = std::max(alpha, best);
        else beta = std::min(beta, best);
        if (alpha >= beta) break;
    }
    if (boundary) {
        // A best strictly inside the window is exact and fills both bounds. At or above the window
        // it is only a lower bound, at or below only an upper one, and the open side keeps the
        // limit known on entry.
        const int lower = best >= windowHigh ? best : best > windowLow ? best : floor;
        const int upper = best <= windowLow ? best : best < windowHigh ? best : ceiling;
        store(p, std::max(lower, floor), std::min(upper, ceiling), bestCard);
    }
    return best;
}

DoubleDummySolver::Position DoubleDummySolver::positionOf(const PlayState& state) {
    // Sets the solver's tables as well as building the position; without it moves would be ordered
    // and scored for the previous trump.
    useTrump(state.trump);
    Position p;
    for (int s = 0; s < kSeatCount; ++s) p.hands[s] = state.hands[s];
    p.trick = state.trick;
    p.inTrick = 0;
    for (int i = 0; i < state.trick.size; ++i) p.inTrick |= bitOf(state.trick.cards[i]);
    p.toPlay = state.toPlay;
    p.trump = state.trump;
    p.tricksLeft = uint8_t(kTrickCount - state.tricksDone);
    p.wonMask = uint8_t((state.tricksOfTeam(0) > 0 ? 1 : 0) | (state.tricksOfTeam(1) > 0 ? 2 : 0));
    return p;
}

DoubleDummyOutcome DoubleDummySolver::outcomeOf(const PlayState& state, int future) const {
    DoubleDummyOutcome out;
    if (state.finished()) {
        // Nothing left to search: the count is the state's, with the capot.
        for (int team = 0; team < 2; ++team) {
            const int other = 1 - team;
            out.points[team] = state.tricksOfTeam(team) == kTrickCount ? 250
                             : state.tricksOfTeam(other) == kTrickCount ? 0
                                                                        : state.points[team];
        }
        return out;
    }
    const int difference = state.points[0] - state.points[1] + future;
    // Without a capot the teams share 162, so the difference cannot pass 162 either way; 250
    // therefore identifies a capot.
    if (difference == 250 || difference == -250) {
        out.points[0] = difference > 0 ? 250 : 0;
        out.points[1] = 250 - out.points[0];
        return out;
    }
    // Solves sum 162 and the given difference: a difference of 20 gives (20 + 162) / 2 = 91
    // against 71.
    out.points[0] = (difference + 162) / 2;
    out.points[1] = 162 - out.points[0];
    return out;
}

// Null-window tests halving the interval the value lies in: each test is far
// cheaper than one wide search, and the table carries the bounds between
// them. (Stepping from a guess, MTD(f)-style, crawls here: the values span
// hundreds of points and fail-soft bounds move by a point or two.) Final
// differences are even (the 162 or the capot's 250 shared between the
// teams), so only values of the right parity are tested.
int DoubleDummySolver::searchValue(const Position& p, int lower, int upper) {
    const int parity = lower & 1;
    auto down = [parity](int v) { return (v & 1) == parity ? v : v - 1; };
    auto up = [parity](int v) { return (v & 1) == parity ? v : v + 1; };
    while (lower < upper) {
        // The step is even, which keeps beta at the right parity. From -250 to 250 the first beta
        // is -250 + 2 * 125 = 0; if the search then returns -13, upper drops to -14.
        const int beta = lower + 2 * ((upper - lower + 2) / 4);  // lower < beta <= upper
        const int value = search(p, beta - 1, beta);
        if (value < beta) upper = down(value);
        else lower = up(value);
    }
    return lower;
}

DoubleDummyOutcome DoubleDummySolver::solve(const PlayState& state) {
    if (state.finished()) return outcomeOf(state, 0);
    const Position p = positionOf(state);
    const int remaining = 162 - state.points[0] - state.points[1];
    // Both limits differ by an even amount, as searchValue requires, since it takes the parity of
    // the result from lower.
    const int lower = -remaining - ((p.wonMask & 1) ? 0 : kCapotBonus);
    const int upper = remaining + ((p.wonMask & 2) ? 0 : kCapotBonus);
    return outcomeOf(state, searchValue(p, lower, upper));
}

// Fills outcomes for the legal cards only and leaves the other entries untouched; the returned set
// tells which ones to read.
CardSet DoubleDummySolver::solveEachCard(const PlayState& state, DoubleDummyOutcome outcomes[kCardCount]) {
    const CardSet legal = state.legal();
    // Needed before the loop, which reads weakestFirst_ ahead of the first call to solve.
    useTrump(state.trump);
    CardSet alive = state.hands[0] | state.hands[1] | state.hands[2] | state.hands[3];
    for (int i = 0; i < state.trick.size; ++i) alive |= bitOf(state.trick.cards[i]);
    for (int s = 0; s < kSuitCount; ++s) {
        Card previous = kNoCard;
        for (int k = 0; k < kRankCount; ++k) {
            const Card card = weakestFirst_[s][k];
            if (!contains(alive, card)) continue;
            if (contains(legal, card)) {
                if (previous != kNoCard && contains(legal, previous) &&
                    tables_->points[previous] == tables_->points[card]) {
                    // Cards are visited from weakest to strongest, so the previous legal card
                    // already has its outcome.
                    outcomes[card] = outcomes[previous];  // equivalent card
                } else {
                    PlayState next = state;
                    next.play(card);
                    outcomes[card] = solve(next);
                }
            }
            previous = card;
        }
    }
    return legal;
}

} // namespace coinche
