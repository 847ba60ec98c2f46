#pragma once

#include "ConnectionTimings.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QAbstractSocket>
#include <QSslError>

#include "DealAudit.h"
#include "GameHistoryModel.h"

// Forward declarations are enough for the pointers held below. The destructor deletes the socket
// and the game model, so it has to be defined where both types are complete, in the source file.
class CredentialStore;
class GameModel;
class QTimer;
class QWebSocket;

// The client's one link to the game server: owns the WebSocket, keeps it
// alive, turns the views' requests into messages and incoming messages into
// properties, signals and calls on the game model. Sources are split by
// message family (core, accounts, matchmaking, social, game routing).
class NetworkManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application publishes its one network manager as networkManager.")

    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    // The link as it really is: the socket open and the server heard from
    // within the late bound. connected stays true while the link is reopened;
    // this one tells the views that nothing gets through meanwhile.
    Q_PROPERTY(bool linkAlive READ linkAlive NOTIFY linkAliveChanged)
    Q_PROPERTY(QString matchmakingStatus READ matchmakingStatus NOTIFY matchmakingStatusChanged)
    Q_PROPERTY(int playersInQueue READ playersInQueue NOTIFY playersInQueueChanged)
    Q_PROPERTY(int matchmakingCountdown READ matchmakingCountdown NOTIFY matchmakingCountdownChanged)
    Q_PROPERTY(QJsonArray myCards READ myCards NOTIFY gameDataChanged)
    Q_PROPERTY(int myPosition READ myPosition NOTIFY gameDataChanged)
    Q_PROPERTY(QJsonArray opponents READ opponents NOTIFY gameDataChanged)
    Q_PROPERTY(QString playerAvatar READ playerAvatar NOTIFY playerAvatarChanged)
    Q_PROPERTY(QString playerBanner READ playerBanner NOTIFY playerBannerChanged)
    Q_PROPERTY(QString playerPseudo READ playerPseudo NOTIFY playerPseudoChanged)
    Q_PROPERTY(QString playerEmail READ playerEmail NOTIFY playerEmailChanged)
    Q_PROPERTY(bool isAnonymous READ isAnonymous NOTIFY isAnonymousChanged)
    Q_PROPERTY(QVariantList lobbyPlayers READ lobbyPlayers NOTIFY lobbyPlayersChanged)
    Q_PROPERTY(QString pendingBotReplacement READ pendingBotReplacement NOTIFY pendingBotReplacementChanged)
    // The recap last announced sums up the game's final manche ("gameOver"
    // on "newMancheAnimation", our server's extra member): the table closes
    // it with the end of the game instead of a new manche.
    Q_PROPERTY(bool recapEndsGame READ recapEndsGame NOTIFY recapEndsGameChanged)
    Q_PROPERTY(bool hasStoredCredentials READ hasStoredCredentials NOTIFY storedCredentialsChanged)
    Q_PROPERTY(bool isTraining READ isTraining NOTIFY isTrainingChanged)
    Q_PROPERTY(QString storedEmail READ storedEmail NOTIFY storedCredentialsChanged)
    // The credential store has answered (or was given up on): from then on
    // hasStoredCredentials says what the store holds.
    Q_PROPERTY(bool storedCredentialsLoaded READ storedCredentialsLoaded
                   NOTIFY storedCredentialsLoadedChanged)
    Q_PROPERTY(QString gameMode READ gameMode WRITE setGameMode NOTIFY gameModeChanged)
    Q_PROPERTY(QString lobbyGameMode READ lobbyGameMode NOTIFY lobbyGameModeChanged)
    // The deals of the current game, checked when the server reveals them.
    Q_PROPERTY(DealAudit *dealAudit READ dealAudit CONSTANT)
    // Strength of the bots of the next training table: "debutant",
    // "confirme" or "expert" (the default); kept in the settings.
    Q_PROPERTY(QString trainingBotLevel READ trainingBotLevel WRITE setTrainingBotLevel
                   NOTIFY trainingBotLevelChanged)
    // The player's kept games, as last listed by the server.
    Q_PROPERTY(GameHistoryModel *gameHistory READ gameHistory CONSTANT)
    // The kept game the last "gameOver" named ("" for a guest, or when the
    // server kept none): the end-of-game popup offers its review.
    Q_PROPERTY(QString lastReviewId READ lastReviewId NOTIFY lastReviewIdChanged)

