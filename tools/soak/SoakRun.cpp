/*
 * Runs one server process with a crowd of clients against it, then judges the outcome and emits it
 * as an exit code. start() prepares accounts, server and clients and arms the timers; from then on
 * everything happens in timer callbacks. beginDrain() ends the chaos, checkDrained() polls until
 * the clients are settled, the time is up or the server is gone, and conclude() writes the report.
 * The memory samples gathered on the way and the moment the drain began, negative until then, are
 * what these steps share.
 */
#include "SoakRun.h"

#include "ProcessSample.h"
#include "SoakClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

// Flushed line by line, so that progress shows at once even when the output goes to a pipe or a
// file.
void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

double mean(const QList<qint64>& values)
{
    if (values.isEmpty()) return 0;
    double sum = 0;
    for (qint64 v : values) sum += double(v);
    return sum / double(values.size());
}

} // namespace

// Only wires the timers; none of them runs before start() or, for the drain timer, beginDrain().
SoakRun::SoakRun(const SoakOptions& options, QObject* parent) : QObject(parent), options_(options)
{
    connect(&sampleTimer_, &QTimer::timeout, this, &SoakRun::sample);
    connect(&progressTimer_, &QTimer::timeout, this, &SoakRun::progress);
    connect(&drainTimer_, &QTimer::timeout, this, &SoakRun::checkDrained);
}

// The clients are created without a parent, so they have to be deleted here.
SoakRun::~SoakRun() { qDeleteAll(clients_); }

// The same seed and shares give the same players. The draws share one generator, so their order
// matters: an account takes one more number than a guest, for its password, and adding or moving a
// draw changes every later player.
QList<PlayerPlan> SoakRun::plan() const
{
    QRandomGenerator rng(options_.seed);
    QList<PlayerPlan> players;
    for (int i = 0; i < options_.clients; ++i) {
        PlayerPlan player;
        // Padded to four digits, so player 7 is Soak0007. The name must be unique, because
        // conclude() looks up the stored statistics by it.
        player.pseudo = QStringLiteral("Soak%1").arg(i, 4, 10, QLatin1Char('0'));
        if (rng.generateDouble() < options_.accountShare) {
            player.email = QStringLiteral("soak%1@example.org").arg(i);
            player.password = QStringLiteral("Soak-pass-%1-%2").arg(i).arg(rng.generate());
        }
        player.training = rng.generateDouble() < options_.trainingShare;
        player.mode = rng.generateDouble() < options_.beloteShare ? "belote" : "coinche";
        players.append(player);
    }
    return players;
}

// Returns false when the accounts or the server fail; no client exists and no timer runs by then,
// and finished() is not emitted.
bool SoakRun::start()
{
    if (options_.workDir.isEmpty()) {
        scratch_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath("coinche-soak-XXXXXX"));
        scratch_->setAutoRemove(false);  // removed at the end when every check passed
        workDir_ = scratch_->path();
    } else {
        workDir_ = options_.workDir;
        QDir().mkpath(workDir_);
    }
    server_ = std::make_unique<SoakServer>(workDir_);
    const QList<PlayerPlan> players = plan();
    QString error;
    if (!server_->createAccounts(players, &error)) {
        say("soak: accounts: " + error);
        return false;
    }
    const quint16 port = server_->start(options_.serverPath, {
        "--pace", QString::number(options_.pace),
        "--turn-timeout", QString::number(options_.chaos.turnTimeoutMs / 1000),
        "--queue-wait", "2", "--queue-countdown", "1",
        "--max-per-address", "0",
        "--target-score", QString::number(options_.targetScore),
        "--seed", QString::number(options_.seed),
    });
    // Port 0 is how a failed start is told.
    if (port == 0) {
        say("soak: the server did not start; its log: " + server_->logPath());
        return false;
    }
    say(QStringLiteral("soak: server pid %1 on port %2, %3 clients (%4 with accounts), work folder %5")
            .arg(server_->pid()).arg(port).arg(players.size())
            .arg(std::count_if(players.begin(), players.end(), [](const PlayerPlan& p) { return !p.email.isEmpty(); }))
            .arg(workDir_));

    const QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(port));
    // Seeded differently from plan(), so the clients' chaos does not replay the numbers that chose
    // the players. Each client gets its own seed, drawn in order, which ties it to the run's seed.
    QRandomGenerator seeds(options_.seed ^ 0x5eed5eedu);
    for (const PlayerPlan& player : players) clients_.append(new SoakClient(player, url, options_.chaos, seeds.generate()));
    // Started a few at a time, as players arrive.
    for (int i = 0; i < clients_.size(); ++i) QTimer::singleShot(i * 20, clients_[i], &SoakClient::start);

    // The clock has to run before the first sample, which stamps itself with the elapsed time. The
    // CPU time used so far is noted so that the report leaves out the server's start-up.
    clock_.start();
    cpuAtStart_ = ProcessSample::of(server_->pid()).cpuSeconds;
    // Taken at once rather than after the first interval: this is the "RSS at start" of the
    // report.
    sample();
    sampleTimer_.start(options_.sampleSeconds * 1000);
    progressTimer_.start(30000);
    QTimer::singleShot(options_.durationSeconds * 1000, this, &SoakRun::beginDrain);
    return true;
}

