// Taking an identity back after a dropped link: only the client that held
// it, showing the token the server gave it, gets its account or its seat
// again within the grace period. A bare name, another link's token (live or
// dropped) or a token past the grace period are refused, and a refusal does
// not spend the right token. A link that died silently (no close reached the
// server) gives way to its own client's token wherever it was.
#include "AccountService.h"
#include "AccountWorker.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "Outbox.h"
#include "RawClient.h"
#include "TcpProxy.h"
#include "TestBackend.h"

#include <QtTest>

#include <memory>

namespace {

enum class Shown { Own, None, LiveOther, DroppedOther };
// Where the player was when its link died.
enum class Place { Menu, Queue, Lobby, Game };

QString tokenIn(const QJsonObject& grant) { return grant["resumeToken"].toString(); }

} // namespace

class ServerResumeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void takeBack_data();
    void takeBack();
    void silentHolderGivesWay_data();
    void silentHolderGivesWay();
    void tokenIsRandomAndPerLink();
    void tokenOutlivesTheServer_data();
    void tokenOutlivesTheServer();
    void passwordSignInGivesBackTheSeat();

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

void ServerResumeTest::silentHolderGivesWay_data()
{
    QTest::addColumn<bool>("account");
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("accepted");
    const std::pair<Place, const char*> places[] = {
        {Place::Menu, "menu"}, {Place::Queue, "queue"}, {Place::Lobby, "lobby"}, {Place::Game, "game"}};
    for (const bool account : {false, true}) {
        const char* who = account ? "account" : "guest";
        for (const auto& [place, where] : places) {
            QTest::addRow("%s in the %s, silent, own token", who, where)
                << account << int(place) << true << int(Shown::Own) << true;
            QTest::addRow("%s in the %s, alive, own token", who, where)
                << account << int(place) << false << int(Shown::Own) << false;
            QTest::addRow("%s in the %s, silent, no token", who, where)
                << account << int(place) << true << int(Shown::None) << false;
            QTest::addRow("%s in the %s, silent, another's token", who, where)
                << account << int(place) << true << int(Shown::LiveOther) << false;
        }
    }
}

