// Private lobbies and the public queue: codes, membership, readiness, host
// rights, the start with four players and with two (through the queue),
// and the countdown that fills a table with bots.
#include "FastConfig.h"
#include "GameServer.h"
#include "Lobby.h"
#include "RawClient.h"

#include <QtTest>

namespace {

// A lobby update with `count` members where every guest is ready.
std::function<bool(const QJsonObject&)> allReady(int count)
{
    // `count` is captured by value, so the predicate stays usable after this call has returned.
    // The size must match exactly: an update sent before the last member joined, or after one
    // left, does not pass.
    return [count](const QJsonObject& m) {
        if (m["type"] != "lobbyUpdate" || m["players"].toArray().size() != count) return false;
        // The host passes whatever its own flag says: with allReady(2), a host at false and a
        // guest at true are accepted, while a guest at false fails the whole update.
        for (const QJsonValue& p : m["players"].toArray())
            if (!p["ready"].toBool() && !p["isHost"].toBool()) return false;
        return true;
    };
}

} // namespace

// Each test function, and each data row, gets its own server and clients from init() and
// cleanup(). A test that needs other settings deletes `server_`, edits `config_` and builds the
// server again before it makes its first client, since a client connects to the port of the server
// of that moment.
class ServerLobbyTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void codesAreShortAndUnambiguous();
    void lobbyOfFourStartsInTheChosenOrder();
    void lobbyRequestsAreChecked_data();
    void lobbyRequestsAreChecked();
    void wrongCodesAreSlowedDown();
    void wrongCodesCountPerGuesser_data();
    void wrongCodesCountPerGuesser();
    void serverWideBudgetOfWrongCodes();
    void pairQueuesAndIsRestoredOnCancel();
    void pairSitsAsPartnersWithQueuedPlayers();
    void queueCountsDownThenFillsWithBots();
    void countdownFollowsEveryStatus();
    void fourQueuedPlayersStartAtOnce();
    void droppedMemberLeavesTheLobby();

private:
    // The returned client belongs to `clients_` and lives until cleanup(); a test may abort its
    // connection but must not delete it.
    RawClient* client(const QString& pseudo);
    QString openLobby(RawClient* host, const QString& mode = "coinche");
    void join(RawClient* c, const QString& code);
    // A plain pointer, deleted by hand, because some tests replace the server halfway. It must
    // point to a live server or be null when cleanup() runs.
    GameServer* server_ = nullptr;
    QList<RawClient*> clients_;
    // Kept as a member so that tests can read the limits the server runs with, such as
    // lobbyJoinAttempts, rather than repeat the numbers.
    ServerConfig config_;
};

void ServerLobbyTest::init()
{
    // Taken afresh for every test, so that limits or a clock changed by one test do not reach the
    // next.
    config_ = fastConfig();
    server_ = new GameServer(config_);
    QVERIFY(server_->listen());
}

void ServerLobbyTest::cleanup()
{
    // qDeleteAll frees the clients but leaves their pointers in the list; without the clear() the
    // next cleanup would delete them a second time.
    qDeleteAll(clients_);
    clients_.clear();
    delete server_;
    server_ = nullptr;
}

RawClient* ServerLobbyTest::client(const QString& pseudo)
{
    auto* c = new RawClient;
    // Listed before it connects, so that a client that fails to open is freed as well.
    clients_.append(c);
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer.
    // A failure is only logged here, and the test stops at the first reply it misses. Registration
    // is not tried when the connection failed.
    if (!c->open(server_->port()) || !c->registerAs(pseudo)) qWarning("client %s not ready", qPrintable(pseudo));
    return c;
}

QString ServerLobbyTest::openLobby(RawClient* host, const QString& mode)
{
    host->send({{"type", "createPrivateLobby"}, {"gameMode", mode}});
    // A reply without a code reads as an empty string, so a failed creation shows up later, in the
    // caller's own checks.
    return host->waitFor("lobbyCreated")["code"].toString();
}

