// Signing in, forgotten passwords (temporary password by mail) and the
// change of password that follows.
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "MailTexts.h"
#include "Mailer.h"
#include "PasswordHasher.h"
#include "RequestFields.h"
#include "SecretTokens.h"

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
    static const QString failed = QStringLiteral("loginAccountFailed");
    if (!versionAccepted(request)) return {{versionError()}, std::nullopt, false};
    const auto email = fields::text(request, "email", rules::kMaxEmailLength);
    const auto password = fields::text(request, "password", rules::kMaxPasswordLength);
    if (!email || !password) return reply(failed, wrongCredentialsText());

    const QString address = rules::normalizedEmail(*email);
    const QString accountKey = QStringLiteral("account:") + address;
    const QString peerKey = from.peerAddress.isEmpty() ? QString() : QStringLiteral("peer:") + from.peerAddress;
    const qint64 pause = qMax(signInByAccount_.pauseLeft(accountKey), signInByPeer_.pauseLeft(peerKey));
    if (pause > 0) {
        const qint64 minutes = (pause + 59999) / 60000;
        return reply(failed, QStringLiteral("Trop de tentatives. Réessayez dans %1 minute(s).").arg(minutes));
    }

    const qint64 now = clock_();
    auto account = accounts_->byEmail(address);
    bool usingTemp = false;
    bool accepted = false;
    if (!account) {
        hasher_->burnVerificationTime(*password);
    } else if (hasher_->verify(*password, account->passwordHash)) {
        accepted = true;
    } else if (!account->tempPasswordHash.isEmpty() && account->tempPasswordExpires >= now &&
               hasher_->verify(*password, account->tempPasswordHash)) {
        // Valid once: the temporary password is spent by this sign-in.
        accepted = accounts_->clearTemporaryPassword(account->id);
        usingTemp = accepted;
    }
    if (!accepted) {
        signInByAccount_.recordFailure(accountKey);
        signInByPeer_.recordFailure(peerKey);
        return reply(failed, wrongCredentialsText());
    }
    signInByAccount_.recordSuccess(accountKey);

    // The banner the client remembers is adopted when it is still earned.
    if (const auto banner = fields::text(request, "banner", 64);
        banner && *banner != account->banner && earnedBanner(account->id, *banner))
        accounts_->setBanner(account->id, *banner);

    ConnectionIdentity identity = from;
    identity.accountId = account->id;
    identity.signedInWithTempPassword = usingTemp;
    return {{{{"type", "loginAccountSuccess"},
              {"playerName", account->pseudo},
              {"avatar", account->avatar.isEmpty() ? rules::defaultAvatar() : account->avatar},
              {"usingTempPassword", usingTemp},
              {"isAnonymous", account->anonymous}}},
            identity,
            true};
}

AccountReply AccountService::onForgotPassword(const QJsonObject& request, const ConnectionIdentity& from)
{
    // One answer for every address, known or not, well formed or not.
    const AccountReply done{{{{"type", "forgotPasswordSuccess"}}}, std::nullopt, false};
    const auto email = fields::text(request, "email", rules::kMaxEmailLength);
    if (!email) return done;

    // The network address's share is counted before any hashing, for known
    // and unknown addresses alike: a flood of requests costs one hash each
    // only up to the share, and the timing still tells nothing.
    if (!mayMail(from)) return done;
    const qint64 now = clock_();
    const auto account = accounts_->byEmail(rules::normalizedEmail(*email));
    const QString temporary = tokens::temporaryPassword();
    const QString hash = hasher_->hash(temporary);  // spent for unknown addresses too
    if (!account || hash.isEmpty()) return done;
    if (account->lastResetMailAt > 0 && now - account->lastResetMailAt < config_.policy.forgotPasswordIntervalMs)
        return done;  // one mail per account per interval: no mail bombing
    if (accounts_->setTemporaryPassword(account->id, hash, now + config_.policy.tempPasswordLifetimeMs, now))
        mailer_->send(mails::temporaryPassword(account->email, account->pseudo, temporary,
                                               int(config_.policy.tempPasswordLifetimeMs / 60000)));
    return done;
}

AccountReply AccountService::onChangePassword(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString failed = QStringLiteral("changePasswordFailed");
    const auto account = signedInAccount(from);
    if (!account) return reply(failed, QStringLiteral("Vous devez être connecté à votre compte"));
    const auto email = fields::text(request, "email", rules::kMaxEmailLength);
    const auto newPassword = fields::text(request, "newPassword", rules::kMaxPasswordLength + 1);
    if (!email || !newPassword) return reply(failed, fields::invalidRequestText());
    if (rules::normalizedEmail(*email) != account->email)
        return reply(failed, QStringLiteral("Vous ne pouvez changer que le mot de passe de votre propre compte"));
    if (const QString problem = rules::passwordProblem(*newPassword); !problem.isEmpty())
        return reply(failed, problem);

    const QString hash = hasher_->hash(*newPassword);
    if (hash.isEmpty() || !accounts_->setPasswordHash(account->id, hash))
        return reply(failed, QStringLiteral("Erreur du serveur, veuillez réessayer"));
    ConnectionIdentity identity = from;
    identity.signedInWithTempPassword = false;
    return {{{{"type", "changePasswordSuccess"}}}, identity, false};
}
