// Statistics: the "getStats" reply, and the end-of-game update with its
// achievements.
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "AccountsLog.h"
#include "Database.h"
#include "FriendStore.h"
#include "RequestFields.h"
#include "StatsStore.h"

#include <QSet>

#include <limits>

namespace {

// No single game can add more than this to a counter; anything above is a
// fault in the caller, refused rather than stored.
constexpr int kMaxCounterPerGame = 64;

bool plausible(const PlayerGameCounters& c)
{
    for (const int v : {c.coincheAttempts, c.coincheSuccess, c.annoncesCoinchees, c.annoncesCoincheesGagnees,
                        c.surcoincheAttempts, c.surcoincheSuccess, c.annoncesSurcoinchees,
                        c.annoncesSurcoincheesGagnees, c.capotRealises, c.capotAnnoncesTentes,
                        c.capotAnnoncesRealises, c.generaleAttempts, c.generaleSuccess})
        if (v < 0 || v > kMaxCounterPerGame) return false;
    return c.coincheSuccess <= c.coincheAttempts && c.surcoincheSuccess <= c.surcoincheAttempts &&
           c.annoncesCoincheesGagnees <= c.annoncesCoinchees &&
           c.annoncesSurcoincheesGagnees <= c.annoncesSurcoinchees &&
           c.capotAnnoncesRealises <= c.capotAnnoncesTentes && c.generaleSuccess <= c.generaleAttempts;
}

} // namespace

AccountReply AccountService::onGetStats(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto pseudo = fields::text(request, "pseudo", std::numeric_limits<int>::max());
    if (!pseudo) return {{fields::error(fields::invalidRequestText())}, std::nullopt, false};
    // Guests and bots have no statistics to show, and an anonymous player
    // shows them only to themselves and to their friends: no reply at all,
    // as for a name nobody has.
    const auto target = pseudo->size() <= rules::kMaxPseudoLength ? accounts_->byPseudo(*pseudo) : std::nullopt;
    if (!target) return {};
    const bool isFriend = from.isSignedIn() && friends_->areFriends(from.accountId, target->id);
    if (target->anonymous && target->id != from.accountId && !isFriend) return {};
    const auto coinche = stats_->read(target->id, GameMode::Coinche);
    const auto belote = stats_->read(target->id, GameMode::Belote);
    if (!coinche || !belote) return {};
    return {{StatsStore::statsData(*coinche, *belote, isFriend)}, std::nullopt, false};
}

QList<UnlockedAchievement> AccountService::recordGame(const GameRecord& record)
{
    if (record.players.size() > 4) {
        qCWarning(accountsLog) << "game record refused: more than four players";
        return {};
    }
    QSet<qint64> seen;
    for (const PlayerGameOutcome& outcome : record.players) {
        if (outcome.accountId <= 0) continue;  // a bot or a guest
        if (seen.contains(outcome.accountId) || !plausible(outcome.counters)) {
            qCWarning(accountsLog) << "game record refused: implausible outcome for account" << outcome.accountId;
            return {};
        }
        seen.insert(outcome.accountId);
    }
    if (seen.isEmpty()) return {};

    // A transaction that fails (a lost connection, a conflict with another
    // server) is tried again before the game is given up.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (const auto unlocked = saveGame(record)) {
            if (peers_)
                for (const UnlockedAchievement& u : *unlocked)
                    peers_->deliver(u.accountId, {{"type", "achievementUnlocked"},
                                                  {"achievementId", u.tier.achievementId},
                                                  {"tier", u.tier.tier}});
            return *unlocked;
        }
        qCWarning(accountsLog) << "game record not saved, attempt" << attempt;
    }
    return {};
}

std::optional<QList<UnlockedAchievement>> AccountService::saveGame(const GameRecord& record)
{
    QList<UnlockedAchievement> unlocked;
    Transaction tx(*db_);
    if (!tx.isOpen()) return std::nullopt;
    for (const PlayerGameOutcome& outcome : record.players) {
        if (outcome.accountId <= 0) continue;
        if (!accounts_->byId(outcome.accountId)) continue;  // deleted during the game
        const auto before = stats_->readForUpdate(outcome.accountId, record.mode);
        if (!before) return std::nullopt;
        const ModeStats after = StatsStore::applied(*before, outcome);
        if (!stats_->write(outcome.accountId, record.mode, after)) return std::nullopt;
        for (const AchievementTier& tier : achievements::newlyReached(record.mode, *before, after))
            unlocked.append({outcome.accountId, tier});
    }
    if (!tx.commit()) return std::nullopt;
    return unlocked;
}
