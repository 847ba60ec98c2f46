// In-game rules at the server: moves from the wrong seat, illegal cards and
// bids are refused without effect; coinche à la volée and the surcoinche
// window; the belote auction; emojis; a drop and a reconnection that resume
// the same hand and trick; a time-out that brings a bot and a "rehumanize"
// that sends it away; forfeits.
#include "AutoPlayer.h"
#include "FastConfig.h"
#include "FourHumans.h"
#include "GameServer.h"
#include "RawClient.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Gives a card as one int, so that cards can be compared and put in sets. The move itself still
// needs the card's value and suit, which is why the tests keep the JSON objects too.
int cardKey(const QJsonValue& card) { return AutoPlayer::key(card.toObject()); }

// Collects a hand as a set, which drops its order and merges duplicates. A test can therefore
// compare two hands whatever their order, or check a size to prove that no card came twice.
QSet<int> keys(const QJsonArray& cards)
{
    QSet<int> set;
    for (const QJsonValue& c : cards) set.insert(cardKey(c));
    return set;
}

// Seat 0 takes 80 at hearts and the three others pass: play starts.
bool openPlay(FourHumans& table)
{
    // Bid code 1 is 80 and suit 3 is hearts; code 14 with suit 0 is the coinche pass. The passes
    // must follow in seat order 1, 2, 3, since a bid out of turn is refused. The first failure
    // returns false, so the caller's QVERIFY stops the test there.
    if (!table.bid(0, 1, 3)) return false;
    for (int s : {1, 2, 3})
        if (!table.bid(s, 14, 0)) return false;
    return true;
}

} // namespace



// Qt Test runs init() and cleanup() around every test and every row of a data-driven test, so each
// starts on a fresh server with no game left from the one before. Tests that need other delays
// change config_, delete the server made by init() and build another in its place.
class ServerInGameTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusedBidsChangeNothing_data();
    void refusedBidsChangeNothing();
    void refusedCardsChangeNothing();
    void onlyThePlayerToMoveIsOfferedCards();
    void surcoincheWindow_data();
    void surcoincheWindow();
    void beloteAuctionGoesToSecondRoundAndCompletesHands();
    void dealPauseTakesOnlyLateMoves_data();
    void dealPauseTakesOnlyLateMoves();
    void emojisAreRelayedAndThrottled();
    void dropAndReconnectionResumeHandAndTrick();
    void timeoutBringsABotUntilRehumanize();
    void droppedSeatKeepsItsAllowance_data();
    void droppedSeatKeepsItsAllowance();
    void forfeitHandsSeatToABotForGood();
    void trainingForfeitEndsTheGame();

private:
    // Owned here as a raw pointer. A test that replaces the server must delete the old one first
    // and store the new one here, as cleanup() deletes only what this points to.
    GameServer* server_ = nullptr;
    ServerConfig config_;
};

void ServerInGameTest::init()
{
    // Read again before each test, so a time-out or pause that one test changed does not carry
    // over into the next.
    config_ = fastConfig();
    server_ = new GameServer(config_);
    QVERIFY(server_->listen());
}

void ServerInGameTest::cleanup()
{
    // Runs after a failed test as well. The clients are locals of the test function, so they are
    // gone before the server is.
    delete server_;
    server_ = nullptr;
}

void ServerInGameTest::refusedBidsChangeNothing_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<QJsonObject>("bid");
    QTest::addColumn<bool>("afterOpening");  // seat 0 has bid 80 first
    // Apart from the turn, this is an ordinary opening bid: seat 0 is the one to open.
    QTest::newRow("out of turn") << 2 << QJsonObject{{"bidValue", 2}, {"suit", 4}} << false;
    QTest::newRow("coinche with no bid") << 1 << QJsonObject{{"bidValue", 12}, {"suit", 0}} << false;
    QTest::newRow("unknown code") << 0 << QJsonObject{{"bidValue", 42}, {"suit", 3}} << false;
    QTest::newRow("bad suit") << 0 << QJsonObject{{"bidValue", 1}, {"suit", 9}} << false;
    QTest::newRow("text fields") << 0 << QJsonObject{{"bidValue", "1"}, {"suit", "3"}} << false;
    QTest::newRow("surcoinche uncoinched") << 0 << QJsonObject{{"bidValue", 13}, {"suit", 0}} << true;
    // Seats 0 and 2 are partners, so seat 2 would be coinching its own side's 80.
    QTest::newRow("coinche by taker's partner") << 2 << QJsonObject{{"bidValue", 12}, {"suit", 0}} << true;
    // Code 1 is 80 again, in another suit: it equals the standing bid and does not beat it.
    QTest::newRow("too low") << 1 << QJsonObject{{"bidValue", 1}, {"suit", 4}} << true;
    // The empty object is a marker: the test then sends a real card from the seat's hand in place
    // of a bid.
    QTest::newRow("card during auction") << 0 << QJsonObject{} << false;
}

