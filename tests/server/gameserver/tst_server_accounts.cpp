// Accounts end to end: the real client's NetworkManager against the real
// server with its accounts database (SQLite in a temporary file, or the
// PostgreSQL server of with-postgres.sh) and the outbox mailer, whose files
// are read here the way a developer reads them. Registration with the code
// from the outbox, sign-in, temporary password, e-mail change, friends,
// statistics and achievements after real games, anonymity at the table,
// deletion, the way back after a dropped link, and hostile requests.
#include "AccountService.h"
#include "AccountWorker.h"
#include "ClientSeat.h"
#include "FastConfig.h"
#include "GameModel.h"
#include "GameServer.h"
#include "LogCapture.h"
#include "Outbox.h"
#include "RawClient.h"
#include "AchievementCatalogue.h"
#include "StatsStore.h"
#include "TcpProxy.h"
#include "TestBackend.h"

#include <QtTest>

#include <memory>

namespace {

// Compared word for word, both for a wrong password and for an address without an account. A
// change to the server's text, accents included, has to be made here too.
const QString kWrongCredentials = QStringLiteral("Email ou mot de passe incorrect");

// What a test needs to register and later sign in again. It is filled by position with braces, so
// the field order is part of its use: pseudonym, address, password.
struct Account {
    QString pseudo;
    QString email;
    QString password;
};

// The first seat hosts a private lobby, the other three join it and are
// ready; returns once the host sees all four.
void fillReadyLobby(const QList<ClientSeat*>& places)
{
    // The QVERIFY checks in here leave this helper alone, not the test that called it. Callers
    // therefore look at QTest::currentTestFailed() straight afterwards and return if it is set.
    QSignalSpy created(&places[0]->network, &NetworkManager::lobbyCreated);
    places[0]->network.createPrivateLobby();
    QVERIFY(created.wait(3000));
    for (int i = 1; i < 4; ++i) {
        QSignalSpy joined(&places[i]->network, &NetworkManager::lobbyJoined);
        // The first argument of lobbyCreated is the code the others join with. Each join is
        // awaited before the next begins, so the lobby order equals the order of `places`, and the
        // seats of the game follow from it.
        places[i]->network.joinPrivateLobby(created.first().at(0).toString());
        QVERIFY(joined.wait(3000));
        places[i]->network.toggleLobbyReady(true);
    }
    // Ready flags reach the host as messages, so its list is polled until it holds four players.
    // The host is let through without the flag because it is never toggled ready above.
    QTRY_VERIFY([&] {
        const QVariantList players = places[0]->network.lobbyPlayers();
        if (players.size() != 4) return false;
        for (const QVariant& p : players)
            if (!p.toMap()["ready"].toBool() && !p.toMap()["isHost"].toBool()) return false;
        return true;
    }());
}

} // namespace

// Each test talks to the server through real clients over a local WebSocket and checks the outcome
// from three sides: the signals and messages the clients get, the mails in the outbox, and the
// accounts read directly on their own thread. init() gives each test, and each data row, its own
// accounts configuration, server and log, so tests may reuse names and count mails exactly.
class ServerAccountsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clientKeepsItsAccountAcrossAServerRestart();

    void registrationWithTheMailedCodeThenSignIn();
    void temporaryPasswordSignsInOnceAndForcesAChange();
    void emailChangeWithACodeToTheNewAddress();
    void friendsRequestAcceptListRemove();
    void trainingGameCountsInTheStatistics();
    void tableOfFourAnonymityAchievementsBanners();
    void forfeitIsCountedWhenItHappens();
    void deletionFreesTheNameAndKeepsOpponentsStatistics();
    void droppedLinkTakesItsAccountBack_data();
    void droppedLinkTakesItsAccountBack();
    void guessedCodeIsSpentAfterFiveTries();
    void requestsNamingSomeoneElseAreRefused();
    void sqlMetacharactersAreJustText();
    void oversizedPseudonymIsRefused();
    void contactFloodIsCutPerConnection();

private:
    // Port 0 means the test's own server; a proxy's port puts a relay in between. The seat belongs
    // to `clients_`: a test that deletes one itself must take it out of the list first.
    ClientSeat* client(quint32 seed = 1, quint16 port = 0);
    // Runs the whole registration, reading the code from the outbox, and leaves the seat signed in
    // to the new account. False at the first step that fails or times out.
    bool registerAccount(ClientSeat* seat, const Account& account);
    // The error text of a failed sign-in, or "" on success.
    QString signIn(ClientSeat* seat, const QString& email, const QString& password, bool* usingTemp = nullptr);
    // A new client that registers the account, which also signs it in. A failed registration gives
    // a warning and the seat is returned all the same, so the test's next check is the one that
    // fails.
    ClientSeat* signedIn(const Account& account, quint32 seed = 1);
    // Asks for one player's statistics and returns the raw "statsData" message, or an empty object
    // on time-out, in which toInt() reads any field as 0.
    QJsonObject statsOf(ClientSeat* asker, const QString& pseudo);
    // Writes a figure straight into the statistics store, so that a test can start just below a
    // threshold without playing the games.
    void seedStat(const QString& pseudo, GameMode mode, Stat stat, qint64 value);
    // The accounts side lives on its own thread: the test reads it there.
    qint64 accountId(const QString& pseudo)
    {
        // Stays 0 when nobody has the name, and tests use that 0 to check that an account is gone
        // or was never made. The lambda writes to this local by reference, so runNow() must have
        // finished its work before it returns.
        qint64 id = 0;
        server_->accounts()->runNow([&](AccountService& s) { id = s.accountIdOf(pseudo).value_or(0); });
        return id;
    }
    std::optional<PublicProfile> profileOf(qint64 id)
    {
        // Empty until the accounts thread fills it. Tests read the result with -> directly, so
        // they ask only about accounts they have registered.
        std::optional<PublicProfile> profile;
        server_->accounts()->runNow([&](AccountService& s) { profile = s.publicProfile(id); });
        return profile;
    }
    // The server gets its settings at construction, so a test that changes `config_` calls this
    // for them to apply. It deletes the clients as well: pointers to seats made earlier are no
    // longer valid.
    void restartServer();

    // Prepared once for the whole run, while freshConfig() is called before each test. It is
    // declared before `server_`, so it is also destroyed after it.
    TestBackend backend_;
    ServerConfig config_;
    std::unique_ptr<GameServer> server_;
    // Owns the seats, which have no parent object. cleanup() deletes what is left here, also when
    // a test stopped halfway on a failed check.
    QList<ClientSeat*> clients_;
    std::unique_ptr<LogCapture> log_;
};

void ServerAccountsTest::initTestCase()
{
    QString reason;
    // When this fails, Qt Test runs none of the test functions, so an unreachable database gives
    // one clear reason instead of a failure per test.
    QVERIFY2(backend_.prepare(&reason), qPrintable(reason));
}

