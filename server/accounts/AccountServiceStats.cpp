// Statistics: the "getStats" reply, and the end-of-game update with its
// achievements.
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "AccountsLog.h"
#include "Database.h"
#include "FriendStore.h"
#include "GameArchiveStore.h"
#include "PendingGames.h"
#include "RequestFields.h"
#include "StatsStore.h"

#include <QSet>
#include <QSqlQuery>

#include <limits>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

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
    const auto pseudo = fields::text(request, wire::key::pseudo, std::numeric_limits<int>::max());
    if (!pseudo) return {{fields::error(fields::invalidRequestText())}, std::nullopt, false};
    // Guests, bots and deleted players have no statistics to show, and an
    // anonymous player shows them only to themselves and to their friends:
    // the screen that asked still gets its answer, empty, and marked so
    // ("available" false) for a client that reads it, the same for all of
    // them so that it tells nothing about who has an account.
    const auto target = pseudo->size() <= rules::kMaxPseudoLength ? accounts_->byPseudo(*pseudo) : std::nullopt;
    const auto none = [] {
        QJsonObject empty = StatsStore::statsData(ModeStats{}, ModeStats{}, false);
        empty.insert(QLatin1String(wire::key::available), false);
        return AccountReply{{empty}, std::nullopt, false};
    };
    if (!target) return none();
    const bool isFriend = from.isSignedIn() && friends_->areFriends(from.accountId, target->id);
    if (target->anonymous && target->id != from.accountId && !isFriend) return none();
    const auto coinche = stats_->read(target->id, GameMode::Coinche);
    const auto belote = stats_->read(target->id, GameMode::Belote);
    if (!coinche || !belote) return none();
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

    // Games that waited for the database go first, in their order. A
    // transaction that fails (a lost connection, a conflict with another
    // server) is tried again before the game is given up; while the
    // database is away the game waits in a file for its return.
    if (databaseReady()) {
        if (!pending_->isEmpty()) flushPending();
        for (int attempt = 1; attempt <= 3 && db_->isUp(); ++attempt) {
            if (const auto unlocked = saveGame(record)) {
                announce(*unlocked);
                return *unlocked;
            }
            qCWarning(accountsLog) << "game record not saved, attempt" << attempt;
        }
    }
    if (db_->isUp()) return {};  // refused by the database itself
    pending_->keep(record);
    qCInfo(accountsLog) << "game statistics wait for the accounts database";
    return {};
}

void AccountService::announce(const QList<UnlockedAchievement>& unlocked)
{
    if (!peers_) return;
    for (const UnlockedAchievement& u : unlocked)
        peers_->deliver(u.accountId,
                        {{wire::key::type, wire::toClient::achievementUnlocked}, {wire::key::achievementId, u.tier.achievementId}, {wire::key::tier, u.tier.tier}});
}

void AccountService::flushPending()
{
    for (const PendingGame& game : pending_->all()) {
        if (!db_->isUp()) return;
        const auto unlocked = saveGame(game.record, game.key, game.archive);
        if (!unlocked) {
            if (!db_->isUp()) return;  // away again: the game waits on
            // Refused by a database that answers: kept for the operator,
            // never retried into a loop.
            qCWarning(accountsLog) << "a waiting game's statistics were refused; its file stays:" << game.key;
            continue;
        }
        pending_->forget(game.key);
        announce(*unlocked);
        qCInfo(accountsLog) << "waiting game statistics written";
    }
}

std::optional<QList<UnlockedAchievement>> AccountService::saveGame(const GameRecord& record, const QString& key,
                                                                   const std::optional<GameArchive>& archive)
{
    QList<UnlockedAchievement> unlocked;
    Transaction tx(*db_);
    if (!tx.isOpen()) return std::nullopt;
    if (!key.isEmpty()) {
        // Written before (the server stopped before the file went): done.
        QSqlQuery seen = db_->query();
        if (!db_->run(seen, QStringLiteral("SELECT 1 FROM recorded_games WHERE game_key = :k"), {{":k", key}}))
            return std::nullopt;
        if (seen.next()) return unlocked;
        QSqlQuery mark = db_->query();
        if (!db_->run(mark, QStringLiteral("INSERT INTO recorded_games (game_key, recorded_at) VALUES (:k, :t)"),
                      {{":k", key}, {":t", clock_()}}))
            return std::nullopt;
    }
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
    if (archive && !archives_->insert(*archive)) return std::nullopt;
    if (!tx.commit()) return std::nullopt;
    return unlocked;
}
