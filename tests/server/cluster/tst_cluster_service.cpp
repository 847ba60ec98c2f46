// Three instances behind HAProxy, sharing PostgreSQL and Redis, as
// tools/cluster/cluster.sh starts them: clients reach them through the
// balancer only, as players do.
#include "AutoPlayer.h"
#include "ClusterBus.h"
#include "Lobby.h"
#include "RedisClient.h"
#include "Outbox.h"
#include "RawClient.h"

#include <QFile>
#include <QJsonArray>
#include <QLocalSocket>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtTest>

#include <algorithm>

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

// Current sessions of each instance, as HAProxy counts them ("i1".."i3").
QMap<QString, int> sessionsPerInstance()
{
    QMap<QString, int> sessions;
    QLocalSocket admin;
    admin.connectToServer(env("COINCHE_CLUSTER_DIR") + "/haproxy/admin.sock");
    if (!admin.waitForConnected(2000)) return sessions;
    admin.write("show stat\n");
    QByteArray data;
    while (admin.state() == QLocalSocket::ConnectedState || admin.bytesAvailable() > 0) {
        if (!admin.waitForReadyRead(2000) && admin.bytesAvailable() == 0) break;
        data += admin.readAll();
    }
    data += admin.readAll();
    for (const QByteArray& line : data.split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        // pxname, svname, qcur, qmax, scur, ...; status is field 17.
        if (fields.size() > 17 && fields[0] == "instances" && fields[1].startsWith('i'))
            sessions.insert(QString::fromLatin1(fields[1]), fields[17] == "UP" ? fields[4].toInt() : -1);
    }
    return sessions;
}

} // namespace

class ClusterServiceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void balancerSpreadsClientsOverTheInstances();
    void tlsFrontDoorServesTheSameService();
    void friendsAndPresenceAcrossInstances();
    void queueAcrossInstancesResumeAndStatisticsOnce();
    void privateLobbyJoinedFromTheOtherInstances();
    void pausedGuesserIsNotHandedOver();
    void killedInstanceGamesEndOthersGoOn();

private:
    // A client through HAProxy on an instance `wanted` accepts (those that
    // reached others on the way stay open until the test ends).
    RawClient* openWhere(const std::function<bool(const QString&)>& wanted, QString* reached = nullptr);
    // Opens `client` through HAProxy and returns the instance it reached.
    QString openThroughBalancer(RawClient& client);
    bool createAccount(RawClient& client, const QString& pseudo);
    QJsonObject friendNamed(RawClient& client, const QString& pseudo);
    bool control(const QString& action, const QString& instance);
};

void ClusterServiceTest::initTestCase()
{
    if (env("COINCHE_CLUSTER_URL").isEmpty())
        QSKIP("no cluster: run under tools/cluster/cluster.sh run");
    QTRY_COMPARE_WITH_TIMEOUT(sessionsPerInstance().size(), env("COINCHE_CLUSTER_INSTANCES").toInt(), 10000);
}

QString ClusterServiceTest::openThroughBalancer(RawClient& client)
{
    const QMap<QString, int> before = sessionsPerInstance();
    QSignalSpy connected(&client.socket, &QWebSocket::connected);
    client.socket.open(QUrl(env("COINCHE_CLUSTER_URL")));
    if (!connected.wait(5000)) return {};
    QString reached;
    // HAProxy counts the session once the upgrade went through it.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            const QMap<QString, int> now = sessionsPerInstance();
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                if (it.value() > before.value(it.key())) reached = it.key();
            return !reached.isEmpty();
        },
        5000));
    return reached;
}

RawClient* ClusterServiceTest::openWhere(const std::function<bool(const QString&)>& wanted, QString* reached)
{
    for (int attempt = 0; attempt < 2 * env("COINCHE_CLUSTER_INSTANCES").toInt(); ++attempt) {
        auto* client = new RawClient(this);
        const QString instance = openThroughBalancer(*client);
        if (instance.isEmpty()) return nullptr;
        if (wanted(instance)) {
            if (reached) *reached = instance;
            return client;
        }
        // Kept open: the balancer goes on to the next instance.
    }
    return nullptr;
}

