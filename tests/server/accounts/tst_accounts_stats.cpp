// Statistics at the end of a game, the "statsData" reply, achievements and
// banners.
#include "Database.h"
#include "ServiceHarness.h"
#include "StatsStore.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// A message with no type, or one that is not a string, gives an empty string, so a comparison with
// it fails instead of crashing.
QString typeOf(const QJsonObject& o)
{
    return o.value("type").toString();
}

// Keys are matched with their exact case, so the small g of "annoncesCoincheesgagnees" and the
// capital one of "annoncesSurcoincheesGagnees" are both part of what a client reads. The Belote
// counters share the flat object under a "belote" prefix. "isFriend" alone is not a number.
const QStringList kStatsKeys = {
    "gamesPlayed", "gamesWon", "winRatio", "maxWinStreak", "coincheAttempts", "coincheSuccess",
    "annoncesCoinchees", "annoncesCoincheesgagnees", "surcoincheAttempts", "surcoincheSuccess",
    "annoncesSurcoinchees", "annoncesSurcoincheesGagnees", "capotRealises", "capotAnnoncesTentes",
    "capotAnnoncesRealises", "generaleAttempts", "generaleSuccess", "beloteGamesPlayed", "beloteGamesWon",
    "beloteMaxWinStreak", "beloteCapots", "isFriend"};

} // namespace

// Qt Test calls init() before each test function and each data row, so the tests share no games or
// friendships and can run alone or in any order. Most record games through recordGame() and read
// the result back as a client would, with statsOf(). seed() puts an account just below or on a
// threshold without playing the games that lead there.
class StatsTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void newAccountHasEveryKeyAtZero();
    void coincheGameCountsEveryCounterForHumansOnly();
    void beloteGamesKeepTheirOwnCounters();
    void streaksAndRatioAcrossGames();
    void isFriendIsFilledForTheAsker();
    void emptyReplyForGuestsBotsAndUnknownNames_data();
    void emptyReplyForGuestsBotsAndUnknownNames();
    void crossingAThresholdUnlocksItOnce();
    void oneGameCanUnlockSeveralPlayersAndTiers();
    void implausibleRecordWritesNothingAtAll();
    void deletedPlayerIsSkippedOthersCounted();
    void statisticsSurviveARestart();
    void bannerRefusedUntilEarned();
    void bannerFromSignInAdoptedOnlyWhenEarned();

private:
    // The default asker is an empty identity, that is, a guest: reading statistics needs no
    // account.
    QJsonObject statsOf(const QString& pseudo, const ConnectionIdentity& asker = {});
    // Sets one counter straight in the store. recordGame() is not involved, so no unlock is
    // announced for the value written.
    void seed(qint64 accountId, GameMode mode, Stat stat, qint64 value);

    ServiceHarness h_;
    ConnectionIdentity alice_;
    ConnectionIdentity bruno_;
};

void StatsTest::init()
{
    QString reason;
    // QFAIL only leaves init(), but Qt Test then skips the test function, so no test runs on a
    // service that did not start.
    if (!h_.start(&reason)) QFAIL(qPrintable(reason));
    alice_ = h_.registerAccount("Alice", "alice@example.com");
    bruno_ = h_.registerAccount("Bruno", "bruno@example.com");
    QVERIFY(alice_.isSignedIn() && bruno_.isSignedIn());
    // Both accounts count as online, and the achievement tests then read from h_.peers what was
    // delivered to each.
    h_.peers.online = {alice_.accountId, bruno_.accountId};
}

QJsonObject StatsTest::statsOf(const QString& pseudo, const ConnectionIdentity& asker)
{
    return h_.ask({{"type", "getStats"}, {"pseudo", pseudo}}, asker);
}

