#pragma once
// The WebSocket front door: accepts connections, reads each text frame as
// one JSON request, checks who sends it and routes it to registration, the
// public queues, the private lobbies or the player's game.
#include "Lobby.h"
#include "Matchmaker.h"
#include "ServerConfig.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <functional>

class ClientConnection;
class GameSession;
class QTcpServer;
class QWebSocketServer;

class GameServer : public QObject {
    Q_OBJECT
public:
    explicit GameServer(const ServerConfig& config, QObject* parent = nullptr);
    ~GameServer() override;

    bool listen();
    quint16 port() const;
    QString errorString() const;

    int connectionCount() const { return int(connections_.size()); }
    int gameCount() const { return int(games_.size()); }
    int lobbyCount() const { return lobbies_.count(); }

signals:
    void gameStarted(GameSession* session);

private:
    using Handler = std::function<void(ClientConnection*, const QJsonObject&)>;

    void onNewConnection();
    void onText(ClientConnection* from, const QString& text);
    void onClosed(ClientConnection* connection);
    void heartbeat();
    void installHandlers();
    bool requireRegistered(ClientConnection* from);
    bool requireFree(ClientConnection* from, const char* replyType);

    // Registration and profile (GameServerRegistration.cpp).
    void onRegister(ClientConnection* from, const QJsonObject& message);
    void onUpdateAvatar(ClientConnection* from, const QJsonObject& message);
    void onUpdateBanner(ClientConnection* from, const QJsonObject& message);
    void probeHolder(ClientConnection* holder, ClientConnection* newcomer, const QJsonObject& message);

    // Queue and training (GameServerQueue.cpp).
    void onJoinMatchmaking(ClientConnection* from, const QJsonObject& message);
    void onLeaveMatchmaking(ClientConnection* from);
    void onJoinTraining(ClientConnection* from, const QJsonObject& message);
    void onTableReady(const QString& mode, const QVector<QueueEntry>& entries);
    void startGame(const QString& mode, bool training, const QVector<QVector<ClientConnection*>>& groups);
    void onGameFinished(GameSession* session);
    Matchmaker* queueFor(const QString& mode) const;

    // Private lobbies (GameServerLobby.cpp).
    void onCreateLobby(ClientConnection* from, const QJsonObject& message);
    void onJoinLobby(ClientConnection* from, const QJsonObject& message);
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
    QTcpServer* listener_;    // accepts TCP and hands sockets over with Nagle off
    QWebSocketServer* server_;
    QHash<QString, Handler> handlers_;
    QHash<quint64, ClientConnection*> connections_;
    QHash<QString, ClientConnection*> byPseudo_;
    QHash<int, GameSession*> games_;
    Matchmaker* coincheQueue_;
    Matchmaker* beloteQueue_;
    LobbyRegistry lobbies_;
    static constexpr int kHeartbeatSlices = 10;
    QTimer heartbeat_;
    int heartbeatSlice_ = 0;
    QElapsedTimer clock_;
    quint64 nextConnectionId_ = 1;
    int nextGameId_ = 1;
    quint64 seedBase_;
};
