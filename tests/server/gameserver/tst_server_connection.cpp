// Connection level: version check, identity rules, malformed frames and the
// size caps, checked against the real server on loopback.
#include "FastConfig.h"
#include "GameServer.h"
#include "RawClient.h"
#include "TcpProxy.h"

#include <QtTest>



// Starts a real GameServer on loopback and talks to it through raw WebSocket clients, checking the
// JSON replies and whether links stay open. Qt Test calls init() and cleanup() around each test
// and each data row, so no pseudonym or game carries over. A typical test opens a link, registers
// a name with version 10, then sends requests and waits for a reply of a given type. That
// something did not arrive can only be checked after another reply or a short settling time.
class ServerConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void versionIsChecked_data();
    void versionIsChecked();
    void pseudonymIsValidated_data();
    void pseudonymIsValidated();
    void livePseudonymCannotBeTaken();
    void liveHolderSettlesTheProbeAtOnce();
    void pseudonymFreedByClose();
    void silentHolderGivesUpItsSeat();
    void reRegisterKeepsIdentityAndCleansProfile();
    void malformedFramesGetAnError_data();
    void malformedFramesGetAnError();
    void hugeFrameClosesOnlyThatConnection();
    void requestsNeedRegistration();
    void accountRequestsGetTheirFailure_data();
    void accountRequestsGetTheirFailure();
    void pingIsAnswered();
    void avatarIsMatchedWhole_data();
    void avatarIsMatchedWhole();

private:
    GameServer* server_ = nullptr;
    // Owns the clients made by client(), and any appended by hand, until cleanup().
    QList<RawClient*> clients_;
    RawClient* client();
};

void ServerConnectionTest::init()
{
    server_ = new GameServer(fastConfig());
    QVERIFY(server_->listen());
}

void ServerConnectionTest::cleanup()
{
    // The links go before the server they talk to. The list must be emptied as well, because the
    // same test object serves the next test and would delete the old pointers again.
    qDeleteAll(clients_);
    clients_.clear();
    delete server_;
}

RawClient* ServerConnectionTest::client()
{
    auto* c = new RawClient;
    // Appended before opening, so that a client whose connection fails is still freed by
    // cleanup().
    clients_.append(c);
    // QVERIFY expands to a plain return and cannot be used in a function that returns a pointer,
    // so a failure is only logged here and shows up in the caller's next check.
    if (!c->open(server_->port())) qWarning("connection failed");
    return c;
}

void ServerConnectionTest::versionIsChecked_data()
{
    // A QJsonValue column keeps the JSON type, so that the number 10 and the text "10" are
    // different rows.
    QTest::addColumn<QJsonValue>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("current") << QJsonValue(10) << true;
    // The version is a minimum, not an exact match.
    QTest::newRow("newer") << QJsonValue(11) << true;
    QTest::newRow("older") << QJsonValue(9) << false;
    // Undefined stands for a field that is not sent at all.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("as text") << QJsonValue("10") << false;
    // 10.5 is above the minimum and still refused, since a version must be a whole number.
    QTest::newRow("fraction") << QJsonValue(10.5) << false;
}

void ServerConnectionTest::versionIsChecked()
{
    QFETCH(QJsonValue, version);
    QFETCH(bool, accepted);
    RawClient* c = client();
    QJsonObject reg{{"type", "register"}, {"playerName", "Alice"}, {"avatar", "avataaars2.svg"}};
    if (!version.isUndefined()) reg["version"] = version;
    c->send(reg);
    // Waits for either answer, so that the wrong one fails at once in the comparison below instead
    // of running out the wait.
    const QJsonObject reply = c->waitFor([](const QJsonObject& m) {
        return m["type"] == "registered" || m["type"] == "versionError";
    });
    QCOMPARE(reply["type"].toString(), accepted ? QString("registered") : QString("versionError"));
    if (!accepted) {
        QVERIFY(reply["message"].toString().contains("version"));
        // Refused clients are not registered: a game request is refused.
        c->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
        QVERIFY(!c->waitFor("error").isEmpty());
        // Looked at after the error has come, so the request has already been answered by then.
        QVERIFY(c->unread("gameFound").isEmpty());
    } else {
        QCOMPARE(reply["playerName"].toString(), QString("Alice"));
        QCOMPARE(reply["avatar"].toString(), QString("avataaars2.svg"));
        QVERIFY(reply["connectionId"].isString());
    }
}

