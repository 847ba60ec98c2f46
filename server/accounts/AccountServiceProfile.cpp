// Changes a signed-in player makes to their own account: pseudonym, e-mail
// (with a code to the new address), anonymity, avatar, banner, deletion.
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "Database.h"
#include "MailTexts.h"
#include "Mailer.h"
#include "RequestFields.h"
#include "SecretTokens.h"
#include "StatsStore.h"
#include "VerificationStore.h"

#include <limits>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

// Answers requests about the sender's own account. The handlers that change something resolve the
// connection to its account first, then read the fields, apply the rules and write to the store,
// and a refusal leaves early through reply(). Changing the address takes two requests joined by an
// entry in codes_: one stores a digest and mails the code, the other checks what was typed and
// moves the account. The flag that ends a reply says whether the public profile changed, and
// deletion is the one case here that returns a new identity.
constexpr int kUnbounded = std::numeric_limits<int>::max();  // the rules judge the length

AccountReply reply(const QString& type, const QString& error)
{
    // The outer braces build the AccountReply, the inner ones its list of one message. No identity
    // is set, so a refusal leaves the connection signed in as it was.
    return {{fields::failure(type, error)}, std::nullopt, false};
}

QString notSignedInText()
{
    return QStringLiteral("Vous devez être connecté à votre compte");
}

QString notYoursText()
{
    return QStringLiteral("Cette action ne concerne que votre propre compte");
}

} // namespace

AccountReply AccountService::onDeleteAccount(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString failed = QLatin1String(wire::toClient::deleteAccountFailed);
    const auto account = signedInAccount(from);
    if (!account) return reply(failed, notSignedInText());
    const auto pseudo = fields::text(request, wire::key::pseudo, kUnbounded);
    if (!pseudo) return reply(failed, fields::invalidRequestText());
    // The pseudonym only confirms the request: what gets deleted is chosen by account->id, which
    // comes from the connection.
    if (!namesAccount(*pseudo, *account)) return reply(failed, notYoursText());

    Transaction tx(*db_);
    // The order matters: commit() is reached only when remove() succeeded, and success is reported
    // only after the commit.
    if (!accounts_->remove(account->id) || !tx.commit())
        return reply(failed, QStringLiteral("Erreur du serveur, veuillez réessayer"));
    // The connection stays open after its account is gone. Its identity is copied, since `from` is
    // const, and goes back with account id 0 and without the temporary-password mark that belonged
    // to the account.
    ConnectionIdentity identity = from;
    identity.accountId = 0;
    identity.signedInWithTempPassword = false;
    return {{{{wire::key::type, wire::toClient::deleteAccountSuccess}}}, identity, true};
}

AccountReply AccountService::onChangePseudo(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString failed = QLatin1String(wire::toClient::changePseudoFailed);
    const auto account = signedInAccount(from);
    if (!account) return reply(failed, notSignedInText());
    const auto current = fields::text(request, wire::key::currentPseudo, kUnbounded);
    const auto wanted = fields::text(request, wire::key::newPseudo, kUnbounded);
    if (!current || !wanted) return reply(failed, fields::invalidRequestText());
    if (!namesAccount(*current, *account)) return reply(failed, notYoursText());
    if (const QString problem = rules::pseudoProblem(*wanted); !problem.isEmpty()) return reply(failed, problem);
    // This comparison is exact, so changing only the case of a letter, "Marc" to "marc", is not
    // refused here and goes on to the next checks.
    if (*wanted == account->pseudo) return reply(failed, QStringLiteral("Le nouveau pseudo est identique à l'actuel"));
    // The account's own id goes along because this name already belongs to a row of the same
    // table. Registration makes the same call without an id, having no account yet.
    if (accounts_->pseudoTaken(*wanted, account->id)) return reply(failed, QStringLiteral("Ce pseudo est déjà utilisé"));
    // A name that no account uses may still be held by a connected player, so both checks are
    // needed.
    if (heldByAnother(*wanted, from)) return reply(failed, heldByConnectedPlayerText());
    if (!accounts_->setPseudo(account->id, *wanted))
        return reply(failed, QStringLiteral("Erreur du serveur, veuillez réessayer"));
    // The account id is unchanged, so no new identity is returned. The final true reports that the
    // name shown to others is out of date.
    return {{{{wire::key::type, wire::toClient::changePseudoSuccess}, {wire::key::newPseudo, *wanted}}}, std::nullopt, true};
}

AccountReply AccountService::onChangeEmail(const QJsonObject&, const ConnectionIdentity&)
{
    // A new address is proved by its code (verifyCodeAndChangeEmail).
    return reply(QLatin1String(wire::toClient::changeEmailFailed),
                 QStringLiteral("Un code de vérification est nécessaire pour changer d'adresse email"));
}

