// One place per link and one holder per name: a link asking again and again
// for games, lobbies and queues holds one of them at a time; an account may
// not take, by a change of pseudonym or by its registration, a name that a
// connected guest plays under; a request for statistics is always answered.
#include "AccountService.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "Outbox.h"
#include "RawClient.h"
#include "TestBackend.h"

#include <QtTest>

#include <memory>

class ServerPlacesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void repeatedRequestsHoldOnePlace_data();
    void repeatedRequestsHoldOnePlace();
    void accountsCannotTakeAConnectedGuestsName_data();
    void accountsCannotTakeAConnectedGuestsName();
    void statisticsAreAlwaysAnswered_data();
    void statisticsAreAlwaysAnswered();

private:
    bool signUp(RawClient& client, const QString& pseudo, const QString& email);

    TestBackend backend_;
    std::unique_ptr<GameServer> server_;
};

void ServerPlacesTest::initTestCase()
{
    QString reason;
    QVERIFY2(backend_.prepare(&reason), qPrintable(reason));
}

void ServerPlacesTest::init()
{
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    config.frameBurst = 1000;  // the requests below come in one burst
    server_ = std::make_unique<GameServer>(config);
    QVERIFY(server_->listen());
}

void ServerPlacesTest::cleanup() { server_.reset(); }

bool ServerPlacesTest::signUp(RawClient& client, const QString& pseudo, const QString& email)
{
    client.send({{"type", "requestVerificationCode"}, {"pseudo", pseudo}, {"email", email},
                 {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
    if (client.waitFor("requestVerificationCodeSuccess").isEmpty()) return false;
    client.send({{"type", "verifyCodeAndRegister"}, {"email", email},
                 {"code", outbox::lastCodeFor(backend_.outboxPath(), email)}, {"version", 10}});
    return !client.waitFor("registerAccountSuccess").isEmpty();
}

void ServerPlacesTest::repeatedRequestsHoldOnePlace_data()
{
    QTest::addColumn<QStringList>("requests");  // sent 200 times each, in turn
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("lobbies");
    QTest::newRow("training") << QStringList{"joinTraining"} << 1 << 0;
    QTest::newRow("lobbies") << QStringList{"createPrivateLobby"} << 0 << 1;
    QTest::newRow("training, lobbies and queues")
        << QStringList{"joinMatchmaking", "createPrivateLobby", "joinTraining"} << 1 << 0;
}

void ServerPlacesTest::repeatedRequestsHoldOnePlace()
{
    QFETCH(QStringList, requests);
    QFETCH(int, games);
    QFETCH(int, lobbies);
    RawClient client;
    QVERIFY(client.open(server_->port()));
    QVERIFY(client.registerAs("Lou"));
    for (int i = 0; i < 200; ++i)
        for (const QString& type : requests) client.send({{"type", type}, {"gameMode", "coinche"}});
    QVERIFY(client.sync(15000));
    QCOMPARE(server_->gameCount(), games);
    QCOMPARE(server_->lobbyCount(), lobbies);
}

void ServerPlacesTest::accountsCannotTakeAConnectedGuestsName_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("change of pseudonym") << "changePseudo";
    QTest::newRow("registration") << "registration";
}

void ServerPlacesTest::accountsCannotTakeAConnectedGuestsName()
{
    QFETCH(QString, how);
    auto guest = std::make_unique<RawClient>();
    QVERIFY(guest->open(server_->port()));
    QVERIFY(guest->registerAs("Lou"));

    RawClient account;
    QVERIFY(account.open(server_->port()));
    QJsonObject refused;
    if (how == "changePseudo") {
        QVERIFY(signUp(account, "Iris", "iris@exemple.fr"));
        account.send({{"type", "changePseudo"}, {"currentPseudo", "Iris"}, {"newPseudo", "lou"}});
        refused = account.waitFor("changePseudoFailed");
    } else {
        account.send({{"type", "requestVerificationCode"}, {"pseudo", "Lou"}, {"email", "lou@exemple.fr"},
                      {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
        refused = account.waitFor("requestVerificationCodeFailed");
    }
    QCOMPARE(refused["error"].toString(), AccountService::heldByConnectedPlayerText());

    // Once the guest has gone, the name is free for the account.
    guest.reset();
    QTRY_COMPARE(server_->connectionCount(), 1);
    if (how == "changePseudo") {
        account.send({{"type", "changePseudo"}, {"currentPseudo", "Iris"}, {"newPseudo", "Lou"}});
        QVERIFY(!account.waitFor("changePseudoSuccess").isEmpty());
    } else {
        QVERIFY(signUp(account, "Lou", "lou@exemple.fr"));
    }
    // The account plays under it.
    account.send({{"type", "register"}, {"playerName", "Lou"}, {"version", 10}});
    QCOMPARE(account.waitFor("registered")["playerName"].toString(), QString("Lou"));
}

void ServerPlacesTest::statisticsAreAlwaysAnswered_data()
{
    QTest::addColumn<QString>("pseudo");
    QTest::newRow("unknown name") << "Personne";
    QTest::newRow("connected guest") << "Lou";
    QTest::newRow("bot") << "Bot Orion";
    QTest::newRow("anonymous label") << "Anonyme";
}

void ServerPlacesTest::statisticsAreAlwaysAnswered()
{
    QFETCH(QString, pseudo);
    RawClient guest;
    QVERIFY(guest.open(server_->port()));
    QVERIFY(guest.registerAs("Lou"));
    guest.send({{"type", "getStats"}, {"pseudo", pseudo}});
    const QJsonObject stats = guest.waitFor("statsData");
    QCOMPARE(stats["available"], QJsonValue(false));
    QCOMPARE(stats["gamesPlayed"].toInt(), 0);
}

QTEST_MAIN(ServerPlacesTest)
#include "tst_server_places.moc"
