// Several instances as one service. A game, a lobby and the public queue
// each live on one instance; a player whose socket reached another one is
// handed over to it: the instance with the socket becomes a pipe for that
// link (its frames go to the host, the host's frames come back), through
// Redis, and the client's protocol does not change. The identity goes with
// the player, so that from then on the host serves every request of it.
#include "ClientConnection.h"
#include "ClusterBus.h"
#include "ConnectionIdentity.h"
#include "GameServer.h"
#include "ResumeTokenStore.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcCluster, "coinche.server.cluster")

namespace {

// A lobby's code points at its instance while the lobby may live.
constexpr int kLobbyRecordMs = 12 * 3600 * 1000;

QString text(const QJsonObject& message) { return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)); }

QString keyOf(const QString& edge, quint64 connection) { return edge + QLatin1Char('/') + QString::number(connection); }

} // namespace

void GameServer::installCluster()
{
    cluster_ = new ClusterBus(config_.cluster, this);
    connect(cluster_, &ClusterBus::delivery, this, &GameServer::deliverHere);
    connect(cluster_, &ClusterBus::relayed, this, &GameServer::onRelayed);
    connect(cluster_, &ClusterBus::instanceGone, this, &GameServer::onInstanceGone);
    connect(cluster_, &ClusterBus::rejoined, this, [this] {
        for (const QString& code : lobbies_.codes()) noteLobbyHere(code);
    });
}

QByteArray GameServer::lobbyRecord(const QString& code) { return "lobby:" + code.toUtf8(); }

QByteArray GameServer::seatRecord(const QString& token) { return "seat:" + ResumeTokenStore::digest(token).toUtf8(); }

void GameServer::noteLobbyHere(const QString& code)
{
    if (cluster_) cluster_->setRecord(lobbyRecord(code), cluster_->instance(), kLobbyRecordMs);
}

void GameServer::claimLobbyCode(ClientConnection* from, std::function<void(const QString& code)> open, int attempts)
{
    QString code;
    do code = LobbyRegistry::newCode();
    while (lobbies_.contains(code));
    from->awaitingAccounts = true;
    cluster_->claimRecord(lobbyRecord(code), cluster_->instance(), kLobbyRecordMs,
                          [this, link = QPointer<ClientConnection>(from), code, open = std::move(open),
                           attempts](std::optional<bool> claimed) mutable {
                              if (!link || !isLive(link)) return;
                              link->awaitingAccounts = false;
                              // Another instance's lobby has it: another draw.
                              if (claimed == false && attempts > 1)
                                  return claimLobbyCode(link, std::move(open), attempts - 1);
                              open(claimed.value_or(false) ? code : QString());
                              releaseHeldFrames(link);
                          });
}

void GameServer::noteSeatWaits(ClientConnection* closing)
{
    if (cluster_ && closing->game() && !closing->resumeToken.isEmpty())
        cluster_->setRecord(seatRecord(closing->resumeToken), cluster_->instance(), config_.accountResumeMs);
}

bool GameServer::elsewhere(const QString& instance) const
{
    return cluster_ && !instance.isEmpty() && instance != cluster_->instance() && cluster_->isAlive(instance);
}

// The record says where `message` belongs: handed over there, or `here`
// runs. The link's later frames wait meanwhile, in order.
void GameServer::handOverIfElsewhere(ClientConnection* from, const QByteArray& record, const QJsonObject& message,
                                     std::function<void()> here)
{
    from->awaitingAccounts = true;
    cluster_->readRecord(record, [this, link = QPointer<ClientConnection>(from), message,
                                  here = std::move(here)](const QString& instance) {
        if (!link || !isLive(link)) return;
        link->awaitingAccounts = false;
        if (elsewhere(instance)) handOver(link, instance, message);
        else here();
        releaseHeldFrames(link);
    });
}

void GameServer::handOver(ClientConnection* from, const QString& host, const QJsonObject& request)
{
    if (from->queued) onLeaveMatchmaking(from);
    if (!from->lobbyCode.isEmpty()) leaveCurrentLobby(from);
    QJsonObject attach{{"kind", "attach"},
                       {"edge", cluster_->incarnation()},
                       {"conn", QString::number(from->id())},
                       {"peer", from->peerAddress()},
                       {"token", from->resumeToken}};
    if (from->isRegistered()) {
        attach.insert("pseudo", from->pseudo);
        attach.insert("avatar", from->avatar);
        attach.insert("banner", from->banner);
        attach.insert("anonymous", from->anonymous);
    }
    if (from->accountId > 0) {
        attach.insert("account", QString::number(from->accountId));
        attach.insert("tempPassword", from->signedInWithTempPassword);
    }
    // This instance keeps only the pipe: the name and the account are the
    // host's to hold now.
    if (from->isRegistered() && byPseudo_.value(from->pseudo) == from) {
        byPseudo_.remove(from->pseudo);
        noteName(from->pseudo, nullptr);
    }
    if (from->accountId > 0) {
        const qint64 account = from->accountId;
        byAccount_.remove(account, from);
        {
            QMutexLocker lock(&onlineLock_);
            if (--onlineAccounts_[account] <= 0) onlineAccounts_.remove(account);
        }
        from->accountId = 0;
        notePresence(account);
    }
    from->relayHost = host;
    from->relayHostRun = cluster_->incarnationOf(host);
    // Only the host holds the identity now: nothing of it is kept or
    // written here (a restart would write the token without its account).
    from->pseudo.clear();
    from->resumeToken.clear();
    cluster_->relay(host, attach);
    forwardToHost(from, text(request));
}

