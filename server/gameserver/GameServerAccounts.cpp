// Accounts, friends, statistics and contact: the requests go to the
// accounts side with the identity this link holds (never one the request
// names), and the account signed in on each link is tracked here.
#include "AccountService.h"
#include "ClientConnection.h"
#include "ConnectionIdentity.h"
#include "GameServer.h"
#include "GameSession.h"

namespace {

// Without a database every account request still gets an answer, so that no
// screen waits for a reply that never comes.
QString unavailableReplyType(const QString& request)
{
    static const QHash<QString, QString> failures = {
        {"registerAccount", "registerAccountFailed"},
        {"requestVerificationCode", "requestVerificationCodeFailed"},
        {"verifyCodeAndRegister", "requestVerificationCodeFailed"},
        {"loginAccount", "loginAccountFailed"},
        {"deleteAccount", "deleteAccountFailed"},
        {"forgotPassword", "forgotPasswordFailed"},
        {"changePassword", "changePasswordFailed"},
        {"changePseudo", "changePseudoFailed"},
        {"changeEmail", "changeEmailFailed"},
        {"requestEmailChangeCode", "requestEmailChangeCodeFailed"},
        {"verifyCodeAndChangeEmail", "verifyEmailChangeFailed"},
        {"setAnonymous", "setAnonymousFailed"},
        {"sendFriendRequest", "friendRequestFailed"},
        {"sendContactMessage", "contactMessageFailed"},
    };
    return failures.value(request);
}

} // namespace

void GameServer::installAccountHandlers()
{
    for (const QString& type : AccountService::requestTypes()) {
        // Avatars and banners are guests' business too (GameServerRegistration.cpp).
        if (type == QLatin1String("updateAvatar") || type == QLatin1String("updateBanner")) continue;
        handlers_.insert(type, [this](ClientConnection* from, const QJsonObject& m) { onAccountRequest(from, m); });
    }
}

void GameServer::onAccountRequest(ClientConnection* from, const QJsonObject& message)
{
    if (!accounts_) {
        const QString text =
            QStringLiteral("Les comptes ne sont pas disponibles sur ce serveur : jouez en invité.");
        const QString reply = unavailableReplyType(message.value(QLatin1String("type")).toString());
        if (reply.isEmpty())
            from->sendError(text);
        else
            from->send({{"type", reply}, {"error", text}});
        return;
    }
    const AccountReply reply = accounts_->handle(message, identityOf(from));
    if (reply.identity) applyIdentity(from, *reply.identity);
    if (reply.profileChanged) refreshProfile(from);
    for (const QJsonObject& answer : reply.messages) from->send(answer);
}

ConnectionIdentity GameServer::identityOf(const ClientConnection* from) const
{
    ConnectionIdentity identity;
    identity.accountId = from->accountId;
    identity.signedInWithTempPassword = from->signedInWithTempPassword;
    identity.peerAddress = from->peerAddress();
    identity.lobbyCode = from->lobbyCode;
    return identity;
}

void GameServer::applyIdentity(ClientConnection* from, const ConnectionIdentity& identity)
{
    const qint64 before = from->accountId;
    from->signedInWithTempPassword = identity.isSignedIn() && identity.signedInWithTempPassword;
    if (before == identity.accountId) return;
    if (before > 0) byAccount_.remove(before, from);
    from->accountId = identity.accountId;
    if (identity.isSignedIn()) {
        byAccount_.insert(identity.accountId, from);
        droppedAccountLinks_.remove(identity.accountId);
        return;
    }
    // Signed out (the account was deleted): the link keeps no trace of it.
    from->anonymous = false;
    from->banner.clear();
    if (from->isRegistered() && !from->game() && !from->queued && from->lobbyCode.isEmpty()) rename(from, QString());
}

void GameServer::refreshProfile(ClientConnection* from)
{
    if (!accounts_ || from->accountId <= 0) return;
    const auto profile = accounts_->publicProfile(from->accountId);
    if (!profile) return;
    from->avatar = profile->avatar;
    from->banner = profile->banner;
    from->anonymous = profile->anonymous;
    if (from->isRegistered() && from->pseudo != profile->pseudo) rename(from, profile->pseudo);
    if (Lobby* lobby = lobbies_.find(from->lobbyCode)) lobby->broadcastUpdate();
}

void GameServer::rename(ClientConnection* from, const QString& pseudo)
{
    if (from->isRegistered() && byPseudo_.value(from->pseudo) == from) byPseudo_.remove(from->pseudo);
    from->pseudo.clear();
    if (pseudo.isEmpty()) return;
    // Another live link under that name keeps it; this one registers again.
    if (ClientConnection* holder = byPseudo_.value(pseudo); holder && holder != from) return;
    from->pseudo = pseudo;
    byPseudo_.insert(pseudo, from);
}

bool GameServer::resumeAccount(ClientConnection* from, qint64 accountId)
{
    const auto dropped = droppedAccountLinks_.constFind(accountId);
    if (dropped == droppedAccountLinks_.constEnd()) return false;
    if (dropped->peerAddress.isEmpty() || dropped->peerAddress != from->peerAddress()) return false;
    if (clock_.elapsed() - dropped->droppedAtMs >= config_.accountResumeMs) return false;
    ConnectionIdentity identity = identityOf(from);
    identity.accountId = accountId;
    identity.signedInWithTempPassword = dropped->signedInWithTempPassword;
    applyIdentity(from, identity);
    refreshProfile(from);
    return true;
}

void GameServer::rememberAccountLink(ClientConnection* closing)
{
    if (closing->accountId <= 0) return;
    byAccount_.remove(closing->accountId, closing);
    const qint64 now = clock_.elapsed();
    for (auto it = droppedAccountLinks_.begin(); it != droppedAccountLinks_.end();)
        it = now - it->droppedAtMs >= config_.accountResumeMs ? droppedAccountLinks_.erase(it) : std::next(it);
    droppedAccountLinks_.insert(closing->accountId, {closing->peerAddress(), now, closing->signedInWithTempPassword});
}

bool GameServer::isOnline(qint64 accountId) const
{
    return byAccount_.contains(accountId);
}

void GameServer::deliver(qint64 accountId, const QJsonObject& message)
{
    const QList<ClientConnection*> links = byAccount_.values(accountId);
    for (ClientConnection* link : links) link->send(message);
}

void GameServer::recordStatistics(GameSession* session)
{
    if (!accounts_ || !session->completed()) return;
    accounts_->recordGame(session->record());
}
