/*
 * Checks how cards reach the four hands over time. A deal is started by the first game, a new
 * manche, a local deal or the completion of a belote hand, and then runs as steps on the manual
 * clock. The tests move that clock to just before and exactly onto a step, then compare hand sizes
 * and the distribution phase. Others interrupt a deal and drain the clock to show that leftover
 * steps change nothing.
 */
#include "GameFixture.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

using fixture::Table;

namespace {
// Two cards of each suit in mixed order, so a sorted hand cannot be mistaken for the order of
// arrival. Eight cards fill the three stages of a full deal, served as 3, 2 and 3.
const QList<CardCode> eightCards{{6, 14}, {3, 9}, {4, 7}, {5, 11}, {3, 13}, {6, 8}, {4, 10}, {5, 7}};

// The first bidder is also the current player, and the seat before it is the dealer: bidder 2
// gives dealer 1.
QJsonObject newManche(int biddingPlayer, const QList<CardCode> &cards)
{
    return {{"biddingPlayer", biddingPlayer}, {"currentPlayer", biddingPlayer},
            {"myCards", fixture::cards(cards)}};
}

void serverSays(GameModel &model, const char *action, const QJsonObject &data)
{
    model.receivePlayerAction(-1, QString::fromLatin1(action), QVariant::fromValue(data));
}

// Counts every signal the model emits.
struct AllSignals
{
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    explicit AllSignals(GameModel *model)
    {
        const QMetaObject *meta = model->metaObject();
        // Starting at methodOffset leaves out the signals inherited from QObject.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(model, meta->method(i)));
        }
    }
    int total() const
    {
        int count = 0;
        for (const auto &spy : spies)
            count += int(spy->count());
        return count;
    }
};

QList<int> handSizes(GameModel &model)
{
    QList<int> sizes;
    for (int seat = 0; seat < 4; ++seat)
        sizes << fixture::handOf(model, seat)->rowCount();
    return sizes;
}
} // namespace

