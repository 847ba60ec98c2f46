#include "GameServer.h"

#include "AccountRules.h"
#include "AccountService.h"
#include "AccountWorker.h"
#include "ClientConnection.h"
#include "ClusterBus.h"
#include "GameSession.h"
#include "ProxyHeaderGate.h"
#include "RequestFields.h"
#include "ServerLog.h"
#include "WebSocketLink.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

GameServer::GameServer(const ServerConfig& config, QObject* parent)
    : QObject(parent), config_(config), listener_(new QTcpServer(this)),
      coincheQueue_(new Matchmaker(QLatin1String(wire::gameMode::coinche), config_, this)),
      beloteQueue_(new Matchmaker(QLatin1String(wire::gameMode::belote), config_, this)),
      lobbyCodes_(LobbyCodeGuard::Limits{config.lobbyJoinAttempts, config.lobbyJoinAttemptsPerAddress,
                                         config.lobbyJoinPauseMs, config.lobbyWrongCodesPerMinute},
                  config.clock ? config.clock : systemClock()),
      connectionsPerAddress_(config.maxConnectionsPerAddress),
      seedBase_(config.seed ? config.seed : QRandomGenerator::system()->generate64())
{
    clock_.start();
    if (config_.accounts) {
        accounts_ = AccountWorker::start(*config_.accounts, this, &accountsError_, nullptr,
                                         config_.clock ? config_.clock : systemClock());
        if (!accounts_ && accountsError_.isEmpty())
            accountsError_ = QStringLiteral("base de comptes inaccessible");
        analyseWaitingArchives();
    }
    if (config_.cluster.enabled()) installCluster();
    installHandlers();
    connect(listener_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = listener_->nextPendingConnection()) acceptSocket(socket);
    });
    for (Matchmaker* queue : {coincheQueue_, beloteQueue_})
        connect(queue, &Matchmaker::tableReady, this, &GameServer::onTableReady);
    // The heartbeat visits a tenth of the connections per tick, so that a
    // thousand pings never go out in one burst.
    heartbeat_.setInterval(std::max(1, config_.heartbeatMs / kHeartbeatSlices));
    connect(&heartbeat_, &QTimer::timeout, this, &GameServer::heartbeat);
}

GameServer::~GameServer()
{
    // Games first: they still point at the connections.
    qDeleteAll(games_);
    games_.clear();
    stopCoach();
    // Statistics and mails already queued are written before the accounts
    // side closes.
    accounts_.reset();
}

bool GameServer::listen()
{
    listener_->setMaxPendingConnections(1024);
    if (!listener_->listen(config_.host, config_.port)) return false;
    heartbeat_.start();
    return true;
}

quint16 GameServer::port() const { return listener_->serverPort(); }

QString GameServer::errorString() const { return listener_->errorString(); }

// A peer that vanishes without a word (no FIN: its network is gone) while
// frames it sent earlier still wait at the link's pace looks alive to the
// idle check for as long as they last. The kernel knows better: once what
// the server sent (its pings at least) has gone unacknowledged for the idle
// timeout, it gives the connection up and the next write ends the link. A
// peer that merely stops reading still acknowledges and is not concerned.
void GameServer::giveUpOnSilence(QTcpSocket* socket, int timeoutMs)
{
#ifdef TCP_USER_TIMEOUT
    const unsigned int ms = unsigned(std::max(0, timeoutMs));
    if (::setsockopt(int(socket->socketDescriptor()), IPPROTO_TCP, TCP_USER_TIMEOUT, &ms, sizeof ms) != 0)
        qCWarning(serverLog) << "TCP_USER_TIMEOUT refused: a vanished peer is noticed only once its frames are read";
#else
    Q_UNUSED(socket);
    Q_UNUSED(timeoutMs);
#endif
}

