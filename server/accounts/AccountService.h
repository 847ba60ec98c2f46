#pragma once
// The accounts side as the game server sees it: one request in (the JSON
// object a client sent, with its "type") together with the identity of the
// connection that sent it, the replies for that connection out. Messages for
// other players go through AccountPeers. Every request acts on the account
// signed in on the connection; a pseudonym or address named in the request
// is only checked against it.
#include "AccountPeers.h"
#include "AccountsConfig.h"
#include "AchievementCatalogue.h"
#include "AttemptThrottle.h"
#include "Clock.h"
#include "ConnectionIdentity.h"
#include "RateWindow.h"
#include "ResumeTokenStore.h"
#include "GameArchive.h"
#include "GameRecord.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>

#include <memory>
#include <optional>

class AccountStore;
class ContactStore;
class Database;
class FriendStore;
class Mailer;
class PasswordHasher;
class StatsStore;
class VerificationStore;
struct AccountRecord;

struct AccountReply {
    AccountReply(QList<QJsonObject> messages = {}, std::optional<ConnectionIdentity> identity = std::nullopt,
                 bool profileChanged = false)
        : messages(std::move(messages)), identity(std::move(identity)), profileChanged(profileChanged)
    {
    }

    QList<QJsonObject> messages;              // for the requesting connection, in order
    std::optional<ConnectionIdentity> identity;  // set when the connection's account changed
    bool profileChanged = false;              // pseudonym, anonymity, avatar or banner changed

    // A request that needs a password hashed stops there (begin()): `hashing`
    // may run on any thread, reads nothing of the service, and returns the
    // end of the request, which runs back on the service's thread.
    using Rest = std::function<AccountReply()>;
    std::function<Rest()> hashing;
    // The request waits for a sign-in in flight to end: ask again then.
    bool waitForHashing = false;

    static AccountReply afterHashing(std::function<Rest()> hashing);
    static AccountReply waitingForHashing();
};

// How an account appears to the other players at a table or in a lobby.
struct PublicProfile {
    QString displayName;  // "Anonyme" for an anonymous player
    QString pseudo;       // the real one, for the server's own bookkeeping
    QString avatar;
    QString banner;
    bool anonymous = false;
};

struct UnlockedAchievement {
    qint64 accountId = 0;
    AchievementTier tier;
};

class AccountService {
public:
    AccountService(const AccountsConfig& config, std::unique_ptr<Database> db,
                   std::unique_ptr<Mailer> mailer, AccountPeers* peers, Clock clock);
    ~AccountService();

    // Opens the database named by the settings (migrating it) and the mail
    // backend. Null with a reason in *error when the database cannot open.
    static std::unique_ptr<AccountService> create(const AccountsConfig& config, AccountPeers* peers,
                                                  QString* error, Clock clock = systemClock());

    static bool handles(const QString& type);
    static QStringList requestTypes();
    // The whole request, its password hashing included, on this thread.
    AccountReply handle(const QJsonObject& request, const ConnectionIdentity& from);
    // The request up to its password hashing, if it needs one (see
    // AccountReply::hashing and waitForHashing).
    AccountReply begin(const QJsonObject& request, const ConnectionIdentity& from);

    // End of a game: every human account's statistics for the mode, in one
    // transaction; each newly reached tier is pushed as "achievementUnlocked"
    // and returned. Nothing is written when the transaction fails.
    QList<UnlockedAchievement> recordGame(const GameRecord& record);

    // The database answers, or came back now (tried again at growing
    // intervals while it is away). While it does not, every request is
    // answered unavailableReply(), and finished games wait in files.
    // A finished game kept for its players' reviews (docs/game-reviews.md),
    // at once in the database or, while it is away, with the games that wait
    // for it. False when it is not kept: no account holder, a retention of
    // 0 days, a refusal, or nowhere durable to wait.
    bool keepArchive(GameArchive archive);
    // The archive's record after the coach's analysis.
    bool updateArchive(const QString& id, const QJsonArray& coachByManche);
    // Removes the archives past their retention; at most once an hour
    // from maintain(), or now.
    void pruneArchives();
    static bool isReviewRequest(const QString& type);
    // The newest kept games the coach has not analysed yet: id and record.
    QList<std::pair<QString, QJsonObject>> unanalysedArchives(int limit);

    bool databaseReady();
    // Called regularly: reconnects when it is time, and writes the games
    // that waited for the database.
    void maintain();
    int pendingGameCount() const;
    // The reply a request gets while the database is away: its own failure
    // message where it has one, else an error.
    static QJsonObject unavailableReply(const QString& requestType);
    static QString unavailableText();
    // The failure message type of an account request ("" for those that
    // have none and are answered with an error).
    static QString failureTypeOf(const QString& requestType);
    static QString heldByConnectedPlayerText();

    // Resume tokens that outlive the process (ResumeTokenStore).
    void keepResumeToken(const QString& token, const StoredResume& identity, qint64 lifetimeMs);
    std::optional<StoredResume> takeResumeToken(const QString& token, const QString& pseudo);

