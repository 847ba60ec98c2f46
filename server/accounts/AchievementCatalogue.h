#pragma once
// The six achievements, their three tiers and the statistic each counts.
// A tier is earned when the statistic reaches its threshold; a banner id is
// "<achievement>|<tier>".
#include "GameRecord.h"

#include <QList>
#include <QString>

#include <array>

// Every statistic kept per account and mode. CurrentWinStreak is internal.
enum class Stat {
    GamesPlayed, GamesWon, CurrentWinStreak, MaxWinStreak,
    CoincheAttempts, CoincheSuccess, AnnoncesCoinchees, AnnoncesCoincheesGagnees,
    SurcoincheAttempts, SurcoincheSuccess, AnnoncesSurcoinchees, AnnoncesSurcoincheesGagnees,
    CapotRealises, CapotAnnoncesTentes, CapotAnnoncesRealises, GeneraleAttempts, GeneraleSuccess,
    Count
};
constexpr int kStatCount = int(Stat::Count);
using ModeStats = std::array<qint64, kStatCount>;

struct Achievement {
    QString id;
    GameMode mode;
    Stat stat;
    std::array<int, 3> thresholds;  // bronze, silver, gold
};

struct AchievementTier {
    QString achievementId;
    QString tier;  // "bronze", "silver", "gold"
    bool operator==(const AchievementTier& o) const
    {
        return achievementId == o.achievementId && tier == o.tier;
    }
};

namespace achievements {

const QList<Achievement>& catalogue();
QString tierName(int index);  // 0 bronze, 1 silver, 2 gold

// Tiers whose threshold lies in (before, after] for the game's mode.
QList<AchievementTier> newlyReached(GameMode mode, const ModeStats& before, const ModeStats& after);

// "" (no banner) or a catalogue banner whose tier the statistics reach.
bool bannerAllowed(const QString& bannerId, const ModeStats& coinche, const ModeStats& belote);

} // namespace achievements
