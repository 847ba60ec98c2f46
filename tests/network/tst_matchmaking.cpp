// Matchmaking family against a scripted server: the game mode, the queue,
// training and private lobbies.

#include "ClientTestSettings.h"
#include "Frames.h"
#include "LogCapture.h"
#include "ScriptedPeer.h"

#include <QSettings>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Turns a data row's request name into the matching NetworkManager call, so one test body can
// cover every request. The fixed arguments here must agree with the expected messages in
// requestsCarryTheirFields_data(). An unknown name records a failure, but QFAIL returns from this
// helper only, so the caller still runs on.
void invokeRequest(NetworkManager &manager, const QString &request)
{
    // Names are compared whole, so "reorderLobbyPlayers" and "reorderLobbyPlayers empty" are
    // separate requests and the order of the branches does not matter.
    if (request == QLatin1String("joinMatchmaking"))
        manager.joinMatchmaking();
    else if (request == QLatin1String("leaveMatchmaking"))
        manager.leaveMatchmaking();
    else if (request == QLatin1String("joinTraining"))
        manager.joinTraining();
    else if (request == QLatin1String("createPrivateLobby"))
        manager.createPrivateLobby();
    else if (request == QLatin1String("joinPrivateLobby"))
        manager.joinPrivateLobby(QStringLiteral("K7QZ"));
    else if (request == QLatin1String("toggleLobbyReady"))
        manager.toggleLobbyReady(true);
    else if (request == QLatin1String("startLobbyGame"))
        manager.startLobbyGame();
    else if (request == QLatin1String("leaveLobby"))
        manager.leaveLobby();
    else if (request == QLatin1String("reorderLobbyPlayers"))
        manager.reorderLobbyPlayers({QStringLiteral("Zoe"), QStringLiteral("Max"), 7});
    else if (request == QLatin1String("reorderLobbyPlayers empty"))
        manager.reorderLobbyPlayers({});
    else if (request == QLatin1String("sendSetLobbyGameMode"))
        manager.sendSetLobbyGameMode(QStringLiteral("coinche"));
    else
        QFAIL(qPrintable(QStringLiteral("unknown request ") + request));
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in _data is not a test itself: it fills the table for the slot of the same name,
// which then runs once per row. Each test builds its own manager, so no lobby or queue state
// passes from one to the next.
class TestMatchmaking : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void writingGameModeWarnsAndSignalsOnlyChanges_data();
    void writingGameModeWarnsAndSignalsOnlyChanges();
    void requestsCarryTheirFields_data();
    void requestsCarryTheirFields();
    void lobbyModeRequestChangesNothingUntilTheServerSaysSo();
    void trainingFlagIsSetEvenWhenNotConnected();

    void statusZeroesARunningCountdownFirst();
    void countdownFollowsTheServer();
    void lobbyUpdateReadsMembersWithDefaults_data();
    void lobbyUpdateReadsMembersWithDefaults();
    void lobbyMembershipReplies();
};

void TestMatchmaking::initTestCase()
{
    // Runs once, ahead of the first init(). The order matters because init() clears whichever
    // store a default QSettings opens.
    useClientTestSettings();
}

void TestMatchmaking::init()
{
    // Runs before each test and again before each data row, so a value stored by one case cannot
    // shape the manager built by the next.
    QSettings().clear();
}

void TestMatchmaking::writingGameModeWarnsAndSignalsOnlyChanges_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("changes");
    // A fresh manager already holds "coinche", so writing it again is the no-change case.
    QTest::newRow("same value") << "coinche" << false;
    QTest::newRow("belote") << "belote" << true;
    // No list of known modes is applied: "tarot" is stored and signalled like any other value.
    QTest::newRow("unknown mode kept as given") << "tarot" << true;
}

void TestMatchmaking::writingGameModeWarnsAndSignalsOnlyChanges()
{
    QFETCH(QString, mode);
    QFETCH(bool, changes);
    NetworkManager manager;
    QSignalSpy changed(&manager, &NetworkManager::gameModeChanged);
    // Has to exist before the write below, as both log lines are expected from that write.
    LogCapture log;
    // Writes through the property system, as a view would. setProperty() returns true only for a
    // declared property, so this also fails if gameMode stops being one.
    QVERIFY(manager.setProperty("gameMode", mode));
    QCOMPARE(manager.gameMode(), mode);
    QCOMPARE(changed.size(), changes ? 1 : 0);
    // The first log line appears for every write, the second only for a real change. "coinche"
    // gives one line, no second line and no signal; "belote" gives one of each.
    QCOMPARE(log.linesContaining(QStringLiteral("Changement de mode de jeu: ") + mode).size(), 1);
    QCOMPARE(log.linesContaining(QStringLiteral("Mode de jeu mis à jour: ") + mode).size(),
             changes ? 1 : 0);
}