public:
    // Protocol version announced to the server; older clients are refused.
    static constexpr int ProtocolVersion = 10;

    // Delegates to the other constructor with default timings, so there is a single set-up path.
    explicit NetworkManager(QObject *parent = nullptr);
    // Restores the avatar and banner from the settings, then creates the credential store and both
    // timers. No connection is opened and no password read here: those wait for connectToServer()
    // and for the credential store's load(). The timers only get their intervals; onConnected()
    // starts the heartbeat and scheduleReopen() the other one.
    explicit NetworkManager(const ConnectionTimings &timings, QObject *parent = nullptr);
    // The order matters: pending credential writes are awaited first, in an event loop that may
    // still deliver signals to this object. Only then is the socket cut off from this object,
    // closed and deleted, and the game model after it.
    ~NetworkManager() override;

    bool connected() const { return connected_; }
    bool linkAlive() const { return linkAlive_; }
    QString matchmakingStatus() const { return matchmakingStatus_; }
    int playersInQueue() const { return playersInQueue_; }
    int matchmakingCountdown() const { return matchmakingCountdown_; }
    QJsonArray myCards() const { return myCards_; }
    int myPosition() const { return myPosition_; }
    QJsonArray opponents() const { return opponents_; }
    QString playerAvatar() const { return playerAvatar_; }
    QString playerBanner() const { return playerBanner_; }
    QString playerPseudo() const { return playerPseudo_; }
    QString playerEmail() const { return playerEmail_; }
    bool isAnonymous() const { return isAnonymous_; }
    QVariantList lobbyPlayers() const { return lobbyPlayers_; }
    QString pendingBotReplacement() const { return pendingBotReplacement_; }
    bool recapEndsGame() const { return recapEndsGame_; }
    // What is known of the stored credentials, at once; the first question
    // starts the credential store's read, whose answer comes through
    // storedCredentialsChanged.
    bool hasStoredCredentials() const;
    bool isTraining() const { return isTraining_; }
    QString storedEmail() const;
    bool storedCredentialsLoaded() const;
    QString gameMode() const { return gameMode_; }
    void setGameMode(const QString &mode);
    QString lobbyGameMode() const { return lobbyGameMode_; }
    DealAudit *dealAudit() const { return dealAudit_; }
    QString trainingBotLevel() const;
    void setTrainingBotLevel(const QString &level);
    GameHistoryModel *gameHistory() const { return gameHistory_; }
    QString lastReviewId() const { return lastReviewId_; }
    QString serverUrl() const { return serverUrl_; }
    GameModel *gameModel() const { return gameModel_; }

    // Connection core
    Q_INVOKABLE void connectToServer(const QString &url);
    // Returns false, after logging the message's type, if onConnected() has not run yet; nothing
    // is queued for later. True means the compact JSON was handed to the socket, not that the
    // server received it. It is not invokable, so QML goes through the request methods below.
    bool sendMessage(const QJsonObject &message);

    // Accounts
    Q_INVOKABLE void registerPlayer(const QString &playerName,
                                    const QString &avatar = QStringLiteral("avataaars1.svg"));
    // The default avatar is written out in this declaration, in registerPlayer() and
    // requestVerificationCode(), and as the constructor's fallback for the saved avatar. Change
    // them together, or players without a choice get different pictures depending on the path
    // taken.
    Q_INVOKABLE void registerAccount(const QString &pseudo, const QString &email,
                                     const QString &password,
                                     const QString &avatar = QStringLiteral("avataaars1.svg"));
    Q_INVOKABLE void requestVerificationCode(const QString &pseudo, const QString &email,
                                             const QString &password,
                                             const QString &avatar = QStringLiteral("avataaars1.svg"));
    Q_INVOKABLE void verifyCodeAndRegister(const QString &email, const QString &code);
    Q_INVOKABLE void loginAccount(const QString &email, const QString &password);
    Q_INVOKABLE void deleteAccount(const QString &pseudo);
    Q_INVOKABLE void forgotPassword(const QString &email);
    Q_INVOKABLE void changePassword(const QString &email, const QString &newPassword);
    Q_INVOKABLE void changePseudo(const QString &currentPseudo, const QString &newPseudo);
    Q_INVOKABLE void changeEmail(const QString &pseudo, const QString &newEmail);
    Q_INVOKABLE void requestEmailChangeCode(const QString &pseudo, const QString &newEmail);
    Q_INVOKABLE void verifyCodeAndChangeEmail(const QString &pseudo, const QString &newEmail,
                                              const QString &code);
    Q_INVOKABLE void setAnonymous(bool anonymous);
    Q_INVOKABLE void updateAvatar(const QString &avatar);
    Q_INVOKABLE void updateBanner(const QString &bannerId);
    Q_INVOKABLE void saveCredentials(const QString &email, const QString &password);
    Q_INVOKABLE void clearCredentials();
    // False (nothing sent) while the credential store has not answered yet.
    Q_INVOKABLE bool tryAutoLogin();
    // Starts reading the credential store, if not started yet; the window
    // asks for it once its first frame is shown.
    Q_INVOKABLE void loadStoredCredentials();

    // Matchmaking, training and private lobbies
    Q_INVOKABLE void joinMatchmaking();
    Q_INVOKABLE void leaveMatchmaking();
    Q_INVOKABLE void joinTraining();
    Q_INVOKABLE void createPrivateLobby();
    Q_INVOKABLE void joinPrivateLobby(const QString &code);
    Q_INVOKABLE void toggleLobbyReady(bool ready);
    Q_INVOKABLE void startLobbyGame();
    Q_INVOKABLE void leaveLobby();
    // A JavaScript array passed from QML arrives as a QVariantList, so the signature does not
    // check the type of the elements.
    Q_INVOKABLE void reorderLobbyPlayers(const QVariantList &newOrder);
    Q_INVOKABLE void sendSetLobbyGameMode(const QString &mode);

    // Friends, invitations, statistics and contact
    Q_INVOKABLE void requestStats(const QString &pseudo);
    Q_INVOKABLE void sendFriendRequest(const QString &targetPseudo);
    Q_INVOKABLE void acceptFriendRequest(const QString &requesterPseudo);
    Q_INVOKABLE void rejectFriendRequest(const QString &requesterPseudo);
    Q_INVOKABLE void getFriendsList();
    Q_INVOKABLE void removeFriend(const QString &pseudo);
    Q_INVOKABLE void inviteFriendsToLobby(const QVariantList &pseudos);
    Q_INVOKABLE void sendContactMessage(const QString &senderName, const QString &senderEmail,
                                        const QString &subject, const QString &message);

    // Kept games: the list, and one game for its review
    Q_INVOKABLE void requestGameHistory();
    Q_INVOKABLE void requestGameReview(const QString &id);

    // Game routing
    Q_INVOKABLE void createGameModel(int position, const QJsonArray &cards,
                                     const QJsonArray &opps, bool isReconnection = false);
    Q_INVOKABLE void clearGameModel();
    Q_INVOKABLE void playCard(int cardIndex, int cardValue, int cardSuit);
    Q_INVOKABLE void makeBid(int bidValue, int suit);
    Q_INVOKABLE void sendEmoji(int emojiId);
    Q_INVOKABLE void forfeitGame();
    Q_INVOKABLE void requestRehumanize();
    Q_INVOKABLE QString consumePendingBotReplacement();
    Q_INVOKABLE bool canShowPlayerStats(int position) const;

    // True when the URL is opened through a network request (TLS set-up)
    // rather than from the bare URL: only a lower-case "wss://" scheme.
    static bool opensThroughNetworkRequest(const QString &url);

    // The server message types this manager routes: to a handler or, for a
    // bare failure, to its signal.
    static QStringList handledMessageTypes();