void ServerLobbyTest::join(RawClient* c, const QString& code)
{
    // The mode sent is coinche even when the lobby was opened for belote, as in
    // lobbyOfFourStartsInTheChosenOrder.
    c->send({{"type", "joinPrivateLobby"}, {"code", code}, {"gameMode", "coinche"}});
    // Waiting for the answer fixes the order of arrival: two clients joined one after the other
    // through this helper cannot overtake each other, although each has its own socket.
    c->waitFor("lobbyJoined");
}

void ServerLobbyTest::codesAreShortAndUnambiguous()
{
    // Every symbol of the alphabet the client's field takes (32^4 codes):
    // 2,000 symbols drawn show all 32 (each missing with odds of about e^-62).
    QSet<QString> codes;
    QSet<QChar> symbols;
    for (int i = 0; i < 500; ++i) {
        const QString code = LobbyRegistry::newCode();
        QCOMPARE(code.size(), 4);
        QVERIFY(LobbyRegistry::isWellFormedCode(code));
        for (const QChar c : code) {
            QVERIFY2(!QString("01IO").contains(c) && (c.isUpper() || c.isDigit()), qPrintable(code));
            symbols.insert(c);
        }
        codes.insert(code);
    }
    QCOMPARE(symbols.size(), 32);
    // Codes may repeat, as nothing here keeps the earlier ones: 500 draws among 1,048,576 codes
    // give about 0.12 equal pairs on average, and up to nine repeats are let through.
    QVERIFY(codes.size() > 490);  // drawn, not counted
    // "ab12" breaks the alphabet twice, by its small letters and by the digit 1; "AB-2" does so
    // only by its hyphen.
    QVERIFY(!LobbyRegistry::isWellFormedCode("ab12"));
    QVERIFY(!LobbyRegistry::isWellFormedCode("AB-2"));
}

void ServerLobbyTest::lobbyOfFourStartsInTheChosenOrder()
{
    RawClient* host = client("Hote");
    const QString code = openLobby(host, "belote");
    QVERIFY(LobbyRegistry::isWellFormedCode(code));
    QJsonObject update = host->waitFor("lobbyUpdate");
    QCOMPARE(update["gameMode"].toString(), QString("belote"));
    QCOMPARE(update["players"].toArray().size(), 1);
    QCOMPARE(update["players"].toArray().at(0)["isHost"].toBool(), true);

    RawClient* b = client("Bea");
    RawClient* c = client("Cyril");
    RawClient* d = client("Dora");
    // Cyril joins before Bea although Bea connected first, so the list of names below shows the
    // order of joining. The code goes out in small letters and must come back in its original
    // form.
    c->send({{"type", "joinPrivateLobby"}, {"code", code.toLower()}});
    QCOMPARE(c->waitFor("lobbyJoined")["code"].toString(), code);
    join(b, code);
    join(d, code);
    // Dora joined last, so even the first update she receives can list all four.
    update = d->waitFor("lobbyUpdate");
    QStringList names;
    for (const QJsonValue& p : update["players"].toArray()) names << p["name"].toString();
    QCOMPARE(names, QStringList({"Hote", "Cyril", "Bea", "Dora"}));

    // Not everybody is ready yet.
    host->send({{"type", "startLobbyGame"}});
    QVERIFY(host->waitFor("lobbyError")["message"].toString().contains("prêts"));
    for (RawClient* member : {b, c, d}) member->send({{"type", "lobbyReady"}, {"ready", true}});
    // The three ready messages travel on separate sockets and may arrive in any order; the host
    // goes on only once an update shows them all.
    QVERIFY(!host->waitFor(allReady(4)).isEmpty());
    host->send({{"type", "setLobbyGameMode"}, {"gameMode", "coinche"}});
    // Sent on the same socket as the mode change, hence handled after it: an update with Bea in
    // second place must also carry the new mode.
    host->send({{"type", "reorderLobbyPlayers"}, {"order", QJsonArray{"Hote", "Bea", "Cyril", "Dora"}}});
    update = b->waitFor([](const QJsonObject& m) {
        return m["type"] == "lobbyUpdate" && m["players"].toArray().at(1)["name"] == "Bea";
    });
    QCOMPARE(update["gameMode"].toString(), QString("coinche"));
    // Bea's readiness survives both the new order and the new mode.
    QCOMPARE(update["players"].toArray().at(1)["ready"].toBool(), true);

    // The mode named in the start request has no effect: the lobby is set to coinche, and that is
    // what gameFound must report.
    host->send({{"type", "startLobbyGame"}, {"gameMode", "belote"}});
    // Places 0-1 form team 1 (seats 0 and 2), places 2-3 team 2 (seats 1 and 3).
    const QList<QPair<RawClient*, int>> expected = {{host, 0}, {b, 2}, {c, 1}, {d, 3}};
    // The places after the reorder are Hote, Bea, Cyril, Dora, so places 0, 1, 2, 3 map to seats
    // 0, 2, 1, 3 and each team sits face to face.
    for (const auto& [member, seat] : expected) {
        QVERIFY(!member->waitFor("lobbyGameStart").isEmpty());
        const QJsonObject found = member->waitFor("gameFound");
        QCOMPARE(found["playerPosition"].toInt(), seat);
        QCOMPARE(found["gameMode"].toString(), QString("coinche"));
        for (const QJsonValue& o : found["opponents"].toArray()) {
            QVERIFY(!o["isBot"].toBool());
            QVERIFY(o["isGuest"].toBool());
        }
    }
    // The lobby is gone once its game has started.
    QCOMPARE(server_->lobbyCount(), 0);
}