void ServerAccountsTest::init()
{
    // Put in place before the server starts, so that the checks that no password or code was
    // logged cover the server's whole life in the test.
    log_ = std::make_unique<LogCapture>();
    config_ = fastConfig();
    // Several tests and data rows register the same people, Eva for one, and others expect an
    // exact number of mails. Both need accounts and an outbox that earlier tests have not filled.
    config_.accounts = backend_.freshConfig();
    restartServer();
}

void ServerAccountsTest::restartServer()
{
    // Clients go first: they reconnect on their own after a lost link and would otherwise start
    // doing so while the server is being replaced.
    qDeleteAll(clients_);
    clients_.clear();
    // The old server is destroyed before the new one is built. With the assignment alone, the new
    // one would be constructed first and both would have the same accounts database open for a
    // moment.
    server_.reset();
    server_ = std::make_unique<GameServer>(config_);
    QVERIFY2(server_->accountsError().isEmpty(), qPrintable(server_->accountsError()));
    QVERIFY(server_->accounts());
    // The configured port is 0, so the system picks a free one at each start. Read server_->port()
    // again after a restart; an earlier value is out of date.
    QVERIFY(server_->listen());
}

void ServerAccountsTest::cleanup()
{
    qDeleteAll(clients_);
    clients_.clear();
    // The log goes last, so it is still there while the server shuts down.
    server_.reset();
    log_.reset();
}

ClientSeat* ServerAccountsTest::client(quint32 seed, quint16 port)
{
    auto* seat = new ClientSeat(seed);
    // Listed before the connection is tried, so cleanup() frees the seat even when the connection
    // fails.
    clients_.append(seat);
    seat->network.connectToServer(QStringLiteral("ws://127.0.0.1:%1").arg(port ? port : server_->port()));
    // Only a warning: QVERIFY returns without a value and has no place in a function that returns
    // a pointer. The test then fails at its first request.
    if (!QTest::qWaitFor([seat] { return seat->network.connected(); }, 5000)) qWarning("client not connected");
    return seat;
}

bool ServerAccountsTest::registerAccount(ClientSeat* seat, const Account& account)
{
    // The spy is created before the request, here and throughout, so that an answer cannot slip by
    // before anyone counts it.
    QSignalSpy sent(&seat->network, &NetworkManager::verificationCodeSent);
    seat->network.requestVerificationCode(account.pseudo, account.email, account.password, "avataaars7.svg");
    if (!sent.wait(5000)) return false;
    // Read once, without a retry: this relies on the mail being in the outbox by the time
    // verificationCodeSent arrives.
    const QString code = outbox::lastCodeFor(backend_.outboxPath(), account.email);
    if (code.size() != 6) return false;
    // The code travels by mail only, never in a reply.
    for (const QJsonObject& message : std::as_const(seat->received))
        if (QJsonDocument(message).toJson().contains(code.toUtf8())) return false;
    QSignalSpy registered(&seat->network, &NetworkManager::registerSuccess);
    seat->network.verifyCodeAndRegister(account.email, code);
    // The order of the two conditions matters: first() may be called only once wait() has seen a
    // signal. The server must also confirm the exact pseudonym that was asked for.
    return registered.wait(5000) && registered.first().at(0).toString() == account.pseudo;
}

QString ServerAccountsTest::signIn(ClientSeat* seat, const QString& email, const QString& password, bool* usingTemp)
{
    QSignalSpy ok(&seat->network, &NetworkManager::loginSuccess);
    QSignalSpy failed(&seat->network, &NetworkManager::loginFailed);
    seat->network.loginAccount(email, password);
    // Success and failure are separate signals, so the wait ends at whichever comes first. A
    // time-out returns a text of its own, because an empty string means success here and silence
    // must not count as a sign-in.
    if (!QTest::qWaitFor([&] { return ok.size() + failed.size() > 0; }, 5000)) return QStringLiteral("no answer");
    if (!failed.isEmpty()) return failed.first().at(0).toString();
    // Written on success only. Callers preset their variable to the opposite of what they expect,
    // so that a value left untouched fails their check.
    if (usingTemp) *usingTemp = ok.first().at(2).toBool();
    return QString();
}

ClientSeat* ServerAccountsTest::signedIn(const Account& account, quint32 seed)
{
    ClientSeat* seat = client(seed);
    if (!registerAccount(seat, account)) qWarning("registration of %s failed", qPrintable(account.pseudo));
    return seat;
}

QJsonObject ServerAccountsTest::statsOf(ClientSeat* asker, const QString& pseudo)
{
    // Everything received so far is marked read. Otherwise the answer to an earlier request could
    // be returned, which matters to the checks that ask again until a figure changes.
    asker->cursor = int(asker->received.size());
    asker->network.requestStats(pseudo);
    return asker->waitFor(QStringLiteral("statsData"), 3000);
}

void ServerAccountsTest::seedStat(const QString& pseudo, GameMode mode, Stat stat, qint64 value)
{
    const qint64 id = accountId(pseudo);
    // accountId() gives 0 for an unknown name. Stopping here keeps a mistyped pseudonym from
    // writing figures under an id no account has.
    QVERIFY(id > 0);
    bool written = false;
    // Reads all the figures of the mode, changes one and writes them back, so seeding GamesPlayed
    // and then GamesWon keeps both. The result is checked after runNow() and not inside it, since
    // a QVERIFY there would only leave the lambda.
    server_->accounts()->runNow([&](AccountService& s) {
        StatsStore store(s.database());
        ModeStats stats = *store.read(id, mode);
        stats[size_t(stat)] = value;
        written = store.write(id, mode, stats);
    });
    QVERIFY(written);
}

