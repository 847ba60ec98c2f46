// The real client against the real server on loopback: NetworkManager and
// GameModel as the window drives them, with the server's pauses shrunk
// through its settings. Whole training games, a private lobby of four, a
// lobby of two through the queue, a dropped connection resumed in place, a
// time-out and "rehumanize", moves the server refuses, and a training table
// left and started again.
#include "ClientSeat.h"
#include "FastConfig.h"
#include "GameModel.h"
#include "GameServer.h"
#include "HandModel.h"
#include "RawClient.h"
#include "TcpProxy.h"

#include <QtTest>

#include <memory>

namespace {

// Packs a card as value * 10 + suit, so value 7 of suit 3 becomes 73; keys stay distinct as long
// as suits are single digits. The set drops the row order, so two hands compare equal however the
// model sorts them.
QSet<int> handOf(HandModel* hand)
{
    QSet<int> keys;
    for (int row = 0; row < hand->rowCount(); ++row) {
        const QModelIndex index = hand->index(row);
        keys.insert(hand->data(index, HandModel::ValueRole).toInt() * 10 + hand->data(index, HandModel::SuitRole).toInt());
    }
    return keys;
}

// The seat is the absolute place at the table, not one counted from the viewer, and must be 0 to 3
// since it indexes the array directly.
HandModel* handAt(GameModel* model, int seat)
{
    HandModel* hands[] = {model->player0Hand(), model->player1Hand(), model->player2Hand(), model->player3Hand()};
    return hands[seat];
}

} // namespace

// Each test runs against a server that init() starts afresh, with clients made by seat() that live
// until cleanup(). Tests drive a client through its NetworkManager and then check three views of
// the result: the signals it emits, its GameModel, and the raw server messages that waitFor()
// hands out.
class ServerClientTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void trainingGameToTheEnd_data();
    void trainingGameToTheEnd();
    void privateLobbyOfFour();
    void lobbyOfTwoJoinsTheQueue();
    void dropMidTrickResumesHandAndTrick();
    void timeoutBringsBotAndRehumanizeEndsIt();
    void refusedMovesLeaveTheGameAlone();
    void trainingStartedAgainAfterLeavingTheTable_data();
    void trainingStartedAgainAfterLeavingTheTable();

private:
    // Four clients seated by a lobby: lobby places 0-3 are seats 0, 2, 1, 3.
    // `proxyPort`, when set, is where seat 3's client connects instead.
    bool seatFour(quint16 port, std::array<ClientSeat*, 4>& bySeat, quint16 proxyPort = 0);
    // The fixture keeps ownership: the returned pointer is valid until cleanup() deletes it, and a
    // test must not delete it itself.
    ClientSeat* seat(quint32 seed);
    ServerConfig config_;
    std::unique_ptr<GameServer> server_;
    QList<ClientSeat*> seats_;
};

// A QVERIFY that fails here makes Qt Test skip the test function, so the tests can count on a
// listening server.
void ServerClientTest::init()
{
    config_ = fastConfig();
    server_ = std::make_unique<GameServer>(config_);
    QVERIFY(server_->listen());
}

void ServerClientTest::cleanup()
{
    // QtTest runs cleanup() after a failed test too, so an early return from a QVERIFY leaves no
    // client behind. The clients go first, while the server they are connected to still exists.
    qDeleteAll(seats_);
    seats_.clear();
    server_.reset();
}

ClientSeat* ServerClientTest::seat(quint32 seed)
{
    seats_.append(new ClientSeat(seed));
    return seats_.last();
}

void ServerClientTest::trainingGameToTheEnd_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("coinche") << "coinche";
    QTest::newRow("belote") << "belote";
}

