// Social family against a scripted server: friends, lobby invitations,
// statistics and the contact form.

#include "ClientTestSettings.h"
#include "Frames.h"
#include "ScriptedPeer.h"

#include <QMetaMethod>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
// Turns the request column of requestsCarryTheirFields() into the matching call on the manager,
// with fixed arguments that the expected rows repeat. The strings are keys and must match the rows
// exactly: "inviteFriendsToLobby empty" is no method name, just a second key for the same method
// with an empty list. A key without a branch reaches QFAIL, which records the failure but returns
// from this helper alone, so the calling test still runs its next lines.
void invokeRequest(NetworkManager &manager, const QString &request)
{
    if (request == QLatin1String("requestStats"))
        manager.requestStats(QStringLiteral("Max"));
    else if (request == QLatin1String("sendFriendRequest"))
        manager.sendFriendRequest(QStringLiteral("Max"));
    else if (request == QLatin1String("acceptFriendRequest"))
        manager.acceptFriendRequest(QStringLiteral("Max"));
    else if (request == QLatin1String("rejectFriendRequest"))
        manager.rejectFriendRequest(QStringLiteral("Max"));
    else if (request == QLatin1String("getFriendsList"))
        manager.getFriendsList();
    else if (request == QLatin1String("removeFriend"))
        manager.removeFriend(QStringLiteral("Max"));
    else if (request == QLatin1String("inviteFriendsToLobby"))
        manager.inviteFriendsToLobby({QStringLiteral("Max"), QStringLiteral("Lea")});
    else if (request == QLatin1String("inviteFriendsToLobby empty"))
        manager.inviteFriendsToLobby({});
    else if (request == QLatin1String("sendContactMessage"))
        manager.sendContactMessage(QStringLiteral("Zoe"), QStringLiteral("zoe@example.org"),
                                   QStringLiteral("Bug"), QStringLiteral("Bonjour"));
    else
        QFAIL(qPrintable(QStringLiteral("unknown request ") + request));
}
} // namespace

// Checks both directions of the social messages. Outgoing rows call a request method and compare
// the JSON the peer recorded; incoming tests play frames from the peer and read signal spies. Each
// test builds its own NetworkManager, then a ScriptedPeer on it, and needs start() to succeed
// before anything is sent or played. The manager is declared first, so it outlives the peer and
// the spies attached to it.
class TestSocial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void requestsCarryTheirFields_data();
    void requestsCarryTheirFields();
    void repliesBecomeSignals_data();
    void repliesBecomeSignals();
    void friendsListPassesEntriesThrough();
    void statisticsOnlyReachTheRawSignal();
};

// Qt Test runs this once, before the first init(), so the test settings are set up by the time
// init() clears anything.
void TestSocial::initTestCase()
{
    useClientTestSettings();
}

// Runs before each test function and again before each data row, so stored settings from one row
// cannot affect the next.
void TestSocial::init()
{
    QSettings().clear();
}

void TestSocial::requestsCarryTheirFields_data()
{
    // Column names and types must match the QFETCH calls in requestsCarryTheirFields(); a mismatch
    // shows up at run time, not when compiling.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QJsonObject>("expected");
    // The method name and the wire type differ here: requestStats() goes out as "getStats".
    QTest::newRow("requestStats") << "requestStats" << QJsonObject{{"type", "getStats"}, {"pseudo", "Max"}};
    QTest::newRow("sendFriendRequest") << "sendFriendRequest"
                                       << QJsonObject{{"type", "sendFriendRequest"}, {"targetPseudo", "Max"}};
    // Answers to a request name the other player as requesterPseudo, whereas sending one uses
    // targetPseudo and removing a friend uses plain pseudo.
    QTest::newRow("acceptFriendRequest") << "acceptFriendRequest" << QJsonObject{
        {"type", "acceptFriendRequest"}, {"requesterPseudo", "Max"}};
    QTest::newRow("rejectFriendRequest") << "rejectFriendRequest" << QJsonObject{
        {"type", "rejectFriendRequest"}, {"requesterPseudo", "Max"}};
    QTest::newRow("getFriendsList") << "getFriendsList" << QJsonObject{{"type", "getFriendsList"}};
    QTest::newRow("removeFriend") << "removeFriend" << QJsonObject{{"type", "removeFriend"}, {"pseudo", "Max"}};
    QTest::newRow("inviteFriendsToLobby") << "inviteFriendsToLobby" << QJsonObject{
        {"type", "inviteToLobby"}, {"invitedPseudos", QJsonArray{"Max", "Lea"}}};
    // An empty invitation is still sent, with an empty array rather than a missing field.
    QTest::newRow("inviteFriendsToLobby empty") << "inviteFriendsToLobby empty" << QJsonObject{
        {"type", "inviteToLobby"}, {"invitedPseudos", QJsonArray{}}};
    QTest::newRow("sendContactMessage") << "sendContactMessage" << QJsonObject{
        {"type", "sendContactMessage"}, {"senderName", "Zoe"}, {"senderEmail", "zoe@example.org"},
        {"subject", "Bug"}, {"message", "Bonjour"}};
}

void TestSocial::requestsCarryTheirFields()
{
    QFETCH(QString, request);
    QFETCH(QJsonObject, expected);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    invokeRequest(manager, request);
    QVERIFY(peer.flush());
    // Compares the whole list, so a second frame, an extra field or a missing one fails the row.
    // Key order does not matter in a QJsonObject.
    QCOMPARE(peer.sent(), QList<QJsonObject>{expected});
}