// A TCP connection becomes a client once its WebSocket upgrade is done;
// until then it holds only its address's share and its deadline.
void GameServer::acceptSocket(QTcpSocket* socket)
{
    if (config_.isTrustedProxy(socket->peerAddress())) {
        ProxyHeaderGate::await(socket, config_.handshakeTimeoutMs,
                               [this](QTcpSocket* proxied, const QHostAddress& client) {
                                   if (!stopping_) return admitSocket(proxied, client);
                                   proxied->abort();
                                   proxied->deleteLater();
                               });
        return;
    }
    admitSocket(socket, socket->peerAddress());
}

void GameServer::admitSocket(QTcpSocket* socket, const QHostAddress& address)
{
    if (!connectionsPerAddress_.tryTake(address)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Small JSON frames go out at once instead of waiting for the peer's
    // delayed acknowledgement (Nagle), which would add ~40 ms to each reply.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    giveUpOnSilence(socket, config_.idleTimeoutMs);
    WebSocketLink::Limits limits;
    limits.handshakeTimeoutMs = config_.handshakeTimeoutMs;
    limits.maxMessageBytes = qint64(config_.hardFrameLimit);
    limits.maxQueuedBytes = config_.maxQueuedBytes;
    limits.framesPerSecond = config_.framesPerSecond;
    limits.frameBurst = config_.frameBurst;
    auto* link = new WebSocketLink(socket, limits, this);
    link->setPeerAddress(address);
    connect(link, &QObject::destroyed, this, [this, address] { connectionsPerAddress_.release(address); });
    connect(link, &WebSocketLink::closed, link, &QObject::deleteLater);
    connect(link, &WebSocketLink::opened, this, [this, link] { adopt(link); });
}

void GameServer::adopt(WebSocketLink* link)
{
    // From now on the connection decides when its link goes.
    disconnect(link, &WebSocketLink::closed, link, &QObject::deleteLater);
    auto* connection = new ClientConnection(link, nextConnectionId_++, this);
    connections_.insert(connection->id(), connection);
    connect(connection, &ClientConnection::textReceived, this, &GameServer::onText);
    connect(connection, &ClientConnection::closed, this, &GameServer::onClosed);
}

void GameServer::onText(ClientConnection* from, const QString& text)
{
    if (from->awaitingAccounts) {
        // Kept in order behind the account reply; a client that piles up
        // far more than any screen sends is cut off.
        constexpr int kMaxHeldFrames = 256;
        if (from->heldFrames.size() >= kMaxHeldFrames) return from->abort();
        from->heldFrames.append(text);
        return;
    }
    dispatch(from, text);
}

void GameServer::dispatch(ClientConnection* from, const QString& text)
{
    if (text.size() > config_.maxMessageBytes) {
        from->sendError(QStringLiteral("Message trop long"));
        return;
    }
    // Handed over to another instance: this one is the pipe.
    if (!from->relayHost.isEmpty()) return forwardToHost(from, text);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        from->sendError(QStringLiteral("Message illisible : un objet JSON est attendu"));
        return;
    }
    const QJsonObject message = document.object();
    const auto type = fields::text(message, wire::key::type);
    if (!type) {
        from->sendError(QStringLiteral("Message sans type"));
        return;
    }
    const auto handler = handlers_.constFind(*type);
    if (handler == handlers_.constEnd()) {
        from->sendError(QStringLiteral("Type de message inconnu"));
        return;
    }
    if (refusedWhileStopping(from, *type)) return;
    (*handler)(from, message);
}

void GameServer::noteName(const QString& pseudo, const ClientConnection* holder)
{
    if (pseudo.isEmpty()) return;
    const QString key = rules::pseudoKey(pseudo);
    QMutexLocker lock(&onlineLock_);
    if (holder)
        heldNames_.insert(key, {holder->id(), holder->accountId});
    else
        heldNames_.remove(key);
}

bool GameServer::pseudoHeldByAnother(const QString& pseudo, quint64 connectionId, qint64 accountId) const
{
    QMutexLocker lock(&onlineLock_);
    const auto held = heldNames_.constFind(rules::pseudoKey(pseudo));
    if (held == heldNames_.constEnd() || held->connectionId == connectionId) return false;
    return accountId <= 0 || held->accountId != accountId;
}

