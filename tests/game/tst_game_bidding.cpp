/*
 * Plays the server's side of an auction against a GameModel and checks the plates, signals and
 * hands that result. Input arrives as seat actions, as state updates and as the calls a player's
 * choice makes; QSignalSpy counts the effects, so a spy is created after the messages it must not
 * count. A contract becomes the standing bid at once but reaches its seat's plate only through
 * showPendingBid, whereas a pass goes straight to the plate and a coinche leaves the plates alone
 * until the auction closes. Tests build their own Table, so they share no game state.
 */
#include "GameFixture.h"

#include <QSignalSpy>
#include <QTest>

using fixture::Table;

namespace {
// What "suitSymbol" holds for suit codes 3 to 6, in this order. Codes 7 (tout atout) and 8 (sans
// atout) have no picture here and give the texts "TA" and "SA".
const QString heart = QStringLiteral("qrc:/resources/icons/heart.svg");
const QString clover = QStringLiteral("qrc:/resources/icons/clover.svg");
const QString diamond = QStringLiteral("qrc:/resources/icons/diamond.svg");
const QString spade = QStringLiteral("qrc:/resources/icons/spade.svg");

// Passes, coinches and surcoinches come through the same action as contracts, and the code tells
// them apart: 14 is a pass, 12 a coinche, 13 a surcoinche. In belote mode 0 is a pass too.
void serverBid(GameModel &model, int seat, int bidCode, int suitCode)
{
    model.receivePlayerAction(seat, QStringLiteral("makeBid"),
                              QVariant::fromValue(QJsonObject{{"value", bidCode},
                                                              {"suit", suitCode}}));
}

void serverSays(GameModel &model, const char *action, const QJsonObject &data = {})
{
    model.receivePlayerAction(-1, QString::fromLatin1(action), QVariant::fromValue(data));
}

QVariantMap seatBid(const GameModel &model, int seat)
{
    return model.playerBids().at(seat).toMap();
}

// The three keys of a plate that is empty or restored. Maps are compared whole, so a live bid,
// which also carries "value" and "suit", needs these two inserted first. plate("") is the empty
// plate.
QVariantMap plate(const QString &text, const QString &symbol = {}, bool red = false)
{
    return {{"bidValue", text}, {"suitSymbol", symbol}, {"isRed", red}};
}
} // namespace

