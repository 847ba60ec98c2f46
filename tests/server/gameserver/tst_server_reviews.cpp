// Reviews of one's own games against the real server, on SQLite and on
// PostgreSQL: a whole training game of an account holder ends with a
// "reviewId"; the kept record shows the deals, bids and tricks exactly as
// the client saw them played; the coach's entries follow, one per card;
// a guest's game names no archive; another account reads none of it (the
// same answer as an unknown id); the list is the account's own.
#include "AccountWorker.h"
#include "AutoPlayer.h"
#include "Database.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "Outbox.h"
#include "RawClient.h"
#include "TestBackend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Builds a text key from seat, value and suit: value 14 of suit 3 played by seat 2 gives "2:14/3".
// Cards seen on the wire and cards in the kept record both pass through here, so plain list
// comparison checks them. The seat is part of the key, so the right card credited to the wrong
// player does not match.
QString cardKey(const QJsonObject& card, int seat)
{
    return QStringLiteral("%1:%2/%3").arg(seat).arg(card["value"].toInt()).arg(card["suit"].toInt());
}

} // namespace

// Each test starts its own GameServer on a configuration from freshConfig(), so accounts and
// archives of one test do not show up in another's counts.
class ServerReviewsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeTrainingGameIsKeptAsPlayed_data();
    void wholeTrainingGameIsKeptAsPlayed();
    void unanalysedGamesAreAnalysedAtStart();
    void stalledAccountsLetTheEndGoWithoutReviewId();

private:
    bool signIn(GameServer& server, RawClient& client, const QString& pseudo, const QString& email);

    // Shared by all the tests: initTestCase() must prepare it before freshConfig() is used, and
    // signIn() reads the verification codes from its outbox.
    TestBackend backend_;
};

void ServerReviewsTest::initTestCase()
{
    QString reason;
    // A failure here makes Qt Test skip the test functions, so the reason is shown once instead of
    // as a series of unrelated errors.
    QVERIFY2(backend_.prepare(&reason), qPrintable(reason));
}

