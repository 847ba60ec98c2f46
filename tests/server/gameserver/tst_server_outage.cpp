// The accounts database going away under a running server and coming back:
// PostgreSQL stopped and started (with-postgres.sh hands the test its
// control script), the SQLite file's disk filled to the last byte (a small
// tmpfs, which needs root) and emptied again. While it is away a right password is answered
// "unavailable", never "wrong password", and counts toward no pause; a game
// finished meanwhile waits in a file and is counted once when it is back,
// even across a restart of the server.
#include "AccountService.h"
#include "AccountWorker.h"
#include "AutoPlayer.h"
#include "Database.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "Outbox.h"
#include "PendingGames.h"
#include "RawClient.h"
#include "SmallDisk.h"
#include "TestBackend.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

const QString kEmail = QStringLiteral("iris@exemple.fr");

QJsonObject login()
{
    return {{"type", "loginAccount"}, {"email", kEmail}, {"password", "motdepasse1"}, {"version", 10}};
}

bool pgControl(const QString& action)
{
    const QString script = qEnvironmentVariable("COINCHE_TEST_PG_CONTROL");
    return !script.isEmpty() && QProcess::execute(QStringLiteral("bash"), {script, action}) == 0;
}

} // namespace

class ServerOutageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void databaseAwayAndBack();
    void readOnlyDatabaseIsNamedAtStart();

private:
    bool createAccount(GameServer& server);
    // Takes the database away and gives it back, the backend's own way.
    bool takeAway(const AccountsConfig& config);
    bool giveBack(const AccountsConfig& config);

    TestBackend backend_;
    std::unique_ptr<SmallDisk> disk_;
};

void ServerOutageTest::initTestCase()
{
    QString reason;
    QVERIFY2(backend_.prepare(&reason), qPrintable(reason));
}