void ServerClientTest::trainingGameToTheEnd()
{
    QFETCH(QString, mode);
    ClientSeat* me = seat(11);
    // Set before joining, so that the first turn offered to this client is already answered.
    me->player.answering = true;
    QVERIFY(me->connectAndRegister(server_->port(), "Joueur"));
    me->network.setGameMode(mode);
    // The spy must exist before the request: a signal emitted earlier would not be recorded. The
    // same order is kept for the other spies below.
    QSignalSpy ready(&me->network, &NetworkManager::gameModelReady);
    me->network.joinTraining();
    // No event loop has run since joinTraining(), so the flag has to be set by the call itself and
    // not by the server's reply.
    QVERIFY(me->network.isTraining());
    QVERIFY(ready.wait(5000));
    GameModel* model = me->network.gameModel();
    QVERIFY(model);
    QCOMPARE(model->isBeloteMode(), mode == "belote");
    // Nothing processes events between the end of ready.wait() and this spy, so the end of the
    // game cannot slip by unrecorded.
    QSignalSpy over(model, &GameModel::gameOver);
    QVERIFY(over.wait(60000));
    QVERIFY2(me->player.faults.isEmpty(), qPrintable(me->player.faults.join("\n")));
    QVERIFY2(me->errors.isEmpty(), qPrintable(me->errors.join("\n")));
    const QJsonObject end = me->waitFor("gameOver");
    // The same result is checked along two ways: the arguments of the model's signal, then the
    // model's own totals, both against the message the server sent.
    QCOMPARE(over.first().at(0).toInt(), end["winner"].toInt());
    QCOMPARE(over.first().at(1).toInt(), end["scoreTeam1"].toInt());
    QCOMPARE(over.first().at(2).toInt(), end["scoreTeam2"].toInt());
    QCOMPARE(model->scoreTotalTeam1(), end["scoreTeam1"].toInt());
    QCOMPARE(model->scoreTotalTeam2(), end["scoreTeam2"].toInt());
    // The game has to run past its first manche, so that the passage from one manche to the next
    // is covered as well.
    QVERIFY(me->player.manches >= 2);
}

// Reports failure by its result because QVERIFY returns nothing and so cannot be used in a
// function returning bool. After false, bySeat may be partly filled or still null, so callers must
// stop there.
bool ServerClientTest::seatFour(quint16 port, std::array<ClientSeat*, 4>& bySeat, quint16 proxyPort)
{
    const QStringList names = {"Alix", "Basile", "Chloe", "Dylan"};
    QList<ClientSeat*> places;
    for (int i = 0; i < 4; ++i) {
        places << seat(20 + i);
        if (!places[i]->connectAndRegister(i == 3 && proxyPort ? proxyPort : port, names[i])) return false;
    }
    QSignalSpy created(&places[0]->network, &NetworkManager::lobbyCreated);
    places[0]->network.createPrivateLobby();
    if (!created.wait(3000)) return false;
    const QString code = created.first().at(0).toString();
    // Each join is confirmed before the next one starts. This fixes the lobby order, so that
    // client i holds place i, which the table of seats further down relies on.
    for (int i = 1; i < 4; ++i) {
        QSignalSpy joined(&places[i]->network, &NetworkManager::lobbyJoined);
        places[i]->network.joinPrivateLobby(code);
        if (!joined.wait(3000)) return false;
        places[i]->network.toggleLobbyReady(true);
    }
    // One clock serves both polling loops and is not restarted: readiness may take until 3000 ms,
    // and the game models must be there by 6000 ms from this same start, the wait for the start
    // signal included.
    QElapsedTimer clock;
    clock.start();
    auto allReady = [&] {
        const QVariantList players = places[0]->network.lobbyPlayers();
        if (players.size() != 4) return false;
        // The host never toggles its own readiness here, so it is left out of the check; otherwise
        // the loop would run to its time limit.
        for (const QVariant& p : players)
            if (!p.toMap()["ready"].toBool() && !p.toMap()["isHost"].toBool()) return false;
        return true;
    };
    while (!allReady() && clock.elapsed() < 3000) RawClient::settle(5);
    QSignalSpy starting(&places[0]->network, &NetworkManager::lobbyGameStarting);
    places[0]->network.startLobbyGame();
    if (!starting.wait(3000)) return false;
    // The first two places become partners, facing each other at seats 0 and 2; the last two get
    // seats 1 and 3. Place 3 keeps the number 3, which is why the proxied client is also seat 3.
    const int seatOfPlace[4] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        while (!places[i]->network.gameModel() && clock.elapsed() < 6000) RawClient::settle(5);
        if (!places[i]->network.gameModel() || places[i]->network.myPosition() != seatOfPlace[i]) return false;
        bySeat[seatOfPlace[i]] = places[i];
    }
    return true;
}

