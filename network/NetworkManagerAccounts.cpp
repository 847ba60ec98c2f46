// Accounts family: guest registration, sign-in, account management and the
// stored sign-in credentials.

#include "NetworkManager.h"

#include "CredentialStore.h"
#include "JsonFields.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSettings>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {
// Fills in for a missing avatar in the replies that sign an account in. It is the same picture as
// the default argument of the registration requests.
const QString defaultAvatar = QStringLiteral("avataaars1.svg");
// Holds only the address; the password is in the credential store. The address must not outlive
// its password, which is why several methods below remove or rewrite this key.
const QString emailSettingsKey = QStringLiteral("auth/email");
// The device's own choice of avatar. It is written by updateAvatar() and by a successful account
// registration, then read at sign-in. clearCredentials() leaves it in place, so the choice
// outlives a sign-out.
const QString avatarSettingsKey = QStringLiteral("avatar/selected");

QString readText(const QJsonObject &message, const char *key)
{
    return jsonfield::readString(message, QLatin1String(key));
}

// The player's own name as a server gives it: kept short, since the client
// sends it back in its requests (a hostile server's megabyte name would
// come back to it, and to the next server, with every one).
constexpr int kMaxOwnNameLength = 64;
// The cut counts UTF-16 units and leaves shorter names whole: 70 units come back as 64, 12 stay
// 12.
QString readOwnName(const QJsonObject &message, const char *key)
{
    return readText(message, key).left(kMaxOwnNameLength);
}
} // namespace

// --- Requests ---------------------------------------------------------------

// Every reported request is awaited: its answers are its type's two replies.
void NetworkManager::sendReported(const QJsonObject &message, TextSignal failed)
{
    // The answer types are built from the request's own type: "x" awaits "xSuccess" and "xFailed".
    // A request whose replies do not follow that pattern has to call sendAwaited() with its own
    // list, as the two code verifications do.
    const QString type = readText(message, wire::key::type);
    sendAwaited(message, {type + QLatin1String("Success"), type + QLatin1String("Failed")}, failed);
}

// The sign-in and registration requests call this before they send, because their success replies
// are not read for an address. The signal goes out even when the address is unchanged.
void NetworkManager::setPlayerEmail(const QString &email)
{
    playerEmail_ = email;
    emit playerEmailChanged();
}

void NetworkManager::registerPlayer(const QString &playerName, const QString &avatar)
{
    // A registration asked for by the views is a fresh identity (a guest's
    // sign-in, possibly under another name): it never claims the last one.
    sendRegister(playerName, avatar, false);
}

// The automatic flag has to be set after sendRegister(), which resets it to false on every
// successful send. When nothing could be sent, the flag keeps its earlier value.
void NetworkManager::registerAgainAfterReconnect()
{
    // The same identity coming back on a new link: the token proves it.
    if (sendRegister(playerPseudo_, playerAvatar_, true))
        registrationAutomatic_ = true;
}

// Returns false when the message could not be sent, and then leaves both registration flags as
// they were. The banner comes from the member and not from a parameter, so both callers send the
// current one.
bool NetworkManager::sendRegister(const QString &playerName, const QString &avatar,
                                  bool resumeIdentity)
{
    QJsonObject message{
        {QLatin1String(wire::key::type), QLatin1String(wire::toServer::registerName)},
        {QLatin1String(wire::key::playerName), playerName},
        {QLatin1String(wire::key::avatar), avatar},
        {QLatin1String(wire::key::banner), playerBanner_},
        {QLatin1String(wire::key::version), ProtocolVersion},
        {QLatin1String(wire::key::wasInGame), gameModel_ != nullptr},
    };
    // Without a token, the automatic registration still goes out, as a plain request for the same
    // pseudonym.
    if (resumeIdentity && !resumeToken_.isEmpty())
        message.insert(QLatin1String(wire::key::resumeToken), resumeToken_);
    if (!sendMessage(message))
        return false;
    // Set only once the message has gone, so that a failed send never counts as a registration
    // waiting for its answer.
    registrationAwaited_ = true;
    // A registration asked for by the views after an automatic one must not inherit its flag:
    // onRegistrationRefused() would answer its refusal with a silent sign-in.
    registrationAutomatic_ = false;
    return true;
}

