// What the client does with the real state of its link: requests that wait
// for an answer are refused while it is down and failed when it goes down
// before their answer; a refused registration leaves no identity behind; the
// queue's figures go with the link that joined it.

#include "ClientTestSettings.h"
#include "FastTimings.h"
#include "Frames.h"
#include "ScriptedPeer.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Compared character for character with the signal's argument, both for a request refused up front
// and for one failed by a drop, so the client's wording and this text must change together.
const QString lostText = QStringLiteral("Connexion au serveur perdue. Veuillez réessayer.");

// One request that waits for an answer. The same table drives two tests, so a new entry is checked
// both with the link already down and with the link lost after sending.
struct AwaitedCase
{
    const char *name;
    const char *sentType;
    // The leading 2 is the code Qt's SIGNAL() macro puts before a signature. QSignalSpy needs it
    // to look the signal up by string, which lets each row choose its own signal at run time.
    const char *failure;
    std::function<void(NetworkManager &)> call;
    // Played only by the "answered" rows; it has to be the reply that settles this very request,
    // or the later drop would still fail it.
    QJsonObject answer;
};

const QList<AwaitedCase> &awaitedCases()
{
    // Built on the first call and never changed afterwards, so the references the tests take into
    // it stay valid for the whole run.
    static const QList<AwaitedCase> cases = {
        {"contact", "sendContactMessage", "2contactMessageFailed(QString)",
         [](NetworkManager &m) { m.sendContactMessage("Zoe", "zoe@example.org", "Sujet", "Bonjour"); },
         frame("contactMessageSuccess")},
        {"friend request", "sendFriendRequest", "2friendRequestFailed(QString)",
         [](NetworkManager &m) { m.sendFriendRequest("Marc"); }, frame("friendRequestSent")},
        {"new lobby", "createPrivateLobby", "2lobbyError(QString)",
         [](NetworkManager &m) { m.createPrivateLobby(); }, frame("lobbyCreated", {{"code", "AB7Q"}})},
        {"lobby code", "joinPrivateLobby", "2lobbyError(QString)",
         [](NetworkManager &m) { m.joinPrivateLobby("AB7Q"); }, frame("lobbyJoined", {{"code", "AB7Q"}})},
        {"pseudonym change", "changePseudo", "2changePseudoFailed(QString)",
         [](NetworkManager &m) { m.changePseudo("Zoe", "Zora"); },
         frame("changePseudoSuccess", {{"newPseudo", "Zora"}})},
        {"anonymity", "setAnonymous", "2setAnonymousFailed(QString)",
         [](NetworkManager &m) { m.setAnonymous(true); },
         frame("setAnonymousSuccess", {{"anonymous", true}})},
        {"e-mail code", "requestEmailChangeCode", "2emailChangeCodeFailed(QString)",
         [](NetworkManager &m) { m.requestEmailChangeCode("Zoe", "new@example.org"); },
         frame("requestEmailChangeCodeSuccess", {{"newEmail", "new@example.org"}})},
    };
    return cases;
}

void addAwaitedRows()
{
    // Rows carry an index instead of the case itself, as a test column needs a type known to Qt's
    // meta-type system. The column name must match the one given to QFETCH.
    QTest::addColumn<int>("index");
    for (int i = 0; i < awaitedCases().size(); ++i)
        QTest::newRow(awaitedCases().at(i).name) << i;
}
} // namespace

class TestLinkState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void awaitedRequestsAreRefusedWhileTheLinkIsDown_data();
    void awaitedRequestsAreRefusedWhileTheLinkIsDown();
    void joiningTheQueueIsRefusedWhileTheLinkIsDown();
    void answerLostWithTheLinkFailsTheRequest_data();
    void answerLostWithTheLinkFailsTheRequest();
    void registrationIsAcceptedOrRefused_data();
    void registrationIsAcceptedOrRefused();
    void dropForgetsTheQueue();
};

void TestLinkState::initTestCase()
{
    useClientTestSettings();
}

void TestLinkState::init()
{
    // QtTest runs init() before each data row too, so nothing a client saved in one row reaches
    // the next.
    QSettings().clear();
}

void TestLinkState::awaitedRequestsAreRefusedWhileTheLinkIsDown_data()
{
    addAwaitedRows();
}

void TestLinkState::awaitedRequestsAreRefusedWhileTheLinkIsDown()
{
    QFETCH(int, index);
    const AwaitedCase &c = awaitedCases().at(index);
    RecordingServer server;
    NetworkManager manager(fastTimings(60'000));  // no reopening meanwhile
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.linkAlive());
    server.shutDown();
    // The loss reaches the client through the event loop, hence the polling instead of a plain
    // check.
    QTRY_VERIFY(!manager.linkAlive());
    // connected() stays true here while linkAlive() is already false, so a request guarded by
    // connected() alone would not be refused.
    QVERIFY(manager.connected());  // the client is still reopening

    // The event loop does not run between the call and the count, so the one failure must have
    // been emitted inside the call itself.
    QSignalSpy failed(&manager, c.failure);
    c.call(manager);
    QCOMPARE(failed.size(), 1);  // at once, not after a time-out
    QCOMPARE(failed.first().first().toString(), lostText);
}

void TestLinkState::joiningTheQueueIsRefusedWhileTheLinkIsDown()
{
    RecordingServer server;
    NetworkManager manager(fastTimings(60'000));
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.linkAlive());
    // Set up before the first join so that it covers both: the count stays 0 with the link up and
    // becomes 1 after the second call.
    QSignalSpy refused(&manager, &NetworkManager::lobbyError);
    manager.joinMatchmaking();
    QTRY_COMPARE(server.received("joinMatchmaking").size(), 1);
    QCOMPARE(refused.size(), 0);

    server.shutDown();
    QTRY_VERIFY(!manager.linkAlive());
    manager.joinMatchmaking();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().first().toString(), lostText);
}

void TestLinkState::answerLostWithTheLinkFailsTheRequest_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("answered");
    // Two rows for each case: index 0 gives "contact, no answer" and "contact, answered".
    for (int i = 0; i < awaitedCases().size(); ++i) {
        const char *name = awaitedCases().at(i).name;
        QTest::addRow("%s, no answer", name) << i << false;
        QTest::addRow("%s, answered", name) << i << true;
    }
}