// Creates a new account and enters the server with it, in three exchanges that each wait for their
// reply before the next is sent. It returns false at the first missing reply, because QVERIFY in a
// helper would leave the helper alone and let the test run on. Callers therefore wrap it in
// QVERIFY.
bool ServerReviewsTest::signIn(GameServer& server, RawClient& client, const QString& pseudo, const QString& email)
{
    if (!client.open(server.port())) return false;
    client.send({{"type", "requestVerificationCode"}, {"pseudo", pseudo}, {"email", email},
                 {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
    if (client.waitFor("requestVerificationCodeSuccess").isEmpty()) return false;
    // The code is looked up by e-mail address in the outbox, and not before the success reply
    // above has come.
    client.send({{"type", "verifyCodeAndRegister"}, {"email", email},
                 {"code", outbox::lastCodeFor(backend_.outboxPath(), email)}, {"version", 10}});
    if (client.waitFor("registerAccountSuccess").isEmpty()) return false;
    client.send({{"type", "register"}, {"playerName", pseudo}, {"version", 10}});
    return !client.waitFor("registered").isEmpty();
}

// The mode is used three ways: as the gameMode sent, as the mode expected in the record and the
// list, and to choose whether the contract is checked against the bids.
void ServerReviewsTest::wholeTrainingGameIsKeptAsPlayed_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("coinche") << "coinche";
    QTest::newRow("belote") << "belote";
}

void ServerReviewsTest::wholeTrainingGameIsKeptAsPlayed()
{
    QFETCH(QString, mode);
    ServerConfig config = fastConfig();
    // Taken anew for each row: both rows register the same e-mail address and expect exactly one
    // game in the history.
    config.accounts = backend_.freshConfig();
    config.targetScore = 300;
    config.coachWorlds = 4;
    GameServer server(config);
    QVERIFY2(server.accountsError().isEmpty(), qPrintable(server.accountsError()));
    QVERIFY(server.listen());
    QSignalSpy analysed(&server, &GameServer::archiveAnalysed);

    RawClient iris;
    QVERIFY(signIn(server, iris, "Iris", "iris@exemple.fr"));
    // Plays the client's seat from here on; the test sends no bid or card itself, and reads the
    // player's faults once the game is over.
    AutoPlayer player(&iris, 11);
    iris.send({{"type", "joinTraining"}, {"gameMode", mode}, {"botLevel", "debutant"}});
    const int me = iris.waitFor("gameFound")["playerPosition"].toInt();
    const QJsonObject over = iris.waitFor("gameOver", 120000);
    QVERIFY2(!over.isEmpty(), "no gameOver");
    QVERIFY2(player.faults.isEmpty(), qPrintable(player.faults.join("\n")));
    const QString id = over["reviewId"].toString();
    QVERIFY(!id.isEmpty() && id.size() <= 64);

    // What the client saw: every card in order, every bid shown.
    QStringList seenCards;
    QList<QJsonObject> seenBids;
    // Read after gameOver has arrived, so the list covers the whole game in order of arrival.
    // as_const keeps the loop from detaching the Qt container.
    for (const QJsonObject& m : std::as_const(iris.received)) {
        if (m["type"] == "cardPlayed")
            seenCards << cardKey({{"value", m["cardValue"]}, {"suit", m["cardSuit"]}}, m["playerIndex"].toInt());
        // Reduced to three fields under the record's own names, because the bids are later
        // compared as whole JSON objects: one field more or less in a kept bid makes the lists
        // differ.
        if (m["type"] == "bidMade")
            seenBids << QJsonObject{{"seat", m["playerIndex"]}, {"bidValue", m["bidValue"]}, {"suit", m["suit"]}};
    }

    iris.send({{"type", "getGameReview"}, {"id", id}});
    const QJsonObject review = iris.waitFor("gameReview");
    QCOMPARE(review["id"].toString(), id);
    QCOMPARE(review["seat"].toInt(), me);
    const QJsonObject record = review["record"].toObject();
    QCOMPARE(record["format"].toString(), QStringLiteral("coinche-game/1"));
    QCOMPARE(record["mode"].toString(), mode);
    QCOMPARE(record["completed"].toBool(), true);
    QCOMPARE(record["dealSeed"].toString(), over["dealSeed"].toString());
    QCOMPARE(record["finalScores"].toArray(), (QJsonArray{over["scoreTeam1"], over["scoreTeam2"]}));
    QCOMPARE(record["players"].toArray().size(), 4);
    QStringList keptCards;
    QList<QJsonObject> keptBids;
    int scoreSum[2] = {0, 0};
    // Cards and bids of all the manches are appended to two flat lists, in record order, to stand
    // against the single stream the client received.
    for (const QJsonValue& value : record["manches"].toArray()) {
        const QJsonObject manche = value.toObject();
        const QJsonArray hands = manche["hands"].toArray();
        QCOMPARE(hands.size(), 4);
        // Filled from the four hands with the seat in each key, so a card played by a seat that
        // was not dealt it is not found, even if another seat held it.
        QSet<QString> dealt;
        for (int s = 0; s < 4; ++s)
            for (const QJsonValue& c : hands[s].toArray()) dealt.insert(cardKey(c.toObject(), s));
        QJsonObject lastContractBid;
        for (const QJsonValue& b : manche["bids"].toArray()) {
            keptBids << b.toObject();
            const int code = b.toObject()["bidValue"].toInt();
            // Bid codes outside 1 to 11 are kept in keptBids but do not replace the contract bid.
            // With codes 3, 5, 0 the contract must match the bid of code 5, in seat and suit as
            // well.
            if (mode == "coinche" && code >= 1 && code <= 11) lastContractBid = b.toObject();
        }
        // The contract is the last contract bid, as it was shown.
        if (mode == "coinche" && manche.contains("contract")) {
            const QJsonObject contract = manche["contract"].toObject();
            QCOMPARE(contract["seat"], lastContractBid["seat"]);
            QCOMPARE(contract["bidValue"], lastContractBid["bidValue"]);
            QCOMPARE(contract["suit"], lastContractBid["suit"]);
        }
        // A manche that ended without a contract must hold no trick at all.
        if (!manche.contains("contract")) QVERIFY(manche["tricks"].toArray().isEmpty());
        for (const QJsonValue& t : manche["tricks"].toArray()) {
            const QJsonObject trick = t.toObject();
            const QJsonArray cards = trick["cards"].toArray();
            QCOMPARE(cards.size(), 4);
            // Cards lie in a trick in the order they were played, so the first one belongs to the
            // leader.
            QCOMPARE(cards[0].toObject()["seat"].toInt(), trick["leader"].toInt());
            for (const QJsonValue& c : cards) {
                const QString key = cardKey(c.toObject(), c.toObject()["seat"].toInt());
                // Each card played came from that seat's hand as dealt.
                QVERIFY2(dealt.contains(key), qPrintable(key));
                keptCards << key;
            }
        }
        // A manche without a score adds nothing. Scores of [90, 72] and [0, 162] add up to 90 and
        // 234, which must be the totals announced in gameOver.
        if (manche.contains("score")) {
            scoreSum[0] += manche["score"].toArray()[0].toInt();
            scoreSum[1] += manche["score"].toArray()[1].toInt();
        }
    }
    // List equality also covers order and number: a missing, doubled or swapped card fails even
    // though each card was found in its hand above.
    QCOMPARE(keptCards, seenCards);
    QCOMPARE(keptBids, seenBids);
    QCOMPARE(scoreSum[0], over["scoreTeam1"].toInt());
    QCOMPARE(scoreSum[1], over["scoreTeam2"].toInt());

    iris.send({{"type", "getGameHistory"}});
    const QJsonArray games = iris.waitFor("gameHistory")["games"].toArray();
    QCOMPARE(games.size(), 1);
    QCOMPARE(games[0].toObject()["id"].toString(), id);
    QCOMPARE(games[0].toObject()["seat"].toInt(), me);
    QCOMPARE(games[0].toObject()["mode"].toString(), mode);

    // The coach's entries: one per card, in play order.
    QVERIFY(analysed.wait(120000));
    // The signal carries the game's id, then whether the analysis was written to the archive.
    QCOMPARE(analysed.first().at(0).toString(), id);
    QVERIFY(analysed.first().at(1).toBool());
    // Asked for again now that the analysis is announced; the record fetched earlier was not
    // checked for coach entries.
    iris.send({{"type", "getGameReview"}, {"id", id}});
    const QJsonObject coached = iris.waitFor("gameReview")["record"].toObject();
    QVERIFY(coached["analysed"].toBool());
    QStringList coachedCards;
    int notes = 0;
    for (const QJsonValue& value : coached["manches"].toArray()) {
        for (const QJsonValue& e : value.toObject()["coach"].toArray()) {
            const QJsonObject entry = e.toObject();
            coachedCards << cardKey(entry["played"].toObject(), entry["seat"].toInt());
            const int loss = entry["loss"].toInt();
            // The loss is what the best card was worth beyond the one played, so it cannot be
            // negative. Values 42 and 30 give 12, which needs a note quoting 12 points; 42 and 33
            // give 9, which must have none. A loss of exactly 10 has a note.
            QCOMPARE(loss, entry["bestValue"].toInt() - entry["playedValue"].toInt());
            QVERIFY(loss >= 0);
            QCOMPARE(entry.contains("note"), loss >= 10);
            if (entry.contains("note")) {
                ++notes;
                QVERIFY(entry["note"].toString().startsWith(QStringLiteral("Cette carte a coûté %1 points : ").arg(loss)));
            }
            QVERIFY(entry["estimate"].toObject().contains("bestValue"));
        }
    }
    QCOMPARE(coachedCards, seenCards);
    // The count is cast because %lld expects a long long, whatever the width of the container's
    // size type.
    qInfo("%s: %lld cards analysed, %d notes", qPrintable(mode), qlonglong(coachedCards.size()), notes);

    // Another account: the same answer as for an id that does not exist.
    RawClient zoe;
    QVERIFY(signIn(server, zoe, "Zoe", "zoe@exemple.fr"));
    zoe.send({{"type", "getGameReview"}, {"id", id}});
    const QJsonObject refused = zoe.waitFor("gameReviewError");
    zoe.send({{"type", "getGameReview"}, {"id", "0123456789abcdef0123456789abcdef"}});
    const QJsonObject unknown = zoe.waitFor("gameReviewError");
    // Identical texts keep an account from learning that the id belongs to somebody else. The id
    // sent back is the one asked for, so it tells nothing more.
    QCOMPARE(refused["message"].toString(), unknown["message"].toString());
    QCOMPARE(refused["id"].toString(), id);
    // Checks that no review arrived beside the error.
    QVERIFY(zoe.unread("gameReview").isEmpty());
    zoe.send({{"type", "getGameHistory"}});
    QVERIFY(zoe.waitFor("gameHistory")["games"].toArray().isEmpty());

    // A guest: its game names no archive, and it may not ask for one.
    RawClient lou;
    QVERIFY(lou.open(server.port()));
    lou.send({{"type", "register"}, {"playerName", "Lou"}, {"version", 10}});
    QVERIFY(!lou.waitFor("registered").isEmpty());
    AutoPlayer guest(&lou, 12);
    lou.send({{"type", "joinTraining"}, {"gameMode", mode}, {"botLevel", "debutant"}});
    const QJsonObject guestOver = lou.waitFor("gameOver", 120000);
    QVERIFY(!guestOver.isEmpty());
    // The field must be absent, not merely empty.
    QVERIFY(!guestOver.contains("reviewId"));
    lou.send({{"type", "getGameHistory"}});
    // A guest's history request is answered with gameReviewError, not with an empty gameHistory.
    QCOMPARE(lou.waitFor("gameReviewError")["message"].toString(),
             QStringLiteral("Connectez-vous à un compte pour revoir vos parties."));
}

// A game kept by a server that runs no coach (or stopped before it was
// done) is analysed by the next server to start on the database; a record
// whose cards do not follow its deals (one card changed) is not, and stays
// marked unanalysed.
void ServerReviewsTest::unanalysedGamesAreAnalysedAtStart()
{
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    config.targetScore = 1;
    // Zero worlds turns the coach off, which the empty signal spy confirms at the end of this
    // block.
    config.coachWorlds = 0;
    QStringList ids;
    {
        // Lives in its own block, so this server is gone before the database is edited and the
        // second one starts.
        GameServer first(config);
        QVERIFY(first.listen());
        QSignalSpy analysed(&first, &GameServer::archiveAnalysed);
        RawClient iris;
        QVERIFY(signIn(first, iris, "Iris", "iris@exemple.fr"));
        AutoPlayer player(&iris, 21);
        // Two games of the same account: the first stays as kept and serves as the control, the
        // second is altered below.
        for (int game = 0; game < 2; ++game) {
            iris.send({{"type", "joinTraining"}, {"gameMode", "coinche"}, {"botLevel", "debutant"}});
            const QJsonObject over = iris.waitFor("gameOver", 60000);
            QVERIFY(!over["reviewId"].toString().isEmpty());
            ids << over["reviewId"].toString();
        }
        iris.send({{"type", "getGameReview"}, {"id", ids[0]}});
        QCOMPARE(iris.waitFor("gameReview")["record"].toObject()["analysed"].toBool(), false);
        // The pending accounts work is drained before the spy is read, so that an empty spy is not
        // just a look taken too early.
        first.accounts()->drain();
        QVERIFY(analysed.isEmpty());
    }
    {
        // The second game's first card becomes another card of the pack.
        QString error;
        auto db = Database::open(config.accounts->database, &error);
        QVERIFY2(db, qPrintable(error));
        QSqlQuery q = db->query();
        QVERIFY(db->run(q, "SELECT record FROM game_archives WHERE id = :id", {{":id", ids[1]}}));
        QVERIFY(q.next());
        QJsonObject record = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
        QJsonArray manches = record["manches"].toArray();
        QJsonObject manche = manches[0].toObject();
        QJsonArray tricks = manche["tricks"].toArray();
        QVERIFY(!tricks.isEmpty());
        QJsonObject trick = tricks[0].toObject();
        QJsonArray cards = trick["cards"].toArray();
        QJsonObject card = cards[0].toObject();
        // Gives a different value within 7 to 14 in the same suit: 9 becomes 10, 13 becomes 14,
        // and 14 wraps round to 7.
        card["value"] = card["value"].toInt() == 14 ? 7 : card["value"].toInt() + 1;
        // Qt's JSON values were copied out at each level, so the change must be put back from the
        // inside out, card to record; leaving out one step would store the record unchanged.
        cards[0] = card;
        trick["cards"] = cards;
        tricks[0] = trick;
        manche["tricks"] = tricks;
        manches[0] = manche;
        record["manches"] = manches;
        QSqlQuery w = db->query();
        QVERIFY(db->run(w, "UPDATE game_archives SET record = :r WHERE id = :id",
                        {{":r", QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))},
                         {":id", ids[1]}}));
    }
    config.coachWorlds = 4;
    GameServer second(config);
    QSignalSpy analysed(&second, &GameServer::archiveAnalysed);
    QVERIFY(second.listen());
    // Two signals are awaited because the altered record is announced too, with false as its
    // second argument.
    QTRY_COMPARE_WITH_TIMEOUT(analysed.size(), 2, 60000);
    QHash<QString, bool> written;
    for (const QList<QVariant>& signal : std::as_const(analysed)) written.insert(signal[0].toString(), signal[1].toBool());
    // Each default is the opposite of what is expected, so an id that was never announced fails
    // instead of passing by accident.
    QCOMPARE(written.value(ids[0], false), true);
    QCOMPARE(written.value(ids[1], true), false);

    RawClient iris;
    QVERIFY(iris.open(second.port()));
    // The account already exists in the database, so this client logs in with its password instead
    // of going through signIn().
    iris.send({{"type", "loginAccount"}, {"email", "iris@exemple.fr"}, {"password", "motdepasse1"}, {"version", 10}});
    QVERIFY(!iris.waitFor("loginAccountSuccess").isEmpty());
    iris.send({{"type", "getGameHistory"}});
    const QJsonArray games = iris.waitFor("gameHistory")["games"].toArray();
    QCOMPARE(games.size(), 2);
    // Compared by id, so the order of the list does not matter.
    for (const QJsonValue& game : games)
        QCOMPARE(game.toObject()["analysed"].toBool(), game.toObject()["id"].toString() == ids[0]);
    iris.send({{"type", "getGameReview"}, {"id", ids[0]}});
    const QJsonObject record = iris.waitFor("gameReview")["record"].toObject();
    QVERIFY(record["analysed"].toBool());
    QVERIFY(!record["manches"].toArray()[0].toObject()["coach"].toArray().isEmpty());
}