AccountReply AccountService::onRequestEmailChangeCode(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString failed = QLatin1String(wire::toClient::requestEmailChangeCodeFailed);
    const auto account = signedInAccount(from);
    if (!account) return reply(failed, notSignedInText());
    const auto pseudo = fields::text(request, wire::key::pseudo, kUnbounded);
    const auto email = fields::text(request, wire::key::newEmail, kUnbounded);
    if (!pseudo || !email) return reply(failed, fields::invalidRequestText());
    if (!namesAccount(*pseudo, *account)) return reply(failed, notYoursText());
    const QString address = rules::normalizedEmail(*email);
    if (const QString problem = rules::emailProblem(address); !problem.isEmpty()) return reply(failed, problem);
    if (address == account->email) return reply(failed, QStringLiteral("Le nouvel email est identique à l'actuel"));

    const qint64 now = clock_();
    // The age of the previous entry decides. With an interval of 60000 ms and an entry created at
    // 1000000, a request at 1059999 is refused and one at 1060000 goes through.
    if (const auto previous = codes_->emailChangeFor(account->id);
        previous && now - previous->createdAt < config_.policy.codeResendIntervalMs)
        return reply(failed, QStringLiteral("Veuillez patienter avant de demander un nouveau code"));
    // Asked after the other refusals, so that a malformed or repeated request never gets this far.
    // It also comes before the lookup of the address, so the limit applies alike to free and taken
    // ones.
    if (!mayMail(from)) return reply(failed, QStringLiteral("Trop de demandes. Réessayez plus tard."));

    // A taken address gets the same answer, and a code nobody receives.
    const bool addressFree = !accounts_->emailTaken(address);
    const QString code = tokens::sixDigitCode();
    PendingCode pending;
    pending.purpose = PendingCode::Purpose::EmailChange;
    pending.email = address;
    pending.accountId = account->id;
    // Only a digest is stored; the plain code lives in this call and in the mail. For a taken
    // address the digest comes from a separate random string that is dropped at once, not from
    // `code`.
    pending.codeDigest = tokens::digestCode(addressFree ? code : tokens::temporaryPassword());
    pending.triesLeft = config_.policy.codeTries;
    // Both times derive from the same `now`: expiresAt limits how long the code can be typed,
    // createdAt feeds the resend check above.
    pending.expiresAt = now + config_.policy.codeLifetimeMs;
    pending.createdAt = now;
    // The entry is written before the mail leaves, so a code that arrives has something to be
    // checked against.
    if (!codes_->replace(pending)) return reply(failed, QStringLiteral("Erreur du serveur, veuillez réessayer"));
    // send() is called only for a free address. When it fails, the entry is read back to get its
    // id and removed, which also spares the player the resend interval on the next try.
    if (addressFree && !mailer_->send(mails::emailChangeCode(address, account->pseudo, code, codeMinutes()))) {
        // Nobody will receive the code: no entry waits for it.
        if (const auto written = codes_->emailChangeFor(account->id)) codes_->remove(written->id);
        return reply(failed, mailLostText());
    }
    // The address goes back in its normalized form, the one stored in the entry and compared when
    // the code is typed.
    return {{{{wire::key::type, wire::toClient::requestEmailChangeCodeSuccess}, {wire::key::newEmail, address}}}, std::nullopt, false};
}