void TestMatchmaking::requestsCarryTheirFields_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QJsonObject>("expected");
    // "belote" comes from the setGameMode() call in the test. It differs from the initial
    // "coinche", so a request that ignored the current mode would show up.
    QTest::newRow("joinMatchmaking") << "joinMatchmaking"
                                     << QJsonObject{{"type", "joinMatchmaking"}, {"gameMode", "belote"}};
    QTest::newRow("leaveMatchmaking") << "leaveMatchmaking" << QJsonObject{{"type", "leaveMatchmaking"}};
    QTest::newRow("joinTraining") << "joinTraining"
                                  << QJsonObject{{"type", "joinTraining"}, {"gameMode", "belote"}};
    QTest::newRow("createPrivateLobby") << "createPrivateLobby"
                                        << QJsonObject{{"type", "createPrivateLobby"}, {"gameMode", "belote"}};
    QTest::newRow("joinPrivateLobby") << "joinPrivateLobby" << QJsonObject{
        {"type", "joinPrivateLobby"}, {"code", "K7QZ"}, {"gameMode", "belote"}};
    // The type sent differs from the method name here: toggleLobbyReady(true) goes out as
    // "lobbyReady".
    QTest::newRow("toggleLobbyReady") << "toggleLobbyReady"
                                      << QJsonObject{{"type", "lobbyReady"}, {"ready", true}};
    QTest::newRow("startLobbyGame") << "startLobbyGame"
                                    << QJsonObject{{"type", "startLobbyGame"}, {"gameMode", "belote"}};
    QTest::newRow("leaveLobby") << "leaveLobby" << QJsonObject{{"type", "leaveLobby"}};
    // invokeRequest() passes the integer 7 as the last entry, and it must leave as the string "7":
    // the order is sent as strings whatever the list held.
    QTest::newRow("reorderLobbyPlayers") << "reorderLobbyPlayers" << QJsonObject{
        {"type", "reorderLobbyPlayers"}, {"order", QJsonArray{"Zoe", "Max", "7"}}};
    // An empty order is still sent, with an empty array rather than a missing member.
    QTest::newRow("reorderLobbyPlayers empty") << "reorderLobbyPlayers empty" << QJsonObject{
        {"type", "reorderLobbyPlayers"}, {"order", QJsonArray{}}};
    // The manager's own mode is "belote" while the argument is "coinche", so the field can only
    // match if it is taken from the argument.
    QTest::newRow("sendSetLobbyGameMode sends its own mode") << "sendSetLobbyGameMode" << QJsonObject{
        {"type", "setLobbyGameMode"}, {"gameMode", "coinche"}};
}

void TestMatchmaking::requestsCarryTheirFields()
{
    QFETCH(QString, request);
    QFETCH(QJsonObject, expected);
    NetworkManager manager;
    manager.setGameMode(QStringLiteral("belote"));
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    invokeRequest(manager, request);
    QVERIFY(peer.flush());
    // A local list that the loop may edit: take() removes the members that are checked separately,
    // leaving the rest for an exact comparison.
    QList<QJsonObject> sent = peer.sent();
    // Game requests also carry a fresh share of the deals' randomness, and
    // a training request the chosen bot strength; the rest is as above.
    for (QJsonObject &message : sent) {
        if (message.contains("shuffleContribution")) {
            // The value changes from run to run, so only its form is checked: 64 lowercase hex
            // digits, which is 32 bytes.
            QVERIFY(QRegularExpression("^[0-9a-f]{64}$").match(message.take("shuffleContribution").toString()).hasMatch());
        }
        // A training request without botLevel fails here, since a missing member reads as an empty
        // string and not "expert".
        if (message["type"] == "joinTraining")
            QCOMPARE(message.take("botLevel").toString(), QStringLiteral("expert"));
    }
    // Comparing whole lists means exactly one message was sent, with no member missing and none
    // added.
    QCOMPARE(sent, QList<QJsonObject>{expected});
}

void TestMatchmaking::lobbyModeRequestChangesNothingUntilTheServerSaysSo()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QSignalSpy mode(&manager, &NetworkManager::gameModeChanged);
    QSignalSpy lobbyMode(&manager, &NetworkManager::lobbyGameModeChanged);
    manager.sendSetLobbyGameMode(QStringLiteral("belote"));
    // Waits until the request has reached the peer, so the unchanged values below are read after
    // sending and not before it.
    QVERIFY(peer.waitForSent(QStringLiteral("setLobbyGameMode")));
    QCOMPARE(manager.gameMode(), QStringLiteral("coinche"));
    QCOMPARE(manager.lobbyGameMode(), QStringLiteral("coinche"));
    QCOMPARE(lobbyMode.size(), 0);

    // Only this frame moves the lobby's mode from "coinche" to "belote", with one signal.
    QVERIFY(peer.play(frame("lobbyUpdate", {{"players", QJsonArray{}}, {"gameMode", "belote"}})));
    QCOMPARE(manager.lobbyGameMode(), QStringLiteral("belote"));
    QCOMPARE(lobbyMode.size(), 1);
    QCOMPARE(mode.size(), 0);  // the player's own mode is the views' business
}