void ServerInGameTest::refusedBidsChangeNothing()
{
    QFETCH(int, seat);
    QFETCH(QJsonObject, bid);
    QFETCH(bool, afterOpening);
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    if (afterOpening) QVERIFY(table.bid(0, 1, 3));
    QJsonObject request = bid;
    if (bid.isEmpty()) {
        // A card the seat does hold, so that the auction being still open is what refuses it.
        const QJsonObject card = table.found[0]["myCards"].toArray().at(0).toObject();
        request = {{"type", "playCard"}, {"cardIndex", 0}, {"cardValue", card["value"]}, {"cardSuit", card["suit"]}};
    } else {
        request["type"] = "makeBid";
    }
    // Drops what is already waiting at the four clients, such as the bidMade of the opening 80, so
    // the checks below see only what the refused request causes.
    table.toAll([](RawClient* c) { c->skipAll(); });
    table.seat[seat]->send(request);
    QVERIFY(!table.seat[seat]->waitFor("error")["message"].toString().isEmpty());
    // A message that must not come cannot be waited for. The pause leaves a wrong broadcast time
    // to reach the other seats after the sender has its error.
    RawClient::settle(50);
    table.toAll([](RawClient* c) {
        // QVERIFY returns from the lambda only, not from the test. The failure is still recorded,
        // but the lines after toAll() run all the same.
        QVERIFY(c->unread("bidMade").isEmpty());
        QVERIFY(c->unread("cardPlayed").isEmpty());
    });
    // The auction goes on from where it was.
    const int next = afterOpening ? 1 : 0;
    // A pass from the seat that was to bid is accepted only if the turn did not move. With the
    // opening 80 that is seat 1, without it seat 0.
    QVERIFY(table.bid(next, 14, 0));
}

void ServerInGameTest::refusedCardsChangeNothing()
{
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    QVERIFY(openPlay(table));
    const QSet<int> hand0 = keys(table.found[0]["myCards"].toArray());
    const QJsonArray lead = table.lastPlayable(0);
    QCOMPARE(keys(lead), hand0);  // anything may be led

    // Sends one card from seat s and checks that this seat gets an error and that no seat sees a
    // card played. The queues are emptied first because earlier legal cards of the trick would
    // otherwise count. cardIndex stays 0 whatever the card, as it does for accepted cards in the
    // other tests.
    auto expectRefused = [&](int s, const QJsonObject& card) {
        table.toAll([](RawClient* c) { c->skipAll(); });
        table.seat[s]->send({{"type", "playCard"}, {"cardIndex", 0}, {"cardValue", card["value"]}, {"cardSuit", card["suit"]}});
        QVERIFY(!table.seat[s]->waitFor("error")["message"].toString().isEmpty());
        RawClient::settle(30);
        table.toAll([](RawClient* c) { QVERIFY(c->unread("cardPlayed").isEmpty()); });
    };
    // Another seat, a card seat 0 does not hold, a card that does not exist.
    expectRefused(1, table.found[1]["myCards"].toArray().at(0).toObject());
    // The same card as in the check above. There it was refused for the turn; here it is seat 0's
    // turn, but the card lies in seat 1's hand and so cannot be in seat 0's.
    const QJsonObject notHeld = table.found[1]["myCards"].toArray().at(0).toObject();
    expectRefused(0, notHeld);
    expectRefused(0, {{"value", 15}, {"suit", 3}});

    // Through the trick: every seat that holds a card it may not play tries it.
    int illegalTried = 0;
    table.playFirstPlayable(0);
    for (int s : {1, 2, 3}) {
        // Read only once the seat before has played, since what a seat may play depends on the
        // cards already in the trick.
        const QSet<int> allowed = keys(table.lastPlayable(s));
        // This is the first trick and seat s has not played yet, so the dealt hand is still its
        // whole hand. One refused card per seat is enough; the seat then plays a legal one to let
        // the trick go on.
        for (const QJsonValue& card : table.found[s]["myCards"].toArray()) {
            if (allowed.contains(cardKey(card))) continue;
            expectRefused(s, card.toObject());
            ++illegalTried;
            break;
        }
        table.playFirstPlayable(s);
    }
    // If no seat had held an illegal card, the loop would have tested nothing. That counts as a
    // failure, not as a silent pass.
    QVERIFY2(illegalTried > 0, "the deal gave no chance to try an illegal card");
    // The type is checked because toInt() would turn a missing winnerId into 0, which is a real
    // seat.
    for (RawClient* c : table.seat) QCOMPARE(c->waitFor("pliFinished")["winnerId"].isDouble(), true);
}