void ServerConnectionTest::pseudonymIsValidated_data()
{
    QTest::addColumn<QJsonValue>("name");
    QTest::addColumn<QString>("expected");  // "" = refused
    QTest::newRow("plain") << QJsonValue("Bob") << "Bob";
    QTest::newRow("trimmed") << QJsonValue("  Bob  ") << "Bob";
    QTest::newRow("accents") << QJsonValue("Élodie") << "Élodie";
    QTest::newRow("empty") << QJsonValue("") << "";
    // Trimming leaves nothing, so this counts as an empty name.
    QTest::newRow("spaces") << QJsonValue("   ") << "";
    QTest::newRow("too long") << QJsonValue(QString(25, 'x')) << "";
    QTest::newRow("control char") << QJsonValue("Bo\nb") << "";
    // U+200B is invisible: accepted, this name would look exactly like "Bob" to other players.
    QTest::newRow("zero width") << QJsonValue(QString("Bo") + QChar(0x200B) + "b") << "";
    // A number is refused, not turned into the text "12".
    QTest::newRow("number") << QJsonValue(12) << "";
}

void ServerConnectionTest::pseudonymIsValidated()
{
    QFETCH(QJsonValue, name);
    QFETCH(QString, expected);
    RawClient* c = client();
    // The avatar is bad in every row, so the accepted names also show that a bad avatar does not
    // refuse the registration.
    c->send({{"type", "register"}, {"playerName", name}, {"avatar", "x/../../etc.svg"}, {"version", 10}});
    const QJsonObject reply = c->waitFor([](const QJsonObject& m) {
        return m["type"] == "registered" || m["type"] == "error";
    });
    if (expected.isEmpty()) {
        QCOMPARE(reply["type"].toString(), QString("error"));
    } else {
        QCOMPARE(reply["playerName"].toString(), expected);
        // An avatar outside the catalogue is replaced by the default.
        QCOMPARE(reply["avatar"].toString(), QString("avataaars1.svg"));
    }
}

void ServerConnectionTest::livePseudonymCannotBeTaken()
{
    RawClient* first = client();
    QVERIFY(first->registerAs("Carole"));
    // Puts the holder in a game, so that there is a seat the second client could wrongly be given.
    first->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!first->waitFor("gameFound").isEmpty());

    RawClient* second = client();
    // Claims to have been in a game but shows no resumeToken; the claim alone must not win the
    // name.
    second->send({{"type", "register"}, {"playerName", "Carole"}, {"version", 10}, {"wasInGame", true}});
    const QJsonObject reply = second->waitFor([](const QJsonObject& m) {
        return m["type"] == "registered" || m["type"] == "error";
    });
    QCOMPARE(reply["type"].toString(), QString("error"));
    // Leaves time for a gameFound sent by mistake to arrive before checking that there is none.
    RawClient::settle(50);
    QVERIFY(second->unread("gameFound").isEmpty());
    QVERIFY(first->isOpen());
}

// A "register" with "wasInGame" and the holder's own token, for a pseudonym
// whose holder is alive, gets the refusal as soon as the holder answers the
// probe's ping: the probe is made far longer than the wait, so only the
// answer can bring the reply.
void ServerConnectionTest::liveHolderSettlesTheProbeAtOnce()
{
    // This test needs its own probe time, so it runs its own server beside the one from init().
    ServerConfig config = fastConfig();
    config.takeoverProbeMs = 10 * 60 * 1000;
    GameServer server(config);
    QVERIFY(server.listen());
    // Declared after the server, so both clients are destroyed before it, the same order as in
    // cleanup().
    RawClient first, second;
    QVERIFY(first.open(server.port()));
    QVERIFY(first.registerAs("Olga"));
    first.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!first.waitFor("gameFound").isEmpty());

    QVERIFY(second.open(server.port()));
    second.send({{"type", "register"}, {"playerName", "Olga"}, {"version", 10}, {"wasInGame", true},
                 {"resumeToken", first.resumeToken()}});
    const QJsonObject reply = second.waitFor([](const QJsonObject& m) {
        return m["type"] == "registered" || m["type"] == "error";
    });
    QCOMPARE(reply["type"].toString(), QString("error"));
    QCOMPARE(reply["message"].toString(), QString("Ce pseudo est déjà utilisé par un joueur connecté"));
    // The refusal names its request: the client is left without an identity.
    QCOMPARE(reply["request"].toString(), QString("register"));
    // The holder keeps its seat and its link.
    QVERIFY(first.isOpen());
    // The refusal does not close the newcomer's link, so both are still counted.
    QCOMPARE(server.connectionCount(), 2);
    // The reaction coming back shows that the holder is still seated in its game, not merely
    // connected.
    first.send({{"type", "sendEmoji"}, {"emojiId", 0}});
    QVERIFY(!first.waitFor("emojiReaction").isEmpty());
}

