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

// Drives a GameServer in the same process through raw client links, then checks both the replies
// and the server's own counters. The backend is prepared once for the whole run, while a new
// server with a fresh accounts configuration is built before each data row and destroyed after it,
// so no name, account or table carries over from row to row. The tests take their cases from the
// _data slot of the same name. Those needing an account create it by signUp, which reads the
// mailed code from the backend's outbox.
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
    void guestNamesAreCheckedByHowTheyLook_data();
    void guestNamesAreCheckedByHowTheyLook();
    void statisticsAreAlwaysAnswered_data();
    void statisticsAreAlwaysAnswered();

private:
    bool signUp(RawClient& client, const QString& pseudo, const QString& email);

    // Declared before the server, so destroyed after it: the server goes first even if a row ended
    // without cleanup.
    TestBackend backend_;
    std::unique_ptr<GameServer> server_;
};

// Runs once before all rows; a failure here stops the whole run, with the backend's reason as the
// message.
void ServerPlacesTest::initTestCase()
{
    QString reason;
    QVERIFY2(backend_.prepare(&reason), qPrintable(reason));
}

void ServerPlacesTest::init()
{
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    // The longest row sends 3 x 200 = 600 messages without waiting for any answer, which stays
    // under this figure.
    config.frameBurst = 1000;  // the requests below come in one burst
    server_ = std::make_unique<GameServer>(config);
    QVERIFY(server_->listen());
}

// The server goes before the next init asks the backend for another fresh configuration.
void ServerPlacesTest::cleanup() { server_.reset(); }

// Registers an account in two steps on the given link and gives false at the first step not
// confirmed. The code is read only after the first success reply, and by address, so another
// account's code is not picked up. The link stays signed in: callers go on to act as the account
// without a login.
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
    // The order matters: each round ends with joinTraining, so what is left after the last one is
    // a game (1) and no lobby (0).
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
    // The counters below are read straight from the server, so the burst must have been handled
    // first.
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
    // Held by pointer so that the guest can leave in the middle of the test.
    auto guest = std::make_unique<RawClient>();
    QVERIFY(guest->open(server_->port()));
    QVERIFY(guest->registerAs("Lou"));

    RawClient account;
    QVERIFY(account.open(server_->port()));
    QJsonObject refused;
    if (how == "changePseudo") {
        QVERIFY(signUp(account, "Iris", "iris@exemple.fr"));
        // Asked in lower case while the guest is "Lou": a difference of case alone does not make
        // the name free.
        account.send({{"type", "changePseudo"}, {"currentPseudo", "Iris"}, {"newPseudo", "lou"}});
        refused = account.waitFor("changePseudoFailed");
    } else {
        account.send({{"type", "requestVerificationCode"}, {"pseudo", "Lou"}, {"email", "lou@exemple.fr"},
                      {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
        // The refusal comes at the request for a code, before there is any account to create.
        refused = account.waitFor("requestVerificationCodeFailed");
    }
    QCOMPARE(refused["error"].toString(), AccountService::heldByConnectedPlayerText());

    // Once the guest has gone, the name is free for the account.
    guest.reset();
    // The server learns of the guest's departure through its event loop, so this polls until only
    // the account's link is left. Asking sooner could still meet the old holder.
    QTRY_COMPARE(server_->connectionCount(), 1);
    if (how == "changePseudo") {
        account.send({{"type", "changePseudo"}, {"currentPseudo", "Iris"}, {"newPseudo", "Lou"}});
        QVERIFY(!account.waitFor("changePseudoSuccess").isEmpty());
    } else {
        // Same link, name and address as the refused request, which must therefore have left
        // nothing in the way.
        QVERIFY(signUp(account, "Lou", "lou@exemple.fr"));
    }
    // The account plays under it.
    account.send({{"type", "register"}, {"playerName", "Lou"}, {"version", 10}});
    QCOMPARE(account.waitFor("registered")["playerName"].toString(), QString("Lou"));
}

// A guest's name: the tables' own and their look-alikes are reserved, a
// name nobody would see is refused, a look-alike of an account's name
// belongs to that account; emoji are names like others.
void ServerPlacesTest::guestNamesAreCheckedByHowTheyLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");  // "" when registered
    // These three are only the beginnings of the messages; the test compares with startsWith.
    const QString reserved = "Ce pseudo est réservé";
    const QString invisible = "Pseudo invalide";
    const QString owned = "Ce pseudo appartient à un compte";
    QTest::newRow("a bot's name") << QString::fromUtf8("Bot Andromède") << reserved;
    QTest::newRow("a bot's name in Cyrillic") << QString::fromUtf8("\u0412ot Orion") << reserved;
    QTest::newRow("the anonymous label") << "Anonyme" << reserved;
    QTest::newRow("the anonymous label, Greek A") << QString::fromUtf8("\u0391nonyme") << reserved;
    QTest::newRow("hangul filler") << QString::fromUtf8("\u3164") << invisible;
    QTest::newRow("blank braille") << QString::fromUtf8("\u2800\u2800\u2800") << invisible;
    QTest::newRow("the account's name") << "Victim" << owned;
    QTest::newRow("with a variation selector") << QString::fromUtf8("Victim\uFE0F") << owned;
    QTest::newRow("with a Cyrillic i") << QString::fromUtf8("V\u0456ctim") << owned;
    QTest::newRow("in capitals") << "VICTIM" << owned;
    QTest::newRow("in capitals, a Cyrillic M and T") << QString::fromUtf8("VIC\u0422I\u041C") << owned;
    QTest::newRow("emoji") << QString::fromUtf8("Ana\U0001F3B2") << "";
    // Begins with "Bot" like the reserved names, yet is accepted: the first letters alone do not
    // reserve a name.
    QTest::newRow("a name of its own") << "Botaniste" << "";
}

void ServerPlacesTest::guestNamesAreCheckedByHowTheyLook()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    RawClient owner;
    QVERIFY(owner.open(server_->port()));
    QVERIFY(signUp(owner, "Victim", "victim@exemple.fr"));
    // The owner does not stay: the name has to be kept for its account while the player is away.
    owner.abort();
    RawClient guest;
    QVERIFY(guest.open(server_->port()));
    guest.send({{"type", "register"}, {"playerName", name}, {"version", 10}});
    // Waits for either outcome, so a wrong one shows at once in the checks below instead of as a
    // time-out.
    const QJsonObject answer =
        guest.waitFor([](const QJsonObject& m) { return m["type"] == "registered" || m["type"] == "error"; });
    if (refusal.isEmpty()) {
        QCOMPARE(answer["type"].toString(), QString("registered"));
        // The name must come back exactly as sent, emoji included.
        QCOMPARE(answer["playerName"].toString(), name);
    } else {
        QVERIFY2(answer["message"].toString().startsWith(refusal), qPrintable(answer["message"].toString()));
    }
}

void ServerPlacesTest::statisticsAreAlwaysAnswered_data()
{
    QTest::addColumn<QString>("pseudo");
    QTest::newRow("unknown name") << "Personne";
    // The guest asking is itself "Lou", so this row asks for its own statistics.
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
    // Compared as a JSON value, not through toBool(): a missing field, or no answer at all, is
    // undefined and fails here, where toBool() would turn it into false. The count below could not
    // tell, since toInt() gives 0 for a missing field too.
    QCOMPARE(stats["available"], QJsonValue(false));
    QCOMPARE(stats["gamesPlayed"].toInt(), 0);
}

QTEST_MAIN(ServerPlacesTest)
#include "tst_server_places.moc"
