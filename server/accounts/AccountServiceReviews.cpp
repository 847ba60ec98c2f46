// Reviews of one's own games: the archives kept at the end of each game,
// listed and served to the accounts that played them, and their retention.
#include "AccountService.h"

#include "AccountStore.h"
#include "AccountsLog.h"
#include "Database.h"
#include "GameArchiveStore.h"
#include "PendingGames.h"

#include <coinche/wire_messages.h>

#include <QJsonArray>

namespace wire = coinche::wire;

namespace {

// Serves players their finished games and carries each archive from the end of its game to its
// removal. keepArchive writes a game to the database or, when that is away, leaves it in the
// pending store; updateArchive later swaps in a record carrying the coach's results for a game
// that unanalysedArchives had listed. Listing, serving and pruning share one age limit, drawn from
// the clock and the retention policy, and a retention of 0 turns the feature off. Store reads keep
// "failed" apart from "found nothing", so a player is told which of the two happened.
constexpr int kHistoryLength = 50;
constexpr qint64 kDayMs = 24 * 3600 * 1000;
constexpr qint64 kPruneIntervalMs = 3600 * 1000;

// A null id leaves the key out of the message, while an empty but non-null one is sent as "". The
// history request passes none; the review request passes a non-null one every time.
QJsonObject reviewError(const QString& message, const QString& id = {})
{
    QJsonObject error{{wire::key::type, wire::toClient::gameReviewError}, {wire::key::message, message}};
    if (!id.isNull()) error.insert(QLatin1String(wire::key::id), id);
    return error;
}

QString signInFirstText() { return QStringLiteral("Connectez-vous à un compte pour revoir vos parties."); }

} // namespace

bool AccountService::isReviewRequest(const QString& type)
{
    return type == QLatin1String(wire::toServer::getGameHistory) || type == QLatin1String(wire::toServer::getGameReview);
}

// With a retention of 30 days this is now minus 2,592,000,000 ms, which needs 64 bits. A retention
// of 0 would give the present moment, so callers test for it first.
qint64 AccountService::archiveCutoff() const
{
    return clock_() - qint64(config_.policy.reviewRetentionDays) * kDayMs;
}

AccountReply AccountService::onGetGameHistory(const QJsonObject&, const ConnectionIdentity& from)
{
    if (!signedInAccount(from)) return {{reviewError(signInFirstText())}, std::nullopt, false};
    QJsonArray games;
    // With reviews turned off the player gets an empty list, not an error.
    if (config_.policy.reviewRetentionDays > 0) {
        const auto found = archives_->listFor(from.accountId, archiveCutoff(), kHistoryLength);
        if (!found) return {{reviewError(unavailableText())}, std::nullopt, false};
        for (const GameArchiveSummary& game : *found) games.append(game.toJson());
    }
    return {{QJsonObject{{wire::key::type, wire::toClient::gameHistory}, {wire::key::games, games}}}, std::nullopt, false};
}

AccountReply AccountService::onGetGameReview(const QJsonObject& request, const ConnectionIdentity& from)
{
    const QJsonValue idValue = request.value(QLatin1String(wire::key::id));
    // Echoed back only as far as an id can go.
    const QString id = idValue.isString() ? idValue.toString().left(64) : QString();
    // reviewError drops a null id, so a missing or non-text id becomes "" to keep the key in the
    // error reply.
    const QString echoed = id.isNull() ? QStringLiteral("") : id;
    if (!signedInAccount(from)) return {{reviewError(signInFirstText(), echoed)}, std::nullopt, false};
    // Another account's game answers as an unknown one does.
    const QString unknown = QStringLiteral("Cette partie n'est pas (ou plus) disponible.");
    // The length is tested on the raw value because id is already cut: 70 characters would
    // otherwise be looked up by their first 64 and could match a game nobody asked for.
    if (id.isEmpty() || idValue.toString().size() > 64 || config_.policy.reviewRetentionDays <= 0)
        return {{reviewError(unknown, echoed)}, std::nullopt, false};
    const auto review = archives_->reviewFor(id, from.accountId, archiveCutoff());
    if (!review) return {{reviewError(unavailableText(), echoed)}, std::nullopt, false};
    // An empty record means no such game for this account, unlike the missing result above, which
    // means the read failed.
    if (review->record.isEmpty()) return {{reviewError(unknown, echoed)}, std::nullopt, false};
    return {{QJsonObject{{wire::key::type, wire::toClient::gameReview},
                         {wire::key::id, id},
                         {wire::key::seat, review->seat},
                         {wire::key::record, review->record}}},
            std::nullopt,
            false};
}