void ServerAccountsTest::registrationWithTheMailedCodeThenSignIn()
{
    const Account zoe{"Zoe", "zoe@exemple.fr", "motdepasse1"};
    ClientSeat* first = client();
    QVERIFY(registerAccount(first, zoe));
    QCOMPARE(first->network.playerPseudo(), zoe.pseudo);
    QCOMPARE(first->network.playerAvatar(), QString("avataaars7.svg"));

    // Wrong password and unknown address: the same words.
    ClientSeat* second = client(2);
    // Both failures are tried on a link that has not signed in yet, and the pseudonym must still
    // be empty afterwards: a refused sign-in leaves no identity behind.
    QCOMPARE(signIn(second, zoe.email, "paslebon"), kWrongCredentials);
    QCOMPARE(signIn(second, "personne@exemple.fr", zoe.password), kWrongCredentials);
    QCOMPARE(second->network.playerPseudo(), QString());
    // Starts as true so that the check below proves signIn() received false from the server.
    bool usingTemp = true;
    // Capitals and a trailing space differ from the registered address, yet the sign-in must work:
    // addresses are compared without regard to either.
    QCOMPARE(signIn(second, "ZOE@exemple.fr ", zoe.password, &usingTemp), QString());
    QVERIFY(!usingTemp);
    QCOMPARE(second->network.playerPseudo(), zoe.pseudo);

    // A taken pseudonym is refused; a taken address gets the answer a free
    // one gets (nobody learns who has an account) but no mail.
    ClientSeat* third = client(3);
    QSignalSpy refused(&third->network, &NetworkManager::verificationCodeFailed);
    QSignalSpy sameAnswer(&third->network, &NetworkManager::verificationCodeSent);
    // "zoe" against the registered "Zoe": a pseudonym counts as taken whatever its capitals.
    third->network.requestVerificationCode("zoe", "autre@exemple.fr", "motdepasse2");
    QVERIFY(refused.wait(3000));
    QCOMPARE(refused.first().at(0).toString(), QString("Ce pseudo est déjà utilisé"));
    third->network.requestVerificationCode("Zoa", zoe.email, "motdepasse2");
    QVERIFY(sameAnswer.wait(3000));
    // The one mail is the code from Zoe's own registration. The second request for her address got
    // the usual answer and must not have added another.
    QCOMPARE(outbox::mailsTo(backend_.outboxPath(), zoe.email).size(), 1);
    QCOMPARE(outbox::mailsTo(backend_.outboxPath(), "autre@exemple.fr").size(), 0);

    QVERIFY(!log_->contains(zoe.password));
    QVERIFY(!log_->contains(outbox::lastCodeFor(backend_.outboxPath(), zoe.email)));
}

void ServerAccountsTest::temporaryPasswordSignsInOnceAndForcesAChange()
{
    const Account yan{"Yan", "yan@exemple.fr", "ancienMdp1"};
    // Registered on a separate client, so that the seat used below starts out signed in to
    // nothing.
    QVERIFY(registerAccount(client(), yan));

    ClientSeat* seat = client(2);
    // Known and unknown addresses get the same answer; only one gets a mail.
    for (const QString& address : {QString("inconnu@exemple.fr"), yan.email}) {
        // A spy per address, so each wait is for that address's own answer and the first cannot
        // stand in for the second.
        QSignalSpy done(&seat->network, &NetworkManager::forgotPasswordSuccess);
        seat->network.forgotPassword(address);
        QVERIFY(done.wait(3000));
    }
    QCOMPARE(outbox::mailsTo(backend_.outboxPath(), "inconnu@exemple.fr").size(), 0);
    const QString temporary = outbox::lastTemporaryPasswordFor(backend_.outboxPath(), yan.email);
    QVERIFY(!temporary.isEmpty());

    bool usingTemp = false;
    QCOMPARE(signIn(seat, yan.email, temporary, &usingTemp), QString());
    QVERIFY(usingTemp);
    QSignalSpy changed(&seat->network, &NetworkManager::changePasswordSuccess);
    // Done on the link that has just signed in with the temporary password; the request carries no
    // old password.
    seat->network.changePassword(yan.email, "nouveauMdp2");
    QVERIFY(changed.wait(3000));

    ClientSeat* later = client(3);
    QCOMPARE(signIn(later, yan.email, temporary), kWrongCredentials);  // valid once
    // Yan's first password must be dead too: the change replaces it and does not leave it working
    // beside the new one.
    QCOMPARE(signIn(later, yan.email, yan.password), kWrongCredentials);
    // `usingTemp` is still true from the temporary sign-in above, so the next check shows that
    // this sign-in reported false.
    QCOMPARE(signIn(later, yan.email, "nouveauMdp2", &usingTemp), QString());
    QVERIFY(!usingTemp);
    QVERIFY(!log_->contains(temporary));
    QVERIFY(!log_->contains("nouveauMdp2"));
}

void ServerAccountsTest::emailChangeWithACodeToTheNewAddress()
{
    const Account xena{"Xena", "xena@exemple.fr", "motdepasse3"};
    ClientSeat* seat = signedIn(xena);
    QSignalSpy codeSent(&seat->network, &NetworkManager::emailChangeCodeSent);
    seat->network.requestEmailChangeCode(xena.pseudo, "xena@nouveau.fr");
    QVERIFY(codeSent.wait(3000));
    QCOMPARE(codeSent.first().at(0).toString(), QString("xena@nouveau.fr"));
    const QString code = outbox::lastCodeFor(backend_.outboxPath(), "xena@nouveau.fr");
    QCOMPARE(code.size(), 6);

    QSignalSpy wrong(&seat->network, &NetworkManager::verifyEmailChangeFailed);
    // Picks a six-digit guess that cannot be the real code: 000000, or 111111 in the one case
    // where the code is 000000.
    seat->network.verifyCodeAndChangeEmail(xena.pseudo, "xena@nouveau.fr", code == "000000" ? "111111" : "000000");
    QVERIFY(wrong.wait(3000));
    QSignalSpy changed(&seat->network, &NetworkManager::changeEmailSuccess);
    // The right code must still work after one wrong try. How many tries a code survives is tested
    // in guessedCodeIsSpentAfterFiveTries().
    seat->network.verifyCodeAndChangeEmail(xena.pseudo, "xena@nouveau.fr", code);
    QVERIFY(changed.wait(3000));
    QCOMPARE(seat->network.playerEmail(), QString("xena@nouveau.fr"));

    ClientSeat* other = client(2);
    // The address change moves the sign-in entirely: the old address gets the same words as an
    // unknown one, while the password stays as it was.
    QCOMPARE(signIn(other, xena.email, xena.password), kWrongCredentials);
    QCOMPARE(signIn(other, "xena@nouveau.fr", xena.password), QString());
}

