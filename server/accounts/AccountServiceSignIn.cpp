// Signing in, forgotten passwords (temporary password by mail) and the
// change of password that follows.
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "Database.h"
#include "MailTexts.h"
#include "Mailer.h"
#include "PasswordHasher.h"
#include "RequestFields.h"
#include "SecretTokens.h"
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

AccountReply reply(const QString& type, const QString& error)
{
    return {{fields::failure(type, error)}, std::nullopt, false};
}

QString wrongCredentialsText()
{
    // The same words whether or not the address has an account.
    return QStringLiteral("Email ou mot de passe incorrect");
}

} // namespace

AccountReply AccountService::onLoginAccount(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString failed = QLatin1String(wire::toClient::loginAccountFailed);
    if (!versionAccepted(request)) return {{versionError()}, std::nullopt, false};
    const auto email = fields::text(request, wire::key::email, rules::kMaxEmailLength);
    const auto password = fields::text(request, wire::key::password, rules::kMaxPasswordLength);
    if (!email || !password) return reply(failed, wrongCredentialsText());

    const QString address = rules::normalizedEmail(*email);
    const QString accountKey = QStringLiteral("account:") + address;
    const QString peerKey = from.peerAddress.isEmpty() ? QString() : QStringLiteral("peer:") + from.peerAddress;
    const QString pairKey = accountKey + QStringLiteral("|") + peerKey;
    if (const qint64 pause = signInPause(pairKey, accountKey, peerKey); pause > 0) {
        const qint64 minutes = (pause + 59999) / 60000;
        return reply(failed, QStringLiteral("Trop de tentatives. Réessayez dans %1 minute(s).").arg(minutes));
    }
    if (signInMustWait(pairKey, peerKey)) return AccountReply::waitingForHashing();

    // The password is checked off this thread against the hashes read now;
    // the account is read again afterwards, and a hash that changed
    // meanwhile (a new password, a spent temporary one) no longer admits.
    enum class Match { None, Password, Temporary };
    const qint64 now = clock_();
    const quint64 faults = db_->faults();
    const std::optional<AccountRecord> account = accounts_->byEmail(address);
    // No account read is not "no account": nothing is checked or counted.
    if (db_->faults() != faults) return {{unavailableReply(QLatin1String(wire::toServer::loginAccount))}, std::nullopt, false};
    signInsInFlight_[pairKey] += 1;
    if (!peerKey.isEmpty()) signInsInFlight_[peerKey] += 1;
    const PasswordHasher* hasher = hasher_.get();
    return AccountReply::afterHashing([=, typed = *password]() -> AccountReply::Rest {
        Match match = Match::None;
        if (!account)
            hasher->burnVerificationTime(typed);
        else if (hasher->verify(typed, account->passwordHash))
            match = Match::Password;
        else if (!account->tempPasswordHash.isEmpty() && account->tempPasswordExpires >= now &&
                 hasher->verify(typed, account->tempPasswordHash))
            match = Match::Temporary;
        return [=]() -> AccountReply {
            endSignIn(pairKey, peerKey);
            const quint64 faultsBefore = db_->faults();
            std::optional<AccountRecord> current = match == Match::None ? std::nullopt : accounts_->byId(account->id);
            bool accepted = false;
            if (current && match == Match::Password)
                accepted = current->passwordHash == account->passwordHash;
            else if (current && match == Match::Temporary)
                // Valid once: the temporary password is spent by this sign-in.
                accepted = current->tempPasswordHash == account->tempPasswordHash &&
                           accounts_->clearTemporaryPassword(current->id);
            // A right password whose account could not be read back is not
            // a failure of the player's: no pause is counted.
            if (!accepted && db_->faults() != faultsBefore)
                return {{unavailableReply(QLatin1String(wire::toServer::loginAccount))}, std::nullopt, false};
            if (!accepted) {
                signInByPair_.recordFailure(pairKey);
                signInByAccount_.recordFailure(accountKey);
                signInByPeer_.recordFailure(peerKey);
                return reply(failed, wrongCredentialsText());
            }
            // Only this address's count is forgiven: the account's ceiling
            // stays for the others who guess at it.
            signInByPair_.recordSuccess(pairKey);
            const bool usingTemp = match == Match::Temporary;

            // The banner the client remembers is adopted when it is still earned.
            if (const auto banner = fields::text(request, wire::key::banner, 64);
                banner && *banner != current->banner && earnedBanner(current->id, *banner))
                accounts_->setBanner(current->id, *banner);

            ConnectionIdentity identity = from;
            identity.accountId = current->id;
            identity.signedInWithTempPassword = usingTemp;
            return {{{{wire::key::type, wire::toClient::loginAccountSuccess},
                      {wire::key::playerName, current->pseudo},
                      {wire::key::avatar, current->avatar.isEmpty() ? rules::defaultAvatar() : current->avatar},
                      {wire::key::usingTempPassword, usingTemp},
                      {wire::key::isAnonymous, current->anonymous}}},
                    identity,
                    true};
        };
    });
}

