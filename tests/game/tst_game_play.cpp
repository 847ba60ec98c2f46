/*
 * Drives GameModel through the play of tricks, with server messages on one side and the local
 * player's calls on the other. playCard announces the choice and stops the countdown; the card
 * leaves the hand when the server's own play message arrives. A finished trick stays on the table
 * for a timed clean-up, during which local plays are refused, and then becomes the previous trick.
 * Because the fixture's clock is moved by hand, the tests stop 1 ms before a delay ends and then
 * step over it. A Table starts in the auction, so tests that need trick play call startTrickPlay
 * first.
 */
#include "GameFixture.h"

#include <QSignalSpy>
#include <QTest>

using fixture::Table;

namespace {
// Wraps the data as a QJsonObject inside a QVariant, one of the two forms receivePlayerAction
// reads. Messages about the whole table use seat -1.
void serverSays(GameModel &model, int seat, const char *action, const QJsonObject &data = {})
{
    model.receivePlayerAction(seat, QString::fromLatin1(action), QVariant::fromValue(data));
}

// Sends the end of a trick, which sets the scores at once but only starts the clean-up. The trick
// is still on the table until the clock has moved on by 1650 ms.
void finishPli(GameModel &model, int winner, int score1 = 0, int score2 = 0)
{
    serverSays(model, winner, "pliFinished",
               {{"winnerId", winner}, {"scoreMancheTeam1", score1}, {"scoreMancheTeam2", score2}});
}

// Builds an expected entry of the previous trick. Maps are compared whole, so the keys must match
// exactly: here isWinner, where the current trick has isAtout.
QVariantMap lastPliEntry(int seat, int suitCode, int value, bool winner)
{
    return {{"playerId", seat}, {"value", value}, {"suit", suitCode}, {"isWinner", winner}};
}
} // namespace

class TestGamePlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Makes the levels in refusedPlays count: a refusal logged as a warning fails a test that did
    // not announce it, while a debug message passes.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    // Each row sets up one reason for refusal with its message and level. The hand has eight
    // cards, so the valid indexes are 0 to 7 and 8 is the first one past the end.
    void refusedPlays_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("cardIndex");
        QTest::addColumn<QString>("warning");
        // A play at the wrong moment is routine (debug); one the model cannot
        // place points at a fault (warning).
        QTest::addColumn<int>("level");
        QTest::newRow("during the auction") << "bidding" << 2
                                            << "Impossible de jouer une carte pendant la phase d'annonces"
                                            << int(QtDebugMsg);
        QTest::newRow("trick being cleared") << "cleanup" << 0
                                             << "Le pli precedent est en cours de nettoyage, impossible de jouer"
                                             << int(QtDebugMsg);
        QTest::newRow("not the local turn") << "otherTurn" << 0
                                            << "Ce n'est pas votre tour! Joueur actuel: 1" << int(QtDebugMsg);
        QTest::newRow("no local record") << "noRecord" << 0 << "Erreur: joueur local non trouvé"
                                         << int(QtWarningMsg);
        QTest::newRow("index past the hand") << "play" << 8 << "Index de carte invalide: 8" << int(QtWarningMsg);
        QTest::newRow("negative index") << "play" << -1 << "Index de carte invalide: -1" << int(QtWarningMsg);
    }
    // Checks that a refused play emits no cardPlayedLocally and logs exactly the expected text at
    // the expected level.
    void refusedPlays()
    {
        QFETCH(QString, situation);
        QFETCH(int, cardIndex);
        QFETCH(QString, warning);
        QFETCH(int, level);
        const QList<CardCode> eight{{3, 7}, {3, 8}, {3, 9}, {3, 10}, {4, 7}, {4, 8}, {4, 9}, {4, 10}};
        Table table(0, eight, 8);
        GameModel &model = *table.model;
        if (situation == "bidding") {
            // Local turn, yet the auction is still open; the countdown is
            // already running from an earlier trick.
            table.startTrickPlay(0);
            // startTrickPlay closed the auction and started the countdown; this opens the auction
            // again without stopping it.
            model.updateGameState({{"biddingPhase", true}});
        } else if (situation == "cleanup") {
            table.startTrickPlay(0);
            finishPli(model, 2);
        } else if (situation == "otherTurn") {
            table.startTrickPlay(1);
        } else if (situation == "noRecord") {
            // Never initialised: no seat, and "currentPlayer" -1 matches it.
            table.model = std::make_unique<GameModel>(nullptr, &table.clock);
        } else {
            table.startTrickPlay(0);
        }
        // Fetched again because the noRecord branch has replaced table.model. The reference
        // `model` taken above then refers to a destroyed object and must not be used from here on.
        GameModel &current = *table.model;
        QSignalSpy played(&current, &GameModel::cardPlayedLocally);
        QSignalSpy ticks(&current, &GameModel::playTimeRemainingChanged);
        QTest::ignoreMessage(QtMsgType(level), warning.toUtf8().constData());
        current.playCard(cardIndex);
        QCOMPARE(played.count(), 0);
        // Checked for these situations because the countdown is known to run in them: a finished
        // trick has stopped it, and a model that was never initialised has not started one.
        if (situation == "bidding" || situation == "play") {
            // A refusal leaves the countdown running.
            table.clock.advance(1000);
            QCOMPARE(ticks.count(), 1);
        }
    }

    void acceptedPlayAnnouncesAndKeepsTheCard()
    {
        Table table(0, {{3, 7}, {6, 14}}, 2);
        GameModel &model = *table.model;
        table.startTrickPlay(0);
        QSignalSpy played(&model, &GameModel::cardPlayedLocally);
        QSignalSpy ticks(&model, &GameModel::playTimeRemainingChanged);
        model.playCard(1);
        QCOMPARE(played.count(), 1);
        // The arguments are index, value, suit, whereas a CardCode is {suit, value}: card {6, 14}
        // at row 1 arrives as 1, 14, 6.
        QCOMPARE(played[0], (QList<QVariant>{1, 14, 6}));
        // The card stays in the hand until the server confirms the play.
        QCOMPARE(table.localHand()->rowCount(), 2);
        table.clock.advance(5000);
        QCOMPARE(ticks.count(), 0); // countdown stopped
    }

    void serverPlayMovesCardIntoTheTrick()
    {
        Table table(0, {{3, 7}, {6, 14}, {3, 9}}, 3);
        GameModel &model = *table.model;
        table.startTrickPlay(0);
        model.updateGameState({{"currentPlayer", 0},
                               {"playableCards", fixture::cards({{3, 7}, {3, 9}})}});
        // The allowed cards are matched against the hand and turned into row numbers: {3, 7} is
        // row 0 and {3, 9} is row 2.
        QCOMPARE(table.localHand()->playableRows(), (QList<int>{0, 2}));
        QSignalSpy pli(&model, &GameModel::currentPliChanged);
        QSignalSpy seat1Count(fixture::handOf(model, 1), &HandModel::countChanged);

        table.serverPlays(0, 3, 9);
        QCOMPARE(fixture::rows(table.localHand()), (QList<CardCode>{{3, 7}, {6, 14}}));
        // The allowed rows are dropped with the play. Kept, they would point at the wrong cards,
        // since the rows after a removed card move up.
        QVERIFY(table.localHand()->playableRows().isEmpty());
        // An opponent's play takes one card off that hand, whatever card is named, so the count
        // goes from 3 to 2 with a single countChanged.
        table.serverPlays(1, 4, 10);
        QCOMPARE(fixture::handOf(model, 1)->rowCount(), 2);
        QCOMPARE(seat1Count.count(), 1);
        QCOMPARE(pli.count(), 2);
        // The trump is announced after both cards were played, yet the card of suit 3 reads as
        // trump: isAtout follows the present trump and not the one known when the card was played.
        model.updateGameState({{"atout", 3}});
        const QVariantList trick = model.currentPli();
        QCOMPARE(trick.size(), 2);
        QCOMPARE(trick[0].toMap(), (QVariantMap{{"playerId", 0}, {"value", 9}, {"suit", 3},
                                                {"isAtout", true}}));
        QCOMPARE(trick[1].toMap().value("isAtout").toBool(), false);
    }

    // What the server says was played goes into the trick even when the model's own hands
    // disagree. A hand that cannot supply the card is left untouched, without so much as a reset.
    void playsThatMatchNoCardStillJoinTheTrick()
    {
        Table table(0, {{3, 7}}, 0);
        GameModel &model = *table.model;
        QSignalSpy pli(&model, &GameModel::currentPliChanged);
        QSignalSpy seat2Reset(fixture::handOf(model, 2), &QAbstractItemModel::modelReset);
        QSignalSpy localReset(table.localHand(), &QAbstractItemModel::modelReset);
        table.serverPlays(2, 6, 13); // seat 2's hand is empty
        table.serverPlays(0, 5, 8);  // the local hand has no such card
        table.serverPlays(9, 5, 9);  // no record at all
        QCOMPARE(pli.count(), 3);
        QCOMPARE(model.currentPli().size(), 3);
        QCOMPARE(seat2Reset.count(), 0);
        QCOMPARE(localReset.count(), 0);
        QCOMPARE(table.localHand()->rowCount(), 1);
    }

    // Follows one trick along the clock: scores at 0 ms, the winner shown at 700 ms, the table
    // cleared 950 ms later, at 1650 ms.
    void lifeOfATrick()
    {
        Table table(1, {{3, 7}, {4, 7}}, 2);
        GameModel &model = *table.model;
        table.startTrickPlay(1);
        table.serverPlays(0, 6, 10);
        table.serverPlays(1, 4, 7);
        table.serverPlays(2, 6, 14);
        table.serverPlays(3, 6, 7);
        QSignalSpy winner(&model, &GameModel::pliWinnerIdChanged);
        QSignalSpy last(&model, &GameModel::lastPliCardsChanged);
        QSignalSpy score1(&model, &GameModel::scoreTeam1Changed);
        QSignalSpy score2(&model, &GameModel::scoreTeam2Changed);
        QSignalSpy ticks(&model, &GameModel::playTimeRemainingChanged);

        finishPli(model, 2, 31, 0);
        QCOMPARE(model.scoreTeam1(), 31);
        QCOMPARE(score1.count(), 1);
        QCOMPARE(score2.count(), 1); // emitted although unchanged
        // The turn goes to seat 2 while the local player sits at seat 1, so the play below could
        // be refused for two reasons; the message shows which one is tested first.
        model.updateGameState({{"currentPlayer", 2}, {"biddingPhase", false}});
        ticks.clear();
        // The clean-up check comes before the turn check.
        QTest::ignoreMessage(QtDebugMsg,
                             "Le pli precedent est en cours de nettoyage, impossible de jouer");
        model.playCard(0);

        // 699 ms and then 1 ms pin the moment the winner appears to 700 ms.
        table.clock.advance(699);
        QCOMPARE(winner.count(), 0);
        table.clock.advance(1);
        QCOMPARE(model.pliWinnerId(), 2);
        // Showing the winner does not clear the table; the four cards stay for the second half of
        // the clean-up.
        QCOMPARE(model.currentPli().size(), 4);

        // Now it is the local player's turn, and the clean-up alone still holds the play back.
        model.updateGameState({{"currentPlayer", 1}});
        QTest::ignoreMessage(QtDebugMsg,
                             "Le pli precedent est en cours de nettoyage, impossible de jouer");
        model.playCard(0);
        // 949 ms and then 1 ms after the winner appeared: 700 + 950 = 1650 ms in all.
        table.clock.advance(949);
        QCOMPARE(last.count(), 0);
        table.clock.advance(1);
        QCOMPARE(last.count(), 1);
        QCOMPARE(model.pliWinnerId(), -1);
        QVERIFY(model.currentPli().isEmpty());
        // The entries keep the order of play, and the winner is marked by seat: the card of seat 2
        // carries isWinner.
        QCOMPARE(model.lastPliCards(),
                 (QVariantList{lastPliEntry(0, 6, 10, false), lastPliEntry(1, 4, 7, false),
                               lastPliEntry(2, 6, 14, true), lastPliEntry(3, 6, 7, false)}));

        QSignalSpy played(&model, &GameModel::cardPlayedLocally);
        // The turn received during the clean-up was kept, so the same call is now accepted without
        // another message from the server.
        model.playCard(0);
        QCOMPARE(played.count(), 1);
    }

    // The second trick brings the same 10 and 20, and both signals are emitted again. A listener
    // therefore cannot take the signal as proof that the score has changed.
    void twoFinishedTricksEmitScoresEachTime()
    {
        Table table(0);
        QSignalSpy score1(table.model.get(), &GameModel::scoreTeam1Changed);
        QSignalSpy score2(table.model.get(), &GameModel::scoreTeam2Changed);
        finishPli(*table.model, 1, 10, 20);
        finishPli(*table.model, 1, 10, 20);
        QCOMPARE(score1.count(), 2);
        QCOMPARE(score2.count(), 2);
    }

    // A new deal that arrives during the clean-up has to cancel it; otherwise its late step would
    // put the old trick into lastPliCards of the new deal.
    void newMancheDuringCleanupLeavesBothTricksEmpty()
    {
        Table table(0, {{3, 7}}, 1);
        GameModel &model = *table.model;
        table.startTrickPlay(0);
        for (int seat = 0; seat < 4; ++seat)
            table.serverPlays(seat, 5, 7 + seat);
        finishPli(model, 3);
        serverSays(model, -1, "newManche",
                   {{"biddingPlayer", 1}, {"currentPlayer", 1}, {"myCards", QJsonArray()}});
        QVERIFY(model.currentPli().isEmpty());
        // 1650 ms is when the clean-up of the old trick would have ended.
        table.clock.advance(1650);
        QVERIFY(model.currentPli().isEmpty());
        QVERIFY(model.lastPliCards().isEmpty());
        QCOMPARE(model.pliWinnerId(), -1);
    }

    void countdownStopsAtZeroAndRestartsOnNextState()
    {
        Table table(0, {{3, 7}}, 1);
        GameModel &model = *table.model;
        table.startTrickPlay(2); // countdown runs for every seat
        QSignalSpy ticks(&model, &GameModel::playTimeRemainingChanged);
        // The first second has to pass in full: still 15 after 999 ms, 14 after 1000.
        table.clock.advance(999);
        QCOMPARE(model.playTimeRemaining(), 15);
        table.clock.advance(1);
        QCOMPARE(model.playTimeRemaining(), 14);
        // Far more time than is left: one tick has gone, 14 more bring the value to 0, and there
        // it stays. That makes 15 signals and no negative value.
        table.clock.advance(20000);
        QCOMPARE(model.playTimeRemaining(), 0);
        QCOMPARE(ticks.count(), 15);
        QCOMPARE(table.clock.pendingCount(), 0); // the timer stopped itself

        // Naming the same player again starts a fresh countdown. The return to 15 is announced as
        // well, which makes the sixteenth signal.
        model.updateGameState({{"currentPlayer", 2}}); // same seat still restarts
        QCOMPARE(model.playTimeRemaining(), 15);
        QCOMPARE(ticks.count(), 16);
        table.clock.advance(1000);
        QCOMPARE(model.playTimeRemaining(), 14);
    }

    // The table is still in the auction, where the seat named is the one to bid; the play
    // countdown must not run for it.
    void currentPlayerDuringAuctionDoesNotStartCountdown()
    {
        Table table(0);
        QSignalSpy ticks(table.model.get(), &GameModel::playTimeRemainingChanged);
        table.model->updateGameState({{"currentPlayer", 1}});
        table.clock.advance(5000);
        QCOMPARE(ticks.count(), 0);
    }

    void countdownStoppers_data()
    {
        QTest::addColumn<QString>("stopper");
        QTest::newRow("forfeit") << "forfeit";
        QTest::newRow("pauseTimers") << "pause";
        QTest::newRow("pliFinished") << "pli";
        QTest::newRow("newManche") << "newManche";
    }
    // Each stopper is applied to a running countdown, and three seconds must then pass without a
    // tick. forfeitLocally belongs to the forfeit alone.
    void countdownStoppers()
    {
        QFETCH(QString, stopper);
        Table table(0, {{3, 7}}, 1);
        GameModel &model = *table.model;
        table.startTrickPlay(1);
        QSignalSpy forfeited(&model, &GameModel::forfeitLocally);
        if (stopper == "forfeit")
            model.forfeit();
        else if (stopper == "pause")
            model.pauseTimers();
        else if (stopper == "pli")
            finishPli(model, 1);
        else
            serverSays(model, -1, "newManche", {{"myCards", QJsonArray()}});
        QCOMPARE(forfeited.count(), stopper == "forfeit" ? 1 : 0);
        // The spy is created after the stop, so a change announced by the stopper itself would not
        // count as a tick.
        QSignalSpy ticks(&model, &GameModel::playTimeRemainingChanged);
        table.clock.advance(3000);
        QCOMPARE(ticks.count(), 0);
    }

    void resumeTimersContinuesAPausedCountdown()
    {
        Table table(0, {{3, 7}}, 1);
        GameModel &model = *table.model;
        table.startTrickPlay(1);
        table.clock.advance(4000);
        model.pauseTimers();
        model.resumeTimers();
        // Four seconds have gone, 15 - 4 = 11, and resuming carries on from there; updateGameState
        // would have started again at 15.
        QCOMPARE(model.playTimeRemaining(), 11); // not reset
        table.clock.advance(1000);
        QCOMPARE(model.playTimeRemaining(), 10);

        // Nothing was paused: resuming starts nothing.
        Table idle(0);
        QSignalSpy ticks(idle.model.get(), &GameModel::playTimeRemainingChanged);
        // Resuming has an effect only after a pause that stopped a running countdown, so a table
        // in the auction stays quiet.
        idle.model->resumeTimers();
        idle.clock.advance(3000);
        QCOMPARE(ticks.count(), 0);
    }

    void lastCardPlaysItself_data()
    {
        QTest::addColumn<bool>("bidding");
        QTest::addColumn<int>("handSize");
        QTest::addColumn<bool>("played");
        QTest::newRow("one card, trick play") << false << 1 << true;
        QTest::newRow("one card, auction") << true << 1 << false;
        QTest::newRow("two cards") << false << 2 << false;
    }
    // A card plays itself when it is the only one left, the auction is over and it is the local
    // turn. The rows take away one condition at a time.
    void lastCardPlaysItself()
    {
        QFETCH(bool, bidding);
        QFETCH(int, handSize);
        QFETCH(bool, played);
        const QList<CardCode> hand = QList<CardCode>{{5, 13}, {6, 8}}.mid(0, handSize);
        Table table(3, hand, 1);
        GameModel &model = *table.model;
        // Left out for the auction row, since a new Table is still in that phase.
        if (!bidding)
            table.startTrickPlay(3);
        QSignalSpy playedSpy(&model, &GameModel::cardPlayedLocally);
        QJsonObject state{{"currentPlayer", 3}, {"playableCards", fixture::cards(hand)}};
        model.updateGameState(state);
        // Nothing at 499 ms, the play at 500 ms. The delay runs from the update that gives the
        // turn.
        table.clock.advance(499);
        QCOMPARE(playedSpy.count(), 0);
        table.clock.advance(1);
        QCOMPARE(playedSpy.count(), played ? 1 : 0);
        // Index, value, suit: the single card {5, 13} sits at row 0.
        if (played)
            QCOMPARE(playedSpy[0], (QList<QVariant>{0, 13, 5}));
    }

    // The hand is shaded only while the local card is awaited: never between
    // the player's own move and the server's next turn, whatever comes in
    // between (the server's confirmation, a trick's clean-up, the end of a
    // belote completion deal).
    void handShadeBetweenLocalPlayAndNextTurn_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("card played mid-trick") << "midTrick";
        QTest::newRow("card closing a trick") << "closesTrick";
        QTest::newRow("last card played automatically") << "lastCard";
        QTest::newRow("belote completion deal") << "beloteCompletion";
    }
    void handShadeBetweenLocalPlayAndNextTurn()
    {
        QFETCH(QString, scenario);
        const QList<CardCode> hand{{3, 7}, {6, 14}, {6, 8}};
        // Keeping one card is what triggers the automatic play; the other scenarios keep three so
        // that it cannot interfere.
        Table table(0, scenario == "lastCard" ? hand.mid(0, 1) : hand, 3);
        GameModel &model = *table.model;
        // Collected from the signal, so a short flicker shows up even if the value is right again
        // by the time it is read.
        QList<bool> shades; // every value the shade takes, in order
        connect(&model, &GameModel::dimUnplayableCardsChanged, this,
                [&] { shades.append(model.dimUnplayableCards()); });

        if (scenario == "beloteCompletion") {
            // The taker's partner (seat 0) leads once the completion deal has
            // been shown; until the turn is announced nothing is shaded.
            model.setBeloteMode(true);
            model.updateGameState({{"biddingPhase", true}, {"currentPlayer", 0}});
            serverSays(model, -1, "beloteHandComplete",
                       {{"newCards", fixture::cards({{5, 9}, {5, 8}, {4, 9}})}, {"isTaker", false},
                        {"takerIndex", 2}, {"atout", 5}});
            // Runs the completion deal to its end, which also closes the auction.
            table.clock.runUntilIdle();
            QCOMPARE(model.biddingPhase(), false);
            QCOMPARE(model.currentPlayer(), 0);
            QCOMPARE(model.dimUnplayableCards(), false);
            model.updateGameState({{"currentPlayer", 0}, {"playableCards", fixture::cards({{5, 9}})}});
            QCOMPARE(model.dimUnplayableCards(), true);
            // A single entry proves that the shade did not go on during the deal and rose once,
            // when the turn was announced.
            QCOMPARE(shades, (QList<bool>{true}));
            return;
        }

        table.startTrickPlay(0);
        if (scenario == "closesTrick") {
            // The other three seats play 10, 11 and 12 of suit 6 first, so the local card is the
            // fourth and closes the trick.
            for (int seat : {1, 2, 3})
                table.serverPlays(seat, 6, 9 + seat);
        }
        // In the hands of three this is {6, 14} at row 1, the card that playCard(1) picks below.
        const CardCode allowed = scenario == "lastCard" ? hand[0] : hand[1];
        model.updateGameState({{"currentPlayer", 0}, {"playableCards", fixture::cards({allowed})}});
        QCOMPARE(model.dimUnplayableCards(), true);
        // Forgets the expected rise, so the final check sees only what follows the local move.
        shades.clear();

        if (scenario == "lastCard") {
            // Moves exactly as far as the automatic play needs; no call to playCard is made here.
            table.clock.advance(GameModel::LastCardDelayMs);
        } else {
            model.playCard(1);
        }
        // The shade goes at the player's own move, before the server has confirmed it.
        QCOMPARE(model.dimUnplayableCards(), false);
        table.serverPlays(0, allowed.first, allowed.second);
        QCOMPARE(model.dimUnplayableCards(), false);
        if (scenario == "closesTrick") {
            finishPli(model, 2);
            table.clock.advance(GameModel::PliCleanupDelayMs + 200);
            QCOMPARE(model.dimUnplayableCards(), false);
            // The model still names the local seat as current player, so the shade cannot depend
            // on the turn alone: the card already played has to count too.
            QCOMPARE(model.currentPlayer(), 0); // no new turn yet
            // The trick's winner leads: the next turn shades again.
            model.updateGameState({{"currentPlayer", 2}});
        } else if (scenario == "midTrick") {
            model.updateGameState({{"currentPlayer", 1}});
        }
        QCOMPARE(model.dimUnplayableCards(), false);
        // One change in all, to false: neither the confirmation, the clean-up nor the next turn
        // switched the shade on again.
        QCOMPARE(shades, QList<bool>{false});
    }

    // Each row gives the action that raises a flag, the property to read by name and the time in
    // ms until it falls. The capot flag needs a "capotTeam" in the data; mancheFinished without
    // one leaves it down.
    void timedFlags_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("lifetime");
        QTest::newRow("belote") << "belote" << QJsonObject() << QByteArray("showBeloteAnimation")
                                << 2000;
        QTest::newRow("rebelote") << "rebelote" << QJsonObject()
                                  << QByteArray("showRebeloteAnimation") << 2000;
        QTest::newRow("capot") << "mancheFinished" << QJsonObject{{"capotTeam", 2}}
                               << QByteArray("showCapotAnimation") << 3000;
    }
    void timedFlags()
    {
        QFETCH(QString, action);
        QFETCH(QJsonObject, data);
        QFETCH(QByteArray, property);
        QFETCH(int, lifetime);
        Table table(0);
        GameModel &model = *table.model;
        model.receivePlayerAction(1, action, QVariant::fromValue(data));
        QVERIFY(model.property(property).toBool());
        // The second raise comes halfway and does not extend the time. For 2000 ms: raised at 0,
        // again at 1000, still up at 1999 and down at 2000, not at 3000.
        table.clock.advance(lifetime / 2);
        // Raised again: the first step still lowers it on time.
        model.receivePlayerAction(1, action, QVariant::fromValue(data));
        table.clock.advance(lifetime / 2 - 1);
        QVERIFY(model.property(property).toBool());
        table.clock.advance(1);
        QVERIFY(!model.property(property).toBool());
    }

    void mancheFinishedScoresAndPreviousTrick()
    {
        Table table(0, {{3, 7}}, 1);
        GameModel &model = *table.model;
        table.startTrickPlay(0);
        table.serverPlays(1, 4, 7);
        finishPli(model, 1);
        // Lets the clean-up end, so there is a previous trick for mancheFinished to remove.
        table.clock.advance(1650);
        QCOMPARE(model.lastPliCards().size(), 1);
        QSignalSpy totals(&model, &GameModel::scoreTotalTeam2Changed);
        // The end of a deal sets both the totals and the scores of the deal. No "capotTeam" is
        // given, so the animation stays off.
        serverSays(model, -1, "mancheFinished",
                   {{"scoreTotalTeam1", 250}, {"scoreTotalTeam2", 90}, {"scoreMancheTeam1", 162},
                    {"scoreMancheTeam2", 0}});
        QVERIFY(model.lastPliCards().isEmpty());
        QCOMPARE(model.scoreTotalTeam1(), 250);
        QCOMPARE(model.scoreTotalTeam2(), 90);
        QCOMPARE(model.scoreTeam1(), 162);
        QCOMPARE(totals.count(), 1);
        QVERIFY(!model.showCapotAnimation());
    }

    void relayedEvents()
    {
        Table table(0);
        GameModel &model = *table.model;
        QSignalSpy over(&model, &GameModel::gameOver);
        QSignalSpy emoji(&model, &GameModel::emojiReactionReceived);
        QSignalSpy achievement(&model, &GameModel::achievementUnlocked);
        const int totalBefore = model.scoreTotalTeam1();
        // The final scores are passed on in the signal and not stored: the totals read the same
        // afterwards.
        serverSays(model, -1, "gameOver", {{"winner", 2}, {"scoreTeam1", 980}, {"scoreTeam2", 1010}});
        serverSays(model, 3, "emojiReaction", {{"emojiId", 7}});
        model.receiveAchievementUnlocked(QStringLiteral("capot"), QStringLiteral("gold"));
        // The capital P makes this an unknown action. It is ignored without a warning, which
        // init() would turn into a failure, and no card joins the trick.
        serverSays(model, 3, "PlayCard", {{"value", 7}, {"suit", 3}}); // names are exact
        QCOMPARE(over[0], (QList<QVariant>{2, 980, 1010}));
        QCOMPARE(emoji[0], (QList<QVariant>{3, 7}));
        QCOMPARE(achievement[0], (QList<QVariant>{"capot", "gold"}));
        QCOMPARE(model.scoreTotalTeam1(), totalBefore);
        QVERIFY(model.currentPli().isEmpty());
    }

    void payloadThatIsNotAnObjectReadsAsEmpty_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::newRow("invalid") << QVariant();
        QTest::newRow("string") << QVariant(QStringLiteral("x"));
        QTest::newRow("json array") << QVariant::fromValue(QJsonArray{1, 2});
    }
    // Data that cannot be read as an object counts as an empty one: the play still joins the
    // trick, with the seat taken from the call and value and suit reading 0.
    void payloadThatIsNotAnObjectReadsAsEmpty()
    {
        QFETCH(QVariant, data);
        Table table(0);
        table.model->receivePlayerAction(2, QStringLiteral("playCard"), data);
        QCOMPARE(table.model->currentPli().value(0).toMap(),
                 (QVariantMap{{"playerId", 2}, {"value", 0}, {"suit", 0}, {"isAtout", false}}));

        // A variant map, as the views would pass, is read like an object.
        table.model->receivePlayerAction(1, QStringLiteral("playCard"),
                                         QVariantMap{{"value", 12}, {"suit", 4}});
        // Read at index 1, because the entry made from the unreadable data is still in the trick
        // at index 0.
        QCOMPARE(table.model->currentPli().value(1).toMap().value("value").toInt(), 12);
    }
};

// No display is needed: the tests work on the model and its signals, without any view.
QTEST_GUILESS_MAIN(TestGamePlay)
#include "tst_game_play.moc"
