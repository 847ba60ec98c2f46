// Whole training games against three bots, played by a test player that
// answers only with what the server offers; every message it gets is
// checked against the rules (cards, tricks, scores).
#include "AutoPlayer.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "RawClient.h"

#include <QtTest>

// Every test starts its own GameServer and connects one RawClient, which must be registered before
// it asks for a game. Nothing is shared between tests, so the game and lobby counts start from an
// empty server.
class ServerTrainingTest : public QObject {
    Q_OBJECT
private slots:
    void wholeGameIsPlayedToTheEnd_data();
    void wholeGameIsPlayedToTheEnd();
    void gameFoundDescribesTheTable_data();
    void gameFoundDescribesTheTable();
    void dealIsPacedForTheClient();
    void seatedPlayerAskingForAnotherGameGetsItBack_data();
    void seatedPlayerAskingForAnotherGameGetsItBack();
    void forfeitedPlayerStartsAFreshGame();
};

// Two seeds per mode give different deals. The target is the score that the winning side must at
// least reach, 1000 in coinche and 500 in belote.
void ServerTrainingTest::wholeGameIsPlayedToTheEnd_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("target");
    QTest::newRow("coinche") << "coinche" << quint64(7) << 1000;
    QTest::newRow("coinche, other deals") << "coinche" << quint64(1234) << 1000;
    QTest::newRow("belote") << "belote" << quint64(7) << 500;
    QTest::newRow("belote, other deals") << "belote" << quint64(99) << 500;
}

void ServerTrainingTest::wholeGameIsPlayedToTheEnd()
{
    QFETCH(QString, mode);
    QFETCH(quint64, seed);
    QFETCH(int, target);
    ServerConfig config = fastConfig();
    // The row's seed goes to the server and, as 32 bits, to the test player, so a failing row can
    // be run again with the same seeds.
    config.seed = seed;
    GameServer server(config);
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    // The player is attached before registration and the first request, so it is in place when the
    // game begins. The test itself sends no bid or card; the player does that while waitFor() is
    // waiting.
    AutoPlayer player(&client, quint32(seed));
    QVERIFY(client.registerAs("Testeur"));
    client.send({{"type", "joinTraining"}, {"gameMode", mode}});

    // An empty object stands for no message in time, hence the isEmpty() check before any field is
    // read.
    const QJsonObject over = client.waitFor("gameOver", 60000);
    QVERIFY2(!over.isEmpty(), "no gameOver within a minute");
    // Rule violations are collected during the game and reported together here, rather than
    // stopping at the first one.
    QVERIFY2(player.faults.isEmpty(), qPrintable(player.faults.join("\n")));
    QVERIFY(player.manches >= 2);
    // Thirty-two cards among four players make 8 tricks a manche, so 5 manches must have shown
    // exactly 40.
    QCOMPARE(player.tricks, 8 * player.manches);
    QVERIFY(player.myCards > 0);
    QVERIFY(player.myBids > 0);
    const int s1 = over["scoreTeam1"].toInt(), s2 = over["scoreTeam2"].toInt();
    QVERIFY(std::max(s1, s2) >= target);
    // Teams are numbered from 1 in the message: 1040 to 870 expects winner 1, and 870 to 1040
    // expects 2.
    QCOMPARE(over["winner"].toInt(), s1 > s2 ? 1 : 2);
    // The game is released; the player may start another.
    QTRY_COMPARE(server.gameCount(), 0);
    client.send({{"type", "joinTraining"}, {"gameMode", mode}});
    QVERIFY(!client.waitFor("gameFound").isEmpty());
}

void ServerTrainingTest::gameFoundDescribesTheTable_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("coinche") << "coinche";
    QTest::newRow("belote") << "belote";
}

void ServerTrainingTest::gameFoundDescribesTheTable()
{
    QFETCH(QString, mode);
    GameServer server(fastConfig());
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    QVERIFY(client.registerAs("Ida"));
    client.send({{"type", "joinTraining"}, {"gameMode", mode}});
    const QJsonObject found = client.waitFor("gameFound");
    QCOMPARE(found["gameMode"].toString(), mode);
    QCOMPARE(found["reconnection"].toBool(), false);
    // The default of -1 makes a missing position fail the range check; a plain toInt() would read
    // it as seat 0.
    const int me = found["playerPosition"].toInt(-1);
    QVERIFY(me >= 0 && me < 4);
    // Belote starts its auction with five cards in hand and one turned up, while coinche deals all
    // eight first.
    const int cards = mode == "belote" ? 5 : 8;
    QCOMPARE(found["myCards"].toArray().size(), cards);
    const QJsonArray opponents = found["opponents"].toArray();
    QCOMPARE(opponents.size(), 3);
    // The set starts with the player's own seat, so four entries prove that no position is
    // repeated. With me at 2 and opponents at 0, 1 and 3 it holds 4; a second 1 would leave 3.
    QSet<int> seats{me};
    for (const QJsonValue& value : opponents) {
        const QJsonObject o = value.toObject();
        seats.insert(o["position"].toInt());
        QVERIFY(o["isBot"].toBool());
        QVERIFY(!o["isGuest"].toBool());
        QVERIFY(!o["name"].toString().isEmpty());
        QVERIFY(o["avatar"].toString().startsWith("avataaars"));
        QVERIFY(o["banner"].isString());
        QCOMPARE(o["cardCount"].toInt(), cards);
    }
    QCOMPARE(seats.size(), 4);
    if (mode == "belote") {
        const QJsonObject turned = found["retournee"].toObject();
        // A missing field reads as 0, which lies outside both ranges, so this also checks that the
        // turned card is really described.
        QVERIFY(turned["value"].toInt() >= 7 && turned["value"].toInt() <= 14);
        QVERIFY(turned["suit"].toInt() >= 3 && turned["suit"].toInt() <= 6);
        QCOMPARE(found["beloteBidRound"].toInt(), 1);
    } else {
        QVERIFY(!found.contains("retournee"));
    }
    // The first state opens the auction with the first player.
    const QJsonObject state = client.waitFor("gameState");
    // A missing biddingPhase would read as false and fail.
    QCOMPARE(state["biddingPhase"].toBool(), true);
    QCOMPARE(state["biddingPlayer"].toInt(), 0);
    QCOMPARE(state["firstPlayerIndex"].toInt(), 0);
}