void ServerClientTest::privateLobbyOfFour()
{
    std::array<ClientSeat*, 4> table{};
    QVERIFY(seatFour(server_->port(), table));
    for (int s = 0; s < 4; ++s) {
        NetworkManager& network = table[s]->network;
        QCOMPARE(network.gameModel()->myPosition(), s);
        QCOMPARE(network.opponents().size(), 3);
        QVERIFY(!network.isTraining());
        // Every opponent is a guest: no statistics to show.
        for (int other = 0; other < 4; ++other) QVERIFY(!network.canShowPlayerStats(other));
        // The neighbour's name as this model shows it is compared with the one the neighbour's own
        // client holds, so a table shifted by a seat would be noticed. For s = 3 the neighbour is
        // (3 + 1) % 4 = 0.
        QCOMPARE(network.gameModel()->getPlayerName((s + 1) % 4), table[(s + 1) % 4]->network.playerPseudo());
    }
}

void ServerClientTest::lobbyOfTwoJoinsTheQueue()
{
    ClientSeat* host = seat(1);
    ClientSeat* mate = seat(2);
    QVERIFY(host->connectAndRegister(server_->port(), "Hugo"));
    QVERIFY(mate->connectAndRegister(server_->port(), "Iris"));
    host->network.setGameMode("belote");
    QSignalSpy created(&host->network, &NetworkManager::lobbyCreated);
    host->network.createPrivateLobby();
    QVERIFY(created.wait(3000));
    const QString code = created.first().at(0).toString();
    QSignalSpy joined(&mate->network, &NetworkManager::lobbyJoined);
    // The code is given in lower case on purpose: the lobby must be found whatever the case it is
    // typed in.
    mate->network.joinPrivateLobby(code.toLower());
    QVERIFY(joined.wait(3000));
    mate->network.toggleLobbyReady(true);
    QTRY_VERIFY(host->network.lobbyPlayers().size() == 2 && host->network.lobbyPlayers().at(1).toMap()["ready"].toBool());
    QCOMPARE(host->network.lobbyGameMode(), QString("belote"));

    QSignalSpy starting(&mate->network, &NetworkManager::lobbyGameStarting);
    host->network.startLobbyGame();
    QVERIFY(starting.wait(3000));
    // The mate never asked for matchmaking itself: the host's start puts the pair in the queue
    // together, hence a count of 2.
    QTRY_COMPARE(mate->network.playersInQueue(), 2);
    QSignalSpy restoredHost(&host->network, &NetworkManager::lobbyRestored);
    QSignalSpy restoredMate(&mate->network, &NetworkManager::lobbyRestored);
    mate->network.leaveMatchmaking();
    QVERIFY(restoredMate.wait(3000));
    // One of the pair leaving the queue brings both back to the lobby. The host's signal may
    // already have come during the mate's wait, and another wait() would then time out, so the
    // recorded count is polled instead.
    QTRY_COMPARE(restoredHost.size(), 1);
    QCOMPARE(restoredHost.first().at(0).toString(), code);
    // The second argument tells the receiver whether it is the host: true for the host, false for
    // the mate.
    QCOMPARE(restoredHost.first().at(1).toBool(), true);
    QCOMPARE(restoredMate.first().at(1).toBool(), false);

    // Started again, the pair meets two public players and sits as partners.
    mate->network.toggleLobbyReady(true);
    QTRY_VERIFY(host->network.lobbyPlayers().at(1).toMap()["ready"].toBool());
    host->network.startLobbyGame();
    QTRY_COMPARE(host->network.playersInQueue(), 2);
    for (const char* name : {"Jade", "Kilian"}) {
        ClientSeat* other = seat(3);
        QVERIFY(other->connectAndRegister(server_->port(), name));
        other->network.setGameMode("belote");
        other->network.joinMatchmaking();
    }
    QTRY_VERIFY(host->network.gameModel() && mate->network.gameModel());
    // Partners sit two seats apart, and the modulo makes this hold from either side: 1 gives 3,
    // and 3 gives (3 + 2) % 4 = 1.
    QCOMPARE((host->network.myPosition() + 2) % 4, mate->network.myPosition());
    QVERIFY(host->network.gameModel()->isBeloteMode());
}

