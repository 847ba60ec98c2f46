// What two instances tell each other through Redis (the service's Redis,
// as tools/cluster/cluster.sh starts it): presence, deliveries, claimed
// records, and the death of an instance's run, including a restart under
// the same name.
#include "ClusterBus.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

ClusterSettings settingsFor(const QString& instance)
{
    QSettings file(qEnvironmentVariable("COINCHE_CLUSTER_DIR") + "/instance1/server.ini", QSettings::IniFormat);
    ClusterSettings settings = ClusterSettings::fromSettings(file);
    settings.instance = instance;
    return settings;
}

// The run of `instance` the spy saw go ("" while none).
QString goneRun(const QSignalSpy& gone, const QString& instance)
{
    for (const QList<QVariant>& signal : gone)
        if (signal.at(0).toString() == instance) return signal.at(1).toString();
    return {};
}

} // namespace

class ClusterBusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void presenceAndDeliveriesReachTheOther();
    void aClaimedRecordIsNotClaimedTwice();
    void aDeadOrRestartedRunIsGone();
    void aWrongPasswordConnectsNothing();
};

void ClusterBusTest::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("COINCHE_CLUSTER_DIR")) QSKIP("no cluster: run under tools/cluster/cluster.sh run");
}

void ClusterBusTest::presenceAndDeliveriesReachTheOther()
{
    ClusterBus a(settingsFor("bus-a")), b(settingsFor("bus-b"));
    QTRY_VERIFY(a.isConnected() && b.isConnected());
    QTRY_VERIFY(a.isAlive("bus-b") && b.isAlive("bus-a"));

    a.accountOnline(501);
    QTRY_VERIFY(b.onlineElsewhere(501));
    QVERIFY(!a.onlineElsewhere(501));  // its own accounts are not "elsewhere"

    QSignalSpy delivered(&a, &ClusterBus::delivery);
    b.deliverElsewhere(501, {{"type", "friendRequestReceived"}, {"fromPseudo", "Bea"}});
    b.deliverElsewhere(777, {{"type", "friendRequestReceived"}});  // nobody has it: nothing sent
    QVERIFY(delivered.wait());
    QCOMPARE(delivered.at(0).at(0).toLongLong(), 501);
    QCOMPARE(delivered.at(0).at(1).toJsonObject()["fromPseudo"].toString(), QString("Bea"));
    QVERIFY(!delivered.wait(300));

    a.accountOffline(501);
    QTRY_VERIFY(!b.onlineElsewhere(501));
}

void ClusterBusTest::aClaimedRecordIsNotClaimedTwice()
{
    ClusterBus a(settingsFor("bus-c"));
    QTRY_VERIFY(a.isConnected());
    const QByteArray key = "test:claim:" + QByteArray::number(QRandomGenerator::global()->generate64());
    QList<std::optional<bool>> answers;
    a.claimRecord(key, "bus-c", 10000, [&](std::optional<bool> claimed) { answers.append(claimed); });
    a.claimRecord(key, "bus-d", 10000, [&](std::optional<bool> claimed) { answers.append(claimed); });
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers[0], std::optional<bool>(true));
    QCOMPARE(answers[1], std::optional<bool>(false));
    QString holder;
    a.readRecord(key, [&](const QString& value) { holder = value; });
    QTRY_COMPARE(holder, QString("bus-c"));
}

void ClusterBusTest::aDeadOrRestartedRunIsGone()
{
    ClusterBus watcher(settingsFor("bus-w"));
    QSignalSpy gone(&watcher, &ClusterBus::instanceGone);
    auto first = std::make_unique<ClusterBus>(settingsFor("bus-x"));
    const QString firstRun = first->incarnation();
    QTRY_VERIFY(watcher.isAlive("bus-x"));
    first->accountOnline(42);
    QTRY_VERIFY(watcher.onlineElsewhere(42));

    // Stopped without a word: its alive key runs out.
    first.reset();
    // (The runs of the tests before go too, as their keys run out.)
    QTRY_VERIFY_WITH_TIMEOUT(!goneRun(gone, "bus-x").isEmpty(), 3 * ClusterBus::kAliveMs);
    QCOMPARE(goneRun(gone, "bus-x"), firstRun);
    QVERIFY(!watcher.isAlive("bus-x"));
    QVERIFY(!watcher.onlineElsewhere(42));

    // A run killed and started again under its name before its key ran
    // out: the old run is gone the moment the new one speaks.
    auto second = std::make_unique<ClusterBus>(settingsFor("bus-y"));
    QTRY_VERIFY(watcher.isAlive("bus-y"));
    const QString secondRun = second->incarnation();
    second.reset();
    QElapsedTimer sinceKill;
    sinceKill.start();
    ClusterBus third(settingsFor("bus-y"));
    QVERIFY(third.incarnation() != secondRun);
    QTRY_COMPARE(goneRun(gone, "bus-y"), secondRun);
    QVERIFY2(sinceKill.elapsed() < ClusterBus::kAliveMs, "seen only once the old key ran out");
    QTRY_COMPARE(watcher.incarnationOf("bus-y"), third.incarnation());
}

void ClusterBusTest::aWrongPasswordConnectsNothing()
{
    ClusterSettings settings = settingsFor("bus-z");
    settings.redis.password = "not-the-password";
    ClusterBus stranger(settings);
    ClusterBus watcher(settingsFor("bus-v"));
    QTRY_VERIFY(watcher.isConnected());
    stranger.accountOnline(9);
    QVERIFY(!QTest::qWaitFor([&] { return watcher.isAlive("bus-z") || watcher.onlineElsewhere(9); }, 1500));
}

QTEST_GUILESS_MAIN(ClusterBusTest)
#include "tst_cluster_bus.moc"
