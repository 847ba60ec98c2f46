// Public queues, training tables and the start and end of every game.
#include "ClientConnection.h"
#include "ClusterBus.h"
#include "GameServer.h"
#include "GameSession.h"
#include "RequestFields.h"
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;


namespace {

// A table takes at most four names in a row from these eight, so no two of its bots share one. The
// accents are UTF-8 bytes, hence fromUtf8 where they are read.
const char* const kBotNames[] = {"Bot Orion", "Bot Andromède", "Bot Cassiopée", "Bot Véga",
                                 "Bot Sirius", "Bot Altaïr", "Bot Lyra", "Bot Pégase"};

// "coinche" when absent; an unknown mode is refused.
std::optional<QString> requestedMode(const QJsonObject& message)
{
    const QString mode = fields::text(message, wire::key::gameMode).value_or(QLatin1String(wire::gameMode::coinche));
    if (mode == QLatin1String(wire::gameMode::coinche) || mode == QLatin1String(wire::gameMode::belote)) return mode;
    return std::nullopt;
}

// Pairs sit as partners (seats 0-2, then 1-3); single players take the first
// free seats; bots fill the rest.
std::array<ClientConnection*, 4> seatsFor(const QVector<QVector<ClientConnection*>>& groups)
{
    std::array<ClientConnection*, 4> seats{};
    // Pairs are placed before single players, who could otherwise take a seat that a pair needs.
    for (const auto& group : groups) {
        if (group.size() != 2) continue;
        // The first pair finds seats 0 and 2 empty and takes them; the next gets 1 and 3. A third
        // would land on 1 and 3 again, so groups must hold two pairs at most.
        const int team = !seats[0] && !seats[2] ? 0 : 1;
        seats[team] = group[0];
        seats[team + 2] = group[1];
    }
    // With one pair on seats 0 and 2, two single players X and Y get seats 1 and 3 in that order.
    for (const auto& group : groups) {
        if (group.size() != 1) continue;
        for (auto& seat : seats)
            if (!seat) {
                seat = group[0];
                break;
            }
    }
    return seats;
}

// A fixed --seed fixes the secret too, so a replayed game deals the same
// (given the same contributions); otherwise it comes from the system.
DealFairness fairnessFor(quint64 gameSeed, const std::array<ClientConnection*, 4>& humans, bool fixedSeed)
{
    DealFairness fairness;
    if (fixedSeed) {
        // Four words of eight bytes fill the 32 bytes of the seed, low byte first whatever the
        // machine: byte 2 of word 1 goes to index 10.
        uint64_t x = gameSeed;
        for (int word = 0; word < 4; ++word) {
            const uint64_t value = coinche::Rng::splitmix(x);
            for (int b = 0; b < 8; ++b) fairness.seed[word * 8 + b] = uint8_t(value >> (8 * b));
        }
    } else {
        fairness.seed = coinche::fair::randomSeed();
    }
    // A bot's seat keeps the default contribution.
    for (int s = 0; s < 4; ++s)
        if (humans[s]) fairness.contributions[s] = humans[s]->shuffleContribution;
    return fairness;
}

} // namespace

// Whatever is not belote gets the coinche queue, so a mode from a client must be checked before it
// comes here.
Matchmaker* GameServer::queueFor(const QString& mode) const
{
    return mode == QLatin1String(wire::gameMode::belote) ? beloteQueue_ : coincheQueue_;
}

void GameServer::onJoinMatchmaking(ClientConnection* from, const QJsonObject& message)
{
    if (!requireFree(from)) return;
    // One queue for the service: on the instance every one of them names.
    if (cluster_ && elsewhere(cluster_->queueHome())) return handOver(from, cluster_->queueHome(), message);
    const auto mode = requestedMode(message);
    if (!mode) return from->sendError(QStringLiteral("Mode de jeu inconnu"));
    if (from->queued) {
        // The player's queue is not recorded on the connection, so both are tried: an entry
        // without players means the first did not hold it.
        QueueEntry entry = coincheQueue_->leave(from);
        if (entry.players.isEmpty()) entry = beloteQueue_->leave(from);
        // Only a lobby pair's entry has a code. A single player's old entry is dropped here, and a
        // new one joins the requested queue below.
        if (!entry.lobbyCode.isEmpty()) {
            // A lobby pair stays together: put it back as it was.
            queueFor(*mode)->join(entry);
            return;
        }
    }
    if (!from->lobbyCode.isEmpty()) leaveCurrentLobby(from);
    queueFor(*mode)->join(QueueEntry{{from}, {}, 0});
}