void GameServer::forwardToHost(ClientConnection* from, const QString& frame)
{
    cluster_->relay(from->relayHost, {{"kind", "frame"},
                                      {"edge", cluster_->incarnation()},
                                      {"conn", QString::number(from->id())},
                                      {"text", frame}});
}

void GameServer::onRelayed(const QJsonObject& envelope)
{
    const QString kind = envelope.value(QLatin1String("kind")).toString();
    bool ok = false;
    const quint64 id = envelope.value(QLatin1String("conn")).toString().toULongLong(&ok);
    if (!ok) return;
    const QString edge = envelope.value(QLatin1String("edge")).toString();
    const QString host = envelope.value(QLatin1String("host")).toString();

    // This instance hosts a link whose socket is on `edge`.
    if (kind == QLatin1String("attach")) return attachRelayed(envelope, edge, id);
    if (kind == QLatin1String("frame")) {
        if (ClientConnection* remote = relayed_.value(keyOf(edge, id)))
            remote->receiveRelayed(envelope.value(QLatin1String("text")).toString());
        return;
    }
    if (kind == QLatin1String("detach")) {
        if (ClientConnection* remote = relayed_.value(keyOf(edge, id))) remote->endRelayed();
        return;
    }
    // This instance holds the socket of a link `host` serves.
    ClientConnection* local = connections_.value(id);
    if (!local || local->isRelayed() || local->relayHost.isEmpty() || local->relayHost != host) return;
    if (kind == QLatin1String("out")) return local->sendText(envelope.value(QLatin1String("text")).toString());
    if (kind == QLatin1String("close")) {
        local->relayHost.clear();
        if (envelope.value(QLatin1String("goingAway")).toBool())
            local->closeGoingAway(QStringLiteral("Redémarrage du serveur"));
        else
            local->abort();
    }
}

void GameServer::attachRelayed(const QJsonObject& envelope, const QString& edge, quint64 edgeConnection)
{
    const QString key = keyOf(edge, edgeConnection);
    if (relayed_.contains(key) || stopping_) return;
    const QString me = cluster_->instance();
    const QString connection = QString::number(edgeConnection);
    const QString edgeInstance = ClusterBus::instanceOf(edge);
    ClientConnection::Relay relay{
        [this, edgeInstance, me, connection](const QByteArray& utf8) {
            cluster_->relay(edgeInstance,
                            {{"kind", "out"}, {"host", me}, {"conn", connection}, {"text", QString::fromUtf8(utf8)}});
        },
        [this, edgeInstance, me, connection](bool goingAway) {
            cluster_->relay(edgeInstance, {{"kind", "close"}, {"host", me}, {"conn", connection}, {"goingAway", goingAway}});
        }};
    auto* remote = new ClientConnection(std::move(relay), nextConnectionId_++,
                                        envelope.value(QLatin1String("peer")).toString(), this);
    connections_.insert(remote->id(), remote);
    relayed_.insert(key, remote);
    connect(remote, &ClientConnection::textReceived, this, &GameServer::onText);
    connect(remote, &ClientConnection::closed, this, &GameServer::onClosed);
    remote->resumeToken = envelope.value(QLatin1String("token")).toString();
    const QString pseudo = envelope.value(QLatin1String("pseudo")).toString();
    // A name held here by another live link stays theirs: this one registers
    // again (its request is refused as "register first").
    if (!pseudo.isEmpty() && !byPseudo_.contains(pseudo)) {
        remote->pseudo = pseudo;
        remote->avatar = envelope.value(QLatin1String("avatar")).toString(remote->avatar);
        remote->banner = envelope.value(QLatin1String("banner")).toString();
        remote->anonymous = envelope.value(QLatin1String("anonymous")).toBool();
        byPseudo_.insert(pseudo, remote);
        noteName(pseudo, remote);
    }
    const qint64 account = envelope.value(QLatin1String("account")).toString().toLongLong();
    if (account > 0 && accounts_) {
        ConnectionIdentity identity = identityOf(remote);
        identity.accountId = account;
        identity.signedInWithTempPassword = envelope.value(QLatin1String("tempPassword")).toBool();
        applyIdentity(remote, identity);
    }
}

void GameServer::forgetRelayed(ClientConnection* remote)
{
    for (auto it = relayed_.begin(); it != relayed_.end(); ++it)
        if (*it == remote) {
            relayed_.erase(it);
            return;
        }
}

// A dead instance's sockets are gone: the links it piped here drop (their
// seats wait, as after any drop); the links this instance piped to it are
// closed, so that their clients reconnect and learn their game is gone.
void GameServer::onInstanceGone(const QString& instance, const QString& incarnation)
{
    qCWarning(lcCluster) << "instance" << instance << "stopped (run" << incarnation
                         << "): its links here are dropped or closed";
    const QString prefix = incarnation + QLatin1Char('/');
    QList<ClientConnection*> dropped;
    for (auto it = relayed_.cbegin(); it != relayed_.cend(); ++it)
        if (it.key().startsWith(prefix)) dropped.append(*it);
    for (ClientConnection* remote : std::as_const(dropped)) remote->endRelayed();
    const QList<ClientConnection*> all = connections_.values();
    for (ClientConnection* local : all)
        if (!local->isRelayed() && local->relayHost == instance &&
            (local->relayHostRun.isEmpty() || local->relayHostRun == incarnation)) {
            local->relayHost.clear();
            local->closeGoingAway(QStringLiteral("Serveur de la partie indisponible"));
        }
}
