// Deals a player can check, end to end against the server: the commitment
// and the contributions in "gameFound", every deal following the seed
// revealed at "gameOver" (checked by the client's own DealAudit), the seed
// revealed to the last player who forfeits, malformed contributions
// replaced by none; and the strength of a training table's bots.
#include "AutoPlayer.h"
#include "DealAudit.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "GameSession.h"
#include "RawClient.h"

#include <coinche/fair_deal.h>

#include <QJsonArray>
#include <QtTest>

using namespace coinche;

namespace {

// These 64 lower-case hex digits are a well-formed contribution: the server lists them back
// unchanged in "gameFound".
const QString kContribution = QStringLiteral("0123456789abcdef0123456789abcdeffedcba9876543210fedcba9876543210");

// Replays the client's whole record in the order it arrived, so the audit meets the commitment of
// "gameFound" first, then the later deals, then the revealed seed. Call it once the message
// carrying the seed has been received.
void feed(DealAudit& audit, const RawClient& client)
{
    for (const QJsonObject& message : client.received)
        audit.observe(message["type"].toString(), message);
}

// True when the revealed seed hashes to the commitment. A seed that is missing or not valid hex
// gives false and is never dereferenced. The hashes are compared as text, so the case of the hex
// digits counts.
bool committedTo(const QString& seedHex, const QString& commitmentHex)
{
    const auto seed = fair::fromHex(seedHex.toStdString());
    return seed && QString::fromStdString(fair::toHex(fair::commitment(*seed))) == commitmentHex;
}

} // namespace

// The tests share no state: each one builds its own server and client, so data rows can run alone
// or in any order.
class ServerFairDealsTest : public QObject {
    Q_OBJECT
private slots:
    void wholeGameFollowsTheRevealedSeed_data();
    void wholeGameFollowsTheRevealedSeed();
    void malformedContributionsCountAsNone_data();
    void malformedContributionsCountAsNone();
    void lastForfeitRevealsTheSeed();
    void trainingBotsFollowTheChosenLevel_data();
    void trainingBotsFollowTheChosenLevel();
};

void ServerFairDealsTest::wholeGameFollowsTheRevealedSeed_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("coinche") << "coinche" << quint64(7);
    QTest::newRow("belote") << "belote" << quint64(99);
    QTest::newRow("coinche, seed drawn") << "coinche" << quint64(0);
}

void ServerFairDealsTest::wholeGameFollowsTheRevealedSeed()
{
    QFETCH(QString, mode);
    QFETCH(quint64, seed);
    ServerConfig config = fastConfig();
    // The seed is set before the server is built from this configuration.
    config.seed = seed;
    config.targetScore = 1000;
    GameServer server(config);
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    AutoPlayer player(&client, 5);
    QVERIFY(client.registerAs("Vera"));
    client.send({{"type", "joinTraining"}, {"gameMode", mode}, {"botLevel", "debutant"},
                 {"shuffleContribution", kContribution}});
    const QJsonObject found = client.waitFor("gameFound");
    // The seat comes from the server, and contributions are listed by seat. With seat 2 the list
    // must read "", "", kContribution, "": the three bots add nothing.
    const int me = found["playerPosition"].toInt();
    const QJsonArray listed = found["shuffleContributions"].toArray();
    QCOMPARE(listed.size(), 4);
    for (int s = 0; s < 4; ++s)
        QCOMPARE(listed[s].toString(), s == me ? kContribution : QString());
    QCOMPARE(found["dealNumber"].toInt(), 1);
    const QString commitment = found["dealCommitment"].toString();
    // 64 hex digits are 32 bytes, two digits to a byte.
    QCOMPARE(commitment.size(), 64);
    // Nothing before the end gives the seed away.
    QVERIFY(!found.contains("dealSeed"));

    const QJsonObject over = client.waitFor("gameOver", 60000);
    QVERIFY2(!over.isEmpty(), "no gameOver within a minute");
    // Checked before the audit, so that a fault in the automatic play is reported as such and not
    // as a bad deal.
    QVERIFY2(player.faults.isEmpty(), qPrintable(player.faults.join("\n")));
    // The seed shown at the end must match the commitment announced before the first card, and the
    // contributions must be the ones listed then. Together they show that the inputs to the deals
    // did not change during the game.
    QVERIFY(committedTo(over["dealSeed"].toString(), commitment));
    QCOMPARE(over["shuffleContributions"].toArray(), listed);

    DealAudit audit;
    feed(audit, client);
    QCOMPARE(audit.state(), QStringLiteral("verified"));
    QVERIFY(audit.dealsChecked() >= player.manches);
    // The first deal is announced by "gameFound", later ones by each "newManche" that has a
    // "dealNumber"; a "newManche" without one is not counted. Three numbered messages therefore
    // mean 4 deals checked, and a deal skipped by the audit breaks the equality.
    int numbered = 0;
    for (const QJsonObject& message : client.received)
        numbered += message["type"] == "newManche" && message.contains("dealNumber");
    QCOMPARE(audit.dealsChecked(), 1 + numbered);
    qInfo("%d deals checked in %d µs", audit.dealsChecked(), audit.checkMicroseconds());
}

