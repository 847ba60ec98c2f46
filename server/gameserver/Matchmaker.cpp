/*
 * Holds the waiting entries of one mode and turns them into tables. Joining, leaving and the
 * ticker all end in update, which packs the entries afresh, takes out those whose table starts,
 * tells the others where they stand, and emits tableReady. No table is kept between two updates: a
 * Table holds indexes into entries_, valid only until that list changes. Entries hold plain
 * pointers that update and announce dereference, so a connection must leave the queue before it is
 * destroyed.
 */
#include "Matchmaker.h"

#include "ClientConnection.h"

#include <algorithm>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

Matchmaker::Matchmaker(const QString& mode, const ServerConfig& config, QObject* parent)
    : QObject(parent), mode_(mode), config_(config)
{
    clock_.start();
    ticker_.setInterval(config_.queueTickMs);
    connect(&ticker_, &QTimer::timeout, this, [this] { update(false); });
}

void Matchmaker::join(QueueEntry entry)
{
    entry.joinedMs = clock_.elapsed();
    for (ClientConnection* player : entry.players) player->queued = true;
    entries_.append(entry);
    // Started before update, which stops it again if this entry fills a table and empties the
    // queue.
    if (!ticker_.isActive()) ticker_.start();
    update(true);
}

QueueEntry Matchmaker::leave(ClientConnection* player)
{
    for (int i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].players.contains(player)) continue;
        QueueEntry entry = entries_.takeAt(i);
        for (ClientConnection* p : entry.players) p->queued = false;
        update(true);
        return entry;
    }
    return {};
}

int Matchmaker::waitingPlayers() const
{
    int count = 0;
    for (const QueueEntry& entry : entries_) count += entry.players.size();
    return count;
}

// First fit: each entry goes to the earliest table with room, and a pair is never split. Sizes 1,
// 2, 2, 1 give a table of 1+2+1 and another with the second pair, so a later single may pass a
// pair that did not fit.
QVector<Matchmaker::Table> Matchmaker::pack() const
{
    QVector<Table> tables;
    for (int i = 0; i < entries_.size(); ++i) {
        const int size = int(entries_[i].players.size());
        auto table = std::find_if(tables.begin(), tables.end(),
                                  [size](const Table& t) { return t.players + size <= 4; });
        if (table == tables.end()) {
            tables.append(Table{{}, 0, entries_[i].joinedMs});
            table = tables.end() - 1;
        }
        table->entries.append(i);
        table->players += size;
        table->oldestMs = std::min(table->oldestMs, entries_[i].joinedMs);
    }
    return tables;
}

void Matchmaker::update(bool announceStatus)
{
    const qint64 now = clock_.elapsed();
    const qint64 startAfter = config_.queueWaitMs + qint64(config_.queueCountdownSeconds) * 1000;
    QVector<int> starting;
    QVector<QVector<QueueEntry>> games;
    // Sent after the status: a status ends the countdown a client shows.
    QVector<QPair<ClientConnection*, int>> countdowns;
    const QVector<Table> tables = pack();
    for (const Table& table : tables) {
        const qint64 waited = now - table.oldestMs;
        if (table.players == 4 || waited >= startAfter) {
            QVector<QueueEntry> entries;
            for (int i : table.entries) entries.append(entries_[i]);
            games.append(entries);
            starting += table.entries;
        } else if (waited >= config_.queueWaitMs) {
            // Rounded up to whole seconds. With the default 20 s wait and 10 s countdown, a table
            // that has waited 20000 ms shows 10, and one at 29500 ms shows 1.
            const int seconds = int((startAfter - waited + 999) / 1000);
            for (int i : table.entries)
                for (ClientConnection* p : entries_[i].players) countdowns.append({p, std::max(1, seconds)});
        }
    }
    // Highest index first, so that a removal does not shift the indexes still to be removed.
    std::sort(starting.begin(), starting.end(), std::greater<int>());
    for (int i : starting) {
        for (ClientConnection* p : entries_[i].players) p->queued = false;
        entries_.removeAt(i);
    }
    // Packed again because the removals made the indexes in `tables` stale. A tick that starts
    // nothing sends no status, only countdowns.
    if (announceStatus || !starting.isEmpty()) announce(pack());
    for (const auto& [player, seconds] : std::as_const(countdowns))
        player->send({{wire::key::type, wire::toClient::matchmakingCountdown}, {wire::key::seconds, seconds}});
    if (entries_.isEmpty()) ticker_.stop();
    // Emitted last, from copies: a slot that joins or leaves in response finds the queue and the
    // ticker already settled.
    for (const QVector<QueueEntry>& entries : games) emit tableReady(mode_, entries);
}

void Matchmaker::announce(const QVector<Table>& tables)
{
    for (const Table& table : tables) {
        const QJsonObject status{{wire::key::type, wire::toClient::matchmakingStatus},
                                 {wire::key::status, QStringLiteral("Recherche de joueurs (%1/4)").arg(table.players)},
                                 {wire::key::playersInQueue, table.players}};
        const QByteArray frame = ClientConnection::frameOf(status);
        for (int i : table.entries)
            for (ClientConnection* p : entries_[i].players) p->sendFrame(frame);
    }
}
