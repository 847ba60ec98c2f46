// Accounts family against a scripted server: requests, replies, identity
// fields, stored credentials and what reaches the log.

#include "ClientTestSettings.h"
#include "CredentialsReady.h"
#include "FastTimings.h"
#include "Frames.h"
#include "LogCapture.h"
#include "ScriptedPeer.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The text is compared verbatim with the argument of the failure signal in the offline test, so
// rewording it in the client means changing it here too.
const QString lostText = QStringLiteral("Connexion au serveur perdue. Veuillez réessayer.");

// Calls the named account request with fixed arguments.
void invokeRequest(NetworkManager &manager, const QString &request)
{
    // The arguments are fixed because other tests repeat them as expected values: the request
    // table lists these exact fields, and the log test searches for the same passwords and codes.
    // A value changed here has to change there as well. The QFAIL at the end of the chain records
    // a failure but returns only from this helper, so the calling test carries on.
    if (request == QLatin1String("registerPlayer"))
        manager.registerPlayer(QStringLiteral("Zoe"), QStringLiteral("avataaars3.svg"));
    else if (request == QLatin1String("registerAccount"))
        manager.registerAccount(QStringLiteral("Zoe"), QStringLiteral("zoe@example.org"),
                                QStringLiteral("pw-Register-1"), QStringLiteral("avataaars3.svg"));
    else if (request == QLatin1String("requestVerificationCode"))
        manager.requestVerificationCode(QStringLiteral("Zoe"), QStringLiteral("zoe@example.org"),
                                        QStringLiteral("pw-Register-1"));
    else if (request == QLatin1String("verifyCodeAndRegister"))
        manager.verifyCodeAndRegister(QStringLiteral("zoe@example.org"), QStringLiteral("048213"));
    else if (request == QLatin1String("loginAccount"))
        manager.loginAccount(QStringLiteral("zoe@example.org"), QStringLiteral("pw-Login-2"));
    else if (request == QLatin1String("deleteAccount"))
        manager.deleteAccount(QStringLiteral("Zoe"));
    else if (request == QLatin1String("forgotPassword"))
        manager.forgotPassword(QStringLiteral("zoe@example.org"));
    else if (request == QLatin1String("changePassword"))
        manager.changePassword(QStringLiteral("zoe@example.org"), QStringLiteral("pw-New-3"));
    else if (request == QLatin1String("changePseudo"))
        manager.changePseudo(QStringLiteral("Zoe"), QStringLiteral("Zora"));
    else if (request == QLatin1String("changeEmail"))
        manager.changeEmail(QStringLiteral("Zoe"), QStringLiteral("new@example.org"));
    else if (request == QLatin1String("requestEmailChangeCode"))
        manager.requestEmailChangeCode(QStringLiteral("Zoe"), QStringLiteral("new@example.org"));
    else if (request == QLatin1String("verifyCodeAndChangeEmail"))
        manager.verifyCodeAndChangeEmail(QStringLiteral("Zoe"), QStringLiteral("new@example.org"),
                                         QStringLiteral("771904"));
    else if (request == QLatin1String("setAnonymous"))
        manager.setAnonymous(true);
    else if (request == QLatin1String("updateAvatar"))
        manager.updateAvatar(QStringLiteral("avataaars12.svg"));
    else if (request == QLatin1String("updateBanner"))
        manager.updateBanner(QStringLiteral("firstWin|gold"));
    else
        QFAIL(qPrintable(QStringLiteral("unknown request ") + request));
}

// These are signatures in the form the SIGNAL() macro produces, where the leading "2" marks a
// signal. QSignalSpy accepts that form as a plain string, which lets one loop watch them all. A
// failure signal added to the client goes unwatched until it is listed here.
const char *const failureSignals[] = {
    "2registerFailed(QString)", "2verificationCodeFailed(QString)", "2verifyCodeFailed(QString)",
    "2loginFailed(QString)", "2deleteAccountFailed(QString)", "2forgotPasswordFailed(QString)",
    "2changePasswordFailed(QString)", "2changePseudoFailed(QString)",
    "2changeEmailFailed(QString)", "2emailChangeCodeFailed(QString)",
    "2verifyEmailChangeFailed(QString)", "2setAnonymousFailed(QString)", "2errorOccurred(QString)",
};

// Records the order in which the watched signals are emitted.
class SignalOrder
{
public:
    // A template because the watched signals have different parameter lists. The lambda takes no
    // arguments, which Qt allows for a signal with any parameters, so only the name is recorded.
    template <typename Signal>
    SignalOrder &watch(NetworkManager &manager, Signal signal, const QString &name)
    {
        // The connection is direct, since recorder and manager live in one thread, so a name is
        // appended during the emission itself and the list shows the true order. The lambda holds
        // this, so the recorder has to stay where it was created; its QObject member already makes
        // it impossible to copy.
        QObject::connect(&manager, signal, &context_, [this, name] { order.append(name); });
        return *this;
    }
    // Declared before context_ and therefore destroyed after it: the connections are gone before
    // the list they write to.
    QStringList order;

private:
    QObject context_;  // ends the connections with the recorder
};
} // namespace

