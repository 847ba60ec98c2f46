// Friends, lobby invitations and contact messages.
#include "ContactStore.h"
#include "Outbox.h"
#include "ServiceHarness.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Sends JSON requests to the account service as a given identity and checks the reply, the
// messages pushed to other players, the stored rows and the mails. Before each test, init() starts
// the harness and registers three accounts, with Alice and Bruno online and Chloe offline, and
// many expectations rest on that split. Pushes collect in h_.peers, so tests that count them clear
// the list or note its size after their own setup. The clock is h_.now, moved by hand, which lets
// the hourly limits run out without waiting. The helper here serves the checks where only the kind
// of reply matters.
QString typeOf(const QJsonObject& o)
{
    return o.value("type").toString();
}

} // namespace

class SocialTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void requestAcceptListRemove();
    void requestToAnOfflinePlayerWaitsInTheirList();
    void friendRequestRefusals_data();
    void friendRequestRefusals();
    void rejectingDropsTheRequestOnly();
    void acceptingWithoutARequestMakesNoFriend();
    void invitationsReachOnlineFriendsOnly();
    void invitationRefusals_data();
    void invitationRefusals();
    void contactMessagesAreStored();
    void contactMessagesAreMailedToTheOperator();
    void contactRefusals_data();
    void contactRefusals();
    void contactMessagesAreRateLimited();
    void floodsOfRequestsAndInvitations_data();
    void floodsOfRequestsAndInvitations();

private:
    // Makes two registered accounts friends through the real request and acceptance, where aName
    // must be the pseudonym of a.
    void befriend(const ConnectionIdentity& a, const QString& aName, const ConnectionIdentity& b);

    // Shared by all the slots of this object and started again by init(), along with the
    // identities below.
    ServiceHarness h_;
    ConnectionIdentity alice_;
    ConnectionIdentity bruno_;
    ConnectionIdentity chloe_;
};

// Qt Test runs this before every test function and every data row, and skips that test if it
// fails.
void SocialTest::init()
{
    QString reason;
    if (!h_.start(&reason)) QFAIL(qPrintable(reason));
    alice_ = h_.registerAccount("Alice", "alice@example.com");
    bruno_ = h_.registerAccount("Bruno", "bruno@example.com");
    chloe_ = h_.registerAccount("Chloe", "chloe@example.com");
    QVERIFY(alice_.isSignedIn() && bruno_.isSignedIn() && chloe_.isSignedIn());
    // Assigning the whole set discards whatever an earlier test added or removed. Chloe is left
    // out on purpose, as the offline player.
    h_.peers.online = {alice_.accountId, bruno_.accountId};
}