void ServerLobbyTest::lobbyRequestsAreChecked_data()
{
    QTest::addColumn<QString>("who");  // "host" or "guest"
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("guest starts") << "guest" << QJsonObject{{"type", "startLobbyGame"}} << "hôte";
    // The order itself is valid, naming both members once, so only the missing host rights can be
    // the reason for the refusal.
    QTest::newRow("guest reorders") << "guest" << QJsonObject{{"type", "reorderLobbyPlayers"}, {"order", QJsonArray{"Gus", "Hugo"}}} << "hôte";
    QTest::newRow("guest changes mode") << "guest" << QJsonObject{{"type", "setLobbyGameMode"}, {"gameMode", "belote"}} << "hôte";
    QTest::newRow("order with a stranger") << "host" << QJsonObject{{"type", "reorderLobbyPlayers"}, {"order", QJsonArray{"Hugo", "Zorro"}}} << "Ordre";
    // Two names for two members, both of them known: checking length and membership alone would
    // let this one through.
    QTest::newRow("order with a duplicate") << "host" << QJsonObject{{"type", "reorderLobbyPlayers"}, {"order", QJsonArray{"Hugo", "Hugo"}}} << "Ordre";
    QTest::newRow("order too short") << "host" << QJsonObject{{"type", "reorderLobbyPlayers"}, {"order", QJsonArray{"Hugo"}}} << "Ordre";
    QTest::newRow("unknown mode") << "host" << QJsonObject{{"type", "setLobbyGameMode"}, {"gameMode", "tarot"}} << "Mode";
    QTest::newRow("ready as text") << "guest" << QJsonObject{{"type", "lobbyReady"}, {"ready", "yes"}} << "prêt";
    // "ZZZZ" keeps to the code alphabet, so the row is about a code without a lobby, not a
    // malformed one.
    QTest::newRow("unknown code") << "guest" << QJsonObject{{"type", "joinPrivateLobby"}, {"code", "ZZZZ"}} << "code";
}