void ServerInGameTest::onlyThePlayerToMoveIsOfferedCards()
{
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    QVERIFY(openPlay(table));
    for (int s = 0; s < 4; ++s) {
        // Skips the states sent while the auction was still running and stops at the first one of
        // the play.
        const QJsonObject state = table.seat[s]->waitFor([](const QJsonObject& m) {
            return m["type"] == "gameState" && !m["biddingPhase"].toBool();
        });
        QCOMPARE(state["currentPlayer"].toInt(), 0);
        QCOMPARE(state["currentPlayerName"].toString(), QString("Ana"));
        // For the three other seats the member must be absent altogether, not merely an empty
        // list.
        QCOMPARE(state.contains("playableCards"), s == 0);
        // The end of the auction names the contract.
        QCOMPARE(state["atout"].toInt(), 3);
        QCOMPARE(state["biddingWinnerId"].toInt(), 0);
        // 1 is the code of the 80 that openPlay() bids, not the points.
        QCOMPARE(state["biddingWinnerAnnonce"].toInt(), 1);
    }
}

void ServerInGameTest::surcoincheWindow_data()
{
    QTest::addColumn<bool>("surcoinche");
    QTest::newRow("partner surcoinches") << true;
    QTest::newRow("window runs out") << false;
}

void ServerInGameTest::surcoincheWindow()
{
    QFETCH(bool, surcoinche);
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    QVERIFY(table.bid(0, 1, 3));
    // Seat 3 coinches while seat 1 is to bid: à la volée.
    QVERIFY(table.bid(3, 12, 0));
    // Seat 0 took the contract, so seats 0 and 2 are the coinched team and get the offer; seats 1
    // and 3 are only told to wait. Both sides start from the same full count of seconds.
    for (int s : {0, 2}) QCOMPARE(table.seat[s]->waitFor("surcoincheOffer")["timeLeft"].toInt(), config_.surcoincheSeconds);
    for (int s : {1, 3}) QCOMPARE(table.seat[s]->waitFor("surcoincheWaiting")["timeLeft"].toInt(), config_.surcoincheSeconds);
    QVERIFY(table.seat[0]->waitFor("surcoincheTimeUpdate")["timeLeft"].toInt() < config_.surcoincheSeconds);
    QVERIFY(!table.seat[1]->waitFor("surcoincheWaitingUpdate").isEmpty());
    // Only the coinched team may surcoinche, and seat 1 may not bid meanwhile.
    table.seat[1]->send({{"type", "makeBid"}, {"bidValue", 13}, {"suit", 0}});
    QVERIFY(!table.seat[1]->waitFor("error").isEmpty());
    // A raise at hearts that would be in order for seat 1, whose turn it was before the coinche;
    // the open window is what refuses it. Each waitFor() takes one error, so this needs a second
    // one.
    table.seat[1]->send({{"type", "makeBid"}, {"bidValue", 2}, {"suit", 3}});
    QVERIFY(!table.seat[1]->waitFor("error").isEmpty());
    if (surcoinche) {
        // The taker's partner answers here, which shows that the offer is not for the taker alone.
        QVERIFY(table.bid(2, 13, 0));
    } else {
        for (RawClient* c : table.seat) QVERIFY(!c->waitFor("surcoincheTimeout", 3000).isEmpty());
    }
    // Both rows meet here: whether the surcoinche was said or the window ran out, the auction is
    // over and seat 0 leads.
    const QJsonObject state = table.seat[0]->waitFor([](const QJsonObject& m) {
        return m["type"] == "gameState" && !m["biddingPhase"].toBool();
    });
    QCOMPARE(state["currentPlayer"].toInt(), 0);
    QVERIFY(state.contains("playableCards"));
    QVERIFY(table.seat[0]->unread("error").isEmpty());
}