bool GameServer::isLive(const ClientConnection* connection) const
{
    return connection && connections_.value(connection->id()) == connection;
}

void GameServer::postAccountJob(ClientConnection* from, AccountWorker::Job job)
{
    from->awaitingAccounts = true;
    accounts_->post(from, heldBehind(from, std::move(job)));
}

// The job's last step (after any hashing) answers the link and lets its
// held frames go.
AccountWorker::Job GameServer::heldBehind(ClientConnection* from, AccountWorker::Job job)
{
    return [this, from, job = std::move(job)](AccountService& service) -> AccountWorker::Step {
        AccountWorker::Step step = job(service);
        if (step.retry) return step;
        if (step.hashing)
            return AccountWorker::Step::afterHashing(
                [this, from, hashing = std::move(step.hashing)] { return heldBehind(from, hashing()); });
        return AccountWorker::Continuation([this, from, next = std::move(step.next)] {
            // A link that closed meanwhile gets nothing (the account work
            // itself is done: an account made stays made).
            if (!isLive(from)) return;
            from->awaitingAccounts = false;
            if (next) next();
            releaseHeldFrames(from);
        });
    };
}

void GameServer::releaseHeldFrames(ClientConnection* from)
{
    while (isLive(from) && !from->awaitingAccounts && !from->heldFrames.isEmpty())
        dispatch(from, from->heldFrames.takeFirst());
}

// While the server stops, nothing that would start a game is taken.
bool GameServer::refusedWhileStopping(ClientConnection* from, const QString& type)
{
    static const QSet<QString> starters = {wire::toServer::joinMatchmaking, wire::toServer::joinTraining, wire::toServer::createPrivateLobby,
                                           wire::toServer::joinPrivateLobby, wire::toServer::startLobbyGame};
    if (!stopping_ || !starters.contains(type)) return false;
    from->sendError(QStringLiteral("Le serveur redémarre : aucune nouvelle partie pour le moment."));
    return true;
}

void GameServer::shutDown()
{
    if (stopping_) return;
    stopping_ = true;
    listener_->close();
    heartbeat_.stop();
    // The games end here and will not come back after the restart: their
    // players are told so, and nobody is told that anyone left or lost.
    for (GameSession* game : std::as_const(games_))
        for (int seat = 0; seat < 4; ++seat)
            if (ClientConnection* player = game->connectionAt(seat))
                player->send({{wire::key::type, wire::toClient::gameNoLongerExists},
                              {wire::key::message, QStringLiteral("Le serveur redémarre : la partie est interrompue.")}});
    qDeleteAll(games_);
    games_.clear();
    const QList<ClientConnection*> all = connections_.values();
    // Their identities wait for them across the restart.
    for (ClientConnection* connection : all) persistResumeToken(connection, config_.accountResumeMs);
    for (ClientConnection* connection : all) connection->closeGoingAway(QStringLiteral("Redémarrage du serveur"));
    // Statistics of the games that ended before, replies and mails still
    // queued: all written before the database closes.
    stopCoach();
    if (accounts_) {
        accounts_->drain();
        accounts_.reset();
    }
}

void GameServer::onClosed(ClientConnection* connection)
{
    if (!connection->relayHost.isEmpty()) {
        cluster_->relay(connection->relayHost, {{"kind", "detach"},
                                                {"edge", cluster_->incarnation()},
                                                {"conn", QString::number(connection->id())}});
        connections_.remove(connection->id());
        connection->deleteLater();
        return;
    }
    if (connection->isRelayed()) forgetRelayed(connection);
    noteSeatWaits(connection);
    if (connection->queued) {
        QueueEntry entry = coincheQueue_->leave(connection);
        if (entry.players.isEmpty()) entry = beloteQueue_->leave(connection);
        if (!entry.lobbyCode.isEmpty()) restoreLobbyFromQueue(entry);
    }
    if (!connection->lobbyCode.isEmpty()) leaveCurrentLobby(connection);
    if (GameSession* game = connection->game()) game->handleDrop(connection);
    if (byPseudo_.value(connection->pseudo) == connection) {
        byPseudo_.remove(connection->pseudo);
        noteName(connection->pseudo, nullptr);
    }
    rememberDropped(connection);
    connection->heldFrames.clear();
    connections_.remove(connection->id());
    connection->deleteLater();
}