class TestGameDealing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void seatsServedFromTheFirstPlayer()
    {
        Table table(0);
        GameModel &model = *table.model;
        serverSays(model, "newManche", newManche(2, eightCards));
        QCOMPARE(model.dealerPosition(), 1);
        QCOMPARE(model.distributionPhase(), 1);

        // Stage 1 starts at 100 ms: seat 2 at +500, 3 at +1220, 0 at +1940,
        // 1 at +2660.
        const QList<QPair<int, QList<int>>> timeline{
            {599, {0, 0, 0, 0}},  {600, {0, 0, 3, 0}},  {1319, {0, 0, 3, 0}},
            {1320, {0, 0, 3, 3}}, {2039, {0, 0, 3, 3}}, {2040, {3, 0, 3, 3}},
            {2759, {3, 0, 3, 3}}, {2760, {3, 3, 3, 3}},
        };
        // The times come in pairs, one millisecond before a seat is served and the moment itself.
        // Service starts 500 ms into the stage and moves on every 720 ms: 600, 1320, 2040 and
        // 2760.
        for (const auto &[at, sizes] : timeline) {
            // advance takes a duration, so the absolute time is turned into a distance from now.
            table.clock.advance(at - table.clock.now());
            QCOMPARE(handSizes(model), sizes);
        }
        QCOMPARE(model.distributionPhase(), 1);
        // A stage lasts 2880 ms, so the three stages starting at 100 end at 2980, 5860 and 8740.
        // Phase 0 means that no deal is being shown.
        table.clock.advance(2980 - table.clock.now());
        QCOMPARE(model.distributionPhase(), 2);
        table.clock.advance(5860 - table.clock.now());
        QCOMPARE(model.distributionPhase(), 3);
        QSignalSpy initialized(&model, &GameModel::gameInitialized);
        table.clock.advance(8739 - table.clock.now());
        QCOMPARE(model.distributionPhase(), 3);
        table.clock.advance(1);
        QCOMPARE(model.distributionPhase(), 0);
        QCOMPARE(initialized.count(), 1);
        QCOMPARE(handSizes(model), (QList<int>{8, 8, 8, 8}));
        // Sorted as it arrives.
        QCOMPARE(fixture::rows(table.localHand()),
                 (QList<CardCode>{{3, 9}, {3, 13}, {4, 7}, {4, 10}, {5, 7}, {5, 11}, {6, 8},
                                  {6, 14}}));
    }

    // The first deal of a game waits 4000 ms, later ones 100 ms. Belote stops after two stages
    // with five cards, leaving the rest for the completion. The local deal runs three stages even
    // in belote mode, fills just the local hand at seat 1 and does not announce the game as
    // initialized.
    void dealPlans_data()
    {
        QTest::addColumn<QString>("startedBy");
        QTest::addColumn<bool>("belote");
        QTest::addColumn<int>("firstStageAt");
        QTest::addColumn<QList<int>>("phases");
        QTest::addColumn<QList<int>>("finalSizes");
        QTest::addColumn<int>("initialized");
        QTest::newRow("first deal, coinche") << "init" << false << 4000
                                             << QList<int>{1, 2, 3, 0} << QList<int>{8, 8, 8, 8} << 1;
        QTest::newRow("first deal, belote") << "init" << true << 4000
                                            << QList<int>{1, 2, 0} << QList<int>{5, 5, 5, 5} << 1;
        QTest::newRow("manche deal, coinche") << "newManche" << false << 100
                                              << QList<int>{1, 2, 3, 0} << QList<int>{8, 8, 8, 8} << 1;
        QTest::newRow("manche deal, belote") << "newManche" << true << 100
                                             << QList<int>{1, 2, 0} << QList<int>{5, 5, 5, 5} << 1;
        QTest::newRow("local deal") << "cardsDealt" << true << 100
                                    << QList<int>{1, 2, 3, 0} << QList<int>{0, 8, 0, 0} << 0;
    }
    void dealPlans()
    {
        QFETCH(QString, startedBy);
        QFETCH(bool, belote);
        QFETCH(int, firstStageAt);
        QFETCH(QList<int>, phases);
        QFETCH(QList<int>, finalSizes);
        QFETCH(int, initialized);
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        model.setBeloteMode(belote);
        QSignalSpy initializedSpy(&model, &GameModel::gameInitialized);
        QList<int> seen;
        connect(&model, &GameModel::distributionPhaseChanged, &model,
                [&] { seen << model.distributionPhase(); });
        if (startedBy == "init") {
            // The restore flag is left out here, so the cards are dealt in stages instead of being
            // put in the hand directly.
            model.initOnlineGame(1, fixture::cards(eightCards), fixture::opponents(1));
        } else {
            model.initOnlineGame(1, {}, fixture::opponents(1), QStringLiteral("Moi"), true);
            // Phase changes caused by the restore itself are not part of the deal being measured.
            seen.clear();
            initializedSpy.clear(); // the reconnection's own announcement
            if (startedBy == "newManche") {
                // The message itself raises phase 1; its first stage keeps it.
                serverSays(model, "newManche", newManche(0, eightCards));
            } else {
                model.receiveCardsDealt(fixture::cards(eightCards));
            }
        }
        clock.advance(firstStageAt - 1);
        // One millisecond before the first stage, newManche has already raised phase 1, while the
        // other two starts have changed nothing.
        QCOMPARE(seen, startedBy == "newManche" ? QList<int>{1} : QList<int>{});
        clock.advance(1);
        clock.runUntilIdle();
        QCOMPARE(seen, phases);
        // runUntilIdle leaves the clock at the last step it ran, so now is the end of the deal.
        // The final 0 in phases is not a stage: four entries from 100 give 100 + 3 * 2880 = 8740,
        // and three give 5860.
        QCOMPARE(clock.now(), firstStageAt + (phases.size() - 1) * 2880);
        QCOMPARE(handSizes(model), finalSizes);
        QCOMPARE(initializedSpy.count(), initialized);
    }

    void newDealIgnoredWhileOneIsShown()
    {
        Table table(0);
        GameModel &model = *table.model;
        serverSays(model, "newManche", newManche(0, eightCards));
        // At 3000 ms stage 2 has begun but has served no one yet, so each hand holds three cards.
        table.clock.advance(3000);
        const QList<int> sizes = handSizes(model);
        const int pending = table.clock.pendingCount();
        AllSignals all(&model);
        // Both ways of starting a deal are tried during the running one. A refused deal must emit
        // nothing and queue nothing, and the eight cards at the end show that the first deal went
        // on undisturbed.
        serverSays(model, "newManche", newManche(3, eightCards.mid(0, 3)));
        model.receiveCardsDealt(fixture::cards({{3, 7}}));
        QCOMPARE(all.total(), 0);
        QCOMPARE(table.clock.pendingCount(), pending);
        QCOMPARE(handSizes(model), sizes);
        table.clock.runUntilIdle();
        QCOMPARE(handSizes(model), (QList<int>{8, 8, 8, 8}));
    }

    void newMancheResetsTheTable()
    {
        // The hands start with cards in them, so finding all four empty later proves that they
        // were cleared.
        Table table(0, {{3, 7}}, 2);
        GameModel &model = *table.model;
        model.setBeloteMode(false);
        // Fills in what the new manche has to wipe: trump, bidder, coinche and standing bid. Code
        // 3 with bidder 1 also puts a 100 on the plate of seat 1.
        model.updateGameState({{"atout", 4}, {"lastBidderIndex", 1}, {"isCoinched", true},
                               {"coinchedByPlayerIndex", 2}, {"lastBidAnnonce", 3}});
        QSignalSpy round(&model, &GameModel::beloteBidRoundChanged);
        QSignalSpy mode(&model, &GameModel::isBeloteModeChanged);
        // The clock is not moved in this test, so the whole reset has to happen while the message
        // is handled. The mode was set to coinche above, which makes the switch to belote a real
        // change with one signal.
        serverSays(model, "newManche",
                   {{"biddingPlayer", 3}, {"currentPlayer", 3}, {"gameMode", "belote"},
                    {"retournee", QJsonObject{{"suit", 5}, {"value", 11}}},
                    {"myCards", QJsonArray()}});
        QVERIFY(model.biddingPhase());
        QCOMPARE(model.biddingPlayer(), 3);
        QCOMPARE(model.currentPlayer(), 3);
        QCOMPARE(model.dealerPosition(), 2);
        QCOMPARE(model.lastBidderIndex(), -1);
        QCOMPARE(model.lastBidSuitValue(), 7);
        QCOMPARE(model.lastBid(), QStringLiteral("Aucune annonce"));
        QVERIFY(!model.isCoinched());
        QCOMPARE(model.coinchedByPlayerIndex(), -1);
        QCOMPARE(model.playerBids().at(1).toMap().value("bidValue").toString(), QString());
        QVERIFY(model.isBeloteMode());
        QCOMPARE(mode.count(), 1);
        QCOMPARE(model.beloteBidRound(), 1);
        QCOMPARE(round.count(), 1);
        QCOMPARE(model.retourneeSuit(), 5);
        QCOMPARE(model.retourneeValue(), 11);
        QCOMPARE(handSizes(model), (QList<int>{0, 0, 0, 0}));
        // Trump was clubs; 7 in all four hands shows that it was withdrawn.
        for (int seat = 0; seat < 4; ++seat)
            QCOMPARE(fixture::handOf(model, seat)->atoutSuit(), 7);
    }

    void resyncCardsStopsADealAtOnce()
    {
        Table table(0);
        GameModel &model = *table.model;
        serverSays(model, "newManche", newManche(0, eightCards));
        table.clock.advance(3000); // stage 1 served
        QCOMPARE(table.localHand()->rowCount(), 3);
        QSignalSpy phase(&model, &GameModel::distributionPhaseChanged);
        QSignalSpy initialized(&model, &GameModel::gameInitialized);
        // The new hand replaces the dealt cards and keeps the order given, spade before heart,
        // because a resync does not sort.
        model.resyncCards(fixture::cards({{6, 14}, {3, 9}}));
        QCOMPARE(model.distributionPhase(), 0);
        QCOMPARE(phase.count(), 1);
        QCOMPARE(fixture::rows(table.localHand()), (QList<CardCode>{{6, 14}, {3, 9}}));
        const QList<int> sizes = handSizes(model);
        // Steps of the stopped deal may still be queued. Draining the clock shows that they serve
        // no cards, change no phase and do not announce the game.
        table.clock.runUntilIdle();
        QCOMPARE(handSizes(model), sizes);
        QCOMPARE(model.distributionPhase(), 0);
        QCOMPARE(initialized.count(), 0);
        QCOMPARE(phase.count(), 1);
    }

    void localDealAddsToTheHand()
    {
        Table table(2, {{3, 7}}, 3);
        GameModel &model = *table.model;
        // The two cards join the one already held, giving three. The other seats keep the three
        // they had, since this deal serves the local hand alone.
        model.receiveCardsDealt(fixture::cards({{4, 8}, {5, 9}}));
        table.clock.runUntilIdle();
        QCOMPARE(fixture::rows(table.localHand()), (QList<CardCode>{{3, 7}, {4, 8}, {5, 9}}));
        QCOMPARE(handSizes(model), (QList<int>{3, 3, 3, 3}));
    }

    // The taker receives the turned-up card at once and so stands at 6 before the deal. It then
    // gets two more cards while the others get three, which brings all four to 8.
    void beloteCompletion_data()
    {
        QTest::addColumn<bool>("localTakes");
        QTest::addColumn<QList<int>>("sizesBeforeDeal");
        QTest::addColumn<QList<int>>("finalSizes");
        QTest::newRow("local player takes") << true << QList<int>{5, 5, 6, 5}
                                            << QList<int>{8, 8, 8, 8};
        QTest::newRow("seat 1 takes") << false << QList<int>{5, 6, 5, 5}
                                      << QList<int>{8, 8, 8, 8};
    }
    void beloteCompletion()
    {
        QFETCH(bool, localTakes);
        QFETCH(QList<int>, sizesBeforeDeal);
        QFETCH(QList<int>, finalSizes);
        const QList<CardCode> five{{3, 7}, {4, 11}, {6, 9}, {5, 14}, {4, 9}};
        Table table(2, five, 5);
        GameModel &model = *table.model;
        model.setBeloteMode(true);
        model.setRetournee(4, 12);
        // Names the first seat to be served; the order is then 1, 2, 3, 0 whoever takes.
        model.updateGameState({{"firstPlayerIndex", 1}});
        const int taker = localTakes ? 2 : 1;
        // The turned-up dame of clubs comes first; a taker keeps it.
        const QList<CardCode> newCards{{4, 12}, {3, 14}, {6, 10}};
        QSignalSpy bidding(&model, &GameModel::biddingPhaseChanged);
        serverSays(model, "beloteHandComplete",
                   {{"newCards", fixture::cards(newCards)}, {"isTaker", localTakes},
                    {"takerIndex", taker}, {"atout", 4}, {"bidderIndex", taker}});
        // The clock has not moved yet: giving out the turned-up card, removing it from the table
        // and setting the trump all belong to the message itself.
        QCOMPARE(handSizes(model), sizesBeforeDeal);
        QCOMPARE(model.retourneeSuit(), -1);
        for (int seat = 0; seat < 4; ++seat)
            QCOMPARE(fixture::handOf(model, seat)->atoutSuit(), 4);

        // The stage starts 500 ms after the message, so phase 0 must still hold at 499.
        table.clock.advance(499);
        QCOMPARE(model.distributionPhase(), 0);
        table.clock.advance(1);
        QCOMPARE(model.distributionPhase(), 1);
        // From the first player (seat 1): 1, 2, 3, 0 at +500 ms, 720 ms apart.
        table.clock.advance(500);
        QCOMPARE(fixture::handOf(model, 1)->rowCount(), 8);
        table.clock.advance(720);
        QCOMPARE(table.localHand()->rowCount(), 8);
        // The stage ends 3580 ms after its start. The two advances above used 500 + 720 = 1220 of
        // that, and the last millisecond is kept back to catch the exact moment when the auction
        // closes.
        table.clock.advance(3580 - 1220 - 1);
        QVERIFY(model.biddingPhase());
        table.clock.advance(1);
        QVERIFY(!model.biddingPhase());
        QCOMPARE(bidding.count(), 1);
        QCOMPARE(model.distributionPhase(), 0);
        QCOMPARE(handSizes(model), finalSizes);

        // Clubs are trump: dame, 9, valet in trump order, weakest first.
        const QList<CardCode> local = fixture::rows(table.localHand());
        // Both rows end with the same eight cards. For the taker the dame came with the message
        // and must not be dealt a second time, and for the other player it arrives with the deal.
        if (localTakes) {
            QCOMPARE(local, (QList<CardCode>{{3, 7}, {3, 14}, {4, 12}, {4, 9}, {4, 11}, {5, 14},
                                             {6, 9}, {6, 10}}));
        } else {
            // A non-taker receives all three new cards, the dame included.
            QCOMPARE(local.count(CardCode{4, 12}), 1);
            QCOMPARE(local.mid(2, 3), (QList<CardCode>{{4, 12}, {4, 9}, {4, 11}}));
        }
        // Row 2 follows the two hearts, so it is the first club in both rows and has to be flagged
        // as trump.
        QVERIFY(table.localHand()->data(table.localHand()->index(2), HandModel::IsAtoutRole)
                    .toBool());
    }

    void beloteCompletionWithoutAtoutKeepsTrumps()
    {
        Table table(0, {{3, 7}, {4, 11}}, 5);
        GameModel &model = *table.model;
        model.setBeloteMode(true);
        // The message has no atout, so the hands stay at 7 and sort in plain order. Local seat 0
        // starts with two cards and gets three, hence 5, while seat 3 takes and reaches 8 like the
        // others.
        serverSays(model, "beloteHandComplete",
                   {{"newCards", fixture::cards({{6, 9}, {5, 8}, {4, 9}})}, {"isTaker", false},
                    {"takerIndex", 3}});
        table.clock.runUntilIdle();
        for (int seat = 0; seat < 4; ++seat)
            QCOMPARE(fixture::handOf(model, seat)->atoutSuit(), 7);
        QCOMPARE(fixture::rows(table.localHand()),
                 (QList<CardCode>{{3, 7}, {4, 9}, {4, 11}, {5, 8}, {6, 9}}));
        QCOMPARE(handSizes(model), (QList<int>{5, 8, 8, 8}));
    }

    void newerDealVoidsCompletionSteps()
    {
        Table table(0, {{3, 7}}, 5);
        GameModel &model = *table.model;
        serverSays(model, "beloteHandComplete",
                   {{"newCards", fixture::cards({{6, 9}, {5, 8}, {4, 9}})}, {"takerIndex", 1}});
        // The clock has not moved since the completion message, so its steps are all still waiting
        // when the resync replaces the hand. Running them must neither add the three cards nor
        // start a phase.
        model.resyncCards(fixture::cards({{3, 7}}));
        table.clock.runUntilIdle();
        QCOMPARE(table.localHand()->rowCount(), 1);
        QCOMPARE(model.distributionPhase(), 0);
    }
};

// As in the other test programs, no display is needed, and the moc include below must stay because
// the test class is defined in this source file.
QTEST_GUILESS_MAIN(TestGameDealing)
#include "tst_game_dealing.moc"