// Qt Test runs each private slot as a test, feeding it the rows of the slot of the same name
// ending in _data if there is one. The init() slot runs again before every row, so rows share no
// stored avatar, banner or credentials. Most tests build a NetworkManager, link it to a
// ScriptedPeer, attach their spies once the link is up, and then play replies or issue requests.
class TestAccounts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void reportedRequestsFailAtOnceWhenNotConnected_data();
    void reportedRequestsFailAtOnceWhenNotConnected();
    void otherRequestsAreLostSilentlyWhenNotConnected();
    void requestsCarryTheirFields_data();
    void requestsCarryTheirFields();
    void avatarAndBannerChoicesAreKept();

    void loginSuccessSettlesTheAvatar_data();
    void loginSuccessSettlesTheAvatar();
    void registeredKeepsAKnownPseudoWhenNameIsEmpty();
    void registerAccountSuccessDefaultsAndStoresTheAvatar();
    void changeEmailSuccessMovesStoredCredentialsOnlyWithAPassword_data();
    void changeEmailSuccessMovesStoredCredentialsOnlyWithAPassword();
    void pseudoAndAnonymityReplies();
    void repliesBecomeSignalsWithTheServerText_data();
    void repliesBecomeSignalsWithTheServerText();

    void clearCredentialsStopsReRegistration();
    void refusedReRegistrationSignsInAfresh_data();
    void refusedReRegistrationSignsInAfresh();
    void noPasswordCodeOrMessageBodyReachesTheLog();
};

// Runs once and ahead of the first init(), which already opens QSettings and empties it, so the
// test settings have to be in place by then.
void TestAccounts::initTestCase()
{
    useClientTestSettings();
}

// Stored state outlives a NetworkManager, so it is wiped before each test and each row. The
// settings go first, so the manager that then clears the credentials starts from empty ones. Rows
// such as "nothing stored", and the empty banner expected in the request table, depend on this.
void TestAccounts::init()
{
    QSettings().clear();
    NetworkManager manager;
    manager.clearCredentials();
}

// The setsEmail column separates requests that adopt the given address as the player's even when
// they fail from those that merely mention one. For example, loginAccount changes playerEmail
// offline, while forgotPassword and changePassword take an address too and leave it alone.
void TestAccounts::reportedRequestsFailAtOnceWhenNotConnected_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("failure");
    QTest::addColumn<bool>("setsEmail");
    QTest::newRow("registerAccount") << "registerAccount" << QByteArray("2registerFailed(QString)") << true;
    QTest::newRow("requestVerificationCode") << "requestVerificationCode"
                                             << QByteArray("2verificationCodeFailed(QString)") << true;
    // Offline, this request reports through verificationCodeFailed, the same signal as
    // requestVerificationCode. The reply table further down expects verifyCodeFailed when it is
    // the server that rejects the code.
    QTest::newRow("verifyCodeAndRegister") << "verifyCodeAndRegister"
                                           << QByteArray("2verificationCodeFailed(QString)") << false;
    QTest::newRow("loginAccount") << "loginAccount" << QByteArray("2loginFailed(QString)") << true;
    QTest::newRow("forgotPassword") << "forgotPassword" << QByteArray("2forgotPasswordFailed(QString)")
                                    << false;
    // The account changes wait for an answer as well: refused, not lost.
    QTest::newRow("deleteAccount") << "deleteAccount" << QByteArray("2deleteAccountFailed(QString)") << false;
    QTest::newRow("changePassword") << "changePassword" << QByteArray("2changePasswordFailed(QString)")
                                    << false;
    QTest::newRow("changePseudo") << "changePseudo" << QByteArray("2changePseudoFailed(QString)") << false;
    QTest::newRow("changeEmail") << "changeEmail" << QByteArray("2changeEmailFailed(QString)") << false;
    QTest::newRow("requestEmailChangeCode") << "requestEmailChangeCode"
                                            << QByteArray("2emailChangeCodeFailed(QString)") << false;
    QTest::newRow("verifyCodeAndChangeEmail") << "verifyCodeAndChangeEmail"
                                              << QByteArray("2verifyEmailChangeFailed(QString)") << false;
    QTest::newRow("setAnonymous") << "setAnonymous" << QByteArray("2setAnonymousFailed(QString)") << false;
}

