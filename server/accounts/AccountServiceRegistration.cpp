// Creating an account: a code mailed to the address, then the code typed.
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "Database.h"
#include "MailTexts.h"
#include "Mailer.h"
#include "PasswordHasher.h"
#include "RequestFields.h"
#include "SecretTokens.h"
#include "VerificationStore.h"

#include <limits>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

// Opens an account in two requests joined by an entry in codes_. The first checks the wanted name,
// address and password, has the password hashed, stores the result with a code digest and mails
// the code. The second checks the typed code and turns the entry into an account, so the password
// is never sent twice. Hashing cuts the first request in two: the checks before it and the storing
// after it run on the service's thread, the hashing itself may run elsewhere.
constexpr int kUnbounded = std::numeric_limits<int>::max();  // the rules judge the length

AccountReply reply(const QString& type, const QString& error)
{
    return {{fields::failure(type, error)}, std::nullopt, false};
}

} // namespace

AccountReply AccountService::onRegisterAccount(const QJsonObject& request, const ConnectionIdentity&)
{
    // The version is judged before anything else, so an outdated client gets the version error and
    // not a failure about its address.
    if (!versionAccepted(request)) return {{versionError()}, std::nullopt, false};
    // Every account proves its address first: the direct form is refused.
    return reply(QLatin1String(wire::toClient::registerAccountFailed),
                 QStringLiteral("Veuillez confirmer votre adresse email avec le code de vérification"));
}

AccountReply AccountService::onRequestVerificationCode(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString failed = QLatin1String(wire::toClient::requestVerificationCodeFailed);
    if (!versionAccepted(request)) return {{versionError()}, std::nullopt, false};
    const auto pseudo = fields::text(request, wire::key::pseudo, kUnbounded);
    const auto email = fields::text(request, wire::key::email, kUnbounded);
    const auto password = fields::text(request, wire::key::password, kUnbounded);
    const auto avatar = fields::text(request, wire::key::avatar, 64);
    if (!pseudo || !email || !password) return reply(failed, fields::invalidRequestText());

    if (const QString problem = rules::pseudoProblem(*pseudo); !problem.isEmpty()) return reply(failed, problem);
    const QString address = rules::normalizedEmail(*email);
    if (const QString problem = rules::emailProblem(address); !problem.isEmpty()) return reply(failed, problem);
    if (const QString problem = rules::passwordProblem(*password); !problem.isEmpty())
        return reply(failed, problem);
    // Nothing reserves the name while the code is on its way. This check spares a useless mail,
    // and onVerifyCodeAndRegister repeats it before creating the account.
    if (accounts_->pseudoTaken(*pseudo)) return reply(failed, QStringLiteral("Ce pseudo est déjà utilisé"));
    if (heldByAnother(*pseudo, from)) return reply(failed, heldByConnectedPlayerText());

    const qint64 now = clock_();
    codes_->removeExpired(now);
    if (const auto previous = codes_->registrationFor(address);
        previous && now - previous->createdAt < config_.policy.codeResendIntervalMs)
        return reply(failed, QStringLiteral("Veuillez patienter avant de demander un nouveau code"));
    // Placed before the hashing, so a request over the mail limit does not cost a password hash.
    if (!mayMail(from)) return reply(failed, QStringLiteral("Trop de demandes. Réessayez plus tard."));

    // The pointer is copied out so that the hashing step need not read hasher_ from another
    // thread. The service owns the hasher and must outlive that step.
    const PasswordHasher* hasher = hasher_.get();
    // The avatar is optional: a missing or unknown one becomes the default and does not fail the
    // request.
    const QString chosenAvatar = avatar && rules::isKnownAvatar(*avatar) ? *avatar : rules::defaultAvatar();
    // Everything is captured by value because the request and these locals are gone when the
    // lambda runs. `typed` and `name` are plain copies taken out of their optionals.
    return AccountReply::afterHashing([=, typed = *password, name = *pseudo]() -> AccountReply::Rest {
        const QString passwordHash = hasher->hash(typed);
        // This inner function uses the stores, the clock and the mailer, so it must run on the
        // service's thread and not where the hash was computed.
        return [=]() -> AccountReply {
            // Another request for the address may have been served while
            // this one was hashing.
            const qint64 now = clock_();
            // Two requests for one address, 50 ms apart, can both pass the earlier check while
            // neither has stored an entry. The first to finish hashing stores its own, and the
            // second finds it here and is refused.
            if (const auto previous = codes_->registrationFor(address);
                previous && now - previous->createdAt < config_.policy.codeResendIntervalMs)
                return reply(failed, QStringLiteral("Veuillez patienter avant de demander un nouveau code"));
            // An address that already has an account gets the same answer and
            // the same pending entry, but no mail: its code is known to nobody.
            const bool addressFree = !accounts_->emailTaken(address);
            const QString code = tokens::sixDigitCode();
            PendingCode pending;
            pending.purpose = PendingCode::Purpose::Registration;
            pending.email = address;
            // Only the digest is kept. For a taken address it is made from another random string,
            // so the entry looks the same but `code` does not fit it.
            pending.codeDigest = tokens::digestCode(addressFree ? code : tokens::temporaryPassword());
            pending.triesLeft = config_.policy.codeTries;
            pending.expiresAt = now + config_.policy.codeLifetimeMs;
            pending.createdAt = now;
            pending.pseudo = name;
            pending.passwordHash = passwordHash;
            pending.avatar = chosenAvatar;
            // An empty hash counts as a failed hashing. It is tested first, so such a request does
            // not replace an entry already waiting for the address.
            if (pending.passwordHash.isEmpty() || !codes_->replace(pending))
                return reply(failed, QStringLiteral("Erreur du serveur, veuillez réessayer"));
            // The entry is stored before the mail is sent. If sending fails it is removed again,
            // so the next request is not held back by the resend interval.
            if (addressFree && !mailer_->send(mails::registrationCode(address, name, code, codeMinutes()))) {
                // Nobody will receive the code: no entry waits for it.
                if (const auto written = codes_->registrationFor(address)) codes_->remove(written->id);
                return reply(failed, mailLostText());
            }
            return {{{{wire::key::type, wire::toClient::requestVerificationCodeSuccess}, {wire::key::email, address}}}, std::nullopt, false};
        };
    });
}

