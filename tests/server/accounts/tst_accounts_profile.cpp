// A signed-in player's changes to their own account, and requests that try
// to reach someone else's.
#include "AccountStore.h"
#include "Database.h"
#include "Outbox.h"
#include "ServiceHarness.h"

#include <QtTest>

namespace {

// QJsonValue::toString() gives an empty string for a field that is absent or not a string, so a
// reply without a usable type fails the comparison it is used in instead of stopping the test.
QString typeOf(const QJsonObject& o)
{
    return o.value("type").toString();
}

} // namespace

// Qt Test calls init() before each test function and again before each data row, so the tests may
// delete or rename Alice without putting her back. A slot ending in _data fills the table for the
// slot of the same name. Most tests send a JSON request together with an identity, compare the
// reply, then look at the accounts by another route such as a sign-in, a public profile or SQL.
class ProfileTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void pseudonymChanges_data();
    void pseudonymChanges();
    void emailChangeThroughACodeToTheNewAddress();
    void emailChangeToATakenAddressMailsNothing();
    void emailChangeCodeGuessedSixTimes();
    void directEmailChangeIsRefused();
    void anonymityHidesNameAndStatistics();
    void deletionRemovesPersonalDataOnly();
    void requestsNamingAnotherAccountAreRefused_data();
    void requestsNamingAnotherAccountAreRefused();
    void guestsHaveNoAccountToChange_data();
    void guestsHaveNoAccountToChange();
    void avatarMustBeOneOfTheCatalogue();
    void sqlMetacharactersInEveryTextField_data();
    void sqlMetacharactersInEveryTextField();

private:
    // One harness serves the whole test object. What separates the tests is the h_.start() in
    // init(), and the exact counts below (two accounts, one contact message) rely on it beginning
    // without the accounts of the previous row.
    ServiceHarness h_;
    // Passed with a request to say who is connected, whatever pseudonym the JSON names. It is set
    // in init() alone, so after a renaming or a deletion it still holds the original account id,
    // which later checks use for their lookups.
    ConnectionIdentity alice_;
    ConnectionIdentity bruno_;
};

void ProfileTest::init()
{
    // QFAIL returns from init(), so no registration is tried on a harness that did not start, and
    // Qt Test then skips the test function while reporting the reason.
    QString reason;
    if (!h_.start(&reason)) QFAIL(qPrintable(reason));
    alice_ = h_.registerAccount("Alice", "alice@example.com");
    bruno_ = h_.registerAccount("Bruno", "bruno@example.com");
    QVERIFY(alice_.isSignedIn() && bruno_.isSignedIn());
}

void ProfileTest::pseudonymChanges_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("error");  // "" = success
    // The request is sent as Alice in each row. In "case of own name" the current name matches in
    // another case, and ALICE is accepted although it differs from the stored name by case alone:
    // a player's own name does not count as taken. "bruno" on the other hand collides with Bruno,
    // since the comparison ignores case.
    QTest::newRow("new name") << "Alice" << "Alicia" << "";
    QTest::newRow("case of own name") << "alice" << "ALICE" << "";
    QTest::newRow("same") << "Alice" << "Alice" << "Le nouveau pseudo est identique à l'actuel";
    QTest::newRow("taken") << "Alice" << "bruno" << "Ce pseudo est déjà utilisé";
    QTest::newRow("space") << "Alice" << "Ali ce" << "Le pseudo ne doit pas contenir d'espace";
    // The limit is 12 characters; a pseudonym of 1,048,576 must get the ordinary length error
    // rather than a dropped request or another failure.
    QTest::newRow("1 MB") << "Alice" << QString(1024 * 1024, 'z') << "Le pseudo ne doit pas dépasser 12 caractères";
    QTest::newRow("names Bruno") << "Bruno" << "Pirate" << "Cette action ne concerne que votre propre compte";
}