void TestAccounts::reportedRequestsFailAtOnceWhenNotConnected()
{
    QFETCH(QString, request);
    QFETCH(QByteArray, failure);
    QFETCH(bool, setsEmail);
    NetworkManager manager;
    // The signal differs from row to row, so it is given by signature rather than by member
    // pointer. The spy must exist before the request is made, because the failure is emitted
    // inside that call.
    QSignalSpy failed(&manager, failure.constData());
    QSignalSpy emailChanged(&manager, &NetworkManager::playerEmailChanged);

    invokeRequest(manager, request);

    QCOMPARE(failed.size(), 1);  // synchronously, not after a time-out
    QCOMPARE(failed.first().first().toString(), lostText);
    // The address is checked twice: one change signal and the new value for requests that adopt
    // it, no signal and a still empty address for the others. A request that set the address
    // without announcing it would fail here.
    QCOMPARE(emailChanged.size(), setsEmail ? 1 : 0);
    QCOMPARE(manager.playerEmail(),
             setsEmail ? QStringLiteral("zoe@example.org") : QString());
}

void TestAccounts::otherRequestsAreLostSilentlyWhenNotConnected()
{
    NetworkManager manager;
    // Held by pointer because QSignalSpy is a QObject and cannot be copied into a list. Each spy
    // is deleted once its count has been checked.
    QList<QSignalSpy *> spies;
    for (const char *signal : failureSignals)
        spies.append(new QSignalSpy(&manager, signal));
    LogCapture log;
    // These three have no failure signal that a view could wait for, so being offline shows up in
    // the log alone. Three requests must give exactly three matching lines; other messages logged
    // meanwhile are filtered out by the text.
    const QStringList silent = {"registerPlayer", "updateAvatar", "updateBanner"};
    for (const QString &request : silent)
        invokeRequest(manager, request);
    for (QSignalSpy *spy : std::as_const(spies)) {
        QCOMPARE(spy->size(), 0);
        delete spy;
    }
    // Each one is logged as lost, by its type only.
    QCOMPARE(log.linesContaining(QStringLiteral("message perdu")).size(), silent.size());
}

// Each row holds the complete message, and whole objects are compared, so an extra field fails the
// test just as a missing or mistyped one does. The version number appears in several rows and has
// to follow the client's.
void TestAccounts::requestsCarryTheirFields_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QJsonObject>("expected");
    // The banner is empty because init() cleared the settings, and wasInGame is false because this
    // client has only just been created.
    QTest::newRow("registerPlayer") << "registerPlayer" << QJsonObject{
        {"type", "register"}, {"playerName", "Zoe"}, {"avatar", "avataaars3.svg"},
        {"banner", ""}, {"version", 10}, {"wasInGame", false}};
    QTest::newRow("registerAccount") << "registerAccount" << QJsonObject{
        {"type", "registerAccount"}, {"pseudo", "Zoe"}, {"email", "zoe@example.org"},
        {"password", "pw-Register-1"}, {"avatar", "avataaars3.svg"}, {"version", 10}};
    // invokeRequest passes no avatar for this request, so avataaars1.svg is the client's own
    // default.
    QTest::newRow("requestVerificationCode default avatar") << "requestVerificationCode" << QJsonObject{
        {"type", "requestVerificationCode"}, {"pseudo", "Zoe"}, {"email", "zoe@example.org"},
        {"password", "pw-Register-1"}, {"avatar", "avataaars1.svg"}, {"version", 10}};
    QTest::newRow("verifyCodeAndRegister") << "verifyCodeAndRegister" << QJsonObject{
        {"type", "verifyCodeAndRegister"}, {"email", "zoe@example.org"}, {"code", "048213"},
        {"version", 10}};
    QTest::newRow("loginAccount") << "loginAccount" << QJsonObject{
        {"type", "loginAccount"}, {"email", "zoe@example.org"}, {"password", "pw-Login-2"},
        {"banner", ""}, {"version", 10}};
    QTest::newRow("deleteAccount") << "deleteAccount"
                                   << QJsonObject{{"type", "deleteAccount"}, {"pseudo", "Zoe"}};
    QTest::newRow("forgotPassword") << "forgotPassword" << QJsonObject{
        {"type", "forgotPassword"}, {"email", "zoe@example.org"}};
    QTest::newRow("changePassword") << "changePassword" << QJsonObject{
        {"type", "changePassword"}, {"email", "zoe@example.org"}, {"newPassword", "pw-New-3"}};
    QTest::newRow("changePseudo") << "changePseudo" << QJsonObject{
        {"type", "changePseudo"}, {"currentPseudo", "Zoe"}, {"newPseudo", "Zora"}};
    QTest::newRow("changeEmail") << "changeEmail" << QJsonObject{
        {"type", "changeEmail"}, {"pseudo", "Zoe"}, {"newEmail", "new@example.org"}};
    QTest::newRow("requestEmailChangeCode") << "requestEmailChangeCode" << QJsonObject{
        {"type", "requestEmailChangeCode"}, {"pseudo", "Zoe"}, {"newEmail", "new@example.org"}};
    QTest::newRow("verifyCodeAndChangeEmail") << "verifyCodeAndChangeEmail" << QJsonObject{
        {"type", "verifyCodeAndChangeEmail"}, {"pseudo", "Zoe"}, {"newEmail", "new@example.org"},
        {"code", "771904"}};
    // The caller supplies only the flag. The client fills in its current pseudo, which is still
    // empty here because nothing has registered or signed in.
    QTest::newRow("setAnonymous uses the current pseudo") << "setAnonymous" << QJsonObject{
        {"type", "setAnonymous"}, {"pseudo", ""}, {"anonymous", true}};
    QTest::newRow("updateAvatar") << "updateAvatar" << QJsonObject{
        {"type", "updateAvatar"}, {"avatar", "avataaars12.svg"}};
    QTest::newRow("updateBanner") << "updateBanner" << QJsonObject{
        {"type", "updateBanner"}, {"banner", "firstWin|gold"}};
}

