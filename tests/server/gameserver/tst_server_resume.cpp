// Taking an identity back after a dropped link: only the client that held
// it, showing the token the server gave it, gets its account or its seat
// again within the grace period. A bare name, another link's token (live or
// dropped) or a token past the grace period are refused, and a refusal does
// not spend the right token.
#include "AccountService.h"
#include "AccountWorker.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "Outbox.h"
#include "RawClient.h"
#include "TestBackend.h"

#include <QtTest>

#include <memory>

namespace {

enum class Shown { Own, None, LiveOther, DroppedOther };

QString tokenIn(const QJsonObject& grant) { return grant["resumeToken"].toString(); }

} // namespace

class ServerResumeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void takeBack_data();
    void takeBack();
    void tokenIsRandomAndPerLink();

private:
    // Registers an account through the mailed code; the grant (with its token) or {}.
    QJsonObject createAccount(RawClient& client, const QString& pseudo, const QString& email);
    QJsonObject registerAgain(RawClient& client, const QString& name, const QString& token);
    qint64 accountId(const QString& pseudo);

    TestBackend backend_;
    std::unique_ptr<GameServer> server_;
};

void ServerResumeTest::initTestCase()
{
    QString reason;
    QVERIFY2(backend_.prepare(&reason), qPrintable(reason));
}

QJsonObject ServerResumeTest::createAccount(RawClient& client, const QString& pseudo, const QString& email)
{
    client.send({{"type", "requestVerificationCode"}, {"pseudo", pseudo}, {"email", email},
                 {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
    if (client.waitFor("requestVerificationCodeSuccess").isEmpty()) return {};
    const QString code = outbox::lastCodeFor(backend_.outboxPath(), email);
    client.send({{"type", "verifyCodeAndRegister"}, {"email", email}, {"code", code}, {"version", 10}});
    return client.waitFor("registerAccountSuccess");
}

QJsonObject ServerResumeTest::registerAgain(RawClient& client, const QString& name, const QString& token)
{
    QJsonObject message{{"type", "register"}, {"playerName", name}, {"avatar", "avataaars5.svg"},
                        {"version", 10}, {"wasInGame", true}};
    if (!token.isEmpty()) message["resumeToken"] = token;
    client.send(message);
    return client.waitFor([](const QJsonObject& m) { return m["type"] == "registered" || m["type"] == "error"; });
}

qint64 ServerResumeTest::accountId(const QString& pseudo)
{
    qint64 id = 0;
    server_->accounts()->runNow([&](AccountService& s) { id = s.accountIdOf(pseudo).value_or(0); });
    return id;
}

void ServerResumeTest::takeBack_data()
{
    QTest::addColumn<bool>("account");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("graceMs");
    QTest::addColumn<bool>("accepted");
    for (const bool account : {false, true}) {
        const char* who = account ? "account" : "guest";
        QTest::addRow("%s, its own token", who) << account << int(Shown::Own) << 60000 << true;
        QTest::addRow("%s, no token", who) << account << int(Shown::None) << 60000 << false;
        QTest::addRow("%s, a live link's token", who) << account << int(Shown::LiveOther) << 60000 << false;
        QTest::addRow("%s, a dropped link's token", who) << account << int(Shown::DroppedOther) << 60000 << false;
        QTest::addRow("%s, its own token too late", who) << account << int(Shown::Own) << 0 << false;
    }
}

void ServerResumeTest::takeBack()
{
    QFETCH(bool, account);
    QFETCH(int, shown);
    QFETCH(int, graceMs);
    QFETCH(bool, accepted);
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    config.accountResumeMs = graceMs;
    server_ = std::make_unique<GameServer>(config);
    QVERIFY(server_->listen());

    // The player: an account signed in, or a guest; seated at a training table.
    const QString name = account ? "Eva" : "Gus";
    auto* player = new RawClient(this);
    QVERIFY(player->open(server_->port()));
    QString token;
    if (account) token = tokenIn(createAccount(*player, name, "eva@exemple.fr"));
    player->send({{"type", "register"}, {"playerName", name}, {"avatar", "avataaars3.svg"}, {"version", 10}});
    const QJsonObject registered = player->waitFor("registered");
    QVERIFY(!registered.isEmpty());
    QVERIFY(!tokenIn(registered).isEmpty());
    if (account) QCOMPARE(tokenIn(registered), token);  // one token per link
    token = tokenIn(registered);
    player->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    const int seat = player->waitFor("gameFound")["playerPosition"].toInt();

    // Someone else on the server, whose token an impostor may have seen.
    RawClient other;
    QVERIFY(other.open(server_->port()));
    QVERIFY(other.registerAs("Otto"));
    const QString otherToken = tokenIn(other.received.last());
    QVERIFY(!otherToken.isEmpty() && otherToken != token);
    if (shown == int(Shown::DroppedOther)) other.abort();

    player->abort();
    QTRY_COMPARE(server_->connectionCount(), shown == int(Shown::DroppedOther) ? 0 : 1);
    if (graceMs == 0) QTest::qWait(5);  // past a grace of zero on any clock

    RawClient newcomer;
    QVERIFY(newcomer.open(server_->port()));
    const QString presented = shown == int(Shown::Own)         ? token
                              : shown == int(Shown::None)      ? QString()
                                                               : otherToken;
    const QJsonObject reply = registerAgain(newcomer, name, presented);
    QCOMPARE(reply["type"].toString(), accepted ? QString("registered") : QString("error"));
    QVERIFY(newcomer.sync());
    if (accepted) {
        const QJsonObject found = newcomer.waitFor("gameFound");
        QCOMPARE(found["reconnection"].toBool(), true);
        QCOMPARE(found["playerPosition"].toInt(), seat);
        QCOMPARE(server_->isOnline(accountId(name)), account);
        // The returning link has a token of its own; the old one is spent.
        QVERIFY(!tokenIn(reply).isEmpty() && tokenIn(reply) != token);
        RawClient late;
        QVERIFY(late.open(server_->port()));
        QCOMPARE(registerAgain(late, name, token)["type"].toString(), QString("error"));
        return;
    }
    QVERIFY(newcomer.unread("gameFound").isEmpty());
    if (account) QVERIFY(!server_->isOnline(accountId(name)));
    if (graceMs == 0) return;
    // The refusal spent nothing: the player's own client still comes back.
    RawClient back;
    QVERIFY(back.open(server_->port()));
    QCOMPARE(registerAgain(back, name, token)["type"].toString(), QString("registered"));
    QCOMPARE(back.waitFor("gameFound")["playerPosition"].toInt(), seat);
    QCOMPARE(server_->isOnline(accountId(name)), account);
}

// Every link gets a token of its own, long and unpredictable.
void ServerResumeTest::tokenIsRandomAndPerLink()
{
    ServerConfig config = fastConfig();
    server_ = std::make_unique<GameServer>(config);
    QVERIFY(server_->listen());
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        RawClient client;
        QVERIFY(client.open(server_->port()));
        QVERIFY(client.registerAs(QStringLiteral("Joueur%1").arg(i)));
        const QString token = tokenIn(client.received.last());
        QVERIFY(token.size() >= 43);  // 256 bits in base64
        seen.insert(token);
        // Registering again on the same link keeps its token.
        QVERIFY(client.registerAs(QStringLiteral("Joueur%1").arg(i)));
        QCOMPARE(tokenIn(client.received.last()), token);
    }
    QCOMPARE(seen.size(), 20);
}

QTEST_GUILESS_MAIN(ServerResumeTest)
#include "tst_server_resume.moc"