    std::optional<PublicProfile> publicProfile(qint64 accountId);
    // Guests may not take a pseudonym that belongs to an account.
    bool isPseudoTaken(const QString& pseudo);
    std::optional<qint64> accountIdOf(const QString& pseudo);

    Database& database() { return *db_; }
    Mailer& mailer() { return *mailer_; }

private:
    using Handler = AccountReply (AccountService::*)(const QJsonObject&, const ConnectionIdentity&);
    static const QHash<QString, Handler>& handlers();

    // Registration
    AccountReply onRegisterAccount(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onRequestVerificationCode(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onVerifyCodeAndRegister(const QJsonObject&, const ConnectionIdentity&);
    // Sign-in and passwords
    AccountReply onLoginAccount(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onForgotPassword(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onChangePassword(const QJsonObject&, const ConnectionIdentity&);
    // Profile
    AccountReply onDeleteAccount(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onChangePseudo(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onChangeEmail(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onRequestEmailChangeCode(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onVerifyCodeAndChangeEmail(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onSetAnonymous(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onUpdateAvatar(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onUpdateBanner(const QJsonObject&, const ConnectionIdentity&);
    // Friends, invitations, contact
    AccountReply onSendFriendRequest(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onAcceptFriendRequest(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onRejectFriendRequest(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onGetFriendsList(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onRemoveFriend(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onInviteToLobby(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onSendContactMessage(const QJsonObject&, const ConnectionIdentity&);
    // Statistics
    AccountReply onGetStats(const QJsonObject&, const ConnectionIdentity&);
    // Reviews of one's own games
    AccountReply onGetGameHistory(const QJsonObject&, const ConnectionIdentity&);
    AccountReply onGetGameReview(const QJsonObject&, const ConnectionIdentity&);
    qint64 archiveCutoff() const;

    // The signed-in account of the connection, if it still exists.
    std::optional<AccountRecord> signedInAccount(const ConnectionIdentity& from);
    // True when `named` (a pseudonym from a request) designates `account`.
    static bool namesAccount(const QString& named, const AccountRecord& account);
    bool versionAccepted(const QJsonObject& request) const;
    bool heldByAnother(const QString& pseudo, const ConnectionIdentity& from) const;
    QJsonObject versionError() const;
    bool earnedBanner(qint64 accountId, const QString& bannerId);
    // One attempt at writing a game's statistics; nullopt when rolled back.
    // With a key (a game that waited), the database records it too, and a
    // key it already holds makes the write a success with nothing written.
    std::optional<QList<UnlockedAchievement>> saveGame(const GameRecord& record, const QString& key = {},
                                                       const std::optional<GameArchive>& archive = std::nullopt);
    void announce(const QList<UnlockedAchievement>& unlocked);
    // Writes the games that waited, oldest first, while the database takes them.
    void flushPending();
    int codeMinutes() const;
    // The refusal of a request whose mail could not be handed over.
    static QString mailLostText();
    // False when this network address has had its share of mails.
    bool mayMail(const ConnectionIdentity& from);
    // Records one contact message against its connection, its account and
    // its network address; false, recording nothing, when one of them has
    // had its share of the hour.
    bool takeContactShare(const ConnectionIdentity& from);

    AccountsConfig config_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Mailer> mailer_;
    AccountPeers* peers_;
    Clock clock_;
    std::unique_ptr<PasswordHasher> hasher_;
    std::unique_ptr<AccountStore> accounts_;
    std::unique_ptr<VerificationStore> codes_;
    std::unique_ptr<FriendStore> friends_;
    std::unique_ptr<StatsStore> stats_;
    std::unique_ptr<ContactStore> contacts_;
    std::unique_ptr<ResumeTokenStore> resumeTokens_;
    // Wrong passwords are counted per account and address (the pauses a
    // player meets), per account over all addresses (a ceiling, past which
    // an address pays from its first failure) and per address over all
    // accounts (floods).
    AttemptThrottle signInByPair_;
    AttemptThrottle signInByAccount_;
    AttemptThrottle signInByPeer_;
    // Why a sign-in may not be tried now: the pause left, 0 when it may.
    qint64 signInPause(const QString& pairKey, const QString& accountKey, const QString& peerKey) const;
    // Sign-ins whose password is being checked, by throttle key: each may
    // still fail, so no more start than the failures the key has left.
    QHash<QString, int> signInsInFlight_;
    bool signInMustWait(const QString& pairKey, const QString& peerKey) const;
    void endSignIn(const QString& pairKey, const QString& peerKey);
    RateWindow contactsBySender_;   // keyed by connection and by account
    RateWindow contactsByAddress_;
    RateWindow mailsByPeer_;
    RateWindow friendRequestsBySender_;
    RateWindow friendRequestsByPair_;
    RateWindow friendToastsByTarget_;
    RateWindow invitationsBySender_;
    RateWindow invitationsByPair_;
    RateWindow invitationsByTarget_;
    std::unique_ptr<class PendingGames> pending_;
    std::unique_ptr<class GameArchiveStore> archives_;
    qint64 nextPruneMs_ = 0;
    qint64 nextReconnectMs_ = 0;
    qint64 reconnectDelayMs_ = 0;
};
