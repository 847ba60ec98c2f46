// The bots at the server's tables: each decision is taken on a worker thread
// while the event loop goes on serving, a late answer is dropped once the
// game ended or the seat's human came back, and every bot the settings can
// choose plays whole games.
#include "AutoPlayer.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "RawClient.h"

#include <coinche/rule_bot.h>

#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

Q_DECLARE_METATYPE(coinche::CardPlay)
Q_DECLARE_METATYPE(coinche::Bidding)

namespace {

constexpr int kEverySeat = 4;

// Holds the decisions taken for one seat (or every seat) until the test lets
// them through; the other seats' decisions pass at once.
struct Gate {
    std::atomic<int> heldSeat{-1};
    std::atomic<int> asked{0};     // decisions held so far
    std::atomic<int> answered{0};  // held decisions that were let through and answered
    std::mutex mutex;
    std::condition_variable opened;
    int passes = 0;

    void release(int count = 1)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            passes += count;
        }
        opened.notify_all();
    }
    bool holds(int seat) const { return heldSeat == kEverySeat || seat == heldSeat; }
    void waitIfHeld(int seat)
    {
        if (!holds(seat)) return;
        ++asked;
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [this] { return passes > 0; });
        --passes;
    }
};

class GatedBot final : public coinche::Bot {
public:
    explicit GatedBot(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    coinche::Bid chooseBid(const coinche::SeatView& view) override
    {
        gate_->waitIfHeld(view.seat);
        const coinche::Bid bid = rules_.chooseBid(view);
        answered(view.seat);
        return bid;
    }
    bool wantsToCoinche(const coinche::SeatView& view) override { return rules_.wantsToCoinche(view); }
    coinche::Card chooseCard(const coinche::SeatView& view) override
    {
        gate_->waitIfHeld(view.seat);
        const coinche::Card card = rules_.chooseCard(view);
        answered(view.seat);
        return card;
    }

private:
    void answered(int seat)
    {
        if (gate_->holds(seat)) ++gate_->answered;
    }
    std::shared_ptr<Gate> gate_;
    coinche::RuleBot rules_;
};

bool isMoveOf(const QJsonObject& message, int seat)
{
    return (message["type"] == "bidMade" || message["type"] == "cardPlayed") && message["playerIndex"].toInt() == seat;
}

int movesOf(const RawClient& client, int seat, int from = 0)
{
    int count = 0;
    for (int i = from; i < client.received.size(); ++i) count += isMoveOf(client.received[i], seat);
    return count;
}

} // namespace

class ServerBotsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eventLoopServesWhileABotThinks();
    void lateAnswerOfAnEndedGameIsDropped();
    void lateAnswerAfterRehumanizeIsDropped();
    void everyBotChoicePlaysAWholeGame_data();
    void everyBotChoicePlaysAWholeGame();

private:
    std::unique_ptr<GameServer> gatedServer(int turnTimeoutMs = 60000);
    std::shared_ptr<Gate> gate_;
};

void ServerBotsTest::init() { gate_ = std::make_shared<Gate>(); }

void ServerBotsTest::cleanup()
{
    // A decision still held would keep its worker thread forever.
    gate_->heldSeat = -1;
    gate_->release(1000);
}

std::unique_ptr<GameServer> ServerBotsTest::gatedServer(int turnTimeoutMs)
{
    ServerConfig config = fastConfig();
    config.turnTimeoutMs = turnTimeoutMs;
    config.bidTimeoutMs = turnTimeoutMs;
    config.botFactory = [gate = gate_](quint64) { return std::make_unique<GatedBot>(gate); };
    auto server = std::make_unique<GameServer>(config);
    if (!server->listen()) return nullptr;
    return server;
}

void ServerBotsTest::eventLoopServesWhileABotThinks()
{
    const auto server = gatedServer();
    QVERIFY(server);
    RawClient client;
    QVERIFY(client.open(server->port()));
    AutoPlayer player(&client, 3);
    QVERIFY(client.registerAs("Patient"));
    gate_->heldSeat = kEverySeat;
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    const int me = client.waitFor("gameFound")["playerPosition"].toInt();
    QTRY_COMPARE_WITH_TIMEOUT(gate_->asked.load(), 1, 10000);

    // The first bot to speak thinks; the server still answers this client
    // and registers another, and no bot has moved.
    QVERIFY(client.sync());
    RawClient other;
    QVERIFY(other.open(server->port()));
    QVERIFY(other.registerAs("Passant"));
    QVERIFY(client.sync());
    for (int seat = 0; seat < 4; ++seat)
        if (seat != me) QCOMPARE(movesOf(client, seat), 0);

    gate_->release();
    QVERIFY(!client.waitFor([&](const QJsonObject& m) {
        return (m["type"] == "bidMade" || m["type"] == "cardPlayed") && m["playerIndex"].toInt() != me;
    }, 10000).isEmpty());
    QCOMPARE(gate_->answered.load(), 1);
    QVERIFY2(player.faults.isEmpty(), qPrintable(player.faults.join("\n")));
}