qint64 AccountService::signInPause(const QString& pairKey, const QString& accountKey, const QString& peerKey) const
{
    qint64 pause = qMax(signInByPair_.pauseLeft(pairKey), signInByPeer_.pauseLeft(peerKey));
    // Past the account's ceiling, an address that has failed on it already
    // waits with the account; one that has not may try (its owner, elsewhere).
    const int free = config_.policy.signInFreeFailures;
    if (const qint64 ceiling = signInByAccount_.pauseLeft(accountKey);
        ceiling > 0 && (signInByPair_.failuresLeft(pairKey) < free || signInsInFlight_.value(pairKey) > 0))
        pause = qMax(pause, ceiling);
    return pause;
}

bool AccountService::signInMustWait(const QString& pairKey, const QString& peerKey) const
{
    // As if the sign-ins in flight ran one after another and all failed:
    // none starts that the ones before it could have paused.
    const auto full = [this](const AttemptThrottle& throttle, const QString& key) {
        const int inFlight = signInsInFlight_.value(key);
        return inFlight > 0 && inFlight >= qMax(1, throttle.failuresLeft(key));
    };
    return full(signInByPair_, pairKey) || (!peerKey.isEmpty() && full(signInByPeer_, peerKey));
}

void AccountService::endSignIn(const QString& pairKey, const QString& peerKey)
{
    for (const QString& key : {pairKey, peerKey}) {
        const auto it = signInsInFlight_.find(key);
        if (it != signInsInFlight_.end() && --*it <= 0) signInsInFlight_.erase(it);
    }
}

AccountReply AccountService::onForgotPassword(const QJsonObject& request, const ConnectionIdentity& from)
{
    // One answer for every address, known or not, well formed or not.
    const AccountReply done{{{{wire::key::type, wire::toClient::forgotPasswordSuccess}}}, std::nullopt, false};
    const auto email = fields::text(request, wire::key::email, rules::kMaxEmailLength);
    if (!email) return done;

    // The network address's share is counted before any hashing, for known
    // and unknown addresses alike: a flood of requests costs one hash each
    // only up to the share, and the timing still tells nothing.
    if (!mayMail(from)) return done;
    const QString address = rules::normalizedEmail(*email);
    const QString temporary = tokens::temporaryPassword();
    const PasswordHasher* hasher = hasher_.get();
    return AccountReply::afterHashing([=]() -> AccountReply::Rest {
        const QString hash = hasher->hash(temporary);  // spent for unknown addresses too
        return [=]() -> AccountReply {
            const qint64 now = clock_();
            const auto account = accounts_->byEmail(address);
            if (!account || hash.isEmpty()) return done;
            if (account->lastResetMailAt > 0 &&
                now - account->lastResetMailAt < config_.policy.forgotPasswordIntervalMs)
                return done;  // one mail per account per interval: no mail bombing
            if (accounts_->setTemporaryPassword(account->id, hash, now + config_.policy.tempPasswordLifetimeMs, now) &&
                !mailer_->send(mails::temporaryPassword(account->email, account->pseudo, temporary,
                                                        int(config_.policy.tempPasswordLifetimeMs / 60000))))
                // The mail is lost: the account is left as it was, so that
                // the next request is not held back by the mail interval.
                // The answer stays the one every address gets.
                accounts_->setTemporaryPassword(account->id, account->tempPasswordHash, account->tempPasswordExpires,
                                                account->lastResetMailAt);
            return done;
        };
    });
}

AccountReply AccountService::onChangePassword(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString failed = QLatin1String(wire::toClient::changePasswordFailed);
    const auto account = signedInAccount(from);
    if (!account) return reply(failed, QStringLiteral("Vous devez être connecté à votre compte"));
    const auto email = fields::text(request, wire::key::email, rules::kMaxEmailLength);
    const auto newPassword = fields::text(request, wire::key::newPassword, rules::kMaxPasswordLength + 1);
    if (!email || !newPassword) return reply(failed, fields::invalidRequestText());
    if (rules::normalizedEmail(*email) != account->email)
        return reply(failed, QStringLiteral("Vous ne pouvez changer que le mot de passe de votre propre compte"));
    if (const QString problem = rules::passwordProblem(*newPassword); !problem.isEmpty())
        return reply(failed, problem);

    const PasswordHasher* hasher = hasher_.get();
    const qint64 accountId = account->id;
    return AccountReply::afterHashing([=, typed = *newPassword]() -> AccountReply::Rest {
        const QString hash = hasher->hash(typed);
        return [=]() -> AccountReply {
            if (hash.isEmpty() || !accounts_->setPasswordHash(accountId, hash))
                return reply(failed, QStringLiteral("Erreur du serveur, veuillez réessayer"));
            ConnectionIdentity identity = from;
            identity.signedInWithTempPassword = false;
            return {{{{wire::key::type, wire::toClient::changePasswordSuccess}}}, identity, false};
        };
    });
}