// True means the archive is in the database or waits in a file that outlasts the process; false
// means it is not kept.
bool AccountService::keepArchive(GameArchive archive)
{
    if (config_.policy.reviewRetentionDays <= 0 || !archive.hasAccountHolder()) return false;
    // Stamped before the routes part, so an archive that waits keeps the time its game ended, not
    // the time it reached the database.
    archive.finishedAtMs = clock_();
    if (databaseReady()) {
        // Games already waiting are flushed ahead of this one.
        if (!pending_->isEmpty()) flushPending();
        // Each attempt opens its own transaction. If the database goes down midway the loop stops
        // and the archive takes the pending route below.
        for (int attempt = 1; attempt <= 3 && db_->isUp(); ++attempt) {
            Transaction tx(*db_);
            if (tx.isOpen() && archives_->insert(archive) && tx.commit()) return true;
            qCWarning(accountsLog) << "game archive not saved, attempt" << attempt;
        }
        // Still up after the attempts: the database answers but refuses this archive, so it is not
        // queued for later.
        if (db_->isUp()) {
            qCWarning(accountsLog) << "game archive refused by the database; not kept:" << archive.id;
            return false;
        }
    }
    // Away: it waits with the statistics, in a file, or is not kept at all.
    bool durable = false;
    const QString key = pending_->keep(GameRecord{archive.mode, {}}, &durable, archive);
    if (!durable) {
        // Without a file behind it the entry is taken back out, so that false really means nothing
        // was kept.
        pending_->forget(key);
        qCWarning(accountsLog) << "game archive dropped: the database is away and it cannot wait in a file";
        return false;
    }
    qCInfo(accountsLog) << "game archive waits for the accounts database";
    return true;
}

bool AccountService::updateArchive(const QString& id, const QJsonArray& coachByManche)
{
    // Record read and replacement share one transaction. Any failure here falls through to the
    // pending store, which also covers a game that has not reached the database yet.
    if (databaseReady()) {
        Transaction tx(*db_);
        const auto stored = tx.isOpen() ? archives_->recordOf(id) : std::nullopt;
        if (stored && !stored->isEmpty() &&
            archives_->replaceRecord(id, GameArchive::withCoach(*stored, coachByManche), true) && tx.commit())
            return true;
    }
    if (pending_->addArchiveCoach(id, coachByManche)) return true;
    qCWarning(accountsLog) << "analysed game archive not written (gone, or the database is away):" << id;
    return false;
}

QList<std::pair<QString, QJsonObject>> AccountService::unanalysedArchives(int limit)
{
    // A failed read also comes back as an empty list, so the caller sees no work rather than an
    // error.
    if (config_.policy.reviewRetentionDays <= 0 || !databaseReady()) return {};
    return archives_->unanalysed(archiveCutoff(), limit).value_or(QList<std::pair<QString, QJsonObject>>{});
}

void AccountService::pruneArchives()
{
    // Set before anything can fail, so an absent database or a failed prune also waits the full
    // hour before the next try.
    nextPruneMs_ = clock_() + kPruneIntervalMs;
    if (!db_->isUp()) return;
    // A retention of 0 keeps nothing, old archives included.
    const qint64 before = config_.policy.reviewRetentionDays > 0 ? archiveCutoff() : clock_() + 1;
    const auto removed = archives_->prune(before);
    if (!removed)
        qCWarning(accountsLog) << "game archives could not be pruned";
    else if (*removed > 0)
        qCInfo(accountsLog) << "game archives past their retention removed:" << *removed;
}