// Ends in one of two ways: a silent sign-in from the stored credentials, which keeps the identity,
// or the identity forgotten and the views told to ask the player again.
void NetworkManager::onRegistrationRefused(const QString &reason)
{
    // Both values are copied first because the members are reset below, while the retry test and
    // the final signal still need what they held.
    const bool automatic = registrationAutomatic_;
    const bool account = accountSignedIn_;
    registrationAwaited_ = false;
    registrationAutomatic_ = false;
    // A server that forgot this account's link (it restarted) refuses its
    // name to an unknown link: signing in afresh gives it back.
    if (automatic && account && tryAutoLogin())
        return;
    // Reached by a guest, by a registration the views asked for, or when no complete credentials
    // are stored. A true from tryAutoLogin() only means that a sign-in was requested; if that one
    // is refused, the views learn it through loginFailed.
    accountSignedIn_ = false;
    // The token belongs to the refused identity. rememberResumeToken() ignores replies without a
    // token, so an old one left here could go out with a later automatic registration.
    resumeToken_.clear();
    if (!playerPseudo_.isEmpty()) {
        // Also ends the re-registration on every new connection.
        playerPseudo_.clear();
        emit playerPseudoChanged();
    }
    forgetQueue();
    // Passes the copy, since accountSignedIn_ is already false by now.
    emit registrationRefused(reason, account);
}

void NetworkManager::registerAccount(const QString &pseudo, const QString &email,
                                     const QString &password, const QString &avatar)
{
    setPlayerEmail(email);
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::registerAccount)},
                  {QLatin1String(wire::key::pseudo), pseudo},
                  {QLatin1String(wire::key::email), email},
                  {QLatin1String(wire::key::password), password},
                  {QLatin1String(wire::key::avatar), avatar},
                  {QLatin1String(wire::key::version), ProtocolVersion}},
                 &NetworkManager::registerFailed);
}

// Carries the whole registration, password included, because the second step,
// verifyCodeAndRegister(), sends only the address and the code.
void NetworkManager::requestVerificationCode(const QString &pseudo, const QString &email,
                                             const QString &password, const QString &avatar)
{
    setPlayerEmail(email);
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::requestVerificationCode)},
                  {QLatin1String(wire::key::pseudo), pseudo},
                  {QLatin1String(wire::key::email), email},
                  {QLatin1String(wire::key::password), password},
                  {QLatin1String(wire::key::avatar), avatar},
                  {QLatin1String(wire::key::version), ProtocolVersion}},
                 &NetworkManager::verificationCodeFailed);
}

// Uses its own list of four answers, since its replies do not follow the Success/Failed naming.
// The first of them to arrive settles the request; a link lost before that is reported through
// verificationCodeFailed.
void NetworkManager::verifyCodeAndRegister(const QString &email, const QString &code)
{
    // Its failure shares the signal of the code request: the sign-in screen
    // shows it in whichever panel is visible.
    sendAwaited({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::verifyCodeAndRegister)},
                 {QLatin1String(wire::key::email), email},
                 {QLatin1String(wire::key::code), code},
                 {QLatin1String(wire::key::version), ProtocolVersion}},
                {QLatin1String(wire::toClient::registerAccountSuccess), QLatin1String(wire::toClient::registerAccountFailed),
                 QLatin1String(wire::toClient::verifyCodeFailed),
                 QLatin1String(wire::toClient::requestVerificationCodeFailed)},
                &NetworkManager::verificationCodeFailed);
}

// The banner goes with the request but the avatar does not: handleLoginAccountSuccess() compares
// the server's avatar with the local one and settles the difference.
void NetworkManager::loginAccount(const QString &email, const QString &password)
{
    setPlayerEmail(email);
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::loginAccount)},
                  {QLatin1String(wire::key::email), email},
                  {QLatin1String(wire::key::password), password},
                  {QLatin1String(wire::key::banner), playerBanner_},
                  {QLatin1String(wire::key::version), ProtocolVersion}},
                 &NetworkManager::loginFailed);
}

void NetworkManager::deleteAccount(const QString &pseudo)
{
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::deleteAccount)},
                  {QLatin1String(wire::key::pseudo), pseudo}},
                 &NetworkManager::deleteAccountFailed);
}

void NetworkManager::forgotPassword(const QString &email)
{
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::forgotPassword)},
                  {QLatin1String(wire::key::email), email}},
                 &NetworkManager::forgotPasswordFailed);
}

void NetworkManager::changePassword(const QString &email, const QString &newPassword)
{
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::changePassword)},
                  {QLatin1String(wire::key::email), email},
                  {QLatin1String(wire::key::newPassword), newPassword}},
                 &NetworkManager::changePasswordFailed);
}

