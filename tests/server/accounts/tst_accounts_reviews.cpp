// Game archives in the database: kept only for account holders, listed
// newest first (at most 50) and served only to the accounts that played
// them, updated by the coach, and pruned past the retention.
#include "Database.h"
#include "GameArchive.h"
#include "ServiceHarness.h"

#include <QJsonArray>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Being qint64, it keeps products such as 60 * kDayMs (5,184,000,000) in 64 bits, past what a
// 32-bit int holds.
constexpr qint64 kDayMs = 24 * 3600 * 1000;

// The array index is the seat and 0 marks a seat without an account, so {alice, 0, bruno, 0} puts
// Alice in seat 0 and Bruno in seat 2. No finish time is set here.
GameArchive archiveOf(const QString& id, std::array<qint64, 4> accounts)
{
    GameArchive a;
    a.id = id;
    a.accountIds = accounts;
    a.names = {"Alice", "Bot 1", "Bruno", "Bot 3"};
    a.scores = {1020, 640};
    a.winningTeam = 0;
    // The single manche starts with an empty coach array, which coachUpdateMarksItAnalysed later
    // expects to find filled.
    a.record = {{"completed", true},
                {"manches", QJsonArray{QJsonObject{{"number", 1}, {"tricks", QJsonArray{}}, {"coach", QJsonArray{}}}}}};
    return a;
}

} // namespace

class ReviewsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so the three
    // identities are always those of the latest start. A failure here skips the test body.
    void init();
    void keptOnlyForAccountHolders();
    void servedOnlyToItsPlayers_data();
    void servedOnlyToItsPlayers();
    void listIsNewestFirstAndBounded();
    void coachUpdateMarksItAnalysed();
    void retentionHidesThenPrunes();
    void zeroRetentionKeepsNothing();

private:
    // Returns -1 when the query fails, which no expected count equals, so an SQL error can't pass
    // for an empty table.
    qint64 count(const QString& table);

    // One ReviewsTest object serves the whole run, so the harness outlives each test and init()
    // has to start it again.
    ServiceHarness h_;
    ConnectionIdentity alice_;
    ConnectionIdentity bruno_;
    ConnectionIdentity carla_;
};

void ReviewsTest::init()
{
    QString reason;
    if (!h_.start(&reason)) QFAIL(qPrintable(reason));
    alice_ = h_.registerAccount("Alice", "alice@example.com");
    bruno_ = h_.registerAccount("Bruno", "bruno@example.com");
    carla_ = h_.registerAccount("Carla", "carla@example.com");
    QVERIFY(alice_.isSignedIn() && bruno_.isSignedIn() && carla_.isSignedIn());
}

