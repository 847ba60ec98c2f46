// Accounts, friends, statistics and contact: the requests go to the
// accounts side with the identity this link holds (never one the request
// names), and the account signed in on each link is tracked here.
#include "AccountService.h"
#include "AccountWorker.h"
#include "ClientConnection.h"
#include "ClusterBus.h"
#include "ConnectionIdentity.h"
#include "GameServer.h"
#include "GameSession.h"

#include <QThread>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;


// Account requests leave the server's thread as jobs on the accounts worker and come back as
// continuations that touch the connections. A job works on a copy of the link's identity; its
// continuation applies the new identity first, then the profile, then sends the answers. Name and
// account maps are used on the server's thread, while onlineAccounts_ is read and written under
// onlineLock_. Presence changes and messages for an account are also passed to the cluster when
// there is one.
void GameServer::installAccountHandlers()
{
    for (const QString& type : AccountService::requestTypes()) {
        // Avatars and banners are guests' business too (GameServerRegistration.cpp).
        if (type == QLatin1String(wire::toServer::updateAvatar) || type == QLatin1String(wire::toServer::updateBanner)) continue;
        handlers_.insert(type, [this](ClientConnection* from, const QJsonObject& m) { onAccountRequest(from, m); });
    }
}

void GameServer::onAccountRequest(ClientConnection* from, const QJsonObject& message)
{
    // Without accounts the refusal takes the shape its request expects: a review error carries the
    // text under the message key, a request with its own failure type carries it under the error
    // key, and the rest get a general error.
    if (!accounts_) {
        const QString text =
            QStringLiteral("Les comptes ne sont pas disponibles sur ce serveur : jouez en invité.");
        if (AccountService::isReviewRequest(message.value(QLatin1String(wire::key::type)).toString())) {
            from->send({{wire::key::type, wire::toClient::gameReviewError}, {wire::key::message, text}});
            return;
        }
        const QString reply = AccountService::failureTypeOf(message.value(QLatin1String(wire::key::type)).toString());
        if (reply.isEmpty())
            from->sendError(text);
        else
            from->send({{wire::key::type, reply}, {wire::key::error, text}});
        return;
    }
    // Copied before posting, so that the job reads no field of the connection while the server's
    // thread may change it.
    const ConnectionIdentity identity = identityOf(from);
    postAccountJob(from, [this, from, message, identity](AccountService& service) {
        return answerAccountRequest(from, identity, service.begin(message, identity), service);
    });
}

// The reply to one account request, or its next step when it waits for
// password hashing.
AccountWorker::Step GameServer::answerAccountRequest(ClientConnection* from, const ConnectionIdentity& identity,
                                                     AccountReply reply, AccountService& service)
{
    // Nothing is applied or sent yet: the worker is asked to run the request again after hashing.
    if (reply.waitForHashing) return AccountWorker::Step::retryAfterHashing();
    // The hashing step has no access to the service. What it returns becomes a new job, which
    // calls rest() with the service at hand and comes back through this method, so a reply may ask
    // for hashing more than once.
    if (reply.hashing)
        return AccountWorker::Step::afterHashing([this, from, identity, hashing = std::move(reply.hashing)] {
            AccountReply::Rest rest = hashing();
            return AccountWorker::Job([this, from, identity, rest](AccountService& service) {
                return answerAccountRequest(from, identity, rest(), service);
            });
        });
    std::optional<PublicProfile> profile;
    if (reply.profileChanged) {
        // The captured identity predates the request, so a new one in the reply wins: a guest (0)
        // signing in to account 42 needs the profile of 42.
        const qint64 account = reply.identity ? reply.identity->accountId : identity.accountId;
        if (account > 0) profile = service.publicProfile(account);
    }
    return AccountWorker::Continuation([this, from, reply = std::move(reply), profile] {
        // Must precede the profile, whose test reads the accountId set here. After a deletion that
        // id is 0 and the profile is skipped.
        if (reply.identity) applyIdentity(from, *reply.identity);
        if (profile && from->accountId > 0) applyProfile(from, *profile);
        bool signedIn = false;
        for (QJsonObject answer : reply.messages) {
            // A granted identity comes with the token that takes it back.
            const QString type = answer.value(QLatin1String(wire::key::type)).toString();
            if (type == QLatin1String(wire::toClient::loginAccountSuccess) || type == QLatin1String(wire::toClient::registerAccountSuccess)) {
                answer.insert(QLatin1String(wire::key::resumeToken), resumeTokenOf(from));
                signedIn = true;
            }
            from->send(answer);
        }
        if (!signedIn) return;
        persistResumeToken(from, kLiveTokenMs);
        // A password sign-in gives back the seat the account left in a
        // running game (another device, a lost token), as a reconnection.
        if (from->accountId > 0) resumeWaitingSeat(from, from->pseudo);
    });
}

ConnectionIdentity GameServer::identityOf(const ClientConnection* from) const
{
    ConnectionIdentity identity;
    identity.accountId = from->accountId;
    identity.signedInWithTempPassword = from->signedInWithTempPassword;
    identity.peerAddress = from->peerAddress();
    identity.connectionId = from->id();
    identity.lobbyCode = from->lobbyCode;
    return identity;
}