void ServerAccountsTest::friendsRequestAcceptListRemove()
{
    ClientSeat* alice = signedIn({"Alice", "alice@exemple.fr", "motdepasse4"});
    ClientSeat* bruno = signedIn({"Bruno", "bruno@exemple.fr", "motdepasse5"}, 2);

    QSignalSpy received(&bruno->network, &NetworkManager::friendRequestReceived);
    QSignalSpy sent(&alice->network, &NetworkManager::friendRequestSent);
    QSignalSpy failed(&alice->network, &NetworkManager::friendRequestFailed);
    alice->network.sendFriendRequest("Bruno");
    // Two clients are told by one request, in no fixed order. Polling the counts works whichever
    // comes first, while a wait() could miss a signal that arrived during the previous wait.
    QTRY_COMPARE(sent.size(), 1);
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().at(0).toString(), QString("Alice"));
    // Not twice, not oneself, not nobody.
    for (const QString& target : {QString("Bruno"), QString("Alice"), QString("Personne")}) {
        alice->network.sendFriendRequest(target);
        QVERIFY2(failed.wait(3000), qPrintable(target));
    }
    // One refusal per target: Bruno already has a pending request, Alice is the sender, and nobody
    // is called Personne. More than three would mean the first, valid request was refused as well.
    QCOMPARE(failed.size(), 3);

    QSignalSpy list(&bruno->network, &NetworkManager::friendsListReceived);
    bruno->network.getFriendsList();
    QVERIFY(list.wait(3000));
    // friendsListReceived carries the friends as its first argument and the requests waiting for
    // an answer as its second.
    QCOMPARE(list.first().at(1).toList().size(), 1);  // Alice's request, pending

    QSignalSpy acceptedForAlice(&alice->network, &NetworkManager::friendRequestAccepted);
    QSignalSpy acceptedForBruno(&bruno->network, &NetworkManager::friendRequestAccepted);
    bruno->network.acceptFriendRequest("Alice");
    QTRY_COMPARE(acceptedForBruno.size(), 1);
    QTRY_COMPARE(acceptedForAlice.size(), 1);
    QCOMPARE(acceptedForAlice.first().at(0).toString(), QString("Bruno"));

    // Asks anew at each call with a spy of its own. A time-out yields a list with one entry, so
    // silence cannot pass for the empty list expected at the end of the test.
    auto friendsOfAlice = [&] {
        QSignalSpy answer(&alice->network, &NetworkManager::friendsListReceived);
        alice->network.getFriendsList();
        return answer.wait(3000) ? answer.first().at(0).toList() : QVariantList{QString("no answer")};
    };
    QVariantList friends = friendsOfAlice();
    QCOMPARE(friends.size(), 1);
    QCOMPARE(friends.first().toMap()["pseudo"].toString(), QString("Bruno"));
    QCOMPARE(friends.first().toMap()["online"].toBool(), true);
    QVERIFY(statsOf(alice, "Bruno")["isFriend"].toBool());

    // A friend online is invited to the lobby the inviter is in.
    alice->network.registerPlayer("Alice", "avataaars7.svg");
    QVERIFY(!alice->waitFor("registered").isEmpty());
    QSignalSpy created(&alice->network, &NetworkManager::lobbyCreated);
    alice->network.createPrivateLobby();
    QVERIFY(created.wait(3000));
    QSignalSpy invited(&bruno->network, &NetworkManager::lobbyInviteReceived);
    QSignalSpy inviteSent(&alice->network, &NetworkManager::lobbyInviteSent);
    alice->network.inviteFriendsToLobby({"Bruno", "Personne"});
    // Two names were given but one invitation is confirmed, as only Bruno exists and is online.
    QTRY_COMPARE(inviteSent.size(), 1);
    QTRY_COMPARE(invited.size(), 1);
    QCOMPARE(invited.first().at(0).toString(), QString("Alice"));
    // The invitation carries the code of Alice's lobby, the same one lobbyCreated gave her, so
    // Bruno can join with nothing else.
    QCOMPARE(invited.first().at(1).toString(), created.first().at(0).toString());
    // Accepting joins straight away: signing in was enough to play under
    // the account's name, no separate registration first.
    QSignalSpy joined(&bruno->network, &NetworkManager::lobbyJoined);
    bruno->network.joinPrivateLobby(invited.first().at(1).toString());
    QVERIFY(joined.wait(3000));

    // Removed from the list before the delete; cleanup() would otherwise delete the same seat a
    // second time.
    clients_.removeOne(bruno);
    delete bruno;  // closes its link
    // The server learns of the closed link a little later. The friends list is asked for only
    // after that, or Bruno could still show as online.
    QTRY_VERIFY(!server_->isOnline(accountId("Bruno")));
    friends = friendsOfAlice();
    QCOMPARE(friends.size(), 1);
    QCOMPARE(friends.first().toMap()["online"].toBool(), false);

    QSignalSpy removed(&alice->network, &NetworkManager::friendRemoved);
    alice->network.removeFriend("Bruno");
    QVERIFY(removed.wait(3000));
    QCOMPARE(friendsOfAlice().size(), 0);
}

void ServerAccountsTest::trainingGameCountsInTheStatistics()
{
    ClientSeat* me = signedIn({"Theo", "theo@exemple.fr", "motdepasse6"}, 11);
    // Set before the game starts, so that the seat answers from its first turn on.
    me->player.answering = true;
    me->network.registerPlayer("Theo", "avataaars7.svg");
    QVERIFY(!me->waitFor("registered").isEmpty());
    // The model the gameOver spy below needs exists only from this signal on, so the game cannot
    // be observed earlier.
    QSignalSpy ready(&me->network, &NetworkManager::gameModelReady);
    me->network.joinTraining();
    QVERIFY(ready.wait(5000));
    // Bots are neither guests nor accounts with statistics to show.
    for (int seat = 1; seat < 4; ++seat) QVERIFY(!me->network.canShowPlayerStats(seat));
    QSignalSpy over(me->network.gameModel(), &GameModel::gameOver);
    QVERIFY(over.wait(60000));
    const bool won = over.first().at(0).toInt() == 1;  // seat 0 is in team 1

    QJsonObject stats;
    // The figures may be stored a moment after the end of the game is announced, so the request is
    // repeated until the game is counted. The assignment inside the condition keeps the last
    // answer for the checks that follow.
    QTRY_VERIFY((stats = statsOf(me, "Theo"))["gamesPlayed"].toInt() == 1);
    QCOMPARE(stats["gamesWon"].toInt(), won ? 1 : 0);
    // The ratio is a fraction, not a percentage: one game gives 1.0 or 0.0.
    QCOMPARE(stats["winRatio"].toDouble(), won ? 1.0 : 0.0);
    QCOMPARE(stats["maxWinStreak"].toInt(), won ? 1 : 0);
    QCOMPARE(stats["beloteGamesPlayed"].toInt(), 0);
    // A bot's name gets no statistics at all: an empty answer.
    const QString bot = me->network.gameModel()->getPlayerName(1);
    // Compared as a JSON value on purpose: an absent field is undefined and differs from false, so
    // a time-out fails here, where toBool() would have read false.
    QCOMPARE(statsOf(me, bot)["available"], QJsonValue(false));
}

