#pragma once
// Per-account, per-mode counters behind the statistics screens and the
// achievements.
#include "AchievementCatalogue.h"
#include "Database.h"

#include <QJsonObject>

#include <optional>

class StatsStore {
public:
    explicit StatsStore(Database& db) : db_(db) {}

    // Zeros for an account that has not finished a game of that mode.
    std::optional<ModeStats> read(qint64 accountId, GameMode mode);
    // Inside a transaction: makes sure the row exists and holds it until
    // the commit, so that two servers finishing games of the same player
    // on PostgreSQL cannot overwrite each other's counts.
    std::optional<ModeStats> readForUpdate(qint64 accountId, GameMode mode);
    bool write(qint64 accountId, GameMode mode, const ModeStats& stats);

    // The counters after one more game with this outcome.
    static ModeStats applied(ModeStats stats, const PlayerGameOutcome& outcome);

    // The "statsData" reply, keys as the statistics views read them.
    static QJsonObject statsData(const ModeStats& coinche, const ModeStats& belote, bool isFriend);

private:
    std::optional<ModeStats> select(qint64 accountId, GameMode mode, bool lock);

    Database& db_;
};