void ServerClientTest::dropMidTrickResumesHandAndTrick()
{
    // Just seat 3's client connects through the proxy, so dropAll() cuts that link and leaves the
    // other three alone.
    TcpProxy proxy(server_->port());
    std::array<ClientSeat*, 4> table{};
    QVERIFY(seatFour(server_->port(), table, proxy.port()));
    // Seat 0 takes 80 at spades, the others pass; seats 0 and 1 play.
    auto bidAndWait = [&](int s, int code, int suit) {
        table[s]->network.makeBid(code, suit);
        // Waiting for the bid at all four clients keeps the auction in turn order, as the next bid
        // is not sent before this one was accepted.
        for (ClientSeat* c : table) QVERIFY(!c->waitFor("bidMade").isEmpty());
    };
    bidAndWait(0, 1, 6);
    for (int s : {1, 2, 3}) bidAndWait(s, 14, 0);
    auto playFirst = [&](int s) {
        QJsonObject offered = table[s]->waitFor("gameState");
        while (!offered.contains("playableCards")) offered = table[s]->waitFor("gameState");
        // Taking a card from the server's own offer keeps the move legal whatever was dealt.
        // States without playable cards are read past, since they offer this seat no move.
        const QJsonObject card = offered["playableCards"].toArray().at(0).toObject();
        table[s]->network.playCard(0, card["value"].toInt(), card["suit"].toInt());
        for (ClientSeat* c : table) QVERIFY(!c->waitFor("cardPlayed").isEmpty());
    };
    playFirst(0);
    playFirst(1);
    GameModel* model = table[3]->network.gameModel();
    // The client shows its greeting and deal (about 13 s) before the hand is there.
    QTRY_COMPARE_WITH_TIMEOUT(handAt(model, 3)->rowCount(), 8, 30000);
    // The trick appears in the model once the deal has been shown, so the end of the deal is
    // awaited before the two cards are counted.
    QTRY_COMPARE(model->distributionPhase(), 0);
    QTRY_COMPARE(model->currentPli().size(), 2);
    const QSet<int> handBefore = handOf(handAt(model, 3));
    QSet<int> dealt;
    // Built with the same key as handOf(), so the hand shown by the model can be compared with the
    // cards the network layer received. Seat 3 has not played yet, so both hold eight.
    for (const QJsonValue& card : table[3]->network.myCards())
        dealt.insert(card["value"].toInt() * 10 + card["suit"].toInt());
    QCOMPARE(handBefore, dealt);
    const QVariantList pliBefore = model->currentPli();

    // Seat 3's link drops while seat 2 is to play; the client reconnects by itself.
    proxy.dropAll();
    QVERIFY(table[3]->network.connected());  // a drop is not shown to the views
    QCOMPARE(table[0]->waitFor("playerDisconnected")["playerId"].toString(), QString("Dylan"));
    const QJsonObject again = table[3]->waitFor("gameFound", 5000);
    QVERIFY(again["reconnection"].toBool());
    // The pointer itself must be unchanged: whatever is bound to the model stays valid across the
    // reconnection.
    QCOMPARE(table[3]->network.gameModel(), model);  // resumed in place
    QVERIFY(!table[3]->waitFor("gameState").isEmpty());
    QCOMPARE(handOf(handAt(model, 3)), handBefore);
    // Seats 0 and 1 have each played one of their eight cards, seats 2 and 3 none: 7 + 7 + 8 + 8 =
    // 30, and the two cards in the trick make up the 32.
    QCOMPARE(handAt(model, 0)->rowCount(), 7);
    QCOMPARE(handAt(model, 1)->rowCount(), 7);
    QCOMPARE(handAt(model, 2)->rowCount(), 8);
    QCOMPARE(model->currentPli(), pliBefore);
    QCOMPARE(model->lastBidderIndex(), 0);
    QCOMPARE(model->biddingPhase(), false);
    QCOMPARE(model->currentPlayer(), 2);
    // No turn of the player's ran out while away: no bot took the seat and
    // no popup says one did; play goes on with the player.
    playFirst(2);
    // Seat 3 plays the fourth card over its new link, which completes the trick and shows that the
    // resumed client can act, not just watch.
    playFirst(3);
    QVERIFY(!table[0]->waitFor("pliFinished").isEmpty());
    QVERIFY(table[3]->network.pendingBotReplacement().isEmpty());
    QVERIFY2(table[3]->errors.isEmpty(), qPrintable(table[3]->errors.join("\n")));
}

