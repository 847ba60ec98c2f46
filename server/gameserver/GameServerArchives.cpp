// Game archives: the end of a game an account holder played is kept for
// the players' reviews before its last message goes out (so that message
// names the archive only when it exists), then the coach analyses it on a
// thread of its own and the archive is updated.
#include "AccountService.h"
#include "AccountWorker.h"
#include "ClientConnection.h"
#include "GameCoach.h"
#include "GameServer.h"
#include "GameSession.h"
#include "ServerLog.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QTimer>

#include <QRandomGenerator>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// A finished game passes from the server's thread to the accounts worker, which stores it, and
// then to a single coach thread whose result returns the same way. The backlog and skip counters
// are changed on the server's thread only, so they need no lock; the stop flag is atomic because
// the coach reads it while working. Games left unanalysed can be taken up again by
// analyseWaitingArchives, and stopCoach has to finish before the server is destroyed.
Q_LOGGING_CATEGORY(coachLog, "coinche.server.coach")

namespace {

QString newArchiveId()
{
    // Four 32-bit words from the system generator make 16 bytes, hence an id of 32 hexadecimal
    // characters.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

GameMode statsModeOf(coinche::Mode mode) { return mode == coinche::Mode::Belote ? GameMode::Belote : GameMode::Coinche; }

// The coach works on time the games leave.
void lowerCoachPriority()
{
#ifdef __linux__
    // On Linux the nice value belongs to a thread, so the kernel's thread id limits the change to
    // the coach; 19 is the lowest priority.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, tid, 19);
#endif
}

} // namespace

void GameServer::archiveGame(GameEnding ending)
{
    const bool keeps = accounts_ && config_.accounts && config_.accounts->policy.reviewRetentionDays > 0;
    // With no accounts or a retention of 0 days, the end goes out at once without a review id.
    if (!keeps) return deliverEnding(ending, QString());
    GameArchive archive;
    archive.id = newArchiveId();
    archive.mode = statsModeOf(ending.mode);
    archive.accountIds = ending.accountIds;
    archive.names = ending.names;
    archive.scores = ending.scores;
    archive.winningTeam = ending.winningTeam;
    archive.record = ending.record;
    // Moved only after the archive has copied its fields. The timer and the job share this one,
    // since either may deliver it.
    auto shared = std::make_shared<const GameEnding>(std::move(ending));
    // The players hear the end once the archive is kept or refused: a few
    // milliseconds, on the accounts thread; the games never wait for it,
    // and the players no longer than archiveWaitMs.
    auto delivered = std::make_shared<bool>(false);
    // The timer and the continuation both run on the server's thread, so a plain bool is enough:
    // the first to run delivers, the other sees true.
    QTimer::singleShot(config_.archiveWaitMs, this, [this, shared, delivered] {
        if (*delivered) return;
        *delivered = true;
        qCWarning(serverLog) << "the accounts side is slow to keep a game: its end goes without reviewId";
        deliverEnding(*shared, QString());
    });
    accounts_->post(this, [this, archive, shared, delivered](AccountService& service) -> AccountWorker::Step {
        const bool kept = service.keepArchive(archive);
        return AccountWorker::Continuation([this, shared, delivered, kept, id = archive.id] {
            if (!*delivered) {
                *delivered = true;
                deliverEnding(*shared, kept ? id : QString());
            }
            // Reached even when the timer won: an archive kept late is still analysed, though the
            // players' message named no review.
            if (!kept) return;
            QJsonObject record = shared->record;
            record["mode"] = shared->mode == coinche::Mode::Belote ? QStringLiteral("belote") : QStringLiteral("coinche");
            analyseArchive(id, record);
        });
    });
}

void GameServer::deliverEnding(const GameEnding& ending, const QString& reviewId)
{
    for (const GameEnding::Recipient& recipient : ending.recipients) {
        ClientConnection* link = recipient.link.data();
        if (!link || !isLive(link)) continue;
        QJsonObject message = ending.message;
        // The id goes only to a link still signed in to the account that played the seat: if
        // account 7 played and the link now holds 9, or the seat was a guest's, the message goes
        // without it.
        const qint64 account = ending.accountIds[size_t(recipient.seat)];
        if (!reviewId.isEmpty() && account > 0 && link->accountId == account)
            message.insert(QLatin1String(coinche::wire::key::reviewId), reviewId);
        link->send(message);
    }
}

void GameServer::analyseArchive(const QString& id, const QJsonObject& record)
{
    if (stopping_ || config_.coachWorlds <= 0) return;
    if (coachBacklog_ >= kMaxCoachBacklog) {
        // Only the first skipped game is logged. If three are skipped, the next analysis to finish
        // reports 3 and resets the count.
        if (coachSkipped_++ == 0)
            qCWarning(coachLog) << "coach behind by" << coachBacklog_
                                << "games: new games stay unanalysed until it catches up; first" << id;
        return;
    }
    if (!coachThreads_) {
        coachThreads_ = std::make_unique<QThreadPool>();
        // One thread, so games are analysed one after another.
        coachThreads_->setMaxThreadCount(1);
        coachThreads_->setObjectName(QStringLiteral("coach"));
        coachStop_ = std::make_shared<std::atomic<bool>>(false);
    }
    coinche::CoachSettings settings;
    settings.worlds = config_.coachWorlds;
    // Derived from the id, so analysing the same game again starts from the same seed.
    settings.seed = qHash(id);
    auto job = coachJobFor(record, settings);
    if (!job) {
        qCWarning(coachLog) << "game" << id << "has no replayable record: left unanalysed";
        emit archiveAnalysed(id, false);
        return;
    }
    // Counted only once a job exists, because the decrement is in that job's answer; counting
    // before the returns above would fill the backlog for good.
    ++coachBacklog_;
    coachThreads_->start([this, id, job = std::move(*job), stop = coachStop_] {
        lowerCoachPriority();
        QElapsedTimer timer;
        timer.start();
        const auto coach = analyseGame(job, stop.get());
        // A stopped analysis sends no answer and writes nothing, so the archive stays unanalysed.
        if (stop->load()) return;
        const qint64 ms = timer.elapsed();
        // The server outlives this pool (stopCoach waits for it), so the
        // answer can be queued to it.
        QMetaObject::invokeMethod(
            this,
            [this, id, coach, ms] {
                --coachBacklog_;
                if (coachSkipped_ > 0) {
                    qCWarning(coachLog) << "coach caught up:" << coachSkipped_
                                        << "games were left unanalysed while it was behind";
                    coachSkipped_ = 0;
                }
                if (!coach) {
                    qCWarning(coachLog) << "game" << id << "does not replay: left unanalysed";
                    emit archiveAnalysed(id, false);
                    return;
                }
                qCInfo(coachLog) << "game" << id << "analysed in" << ms << "ms";
                if (!accounts_) return;
                accounts_->post(this, [this, id, coach](AccountService& service) -> AccountWorker::Step {
                    const bool written = service.updateArchive(id, *coach);
                    return AccountWorker::Continuation([this, id, written] { emit archiveAnalysed(id, written); });
                });
            },
            Qt::QueuedConnection);
    });
}

void GameServer::analyseWaitingArchives()
{
    if (!accounts_ || config_.coachWorlds <= 0) return;
    // Those a stop left unanalysed (a few, the newest first).
    accounts_->post(this, [this](AccountService& service) -> AccountWorker::Step {
        const auto waiting = service.unanalysedArchives(kArchivesAnalysedAtStart);
        return AccountWorker::Continuation([this, waiting] {
            // These pass through the same backlog limit as new games.
            for (const auto& [id, record] : waiting) analyseArchive(id, record);
        });
    });
}

void GameServer::stopCoach()
{
    if (!coachThreads_) return;
    // The flag comes first so that the running analysis can end early; clear() then drops the
    // queued jobs, and the wait keeps a job from using the server after its destruction.
    coachStop_->store(true);
    coachThreads_->clear();
    coachThreads_->waitForDone();
}