void ServerAccountsTest::tableOfFourAnonymityAchievementsBanners()
{
    // Lobby places 0-3 sit at seats 0, 2, 1, 3: the two accounts face each
    // other (seats 0 and 1, opposite teams), two guests complete the table.
    ClientSeat* ana = signedIn({"Ana", "ana@exemple.fr", "motdepasse7"}, 21);
    ClientSeat* gus = client(22);
    ClientSeat* bea = signedIn({"Bea", "bea@exemple.fr", "motdepasse8"}, 23);
    ClientSeat* hal = client(24);
    const QList<ClientSeat*> places = {ana, gus, bea, hal};
    const QStringList names = {"Ana", "Gus", "Bea", "Hal"};
    for (int i = 0; i < 4; ++i) {
        places[i]->network.registerPlayer(names[i], "avataaars3.svg");
        QTRY_COMPARE(places[i]->network.playerPseudo(), names[i]);
    }
    for (const QString& pseudo : {QString("Ana"), QString("Bea")}) {
        // One win short of the bronze tier: 99 wins are refused the banner below, and the win in
        // this game makes 100. Both accounts are seeded because either may win.
        seedStat(pseudo, GameMode::Coinche, Stat::GamesPlayed, 150);
        seedStat(pseudo, GameMode::Coinche, Stat::GamesWon, 99);
    }
    // Not earned yet: refused, and nothing shows.
    ana->network.updateBanner("games_won|bronze");
    QVERIFY(!ana->waitFor("error", 3000).isEmpty());
    QCOMPARE(profileOf(accountId("Ana"))->banner, QString());
    // Earned: chosen, and shown to the others at the table below.
    seedStat("Ana", GameMode::Coinche, Stat::CoincheSuccess, 5);
    ana->network.updateBanner("coinche_success|bronze");
    // Read from the profile on the accounts side, polled because this test waits for no reply to
    // the banner request.
    QTRY_COMPARE(profileOf(accountId("Ana"))->banner, QString("coinche_success|bronze"));
    // Bea plays anonymously.
    QSignalSpy anonymous(&bea->network, &NetworkManager::setAnonymousSuccess);
    bea->network.setAnonymous(true);
    QVERIFY(anonymous.wait(3000));

    fillReadyLobby(places);
    // The checks inside fillReadyLobby() cannot end this test; without this line it would go on
    // with an incomplete lobby.
    if (QTest::currentTestFailed()) return;
    // In the lobby list too, the others see "Anonyme"; Bea sees herself. The
    // host orders the seats by the names it was shown.
    const auto shownNames = [](ClientSeat* seat) {
        QStringList shown;
        for (const QVariant& p : seat->network.lobbyPlayers()) shown.append(p.toMap()["name"].toString());
        return shown;
    };
    QCOMPARE(shownNames(ana), (QStringList{"Ana", "Gus", "Anonyme", "Hal"}));
    QCOMPARE(shownNames(hal), (QStringList{"Ana", "Gus", "Anonyme", "Hal"}));
    QCOMPARE(shownNames(bea), (QStringList{"Ana", "Gus", "Bea", "Hal"}));
    // Ana names Bea as "Anonyme", since that is the name she was shown. The server has to find the
    // right player behind it without giving the real name away.
    ana->network.reorderLobbyPlayers({"Ana", "Anonyme", "Gus", "Hal"});
    QTRY_COMPARE(shownNames(bea), (QStringList{"Ana", "Bea", "Gus", "Hal"}));
    QTRY_COMPARE(shownNames(ana), (QStringList{"Ana", "Anonyme", "Gus", "Hal"}));
    // Puts the order back, because seats follow from it: Bea has to be at lobby place 2 to get
    // seat 1, as checked once the game has started.
    ana->network.reorderLobbyPlayers({"Ana", "Gus", "Anonyme", "Hal"});
    QTRY_COMPARE(shownNames(bea), (QStringList{"Ana", "Gus", "Bea", "Hal"}));
    for (ClientSeat* place : places) place->player.answering = true;
    ana->network.startLobbyGame();
    // Every client builds its model on its own "gameFound", so each one is awaited before
    // positions and names are read.
    for (ClientSeat* place : places) QTRY_VERIFY(place->network.gameModel());
    QSignalSpy over(ana->network.gameModel(), &GameModel::gameOver);
    QCOMPARE(ana->network.myPosition(), 0);
    QCOMPARE(bea->network.myPosition(), 1);

    // What the others are shown.
    auto opponentAt = [](ClientSeat* viewer, int seat) {
        // Goes through the opponents as one viewer sees them. With nobody at that seat the result
        // is an empty object, and the comparison of the name fails.
        for (const QJsonValue& o : viewer->network.opponents())
            if (o["position"].toInt() == seat) return o.toObject();
        return QJsonObject{};
    };
    QCOMPARE(opponentAt(ana, 1)["name"].toString(), QString("Anonyme"));
    // Hidden behind "Anonyme", Bea still counts as an account: being anonymous is not the same as
    // being a guest.
    QCOMPARE(opponentAt(ana, 1)["isGuest"].toBool(), false);
    QCOMPARE(opponentAt(ana, 2)["name"].toString(), QString("Gus"));
    QCOMPARE(opponentAt(ana, 2)["isGuest"].toBool(), true);
    QCOMPARE(opponentAt(bea, 0)["name"].toString(), QString("Ana"));
    QCOMPARE(opponentAt(bea, 0)["banner"].toString(), QString("coinche_success|bronze"));
    QCOMPARE(opponentAt(ana, 1)["banner"].toString(), QString());
    QVERIFY(bea->network.canShowPlayerStats(0));
    // Seat 2 is Gus, a guest, who has no statistics to offer; seat 0 is Ana's account.
    QVERIFY(!bea->network.canShowPlayerStats(2));
    QCOMPARE(bea->network.gameModel()->getPlayerName(1), QString("Bea"));
    // An anonymous player's statistics are nobody else's business: an
    // answer as for a name nobody has.
    const QJsonObject hidden = statsOf(ana, "Bea");
    QCOMPARE(hidden["available"], QJsonValue(false));
    QCOMPARE(hidden["gamesPlayed"].toInt(), 0);

    // The game goes on whenever the checks above run the event loop, so it may be over already.
    // The count is looked at first, since wait() would wait for a further signal that never comes.
    if (over.isEmpty() && !over.wait(90000)) {
        for (ClientSeat* place : places)
            qWarning() << place->network.playerPseudo() << place->errors << place->player.faults
                       << (place->received.isEmpty() ? QJsonObject() : place->received.last());
        QFAIL("no end of game");
    }
    // gameOver numbers the teams from 1. A 1 becomes 0, Ana's team with Gus; a 2 becomes 1, Bea's
    // team with Hal. Each team holds exactly one account, so `winner` and `loser` are clear either
    // way.
    const int winningTeam = over.first().at(0).toInt() - 1;  // 0: seats 0 and 2
    ClientSeat* winner = winningTeam == 0 ? ana : bea;
    ClientSeat* loser = winningTeam == 0 ? bea : ana;
    const QJsonObject unlocked = winner->waitFor("achievementUnlocked", 5000);
    QCOMPARE(unlocked["achievementId"].toString(), QString("games_won"));
    QCOMPARE(unlocked["tier"].toString(), QString("bronze"));
    // Nothing can be awaited when the point is that no message comes, so a fixed time is given for
    // a stray one to arrive.
    RawClient::settle(200);
    for (ClientSeat* seat : {loser, gus, hal})
        for (const QJsonObject& m : std::as_const(seat->received))
            QVERIFY(m["type"].toString() != "achievementUnlocked");

    // 99 seeded wins and this one make 100, while the loser stays at 99. Each asks about itself,
    // which works for Bea too although she is anonymous to others.
    QCOMPARE(statsOf(winner, winner->network.playerPseudo())["gamesWon"].toInt(), 100);
    QCOMPARE(statsOf(loser, loser->network.playerPseudo())["gamesWon"].toInt(), 99);
    QCOMPARE(statsOf(ana, "Ana")["gamesPlayed"].toInt(), 151);

    // Earned now: adopted, and shown at the next table.
    const QString winnerName = winner->network.playerPseudo();
    winner->network.updateBanner("games_won|bronze");
    QTRY_COMPARE(profileOf(accountId(winnerName))->banner, QString("games_won|bronze"));
    winner->network.updateBanner("games_won|silver");
    // A tier above the one earned is refused, and the refusal must leave the bronze banner in
    // place.
    QVERIFY(!winner->waitFor("error", 3000).isEmpty());
    QCOMPARE(profileOf(accountId(winnerName))->banner, QString("games_won|bronze"));
}