void GameServer::applyIdentity(ClientConnection* from, const ConnectionIdentity& identity)
{
    const qint64 before = from->accountId;
    // Set before the early return, so that a change of this flag is kept even when the account
    // stays the same.
    from->signedInWithTempPassword = identity.isSignedIn() && identity.signedInWithTempPassword;
    if (before == identity.accountId) return;
    QMutexLocker lock(&onlineLock_);
    if (before > 0) {
        // Removes this link alone; other links signed in to the same account keep receiving its
        // messages.
        byAccount_.remove(before, from);
        // Counts links per account: with two links, 2 becomes 1 and the account stays online; at 0
        // the entry goes, because isOnline tests only whether the key exists.
        if (--onlineAccounts_[before] <= 0) onlineAccounts_.remove(before);
    }
    from->accountId = identity.accountId;
    if (identity.isSignedIn()) ++onlineAccounts_[identity.accountId];
    // Released first because notePresence takes the same lock.
    lock.unlock();
    if (before > 0) notePresence(before);
    if (identity.isSignedIn()) notePresence(identity.accountId);
    const bool holdsName = from->isRegistered() && byPseudo_.value(from->pseudo) == from;
    if (identity.isSignedIn()) {
        byAccount_.insert(identity.accountId, from);
        if (holdsName) noteName(from->pseudo, from);
        return;
    }
    if (holdsName) noteName(from->pseudo, from);
    // Signed out (the account was deleted): the link keeps no trace of it.
    from->anonymous = false;
    from->banner.clear();
    // A link in a game, in the queue or in a lobby keeps its name, since it is still playing or
    // waiting under it.
    if (from->isRegistered() && !from->game() && !from->queued && from->lobbyCode.isEmpty()) rename(from, QString());
}

void GameServer::refreshProfile(ClientConnection* from)
{
    if (!accounts_ || from->accountId <= 0) return;
    const qint64 account = from->accountId;
    accounts_->post(from, [this, from, account](AccountService& service) -> std::function<void()> {
        const auto profile = service.publicProfile(account);
        if (!profile) return {};
        return [this, from, account, profile] {
            // The link may have closed or changed account while the profile was being read; a late
            // answer must not put one account's profile on another.
            if (isLive(from) && from->accountId == account) applyProfile(from, *profile);
        };
    });
}

void GameServer::applyProfile(ClientConnection* from, const PublicProfile& profile)
{
    from->avatar = profile.avatar;
    from->banner = profile.banner;
    from->anonymous = profile.anonymous;
    // A signed-in link plays under its account's name from the sign-in on,
    // so that an invitation accepted from any screen can join the lobby.
    if (from->pseudo != profile.pseudo) rename(from, profile.pseudo);
    if (Lobby* lobby = lobbies_.find(from->lobbyCode)) lobby->broadcastUpdate();
}

// Frees the old name only if the map still points to this link, then takes the new one if nobody
// else holds it. The link can therefore end up with no name at all, and an empty argument just
// releases the name.
void GameServer::rename(ClientConnection* from, const QString& pseudo)
{
    if (from->isRegistered() && byPseudo_.value(from->pseudo) == from) {
        byPseudo_.remove(from->pseudo);
        noteName(from->pseudo, nullptr);
    }
    from->pseudo.clear();
    if (pseudo.isEmpty()) return;
    // Another live link under that name keeps it; this one registers again.
    if (ClientConnection* holder = byPseudo_.value(pseudo); holder && holder != from) return;
    from->pseudo = pseudo;
    byPseudo_.insert(pseudo, from);
    noteName(pseudo, from);
}

bool GameServer::isOnline(qint64 accountId) const
{
    {
        // The lock covers only the local lookup and is released before the cluster is asked.
        QMutexLocker lock(&onlineLock_);
        if (onlineAccounts_.contains(accountId)) return true;
    }
    return cluster_ && cluster_->onlineElsewhere(accountId);
}

// Publishes the current count rather than the event that led here: when one of two links signs
// out, the account is still announced as online.
void GameServer::notePresence(qint64 accountId)
{
    if (!cluster_ || accountId <= 0) return;
    bool here = false;
    {
        QMutexLocker lock(&onlineLock_);
        here = onlineAccounts_.contains(accountId);
    }
    if (here) cluster_->accountOnline(accountId);
    else cluster_->accountOffline(accountId);
}

void GameServer::deliver(qint64 accountId, const QJsonObject& message)
{
    // May be called from the accounts thread; byAccount_ belongs to the server's thread, so the
    // call is queued there with its own copy of the message.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, accountId, message] { deliver(accountId, message); },
                                  Qt::QueuedConnection);
        return;
    }
    deliverHere(accountId, message);
    if (cluster_) cluster_->deliverElsewhere(accountId, message);
}

// Also receives the cluster's deliveries, so it must not forward them: calling deliver() instead
// would send them round the instances again. The frame is built once and shared by all the
// account's links.
void GameServer::deliverHere(qint64 accountId, const QJsonObject& message)
{
    const QList<ClientConnection*> links = byAccount_.values(accountId);
    if (links.isEmpty()) return;
    const QByteArray frame = ClientConnection::frameOf(message);
    for (ClientConnection* link : links) link->sendFrame(frame);
}

void GameServer::recordForfeit(GameSession* session, int seat)
{
    if (!accounts_) return;
    // The record is built in the capture, before the job is posted, so the worker never touches
    // the session, which may be gone by then.
    accounts_->post(nullptr, [record = session->forfeitRecord(seat)](AccountService& service) -> std::function<void()> {
        service.recordGame(record);
        return {};
    });
}

void GameServer::recordStatistics(GameSession* session)
{
    // Unfinished games are not counted here; a forfeit goes through recordForfeit.
    if (!accounts_ || !session->completed()) return;
    // Written on the accounts thread; unlocked achievements come back
    // through deliver().
    accounts_->post(nullptr, [record = session->record()](AccountService& service) -> std::function<void()> {
        service.recordGame(record);
        return {};
    });
}