void GameServer::onLeaveMatchmaking(ClientConnection* from)
{
    QueueEntry entry = coincheQueue_->leave(from);
    if (entry.players.isEmpty()) entry = beloteQueue_->leave(from);
    // A pair goes back to its lobby when either of the two leaves the queue.
    if (!entry.lobbyCode.isEmpty()) restoreLobbyFromQueue(entry);
}

void GameServer::onJoinTraining(ClientConnection* from, const QJsonObject& message)
{
    if (!requireFree(from)) return;
    const auto mode = requestedMode(message);
    if (!mode) return from->sendError(QStringLiteral("Mode de jeu inconnu"));
    if (from->queued) onLeaveMatchmaking(from);
    if (!from->lobbyCode.isEmpty()) leaveCurrentLobby(from);
    // The strength the player chose, if any; never above the server's own.
    std::optional<coinche::BotChoice> bots;
    // A missing or unknown level is no error: bots stays empty and startGame keeps the server's
    // own setting.
    if (const auto level = coinche::botLevelNamed(message.value(QLatin1String(wire::key::botLevel)).toString().toStdString()))
        bots = coinche::capped(coinche::choiceFor(*level), config_.bots);
    startGame(*mode, true, {{from}}, bots);
}

// The lobbies of the seated pairs end here, before the game starts. The groups hold the players
// themselves, so they do not depend on the closed lobbies.
void GameServer::onTableReady(const QString& mode, const QVector<QueueEntry>& entries)
{
    QVector<QVector<ClientConnection*>> groups;
    for (const QueueEntry& entry : entries) {
        groups.append(entry.players);
        if (!entry.lobbyCode.isEmpty()) lobbies_.close(entry.lobbyCode);
    }
    startGame(mode, false, groups);
}

void GameServer::startGame(const QString& mode, bool training, const QVector<QVector<ClientConnection*>>& groups,
                           std::optional<coinche::BotChoice> bots)
{
    const auto humans = seatsFor(groups);
    const int id = nextGameId_++;
    std::array<SeatOccupant, 4> seats;
    // Each game gets its own seed from one base: multiplying by an odd number modulo 2^64 never
    // sends two ids to the same value.
    const quint64 seed = seedBase_ ^ (quint64(id) * 0x9E3779B97F4A7C15ull);
    // Bot names follow the game's seed too: a fixed --seed replays a game
    // frame for frame.
    int botIndex = int((seed >> 32) % std::size(kBotNames));
    for (int s = 0; s < 4; ++s) {
        SeatOccupant& seat = seats[s];
        if (ClientConnection* human = humans[s]) {
            seat.name = human->pseudo;
            seat.avatar = human->avatar;
            seat.banner = human->banner;
            seat.accountId = human->accountId;
            seat.anonymous = human->anonymous;
        } else {
            seat.isBot = true;
            // The index wraps round: three bots starting at 6 are named Bot Lyra, Bot Pégase and
            // Bot Orion.
            seat.name = QString::fromUtf8(kBotNames[botIndex++ % std::size(kBotNames)]);
            // The number runs from 2 to 30. Game 3, seat 1 gives (21 + 5) % 29 + 2 = 28. Seats of
            // one game are 5, 10 or 15 apart before the modulo, so its bots never share an avatar.
            seat.avatar = QStringLiteral("avataaars%1.svg").arg(2 + (id * 7 + s * 5) % 29);
        }
    }
    const coinche::Mode engineMode = mode == QLatin1String(wire::gameMode::belote) ? coinche::Mode::Belote : coinche::Mode::Coinche;
    // The chosen strength goes into a copy, so it holds for this game alone.
    ServerConfig config = config_;
    if (bots) config.bots = *bots;
    auto* session = new GameSession(id, engineMode, training, seats, humans, config, seed,
                                    fairnessFor(seed, humans, config_.seed != 0), this);
    // The session is listed, connected and given its archive handler before start(), so that
    // nothing it reports while starting is lost.
    games_.insert(id, session);
    connect(session, &GameSession::finished, this, &GameServer::onGameFinished);
    connect(session, &GameSession::forfeitCounted, this, &GameServer::recordForfeit);
    session->setArchiveHandler([this](GameEnding ending) { archiveGame(std::move(ending)); });
    session->start();
    emit gameStarted(session);
}

// The statistics are read while the session is still whole. Once out of games_, it is no longer
// found when a returning player looks for a seat. deleteLater is needed because the session's own
// signal leads here: deleting it at once would destroy it while it is still emitting.
void GameServer::onGameFinished(GameSession* session)
{
    recordStatistics(session);
    games_.remove(session->id());
    session->deleteLater();
}
