/*
 * Scans the shared wire table for the id and returns its three thresholds as a QML list.
 */
#include "AchievementTiers.h"

#include <coinche/wire_achievements.h>

QVariantList AchievementTiers::of(const QString &achievementId)
{
    for (const auto &entry : coinche::wire::achievement::table) {
        if (achievementId == QLatin1String(entry.id))
            return {entry.tiers[0], entry.tiers[1], entry.tiers[2]};
    }
    return {};
}