// "Quitter" is a defeat counted at once: the statistics show it while the
// others play on, not only once the game ends.
void ServerAccountsTest::forfeitIsCountedWhenItHappens()
{
    ClientSeat* fay = signedIn({"Fay", "fay@exemple.fr", "motdepasse7"}, 31);
    ClientSeat* gil = signedIn({"Gil", "gil@exemple.fr", "motdepasse8"}, 32);
    ClientSeat* ivo = client(33);
    ClientSeat* jon = client(34);
    const QList<ClientSeat*> places = {fay, gil, ivo, jon};
    const QStringList names = {"Fay", "Gil", "Ivo", "Jon"};
    for (int i = 0; i < 4; ++i) {
        places[i]->network.registerPlayer(names[i], "avataaars3.svg");
        QTRY_COMPARE(places[i]->network.playerPseudo(), names[i]);
    }
    fillReadyLobby(places);
    if (QTest::currentTestFailed()) return;
    fay->network.startLobbyGame();
    for (ClientSeat* place : places) QTRY_VERIFY(place->network.gameModel());
    QSignalSpy over(gil->network.gameModel(), &GameModel::gameOver);
    // The starting point: the game has begun but nothing is counted yet, so the 1 further down
    // comes from the forfeit.
    QCOMPARE(statsOf(gil, "Fay")["gamesPlayed"].toInt(), 0);

    fay->network.forfeitGame();
    QVERIFY(!gil->waitFor("playerForfeited", 3000).isEmpty());
    // Asked by Gil, who is still at the table, and repeated until the figure is in. It is stored
    // without waiting for the end of the game.
    QTRY_COMPARE(statsOf(gil, "Fay")["gamesPlayed"].toInt(), 1);
    const QJsonObject fays = statsOf(gil, "Fay");
    QCOMPARE(fays["gamesWon"].toInt(), 0);
    // The game goes on; the others are counted at its end only.
    QCOMPARE(over.size(), 0);
    QVERIFY(gil->network.gameModel());
    // Only the one who left is counted: Gil has no game to his name while his is still being
    // played.
    QCOMPARE(statsOf(fay, "Gil")["gamesPlayed"].toInt(), 0);
}

void ServerAccountsTest::deletionFreesTheNameAndKeepsOpponentsStatistics()
{
    const Account carl{"Carl", "carl@exemple.fr", "motdepasse9"};
    ClientSeat* dora = signedIn({"Dora", "dora@exemple.fr", "motdepasse0"});
    ClientSeat* seat = signedIn(carl, 2);
    // A recognisable figure, checked again once Carl's account is gone.
    seedStat("Dora", GameMode::Coinche, Stat::GamesPlayed, 7);
    seat->network.sendFriendRequest("Dora");
    QVERIFY(dora->waitFor("friendRequestReceived").size() > 0);
    dora->network.acceptFriendRequest("Carl");
    QVERIFY(!seat->waitFor("friendRequestAccepted").isEmpty());

    QSignalSpy failed(&seat->network, &NetworkManager::deleteAccountFailed);
    // The request names an account other than the one signed in on this link. It must be refused,
    // and Dora's account must still exist.
    seat->network.deleteAccount("Dora");
    QVERIFY(failed.wait(3000));
    QVERIFY(accountId("Dora") > 0);
    QSignalSpy deleted(&seat->network, &NetworkManager::deleteAccountSuccess);
    seat->network.deleteAccount("Carl");
    QVERIFY(deleted.wait(3000));

    QCOMPARE(accountId("Carl"), qint64(0));
    QCOMPARE(signIn(client(3), carl.email, carl.password), kWrongCredentials);
    QSignalSpy list(&dora->network, &NetworkManager::friendsListReceived);
    dora->network.getFriendsList();
    QVERIFY(list.wait(3000));
    // The friendship ends with the account: Dora had Carl in her list and now has nobody.
    QCOMPARE(list.first().at(0).toList().size(), 0);
    QCOMPARE(statsOf(dora, "Dora")["gamesPlayed"].toInt(), 7);
    // The name is free again, for a guest too.
    ClientSeat* guest = client(4);
    guest->network.registerPlayer("Carl", "avataaars2.svg");
    QTRY_COMPARE(guest->network.playerPseudo(), QString("Carl"));
}

void ServerAccountsTest::droppedLinkTakesItsAccountBack_data()
{
    // How long the server keeps an account for a dropped link, in milliseconds, and whether the
    // client is expected to get it back. With 0 the time is already over when it reconnects.
    QTest::addColumn<int>("resumeMs");
    QTest::addColumn<bool>("takenBack");
    QTest::newRow("within the delay") << 60000 << true;
    QTest::newRow("delay over") << 0 << false;
}