void ProfileTest::pseudonymChanges()
{
    QFETCH(QString, current);
    QFETCH(QString, wanted);
    QFETCH(QString, error);
    const AccountReply reply = h_.send({{"type", "changePseudo"}, {"currentPseudo", current}, {"newPseudo", wanted}}, alice_);
    // A refusal must leave the old name in place. In the row "names Bruno" this also shows that
    // "Pirate" did not land on the sender's account instead.
    const QString expectedName = error.isEmpty() ? wanted : QStringLiteral("Alice");
    if (error.isEmpty()) {
        // The whole list is compared, so an additional message or field fails the test as well as
        // a wrong one. The outer parentheses keep the commas inside the braces from being read as
        // separate macro arguments.
        QCOMPARE(reply.messages, (QList<QJsonObject>{{{"type", "changePseudoSuccess"}, {"newPseudo", wanted}}}));
        QVERIFY(reply.profileChanged);
    } else {
        QCOMPARE(reply.messages, (QList<QJsonObject>{{{"type", "changePseudoFailed"}, {"error", error}}}));
    }
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->pseudo, expectedName);
    // Bruno is looked at after the successes too: a renaming that reached more than the sender's
    // row would show here.
    QCOMPARE(h_.service->publicProfile(bruno_.accountId)->pseudo, QStringLiteral("Bruno"));
}

void ProfileTest::emailChangeThroughACodeToTheNewAddress()
{
    // The address is typed with capitals and comes back in lower case. The mail and the later
    // steps use that lower-case form, so the code is looked up under it.
    const QJsonObject sent =
        h_.ask({{"type", "requestEmailChangeCode"}, {"pseudo", "Alice"}, {"newEmail", "Alice@Nouveau.fr"}}, alice_);
    QCOMPARE(sent, (QJsonObject{{"type", "requestEmailChangeCodeSuccess"}, {"newEmail", "alice@nouveau.fr"}}));
    const QString code = h_.lastCode("alice@nouveau.fr");
    QCOMPARE(code.size(), 6);
    // Bruno cannot use Alice's code, even naming himself.
    QCOMPARE(typeOf(h_.ask({{"type", "verifyCodeAndChangeEmail"}, {"pseudo", "Bruno"}, {"newEmail", "alice@nouveau.fr"},
                            {"code", code}},
                           bruno_)),
             QStringLiteral("verifyEmailChangeFailed"));
    // Bruno's refused attempt just above must not have used up the code, because Alice now
    // succeeds with the same one.
    const QJsonObject done = h_.ask(
        {{"type", "verifyCodeAndChangeEmail"}, {"pseudo", "Alice"}, {"newEmail", "alice@nouveau.fr"}, {"code", code}}, alice_);
    QCOMPARE(done, (QJsonObject{{"type", "changeEmailSuccess"}, {"newEmail", "alice@nouveau.fr"}}));
    // The old address stops working and the new one leads to the same account id with the same
    // password, so the account was altered, not replaced by a new one.
    QVERIFY(!h_.signIn("alice@example.com", "motdepasse1").isSignedIn());
    QCOMPARE(h_.signIn("alice@nouveau.fr", "motdepasse1").accountId, alice_.accountId);
    QVERIFY(h_.signIn("bruno@example.com", "motdepasse1").isSignedIn());
}

// The answer to a taken address is the same as to a free one, so the sender learns nothing about
// who has an account. The difference shows only in the outbox, which is why the test counts mails.
void ProfileTest::emailChangeToATakenAddressMailsNothing()
{
    // The count is taken after init(), whose registrations have already put mails in the outbox;
    // only the difference matters.
    const int before = outbox::count(h_.outbox());
    const QJsonObject sent =
        h_.ask({{"type", "requestEmailChangeCode"}, {"pseudo", "Alice"}, {"newEmail", "bruno@example.com"}}, alice_);
    QCOMPARE(sent, (QJsonObject{{"type", "requestEmailChangeCodeSuccess"}, {"newEmail", "bruno@example.com"}}));
    QCOMPARE(outbox::count(h_.outbox()), before);
    // As nothing new was mailed, this finds the code from Bruno's registration in init(). It must
    // not work for Alice's change of address.
    const QString brunosOldCode = h_.lastCode("bruno@example.com");
    QCOMPARE(typeOf(h_.ask({{"type", "verifyCodeAndChangeEmail"}, {"pseudo", "Alice"}, {"newEmail", "bruno@example.com"},
                            {"code", brunosOldCode}},
                           alice_)),
             QStringLiteral("verifyEmailChangeFailed"));
    QCOMPARE(h_.signIn("alice@example.com", "motdepasse1").accountId, alice_.accountId);
}