void StatsTest::seed(qint64 accountId, GameMode mode, Stat stat, qint64 value)
{
    StatsStore store(h_.service->database());
    // The store writes all counters of a mode together, so they are read first and one is
    // replaced. Writing a fresh set would wipe an earlier seed: crossingAThresholdUnlocksItOnce()
    // seeds two counters of the same account in turn.
    ModeStats stats = *store.read(accountId, mode);
    stats[size_t(stat)] = value;
    QVERIFY(store.write(accountId, mode, stats));
}

void StatsTest::newAccountHasEveryKeyAtZero()
{
    const QJsonObject stats = statsOf("Alice", bruno_);
    QCOMPARE(typeOf(stats), QStringLiteral("statsData"));
    for (const QString& key : kStatsKeys) {
        QVERIFY2(stats.contains(key), qPrintable(key));
        if (key != "isFriend") QCOMPARE(stats.value(key).toDouble(), 0.0);
    }
    QCOMPARE(stats.value("isFriend"), QJsonValue(false));
}

void StatsTest::coincheGameCountsEveryCounterForHumansOnly()
{
    // Each success count stays within its attempts, for example 1 of 3 coinches. Otherwise the
    // whole record would be refused, as implausibleRecordWritesNothingAtAll() shows.
    PlayerGameCounters c;
    c.coincheAttempts = 3;
    c.coincheSuccess = 1;
    c.annoncesCoinchees = 2;
    c.annoncesCoincheesGagnees = 1;
    c.surcoincheAttempts = 2;
    c.surcoincheSuccess = 2;
    c.annoncesSurcoinchees = 1;
    c.annoncesSurcoincheesGagnees = 1;
    c.capotRealises = 1;
    c.capotAnnoncesTentes = 2;
    c.capotAnnoncesRealises = 1;
    c.generaleAttempts = 1;
    c.generaleSuccess = 0;
    // Account id 0 marks a seat without an account and may appear twice, while a repeated real
    // account is refused. Both such seats carry the same counters as Alice, so counting them would
    // show as extra unlocks or extra rows.
    const QList<UnlockedAchievement> unlocked = h_.service->recordGame(
        {GameMode::Coinche, {{alice_.accountId, true, c}, {0, false, c}, {bruno_.accountId, false, {}}, {0, true, c}}});
    QCOMPARE(unlocked.size(), 1);  // two successful surcoinches: "Confiant" bronze

    const QJsonObject a = statsOf("Alice");
    const QList<std::pair<QString, int>> expected = {
        {"gamesPlayed", 1}, {"gamesWon", 1}, {"maxWinStreak", 1}, {"coincheAttempts", 3}, {"coincheSuccess", 1},
        {"annoncesCoinchees", 2}, {"annoncesCoincheesgagnees", 1}, {"surcoincheAttempts", 2}, {"surcoincheSuccess", 2},
        {"annoncesSurcoinchees", 1}, {"annoncesSurcoincheesGagnees", 1}, {"capotRealises", 1},
        {"capotAnnoncesTentes", 2}, {"capotAnnoncesRealises", 1}, {"generaleAttempts", 1}, {"generaleSuccess", 0},
        {"beloteGamesPlayed", 0}};
    // The default of -1 makes a missing key fail even where 0 is expected, as for
    // "generaleSuccess".
    for (const auto& [key, value] : expected) QCOMPARE(a.value(key).toInt(-1), value);
    QCOMPARE(a.value("winRatio").toDouble(), 1.0);
    const QJsonObject b = statsOf("Bruno");
    QCOMPARE(b.value("gamesPlayed").toInt(), 1);
    QCOMPARE(b.value("gamesWon").toInt(), 0);
    QCOMPARE(b.value("coincheAttempts").toInt(), 0);
    QCOMPARE(b.value("winRatio").toDouble(), 0.0);
    // Bots and guests keep nothing.
    QSqlQuery q = h_.service->database().query();
    QVERIFY(h_.service->database().run(q, "SELECT COUNT(*) FROM player_stats"));
    QVERIFY(q.next());
    // One row for Alice and one for Bruno: the two seats with id 0 added none.
    QCOMPARE(q.value(0).toInt(), 2);
}