// The player's link dies without a close (the relay stops passing bytes) or
// stays alive, and its client registers again on a new link. The silent
// holder is probed and gives the name up within the probe, far sooner than
// the dead-link time-out; a live holder, or any other token, is refused.
void ServerResumeTest::silentHolderGivesWay()
{
    QFETCH(bool, account);
    QFETCH(int, place);
    QFETCH(bool, silent);
    QFETCH(int, shown);
    QFETCH(bool, accepted);
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    server_ = std::make_unique<GameServer>(config);
    QVERIFY(server_->listen());

    const QString name = account ? "Ines" : "Hugo";
    TcpProxy proxy(server_->port());
    auto* player = new RawClient(this);
    QVERIFY(player->open(proxy.port()));
    if (account) QVERIFY(!createAccount(*player, name, "ines@exemple.fr").isEmpty());
    QVERIFY(player->registerAs(name));
    const QString token = player->resumeToken();
    int seat = -1;
    switch (Place(place)) {
    case Place::Menu: break;
    case Place::Queue:
        player->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
        QCOMPARE(player->waitFor("matchmakingStatus")["playersInQueue"].toInt(), 1);
        break;
    case Place::Lobby:
        player->send({{"type", "createPrivateLobby"}, {"gameMode", "coinche"}});
        QVERIFY(!player->waitFor("lobbyUpdate").isEmpty());
        QCOMPARE(server_->lobbyCount(), 1);
        break;
    case Place::Game:
        player->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
        seat = player->waitFor("gameFound")["playerPosition"].toInt();
        break;
    }
    RawClient other;
    QVERIFY(other.open(server_->port()));
    QVERIFY(other.registerAs("Otto"));
    if (silent) proxy.freeze();

    RawClient newcomer;
    QVERIFY(newcomer.open(server_->port()));
    const bool wasInGame = Place(place) == Place::Game;
    QJsonObject message{{"type", "register"}, {"playerName", name}, {"avatar", "avataaars5.svg"},
                        {"version", 10}, {"wasInGame", wasInGame}};
    if (shown != int(Shown::None))
        message["resumeToken"] = shown == int(Shown::Own) ? token : other.resumeToken();
    newcomer.send(message);
    const QJsonObject reply =
        newcomer.waitFor([](const QJsonObject& m) { return m["type"] == "registered" || m["type"] == "error"; });
    QCOMPARE(reply["type"].toString(), accepted ? QString("registered") : QString("error"));

    if (!accepted) {
        QCOMPARE(reply["message"].toString(), QString("Ce pseudo est déjà utilisé par un joueur connecté"));
        QVERIFY(newcomer.sync());
        QVERIFY(newcomer.unread("gameFound").isEmpty());
        QCOMPARE(server_->connectionCount(), 3);
        if (!silent) QVERIFY(player->isOpen());
        return;
    }
    // The old link is gone, with every trace of it, and the account (if
    // any) is back on the new one.
    QTRY_COMPARE(server_->connectionCount(), 2);
    QCOMPARE(server_->isOnline(accountId(name)), account);
    switch (Place(place)) {
    case Place::Menu:
        newcomer.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
        QVERIFY(!newcomer.waitFor("gameFound").isEmpty());
        break;
    case Place::Queue:
        newcomer.send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
        QCOMPARE(newcomer.waitFor("matchmakingStatus")["playersInQueue"].toInt(), 1);
        break;
    case Place::Lobby:
        QCOMPARE(server_->lobbyCount(), 0);
        newcomer.send({{"type", "createPrivateLobby"}, {"gameMode", "coinche"}});
        QCOMPARE(newcomer.waitFor("lobbyUpdate")["players"].toArray().size(), 1);
        break;
    case Place::Game: {
        const QJsonObject found = newcomer.waitFor("gameFound");
        QCOMPARE(found["reconnection"].toBool(), true);
        QCOMPARE(found["playerPosition"].toInt(), seat);
        break;
    }
    }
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

void ServerResumeTest::tokenOutlivesTheServer_data()
{
    QTest::addColumn<bool>("account");
    QTest::addColumn<QString>("askedName");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("account, its token") << true << "Eva" << true;
    QTest::newRow("account, its token under another name") << true << "Autre" << true;
    QTest::newRow("guest, its token") << false << "Gus" << true;
    QTest::newRow("guest, its token under another name") << false << "Autre" << false;
}

// The server stops (here in order; a crash leaves the token written at the
// grant) while the player is at a table: the client that comes back to the
// new process with its token keeps its identity and is told its game is
// gone; the token resumes once.
void ServerResumeTest::tokenOutlivesTheServer()
{
    QFETCH(bool, account);
    QFETCH(QString, askedName);
    QFETCH(bool, accepted);
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    server_ = std::make_unique<GameServer>(config);
    QVERIFY(server_->listen());
    const QString name = account ? "Eva" : "Gus";
    auto* player = new RawClient(this);
    QVERIFY(player->open(server_->port()));
    if (account) QVERIFY(!createAccount(*player, name, "eva@exemple.fr").isEmpty());
    player->send({{"type", "register"}, {"playerName", name}, {"version", 10}});
    const QString token = tokenIn(player->waitFor("registered"));
    QVERIFY(!token.isEmpty());
    player->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!player->waitFor("gameFound").isEmpty());
    server_->shutDown();
    server_.reset();

    server_ = std::make_unique<GameServer>(config);
    QVERIFY(server_->listen());
    RawClient back;
    QVERIFY(back.open(server_->port()));
    const QJsonObject reply = registerAgain(back, askedName, token);
    if (!accepted) {
        QCOMPARE(reply["type"].toString(), QString("registered"));  // a new guest under the name asked
        QCOMPARE(reply["playerName"].toString(), askedName);
        QVERIFY(!back.waitFor("gameNoLongerExists").isEmpty());
        // The refusal spent nothing: under its own name the token still works.
        RawClient own;
        QVERIFY(own.open(server_->port()));
        QCOMPARE(registerAgain(own, name, token)["playerName"].toString(), name);
        return;
    }
    QCOMPARE(reply["type"].toString(), QString("registered"));
    QCOMPARE(reply["playerName"].toString(), name);
    QVERIFY(!back.waitFor("gameNoLongerExists").isEmpty());
    QVERIFY(back.unread("gameFound").isEmpty());
    if (account) QVERIFY(server_->isOnline(accountId(name)));
    QVERIFY(!tokenIn(reply).isEmpty() && tokenIn(reply) != token);
    // Spent: a second client showing it gets nothing back.
    back.abort();
    QTRY_COMPARE(server_->connectionCount(), 0);
    RawClient late;
    QVERIFY(late.open(server_->port()));
    const QJsonObject again = registerAgain(late, name, token);
    // The account's name without the account (a guest's name is free again:
    // nothing tells a spent guest token from none).
    if (account) QCOMPARE(again["type"].toString(), QString("error"));
}

// A player who lost its token (another device) signs in with its password
// while its game still runs: it is given its seat back, as after a
// reconnection, and cannot start a second game meanwhile.
void ServerResumeTest::passwordSignInGivesBackTheSeat()
{
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    server_ = std::make_unique<GameServer>(config);
    QVERIFY(server_->listen());
    auto* player = new RawClient(this);
    QVERIFY(player->open(server_->port()));
    QVERIFY(!createAccount(*player, "Eva", "eva@exemple.fr").isEmpty());
    player->send({{"type", "register"}, {"playerName", "Eva"}, {"version", 10}});
    QVERIFY(!player->waitFor("registered").isEmpty());
    player->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    const int seat = player->waitFor("gameFound")["playerPosition"].toInt();
    player->abort();
    QTRY_COMPARE(server_->connectionCount(), 0);

    RawClient device;
    QVERIFY(device.open(server_->port()));
    device.send({{"type", "loginAccount"}, {"email", "eva@exemple.fr"}, {"password", "motdepasse1"}, {"version", 10}});
    QVERIFY(!device.waitFor("loginAccountSuccess").isEmpty());
    const QJsonObject found = device.waitFor("gameFound");
    QCOMPARE(found["reconnection"].toBool(), true);
    QCOMPARE(found["playerPosition"].toInt(), seat);
    QCOMPARE(server_->gameCount(), 1);
    // The menu registers before a game: the same table again, not a second one.
    device.send({{"type", "register"}, {"playerName", "Eva"}, {"version", 10}});
    device.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(device.sync());
    QCOMPARE(server_->gameCount(), 1);
}

QTEST_GUILESS_MAIN(ServerResumeTest)
#include "tst_server_resume.moc"