signals:
    void connectedChanged();
    void linkAliveChanged();
    void gameModeChanged();
    void matchmakingStatusChanged();
    void playersInQueueChanged();
    void matchmakingCountdownChanged();
    void gameDataChanged();
    void gameFound(int playerPosition, const QJsonArray &opponents, bool isReconnection = false);
    void gameModelReady();
    void cardPlayed(const QString &playerId, int cardIndex);
    void bidMade(const QString &playerId, int bidValue, int suit);
    void playerDisconnected(const QString &playerId);
    void playerForfeited(int playerIndex, const QString &playerName);
    void errorOccurred(const QString &error);
    void registerSuccess(const QString &playerName, const QString &avatar);
    void registerFailed(const QString &error);
    void verificationCodeSent(const QString &email);
    void verificationCodeFailed(const QString &error);
    void verifyCodeFailed(const QString &error);
    void loginSuccess(const QString &playerName, const QString &avatar, bool usingTempPassword);
    void loginFailed(const QString &error);
    void deleteAccountSuccess();
    void deleteAccountFailed(const QString &error);
    void forgotPasswordSuccess();
    void forgotPasswordFailed(const QString &error);
    void changePasswordSuccess();
    void changePasswordFailed(const QString &error);
    void changePseudoSuccess(const QString &newPseudo);
    void changePseudoFailed(const QString &error);
    void changeEmailSuccess(const QString &newEmail);
    void changeEmailFailed(const QString &error);
    void emailChangeCodeSent(const QString &newEmail);
    void emailChangeCodeFailed(const QString &error);
    void verifyEmailChangeFailed(const QString &error);
    void setAnonymousSuccess(bool anonymous);
    void setAnonymousFailed(const QString &error);
    void isAnonymousChanged();
    void messageReceived(const QString &message);
    void playerAvatarChanged();
    void playerBannerChanged();
    void playerPseudoChanged();
    void playerEmailChanged();
    void lobbyCreated(const QString &code);
    void lobbyJoined(const QString &code);
    void lobbyError(const QString &message);
    void lobbyPlayersChanged();
    void lobbyGameModeChanged();
    void lobbyGameStarting();
    void lobbyRestored(const QString &code, bool isHost);
    void botReplacement(const QString &message);
    void rehumanizeSuccess();
    void pendingBotReplacementChanged();
    void recapEndsGameChanged();
    void newMancheAnimation(int lastBidderIndex, int bidValue, bool contractSuccess,
                            int pointsTeam1, int pointsTeam2,
                            int scoreMancheTeam1, int scoreMancheTeam2);
    void versionError(const QString &message);
    void storedCredentialsChanged();
    void storedCredentialsLoadedChanged();
    void isTrainingChanged();
    void trainingBotLevelChanged();
    void lastReviewIdChanged();
    void gameHistoryReceived();
    // The record of a kept game ("coinche-game/1"), the asking player's seat.
    void gameReviewReceived(const QString &id, int seat, const QJsonObject &record);
    // Why a list or a review could not be had (a French sentence).
    void gameReviewFailed(const QString &message);
    void contactMessageSuccess();
    void contactMessageFailed(const QString &error);
    void friendRequestSent();
    void friendRequestFailed(const QString &error);
    void friendRequestReceived(const QString &fromPseudo, const QString &fromAvatar);
    void friendRequestAccepted(const QString &pseudo);
    void friendRequestRejected();
    void friendsListReceived(const QVariantList &friends, const QVariantList &pendingRequests);
    void friendRemoved(const QString &pseudo);
    void lobbyInviteReceived(const QString &fromPseudo, const QString &lobbyCode);
    void lobbyInviteSent();
    void returnToMainMenu();
    // The server took the pseudonym of a "register" (the player's own
    // request or the automatic one after a reopened link).
    void registrationAccepted(const QString &playerName);
    // The server refused it. account: the identity was a signed-in account
    // that could not be signed in again from the stored credentials. The
    // pseudonym is forgotten: the player chooses again or signs in again.
    void registrationRefused(const QString &reason, bool account);

