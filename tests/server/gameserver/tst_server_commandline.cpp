// The server's command line: address, port and timings, and the refusals.
#include "ServerCommandLine.h"

#include <QtTest>

class ServerCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsListenOnLoopback1234();
    void optionsSetTheConfig();
    void badValuesAreRefused_data();
    void badValuesAreRefused();
    void settingsFileChoosesTheAccountsBackend();
};

void ServerCommandLineTest::defaultsListenOnLoopback1234()
{
    const auto config = parseServerCommandLine({"coinche-server"});
    QVERIFY(config);
    QCOMPARE(config->host, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(config->port, quint16(1234));
    QCOMPARE(config->turnTimeoutMs, 15000);
    QCOMPARE(config->pacing.trickClearMs, Pacing{}.trickClearMs);
    QCOMPARE(config->maxConnectionsPerAddress, 32);
}

void ServerCommandLineTest::optionsSetTheConfig()
{
    const auto config = parseServerCommandLine({"coinche-server", "--host", "0.0.0.0", "--port", "0", "--pace", "0.5",
                                                "--turn-timeout", "3", "--queue-wait", "1.5", "--queue-countdown", "4",
                                                "--seed", "77", "--max-per-address", "0"});
    QVERIFY(config);
    QCOMPARE(config->host, QHostAddress(QHostAddress::AnyIPv4));
    QCOMPARE(config->port, quint16(0));
    QCOMPARE(config->pacing.mancheRecapMs, Pacing{}.mancheRecapMs / 2);
    QCOMPARE(config->pacing.trickClearMs, Pacing{}.trickClearMs / 2);
    QCOMPARE(config->turnTimeoutMs, 3000);
    QCOMPARE(config->queueWaitMs, 1500);
    QCOMPARE(config->queueCountdownSeconds, 4);
    QCOMPARE(config->seed, quint64(77));
    QCOMPARE(config->maxConnectionsPerAddress, 0);
}

void ServerCommandLineTest::badValuesAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("port too large") << QStringList{"--port", "70000"};
    QTest::newRow("port not a number") << QStringList{"--port", "http"};
    QTest::newRow("host name") << QStringList{"--host", "localhost; rm -rf /"};
    QTest::newRow("negative pace") << QStringList{"--pace", "-1"};
    QTest::newRow("zero turn time-out") << QStringList{"--turn-timeout", "0"};
    QTest::newRow("seed not a number") << QStringList{"--seed", "abc"};
    QTest::newRow("negative connection cap") << QStringList{"--max-per-address", "-1"};
    QTest::newRow("unknown option") << QStringList{"--debug-mode"};
    QTest::newRow("settings file missing") << QStringList{"--settings", "/nonexistent/coinche.ini"};
}

void ServerCommandLineTest::badValuesAreRefused()
{
    QFETCH(QStringList, arguments);
    QVERIFY(!parseServerCommandLine(QStringList{"coinche-server"} + arguments));
}

void ServerCommandLineTest::settingsFileChoosesTheAccountsBackend()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("server.ini");
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue("accounts/database/driver", "postgresql");
        ini.setValue("accounts/database/host", "10.0.0.5");
        ini.setValue("accounts/mail/backend", "smtp");
        ini.setValue("accounts/mail/smtpUrl", "smtps://relais.exemple.fr:465");
    }
    const auto config = parseServerCommandLine({"coinche-server", "--settings", file});
    QVERIFY(config);
    QVERIFY(config->accounts);
    QCOMPARE(config->accounts->database.driver, DatabaseSettings::Driver::Postgresql);
    QCOMPARE(config->accounts->database.host, QString("10.0.0.5"));
    QCOMPARE(config->accounts->mail.backend, MailSettings::Backend::Smtp);
    QCOMPARE(config->accounts->mail.smtpUrl, QString("smtps://relais.exemple.fr:465"));
}

QTEST_GUILESS_MAIN(ServerCommandLineTest)
#include "tst_server_commandline.moc"
