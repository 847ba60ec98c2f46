// Account work beside the games: with the accounts thread held busy (a job
// that waits on a gate, as a long queue of password hashes would), a game
// is played to its end, sign-ins pile up unanswered, and a signing-in
// link's later frames wait behind its reply and are then answered in the
// order they were sent.
#include "AccountService.h"
#include "AccountWorker.h"
#include "AutoPlayer.h"
#include "FastConfig.h"
#include "GameServer.h"
#include "Outbox.h"
#include "RawClient.h"
#include "TestBackend.h"

#include <QSemaphore>
#include <QtTest>

#include <memory>

class ServerAccountWorkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void gamePlaysOnWhileTheAccountsAreBusy();

private:
    TestBackend backend_;
};

void ServerAccountWorkTest::initTestCase()
{
    QString reason;
    QVERIFY2(backend_.prepare(&reason), qPrintable(reason));
}

void ServerAccountWorkTest::gamePlaysOnWhileTheAccountsAreBusy()
{
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    config.targetScore = 1;  // one manche
    GameServer server(config);
    QVERIFY(server.listen());

    // An account to sign into, made before the accounts side is held.
    RawClient maker;
    QVERIFY(maker.open(server.port()));
    maker.send({{"type", "requestVerificationCode"}, {"pseudo", "Iris"}, {"email", "iris@exemple.fr"},
                {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
    QVERIFY(!maker.waitFor("requestVerificationCodeSuccess").isEmpty());
    maker.send({{"type", "verifyCodeAndRegister"}, {"email", "iris@exemple.fr"},
                {"code", outbox::lastCodeFor(backend_.outboxPath(), "iris@exemple.fr")}, {"version", 10}});
    QVERIFY(!maker.waitFor("registerAccountSuccess").isEmpty());
    maker.abort();

    RawClient guest;
    QVERIFY(guest.open(server.port()));
    QVERIFY(guest.registerAs("Lou"));
    AutoPlayer player(&guest, 5);
    connect(&guest, &RawClient::messageArrived, &player, &AutoPlayer::onMessage);

    QSemaphore gate;
    server.accounts()->post(nullptr, [&gate](AccountService&) -> std::function<void()> {
        gate.acquire();
        return {};
    });
    // Sign-ins from several links, each followed by more frames.
    QList<RawClient*> signingIn;
    for (int i = 0; i < 5; ++i) {
        auto* c = new RawClient(this);
        QVERIFY(c->open(server.port()));
        c->send({{"type", "loginAccount"}, {"email", "iris@exemple.fr"}, {"password", "motdepasse1"},
                 {"version", 10}});
        c->send({{"type", "getStats"}, {"pseudo", "Iris"}});
        c->send({{"type", "sendEmoji"}, {"emojiId", 1}});  // not in a game: an error
        signingIn.append(c);
    }
    guest.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!guest.waitFor("gameOver", 60000).isEmpty());
    QVERIFY(player.myCards > 0);
    for (RawClient* c : signingIn) {
        QVERIFY(c->sync());
        QVERIFY2(c->received.isEmpty(), "a frame behind a pending sign-in was answered before it");
    }

    gate.release();
    for (RawClient* c : signingIn) {
        QTRY_COMPARE_WITH_TIMEOUT(c->received.size(), 3, 15000);
        QCOMPARE(c->received.at(0)["type"].toString(), QString("loginAccountSuccess"));
        QVERIFY(!c->received.at(0)["resumeToken"].toString().isEmpty());
        QCOMPARE(c->received.at(1)["type"].toString(), QString("statsData"));
        QCOMPARE(c->received.at(2)["type"].toString(), QString("error"));
        QCOMPARE(c->received.at(2)["message"].toString(), QString("Vous n'êtes dans aucune partie"));
    }
}

QTEST_GUILESS_MAIN(ServerAccountWorkTest)
#include "tst_server_accountwork.moc"
