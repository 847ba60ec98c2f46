// The public queue counts only players whose link is there: a link that is
// closed, cut or silent takes its entry out of the queue (a silent one when
// the server gives up on it), the others waiting are told the new count, and
// the partner of a pair gets the lobby back.
#include "FastConfig.h"
#include "GameServer.h"
#include "RawClient.h"
#include "TcpProxy.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

enum class LinkEnd { Closed, Cut, Silent };

std::function<bool(const QJsonObject&)> queueCount(int players)
{
    return [players](const QJsonObject& m) {
        return m["type"] == "matchmakingStatus" && m["playersInQueue"].toInt() == players;
    };
}

} // namespace

Q_DECLARE_METATYPE(LinkEnd)

class ServerQueueLinksTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lostLinkLeavesTheQueue_data();
    void lostLinkLeavesTheQueue();
    void lostPartnerBringsTheLobbyBack_data();
    void lostPartnerBringsTheLobbyBack();

private:
    // A registered client, straight to the server or through the proxy.
    RawClient* client(const QString& pseudo, bool throughProxy = false);
    void end(RawClient* c, LinkEnd how);
    GameServer* server_ = nullptr;
    std::unique_ptr<TcpProxy> proxy_;
    QList<RawClient*> clients_;
};

void ServerQueueLinksTest::init()
{
    ServerConfig config = fastConfig();
    // A silent link is given up after 600 ms instead of 45 s.
    config.heartbeatMs = 100;
    config.idleTimeoutMs = 600;
    server_ = new GameServer(config);
    QVERIFY(server_->listen());
    proxy_ = std::make_unique<TcpProxy>(server_->port());
}

void ServerQueueLinksTest::cleanup()
{
    qDeleteAll(clients_);
    clients_.clear();
    proxy_.reset();
    delete server_;
    server_ = nullptr;
}

RawClient* ServerQueueLinksTest::client(const QString& pseudo, bool throughProxy)
{
    auto* c = new RawClient;
    clients_.append(c);
    if (!c->open(throughProxy ? proxy_->port() : server_->port()) || !c->registerAs(pseudo))
        qWarning("client %s not ready", qPrintable(pseudo));
    return c;
}

void ServerQueueLinksTest::end(RawClient* c, LinkEnd how)
{
    switch (how) {
    case LinkEnd::Closed: c->socket.close(); break;
    case LinkEnd::Cut: c->abort(); break;
    // Nothing more goes either way and nothing says so: the server must
    // notice by itself.
    case LinkEnd::Silent: proxy_->freeze(); break;
    }
}

void ServerQueueLinksTest::lostLinkLeavesTheQueue_data()
{
    QTest::addColumn<LinkEnd>("how");
    QTest::newRow("closed") << LinkEnd::Closed;
    QTest::newRow("cut") << LinkEnd::Cut;
    QTest::newRow("silent") << LinkEnd::Silent;
}

void ServerQueueLinksTest::lostLinkLeavesTheQueue()
{
    QFETCH(LinkEnd, how);
    RawClient* waiting = client("Ava");
    RawClient* leaving = client("Ben", true);
    waiting->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    leaving->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    QVERIFY(!waiting->waitFor(queueCount(2)).isEmpty());
    end(leaving, how);
    QVERIFY2(!waiting->waitFor(queueCount(1), 5000).isEmpty(), "the others are told the entry went");
    QTRY_COMPARE(server_->connectionCount(), 1);
    // The place is free: three newcomers fill the table with Ava, no ghost.
    QList<RawClient*> newcomers;
    for (const char* name : {"Cleo", "Dan", "Eve"}) {
        newcomers << client(name);
        newcomers.last()->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    }
    const QJsonObject found = waiting->waitFor("gameFound");
    QVERIFY(!found.isEmpty());
    for (const QJsonValue& seat : found["opponents"].toArray()) {
        QVERIFY(!seat["isBot"].toBool());
        QVERIFY(seat["name"].toString() != "Ben");
    }
}

void ServerQueueLinksTest::lostPartnerBringsTheLobbyBack_data()
{
    lostLinkLeavesTheQueue_data();
}

void ServerQueueLinksTest::lostPartnerBringsTheLobbyBack()
{
    QFETCH(LinkEnd, how);
    RawClient* single = client("Fay");
    single->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    QVERIFY(!single->waitFor(queueCount(1)).isEmpty());

    RawClient* host = client("Gus");
    host->send({{"type", "createPrivateLobby"}, {"gameMode", "coinche"}});
    const QString code = host->waitFor("lobbyCreated")["code"].toString();
    RawClient* partner = client("Hal", true);
    partner->send({{"type", "joinPrivateLobby"}, {"code", code}, {"gameMode", "coinche"}});
    QVERIFY(!partner->waitFor("lobbyJoined").isEmpty());
    partner->send({{"type", "lobbyReady"}, {"ready", true}});
    QVERIFY(!host->waitFor([](const QJsonObject& m) {
                      const QJsonArray players = m["players"].toArray();
                      return m["type"] == "lobbyUpdate" && players.size() == 2 && players.at(1)["ready"].toBool();
                  }).isEmpty());
    host->send({{"type", "startLobbyGame"}});
    QVERIFY(!single->waitFor(queueCount(3)).isEmpty());

    end(partner, how);
    QVERIFY2(!single->waitFor(queueCount(1), 5000).isEmpty(), "the pair left the queue");
    const QJsonObject restored = host->waitFor("lobbyRestored", 5000);
    QCOMPARE(restored["code"].toString(), code);
    QCOMPARE(restored["isHost"].toBool(), true);
    const QJsonObject alone = host->waitFor([](const QJsonObject& m) {
        return m["type"] == "lobbyUpdate" && m["players"].toArray().size() == 1;
    });
    QCOMPARE(alone["players"].toArray().at(0)["name"].toString(), QString("Gus"));
    QCOMPARE(server_->lobbyCount(), 1);
}

QTEST_GUILESS_MAIN(ServerQueueLinksTest)
#include "tst_server_queue_links.moc"
