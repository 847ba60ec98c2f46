/*
 * Answers the account requests of the game's clients. begin() finds the handler for a message
 * type, makes sure the database is there, runs the handler and returns its reply, which may leave
 * password hashing as a step for the caller; handle() runs all the steps in a row. The stores
 * share one Database and the throttles one clock. When the database goes away, databaseReady()
 * spaces out the attempts to reconnect, waiting games stay in pending_, and replies say that the
 * service is unavailable. maintain() gives the same upkeep a chance without a request.
 */
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "AccountsLog.h"
#include "ContactStore.h"
#include "Database.h"
#include "FriendStore.h"
#include "GameArchiveStore.h"
#include "MailerFactory.h"
#include "PendingGames.h"
#include "PasswordHasher.h"
#include "RequestFields.h"
#include "StatsStore.h"
#include "VerificationStore.h"

#include <QStandardPaths>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

// The three sign-in throttles share the same window and pauses. They differ in how many failures
// they let pass: one count per pair, one per account and one per peer.
AttemptThrottle::Limits signInLimits(const AccountPolicy& p, int freeFailures)
{
    return {freeFailures, p.signInFailureWindowMs, p.signInFirstPauseMs, p.signInMaxPauseMs};
}

QString pendingGamesFolder(const DatabaseSettings& d)
{
    // A configured path wins. Otherwise the folder is derived from the database, so that games
    // waiting for one database are not written into another.
    if (!d.pendingGamesPath.isEmpty()) return d.pendingGamesPath;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // For SQLite the folder sits beside the file: "/srv/a.sqlite" gives "/srv/a.sqlite.pending".
    if (d.driver == DatabaseSettings::Driver::Sqlite)
        return (d.sqlitePath.isEmpty() ? data + QStringLiteral("/accounts.sqlite") : d.sqlitePath) +
               QStringLiteral(".pending");
    // For a database server, its host, port and name make the folder: "db", 5432 and "games" give
    // "pending-games-db-5432-games".
    return data + QStringLiteral("/pending-games-%1-%2-%3").arg(d.host).arg(d.port).arg(d.name);
}

// The database is tried again after 1 s, then at doubling intervals up to
// this, while it stays away.
constexpr qint64 kMaxReconnectDelayMs = 30 * 1000;

} // namespace

// db must not be null, since the stores are built on *db_; create() ensures it. The stores and
// throttles use the members db_ and clock_, not the parameters, which have been moved from, so
// both members must stay declared before them. peers is a plain pointer that is not owned and may
// be null.
AccountService::AccountService(const AccountsConfig& config, std::unique_ptr<Database> db,
                               std::unique_ptr<Mailer> mailer, AccountPeers* peers, Clock clock)
    : config_(config),
      db_(std::move(db)),
      mailer_(std::move(mailer)),
      peers_(peers),
      clock_(std::move(clock)),
      hasher_(std::make_unique<PasswordHasher>(config.hashing)),
      accounts_(std::make_unique<AccountStore>(*db_)),
      codes_(std::make_unique<VerificationStore>(*db_)),
      friends_(std::make_unique<FriendStore>(*db_)),
      stats_(std::make_unique<StatsStore>(*db_)),
      contacts_(std::make_unique<ContactStore>(*db_)),
      resumeTokens_(std::make_unique<ResumeTokenStore>(*db_)),
      signInByPair_(signInLimits(config.policy, config.policy.signInFreeFailures), clock_),
      signInByAccount_(signInLimits(config.policy, config.policy.signInAccountCeiling), clock_),
      signInByPeer_(signInLimits(config.policy, config.policy.signInAddressCeiling), clock_),
      contactsBySender_(config.policy.contactMessagesPerHour, 3600 * 1000, clock_),
      contactsByAddress_(config.policy.contactMessagesPerHourPerAddress, 3600 * 1000, clock_),
      mailsByPeer_(config.policy.codeMailsPerHourPerPeer, 3600 * 1000, clock_),
      friendRequestsBySender_(config.policy.friendRequestsPerHour, 3600 * 1000, clock_),
      friendRequestsByPair_(config.policy.friendRequestsPerHourToOne, 3600 * 1000, clock_),
      friendToastsByTarget_(config.policy.friendToastsPerHourForOne, 3600 * 1000, clock_),
      invitationsBySender_(config.policy.invitationsPerTenMinutes, 600 * 1000, clock_),
      invitationsByPair_(config.policy.invitationsPerTenMinutesToOne, 600 * 1000, clock_),
      invitationsByTarget_(config.policy.invitationsPerTenMinutesForOne, 600 * 1000, clock_),
      pending_(std::make_unique<PendingGames>(pendingGamesFolder(config.database))),
      archives_(std::make_unique<GameArchiveStore>(*db_))
{
    // Done before the constructor returns, so no request can look up a pseudonym while this is
    // still to do.
    accounts_->rekeyPseudonyms();
    // Games that waited when the server last stopped are written first.
    if (!pending_->isEmpty()) flushPending();
    // Tokens whose lifetime ran out while the server was stopped are removed here, measured with
    // the same clock that set their expiry.
    resumeTokens_->pruneExpired(clock_());
    pruneArchives();
}

