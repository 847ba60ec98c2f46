/*
 * Builds the accounts side and routes each client request to its handler, through one static table
 * keyed by the request's "type". begin() runs a request until it is finished or needs a password
 * hashed; in that case the reply carries the remaining work as functions, which the caller runs,
 * or which handle() runs at once on the same thread. The stores all work on the one Database owned
 * here, and the throttles and rate windows share one clock. The lookups at the end give the game
 * server names and profiles without going through a request.
 */
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "AccountsLog.h"
#include "ContactStore.h"
#include "Database.h"
#include "FriendStore.h"
#include "MailerFactory.h"
#include "PasswordHasher.h"
#include "RequestFields.h"
#include "StatsStore.h"
#include "VerificationStore.h"

namespace {

// Serves both the per-account and the per-address throttle. The values are matched by position, so
// their order must follow the fields of Limits.
AttemptThrottle::Limits signInLimits(const AccountPolicy& p)
{
    return {p.signInFreeFailures, p.signInFailureWindowMs, p.signInFirstPauseMs, p.signInMaxPauseMs};
}

} // namespace

// Members are initialised in the order the header declares them: db_ must stay ahead of the stores
// that refer to it, and clock_ ahead of the throttles and windows. db and clock are moved from,
// hence the use of the members afterwards. db must not be null; peers is not owned. The windows
// last 3600 * 1000 ms, one hour.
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
      signInByAccount_(signInLimits(config.policy), clock_),
      signInByPeer_(signInLimits(config.policy), clock_),
      contactsBySender_(config.policy.contactMessagesPerHour, 3600 * 1000, clock_),
      contactsByAddress_(config.policy.contactMessagesPerHourPerAddress, 3600 * 1000, clock_),
      mailsByPeer_(config.policy.codeMailsPerHourPerPeer, 3600 * 1000, clock_)
{
}

// The flush runs in the body, while every member is still alive.
AccountService::~AccountService()
{
    if (mailer_) mailer_->flush();
}

std::unique_ptr<AccountService> AccountService::create(const AccountsConfig& config, AccountPeers* peers,
                                                       QString* error, Clock clock)
{
    // The mailer is made only once the database is open. It must also be made before the return
    // line, which moves clock away.
    auto db = Database::open(config.database, error);
    if (!db) return nullptr;
    auto mailer = makeMailer(config.mail, clock);
    return std::make_unique<AccountService>(config, std::move(db), std::move(mailer), peers, std::move(clock));
}

// Built once, on the first call. All handlers share one signature, so a new request needs its
// method and one entry here; handles() and requestTypes() then follow.
const QHash<QString, AccountService::Handler>& AccountService::handlers()
{
    static const QHash<QString, Handler> table = {
        {"registerAccount", &AccountService::onRegisterAccount},
        {"requestVerificationCode", &AccountService::onRequestVerificationCode},
        {"verifyCodeAndRegister", &AccountService::onVerifyCodeAndRegister},
        {"loginAccount", &AccountService::onLoginAccount},
        {"forgotPassword", &AccountService::onForgotPassword},
        {"changePassword", &AccountService::onChangePassword},
        {"deleteAccount", &AccountService::onDeleteAccount},
        {"changePseudo", &AccountService::onChangePseudo},
        {"changeEmail", &AccountService::onChangeEmail},
        {"requestEmailChangeCode", &AccountService::onRequestEmailChangeCode},
        {"verifyCodeAndChangeEmail", &AccountService::onVerifyCodeAndChangeEmail},
        {"setAnonymous", &AccountService::onSetAnonymous},
        {"updateAvatar", &AccountService::onUpdateAvatar},
        {"updateBanner", &AccountService::onUpdateBanner},
        {"sendFriendRequest", &AccountService::onSendFriendRequest},
        {"acceptFriendRequest", &AccountService::onAcceptFriendRequest},
        {"rejectFriendRequest", &AccountService::onRejectFriendRequest},
        {"getFriendsList", &AccountService::onGetFriendsList},
        {"removeFriend", &AccountService::onRemoveFriend},
        {"inviteToLobby", &AccountService::onInviteToLobby},
        {"sendContactMessage", &AccountService::onSendContactMessage},
        {"getStats", &AccountService::onGetStats},
    };
    return table;
}

bool AccountService::handles(const QString& type)
{
    return handlers().contains(type);
}