void TestAccounts::requestsCarryTheirFields()
{
    QFETCH(QString, request);
    QFETCH(QJsonObject, expected);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    invokeRequest(manager, request);
    // The flush sends a marker behind the request on the same ordered stream, so once the marker
    // arrives anything sent earlier has arrived too. Without it, the count of one could be taken
    // before a stray second message came in. The count also shows that connecting alone sends
    // nothing.
    QVERIFY(peer.flush());
    QCOMPARE(peer.sent().size(), 1);
    QCOMPARE(peer.sent().first(), expected);
}

void TestAccounts::avatarAndBannerChoicesAreKept()
{
    {
        // This manager never connects, so both updates are lost as messages, yet the choices must
        // still be announced and stored. The scope destroys it before the next one is built, so
        // the second manager can know the values only from storage.
        NetworkManager manager;
        QSignalSpy avatar(&manager, &NetworkManager::playerAvatarChanged);
        QSignalSpy banner(&manager, &NetworkManager::playerBannerChanged);
        manager.updateAvatar(QStringLiteral("avataaars12.svg"));
        manager.updateBanner(QStringLiteral("firstWin|gold"));
        QCOMPARE(avatar.size(), 1);
        QCOMPARE(banner.size(), 1);
    }
    NetworkManager restarted;
    QCOMPARE(restarted.playerAvatar(), QStringLiteral("avataaars12.svg"));
    QCOMPARE(restarted.playerBanner(), QStringLiteral("firstWin|gold"));
    ScriptedPeer peer(restarted);
    QVERIFY(peer.start());
    // The stored banner has to travel with the sign-in as well as be readable locally. The address
    // and password are arbitrary, as the peer only records what it receives.
    restarted.loginAccount(QStringLiteral("a@b.c"), QStringLiteral("pw"));
    QVERIFY(peer.waitForSent(QStringLiteral("loginAccount")));
    QCOMPARE(peer.sent(QStringLiteral("loginAccount")).first().value("banner").toString(),
             QStringLiteral("firstWin|gold"));
}

// The rule behind the rows: a choice made on this device beats the server's avatar, and the server
// is told only when the two differ. With avataaars5.svg from the server and avataaars9.svg stored,
// the result is 9 and one updateAvatar goes out; with 5 on both sides nothing is sent.
void TestAccounts::loginSuccessSettlesTheAvatar_data()
{
    QTest::addColumn<QJsonValue>("serverAvatar");
    QTest::addColumn<QString>("localAvatar");  // "" = nothing chosen on this device
    QTest::addColumn<QString>("expectedAvatar");
    QTest::addColumn<bool>("updateSent");
    QTest::newRow("local choice wins") << QJsonValue("avataaars5.svg") << "avataaars9.svg"
                                       << "avataaars9.svg" << true;
    QTest::newRow("same avatar") << QJsonValue("avataaars5.svg") << "avataaars5.svg"
                                 << "avataaars5.svg" << false;
    QTest::newRow("nothing stored") << QJsonValue("avataaars5.svg") << "" << "avataaars5.svg" << false;
    // With neither side offering an avatar the client falls back to avataaars1.svg. That default
    // is not a choice of the player, so it is not sent to the server.
    QTest::newRow("empty avatar, nothing stored") << QJsonValue("") << "" << "avataaars1.svg" << false;
    QTest::newRow("missing avatar, local choice") << QJsonValue(QJsonValue::Undefined)
                                                  << "avataaars9.svg" << "avataaars9.svg" << true;
    // A number where a string belongs counts as no avatar at all, so this row ends like the empty
    // one.
    QTest::newRow("numeric avatar") << QJsonValue(7) << "" << "avataaars1.svg" << false;
}

