#pragma once
// The WebSocket front door: accepts connections, reads each text frame as
// one JSON request, checks who sends it and routes it to registration, the
// public queues, the private lobbies or the player's game.
#include "AccountPeers.h"
#include "AccountService.h"
#include "AccountWorker.h"
#include "AddressQuota.h"
#include "LobbyCodeGuard.h"
#include "Lobby.h"
#include "Matchmaker.h"
#include "ServerConfig.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class AccountService;
struct GameEnding;
struct ConnectionIdentity;
struct PublicProfile;

class ClientConnection;
class ClusterBus;
class GameSession;
class QTcpServer;
class QTcpSocket;
class WebSocketLink;

class GameServer : public QObject, public AccountPeers {
    Q_OBJECT
public:
    explicit GameServer(const ServerConfig& config, QObject* parent = nullptr);
    ~GameServer() override;

    bool listen();
    quint16 port() const;
    QString errorString() const;
    // The request types the dispatch table answers.
    QStringList handledTypes() const { return handlers_.keys(); }
    // Why the accounts database could not be opened ("" when it is open or
    // when the server runs without accounts).
    QString accountsError() const { return accountsError_; }
    // The accounts side, on its own thread (null without accounts).
    AccountWorker* accounts() const { return accounts_.get(); }

    // AccountPeers, called from the accounts thread: the online set is read
    // under a lock, deliveries are handed to this object's thread.
    bool isOnline(qint64 accountId) const override;
    void deliver(qint64 accountId, const QJsonObject& message) override;
    bool pseudoHeldByAnother(const QString& pseudo, quint64 connectionId, qint64 accountId) const override;

    // Orderly stop: no new connection or game, every client told the truth
    // (its game ends here and will not resume), the links closed, then the
    // accounts side drained (statistics, mails) and closed.
    void shutDown();
    bool isStopping() const { return stopping_; }

    int connectionCount() const { return int(connections_.size()); }
    int gameCount() const { return int(games_.size()); }
    int lobbyCount() const { return lobbies_.count(); }

signals:
    void gameStarted(GameSession* session);
    // The coach's entries of a kept game were handed to the accounts side
    // (`written` false when the game did not replay or was not found).
    void archiveAnalysed(const QString& id, bool written);

private:
    using Handler = std::function<void(ClientConnection*, const QJsonObject&)>;

    static void giveUpOnSilence(QTcpSocket* socket, int timeoutMs);
    void acceptSocket(QTcpSocket* socket);
    // `client`: the socket's peer, or the one its trusted proxy named.
    void admitSocket(QTcpSocket* socket, const QHostAddress& client);
    void adopt(WebSocketLink* link);
    void onText(ClientConnection* from, const QString& text);
    void dispatch(ClientConnection* from, const QString& text);
    bool isLive(const ClientConnection* connection) const;
    // Account work for a link: its later frames wait until the job's
    // continuation has run, then are read in order.
    void postAccountJob(ClientConnection* from, AccountWorker::Job job);
    AccountWorker::Job heldBehind(ClientConnection* from, AccountWorker::Job job);
    void releaseHeldFrames(ClientConnection* from);
    bool refusedWhileStopping(ClientConnection* from, const QString& type);
    void onClosed(ClientConnection* connection);
    void heartbeat();
    void installHandlers();
    bool requireRegistered(ClientConnection* from);
    bool requireFree(ClientConnection* from);

