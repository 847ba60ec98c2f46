/*
 * Checks how Config chooses the server address from its default, from setEnvironment() and from
 * two process environment variables. init() removes both variables before each test and each data
 * row, so a value put in place by one never reaches the next. A test sets the variables it needs,
 * then builds a Config and compares environment() and serverUrl(). Where a value is to be
 * rejected, the expected warning is registered before the object is built.
 */
#include "Config.h"

#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qunsetenv(Config::EnvironmentVariable);
        qunsetenv(Config::UrlVariable);
    }
    void environments_data();
    void environments();
    void defaultIsRemote();
    void environmentVariableChoosesAtRunTime();
    void unknownEnvironmentVariableIsIgnored();
    void urlVariableReplacesTheAddress_data();
    void urlVariableReplacesTheAddress();
    void invalidUrlVariableIsIgnored_data();
    void invalidUrlVariableIsIgnored();
};

void TestConfig::environments_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("port");
    QTest::newRow("localhost") << "localhost" << "ws" << 1234;
    QTest::newRow("emulator") << "emulator" << "ws" << 1234;
    QTest::newRow("local-network") << "local-network" << "ws" << 1234;
    // QUrl::port() returns -1 when an address names no port, so the two wss rows demand an address
    // without one, while the ws rows demand 1234.
    QTest::newRow("remote") << "remote" << "wss" << -1;
    QTest::newRow("test-remote") << "test-remote" << "wss" << -1;
}

void TestConfig::environments()
{
    QFETCH(QString, environment);
    Config config;
    QSignalSpy changed(&config, &Config::environmentChanged);
    config.setEnvironment(environment);
    // A new Config already stands at remote, so choosing it again must stay silent; the other four
    // rows must signal exactly once.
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
    // ignoreMessage() only covers messages that come after it, and the test also fails if the
    // expected one never arrives.
    QTest::ignoreMessage(QtWarningMsg, "Config - environnement inconnu ignoré: production");
    Config config;
    QCOMPARE(config.environment(), QStringLiteral("remote"));
}

void TestConfig::urlVariableReplacesTheAddress_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("url");
    QTest::newRow("local server, own port") << "localhost" << "ws://127.0.0.1:40123";
    // An empty variable counts as no choice, so environment() is expected to be remote, as when
    // the variable is unset.
    QTest::newRow("default environment") << "" << "ws://127.0.0.1:40123";
    QTest::newRow("secure") << "remote" << "wss://staging.example.org/game";
}

void TestConfig::urlVariableReplacesTheAddress()
{
    QFETCH(QString, environment);
    QFETCH(QString, url);
    qputenv(Config::EnvironmentVariable, environment.toUtf8());
    qputenv(Config::UrlVariable, url.toUtf8());
    Config config;
    QCOMPARE(config.serverUrl(), url);
    QCOMPARE(config.getServerUrl(), url);
    // The environments themselves are unchanged.
    QCOMPARE(config.environment(), environment.isEmpty() ? QStringLiteral("remote") : environment);
    QCOMPARE(config.serverUrls().value("localhost").toString(), QStringLiteral("ws://127.0.0.1:1234"));
    // The address from the variable outlasts a switch of environment: serverUrl() must not fall
    // back to the emulator's own address.
    config.setEnvironment(QStringLiteral("emulator"));
    QCOMPARE(config.serverUrl(), url);
}

void TestConfig::invalidUrlVariableIsIgnored_data()
{
    QTest::addColumn<QString>("url");
    // Each row breaks one condition: a scheme other than ws or wss, no scheme, an empty host, and
    // a host that does not parse.
    QTest::newRow("http") << "http://127.0.0.1:40123";
    QTest::newRow("no scheme") << "127.0.0.1:40123";
    QTest::newRow("no host") << "ws://";
    QTest::newRow("spaces") << "ws://bad host:1";
}

void TestConfig::invalidUrlVariableIsIgnored()
{
    QFETCH(QString, url);
    // Gives the fallback a known address on port 1234, which cannot be confused with the rejected
    // ones.
    qputenv(Config::EnvironmentVariable, "localhost");
    qputenv(Config::UrlVariable, url.toUtf8());
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("Config - adresse de serveur invalide ignorée: " + url));
    Config config;
    QCOMPARE(config.serverUrl(), QStringLiteral("ws://127.0.0.1:1234"));
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
