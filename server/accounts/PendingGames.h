#pragma once
// Finished games whose statistics could not be written (the database was
// away): each is kept in a file of its own until it has been written, so
// that neither a long outage nor a restart of the server loses it. Each
// carries a key that the database records with the statistics, so that a
// game is counted once even when the server stops between the write and
// the removal of its file.
#include "GameArchive.h"
#include "GameRecord.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct PendingGame {
    QString key;  // recorded by the database beside the statistics
    GameRecord record;
    // The game's archive for its players' reviews, written with the
    // statistics (a game may bring one without statistics, or the reverse).
    std::optional<GameArchive> archive;
};

class PendingGames {
public:
    // `folder` is made (0700) when the first game is kept.
    explicit PendingGames(QString folder);

    // Keeps `record` under a new key. `durable` false when it could only be
    // kept in memory (the folder cannot be written): it is then lost if the
    // server stops before the database comes back.
    QString keep(const GameRecord& record, bool* durable = nullptr,
                 const std::optional<GameArchive>& archive = std::nullopt);
    // The waiting archive `archiveId` gets the coach's entries (its analysis
    // came while the database was away); false when none waits under that id.
    bool addArchiveCoach(const QString& archiveId, const QJsonArray& coachByManche);
    // Oldest first, those in files and those in memory.
    QList<PendingGame> all() const;
    void forget(const QString& key);
    bool isEmpty() const;
    QString folder() const { return folder_; }

    static QJsonObject toJson(const PendingGame& game);
    static std::optional<PendingGame> fromJson(const QJsonObject& object);

private:
    QString fileOf(const QString& key) const;
    bool write(const PendingGame& game);

    QString folder_;
    QList<PendingGame> inMemory_;
};