void StatsTest::beloteGamesKeepTheirOwnCounters()
{
    PlayerGameCounters capot;
    // The same field feeds "beloteCapots" or "capotRealises" depending on the mode of the game.
    // The Coinche keys are therefore checked to be still 0 at the end.
    capot.capotRealises = 2;
    h_.service->recordGame({GameMode::Belote, {{alice_.accountId, true, capot}}});
    h_.service->recordGame({GameMode::Belote, {{alice_.accountId, true, {}}}});
    const QJsonObject a = statsOf("Alice");
    QCOMPARE(a.value("beloteGamesPlayed").toInt(), 2);
    QCOMPARE(a.value("beloteGamesWon").toInt(), 2);
    QCOMPARE(a.value("beloteMaxWinStreak").toInt(), 2);
    QCOMPARE(a.value("beloteCapots").toInt(), 2);
    QCOMPARE(a.value("gamesPlayed").toInt(), 0);
    QCOMPARE(a.value("capotRealises").toInt(), 0);
}

void StatsTest::streaksAndRatioAcrossGames()
{
    // The wins come in runs of 3, 1 and 1, so the best streak is 3 although the current one ends
    // at 1. Five wins in eight games give a ratio of 0.625.
    for (bool won : {true, true, true, false, true, false, false, true})
        h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, won, {}}}});
    const QJsonObject a = statsOf("Alice");
    QCOMPARE(a.value("gamesPlayed").toInt(), 8);
    QCOMPARE(a.value("gamesWon").toInt(), 5);
    QCOMPARE(a.value("maxWinStreak").toInt(), 3);
    QCOMPARE(a.value("winRatio").toDouble(), 5.0 / 8.0);
}

void StatsTest::isFriendIsFilledForTheAsker()
{
    QCOMPARE(statsOf("Alice", bruno_).value("isFriend"), QJsonValue(false));
    h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Alice"}}, bruno_);
    QCOMPARE(statsOf("Alice", bruno_).value("isFriend"), QJsonValue(false));  // asked, not yet friends
    h_.ask({{"type", "acceptFriendRequest"}, {"requesterPseudo", "Bruno"}}, alice_);
    // The lower-case name finds Alice too: the lookup ignores case.
    QCOMPARE(statsOf("alice", bruno_).value("isFriend"), QJsonValue(true));
    QCOMPARE(statsOf("Alice").value("isFriend"), QJsonValue(false));  // a guest asking
    // Nobody is their own friend.
    QCOMPARE(statsOf("Alice", alice_).value("isFriend"), QJsonValue(false));
}

void StatsTest::emptyReplyForGuestsBotsAndUnknownNames_data()
{
    // The column holds a QJsonValue so that each row goes into the request as it is.
    QTest::addColumn<QJsonValue>("pseudo");
    QTest::newRow("bot") << QJsonValue("Bot1");
    QTest::newRow("guest name") << QJsonValue("InviteXY");
    QTest::newRow("anonymous label") << QJsonValue("Anonyme");
    QTest::newRow("empty") << QJsonValue("");
    // An oversized name gets the same empty reply as an unknown one, not an error.
    QTest::newRow("1 MB") << QJsonValue(QString(1024 * 1024, 'a'));
}

void StatsTest::emptyReplyForGuestsBotsAndUnknownNames()
{
    QFETCH(QJsonValue, pseudo);
    // Answered (the screen that asked waits for it), with nothing in it.
    const QList<QJsonObject> replies = h_.send({{"type", "getStats"}, {"pseudo", pseudo}}, alice_).messages;
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies.at(0)["type"].toString(), QStringLiteral("statsData"));
    QCOMPARE(replies.at(0)["available"], QJsonValue(false));
    QCOMPARE(replies.at(0)["gamesPlayed"].toInt(), 0);
    // A name of the wrong JSON type is an error, unlike a well-formed name that matches no
    // account.
    QCOMPARE(typeOf(h_.ask({{"type", "getStats"}, {"pseudo", 12}}, alice_)), QStringLiteral("error"));
}