    // Registration and profile (GameServerRegistration.cpp).
    struct RegisterRequest {
        QString pseudo;
        QString avatar;
        QString banner;
        QString resumeToken;
        bool wasInGame = false;
        QJsonObject message;  // as received, for a second reading after a probe
    };
    struct DroppedIdentity {
        QString pseudo;
        qint64 accountId = 0;
        bool signedInWithTempPassword = false;
        qint64 droppedAtMs = 0;
    };
    void onRegister(ClientConnection* from, const QJsonObject& message);
    void registerHere(ClientConnection* from, const QJsonObject& message);
    void finishRegister(ClientConnection* from, const RegisterRequest& request,
                        const std::optional<DroppedIdentity>& resumed, const std::optional<PublicProfile>& profile,
                        std::optional<qint64> pseudoOwner);
    // The identity dropped with `token`, when it is still within the grace
    // period; taken out (a token resumes once).
    std::optional<DroppedIdentity> takeDropped(const QString& token, const QString& pseudo);
    // A dropped guest still seated in a game keeps its name for its return.
    bool guestSeatWaitsFor(const QString& pseudo) const;
    QString resumeTokenOf(ClientConnection* connection);
    // The token's identity written for a later process: while the link is
    // up for kLiveTokenMs (a crash then leaves it usable), after a drop for
    // the resumption period.
    static constexpr qint64 kLiveTokenMs = 12 * 3600 * 1000;
    void persistResumeToken(ClientConnection* connection, qint64 lifetimeMs);
    // Gives an account (or a guest by its token) the seat it left in a game
    // still running, as a reconnection does; false when none waits.
    bool resumeWaitingSeat(ClientConnection* from, const QString& seatName);
    void onUpdateAvatar(ClientConnection* from, const QJsonObject& message);
    void onUpdateBanner(ClientConnection* from, const QJsonObject& message);
    void probeHolder(ClientConnection* holder, ClientConnection* newcomer, const RegisterRequest& request);

    // Accounts, friends, statistics and contact (GameServerAccounts.cpp).
    void installAccountHandlers();
    void onAccountRequest(ClientConnection* from, const QJsonObject& message);
    AccountWorker::Step answerAccountRequest(ClientConnection* from, const ConnectionIdentity& identity,
                                             AccountReply reply, AccountService& service);
    ConnectionIdentity identityOf(const ClientConnection* from) const;
    void applyIdentity(ClientConnection* from, const ConnectionIdentity& identity);
    // Pseudonym, avatar, banner and anonymity from the account's record.
    void refreshProfile(ClientConnection* from);
    void rename(ClientConnection* from, const QString& pseudo);
    void applyProfile(ClientConnection* from, const PublicProfile& profile);
    // A closing link's identity waits for its return under the link's token.
    void rememberDropped(ClientConnection* closing);
    void recordStatistics(GameSession* session);
    // A forfeit's defeat, written when it happens.
    void recordForfeit(GameSession* session, int seat);

    // Queue and training (GameServerQueue.cpp).
    void onJoinMatchmaking(ClientConnection* from, const QJsonObject& message);
    void onLeaveMatchmaking(ClientConnection* from);
    void onJoinTraining(ClientConnection* from, const QJsonObject& message);
    void onTableReady(const QString& mode, const QVector<QueueEntry>& entries);
    // `bots`: the bots of this table when not the server's own (a training
    // table at the strength its player chose).
    void startGame(const QString& mode, bool training, const QVector<QVector<ClientConnection*>>& groups,
                   std::optional<coinche::BotChoice> bots = std::nullopt);
    void onGameFinished(GameSession* session);

    // Game archives and the coach (GameServerArchives.cpp).
    void archiveGame(GameEnding ending);
    void deliverEnding(const GameEnding& ending, const QString& reviewId);
    void analyseArchive(const QString& id, const QJsonObject& record);
    void analyseWaitingArchives();
    static constexpr int kArchivesAnalysedAtStart = 20;
    // Games waiting for the coach: past this (more games end than one core
    // analyses, some 450 coinche games an hour), new ones stay unanalysed.
    static constexpr int kMaxCoachBacklog = 64;
    int coachBacklog_ = 0;
    // Games left unanalysed since the backlog last filled: told once when
    // it fills and once when it drains, not once per game.
    int coachSkipped_ = 0;
    void stopCoach();
    Matchmaker* queueFor(const QString& mode) const;

    // Private lobbies (GameServerLobby.cpp).
    void onCreateLobby(ClientConnection* from, const QJsonObject& message);
    void onJoinLobby(ClientConnection* from, const QJsonObject& message);
    void joinLobbyHere(ClientConnection* from, const QJsonObject& message);
    // `code`: one claimed for the service (empty: one free here is drawn).
    void openLobby(ClientConnection* from, const QString& mode, const QString& code);
    // A code no other instance's lobby holds, claimed in Redis; `open` runs
    // with it (empty when Redis does not answer) and the link's later
    // frames wait until then.
    void claimLobbyCode(ClientConnection* from, std::function<void(const QString& code)> open, int attempts = 5);
    void onLobbyReady(ClientConnection* from, const QJsonObject& message);
    void onStartLobby(ClientConnection* from);
    void onLeaveLobby(ClientConnection* from);
    void onReorderLobby(ClientConnection* from, const QJsonObject& message);
    void onSetLobbyMode(ClientConnection* from, const QJsonObject& message);
    void leaveCurrentLobby(ClientConnection* member);
    void restoreLobbyFromQueue(const QueueEntry& entry);
    Lobby* hostedLobby(ClientConnection* from);

