/*
 * Checks how GameModel takes in server state: single keys of a snapshot, hand and opponent
 * resyncs, and a forced refresh of the hand lists. A test builds its own model, usually through
 * fixture::Table, attaches signal spies once the starting state is in place, makes the call under
 * test, then compares property values, signal counts and list rows. Slots ending in _data supply
 * the rows that the slot of the same name fetches. No model carries over from one test to the
 * next, so the slots don't depend on their order.
 */
#include "GameFixture.h"

#include <QSignalSpy>
#include <QTest>

using fixture::Table;

class TestGameSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so a warning that no ignoreMessage call announced
    // beforehand fails that run. A test that provokes a warning on purpose must register its text
    // before making the call.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void integerKeysSignalOnlyOnChange_data()
    {
        QTest::addColumn<QString>("key");
        // The property needs its own column because the server key and the model property can
        // differ: firstPlayerIndex is read back through dealerPosition. A value must differ from
        // what a new table holds, or the first update would have no change to signal.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("value");
        QTest::newRow("currentPlayer") << "currentPlayer" << QByteArray("currentPlayer") << 2;
        QTest::newRow("biddingPlayer") << "biddingPlayer" << QByteArray("biddingPlayer") << 3;
        QTest::newRow("firstPlayerIndex") << "firstPlayerIndex" << QByteArray("dealerPosition") << 1;
        QTest::newRow("scoreTeam1") << "scoreTeam1" << QByteArray("scoreTeam1") << 42;
        QTest::newRow("scoreTeam2") << "scoreTeam2" << QByteArray("scoreTeam2") << 17;
        QTest::newRow("scoreTotalTeam1") << "scoreTotalTeam1" << QByteArray("scoreTotalTeam1") << 400;
        QTest::newRow("scoreTotalTeam2") << "scoreTotalTeam2" << QByteArray("scoreTotalTeam2") << 310;
    }
    void integerKeysSignalOnlyOnChange()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, property);
        QFETCH(int, value);
        Table table(0);
        GameModel &model = *table.model;
        // Finding the notify signal by property name lets one body serve all the rows. A misspelt
        // property gives index -1 and no valid signal, so the spy counts nothing and the count
        // check fails.
        const QMetaProperty meta =
            model.metaObject()->property(model.metaObject()->indexOfProperty(property));
        QSignalSpy spy(&model, meta.notifySignal());
        model.updateGameState({{key, value}});
        // The repeat carries the value already stored and must stay silent; a count of 2 would
        // mean the model emits without comparing.
        model.updateGameState({{key, value}});
        QCOMPARE(spy.count(), 1);
        // firstPlayerIndex 1 puts the dealer at seat 0.
        QCOMPARE(model.property(property).toInt(), key == "firstPlayerIndex" ? 0 : value);
    }

    // For these keys a repeated value signals again, so a listener can't take the signal as proof
    // of a change. The -1 and false rows are the same values resyncCards resets to, which a
    // comparison with the stored value could swallow.
    void keysThatAlwaysSignal_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QByteArray>("property");
        QTest::newRow("lastBidderIndex") << "lastBidderIndex" << QJsonValue(-1)
                                         << QByteArray("lastBidderIndex");
        QTest::newRow("isCoinched") << "isCoinched" << QJsonValue(false) << QByteArray("isCoinched");
        QTest::newRow("isSurcoinched") << "isSurcoinched" << QJsonValue(true)
                                       << QByteArray("isSurcoinched");
        QTest::newRow("coinchedByPlayerIndex") << "coinchedByPlayerIndex" << QJsonValue(3)
                                               << QByteArray("coinchedByPlayerIndex");
        QTest::newRow("surcoinchedByPlayerIndex") << "surcoinchedByPlayerIndex" << QJsonValue(-1)
                                                  << QByteArray("surcoinchedByPlayerIndex");
        // The one row whose key and property names differ: this key is read back through
        // lastBidValue.
        QTest::newRow("biddingWinnerAnnonce") << "biddingWinnerAnnonce" << QJsonValue(9)
                                              << QByteArray("lastBidValue");
    }
    void keysThatAlwaysSignal()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QByteArray, property);
        Table table(0);
        GameModel &model = *table.model;
        const QMetaProperty meta =
            model.metaObject()->property(model.metaObject()->indexOfProperty(property));
        QSignalSpy spy(&model, meta.notifySignal());
        model.updateGameState({{key, value}});
        model.updateGameState({{key, value}});
        QCOMPARE(spy.count(), 2);
        // The JSON number and the int property may sit in variants of different numeric types; the
        // check relies on QVariant comparing numbers by value.
        QCOMPARE(model.property(property), value.toVariant());
    }

    // The name is stored without announcing a new current player, so a view bound to
    // currentPlayerChanged won't refresh on a name alone. The other two keys must leave both
    // watched signals silent.
    void nameAndIgnoredKeysEmitNothing()
    {
        Table table(0);
        GameModel &model = *table.model;
        QSignalSpy current(&model, &GameModel::currentPlayerChanged);
        QSignalSpy last(&model, &GameModel::lastBidChanged);
        model.updateGameState({{"currentPlayerName", "Bob"}, {"biddingWinnerId", 2},
                               {"type", "gameState"}});
        QCOMPARE(model.currentPlayerName(), QStringLiteral("Bob"));
        QCOMPARE(current.count(), 0);
        QCOMPARE(last.count(), 0);
    }

    void atout_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<QJsonObject>("state");
        // The trump expected on the hand lists afterwards; -1 means the lists must not be touched
        // at all.
        QTest::addColumn<int>("listTrump");
        QTest::addColumn<QList<CardCode>>("order");
        const QList<CardCode> dealt{{3, 14}, {6, 11}, {3, 9}, {3, 11}};
        // Suit 3 as trump sorts its cards 14, 9, 11, whereas the plain order in the sans atout row
        // is 9, 11, 14. The card {6, 11} ends up last in both.
        QTest::newRow("hearts") << -1 << QJsonObject{{"atout", 3}} << 3
                                << QList<CardCode>{{3, 14}, {3, 9}, {3, 11}, {6, 11}};
        QTest::newRow("tout atout") << -1
                                    << QJsonObject{{"atout", 7}, {"isToutAtout", true}} << 7
                                    << QList<CardCode>{{3, 14}, {3, 9}, {3, 11}, {6, 11}};
        // Starting from trump 3 puts the hand in 14, 9, 11 order first, so this row proves that
        // the trump ranking is undone: the 14 has to move behind the 9 and the 11.
        QTest::newRow("sans atout") << 3
                                    << QJsonObject{{"atout", 8}, {"isSansAtout", true}} << 8
                                    << QList<CardCode>{{3, 9}, {3, 11}, {3, 14}, {6, 11}};
        // Same trump again, or 7 without its companion: nothing moves.
        QTest::newRow("unchanged suit") << 3 << QJsonObject{{"atout", 3}} << -1
                                        << QList<CardCode>{{3, 14}, {3, 9}, {3, 11}, {6, 11}};
        // The hand stays exactly as dealt, with {6, 11} still in second place, although the bid
        // suit itself does become 7.
        QTest::newRow("7 alone") << -1 << QJsonObject{{"atout", 7}} << -1 << dealt;
    }
    void atout()
    {
        QFETCH(int, previous);
        QFETCH(QJsonObject, state);
        QFETCH(int, listTrump);
        QFETCH(QList<CardCode>, order);
        Table table(0, {{3, 14}, {6, 11}, {3, 9}, {3, 11}});
        GameModel &model = *table.model;
        // Applied before the spies exist, so the moves and data changes it causes aren't counted.
        if (previous >= 0)
            model.updateGameState({{"atout", previous}}); // a trump already applied
        HandModel *hand = table.localHand();
        // The untouched cases have no fixed expected trump: it is 3 after an earlier update, or
        // whatever a new list starts with.
        const int trumpBefore = hand->atoutSuit();
        QSignalSpy moves(hand, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(hand, &QAbstractItemModel::dataChanged);
        QSignalSpy last(&model, &GameModel::lastBidChanged);

        model.updateGameState(state);
        // The bid suit follows the key in all rows, even where the lists ignore it, and without a
        // lastBidChanged signal.
        QCOMPARE(model.lastBidSuitValue(), state.value("atout").toInt());
        QCOMPARE(last.count(), 0);
        QCOMPARE(fixture::rows(hand), order);
        if (listTrump < 0) {
            QCOMPARE(hand->atoutSuit(), trumpBefore);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(moves.count(), 0);
        } else {
            // Trump reaches the lists of all four seats, not just the local hand whose order was
            // compared above.
            for (int seat = 0; seat < 4; ++seat)
                QCOMPARE(fixture::handOf(model, seat)->atoutSuit(), listTrump);
        }
        // The cards' own flags show in the sort order above; the list marks
        // rows only under a suit trump.
        const QList<CardCode> rows = fixture::rows(hand);
        const int trump = hand->atoutSuit();
        for (int row = 0; row < rows.size(); ++row) {
            const bool listMark = hand->data(hand->index(row), HandModel::IsAtoutRole).toBool();
            // With trump 3 the three suit 3 rows are marked and {6, 11} is not. With 7 or 8 the
            // range test is false, so no row may be marked, even under tout atout.
            QCOMPARE(listMark, trump >= 3 && trump <= 6 && rows[row].first == trump);
        }
    }

    void reconnectionPliReplacesTheTrick()
    {
        Table table(0);
        GameModel &model = *table.model;
        // This earlier play must be gone after the update: the trick then holds two entries, not
        // three. The replacement is announced once, not once per card.
        table.serverPlays(1, 4, 7);
        QSignalSpy pli(&model, &GameModel::currentPliChanged);
        model.updateGameState({{"reconnectionPli",
                                QJsonArray{QJsonObject{{"playerIndex", 2}, {"value", 14}, {"suit", 6}},
                                           QJsonObject{{"playerIndex", 3}, {"value", 9}, {"suit", 5}}}}});
        QCOMPARE(pli.count(), 1);
        const QVariantList trick = model.currentPli();
        QCOMPARE(trick.size(), 2);
        // The server's playerIndex is exposed as playerId in the trick entries.
        QCOMPARE(trick[0].toMap().value("playerId").toInt(), 2);
        QCOMPARE(trick[1].toMap().value("suit").toInt(), 5);
    }

    void playableCards_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<QList<int>>("rows");
        const QJsonArray cards = fixture::cards({{6, 14}, {4, 8}, {5, 5}});
        // Rows follow the server's card order, not the hand's: {6, 14} is row 2 and {4, 8} is row
        // 0. {5, 5} isn't in the hand and is skipped.
        QTest::newRow("local turn") << QJsonObject{{"currentPlayer", 1}, {"playableCards", cards}}
                                    << QList<int>{2, 0};
        QTest::newRow("no currentPlayer") << QJsonObject{{"playableCards", cards}} << QList<int>{};
        QTest::newRow("other seat's turn")
            << QJsonObject{{"currentPlayer", 2}, {"playableCards", cards}} << QList<int>{};
    }
    void playableCards()
    {
        QFETCH(QJsonObject, state);
        QFETCH(QList<int>, rows);
        Table table(1, {{4, 8}, {3, 7}, {6, 14}}, 3);
        GameModel &model = *table.model;
        QSignalSpy changed(table.localHand(), &QAbstractItemModel::dataChanged);
        model.updateGameState(state);
        QCOMPARE(table.localHand()->playableRows(), rows);
        // Two playable cards still make a single dataChanged, and an ignored list makes none.
        QCOMPARE(changed.count(), rows.isEmpty() ? 0 : 1);
        for (int seat : {0, 2, 3})
            QVERIFY(fixture::handOf(model, seat)->playableRows().isEmpty());
    }

    void mistypedValuesReadAsDefaults()
    {
        Table table(2);
        GameModel &model = *table.model;
        // A score of 50 comes first so that the 0 below can't be a value that was never written.
        model.updateGameState({{"scoreTeam1", 50}});
        // 2.5 is a number but not a whole one; it must read as 0, not be cut to 2.
        model.updateGameState({{"scoreTeam1", "90"}, {"biddingPhase", "no"},
                               {"reconnectionPli", "x"}, {"lastBidAnnonce", 2.5}});
        // Each reads its default: 0, false (ending the auction), no entries.
        QCOMPARE(model.scoreTeam1(), 0);
        QVERIFY(!model.biddingPhase());
        QVERIFY(model.currentPli().isEmpty());
        QCOMPARE(model.lastBidValue(), 0);
    }

    void resyncCardsResetsTheAuction()
    {
        Table table(0, {{3, 7}}, 2);
        GameModel &model = *table.model;
        // Gives the auction fields something to lose, so the checks after the resync can't pass on
        // values that were never set.
        model.updateGameState({{"lastBidderIndex", 1}, {"lastBidAnnonce", 4}, {"isCoinched", true},
                               {"coinchedByPlayerIndex", 2}, {"atout", 5}});
        QSignalSpy bids(&model, &GameModel::playerBidsChanged);
        model.resyncCards(fixture::cards({{6, 14}, {3, 9}}));
        QCOMPARE(model.lastBidderIndex(), -1);
        QCOMPARE(model.lastBidValue(), 0);
        // The reset value of the suit is 7, replacing the 5 sent above.
        QCOMPARE(model.lastBidSuitValue(), 7);
        QVERIFY(!model.isCoinched());
        QCOMPARE(model.coinchedByPlayerIndex(), -1);
        QCOMPARE(bids.count(), 1);
        QCOMPARE(model.playerBids().at(1).toMap().value("bidValue").toString(), QString());
        // The old {3, 7} is gone and the new cards keep the order sent. The extra parentheses stop
        // the macro from splitting the list at its commas.
        QCOMPARE(fixture::rows(table.localHand()), (QList<CardCode>{{6, 14}, {3, 9}}));
    }

    void resyncCardsWithoutLocalRecordWarns()
    {
        // Declared before the model so that it is destroyed after it, since the model is given its
        // address. No game is initialised here, hence no local player.
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        QTest::ignoreMessage(QtWarningMsg, "resyncCards - Joueur local non trouvé");
        model.resyncCards(fixture::cards({{3, 7}}));
        QCOMPARE(model.distributionPhase(), 0);
    }

    void resyncOpponents()
    {
        Table table(0, {}, 2);
        GameModel &model = *table.model;
        QSignalSpy seat3(fixture::handOf(model, 3), &HandModel::countChanged);
        // ignoreMessage also fails the test if its message never arrives, so these texts must be
        // kept in step with the model's wording, accents and card counts included.
        QTest::ignoreMessage(QtDebugMsg,
                             "GameModel::resyncOpponents - Resynchronisation de 3 adversaires");
        QTest::ignoreMessage(QtDebugMsg, "resyncOpponents - Adversaire position 3 : Zoé avec 6 cartes");
        QTest::ignoreMessage(QtDebugMsg,
                             "resyncOpponents - Adversaire position 3 resynchronisé avec 6 cartes fantômes");
        QTest::ignoreMessage(QtDebugMsg, "resyncOpponents - HandModel position 3 rafraîchi");
        QTest::ignoreMessage(QtDebugMsg, "resyncOpponents - Adversaire position 1 : Bob avec 1000000 cartes");
        // Seat 6 doesn't exist: the entry is reported and skipped, and without this line the
        // warning would fail the test.
        QTest::ignoreMessage(QtWarningMsg, "resyncOpponents - Joueur non trouvé à la position 6");
        model.resyncOpponents(QJsonArray{
            QJsonObject{{"position", 3}, {"cardCount", 6}, {"name", "Zoé"}},
            QJsonObject{{"position", 1}, {"cardCount", 1000000}, {"name", "Bob"}},
            QJsonObject{{"position", 6}, {"cardCount", 2}, {"name", "Nobody"}}});
        QCOMPARE(fixture::handOf(model, 3)->rowCount(), 6);
        // Going to six cards signals once, not once per card.
        QCOMPARE(seat3.count(), 1);
        QCOMPARE(model.getPlayerName(3), QStringLiteral("Seat 3")); // name only logged
        // An impossible count is capped at a full hand.
        QCOMPARE(fixture::handOf(model, 1)->rowCount(), 8);
    }

    void refreshAllHandsResetsEveryList()
    {
        Table table(0, {{3, 7}}, 1);
        // Held by pointer because a QSignalSpy can't be copied or moved into a vector.
        std::vector<std::unique_ptr<QSignalSpy>> resets;
        for (int seat = 0; seat < 4; ++seat)
            resets.push_back(std::make_unique<QSignalSpy>(fixture::handOf(*table.model, seat),
                                                          &QAbstractItemModel::modelReset));
        table.model->refreshAllHands();
        for (const auto &spy : resets)
            QCOMPARE(spy->count(), 1);
    }
};

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestGameSync)
#include "tst_game_sync.moc"
