// Kept games against a scripted server: the requests, the list of games
// as a model (entries that do not read are left out), the record handed on
// for its review, the refusals, and the review id a "gameOver" (or the
// last forfeit's "dealsRevealed") names.

#include "ClientTestSettings.h"
#include "Frames.h"
#include "ScriptedPeer.h"

#include <QAbstractItemModelTester>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// Plays server messages into a NetworkManager through a ScriptedPeer and checks what comes out:
// the JSON requests it sends, the rows of its GameHistoryModel, and the signals and lastReviewId
// it exposes. Each test builds its own manager and peer and must start the peer before anything is
// exchanged. Persisted settings are the one state the tests share, so they are emptied before each
// run.
class TestGameReviews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { useClientTestSettings(); }
    void init() { QSettings().clear(); }

    void requestsCarryTheirFields();
    void historyBecomesTheModel();
    void historyLeavesOutWhatDoesNotRead_data();
    void historyLeavesOutWhatDoesNotRead();
    void reviewAndRefusalsBecomeSignals();
    void gameOverNamesTheReview();
};

void TestGameReviews::requestsCarryTheirFields()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    manager.requestGameHistory();
    manager.requestGameReview(QStringLiteral("g-42"));
    QVERIFY(peer.flush());
    // The whole list is compared, so an extra message or a swapped order fails as well as a wrong
    // field.
    QCOMPARE(peer.sent(), (QList<QJsonObject>{QJsonObject{{"type", "getGameHistory"}},
                                               QJsonObject{{"type", "getGameReview"}, {"id", "g-42"}}}));
}

namespace {
// Builds a history entry that the client accepts, with fixed players by seat from 0 (Nord) to 3
// (Ouest). Scores are listed by team, not by seat: first the team of seats 0 and 2, then that of
// seats 1 and 3.
QJsonObject entry(const QString &id, int seat, const QJsonArray &scores, bool won)
{
    return {{"id", id}, {"finishedAt", "2027-01-04T02:10:00Z"}, {"mode", "belote"}, {"seat", seat},
            {"players", QJsonArray{"Nord", "Est", "Sud", "Ouest"}}, {"scores", scores},
            {"won", won}, {"analysed", true}};
}
} // namespace

void TestGameReviews::historyBecomesTheModel()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    GameHistoryModel *history = manager.gameHistory();
    // Rechecks the model's consistency whenever it signals a change and turns a broken rule into a
    // test failure, so both the filling and the emptying below are covered.
    QAbstractItemModelTester tester(history, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy received(&manager, &NetworkManager::gameHistoryReceived);
    manager.requestGameHistory();
    // Asking is not enough: ready turns true only once the answer has been read, which lets an
    // empty list be told from one still awaited.
    QCOMPARE(history->ready(), false);
    QVERIFY(peer.play(frame("gameHistory", {{"games", QJsonArray{entry("a", 1, {510, 320}, false),
                                                                  entry("b", 2, {630, 180}, true)}}})));
    QCOMPARE(received.size(), 1);
    QCOMPARE(history->ready(), true);
    QCOMPARE(history->rowCount(), 2);
    const QHash<int, QByteArray> roles = history->roleNames();
    auto value = [&](int row, const char *role) {
        // Looks the role number up from its name. An unknown name yields 0, the display role, so a
        // renamed role shows up as a wrong value rather than as an error here.
        return history->data(history->index(row), roles.key(role));
    };
    QCOMPARE(value(0, "gameId").toString(), QStringLiteral("a"));
    // Seat 1 is of team 1: its score is the second.
    QCOMPARE(value(0, "ourScore").toInt(), 320);
    QCOMPARE(value(0, "theirScore").toInt(), 510);
    // For seat 1 the partner sits two seats on, at 3 (Ouest). The opponents are named from the
    // next seat round the table: 2 (Sud), then 0 (Nord).
    QCOMPARE(value(0, "partner").toString(), QStringLiteral("Ouest"));
    QCOMPARE(value(0, "opponents").toString(), QStringLiteral("Sud & Nord"));
    QCOMPARE(value(1, "ourScore").toInt(), 630);
    QCOMPARE(value(1, "won").toBool(), true);
    QCOMPARE(value(1, "mode").toString(), QStringLiteral("belote"));
    // Only presence is checked, so the wording and format of the date stay free to change.
    QVERIFY(!value(1, "dateText").toString().isEmpty());
    // A later list replaces it.
    QVERIFY(peer.play(frame("gameHistory", {{"games", QJsonArray{}}})));
    QCOMPARE(history->rowCount(), 0);
}

