// The server's command line: address, port, timings and bots, and the refusals.
#include "ServerCommandLine.h"

#include <QtTest>

// Hands argument lists to parseServerCommandLine and checks the configuration that comes back, or
// that none does when a value is refused. The parser is called directly and no server is started,
// so the tests share no state and can run in any order. Settings files are written to a temporary
// directory and named with --settings. Each _data slot fills the table for the slot of the same
// name, which Qt Test runs once per row.
class ServerCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsListenOnLoopback1234();
    void optionsSetTheConfig();
    void badValuesAreRefused_data();
    void badValuesAreRefused();
    void settingsFileChoosesTheAccountsBackend();
    void botsFromSettingsFileAndCommandLine_data();
    void botsFromSettingsFileAndCommandLine();
    void bidTimeoutOverridesTheTurnTimeout();
    void trustedProxiesAreAddressesOrSubnets();
};

void ServerCommandLineTest::defaultsListenOnLoopback1234()
{
    // The first element is the program name, as in argv, so this is a command line with no
    // options.
    const auto config = parseServerCommandLine({"coinche-server"});
    QVERIFY(config);
    QCOMPARE(config->host, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(config->port, quint16(1234));
    // The player's clocks (15 s gauge, 20 s panel) run out before a bot moves.
    QVERIFY(config->turnTimeoutMs > coinche::wire::clock::CardSeconds * 1000);
    QVERIFY(config->bidTimeoutMs > coinche::wire::clock::BidSeconds * 1000);
    // The margin is bounded above too: with the 15 s gauge, a turn time-out over 15000 ms and up
    // to 17000 ms passes.
    QVERIFY(config->turnTimeoutMs <= coinche::wire::clock::CardSeconds * 1000 + 2000);
    QVERIFY(config->bidTimeoutMs <= coinche::wire::clock::BidSeconds * 1000 + 2000);
    // Compared with a default-made Pacing, so that changing a default pause does not break the
    // test.
    QCOMPARE(config->pacing.trickClearMs, Pacing{}.trickClearMs);
    QCOMPARE(config->maxConnectionsPerAddress, 32);
    QCOMPARE(config->bots.play, coinche::CardPlay::DoubleDummy);
    QCOMPARE(config->bots.bidding, coinche::Bidding::Simulation);
    // accounts is dereferenced here, so it must be set even when no settings file is given.
    QCOMPARE(config->accounts->policy.reviewRetentionDays, 90);
    QCOMPARE(config->coachWorlds, 16);
}

void ServerCommandLineTest::optionsSetTheConfig()
{
    // Zero is a legal value for the port, the connection cap, the retention and the coach worlds,
    // while --turn-timeout refuses it (badValuesAreRefused).
    const auto config = parseServerCommandLine({"coinche-server", "--host", "0.0.0.0", "--port", "0", "--pace", "0.5",
                                                "--turn-timeout", "3", "--queue-wait", "1.5", "--queue-countdown", "4",
                                                "--seed", "77", "--max-per-address", "0",
                                                "--review-retention-days", "0", "--coach-worlds", "0"});
    QVERIFY(config);
    QCOMPARE(config->host, QHostAddress(QHostAddress::AnyIPv4));
    QCOMPARE(config->port, quint16(0));
    // The pace multiplies the pauses: 0.5 halves them. The expected side is an integer division,
    // so an odd default would expect its half rounded down.
    QCOMPARE(config->pacing.mancheRecapMs, Pacing{}.mancheRecapMs / 2);
    QCOMPARE(config->pacing.trickClearMs, Pacing{}.trickClearMs / 2);
    QCOMPARE(config->turnTimeoutMs, 3000);
    QCOMPARE(config->bidTimeoutMs, 3000);  // --turn-timeout alone sets both
    // Given in seconds, fractions allowed, and kept in milliseconds: 1.5 becomes 1500. The
    // countdown below stays in seconds.
    QCOMPARE(config->queueWaitMs, 1500);
    QCOMPARE(config->queueCountdownSeconds, 4);
    QCOMPARE(config->seed, quint64(77));
    QCOMPARE(config->maxConnectionsPerAddress, 0);
    QCOMPARE(config->accounts->policy.reviewRetentionDays, 0);
    QCOMPARE(config->coachWorlds, 0);
    // Without --trusted-proxy the list stays empty.
    QVERIFY(config->trustedProxies.isEmpty());
}

// Repeatable, an address or a subnet; only those peers are believed.
void ServerCommandLineTest::trustedProxiesAreAddressesOrSubnets()
{
    const auto config = parseServerCommandLine(
        {"coinche-server", "--trusted-proxy", "127.0.0.2", "--trusted-proxy", "10.1.0.0/16", "--trusted-proxy", "fd00::1"});
    QVERIFY(config);
    QCOMPARE(config->trustedProxies.size(), 3);
    QVERIFY(config->isTrustedProxy(QHostAddress("127.0.0.2")));
    // The same IPv4 address mapped into IPv6, the form in which a dual-stack socket reports an
    // IPv4 peer.
    QVERIFY(config->isTrustedProxy(QHostAddress("::ffff:127.0.0.2")));
    // Loopback gets no special treatment: the neighbour of a listed address is still refused.
    QVERIFY(!config->isTrustedProxy(QHostAddress("127.0.0.1")));
    QVERIFY(config->isTrustedProxy(QHostAddress("10.1.200.3")));
    QVERIFY(!config->isTrustedProxy(QHostAddress("10.2.0.1")));
    QVERIFY(config->isTrustedProxy(QHostAddress("fd00::1")));
    QVERIFY(!config->isTrustedProxy(QHostAddress("fd00::2")));
}

void ServerCommandLineTest::bidTimeoutOverridesTheTurnTimeout()
{
    // With both options given, each clock keeps its own value: 3 s to play a card, 5 s to bid.
    const auto config = parseServerCommandLine({"coinche-server", "--turn-timeout", "3", "--bid-timeout", "5"});
    QVERIFY(config);
    QCOMPARE(config->turnTimeoutMs, 3000);
    QCOMPARE(config->bidTimeoutMs, 5000);
}

void ServerCommandLineTest::badValuesAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A port has 16 bits, so 65535 is the largest possible.
    QTest::newRow("port too large") << QStringList{"--port", "70000"};
    QTest::newRow("port not a number") << QStringList{"--port", "http"};
    QTest::newRow("host name") << QStringList{"--host", "localhost; rm -rf /"};
    QTest::newRow("trusted proxy by name") << QStringList{"--trusted-proxy", "haproxy.local"};
    // An IPv4 prefix has at most 32 bits, so /40 describes no subnet.
    QTest::newRow("trusted proxy bad subnet") << QStringList{"--trusted-proxy", "10.0.0.0/40"};
    QTest::newRow("negative pace") << QStringList{"--pace", "-1"};
    QTest::newRow("zero turn time-out") << QStringList{"--turn-timeout", "0"};
    QTest::newRow("seed not a number") << QStringList{"--seed", "abc"};
    QTest::newRow("negative connection cap") << QStringList{"--max-per-address", "-1"};
    QTest::newRow("unknown option") << QStringList{"--debug-mode"};
    QTest::newRow("negative retention") << QStringList{"--review-retention-days", "-3"};
    QTest::newRow("retention not a number") << QStringList{"--review-retention-days", "forever"};
    QTest::newRow("negative coach worlds") << QStringList{"--coach-worlds", "-1"};
    QTest::newRow("unknown card play") << QStringList{"--bot-play", "alphabeta"};
    // "dd" is accepted by --bot-play, so the two options must keep separate lists of names.
    QTest::newRow("unknown bidding") << QStringList{"--bot-bidding", "dd"};
    // A named file that does not exist refuses the start instead of falling back to the defaults.
    QTest::newRow("settings file missing") << QStringList{"--settings", "/nonexistent/coinche.ini"};
}