void ServerInGameTest::dealPauseTakesOnlyLateMoves_data()
{
    QTest::addColumn<int>("dealPauseMs");
    QTest::addColumn<bool>("taken");
    // A bid sent as the deal begins was chosen before the new cards were
    // seen: refused. The client may show the turn in the pause's last
    // second (it counts from when the deal reached it): taken.
    QTest::newRow("long deal pause") << 60000 << false;
    // The whole pause is 800 ms, shorter than a second, so a bid sent as soon as the deal arrives
    // already falls in its last second. With 60000 ms the same bid comes about 59 seconds too
    // early.
    QTest::newRow("within its last second") << 800 << true;
}

// Everybody passes, the server deals again, and the seat to bid next sends
// its bid before the deal's pause is over.
void ServerInGameTest::dealPauseTakesOnlyLateMoves()
{
    QFETCH(int, dealPauseMs);
    QFETCH(bool, taken);
    // The server made by init() was built with the usual pause, and the configuration is handed
    // over in the constructor, so a new server is needed.
    delete server_;
    config_.pacing.mancheDealCoincheMs = dealPauseMs;
    server_ = new GameServer(config_);
    QVERIFY(server_->listen());
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    for (int s = 0; s < 4; ++s) QVERIFY(table.bid(s, 14, 0));
    const QJsonObject manche = table.seat[0]->waitFor("newManche");
    QVERIFY(!manche.isEmpty());
    // The default of -1 makes a missing field fail the range check below, where a plain toInt()
    // would give seat 0.
    const int next = manche["biddingPlayer"].toInt(-1);
    QVERIFY(next >= 0 && next < 4);
    RawClient* bidder = table.seat[next];
    // The bidder must have its own copy of the deal before it bids; seat 0's copy says nothing of
    // when the others got theirs.
    bidder->waitFor("newManche");
    bidder->send({{"type", "makeBid"}, {"bidValue", 14}, {"suit", 0}});
    if (taken) {
        // Stops at the first of three kinds of message. An error, or a state that comes before the
        // bid, then fails the comparison of types at once and shows what arrived.
        const QJsonObject made = bidder->waitFor([](const QJsonObject& m) {
            return m["type"] == "bidMade" || m["type"] == "gameState" || m["type"] == "error";
        });
        QCOMPARE(made["type"].toString(), QStringLiteral("bidMade"));
        QCOMPARE(made["playerIndex"].toInt(), next);
    } else {
        // The answer must be in before the errors are counted, as an early count could find none.
        // Exactly one is expected.
        QVERIFY(bidder->sync());
        QCOMPARE(bidder->unread("error").size(), 1);
        QVERIFY(bidder->unread("bidMade").isEmpty());
    }
}