qint64 ReviewsTest::count(const QString& table)
{
    QSqlQuery q = h_.service->database().query();
    // The table name is concatenated because SQL placeholders bind values, not identifiers;
    // callers pass only literals.
    if (!h_.service->database().run(q, QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

void ReviewsTest::keptOnlyForAccountHolders()
{
    QVERIFY(!h_.service->keepArchive(archiveOf("aaaa", {0, 0, 0, 0})));
    QCOMPARE(count("game_archives"), 0);
    QVERIFY(h_.service->keepArchive(archiveOf("bbbb", {alice_.accountId, 0, bruno_.accountId, 0})));
    QCOMPARE(count("game_archives"), 1);
    // Four seats but two accounts: the seats holding 0 get no player row.
    QCOMPARE(count("game_archive_players"), 2);
    const QJsonArray games = h_.ask({{"type", "getGameHistory"}}, bruno_)["games"].toArray();
    QCOMPARE(games.size(), 1);
    const QJsonObject game = games[0].toObject();
    QCOMPARE(game["id"].toString(), QStringLiteral("bbbb"));
    // Seat and result are the asker's own: Bruno is at index 2, and he counts as a winner with
    // winningTeam 0.
    QCOMPARE(game["seat"].toInt(), 2);
    QCOMPARE(game["won"].toBool(), true);
    QCOMPARE(game["analysed"].toBool(), false);
    QCOMPARE(game["players"].toArray().size(), 4);
    QCOMPARE(game["scores"].toArray(), (QJsonArray{1020, 640}));
    // The finish time comes from the harness clock, compared as UTC text with whole seconds.
    QCOMPARE(game["finishedAt"].toString(), QDateTime::fromMSecsSinceEpoch(h_.now, Qt::UTC).toString(Qt::ISODate));
    QVERIFY(h_.ask({{"type", "getGameHistory"}}, carla_)["games"].toArray().isEmpty());
}

// Qt Test pairs this with servedOnlyToItsPlayers by the _data suffix. The column names and types
// must match the QFETCH calls there.
void ReviewsTest::servedOnlyToItsPlayers_data()
{
    QTest::addColumn<QString>("asker");
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<bool>("served");

    QTest::newRow("its player") << "alice" << QJsonValue("cccc") << true;
    QTest::newRow("its other player") << "bruno" << QJsonValue("cccc") << true;
    QTest::newRow("another account") << "carla" << QJsonValue("cccc") << false;
    QTest::newRow("unknown id") << "alice" << QJsonValue("dddd") << false;
    QTest::newRow("not a string") << "alice" << QJsonValue(12) << false;
    QTest::newRow("overlong") << "alice" << QJsonValue(QString(65, QLatin1Char('c'))) << false;
    QTest::newRow("a guest") << "guest" << QJsonValue("cccc") << false;
}

void ReviewsTest::servedOnlyToItsPlayers()
{
    QFETCH(QString, asker);
    QFETCH(QJsonValue, id);
    QFETCH(bool, served);
    // Each row needs its own copy, since init() has run again since the previous one.
    QVERIFY(h_.service->keepArchive(archiveOf("cccc", {alice_.accountId, 0, bruno_.accountId, 0})));
    // A name other than the three accounts, such as "guest", falls through to a default identity
    // that is not signed in.
    const ConnectionIdentity from = asker == "alice" ? alice_ : asker == "bruno" ? bruno_ : asker == "carla" ? carla_
                                                                                                            : ConnectionIdentity{};
    const QJsonObject answer = h_.ask({{"type", "getGameReview"}, {"id", id}}, from);
    if (served) {
        QCOMPARE(answer["type"].toString(), QStringLiteral("gameReview"));
        // archiveOf puts neither format nor id in the record, so both must have been added between
        // keeping and serving.
        QCOMPARE(answer["record"].toObject()["format"].toString(), QStringLiteral("coinche-game/1"));
        QCOMPARE(answer["record"].toObject()["id"].toString(), QStringLiteral("cccc"));
        QCOMPARE(answer["seat"].toInt(), asker == "alice" ? 0 : 2);
        // The checks below apply only to refusals.
        return;
    }
    QCOMPARE(answer["type"].toString(), QStringLiteral("gameReviewError"));
    QVERIFY(!answer.contains("record"));
    // Another account's game reads exactly as an unknown one.
    const QJsonObject unknown = h_.ask({{"type", "getGameReview"}, {"id", "ffff"}}, from);
    QCOMPARE(answer["message"], unknown["message"]);
}

void ReviewsTest::listIsNewestFirstAndBounded()
{
    for (int i = 0; i < 55; ++i) {
        // A full second per game, because finishedAt is text without milliseconds and the order
        // check below is strict.
        h_.now += 1000;
        QVERIFY(h_.service->keepArchive(archiveOf(QStringLiteral("g%1").arg(i, 2, 10, QLatin1Char('0')),
                                                  {alice_.accountId, 0, 0, 0})));
    }
    const QJsonArray games = h_.ask({{"type", "getGameHistory"}}, alice_)["games"].toArray();
    QCOMPARE(games.size(), 50);
    QCOMPARE(games.first().toObject()["id"].toString(), QStringLiteral("g54"));
    // Ids run from g00 to g54, so the 50 newest end at 54 - 49 = 5 and g00 to g04 drop out.
    QCOMPARE(games.last().toObject()["id"].toString(), QStringLiteral("g05"));
    // ISO dates of one format and time zone sort as text in time order, so comparing strings is
    // enough.
    for (int i = 1; i < games.size(); ++i)
        QVERIFY(games[i - 1].toObject()["finishedAt"].toString() > games[i].toObject()["finishedAt"].toString());
}

void ReviewsTest::coachUpdateMarksItAnalysed()
{
    QVERIFY(h_.service->keepArchive(archiveOf("eeee", {alice_.accountId, 0, 0, 0})));
    // The outer array has one entry per manche, each an array of that manche's remarks.
    const QJsonArray coach{QJsonArray{QJsonObject{{"seat", 0}, {"loss", 12}, {"note", "Cette carte a coûté 12 points : x."}}}};
    QVERIFY(h_.service->updateArchive("eeee", coach));
    QVERIFY(!h_.service->updateArchive("nope", coach));
    const QJsonObject record = h_.ask({{"type", "getGameReview"}, {"id", "eeee"}}, alice_)["record"].toObject();
    QCOMPARE(record["analysed"].toBool(), true);
    // coach[0] must land in manche 0, in place of the empty array from archiveOf.
    QCOMPARE(record["manches"].toArray()[0].toObject()["coach"].toArray(), coach[0].toArray());
    QCOMPARE(h_.ask({{"type", "getGameHistory"}}, alice_)["games"].toArray()[0].toObject()["analysed"].toBool(), true);
}

void ReviewsTest::retentionHidesThenPrunes()
{
    QVERIFY(h_.service->keepArchive(archiveOf("old1", {alice_.accountId, 0, 0, 0})));
    h_.now += 60 * kDayMs;
    QVERIFY(h_.service->keepArchive(archiveOf("new1", {alice_.accountId, 0, 0, 0})));
    h_.now += 31 * kDayMs;  // old1 is 91 days old, new1 31
    // Past the retention it is neither listed nor served, pruned or not yet.
    const QJsonArray games = h_.ask({{"type", "getGameHistory"}}, alice_)["games"].toArray();
    QCOMPARE(games.size(), 1);
    QCOMPARE(games[0].toObject()["id"].toString(), QStringLiteral("new1"));
    QCOMPARE(h_.ask({{"type", "getGameReview"}, {"id", "old1"}}, alice_)["type"].toString(),
             QStringLiteral("gameReviewError"));
    // Both rows are still stored: listing and serving filter by age without deleting, and keeping
    // new1 removed nothing either.
    QCOMPARE(count("game_archives"), 2);
    h_.service->pruneArchives();
    QCOMPARE(count("game_archives"), 1);
    // The player row of old1 must go along with its archive.
    QCOMPARE(count("game_archive_players"), 1);
    // An archive nobody may read any more (its only player deleted) goes too.
    QSqlQuery q = h_.service->database().query();
    // At 31 days new1 is still within the retention, so only the loss of its last reader can
    // explain its removal by the next prune.
    QVERIFY(h_.service->database().run(q, "DELETE FROM accounts WHERE id = :id", {{":id", alice_.accountId}}));
    h_.service->pruneArchives();
    QCOMPARE(count("game_archives"), 0);
}

void ReviewsTest::zeroRetentionKeepsNothing()
{
    QVERIFY(h_.service->keepArchive(archiveOf("kept", {alice_.accountId, 0, 0, 0})));
    // Set before the restart, so that the service starts up with the new policy.
    h_.config.policy.reviewRetentionDays = 0;
    QString reason;
    QVERIFY2(h_.restart(&reason), qPrintable(reason));
    // The restart prunes what was kept, and nothing new is.
    QCOMPARE(count("game_archives"), 0);
    // Alice holds an account, so the refusal comes from the zero retention and not from the
    // account rule.
    QVERIFY(!h_.service->keepArchive(archiveOf("none", {alice_.accountId, 0, 0, 0})));
    QCOMPARE(count("game_archives"), 0);
    QVERIFY(h_.ask({{"type", "getGameHistory"}}, alice_)["games"].toArray().isEmpty());
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(ReviewsTest)
#include "tst_accounts_reviews.moc"