AccountReply AccountService::onVerifyCodeAndRegister(const QJsonObject& request, const ConnectionIdentity& from)
{
    // Two failure types: one for a problem with the code itself, the other for a code that was
    // right but whose account could not be created.
    static const QString codeFailed = QLatin1String(wire::toClient::verifyCodeFailed);
    static const QString registerFailed = QLatin1String(wire::toClient::registerAccountFailed);
    if (!versionAccepted(request)) return {{versionError()}, std::nullopt, false};
    const auto email = fields::text(request, wire::key::email, rules::kMaxEmailLength);
    const auto code = fields::text(request, wire::key::code, 16);
    if (!email || !code) return reply(codeFailed, fields::invalidRequestText());

    const qint64 now = clock_();
    const QString address = rules::normalizedEmail(*email);
    const auto pending = codes_->registrationFor(address);
    // The entry is looked up by address, so no address comparison is needed here. With expiresAt
    // at 5000, a code typed at 5000 is still accepted and one at 5001 is refused; a dead entry is
    // removed at once.
    if (!pending || pending->expiresAt < now || pending->triesLeft <= 0) {
        if (pending) codes_->remove(pending->id);
        return reply(codeFailed, QStringLiteral("Code invalide ou expiré. Demandez un nouveau code."));
    }
    if (const auto refusal = codes_->checkTypedCode(*pending, *code))
        return reply(codeFailed, *refusal);

    // A guest may have taken the name since the code was sent: the code
    // stays for a later try under it.
    if (heldByAnother(pending->pseudo, from)) return reply(registerFailed, heldByConnectedPlayerText());
    // Creating the account and removing its code go in one transaction, so an account is not kept
    // while its code remains usable.
    Transaction tx(*db_);
    if (accounts_->pseudoTaken(pending->pseudo)) {
        codes_->remove(pending->id);
        // Committing before the refusal makes the removal last: this name is gone, and the player
        // must start again with another.
        tx.commit();
        return reply(registerFailed, QStringLiteral("Ce pseudo est déjà utilisé"));
    }
    // Another registration or an address change may have taken the address since the code was
    // mailed.
    if (accounts_->emailTaken(address)) {
        codes_->remove(pending->id);
        tx.commit();
        return reply(registerFailed, QStringLiteral("Cette adresse email n'est pas disponible"));
    }
    const qint64 id = accounts_->create(pending->pseudo, address, pending->passwordHash, pending->avatar, now);
    // The tests run in order, and the first failure skips the rest: without a valid id or with the
    // code still in place, nothing is committed.
    if (id <= 0 || !codes_->remove(pending->id) || !tx.commit())
        return reply(registerFailed, QStringLiteral("Erreur du serveur, veuillez réessayer"));

    // The connection is signed in to the new account at once, without a separate login. The
    // password was chosen by the player, so the temporary-password mark is cleared.
    ConnectionIdentity identity = from;
    identity.accountId = id;
    identity.signedInWithTempPassword = false;
    return {{{{wire::key::type, wire::toClient::registerAccountSuccess}, {wire::key::playerName, pending->pseudo}, {wire::key::avatar, pending->avatar}}},
            identity,
            true};
}