void ServerLobbyTest::lobbyRequestsAreChecked()
{
    QFETCH(QString, who);
    QFETCH(QJsonObject, request);
    QFETCH(QString, errorPart);
    RawClient* host = client("Hugo");
    const QString code = openLobby(host);
    RawClient* guest = client("Gus");
    join(guest, code);
    RawClient* sender = who == "host" ? host : guest;
    // Messages left over from the setup are dropped, so that what is read next was caused by the
    // request under test.
    sender->skipAll();
    host->skipAll();
    sender->send(request);
    QVERIFY(sender->waitFor("lobbyError")["message"].toString().contains(errorPart, Qt::CaseInsensitive));
    // Nothing changed for the others.
    RawClient::settle(50);
    // This applies to the rows sent by the guest: a refused request must not cause an update for
    // the host. For the host's own rows the check is passed over.
    QVERIFY(host->unread("lobbyUpdate").isEmpty() || sender == host);
    // A valid request forces a fresh update that shows the lobby's state. Had the guest's reorder
    // gone through, for instance, Gus would be listed first instead of Hugo.
    guest->send({{"type", "lobbyReady"}, {"ready", true}});
    const QJsonArray players = host->waitFor("lobbyUpdate")["players"].toArray();
    QCOMPARE(players.size(), 2);
    QCOMPARE(players.at(0)["name"].toString(), QString("Hugo"));
}

void ServerLobbyTest::wrongCodesAreSlowedDown()
{
    RawClient* host = client("Ines");
    const QString code = openLobby(host);
    RawClient* guesser = client("Jack");
    for (int i = 0; i < config_.lobbyJoinAttempts; ++i) {
        // The code is drawn at random and could be "AAAA" itself; the second choice makes sure the
        // guess is wrong.
        guesser->send({{"type", "joinPrivateLobby"}, {"code", code == "AAAA" ? "BBBB" : "AAAA"}});
        QVERIFY(!guesser->waitFor("lobbyError").isEmpty());
    }
    // Even the right code is refused for a while.
    guesser->send({{"type", "joinPrivateLobby"}, {"code", code}});
    QVERIFY(guesser->waitFor("lobbyError")["message"].toString().contains("Trop"));
    // The refusal must not come together with a join.
    QVERIFY(guesser->unread("lobbyJoined").isEmpty());
}

// Wrong codes count per guesser: fresh links under the same name bring no
// fresh tries, and a right code in between (the guesser's own lobby) wipes
// nothing; a friend behind the same address, with its own name, is not
// paused by them and joins with the right code.
void ServerLobbyTest::wrongCodesCountPerGuesser_data()
{
    QTest::addColumn<bool>("freshConnectionPerGuess");
    QTest::addColumn<bool>("ownLobbyJoinedBetween");
    QTest::newRow("a fresh connection per guess") << true << false;
    QTest::newRow("own lobby joined between guesses") << false << true;
}

void ServerLobbyTest::wrongCodesCountPerGuesser()
{
    QFETCH(bool, freshConnectionPerGuess);
    QFETCH(bool, ownLobbyJoinedBetween);
    RawClient* target = client("Cible");
    const QString code = openLobby(target);
    const QString wrong = code == "AAAA" ? "BBBB" : "AAAA";
    RawClient* guesser = client("Devin");
    const QString ownCode = openLobby(guesser);
    RawClient* last = guesser;
    for (int i = 0; i < config_.lobbyJoinAttempts; ++i) {
        RawClient* from = guesser;
        // The first guess uses the link that is already open, so each guess in this row comes from
        // a connection of its own.
        if (freshConnectionPerGuess && i > 0) {
            // The same name again on a new link, the old one gone.
            last->abort();
            // Only the target's link may be left before "Devin" registers again; otherwise the old
            // link could still hold the name.
            QTRY_COMPARE(server_->connectionCount(), 1);
            from = client("Devin");
        }
        last = from;
        from->send({{"type", "joinPrivateLobby"}, {"code", wrong}});
        // The full text is compared, so a pause that began before the allowed tries were used up
        // would fail here.
        QCOMPARE(from->waitFor("lobbyError")["message"].toString(), QString("Aucun lobby ne correspond à ce code"));
        // The right code comes just before the last guess. With five attempts that is at i = 3,
        // after four wrong codes: if a success wiped the count, the fifth would count as the first
        // and the guesser would not be paused below.
        if (ownLobbyJoinedBetween && i == config_.lobbyJoinAttempts - 2) {
            guesser->send({{"type", "joinPrivateLobby"}, {"code", ownCode}});
            QVERIFY(!guesser->waitFor("lobbyJoined").isEmpty());
        }
    }
    // The guesser is paused: even the right code.
    last->send({{"type", "joinPrivateLobby"}, {"code", code}});
    QVERIFY(last->waitFor("lobbyError")["message"].toString().contains("Trop"));
    QVERIFY(last->unread("lobbyJoined").isEmpty());
    // A friend from the same address joins.
    RawClient* friendOf = client("Amie");
    // Every client here connects from the local machine, so only the name tells the friend from
    // the guesser.
    friendOf->send({{"type", "joinPrivateLobby"}, {"code", code}});
    QVERIFY(!friendOf->waitFor("lobbyJoined").isEmpty());
}

