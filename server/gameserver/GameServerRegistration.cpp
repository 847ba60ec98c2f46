// "register" (guest identity, version check, resumption of an identity and
// its seat after a drop) and the profile updates.
#include "AccountService.h"
#include "AccountWorker.h"
#include "ClientConnection.h"
#include "Database.h"
#include "GameServer.h"
#include "GameSession.h"
#include "NameSkeleton.h"
#include "PlayerIdentity.h"
#include "RequestFields.h"
#include "SecretTokens.h"

#include <QPointer>
#include <QTimer>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

QString takenText() { return QStringLiteral("Ce pseudo est déjà utilisé par un joueur connecté"); }

QJsonObject noGameMessage()
{
    return {{wire::key::type, wire::toClient::gameNoLongerExists}, {wire::key::message, QStringLiteral("La partie est terminée ou n'existe plus.")}};
}

// A refused "register" says which request it answers: the client, left
// without an identity, takes the player back to where a name is chosen.
QJsonObject refusal(const QString& text)
{
    QJsonObject error = fields::error(text);
    error.insert(wire::key::request, wire::toServer::registerName);
    return error;
}

// A client that thought it was in a game and is refused its identity will
// not get any game back on this link: it is told so, or its table would
// wait for ever (after a restart, every game is gone).
void refuse(ClientConnection* from, bool wasInGame, const QString& text)
{
    from->send(refusal(text));
    if (wasInGame && !from->game()) from->send(noGameMessage());
}

} // namespace

// A returning player whose seat waits on another instance is handed over
// to it; the rest registers here.
void GameServer::onRegister(ClientConnection* from, const QJsonObject& message)
{
    const QString token = fields::text(message, wire::key::resumeToken, 64).value_or(QString());
    if (cluster_ && !from->isRegistered() && from->accountId <= 0 && !token.isEmpty() && !dropped_.contains(token))
        return handOverIfElsewhere(from, seatRecord(token), message, [this, from, message] {
            registerHere(from, message);
        });
    registerHere(from, message);
}

void GameServer::registerHere(ClientConnection* from, const QJsonObject& message)
{
    const auto version = fields::integer(message, wire::key::version);
    if (!version || *version < config_.minimumClientVersion) {
        from->send({{wire::key::type, wire::toClient::versionError},
                    {wire::key::message, QStringLiteral("Votre version du jeu est trop ancienne. "
                                               "Veuillez mettre à jour l'application pour continuer à jouer.")}});
        return;
    }
    RegisterRequest request;
    request.pseudo = identity::acceptedPseudo(fields::text(message, wire::key::playerName).value_or(QString()));
    if (request.pseudo.isEmpty()) {
        from->send(refusal(QStringLiteral("Pseudo invalide : de 1 à %1 caractères visibles").arg(identity::kMaxPseudoLength)));
        return;
    }
    // The tables' own names (bots, the anonymous label) and their look-alikes.
    if (names::looksReserved(request.pseudo)) return from->sendError(QStringLiteral("Ce pseudo est réservé"));
    request.avatar = identity::acceptedAvatar(fields::text(message, wire::key::avatar).value_or(QString()));
    // With accounts, a banner is the account's own (earned) one; a guest has none.
    request.banner = accounts_ ? QString()
                               : identity::acceptedBanner(fields::text(message, wire::key::banner).value_or(QString()));
    request.wasInGame = fields::boolean(message, wire::key::wasInGame).value_or(false);
    request.resumeToken = fields::text(message, wire::key::resumeToken, 64).value_or(QString());
    request.message = message;

    // A token brings back the identity that dropped with it, once. A link
    // that already has an identity keeps it.
    std::optional<DroppedIdentity> resumed;
    if (!from->isRegistered() && from->accountId <= 0 && !request.resumeToken.isEmpty())
        resumed = takeDropped(request.resumeToken, request.pseudo);

    if (!accounts_) return finishRegister(from, request, resumed, std::nullopt, std::nullopt);

    // The account's profile (a signed-in or resumed link plays under its
    // account's name) or the owner of the name asked for: read on the
    // accounts thread, the rest follows here.
    const qint64 account = resumed ? resumed->accountId : from->accountId;
    const QString pseudo = request.pseudo;
    // A token this process never saw may come from before a restart.
    // A live link's token is that link's alone.
    bool mayResume = !from->isRegistered() && from->accountId <= 0 && !request.resumeToken.isEmpty() && !resumed;
    for (const ClientConnection* live : std::as_const(connections_))
        if (mayResume && live->resumeToken == request.resumeToken) mayResume = false;
    postAccountJob(from, [this, from, request, resumed, account, pseudo, mayResume](AccountService& service) {
        std::optional<PublicProfile> profile;
        std::optional<qint64> owner;
        // Without the database nobody can be told whose name this is: the
        // link is told the server is unavailable, never "no such account".
        bool away = !service.databaseReady();
        const quint64 faults = service.database().faults();
        std::optional<DroppedIdentity> back = resumed;
        if (!away && mayResume) {
            if (const auto stored = service.takeResumeToken(request.resumeToken, pseudo))
                back = DroppedIdentity{stored->pseudo, stored->accountId, stored->signedInWithTempPassword, 0};
        } else if (!away && resumed) {
            service.takeResumeToken(request.resumeToken, pseudo);  // spent: a token resumes once
        }
        const qint64 accountId = back ? back->accountId : account;
        if (!away && accountId > 0) profile = service.publicProfile(accountId);
        if (!away && !profile) owner = service.accountIdOf(pseudo);
        away = away || service.database().faults() != faults;
        return AccountWorker::Continuation([this, from, request, resumed, back, profile, owner, away] {
            if (away) {
                // The identity it brought back waits for the next try.
                if (resumed) dropped_.insert(request.resumeToken, *resumed);
                return from->sendError(AccountService::unavailableText());
            }
            finishRegister(from, request, back, profile, owner);
        });
    });
}