void ServerInGameTest::beloteAuctionGoesToSecondRoundAndCompletesHands()
{
    FourHumans table;
    QVERIFY(table.start(*server_, "belote"));
    const QJsonObject turned = table.found[0]["retournee"].toObject();
    // The turned card changes with the deal, so the suits used below are worked out from it.
    const int turnedSuit = turned["suit"].toInt();
    // Round 1: taking another suit is refused; all pass (the client's code 0).
    table.seat[0]->send({{"type", "makeBid"}, {"bidValue", 20}, {"suit", turnedSuit == 3 ? 4 : 3}});
    QVERIFY(!table.seat[0]->waitFor("error").isEmpty());
    // Seat 0 is still first to speak because its refused bid did not use up its turn. Code 0 is
    // the pass here, where the coinche tests use 14.
    for (int s = 0; s < 4; ++s) QVERIFY(table.bid(s, 0, 0));
    for (RawClient* c : table.seat) {
        const QJsonObject round = c->waitFor("beloteBidRoundChanged");
        QCOMPARE(round["beloteBidRound"].toInt(), 2);
        QCOMPARE(round["biddingPlayer"].toInt(), 0);
    }
    // Round 2: the turned suit is refused; seat 1 takes another suit.
    QVERIFY(table.bid(0, 0, 0));
    table.seat[1]->send({{"type", "makeBid"}, {"bidValue", 20}, {"suit", turnedSuit}});
    QVERIFY(!table.seat[1]->waitFor("error").isEmpty());
    // Any suit but the turned one will do: 6, or 5 when the turned suit is 6. A turned suit of 3
    // gives 6.
    const int trump = turnedSuit == 6 ? 5 : 6;
    QVERIFY(table.bid(1, 20, trump));
    for (int s = 0; s < 4; ++s) {
        const QJsonObject complete = table.seat[s]->waitFor("beloteHandComplete");
        QCOMPARE(complete["isTaker"].toBool(), s == 1);
        QCOMPARE(complete["takerIndex"].toInt(), 1);
        QCOMPARE(complete["atoutSuit"].toInt(), trump);
        const QJsonArray added = complete["newCards"].toArray();
        QCOMPARE(added.size(), 3);
        // The taker's three cards include the turned one, which comes first; the other seats get
        // three new cards.
        if (s == 1) QCOMPARE(cardKey(added.at(0)), AutoPlayer::key(turned));
        QSet<int> hand = keys(table.found[s]["myCards"].toArray());
        hand.unite(keys(added));
        // Five cards dealt and three added make 8 only if none of them is repeated, since the set
        // merges duplicates.
        QCOMPARE(hand.size(), 8);
        const QJsonObject state = table.seat[s]->waitFor([](const QJsonObject& m) {
            return m["type"] == "gameState" && !m["biddingPhase"].toBool();
        });
        QCOMPARE(state["atout"].toInt(), trump);
        // Takes the hand away from the cards offered: anything left would be a card that seat 0
        // does not hold.
        if (s == 0) QVERIFY(keys(state["playableCards"].toArray()).subtract(hand).isEmpty());
    }
}

void ServerInGameTest::emojisAreRelayedAndThrottled()
{
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    table.seat[2]->send({{"type", "sendEmoji"}, {"emojiId", 3}});
    // The sender is among the four, so it gets its own emoji back from the server.
    for (RawClient* c : table.seat) {
        const QJsonObject emoji = c->waitFor("emojiReaction");
        QCOMPARE(emoji["playerIndex"].toInt(), 2);
        QCOMPARE(emoji["emojiId"].toInt(), 3);
    }
    table.seat[2]->send({{"type", "sendEmoji"}, {"emojiId", 1}});  // too soon
    table.seat[1]->send({{"type", "sendEmoji"}, {"emojiId", 7}});  // no such emoji
    QVERIFY(!table.seat[1]->waitFor("error").isEmpty());
    // The sender of the dropped one is told, not left guessing.
    QVERIFY(table.seat[2]->waitFor("error")["message"].toString().contains("émoji"));
    RawClient::settle(50);
    // Neither refused emoji may have been relayed: seat 0 stands for the onlookers, seat 2 for the
    // sender of the one that came too soon.
    QVERIFY(table.seat[0]->unread("emojiReaction").isEmpty());
    QVERIFY(table.seat[2]->unread("emojiReaction").isEmpty());
}