// Five wrong guesses use up the code, so the sixth try fails although it is right. The address
// must then still be the old one.
void ProfileTest::emailChangeCodeGuessedSixTimes()
{
    h_.ask({{"type", "requestEmailChangeCode"}, {"pseudo", "Alice"}, {"newEmail", "alice@nouveau.fr"}}, alice_);
    const QString code = h_.lastCode("alice@nouveau.fr");
    // The wrong guess depends on the real code: were the code 111111, a fixed guess of 111111
    // would be right and the address would change on the first turn of the loop.
    const QString wrong = code == "111111" ? "222222" : "111111";
    const QJsonObject guess{{"type", "verifyCodeAndChangeEmail"}, {"pseudo", "Alice"}, {"newEmail", "alice@nouveau.fr"}};
    for (int i = 0; i < 5; ++i) {
        // insert() changes the object it is called on, so each guess works on a copy and the
        // template stays without a code for the right attempt at the end.
        QJsonObject g = guess;
        g.insert("code", wrong);
        QCOMPARE(typeOf(h_.ask(g, alice_)), QStringLiteral("verifyEmailChangeFailed"));
    }
    QJsonObject right = guess;
    right.insert("code", code);
    QCOMPARE(typeOf(h_.ask(right, alice_)), QStringLiteral("verifyEmailChangeFailed"));
    QCOMPARE(h_.signIn("alice@example.com", "motdepasse1").accountId, alice_.accountId);
}

// Alice names her own account here and is refused all the same: the one-step request carries no
// code, so nothing shows that she can read mail at the new address.
void ProfileTest::directEmailChangeIsRefused()
{
    QCOMPARE(typeOf(h_.ask({{"type", "changeEmail"}, {"pseudo", "Alice"}, {"newEmail", "a@nouveau.fr"}}, alice_)),
             QStringLiteral("changeEmailFailed"));
    QVERIFY(h_.signIn("alice@example.com", "motdepasse1").isSignedIn());
}