void GameServer::heartbeat()
{
    heartbeatSlice_ = (heartbeatSlice_ + 1) % kHeartbeatSlices;
    const QList<ClientConnection*> all = connections_.values();
    for (ClientConnection* connection : all) {
        // A link whose socket is on another instance is that one's to watch.
        if (connection->isRelayed() || connection->id() % kHeartbeatSlices != quint64(heartbeatSlice_)) continue;
        if (connection->msSinceHeard() > config_.idleTimeoutMs)
            connection->abort();
        else
            connection->ping();
    }
}

bool GameServer::requireRegistered(ClientConnection* from)
{
    if (from->isRegistered()) return true;
    from->sendError(QStringLiteral("Enregistrez-vous d'abord avec un pseudo"));
    return false;
}

// A player takes part in one thing at a time. One still seated in a game
// (its client closed the table without forfeiting) is sent that game again,
// as after a reconnection: the client reopens the table, where the player
// may play on or forfeit. A plain error would leave it stuck, since only
// the table can forfeit.
bool GameServer::requireFree(ClientConnection* from)
{
    if (!requireRegistered(from)) return false;
    GameSession* game = from->game();
    if (!game) return true;
    game->showAgain(from);
    return false;
}

void GameServer::installHandlers()
{
    auto plain = [this](void (GameServer::*method)(ClientConnection*)) -> Handler {
        return [this, method](ClientConnection* from, const QJsonObject&) { (this->*method)(from); };
    };
    auto withMessage = [this](void (GameServer::*method)(ClientConnection*, const QJsonObject&)) -> Handler {
        return [this, method](ClientConnection* from, const QJsonObject& m) { (this->*method)(from, m); };
    };
    // A game request may carry the client's share of the deals' randomness.
    auto contributing = [](Handler handler) -> Handler {
        return [handler](ClientConnection* from, const QJsonObject& m) {
            from->shuffleContribution = DealFairness::contributionIn(m);
            handler(from, m);
        };
    };
    handlers_ = {
        {wire::toServer::registerName, withMessage(&GameServer::onRegister)},
        {wire::toServer::updateAvatar, withMessage(&GameServer::onUpdateAvatar)},
        {wire::toServer::updateBanner, withMessage(&GameServer::onUpdateBanner)},
        {wire::toServer::joinMatchmaking, contributing(withMessage(&GameServer::onJoinMatchmaking))},
        {wire::toServer::leaveMatchmaking, plain(&GameServer::onLeaveMatchmaking)},
        {wire::toServer::joinTraining, contributing(withMessage(&GameServer::onJoinTraining))},
        {wire::toServer::createPrivateLobby, contributing(withMessage(&GameServer::onCreateLobby))},
        {wire::toServer::joinPrivateLobby, contributing(withMessage(&GameServer::onJoinLobby))},
        {wire::toServer::lobbyReady, withMessage(&GameServer::onLobbyReady)},
        {wire::toServer::startLobbyGame, contributing(plain(&GameServer::onStartLobby))},
        {wire::toServer::leaveLobby, plain(&GameServer::onLeaveLobby)},
        {wire::toServer::reorderLobbyPlayers, withMessage(&GameServer::onReorderLobby)},
        {wire::toServer::setLobbyGameMode, withMessage(&GameServer::onSetLobbyMode)},
        {wire::toServer::playCard, withMessage(&GameServer::onPlayCard)},
        {wire::toServer::makeBid, withMessage(&GameServer::onMakeBid)},
        {wire::toServer::sendEmoji, withMessage(&GameServer::onSendEmoji)},
        {wire::toServer::forfeit, plain(&GameServer::onForfeit)},
        {wire::toServer::rehumanize, plain(&GameServer::onRehumanize)},
    };
    installAccountHandlers();
}
