/*
 * Checks how GameModel starts: its declared signals, its values before any game, and what
 * initOnlineGame does with complete, sparse or odd data. A new game shows a greeting, then deals
 * the cards in scheduled steps; a reconnection fills the hands within the call and schedules
 * nothing. Time comes from a ManualScheduler that moves when a test advances it, so delays are
 * checked to the millisecond without waiting. The hands are read through the HandModel that the
 * fixture finds for each seat.
 */
#include "GameFixture.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using fixture::Table;

// Where a test makes its own clock, it declares it before the model. Locals are destroyed in
// reverse order, so the clock is still there when the dying model drops its pending steps.
class TestGameInit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Failing patterns last for
    // one run, so they are set again here; from then on an unexpected warning fails the test,
    // while debug and info messages do not.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    // Compares the signal names in the meta-object with a fixed list, order included. Adding,
    // removing, renaming or moving a signal in GameModel therefore means changing this list too.
    void signalsAreDeclaredInOrder()
    {
        const QStringList expected{
            "myPositionChanged", "currentPlayerChanged", "currentPliChanged",
            "biddingPhaseChanged", "biddingPlayerChanged", "lastBidChanged",
            "lastBidderIndexChanged", "scoreTeam1Changed", "scoreTeam2Changed",
            "scoreTotalTeam1Changed", "scoreTotalTeam2Changed", "surcoincheAvailableChanged",
            "surcoincheTimeLeftChanged", "showCoincheAnimationChanged",
            "showSurcoincheAnimationChanged", "isCoinchedChanged", "isSurcoinchedChanged",
            "coinchedByPlayerIndexChanged", "surcoinchedByPlayerIndexChanged",
            "showBeloteAnimationChanged", "showRebeloteAnimationChanged",
            "showCapotAnimationChanged", "lastPliCardsChanged", "distributionPhaseChanged",
            "playerBidsChanged", "bidAnimationRequested", "playTimeRemainingChanged",
            "dealerPositionChanged", "pliWinnerIdChanged", "strongCardsLeftChanged",
            "showGoodGameAnimationChanged", "isBeloteModeChanged", "beloteBidRoundChanged",
            "retourneeSuitChanged", "retourneeValueChanged", "awaitingLocalCardChanged",
            "awaitingLocalBidChanged", "dimUnplayableCardsChanged", "gameInitialized", "gameOver",
            "emojiReactionReceived", "achievementUnlocked", "cardPlayedLocally",
            "bidMadeLocally", "forfeitLocally"};
        QStringList declared;
        const QMetaObject &meta = GameModel::staticMetaObject;
        // Starting at methodOffset() skips what QObject itself declares, such as destroyed. The
        // filter below leaves out slots and invokable methods.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                declared << QString::fromLatin1(meta.method(i).name());
        }
        QCOMPARE(declared, expected);
    }

    // Pins the values a view can read before initOnlineGame has been called. -1 stands for no
    // seat, and the suit and trick winner use it in the same way.
    void initialState()
    {
        ManualScheduler clock;
        // Has to be registered before the constructor runs. It also makes the message compulsory:
        // the test fails if it does not appear.
        QTest::ignoreMessage(QtDebugMsg, "GameModel créé en mode online");
        GameModel model(nullptr, &clock);
        QCOMPARE(model.myPosition(), -1);
        QCOMPARE(model.property("playerIndex").toInt(), -1);
        QCOMPARE(model.currentPlayer(), -1);
        QCOMPARE(model.biddingPlayer(), -1);
        // The dealer starts at 3 and not -1, so the seat after it, (3 + 1) % 4 = 0, is the one
        // that opens the bidding in a new game.
        QCOMPARE(model.dealerPosition(), 3);
        QCOMPARE(model.lastBid(), QStringLiteral("Aucune annonce"));
        QCOMPARE(model.lastBidSuitValue(), 7);
        QCOMPARE(model.lastBidSuit(), QString());
        QCOMPARE(model.playTimeRemaining(), 15);
        QCOMPARE(model.maxPlayTime(), 15);
        QCOMPARE(model.dealCardIntervalMs(), 720);
        QCOMPARE(model.dealFlightDurationMs(), 500);
        QCOMPARE(model.beloteBidRound(), 1);
        QCOMPARE(model.retourneeSuit(), -1);
        QCOMPARE(model.pliWinnerId(), -1);
        const QVariantList bids = model.playerBids();
        QCOMPARE(bids.size(), 4);
        for (const QVariant &bid : bids) {
            // Every seat has a complete blank entry from the start, so the three keys can be read
            // before anyone has bid.
            QCOMPARE(bid.toMap(), (QVariantMap{{"bidValue", ""}, {"suitSymbol", ""},
                                               {"isRed", false}}));
        }
        for (int seat = 0; seat < 4; ++seat) {
            HandModel *hand = fixture::handOf(model, seat);
            QVERIFY(hand);
            // The model is the Qt parent of the hands, so they are deleted with it and must not be
            // deleted elsewhere.
            QCOMPARE(hand->parent(), &model);
            QCOMPARE(hand->rowCount(), 0);
        }
        // Construction leaves nothing scheduled; the first steps come with a game.
        QCOMPARE(clock.pendingCount(), 0);
    }

    // Follows a new game along the clock: the greeting lasts 4000 ms, then distributionPhase goes
    // to 1, and once the deal has run out it is back to 0 and gameInitialized has been emitted
    // once.
    void newGameGreetsThenDeals()
    {
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        QSignalSpy dealer(&model, &GameModel::dealerPositionChanged);
        QSignalSpy greeting(&model, &GameModel::showGoodGameAnimationChanged);
        QSignalSpy initialized(&model, &GameModel::gameInitialized);
        QSignalSpy phase(&model, &GameModel::distributionPhaseChanged);
        QTest::ignoreMessage(QtInfoMsg, "GameModel init - Nouvelle partie Position: 2");
        model.initOnlineGame(2, fixture::cards({{6, 14}, {3, 9}, {4, 7}}), fixture::opponents(2));

        QCOMPARE(model.myPosition(), 2);
        // The dealer signal is emitted although the value is still the 3 it had before the call.
        QCOMPARE(dealer.count(), 1);
        QCOMPARE(model.dealerPosition(), 3);
        QVERIFY(model.biddingPhase());
        QCOMPARE(model.biddingPlayer(), 0);
        QCOMPARE(model.currentPlayer(), 0);
        QCOMPARE(model.getPlayerName(2), QStringLiteral("Moi"));
        QVERIFY(model.showGoodGameAnimation());
        QCOMPARE(greeting.count(), 1);
        // The cards were passed in, but the hand stays empty until the deal puts them there. Only
        // the local hand is to be face up.
        QCOMPARE(fixture::handOf(model, 2)->rowCount(), 0);
        QVERIFY(fixture::handOf(model, 2)->faceUp());
        QVERIFY(!fixture::handOf(model, 1)->faceUp());

        // 3999 ms and then 1 ms pin the end of the greeting to exactly 4000 ms.
        clock.advance(3999);
        QVERIFY(model.showGoodGameAnimation());
        QCOMPARE(phase.count(), 0);
        clock.advance(1);
        QVERIFY(!model.showGoodGameAnimation());
        QCOMPARE(model.distributionPhase(), 1);
        clock.runUntilIdle();
        QCOMPARE(initialized.count(), 1);
        QCOMPARE(model.distributionPhase(), 0);
        // A dealt hand ends up sorted: {6, 14}, {3, 9}, {4, 7} came in, and the rows follow the
        // suit codes 3, 4, 6. A reconnection keeps the received order instead.
        QCOMPARE(fixture::rows(fixture::handOf(model, 2)),
                 (QList<CardCode>{{3, 9}, {4, 7}, {6, 14}}));
        QCOMPARE(fixture::handOf(model, 0)->rowCount(), 8);
    }

    // Pins the order in which views hear about a new game. The last argument asks for a
    // reconnection, which completes within the call, so the list is full without moving the clock.
    void notificationOrderOfInitialisation()
    {
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        QStringList order;
        // Takes a signal of any signature, since a lambda without parameters can be connected to
        // all of them. The name is captured by value because the parameter is gone by the time the
        // signal fires.
        const auto record = [&order, &model](auto signal, const char *name) {
            QObject::connect(&model, signal, &model, [&order, name] { order << name; });
        };
        record(&GameModel::dealerPositionChanged, "dealer");
        record(&GameModel::currentPlayerChanged, "currentPlayer");
        record(&GameModel::biddingPhaseChanged, "biddingPhase");
        record(&GameModel::biddingPlayerChanged, "biddingPlayer");
        record(&GameModel::myPositionChanged, "myPosition");
        record(&GameModel::distributionPhaseChanged, "distribution");
        record(&GameModel::gameInitialized, "initialized");
        model.initOnlineGame(1, fixture::cards({{5, 10}}), fixture::opponents(1, 3),
                             QStringLiteral("Alice"), true);
        QCOMPARE(order, (QStringList{"dealer", "currentPlayer", "biddingPhase", "biddingPlayer",
                                     "myPosition", "distribution", "distribution",
                                     "initialized"}));
    }

    void reconnectionRestoresHandsAtOnce()
    {
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        // With the local player at seat 0 the entries are seats 1, 2 and 3, so index 1 is seat 2.
        // The object is a copy and has to be stored back.
        QJsonArray opponents = fixture::opponents(0, 5);
        QJsonObject empty = opponents[1].toObject();
        empty["cardCount"] = 0; // seat 2
        opponents[1] = empty;
        // The hand exists before the game starts and is kept by it, so a spy attached now sees
        // what initialisation does to it.
        QSignalSpy seat2Reset(fixture::handOf(model, 2), &QAbstractItemModel::modelReset);

        QTest::ignoreMessage(QtInfoMsg, "GameModel init - Reconnexion Position: 0");
        model.initOnlineGame(0, fixture::cards({{6, 14}, {3, 9}, {6, 7}}), opponents,
                             QStringLiteral("Alice"), true);

        // Received order, not sorted.
        QCOMPARE(fixture::rows(fixture::handOf(model, 0)),
                 (QList<CardCode>{{6, 14}, {3, 9}, {6, 7}}));
        QCOMPARE(fixture::handOf(model, 1)->rowCount(), 5);
        QCOMPARE(fixture::handOf(model, 3)->rowCount(), 5);
        QCOMPARE(fixture::handOf(model, 2)->rowCount(), 0);
        QCOMPARE(seat2Reset.count(), 1); // attached, never refreshed
        QCOMPARE(fixture::handOf(model, 1)->data(fixture::handOf(model, 1)->index(0),
                                                 HandModel::SuitRole).toInt(), 3);
        QVERIFY(!model.showGoodGameAnimation());
        QCOMPARE(model.distributionPhase(), 0);
        QCOMPARE(clock.pendingCount(), 0);
    }

    void shortFormIsANewGameForMoi()
    {
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        // Calls through the meta-object with three arguments, as a view would. invokeMethod
        // returns false if no such signature is invokable, so this also guards the short form, in
        // which the name becomes "Moi" and the game counts as new.
        QVERIFY(QMetaObject::invokeMethod(&model, "initOnlineGame", Q_ARG(int, 0),
                                          Q_ARG(QJsonArray, QJsonArray()),
                                          Q_ARG(QJsonArray, fixture::opponents(0))));
        QCOMPARE(model.getPlayerName(0), QStringLiteral("Moi"));
        QVERIFY(model.showGoodGameAnimation());
        QVERIFY(clock.pendingCount() > 0);
    }

    void seatInformation()
    {
        Table table(0);
        GameModel &model = *table.model;
        QCOMPARE(model.getPlayerName(1), QStringLiteral("Seat 1"));
        QCOMPARE(model.getPlayerAvatar(1), QStringLiteral("avataaars3.svg"));
        QCOMPARE(model.getPlayerBanner(3), QStringLiteral("ach3|gold"));
        QCOMPARE(model.getPlayerAvatar(0), QStringLiteral("avataaars1.svg"));
        QCOMPARE(model.getPlayerBanner(0), QString());

        // The setters replace what initialisation stored, for the local seat as well.
        model.setPlayerAvatar(0, QStringLiteral("avataaars7.svg"));
        model.setPlayerBanner(0, QStringLiteral("wins|silver"));
        QCOMPARE(model.getPlayerAvatar(0), QStringLiteral("avataaars7.svg"));
        QCOMPARE(model.getPlayerBanner(0), QStringLiteral("wins|silver"));
    }

    void defaultsForUnknownSeats_data()
    {
        // The default name shows the seat counted from 1: seat 1 gives "Joueur 2", -1 gives
        // "Joueur 0" and 9 gives "Joueur 10". No range check turns a seat away.
        QTest::addColumn<int>("seat");
        QTest::addColumn<QString>("name");
        QTest::newRow("seat 1 without record") << 1 << QStringLiteral("Joueur 2");
        QTest::newRow("seat -1") << -1 << QStringLiteral("Joueur 0");
        QTest::newRow("seat 9") << 9 << QStringLiteral("Joueur 10");
    }
    void defaultsForUnknownSeats()
    {
        QFETCH(int, seat);
        QFETCH(QString, name);
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        // The list of opponents is empty, so even seat 1, a real place at the table, has no
        // record.
        model.initOnlineGame(0, {}, {}, QStringLiteral("Alice"), true);
        QCOMPARE(model.getPlayerName(seat), name);
        QCOMPARE(model.getPlayerAvatar(seat), QStringLiteral("avataaars1.svg"));
        QCOMPARE(model.getPlayerBanner(seat), QString());
    }

    void opponentDefaultsFromSparseData()
    {
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        // Wrong types and missing members read as defaults.
        const QJsonArray opponents{QJsonObject{{"position", 3}, {"name", 12}, {"avatar", ""}},
                                   QJsonObject{{"position", "1"}}, QJsonValue(42)};
        model.initOnlineGame(1, QJsonArray{QJsonObject{{"value", 9}}, QJsonValue("x")},
                             opponents, QStringLiteral("Alice"), true);
        // The record exists, so its name, a number read as an empty string, is returned as it is;
        // "Joueur 4" would appear only without a record. An empty avatar does fall back to the
        // default picture.
        QCOMPARE(model.getPlayerName(3), QString());
        QCOMPARE(model.getPlayerAvatar(3), QStringLiteral("avataaars1.svg"));
        QCOMPARE(model.getPlayerName(0), QString()); // "position" mistyped reads 0
        // A card without a suit reads suit 0, and an element that is no object reads {0, 0}.
        // Neither is dropped, so the hand keeps the number of cards received.
        QCOMPARE(fixture::rows(fixture::handOf(model, 1)), (QList<CardCode>{{0, 9}, {0, 0}}));
    }

    void seatOutsideTableHasRecordButNoList()
    {
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        // Seat 5 gets a record, hence the name, but there are lists for seats 0 to 3 alone. Its
        // card must not turn up in any of them.
        model.initOnlineGame(5, fixture::cards({{3, 7}}), {}, QStringLiteral("Alice"), true);
        QCOMPARE(model.getPlayerName(5), QStringLiteral("Alice"));
        for (int seat = 0; seat < 4; ++seat)
            QCOMPARE(fixture::handOf(model, seat)->rowCount(), 0);
    }

    void secondInitialisationLeavesNoDanglingList()
    {
        // The first game gives the opponents eight cards each, so seat 3 has old data that could
        // wrongly survive.
        Table table(0, {{3, 7}, {4, 8}}, 8);
        // Seat 3 is not in the second game's data: its list must let go.
        table.model->initOnlineGame(0, fixture::cards({{5, 9}}),
                                    QJsonArray{fixture::opponents(0, 2)[0]},
                                    QStringLiteral("Alice"), true);
        QCOMPARE(fixture::handOf(*table.model, 3)->rowCount(), 0);
        // index(0) on an empty list is an invalid index; data() has to answer it with an invalid
        // QVariant and not reach for the first game's cards.
        QVERIFY(!fixture::handOf(*table.model, 3)->data(
                     fixture::handOf(*table.model, 3)->index(0), HandModel::ValueRole)
                     .isValid());
        QCOMPARE(fixture::handOf(*table.model, 1)->rowCount(), 2);
    }

    void strongCardsLeft()
    {
        Table table(0, {{3, 9}, {3, 11}, {6, 10}, {6, 14}});
        GameModel &model = *table.model;
        QSignalSpy changed(&model, &GameModel::strongCardsLeftChanged);
        QSignalSpy moves(table.localHand(), &QAbstractItemModel::rowsMoved);
        // false is already the value, so nothing is announced.
        model.setStrongCardsLeft(false);
        QCOMPARE(changed.count(), 0);

        model.setStrongCardsLeft(true);
        QCOMPARE(changed.count(), 1);
        // The cards change places through row moves, which lets a view follow each card where a
        // reset would lose it.
        QVERIFY(moves.count() > 0);
        // The suits keep their order and the values run downwards inside each: 9, 11 becomes 11,
        // 9, and 10, 14 becomes 14, 10.
        QCOMPARE(fixture::rows(table.localHand()),
                 (QList<CardCode>{{3, 11}, {3, 9}, {6, 14}, {6, 10}}));

        // With no cards to move, the setting still changes and is still announced.
        Table emptyHand(0);
        QSignalSpy emptyChanged(emptyHand.model.get(), &GameModel::strongCardsLeftChanged);
        emptyHand.model->setStrongCardsLeft(true);
        QCOMPARE(emptyChanged.count(), 1);
    }

    void modeAndTurnedUpCardSignalOnlyOnChange()
    {
        Table table(0);
        GameModel &model = *table.model;
        QSignalSpy mode(&model, &GameModel::isBeloteModeChanged);
        QSignalSpy suitSpy(&model, &GameModel::retourneeSuitChanged);
        QSignalSpy valueSpy(&model, &GameModel::retourneeValueChanged);
        // false is the starting value and the second true repeats the first, so three calls give
        // one signal.
        model.setBeloteMode(false);
        model.setBeloteMode(true);
        model.setBeloteMode(true);
        QCOMPARE(mode.count(), 1);
        model.setRetournee(4, 11);
        // The suit stays 4 and the value goes from 11 to 12, so suit and value are announced
        // separately: one signal against two.
        model.setRetournee(4, 12);
        QCOMPARE(suitSpy.count(), 1);
        QCOMPARE(valueSpy.count(), 2);
        QCOMPARE(model.retourneeValue(), 12);
    }

    void destructionDropsPendingSteps()
    {
        ManualScheduler clock;
        // Held by pointer so that the model can be destroyed while the clock is still there to be
        // looked at.
        auto model = std::make_unique<GameModel>(nullptr, &clock);
        model->initOnlineGame(0, fixture::cards({{3, 7}}), fixture::opponents(0));
        // Adds the step that lowers the belote flag to those of the greeting, so more than one
        // kind of step is pending.
        model->receivePlayerAction(-1, QStringLiteral("belote"), QVariant());
        QVERIFY(clock.pendingCount() > 0);
        model.reset();
        QCOMPARE(clock.pendingCount(), 0);
        clock.runUntilIdle(); // nothing left to touch the destroyed model
    }

    void productionCountdownIsARepeatingChildTimer()
    {
        // Without a scheduler the model counts down with a real QTimer. It repeats every 1000 ms,
        // one second of play time per tick, and stays stopped until a turn begins.
        GameModel model;
        const auto timers = model.findChildren<QTimer *>();
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.first()->interval(), 1000);
        QVERIFY(!timers.first()->isSingleShot());
        QVERIFY(!timers.first()->isActive());
    }
};

// Runs without a GUI application: the model and its lists need no display.
QTEST_GUILESS_MAIN(TestGameInit)
#include "tst_game_init.moc"