void ServerAccountsTest::droppedLinkTakesItsAccountBack()
{
    QFETCH(int, resumeMs);
    QFETCH(bool, takenBack);
    config_.accountResumeMs = resumeMs;
    // init() has already started a server with the default delay; the new value applies only to
    // one built after the change.
    restartServer();
    const Account eva{"Eva", "eva@exemple.fr", "motdepasse1"};
    ClientSeat* registration = client();
    QVERIFY(registerAccount(registration, eva));
    clients_.removeOne(registration);
    // Eva must be held by the proxied link alone. With this first client still connected, the
    // online check after the drop would say nothing about the other.
    delete registration;

    TcpProxy proxy(server_->port());
    // Connected through the proxy, so the link can be cut from outside without either end closing
    // it properly.
    ClientSeat* seat = client(2, proxy.port());
    QCOMPARE(signIn(seat, eva.email, eva.password), QString());
    seat->network.registerPlayer("Eva", "avataaars7.svg");
    QVERIFY(!seat->waitFor("registered").isEmpty());
    // A guest may not take an account's name.
    ClientSeat* impostor = client(3);
    impostor->network.registerPlayer("Eva", "avataaars2.svg");
    QTRY_VERIFY(!impostor->errors.isEmpty());
    QCOMPARE(impostor->network.playerPseudo(), QString());

    if (resumeMs == 0) RawClient::settle(20);
    // Old errors and messages are put aside so that what is read next can only come from after the
    // cut.
    seat->errors.clear();
    seat->cursor = int(seat->received.size());
    proxy.dropAll();
    // The client reconnects on its own and sends "register" again.
    const QJsonObject again = seat->waitFor(takenBack ? "registered" : "error", 5000);
    if (again.isEmpty())
        for (const QJsonObject& m : std::as_const(seat->received)) qWarning() << m;
    QVERIFY(!again.isEmpty());
    // The server's own view must agree with the client's: online when taken back, offline when
    // refused.
    QTRY_COMPARE(server_->isOnline(accountId("Eva")), takenBack);
    // Refused, with nothing stored to sign in again from, the client gives
    // the name up (its views go back to the sign-in).
    QTRY_COMPARE(seat->network.playerPseudo(), takenBack ? QString("Eva") : QString());
    QSignalSpy anonymous(&seat->network, &NetworkManager::setAnonymousSuccess);
    QSignalSpy refused(&seat->network, &NetworkManager::setAnonymousFailed);
    // Used as a probe: the request succeeds only on a link signed in to an account, so its answer
    // shows whether the reconnected client really is Eva again.
    seat->network.setAnonymous(true);
    QTRY_VERIFY(anonymous.size() + refused.size() == 1);
    QCOMPARE(anonymous.size(), takenBack ? 1 : 0);
}

void ServerAccountsTest::guessedCodeIsSpentAfterFiveTries()
{
    ClientSeat* seat = client();
    QSignalSpy sent(&seat->network, &NetworkManager::verificationCodeSent);
    seat->network.requestVerificationCode("Gael", "gael@exemple.fr", "motdepasse2");
    QVERIFY(sent.wait(3000));
    const QString code = outbox::lastCodeFor(backend_.outboxPath(), "gael@exemple.fr");
    // A refusal can come as either of two signals, so the test counts their sum and does not
    // depend on which one a given try produces.
    QSignalSpy wrong(&seat->network, &NetworkManager::verifyCodeFailed);
    QSignalSpy codeFailed(&seat->network, &NetworkManager::verificationCodeFailed);
    QSignalSpy registered(&seat->network, &NetworkManager::registerSuccess);
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Guesses run from 100000 to 100004. Should one of them be the real code, 999999 is sent
        // instead, so all five tries are wrong: with code 100002, the third try becomes 999999.
        const QString guess = QString::number(100000 + attempt);
        seat->network.verifyCodeAndRegister("gael@exemple.fr", guess == code ? "999999" : guess);
        // Each answer is awaited before the next guess, so the server has dealt with exactly five
        // when the right code is sent.
        QTRY_COMPARE(wrong.size() + codeFailed.size(), attempt + 1);
    }
    // The sixth try, with the right code, comes too late.
    seat->network.verifyCodeAndRegister("gael@exemple.fr", code);
    QTRY_COMPARE(wrong.size() + codeFailed.size(), 6);
    QCOMPARE(registered.size(), 0);
    QCOMPARE(accountId("Gael"), qint64(0));
    QVERIFY(!log_->contains(code));
}

void ServerAccountsTest::requestsNamingSomeoneElseAreRefused()
{
    const Account hugo{"Hugo", "hugo@exemple.fr", "motdepasse3"};
    QVERIFY(registerAccount(client(), hugo));
    ClientSeat* ines = signedIn({"Ines", "ines@exemple.fr", "motdepasse4"}, 2);

    QSignalSpy passwordRefused(&ines->network, &NetworkManager::changePasswordFailed);
    // Ines is signed in, but the address is Hugo's. What counts is the account of the link, not
    // the one the request names; the same holds for the three requests that follow.
    ines->network.changePassword(hugo.email, "volé12345");
    QVERIFY(passwordRefused.wait(3000));
    QSignalSpy deleteRefused(&ines->network, &NetworkManager::deleteAccountFailed);
    ines->network.deleteAccount("Hugo");
    QVERIFY(deleteRefused.wait(3000));
    QSignalSpy pseudoRefused(&ines->network, &NetworkManager::changePseudoFailed);
    ines->network.changePseudo("Hugo", "Pirate");
    QVERIFY(pseudoRefused.wait(3000));
    QSignalSpy emailRefused(&ines->network, &NetworkManager::emailChangeCodeFailed);
    ines->network.requestEmailChangeCode("Hugo", "pirate@exemple.fr");
    QVERIFY(emailRefused.wait(3000));

    // Not signed in at all: nothing either.
    ClientSeat* nobody = client(3);
    QSignalSpy anonRefused(&nobody->network, &NetworkManager::changePasswordFailed);
    nobody->network.changePassword(hugo.email, "volé12345");
    QVERIFY(anonRefused.wait(3000));

    // Hugo's original password still opens his account, which shows that neither attempt to change
    // it had an effect despite the refusals reported.
    QCOMPARE(signIn(client(4), hugo.email, hugo.password), QString());
    QVERIFY(accountId("Hugo") > 0);
    QCOMPARE(accountId("Pirate"), qint64(0));
    QCOMPARE(outbox::mailsTo(backend_.outboxPath(), "pirate@exemple.fr").size(), 0);
}

void ServerAccountsTest::sqlMetacharactersAreJustText()
{
    const QString quote = QStringLiteral("x'); DROP TABLE accounts; --");
    // The password itself is an SQL fragment, so registration and each later sign-in send it
    // through the accounts code as well.
    const Account jade{"Jade", "jade@exemple.fr", "' OR '1'='1"};
    ClientSeat* seat = signedIn(jade);
    QVERIFY(accountId("Jade") > 0);

    // Every text field a client fills, with quotes and comment marks.
    seat->network.requestVerificationCode("Ja'de--", "a'--@exemple.fr", quote);
    seat->network.loginAccount("' OR 1=1 --", quote);
    seat->network.forgotPassword("' OR email LIKE '%");
    seat->network.sendFriendRequest("' OR 1=1 --");
    seat->network.requestStats("' OR pseudo LIKE '%");
    seat->network.requestEmailChangeCode("Jade", "b'); DELETE FROM accounts; --@exemple.fr");
    seat->network.sendContactMessage(quote, "c'--@exemple.fr", quote, QStringLiteral("'; DELETE FROM contact_messages; --"));
    // The seven requests above go out back to back without waiting for replies. This pause lets
    // the server work through them before the accounts are checked.
    RawClient::settle(500);
    QTRY_VERIFY(seat->received.size() >= 5);

    // Still there, same password (as typed, quotes and all), same name.
    ClientSeat* other = client(2);
    QCOMPARE(signIn(other, jade.email, jade.password), QString());
    QCOMPARE(other->network.playerPseudo(), QString("Jade"));
    // Quotes are allowed in a pseudonym: stored and read back as typed.
    QSignalSpy renamed(&seat->network, &NetworkManager::changePseudoSuccess);
    seat->network.changePseudo("Jade", "Ja';--");
    QVERIFY(renamed.wait(3000));
    QCOMPARE(signIn(client(3), jade.email, jade.password), QString());
    // clients_.last() is the client created inside the call just above. Its pseudonym comes from
    // the server at sign-in, so it shows the name as it was stored.
    QCOMPARE(clients_.last()->network.playerPseudo(), QString("Ja';--"));
    // The pattern would match many names if it reached the database as SQL. Taken as text, it is a
    // name nobody has.
    QCOMPARE(statsOf(other, "' OR pseudo LIKE '%")["available"], QJsonValue(false));
    QCOMPARE(statsOf(other, "Ja';--")["gamesPlayed"].toInt(), 0);
    QVERIFY(!log_->contains(jade.password));
}