bool ClusterServiceTest::control(const QString& action, const QString& instance)
{
    return QProcess::execute(QStringLiteral("bash"), {env("COINCHE_CLUSTER_CONTROL"), action,
                                                     env("COINCHE_CLUSTER_DIR"), instance.mid(1)}) == 0;
}

bool ClusterServiceTest::createAccount(RawClient& client, const QString& pseudo)
{
    const QString email = pseudo.toLower() + "@exemple.fr";
    client.send({{"type", "requestVerificationCode"}, {"pseudo", pseudo}, {"email", email},
                 {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
    if (client.waitFor("requestVerificationCodeSuccess", 10000).isEmpty()) return false;
    const QString code = outbox::lastCodeFor(env("COINCHE_CLUSTER_DIR") + "/outbox", email);
    client.send({{"type", "verifyCodeAndRegister"}, {"email", email}, {"code", code}, {"version", 10}});
    return !client.waitFor("registerAccountSuccess", 10000).isEmpty();
}

QJsonObject ClusterServiceTest::friendNamed(RawClient& client, const QString& pseudo)
{
    client.send({{"type", "getFriendsList"}});
    const QJsonObject list = client.waitFor("friendsList");
    for (const QJsonValue& entry : list["friends"].toArray())
        if (entry["pseudo"].toString() == pseudo) return entry.toObject();
    return {};
}

// Round robin: three clients in a row reach three instances, and each is
// served there (a guest name each).
void ClusterServiceTest::balancerSpreadsClientsOverTheInstances()
{
    RawClient a, b, c;
    QSet<QString> reached;
    int n = 0;
    for (RawClient* client : {&a, &b, &c}) {
        const QString instance = openThroughBalancer(*client);
        QVERIFY(!instance.isEmpty());
        reached.insert(instance);
        QVERIFY(client->registerAs(QStringLiteral("Spread%1").arg(++n)));
    }
    QCOMPARE(reached.size(), 3);
}

// "wss://" ends at HAProxy with the run's own certificate.
void ClusterServiceTest::tlsFrontDoorServesTheSameService()
{
    QFile caFile(env("COINCHE_CLUSTER_CA"));
    QVERIFY(caFile.open(QIODevice::ReadOnly));
    const QList<QSslCertificate> ca = QSslCertificate::fromData(caFile.readAll());
    QVERIFY(!ca.isEmpty());
    RawClient client;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(ca);
    client.socket.setSslConfiguration(tls);
    QSignalSpy connected(&client.socket, &QWebSocket::connected);
    client.socket.open(QUrl(env("COINCHE_CLUSTER_TLS_URL")));
    QVERIFY(connected.wait(5000));
    QVERIFY(client.registerAs("Tls"));

    // A client that does not trust the run's certificate gets nowhere.
    RawClient stranger;
    QSignalSpy failed(&stranger.socket, &QWebSocket::sslErrors);
    stranger.socket.open(QUrl(env("COINCHE_CLUSTER_TLS_URL")));
    QVERIFY(failed.wait(5000));
    QVERIFY(!stranger.isOpen());
}

// Two accounts on two instances: the friend request and its acceptance
// reach the other instance's player, each sees the other online (and
// offline once gone), and a lobby invitation crosses over too.
void ClusterServiceTest::friendsAndPresenceAcrossInstances()
{
    RawClient ana, bea;
    // Round robin: the next client reaches the next instance.
    const QString anaInstance = openThroughBalancer(ana);
    const QString beaInstance = openThroughBalancer(bea);
    QVERIFY(!anaInstance.isEmpty());
    QVERIFY(!beaInstance.isEmpty());
    QVERIFY(anaInstance != beaInstance);
    // Bea's instance announces her on the presence channel; Ana's request
    // waits for that announcement (Ana's instance hears it at the same time),
    // or the toast could be skipped for a friend not yet seen online.
    QSettings file(env("COINCHE_CLUSTER_DIR") + "/instance1/server.ini", QSettings::IniFormat);
    RedisClient presence(ClusterSettings::fromSettings(file).redis);
    presence.subscribe("coinche:presence");
    QSignalSpy announced(&presence, &RedisClient::messageReceived);
    QTRY_VERIFY(presence.isConnected());
    QVERIFY(createAccount(ana, "Ana"));
    QVERIFY(createAccount(bea, "Bea"));
    QTRY_VERIFY(std::any_of(announced.cbegin(), announced.cend(), [&](const QList<QVariant>& message) {
        return message.at(1).toByteArray().startsWith("+ " + beaInstance.toUtf8() + ' ');
    }));

    ana.send({{"type", "sendFriendRequest"}, {"targetPseudo", "Bea"}});
    QVERIFY(!ana.waitFor("friendRequestSent").isEmpty());
    QCOMPARE(bea.waitFor("friendRequestReceived")["fromPseudo"].toString(), QString("Ana"));
    bea.send({{"type", "acceptFriendRequest"}, {"requesterPseudo", "Ana"}});
    QCOMPARE(ana.waitFor("friendRequestAccepted")["pseudo"].toString(), QString("Bea"));

    QCOMPARE(friendNamed(ana, "Bea")["online"].toBool(), true);
    QCOMPARE(friendNamed(bea, "Ana")["online"].toBool(), true);

    ana.send({{"type", "createPrivateLobby"}, {"gameMode", "coinche"}});
    const QString code = ana.waitFor("lobbyCreated")["code"].toString();
    QVERIFY(!code.isEmpty());
    ana.send({{"type", "inviteToLobby"}, {"invitedPseudos", QJsonArray{"Bea"}}});
    QVERIFY(!ana.waitFor("lobbyInviteSent").isEmpty());
    const QJsonObject invitation = bea.waitFor("lobbyInviteReceived");
    QCOMPARE(invitation["lobbyCode"].toString(), code);
    QCOMPARE(invitation["fromPseudo"].toString(), QString("Ana"));

    bea.abort();
    QTRY_VERIFY_WITH_TIMEOUT(!friendNamed(ana, "Bea")["online"].toBool(), 10000);
}

// Four accounts on the three instances join the public queue: they meet
// in one game (on the queue's instance), one of them drops and comes back
// through an instance that is not the game's and gets its seat back, the
// game ends, and each account's statistics count it once.
void ClusterServiceTest::queueAcrossInstancesResumeAndStatisticsOnce()
{
    const QStringList names{"Gus", "Hugo", "Ines", "Jade"};
    QList<RawClient*> clients;
    QList<AutoPlayer*> players;
    QSet<QString> instances;
    for (const QString& name : names) {
        auto* client = new RawClient(this);
        instances.insert(openThroughBalancer(*client));
        QVERIFY(createAccount(*client, name));
        clients.append(client);
    }
    QCOMPARE(instances.size(), 3);
    QSet<int> seats;
    for (int i = 0; i < 4; ++i) {
        players.append(new AutoPlayer(clients[i], 11 + i, this));
        clients[i]->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    }
    for (RawClient* client : std::as_const(clients)) {
        const QJsonObject found = client->waitFor("gameFound", 15000);
        QVERIFY(!found.isEmpty());
        seats.insert(found["playerPosition"].toInt());
    }
    QCOMPARE(seats.size(), 4);

    // Jade drops; the others are told, and her seat waits for her.
    QString token;
    for (const QJsonObject& m : std::as_const(clients[3]->received))
        if (m.contains("resumeToken")) token = m["resumeToken"].toString();
    QVERIFY(!token.isEmpty());
    const int jadeSeat = players[3]->seat;
    delete players[3];
    clients[3]->abort();
    QVERIFY(!clients[0]->waitFor([](const QJsonObject& m) {
        return m["type"] == "playerDisconnected" && m["playerId"] == "Jade";
    }, 10000).isEmpty());
    // The queue's game is on the first instance by name.
    RawClient* back = openWhere([](const QString& instance) { return instance != "i1"; });
    QVERIFY(back);
    players[3] = new AutoPlayer(back, 99, this);
    back->send({{"type", "register"}, {"playerName", "Jade"}, {"avatar", "avataaars3.svg"}, {"version", 10},
                {"wasInGame", true}, {"resumeToken", token}});
    const QJsonObject again = back->waitFor("gameFound", 10000);
    QCOMPARE(again["reconnection"].toBool(), true);
    QCOMPARE(again["playerPosition"].toInt(), jadeSeat);
    clients[3] = back;

    for (int i = 0; i < 4; ++i) {
        QVERIFY2(!clients[i]->waitFor("gameOver", 60000).isEmpty(), qPrintable(names[i]));
        QVERIFY2(players[i]->faults.isEmpty(), qPrintable(players[i]->faults.join('\n')));
    }
    for (int i = 0; i < 4; ++i) {
        auto played = [&] {
            clients[i]->send({{"type", "getStats"}, {"pseudo", names[i]}});
            return clients[i]->waitFor("statsData")["gamesPlayed"].toInt();
        };
        QTRY_VERIFY_WITH_TIMEOUT(played() >= 1, 10000);
        QCOMPARE(played(), 1);
    }
}

// A private lobby on one instance, joined by code from the other two (and
// its own), started and played to the end.
void ClusterServiceTest::privateLobbyJoinedFromTheOtherInstances()
{
    const QStringList names{"Kim", "Leo", "Max", "Noe"};
    QList<RawClient*> clients;
    QList<AutoPlayer*> players;
    QSet<QString> instances;
    for (const QString& name : names) {
        auto* client = new RawClient(this);
        instances.insert(openThroughBalancer(*client));
        QVERIFY(client->registerAs(name));
        players.append(new AutoPlayer(client, 21 + int(clients.size()), this));
        clients.append(client);
    }
    QCOMPARE(instances.size(), 3);
    clients[0]->send({{"type", "createPrivateLobby"}, {"gameMode", "coinche"}});
    const QString code = clients[0]->waitFor("lobbyCreated")["code"].toString();
    QVERIFY(!code.isEmpty());
    for (int i = 1; i < 4; ++i) {
        clients[i]->send({{"type", "joinPrivateLobby"}, {"code", code}});
        QCOMPARE(clients[i]->waitFor("lobbyJoined")["code"].toString(), code);
        clients[i]->send({{"type", "lobbyReady"}, {"ready", true}});
    }
    // Everybody ready (the host needs not be): the host starts.
    QVERIFY(!clients[0]->waitFor([](const QJsonObject& m) {
        if (m["type"] != "lobbyUpdate" || m["players"].toArray().size() != 4) return false;
        for (const QJsonValue& player : m["players"].toArray())
            if (!player["isHost"].toBool() && !player["ready"].toBool()) return false;
        return true;
    }).isEmpty());
    clients[0]->send({{"type", "startLobbyGame"}});
    for (RawClient* client : std::as_const(clients)) QVERIFY(!client->waitFor("lobbyGameStart").isEmpty());
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(!clients[i]->waitFor("gameFound", 10000).isEmpty(), qPrintable(names[i]));
        QVERIFY2(!clients[i]->waitFor("gameOver", 60000).isEmpty(), qPrintable(names[i]));
        QVERIFY2(players[i]->faults.isEmpty(), qPrintable(players[i]->faults.join('\n')));
        QVERIFY(players[i]->myCards > 0);
    }
}

// Wrong lobby codes count on the guesser's own instance, once each: one
// code short of the pause, the code of a lobby on another instance still
// hands the guesser over; a guesser paused there is refused at once,
// without being handed over (the lobby's instance has seen none of its
// wrong codes and would let it in).
void ClusterServiceTest::pausedGuesserIsNotHandedOver()
{
    QString lobbyInstance;
    RawClient* host = openWhere([](const QString&) { return true; }, &lobbyInstance);
    QVERIFY(host);
    QVERIFY(host->registerAs("Ugo"));
    host->send({{"type", "createPrivateLobby"}, {"gameMode", "coinche"}});
    const QString code = host->waitFor("lobbyCreated")["code"].toString();
    QVERIFY(!code.isEmpty());
    const auto elsewhere = [&](const QString& instance) { return instance != lobbyInstance; };
    const auto wrongCode = [&] {
        QString wrong;
        do wrong = LobbyRegistry::newCode();
        while (wrong == code);
        return wrong;
    };
    // The server's default: five wrong codes, then a pause.
    const int freeWrongCodes = 5;
    const QStringList names{"Val", "Wes"};
    for (int paused = 0; paused < 2; ++paused) {
        RawClient* guesser = openWhere(elsewhere);
        QVERIFY(guesser);
        QVERIFY(guesser->registerAs(names[paused]));
        for (int i = 0; i < freeWrongCodes - 1 + paused; ++i) {
            guesser->send({{"type", "joinPrivateLobby"}, {"code", wrongCode()}});
            QCOMPARE(guesser->waitFor("lobbyError")["message"].toString(),
                     QString("Aucun lobby ne correspond à ce code"));
        }
        guesser->send({{"type", "joinPrivateLobby"}, {"code", code}});
        if (paused) {
            QVERIFY(guesser->waitFor("lobbyError")["message"].toString().startsWith("Trop de codes"));
            QVERIFY(guesser->unread("lobbyJoined").isEmpty());
        } else {
            QCOMPARE(guesser->waitFor("lobbyJoined")["code"].toString(), code);
        }
    }
}

// The queue's instance dies with two games on it: a training game of a
// player connected there, and a queue game of four players connected
// through the others. Every one of them comes back through HAProxy to a
// survivor, keeps its name, is told its game no longer exists and may play
// again; a game on another instance plays on to its end.
void ClusterServiceTest::killedInstanceGamesEndOthersGoOn()
{
    RawClient* danLink = openWhere([](const QString& instance) { return instance != "i1"; });
    QVERIFY(danLink);
    RawClient& dan = *danLink;
    QVERIFY(dan.registerAs("Dan"));
    AutoPlayer danPlays(&dan, 7);
    dan.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!dan.waitFor("gameFound").isEmpty());

    QList<RawClient*> players;
    const QStringList names{"Cleo", "Pia", "Quentin", "Rose", "Sam"};
    players.append(openWhere([](const QString& instance) { return instance == "i1"; }));
    QVERIFY(players[0]);
    QSet<QString> queueInstances;
    for (int i = 1; i < 5; ++i) {
        QString instance;
        players.append(openWhere([](const QString&) { return true; }, &instance));
        QVERIFY(players[i]);
        queueInstances.insert(instance);
    }
    QCOMPARE(queueInstances.size(), 3);
    for (int i = 0; i < 5; ++i) QVERIFY(players[i]->registerAs(names[i]));
    // Cleo trains on i1; the four others meet on the queue's instance (the
    // first by name, i1), three of them from the other two.
    players[0]->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!players[0]->waitFor("gameFound").isEmpty());
    for (int i = 1; i < 5; ++i) players[i]->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    for (int i = 1; i < 5; ++i) QVERIFY2(!players[i]->waitFor("gameFound", 15000).isEmpty(), qPrintable(names[i]));
    QVERIFY(control("kill", "i1"));

    for (int i = 0; i < 5; ++i) {
        RawClient* before = players[i];
        // Within the alive key's time and a refresh.
        QTRY_VERIFY_WITH_TIMEOUT(!before->isOpen(), 3 * ClusterBus::kAliveMs);
        auto* back = new RawClient(this);
        QVERIFY(!openThroughBalancer(*back).isEmpty());
        back->send({{"type", "register"}, {"playerName", names[i]}, {"avatar", "avataaars3.svg"}, {"version", 10},
                    {"wasInGame", true}, {"resumeToken", before->resumeToken()}});
        QCOMPARE(back->waitFor("registered")["playerName"].toString(), names[i]);
        QVERIFY2(!back->waitFor("gameNoLongerExists", 10000).isEmpty(), qPrintable(names[i]));
        players[i] = back;
    }
    players[1]->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!players[1]->waitFor("gameFound").isEmpty());

    QVERIFY(!dan.waitFor("gameOver", 60000).isEmpty());
    QVERIFY2(danPlays.faults.isEmpty(), qPrintable(danPlays.faults.join('\n')));
    QVERIFY(danPlays.myCards > 0);
    QVERIFY(control("restart", "i1"));
}

QTEST_GUILESS_MAIN(ClusterServiceTest)
#include "tst_cluster_service.moc"
