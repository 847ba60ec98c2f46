/*
 * Ties each achievement to a mode, a statistic and three thresholds, then uses that table to find
 * the tiers a game has just earned and to check a banner against a player's statistics. Both walk
 * the same rows and pair threshold positions with tierName, so the two orders must agree. Nothing
 * earned is stored here.
 */
#include "AchievementCatalogue.h"

#include <QStringList>

#include <coinche/wire_achievements.h>

namespace achievements {

const QList<Achievement>& catalogue()
{
    // The thresholds are the wire's, which the client shows.
    using coinche::wire::achievement::thresholdsOf;
    // This list is separate from the table below, so a new row needs its own check here.
    static_assert(thresholdsOf("games_won")[0] > 0 && thresholdsOf("capot_annonces_realises")[0] > 0
                      && thresholdsOf("coinche_success")[0] > 0
                      && thresholdsOf("annonces_coinchees_gagnees")[0] > 0
                      && thresholdsOf("surcoinche_success")[0] > 0 && thresholdsOf("belote_games_won")[0] > 0,
                  "every achievement has its tiers in wire_achievements.h");
    // Two rows count Stat::GamesWon; only their mode tells them apart.
    static const QList<Achievement> all = {
        {QStringLiteral("games_won"), GameMode::Coinche, Stat::GamesWon, thresholdsOf("games_won")},
        {QStringLiteral("capot_annonces_realises"), GameMode::Coinche, Stat::CapotAnnoncesRealises,
         thresholdsOf("capot_annonces_realises")},
        {QStringLiteral("coinche_success"), GameMode::Coinche, Stat::CoincheSuccess, thresholdsOf("coinche_success")},
        {QStringLiteral("annonces_coinchees_gagnees"), GameMode::Coinche, Stat::AnnoncesCoincheesGagnees,
         thresholdsOf("annonces_coinchees_gagnees")},
        {QStringLiteral("surcoinche_success"), GameMode::Coinche, Stat::SurcoincheSuccess,
         thresholdsOf("surcoinche_success")},
        {QStringLiteral("belote_games_won"), GameMode::Belote, Stat::GamesWon, thresholdsOf("belote_games_won")},
    };
    return all;
}

QString tierName(int index)
{
    static const QStringList names = {QStringLiteral("bronze"), QStringLiteral("silver"), QStringLiteral("gold")};
    // An index outside 0 to 2 gives an empty string.
    return names.value(index);
}

QList<AchievementTier> newlyReached(GameMode mode, const ModeStats& before, const ModeStats& after)
{
    QList<AchievementTier> out;
    for (const Achievement& a : catalogue()) {
        if (a.mode != mode) continue;
        const qint64 was = before[size_t(a.stat)];
        const qint64 now = after[size_t(a.stat)];
        // One game may cross several tiers, listed lowest first. With a threshold of 10, going
        // from 9 to 10 earns the tier, and 10 to 11 does not earn it again.
        for (int t = 0; t < 3; ++t)
            if (was < a.thresholds[size_t(t)] && now >= a.thresholds[size_t(t)])
                out.append({a.id, tierName(t)});
    }
    return out;
}

bool bannerAllowed(const QString& bannerId, const ModeStats& coinche, const ModeStats& belote)
{
    if (bannerId.isEmpty()) return true;
    const QStringList parts = bannerId.split(QLatin1Char('|'));
    // "games_won|gold" splits into two parts; a missing or extra bar is refused.
    if (parts.size() != 2) return false;
    for (const Achievement& a : catalogue()) {
        if (a.id != parts[0]) continue;
        for (int t = 0; t < 3; ++t) {
            if (tierName(t) != parts[1]) continue;
            const ModeStats& stats = a.mode == GameMode::Coinche ? coinche : belote;
            return stats[size_t(a.stat)] >= a.thresholds[size_t(t)];
        }
    }
    return false;
}

} // namespace achievements