void ProfileTest::anonymityHidesNameAndStatistics()
{
    // The starting point: Bruno, not yet a friend, can see the statistics. Without this check the
    // refusals further down could have a cause other than anonymity.
    QCOMPARE(typeOf(h_.ask({{"type", "getStats"}, {"pseudo", "Alice"}}, bruno_)), QStringLiteral("statsData"));
    const AccountReply reply = h_.send({{"type", "setAnonymous"}, {"pseudo", "Alice"}, {"anonymous", true}}, alice_);
    QCOMPARE(reply.messages, (QList<QJsonObject>{{{"type", "setAnonymousSuccess"}, {"anonymous", true}}}));
    QVERIFY(reply.profileChanged);

    const auto profile = h_.service->publicProfile(alice_.accountId);
    // Only the name shown to others changes. The pseudonym stays as it was and still identifies
    // the account, as the later requests naming "Alice" rely on.
    QCOMPARE(profile->displayName, QStringLiteral("Anonyme"));
    QCOMPARE(profile->pseudo, QStringLiteral("Alice"));
    // Hidden as for a name nobody has: an empty answer.
    QCOMPARE(h_.ask({{"type", "getStats"}, {"pseudo", "Alice"}}, bruno_)["available"], QJsonValue(false));
    // Sent without an identity, so as a guest, who gets the same empty answer as a signed-in
    // stranger. The next line checks that Alice still sees her own figures.
    QCOMPARE(h_.ask({{"type", "getStats"}, {"pseudo", "Alice"}})["available"], QJsonValue(false));
    QCOMPARE(typeOf(h_.ask({{"type", "getStats"}, {"pseudo", "Alice"}}, alice_)), QStringLiteral("statsData"));
    const QJsonObject login = h_.ask(
        versioned({{"type", "loginAccount"}, {"email", "alice@example.com"}, {"password", "motdepasse1"}}));
    QCOMPARE(login.value("isAnonymous"), QJsonValue(true));

    // A friend is no stranger: the real statistics, not a blank profile.
    h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Bruno"}}, alice_);
    h_.ask({{"type", "acceptFriendRequest"}, {"requesterPseudo", "Alice"}}, bruno_);
    h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, true, {}}, {bruno_.accountId, false, {}}}});
    const QJsonObject seenByFriend = h_.ask({{"type", "getStats"}, {"pseudo", "Alice"}}, bruno_);
    QCOMPARE(typeOf(seenByFriend), QStringLiteral("statsData"));
    // The game just recorded makes the true count at least 1, so a reply of the right type filled
    // with zeros would still fail.
    QVERIFY(seenByFriend.value("gamesPlayed").toInt() >= 1);
    const QJsonObject seenByStranger = h_.ask({{"type", "getStats"}, {"pseudo", "Alice"}});
    QCOMPARE(seenByStranger["available"], QJsonValue(false));
    // toInt() gives 0 for an absent field as well, so the reply may leave the count out or send 0;
    // what it must not do is show the game.
    QCOMPARE(seenByStranger["gamesPlayed"].toInt(), 0);

    // Turning anonymity off brings the old display name back, which shows that the pseudonym was
    // hidden and not overwritten.
    h_.ask({{"type", "setAnonymous"}, {"pseudo", "Alice"}, {"anonymous", false}}, alice_);
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->displayName, QStringLiteral("Alice"));
}

