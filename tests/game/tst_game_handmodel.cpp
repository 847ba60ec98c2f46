/*
 * Checks HandModel, the list model that presents one player's cards as rows with five roles. The
 * tests build a Player, attach it with setPlayer, then change either the player directly or the
 * model's display state (playable rows, trump suit). A change made directly on the player reaches
 * views only after refresh or when made inside reorderWithMoves, so signal spies check which of
 * reset, move or dataChanged is sent. Spies are mostly created after setPlayer so that the signals
 * of attaching are not counted.
 */
#include "Carte.h"
#include "GameFixture.h"
#include "HandModel.h"
#include "Player.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Each code is a suit followed by a value, and cards are added in list order, so row n of a model
// shows codes[n]. The caller owns the player; models receive only the raw pointer.
std::unique_ptr<Player> playerWith(const QList<CardCode> &codes)
{
    auto player = std::make_unique<Player>(QStringLiteral("Moi"), 0);
    for (const CardCode &code : codes)
        player->addCard(std::make_unique<Carte>(code.first, code.second));
    return player;
}
} // namespace

class TestGameHandModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rolesAreTheFiveUserRoles()
    {
        // The expected numbers are written as offsets from Qt::UserRole instead of the enum names,
        // so renumbering the enum fails here. The size check also catches an added role.
        HandModel hand;
        const QHash<int, QByteArray> names = hand.roleNames();
        QCOMPARE(names.size(), 5);
        QCOMPARE(names.value(Qt::UserRole + 1), QByteArray("value"));
        QCOMPARE(names.value(Qt::UserRole + 2), QByteArray("suit"));
        QCOMPARE(names.value(Qt::UserRole + 3), QByteArray("faceUp"));
        QCOMPARE(names.value(Qt::UserRole + 4), QByteArray("isAtout"));
        QCOMPARE(names.value(Qt::UserRole + 5), QByteArray("isPlayable"));
    }

    void emptyAndInvalidRequestsGiveNothing()
    {
        HandModel hand;
        QCOMPARE(hand.rowCount(), 0);
        QVERIFY(!hand.data(hand.index(0), HandModel::ValueRole).isValid());

        auto player = playerWith({{3, 7}, {6, 14}});
        hand.setPlayer(player.get(), true);
        QCOMPARE(hand.rowCount(), 2);
        QCOMPARE(hand.rowCount(hand.index(0)), 0); // flat list
        QVERIFY(!hand.data(hand.index(2), HandModel::ValueRole).isValid());
        // An index taken before the hand shrank is past its end now.
        const QModelIndex stale = hand.index(1);
        // The card is taken from the player without telling the model, so the stale index still
        // says row 1 while only row 0 has a card. data() must check the row against the current
        // hand, not trust the index.
        player->removeCard(1);
        // The loop relies on ValueRole being the lowest role and IsPlayableRole the highest.
        for (int role = HandModel::ValueRole; role <= HandModel::IsPlayableRole; ++role)
            QVERIFY(!hand.data(stale, role).isValid());
        // Row 0 still holds a card, so the invalid result here comes from the unsupported role and
        // not from the index.
        QVERIFY(!hand.data(hand.index(0), Qt::DisplayRole).isValid());
        QVERIFY(!hand.data(QModelIndex(), HandModel::ValueRole).isValid());
    }

    void rowsReportCardAndDisplayState()
    {
        HandModel hand;
        // The tester watches the model's signals and reports inconsistencies as test failures. It
        // is attached before setPlayer so that the change from no rows to four is checked too.
        QAbstractItemModelTester tester(&hand, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto player = playerWith({{3, 7}, {4, 9}, {3, 14}, {6, 11}});
        hand.setPlayer(player.get(), false);
        hand.setPlayableRows({0, 3});
        // The suits by row are 3, 4, 3 and 6, and rows 0 and 2 are expected to be trump, so Coeur
        // matches suit 3.
        hand.setAtoutSuit(suit::Coeur);

        const QList<bool> playable{true, false, false, true};
        const QList<bool> atout{true, false, true, false};
        for (int row = 0; row < 4; ++row) {
            const QModelIndex index = hand.index(row);
            QCOMPARE(hand.data(index, HandModel::FaceUpRole).toBool(), false);
            QCOMPARE(hand.data(index, HandModel::IsPlayableRole).toBool(), playable[row]);
            QCOMPARE(hand.data(index, HandModel::IsAtoutRole).toBool(), atout[row]);
        }
        QCOMPARE(hand.data(hand.index(1), HandModel::ValueRole).toInt(), 9);
        QCOMPARE(hand.data(hand.index(1), HandModel::SuitRole).toInt(), 4);

        // A new set replaces the former one instead of adding to it: rows 0 and 3 were playable
        // and no longer are.
        hand.setPlayableRows({});
        for (int row = 0; row < 4; ++row)
            QVERIFY(!hand.data(hand.index(row), HandModel::IsPlayableRole).toBool());
    }

    // Codes 7 and 8 lie outside the card suits 3 to 6 used here, so no card's suit can equal them.
    void contractCodesMarkNoRowTrump_data()
    {
        QTest::addColumn<int>("trump");
        QTest::newRow("tout atout or undecided") << 7;
        QTest::newRow("sans atout") << 8;
    }
    void contractCodesMarkNoRowTrump()
    {
        QFETCH(int, trump);
        auto player = std::make_unique<Player>(QStringLiteral("Moi"), 0);
        // One card of every suit is present, each with its own trump flag set, so a model that
        // read the card's flag would mark all four rows.
        for (int s = 3; s <= 6; ++s) {
            auto card = std::make_unique<Carte>(s, 11);
            card->setAtout(true); // the card's own flag does not matter
            player->addCard(std::move(card));
        }
        HandModel hand;
        hand.setPlayer(player.get(), true);
        hand.setAtoutSuit(trump);
        for (int row = 0; row < 4; ++row)
            QVERIFY(!hand.data(hand.index(row), HandModel::IsAtoutRole).toBool());
    }

    void dataChangedOnlyWhenRowsExist()
    {
        HandModel hand;
        auto player = playerWith({});
        hand.setPlayer(player.get(), true);
        QSignalSpy changed(&hand, &QAbstractItemModel::dataChanged);
        // Row 0 is named although the hand is empty. With no rows there is no valid index range to
        // announce, so both setters stay silent.
        hand.setPlayableRows({0});
        hand.setAtoutSuit(3);
        QCOMPARE(changed.count(), 0);

        player->addCard(std::make_unique<Carte>(3, 7));
        player->addCard(std::make_unique<Carte>(4, 7));
        // The cards were added behind the model's back, so it must be refreshed before the setters
        // can announce rows. The refresh sends no dataChanged: the two counted below come from the
        // two setters.
        hand.refresh();
        hand.setPlayableRows({1});
        hand.setAtoutSuit(4);
        QCOMPARE(changed.count(), 2);
        // Arguments 0 and 1 are the first and last changed index. Both signals span rows 0 to 1
        // although only row 1 is playable or of suit 4, because rows that lose a mark must be
        // repainted as well.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(changed[i][0].toModelIndex().row(), 0);
            QCOMPARE(changed[i][1].toModelIndex().row(), 1);
        }
        QCOMPARE(changed[0][2].value<QList<int>>(), QList<int>{HandModel::IsPlayableRole});
        QCOMPARE(changed[1][2].value<QList<int>>(), QList<int>{HandModel::IsAtoutRole});
    }

    void refreshResetsAndAnnouncesCount()
    {
        HandModel hand;
        auto player = playerWith({{3, 7}});
        hand.setPlayer(player.get(), true);
        QSignalSpy reset(&hand, &QAbstractItemModel::modelReset);
        QSignalSpy count(&hand, &HandModel::countChanged);
        player->addCard(std::make_unique<Carte>(5, 8));
        hand.refresh();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(count.count(), 1);
        QCOMPARE(hand.count(), 2);
    }

    // A single card gives a reset and no move, while a longer hand already in order gives neither.
    // Four reversed cards have no pair in the right order, so one can stay and three must move.
    // For 4, 5, 6, 3 it is enough to bring the last card to the front.
    void reorderWithMoves_data()
    {
        QTest::addColumn<QList<CardCode>>("hand");
        QTest::addColumn<int>("expectedMoves");
        QTest::addColumn<bool>("expectReset");
        QTest::newRow("one card") << QList<CardCode>{{6, 14}} << 0 << true;
        QTest::newRow("already ordered") << QList<CardCode>{{3, 9}, {6, 14}} << 0 << false;
        QTest::newRow("spade ace, heart 9") << QList<CardCode>{{6, 14}, {3, 9}} << 1 << false;
        QTest::newRow("reversed four")
            << QList<CardCode>{{6, 14}, {5, 8}, {4, 10}, {3, 7}} << 3 << false;
        QTest::newRow("last card first")
            << QList<CardCode>{{4, 7}, {5, 7}, {6, 7}, {3, 7}} << 1 << false;
    }
    void reorderWithMoves()
    {
        QFETCH(QList<CardCode>, hand);
        QFETCH(int, expectedMoves);
        QFETCH(bool, expectReset);
        auto player = playerWith(hand);
        HandModel list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setPlayer(player.get(), true);
        QSignalSpy moves(&list, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        QSignalSpy count(&list, &HandModel::countChanged);

        // The callback reorders the player itself; the model has to report the difference between
        // the order before and after it.
        list.reorderWithMoves([&player] { player->sortHand(false); });

        QCOMPARE(moves.count(), expectedMoves);
        QCOMPARE(reset.count(), expectReset ? 1 : 0);
        // countChanged is sent once in every case, even when nothing moved and the length is the
        // same.
        QCOMPARE(count.count(), 1);
        // rowsMoved carries parent, first row, last row, destination parent and destination row,
        // hence positions 1 and 4. The size test leaves out the four-card case that also needs one
        // move, since its source is row 3.
        if (expectedMoves == 1 && hand.size() == 2) {
            QCOMPARE(moves[0][1].toInt(), 1); // source row
            QCOMPARE(moves[0][4].toInt(), 0); // destination row
        }
        QList<CardCode> sorted = hand;
        // Pairs compare by suit first and then by value, which is the order sortHand(false) must
        // produce for these hands.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(fixture::rows(&list), sorted);
    }

    void reorderWithoutRecordDoesNothing()
    {
        HandModel list;
        QSignalSpy count(&list, &HandModel::countChanged);
        bool ran = false;
        // With no player attached the callback is not even run, so callers can't rely on its side
        // effects.
        list.reorderWithMoves([&ran] { ran = true; });
        QVERIFY(!ran);
        QCOMPARE(count.count(), 0);
    }

    void reorderThatChangesLengthResets()
    {
        auto player = playerWith({{6, 14}, {3, 9}});
        HandModel list;
        list.setPlayer(player.get(), true);
        QSignalSpy moves(&list, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        // Row moves can't express a hand growing from two cards to three, so the model falls back
        // to a full reset.
        list.reorderWithMoves([&player] { player->addCard(std::make_unique<Carte>(4, 8)); });
        QCOMPARE(moves.count(), 0);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(list.rowCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestGameHandModel)
#include "tst_game_handmodel.moc"