void ServerAccountsTest::oversizedPseudonymIsRefused()
{
    // 1 MB: the server closes the link rather than read it; 15 KB: refused.
    const QString huge(1024 * 1024, QChar('a'));
    RawClient big;
    QVERIFY(big.open(server_->port()));
    big.send({{"type", "requestVerificationCode"}, {"pseudo", huge}, {"email", "big@exemple.fr"},
              {"password", "motdepasse5"}, {"avatar", "avataaars1.svg"}, {"version", 10}});
    // No reply is expected, only the end of the link: the message is too big for the server to
    // accept.
    QTRY_VERIFY(!big.isOpen());

    RawClient large;
    QVERIFY(large.open(server_->port()));
    large.send({{"type", "requestVerificationCode"}, {"pseudo", QString(15000, QChar('b'))},
                {"email", "large@exemple.fr"}, {"password", "motdepasse5"}, {"avatar", "avataaars1.svg"},
                {"version", 10}});
    // This message is small enough to be read, so the refusal is about the pseudonym's length and
    // comes as an ordinary reply.
    QVERIFY(!large.waitFor("requestVerificationCodeFailed", 3000).isEmpty());
    // Neither request may have got as far as sending a code.
    QCOMPARE(outbox::count(backend_.outboxPath()), 0);

    // The server is still serving.
    QVERIFY(registerAccount(client(), {"Kim", "kim@exemple.fr", "motdepasse6"}));
}

// Each link has its own share of contact messages: the sixth on one link is
// refused while another link from the same address is still heard.
void ServerAccountsTest::contactFloodIsCutPerConnection()
{
    const auto contact = [](RawClient& link, int n) {
        link.send({{"type", "sendContactMessage"}, {"senderName", "Invité"}, {"senderEmail", ""},
                   {"subject", QStringLiteral("Essai %1").arg(n)}, {"message", "Bonjour"}});
        // Both possible replies begin with "contactMessage", so waiting on the prefix catches
        // either and the caller compares the full type. A time-out gives an empty text, which
        // matches neither.
        return link.waitFor([](const QJsonObject& m) {
            return m.value("type").toString().startsWith(QLatin1String("contactMessage"));
        }, 5000).value("type").toString();
    };
    // Contact messages are mailed to this address. It has to be set before the restart, which
    // hands the settings to the new server.
    config_.accounts->mail.makerAddress = QStringLiteral("operateur@exemple.fr");
    restartServer();
    RawClient first;
    QVERIFY(first.open(server_->port()));
    for (int n = 1; n <= 5; ++n) QCOMPARE(contact(first, n), QStringLiteral("contactMessageSuccess"));
    QCOMPARE(contact(first, 6), QStringLiteral("contactMessageFailed"));
    RawClient second;
    QVERIFY(second.open(server_->port()));
    QCOMPARE(contact(second, 7), QStringLiteral("contactMessageSuccess"));
    // The second link's accepted message has not given the first one a new share: it stays
    // refused.
    QCOMPARE(contact(first, 8), QStringLiteral("contactMessageFailed"));

    // Five from the first link and one from the second make 6; the refused messages 6 and 8 send
    // nothing. Polled, since a mail may be written after the reply.
    QTRY_COMPARE(outbox::mailsTo(backend_.outboxPath(), config_.accounts->mail.makerAddress).size(), 6);
}

// The server restarts under a connected real client signed in to its
// account and seated at a table: the client reopens its link by itself,
// its automatic "register" shows the token the database kept, and it is
// the account again (no sign-in asked), told that its game is gone.
void ServerAccountsTest::clientKeepsItsAccountAcrossAServerRestart()
{
    const Account eva{"Eva", "eva@exemple.fr", "motdepasse1"};
    ClientSeat* seat = client();
    QVERIFY(registerAccount(seat, eva));
    seat->network.joinTraining();
    QVERIFY(!seat->waitFor("gameFound").isEmpty());
    // Taken before the restart and compared after it: the client must come back as the same stored
    // account, not merely under the same name.
    const qint64 id = accountId("Eva");
    QVERIFY(server_->isOnline(id));

    // Read while the old server still exists. The client reconnects to the address it already
    // knows, so the new server has to listen on this very port.
    const quint16 port = server_->port();
    server_->shutDown();
    // The old server must be gone before the new one listens, as both use the same port.
    // restartServer() will not do here: it deletes the clients, and this one has to live through
    // the change.
    server_.reset();
    // A copy, so that `config_` keeps its port 0. The accounts settings are the same as before, so
    // the new server opens the same database and finds Eva there.
    ServerConfig again = config_;
    again.port = port;
    server_ = std::make_unique<GameServer>(again);
    QVERIFY(server_->listen());

    QVERIFY(!seat->waitFor("gameNoLongerExists", 15000).isEmpty());  // the old process said so
    seat->cursor = int(seat->received.size());
    // Looks only at messages after the farewell, so this "registered" is the new server's answer
    // to the client's automatic request.
    const QJsonObject back = seat->waitFor("registered", 15000);
    QCOMPARE(back["playerName"].toString(), QString("Eva"));
    QTRY_VERIFY_WITH_TIMEOUT(server_->isOnline(id), 5000);
    QCOMPARE(seat->network.playerPseudo(), QString("Eva"));
    // Signed in: its account's requests are its own.
    QSignalSpy friends(&seat->network, &NetworkManager::friendsListReceived);
    seat->network.getFriendsList();
    // The friends list belongs to an account, so an answer shows the link is signed in and not
    // just registered under Eva's name.
    QVERIFY(friends.wait(5000));
}

// Runs with an event loop but no window system, so the tests also work on a machine without a
// display. The moc include after it is needed because the class with Q_OBJECT is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(ServerAccountsTest)
#include "tst_server_accounts.moc"