// playerPseudo_ is left alone until handleChangePseudoSuccess(), so a refusal needs nothing
// undone.
void NetworkManager::changePseudo(const QString &currentPseudo, const QString &newPseudo)
{
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::changePseudo)},
                  {QLatin1String(wire::key::currentPseudo), currentPseudo},
                  {QLatin1String(wire::key::newPseudo), newPseudo}},
                 &NetworkManager::changePseudoFailed);
}

void NetworkManager::changeEmail(const QString &pseudo, const QString &newEmail)
{
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::changeEmail)},
                  {QLatin1String(wire::key::pseudo), pseudo},
                  {QLatin1String(wire::key::newEmail), newEmail}},
                 &NetworkManager::changeEmailFailed);
}

void NetworkManager::requestEmailChangeCode(const QString &pseudo, const QString &newEmail)
{
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::requestEmailChangeCode)},
                  {QLatin1String(wire::key::pseudo), pseudo},
                  {QLatin1String(wire::key::newEmail), newEmail}},
                 &NetworkManager::emailChangeCodeFailed);
}

// Success comes back under the same type as for changeEmail(), so both ways of changing the
// address end in handleChangeEmailSuccess(). Only the failure has a type of its own.
void NetworkManager::verifyCodeAndChangeEmail(const QString &pseudo, const QString &newEmail,
                                              const QString &code)
{
    sendAwaited({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::verifyCodeAndChangeEmail)},
                 {QLatin1String(wire::key::pseudo), pseudo},
                 {QLatin1String(wire::key::newEmail), newEmail},
                 {QLatin1String(wire::key::code), code}},
                {QLatin1String(wire::toClient::changeEmailSuccess), QLatin1String(wire::toClient::verifyEmailChangeFailed)},
                &NetworkManager::verifyEmailChangeFailed);
}

// Acts on the current pseudonym, and isAnonymous_ changes only when the reply confirms it.
void NetworkManager::setAnonymous(bool anonymous)
{
    sendReported({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::setAnonymous)},
                  {QLatin1String(wire::key::pseudo), playerPseudo_},
                  {QLatin1String(wire::key::anonymous), anonymous}},
                 &NetworkManager::setAnonymousFailed);
}

// Applied and saved at once, without waiting for an answer. If the message cannot be sent, the
// saved choice still reaches the server at the next account sign-in, which sends it when the two
// differ.
void NetworkManager::updateAvatar(const QString &avatar)
{
    playerAvatar_ = avatar;
    emit playerAvatarChanged();
    QSettings().setValue(avatarSettingsKey, avatar);
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::updateAvatar)},
                 {QLatin1String(wire::key::avatar), avatar}});
}

// Local first, like the avatar. A banner that could not be sent now goes out later with the next
// registration or sign-in message, as both carry playerBanner_.
void NetworkManager::updateBanner(const QString &bannerId)
{
    playerBanner_ = bannerId;
    emit playerBannerChanged();
    QSettings().setValue(QStringLiteral("banner/selected"), bannerId);
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::updateBanner)},
                 {QLatin1String(wire::key::banner), bannerId}});
}

// --- Stored credentials -----------------------------------------------------

bool NetworkManager::hasStoredCredentials() const
{
    credentials_->load();
    // Both halves are needed: an address in the settings without a password in the store counts as
    // no credentials.
    return QSettings().contains(emailSettingsKey) && credentials_->hasPassword();
}

// The address comes from the settings, so it can be returned before the store has answered. It is
// empty when none was saved.
QString NetworkManager::storedEmail() const
{
    credentials_->load();
    return QSettings().value(emailSettingsKey).toString();
}

bool NetworkManager::storedCredentialsLoaded() const
{
    return credentials_->isLoaded();
}

void NetworkManager::loadStoredCredentials()
{
    credentials_->load();
}

// Completes a saveCredentials() made while the store was still being read. If the store proves
// unavailable, the address written early is removed; otherwise it stays. The flag is dropped in
// both cases, so one early save is judged only once.
void NetworkManager::onCredentialStoreLoaded()
{
    if (emailSavedBeforeStoreAnswered_ && credentials_->isUnavailable()) {
        QSettings().remove(emailSettingsKey);
        emit storedCredentialsChanged();
    }
    emailSavedBeforeStoreAnswered_ = false;
    emit storedCredentialsLoadedChanged();
}

