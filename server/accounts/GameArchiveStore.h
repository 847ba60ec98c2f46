#pragma once
// The kept games (game_archives) and who may read each (game_archive_players).
#include "Database.h"
#include "GameArchive.h"

#include <QList>

#include <optional>

class GameArchiveStore {
public:
    explicit GameArchiveStore(Database& db) : db_(db) {}

    // Inside the caller's transaction: the archive and a line per account
    // holder that still exists. False on a failed statement.
    bool insert(const GameArchive& archive);
    // The account's games finished at or after `notBefore`, newest first.
    std::optional<QList<GameArchiveSummary>> listFor(qint64 accountId, qint64 notBefore, int limit);
    // The record and the account's seat; an empty record when the game is
    // not one of this account's (or has expired); nullopt on a failed read.
    struct Review {
        QJsonObject record;
        int seat = -1;
    };
    std::optional<Review> reviewFor(const QString& id, qint64 accountId, qint64 notBefore);
    // The newest archives not analysed yet, finished at or after `notBefore`.
    std::optional<QList<std::pair<QString, QJsonObject>>> unanalysed(qint64 notBefore, int limit);
    // The stored record of `id` (empty when there is none); nullopt on failure.
    std::optional<QJsonObject> recordOf(const QString& id);
    // The record after its analysis; false when no such archive (or a failure).
    bool replaceRecord(const QString& id, const QJsonObject& record, bool analysed);
    // Removes the games finished before `before` and those nobody may read
    // any more (every player's account deleted). Nullopt on failure.
    std::optional<int> prune(qint64 before);

private:
    Database& db_;
};