AccountService::~AccountService()
{
    // Runs while all the members still exist, so the mailer can finish with what it holds. The
    // mailer may be null.
    if (mailer_) mailer_->flush();
}

std::unique_ptr<AccountService> AccountService::create(const AccountsConfig& config, AccountPeers* peers,
                                                       QString* error, Clock clock)
{
    // A failed opening returns null, with error passed to Database::open for the reason. A
    // database that goes away later is another case, handled by databaseReady().
    auto db = Database::open(config.database, error);
    if (!db) return nullptr;
    // The mailer gets a copy of the clock first and the service takes the original after it. In
    // the other order the mailer would receive a moved-from clock.
    auto mailer = makeMailer(config.mail, clock);
    return std::make_unique<AccountService>(config, std::move(db), std::move(mailer), peers, std::move(clock));
}

const QHash<QString, AccountService::Handler>& AccountService::handlers()
{
    // Built once, at the first call. handles(), requestTypes() and begin() all read this table, so
    // one line here makes a type known to the three of them. If the type has its own failure
    // message, failureTypeOf() needs a line too.
    static const QHash<QString, Handler> table = {
        {wire::toServer::registerAccount, &AccountService::onRegisterAccount},
        {wire::toServer::requestVerificationCode, &AccountService::onRequestVerificationCode},
        {wire::toServer::verifyCodeAndRegister, &AccountService::onVerifyCodeAndRegister},
        {wire::toServer::loginAccount, &AccountService::onLoginAccount},
        {wire::toServer::forgotPassword, &AccountService::onForgotPassword},
        {wire::toServer::changePassword, &AccountService::onChangePassword},
        {wire::toServer::deleteAccount, &AccountService::onDeleteAccount},
        {wire::toServer::changePseudo, &AccountService::onChangePseudo},
        {wire::toServer::changeEmail, &AccountService::onChangeEmail},
        {wire::toServer::requestEmailChangeCode, &AccountService::onRequestEmailChangeCode},
        {wire::toServer::verifyCodeAndChangeEmail, &AccountService::onVerifyCodeAndChangeEmail},
        {wire::toServer::setAnonymous, &AccountService::onSetAnonymous},
        {wire::toServer::updateAvatar, &AccountService::onUpdateAvatar},
        {wire::toServer::updateBanner, &AccountService::onUpdateBanner},
        {wire::toServer::sendFriendRequest, &AccountService::onSendFriendRequest},
        {wire::toServer::acceptFriendRequest, &AccountService::onAcceptFriendRequest},
        {wire::toServer::rejectFriendRequest, &AccountService::onRejectFriendRequest},
        {wire::toServer::getFriendsList, &AccountService::onGetFriendsList},
        {wire::toServer::removeFriend, &AccountService::onRemoveFriend},
        {wire::toServer::inviteToLobby, &AccountService::onInviteToLobby},
        {wire::toServer::sendContactMessage, &AccountService::onSendContactMessage},
        {wire::toServer::getStats, &AccountService::onGetStats},
        {wire::toServer::getGameHistory, &AccountService::onGetGameHistory},
        {wire::toServer::getGameReview, &AccountService::onGetGameReview},
    };
    return table;
}