void ServerClientTest::timeoutBringsBotAndRehumanizeEndsIt()
{
    // The server started by init() has the usual delays, so it is replaced by one with short time
    // limits. This comes before a client is created, so no connection is lost. The client is left
    // not answering, and its first turn runs out.
    server_.reset();
    config_.turnTimeoutMs = 400;
    config_.bidTimeoutMs = 400;
    config_.pacing.botThinkMs = 40;
    server_ = std::make_unique<GameServer>(config_);
    QVERIFY(server_->listen());
    ClientSeat* me = seat(5);
    QVERIFY(me->connectAndRegister(server_->port(), "Distrait"));
    QSignalSpy replaced(&me->network, &NetworkManager::botReplacement);
    me->network.joinTraining();
    QVERIFY(replaced.wait(5000));
    QVERIFY(replaced.first().at(0).toString().contains("bot"));
    QCOMPARE(me->network.pendingBotReplacement(), replaced.first().at(0).toString());
    // The seat is the player's again from the reply on: it answers its turns.
    QSignalSpy back(&me->network, &NetworkManager::rehumanizeSuccess);
    // Answering is switched on inside the signal, not after the wait below, so a turn that arrives
    // right behind the reply is not missed.
    connect(&me->network, &NetworkManager::rehumanizeSuccess, me, [me] { me->player.answering = true; });
    me->network.requestRehumanize();
    QVERIFY(back.wait(3000));
    const int before = me->player.myCards + me->player.myBids;
    QTRY_VERIFY_WITH_TIMEOUT(me->player.myCards + me->player.myBids > before, 10000);
    QVERIFY2(me->errors.isEmpty(), qPrintable(me->errors.join("\n")));
}

