// The table's decisions, from the model and the view's own facts: seats to
// screen sides, the one auction box shown, whose statistics may open.
#include "GameFixture.h"
#include "TableState.h"

#include <QSignalSpy>
#include <QTest>

using fixture::Table;

namespace {
// Delivers a message that comes from the table rather than a player, hence the sender -1; bids
// pass the bidder's seat instead. The object is wrapped whole in a QVariant, and leaving it out
// sends an empty one.
void serverSays(GameModel &model, const char *action, const QJsonObject &data = {})
{
    model.receivePlayerAction(-1, QString::fromLatin1(action), QVariant::fromValue(data));
}

// TableState hands its mappings out as QVariantList; a typed list lets QCOMPARE match them against
// the expected rows. An entry that isn't a number would turn into 0 and so look like seat 0.
QList<int> ints(const QVariantList &list)
{
    QList<int> out;
    for (const QVariant &value : list)
        out.append(value.toInt());
    return out;
}
} // namespace

// Feeds a TableState from a real GameModel plus the facts the view sets itself (comet, saucer,
// popup, account type, opponents), then reads its decisions back. The model is created before the
// state in each test, so the state, which holds a plain pointer to it, is destroyed first.
class TestTableState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seatsAndSides_data()
    {
        QTest::addColumn<int>("localSeat");
        QTest::addColumn<bool>("antiClockwise");
        // The seat shown south, west, north and east.
        QTest::addColumn<QList<int>>("seatOfSide");
        // Anticlockwise, each side in the order south, west, north, east shows the seat one lower,
        // wrapping at 0: from seat 1 that gives 1, 0, 3, 2.
        QTest::newRow("seat 0 anticlockwise") << 0 << true << QList<int>{0, 3, 2, 1};
        QTest::newRow("seat 1 anticlockwise") << 1 << true << QList<int>{1, 0, 3, 2};
        QTest::newRow("seat 2 anticlockwise") << 2 << true << QList<int>{2, 1, 0, 3};
        QTest::newRow("seat 3 anticlockwise") << 3 << true << QList<int>{3, 2, 1, 0};
        // Clockwise, the seats count up instead: from seat 2, east is side 3 and shows (2 + 3) % 4
        // = 1.
        QTest::newRow("seat 0 clockwise") << 0 << false << QList<int>{0, 1, 2, 3};
        QTest::newRow("seat 2 clockwise") << 2 << false << QList<int>{2, 3, 0, 1};
        QTest::newRow("seat 3 clockwise") << 3 << false << QList<int>{3, 0, 1, 2};
    }
    void seatsAndSides()
    {
        QFETCH(int, localSeat);
        QFETCH(bool, antiClockwise);
        QFETCH(QList<int>, seatOfSide);
        Table table(localSeat);
        TableState state;
        state.setModel(table.model.get());
        state.setAntiClockwise(antiClockwise);
        QCOMPARE(ints(state.seatOfSide()), seatOfSide);
        // Both ways agree; the local player is south, the partner north.
        const QList<int> sides = ints(state.sideOfSeat());
        // sideOfSeat must be the exact inverse of seatOfSide. From seat 3 clockwise, west shows
        // seat 0, so seat 0 must report side 1.
        for (int side = 0; side < 4; ++side)
            QCOMPARE(sides[seatOfSide[side]], side);
        QCOMPARE(sides[localSeat], 0);
        // The partner sits two seats away, which is the same seat in either direction of play.
        QCOMPARE(sides[(localSeat + 2) % 4], 2);
    }

    void mappingFollowsThePreference()
    {
        Table table(1);
        TableState state;
        state.setModel(table.model.get());
        // Attached after setModel, so the single signal counted belongs to the preference alone.
        QSignalSpy changed(&state, &TableState::mappingChanged);
        state.setAntiClockwise(true);
        QCOMPARE(changed.count(), 1);
        // From seat 1 the anticlockwise mapping swaps 0 with 1 and 2 with 3, so it is its own
        // inverse and equals the seatOfSide row above.
        QCOMPARE(ints(state.sideOfSeat()), (QList<int>{1, 0, 3, 2}));
    }

    // Every combination the auction meets, one box at a time.
    void onePanelAtATime_data()
    {
        // These keys choose the steps to run, partly by prefix: localTurnComet first does all that
        // localTurn does. Renaming one can silently drop its steps, so change the keys and the
        // branches together.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("panel");
        QTest::newRow("the local turn") << "localTurn" << int(TableState::CoincheBidding);
        QTest::newRow("the local turn, a comet in flight") << "localTurnComet" << int(TableState::NoPanel);
        QTest::newRow("the local bid sent") << "localBidSent" << int(TableState::NoPanel);
        // Matches no branch below, so it checks the common starting state as it is.
        QTest::newRow("another player bids") << "otherTurn" << int(TableState::BiddingIndicator);
        QTest::newRow("the deal still shown") << "dealing" << int(TableState::NoPanel);
        QTest::newRow("the saucer over the table") << "saucer" << int(TableState::NoPanel);
        QTest::newRow("the coinche rocket") << "coincheAnimation" << int(TableState::NoPanel);
        QTest::newRow("a surcoinche offered") << "surcoincheOffer" << int(TableState::SurcoincheOffer);
        // The player coinched on their own turn: no bid of theirs is awaited
        // any more, so the panel never comes back under the waiting box or
        // after it.
        QTest::newRow("coinched on the local turn, waiting") << "coincheOnTurn" << int(TableState::SurcoincheWaiting);
        QTest::newRow("coinched on the local turn, window over") << "coincheOnTurnOver" << int(TableState::NoPanel);
        QTest::newRow("the other team decides") << "surcoincheWaiting" << int(TableState::SurcoincheWaiting);
        QTest::newRow("trick play") << "playing" << int(TableState::NoPanel);
        QTest::newRow("belote, the turned-up card") << "belote" << int(TableState::BeloteBidding);
        QTest::newRow("belote, a popup open") << "belotePopup" << int(TableState::NoPanel);
    }
    void onePanelAtATime()
    {
        QFETCH(QString, situation);
        QFETCH(int, panel);
        Table table(0, {{3, 7}}, 1);
        GameModel &model = *table.model;
        TableState state;
        state.setModel(&model);
        model.updateGameState({{"biddingPhase", true}, {"biddingPlayer", 1}});
        // All situations start with a box on show. Without this check, a NoPanel result could come
        // from an auction that never opened.
        QCOMPARE(state.panel(), TableState::BiddingIndicator);

        // Seat 0 is the local seat, so this turns the indicator for another player into the
        // player's own bidding turn.
        if (situation.startsWith("localTurn") || situation == "localBidSent")
            model.updateGameState({{"biddingPlayer", 0}});
        if (situation == "localTurnComet")
            state.setCometInFlight(true);
        // The server hasn't named another bidder yet: the panel must close on the local pass
        // itself, not on the next turn.
        if (situation == "localBidSent")
            model.passBid();
        if (situation == "dealing") {
            serverSays(model, "newManche", {{"biddingPlayer", 1}, {"currentPlayer", 1},
                                            {"myCards", fixture::cards({{3, 7}})}});
            // Confirms that the deal is still running, so the missing box is due to it and not to
            // the new round's other data.
            QVERIFY(model.distributionPhase() > 0);
        }
        if (situation == "saucer")
            state.setSaucerShowing(true);
        // The prefix covers both the offer and the waiting case, so each of them also passes
        // through the coinche animation first.
        if (situation == "coincheAnimation" || situation.startsWith("surcoinche")) {
            model.receivePlayerAction(1, QStringLiteral("makeBid"), QVariant::fromValue(QJsonObject{{"value", 1}, {"suit", 3}}));
            model.showPendingBid();
            // Value 12 is how a coinche arrives: as an ordinary makeBid from the player who
            // coinched, with suit 0.
            model.receivePlayerAction(0, QStringLiteral("makeBid"), QVariant::fromValue(QJsonObject{{"value", 12}, {"suit", 0}}));
            QVERIFY(model.showCoincheAnimation());
        }
        if (situation == "surcoincheOffer") {
            // The coinched side answers: seen from seat 1, whose bid seat 0
            // coinched.
            Table takers(1, {{3, 7}}, 1);
            TableState theirs;
            theirs.setModel(takers.model.get());
            takers.model->updateGameState({{"biddingPhase", true}, {"biddingPlayer", 2}});
            takers.model->receivePlayerAction(1, QStringLiteral("makeBid"), QVariant::fromValue(QJsonObject{{"value", 1}, {"suit", 3}}));
            takers.model->receivePlayerAction(0, QStringLiteral("makeBid"), QVariant::fromValue(QJsonObject{{"value", 12}, {"suit", 0}}));
            serverSays(*takers.model, "surcoincheOffer", {{"timeLeft", 10}});
            QCOMPARE(int(theirs.panel()), panel);
            // The answer was read from the second table. Going on would compare the expected panel
            // with seat 0's state, which got no offer.
            return;
        }
        // Seat 0 coinched, so its side waits for the answer. The box must come up even though the
        // animation was on a moment ago.
        if (situation == "surcoincheWaiting")
            serverSays(model, "surcoincheWaiting", {{"timeLeft", 10}});
        if (situation.startsWith("coincheOnTurn")) {
            model.receivePlayerAction(1, QStringLiteral("makeBid"), QVariant::fromValue(QJsonObject{{"value", 2}, {"suit", 4}}));
            model.showPendingBid();
            model.updateGameState({{"biddingPlayer", 0}});
            // Makes sure the bidding panel really was open before the coinche, since the point of
            // this case is that it doesn't return.
            QCOMPARE(state.panel(), TableState::CoincheBidding);
            // The local call comes first and the server's echo of the same coinche follows, as
            // seat 0's makeBid.
            model.coincheBid();
            model.receivePlayerAction(0, QStringLiteral("makeBid"), QVariant::fromValue(QJsonObject{{"value", 12}, {"suit", 0}}));
            // biddingPlayer is still 0 here, so the turn alone can't decide whether the panel
            // shows; this flag has to be cleared by the coinche.
            QCOMPARE(model.awaitingLocalBid(), false);
            serverSays(model, "surcoincheWaiting", {{"timeLeft", 10}});
            // Once the window closes the waiting box goes, and neither the bidding panel nor the
            // indicator may take its place.
            if (situation == "coincheOnTurnOver")
                serverSays(model, "surcoincheTimeout");
        }
        if (situation == "playing")
            table.startTrickPlay(0);
        if (situation.startsWith("belote")) {
            // Seat 1 still has the turn from the setup, yet the belote box is expected in place of
            // the bidding indicator. An open popup hides it.
            model.setBeloteMode(true);
            model.setRetournee(3, 11);
            if (situation == "belotePopup")
                state.setPopupOpen(true);
        }
        QCOMPARE(int(state.panel()), panel);
    }

    void whoseStatisticsOpen_data()
    {
        QTest::addColumn<QString>("accountType");
        QTest::addColumn<QString>("westName");
        QTest::addColumn<bool>("westIsBot");
        QTest::addColumn<bool>("westIsGuest");
        QTest::addColumn<QList<bool>>("allowed"); // seats 0-3; the local player is seat 0
        QTest::newRow("account, a registered opponent")
            << "account" << "Seat 1" << false << false << QList<bool>{true, true, true, true};
        // The account type affects the local seat alone: a guest can't open their own statistics
        // but can still open those of the other three.
        QTest::newRow("guest: not one's own")
            << "guest" << "Seat 1" << false << false << QList<bool>{false, true, true, true};
        // Only entry 1 changes in the opponent rows, which shows that one closed seat doesn't
        // close the others.
        QTest::newRow("a bot") << "account" << "Seat 1" << true << false << QList<bool>{true, false, true, true};
        QTest::newRow("a guest opponent")
            << "account" << "Seat 1" << false << true << QList<bool>{true, false, true, true};
        // The server's own names, whatever the flags say.
        QTest::newRow("a bot's name") << "account" << "Bot Orion" << false << false
                                      << QList<bool>{true, false, true, true};
        QTest::newRow("an anonymous player") << "account" << "Anonyme" << false << false
                                             << QList<bool>{true, false, true, true};
    }
    void whoseStatisticsOpen()
    {
        QFETCH(QString, accountType);
        QFETCH(QString, westName);
        QFETCH(bool, westIsBot);
        QFETCH(bool, westIsGuest);
        QFETCH(QList<bool>, allowed);
        QJsonArray opponents = fixture::opponents(0);
        // toObject returns a copy, so the edited entry has to be written back into the array
        // below. Index 0 holds seat 1 when the local player is seat 0.
        QJsonObject west = opponents[0].toObject();
        west["name"] = westName;
        west["isBot"] = westIsBot;
        west["isGuest"] = westIsGuest;
        opponents[0] = west;
        ManualScheduler clock;
        // Built by hand rather than through Table because the altered opponents must be in place
        // when the game is initialised.
        GameModel model(nullptr, &clock);
        model.initOnlineGame(0, fixture::cards({{3, 7}}), opponents, QStringLiteral("Moi"), true);
        TableState state;
        state.setModel(&model);
        state.setAccountType(accountType);
        // The state gets the same list as the model, so the names and the bot and guest flags
        // describe the same players on both sides.
        state.setOpponents(opponents.toVariantList());
        QList<bool> seen;
        for (const QVariant &value : state.statsAllowed())
            seen.append(value.toBool());
        QCOMPARE(seen, allowed);
    }

    // Each seat block shows its own player: the model's name and avatar,
    // the banner from the opponents' list (the local player's own from
    // localBanner), whatever seat the local player has.
    void seatBlocks_data()
    {
        QTest::addColumn<int>("localSeat");
        QTest::newRow("local seat 0") << 0;
        QTest::newRow("local seat 2") << 2;
        QTest::newRow("local seat 3") << 3;
    }
    void seatBlocks()
    {
        QFETCH(int, localSeat);
        Table table(localSeat);
        TableState state;
        state.setModel(table.model.get());
        state.setOpponents(fixture::opponents(localSeat).toVariantList());
        // Starts after the model and opponents are set, so the one signal counted is the local
        // banner's.
        QSignalSpy seatsChanged(&state, &TableState::seatsChanged);
        state.setLocalBanner(QStringLiteral("games_won|silver"));
        QCOMPARE(seatsChanged.count(), 1);
        const QVariantList seats = state.seats();
        QCOMPARE(seats.size(), 4);
        for (int seat = 0; seat < 4; ++seat) {
            const QVariantMap block = seats[seat].toMap();
            const bool local = seat == localSeat;
            QCOMPARE(block["name"].toString(), local ? QStringLiteral("Moi") : QStringLiteral("Seat %1").arg(seat));
            // The local player has picture 1 and the others seat + 2, so seat 3 shows number 5. No
            // two seats share a picture, and a block built for the wrong seat would be noticed.
            QCOMPARE(block["avatar"].toString(),
                     QStringLiteral("qrc:/resources/avatar/avataaars%1.svg").arg(local ? 1 : seat + 2));
            QCOMPARE(block["banner"].toString(),
                     local ? QStringLiteral("games_won|silver") : QStringLiteral("ach%1|gold").arg(seat));
            // No bid has been made, so the plates must be empty, not absent or zero.
            QCOMPARE(block["bidText"].toString(), QString());
        }
    }

    // A bid reaches its seat's plate once its comet has landed, and no
    // other seat's; without a model every block is empty.
    void bidPlates()
    {
        Table table(0);
        TableState state;
        // Seat blocks can be read before a model is set: the name is empty, but the avatar falls
        // back to a real picture so that the view has something to load.
        QCOMPARE(state.seatFor(1)["name"].toString(), QString());
        QCOMPARE(state.seatFor(1)["avatar"].toString(), QStringLiteral("qrc:/resources/avatar/avataaars1.svg"));
        state.setModel(table.model.get());
        QSignalSpy seatsChanged(&state, &TableState::seatsChanged);
        table.model->receivePlayerAction(1, QStringLiteral("makeBid"),
                                         QVariant::fromValue(QJsonObject{{"value", 1}, {"suit", 3}}));
        // The bid has been received but not yet shown, so the plate must not give it away early.
        QCOMPARE(state.seatFor(1)["bidText"].toString(), QString());
        table.model->showPendingBid();
        // A lower bound, because one bid may announce its seat change more than once.
        QVERIFY(seatsChanged.count() >= 1);
        // The plate shows the points, not the code sent: value 1 reads as 80.
        QCOMPARE(state.seatFor(1)["bidText"].toString(), QStringLiteral("80"));
        QVERIFY(!state.seatFor(1)["bidSymbol"].toString().isEmpty());
        for (int seat : {0, 2, 3})
            QCOMPARE(state.seatFor(seat)["bidText"].toString(), QString());
        // Seats outside 0 to 3 give empty fields instead of reading past the list or borrowing
        // another seat's data.
        QCOMPARE(state.seatFor(4)["name"].toString(), QString());
        QCOMPARE(state.seatFor(-1)["bidText"].toString(), QString());
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestTableState)
#include "tst_game_tablestate.moc"
