// Account work beside the games: with the accounts thread held busy (a job
// that waits on a gate, as a long queue of password hashes would), a game
// is played to its end, sign-ins pile up unanswered, and a signing-in
// link's later frames wait behind its reply and are then answered in the
// order they were sent. With the hashing pool held instead, the lookups
// that need no hash (a guest's name, statistics) are answered meanwhile, and
// sign-ins checked side by side are throttled as if one after another.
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
    void lookupsAreAnsweredWhileHashing();
    void concurrentWrongPasswordsAreThrottledInTurn();

private:
    // Makes an account through the mailed code.
    bool createAccount(GameServer& server, const QString& pseudo, const QString& email);

    TestBackend backend_;
};

bool ServerAccountWorkTest::createAccount(GameServer& server, const QString& pseudo, const QString& email)
{
    RawClient maker;
    if (!maker.open(server.port())) return false;
    maker.send({{"type", "requestVerificationCode"}, {"pseudo", pseudo}, {"email", email},
                {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
    if (maker.waitFor("requestVerificationCodeSuccess").isEmpty()) return false;
    maker.send({{"type", "verifyCodeAndRegister"}, {"email", email},
                {"code", outbox::lastCodeFor(backend_.outboxPath(), email)}, {"version", 10}});
    return !maker.waitFor("registerAccountSuccess").isEmpty();
}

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

// Every hashing thread held: a sign-in waits for one, and with it the frames
// its link sent after it; other links' requests that need only the database
// (a guest's registration looks its name up there, statistics) are answered.
void ServerAccountWorkTest::lookupsAreAnsweredWhileHashing()
{
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    GameServer server(config);
    QVERIFY(server.listen());
    QVERIFY(createAccount(server, "Iris", "iris@exemple.fr"));

    const int threads = server.accounts()->hashingThreads();
    QVERIFY(threads >= 1);
    QSemaphore gate;
    for (int i = 0; i < threads; ++i)
        server.accounts()->post(nullptr, [&gate](AccountService&) {
            return AccountWorker::Step::afterHashing([&gate] {
                gate.acquire();
                return AccountWorker::Job([](AccountService&) { return AccountWorker::Step(); });
            });
        });

    RawClient signingIn;
    QVERIFY(signingIn.open(server.port()));
    signingIn.send({{"type", "loginAccount"}, {"email", "iris@exemple.fr"}, {"password", "motdepasse1"},
                    {"version", 10}});
    signingIn.send({{"type", "getStats"}, {"pseudo", "Iris"}});

    RawClient guest;
    QVERIFY(guest.open(server.port()));
    QVERIFY(guest.registerAs("Lou"));
    guest.send({{"type", "getStats"}, {"pseudo", "Iris"}});
    QVERIFY(!guest.waitFor("statsData").isEmpty());
    QVERIFY(signingIn.sync());
    QVERIFY2(signingIn.received.isEmpty(), "a sign-in was answered while every hashing thread was held");

    gate.release(threads);
    QVERIFY(!signingIn.waitFor("loginAccountSuccess", 15000).isEmpty());
    QVERIFY(!signingIn.waitFor("statsData").isEmpty());
    QCOMPARE(signingIn.received.size(), 2);
}

// Wrong passwords for one account from many links at once get the answers
// they would get one after another: the free failures, one more that starts
// the pause, then the pause for all the others (no more guesses hashed than
// in turn).
void ServerAccountWorkTest::concurrentWrongPasswordsAreThrottledInTurn()
{
    ServerConfig config = fastConfig();
    config.accounts = backend_.freshConfig();
    const int freeFailures = config.accounts->policy.signInFreeFailures;
    GameServer server(config);
    QVERIFY(server.listen());
    QVERIFY(createAccount(server, "Iris", "iris@exemple.fr"));

    const int attempts = freeFailures + 5;
    QList<RawClient*> guessers;
    for (int i = 0; i < attempts; ++i) {
        auto* c = new RawClient(this);
        QVERIFY(c->open(server.port()));
        guessers.append(c);
    }
    for (int i = 0; i < attempts; ++i)
        guessers[i]->send({{"type", "loginAccount"}, {"email", "iris@exemple.fr"},
                           {"password", QStringLiteral("essai%1").arg(i)}, {"version", 10}});
    int wrong = 0;
    int paused = 0;
    for (RawClient* c : guessers) {
        const QString text = c->waitFor("loginAccountFailed", 30000)["error"].toString();
        if (text == QStringLiteral("Email ou mot de passe incorrect"))
            ++wrong;
        else if (text.startsWith(QStringLiteral("Trop de tentatives")))
            ++paused;
    }
    QCOMPARE(wrong, freeFailures + 1);
    QCOMPARE(paused, attempts - freeFailures - 1);
}

QTEST_GUILESS_MAIN(ServerAccountWorkTest)
#include "tst_server_accountwork.moc"