void ServerInGameTest::dropAndReconnectionResumeHandAndTrick()
{
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    QVERIFY(openPlay(table));
    // The two cards played are kept to be compared, in order, with the trick that the server sends
    // on reconnection.
    const QJsonObject led = table.playFirstPlayable(0);
    const QJsonObject followed = table.playFirstPlayable(1);
    const QSet<int> hand3 = keys(table.found[3]["myCards"].toArray());

    table.seat[3]->abort();
    // playerId holds the player's name here, not the seat number.
    for (int s : {0, 1, 2}) QCOMPARE(table.seat[s]->waitFor("playerDisconnected")["playerId"].toString(), QString("Dan"));

    RawClient back;
    // The table must follow the new connection before it opens: the cards later offered to seat 3
    // arrive there, and lastPlayable(3) reads them.
    table.watch(3, &back);
    QVERIFY(back.open(server_->port()));
    back.send({{"type", "register"}, {"playerName", "Dan"}, {"version", 10}, {"wasInGame", true},
               {"resumeToken", table.seat[3]->resumeToken()}});
    QVERIFY(!back.waitFor("registered").isEmpty());
    const QJsonObject found = back.waitFor("gameFound");
    QCOMPARE(found["reconnection"].toBool(), true);
    QCOMPARE(found["playerPosition"].toInt(), 3);
    QCOMPARE(found["isTraining"].toBool(), false);
    QCOMPARE(keys(found["myCards"].toArray()), hand3);
    QMap<int, int> counts;
    for (const QJsonValue& o : found["opponents"].toArray()) counts[o["position"].toInt()] = o["cardCount"].toInt();
    // Seats 0 and 1 have each played one of their 8 cards, so 7 are left; seat 2 has not played
    // yet. Seat 3 is the player itself and is not among the opponents.
    QCOMPARE(counts, (QMap<int, int>{{0, 7}, {1, 7}, {2, 8}}));

    const QJsonObject state = back.waitFor("gameState");
    QCOMPARE(state["biddingPhase"].toBool(), false);
    QCOMPARE(state["currentPlayer"].toInt(), 2);
    QCOMPARE(state["lastBidderIndex"].toInt(), 0);
    QCOMPARE(state["lastBidAnnonce"].toInt(), 1);
    QCOMPARE(state["atout"].toInt(), 3);
    QCOMPARE(state["isCoinched"].toBool(), false);
    const QJsonArray pli = state["reconnectionPli"].toArray();
    QCOMPARE(pli.size(), 2);
    QCOMPARE(pli.at(0)["playerIndex"].toInt(), 0);
    QCOMPARE(cardKey(pli.at(0)), AutoPlayer::key(led));
    QCOMPARE(pli.at(1)["playerIndex"].toInt(), 1);
    QCOMPARE(cardKey(pli.at(1)), AutoPlayer::key(followed));
    // Two cards are down and the turn is seat 2's, so the returning player gets the trick but no
    // choice of cards yet.
    QVERIFY(!state.contains("playableCards"));

    // No turn of the player's ran out meanwhile: the seat is theirs, no bot
    // played and nothing says one did.
    table.playFirstPlayable(2);
    const QJsonObject card = table.lastPlayable(3).at(0).toObject();
    back.send({{"type", "playCard"}, {"cardIndex", 0}, {"cardValue", card["value"]}, {"cardSuit", card["suit"]}});
    const QJsonObject played = table.seat[0]->waitFor([](const QJsonObject& m) {
        return m["type"] == "cardPlayed" && m["playerIndex"] == 3;
    });
    QCOMPARE(played["cardValue"], card["value"]);
    QVERIFY2(back.unread("error").isEmpty(), qPrintable(back.unread("error").value(0)["message"].toString()));
    QVERIFY(back.unread("botReplacement").isEmpty());
}

void ServerInGameTest::droppedSeatKeepsItsAllowance_data()
{
    QTest::addColumn<bool>("backInTime");
    QTest::newRow("back within the allowance") << true;
    QTest::newRow("back after it ran out") << false;
}