void ProfileTest::deletionRemovesPersonalDataOnly()
{
    // Alice and Bruno are friends and have played one game together.
    h_.ask({{"type", "sendFriendRequest"}, {"targetPseudo", "Bruno"}}, alice_);
    // The acceptance has to come after the request and from Bruno's side. If the friendship were
    // not made, the check below that his friends list is empty would pass without proving a thing.
    h_.ask({{"type", "acceptFriendRequest"}, {"requesterPseudo", "Alice"}}, bruno_);
    h_.service->recordGame({GameMode::Coinche, {{alice_.accountId, true, {}}, {bruno_.accountId, false, {}}}});
    h_.ask({{"type", "sendContactMessage"}, {"senderName", "Alice"}, {"senderEmail", "alice@example.com"},
            {"subject", "Merci"}, {"message", "Super jeu"}},
           alice_);

    const AccountReply deleted = h_.send({{"type", "deleteAccount"}, {"pseudo", "Alice"}}, alice_);
    QCOMPARE(deleted.messages, (QList<QJsonObject>{{{"type", "deleteAccountSuccess"}}}));
    // The reply carries a new, signed-out identity for the connection. Without it the connection
    // would go on holding the id of an account that no longer exists.
    QVERIFY(deleted.identity && !deleted.identity->isSignedIn());

    QVERIFY(!h_.service->publicProfile(alice_.accountId));
    QVERIFY(!h_.signIn("alice@example.com", "motdepasse1").isSignedIn());
    QVERIFY(h_.ask({{"type", "getFriendsList"}}, bruno_).value("friends").toArray().isEmpty());
    // Bruno keeps the shared game: one played, none won. Deleting Alice must not take away results
    // that also belong to him.
    const QJsonObject brunoStats = h_.ask({{"type", "getStats"}, {"pseudo", "Bruno"}}, bruno_);
    QCOMPARE(brunoStats.value("gamesPlayed").toInt(), 1);
    QCOMPARE(brunoStats.value("gamesWon").toInt(), 0);
    // Nothing personal left; the contact message stays, unlinked.
    QSqlQuery q = h_.service->database().query();
    // COUNT(*) gives one row even when nothing matches, so next() succeeds and the zero is read
    // from that row. The id comes from alice_, which still holds it after the deletion.
    for (const char* sql : {"SELECT COUNT(*) FROM player_stats WHERE account_id = :id",
                            "SELECT COUNT(*) FROM verification_codes WHERE account_id = :id",
                            "SELECT COUNT(*) FROM contact_messages WHERE account_id = :id"}) {
        QVERIFY(h_.service->database().run(q, sql, {{":id", alice_.accountId}}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    // Counted without a filter this time. Together with the zero for Alice's id above, a total of
    // 1 means that the message was kept and only its link to the account was removed.
    QVERIFY(h_.service->database().run(q, "SELECT COUNT(*) FROM contact_messages"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // The pseudonym and the address are free again.
    QVERIFY(h_.registerAccount("Alice", "alice@example.com").isSignedIn());
}

// Each row is sent by Alice but names Bruno, or nobody. The reply type is written out because it
// is not always the request type with "Failed" added: verifyCodeAndChangeEmail answers
// verifyEmailChangeFailed.
void ProfileTest::requestsNamingAnotherAccountAreRefused_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("replyType");
    QTest::newRow("delete") << QJsonObject{{"type", "deleteAccount"}, {"pseudo", "Bruno"}} << "deleteAccountFailed";
    QTest::newRow("delete, other case") << QJsonObject{{"type", "deleteAccount"}, {"pseudo", "bRUNO"}} << "deleteAccountFailed";
    // An empty pseudonym must not be read as "my own account", or this request would delete Alice.
    QTest::newRow("delete, nobody") << QJsonObject{{"type", "deleteAccount"}, {"pseudo", ""}} << "deleteAccountFailed";
    QTest::newRow("pseudo") << QJsonObject{{"type", "changePseudo"}, {"currentPseudo", "Bruno"}, {"newPseudo", "Pirate"}}
                            << "changePseudoFailed";
    QTest::newRow("email code") << QJsonObject{{"type", "requestEmailChangeCode"}, {"pseudo", "Bruno"},
                                               {"newEmail", "pirate@example.com"}}
                                << "requestEmailChangeCodeFailed";
    QTest::newRow("email verify") << QJsonObject{{"type", "verifyCodeAndChangeEmail"}, {"pseudo", "Bruno"},
                                                 {"newEmail", "pirate@example.com"}, {"code", "123456"}}
                                  << "verifyEmailChangeFailed";
    QTest::newRow("anonymity") << QJsonObject{{"type", "setAnonymous"}, {"pseudo", "Bruno"}, {"anonymous", true}}
                               << "setAnonymousFailed";
    // This request names the account by address instead of pseudonym, so it needs its own row. The
    // reader checks the effect by signing Bruno in with his old password.
    QTest::newRow("password") << QJsonObject{{"type", "changePassword"}, {"email", "bruno@example.com"},
                                             {"newPassword", "pirate-1234"}}
                              << "changePasswordFailed";
}

void ProfileTest::requestsNamingAnotherAccountAreRefused()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, replyType);
    const int mailsBefore = outbox::count(h_.outbox());
    const AccountReply reply = h_.send(request, alice_);
    QCOMPARE(reply.messages.size(), 1);
    QCOMPARE(typeOf(reply.messages.first()), replyType);
    QVERIFY(!reply.identity);
    QVERIFY(!reply.profileChanged);
    const auto bruno = h_.service->publicProfile(bruno_.accountId);
    QVERIFY(bruno);
    QCOMPARE(bruno->displayName, QStringLiteral("Bruno"));
    // One sign-in covers several rows: it would fail if the account had been deleted, its address
    // changed or its password replaced.
    QCOMPARE(h_.signIn("bruno@example.com", "motdepasse1").accountId, bruno_.accountId);
    // Alice is checked too, since a request that names someone else must not be applied to its
    // sender instead.
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->displayName, QStringLiteral("Alice"));
    QCOMPARE(outbox::count(h_.outbox()), mailsBefore);
}

void ProfileTest::guestsHaveNoAccountToChange_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("replyType");
    QTest::newRow("delete") << QJsonObject{{"type", "deleteAccount"}, {"pseudo", "Bruno"}} << "deleteAccountFailed";
    QTest::newRow("pseudo") << QJsonObject{{"type", "changePseudo"}, {"currentPseudo", "Bruno"}, {"newPseudo", "X"}}
                            << "changePseudoFailed";
    QTest::newRow("anonymity") << QJsonObject{{"type", "setAnonymous"}, {"pseudo", "Bruno"}, {"anonymous", true}}
                               << "setAnonymousFailed";
    QTest::newRow("email code") << QJsonObject{{"type", "requestEmailChangeCode"}, {"pseudo", "Bruno"},
                                               {"newEmail", "x@example.com"}}
                                << "requestEmailChangeCodeFailed";
}

