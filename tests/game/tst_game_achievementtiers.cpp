// The banners' thresholds come from the table the server awards by.
#include "AchievementTiers.h"

#include <coinche/wire_achievements.h>

#include <QTest>

class TestAchievementTiers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tiers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariantList>("tiers");
        QTest::newRow("games won") << "games_won" << QVariantList{100, 250, 500};
        QTest::newRow("surcoinche") << "surcoinche_success" << QVariantList{2, 5, 10};
        QTest::newRow("belote") << "belote_games_won" << QVariantList{100, 250, 500};
        QTest::newRow("unknown") << "games_lost" << QVariantList{};
        QTest::newRow("a banner id, not an achievement") << "games_won|gold" << QVariantList{};
        QTest::newRow("empty") << "" << QVariantList{};
    }
    void tiers()
    {
        QFETCH(QString, id);
        QFETCH(QVariantList, tiers);
        QCOMPARE(AchievementTiers::of(id), tiers);
    }

    // Every entry of the table rises from bronze to gold, and the lookup the
    // server uses at compile time finds each of them.
    void tableIsWellFormed()
    {
        using namespace coinche::wire::achievement;
        for (const Thresholds &entry : table) {
            QVERIFY2(entry.tiers[0] > 0 && entry.tiers[0] < entry.tiers[1] && entry.tiers[1] < entry.tiers[2],
                     entry.id);
            QCOMPARE(thresholdsOf(entry.id), entry.tiers);
        }
        QCOMPARE(thresholdsOf("games_wo"), (std::array<int, 3>{0, 0, 0}));
    }
};

QTEST_GUILESS_MAIN(TestAchievementTiers)
#include "tst_game_achievementtiers.moc"