private slots:
    // Sets connected_ first, because sendMessage() refuses to send without it. lastPongTime_ is
    // reset to now before the heartbeat starts; otherwise the first tick after a long outage would
    // measure from a pong of the old link and abort the new one. A known playerPseudo_ then
    // triggers the automatic registration.
    void onConnected();
    // Two cases, chosen by connected_. After an established link it schedules a reopening and
    // emits nothing. If no connection was ever made, it schedules nothing and emits
    // connectedChanged() with the value still false.
    void onDisconnected();
    // Text that is not a JSON object parses to an empty object instead of stopping the method.
    // Handlers are looked up before failure replies, so a type present in both tables reaches only
    // its handler; a type in neither is ignored once messageReceived() has been emitted.
    void onMessageReceived(const QString &message);

private:
    using MessageHandler = void (NetworkManager::*)(const QJsonObject &);
    // Pairs a message's "type" with the method that treats it, for example "versionError" with
    // handleVersionError(). dispatchTable() converts the text as Latin-1 when it builds its hash.
    struct HandlerEntry
    {
        const char *type;
        MessageHandler handler;
    };

    // A reply that only passes a text on to the views: its type, the member
    // holding the text and the signal that carries it.
    using TextSignal = void (NetworkManager::*)(const QString &);
    struct FailureReply
    {
        const char *type;
        // Read again for each matching message, since the entry keeps only the pointer. It must
        // therefore point to text that lives as long as the table, such as a string literal.
        const char *textKey;
        TextSignal signal;
    };

    // One table per message family; the dispatch table joins them.
    static const QHash<QString, MessageHandler> &dispatchTable();
    static QList<FailureReply> failureReplies();
    static const QHash<QString, FailureReply> &failureTable();
    static QList<HandlerEntry> coreHandlers();
    static QList<HandlerEntry> accountHandlers();
    static QList<HandlerEntry> matchmakingHandlers();
    static QList<HandlerEntry> socialHandlers();
    static QList<HandlerEntry> gameHandlers();
    static QList<HandlerEntry> reviewHandlers();

    void openSocket();
    QWebSocket *socket();
    void scheduleReopen();
    void onHeartbeatTick();
    // A pong or any frame: the server is there.
    void noteSignOfLife();
    // Recomputes linkAlive from the socket and the clock, and arms the check
    // for the moment the link would turn late.
    void refreshLinkAlive();
    void setSocketOpen(bool open);
    void onSocketError(QAbstractSocket::SocketError error);
    void onSslErrors(const QList<QSslError> &errors);

    // Connection core handlers
    void handleVersionError(const QJsonObject &message);

    // A request a view waits an answer for: refused with the failure signal
    // while the link is down, and failed the same way when the link goes
    // down before one of its answers arrives.
    bool sendAwaited(const QJsonObject &message, QStringList answers, TextSignal failed);
    void settleAwaited(const QString &type);
    void failAwaited();
    static QString linkLostText();
    void handleError(const QJsonObject &message);
    void onRegistrationRefused(const QString &reason);
    // The queue's figures belong to the link that joined it.
    void forgetQueue();

    // Account handlers
    // A reported request: a false send becomes the given failure signal.
    void sendReported(const QJsonObject &message, TextSignal failed);
    void setPlayerEmail(const QString &email);
    void onCredentialStoreLoaded();
    // "register"; the resume token goes only with the automatic registration
    // that follows a reopened link.
    bool sendRegister(const QString &playerName, const QString &avatar, bool resumeIdentity);
    void registerAgainAfterReconnect();
    void rememberResumeToken(const QJsonObject &message);
    void handleRegistered(const QJsonObject &message);
    void handleRegisterAccountSuccess(const QJsonObject &message);
    void handleRequestVerificationCodeSuccess(const QJsonObject &message);
    void handleLoginAccountSuccess(const QJsonObject &message);
    void handleDeleteAccountSuccess(const QJsonObject &message);
    void handleForgotPasswordSuccess(const QJsonObject &message);
    void handleChangePasswordSuccess(const QJsonObject &message);
    void handleChangePseudoSuccess(const QJsonObject &message);
    void handleChangeEmailSuccess(const QJsonObject &message);
    void handleRequestEmailChangeCodeSuccess(const QJsonObject &message);
    void handleSetAnonymousSuccess(const QJsonObject &message);

    // Matchmaking handlers
    void sendWithGameMode(const char *type);
    void handleMatchmakingStatus(const QJsonObject &message);
    void handleMatchmakingCountdown(const QJsonObject &message);
    void handleLobbyCreated(const QJsonObject &message);
    void handleLobbyJoined(const QJsonObject &message);
    void handleLobbyUpdate(const QJsonObject &message);
    void handleLobbyGameStart(const QJsonObject &message);
    void handleLobbyRestored(const QJsonObject &message);

    // Social handlers
    void handleFriendRequestSent(const QJsonObject &message);
    void handleFriendRequestReceived(const QJsonObject &message);
    void handleFriendRequestAccepted(const QJsonObject &message);
    void handleFriendRequestRejected(const QJsonObject &message);
    void handleFriendsList(const QJsonObject &message);
    void handleFriendRemoved(const QJsonObject &message);
    void handleLobbyInviteReceived(const QJsonObject &message);
    void handleLobbyInviteSent(const QJsonObject &message);
    void handleContactMessageSuccess(const QJsonObject &message);

    // Game routing handlers
    void applyBeloteStartData();
    void resumeGameInPlace();
    void releaseGameModel();
    void handleGameFound(const QJsonObject &message);
    void handleCardPlayed(const QJsonObject &message);
    void handleBidMade(const QJsonObject &message);
    void handleGameState(const QJsonObject &message);
    void handlePliFinished(const QJsonObject &message);
    void handleMancheFinished(const QJsonObject &message);
    void handleGameOver(const QJsonObject &message);
    void handleAchievementUnlocked(const QJsonObject &message);
    void handleNewMancheAnimation(const QJsonObject &message);
    void handleNewManche(const QJsonObject &message);
    void handleBeloteBidRoundChanged(const QJsonObject &message);
    void handleBeloteHandComplete(const QJsonObject &message);
    void handleSurcoincheTimer(const QJsonObject &message);
    void handleSurcoincheTimeout(const QJsonObject &message);
    void handleBeloteAnnounce(const QJsonObject &message);
    void handleEmojiReaction(const QJsonObject &message);
    void handleCardsDealt(const QJsonObject &message);
    void handlePlayerDisconnected(const QJsonObject &message);
    void handlePlayerForfeited(const QJsonObject &message);
    void handleBotReplacement(const QJsonObject &message);
    void handleRehumanizeSuccess(const QJsonObject &message);
    void handleGameNoLongerExists(const QJsonObject &message);

    // Kept games handlers
    void handleGameHistory(const QJsonObject &message);
    void handleGameReview(const QJsonObject &message);
    void handleDealsRevealed(const QJsonObject &message);
    void handleGameOverReview(const QJsonObject &message);
    void setLastReviewId(const QString &id);

    // Fixed at construction: the two intervals are copied into the timers there, while
    // pongTimeoutMs is read at each heartbeat tick.
    const ConnectionTimings timings_;

    // Made by socket() on the first connection.
    QWebSocket *webSocket_ = nullptr;
    bool connected_ = false;
    bool socketOpen_ = false;
    bool linkAlive_ = false;
    qint64 lastSignOfLife_ = 0;
    QString matchmakingStatus_;
    int playersInQueue_ = 0;
    int matchmakingCountdown_ = 0;
    QJsonArray myCards_;
    int myPosition_ = -1;
    QJsonArray opponents_;
    GameModel *gameModel_ = nullptr;
    QString playerPseudo_;
    QString playerEmail_;
    bool isAnonymous_ = false;
    QString playerAvatar_;
    QString playerBanner_;
    // The server's proof that this client held its identity: sent back in
    // "register" so that a new link gets the account or the seat again. In
    // memory only, never stored or logged.
    QString resumeToken_;
    QString pendingBotReplacement_;
    QVariantList lobbyPlayers_;
    QString lobbyGameMode_ = QStringLiteral("coinche");
    QString serverUrl_;
    bool isTraining_ = false;
    QString gameMode_ = QStringLiteral("coinche");
    int retourneeValue_ = -1;
    int retourneeSuit_ = -1;
    int beloteBidRound_ = 1;
    QTimer *heartbeatTimer_ = nullptr;
    qint64 lastPongTime_ = 0;
    int lastBidderIndex_ = -1;
    bool recapEndsGame_ = false;
    int lastBidValue_ = 0;
    bool lastContractSuccess_ = true;
    int lastPointsTeam1_ = 0;
    int lastPointsTeam2_ = 0;
    int lastScoreMancheTeam1_ = 0;
    int lastScoreMancheTeam2_ = 0;

    // A heartbeat timeout aborts the socket, which reports a drop as well:
    // both ask for a reopening, and this one pending timer merges them.
    QTimer *reopenTimer_ = nullptr;
    // Fires when the link would turn late without a new sign of life.
    QTimer *lateTimer_ = nullptr;

    struct AwaitedRequest
    {
        QStringList answers;
        TextSignal failed;
    };
    QList<AwaitedRequest> awaited_;

    // A "register" sent and not answered yet, and whether it was the
    // automatic one of a reopened link.
    bool registrationAwaited_ = false;
    bool registrationAutomatic_ = false;
    // Signed in to an account (by password or by registering one).
    bool accountSignedIn_ = false;

    // The password of the stored credentials; the e-mail is in the settings.
    CredentialStore *credentials_ = nullptr;
    DealAudit *dealAudit_ = nullptr;
    GameHistoryModel *gameHistory_ = nullptr;
    QString lastReviewId_;
    // An address saved before the store answered: taken back if the store
    // turns out to be missing (nothing is kept without it).
    bool emailSavedBeforeStoreAnswered_ = false;
};