void GameServer::finishRegister(ClientConnection* from, const RegisterRequest& request,
                                const std::optional<DroppedIdentity>& resumed,
                                const std::optional<PublicProfile>& profile, std::optional<qint64> pseudoOwner)
{
    QString pseudo = profile ? profile->pseudo : request.pseudo;
    QString banner = profile ? profile->banner : request.banner;
    // An account that was deleted meanwhile comes back as nobody.
    const bool resumedAccount = resumed && resumed->accountId > 0 && profile;
    if (resumed && resumed->accountId > 0 && !profile)
        return refuse(from, request.wasInGame, QStringLiteral("Ce compte n'existe plus"));

    if (from->isRegistered() && from->pseudo != pseudo) {
        if (from->game() || from->queued || !from->lobbyCode.isEmpty()) {
            from->sendError(QStringLiteral("Impossible de changer de pseudo pendant une partie ou une recherche"));
            return;
        }
        byPseudo_.remove(from->pseudo);
        noteName(from->pseudo, nullptr);
        from->pseudo.clear();
    }
    // A pseudonym belongs to one live connection; another may only take it
    // over once the first has closed (a reconnection).
    ClientConnection* holder = byPseudo_.value(pseudo);
    if (holder && holder != from) {
        // A returning player may find its old link not yet seen as dead (no
        // close ever reached us), wherever it was: in a game, a queue, a
        // lobby or the menu. Only the holder's own client, which shows the
        // holder's token, may probe it; a holder that stays silent gives its
        // identity up to that client.
        if (!holder->resumeToken.isEmpty() && holder->resumeToken == request.resumeToken) {
            probeHolder(holder, from, request);
            return;
        }
        return refuse(from, request.wasInGame, takenText());
    }
    // An account's name is not for guests, nor a dropped guest's while its
    // seat waits for it.
    if (!profile && pseudoOwner)
        return refuse(from, request.wasInGame,
                      QStringLiteral("Ce pseudo appartient à un compte : connectez-vous pour l'utiliser"));
    if (!resumed && from->accountId <= 0 && holder != from && guestSeatWaitsFor(pseudo))
        return refuse(from, request.wasInGame, takenText());
    if (resumedAccount) {
        ConnectionIdentity identity = identityOf(from);
        identity.accountId = resumed->accountId;
        identity.signedInWithTempPassword = resumed->signedInWithTempPassword;
        applyIdentity(from, identity);
        applyProfile(from, *profile);
    }
    const bool alreadyRegistered = holder == from;
    from->pseudo = pseudo;
    from->avatar = request.avatar;
    from->banner = banner;
    byPseudo_.insert(pseudo, from);
    noteName(pseudo, from);
    from->send({{wire::key::type, wire::toClient::registered},
                {wire::key::playerName, pseudo},
                {wire::key::avatar, request.avatar},
                {wire::key::connectionId, QString::number(from->id())},
                {wire::key::resumeToken, resumeTokenOf(from)}});
    persistResumeToken(from, kLiveTokenMs);
    if (from->game()) return;

    // A seat is given back to the identity that held it: an account signed
    // in on this link (by password or by its token), or a guest that showed
    // its token. A guest's bare name opens no seat. A link registered
    // already (an account's name set at its sign-in) finds its seat too.
    if ((resumed || from->accountId > 0) &&
        resumeWaitingSeat(from, resumed && resumed->accountId <= 0 ? resumed->pseudo : pseudo))
        return;
    if (alreadyRegistered) return;
    if (request.wasInGame) from->send(noGameMessage());
}

bool GameServer::resumeWaitingSeat(ClientConnection* from, const QString& seatName)
{
    if (from->game() || from->queued || !from->lobbyCode.isEmpty()) return false;
    for (GameSession* game : std::as_const(games_)) {
        const int seat = game->resumableSeat(seatName, from->accountId);
        if (seat < 0) continue;
        game->resume(seat, from);
        return true;
    }
    return false;
}