void ServerClientTest::refusedMovesLeaveTheGameAlone()
{
    std::array<ClientSeat*, 4> table{};
    QVERIFY(seatFour(server_->port(), table));
    table[0]->network.makeBid(1, 3);
    // Reading this bid at all four clients also clears it from their unread messages; the check
    // near the end can then take any further bidMade for a refused move that got through.
    for (ClientSeat* c : table) QVERIFY(!c->waitFor("bidMade").isEmpty());
    GameModel* model = table[1]->network.gameModel();
    QTRY_COMPARE(model->lastBidderIndex(), 0);

    // The taker's partner may not coinche; seat 3 may not bid in seat 1's turn.
    QSignalSpy refusedPartner(&table[2]->network, &NetworkManager::errorOccurred);
    table[2]->network.makeBid(12, 0);
    QVERIFY(refusedPartner.wait(3000));
    QVERIFY(!refusedPartner.first().at(0).toString().isEmpty());
    QSignalSpy refusedTurn(&table[3]->network, &NetworkManager::errorOccurred);
    // Seat 1 makes this very bid at the end and it is accepted, so what is refused here is the
    // turn, not the bid.
    table[3]->network.makeBid(2, 4);
    QVERIFY(refusedTurn.wait(3000));
    // A card during the auction.
    const QJsonObject card = table[1]->network.myCards().at(0).toObject();
    QSignalSpy refusedCard(&table[1]->network, &NetworkManager::errorOccurred);
    table[1]->network.playCard(0, card["value"].toInt(), card["suit"].toInt());
    QVERIFY(refusedCard.wait(3000));
    // Leaves time for a wrongly accepted move to reach the model. The three checks that follow
    // match the three refusals: no coinche, the taker unchanged, no card on the table.
    RawClient::settle(50);
    QVERIFY(!model->isCoinched());
    QCOMPARE(model->lastBidderIndex(), 0);
    QCOMPARE(model->currentPli().size(), 0);
    for (ClientSeat* c : table) QVERIFY(c->waitFor("bidMade", 100).isEmpty());
    // The rightful player still bids.
    table[1]->network.makeBid(2, 4);
    QTRY_COMPARE(model->lastBidderIndex(), 1);
}

// The window's way out of a table is clearGameModel(), with or without a
// forfeit first; starting training again must bring a table back: the same
// game when the player is still seated, a new one after a forfeit.
void ServerClientTest::trainingStartedAgainAfterLeavingTheTable_data()
{
    QTest::addColumn<bool>("forfeit");
    QTest::newRow("left without forfeiting") << false;
    QTest::newRow("forfeited, then left") << true;
}

void ServerClientTest::trainingStartedAgainAfterLeavingTheTable()
{
    QFETCH(bool, forfeit);
    ClientSeat* me = seat(31);
    QVERIFY(me->connectAndRegister(server_->port(), "Revenant"));
    QSignalSpy ready(&me->network, &NetworkManager::gameModelReady);
    QSignalSpy found(&me->network, &NetworkManager::gameFound);
    me->network.joinTraining();
    QVERIFY(ready.wait(5000));
    const int firstPosition = me->network.myPosition();
    if (forfeit) {
        me->network.forfeitGame();
        // The second start must wait until the server has let the game go, or it could still find
        // the player seated in the old one.
        QTRY_COMPARE(server_->gameCount(), 0);
    }
    me->network.clearGameModel();
    QVERIFY(!me->network.gameModel());
    QVERIFY(!me->network.isTraining());

    me->network.joinTraining();
    QVERIFY2(ready.wait(5000), "the second training start got no game");
    // One announcement for each start: a resumed game is announced by gameFound just like a new
    // one.
    QCOMPARE(found.size(), 2);
    // The third argument marks a reconnection: true when the player simply left and is given the
    // same game back, false after a forfeit.
    QCOMPARE(found.last().at(2).toBool(), !forfeit);
    QVERIFY(me->network.gameModel());
    QVERIFY(me->network.isTraining());
    // One game in both cases: the resumed table is not joined by a second, and the forfeited one
    // is gone.
    QCOMPARE(server_->gameCount(), 1);
    if (!forfeit) QCOMPARE(me->network.myPosition(), firstPosition);
    QVERIFY2(me->errors.isEmpty(), qPrintable(me->errors.join("\n")));
}

// Runs on a QCoreApplication, so the models are exercised without a window system.
QTEST_GUILESS_MAIN(ServerClientTest)
#include "tst_server_client.moc"