void NetworkManager::saveCredentials(const QString &email, const QString &password)
{
    // Without a protected store nothing is kept, not even the address: the
    // player simply signs in by hand next time.
    credentials_->load();
    // There are three cases. A store known to be unavailable gets nothing; a loaded one gets the
    // address and password for good; one that has not answered gets both provisionally, and the
    // flag lets onCredentialStoreLoaded() take the address back.
    if (!credentials_->isUnavailable()) {
        QSettings().setValue(emailSettingsKey, email);
        credentials_->setPassword(password);
        if (!credentials_->isLoaded())
            emailSavedBeforeStoreAnswered_ = true;
    }
    emit storedCredentialsChanged();
}

// A local sign-out: it sends nothing to the server. It drops what could bring the identity back on
// a new link, namely the stored credentials, the token and the pseudonym.
void NetworkManager::clearCredentials()
{
    accountSignedIn_ = false;
    QSettings().remove(emailSettingsKey);
    credentials_->removePassword();  // also the clear-text key of older clients
    resumeToken_.clear();  // signed out: the next link starts afresh
    if (!playerPseudo_.isEmpty()) {
        // Also ends the re-registration on every new connection.
        playerPseudo_.clear();
        emit playerPseudoChanged();
    }
    // Only the avatar in memory is cleared. The saved one stays in the settings and wins again at
    // the next account sign-in on this device.
    if (!playerAvatar_.isEmpty()) {
        playerAvatar_.clear();
        emit playerAvatarChanged();
    }
    emit storedCredentialsChanged();
}

// True means that a sign-in was requested, not that it succeeded: the outcome comes through
// loginSuccess or loginFailed. onRegistrationRefused() relies on false to know that there was
// nothing to try.
bool NetworkManager::tryAutoLogin()
{
    credentials_->load();
    const QString email = storedEmail();
    const QString password = credentials_->password();
    if (email.isEmpty() || password.isEmpty())
        return false;
    loginAccount(email, password);
    return true;
}

// --- Replies ----------------------------------------------------------------

QList<NetworkManager::HandlerEntry> NetworkManager::accountHandlers()
{
    // Only replies that need a handler are listed. Failures that merely pass on a text belong in
    // failureReplies().
    return {
        {wire::toClient::registered, &NetworkManager::handleRegistered},
        {wire::toClient::registerAccountSuccess, &NetworkManager::handleRegisterAccountSuccess},
        {wire::toClient::requestVerificationCodeSuccess, &NetworkManager::handleRequestVerificationCodeSuccess},
        {wire::toClient::loginAccountSuccess, &NetworkManager::handleLoginAccountSuccess},
        {wire::toClient::deleteAccountSuccess, &NetworkManager::handleDeleteAccountSuccess},
        {wire::toClient::forgotPasswordSuccess, &NetworkManager::handleForgotPasswordSuccess},
        {wire::toClient::changePasswordSuccess, &NetworkManager::handleChangePasswordSuccess},
        {wire::toClient::changePseudoSuccess, &NetworkManager::handleChangePseudoSuccess},
        {wire::toClient::changeEmailSuccess, &NetworkManager::handleChangeEmailSuccess},
        {wire::toClient::requestEmailChangeCodeSuccess, &NetworkManager::handleRequestEmailChangeCodeSuccess},
        {wire::toClient::setAnonymousSuccess, &NetworkManager::handleSetAnonymousSuccess},
    };
}

// A reply without a token leaves the known one in place, so the identity can still be claimed on
// the next link.
void NetworkManager::rememberResumeToken(const QJsonObject &message)
{
    const QString token = readText(message, wire::key::resumeToken);
    if (!token.isEmpty())
        resumeToken_ = token;
}

// Serves both the player's own registration and the automatic one. accountSignedIn_ is
// deliberately untouched here: an account that comes back by its token is still signed in.
void NetworkManager::handleRegistered(const QJsonObject &message)
{
    registrationAwaited_ = false;
    registrationAutomatic_ = false;
    rememberResumeToken(message);
    const QString name = readOwnName(message, wire::key::playerName);
    const QString avatar = readText(message, wire::key::avatar);
    if (!name.isEmpty()) {
        playerPseudo_ = name;
        emit playerPseudoChanged();
    }
    if (!avatar.isEmpty()) {
        playerAvatar_ = avatar;
        emit playerAvatarChanged();
    }
    // Announces the name now held, not the one in the reply: if the reply had none, the earlier
    // pseudonym is passed on.
    emit registrationAccepted(playerPseudo_);
}

