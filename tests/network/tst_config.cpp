#include "Config.h"

#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void init() { qunsetenv(Config::EnvironmentVariable); }
    void environments_data();
    void environments();
    void defaultIsRemote();
    void environmentVariableChoosesAtRunTime();
    void unknownEnvironmentVariableIsIgnored();
};

void TestConfig::environments_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("port");
    QTest::newRow("localhost") << "localhost" << "ws" << 1234;
    QTest::newRow("emulator") << "emulator" << "ws" << 1234;
    QTest::newRow("local-network") << "local-network" << "ws" << 1234;
    QTest::newRow("remote") << "remote" << "wss" << -1;
    QTest::newRow("test-remote") << "test-remote" << "wss" << -1;
}

void TestConfig::environments()
{
    QFETCH(QString, environment);
    Config config;
    QSignalSpy changed(&config, &Config::environmentChanged);
    config.setEnvironment(environment);
    QCOMPARE(changed.size(), environment == QLatin1String("remote") ? 0 : 1);
    QCOMPARE(config.serverUrls().size(), 5);

    const QUrl url(config.serverUrl());
    QVERIFY2(url.isValid() && !url.host().isEmpty(), qPrintable(config.serverUrl()));
    QTEST(url.scheme(), "scheme");
    QTEST(url.port(), "port");
    QCOMPARE(config.getServerUrl(), config.serverUrl());
}

void TestConfig::defaultIsRemote()
{
    Config config;
    QCOMPARE(config.environment(), QStringLiteral("remote"));
    QVERIFY(config.serverUrl().startsWith(QLatin1String("wss://")));
}

void TestConfig::environmentVariableChoosesAtRunTime()
{
    qputenv(Config::EnvironmentVariable, "localhost");
    Config config;
    QCOMPARE(config.environment(), QStringLiteral("localhost"));
    QCOMPARE(config.serverUrl(), QStringLiteral("ws://127.0.0.1:1234"));
}

void TestConfig::unknownEnvironmentVariableIsIgnored()
{
    qputenv(Config::EnvironmentVariable, "production");
    QTest::ignoreMessage(QtWarningMsg, "Config - environnement inconnu ignoré: production");
    Config config;
    QCOMPARE(config.environment(), QStringLiteral("remote"));
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