// With the client's pacing the auction waits for the greeting and the deal:
// meanwhile no turn is open and a bid is refused.
void ServerTrainingTest::dealIsPacedForTheClient()
{
    ServerConfig config = fastConfig();
    // Replaces the pacing from fastConfig() with the default one; the other fast settings stay.
    config.pacing = Pacing{};
    GameServer server(config);
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    QVERIFY(client.registerAs("Jules"));
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!client.waitFor("gameFound").isEmpty());
    // The bid is sent straight after gameFound, while the deal is still being paced, and must be
    // answered with an error.
    client.send({{"type", "makeBid"}, {"bidValue", 1}, {"suit", 3}});
    QVERIFY(!client.waitFor("error").isEmpty());
    // Gives late messages time to arrive. Without this wait, the two checks for missing messages
    // could pass merely because nothing had been received yet.
    RawClient::settle(300);
    QVERIFY(client.unread("gameState").isEmpty());
    QVERIFY(client.unread("bidMade").isEmpty());
}

// A player still seated in a game who asks for another one (its table was
// closed on its side without a forfeit) is answered with that game, as after
// a reconnection; no second game is opened for it.
void ServerTrainingTest::seatedPlayerAskingForAnotherGameGetsItBack_data()
{
    // Each row is a whole request, one for every way of asking for a game. The training row asks
    // for belote while the player sits in a coinche game, so the mode in the answer tells the two
    // apart.
    QTest::addColumn<QJsonObject>("request");
    QTest::newRow("training") << QJsonObject{{"type", "joinTraining"}, {"gameMode", "belote"}};
    QTest::newRow("queue") << QJsonObject{{"type", "joinMatchmaking"}, {"gameMode", "coinche"}};
    QTest::newRow("lobby created") << QJsonObject{{"type", "createPrivateLobby"}, {"gameMode", "coinche"}};
    // No lobby is created in this test, so the code matches none; the expected answer is still the
    // player's current game.
    QTest::newRow("lobby joined") << QJsonObject{{"type", "joinPrivateLobby"}, {"code", "ABCD"}};
}

void ServerTrainingTest::seatedPlayerAskingForAnotherGameGetsItBack()
{
    QFETCH(QJsonObject, request);
    GameServer server(fastConfig());
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    QVERIFY(client.registerAs("Kim"));
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    const QJsonObject first = client.waitFor("gameFound");
    QVERIFY(!client.waitFor("gameState").isEmpty());

    // Messages from the first game are passed over here, so the gameFound awaited next is the
    // answer to the request and not the original one.
    client.skipAll();
    client.send(request);
    const QJsonObject again = client.waitFor("gameFound");
    QVERIFY2(!again.isEmpty(), "no answer to a new game request from a seated player");
    QCOMPARE(again["reconnection"].toBool(), true);
    QCOMPARE(again["gameMode"].toString(), QString("coinche"));
    QCOMPARE(again["isTraining"].toBool(), true);
    QCOMPARE(again["playerPosition"].toInt(), first["playerPosition"].toInt());
    // The client has played no card, so the hand must be unchanged. The arrays are compared in
    // order, which means the cards must also come back in the same sequence.
    QCOMPARE(again["myCards"].toArray(), first["myCards"].toArray());
    // The table's state follows, so the reopened table can be drawn.
    QVERIFY(!client.waitFor("gameState").isEmpty());
    // The request must leave no trace: still one game, no lobby, and neither a lobby nor a queue
    // message to the client.
    QCOMPARE(server.gameCount(), 1);
    QCOMPARE(server.lobbyCount(), 0);
    QVERIFY(client.unread("lobbyCreated").isEmpty());
    QVERIFY(client.unread("matchmakingStatus").isEmpty());
}

// After a forfeit the player is free: the next request opens a new game.
void ServerTrainingTest::forfeitedPlayerStartsAFreshGame()
{
    GameServer server(fastConfig());
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    QVERIFY(client.registerAs("Lou"));
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!client.waitFor("gameFound").isEmpty());
    client.send({{"type", "forfeit"}});
    // The forfeit is handled through the event loop, so the count is polled rather than read once.
    // The next request must wait for it, or the player might still be seated and get the old game
    // back.
    QTRY_COMPARE(server.gameCount(), 0);
    // A different mode from the first game makes a leftover coinche game show up in the gameMode
    // check.
    client.send({{"type", "joinTraining"}, {"gameMode", "belote"}});
    const QJsonObject fresh = client.waitFor("gameFound");
    QCOMPARE(fresh["reconnection"].toBool(), false);
    QCOMPARE(fresh["gameMode"].toString(), QString("belote"));
    QCOMPARE(server.gameCount(), 1);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ServerTrainingTest)
#include "tst_server_training.moc"