class TestGameBidding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test forgets the pattern when a test function ends, so it has to be set again before the
    // next one. Any warning then fails the test, while debug messages pass.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void localChoices_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("bidCode");
        QTest::addColumn<int>("suitCode");
        QTest::newRow("pass") << "passBid" << -1 << 14 << 0;
        QTest::newRow("coinche") << "coincheBid" << -1 << 12 << 0;
        QTest::newRow("surcoinche") << "surcoincheBid" << -1 << 13 << 0;
        QTest::newRow("take") << "prendreBid" << 5 << 20 << 5;
        // Belote's pass goes out as code 0, not as the 14 of passBid; beloteCodeZeroIsAPass checks
        // that the model reads an incoming 0 the same way.
        QTest::newRow("belote pass") << "passBeloteBid" << -1 << 0 << 0;
    }
    void localChoices()
    {
        QFETCH(QString, method);
        QFETCH(int, argument);
        QFETCH(int, bidCode);
        QFETCH(int, suitCode);
        // Not the local turn: only makeBid checks it.
        Table table(2);
        table.model->updateGameState({{"biddingPlayer", 1}});
        QSignalSpy made(table.model.get(), &GameModel::bidMadeLocally);
        const QByteArray name = method.toLatin1();
        if (argument >= 0)
            QVERIFY(QMetaObject::invokeMethod(table.model.get(), name, Q_ARG(int, argument)));
        else
            QVERIFY(QMetaObject::invokeMethod(table.model.get(), name));
        QCOMPARE(made.count(), 1);
        QCOMPARE(made[0][0].toInt(), bidCode);
        QCOMPARE(made[0][1].toInt(), suitCode);
    }

    // A new game starts with seat 0 as a placeholder bidder: until the
    // server names the first bidder, no bid of seat 0 is awaited (a click in
    // that moment was refused by the server as out of turn).
    void firstBidWaitsForTheServersTurn()
    {
        Table table(0, {{3, 7}}, 1);
        GameModel &model = *table.model;
        QCOMPARE(model.biddingPlayer(), 0);
        // The local seat and biddingPlayer are both 0 here, so comparing them is not enough to
        // tell the turn.
        QCOMPARE(model.awaitingLocalBid(), false);
        QSignalSpy changed(&model, &GameModel::awaitingLocalBidChanged);
        // biddingPlayer goes from 0 to 0, so its value does not change; the server naming it is
        // what makes the bid awaited and emits the signal.
        model.updateGameState({{"biddingPlayer", 0}, {"currentPlayer", 0}});
        QCOMPARE(model.awaitingLocalBid(), true);
        QCOMPARE(changed.count(), 1);
    }

    void makeBidOnlyOnTheLocalTurn()
    {
        Table table(2);
        GameModel &model = *table.model;
        model.updateGameState({{"biddingPlayer", 1}});
        QSignalSpy made(&model, &GameModel::bidMadeLocally);
        // Must precede the call. It is also a check: the test fails if makeBid does not print this
        // very text.
        QTest::ignoreMessage(QtDebugMsg, "Ce n'est pas votre tour d'annoncer!");
        model.makeBid(3, 4);
        QCOMPARE(made.count(), 0);

        model.updateGameState({{"biddingPlayer", 2}});
        model.makeBid(3, 4);
        QCOMPARE(made.count(), 1);
        QCOMPARE(made[0], (QList<QVariant>{3, 4}));
    }

    void surcoincheBidClosesWindowLocally()
    {
        Table table(1);
        GameModel &model = *table.model;
        // Seat 3 is the partner of local seat 1, so the offer opens the window here (see
        // surcoincheOfferByTeam).
        serverBid(model, 3, 5, 6);
        serverSays(model, "surcoincheOffer", {{"timeLeft", 8}});
        QVERIFY(model.surcoincheAvailable());
        QSignalSpy available(&model, &GameModel::surcoincheAvailableChanged);
        QSignalSpy timeLeft(&model, &GameModel::surcoincheTimeLeftChanged);
        // No server message follows: the window has to close on this call alone, and the time has
        // to fall from 8 to 0 with it, one signal each.
        model.surcoincheBid();
        QVERIFY(!model.surcoincheAvailable());
        QCOMPARE(model.surcoincheTimeLeft(), 0);
        QCOMPARE(available.count(), 1);
        QCOMPARE(timeLeft.count(), 1);
    }

    void liveSeatBids_data()
    {
        QTest::addColumn<bool>("belote");
        QTest::addColumn<int>("bidCode");
        QTest::addColumn<int>("suitCode");
        QTest::addColumn<QString>("plateText");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("lastBid");
        // Codes 1 to 9 stand for 80 to 160 in tens, 70 + 10 × code: 1 gives 80, 4 gives 110, 9
        // gives 160.
        QTest::newRow("80 hearts") << false << 1 << 3 << "80" << heart << true << "80";
        QTest::newRow("160 clubs") << false << 9 << 4 << "160" << clover << false << "160";
        QTest::newRow("capot diamonds") << false << 10 << 5 << "Capot" << diamond << true
                                        << "Capot";
        QTest::newRow("generale spades") << false << 11 << 6 << "Generale" << spade << false
                                         << "Générale";
        QTest::newRow("tout atout") << false << 4 << 7 << "110" << "TA" << false << "110";
        QTest::newRow("sans atout") << false << 2 << 8 << "90" << "SA" << false << "90";
        // With no text, the symbol is dropped as well, but isRed still follows suit 3.
        QTest::newRow("code 0 in coinche") << false << 0 << 3 << "" << "" << true
                                           << "Aucune annonce";
        QTest::newRow("unknown code") << false << 15 << 4 << "?" << clover << false << "?";
        // A take has no points to show: the plate carries the suit alone and lastBid falls back to
        // "?".
        QTest::newRow("belote take") << true << 20 << 5 << "" << diamond << true << "?";
    }
    void liveSeatBids()
    {
        QFETCH(bool, belote);
        QFETCH(int, bidCode);
        QFETCH(int, suitCode);
        QFETCH(QString, plateText);
        QFETCH(QString, symbol);
        QFETCH(bool, red);
        QFETCH(QString, lastBid);
        Table table(0);
        GameModel &model = *table.model;
        // Set before the bid arrives, since the mode decides how a code is read: 0 is a pass in
        // belote but "Aucune annonce" in coinche.
        model.setBeloteMode(belote);
        QSignalSpy animation(&model, &GameModel::bidAnimationRequested);
        QSignalSpy bids(&model, &GameModel::playerBidsChanged);
        QSignalSpy last(&model, &GameModel::lastBidChanged);

        serverBid(model, 3, bidCode, suitCode);
        // Held back until the table has flown the bid to the seat.
        QCOMPARE(animation.count(), 1);
        QCOMPARE(animation[0][0].toInt(), 3);
        QCOMPARE(bids.count(), 0);
        // The plate is still empty although the last-bid values below are already the new ones:
        // the display waits, the state does not.
        QCOMPARE(seatBid(model, 3), plate(""));
        QCOMPARE(last.count(), 1);
        QCOMPARE(model.lastBid(), lastBid);
        QCOMPARE(model.lastBidderIndex(), 3);
        QCOMPARE(model.lastBidSuitValue(), suitCode);

        model.showPendingBid();
        QCOMPARE(bids.count(), 1);
        QVariantMap expected = plate(plateText, symbol, red);
        expected.insert("value", bidCode);
        expected.insert("suit", suitCode);
        QCOMPARE(seatBid(model, 3), expected);

        model.showPendingBid(); // nothing held back any more
        QCOMPARE(bids.count(), 1);
    }

    void suitTextsOfTheStandingBid_data()
    {
        QTest::addColumn<int>("suitCode");
        QTest::addColumn<QString>("text");
        QTest::newRow("hearts") << 3 << QStringLiteral("♥ Cœur");
        QTest::newRow("clubs") << 4 << QStringLiteral("♣ Trèfle");
        QTest::newRow("diamonds") << 5 << QStringLiteral("♦ Carreau");
        QTest::newRow("spades") << 6 << QStringLiteral("♠ Pique");
        QTest::newRow("tout atout") << 7 << QString();
        QTest::newRow("sans atout") << 8 << QString();
    }
    void suitTextsOfTheStandingBid()
    {
        QFETCH(int, suitCode);
        QFETCH(QString, text);
        Table table(0);
        serverBid(*table.model, 1, 3, suitCode);
        QCOMPARE(table.model->lastBidSuit(), text);
    }

    void passShowsAtOnce()
    {
        Table table(0);
        GameModel &model = *table.model;
        serverBid(model, 2, 4, 3);
        QSignalSpy animation(&model, &GameModel::bidAnimationRequested);
        QSignalSpy bids(&model, &GameModel::playerBidsChanged);
        // Carries suit 3, yet the plate must show no symbol: a pass ignores the suit.
        serverBid(model, 1, 14, 3);
        QCOMPARE(animation.count(), 0);
        QCOMPARE(bids.count(), 1);
        QCOMPARE(seatBid(model, 1).value("bidValue").toString(), QStringLiteral("Passe"));
        QCOMPARE(seatBid(model, 1).value("suitSymbol").toString(), QString());
        // The standing bid is untouched.
        QCOMPARE(model.lastBidderIndex(), 2);
        QCOMPARE(model.lastBidValue(), 4);
    }

    void beloteCodeZeroIsAPass()
    {
        Table table(0);
        GameModel &model = *table.model;
        model.setBeloteMode(true);
        QSignalSpy animation(&model, &GameModel::bidAnimationRequested);
        QSignalSpy last(&model, &GameModel::lastBidChanged);
        serverBid(model, 1, 0, 0);
        QCOMPARE(seatBid(model, 1).value("bidValue").toString(), QStringLiteral("Passe"));
        QCOMPARE(animation.count(), 0);
        QCOMPARE(last.count(), 0);
        QCOMPARE(model.lastBidderIndex(), -1);

        QSignalSpy bids(&model, &GameModel::playerBidsChanged);
        serverBid(model, -1, 0, 0); // no seat: nothing at all
        QCOMPARE(bids.count(), 0);
        QCOMPARE(last.count(), 0);
    }

    void onlyTheLatestHeldBackBidIsShown()
    {
        Table table(0);
        GameModel &model = *table.model;
        QSignalSpy bids(&model, &GameModel::playerBidsChanged);
        serverBid(model, 1, 1, 3);
        serverBid(model, 2, 2, 4);
        // The second bid has replaced the first in a single slot: one call shows seat 2's 90, the
        // next finds nothing, and seat 1's 80 never reaches its plate.
        model.showPendingBid();
        model.showPendingBid();
        QCOMPARE(bids.count(), 1);
        QCOMPARE(seatBid(model, 1), plate(""));
        QCOMPARE(seatBid(model, 2).value("bidValue").toString(), QStringLiteral("90"));
    }

    void coincheAndSurcoinche()
    {
        Table table(0);
        GameModel &model = *table.model;
        serverBid(model, 0, 3, 6);
        // Empties the slot before the spies exist, so the zero counts below speak of the coinche
        // and surcoinche alone.
        model.showPendingBid();
        QSignalSpy bids(&model, &GameModel::playerBidsChanged);
        QSignalSpy animation(&model, &GameModel::bidAnimationRequested);
        QSignalSpy last(&model, &GameModel::lastBidChanged);

        // The coinche is kept beside the contract, not in its place: code 3 stays the last bid and
        // no bid signal is emitted.
        serverBid(model, 1, 12, 0);
        QVERIFY(model.isCoinched());
        QCOMPARE(model.coinchedByPlayerIndex(), 1);
        QVERIFY(model.showCoincheAnimation());
        QCOMPARE(bids.count(), 0);
        QCOMPARE(animation.count(), 0);
        QCOMPARE(last.count(), 0);
        QCOMPARE(model.lastBidValue(), 3);

        serverBid(model, 2, 13, 0);
        QVERIFY(model.isSurcoinched());
        QCOMPARE(model.surcoinchedByPlayerIndex(), 2);
        QVERIFY(model.showSurcoincheAnimation());
        QVERIFY(!model.surcoincheAvailable());
        QCOMPARE(model.lastBidderIndex(), 0);
        QCOMPARE(bids.count(), 0);
    }

    void surcoincheOfferByTeam_data()
    {
        QTest::addColumn<int>("mySeat");
        QTest::addColumn<int>("bidder");
        QTest::addColumn<bool>("opens");
        // Partners sit two seats apart, 1 with 3 and 0 with 2; the window opens for the bidder's
        // partner, not for an opponent.
        QTest::newRow("seat 1, bidder 3") << 1 << 3 << true;
        QTest::newRow("seat 0, bidder 2") << 0 << 2 << true;
        QTest::newRow("seat 1, bidder 2") << 1 << 2 << false;
        // -1 must not count as a seat. Modulo 4 it would fall on seat 3, the local one in this
        // row, and open a window although nobody has bid.
        QTest::newRow("seat 3, no bidder") << 3 << -1 << false;
        QTest::newRow("seat 0, no bidder") << 0 << -1 << false;
    }
    void surcoincheOfferByTeam()
    {
        QFETCH(int, mySeat);
        QFETCH(int, bidder);
        QFETCH(bool, opens);
        Table table(mySeat);
        GameModel &model = *table.model;
        if (bidder >= 0)
            serverBid(model, bidder, 2, 3);
        // The seat after the bidder coinches, hence an opponent: bidder 3 gives seat 0, bidder 2
        // gives seat 3. With -1 it is seat 0, without a contract.
        serverBid(model, (bidder + 1 + 4) % 4, 12, 0);
        QVERIFY(model.showCoincheAnimation());
        QSignalSpy available(&model, &GameModel::surcoincheAvailableChanged);

        serverSays(model, "surcoincheOffer", {{"timeLeft", 10}});
        QVERIFY(!model.showCoincheAnimation());
        QCOMPARE(model.surcoincheAvailable(), opens);
        QCOMPARE(model.surcoincheTimeLeft(), opens ? 10 : 0);
        QCOMPARE(available.count(), opens ? 1 : 0);
    }

    void surcoincheWindowCountsAndCloses()
    {
        Table table(1);
        GameModel &model = *table.model;
        serverBid(model, 3, 2, 3);
        serverSays(model, "surcoincheOffer", {{"timeLeft", 10}});
        serverSays(model, "surcoincheTimeUpdate", {{"timeLeft", 7}});
        QCOMPARE(model.surcoincheTimeLeft(), 7);
        serverSays(model, "surcoincheTimeout");
        QVERIFY(!model.surcoincheAvailable());
        QCOMPARE(model.surcoincheTimeLeft(), 0);
        QVERIFY(!model.showSurcoincheAnimation());

        Table other(0);
        serverBid(*other.model, 3, 2, 3);
        serverBid(*other.model, 0, 12, 0);
        serverSays(*other.model, "surcoincheWaiting", {{"timeLeft", 9}});
        QVERIFY(!other.model->showCoincheAnimation());
        QVERIFY(!other.model->surcoincheAvailable());
        // Time runs while no window is open, so a surcoincheTimeLeft above 0 does not mean that
        // the local player may surcoinche.
        QCOMPARE(other.model->surcoincheTimeLeft(), 9);
        serverSays(*other.model, "surcoincheWaitingUpdate", {{"timeLeft", 4}});
        QCOMPARE(other.model->surcoincheTimeLeft(), 4);
    }

    void endOfAuctionWithCoinche()
    {
        Table table(0, {{6, 14}, {3, 9}, {3, 11}, {4, 7}});
        GameModel &model = *table.model;
        model.setRetournee(3, 9);
        serverBid(model, 0, 3, 3);
        model.showPendingBid();
        serverBid(model, 2, 14, 0); // seat 2 shows "Passe"
        serverBid(model, 1, 12, 0);
        QVERIFY(model.showCoincheAnimation());
        model.updateGameState({{"scoreTeam1", 40}});
        QSignalSpy bids(&model, &GameModel::playerBidsChanged);
        QSignalSpy scores(&model, &GameModel::scoreTeam1Changed);
        QSignalSpy moves(table.localHand(), &QAbstractItemModel::rowsMoved);

        // One message closes the auction in a single step: the contract stays on its plate, seat
        // 1's plate gets "Coinche", seat 2's pass is wiped, and playerBidsChanged is emitted once
        // for the lot.
        model.updateGameState({{"biddingPhase", false}});
        QCOMPARE(seatBid(model, 0).value("bidValue").toString(), QStringLiteral("100"));
        QCOMPARE(seatBid(model, 1), plate(QStringLiteral("Coinche")));
        QCOMPARE(seatBid(model, 2), plate(""));
        QCOMPARE(seatBid(model, 3), plate(""));
        QCOMPARE(bids.count(), 1);
        QCOMPARE(model.retourneeSuit(), -1);
        // The closing state carries no score, so the 40 is reset.
        // endOfAuctionKeepsScoresTheStateCarries has the other case.
        QCOMPARE(model.scoreTeam1(), 0);
        QCOMPARE(scores.count(), 1);
        QVERIFY(!model.showCoincheAnimation());
        QCOMPARE(model.playTimeRemaining(), 15);
        // Hearts are trump now: the hand is re-sorted with the trump order.
        QVERIFY(moves.count() > 0);
        QCOMPARE(fixture::rows(table.localHand()),
                 (QList<CardCode>{{3, 9}, {3, 11}, {4, 7}, {6, 14}}));
        QVERIFY(table.localHand()->data(table.localHand()->index(0), HandModel::IsAtoutRole)
                    .toBool());
        QCOMPARE(fixture::handOf(model, 2)->atoutSuit(), 3);
    }

    void endOfAuctionKeepsScoresTheStateCarries()
    {
        Table table(0);
        GameModel &model = *table.model;
        model.updateGameState({{"scoreTeam1", 20}, {"scoreTeam2", 30}});
        // Just team 2's score is in this state, yet team 1's 20 survives as well: one score
        // present is enough to stop the reset for both.
        model.updateGameState({{"biddingPhase", false}, {"scoreTeam2", 30}});
        QCOMPARE(model.scoreTeam1(), 20);
        QCOMPARE(model.scoreTeam2(), 30);
    }

    void endOfAuctionUnderToutAtoutLeavesTrumpToState()
    {
        Table table(0, {{6, 14}, {3, 9}});
        GameModel &model = *table.model;
        serverBid(model, 1, 3, 7);
        QSignalSpy moves(table.localHand(), &QAbstractItemModel::rowsMoved);
        // Suit 7 makes the auction close without a sort: the spade as stays ahead of the heart 9,
        // where hearts as trump would have put the 9 first.
        model.updateGameState({{"biddingPhase", false}});
        QCOMPARE(moves.count(), 0);
        QCOMPARE(fixture::rows(table.localHand()), (QList<CardCode>{{6, 14}, {3, 9}}));
        QCOMPARE(table.localHand()->atoutSuit(), 7);
    }

    void restoredStandingBid_data()
    {
        QTest::addColumn<int>("bidCode");
        QTest::addColumn<QJsonValue>("suitCode");
        QTest::addColumn<QVariantMap>("expected");
        // A restored bid is worded in points, "500" and "250", where a live one says "Generale"
        // and "Capot".
        QTest::newRow("generale") << 11 << QJsonValue(3) << plate("500", heart, true);
        QTest::newRow("capot") << 10 << QJsonValue(8) << plate("250", "SA");
        QTest::newRow("120 without suit") << 5 << QJsonValue() << plate("120");
        // A restored pass leaves the text empty but keeps symbol and colour, unlike the live pass,
        // which shows "Passe" without a symbol.
        QTest::newRow("pass") << 14 << QJsonValue(5) << plate("", diamond, true);
        // 9 lies past the last suit code, 8: symbol and colour are dropped, the points stay.
        QTest::newRow("suit out of range") << 1 << QJsonValue(9) << plate("80");
    }
    void restoredStandingBid()
    {
        QFETCH(int, bidCode);
        QFETCH(QJsonValue, suitCode);
        QFETCH(QVariantMap, expected);
        Table table(0);
        GameModel &model = *table.model;
        QSignalSpy bids(&model, &GameModel::playerBidsChanged);
        QJsonObject state{{"lastBidderIndex", 2}, {"lastBidAnnonce", bidCode}};
        if (!suitCode.isUndefined())
            state.insert("lastBidSuit", suitCode);
        model.updateGameState(state);
        // No showPendingBid here: a restored bid goes to the plate at once, and it lacks the
        // "value" and "suit" keys of a live one.
        QCOMPARE(seatBid(model, 2), expected);
        QCOMPARE(bids.count(), 1);
        QCOMPARE(model.lastBidValue(), bidCode);
        QCOMPARE(model.lastBidSuitValue(), 7); // lastBidSuit is display only
    }

    void restoredBidWithoutBidderShowsNothing()
    {
        Table table(0);
        QSignalSpy bids(table.model.get(), &GameModel::playerBidsChanged);
        QSignalSpy last(table.model.get(), &GameModel::lastBidChanged);
        // A value without a bidder has no plate to go to, but still counts as a change of the last
        // bid.
        table.model->updateGameState({{"lastBidAnnonce", 4}});
        QCOMPARE(bids.count(), 0);
        QCOMPARE(last.count(), 1);
    }

    void beloteRoundChanges()
    {
        Table table(0);
        GameModel &model = *table.model;
        QSignalSpy round(&model, &GameModel::beloteBidRoundChanged);
        QSignalSpy bidder(&model, &GameModel::biddingPlayerChanged);
        serverSays(model, "beloteBidRoundChanged"); // defaults to the second turn
        QCOMPARE(model.beloteBidRound(), 2);
        // The round is 2 already, so its count stays at 1; the bidder in the same message is still
        // taken over.
        serverSays(model, "beloteBidRoundChanged", {{"beloteBidRound", 2}, {"biddingPlayer", 3}});
        QCOMPARE(round.count(), 1);
        QCOMPARE(bidder.count(), 1);
        QCOMPARE(model.biddingPlayer(), 3);
    }
};

QTEST_GUILESS_MAIN(TestGameBidding)
#include "tst_game_bidding.moc"