void TestMatchmaking::trainingFlagIsSetEvenWhenNotConnected()
{
    NetworkManager manager;
    QSignalSpy training(&manager, &NetworkManager::isTrainingChanged);
    // No peer is attached, so the flag cannot come from a server reply: joinTraining() sets it by
    // itself.
    manager.joinTraining();
    QVERIFY(manager.isTraining());
    QCOMPARE(training.size(), 1);
    manager.joinTraining();  // already true: signalled again
    QCOMPARE(training.size(), 2);
    manager.joinMatchmaking();  // joining the queue does not clear it
    QVERIFY(manager.isTraining());
}

void TestMatchmaking::statusZeroesARunningCountdownFirst()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // A countdown must be running first, otherwise the status would have nothing to zero.
    QVERIFY(peer.play(frame("matchmakingCountdown", {{"seconds", 5}})));
    QCOMPARE(manager.matchmakingCountdown(), 5);

    // One list shared by three slots records the order across different signals, which separate
    // spies could not show.
    QStringList order;
    // Declared after the list, so it is destroyed first and cuts the connections before the
    // captured list goes away.
    QObject context;
    // Each slot reads the getter while the signal is being delivered, so the entries also prove
    // that the value is stored before its signal goes out.
    connect(&manager, &NetworkManager::matchmakingCountdownChanged, &context,
            [&] { order << QStringLiteral("countdown:%1").arg(manager.matchmakingCountdown()); });
    connect(&manager, &NetworkManager::matchmakingStatusChanged, &context,
            [&] { order << QStringLiteral("status:") + manager.matchmakingStatus(); });
    connect(&manager, &NetworkManager::playersInQueueChanged, &context,
            [&] { order << QStringLiteral("queue:%1").arg(manager.playersInQueue()); });

    const QJsonObject status = frame("matchmakingStatus", {{"status", "En attente"},
                                                           {"playersInQueue", 3}});
    QVERIFY(peer.play({status, status}));
    // The countdown is zeroed once, before the status; identical statuses signal twice.
    QCOMPARE(order, QStringList({"countdown:0", "status:En attente", "queue:3", "status:En attente",
                                 "queue:3"}));

    // Mistyped members replace the old values with defaults instead of keeping them: the number 9
    // reads as an empty status, and the string "4" reads as 0, not 4.
    QVERIFY(peer.play(frame("matchmakingStatus", {{"status", 9}, {"playersInQueue", "4"}})));
    QCOMPARE(manager.matchmakingStatus(), QString());
    QCOMPARE(manager.playersInQueue(), 0);
}

void TestMatchmaking::countdownFollowsTheServer()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QSignalSpy countdown(&manager, &NetworkManager::matchmakingCountdownChanged);
    // The repeated 3 signals again, so three frames give three signals with no filtering of equal
    // values.
    QVERIFY(peer.play({frame("matchmakingCountdown", {{"seconds", 3}}),
                       frame("matchmakingCountdown", {{"seconds", 3}}),
                       frame("matchmakingCountdown", {{"seconds", 2.5}})}));
    QCOMPARE(countdown.size(), 3);
    QCOMPARE(manager.matchmakingCountdown(), 0);  // a fraction reads as the default
}