void TestAccounts::loginSuccessSettlesTheAvatar()
{
    QFETCH(QJsonValue, serverAvatar);
    QFETCH(QString, localAvatar);
    QFETCH(QString, expectedAvatar);
    QFETCH(bool, updateSent);
    // Written before the manager is built, so that it counts as a choice left by an earlier run.
    if (!localAvatar.isEmpty())
        QSettings().setValue(QStringLiteral("avatar/selected"), localAvatar);

    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // Attached only after the link is up, so signals emitted while connecting cannot get into the
    // recorded order.
    SignalOrder order;
    order.watch(manager, &NetworkManager::playerAvatarChanged, "playerAvatarChanged")
        .watch(manager, &NetworkManager::playerPseudoChanged, "playerPseudoChanged")
        .watch(manager, &NetworkManager::isAnonymousChanged, "isAnonymousChanged")
        .watch(manager, &NetworkManager::loginSuccess, "loginSuccess");
    QSignalSpy success(&manager, &NetworkManager::loginSuccess);

    QJsonObject reply = frame("loginAccountSuccess", {{"playerName", "Zoe"},
                                                      {"usingTempPassword", true},
                                                      {"isAnonymous", true},
                                                      {"connectionId", "c-1"}});
    // In the "missing avatar" row the key is left out altogether, which is a different input from
    // the empty string of the row above it.
    if (!serverAvatar.isUndefined())
        reply.insert("avatar", serverAvatar);
    // play() rechecks its count between passes of the event loop, so by the time it returns the
    // client has finished handling the reply and the signals below have all been emitted.
    QVERIFY(peer.play(reply));

    // loginSuccess comes last so that whoever handles it finds avatar, pseudo and anonymity
    // already settled. The list is the same for every row: playerAvatarChanged is expected once
    // even when the server's avatar equals the stored one.
    QCOMPARE(order.order, QStringList({"playerAvatarChanged", "playerPseudoChanged",
                                       "isAnonymousChanged", "loginSuccess"}));
    QCOMPARE(success.first(), QVariantList({"Zoe", expectedAvatar, true}));
    QCOMPARE(manager.playerAvatar(), expectedAvatar);
    QCOMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));
    QVERIFY(manager.isAnonymous());
    // Needed above all for the rows that expect no updateAvatar: a count of zero proves something
    // only once everything sent before has arrived.
    QVERIFY(peer.flush());
    const QList<QJsonObject> updates = peer.sent("updateAvatar");
    QCOMPARE(updates.size(), updateSent ? 1 : 0);
    if (updateSent)
        QCOMPARE(updates.first(), QJsonObject({{"type", "updateAvatar"}, {"avatar", expectedAvatar}}));
}

void TestAccounts::registeredKeepsAKnownPseudoWhenNameIsEmpty()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // The first reply gives the client an identity to lose. The spies are created after it, so
    // they count only what the second, empty reply causes.
    QVERIFY(peer.play(frame("registered", {{"playerName", "Zoe"}, {"avatar", "avataaars4.svg"}})));
    QCOMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));

    QSignalSpy pseudo(&manager, &NetworkManager::playerPseudoChanged);
    QSignalSpy avatar(&manager, &NetworkManager::playerAvatarChanged);
    // Empty fields mean "nothing new" here, not "erase": the values stay and no change signal is
    // emitted.
    QVERIFY(peer.play(frame("registered", {{"playerName", ""}, {"avatar", ""}, {"connectionId", "x"}})));
    QCOMPARE(pseudo.size(), 0);
    QCOMPARE(avatar.size(), 0);
    QCOMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));
    QCOMPARE(manager.playerAvatar(), QStringLiteral("avataaars4.svg"));
}

void TestAccounts::registerAccountSuccessDefaultsAndStoresTheAvatar()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    SignalOrder order;
    order.watch(manager, &NetworkManager::playerAvatarChanged, "playerAvatarChanged")
        .watch(manager, &NetworkManager::playerPseudoChanged, "playerPseudoChanged")
        .watch(manager, &NetworkManager::registerSuccess, "registerSuccess");
    QSignalSpy success(&manager, &NetworkManager::registerSuccess);
    // The reply has no avatar, so the default is used. It is also written under avatar/selected,
    // the key that the sign-in test fills to stand for a local choice, so later sign-ins on this
    // device will treat it as one.
    QVERIFY(peer.play(frame("registerAccountSuccess", {{"playerName", "Zoe"}})));
    QCOMPARE(order.order, QStringList({"playerAvatarChanged", "playerPseudoChanged", "registerSuccess"}));
    QCOMPARE(success.first(), QVariantList({"Zoe", "avataaars1.svg"}));
    QCOMPARE(QSettings().value("avatar/selected").toString(), QStringLiteral("avataaars1.svg"));
    QCOMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));
}

void TestAccounts::changeEmailSuccessMovesStoredCredentialsOnlyWithAPassword_data()
{
    // The stored address follows a change only if a password is stored beside it; otherwise the
    // old address stays in the settings untouched.
    QTest::addColumn<QString>("storedPassword");  // "" = none stored
    QTest::addColumn<QString>("expectedStoredEmail");
    QTest::newRow("password stored") << "pw-Stored-5" << "new@example.org";
    QTest::newRow("no password stored") << "" << "old@example.org";
}