void StatsTest::crossingAThresholdUnlocksItOnce()
{
    // One win short of the bronze tier at 100. The first game below brings the total to 100 and
    // unlocks it; the second brings it to 101 and must stay silent.
    seed(alice_.accountId, GameMode::Coinche, Stat::GamesWon, 99);
    seed(alice_.accountId, GameMode::Coinche, Stat::GamesPlayed, 150);
    // The next check compares the full list of messages, so anything delivered earlier has to go.
    h_.peers.delivered.clear();
    h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, true, {}}, {bruno_.accountId, false, {}}}});
    QCOMPARE(h_.peers.deliveredTo(alice_.accountId),
             (QList<QJsonObject>{{{"type", "achievementUnlocked"}, {"achievementId", "games_won"}, {"tier", "bronze"}}}));
    QVERIFY(h_.peers.deliveredTo(bruno_.accountId).isEmpty());
    h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, true, {}}}});
    // The list was not cleared between the two games, so a size of 1 means the second one added
    // nothing.
    QCOMPARE(h_.peers.deliveredTo(alice_.accountId).size(), 1);
    QCOMPARE(statsOf("Alice").value("gamesWon").toInt(), 101);
}

void StatsTest::oneGameCanUnlockSeveralPlayersAndTiers()
{
    // Alice goes from 1 to 5 successes in one game, past bronze at 2 and past silver as well, and
    // is told of both, bronze first. Bruno goes from 4 to 5 and earns his bronze although he lost.
    seed(alice_.accountId, GameMode::Coinche, Stat::SurcoincheSuccess, 1);
    seed(bruno_.accountId, GameMode::Coinche, Stat::CoincheSuccess, 4);
    PlayerGameCounters threeSurcoinches;
    threeSurcoinches.surcoincheAttempts = 4;
    threeSurcoinches.surcoincheSuccess = 4;
    PlayerGameCounters oneCoinche;
    oneCoinche.coincheAttempts = 1;
    oneCoinche.coincheSuccess = 1;
    const QList<UnlockedAchievement> unlocked = h_.service->recordGame(
        {GameMode::Coinche, {{alice_.accountId, true, threeSurcoinches}, {bruno_.accountId, false, oneCoinche}}});
    QCOMPARE(unlocked.size(), 3);
    QCOMPARE(h_.peers.deliveredTo(alice_.accountId, "achievementUnlocked"),
             (QList<QJsonObject>{{{"type", "achievementUnlocked"}, {"achievementId", "surcoinche_success"}, {"tier", "bronze"}},
                                 {{"type", "achievementUnlocked"}, {"achievementId", "surcoinche_success"}, {"tier", "silver"}}}));
    QCOMPARE(h_.peers.deliveredTo(bruno_.accountId, "achievementUnlocked"),
             (QList<QJsonObject>{{{"type", "achievementUnlocked"}, {"achievementId", "coinche_success"}, {"tier", "bronze"}}}));
}

void StatsTest::implausibleRecordWritesNothingAtAll()
{
    PlayerGameCounters impossible;
    impossible.coincheSuccess = 5;  // more successes than attempts
    h_.peers.delivered.clear();
    // Alice's own entry is valid, yet it is dropped with Bruno's: a record is written whole or not
    // at all.
    QVERIFY(h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, true, {}}, {bruno_.accountId, false, impossible}}})
                .isEmpty());
    QCOMPARE(statsOf("Alice").value("gamesPlayed").toInt(), 0);
    QCOMPARE(statsOf("Bruno").value("gamesPlayed").toInt(), 0);

    PlayerGameCounters negative;
    negative.capotRealises = -1;
    h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, true, negative}}});
    // The same account in two seats also makes a record implausible.
    h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, true, {}}, {alice_.accountId, true, {}}}});
    QCOMPARE(statsOf("Alice").value("gamesPlayed").toInt(), 0);
    QVERIFY(h_.peers.delivered.isEmpty());
}