// A QCOMPARE that fails here returns from this helper only; the failure is recorded but the caller
// runs on. Both steps may push messages, so a test that counts pushes has to start counting after
// this call. The profile of b is dereferenced unchecked, so b must be a registered account.
void SocialTest::befriend(const ConnectionIdentity& a, const QString& aName, const ConnectionIdentity& b)
{
    QCOMPARE(typeOf(h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", h_.service->publicProfile(b.accountId)->pseudo}}, a)),
             QStringLiteral("friendRequestSent"));
    QCOMPARE(typeOf(h_.ask({{"type", "acceptFriendRequest"}, {"requesterPseudo", aName}}, b)),
             QStringLiteral("friendRequestAccepted"));
}

void SocialTest::requestAcceptListRemove()
{
    // The target is typed in lower case and still finds Bruno, as names are matched without regard
    // to case.
    QCOMPARE(h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "bruno"}}, alice_),
             (QJsonObject{{"type", "friendRequestSent"}}));
    // No type is given to deliveredTo here, so this also proves that Bruno got nothing besides the
    // request.
    QCOMPARE(h_.peers.deliveredTo(bruno_.accountId),
             (QList<QJsonObject>{{{"type", "friendRequestReceived"}, {"fromPseudo", "Alice"}, {"fromAvatar", "avataaars3.svg"}}}));

    const QJsonObject pending = h_.ask({{"type", "getFriendsList"}}, bruno_);
    QCOMPARE(pending, (QJsonObject{{"type", "friendsList"},
                                   {"friends", QJsonArray{}},
                                   {"pendingRequests", QJsonArray{QJsonObject{{"pseudo", "Alice"}, {"avatar", "avataaars3.svg"}}}}}));

    QCOMPARE(h_.ask({{"type", "acceptFriendRequest"}, {"requesterPseudo", "Alice"}}, bruno_),
             (QJsonObject{{"type", "friendRequestAccepted"}, {"pseudo", "Alice"}}));
    // Both sides receive the same message type, but each is told the other's name: Bruno's reply
    // says Alice, and Alice's push says Bruno.
    QCOMPARE(h_.peers.deliveredTo(alice_.accountId, "friendRequestAccepted"),
             (QList<QJsonObject>{{{"type", "friendRequestAccepted"}, {"pseudo", "Bruno"}}}));

    // Taking Bruno offline makes the two lists differ: Alice sees him with online false while he
    // sees her with true. The flag therefore follows the current presence, not the one at the time
    // of the request.
    h_.peers.online.remove(bruno_.accountId);
    QCOMPARE(h_.ask({{"type", "getFriendsList"}}, alice_).value("friends").toArray(),
             (QJsonArray{QJsonObject{{"pseudo", "Bruno"}, {"avatar", "avataaars3.svg"}, {"online", false}}}));
    QCOMPARE(h_.ask({{"type", "getFriendsList"}}, bruno_).value("friends").toArray(),
             (QJsonArray{QJsonObject{{"pseudo", "Alice"}, {"avatar", "avataaars3.svg"}, {"online", true}}}));
    QVERIFY(h_.ask({{"type", "getFriendsList"}}, bruno_).value("pendingRequests").toArray().isEmpty());

    // The reply gives the name as registered, Bruno, and not as typed in the request.
    QCOMPARE(h_.ask({{"type", "removeFriend"}, {"pseudo", "BRUNO"}}, alice_),
             (QJsonObject{{"type", "friendRemoved"}, {"pseudo", "Bruno"}}));
    // The other side is told too, so that an open friends list refreshes.
    QCOMPARE(h_.peers.deliveredTo(bruno_.accountId, "friendRemoved"),
             (QList<QJsonObject>{{{"type", "friendRemoved"}, {"pseudo", "Alice"}}}));
    // One removal ends the friendship for both players, and a second one is an error because
    // nothing is left to remove.
    QVERIFY(h_.ask({{"type", "getFriendsList"}}, alice_).value("friends").toArray().isEmpty());
    QVERIFY(h_.ask({{"type", "getFriendsList"}}, bruno_).value("friends").toArray().isEmpty());
    QCOMPARE(typeOf(h_.ask({{"type", "removeFriend"}, {"pseudo", "Bruno"}}, alice_)), QStringLiteral("error"));
}