void TestGameReviews::historyLeavesOutWhatDoesNotRead_data()
{
    QTest::addColumn<QJsonObject>("game");
    // Starts from a readable entry and replaces a single member, so each row can be rejected for
    // one reason only.
    auto with = [](const char *key, const QJsonValue &v) {
        QJsonObject o = entry("x", 0, {1, 2}, true);
        o.insert(QLatin1String(key), v);
        return o;
    };
    QTest::newRow("no id") << with("id", "");
    QTest::newRow("id too long") << with("id", QString(65, QLatin1Char('i')));
    QTest::newRow("seat out of range") << with("seat", 4);
    // A number written as a string is not converted, even though 2 would be a valid seat.
    QTest::newRow("seat not a number") << with("seat", "2");
    QTest::newRow("three players") << with("players", QJsonArray{"a", "b", "c"});
    QTest::newRow("one score") << with("scores", QJsonArray{12});
}

void TestGameReviews::historyLeavesOutWhatDoesNotRead()
{
    QFETCH(QJsonObject, game);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // The faulty entry comes first and a bare number last, around one good entry. One row must
    // remain: a bad entry is skipped without ending the reading or discarding the list.
    QVERIFY(peer.play(frame("gameHistory", {{"games", QJsonArray{game, entry("ok", 0, {1, 2}, true), 7}}})));
    QCOMPARE(manager.gameHistory()->rowCount(), 1);
    QCOMPARE(manager.gameHistory()->data(manager.gameHistory()->index(0), GameHistoryModel::GameIdRole).toString(),
             QStringLiteral("ok"));
}

void TestGameReviews::reviewAndRefusalsBecomeSignals()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QSignalSpy reviews(&manager, &NetworkManager::gameReviewReceived);
    QSignalSpy failures(&manager, &NetworkManager::gameReviewFailed);
    const QJsonObject record{{"format", "coinche-game/1"}, {"id", "g-1"}};
    // One readable review and two failures. In the second message the record is a string instead
    // of an object, so the client supplies its own text; the third carries the server's refusal,
    // which is passed on unchanged.
    QVERIFY(peer.play({frame("gameReview", {{"id", "g-1"}, {"seat", 3}, {"record", record}}),
                       frame("gameReview", {{"id", "g-2"}, {"seat", 1}, {"record", "nothing"}}),
                       frame("gameReviewError", {{"id", "g-3"}, {"message", "Partie inconnue."}})}));
    QCOMPARE(reviews.size(), 1);
    QCOMPARE(reviews.first(), (QVariantList{"g-1", 3, record}));
    QCOMPARE(failures.size(), 2);
    QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("La partie reçue est illisible."));
    QCOMPARE(failures.at(1).at(0).toString(), QStringLiteral("Partie inconnue."));
}

void TestGameReviews::gameOverNamesTheReview()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QSignalSpy changes(&manager, &NetworkManager::lastReviewIdChanged);
    // The id is stored by the manager itself; no game model is created anywhere in this test.
    QVERIFY(peer.play(frame("gameOver", {{"winner", 1}, {"scoreTeam1", 1000}, {"scoreTeam2", 20},
                                         {"reviewId", "g-9"}})));
    QCOMPARE(manager.lastReviewId(), QStringLiteral("g-9"));
    // Resuming the same game keeps it; a new game forgets it.
    QVERIFY(peer.play(frame("gameFound", {{"playerPosition", 0}, {"reconnection", true}})));
    QCOMPARE(manager.lastReviewId(), QStringLiteral("g-9"));
    QVERIFY(peer.play(frame("gameFound", {{"playerPosition", 0}})));
    QCOMPARE(manager.lastReviewId(), QString());
    // A guest's end of game names none.
    QVERIFY(peer.play(frame("gameOver", {{"winner", 1}, {"scoreTeam1", 1000}, {"scoreTeam2", 20}})));
    QCOMPARE(manager.lastReviewId(), QString());
    // Two changes for four messages: set to "g-9", then emptied by the new game. The resumption
    // and the end of game without an id leave the value as it was and so emit nothing.
    QCOMPARE(changes.size(), 2);
    // The last player to forfeit hears of it with the seed.
    QVERIFY(peer.play(frame("dealsRevealed", {{"dealSeed", QString(64, QLatin1Char('a'))}, {"reviewId", "g-10"}})));
    QCOMPARE(manager.lastReviewId(), QStringLiteral("g-10"));
}

QTEST_GUILESS_MAIN(TestGameReviews)
#include "tst_gamereviews.moc"