QStringList AccountService::requestTypes()
{
    // The order is that of the hash, so callers must not rely on it.
    return handlers().keys();
}

AccountReply AccountReply::afterHashing(std::function<Rest()> hashing)
{
    AccountReply reply;
    reply.hashing = std::move(hashing);
    return reply;
}

AccountReply AccountReply::waitingForHashing()
{
    AccountReply reply;
    reply.waitForHashing = true;
    return reply;
}

// In each pass the first call does the hashing and the second runs the rest of the request. It
// loops because that rest may itself ask for another hashing.
AccountReply AccountService::handle(const QJsonObject& request, const ConnectionIdentity& from)
{
    // Nothing is in flight between the steps here, so nothing ever waits.
    AccountReply reply = begin(request, from);
    while (reply.hashing) reply = reply.hashing()();
    return reply;
}

AccountReply AccountService::begin(const QJsonObject& request, const ConnectionIdentity& from)
{
    const QString type = request.value(QLatin1String("type")).toString();
    // A missing or non-text "type" reads as an empty string, which has no entry, so it gets the
    // same refusal as an unknown type.
    const Handler handler = handlers().value(type, nullptr);
    if (!handler) return {{fields::error(QStringLiteral("Type de message inconnu"))}, std::nullopt, false};
    // Only the type is logged: the other members may hold secrets.
    qCDebug(accountsLog) << "request" << type << "from account" << from.accountId;
    return (this->*handler)(request, from);
}

// Read again from the store for each request: a connection may still carry the id of an account
// that has since been deleted, and then gets nullopt.
std::optional<AccountRecord> AccountService::signedInAccount(const ConnectionIdentity& from)
{
    if (!from.isSignedIn()) return std::nullopt;
    return accounts_->byId(from.accountId);
}

// Compares folded forms, so "ALICE" designates the account "Alice".
bool AccountService::namesAccount(const QString& named, const AccountRecord& account)
{
    return rules::pseudoKey(named) == rules::pseudoKey(account.pseudo);
}

// The minimum itself passes: with a minimum of 5, version 5 is accepted, while 4 or a request
// without a version is refused.
bool AccountService::versionAccepted(const QJsonObject& request) const
{
    const auto version = fields::integer(request, "version");
    return version && *version >= config_.policy.minimumClientVersion;
}

QJsonObject AccountService::versionError() const
{
    return {{"type", "versionError"},
            {"message", QStringLiteral("Votre version du jeu est trop ancienne. "
                                       "Veuillez mettre à jour l'application pour continuer à jouer.")}};
}

bool AccountService::mayMail(const ConnectionIdentity& from)
{
    // A connection without a known address is not counted; otherwise all such connections would
    // share one allowance under the empty key.
    return from.peerAddress.isEmpty() || mailsByPeer_.tryAcquire(from.peerAddress);
}

QString AccountService::mailLostText()
{
    return QStringLiteral("Le mail n'a pas pu être envoyé. Réessayez plus tard.");
}

int AccountService::codeMinutes() const
{
    // Whole minutes, rounded down: 90000 ms gives 1, and less than a minute gives 0.
    return int(config_.policy.codeLifetimeMs / 60000);
}

bool AccountService::isPseudoTaken(const QString& pseudo)
{
    return accountIdOf(pseudo).has_value();
}

std::optional<qint64> AccountService::accountIdOf(const QString& pseudo)
{
    // No account can have a longer name, so the database is not asked. The size counts UTF-16
    // units, as in pseudoProblem.
    if (pseudo.size() > rules::kMaxPseudoLength) return std::nullopt;
    const auto account = accounts_->byPseudo(pseudo);
    if (!account) return std::nullopt;
    return account->id;
}

std::optional<PublicProfile> AccountService::publicProfile(qint64 accountId)
{
    const auto account = accounts_->byId(accountId);
    if (!account) return std::nullopt;
    PublicProfile p;
    p.pseudo = account->pseudo;
    p.anonymous = account->anonymous;
    // Only displayName hides an anonymous player: pseudo above still holds the real name, so other
    // players must be shown displayName.
    p.displayName = account->anonymous ? rules::anonymousName() : account->pseudo;
    p.avatar = account->avatar.isEmpty() ? rules::defaultAvatar() : account->avatar;
    p.banner = account->banner;
    return p;
}