// A server that has gone adds no sample, so the last entry stays a real measurement. Times are in
// minutes: 90000 ms is stored as 1.5.
void SoakRun::sample()
{
    if (!server_->running()) return;
    memory_.append({clock_.elapsed() / 60000.0, ProcessSample::of(server_->pid()).rssKiB});
}

// Seats and games differ when clients share a table: two of them at one table add 2 to started but
// 0.5 each to games, which makes one game.
void SoakRun::progress()
{
    int connected = 0, seated = 0, started = 0, ended = 0, cuts = 0;
    double games = 0;
    for (const SoakClient* client : std::as_const(clients_)) {
        connected += client->connected();
        seated += client->seated();
        started += client->tally().gamesStarted;
        ended += client->tally().gameOversSeen;
        cuts += client->tally().cuts;
        games += client->tally().tableShare;
    }
    say(QStringLiteral("soak: %1 s, %2 connected, %3 seated, %4 games begun (%5 seats), %6 game overs seen, "
                       "%7 cuts, server RSS %8 MiB%9")
            .arg(clock_.elapsed() / 1000).arg(connected).arg(seated).arg(games, 0, 'f', 0).arg(started)
            .arg(ended).arg(cuts)
            .arg(memory_.isEmpty() ? 0.0 : memory_.last().rssKiB / 1024.0, 0, 'f', 1)
            .arg(server_->running() ? QString() : QStringLiteral(" — SERVER NOT RUNNING")));
    // With the server gone there is nothing to wait for. The drain starts early, and the next
    // checkDrained() concludes at once.
    if (!server_->running() && drainStartedMs_ < 0) beginDrain();
}

// Reached from the duration timer and from progress(). The first call wins; a later one must not
// move the start of the drain or restart its timer after the run has concluded.
void SoakRun::beginDrain()
{
    if (drainStartedMs_ >= 0) return;
    drainStartedMs_ = clock_.elapsed();
    say(QStringLiteral("soak: %1 s, chaos over; the games under way are played out").arg(drainStartedMs_ / 1000));
    for (SoakClient* client : std::as_const(clients_)) client->drain();
    drainTimer_.start(1000);
}

void SoakRun::checkDrained()
{
    // A client without a link is not settled either: its seat may still be waiting for it to come
    // back.
    const bool settled = std::none_of(clients_.begin(), clients_.end(), [](const SoakClient* c) {
        return c->seated() || c->queued() || !c->connected();
    });
    const bool outOfTime = clock_.elapsed() - drainStartedMs_ > qint64(options_.drainSeconds) * 1000;
    if (settled || outOfTime || !server_->running()) {
        // The timers stop first, so that conclude() runs once and no sample is added while it
        // works. The extra sample gives the memory at the very end.
        drainTimer_.stop();
        sampleTimer_.stop();
        progressTimer_.stop();
        sample();
        conclude();
    }
}