void ServerConnectionTest::pseudonymFreedByClose()
{
    RawClient* first = client();
    QVERIFY(first->registerAs("Denis"));
    // A proper close, unlike the frozen link in silentHolderGivesUpItsSeat: the name is free once
    // the server has seen it, with no token needed.
    first->socket.close();
    RawClient::settle(100);
    RawClient* second = client();
    QVERIFY(second->registerAs("Denis"));
    // Nothing to resume: a client that thought it was in a game is told so.
    RawClient* third = client();
    second->socket.close();
    RawClient::settle(100);
    // The registration itself succeeds; the news that the game is gone comes as a separate
    // message.
    QVERIFY(third->registerAs("Denis", true));
    QVERIFY(!third->waitFor("gameNoLongerExists").isEmpty());
}

// A link that died without a close (no FIN ever reached the server) must not
// keep a returning player (showing its token) out of its game: the silent
// holder is probed and gives the pseudonym up. A live holder answers the probe and keeps it
// (livePseudonymCannotBeTaken).
void ServerConnectionTest::silentHolderGivesUpItsSeat()
{
    TcpProxy proxy(server_->port());
    // Not made with client(), which would connect straight to the server and bypass the proxy. It
    // is appended by hand so that cleanup() still frees it.
    auto* first = new RawClient;
    clients_.append(first);
    QVERIFY(first->open(proxy.port()));
    QVERIFY(first->registerAs("Nora"));
    first->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    const QJsonObject found = first->waitFor("gameFound");
    // Frozen only once the seat is known, so that there is a game to come back to.
    proxy.freeze();

    RawClient* second = client();
    second->send({{"type", "register"}, {"playerName", "Nora"}, {"version", 10}, {"wasInGame", true},
                  {"resumeToken", first->resumeToken()}});
    // The answer has to wait until the probe of the silent holder runs out, hence the explicit
    // limit of 3 s.
    QVERIFY(!second->waitFor("registered", 3000).isEmpty());
    const QJsonObject resumed = second->waitFor("gameFound");
    QCOMPARE(resumed["reconnection"].toBool(), true);
    // The returning player gets its old seat back, not just any seat in the game.
    QCOMPARE(resumed["playerPosition"].toInt(), found["playerPosition"].toInt());
    // The silent link has been dropped: a count of 2 would mean that it lingers beside the new
    // one.
    QCOMPARE(server_->connectionCount(), 1);
}

void ServerConnectionTest::reRegisterKeepsIdentityAndCleansProfile()
{
    RawClient* c = client();
    QVERIFY(c->registerAs("Emile"));
    // A second "register" on the same link with the same name must not collide with the client's
    // own live pseudonym.
    c->send({{"type", "register"}, {"playerName", "Emile"}, {"avatar", "avataaars30.svg"},
             {"banner", "<script>|gold"}, {"version", 10}});
    const QJsonObject again = c->waitFor("registered");
    QCOMPARE(again["playerName"].toString(), QString("Emile"));
    QCOMPARE(again["avatar"].toString(), QString("avataaars30.svg"));
    c->send({{"type", "createPrivateLobby"}, {"gameMode", "coinche"}});
    const QJsonObject update = c->waitFor("lobbyUpdate");
    // Read from the lobby, so the new avatar must have reached the player's stored profile and not
    // only the reply.
    QCOMPARE(update["players"].toArray().at(0)["avatar"].toString(), QString("avataaars30.svg"));
}

void ServerConnectionTest::malformedFramesGetAnError_data()
{
    // Frames are raw text, since a QJsonObject could not express broken JSON.
    QTest::addColumn<QString>("frame");
    QTest::newRow("not json") << "hello";
    QTest::newRow("truncated") << "{\"type\": \"register\"";
    QTest::newRow("array") << "[1,2,3]";
    QTest::newRow("no type") << "{\"playerName\":\"x\"}";
    QTest::newRow("numeric type") << "{\"type\":5}";
    QTest::newRow("unknown type") << "{\"type\":\"dropDatabase\"}";
    QTest::newRow("card fields as text") << "{\"type\":\"playCard\",\"cardIndex\":\"0\",\"cardValue\":\"7\",\"cardSuit\":\"3\"}";
    // Well formed, but the client sits in no game, so there is nothing to bid on.
    QTest::newRow("bid without game") << "{\"type\":\"makeBid\",\"bidValue\":1,\"suit\":3}";
    // A little over 20000 characters earns an error and keeps the link, while the 2 MiB frame of
    // hugeFrameClosesOnlyThatConnection ends it.
    QTest::newRow("too long") << "{\"type\":\"sendEmoji\",\"pad\":\"" + QString(20000, 'a') + "\"}";
}