void ServerCommandLineTest::badValuesAreRefused()
{
    QFETCH(QStringList, arguments);
    QVERIFY(!parseServerCommandLine(QStringList{"coinche-server"} + arguments));
}

void ServerCommandLineTest::settingsFileChoosesTheAccountsBackend()
{
    // The directory is removed with its files when dir is destroyed, so dir must outlive the
    // parsing.
    QTemporaryDir dir;
    const QString file = dir.filePath("server.ini");
    {
        // QSettings writes its keys out at the latest when destroyed. The inner block ends before
        // the parser opens the file, which could otherwise still lack them.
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

void ServerCommandLineTest::botsFromSettingsFileAndCommandLine_data()
{
    QTest::addColumn<QString>("filePlay");     // empty: no key in the file
    QTest::addColumn<QString>("fileBidding");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    // The enums travel as int, so they need no metatype declaration to be table columns.
    QTest::addColumn<int>("play");
    QTest::addColumn<int>("bidding");
    using coinche::Bidding;
    using coinche::CardPlay;
    QTest::newRow("file only") << "search" << "rule" << QStringList{} << true << int(CardPlay::Search)
                               << int(Bidding::Rule);
    QTest::newRow("no keys: the defaults") << "" << "" << QStringList{} << true << int(CardPlay::DoubleDummy)
                                           << int(Bidding::Simulation);
    // The options override key by key: --bot-play replaces "search", while the bidding still comes
    // from the file.
    QTest::newRow("command line wins") << "search" << "rule" << QStringList{"--bot-play", "rule"} << true
                                       << int(CardPlay::Rule) << int(Bidding::Rule);
    QTest::newRow("command line alone") << "" << "" << QStringList{"--bot-play", "search", "--bot-bidding", "rule"}
                                        << true << int(CardPlay::Search) << int(Bidding::Rule);
    // The parse is refused, so the two zeros are only fillers that are not compared.
    QTest::newRow("bad name in the file") << "minimax" << "" << QStringList{} << false << 0 << 0;
    // The option takes the place of the file's name before that name is judged, so "minimax" no
    // longer matters.
    QTest::newRow("bad file name mended on the command line")
        << "minimax" << "" << QStringList{"--bot-play", "dd"} << true << int(CardPlay::DoubleDummy)
        << int(Bidding::Simulation);
}

void ServerCommandLineTest::botsFromSettingsFileAndCommandLine()
{
    QFETCH(QString, filePlay);
    QFETCH(QString, fileBidding);
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(int, play);
    QFETCH(int, bidding);
    QTemporaryDir dir;
    const QString file = dir.filePath("server.ini");
    {
        QSettings ini(file, QSettings::IniFormat);
        // Written for every row, so the file exists even when both bot keys are left out; a
        // missing file would be refused for that reason alone.
        ini.setValue("accounts/database/driver", "sqlite");
        // An empty column leaves the key out, which is not the same case as a key with an empty
        // value.
        if (!filePlay.isEmpty()) ini.setValue("bots/play", filePlay);
        if (!fileBidding.isEmpty()) ini.setValue("bots/bidding", fileBidding);
    }
    const auto config = parseServerCommandLine(QStringList{"coinche-server", "--settings", file} + arguments);
    QCOMPARE(bool(config), accepted);
    // A refused command line has no configuration to dereference below.
    if (!accepted) return;
    QCOMPARE(int(config->bots.play), play);
    QCOMPARE(int(config->bots.bidding), bidding);
}

QTEST_GUILESS_MAIN(ServerCommandLineTest)
#include "tst_server_commandline.moc"