void TestAccounts::changeEmailSuccessMovesStoredCredentialsOnlyWithAPassword()
{
    QFETCH(QString, storedPassword);
    QFETCH(QString, expectedStoredEmail);
    NetworkManager manager;
    // Saving through the manager would take a password too, so the address alone is written
    // straight into the settings. This happens after the manager was built, so storedEmail()
    // cannot be answering with a value read at construction.
    if (storedPassword.isEmpty())
        QSettings().setValue("auth/email", "old@example.org");
    else
        manager.saveCredentials("old@example.org", storedPassword);
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    SignalOrder order;
    order.watch(manager, &NetworkManager::playerEmailChanged, "playerEmailChanged")
        .watch(manager, &NetworkManager::changeEmailSuccess, "changeEmailSuccess");
    // Created after saveCredentials, so a signal from that call is not counted. The move to the
    // new address itself must happen without storedCredentialsChanged.
    QSignalSpy stored(&manager, &NetworkManager::storedCredentialsChanged);

    QVERIFY(peer.play(frame("changeEmailSuccess", {{"newEmail", "new@example.org"}})));
    QCOMPARE(order.order, QStringList({"playerEmailChanged", "changeEmailSuccess"}));
    // The player's current address changes in both rows; only the stored one depends on the
    // password.
    QCOMPARE(manager.playerEmail(), QStringLiteral("new@example.org"));
    QCOMPARE(manager.storedEmail(), expectedStoredEmail);
    QCOMPARE(stored.size(), 0);
}

void TestAccounts::pseudoAndAnonymityReplies()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    SignalOrder order;
    order.watch(manager, &NetworkManager::playerPseudoChanged, "playerPseudoChanged")
        .watch(manager, &NetworkManager::changePseudoSuccess, "changePseudoSuccess")
        .watch(manager, &NetworkManager::isAnonymousChanged, "isAnonymousChanged")
        .watch(manager, &NetworkManager::setAnonymousSuccess, "setAnonymousSuccess");
    QSignalSpy anonymous(&manager, &NetworkManager::setAnonymousSuccess);
    // The three frames go out together and are handled in order, so each contributes its own pair
    // of signals: first the changed property, then the success. The last one carries the string
    // "yes" in place of a flag and turns anonymity off again.
    QVERIFY(peer.play({frame("changePseudoSuccess", {{"newPseudo", "Zora"}}),
                       frame("setAnonymousSuccess", {{"anonymous", true}}),
                       frame("setAnonymousSuccess", {{"anonymous", "yes"}})}));
    QCOMPARE(manager.playerPseudo(), QStringLiteral("Zora"));
    QCOMPARE(order.order, QStringList({"playerPseudoChanged", "changePseudoSuccess",
                                       "isAnonymousChanged", "setAnonymousSuccess",
                                       "isAnonymousChanged", "setAnonymousSuccess"}));
    // A mistyped flag reads as false.
    QCOMPARE(anonymous.at(0).first().toBool(), true);
    QCOMPARE(anonymous.at(1).first().toBool(), false);
    QVERIFY(!manager.isAnonymous());
}

void TestAccounts::repliesBecomeSignalsWithTheServerText_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");
    // Builds a row from a message type and the bare signal name. For example, loginAccountFailed
    // with loginFailed gives the signature "2loginFailed(QString)". The two names are passed
    // separately because they often differ, as in registerAccountFailed and registerFailed. The
    // accented text also checks that the server's words come through unchanged.
    const auto failed = [](const char *type, const char *signal) {
        QTest::newRow(type) << frame(type, {{"error", "Refusé par le serveur"}})
                            << QByteArray("2") + signal + "(QString)"
                            << QVariantList{"Refusé par le serveur"};
    };
    failed("registerAccountFailed", "registerFailed");
    failed("requestVerificationCodeFailed", "verificationCodeFailed");
    failed("verifyCodeFailed", "verifyCodeFailed");
    failed("loginAccountFailed", "loginFailed");
    failed("deleteAccountFailed", "deleteAccountFailed");
    failed("forgotPasswordFailed", "forgotPasswordFailed");
    failed("changePasswordFailed", "changePasswordFailed");
    failed("changePseudoFailed", "changePseudoFailed");
    failed("changeEmailFailed", "changeEmailFailed");
    failed("requestEmailChangeCodeFailed", "emailChangeCodeFailed");
    failed("verifyEmailChangeFailed", "verifyEmailChangeFailed");
    failed("setAnonymousFailed", "setAnonymousFailed");
    // A number in place of the text still has to produce the failure signal, with an empty string,
    // so a view waiting for an answer is not left hanging.
    QTest::newRow("error not a string") << frame("loginAccountFailed", {{"error", 42}})
                                        << QByteArray("2loginFailed(QString)") << QVariantList{""};
    QTest::newRow("code sent") << frame("requestVerificationCodeSuccess", {{"email", "z@e.org"}})
                               << QByteArray("2verificationCodeSent(QString)")
                               << QVariantList{"z@e.org"};
    QTest::newRow("email code sent") << frame("requestEmailChangeCodeSuccess", {{"newEmail", "n@e.org"}})
                                     << QByteArray("2emailChangeCodeSent(QString)")
                                     << QVariantList{"n@e.org"};
    QTest::newRow("deleted") << frame("deleteAccountSuccess") << QByteArray("2deleteAccountSuccess()")
                             << QVariantList{};
    QTest::newRow("forgot") << frame("forgotPasswordSuccess") << QByteArray("2forgotPasswordSuccess()")
                            << QVariantList{};
    QTest::newRow("password changed") << frame("changePasswordSuccess")
                                      << QByteArray("2changePasswordSuccess()") << QVariantList{};
}