void ServerBotsTest::lateAnswerOfAnEndedGameIsDropped()
{
    const auto server = gatedServer();
    QVERIFY(server);
    RawClient client;
    QVERIFY(client.open(server->port()));
    AutoPlayer player(&client, 9);
    QVERIFY(client.registerAs("Pressé"));
    gate_->heldSeat = kEverySeat;
    client.send({{"type", "joinTraining"}, {"gameMode", "belote"}});
    QVERIFY(!client.waitFor("gameFound").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(gate_->asked.load(), 1, 10000);

    // The only human leaves while the bot thinks: the game ends and goes.
    client.send({{"type", "forfeit"}});
    QTRY_COMPARE(server->gameCount(), 0);
    gate_->release();
    QTRY_COMPARE(gate_->answered.load(), 1);
    QVERIFY(client.sync());

    // The answer found no game; the next game's bots are asked and heard.
    gate_->heldSeat = -1;
    client.send({{"type", "joinTraining"}, {"gameMode", "belote"}});
    const int next = client.waitFor("gameFound")["playerPosition"].toInt();
    QVERIFY(!client.waitFor([&](const QJsonObject& m) { return isMoveOf(m, (next + 1) % 4); }, 10000).isEmpty());
    QCOMPARE(server->gameCount(), 1);
}

void ServerBotsTest::lateAnswerAfterRehumanizeIsDropped()
{
    const auto server = gatedServer(3000);
    QVERIFY(server);
    RawClient client;
    QVERIFY(client.open(server->port()));
    QVERIFY(client.registerAs("Distrait"));
    client.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    const int me = client.waitFor("gameFound")["playerPosition"].toInt();
    gate_->heldSeat = me;  // only the bot standing in for the player is held

    // The player lets the turn run out: a bot takes the seat and thinks.
    QVERIFY(!client.waitFor("botReplacement", 15000).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(gate_->asked.load(), 1, 10000);
    client.send({{"type", "rehumanize"}});
    QVERIFY(!client.waitFor("rehumanizeSuccess").isEmpty());
    const int since = int(client.received.size());

    // The bot's answer comes after the player took the seat back: dropped.
    gate_->release();
    QTRY_COMPARE(gate_->answered.load(), 1);
    QVERIFY(client.sync());
    QCOMPARE(movesOf(client, me, since), 0);

    // The turn is still the player's own.
    client.send({{"type", "makeBid"}, {"bidValue", 14}, {"suit", 0}});
    QVERIFY(!client.waitFor([&](const QJsonObject& m) { return isMoveOf(m, me); }).isEmpty());
    QVERIFY(client.unread("error").isEmpty());
    QCOMPARE(movesOf(client, me, since), 1);
}

void ServerBotsTest::everyBotChoicePlaysAWholeGame_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<coinche::CardPlay>("play");
    QTest::addColumn<coinche::Bidding>("bidding");
    using coinche::Bidding;
    using coinche::CardPlay;
    QTest::newRow("rule") << "coinche" << CardPlay::Rule << Bidding::Rule;
    QTest::newRow("search") << "coinche" << CardPlay::Search << Bidding::Rule;
    QTest::newRow("dd") << "coinche" << CardPlay::DoubleDummy << Bidding::Rule;
    QTest::newRow("rule, simulated bidding") << "coinche" << CardPlay::Rule << Bidding::Simulation;
    QTest::newRow("dd, simulated bidding") << "coinche" << CardPlay::DoubleDummy << Bidding::Simulation;
    QTest::newRow("dd, simulated bidding, belote") << "belote" << CardPlay::DoubleDummy << Bidding::Simulation;
}

void ServerBotsTest::everyBotChoicePlaysAWholeGame()
{
    QFETCH(QString, mode);
    QFETCH(coinche::CardPlay, play);
    QFETCH(coinche::Bidding, bidding);
    ServerConfig config = fastConfig();
    config.bots = {play, bidding};
    config.targetScore = 1;  // the first manche played decides
    GameServer server(config);
    QVERIFY(server.listen());
    RawClient client;
    QVERIFY(client.open(server.port()));
    AutoPlayer player(&client, 21);
    QVERIFY(client.registerAs("Témoin"));
    client.send({{"type", "joinTraining"}, {"gameMode", mode}});
    const QJsonObject over = client.waitFor("gameOver", 60000);
    QVERIFY2(!over.isEmpty(), "no gameOver within a minute");
    QVERIFY2(player.faults.isEmpty(), qPrintable(player.faults.join("\n")));
    QCOMPARE(player.tricks, 8 * player.manches);
    QVERIFY(player.manches >= 1);
    QTRY_COMPARE(server.gameCount(), 0);
}

QTEST_GUILESS_MAIN(ServerBotsTest)
#include "tst_server_bots.moc"