bool ServerOutageTest::createAccount(GameServer& server)
{
    RawClient maker;
    if (!maker.open(server.port())) return false;
    maker.send({{"type", "requestVerificationCode"}, {"pseudo", "Iris"}, {"email", kEmail},
                {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
    if (maker.waitFor("requestVerificationCodeSuccess").isEmpty()) return false;
    maker.send({{"type", "verifyCodeAndRegister"}, {"email", kEmail},
                {"code", outbox::lastCodeFor(backend_.outboxPath(), kEmail)}, {"version", 10}});
    return !maker.waitFor("registerAccountSuccess").isEmpty();
}

bool ServerOutageTest::takeAway(const AccountsConfig& config)
{
    Q_UNUSED(config);
    if (TestBackend::usesPostgres()) return pgControl(QStringLiteral("stop"));
    return disk_->fillLeaving(0);
}

bool ServerOutageTest::giveBack(const AccountsConfig& config)
{
    Q_UNUSED(config);
    if (TestBackend::usesPostgres()) return pgControl(QStringLiteral("start"));
    return disk_->empty();
}

void ServerOutageTest::databaseAwayAndBack()
{
    if (TestBackend::usesPostgres() && qEnvironmentVariableIsEmpty("COINCHE_TEST_PG_CONTROL"))
        QSKIP("the PostgreSQL server cannot be stopped from here");
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    if (!TestBackend::usesPostgres()) {
        disk_ = std::make_unique<SmallDisk>(4 * 1024 * 1024);
        if (!disk_->mounted()) QSKIP(qPrintable(disk_->reason()));
        config.accounts->database.sqlitePath = disk_->path() + "/accounts.sqlite";
    }
    config.accounts->database.pendingGamesPath = backend_.tempPath() + "/pending-games";
    QDir(config.accounts->database.pendingGamesPath).removeRecursively();
    config.accounts->policy.signInFreeFailures = 2;
    config.targetScore = 1;  // one manche
    auto server = std::make_unique<GameServer>(config);
    QVERIFY(server->listen());
    QVERIFY(createAccount(*server));

    // Signed in and seated before the database goes.
    RawClient iris;
    QVERIFY(iris.open(server->port()));
    iris.send(login());
    QVERIFY(!iris.waitFor("loginAccountSuccess").isEmpty());
    iris.send({{"type", "register"}, {"playerName", "Iris"}, {"version", 10}});
    QVERIFY(!iris.waitFor("registered").isEmpty());
    AutoPlayer player(&iris, 3);

    QVERIFY(takeAway(*config.accounts));
    iris.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    const QJsonObject over = iris.waitFor("gameOver", 60000);
    QVERIFY(!over.isEmpty());
    // Its archive waits in a file too: it is named, as it will be readable.
    const QString reviewId = over["reviewId"].toString();
    QVERIFY(!reviewId.isEmpty());

    // Right passwords, more than the free failures: each is "unavailable".
    RawClient other;
    QVERIFY(other.open(server->port()));
    for (int i = 0; i < 4; ++i) {
        other.send(login());
        const QJsonObject refused = other.waitFor("loginAccountFailed", 15000);
        QVERIFY2(refused["error"].toString() == AccountService::unavailableText(),
                 QJsonDocument(refused).toJson().constData());
    }
    // Nobody can be told whose name a guest asks for: unavailable too.
    RawClient guest;
    QVERIFY(guest.open(server->port()));
    guest.send({{"type", "register"}, {"playerName", "Lou"}, {"version", 10}});
    QCOMPARE(guest.waitFor("error", 15000)["message"].toString(), AccountService::unavailableText());
    QVERIFY(guest.unread("registered").isEmpty());
    // The finished game waits for the database, in a file: its statistics
    // and its archive.
    QTRY_COMPARE_WITH_TIMEOUT(
        QDir(config.accounts->database.pendingGamesPath).entryList({"*.json"}, QDir::Files).size(), 2, 15000);

    QVERIFY(giveBack(*config.accounts));
    // Back within the reconnection back-off: the sign-in is taken again (no
    // pause was counted) and the game is counted once.
    QJsonObject accepted;
    for (int tries = 0; tries < 80 && accepted.isEmpty(); ++tries) {
        other.skipAll();
        other.send(login());
        const QJsonObject answer = other.waitFor(
            [](const QJsonObject& m) { return m["type"] == "loginAccountSuccess" || m["type"] == "loginAccountFailed"; },
            15000);
        if (answer["type"] == "loginAccountSuccess") accepted = answer;
        else {
            QCOMPARE(answer["error"].toString(), AccountService::unavailableText());
            RawClient::settle(500);
        }
    }
    QVERIFY2(!accepted.isEmpty(), "the server never reconnected");
    QTRY_COMPARE_WITH_TIMEOUT(
        QDir(config.accounts->database.pendingGamesPath).entryList({"*.json"}, QDir::Files).size(), 0, 15000);
    other.send({{"type", "getStats"}, {"pseudo", "Iris"}});
    QCOMPARE(other.waitFor("statsData")["gamesPlayed"].toInt(), 1);
    iris.send({{"type", "getGameReview"}, {"id", reviewId}});
    const QJsonObject review = iris.waitFor("gameReview", 15000);
    QCOMPARE(review["id"].toString(), reviewId);
    QCOMPARE(review["record"].toObject()["dealSeed"].toString(), over["dealSeed"].toString());

    // A file left behind by a stop between the write and its removal is not
    // counted again after a restart.
    QDir().mkpath(config.accounts->database.pendingGamesPath);
    server.reset();
    // (the key the game was written under is the one the file named)
    {
        QString error;
        auto db = Database::open(config.accounts->database, &error);
        QVERIFY2(db, qPrintable(error));
        QSqlQuery q = db->query();
        QVERIFY(db->run(q, "SELECT game_key FROM recorded_games"));
        QVERIFY(q.next());
        PendingGame again;
        again.key = q.value(0).toString();
        PlayerGameOutcome outcome;
        QVERIFY(db->run(q, "SELECT id FROM accounts"));
        QVERIFY(q.next());
        outcome.accountId = q.value(0).toLongLong();
        again.record.players = {outcome};
        QFile file(config.accounts->database.pendingGamesPath + "/" + again.key + ".json");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(PendingGames::toJson(again)).toJson());
    }
    server = std::make_unique<GameServer>(config);
    QVERIFY(server->listen());
    RawClient later;
    QVERIFY(later.open(server->port()));
    later.send({{"type", "getStats"}, {"pseudo", "Iris"}});
    QCOMPARE(later.waitFor("statsData")["gamesPlayed"].toInt(), 1);
    QVERIFY(QDir(config.accounts->database.pendingGamesPath).entryList({"*.json"}, QDir::Files).isEmpty());
    QVERIFY2(player.faults.isEmpty(), qPrintable(player.faults.join("\n")));
}

void ServerOutageTest::readOnlyDatabaseIsNamedAtStart()
{
    if (TestBackend::usesPostgres()) QSKIP("a read-only file is SQLite's case");
    AccountsConfig config = backend_.freshConfig();
    config.database.sqlitePath = backend_.tempPath() + "/readonly-folder/accounts.sqlite";
    {
        QString error;
        QVERIFY2(Database::open(config.database, &error), qPrintable(error));
    }
    // Read-only for everyone, root included: the file moved under its
    // connection is what SQLite itself reports as read-only; at start-up,
    // a folder mounted read-only is needed, which only root can make.
    const QString folder = backend_.tempPath() + "/readonly-folder";
    if (QProcess::execute("mount", {"--bind", folder, folder}) != 0) QSKIP("cannot bind-mount (needs root)");
    const bool remounted = QProcess::execute("mount", {"-o", "remount,bind,ro", folder}) == 0;
    QString error;
    const bool opened = remounted && Database::open(config.database, &error) != nullptr;
    QProcess::execute("umount", {folder});
    QVERIFY(remounted);
    QVERIFY(!opened);
    QVERIFY2(error.contains("read-only"), qPrintable(error));
}

QTEST_MAIN(ServerOutageTest)
#include "tst_server_outage.moc"