void SocialTest::requestToAnOfflinePlayerWaitsInTheirList()
{
    QCOMPARE(typeOf(h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Chloe"}}, alice_)),
             QStringLiteral("friendRequestSent"));
    // Chloe is offline, so nothing is pushed; the request has to be found in her list instead.
    QVERIFY(h_.peers.deliveredTo(chloe_.accountId).isEmpty());
    QCOMPARE(h_.ask({{"type", "getFriendsList"}}, chloe_).value("pendingRequests").toArray().size(), 1);
}

// The rows lean on the setup in friendRequestRefusals(): Bruno is already a friend, Chloe already
// has a request from Alice, and Denis has sent one to her. The target is a QJsonValue so that a
// row can also send something other than a string.
void SocialTest::friendRequestRefusals_data()
{
    QTest::addColumn<bool>("asGuest");
    QTest::addColumn<QJsonValue>("target");
    QTest::addColumn<QString>("error");
    // Written in lower case, so the check for oneself must ignore case too.
    QTest::newRow("oneself") << false << QJsonValue("alice") << "Vous ne pouvez pas vous ajouter vous-même";
    QTest::newRow("unknown") << false << QJsonValue("Personne") << "Joueur introuvable";
    // A bot gets the same answer as a name nobody has.
    QTest::newRow("bot") << false << QJsonValue("Bot2") << "Joueur introuvable";
    QTest::newRow("1 MB name") << false << QJsonValue(QString(1024 * 1024, 'b')) << "Joueur introuvable";
    QTest::newRow("already friends") << false << QJsonValue("Bruno") << "Ce joueur est déjà votre ami";
    QTest::newRow("twice") << false << QJsonValue("Chloe") << "Demande déjà envoyée";
    QTest::newRow("the other way round") << false << QJsonValue("Denis") << "Ce joueur vous a déjà envoyé une demande";
    // Bruno exists and would be a valid target for some account, so the missing sign-in has to be
    // what is reported.
    QTest::newRow("guest") << true << QJsonValue("Bruno") << "Connectez-vous à un compte pour gérer vos amis";
    QTest::newRow("number") << false << QJsonValue(3) << "Requête invalide";
}

void SocialTest::friendRequestRefusals()
{
    QFETCH(bool, asGuest);
    QFETCH(QJsonValue, target);
    QFETCH(QString, error);
    const ConnectionIdentity denis = h_.registerAccount("Denis", "denis@example.com");
    befriend(alice_, "Alice", bruno_);
    h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Chloe"}}, alice_);
    h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Alice"}}, denis);
    // Taken after the setup, whose own requests push messages as well. Only the request under test
    // can change the count from here.
    const int pushes = int(h_.peers.delivered.size());

    // A default ConnectionIdentity has no account and plays the guest.
    const QJsonObject reply =
        h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", target}}, asGuest ? ConnectionIdentity{} : alice_);
    QCOMPARE(reply, (QJsonObject{{"type", "friendRequestFailed"}, {"error", error}}));
    QCOMPARE(int(h_.peers.delivered.size()), pushes);
    // Chloe still has exactly the one request from the setup; in the row that asks twice, the
    // repeat must not add another.
    QCOMPARE(h_.ask({{"type", "getFriendsList"}}, chloe_).value("pendingRequests").toArray().size(), 1);
}

void SocialTest::rejectingDropsTheRequestOnly()
{
    h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Bruno"}}, alice_);
    QCOMPARE(h_.ask({{"type", "rejectFriendRequest"}, {"requesterPseudo", "Alice"}}, bruno_),
             (QJsonObject{{"type", "friendRequestRejected"}}));
    const QJsonObject list = h_.ask({{"type", "getFriendsList"}}, bruno_);
    QVERIFY(list.value("pendingRequests").toArray().isEmpty());
    QVERIFY(list.value("friends").toArray().isEmpty());
    // The first rejection used up the request, so rejecting again finds none and is an error.
    QCOMPARE(typeOf(h_.ask({{"type", "rejectFriendRequest"}, {"requesterPseudo", "Alice"}}, bruno_)), QStringLiteral("error"));
    // Alice may ask again.
    QCOMPARE(typeOf(h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Bruno"}}, alice_)),
             QStringLiteral("friendRequestSent"));
}

void SocialTest::acceptingWithoutARequestMakesNoFriend()
{
    // Bruno never asked: Alice cannot make him her friend by "accepting".
    QCOMPARE(typeOf(h_.ask({{"type", "acceptFriendRequest"}, {"requesterPseudo", "Bruno"}}, alice_)), QStringLiteral("error"));
    // Nor can Chloe accept the request Alice sent to Bruno.
    h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Bruno"}}, alice_);
    // A request can be accepted only by the player it was sent to; knowing the sender's name is
    // not enough.
    QCOMPARE(typeOf(h_.ask({{"type", "acceptFriendRequest"}, {"requesterPseudo", "Alice"}}, chloe_)), QStringLiteral("error"));
    QVERIFY(h_.ask({{"type", "getFriendsList"}}, alice_).value("friends").toArray().isEmpty());
    QVERIFY(h_.ask({{"type", "getFriendsList"}}, chloe_).value("friends").toArray().isEmpty());
    // The failed attempts leave the real request in place for Bruno to answer.
    QCOMPARE(h_.ask({{"type", "getFriendsList"}}, bruno_).value("pendingRequests").toArray().size(), 1);
}

void SocialTest::invitationsReachOnlineFriendsOnly()
{
    const ConnectionIdentity denis = h_.registerAccount("Denis", "denis@example.com");
    befriend(alice_, "Alice", bruno_);
    befriend(alice_, "Alice", chloe_);  // Chloe is offline
    h_.peers.online.insert(denis.accountId);  // online, but no friend
    // Drops the pushes made by the two befriend() calls, so that the count below covers the
    // invitations alone.
    h_.peers.delivered.clear();

    // The lobby code belongs to the connection's identity and is not part of the request. A copy
    // is changed so that alice_ stays outside any lobby.
    ConnectionIdentity host = alice_;
    host.lobbyCode = QStringLiteral("AB12");
    // Of the five names only Bruno qualifies: Chloe is offline, Denis is no friend and Nobody does
    // not exist. The others are passed over without failing the request, and naming Bruno twice
    // still gives one push.
    QCOMPARE(h_.ask({{"type", "inviteToLobby"}, {"invitedPseudos", QJsonArray{"Bruno", "Chloe", "Denis", "Bruno", "Nobody"}}}, host),
             (QJsonObject{{"type", "lobbyInviteSent"}}));
    QCOMPARE(h_.peers.delivered.size(), 1);
    QCOMPARE(h_.peers.delivered.first().accountId, bruno_.accountId);
    QCOMPARE(h_.peers.delivered.first().message,
             (QJsonObject{{"type", "lobbyInviteReceived"}, {"lobbyCode", "AB12"}, {"fromPseudo", "Alice"}}));
}

void SocialTest::invitationRefusals_data()
{
    QTest::addColumn<QString>("lobbyCode");
    QTest::addColumn<QJsonValue>("pseudos");
    QTest::newRow("not in a lobby") << "" << QJsonValue(QJsonArray{"Bruno"});
    // Chloe is neither online nor befriended in this test, so no one is left to invite, which is
    // an error instead of an empty success.
    QTest::newRow("no one eligible") << "AB12" << QJsonValue(QJsonArray{"Chloe"});
    QTest::newRow("empty list") << "AB12" << QJsonValue(QJsonArray{});
    QTest::newRow("not a list") << "AB12" << QJsonValue("Bruno");
    QTest::newRow("numbers") << "AB12" << QJsonValue(QJsonArray{1, 2});
    // Seventeen times the one eligible friend. Removing duplicates before checking the size would
    // leave a single valid invitation, so the size of the list as sent must count.
    QTest::newRow("too many") << "AB12" << QJsonValue(QJsonArray::fromStringList(QStringList(17, "Bruno")));
}

void SocialTest::invitationRefusals()
{
    QFETCH(QString, lobbyCode);
    QFETCH(QJsonValue, pseudos);
    // Bruno is made an eligible friend so that the rows naming him fail only for their own reason,
    // such as the empty lobby code.
    befriend(alice_, "Alice", bruno_);
    h_.peers.delivered.clear();
    ConnectionIdentity host = alice_;
    host.lobbyCode = lobbyCode;
    QCOMPARE(typeOf(h_.ask({{"type", "inviteToLobby"}, {"invitedPseudos", pseudos}}, host)), QStringLiteral("error"));
    QVERIFY(h_.peers.delivered.isEmpty());
}

void SocialTest::contactMessagesAreStored()
{
    QCOMPARE(h_.ask({{"type", "sendContactMessage"}, {"senderName", "Alice"}, {"senderEmail", "alice@example.com"},
                     {"subject", "Bug"}, {"message", QString::fromUtf8("La carte s'affiche à l'envers")}},
                    alice_),
             (QJsonObject{{"type", "contactMessageSuccess"}}));
    // No identity is passed, so this comes from a guest. An empty address and an empty subject are
    // both accepted.
    QCOMPARE(h_.ask({{"type", "sendContactMessage"}, {"senderName", "Invité"}, {"senderEmail", ""}, {"subject", ""},
                     {"message", "Bravo"}}),
             (QJsonObject{{"type", "contactMessageSuccess"}}));
    QSqlQuery q = h_.service->database().query();
    QVERIFY(h_.service->database().run(q, "SELECT account_id, message FROM contact_messages ORDER BY id"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), alice_.accountId);
    QCOMPARE(q.value(1).toString(), QString::fromUtf8("La carte s'affiche à l'envers"));
    QVERIFY(q.next());
    // A guest's message is stored with a null account, not with a zero or another placeholder.
    QVERIFY(q.value(0).isNull());
    // No operator address set (as on an SMTP server without one): stored only.
    QVERIFY(h_.config.mail.makerAddress.isEmpty());
    QCOMPARE(outbox::count(h_.outbox()), 3);  // the three registration codes
}

// Every stored message is mailed to the operator's address by the
// configured backend. A signed-in sender is named by its account whatever
// the request says; the texts stay plain text in the body.
void SocialTest::contactMessagesAreMailedToTheOperator()
{
    // The address is set before the restart, so the service starts with it in its configuration.
    h_.config.mail.makerAddress = QStringLiteral("operateur@example.org");
    QString reason;
    QVERIFY2(h_.restart(&reason), qPrintable(reason));
    // Holds what a mail or template step could damage: HTML markup, a line with a single dot,
    // which ends the message in SMTP, and a %1 placeholder.
    const QString markup = QString::fromUtf8("<b>gras</b> & <a href=\"http://x.test\">lien</a>\n.\n%1 fin");
    // Alice's connection claims the name and address of Bruno; the checks below expect both to be
    // replaced by her own.
    QCOMPARE(typeOf(h_.ask({{"type", "sendContactMessage"}, {"senderName", "Bruno"},
                            {"senderEmail", "bruno@example.com"}, {"subject", "Sujet <i>1</i>"}, {"message", markup}},
                           alice_)),
             QStringLiteral("contactMessageSuccess"));
    h_.now += 1000;  // the outbox files sort by time
    QCOMPARE(typeOf(h_.ask({{"type", "sendContactMessage"}, {"senderName", QString::fromUtf8("Invité7")},
                            {"senderEmail", "guest@example.net"}, {"subject", "Question"}, {"message", "Bonjour"}})),
             QStringLiteral("contactMessageSuccess"));

    const QList<ReadMail> mails = outbox::mailsTo(h_.outbox(), h_.config.mail.makerAddress);
    QCOMPARE(mails.size(), 2);
    const ReadMail& fromAlice = mails.at(0);
    QCOMPARE(fromAlice.subject, QString::fromUtf8("Coinche Pelmarin : message de contact"));
    // A reply from the operator goes to the address of the account, not to the one given in the
    // request.
    QCOMPARE(fromAlice.replyTo, QStringLiteral("alice@example.com"));
    QVERIFY(fromAlice.raw.contains("Content-Type: text/plain; charset=UTF-8"));
    QVERIFY2(fromAlice.body.contains("Pseudo : Alice (compte)\nEmail : alice@example.com\nSujet : Sujet <i>1</i>"),
             qPrintable(fromAlice.body));
    QVERIFY(!fromAlice.body.contains("Bruno"));
    QVERIFY2(fromAlice.body.contains(markup), qPrintable(fromAlice.body));
    const ReadMail& fromGuest = mails.at(1);
    QCOMPARE(fromGuest.replyTo, QStringLiteral("guest@example.net"));
    // The guest's name is kept as given but marked as unverified, so the operator can tell it from
    // an account's.
    QVERIFY2(fromGuest.body.contains(QString::fromUtf8("Pseudo : Invité7 (invité, non vérifié)")), qPrintable(fromGuest.body));

    QSqlQuery q = h_.service->database().query();
    // The stored row must agree with the mail: the account's name and address replace the claimed
    // ones, and the message is kept unescaped.
    QVERIFY(h_.service->database().run(q, "SELECT sender_name, sender_email, message FROM contact_messages ORDER BY id"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Alice"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("alice@example.com"));
    QCOMPARE(q.value(2).toString(), markup);
}

// The rows leave out the type, which the test adds. Each holds one fault, and the other fields are
// acceptable.
void SocialTest::contactRefusals_data()
{
    QTest::addColumn<QJsonObject>("request");
    // Two spaces count as an empty message.
    QTest::newRow("empty message") << QJsonObject{{"senderName", "A"}, {"senderEmail", ""}, {"subject", "s"}, {"message", "  "}};
    QTest::newRow("too long") << QJsonObject{{"senderName", "A"}, {"senderEmail", ""}, {"subject", "s"},
                                             {"message", QString(5001, 'm')}};
    QTest::newRow("bad address") << QJsonObject{{"senderName", "A"}, {"senderEmail", "a@b"}, {"subject", "s"}, {"message", "m"}};
    QTest::newRow("injected header") << QJsonObject{{"senderName", "A"}, {"senderEmail", "a@b.cd\r\nBcc: x@y.zz"},
                                                    {"subject", "s"}, {"message", "m"}};
    // A missing field and, in the next row, a field of the wrong type are refused like bad
    // content.
    QTest::newRow("message missing") << QJsonObject{{"senderName", "A"}, {"senderEmail", ""}, {"subject", "s"}};
    QTest::newRow("subject a number") << QJsonObject{{"senderName", "A"}, {"senderEmail", ""}, {"subject", 7}, {"message", "m"}};
}

void SocialTest::contactRefusals()
{
    QFETCH(QJsonObject, request);
    request.insert("type", "sendContactMessage");
    QCOMPARE(typeOf(h_.ask(request, alice_)), QStringLiteral("contactMessageFailed"));
    ContactStore store(h_.service->database());
    // A refused message must leave no row behind, whichever check stopped it.
    QCOMPARE(store.count(), 0);
}

// Five an hour per connection and per account, twenty per network address;
// a refused message counts against nothing.
void SocialTest::contactMessagesAreRateLimited()
{
    const QJsonObject message{{"type", "sendContactMessage"}, {"senderName", "A"}, {"senderEmail", ""},
                              {"subject", "s"}, {"message", "m"}};
    // Builds a sender from a connection number and an address, as a guest unless an identity is
    // given. The three limits can thus be varied one at a time.
    const auto link = [](quint64 id, const QString& address, const ConnectionIdentity& as = {}) {
        ConnectionIdentity identity = as;
        identity.connectionId = id;
        identity.peerAddress = address;
        return identity;
    };
    // Returns how many of the messages were accepted, so sending 6 with a share of 5 gives 5.
    const auto sendMany = [&](const ConnectionIdentity& from, int times) {
        int accepted = 0;
        for (int i = 0; i < times; ++i)
            accepted += typeOf(h_.ask(message, from)) == QLatin1String("contactMessageSuccess");
        return accepted;
    };
    const QString home = QStringLiteral("192.0.2.7");

    // Per connection: the sixth on one link is refused with the reason.
    QCOMPARE(sendMany(link(1, home), 5), 5);
    QCOMPARE(h_.ask(message, link(1, home)).value("error").toString(),
             QString::fromUtf8("Trop de messages envoyés. Réessayez plus tard."));
    // Other links from the same address have shares of their own, until the
    // address has sent twenty.
    QCOMPARE(sendMany(link(2, home), 6), 5);
    QCOMPARE(sendMany(link(3, home), 5), 5);
    QCOMPARE(sendMany(link(4, home), 5), 5);
    // Links 1 to 4 had five messages each accepted, which makes twenty. Link 5 has sent nothing
    // itself, so only the limit of the address can refuse it.
    QCOMPARE(sendMany(link(5, home), 1), 0);
    // Signing in does not get round the limit of the address. This refusal must not count against
    // Alice either, who sends again from elsewhere below.
    QCOMPARE(sendMany(link(6, home, alice_), 1), 0);

    // Per account: the same account on link after link, address after address.
    for (quint64 i = 0; i < 5; ++i)
        QCOMPARE(sendMany(link(10 + i, QStringLiteral("198.51.100.%1").arg(i), bruno_), 1), 1);
    // Bruno has used his five on five links and five addresses. A fresh link and a fresh address
    // leave his account as the only reason for the refusal.
    const ConnectionIdentity brunoAgain = link(20, QStringLiteral("198.51.100.99"), bruno_);
    QCOMPARE(sendMany(brunoAgain, 1), 0);
    // That refusal spent nothing of the link's share: the same link, signed
    // out, still sends five.
    QCOMPARE(sendMany(link(20, QStringLiteral("198.51.100.99")), 6), 5);
    QCOMPARE(sendMany(link(21, QStringLiteral("203.0.113.1"), alice_), 1), 1);  // someone else

    // One millisecond past an hour after the last message, so every share is free again.
    h_.now += 60 * 60 * 1000 + 1;
    QCOMPARE(sendMany(link(1, home), 1), 1);
    QCOMPARE(sendMany(brunoAgain, 1), 1);
    // Twenty from the home address, five from Bruno, five from the signed-out link, one from Alice
    // and two after the hour: 33 rows, with none for the refusals.
    QCOMPARE(ContactStore(h_.service->database()).count(), 20 + 5 + 5 + 1 + 2);
}

// Sent `count` times in a row (a friend request refused by its target
// after each; an invitation of the same friend), then what the sender was
// answered last and how many toasts the target got. Shares: 3 requests an
// hour to one player, 3 invitations to one friend in ten minutes.
void SocialTest::floodsOfRequestsAndInvitations_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastAnswer");
    QTest::addColumn<int>("toasts");
    QTest::newRow("requests within the share") << "request" << 3 << "friendRequestSent" << 3;
    // The first three requests are delivered and the other 297 are refused, so rejecting a request
    // does not give the sender its share back.
    QTest::newRow("requests re-sent after each refusal") << "request" << 300 << "friendRequestFailed" << 3;
    QTest::newRow("invitations within the share") << "invite" << 3 << "lobbyInviteSent" << 3;
    QTest::newRow("200 invitations of one friend") << "invite" << 200 << "error" << 3;
}

void SocialTest::floodsOfRequestsAndInvitations()
{
    QFETCH(QString, what);
    QFETCH(int, count);
    QFETCH(QString, lastAnswer);
    QFETCH(int, toasts);
    // An invitation needs a friend, while a friend request needs someone who is not one yet. Only
    // the invitation rows therefore befriend Bruno, which also leaves the request share unspent in
    // the others.
    if (what == "invite") befriend(alice_, "Alice", bruno_);
    h_.peers.delivered.clear();
    ConnectionIdentity host = alice_;
    host.lobbyCode = QStringLiteral("AB12");
    QJsonObject answer;
    for (int i = 0; i < count; ++i) {
        if (what == "request") {
            answer = h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Bruno"}}, alice_);
            // Without this rejection the second request would fail as already sent, and the hourly
            // share would never be put to the test. Once requests are refused there is nothing to
            // reject, and the reply is ignored.
            h_.ask({{"type", "rejectFriendRequest"}, {"requesterPseudo", "Alice"}}, bruno_);
        } else {
            answer = h_.ask({{"type", "inviteToLobby"}, {"invitedPseudos", QJsonArray{"Bruno"}}}, host);
        }
    }
    // Only the last answer is compared; the number of toasts shows how many earlier attempts got
    // through.
    QCOMPARE(typeOf(answer), lastAnswer);
    const QString toastType = what == "request" ? "friendRequestReceived" : "lobbyInviteReceived";
    QCOMPARE(int(h_.peers.deliveredTo(bruno_.accountId, toastType).size()), toasts);
    // Time heals: an hour later the sender has its share again.
    h_.now += 3600 * 1000 + 1;
    // The hour that has passed outlasts both windows, the hour for requests and the ten minutes
    // for invitations. No request is still pending either, since the loop rejected each one.
    answer = what == "request" ? h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Bruno"}}, alice_)
                               : h_.ask({{"type", "inviteToLobby"}, {"invitedPseudos", QJsonArray{"Bruno"}}}, host);
    QCOMPARE(typeOf(answer), what == "request" ? QString("friendRequestSent") : QString("lobbyInviteSent"));
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(SocialTest)
#include "tst_accounts_social.moc"