// A player whose link drops on their own turn keeps the seat for the rest of
// the turn's allowance: a bot plays only when it runs out, as for a player
// who does not move, and only then is the player told a bot played.
void ServerInGameTest::droppedSeatKeepsItsAllowance()
{
    QFETCH(bool, backInTime);
    delete server_;
    // Leaves time to reconnect within the turn in one row, and is short enough to wait out in the
    // other.
    config_.turnTimeoutMs = 1500;
    server_ = new GameServer(config_);
    QVERIFY(server_->listen());
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    QVERIFY(openPlay(table));
    const int s = table.seat[0]->waitFor([](const QJsonObject& m) {
        return m["type"] == "gameState" && !m["biddingPhase"].toBool() && m.contains("currentPlayer");
    })["currentPlayer"].toInt();
    QVERIFY(!table.lastPlayable(s).isEmpty());
    // Started once the client has seen its turn, so a little later than the server's own count.
    // The check on the bot therefore allows 100 ms: a card after 1400 ms on this clock still
    // passes.
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    // The seat that drops can no longer report anything, so the next one round the table does;
    // after seat 3 comes seat 0.
    const int watcher = (s + 1) % 4;
    const QString name = table.names[s];
    table.seat[s]->abort();
    QCOMPARE(table.seat[watcher]->waitFor("playerDisconnected")["playerId"].toString(), name);

    const auto moveOfSeat = [s](const QJsonObject& m) { return m["type"] == "cardPlayed" && m["playerIndex"] == s; };
    if (!backInTime) {
        // The player comes back only after the bot's card has been seen, so the turn has surely
        // run out by then.
        const QJsonObject botCard = table.seat[watcher]->waitFor(moveOfSeat, 5000);
        QVERIFY(!botCard.isEmpty());
        QVERIFY2(sinceTurn.elapsed() >= config_.turnTimeoutMs - 100,
                 qPrintable(QStringLiteral("the bot played after %1 ms").arg(sinceTurn.elapsed())));
    }
    RawClient back;
    table.watch(s, &back);
    QVERIFY(back.open(server_->port()));
    back.send({{"type", "register"}, {"playerName", name}, {"version", 10}, {"wasInGame", true},
               {"resumeToken", table.seat[s]->resumeToken()}});
    QVERIFY(back.waitFor("gameFound")["reconnection"].toBool());
    if (backInTime) {
        // Guards the row itself: on a slow machine the reconnection could take over 1500 ms, and
        // the checks below would then be about the other case.
        QVERIFY2(sinceTurn.elapsed() < config_.turnTimeoutMs, "the reconnection came back in time");
        // The turn is still the player's: they are offered their cards and play.
        const QJsonArray offered = table.lastPlayable(s);
        QVERIFY(!offered.isEmpty());
        const QJsonObject card = offered.at(0).toObject();
        back.send({{"type", "playCard"}, {"cardIndex", 0}, {"cardValue", card["value"]}, {"cardSuit", card["suit"]}});
        const QJsonObject played = table.seat[watcher]->waitFor(moveOfSeat, 3000);
        QCOMPARE(played["cardValue"], card["value"]);
        // Makes sure that what the server had to say about the move has arrived before the test
        // checks that nothing was said.
        QVERIFY(back.sync());
        QVERIFY(back.unread("botReplacement").isEmpty());
        QVERIFY2(back.unread("error").isEmpty(), qPrintable(back.unread("error").value(0)["message"].toString()));
    } else {
        QVERIFY(back.waitFor("botReplacement")["message"].toString().contains("absence"));
    }
}