void TestAccounts::repliesBecomeSignalsWithTheServerText()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QSignalSpy spy(&manager, signal.constData());
    QVERIFY(peer.play(reply));
    QCOMPARE(spy.size(), 1);
    // The whole argument list is compared, so the number of arguments counts too: the plain
    // success signals must carry none.
    QCOMPARE(spy.first(), arguments);
}

void TestAccounts::clearCredentialsStopsReRegistration()
{
    // Held by pointer so that it can be destroyed in the middle of the test. The port is noted
    // first because the client reopens the address it was given, and the second server has to
    // listen on that same port.
    auto server = std::make_unique<RecordingServer>();
    const quint16 port = server->port();
    NetworkManager manager(fastTimings());
    manager.connectToServer(server->url());
    QTRY_VERIFY(manager.connected());
    manager.registerPlayer(QStringLiteral("Zoe"));
    server->sendToLatest(R"({"type":"registered","playerName":"Zoe","avatar":"avataaars2.svg"})");
    QTRY_COMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));

    QSignalSpy pseudo(&manager, &NetworkManager::playerPseudoChanged);
    QSignalSpy avatar(&manager, &NetworkManager::playerAvatarChanged);
    // Clearing also wipes the identity in memory and announces it, although the link stays open.
    // That identity is what a client would otherwise register with again after a reconnection.
    manager.clearCredentials();
    QCOMPARE(pseudo.size(), 1);
    QCOMPARE(avatar.size(), 1);
    QCOMPARE(manager.playerPseudo(), QString());
    QCOMPARE(manager.playerAvatar(), QString());

    // The server restarts: the client comes back but no longer registers.
    server->shutDown();
    // The old server must be gone before the new one is created, or the port could still be taken.
    server.reset();
    RecordingServer restarted(port);
    QSignalSpy connectedAgain(&manager, &NetworkManager::connectedChanged);
    // The spy counts changes and cannot tell the drop from the return, so the connection count on
    // the new server is awaited as well.
    QTRY_VERIFY(connectedAgain.size() >= 1);
    QTRY_COMPARE(restarted.connectionCount(), 1);
    // The probe plays the part of a marker: messages arrive in order, so an automatic "register"
    // sent on reconnecting would be the first message received and would show up in the comparison
    // below.
    QVERIFY(manager.sendMessage({{"type", "probe"}}));
    QTRY_COMPARE(restarted.received().size(), 1);
    QCOMPARE(restarted.received().first().value("type").toString(), QStringLiteral("probe"));
}

void TestAccounts::refusedReRegistrationSignsInAfresh_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("stored credentials: a fresh sign-in") << true;
    QTest::newRow("nothing stored: back to the sign-in") << false;
}