void ServerConnectionTest::malformedFramesGetAnError()
{
    QFETCH(QString, frame);
    RawClient* c = client();
    // Registered first, so that the error is not merely the one for a missing registration.
    QVERIFY(c->registerAs("Fanny"));
    c->sendRaw(frame);
    QVERIFY(!c->waitFor("error").isEmpty());
    // The connection still works.
    c->send({{"type", "joinTraining"}, {"gameMode", "belote"}});
    QCOMPARE(c->waitFor("gameFound")["gameMode"].toString(), QString("belote"));
}

void ServerConnectionTest::hugeFrameClosesOnlyThatConnection()
{
    RawClient* bystander = client();
    QVERIFY(bystander->registerAs("Gaston"));
    bystander->send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
    QVERIFY(!bystander->waitFor("gameFound").isEmpty());

    RawClient* hostile = client();
    QVERIFY(hostile->registerAs("Hector"));
    // 2097152 characters of one byte each in UTF-8, sent as a single message.
    hostile->sendRaw(QString(2 * 1024 * 1024, 'x'));
    // The close reaches the client through the event loop, so it is polled for up to 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(!hostile->isOpen(), 5000);
    QVERIFY(bystander->isOpen());
    // The bystander's game goes on sending its state, so the server has dropped one link and not
    // stalled.
    QVERIFY(!bystander->waitFor("gameState").isEmpty());
}

void ServerConnectionTest::requestsNeedRegistration()
{
    RawClient* c = client();
    // The link is open but never sent "register". Either error type will do, and the request's
    // name labels a failure.
    for (const char* type : {"joinMatchmaking", "joinTraining", "createPrivateLobby"}) {
        c->send({{"type", type}, {"gameMode", "coinche"}});
        QVERIFY2(!c->waitFor([](const QJsonObject& m) {
                       return m["type"] == "error" || m["type"] == "lobbyError";
                   }).isEmpty(), type);
    }
    RawClient::settle(50);
    QVERIFY(c->unread("gameFound").isEmpty());
    QVERIFY(c->unread("lobbyCreated").isEmpty());
}

void ServerConnectionTest::accountRequestsGetTheirFailure_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("reply");
    QTest::newRow("login") << "loginAccount" << "loginAccountFailed";
    QTest::newRow("register account") << "registerAccount" << "registerAccountFailed";
    // The failure's name does not follow from the request's: this one answers with the type used
    // for requesting a code, so each pair is spelled out.
    QTest::newRow("verify code") << "verifyCodeAndRegister" << "requestVerificationCodeFailed";
    QTest::newRow("email change") << "verifyCodeAndChangeEmail" << "verifyEmailChangeFailed";
}

void ServerConnectionTest::accountRequestsGetTheirFailure()
{
    QFETCH(QString, request);
    QFETCH(QString, reply);
    RawClient* c = client();
    // No "register" comes first: an account request gets its own failure type even from a client
    // without a pseudonym.
    c->send({{"type", request}, {"email", "a@b.c"}, {"password", "secret"}, {"version", 10}});
    QVERIFY(!c->waitFor(reply)["error"].toString().isEmpty());
}

void ServerConnectionTest::pingIsAnswered()
{
    RawClient* c = client();
    // Set up before the ping is sent, so that the pong cannot be missed.
    QSignalSpy pong(&c->socket, &QWebSocket::pong);
    c->socket.ping("beat");
    QVERIFY(pong.wait(2000));
    // The signal carries the elapsed time first and the payload second. A WebSocket pong must
    // return the ping's payload unchanged.
    QCOMPARE(pong.first().at(1).toByteArray(), QByteArray("beat"));
}

void ServerConnectionTest::avatarIsMatchedWhole_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("kept");
    QTest::newRow("known") << "avataaars7.svg" << "avataaars7.svg";
    // In many regular expressions a closing $ also matches just before a final newline, so a
    // pattern anchored that way would let this name through.
    QTest::newRow("trailing newline") << "avataaars7.svg\n" << "avataaars1.svg";
    QTest::newRow("leading newline") << "\navataaars7.svg" << "avataaars1.svg";
    QTest::newRow("suffix") << "avataaars7.svg.x" << "avataaars1.svg";
}

void ServerConnectionTest::avatarIsMatchedWhole()
{
    QFETCH(QString, sent);
    QFETCH(QString, kept);
    // A local client is destroyed when the test returns, before cleanup() deletes the server, so
    // it need not be in clients_.
    RawClient c;
    QVERIFY(c.open(server_->port()));
    c.send({{"type", "register"}, {"playerName", "Emile"}, {"avatar", sent}, {"version", 10}});
    QCOMPARE(c.waitFor("registered")["avatar"].toString(), kept);
}

// Runs on a QCoreApplication: the sockets need its event loop, but no display is required.
QTEST_GUILESS_MAIN(ServerConnectionTest)
#include "tst_server_connection.moc"