void TestMatchmaking::lobbyUpdateReadsMembersWithDefaults_data()
{
    QTest::addColumn<QJsonObject>("update");
    QTest::addColumn<QVariantList>("expectedPlayers");
    QTest::addColumn<QString>("expectedMode");
    // The four keys a view receives for each player. The "elo" member in the row below is absent
    // here because it must not be passed on.
    const QVariantMap host{{"name", "Zoe"}, {"avatar", "avataaars2.svg"}, {"ready", true},
                           {"isHost", true}};
    QTest::newRow("full entry, extra member ignored")
        << frame("lobbyUpdate", {{"players", QJsonArray{QJsonObject{
                                     {"name", "Zoe"}, {"avatar", "avataaars2.svg"}, {"ready", true},
                                     {"isHost", true}, {"elo", 1200}}}},
                                 {"gameMode", "belote"}})
        << QVariantList{host} << "belote";
    QTest::newRow("missing ready and isHost")
        << frame("lobbyUpdate", {{"players", QJsonArray{QJsonObject{{"name", "Max"}}}},
                                 {"gameMode", "coinche"}})
        << QVariantList{QVariantMap{{"name", "Max"}, {"avatar", ""}, {"ready", false},
                                    {"isHost", false}}}
        << "coinche";
    // Each array entry yields one player, even the bare 5, so two entries in give two out. "yes"
    // is not a JSON boolean and reads as false. The absent gameMode falls back to "coinche".
    QTest::newRow("mistyped members and a non-object entry")
        << frame("lobbyUpdate", {{"players", QJsonArray{QJsonObject{{"name", 3}, {"ready", "yes"}}, 5}}})
        << QVariantList{QVariantMap{{"name", ""}, {"avatar", ""}, {"ready", false}, {"isHost", false}},
                        QVariantMap{{"name", ""}, {"avatar", ""}, {"ready", false}, {"isHost", false}}}
        << "coinche";
    QTest::newRow("no players, no mode") << frame("lobbyUpdate") << QVariantList{} << "coinche";
}

void TestMatchmaking::lobbyUpdateReadsMembersWithDefaults()
{
    QFETCH(QJsonObject, update);
    QFETCH(QVariantList, expectedPlayers);
    QFETCH(QString, expectedMode);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // Start from a belote lobby with one member so that every default shows.
    QVERIFY(peer.play(frame("lobbyUpdate", {{"players", QJsonArray{QJsonObject{{"name", "Old"}}}},
                                            {"gameMode", "belote"}})));
    // The spies start after the setup update, so only the signals of the row's own update are
    // counted.
    QSignalSpy players(&manager, &NetworkManager::lobbyPlayersChanged);
    QSignalSpy mode(&manager, &NetworkManager::lobbyGameModeChanged);
    QVERIFY(peer.play(update));
    // The player list is signalled once per update, including the row that carries no players.
    QCOMPARE(players.size(), 1);
    QCOMPARE(manager.lobbyPlayers(), expectedPlayers);
    QCOMPARE(manager.lobbyGameMode(), expectedMode);
    // The lobby is already in "belote", so a row expecting "belote" gives no mode signal, and a
    // row ending in "coinche" gives exactly one.
    QCOMPARE(mode.size(), expectedMode == QLatin1String("belote") ? 0 : 1);
}

void TestMatchmaking::lobbyMembershipReplies()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // Puts a member in the list so that its emptying by lobbyCreated can be seen.
    QVERIFY(peer.play(frame("lobbyUpdate", {{"players", QJsonArray{QJsonObject{{"name", "Old"}}}}})));

    QSignalSpy players(&manager, &NetworkManager::lobbyPlayersChanged);
    QSignalSpy created(&manager, &NetworkManager::lobbyCreated);
    QSignalSpy joined(&manager, &NetworkManager::lobbyJoined);
    QSignalSpy error(&manager, &NetworkManager::lobbyError);
    QSignalSpy starting(&manager, &NetworkManager::lobbyGameStarting);
    QSignalSpy restored(&manager, &NetworkManager::lobbyRestored);
    // Must be set before the frame is played. It also acts as a check, since Qt Test fails the
    // test if this exact message never arrives.
    QTest::ignoreMessage(QtDebugMsg, "NetworkManager - Lobby restauré: AB12 isHost: true");
    // Played on its own so that the emptied list can be checked before lobbyJoined and the other
    // replies follow.
    QVERIFY(peer.play({frame("lobbyCreated", {{"code", "AB12"}})}));
    QCOMPARE(manager.lobbyPlayers(), QVariantList());
    QVERIFY(peer.play({frame("lobbyJoined", {{"code", "CD34"}}),
                       frame("lobbyError", {{"message", "Lobby complet"}}),
                       frame("lobbyGameStart"),
                       frame("lobbyRestored", {{"code", "AB12"}, {"isHost", true}}),
                       frame("lobbyRestored", {{"code", "EF56"}})}));
    // Counted over all six frames played since the spies were made, so the replies together signal
    // the list just twice.
    QCOMPARE(players.size(), 2);
    QCOMPARE(created.first(), QVariantList{"AB12"});
    QCOMPARE(joined.first(), QVariantList{"CD34"});
    QCOMPARE(error.first(), QVariantList{"Lobby complet"});
    QCOMPARE(starting.size(), 1);
    QCOMPARE(restored.size(), 2);
    QCOMPARE(restored.at(0), QVariantList({"AB12", true}));
    // This frame had no isHost member, which reads as false.
    QCOMPARE(restored.at(1), QVariantList({"EF56", false}));
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestMatchmaking)
#include "tst_matchmaking.moc"