    // In-game requests (GameServerInGame.cpp).
    void onPlayCard(ClientConnection* from, const QJsonObject& message);
    void onMakeBid(ClientConnection* from, const QJsonObject& message);
    void onSendEmoji(ClientConnection* from, const QJsonObject& message);
    void onForfeit(ClientConnection* from);
    void onRehumanize(ClientConnection* from);
    GameSession* gameOf(ClientConnection* from);

    ServerConfig config_;
    QTcpServer* listener_;
    QHash<QString, Handler> handlers_;
    QHash<quint64, ClientConnection*> connections_;
    QHash<QString, ClientConnection*> byPseudo_;
    QHash<int, GameSession*> games_;
    Matchmaker* coincheQueue_;
    Matchmaker* beloteQueue_;
    LobbyRegistry lobbies_;
    LobbyCodeGuard lobbyCodes_;
    AddressQuota connectionsPerAddress_;
    static constexpr int kHeartbeatSlices = 10;
    QTimer heartbeat_;
    int heartbeatSlice_ = 0;
    QElapsedTimer clock_;
    quint64 nextConnectionId_ = 1;
    int nextGameId_ = 1;
    quint64 seedBase_;

    // The coach thinks here, on time the games leave; stopping it drops
    // what it has not finished (those archives stay unanalysed).
    std::unique_ptr<QThreadPool> coachThreads_;
    std::shared_ptr<std::atomic<bool>> coachStop_;
    std::unique_ptr<AccountWorker> accounts_;
    QString accountsError_;
    QMultiHash<qint64, ClientConnection*> byAccount_;
    mutable QMutex onlineLock_;
    QHash<qint64, int> onlineAccounts_;  // byAccount_'s counts, for the accounts thread
    // byPseudo_ for the accounts thread, by the name's key: who holds it.
    struct NameHolder {
        quint64 connectionId = 0;
        qint64 accountId = 0;
    };
    QHash<QString, NameHolder> heldNames_;
    // The other instances of the service (null: this process is all of it).
    ClusterBus* cluster_ = nullptr;
    // Tells the others when an account's first link here comes or its last
    // one goes (after onlineAccounts_ changed).
    void notePresence(qint64 accountId);
    void deliverHere(qint64 accountId, const QJsonObject& message);
    // Players handed over between instances (GameServerCluster.cpp).
    void installCluster();
    static QByteArray lobbyRecord(const QString& code);
    static QByteArray seatRecord(const QString& token);
    void noteLobbyHere(const QString& code);
    // A closing link's seat waits here: its token says so to the others.
    void noteSeatWaits(ClientConnection* closing);
    bool elsewhere(const QString& instance) const;
    void handOverIfElsewhere(ClientConnection* from, const QByteArray& record, const QJsonObject& message,
                             std::function<void()> here);
    void handOver(ClientConnection* from, const QString& host, const QJsonObject& request);
    void forwardToHost(ClientConnection* from, const QString& frame);
    void onRelayed(const QJsonObject& envelope);
    void attachRelayed(const QJsonObject& envelope, const QString& edge, quint64 edgeConnection);
    void forgetRelayed(ClientConnection* remote);
    void onInstanceGone(const QString& instance, const QString& incarnation);
    // Links served here whose socket is on another instance, by
    // "that instance's run/connection id" there.
    QHash<QString, ClientConnection*> relayed_;
    // Keeps heldNames_ in step with byPseudo_ (holder null: released).
    void noteName(const QString& pseudo, const ClientConnection* holder);
    // Identities whose link dropped, by the token their client holds.
    QHash<QString, DroppedIdentity> dropped_;
    bool stopping_ = false;
};