// Adds its findings to lines and returns whether memory stayed flat. Too few samples count as a
// failure, since nothing was shown. Samples from the drain are judged too, as only the warm-up is
// left out.
bool SoakRun::judgeMemory(QStringList& lines) const
{
    const double warmup = options_.warmupSeconds / 60.0;
    QList<MemorySample> judged;
    for (const MemorySample& s : memory_)
        if (s.minute >= warmup) judged.append(s);
    if (memory_.isEmpty() || judged.size() < 6) {
        lines << "memory: too few samples after the warm-up to judge";
        return false;
    }
    // Means of the first and the last fifth after the warm-up, and the
    // least-squares slope over all of it.
    const int fifth = std::max(1, int(judged.size()) / 5);
    QList<qint64> head, tail;
    for (int i = 0; i < fifth; ++i) {
        head << judged[i].rssKiB;
        tail << judged[judged.size() - 1 - i].rssKiB;
    }
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const MemorySample& s : judged) {
        sx += s.minute;
        sy += double(s.rssKiB);
        sxx += s.minute * s.minute;
        sxy += s.minute * double(s.rssKiB);
    }
    const double n = double(judged.size());
    // In KiB per minute: the samples (0, 100) and (1, 110) give (2 * 110 - 1 * 210) / (2 * 1 - 1)
    // = 10. The lower bound on the divisor avoids dividing by zero when all times are equal. The
    // slope is only reported; the verdict rests on growth.
    const double slope = (n * sxy - sx * sy) / std::max(1e-9, n * sxx - sx * sx);
    const double growth = mean(tail) - mean(head);
    // The peak covers the warm-up as well, so it can lie above both means.
    qint64 peak = 0;
    for (const MemorySample& s : memory_) peak = std::max(peak, s.rssKiB);
    // Flat: what the last fifth holds over the first stays within 10 % or
    // 8 MiB, whichever is larger (allocator noise at a few hundred links).
    const double allowed = std::max(8.0 * 1024, 0.10 * mean(head));
    const bool flat = growth <= allowed;
    lines << QStringLiteral("memory: RSS at start %1 MiB, after warm-up %2 MiB, at the end %3 MiB, peak %4 MiB; "
                            "growth after warm-up %5 MiB (allowed %6), slope %7 KiB/min over %8 samples: %9")
                 .arg(memory_.first().rssKiB / 1024.0, 0, 'f', 1).arg(mean(head) / 1024.0, 0, 'f', 1)
                 .arg(memory_.last().rssKiB / 1024.0, 0, 'f', 1).arg(peak / 1024.0, 0, 'f', 1)
                 .arg(growth / 1024.0, 0, 'f', 1).arg(allowed / 1024.0, 0, 'f', 1).arg(slope, 0, 'f', 0)
                 .arg(judged.size()).arg(flat ? "flat" : "GROWING");
    return flat;
}