void ProfileTest::guestsHaveNoAccountToChange()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, replyType);
    // A default identity is not signed in. The peer address is the only thing known about such a
    // connection.
    ConnectionIdentity guest;
    guest.peerAddress = QStringLiteral("192.0.2.1");
    QCOMPARE(typeOf(h_.ask(request, guest)), replyType);
    QCOMPARE(h_.service->publicProfile(bruno_.accountId)->displayName, QStringLiteral("Bruno"));
    // A connection whose account was deleted meanwhile is a guest too.
    ConnectionIdentity ghost;
    // An id far above those of the two accounts made in init(), so it belongs to nobody. The
    // failure reply must be the same as for a guest.
    ghost.accountId = 999999;
    QCOMPARE(typeOf(h_.ask(request, ghost)), replyType);
}

void ProfileTest::avatarMustBeOneOfTheCatalogue()
{
    QCOMPARE(typeOf(h_.ask({{"type", "updateAvatar"}, {"avatar", "../../etc/passwd"}}, alice_)), QStringLiteral("error"));
    // A number instead of a string gets the same error as an unknown name, and the check below
    // shows that neither attempt touched the stored avatar.
    QCOMPARE(typeOf(h_.ask({{"type", "updateAvatar"}, {"avatar", 12}}, alice_)), QStringLiteral("error"));
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->avatar, QStringLiteral("avataaars3.svg"));
    const AccountReply ok = h_.send({{"type", "updateAvatar"}, {"avatar", "avataaars30.svg"}}, alice_);
    // Success sends no message back; the changed profile is announced through profileChanged
    // alone. Code that waits for a reply to this request would wait in vain.
    QVERIFY(ok.messages.isEmpty());
    QVERIFY(ok.profileChanged);
    QCOMPARE(h_.service->publicProfile(alice_.accountId)->avatar, QStringLiteral("avataaars30.svg"));
    QVERIFY(h_.send({{"type", "updateAvatar"}, {"avatar", "avataaars5.svg"}}).messages.isEmpty());  // guest: not ours
}

// The strings have at most 10 characters, below the limit of 12 for a pseudonym, so length is not
// what turns them away. They cover quotes, comment marks, the placeholder styles of bound queries,
// and the LIKE wildcards % and _.
void ProfileTest::sqlMetacharactersInEveryTextField_data()
{
    QTest::addColumn<QString>("nasty");
    QTest::newRow("quote") << "a'b";
    QTest::newRow("drop") << "';DROP--";
    QTest::newRow("or true") << "' OR 1=1--";
    QTest::newRow("union") << "x' UNION--";
    QTest::newRow("placeholders") << ":id?$1";
    QTest::newRow("backslash") << "\\'%_";
}