// The accounts side stalls (a database that hangs) as the game ends: the
// players get the end after archiveWaitMs, without a reviewId rather than
// late; the archive kept afterwards is still listed.
void ServerReviewsTest::stalledAccountsLetTheEndGoWithoutReviewId()
{
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    config.targetScore = 1;
    config.coachWorlds = 0;
    config.archiveWaitMs = 200;
    GameServer server(config);
    QVERIFY(server.listen());
    RawClient iris;
    QVERIFY(signIn(server, iris, "Iris", "iris@exemple.fr"));
    AutoPlayer player(&iris, 31);
    iris.send({{"type", "joinTraining"}, {"gameMode", "coinche"}, {"botLevel", "debutant"}});
    // The game must have been found before the accounts side is blocked.
    QVERIFY(!iris.waitFor("gameFound").isEmpty());

    // Shared ownership lets the posted step keep both semaphores alive even if a failed check
    // makes the test return early.
    auto stall = std::make_shared<QSemaphore>();
    auto entered = std::make_shared<QSemaphore>();
    // The step reports that it has begun, then holds the accounts thread until stall is released.
    server.accounts()->post(nullptr, [stall, entered](AccountService&) -> AccountWorker::Step {
        entered->release();
        stall->acquire();
        return {};
    });
    // Whatever happens below, the accounts thread is let go before the end.
    const auto release = qScopeGuard([stall] { stall->release(); });
    // Waits for the stall to be in force; otherwise the game could end while the accounts side
    // still answers.
    QVERIFY(entered->tryAcquire(1, 5000));

    const QJsonObject over = iris.waitFor("gameOver", 60000);
    QVERIFY(!over.isEmpty());
    QVERIFY(!over.contains("reviewId"));
    // The guard releases once more at the end of the test, which merely leaves an unused permit.
    stall->release();
    iris.send({{"type", "getGameHistory"}});
    // The game is listed although its gameOver carried no id: the archive was late, not lost.
    QCOMPARE(iris.waitFor("gameHistory", 10000)["games"].toArray().size(), 1);
}

QTEST_GUILESS_MAIN(ServerReviewsTest)
#include "tst_server_reviews.moc"