void StatsTest::deletedPlayerIsSkippedOthersCounted()
{
    const qint64 aliceId = alice_.accountId;
    h_.ask({{"type", "deleteAccount"}, {"pseudo", "Alice"}}, alice_);
    // An account deleted before its game ends does not make the record implausible: only its entry
    // is left out, and Bruno's game counts.
    h_.service->recordGame({GameMode::Coinche, {{aliceId, true, {}}, {bruno_.accountId, false, {}}}});
    QCOMPARE(statsOf("Bruno").value("gamesPlayed").toInt(), 1);
    QSqlQuery q = h_.service->database().query();
    // Looked up by id, since the name no longer leads to an account.
    QVERIFY(h_.service->database().run(q, "SELECT COUNT(*) FROM player_stats WHERE account_id = :id", {{":id", aliceId}}));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void StatsTest::statisticsSurviveARestart()
{
    h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, true, {}}}});
    QString reason;
    QVERIFY2(h_.restart(&reason), qPrintable(reason));
    QCOMPARE(statsOf("Alice").value("gamesWon").toInt(), 1);
    // The account keeps its id across the restart, which is what ties it to its stored statistics.
    QCOMPARE(h_.signIn("alice@example.com", "motdepasse1").accountId, alice_.accountId);
}

void StatsTest::bannerRefusedUntilEarned()
{
    // A banner is named by an achievement id and a tier, joined by a bar.
    const QJsonObject choose{{"type", "updateBanner"}, {"banner", "games_won|bronze"}};
    const AccountReply refused = h_.send(choose, alice_);
    QCOMPARE(refused.messages,
             (QList<QJsonObject>{{{"type", "error"}, {"message", "Cette bannière n'est pas encore débloquée"}}}));
    QVERIFY(!refused.profileChanged);
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->banner, QString());

    // No game is recorded here, so the right to a banner comes from the stored counters, not from
    // an unlock having been announced.
    seed(alice_.accountId, GameMode::Coinche, Stat::GamesWon, 100);
    const AccountReply accepted = h_.send(choose, alice_);
    // Success sends no message; profileChanged is the only sign of it in the reply.
    QVERIFY(accepted.messages.isEmpty());
    QVERIFY(accepted.profileChanged);
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->banner, QStringLiteral("games_won|bronze"));
    QCOMPARE(typeOf(h_.ask({{"type", "updateBanner"}, {"banner", "games_won|silver"}}, alice_)), QStringLiteral("error"));
    QCOMPARE(typeOf(h_.ask({{"type", "updateBanner"}, {"banner", "invented|gold"}}, alice_)), QStringLiteral("error"));
    // The two refusals leave the banner already chosen in place.
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->banner, QStringLiteral("games_won|bronze"));
    QVERIFY(h_.send({{"type", "updateBanner"}, {"banner", ""}}, alice_).profileChanged);  // none is always allowed
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->banner, QString());
}

void StatsTest::bannerFromSignInAdoptedOnlyWhenEarned()
{
    h_.ask(versioned({{"type", "loginAccount"}, {"email", "alice@example.com"}, {"password", "motdepasse1"},
                      {"banner", "belote_games_won|gold"}}));
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->banner, QString());
    // The same sign-in message is sent before and after this line, so the 500 Belote wins alone
    // make the difference.
    seed(alice_.accountId, GameMode::Belote, Stat::GamesWon, 500);
    h_.ask(versioned({{"type", "loginAccount"}, {"email", "alice@example.com"}, {"password", "motdepasse1"},
                      {"banner", "belote_games_won|gold"}}));
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->banner, QStringLiteral("belote_games_won|gold"));
}

// Runs without a display.
QTEST_GUILESS_MAIN(StatsTest)
#include "tst_accounts_stats.moc"