bool AccountService::handles(const QString& type)
{
    return handlers().contains(type);
}

QStringList AccountService::requestTypes()
{
    // The keys of a QHash come in no fixed order, so callers must not rely on one.
    return handlers().keys();
}

// Splits an answer in two: the caller runs hashing, which returns the rest, then runs the rest to
// get the actual reply. No messages are set in the meantime.
AccountReply AccountReply::afterHashing(std::function<Rest()> hashing)
{
    AccountReply reply;
    reply.hashing = std::move(hashing);
    return reply;
}

AccountReply AccountReply::waitingForHashing()
{
    // Holds neither a message nor a hashing step, just the flag that tells the caller of begin()
    // to wait.
    AccountReply reply;
    reply.waitForHashing = true;
    return reply;
}

// The one-call form of begin(). In the loop, the first pair of parentheses hashes and the second
// runs the rest; it loops because the rest may itself return a reply with more hashing.
AccountReply AccountService::handle(const QJsonObject& request, const ConnectionIdentity& from)
{
    // Nothing is in flight between the steps here, so nothing ever waits.
    AccountReply reply = begin(request, from);
    while (reply.hashing) reply = reply.hashing()();
    return reply;
}

AccountReply AccountService::begin(const QJsonObject& request, const ConnectionIdentity& from)
{
    const QString type = request.value(QLatin1String(wire::key::type)).toString();
    const Handler handler = handlers().value(type, nullptr);
    // Checked before the database, so an unknown type gets this error even while the database is
    // away.
    if (!handler) return {{fields::error(QStringLiteral("Type de message inconnu"))}, std::nullopt, false};
    // Only the type is logged: the other members may hold secrets.
    qCDebug(accountsLog) << "request" << type << "from account" << from.accountId;
    // An answer that rests on a read the database failed would be a lie
    // ("wrong password" for a right one, "no such account"): while it is
    // away, and for a request during which it went, the answer says so.
    const auto unavailable = [&]() -> AccountReply {
        // The history and review requests are answered with gameReviewError, the type their client
        // awaits, and not through unavailableReply().
        if (!isReviewRequest(type)) return {{unavailableReply(type)}, std::nullopt, false};
        QJsonObject error{{wire::key::type, wire::toClient::gameReviewError}, {wire::key::message, unavailableText()}};
        // The id is sent back so that the client can tell which review failed. It is cut to 64
        // characters, so an overlong one is not echoed whole.
        if (type == QLatin1String(wire::toServer::getGameReview))
            error.insert(QLatin1String(wire::key::id), request.value(QLatin1String(wire::key::id)).toString().left(64));
        return {{error}, std::nullopt, false};
    };
    if (!databaseReady()) return unavailable();
    // The fault counter is compared before and after the handler. If it moved, some read or write
    // failed on the way, and the handler's reply is dropped even if it looks complete.
    const quint64 faults = db_->faults();
    AccountReply reply = (this->*handler)(request, from);
    if (db_->faults() != faults) return unavailable();
    // The hashing step is wrapped so that its second half gets the same fault check. The type is
    // captured by value because the request may be gone by then; this is captured too, so the
    // service must outlive the step.
    if (reply.hashing)
        reply.hashing = [this, type, hashing = std::move(reply.hashing)]() -> AccountReply::Rest {
            // The wrapper reads nothing from the database around the hashing itself. The counter
            // is read at the start of the rest, so faults caused by other requests during the
            // hashing are not blamed on this one.
            AccountReply::Rest rest = hashing();
            return [this, type, rest]() -> AccountReply {
                // The rest always runs: it ends what the first half began.
                const quint64 before = db_->faults();
                AccountReply end = rest();
                // isUp() is checked as well as the counter, because the database may have gone
                // between the two halves without this half raising a new fault.
                if (db_->faults() != before || !db_->isUp()) return {{unavailableReply(type)}, std::nullopt, false};
                return end;
            };
        };
    return reply;
}

