// The achievement catalogue: which tiers a game crosses, which banners a
// player may show.
#include "AchievementCatalogue.h"
#include "StatsStore.h"

#include <QtTest>

// Lets the two enums be stored in a QVariant, which the test tables need for their columns and
// QFETCH.
Q_DECLARE_METATYPE(GameMode)
Q_DECLARE_METATYPE(Stat)

namespace {

// Statistics with one counter set and the rest at zero, so that a result can come from that
// counter alone.
ModeStats with(Stat stat, qint64 value)
{
    ModeStats s{};
    s[size_t(stat)] = value;
    return s;
}

} // namespace

class AchievementCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs it once for
    // each row.
    void thresholdsCrossed_data();
    void thresholdsCrossed();
    void bannersNeedTheirThreshold_data();
    void bannersNeedTheirThreshold();
    void streaksFollowWinsAndLosses();
};

// Each row is one counter before and after a game, with the "achievement|tier" names that this
// step must newly reach.
void AchievementCatalogueTest::thresholdsCrossed_data()
{
    QTest::addColumn<GameMode>("mode");
    QTest::addColumn<Stat>("stat");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("expected");
    // The threshold value itself counts: 100 wins earn bronze. The next two rows hold the other
    // sides of it, 99 being too few and 101 not earning it again.
    QTest::newRow("first coinche win tier") << GameMode::Coinche << Stat::GamesWon << 99 << 100
                                            << QStringList{"games_won|bronze"};
    QTest::newRow("below a threshold") << GameMode::Coinche << Stat::GamesWon << 98 << 99 << QStringList{};
    QTest::newRow("already past") << GameMode::Coinche << Stat::GamesWon << 100 << 101 << QStringList{};
    // A jump from 1 to 5 passes two thresholds, and both tiers must be reported, the lower one
    // first.
    QTest::newRow("two tiers in one game") << GameMode::Coinche << Stat::SurcoincheSuccess << 1 << 5
                                           << QStringList{"surcoinche_success|bronze", "surcoinche_success|silver"};
    // Only gold is expected, so the lower tiers of this achievement must already have been reached
    // at 24.
    QTest::newRow("gold capot") << GameMode::Coinche << Stat::CapotAnnoncesRealises << 24 << 25
                                << QStringList{"capot_annonces_realises|gold"};
    QTest::newRow("defence") << GameMode::Coinche << Stat::AnnoncesCoincheesGagnees << 4 << 5
                             << QStringList{"annonces_coinchees_gagnees|bronze"};
    QTest::newRow("coinche") << GameMode::Coinche << Stat::CoincheSuccess << 9 << 10
                             << QStringList{"coinche_success|silver"};
    // The mode selects the achievement: the same GamesWon counter is reported here under
    // belote_games_won, not games_won.
    QTest::newRow("belote wins") << GameMode::Belote << Stat::GamesWon << 249 << 250
                                 << QStringList{"belote_games_won|silver"};
    // The same counter earns tiers in Coinche, so this row fails if the mode is ignored.
    QTest::newRow("belote capots count toward nothing") << GameMode::Belote << Stat::CapotAnnoncesRealises << 4 << 5
                                                        << QStringList{};
}

void AchievementCatalogueTest::thresholdsCrossed()
{
    QFETCH(GameMode, mode);
    QFETCH(Stat, stat);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const AchievementTier& t : achievements::newlyReached(mode, with(stat, before), with(stat, after)))
        got << t.achievementId + "|" + t.tier;
    // Compares order as well as content, so newlyReached must return tiers from low to high.
    QCOMPARE(got, expected);
}

// The two numbers are the player's counters, and allowed says whether the banner may be shown with
// them.
void AchievementCatalogueTest::bannersNeedTheirThreshold_data()
{
    QTest::addColumn<QString>("banner");
    QTest::addColumn<int>("surcoincheSuccess");
    QTest::addColumn<int>("beloteWins");
    QTest::addColumn<bool>("allowed");
    // An empty banner means none is shown, which needs no achievement.
    QTest::newRow("none") << "" << 0 << 0 << true;
    // 7 is enough for silver but not for gold, as the next row checks.
    QTest::newRow("earned silver") << "surcoinche_success|silver" << 7 << 0 << true;
    QTest::newRow("gold not yet") << "surcoinche_success|gold" << 7 << 0 << false;
    QTest::newRow("belote bronze") << "belote_games_won|bronze" << 0 << 100 << true;
    QTest::newRow("belote bronze missing one") << "belote_games_won|bronze" << 0 << 99 << false;
    // From here on the counters are high, so a refusal can come only from the name: an unknown
    // tier or achievement, or a number of parts other than two.
    QTest::newRow("unknown tier") << "surcoinche_success|platinum" << 99 << 0 << false;
    QTest::newRow("unknown achievement") << "cheater|gold" << 99 << 999 << false;
    QTest::newRow("no separator") << "surcoinche_success" << 99 << 0 << false;
    QTest::newRow("extra part") << "surcoinche_success|bronze|x" << 99 << 0 << false;
}

void AchievementCatalogueTest::bannersNeedTheirThreshold()
{
    QFETCH(QString, banner);
    QFETCH(int, surcoincheSuccess);
    QFETCH(int, beloteWins);
    QFETCH(bool, allowed);
    // The first statistics are for Coinche and the second for Belote; swapped, the belote rows
    // would no longer find their wins.
    QCOMPARE(achievements::bannerAllowed(banner, with(Stat::SurcoincheSuccess, surcoincheSuccess),
                                         with(Stat::GamesWon, beloteWins)),
             allowed);
}

void AchievementCatalogueTest::streaksFollowWinsAndLosses()
{
    ModeStats s{};
    const QList<bool> results = {true, true, false, true, true, true, false, true};
    // Each result is applied to the statistics returned by the one before, as in a real series of
    // games. The running streak goes 1, 2, 0, 1, 2, 3, 0, 1.
    for (bool won : results) s = StatsStore::applied(s, {1, won, {}});
    QCOMPARE(s[size_t(Stat::GamesPlayed)], 8);
    QCOMPARE(s[size_t(Stat::GamesWon)], 6);
    // The best streak survives the later loss, while the current one restarts from zero.
    QCOMPARE(s[size_t(Stat::MaxWinStreak)], 3);
    QCOMPARE(s[size_t(Stat::CurrentWinStreak)], 1);
    const QJsonObject reply = StatsStore::statsData(s, ModeStats{}, false);
    // 6 wins in 8 games give 0.75: the ratio is a fraction, not a percentage.
    QCOMPARE(reply.value("winRatio").toDouble(), 0.75);
    QCOMPARE(reply.value("maxWinStreak").toInt(), 3);
}

// No GUI application is created, so the test runs without a display. The .moc include below is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(AchievementCatalogueTest)
#include "tst_accounts_achievements.moc"
