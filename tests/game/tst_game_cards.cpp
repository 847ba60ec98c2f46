/*
 * Checks how single cards rank and how a hand sorts and gives up its cards, with no game model or
 * clock involved. Trump is a flag on each card and not an argument of the comparisons, so it has
 * to be set before strengthIndex, isBeatenBy or sortHand is called. handWith does that while it
 * fills a Player, and codesOf reads the resulting order back as plain pairs.
 */
#include "Carte.h"
#include "GameFixture.h"
#include "Player.h"

#include <QTest>

namespace {
// Builds a record holding the cards; trumpSuit -1 flags nothing, 7 flags all.
std::unique_ptr<Player> handWith(const QList<CardCode> &codes, int trumpSuit)
{
    auto player = std::make_unique<Player>(QStringLiteral("Moi"), 0);
    for (const CardCode &code : codes) {
        auto card = std::make_unique<Carte>(code.first, code.second);
        // The flag is set before the card is moved into the hand, since the local pointer is empty
        // afterwards. Suit 8 matches no card, so sans atout flags nothing.
        card->setAtout(trumpSuit == suit::ToutAtout || code.first == trumpSuit);
        player->addCard(std::move(card));
    }
    return player;
}

QList<CardCode> codesOf(const Player &player)
{
    QList<CardCode> codes;
    for (const Carte *card : player.cards())
        codes.append({card->suit(), card->value()});
    return codes;
}
} // namespace

class TestGameCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The index runs from 0 to 7. Plain cards put the 10 just under the as; among trumps the 9 and
    // the valet climb above the as, which drops from 7 to 5. A rank outside the table falls back
    // to 0, the index of a seven.
    void strengthIndex_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("atout");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain 7") << 7 << false << 0;
        QTest::newRow("plain 9") << 9 << false << 2;
        QTest::newRow("plain valet") << 11 << false << 3;
        QTest::newRow("plain 10") << 10 << false << 6;
        QTest::newRow("plain as") << 14 << false << 7;
        QTest::newRow("trump dame") << 12 << true << 2;
        QTest::newRow("trump as") << 14 << true << 5;
        QTest::newRow("trump 9") << 9 << true << 6;
        QTest::newRow("trump valet") << 11 << true << 7;
        QTest::newRow("rank 0") << 0 << false << 0;
        QTest::newRow("rank 15 trump") << 15 << true << 0;
    }
    void strengthIndex()
    {
        QFETCH(int, value);
        QFETCH(bool, atout);
        QFETCH(int, expected);
        Carte card(suit::Pique, value);
        card.setAtout(atout);
        QCOMPARE(card.strengthIndex(), expected);
    }

    // The question is whether B takes over from A. A trump beats a plain card whatever the ranks;
    // two plain cards of different suits do not beat each other, so the first one stands. Within
    // one suit the strength index decides, and equal strength is not a win.
    void isBeatenBy_data()
    {
        QTest::addColumn<int>("suitA");
        QTest::addColumn<int>("valueA");
        QTest::addColumn<bool>("atoutA");
        QTest::addColumn<int>("suitB");
        QTest::addColumn<int>("valueB");
        QTest::addColumn<bool>("atoutB");
        QTest::addColumn<bool>("beaten");
        QTest::newRow("plain as by trump 7") << 6 << 14 << false << 3 << 7 << true << true;
        QTest::newRow("trump 7 by plain as") << 3 << 7 << true << 6 << 14 << false << false;
        QTest::newRow("different plain suits") << 6 << 7 << false << 4 << 14 << false << false;
        QTest::newRow("plain 10 by plain as") << 5 << 10 << false << 5 << 14 << false << true;
        QTest::newRow("plain as by plain 10") << 5 << 14 << false << 5 << 10 << false << false;
        QTest::newRow("trump as by trump 9") << 3 << 14 << true << 3 << 9 << true << true;
        QTest::newRow("trump 9 by trump valet") << 3 << 9 << true << 3 << 11 << true << true;
        QTest::newRow("equal cards") << 4 << 12 << false << 4 << 12 << false << false;
    }
    void isBeatenBy()
    {
        QFETCH(int, suitA);
        QFETCH(int, valueA);
        QFETCH(bool, atoutA);
        QFETCH(int, suitB);
        QFETCH(int, valueB);
        QFETCH(bool, atoutB);
        QFETCH(bool, beaten);
        Carte a(suitA, valueA);
        a.setAtout(atoutA);
        Carte b(suitB, valueB);
        b.setAtout(atoutB);
        QCOMPARE(a.isBeatenBy(b), beaten);
    }

    void copyKeepsTrumpFlag()
    {
        Carte card(suit::Carreau, 11);
        card.setAtout(true);
        const Carte copy(card);
        QCOMPARE(copy.suit(), suit::Carreau);
        QCOMPARE(copy.value(), 11);
        QVERIFY(copy.isAtout());
        // A card built afresh is not trump, so the flag on the copy must have come from the
        // source.
        QVERIFY(!Carte(suit::Carreau, 11).isAtout());
    }

    // Suits stay in ascending order in both directions; strongLeft reverses just the strengths
    // inside a suit. With no trump, hearts 9 and valet have indexes 2 and 3 and spades 10 and as
    // have 6 and 7. As trumps, the as, 9 and valet are 5, 6 and 7.
    void sortHand_data()
    {
        QTest::addColumn<QList<CardCode>>("hand");
        QTest::addColumn<int>("trumpSuit");
        QTest::addColumn<bool>("strongLeft");
        QTest::addColumn<QList<CardCode>>("expected");

        const QList<CardCode> mixed{{6, 10}, {3, 11}, {6, 14}, {3, 9}};
        QTest::newRow("no trump, weakest first")
            << mixed << -1 << false << QList<CardCode>{{3, 9}, {3, 11}, {6, 10}, {6, 14}};
        QTest::newRow("no trump, strongest first")
            << mixed << -1 << true << QList<CardCode>{{3, 11}, {3, 9}, {6, 14}, {6, 10}};

        const QList<CardCode> hearts{{3, 14}, {3, 11}, {3, 9}};
        QTest::newRow("hearts trump")
            << hearts << 3 << false << QList<CardCode>{{3, 14}, {3, 9}, {3, 11}};
        QTest::newRow("hearts trump, strongest first")
            << hearts << 3 << true << QList<CardCode>{{3, 11}, {3, 9}, {3, 14}};
        QTest::newRow("tout atout")
            << hearts << 7 << false << QList<CardCode>{{3, 14}, {3, 9}, {3, 11}};
        QTest::newRow("sans atout")
            << hearts << 8 << false << QList<CardCode>{{3, 9}, {3, 11}, {3, 14}};
        // The trump suit keeps its place among the suits.
        QTest::newRow("trump suit not moved")
            << QList<CardCode>{{6, 7}, {4, 11}, {3, 8}} << 4 << false
            << QList<CardCode>{{3, 8}, {4, 11}, {6, 7}};
        // Rank 15 counts as 0 and comes before the 8 with index 1; rank 0 likewise comes before
        // the 9 with index 2.
        QTest::newRow("out-of-range ranks sort with the sevens")
            << QList<CardCode>{{5, 8}, {5, 15}, {4, 9}, {4, 0}} << -1 << false
            << QList<CardCode>{{4, 0}, {4, 9}, {5, 15}, {5, 8}};
    }
    void sortHand()
    {
        QFETCH(QList<CardCode>, hand);
        QFETCH(int, trumpSuit);
        QFETCH(bool, strongLeft);
        QFETCH(QList<CardCode>, expected);
        auto player = handWith(hand, trumpSuit);
        player->sortHand(strongLeft);
        QCOMPARE(codesOf(*player), expected);
    }

    void playerRemoveOutOfRangeHandsOverNothing()
    {
        auto player = handWith({{3, 7}, {4, 8}}, -1);
        QVERIFY(!player->removeCard(-1));
        // Index 2 equals the card count, so it is the first one past the end. A refused index
        // returns an empty pointer and leaves the hand alone.
        QVERIFY(!player->removeCard(2));
        QCOMPARE(player->cardCount(), 2);
        // A valid removal passes ownership to the caller, so the card can still be read after it
        // has left the hand.
        auto taken = player->removeCard(1);
        QVERIFY(taken);
        QCOMPARE(taken->suit(), 4);
        QCOMPARE(codesOf(*player), (QList<CardCode>{{3, 7}}));
        player->clearHand();
        QCOMPARE(player->cardCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGameCards)
#include "tst_game_cards.moc"