bool AccountService::databaseReady()
{
    // The usual path: a database that is up costs no probe and no clock reading.
    if (db_->isUp()) return true;
    const qint64 now = clock_();
    // Between two attempts the answer is an immediate no, so a burst of requests does not make
    // each of them wait for a connection.
    if (now < nextReconnectMs_) return false;
    QString why;
    // The games that waited are the first writes: a database that takes the
    // probe but not them (a disk with room for a page only) is still away.
    if (db_->reconnect(&why)) {
        if (!pending_->isEmpty()) flushPending();
        // Asked again because writing the waiting games may have brought the database down. The
        // delays are reset when it has survived that too.
        if (db_->isUp()) {
            qCInfo(accountsLog) << "accounts database back";
            reconnectDelayMs_ = 0;
            nextReconnectMs_ = 0;
            return true;
        }
        why = QStringLiteral("the waiting games could not be written");
    }
    // The lower bound starts the series: from 0, doubling gives 0, raised to 1000 ms. Then come
    // 2000, 4000, 8000 and 16000, and 32000 is cut to 30000, where it stays until the database is
    // back.
    reconnectDelayMs_ = qBound(qint64(1000), reconnectDelayMs_ * 2, kMaxReconnectDelayMs);
    // The delay counts from the moment before the attempt, so time spent on a slow connection is
    // part of it.
    nextReconnectMs_ = now + reconnectDelayMs_;
    qCInfo(accountsLog) << "accounts database still away; next try in" << reconnectDelayMs_ << "ms:" << why;
    return false;
}

void AccountService::maintain()
{
    // This call may itself reconnect, so a lost database can return even when no player sends
    // anything.
    if (!databaseReady()) return;
    // Games can also be waiting while the database is up; reconnecting is not the only moment at
    // which they are written.
    if (!pending_->isEmpty()) flushPending();
    if (clock_() >= nextPruneMs_) pruneArchives();
}

int AccountService::pendingGameCount() const { return int(pending_->all().size()); }

QString AccountService::heldByConnectedPlayerText()
{
    return QStringLiteral("Ce pseudo est déjà utilisé par un joueur connecté");
}

bool AccountService::heldByAnother(const QString& pseudo, const ConnectionIdentity& from) const
{
    // Without peers there is nobody to ask and the name counts as free. Both the connection and
    // the account are passed, so that the asker's own sessions do not block the name.
    return peers_ && peers_->pseudoHeldByAnother(pseudo, from.connectionId, from.accountId);
}

QString AccountService::unavailableText()
{
    return QStringLiteral("Serveur indisponible : la base des comptes ne répond pas. Réessayez dans un instant.");
}

QString AccountService::failureTypeOf(const QString& request)
{
    // Maps a request to the failure type its client listens for. Both registration steps that
    // involve a code share requestVerificationCodeFailed. A request without a line gives an empty
    // string, which unavailableReply() turns into a general error.
    static const QHash<QString, QString> failures = {
        {wire::toServer::registerAccount, wire::toClient::registerAccountFailed},
        {wire::toServer::requestVerificationCode, wire::toClient::requestVerificationCodeFailed},
        {wire::toServer::verifyCodeAndRegister, wire::toClient::requestVerificationCodeFailed},
        {wire::toServer::loginAccount, wire::toClient::loginAccountFailed},
        {wire::toServer::deleteAccount, wire::toClient::deleteAccountFailed},
        {wire::toServer::forgotPassword, wire::toClient::forgotPasswordFailed},
        {wire::toServer::changePassword, wire::toClient::changePasswordFailed},
        {wire::toServer::changePseudo, wire::toClient::changePseudoFailed},
        {wire::toServer::changeEmail, wire::toClient::changeEmailFailed},
        {wire::toServer::requestEmailChangeCode, wire::toClient::requestEmailChangeCodeFailed},
        {wire::toServer::verifyCodeAndChangeEmail, wire::toClient::verifyEmailChangeFailed},
        {wire::toServer::setAnonymous, wire::toClient::setAnonymousFailed},
        {wire::toServer::sendFriendRequest, wire::toClient::friendRequestFailed},
        {wire::toServer::sendContactMessage, wire::toClient::contactMessageFailed},
    };
    return failures.value(request);
}

QJsonObject AccountService::unavailableReply(const QString& requestType)
{
    const QString failure = failureTypeOf(requestType);
    if (failure.isEmpty()) return fields::error(unavailableText());
    return fields::failure(failure, unavailableText());
}