void ServerFairDealsTest::malformedContributionsCountAsNone_data()
{
    // The column holds a JSON value rather than a string, so that a row can send a real number.
    QTest::addColumn<QJsonValue>("contribution");
    QTest::newRow("upper case") << QJsonValue("ABCDEF");
    // One digit more than the 64 of kContribution, each of them valid hex.
    QTest::newRow("too long") << QJsonValue(QString(65, QLatin1Char('a')));
    QTest::newRow("a number") << QJsonValue(12345);
    QTest::newRow("spaces") << QJsonValue("ab cd");
}

void ServerFairDealsTest::malformedContributionsCountAsNone()
{
    QFETCH(QJsonValue, contribution);
    GameServer server(fastConfig());
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    QVERIFY(client.registerAs("Oskar"));
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}, {"shuffleContribution", contribution}});
    const QJsonObject found = client.waitFor("gameFound");
    // A malformed contribution does not refuse the request: the game still starts.
    QVERIFY(!found.isEmpty());
    for (const QJsonValue& listed : found["shuffleContributions"].toArray())
        QCOMPARE(listed.toString(), QString());
}

void ServerFairDealsTest::lastForfeitRevealsTheSeed()
{
    GameServer server(fastConfig());
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    QVERIFY(client.registerAs("Lise"));
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}, {"shuffleContribution", kContribution}});
    const QJsonObject found = client.waitFor("gameFound");
    // Sent only after "gameFound", whose commitment is needed below. The client is the table's
    // only human, so its forfeit brings the seed in "dealsRevealed" without a "gameOver".
    client.send({{"type", "forfeit"}});
    const QJsonObject revealed = client.waitFor("dealsRevealed");
    QVERIFY(committedTo(revealed["dealSeed"].toString(), found["dealCommitment"].toString()));
    DealAudit audit;
    feed(audit, client);
    QCOMPARE(audit.state(), QStringLiteral("verified"));
    // No card was played by this client, so the deal of "gameFound" is the only one to check.
    QCOMPARE(audit.dealsChecked(), 1);
}

void ServerFairDealsTest::trainingBotsFollowTheChosenLevel_data()
{
    QTest::addColumn<QJsonValue>("level");
    QTest::addColumn<bool>("rulesOnly");  // the server's own bots are the rule bots
    QTest::addColumn<int>("play");
    QTest::addColumn<int>("bidding");
    // The enums are stored as plain integers, which the int columns and QCOMPARE take without
    // further declarations.
    const int rule = int(CardPlay::Rule), search = int(CardPlay::Search), dd = int(CardPlay::DoubleDummy);
    const int rules = int(Bidding::Rule), simulation = int(Bidding::Simulation);
    QTest::newRow("débutant") << QJsonValue("debutant") << false << rule << rules;
    QTest::newRow("confirmé") << QJsonValue("confirme") << false << search << rules;
    QTest::newRow("expert") << QJsonValue("expert") << false << dd << simulation;
    QTest::newRow("none asked: the server's") << QJsonValue() << false << dd << simulation;
    // A level the server does not know is not an error: the table gets the server's own bots.
    QTest::newRow("unknown: the server's") << QJsonValue("imbattable") << false << dd << simulation;
    // The level asked for cannot raise the bots above a server set to rule bots: "expert" gives
    // rule play and rule bidding here, against double dummy and simulation in the row above it.
    QTest::newRow("expert on a rule-bot server") << QJsonValue("expert") << true << rule << rules;
}

void ServerFairDealsTest::trainingBotsFollowTheChosenLevel()
{
    QFETCH(QJsonValue, level);
    QFETCH(bool, rulesOnly);
    QFETCH(int, play);
    QFETCH(int, bidding);
    ServerConfig config = fastConfig();
    if (rulesOnly) config.bots = {CardPlay::Rule, Bidding::Rule};
    GameServer server(config);
    QVERIFY(server.listen());
    GameSession* session = nullptr;
    // Connected before the join request, because the signal is emitted once, when the game starts.
    // Waiting for "gameFound" runs the event loop, after which the pointer is set.
    connect(&server, &GameServer::gameStarted, this, [&session](GameSession* s) { session = s; });
    RawClient client;
    QVERIFY(client.open(server.port()));
    QVERIFY(client.registerAs("Noé"));
    QJsonObject request{{"type", "joinTraining"}, {"gameMode", "coinche"}};
    if (!level.isUndefined()) request["botLevel"] = level;
    client.send(request);
    QVERIFY(!client.waitFor("gameFound").isEmpty());
    QVERIFY(session);
    QCOMPARE(int(session->bots().play), play);
    QCOMPARE(int(session->bots().bidding), bidding);
}

// A QCoreApplication is enough: the sockets need an event loop but no display.
QTEST_GUILESS_MAIN(ServerFairDealsTest)
#include "tst_server_fairdeals.moc"