// A restarted server knows neither the link nor its token: it refuses the
// account's name to the automatic "register". The client signs in again
// from what it stored, or tells the views it has no identity any more.
void TestAccounts::refusedReRegistrationSignsInAfresh()
{
    QFETCH(bool, stored);
    auto server = std::make_unique<RecordingServer>();
    const quint16 port = server->port();
    NetworkManager manager(fastTimings());
    // The store is read before anything else, so its answer cannot arrive in the middle of the
    // scenario and change what the client holds.
    QVERIFY(waitForStoredCredentials(manager));
    if (stored)
        manager.saveCredentials(QStringLiteral("zoe@example.org"), QStringLiteral("pw-Saved-4"));
    manager.connectToServer(server->url());
    QTRY_VERIFY(manager.linkAlive());
    // Both rows sign in with the same password, but using it is not storing it: in the second row
    // the client must not sign in again from what was typed here.
    manager.loginAccount(QStringLiteral("zoe@example.org"), QStringLiteral("pw-Saved-4"));
    server->sendToLatest(R"({"type":"loginAccountSuccess","playerName":"Zoe"})");
    QTRY_COMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));

    // Created after the first sign-in, so the counts cover only what follows the restart.
    QSignalSpy refused(&manager, &NetworkManager::registrationRefused);
    QSignalSpy accepted(&manager, &NetworkManager::registrationAccepted);
    server->shutDown();
    server.reset();
    RecordingServer restarted(port);
    // Having an identity, the client registers by itself as soon as it is back. Waiting for that
    // message makes sure the refusal answers a real request; the frame names it in its "request"
    // field.
    QTRY_COMPARE(restarted.received("register").size(), 1);
    restarted.sendToLatest(R"({"type":"error","request":"register","message":"Ce pseudo appartient à un compte : connectez-vous pour l'utiliser"})");

    if (stored) {
        QTRY_COMPARE(restarted.received("loginAccount").size(), 1);
        const QJsonObject login = restarted.received("loginAccount").first();
        QCOMPARE(login.value("email").toString(), QStringLiteral("zoe@example.org"));
        QCOMPARE(login.value("password").toString(), QStringLiteral("pw-Saved-4"));
        restarted.sendToLatest(R"({"type":"loginAccountSuccess","playerName":"Zoe"})");
        QTRY_COMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));
        // The refusal is handled inside the client when a sign-in can follow, so the views are not
        // told of it.
        QCOMPARE(refused.size(), 0);
    } else {
        // With nothing to sign in from, the server's text is passed on and the pseudo is emptied,
        // so the client no longer claims a name it was refused.
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(refused.first().at(0).toString(),
                 QStringLiteral("Ce pseudo appartient à un compte : connectez-vous pour l'utiliser"));
        QCOMPARE(refused.first().at(1).toBool(), true);
        QCOMPARE(manager.playerPseudo(), QString());
        QCOMPARE(restarted.received("loginAccount").size(), 0);
    }
    // Applies to both rows: a sign-in that replaces the refused registration does not count as an
    // accepted one.
    QCOMPARE(accepted.size(), 0);
}

void TestAccounts::noPasswordCodeOrMessageBodyReachesTheLog()
{
    // These repeat the values used by invokeRequest and by the calls below. If one is changed
    // there and not here, its check still passes but no longer tests anything.
    const QStringList secrets = {"pw-Register-1", "pw-Login-2", "pw-New-3", "048213", "771904",
                                 "pw-Saved-4", "Corps secret du message"};
    // Installed before either manager exists and kept until both are destroyed, so messages logged
    // during construction and destruction are searched too.
    LogCapture log;
    {
        // Offline, each request takes the path that logs a lost message, where a message body
        // could most easily slip into the log. The credentials saved at the end are the ones the
        // second manager signs in with.
        NetworkManager offline;
        for (const char *request : {"registerAccount", "requestVerificationCode",
                                       "verifyCodeAndRegister", "loginAccount", "changePassword",
                                       "verifyCodeAndChangeEmail"})
            invokeRequest(offline, QString::fromLatin1(request));
        offline.sendContactMessage("Zoe", "zoe@example.org", "Sujet", "Corps secret du message");
        offline.saveCredentials("zoe@example.org", "pw-Saved-4");
    }
    {
        NetworkManager online;
        ScriptedPeer peer(online);
        QVERIFY(peer.start());
        // The automatic sign-in needs the stored password, so the read of the store has to finish
        // first.
        QVERIFY(waitForStoredCredentials(online));
        QVERIFY(online.tryAutoLogin());
        for (const char *request : {"registerAccount", "verifyCodeAndRegister", "loginAccount",
                                       "changePassword", "verifyCodeAndChangeEmail"})
            invokeRequest(online, QString::fromLatin1(request));
        online.sendContactMessage("Zoe", "zoe@example.org", "Sujet", "Corps secret du message");
        // One accepted and one refused sign-in, so the handling of both kinds of reply is covered
        // by the log check.
        QVERIFY(peer.play({frame("loginAccountSuccess", {{"playerName", "Zoe"}}),
                           frame("loginAccountFailed", {{"error", "Mot de passe incorrect"}})}));
        online.clearCredentials();
        QVERIFY(peer.flush());
        // One comes from the automatic sign-in and one from invokeRequest. This confirms that both
        // the saved and the typed password really passed through the sending code, without which
        // their absence from the log would mean little.
        QVERIFY(peer.sent("loginAccount").size() == 2);
    }
    QVERIFY(!log.lines().isEmpty());  // the capture did see the lost-message warnings
    // The log is searched for fragments, so a secret embedded in a longer line, such as a dumped
    // JSON message, is found as well.
    for (const QString &secret : secrets)
        QVERIFY2(log.linesContaining(secret).isEmpty(),
                 qPrintable(log.linesContaining(secret).join('\n')));
}

// The sockets and timers need an event loop but no display, so a QCoreApplication is enough. The
// .moc include that follows is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"