std::optional<AccountRecord> AccountService::signedInAccount(const ConnectionIdentity& from)
{
    // An empty result means either that the connection is not signed in or that no record came
    // back for its id. The record is read from the store at each call, so it reflects earlier
    // changes.
    if (!from.isSignedIn()) return std::nullopt;
    return accounts_->byId(from.accountId);
}

bool AccountService::namesAccount(const QString& named, const AccountRecord& account)
{
    // Compares how the names look rather than their exact text, so "ALICE" names the account
    // "Alice".
    return rules::pseudoKey(named) == rules::pseudoKey(account.pseudo);
}

bool AccountService::versionAccepted(const QJsonObject& request) const
{
    const auto version = fields::integer(request, wire::key::version);
    // A missing or unreadable version is refused just like one below the minimum.
    return version && *version >= config_.policy.minimumClientVersion;
}

QJsonObject AccountService::versionError() const
{
    return {{wire::key::type, wire::toClient::versionError},
            {wire::key::message, QStringLiteral("Votre version du jeu est trop ancienne. "
                                       "Veuillez mettre à jour l'application pour continuer à jouer.")}};
}

bool AccountService::mayMail(const ConnectionIdentity& from)
{
    // A successful call uses up one of the peer's mails for the hour, so ask once, right before
    // sending. An unknown address is let through without counting; otherwise all such connections
    // would share one allowance.
    return from.peerAddress.isEmpty() || mailsByPeer_.tryAcquire(from.peerAddress);
}

QString AccountService::mailLostText()
{
    return QStringLiteral("Le mail n'a pas pu être envoyé. Réessayez plus tard.");
}

int AccountService::codeMinutes() const
{
    // Whole minutes, rounded down: 600000 ms gives 10, and 90000 ms gives 1.
    return int(config_.policy.codeLifetimeMs / 60000);
}

bool AccountService::isPseudoTaken(const QString& pseudo)
{
    // Looks at registered accounts. A name in use by a connected guest is found by heldByAnother()
    // instead.
    return accountIdOf(pseudo).has_value();
}

std::optional<qint64> AccountService::accountIdOf(const QString& pseudo)
{
    // No account can be given a longer name, so the store is not asked. The size counts UTF-16
    // units: seven emoji outside the first plane count 14 and exceed the limit of 12.
    if (pseudo.size() > rules::kMaxPseudoLength) return std::nullopt;
    const auto account = accounts_->byPseudo(pseudo);
    if (!account) return std::nullopt;
    return account->id;
}

void AccountService::keepResumeToken(const QString& token, const StoredResume& identity, qint64 lifetimeMs)
{
    // While the database is away the token is dropped without a word, and a later
    // takeResumeToken() will not find it.
    if (token.isEmpty() || !databaseReady()) return;
    // The lifetime becomes a fixed moment here. With the clock at 5000 and a lifetime of 60000,
    // the stored expiry is 65000.
    resumeTokens_->keep(token, identity, clock_() + lifetimeMs);
}

std::optional<StoredResume> AccountService::takeResumeToken(const QString& token, const QString& pseudo)
{
    if (token.isEmpty() || !databaseReady()) return std::nullopt;
    // The current time goes along so that expiry is judged by the clock that set it. The empty
    // result above does not tell a missing token from an absent database.
    return resumeTokens_->take(token, pseudo, clock_());
}

std::optional<PublicProfile> AccountService::publicProfile(qint64 accountId)
{
    const auto account = accounts_->byId(accountId);
    if (!account) return std::nullopt;
    PublicProfile p;
    // The real pseudonym is filled in even for an anonymous player. Code that shows the profile to
    // others must use displayName, which is then "Anonyme".
    p.pseudo = account->pseudo;
    p.anonymous = account->anonymous;
    p.displayName = account->anonymous ? rules::anonymousName() : account->pseudo;
    // An account without an avatar gets the default one, whereas an empty banner is passed on as
    // it is.
    p.avatar = account->avatar.isEmpty() ? rules::defaultAvatar() : account->avatar;
    p.banner = account->banner;
    return p;
}
