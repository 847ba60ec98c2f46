/*
 * Judges played cards by solving the rest of the manche with perfect play, and words the cost of a
 * mistake in French. Each card is valued twice: once with the real hands, and once as an average
 * over deals the seat could have believed in. When the exact loss reaches the threshold, the
 * perfect continuations after the played and the best card are compared to find a reason.
 * coachGame replays a logged game through the normal rules and asks for advice just before each
 * card is played, while the position still is the one the player faced.
 */
#include "coinche/coach.h"

#include "coinche/double_dummy.h"
#include "coinche/worlds.h"

#include <cmath>

namespace coinche {

namespace {

// What the seat's team makes from here on, given the final outcome.
int valueFrom(const DoubleDummyOutcome& outcome, int team, int pointsSoFar) {
    // Points already made are the same for each candidate card, so removing them leaves what is
    // still to be won: an outcome of 95 with 40 made so far is worth 55.
    return outcome.points[team] - pointsSoFar;
}

// Among the cards with the highest value, the one played if it is one of
// them (nothing was lost), else the one worth fewest points (no high card
// is named best on a tie).
template <typename Value>
Card bestOf(CardSet legal, const Value value[kCardCount], Card played, const ModeTables& t) {
    // Starting from the played card lets it keep any tie, since the tie rule is skipped while it
    // is best. Once a strictly better card has replaced it, equal values go to the cheaper one: of
    // two cards valued 60 and worth 11 and 0 points, the second is returned.
    Card best = played;
    for (CardSet s = legal; s;) {
        const Card card = popLowest(s);
        if (value[card] > value[best] ||
            (value[card] == value[best] && best != played && t.points[card] < t.points[best]))
            best = card;
    }
    return best;
}

// The perfect-play continuation after `card`: the winner of each trick
// from the current one on.
struct Line {
    // Indexed by trick number in the manche; entries before the current trick stay zero and mean
    // nothing.
    int winners[kTrickCount];
    // Seat whose card won each trick, and that card.
    Card winningCards[kTrickCount];
    // For each card, the team that took the trick it fell in.
    int8_t takenBy[kCardCount];
};

// Plays `card`, then lets the solver choose for whichever seat is to play until the manche ends.
// The state is taken by value, so the caller's position is left as it was.
Line perfectLine(PlayState state, Card card, DoubleDummySolver& solver) {
    Line line{};
    // Minus one marks cards that fell in tricks finished before this position.
    for (auto& t : line.takenBy) t = -1;
    Card trickCards[kSeatCount];
    int inTrick = state.trick.size;
    // Cards already on the table count too: they go to whoever wins the current trick.
    for (int i = 0; i < inTrick; ++i) trickCards[i] = state.trick.cards[i];
    auto playOne = [&](Card c) {
        // The trick number and the trick itself are read before state.play, which moves both on
        // when the card completes the trick.
        const int done = state.tricksDone;
        trickCards[inTrick++] = c;
        const Trick before = state.trick;
        if (!state.play(c)) return;
        const int winner = state.lastTrickWinner;
        line.winners[done] = winner;
        for (int i = 0; i < kSeatCount; ++i) line.takenBy[trickCards[i]] = int8_t(teamOf(winner));
        // The card that took it (the seat given to add() does not matter here).
        Trick closing = before;
        closing.add(c, winner, *state.tables);
        line.winningCards[done] = closing.best;
        inTrick = 0;
    };
    playOne(card);
    while (!state.finished()) {
        DoubleDummyOutcome outcomes[kCardCount];
        const CardSet legal = solver.solveEachCard(state, outcomes);
        const int team = teamOf(state.toPlay);
        // Starting from the lowest card with a strict comparison keeps the lowest on a tie, so
        // both lines settle equal choices the same way.
        Card chosen = lowestCard(legal);
        for (CardSet s = legal; s;) {
            const Card c = popLowest(s);
            if (outcomes[c].points[team] > outcomes[chosen].points[team]) chosen = c;
        }
        playOne(chosen);
    }
    return line;
}

std::string whoseCard(int owner, int seat) {
    if (owner == seat) return "";
    if (owner == partnerOf(seat)) return " de votre partenaire";
    return " adverse";
}

// Trick numbers count from zero, so index 3 reads "le 4e pli". The test for the next trick comes
// first, so a last trick that follows directly is called "le pli suivant".
std::string trickName(int trick, int current) {
    if (trick == current) return "ce pli";
    if (trick == current + 1) return "le pli suivant";
    if (trick == kTrickCount - 1) return "le dernier pli";
    return "le " + std::to_string(trick + 1) + "e pli";
}

// Why `played` cost what it did, from the position and the two perfect lines.
std::string reasonFor(const PlayState& full, int seat, Card played, Card best, DoubleDummySolver& solver) {
    const ModeTables& t = *full.tables;
    const Trump trump = full.trump;
    const int team = teamOf(seat);
    const int current = full.tricksDone;
    const Trick& trick = full.trick;
    // The size test is needed because Trick::start leaves ledSuit unchanged, so an empty trick may
    // still carry the mask of an earlier one.
    const bool couldNotFollow = trick.size > 0 && !(full.hands[seat] & trick.ledSuit);
    const bool bestCuts = couldNotFollow && contains(t.cutters, best);
    const bool playedCuts = couldNotFollow && contains(t.cutters, played);
    const std::string bestName = frenchCardName(best, trump);
    const std::string playedName = frenchCardName(played, trump);

    const Line withPlayed = perfectLine(full, played, solver);
    const Line withBest = perfectLine(full, best, solver);
    const bool wonWithPlayed = teamOf(withPlayed.winners[current]) == team;
    const bool wonWithBest = teamOf(withBest.winners[current]) == team;

    // The cases run in order and the first that fits gives the sentence, so the later ones may
    // rely on the earlier ones having failed.
    if (bestCuts && !playedCuts && wonWithBest) return "il fallait couper avec " + bestName;
    if (!wonWithPlayed && wonWithBest && trick.size == 0) return "il fallait jouer " + bestName + ", qui faisait le pli";
    if (!wonWithPlayed && wonWithBest) return "avec " + bestName + ", ce pli revenait à votre équipe";
    // Here the trick is lost on both lines, so what differs is the points handed over, for
    // instance a ten thrown where a worthless card would do.
    if (!wonWithPlayed && t.points[played] >= 10 && t.points[best] < t.points[played])
        return playedName + " tombait dans un pli adverse ; il fallait jouer " + bestName;
    // The winner must be another seat, hence the partner: adding points to a trick makes no sense
    // when the best card itself takes it.
    if (wonWithPlayed && wonWithBest && t.points[best] > t.points[played] && trick.size > 0 &&
        withBest.winners[current] != seat)
        return "votre équipe prenait ce pli : il fallait le charger avec " + bestName;
    // A later trick: the first one that changes hands between the two lines.
    for (int k = current + 1; k < kTrickCount; ++k) {
        const bool oursPlayed = teamOf(withPlayed.winners[k]) == team;
        const bool oursBest = teamOf(withBest.winners[k]) == team;
        if (oursPlayed == oursBest) continue;
        if (!oursPlayed) {
            // A card of ours that the best line keeps but this one loses.
            for (int c = 0; c < kCardCount; ++c) {
                // Hands are those at the decision, so a card played earlier has no owner and is
                // passed over.
                const int owner = [&] {
                    for (int s = 0; s < kSeatCount; ++s)
                        if (contains(full.hands[s], Card(c))) return s;
                    return -1;
                }();
                if (owner < 0 || teamOf(owner) != team || Card(c) == played || Card(c) == best) continue;
                if (withPlayed.takenBy[c] == 1 - team && withBest.takenBy[c] == team && t.points[c] >= 10) {
                    // Which trick it fell in on the played line.
                    return frenchCardName(Card(c), trump) + whoseCard(owner, seat) + " tombait dans " +
                           trickName(k, current) + " ; il fallait jouer " + bestName;
                }
            }
            // With no valuable card to name, the explanation falls back on the card that won this
            // trick for the opponents.
            const Card winner = withPlayed.winningCards[k];
            return frenchCardName(winner, trump) + " adverse prenait ensuite " + trickName(k, current) +
                   " ; il fallait jouer " + bestName;
        }
        // Only the first trick that changes hands is explained. If the played line wins it and the
        // best line does not, the general sentence below is used.
        break;
    }
    return "il fallait jouer " + bestName;
}

} // namespace

// Names a card with its article. In a suit contract the trump king is "le roi d'atout" and another
// king is, say, "le roi de pique"; without a trump suit the suit is named each time.
std::string frenchCardName(Card card, Trump trump) {
    static const char* const ranks[kRankCount] = {"sept", "huit", "neuf", "dix", "valet", "dame", "roi", "as"};
    static const char* const suits[kSuitCount] = {"cœur", "trèfle", "carreau", "pique"};
    const Rank rank = rankOf(card);
    const std::string article = rank == Ace ? "l'" : rank == Queen ? "la " : "le ";
    const bool atout = isSuitTrump(trump) && suitOf(card) == Suit(trump);
    return article + ranks[rank] + (atout ? " d'atout" : std::string(" de ") + suits[suitOf(card)]);
}

// Compares `played` with the alternatives for the seat to play in `full`. The card must be legal
// there, because its value is read straight from the tables that the solver fills for legal cards.
CardAdvice adviseCard(const PlayState& full, const SeatView& view, Card played, const CoachSettings& settings) {
    CardAdvice advice;
    const int seat = full.toPlay;
    const int team = teamOf(seat);
    const int soFar = full.points[team];
    advice.seat = seat;
    advice.trick = full.tricksDone;
    advice.index = full.trick.size;
    advice.played = played;
    const ModeTables& t = *full.tables;
    DoubleDummySolver& solver = threadSolver();

    DoubleDummyOutcome outcomes[kCardCount];
    const CardSet legal = solver.solveEachCard(full, outcomes);
    int exact[kCardCount] = {};
    for (CardSet s = legal; s;) {
        const Card c = popLowest(s);
        exact[c] = valueFrom(outcomes[c], team, soFar);
    }
    advice.best = bestOf(legal, exact, played, t);
    advice.playedValue = exact[played];
    advice.bestValue = exact[advice.best];

    // The estimate: the same from worlds the seat could believe in.
    double mean[kCardCount] = {};
    const int worlds = std::max(1, settings.worlds);
    if (countOf(legal) <= 1) {
        mean[played] = advice.playedValue;  // nothing to choose: no world needed
    } else {
        // The fixed seed makes the same position yield the same worlds, and so the same advice.
        WorldSampler sampler(view, settings.seed, true);
        for (int w = 0; w < worlds; ++w) {
            CardSet hands[kSeatCount];
            sampler.next(hands);
            DoubleDummyOutcome seen[kCardCount];
            solver.solveEachCard(sampler.stateOf(hands), seen);
            // The seat's own hand and the trick are the same in each world, so the legal set of
            // the real position serves for them all.
            for (CardSet s = legal; s;) {
                const Card c = popLowest(s);
                mean[c] += valueFrom(seen[c], team, soFar);
            }
        }
        for (CardSet s = legal; s;) {
            const Card c = popLowest(s);
            // Rounding to a tenth comes before the comparison, so tiny differences become ties,
            // which bestOf settles for the played card. A sum of 1000 over 30 worlds becomes 33.3.
            mean[c] = std::round(mean[c] / worlds * 10.0) / 10.0;
        }
    }
    advice.estimateBest = bestOf(legal, mean, played, t);
    advice.estimatePlayed = mean[played];
    advice.estimateBestValue = mean[advice.estimateBest];

    // Finding the reason means solving two full continuations, so it is done just for losses that
    // get a note.
    if (advice.loss() >= settings.noteThreshold) {
        std::string note = "Cette carte a coûté " + std::to_string(advice.loss()) + " points : " +
                           reasonFor(full, seat, played, advice.best, solver);
        // Honest about what could be seen: a choice the seat's knowledge
        // supported is said to be one.
        if (advice.estimateLoss() < 5.0) note += " (sans voir les mains, votre choix se défendait)";
        advice.note = note + ".";
    }
    return advice;
}

// Must be called before the card is played, as the seat and position are read from the game as it
// stands.
CardAdvice adviseCard(const Game& game, Card played, const CoachSettings& settings) {
    const SeatView view = viewFor(game, game.currentSeat());
    return adviseCard(game.play(), view, played, settings);
}

// Returns one advice per logged card, in order. A stop request or a step the rules refuse gives
// nullopt, and the advice gathered so far is dropped.
std::optional<std::vector<CardAdvice>> coachGame(Mode mode, const Game::DeckSource& source, int targetScore,
                                                 const std::vector<LoggedStep>& steps,
                                                 const CoachSettings& settings, const std::atomic<bool>* stop) {
    Game game(mode, source, 0);
    game.setTargetScore(targetScore);
    std::vector<CardAdvice> advice;
    advice.reserve(steps.size());
    for (const LoggedStep& step : steps) {
        // Checked once per step, so a stop takes effect after the card being analysed; a null
        // pointer means the run cannot be stopped.
        if (stop && stop->load(std::memory_order_relaxed)) return std::nullopt;
        // The log has no step for starting a manche, so the next one is dealt when a further step
        // shows that play went on.
        if (game.phase() == Phase::MancheOver && game.nextManche() != Error::None) return std::nullopt;
        if (step.kind == LoggedStep::Bid) {
            if (game.applyBid(step.seat, step.code, step.suit) != Error::None) return std::nullopt;
            continue;
        }
        // A card logged while the surcoinche window is open implies that it closed unused. Closing
        // it ends the auction, so it has to precede the phase check below.
        if (game.phase() == Phase::Bidding && game.surcoincheWindowOpen()) game.closeSurcoincheWindow();
        if (game.phase() != Phase::Playing || game.currentSeat() != step.seat) return std::nullopt;
        // Tested before the analysis because adviseCard needs a legal card.
        if (!contains(game.legalCards(step.seat), step.card)) return std::nullopt;
        advice.push_back(adviseCard(game, step.card, settings));
        if (game.playCard(step.seat, step.card) != Error::None) return std::nullopt;
    }
    return advice;
}

} // namespace coinche