void ServerInGameTest::timeoutBringsABotUntilRehumanize()
{
    delete server_;
    // Both limits are shortened because the player's first turn may come in the auction or, if the
    // others act first, later.
    config_.turnTimeoutMs = 400;
    config_.bidTimeoutMs = 400;
    config_.pacing.botThinkMs = 40;  // the bots must not finish the game at once
    server_ = new GameServer(config_);
    QVERIFY(server_->listen());
    RawClient client;
    QVERIFY(client.open(server_->port()));
    AutoPlayer player(&client, 5);
    // Set before joining, so that the player is silent from its first turn and the time-out is
    // what brings the bot.
    player.answering = false;
    QVERIFY(client.registerAs("Lent"));
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!client.waitFor("gameFound").isEmpty());
    QVERIFY(client.waitFor("botReplacement", 5000)["message"].toString().contains("bot"));
    // The bot moves for the seat: a bid or a card from the player's seat.
    QVERIFY(!client.waitFor([&](const QJsonObject& m) {
        return (m["type"] == "bidMade" || m["type"] == "cardPlayed") && m["playerIndex"].toInt() == player.seat;
    }, 5000).isEmpty());
    // While the bot plays, the seat is not offered cards and cannot move.
    client.send({{"type", "makeBid"}, {"bidValue", 14}, {"suit", 0}});
    // The text is checked because an error for bidding out of turn would prove nothing about the
    // bot.
    QVERIFY(client.waitFor("error")["message"].toString().contains("bot"));
    // Forgets what was noted while the bot held the seat, the refused bid above included, so the
    // last check covers only the play after the return.
    player.faults.clear();
    client.send({{"type", "rehumanize"}});
    QVERIFY(!client.waitFor("rehumanizeSuccess").isEmpty());
    // Only after the server has confirmed: a move sent while the bot still has the seat is
    // refused.
    player.answering = true;
    const int before = player.myCards + player.myBids;
    // Bids and cards are added together because the hand may be in either phase when the player
    // returns. The macro keeps the event loop running, so the player can answer meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(player.myCards + player.myBids > before, 10000);
    QVERIFY2(player.faults.isEmpty(), qPrintable(player.faults.join("\n")));
}

void ServerInGameTest::forfeitHandsSeatToABotForGood()
{
    FourHumans table;
    QVERIFY(table.start(*server_, "coinche"));
    table.seat[1]->send({{"type", "forfeit"}});
    for (int s : {0, 2, 3}) {
        const QJsonObject left = table.seat[s]->waitFor("playerForfeited");
        QCOMPARE(left["playerIndex"].toInt(), 1);
        QCOMPARE(left["playerName"].toString(), QString("Cleo"));
    }
    // After a time-out this request gives the seat back; after a forfeit it must be refused.
    table.seat[1]->send({{"type", "rehumanize"}});
    QVERIFY(!table.seat[1]->waitFor("error").isEmpty());
    // The forfeiting player hears nothing more; seat 1's turn is a bot's.
    table.seat[0]->send({{"type", "makeBid"}, {"bidValue", 14}, {"suit", 0}});
    QCOMPARE(table.seat[0]->waitFor("bidMade")["playerIndex"].toInt(), 0);
    // Nobody sent a bid for seat 1, so this second bidMade can only be the bot's. The two waits
    // also check the order, seat 0 and then seat 1.
    QCOMPARE(table.seat[0]->waitFor("bidMade")["playerIndex"].toInt(), 1);
    QVERIFY(table.seat[1]->unread("bidMade").isEmpty());
    // The seat cannot be taken back, not even with the player's own token.
    table.seat[1]->socket.close();
    RawClient again;
    QVERIFY(again.open(server_->port()));
    again.send({{"type", "register"}, {"playerName", "Cleo"}, {"version", 10}, {"wasInGame", true},
                {"resumeToken", table.seat[1]->resumeToken()}});
    QVERIFY(!again.waitFor("registered").isEmpty());
    // The other three are still playing, yet for the player who forfeited the game counts as gone.
    // The registration itself is accepted.
    QVERIFY(!again.waitFor("gameNoLongerExists").isEmpty());
    QVERIFY(again.unread("gameFound").isEmpty());
}

void ServerInGameTest::trainingForfeitEndsTheGame()
{
    RawClient client;
    QVERIFY(client.open(server_->port()));
    QVERIFY(client.registerAs("Solo"));
    client.send({{"type", "joinTraining"}, {"gameMode", "belote"}});
    QVERIFY(!client.waitFor("gameFound").isEmpty());
    QCOMPARE(server_->gameCount(), 1);
    client.send({{"type", "forfeit"}});
    // The forfeit travels over the socket, so the count is polled until the server has dealt with
    // it.
    QTRY_COMPARE(server_->gameCount(), 0);
    // The same connection joins again without registering anew, which shows that the ended game no
    // longer holds the player.
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!client.waitFor("gameFound").isEmpty());
}

// Runs the tests with an event loop, which the sockets and timers need, but with no display. The
// .moc include must follow because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(ServerInGameTest)
#include "tst_server_ingame.moc"