void TestSocial::repliesBecomeSignals_data()
{
    QTest::addColumn<QJsonObject>("reply");
    // The leading 2 is the code that the SIGNAL() macro puts before a signature; QSignalSpy's
    // string constructor requires it.
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");
    QTest::newRow("friendRequestSent") << frame("friendRequestSent")
                                       << QByteArray("2friendRequestSent()") << QVariantList{};
    QTest::newRow("friendRequestFailed") << frame("friendRequestFailed", {{"error", "Déjà amis"}})
                                         << QByteArray("2friendRequestFailed(QString)")
                                         << QVariantList{"Déjà amis"};
    QTest::newRow("friendRequestReceived")
        << frame("friendRequestReceived", {{"fromPseudo", "Max"}, {"fromAvatar", "avataaars8.svg"}})
        << QByteArray("2friendRequestReceived(QString,QString)")
        << QVariantList{"Max", "avataaars8.svg"};
    // Without fromAvatar the signal still carries two arguments, the second being an empty string.
    QTest::newRow("friendRequestReceived without avatar")
        << frame("friendRequestReceived", {{"fromPseudo", "Max"}})
        << QByteArray("2friendRequestReceived(QString,QString)") << QVariantList{"Max", ""};
    QTest::newRow("friendRequestAccepted") << frame("friendRequestAccepted", {{"pseudo", "Max"}})
                                           << QByteArray("2friendRequestAccepted(QString)")
                                           << QVariantList{"Max"};
    QTest::newRow("friendRequestRejected") << frame("friendRequestRejected")
                                           << QByteArray("2friendRequestRejected()") << QVariantList{};
    QTest::newRow("friendRemoved") << frame("friendRemoved", {{"pseudo", "Max"}})
                                   << QByteArray("2friendRemoved(QString)") << QVariantList{"Max"};
    // Both arguments are strings, so swapping them would still compile; the distinct values "Max"
    // and "K7QZ" reveal the order.
    QTest::newRow("lobbyInviteReceived puts the pseudo first")
        << frame("lobbyInviteReceived", {{"lobbyCode", "K7QZ"}, {"fromPseudo", "Max"}})
        << QByteArray("2lobbyInviteReceived(QString,QString)") << QVariantList{"Max", "K7QZ"};
    QTest::newRow("lobbyInviteSent") << frame("lobbyInviteSent") << QByteArray("2lobbyInviteSent()")
                                     << QVariantList{};
    QTest::newRow("contactMessageSuccess") << frame("contactMessageSuccess")
                                           << QByteArray("2contactMessageSuccess()") << QVariantList{};
    QTest::newRow("contactMessageFailed") << frame("contactMessageFailed", {{"error", "Trop long"}})
                                          << QByteArray("2contactMessageFailed(QString)")
                                          << QVariantList{"Trop long"};
}

void TestSocial::repliesBecomeSignals()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // The spy has to exist before the reply is played, since it records nothing emitted earlier.
    QSignalSpy spy(&manager, signal.constData());
    QVERIFY(peer.play(reply));
    // Exactly one emission is required, which also makes first() on the next line valid.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first(), arguments);
}

void TestSocial::friendsListPassesEntriesThrough()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QSignalSpy lists(&manager, &NetworkManager::friendsListReceived);
    // The rank and online values check that numbers and booleans keep their types on the way
    // through.
    const QJsonObject friendEntry{{"pseudo", "Max"}, {"avatar", ""}, {"online", true}, {"rank", 3}};
    const QJsonObject pending{{"pseudo", "Lea"}, {"avatar", "avataaars6.svg"}};
    // Three frames give three emissions, read below by index: both lists present, friends missing,
    // then friends given as a string with pendingRequests missing.
    QVERIFY(peer.play({frame("friendsList", {{"friends", QJsonArray{friendEntry}},
                                             {"pendingRequests", QJsonArray{pending}}}),
                       frame("friendsList", {{"pendingRequests", QJsonArray{pending}}}),
                       frame("friendsList", {{"friends", "nobody"}})}));
    QCOMPARE(lists.size(), 3);
    // Entries reach the views unchanged, as maps.
    QCOMPARE(lists.at(0).at(0).toList(), QVariantList{friendEntry.toVariantMap()});
    QCOMPARE(lists.at(0).at(1).toList(), QVariantList{pending.toVariantMap()});
    // A missing or mistyped list is empty; the other one is still passed.
    QCOMPARE(lists.at(1).at(0).toList(), QVariantList());
    QCOMPARE(lists.at(1).at(1).toList(), QVariantList{pending.toVariantMap()});
    QCOMPARE(lists.at(2).at(0).toList(), QVariantList());
    QCOMPARE(lists.at(2).at(1).toList(), QVariantList());
}

void TestSocial::statisticsOnlyReachTheRawSignal()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // Watch every signal of the object.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = manager.metaObject();
    // Starting at methodOffset() skips the methods inherited from base classes, such as QObject's
    // destroyed signal. The range also holds slots and invokable methods, hence the type check
    // inside.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(&manager, method));
    }
    QVERIFY(peer.play(frame("statsData", {{"gamesPlayed", 12}, {"gamesWon", 7}})));
    for (const auto &spy : spies) {
        // signal() returns the normalized signature without the leading 2, so the name compared
        // with it is normalized too.
        const bool raw = spy->signal() == QMetaObject::normalizedSignature("messageReceived(QString)");
        // The statistics frame must raise messageReceived once and no other watched signal; on
        // failure the message names the signal whose count was wrong.
        QVERIFY2(spy->size() == (raw ? 1 : 0), spy->signal().constData());
    }
}

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSocial)
#include "tst_social.moc"