void GameServer::persistResumeToken(ClientConnection* connection, qint64 lifetimeMs)
{
    if (!accounts_ || connection->resumeToken.isEmpty()) return;
    if (!connection->isRegistered() && connection->accountId <= 0) return;
    const StoredResume identity{connection->pseudo, connection->accountId, connection->signedInWithTempPassword};
    accounts_->post(nullptr, [token = connection->resumeToken, identity, lifetimeMs](
                                 AccountService& service) -> std::function<void()> {
        service.keepResumeToken(token, identity, lifetimeMs);
        return {};
    });
}

std::optional<GameServer::DroppedIdentity> GameServer::takeDropped(const QString& token, const QString& pseudo)
{
    const auto found = dropped_.find(token);
    if (found == dropped_.end()) return std::nullopt;
    const DroppedIdentity identity = *found;
    if (clock_.elapsed() - identity.droppedAtMs >= config_.accountResumeMs) {
        dropped_.erase(found);
        return std::nullopt;
    }
    // A guest is its name: the token resumes it only under that name. An
    // account resumes under whatever the client calls it.
    if (identity.accountId <= 0 && identity.pseudo != pseudo) return std::nullopt;
    dropped_.erase(found);
    return identity;
}

bool GameServer::guestSeatWaitsFor(const QString& pseudo) const
{
    for (const GameSession* game : std::as_const(games_))
        if (game->resumableSeat(pseudo, 0) >= 0) return true;
    return false;
}

QString GameServer::resumeTokenOf(ClientConnection* connection)
{
    if (connection->resumeToken.isEmpty()) connection->resumeToken = tokens::resumeToken();
    return connection->resumeToken;
}

void GameServer::rememberDropped(ClientConnection* closing)
{
    if (closing->accountId > 0) {
        byAccount_.remove(closing->accountId, closing);
        {
            QMutexLocker lock(&onlineLock_);
            if (--onlineAccounts_[closing->accountId] <= 0) onlineAccounts_.remove(closing->accountId);
        }
        notePresence(closing->accountId);
    }
    const qint64 now = clock_.elapsed();
    for (auto it = dropped_.begin(); it != dropped_.end();)
        it = now - it->droppedAtMs >= config_.accountResumeMs ? dropped_.erase(it) : std::next(it);
    if (closing->resumeToken.isEmpty() || (!closing->isRegistered() && closing->accountId <= 0)) return;
    dropped_.insert(closing->resumeToken,
                    {closing->pseudo, closing->accountId, closing->signedInWithTempPassword, now});
    persistResumeToken(closing, config_.accountResumeMs);
}

void GameServer::onUpdateAvatar(ClientConnection* from, const QJsonObject& message)
{
    // An account keeps its avatar too; the link shows it at once either way.
    if (accounts_ && from->accountId > 0)
        onAccountRequest(from, message);
    else if (!requireRegistered(from))
        return;
    from->avatar = identity::acceptedAvatar(fields::text(message, wire::key::avatar).value_or(QString()));
    if (Lobby* lobby = lobbies_.find(from->lobbyCode)) lobby->broadcastUpdate();
}

void GameServer::onUpdateBanner(ClientConnection* from, const QJsonObject& message)
{
    if (accounts_) {
        // Only an earned banner is adopted (the accounts side checks); a
        // guest earns none, so its request changes nothing.
        if (from->accountId > 0) onAccountRequest(from, message);
        return;
    }
    if (!requireRegistered(from)) return;
    from->banner = identity::acceptedBanner(fields::text(message, wire::key::banner).value_or(QString()));
}

// The holder is pinged: an answer (or any frame) settles it at once and the
// newcomer is refused as any other; a holder that closes or stays silent
// until the probe ends gives its identity up, and the newcomer's "register"
// is read again.
void GameServer::probeHolder(ClientConnection* holder, ClientConnection* newcomer, const RegisterRequest& request)
{
    auto* probe = new QTimer(newcomer);
    probe->setSingleShot(true);
    enum class Outcome { Alive, Closed, Silent };
    auto settle = [this, silent = QPointer<ClientConnection>(holder), newcomer, message = request.message,
                   wasInGame = request.wasInGame, probe](Outcome outcome) {
        probe->stop();
        probe->deleteLater();
        if (silent) disconnect(silent, nullptr, probe, nullptr);
        if (outcome == Outcome::Alive) return refuse(newcomer, wasInGame, takenText());
        if (silent && outcome == Outcome::Silent) {
            silent->disconnect(this);
            onClosed(silent);
            silent->abort();
        }
        registerHere(newcomer, message);
    };
    // Made with the probe as context, these end with it.
    connect(holder, &ClientConnection::heard, probe, [settle] { settle(Outcome::Alive); });
    connect(holder, &ClientConnection::closed, probe, [settle] { settle(Outcome::Closed); });
    connect(probe, &QTimer::timeout, probe, [settle] { settle(Outcome::Silent); });
    probe->start(config_.takeoverProbeMs);
    holder->ping();
}