void ProfileTest::sqlMetacharactersInEveryTextField()
{
    QFETCH(QString, nasty);
    const QList<QJsonObject> requests = {
        versioned({{"type", "requestVerificationCode"}, {"pseudo", nasty}, {"email", nasty + "@x.fr"}, {"password", nasty + "12345678"}}),
        versioned({{"type", "requestVerificationCode"}, {"pseudo", "Zoe"}, {"email", nasty}, {"password", nasty}}),
        versioned({{"type", "verifyCodeAndRegister"}, {"email", nasty}, {"code", nasty}}),
        versioned({{"type", "loginAccount"}, {"email", nasty}, {"password", nasty}, {"banner", nasty}}),
        {{"type", "forgotPassword"}, {"email", nasty}},
        {{"type", "changePassword"}, {"email", nasty}, {"newPassword", nasty}},
        {{"type", "changePseudo"}, {"currentPseudo", nasty}, {"newPseudo", nasty}},
        {{"type", "requestEmailChangeCode"}, {"pseudo", nasty}, {"newEmail", nasty}},
        {{"type", "verifyCodeAndChangeEmail"}, {"pseudo", nasty}, {"newEmail", nasty}, {"code", nasty}},
        {{"type", "setAnonymous"}, {"pseudo", nasty}, {"anonymous", true}},
        {{"type", "updateAvatar"}, {"avatar", nasty}},
        {{"type", "updateBanner"}, {"banner", nasty}},
        {{"type", "sendFriendRequest"}, {"targetPseudo", nasty}},
        {{"type", "acceptFriendRequest"}, {"requesterPseudo", nasty}},
        {{"type", "rejectFriendRequest"}, {"requesterPseudo", nasty}},
        {{"type", "removeFriend"}, {"pseudo", nasty}},
        {{"type", "inviteToLobby"}, {"invitedPseudos", QJsonArray{nasty}}},
        {{"type", "getStats"}, {"pseudo", nasty}},
        {{"type", "sendContactMessage"}, {"senderName", nasty}, {"senderEmail", nasty}, {"subject", nasty}, {"message", nasty}},
        {{"type", "sendContactMessage"}, {"senderName", nasty}, {"senderEmail", "alice@example.com"}, {"subject", nasty},
         {"message", nasty}},
        {{"type", "deleteAccount"}, {"pseudo", nasty}},
    };
    for (const QJsonObject& request : requests) {
        // More than a minute passes between requests, so the resend interval for mailed codes does
        // not turn a request away before its text is looked at.
        h_.now += 61 * 1000;
        const AccountReply reply = h_.send(request, alice_);
        // A reply may leave the identity alone or confirm Alice's, but no text may sign the
        // connection in as someone else or sign it out, as a successful deleteAccount would.
        QVERIFY(!reply.identity || reply.identity->accountId == alice_.accountId);
    }
    // Both accounts are intact and nothing else was created or emptied.
    QCOMPARE(h_.signIn("alice@example.com", "motdepasse1").accountId, alice_.accountId);
    QCOMPARE(h_.signIn("bruno@example.com", "motdepasse1").accountId, bruno_.accountId);
    QSqlQuery q = h_.service->database().query();
    QVERIFY(h_.service->database().run(q, "SELECT COUNT(*) FROM accounts"));
    QVERIFY(q.next());
    // Exactly the two accounts from init(): the registration requests in the list created none and
    // the deletion removed none.
    QCOMPARE(q.value(0).toInt(), 2);
    // The one field that was legitimately stored kept its value verbatim.
    QVERIFY(h_.service->database().run(q, "SELECT sender_name, subject, message FROM contact_messages"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Alice"));  // a signed-in sender is named by its account
    // The subject is stored without outer spaces while the message is kept as typed. None of the
    // present rows begins or ends with a space, so trimmed() matters only for rows added later.
    QCOMPARE(q.value(1).toString(), nasty.trimmed());
    QCOMPARE(q.value(2).toString(), nasty);
    QVERIFY(!q.next());  // the one with a malformed address was refused
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ProfileTest)
#include "tst_accounts_profile.moc"