// The order matters: CPU time and liveness are read while the server may still run, then it is
// stopped, and only then are the statistics read. Checks add to failures and do not return early,
// so one run reports all it found.
void SoakRun::conclude()
{
    QStringList lines;
    QStringList failures;
    // -1 in the report means that the server was gone and its CPU time could not be read.
    const double cpu = server_->running() ? ProcessSample::of(server_->pid()).cpuSeconds - cpuAtStart_ : -1;
    const bool aliveAtEnd = server_->running();

    ClientTally sum;
    double games = 0;
    int stillSeated = 0, stillQueued = 0, disconnected = 0;
    QHash<QString, int> errors;
    QStringList faults;
    for (const SoakClient* client : std::as_const(clients_)) {
        const ClientTally& t = client->tally();
        games += t.tableShare;
        sum.gamesStarted += t.gamesStarted;
        sum.gameOversSeen += t.gameOversSeen;
        sum.forfeits += t.forfeits;
        sum.gamesGone += t.gamesGone;
        sum.endsUnseen += t.endsUnseen;
        sum.cuts += t.cuts;
        sum.reconnections += t.reconnections;
        sum.silences += t.silences;
        sum.botReplacements += t.botReplacements;
        sum.rehumanized += t.rehumanized;
        sum.seatsNotGivenBack += t.seatsNotGivenBack;
        sum.accountsNotResumed += t.accountsNotResumed;
        for (auto it = t.serverErrors.begin(); it != t.serverErrors.end(); ++it) errors[it.key()] += it.value();
        faults += t.faults;
        stillSeated += client->seated();
        stillQueued += client->queued();
        disconnected += !client->connected();
    }
    const double minutes = (drainStartedMs_ >= 0 ? drainStartedMs_ : clock_.elapsed()) / 60000.0;
    lines << QStringLiteral("duration: %1 s of chaos, %2 s of drain")
                 .arg(minutes * 60, 0, 'f', 0).arg((clock_.elapsed() - drainStartedMs_) / 1000.0, 0, 'f', 0);
    lines << QStringLiteral("games: %1 begun (%2 seats of clients), %3 game overs seen, %4 forfeits, "
                            "%5 gone while away, %6 seats left by bots")
                 .arg(games, 0, 'f', 0).arg(sum.gamesStarted).arg(sum.gameOversSeen).arg(sum.forfeits)
                 .arg(sum.gamesGone).arg(sum.seatsNotGivenBack);
    lines << QStringLiteral("chaos: %1 link cuts, %2 seats back after a cut, %3 silences, %4 bot replacements, "
                            "%5 seats taken back (rehumanize), %6 accounts not resumed after a cut")
                 .arg(sum.cuts).arg(sum.reconnections).arg(sum.silences).arg(sum.botReplacements)
                 .arg(sum.rehumanized).arg(sum.accountsNotResumed);
    lines << QStringLiteral("server: %1, CPU %2 s")
                 .arg(aliveAtEnd ? "alive at the end" : "NOT RUNNING at the end")
                 .arg(cpu, 0, 'f', 1);
    if (!aliveAtEnd) failures << "the server was not running at the end";

    // Every game ended: nobody is left seated or queued once the drain is over.
    if (stillSeated || stillQueued || disconnected) {
        failures << QStringLiteral("after the drain %1 clients still seated, %2 queued, %3 without a link")
                        .arg(stillSeated).arg(stillQueued).arg(disconnected);
        // Keeps the report short: at most 20 unsettled clients are described, and the first three
        // also show their recent messages. The counts above still cover all of them.
        int shown = 0;
        for (const SoakClient* client : std::as_const(clients_))
            if ((client->seated() || client->queued() || !client->connected()) && shown++ < 20) {
                lines << "  unsettled: " + client->describe();
                if (shown <= 3)
                    for (const QString& message : client->recentMessages()) lines << "    " + message;
            }
    }
    if (sum.seatsNotGivenBack)
        failures << QStringLiteral("%1 returns after a cut got neither the seat nor \"gameNoLongerExists\"")
                        .arg(sum.seatsNotGivenBack);
    if (!faults.isEmpty()) {
        failures << QStringLiteral("%1 illegal states seen by clients").arg(faults.size());
        for (int i = 0; i < std::min<int>(int(faults.size()), 20); ++i) lines << "  fault: " + faults[i];
    }
    // Most frequent first. Server errors are listed for the reader but do not fail the run by
    // themselves.
    QList<QPair<int, QString>> errorList;
    for (auto it = errors.begin(); it != errors.end(); ++it) errorList.append({it.value(), it.key()});
    std::sort(errorList.begin(), errorList.end(), std::greater<>());
    for (const auto& [count, text] : errorList) lines << QStringLiteral("  server error x%1: %2").arg(count).arg(text);

    // Too few samples end up here as well; the line added by judgeMemory() tells the two cases
    // apart.
    const bool memoryFlat = judgeMemory(lines);
    if (!memoryFlat) failures << "the server's memory grew after the warm-up";

    const QString stop = server_->stop(20000);
    lines << "server stop: " + stop;

    // Statistics: each account's count lies between the game overs it saw
    // and those plus the games that ended while it was away.
    QString error;
    const QHash<QString, StoredStats> stats = server_->readStats(&error);
    if (!error.isEmpty()) failures << "statistics unreadable: " + error;
    int accounts = 0, exact = 0, outside = 0;
    qint64 storedGames = 0;
    for (const SoakClient* client : std::as_const(clients_)) {
        // Guests are left out, as no account was planned for them.
        if (client->plan().email.isEmpty()) continue;
        ++accounts;
        const ClientTally& t = client->tally();
        const StoredStats stored = stats.value(client->plan().pseudo);
        storedGames += stored.gamesPlayed;
        // A client that saw 5 game overs and missed 2 ends accepts 5 to 7 stored games. The missed
        // ones may or may not have been counted, or won, so the wins get the same margin: 3 seen
        // allows 3 to 5.
        const qint64 low = t.gameOversSeen, high = t.gameOversSeen + t.endsUnseen;
        const bool inside = stored.gamesPlayed >= low && stored.gamesPlayed <= high &&
                            stored.gamesWon >= t.gamesWonSeen && stored.gamesWon <= t.gamesWonSeen + t.endsUnseen;
        // Exact needs a client that missed no end. An account within a wider range counts as
        // neither exact nor outside, so the two need not add up to accounts.
        if (t.endsUnseen == 0 && inside) ++exact;
        if (!inside) {
            // Each mismatch is counted, but only the first 20 are printed.
            if (++outside <= 20)
                lines << QStringLiteral("  statistics of %1: %2 played, %3 won stored; seen %4 game overs (%5 won), "
                                        "%6 ended while away")
                             .arg(client->plan().pseudo).arg(stored.gamesPlayed).arg(stored.gamesWon)
                             .arg(t.gameOversSeen).arg(t.gamesWonSeen).arg(t.endsUnseen);
        }
    }
    lines << QStringLiteral("statistics: %1 accounts, %2 games stored in all; %3 accounts match exactly, "
                            "%4 outside what their clients saw")
                 .arg(accounts).arg(storedGames).arg(exact).arg(outside);
    if (outside) failures << QStringLiteral("%1 accounts' statistics do not match their games").arg(outside);

    for (const QString& line : std::as_const(lines)) say("soak: " + line);
    // Only the temporary folder is removed; scratch_ is null when the caller named a work folder,
    // which is then left in place.
    if (failures.isEmpty()) {
        say("soak: PASS");
        if (scratch_) scratch_->remove();
    } else {
        for (const QString& failure : std::as_const(failures)) say("soak: FAIL: " + failure);
        say("soak: database, settings and server log kept in " + workDir_);
    }
    emit finished(failures.isEmpty() ? 0 : 1);
}