void NetworkManager::handleRegisterAccountSuccess(const QJsonObject &message)
{
    rememberResumeToken(message);
    const QString name = readOwnName(message, wire::key::playerName);
    QString avatar = readText(message, wire::key::avatar);
    if (avatar.isEmpty())
        avatar = defaultAvatar;
    accountSignedIn_ = true;
    playerPseudo_ = name;
    playerAvatar_ = avatar;
    // Saved so that the next sign-in finds this avatar as the local choice. Otherwise one picked
    // earlier on this device would replace it then.
    QSettings().setValue(avatarSettingsKey, avatar);
    emit playerAvatarChanged();
    emit playerPseudoChanged();
    emit registerSuccess(name, avatar);
}

void NetworkManager::handleRequestVerificationCodeSuccess(const QJsonObject &message)
{
    emit verificationCodeSent(readText(message, wire::key::email));
}

void NetworkManager::handleLoginAccountSuccess(const QJsonObject &message)
{
    rememberResumeToken(message);
    const QString name = readOwnName(message, wire::key::playerName);
    QString avatar = readText(message, wire::key::avatar);
    const bool usingTempPassword =
        jsonfield::readBool(message, QLatin1String(wire::key::usingTempPassword), false);
    if (avatar.isEmpty())
        avatar = defaultAvatar;
    accountSignedIn_ = true;
    playerPseudo_ = name;

    // The avatar chosen on this device wins; the server is told to adopt it.
    const QString localAvatar = QSettings().value(avatarSettingsKey, QString()).toString();
    // For example, if the server says a.svg and the device has b.svg saved, b.svg is sent to the
    // server, kept in playerAvatar_ and announced by loginSuccess. With nothing saved, or the same
    // avatar, no message is sent.
    if (!localAvatar.isEmpty() && localAvatar != avatar) {
        avatar = localAvatar;
        sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::updateAvatar)},
                     {QLatin1String(wire::key::avatar), avatar}});
    }
    playerAvatar_ = avatar;
    isAnonymous_ = jsonfield::readBool(message, QLatin1String(wire::key::isAnonymous), false);

    // The signals wait until every member is set, so a slot that reads several properties sees the
    // new account and no mixture with the last one.
    emit playerAvatarChanged();
    emit playerPseudoChanged();
    emit isAnonymousChanged();
    emit loginSuccess(name, avatar, usingTempPassword);
}

// Clears only the signed-in flag. The pseudonym, token and stored credentials are dropped by
// clearCredentials().
void NetworkManager::handleDeleteAccountSuccess(const QJsonObject &)
{
    accountSignedIn_ = false;
    emit deleteAccountSuccess();
}

void NetworkManager::handleForgotPasswordSuccess(const QJsonObject &)
{
    emit forgotPasswordSuccess();
}

void NetworkManager::handleChangePasswordSuccess(const QJsonObject &)
{
    emit changePasswordSuccess();
}

// The new name must be held here because registerAgainAfterReconnect() sends playerPseudo_ when
// the link is reopened.
void NetworkManager::handleChangePseudoSuccess(const QJsonObject &message)
{
    const QString newPseudo = readOwnName(message, wire::key::newPseudo);
    playerPseudo_ = newPseudo;
    emit playerPseudoChanged();
    emit changePseudoSuccess(newPseudo);
}

void NetworkManager::handleChangeEmailSuccess(const QJsonObject &message)
{
    const QString newEmail = readText(message, wire::key::newEmail);
    // Set directly instead of through setPlayerEmail(), which would emit at once: this way the
    // stored address is updated first, and a slot that calls storedEmail() gets the new one.
    playerEmail_ = newEmail;
    // Stored credentials follow the new address; an address alone is not moved.
    if (!credentials_->password().isEmpty())
        QSettings().setValue(emailSettingsKey, newEmail);
    emit playerEmailChanged();
    emit changeEmailSuccess(newEmail);
}

// The code is only on its way: playerEmail_ keeps the old address until
// handleChangeEmailSuccess().
void NetworkManager::handleRequestEmailChangeCodeSuccess(const QJsonObject &message)
{
    emit emailChangeCodeSent(readText(message, wire::key::newEmail));
}

// Takes the value from the reply and not from the request, so the property shows what the server
// confirmed.
void NetworkManager::handleSetAnonymousSuccess(const QJsonObject &message)
{
    const bool anonymous = jsonfield::readBool(message, QLatin1String(wire::key::anonymous), false);
    isAnonymous_ = anonymous;
    emit isAnonymousChanged();
    emit setAnonymousSuccess(anonymous);
}
