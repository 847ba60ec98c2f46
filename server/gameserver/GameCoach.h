#pragma once
// The coach's analysis of a finished game, as the archive keeps it: for
// each manche of the record, the entries of docs/game-reviews.md for every
// card played. Runs on any thread; reads nothing but its arguments.
#include "GameSession.h"

#include <QJsonArray>

#include <atomic>
#include <optional>

struct CoachJob {
    coinche::Mode mode = coinche::Mode::Coinche;
    int targetScore = 0;
    DealFairness fairness;
    QJsonArray manches;                      // the record's, to match the entries to
    std::vector<coinche::LoggedStep> steps;
    coinche::CoachSettings settings;
};

// One array of entries per manche of the record (empty for a redeal);
// nothing when the game does not replay or `stop` was raised.
std::optional<QJsonArray> analyseGame(const CoachJob& job, const std::atomic<bool>* stop = nullptr);
