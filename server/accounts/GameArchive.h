#pragma once
// One finished game kept for its players' reviews: the "coinche-game/1"
// record (docs/game-reviews.md) and what the list of a player's games shows
// without reading it.
#include "GameRecord.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct GameArchive {
    QString id;                       // opaque, at most 64 characters
    GameMode mode = GameMode::Coinche;
    qint64 finishedAtMs = 0;          // set when it is kept
    std::array<qint64, 4> accountIds{};  // by seat; 0 for bots and guests
    QStringList names;                // by seat, as the other players saw them
    std::array<int, 2> scores{};
    int winningTeam = -1;             // -1: not played to its end
    bool analysed = false;
    QJsonObject record;

    bool hasAccountHolder() const
    {
        for (const qint64 id : accountIds)
            if (id > 0) return true;
        return false;
    }
    // The record with the fields only the keeping sets (id, time, analysed).
    QJsonObject completeRecord() const;

    // A record with the coach's entries in (one array per manche) and
    // "analysed" true.
    static QJsonObject withCoach(QJsonObject record, const QJsonArray& coachByManche);

    QJsonObject toJson() const;  // for the waiting games' files
    static std::optional<GameArchive> fromJson(const QJsonObject& object);
};

// One line of the "gameHistory" list.
struct GameArchiveSummary {
    QString id;
    qint64 finishedAtMs = 0;
    GameMode mode = GameMode::Coinche;
    int seat = 0;
    QStringList names;
    std::array<int, 2> scores{};
    int winningTeam = -1;
    bool analysed = false;

    QJsonObject toJson() const;
};