AccountReply AccountService::onVerifyCodeAndChangeEmail(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString codeFailed = QLatin1String(wire::toClient::verifyEmailChangeFailed);
    const auto account = signedInAccount(from);
    if (!account) return reply(codeFailed, notSignedInText());
    const auto pseudo = fields::text(request, wire::key::pseudo, kUnbounded);
    const auto email = fields::text(request, wire::key::newEmail, rules::kMaxEmailLength);
    const auto code = fields::text(request, wire::key::code, 16);
    if (!pseudo || !email || !code) return reply(codeFailed, fields::invalidRequestText());
    if (!namesAccount(*pseudo, *account)) return reply(codeFailed, notYoursText());

    const qint64 now = clock_();
    const QString address = rules::normalizedEmail(*email);
    const auto pending = codes_->emailChangeFor(account->id);
    // The entry is found by account, so the address must be compared too: a code sent to one
    // address cannot confirm another. A code typed exactly at expiresAt still counts.
    if (!pending || pending->email != address || pending->expiresAt < now || pending->triesLeft <= 0) {
        // An entry that is expired or out of tries is removed. When only the address differs the
        // entry stays, so a mistyped address does not cost the player a valid code.
        if (pending && pending->email == address) codes_->remove(pending->id);
        return reply(codeFailed, QStringLiteral("Code invalide ou expiré. Demandez un nouveau code."));
    }
    // A value here is the refusal text; an empty optional means the code fits. The check runs
    // before the transaction opens, so it does not depend on the commit below.
    if (const auto refusal = codes_->checkTypedCode(*pending, *code))
        return reply(codeFailed, *refusal);

    Transaction tx(*db_);
    codes_->remove(pending->id);
    // The address may have been taken since the code was requested, so it is looked up again. The
    // commit inside this branch keeps the removal of the code although the change is refused.
    if (accounts_->emailTaken(address, account->id)) {
        tx.commit();
        return reply(QLatin1String(wire::toClient::changeEmailFailed), QStringLiteral("Cette adresse email n'est pas disponible"));
    }
    // Using up the code and setting the address belong to one transaction. If setEmail() fails,
    // commit() is not called and the removal of the code is not committed either.
    if (!accounts_->setEmail(account->id, address) || !tx.commit())
        return reply(QLatin1String(wire::toClient::changeEmailFailed), QStringLiteral("Erreur du serveur, veuillez réessayer"));
    // The last flag is false because the address is not part of PublicProfile.
    return {{{{wire::key::type, wire::toClient::changeEmailSuccess}, {wire::key::newEmail, address}}}, std::nullopt, false};
}

AccountReply AccountService::onSetAnonymous(const QJsonObject& request, const ConnectionIdentity& from)
{
    static const QString failed = QLatin1String(wire::toClient::setAnonymousFailed);
    const auto account = signedInAccount(from);
    if (!account) return reply(failed, notSignedInText());
    const auto anonymous = fields::boolean(request, wire::key::anonymous);
    if (!anonymous) return reply(failed, fields::invalidRequestText());
    // The pseudonym is optional in this request. Absent or empty, it is not checked; present, it
    // must be readable and name the signed-in account.
    if (request.contains(QLatin1String(wire::key::pseudo))) {
        const auto pseudo = fields::text(request, wire::key::pseudo, kUnbounded);
        if (!pseudo) return reply(failed, fields::invalidRequestText());
        if (!pseudo->isEmpty() && !namesAccount(*pseudo, *account)) return reply(failed, notYoursText());
    }
    if (!accounts_->setAnonymous(account->id, *anonymous))
        return reply(failed, QStringLiteral("Erreur du serveur, veuillez réessayer"));
    return {{{{wire::key::type, wire::toClient::setAnonymousSuccess}, {wire::key::anonymous, *anonymous}}}, std::nullopt, true};
}

AccountReply AccountService::onUpdateAvatar(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto account = signedInAccount(from);
    if (!account) return {};  // a guest's avatar lives with its connection
    const auto avatar = fields::text(request, wire::key::avatar, 64);
    if (!avatar || !rules::isKnownAvatar(*avatar))
        return {{fields::error(QStringLiteral("Avatar inconnu"))}, std::nullopt, false};
    // Choosing the current avatar again writes nothing and reports no change, so the other players
    // are not told of one.
    if (*avatar == account->avatar) return {};
    accounts_->setAvatar(account->id, *avatar);
    // Success sends no message to the requester: the list is empty and only the profile flag is
    // set.
    return {{}, std::nullopt, true};
}

AccountReply AccountService::onUpdateBanner(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto account = signedInAccount(from);
    if (!account) return {};  // guests earn no banner
    const auto banner = fields::text(request, wire::key::banner, 64);
    if (!banner) return {{fields::error(fields::invalidRequestText())}, std::nullopt, false};
    // Checked on the server from the account's statistics, whatever the client claims to have
    // unlocked.
    if (!earnedBanner(account->id, *banner))
        return {{fields::error(QStringLiteral("Cette bannière n'est pas encore débloquée"))}, std::nullopt, false};
    if (*banner == account->banner) return {};
    accounts_->setBanner(account->id, *banner);
    return {{}, std::nullopt, true};
}

bool AccountService::earnedBanner(qint64 accountId, const QString& bannerId)
{
    // An empty id passes before any statistics are read, so a player can always go without a
    // banner.
    if (bannerId.isEmpty()) return true;
    const auto coinche = stats_->read(accountId, GameMode::Coinche);
    const auto belote = stats_->read(accountId, GameMode::Belote);
    // Both modes must have been read, since the rule takes the two together. The tests on the
    // optionals come first because they are dereferenced in the call.
    return coinche && belote && achievements::bannerAllowed(bannerId, *coinche, *belote);
}
