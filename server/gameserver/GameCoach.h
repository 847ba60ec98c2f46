#pragma once
// The coach's analysis of a finished game from its "coinche-game/1" record
// alone (docs/game-reviews.md): the deals follow from the revealed seed and
// contributions, the game is replayed bid by bid and card by card, and each
// manche gets the entries for every card played. Runs on any thread; reads
// nothing but its arguments.
#include <coinche/coach.h>
#include <coinche/fair_deal.h>

#include <QJsonArray>
#include <QJsonObject>

#include <atomic>
#include <optional>

struct CoachJob {
    coinche::Mode mode = coinche::Mode::Coinche;
    coinche::fair::Bytes32 seed{};
    coinche::fair::Contributions contributions;
    QJsonArray manches;  // the record's
    std::vector<coinche::LoggedStep> steps;
    coinche::CoachSettings settings;
};

// Nothing when the record lacks what the replay needs (mode, seed, the
// four contributions).
std::optional<CoachJob> coachJobFor(const QJsonObject& record, const coinche::CoachSettings& settings);

// One array of entries per manche of the record (empty for a redeal);
// nothing when the game does not replay or `stop` was raised.
std::optional<QJsonArray> analyseGame(const CoachJob& job, const std::atomic<bool>* stop = nullptr);
