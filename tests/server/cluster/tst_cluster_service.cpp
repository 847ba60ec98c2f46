// Three instances behind HAProxy, sharing PostgreSQL and Redis, as
// tools/cluster/cluster.sh starts them: clients reach them through the
// balancer only, as players do.
#include "AutoPlayer.h"
#include "Outbox.h"
#include "RawClient.h"

#include <QFile>
#include <QJsonArray>
#include <QLocalSocket>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtTest>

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
    void killedInstanceGamesEndOthersGoOn();

private:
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
    QVERIFY(createAccount(ana, "Ana"));
    QVERIFY(createAccount(bea, "Bea"));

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

// The instance of a player in a training game dies: the player comes back
// through HAProxy to a survivor, keeps its name, is told its game no longer
// exists and plays again; a game on another instance plays on to its end.
void ClusterServiceTest::killedInstanceGamesEndOthersGoOn()
{
    RawClient cleo, dan;
    const QString cleoInstance = openThroughBalancer(cleo);
    const QString danInstance = openThroughBalancer(dan);
    QVERIFY(!cleoInstance.isEmpty());
    QVERIFY(cleoInstance != danInstance);
    QVERIFY(cleo.registerAs("Cleo"));
    QVERIFY(dan.registerAs("Dan"));
    const QString token = cleo.resumeToken();
    QVERIFY(!token.isEmpty());
    cleo.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!cleo.waitFor("gameFound").isEmpty());
    AutoPlayer danPlays(&dan, 7);
    dan.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!dan.waitFor("gameFound").isEmpty());

    QSignalSpy cleoLost(&cleo.socket, &QWebSocket::disconnected);
    QVERIFY(control("kill", cleoInstance));
    QVERIFY(cleoLost.wait(10000));

    RawClient back;
    QVERIFY(!openThroughBalancer(back).isEmpty());
    back.send({{"type", "register"}, {"playerName", "Cleo"}, {"avatar", "avataaars3.svg"}, {"version", 10},
               {"wasInGame", true}, {"resumeToken", token}});
    QCOMPARE(back.waitFor("registered")["playerName"].toString(), QString("Cleo"));
    QVERIFY(!back.waitFor("gameNoLongerExists").isEmpty());
    back.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!back.waitFor("gameFound").isEmpty());

    QVERIFY(!dan.waitFor("gameOver", 60000).isEmpty());
    QVERIFY2(danPlays.faults.isEmpty(), qPrintable(danPlays.faults.join('\n')));
    QVERIFY(danPlays.myCards > 0);
    QVERIFY(control("restart", cleoInstance));
}

QTEST_GUILESS_MAIN(ClusterServiceTest)
#include "tst_cluster_service.moc"