// The contact form stayed on "Envoi en cours..." for ever: a request sent
// just before the link went down gets its failure when it does, once; one
// already answered is left alone.
void TestLinkState::answerLostWithTheLinkFailsTheRequest()
{
    QFETCH(int, index);
    QFETCH(bool, answered);
    const AwaitedCase &c = awaitedCases().at(index);
    NetworkManager manager(fastTimings(60'000));
    ScriptedPeer server(manager);
    QVERIFY(server.start());
    QSignalSpy failed(&manager, c.failure);
    c.call(manager);
    QVERIFY(server.flush());
    // Proves the request left while the link was up; otherwise the failure counted below could be
    // an up-front refusal.
    QCOMPARE(server.sent(QString::fromLatin1(c.sentType)).size(), 1);
    if (answered)
        QVERIFY(server.play(c.answer));

    server.shutDown();
    QTRY_VERIFY(!manager.linkAlive());
    // The exact count also catches a request failed twice, or one failed although its answer had
    // come.
    QCOMPARE(failed.size(), answered ? 0 : 1);
    if (!answered)
        QCOMPARE(failed.first().first().toString(), lostText);
}

void TestLinkState::registrationIsAcceptedOrRefused_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("refused");
    QTest::newRow("accepted") << frame("registered", {{"playerName", "Zoe"}}) << false;
    QTest::newRow("name of an account")
        << frame("error", {{"request", "register"},
                           {"message", "Ce pseudo appartient à un compte : connectez-vous pour l'utiliser"}})
        << true;
    QTest::newRow("invalid name")
        << frame("error", {{"request", "register"}, {"message", "Pseudo invalide"}}) << true;
    // An error that names no request is not a refusal of the name.
    QTest::newRow("other error") << frame("error", {{"message", "Partie pleine"}}) << false;
}

void TestLinkState::registrationIsAcceptedOrRefused()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, refused);
    NetworkManager manager(fastTimings());
    ScriptedPeer server(manager);
    QVERIFY(server.start());
    // A first name was taken; the player asks for another one.
    manager.registerPlayer(QStringLiteral("Zoe"));
    // Gives the client an identity first, so that the refused rows can show it is emptied and not
    // put back to "Zoe".
    QVERIFY(server.play(frame("registered", {{"playerName", "Zoe"}})));
    QCOMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));

    // The spies start after the first registration, whose acceptance would otherwise be counted.
    QSignalSpy accepted(&manager, &NetworkManager::registrationAccepted);
    QSignalSpy refusals(&manager, &NetworkManager::registrationRefused);
    QSignalSpy errors(&manager, &NetworkManager::errorOccurred);
    manager.registerPlayer(QStringLiteral("Zoé🙂"));
    QVERIFY(server.play(reply));

    // An error and a refusal are counted apart. For "other error", errors is 1 while refusals and
    // accepted are both 0.
    const bool isError = reply.value("type").toString() == QLatin1String("error");
    QCOMPARE(errors.size(), isError ? 1 : 0);
    QCOMPARE(refusals.size(), refused ? 1 : 0);
    QCOMPARE(accepted.size(), isError ? 0 : 1);
    if (refused) {
        QCOMPARE(refusals.first().at(0).toString(), reply.value("message").toString());
        QCOMPARE(refusals.first().at(1).toBool(), false);  // a guest
        // No identity left: a reopened link registers nothing.
        QCOMPARE(manager.playerPseudo(), QString());
    } else {
        // Holds for two rows: "accepted", where the name in the reply wins over the one asked for,
        // and "other error", where the earlier name stays.
        QCOMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));
    }
}

void TestLinkState::dropForgetsTheQueue()
{
    NetworkManager manager(fastTimings(60'000));
    ScriptedPeer server(manager);
    QVERIFY(server.start());
    QVERIFY(server.play({frame("matchmakingStatus", {{"status", "searching"}, {"playersInQueue", 2}}),
                         frame("matchmakingCountdown", {{"seconds", 1}})}));
    QCOMPARE(manager.playersInQueue(), 2);
    QCOMPARE(manager.matchmakingCountdown(), 1);

    // Created once the figure is 2, so the single change it counts is the reset to 0 caused by the
    // drop.
    QSignalSpy players(&manager, &NetworkManager::playersInQueueChanged);
    server.shutDown();
    QTRY_VERIFY(!manager.linkAlive());
    QCOMPARE(players.size(), 1);
    QCOMPARE(manager.playersInQueue(), 0);
    QCOMPARE(manager.matchmakingCountdown(), 0);
    QCOMPARE(manager.matchmakingStatus(), QString());
}

// No GUI is needed, but the sockets and the QTRY macros do need the event loop of the core
// application this creates.
QTEST_GUILESS_MAIN(TestLinkState)
#include "tst_linkstate.moc"
