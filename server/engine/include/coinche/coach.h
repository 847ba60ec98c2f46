#pragma once
// The coach: after a game, for each card a seat played, what that card was
// worth against the best card in the same position. Two judgements:
// - with every hand known (double dummy): the card points the seat's team
//   makes from this card to the end of the manche, dix de der included and a
//   team taking all eight tricks counting 250 in place of 162, for the card
//   played and for the best card;
// - from what the seat could know then (its hand, the auction, the cards
//   played and what they revealed): the same values averaged over worlds
//   drawn consistently with that knowledge, never with the hidden hands.
// A card that cost 10 points or more gets a one-line French note saying why
// in terms of the position (a trick lost, a card that fell, a cut missed).
// The belote's 20 stay with their holder whatever is played, so they do not
// enter the values.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "coinche/game.h"
#include "coinche/seat_view.h"

namespace coinche {

struct CoachSettings {
    int worlds = 24;          // worlds averaged for the estimate
    uint64_t seed = 1;        // the worlds depend only on it and the position
    int noteThreshold = 10;   // loss from which a card gets its note
};

struct CardAdvice {
    int seat = 0;
    int trick = 0;   // 0-7
    int index = 0;   // place in the trick, 0-3
    Card played = 0;
    Card best = 0;   // the played card itself when nothing did better
    int playedValue = 0;
    int bestValue = 0;
    // From what the seat could know.
    double estimatePlayed = 0;
    Card estimateBest = 0;
    double estimateBestValue = 0;
    std::string note;  // UTF-8, empty below the threshold

    int loss() const { return bestValue - playedValue; }
    double estimateLoss() const { return estimateBestValue - estimatePlayed; }
};

// Before the seat to play in `full` (all four hands) plays `played`;
// `view` is what that seat knew at the moment (its own hand only).
CardAdvice adviseCard(const PlayState& full, const SeatView& view, Card played, const CoachSettings& settings);

// The same for the seat to play in a game under way.
CardAdvice adviseCard(const Game& game, Card played, const CoachSettings& settings);

// One recorded step of a whole game, in the order the server accepted it:
// a bid (engine codes) or a card. Surcoinche windows closed by the clock
// and new manches are implied by the next step.
struct LoggedStep {
    enum Kind : uint8_t { Bid, Play };
    Kind kind = Bid;
    int seat = 0;
    int code = 0;
    int suit = 0;
    Card card = 0;
};

// Replays a game dealt from `source` step by step and advises every card
// played, in play order. Nothing when the steps do not replay (a step the
// engine refuses), or when `stop` was raised meanwhile.
std::optional<std::vector<CardAdvice>> coachGame(Mode mode, const Game::DeckSource& source, int targetScore,
                                                 const std::vector<LoggedStep>& steps,
                                                 const CoachSettings& settings,
                                                 const std::atomic<bool>* stop = nullptr);

// "l'as de cœur", "le valet d'atout": how a note names a card.
std::string frenchCardName(Card card, Trump trump);

} // namespace coinche