// Past the server's budget of wrong codes for the minute, a guesser that
// failed recently is refused before its own pauses would start, until the
// minute has gone by.
void ServerLobbyTest::serverWideBudgetOfWrongCodes()
{
    delete server_;
    // The lambda shares ownership of the time. This is needed because the server is deleted in
    // cleanup(), after this local variable is gone, and may still ask its clock until then.
    auto now = std::make_shared<qint64>(1'000'000'000);
    config_.lobbyWrongCodesPerMinute = 3;
    config_.clock = [now] { return *now; };
    server_ = new GameServer(config_);
    QVERIFY(server_->listen());
    RawClient* host = client("Ines");
    const QString code = openLobby(host);
    const QString wrong = code == "AAAA" ? "BBBB" : "AAAA";
    RawClient* guesser = client("Jack");
    for (int i = 0; i < config_.lobbyWrongCodesPerMinute; ++i) {
        guesser->send({{"type", "joinPrivateLobby"}, {"code", wrong}});
        QCOMPARE(guesser->waitFor("lobbyError")["message"].toString(), QString("Aucun lobby ne correspond à ce code"));
    }
    // Three wrong codes must stay below the guesser's own limit, or the refusal that follows could
    // come from its personal pause instead of the server's budget.
    QVERIFY(config_.lobbyWrongCodesPerMinute < config_.lobbyJoinAttempts);
    guesser->send({{"type", "joinPrivateLobby"}, {"code", code}});
    QVERIFY(guesser->waitFor("lobbyError")["message"].toString().startsWith("Trop de codes"));
    *now += 59 * 1000;
    // The clock moves only by hand, so all the wrong codes carry the same time and this try comes
    // 59,000 ms after them, still within the minute.
    guesser->send({{"type", "joinPrivateLobby"}, {"code", code}});
    QVERIFY(guesser->waitFor("lobbyError")["message"].toString().startsWith("Trop de codes"));
    *now += 1000;
    // At exactly 60,000 ms the budget is free again, and the two refused tries in between have not
    // prolonged the wait.
    guesser->send({{"type", "joinPrivateLobby"}, {"code", code}});
    QCOMPARE(guesser->waitFor("lobbyJoined")["code"].toString(), code);
}

void ServerLobbyTest::pairQueuesAndIsRestoredOnCancel()
{
    RawClient* host = client("Karl");
    const QString code = openLobby(host);
    RawClient* friendOf = client("Lea");
    join(friendOf, code);
    host->send({{"type", "startLobbyGame"}});
    QVERIFY(!host->waitFor("lobbyError").isEmpty());  // Lea is not ready
    friendOf->send({{"type", "lobbyReady"}, {"ready", true}});
    QVERIFY(!host->waitFor(allReady(2)).isEmpty());
    host->send({{"type", "startLobbyGame"}});
    for (RawClient* member : {host, friendOf}) {
        QVERIFY(!member->waitFor("lobbyGameStart").isEmpty());
        QCOMPARE(member->waitFor("matchmakingStatus")["playersInQueue"].toInt(), 2);
    }
    // The guest cancels, not the host: one member leaving the queue takes both out and brings
    // their lobby back.
    friendOf->send({{"type", "leaveMatchmaking"}});
    for (RawClient* member : {host, friendOf}) {
        const QJsonObject restored = member->waitFor("lobbyRestored");
        QCOMPARE(restored["code"].toString(), code);
        // The roles are restored too, whoever cancelled.
        QCOMPARE(restored["isHost"].toBool(), member == host);
        QCOMPARE(member->waitFor("lobbyUpdate")["players"].toArray().size(), 2);
    }
    // The lobby works again: a third player can join it.
    RawClient* third = client("Max");
    join(third, code);
    QCOMPARE(host->waitFor("lobbyUpdate")["players"].toArray().size(), 3);
}

void ServerLobbyTest::pairSitsAsPartnersWithQueuedPlayers()
{
    RawClient* single = client("Nina");
    // Nina waits alone first, so the pair has to be seated around a player who was in the queue
    // before it.
    single->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    QCOMPARE(single->waitFor("matchmakingStatus")["playersInQueue"].toInt(), 1);

    RawClient* host = client("Oscar");
    const QString code = openLobby(host);
    RawClient* partner = client("Paula");
    join(partner, code);
    partner->send({{"type", "lobbyReady"}, {"ready", true}});
    QVERIFY(!host->waitFor(allReady(2)).isEmpty());
    host->send({{"type", "startLobbyGame"}});
    // One single and a pair make three. Waiting for this count ensures that the pair is queued
    // before Quentin completes the table.
    QCOMPARE(single->waitFor("matchmakingStatus")["playersInQueue"].toInt(), 3);

    RawClient* last = client("Quentin");
    last->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    const int hostSeat = host->waitFor("gameFound")["playerPosition"].toInt();
    const int partnerSeat = partner->waitFor("gameFound")["playerPosition"].toInt();
    // Partners sit two seats apart, counted round the table: a host in seat 3 has its partner in
    // seat 1.
    QCOMPARE((hostSeat + 2) % 4, partnerSeat);
    // A set drops duplicates, so four entries mean that no two players were given the same seat.
    QSet<int> seats{hostSeat, partnerSeat, single->waitFor("gameFound")["playerPosition"].toInt(),
                    last->waitFor("gameFound")["playerPosition"].toInt()};
    QCOMPARE(seats.size(), 4);
    QCOMPARE(server_->lobbyCount(), 0);
}

void ServerLobbyTest::queueCountsDownThenFillsWithBots()
{
    delete server_;
    config_.queueWaitMs = 50;
    config_.queueCountdownSeconds = 2;
    server_ = new GameServer(config_);
    QVERIFY(server_->listen());
    RawClient* a = client("Rita");
    RawClient* b = client("Sam");
    a->send({{"type", "joinMatchmaking"}, {"gameMode", "belote"}});
    b->send({{"type", "joinMatchmaking"}, {"gameMode", "belote"}});
    QCOMPARE(b->waitFor("matchmakingStatus")["playersInQueue"].toInt(), 2);
    const QJsonObject countdown = a->waitFor("matchmakingCountdown");
    // Either value is accepted for the first countdown seen, but not zero or more than the two
    // seconds configured.
    QVERIFY(countdown["seconds"].toInt() >= 1 && countdown["seconds"].toInt() <= 2);
    // Given a longer limit because the 50 ms wait and the two-second countdown must run out before
    // the table is filled.
    const QJsonObject found = a->waitFor("gameFound", 5000);
    QCOMPARE(found["gameMode"].toString(), QString("belote"));
    int bots = 0;
    // Each true adds one: two players at a table of four leave two seats for bots.
    for (const QJsonValue& o : found["opponents"].toArray()) bots += o["isBot"].toBool();
    QCOMPARE(bots, 2);
    QVERIFY(!b->waitFor("gameFound").isEmpty());
}

// A status ends the countdown a client shows: the countdown must come after
// it, or a player joining the queue would hide the countdown of the others
// until the next tick.
void ServerLobbyTest::countdownFollowsEveryStatus()
{
    delete server_;
    // With no waiting time the countdown begins with the first player, so every join below happens
    // while one is running.
    config_.queueWaitMs = 0;
    config_.queueCountdownSeconds = 5;
    config_.queueTickMs = 60000;  // only joins and leaves send anything
    server_ = new GameServer(config_);
    QVERIFY(server_->listen());
    // Matches both kinds of message, so each wait returns whichever came first and the test can
    // check their order.
    const auto queueNews = [](const QJsonObject& m) {
        return m["type"] == "matchmakingStatus" || m["type"] == "matchmakingCountdown";
    };
    RawClient* a = client("Yann");
    RawClient* b = client("Zoe");
    RawClient* c = client("Abel");
    a->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    QCOMPARE(a->waitFor(queueNews)["type"].toString(), QString("matchmakingStatus"));
    // A status has no "seconds" and would read as 0, so the value 5 also proves that this is the
    // countdown.
    QCOMPARE(a->waitFor(queueNews)["seconds"].toInt(), 5);
    for (RawClient* joining : {b, c}) {
        joining->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
        // Read from the first player, not the one joining: it is the countdown already on display
        // that must be sent again.
        const QJsonObject status = a->waitFor(queueNews);
        QCOMPARE(status["type"].toString(), QString("matchmakingStatus"));
        const QJsonObject countdown = a->waitFor(queueNews);
        QCOMPARE(countdown["type"].toString(), QString("matchmakingCountdown"));
        // Real time passes between the joins, so the remaining seconds may have dropped below
        // five.
        QVERIFY(countdown["seconds"].toInt() >= 1);
    }
    c->send({{"type", "leaveMatchmaking"}});
    // Three less one. A countdown in this place would have no such field and read as 0.
    QCOMPARE(a->waitFor(queueNews)["playersInQueue"].toInt(), 2);
    QCOMPARE(a->waitFor(queueNews)["type"].toString(), QString("matchmakingCountdown"));
}

void ServerLobbyTest::fourQueuedPlayersStartAtOnce()
{
    QList<RawClient*> players;
    for (const char* name : {"Tom", "Ugo", "Val", "Wes", "Xia"}) players << client(name);
    // Although first in the queue, this player must not be drawn into the coinche table formed by
    // players 1 to 4.
    players[0]->send({{"type", "joinMatchmaking"}, {"gameMode", "belote"}});  // another mode
    for (int i = 1; i < 5; ++i) players[i]->send({{"type", "joinMatchmaking"}, {"gameMode", "coinche"}});
    for (int i = 1; i < 5; ++i) {
        const QJsonObject found = players[i]->waitFor("gameFound");
        QCOMPARE(found["gameMode"].toString(), QString("coinche"));
        for (const QJsonValue& o : found["opponents"].toArray()) QVERIFY(!o["isBot"].toBool());
    }
    // A missing message can only be checked after giving it time to arrive.
    RawClient::settle(50);
    QVERIFY(players[0]->unread("gameFound").isEmpty());
    players[0]->send({{"type", "leaveMatchmaking"}});
    RawClient::settle(50);
    // The four share a single table, and none was opened for the player who left.
    QCOMPARE(server_->gameCount(), 1);
}

void ServerLobbyTest::droppedMemberLeavesTheLobby()
{
    RawClient* host = client("Yann");
    const QString code = openLobby(host);
    RawClient* guest = client("Zoe");
    join(guest, code);
    // The updates from opening and joining are dropped, so that the next one read is the one
    // caused by the lost link.
    host->skipAll();
    guest->skipAll();
    // The link is cut without any leave message: the server has to act on the disconnection alone.
    host->abort();
    const QJsonArray players = guest->waitFor("lobbyUpdate")["players"].toArray();
    QCOMPARE(players.size(), 1);
    QCOMPARE(players.at(0)["name"].toString(), QString("Zoe"));
    // The host's rights pass to the member who remains.
    QCOMPARE(players.at(0)["isHost"].toBool(), true);
}

// Builds a main() around QCoreApplication: the sockets need an event loop but no display.
QTEST_GUILESS_MAIN(ServerLobbyTest)
#include "tst_server_lobby.moc"
