// Creating an account with a mailed code, signing in, and the forgotten
// password: the way in, its refusals and its secrets.
#include "LogCapture.h"
#include "Outbox.h"
#include "ServiceHarness.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An absent or non-string type reads as an empty string, so the comparison fails with a readable
// difference.
QString typeOf(const QJsonObject& o)
{
    return o.value("type").toString();
}

// Joins the messages as compact JSON so that they can be searched for secrets. JSON escapes
// quotes, backslashes and control characters; the secrets searched for contain none of these, so
// they would appear unchanged. The identity in the reply is not part of the text.
QString text(const AccountReply& reply)
{
    QString out;
    for (const QJsonObject& m : reply.messages) out += QJsonDocument(m).toJson(QJsonDocument::Compact);
    return out;
}

} // namespace

// init() starts the harness before each test function and data row but registers nobody, so each
// test creates the accounts it needs. Time stands still unless a test moves h_.now, which lets the
// tests place themselves just before or after a limit without waiting.
class RegistrationTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void registrationThroughTheMailedCode();
    void codeGuessedSixTimesIsRefusedEvenWhenRight();
    void codeExpiresAfterFifteenMinutes();
    void codeRequestRefusals_data();
    void codeRequestRefusals();
    void takenAddressGetsTheSameAnswerButNoMail();
    void newCodeOnlyAfterAMinuteAndItReplacesTheOld();
    void codeMailsPerNetworkAddressAreCapped();
    void directRegistrationAndOldClientsAreRefused();
    void malformedRequestsGetTheirFailureReply_data();
    void malformedRequestsGetTheirFailureReply();

    void signInFailuresLookAlike_data();
    void signInFailuresLookAlike();
    void signInThrottle_data();
    void signInThrottle();

    void temporaryPasswordSignsInOnceThenForcesAChange();
    void temporaryPasswordExpires();
    void forgottenPasswordAnswersAlikeAndSpacesMails();
    void lostMailIsToldAndHoldsNothingBack_data();
    void lostMailIsToldAndHoldsNothingBack();
    void changePasswordOnlyForOwnAddress_data();
    void changePasswordOnlyForOwnAddress();

    void noSecretInTheLogOrTheReplies();

private:
    // Besides sending requests, the tests use its clock (now, in milliseconds), its config, and
    // restart(), which applies a changed config while keeping the accounts.
    ServiceHarness h_;
};

void RegistrationTest::init()
{
    QString reason;
    // QFAIL ends init() and Qt Test then skips the test function, so a harness that cannot start
    // is reported once with its reason and not as a series of odd failures.
    if (!h_.start(&reason)) QFAIL(qPrintable(reason));
}

void RegistrationTest::registrationThroughTheMailedCode()
{
    // The address is sent with outer spaces and capitals. The reply and the mail use the trimmed
    // lower-case form, so later lookups in the outbox have to use that form too.
    const QJsonObject sent = h_.ask(versioned({{"type", "requestVerificationCode"},
                                               {"pseudo", "Alice"},
                                               {"email", " Alice@Example.com "},
                                               {"password", "motdepasse1"},
                                               {"avatar", "avataaars7.svg"}}));
    QCOMPARE(sent, (QJsonObject{{"type", "requestVerificationCodeSuccess"}, {"email", "alice@example.com"}}));
    const QList<ReadMail> mails = outbox::mailsTo(h_.outbox(), "alice@example.com");
    QCOMPARE(mails.size(), 1);
    const QString code = h_.lastCode("alice@example.com");
    QCOMPARE(code.size(), 6);
    QVERIFY(mails[0].raw.contains(code));  // readable in the file as it is

    // Chosen to differ from the real code, whatever it is. The wrong try must fail and yet leave
    // the code usable, as the next request succeeds with it.
    const QString wrong = code == "000000" ? "000001" : "000000";
    QCOMPARE(typeOf(h_.ask(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", wrong}}))),
             QStringLiteral("verifyCodeFailed"));

    // This request carries only the address and the code. The pseudonym and avatar in the answer
    // come from the first request, so they were kept with the pending code. The address in
    // capitals still finds it.
    const AccountReply done = h_.send(
        versioned({{"type", "verifyCodeAndRegister"}, {"email", "ALICE@example.com"}, {"code", code}}));
    QCOMPARE(done.messages,
             (QList<QJsonObject>{{{"type", "registerAccountSuccess"}, {"playerName", "Alice"}, {"avatar", "avataaars7.svg"}}}));
    // Registering also signs the connection in, so no separate login is needed. The flag for
    // temporary passwords must be off, since the player chose this password.
    QVERIFY(done.identity && done.identity->accountId > 0);
    QVERIFY(!done.identity->signedInWithTempPassword);

    // The code is spent; the account signs in.
    QCOMPARE(typeOf(h_.ask(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", code}}))),
             QStringLiteral("verifyCodeFailed"));
    // The password was given only in the first request, before the code was mailed. This login
    // shows that it reached the account.
    const QJsonObject login = h_.ask(
        versioned({{"type", "loginAccount"}, {"email", "alice@example.com"}, {"password", "motdepasse1"}}));
    QCOMPARE(login, (QJsonObject{{"type", "loginAccountSuccess"},
                                 {"playerName", "Alice"},
                                 {"avatar", "avataaars7.svg"},
                                 {"usingTempPassword", false},
                                 {"isAnonymous", false}}));
}

void RegistrationTest::codeGuessedSixTimesIsRefusedEvenWhenRight()
{
    h_.ask(versioned({{"type", "requestVerificationCode"}, {"pseudo", "Alice"}, {"email", "alice@example.com"},
                      {"password", "motdepasse1"}}));
    const QString code = h_.lastCode("alice@example.com");
    // Picks a guess that cannot be the real code, otherwise the loop could register the account
    // and the test would fail by chance.
    const QString wrong = code == "123456" ? "654321" : "123456";
    QJsonObject last;
    for (int i = 0; i < 5; ++i) {
        last = h_.ask(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", wrong}}));
        QCOMPARE(typeOf(last), QStringLiteral("verifyCodeFailed"));
    }
    // The fifth wrong guess is already answered with "too many attempts", so the player learns
    // that the code is lost before trying again.
    QVERIFY(last.value("error").toString().contains("Trop de tentatives"));
    const AccountReply sixth =
        h_.send(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", code}}));
    // value(0) returns an empty object if there is no message, so an empty reply fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(typeOf(sixth.messages.value(0)), QStringLiteral("verifyCodeFailed"));
    QVERIFY(!sixth.identity);
    QVERIFY(!h_.signIn("alice@example.com", "motdepasse1").isSignedIn());
}

void RegistrationTest::codeExpiresAfterFifteenMinutes()
{
    h_.ask(versioned({{"type", "requestVerificationCode"}, {"pseudo", "Alice"}, {"email", "alice@example.com"},
                      {"password", "motdepasse1"}}));
    const QString code = h_.lastCode("alice@example.com");
    // 15 * 60 * 1000 + 1 is 900,001 ms, one millisecond past the lifetime of the code. The code
    // itself is right, so only its age can be the reason for the refusal.
    h_.now += 15 * 60 * 1000 + 1;
    QCOMPARE(typeOf(h_.ask(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", code}}))),
             QStringLiteral("verifyCodeFailed"));
    QVERIFY(!h_.signIn("alice@example.com", "motdepasse1").isSignedIn());
}

// Each row has one fault and is otherwise valid, so the expected error can only come from the
// field under test. Keep that when adding rows, because only one error is reported.
void RegistrationTest::codeRequestRefusals_data()
{
    QTest::addColumn<QString>("pseudo");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty pseudo") << "" << "a@b.cd" << "motdepasse1" << "Le pseudo ne peut pas être vide";
    // Thirteen letters, one more than allowed. The megabyte row below must get the same answer.
    QTest::newRow("13 characters") << "abcdefghijklm" << "a@b.cd" << "motdepasse1"
                                   << "Le pseudo ne doit pas dépasser 12 caractères";
    QTest::newRow("1 MB pseudo") << QString(1024 * 1024, 'x') << "a@b.cd" << "motdepasse1"
                                 << "Le pseudo ne doit pas dépasser 12 caractères";
    QTest::newRow("space") << "Ali ce" << "a@b.cd" << "motdepasse1" << "Le pseudo ne doit pas contenir d'espace";
    QTest::newRow("reserved") << "Anonyme" << "a@b.cd" << "motdepasse1" << "Ce pseudo est réservé";
    QTest::newRow("taken, other case") << "BRUNO" << "a@b.cd" << "motdepasse1" << "Ce pseudo est déjà utilisé";
    // Full-width letters are different code points that look like "Bruno". They count as the same
    // name, which keeps two players from having pseudonyms that read alike.
    QTest::newRow("taken, full-width letters") << QString::fromUtf8("Ｂｒｕｎｏ") << "a@b.cd" << "motdepasse1"
                                               << "Ce pseudo est déjà utilisé";
    QTest::newRow("bad address") << "Alice" << "alice@example" << "motdepasse1" << "Adresse email invalide";
    // "court" has 5 characters where 8 are needed. The next row tests the other end, a limit of
    // 128.
    QTest::newRow("short password") << "Alice" << "a@b.cd" << "court" << "Le mot de passe doit contenir au moins 8 caractères";
    QTest::newRow("1 MB password") << "Alice" << "a@b.cd" << QString(1024 * 1024, 'p')
                                   << "Le mot de passe ne doit pas dépasser 128 caractères";
}

void RegistrationTest::codeRequestRefusals()
{
    QFETCH(QString, pseudo);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, error);
    // Bruno must exist for the two "taken" rows. He is registered before the mails are counted, so
    // his own code mail is not mistaken for one sent by the refused request.
    QVERIFY(h_.registerAccount("Bruno", "bruno@example.com").isSignedIn());
    const int mailsBefore = outbox::count(h_.outbox());
    const QJsonObject reply = h_.ask(versioned(
        {{"type", "requestVerificationCode"}, {"pseudo", pseudo}, {"email", email}, {"password", password}}));
    QCOMPARE(reply, (QJsonObject{{"type", "requestVerificationCodeFailed"}, {"error", error}}));
    QCOMPARE(outbox::count(h_.outbox()), mailsBefore);
}

// The reply is the one a free address would get, so asking does not reveal that Bruno has an
// account. What must differ is out of the sender's sight: no mail is sent and no code is left that
// would register the intruder.
void RegistrationTest::takenAddressGetsTheSameAnswerButNoMail()
{
    QVERIFY(h_.registerAccount("Bruno", "bruno@example.com").isSignedIn());
    const int mailsBefore = outbox::count(h_.outbox());
    // The password differs from Bruno's on purpose. The sign-in at the end of the test could
    // otherwise not tell whether the intruder's password had been stored for his address.
    const QJsonObject reply = h_.ask(versioned({{"type", "requestVerificationCode"}, {"pseudo", "Intrus"},
                                                {"email", "bruno@example.com"}, {"password", "motdepasse2"}}));
    QCOMPARE(reply, (QJsonObject{{"type", "requestVerificationCodeSuccess"}, {"email", "bruno@example.com"}}));
    QCOMPARE(outbox::count(h_.outbox()), mailsBefore);
    // Not even the code of the first registration gets the intruder in.
    const QString oldCode = h_.lastCode("bruno@example.com");
    QCOMPARE(typeOf(h_.ask(versioned({{"type", "verifyCodeAndRegister"}, {"email", "bruno@example.com"}, {"code", oldCode}}))),
             QStringLiteral("verifyCodeFailed"));
    QVERIFY(!h_.signIn("bruno@example.com", "motdepasse2").isSignedIn());
}

void RegistrationTest::newCodeOnlyAfterAMinuteAndItReplacesTheOld()
{
    const QJsonObject request = versioned({{"type", "requestVerificationCode"}, {"pseudo", "Alice"},
                                           {"email", "alice@example.com"}, {"password", "motdepasse1"}});
    h_.ask(request);
    const QString first = h_.lastCode("alice@example.com");
    // 30 seconds after the first code the request is refused. 31 more make 61 seconds since that
    // code but only 31 since the refusal, so the success that follows shows that a refused request
    // does not restart the minute.
    h_.now += 30 * 1000;
    QCOMPARE(typeOf(h_.ask(request)), QStringLiteral("requestVerificationCodeFailed"));
    h_.now += 31 * 1000;
    QCOMPARE(typeOf(h_.ask(request)), QStringLiteral("requestVerificationCodeSuccess"));
    // Two mails for three requests: the refused one in the middle sent nothing.
    QCOMPARE(outbox::mailsTo(h_.outbox(), "alice@example.com").size(), 2);
    const QString second = h_.lastCode("alice@example.com");
    // Two random codes can happen to be equal, and the old one would then rightly be accepted. The
    // check is skipped in that case.
    if (first != second)
        QCOMPARE(typeOf(h_.ask(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", first}}))),
                 QStringLiteral("verifyCodeFailed"));
    QVERIFY(h_.send(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", second}}))
                .identity);
}

void RegistrationTest::codeMailsPerNetworkAddressAreCapped()
{
    ConnectionIdentity sprayer;
    sprayer.peerAddress = QStringLiteral("203.0.113.50");
    // Each request uses a new pseudonym and a new mail address, so neither the one-minute interval
    // nor a taken name can refuse it. Only the cap on the sender's network address is left.
    // "Joueur11", the longest kind, has 8 characters and stays within the limit of 12.
    auto request = [](int i) {
        return versioned({{"type", "requestVerificationCode"}, {"pseudo", QStringLiteral("Joueur%1").arg(i)},
                          {"email", QStringLiteral("cible%1@example.com").arg(i)}, {"password", "motdepasse1"}});
    };
    for (int i = 0; i < 10; ++i)
        QCOMPARE(typeOf(h_.ask(request(i), sprayer)), QStringLiteral("requestVerificationCodeSuccess"));
    // Requests 0 to 9 are the ten that pass; request 10 is the eleventh and is refused with a text
    // of its own. The outbox count after it confirms that it sent no mail.
    QCOMPARE(h_.ask(request(10), sprayer),
             (QJsonObject{{"type", "requestVerificationCodeFailed"}, {"error", "Trop de demandes. Réessayez plus tard."}}));
    QCOMPARE(outbox::count(h_.outbox()), 10);
    ConnectionIdentity someoneElse;
    someoneElse.peerAddress = QStringLiteral("198.51.100.20");
    // The same request that was just refused passes from another network address, so the cap
    // belongs to the sender, and the refusal left nothing pending for that pseudonym or mail
    // address.
    QCOMPARE(typeOf(h_.ask(request(10), someoneElse)), QStringLiteral("requestVerificationCodeSuccess"));
    // After a full hour the first sender is served again. Request 11 is new, so it does not depend
    // on what the other sender asked for.
    h_.now += 60 * 60 * 1000;
    QCOMPARE(typeOf(h_.ask(request(11), sprayer)), QStringLiteral("requestVerificationCodeSuccess"));
}

void RegistrationTest::directRegistrationAndOldClientsAreRefused()
{
    // All fields are valid and the version is current, so what is refused is registering in one
    // step, without a mailed code.
    const QJsonObject direct = h_.ask(versioned({{"type", "registerAccount"}, {"pseudo", "Alice"},
                                                 {"email", "alice@example.com"}, {"password", "motdepasse1"}}));
    QCOMPARE(typeOf(direct), QStringLiteral("registerAccountFailed"));
    QVERIFY(!h_.signIn("alice@example.com", "motdepasse1").isSignedIn());

    // An old number, a version sent as text, and no version at all. The last is written as
    // Undefined and the field is then left out of the request.
    for (const QJsonValue& version : {QJsonValue(9), QJsonValue("10"), QJsonValue(QJsonValue::Undefined)}) {
        QJsonObject old{{"type", "loginAccount"}, {"email", "a@b.cd"}, {"password", "motdepasse1"}};
        if (!version.isUndefined()) old.insert("version", version);
        // The address belongs to nobody, yet the answer concerns the version: it is checked before
        // the credentials.
        QCOMPARE(typeOf(h_.ask(old)), QStringLiteral("versionError"));
    }
}

// Wrong JSON types and absent fields. A request of a known type gets its own failure reply, so the
// client can match it to the form it sent; with an unknown or absent type there is none to choose
// and the reply is a plain "error".
void RegistrationTest::malformedRequestsGetTheirFailureReply_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("replyType");
    QTest::newRow("pseudo as a number") << versioned({{"type", "requestVerificationCode"}, {"pseudo", 5},
                                                      {"email", "a@b.cd"}, {"password", "motdepasse1"}})
                                        << "requestVerificationCodeFailed";
    QTest::newRow("password missing") << versioned({{"type", "requestVerificationCode"}, {"pseudo", "Alice"},
                                                    {"email", "a@b.cd"}})
                                      << "requestVerificationCodeFailed";
    QTest::newRow("code as an object") << versioned({{"type", "verifyCodeAndRegister"}, {"email", "a@b.cd"},
                                                     {"code", QJsonObject{}}})
                                       << "verifyCodeFailed";
    // The digits could be a valid code, but a number is not accepted in place of a string. As a
    // number, a code such as 000001 would also lose its leading zeros.
    QTest::newRow("code as a number") << versioned({{"type", "verifyCodeAndRegister"}, {"email", "a@b.cd"}, {"code", 123456}})
                                      << "verifyCodeFailed";
    QTest::newRow("password as an array") << versioned({{"type", "loginAccount"}, {"email", "a@b.cd"},
                                                        {"password", QJsonArray{"x"}}})
                                          << "loginAccountFailed";
    QTest::newRow("email null") << versioned({{"type", "loginAccount"}, {"email", QJsonValue()}, {"password", "x"}})
                                << "loginAccountFailed";
    QTest::newRow("unknown type") << QJsonObject{{"type", "dropAllTables"}} << "error";
    QTest::newRow("type missing") << QJsonObject{{"email", "a@b.cd"}} << "error";
}

void RegistrationTest::malformedRequestsGetTheirFailureReply()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, replyType);
    const AccountReply reply = h_.send(request);
    // Exactly one message is expected: a request that goes wrong in several ways must still be
    // answered once.
    QCOMPARE(reply.messages.size(), 1);
    QCOMPARE(typeOf(reply.messages.first()), replyType);
    QVERIFY(!reply.identity);
}

void RegistrationTest::signInFailuresLookAlike_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "bruno@example.com" << "mauvais-mdp";
    QTest::newRow("unknown address") << "personne@example.com" << "motdepasse1";
    QTest::newRow("empty password") << "bruno@example.com" << "";
    QTest::newRow("sql in address") << "' OR '1'='1" << "' OR '1'='1";
    // The over-long password gets the same text as a wrong one. An error about its length, as in
    // registration, would set this case apart from the others.
    QTest::newRow("1 MB password") << "bruno@example.com" << QString(1024 * 1024, 'p');
}

void RegistrationTest::signInFailuresLookAlike()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    // A real account is needed for the contrast between a wrong password and an unknown address.
    // Each row makes a single attempt, below the five free failures, so the throttle's own message
    // cannot appear here.
    QVERIFY(h_.registerAccount("Bruno", "bruno@example.com").isSignedIn());
    const AccountReply reply =
        h_.send(versioned({{"type", "loginAccount"}, {"email", email}, {"password", password}}));
    QCOMPARE(reply.messages,
             (QList<QJsonObject>{{{"type", "loginAccountFailed"}, {"error", "Email ou mot de passe incorrect"}}}));
    QVERIFY(!reply.identity);
}

// Each attempt: "address right|wrong [account]" (account "bruno" when
// left out; other accounts have no password that works), then the answer
// the last attempt gets. Policy: 5 free failures per account and address,
// a ceiling of 20 per account, 100 per address.
void RegistrationTest::signInThrottle_data()
{
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<QString>("last");  // "ok", "wrong" or "paused"
    const auto times = [](int n, const QString& attempt) { return QStringList(n, attempt); };
    const auto spread = [](int n, const QString& outcome) {
        QStringList list;
        for (int i = 0; i < n; ++i) list << QStringLiteral("10.0.0.%1 %2").arg(i).arg(outcome);
        return list;
    };
    // Five failures are still free, so the right password is accepted on the sixth attempt. The
    // next row has one failure more, and there even the right password is turned away.
    QTest::newRow("free failures, then the right password") << times(5, "A wrong") + QStringList{"A right"} << "ok";
    QTest::newRow("past the free failures") << times(6, "A wrong") + QStringList{"A right"} << "paused";
    QTest::newRow("another address is not paused by them") << times(6, "A wrong") + QStringList{"B right"} << "ok";
    // Carla is not registered, so "wrong" is the best answer she can get. Getting it instead of
    // "paused" shows that the six failures count against Bruno from A, not against A as a whole.
    QTest::newRow("nor does it pause the address for other accounts")
        << times(6, "A wrong") + QStringList{"A wrong carla"} << "wrong";
    QTest::newRow("failures spread below the ceiling") << spread(19, "wrong") + QStringList{"C right"} << "ok";
    // 21 failures are over the account's ceiling of 20, yet an address that has not failed before
    // still gets one try. The owner can therefore sign in from a new place while others are
    // guessing.
    QTest::newRow("past the ceiling, a new address with the right one")
        << spread(21, "wrong") + QStringList{"C right"} << "ok";
    QTest::newRow("past the ceiling, a new address with a wrong one")
        << spread(21, "wrong") + QStringList{"C wrong"} << "wrong";
    QTest::newRow("past the ceiling, an address tries again")
        << spread(21, "wrong") + QStringList{"10.0.0.3 right"} << "paused";
    // The first try from C is wrong and uses up what a new address is allowed, so the right
    // password that follows is not accepted.
    QTest::newRow("past the ceiling, a new address tries twice")
        << spread(21, "wrong") + QStringList{"C wrong", "C right"} << "paused";
    QStringList flood;
    // 101 accounts with one failure each: no account comes near its own limit, but the address
    // passes 100. Bruno had no failure before the last attempt, so a pause there can only come
    // from the address.
    for (int i = 0; i < 101; ++i) flood << QStringLiteral("A wrong victim%1").arg(i);
    QTest::newRow("a flood over many accounts pauses its address") << flood + QStringList{"A right"} << "paused";
    QTest::newRow("but not the others") << flood + QStringList{"B right"} << "ok";
}

void RegistrationTest::signInThrottle()
{
    QFETCH(QStringList, attempts);
    QFETCH(QString, last);
    QVERIFY(h_.registerAccount("Bruno", "bruno@example.com").isSignedIn());
    QJsonObject answer;
    for (const QString& attempt : std::as_const(attempts)) {
        const QStringList parts = attempt.split(' ');
        ConnectionIdentity peer;
        // Names such as "A" and "B" are not real network addresses. Here they serve only to tell
        // one sender from another.
        peer.peerAddress = parts.at(0);
        const QString account = parts.size() > 2 ? parts.at(2) : QStringLiteral("bruno");
        const QString password = parts.at(1) == "right" ? "motdepasse1" : "mauvais";
        // The answer is overwritten on each turn and only the last one is checked. The clock does
        // not move between attempts, so no pause can run out halfway through a row.
        answer = h_.ask(versioned({{"type", "loginAccount"}, {"email", account + "@example.com"}, {"password", password}}),
                        peer);
    }
    // Empty after a successful login, which has no error field. The "paused" case compares only
    // the start of the message, so the rest of its wording is left open.
    const QString error = answer.value("error").toString();
    if (last == "ok")
        QCOMPARE(typeOf(answer), QStringLiteral("loginAccountSuccess"));
    else if (last == "wrong")
        QCOMPARE(error, QStringLiteral("Email ou mot de passe incorrect"));
    else
        QVERIFY2(error.startsWith("Trop de tentatives"), qPrintable(error));
}

void RegistrationTest::temporaryPasswordSignsInOnceThenForcesAChange()
{
    QVERIFY(h_.registerAccount("Bruno", "bruno@example.com").isSignedIn());
    QCOMPARE(h_.ask({{"type", "forgotPassword"}, {"email", "Bruno@example.com"}}),
             (QJsonObject{{"type", "forgotPasswordSuccess"}}));
    // The temporary password is read from the mail, since the reply contains nothing but its type.
    const QString temporary = outbox::lastTemporaryPasswordFor(h_.outbox(), "bruno@example.com");
    QCOMPARE(temporary.size(), 12);

    const AccountReply withTemp =
        h_.send(versioned({{"type", "loginAccount"}, {"email", "bruno@example.com"}, {"password", temporary}}));
    // The client learns from this flag that it has to ask for a new password. The identity holds
    // the same fact for the server's side of the connection.
    QCOMPARE(withTemp.messages.value(0).value("usingTempPassword"), QJsonValue(true));
    QVERIFY(withTemp.identity && withTemp.identity->signedInWithTempPassword);

    // Valid once; the old password still works until a new one is chosen.
    QVERIFY(!h_.signIn("bruno@example.com", temporary).isSignedIn());
    // Asking for a temporary password does not disable the old one, so a request made by someone
    // else cannot lock the owner out.
    QVERIFY(h_.signIn("bruno@example.com", "motdepasse1").isSignedIn());

    // Sent with the identity from the temporary sign-in, which is still valid although that
    // password has been spent. The dereference relies on the check above, which ends the test if
    // there is no identity.
    const AccountReply changed = h_.send(
        {{"type", "changePassword"}, {"email", "bruno@example.com"}, {"newPassword", "nouveau-secret"}}, *withTemp.identity);
    QCOMPARE(changed.messages, (QList<QJsonObject>{{{"type", "changePasswordSuccess"}}}));
    // The reply brings a fresh identity without the flag; the connection has to take it over, or
    // it would still count as signed in with a temporary password.
    QVERIFY(changed.identity && !changed.identity->signedInWithTempPassword);
    QVERIFY(!h_.signIn("bruno@example.com", "motdepasse1").isSignedIn());
    QVERIFY(h_.signIn("bruno@example.com", "nouveau-secret").isSignedIn());
}

void RegistrationTest::temporaryPasswordExpires()
{
    QVERIFY(h_.registerAccount("Bruno", "bruno@example.com").isSignedIn());
    h_.ask({{"type", "forgotPassword"}, {"email", "bruno@example.com"}});
    const QString temporary = outbox::lastTemporaryPasswordFor(h_.outbox(), "bruno@example.com");
    // One hour plus 1 ms, just past the lifetime. The password has not been used before, so its
    // age alone explains the refusal.
    h_.now += 60 * 60 * 1000 + 1;
    QVERIFY(!h_.signIn("bruno@example.com", temporary).isSignedIn());
}

void RegistrationTest::forgottenPasswordAnswersAlikeAndSpacesMails()
{
    QVERIFY(h_.registerAccount("Bruno", "bruno@example.com").isSignedIn());
    const int before = outbox::count(h_.outbox());
    const QJsonObject success{{"type", "forgotPasswordSuccess"}};
    // An unknown address, a text that is no address and a number all get the answer a real account
    // gets, so the reply cannot be used to find out who is registered. The unchanged mail count
    // shows that nothing was sent.
    QCOMPARE(h_.ask({{"type", "forgotPassword"}, {"email", "personne@example.com"}}), success);
    QCOMPARE(h_.ask({{"type", "forgotPassword"}, {"email", "pas une adresse"}}), success);
    QCOMPARE(h_.ask({{"type", "forgotPassword"}, {"email", 42}}), success);
    QCOMPARE(outbox::count(h_.outbox()), before);

    QCOMPARE(h_.ask({{"type", "forgotPassword"}, {"email", "bruno@example.com"}}), success);
    // The repeat comes at the same instant and is answered with success too, but only one mail
    // goes out. Five minutes later the next request is mailed again.
    QCOMPARE(h_.ask({{"type", "forgotPassword"}, {"email", "bruno@example.com"}}), success);
    QCOMPARE(outbox::count(h_.outbox()), before + 1);
    h_.now += 5 * 60 * 1000;
    h_.ask({{"type", "forgotPassword"}, {"email", "bruno@example.com"}});
    QCOMPARE(outbox::count(h_.outbox()), before + 2);

    // A flood from one network address spends its share (unknown addresses
    // count too, before any hashing); another address is still served.
    h_.now += 60 * 60 * 1000;
    ConnectionIdentity flooder;
    flooder.peerAddress = QStringLiteral("203.0.113.7");
    // The loop follows the configured limit, so it uses up exactly this sender's share even if the
    // policy changes.
    for (int i = 0; i < h_.config.policy.codeMailsPerHourPerPeer; ++i)
        QCOMPARE(h_.ask({{"type", "forgotPassword"}, {"email", QString("n%1@example.com").arg(i)}}, flooder), success);
    // Bruno's last mail is over an hour old, so the resend interval is not what holds this one
    // back. The sender still sees success and only the outbox shows the refusal; the neighbour's
    // request then gets its mail.
    QCOMPARE(h_.ask({{"type", "forgotPassword"}, {"email", "bruno@example.com"}}, flooder), success);
    QCOMPARE(outbox::count(h_.outbox()), before + 2);
    ConnectionIdentity neighbour;
    neighbour.peerAddress = QStringLiteral("203.0.113.8");
    h_.ask({{"type", "forgotPassword"}, {"email", "bruno@example.com"}}, neighbour);
    QCOMPARE(outbox::count(h_.outbox()), before + 3);
}

void RegistrationTest::lostMailIsToldAndHoldsNothingBack_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("failure");  // "" when every address gets the same answer
    QTest::addColumn<QString>("recipient");
    // Carla has no account, so this is an ordinary first registration. The other two rows act on
    // Bruno, whom the test registers itself.
    QTest::newRow("registration code")
        << versioned({{"type", "requestVerificationCode"}, {"pseudo", "Carla"}, {"email", "carla@example.com"},
                      {"password", "motdepasse1"}, {"avatar", "avataaars2.svg"}})
        << "requestVerificationCodeSuccess" << "requestVerificationCodeFailed" << "carla@example.com";
    QTest::newRow("e-mail change code")
        << QJsonObject{{"type", "requestEmailChangeCode"}, {"pseudo", "Bruno"}, {"newEmail", "bruno2@example.com"}}
        << "requestEmailChangeCodeSuccess" << "requestEmailChangeCodeFailed" << "bruno2@example.com";
    QTest::newRow("forgotten password")
        << QJsonObject{{"type", "forgotPassword"}, {"email", "bruno@example.com"}} << "forgotPasswordSuccess" << ""
        << "bruno@example.com";
}

// A mail the outbox cannot take: a code request is refused with the reason
// (not told that a code is on its way) and leaves no code waiting; the
// forgotten password keeps the answer every address gets but sets nothing.
// Either way the same request, once the outbox works again, is served at
// once instead of waiting out the resend interval.
void RegistrationTest::lostMailIsToldAndHoldsNothingBack()
{
    QFETCH(QJsonObject, request);
    QFETCH(QString, success);
    QFETCH(QString, failure);
    QFETCH(QString, recipient);
    // All rows send their request as Bruno. The change of address needs him signed in and the
    // forgotten password needs his account to exist.
    const ConnectionIdentity bruno = h_.registerAccount("Bruno", "bruno@example.com");
    QVERIFY(bruno.isSignedIn());
    // This variable has the same name as the outbox namespace. The calls below still work because
    // a name before :: is looked up among namespaces and types only.
    const QString outbox = h_.config.mail.outboxPath;
    // Counted in advance because Bruno already has his registration mail when he is the recipient.
    const qsizetype mailed = outbox::mailsTo(outbox, recipient).size();

    QTemporaryDir scratch;
    // A plain file where a folder is expected: no "outbox" can be created beneath it. This works
    // for root as well, whom permissions on a folder would not stop.
    QFile blocker(scratch.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    h_.config.mail.outboxPath = blocker.fileName() + "/outbox";
    QString reason;
    // The new path takes effect with the restart. Bruno was registered before it and is used after
    // it, so the accounts have to survive the restart.
    QVERIFY2(h_.restart(&reason), qPrintable(reason));
    // Must be set before the request that logs the warning. It is also a check, as Qt Test fails
    // the test if the announced message does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Outbox mail .*cannot be written"));
    const QJsonObject lost = h_.ask(request, bruno);
    if (failure.isEmpty()) {
        QCOMPARE(typeOf(lost), success);
    } else {
        QCOMPARE(typeOf(lost), failure);
        QCOMPARE(lost["error"].toString(), QString("Le mail n'a pas pu être envoyé. Réessayez plus tard."));
    }

    h_.config.mail.outboxPath = outbox;
    QVERIFY2(h_.restart(&reason), qPrintable(reason));
    // The clock has not moved since the failed attempt. If the lost mail had started the resend
    // interval, this request would be refused or, for the forgotten password, answered without a
    // mail.
    QCOMPARE(typeOf(h_.ask(request, bruno)), success);
    // Exactly one more mail: the lost one is not kept aside and delivered later with the new one.
    QCOMPARE(outbox::mailsTo(outbox, recipient).size(), mailed + 1);
}

void RegistrationTest::changePasswordOnlyForOwnAddress_data()
{
    QTest::addColumn<bool>("signedInAsBruno");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("error");
    QTest::newRow("nobody signed in") << false << "alice@example.com" << "Vous devez être connecté à votre compte";
    // Alice's address and the unknown one in the next row get the same text, so the refusal does
    // not tell which addresses have an account.
    QTest::newRow("another player's address") << true << "alice@example.com"
                                              << "Vous ne pouvez changer que le mot de passe de votre propre compte";
    QTest::newRow("unknown address") << true << "x@example.com"
                                     << "Vous ne pouvez changer que le mot de passe de votre propre compte";
}

void RegistrationTest::changePasswordOnlyForOwnAddress()
{
    QFETCH(bool, signedInAsBruno);
    QFETCH(QString, email);
    QFETCH(QString, error);
    QVERIFY(h_.registerAccount("Alice", "alice@example.com").isSignedIn());
    const ConnectionIdentity bruno = h_.registerAccount("Bruno", "bruno@example.com");
    // The new password is long enough to be valid, so the refusal can only be about whose account
    // it is. In the guest row a default identity replaces Bruno's.
    const AccountReply reply = h_.send({{"type", "changePassword"}, {"email", email}, {"newPassword", "pirate-1234"}},
                                       signedInAsBruno ? bruno : ConnectionIdentity{});
    QCOMPARE(reply.messages, (QList<QJsonObject>{{{"type", "changePasswordFailed"}, {"error", error}}}));
    QVERIFY(h_.signIn("alice@example.com", "motdepasse1").isSignedIn());
    // Tried directly, because an error reply alone would not show whether the password had been
    // changed before the refusal.
    QVERIFY(!h_.signIn("alice@example.com", "pirate-1234").isSignedIn());
    // Bruno's password is checked as well: a request naming another address must not be applied to
    // the sender's own account.
    QVERIFY(h_.signIn("bruno@example.com", "motdepasse1").isSignedIn());
}

void RegistrationTest::noSecretInTheLogOrTheReplies()
{
    // Created before the first request so that it catches the log lines of the whole exchange,
    // from registration to the change of password.
    LogCapture log;
    QString replies;
    replies += text(h_.send(versioned({{"type", "requestVerificationCode"}, {"pseudo", "Alice"},
                                       {"email", "alice@example.com"}, {"password", "Secret-Alice-9"}})));
    const QString code = h_.lastCode("alice@example.com");
    replies += text(h_.send(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", "999999"}})));
    const AccountReply registered =
        h_.send(versioned({{"type", "verifyCodeAndRegister"}, {"email", "alice@example.com"}, {"code", code}}));
    replies += text(registered);
    // A mistyped password is a secret too, often close to the real one or valid elsewhere, so it
    // is searched for along with those that worked.
    replies += text(h_.send(versioned({{"type", "loginAccount"}, {"email", "alice@example.com"}, {"password", "Faux-Secret-1"}})));
    replies += text(h_.send({{"type", "forgotPassword"}, {"email", "alice@example.com"}}));
    const QString temporary = outbox::lastTemporaryPasswordFor(h_.outbox(), "alice@example.com");
    const AccountReply withTemp =
        h_.send(versioned({{"type", "loginAccount"}, {"email", "alice@example.com"}, {"password", temporary}}));
    replies += text(withTemp);
    replies += text(h_.send({{"type", "changePassword"}, {"email", "alice@example.com"}, {"newPassword", "Nouveau-Secret-2"}},
                            *withTemp.identity));
    // An empty string is contained in any text, so without this check an unreadable mail would
    // show up below as a leak with no name.
    QVERIFY(!temporary.isEmpty());
    QVERIFY(!log.all().isEmpty());  // the requests were logged, by type
    // "$argon2id" is how an encoded Argon2id hash begins. Searching for it catches a stored hash
    // that reaches the log or a reply, whatever password it was made from.
    for (const QString& secret : {QStringLiteral("Secret-Alice-9"), code, QStringLiteral("Faux-Secret-1"), temporary,
                                  QStringLiteral("Nouveau-Secret-2"), QStringLiteral("$argon2id")}) {
        // The failure message prints the string that was found, as the loop would not otherwise
        // tell which of the six leaked.
        QVERIFY2(!log.contains(secret), qPrintable(secret));
        QVERIFY2(!replies.contains(secret), qPrintable(secret));
    }
}

// Needs no display, as it runs on a QCoreApplication. The .moc include has to follow the class,
// because Q_OBJECT is used in this .cpp file and the generated code needs the full definition.
QTEST_GUILESS_MAIN(RegistrationTest)
#include "tst_accounts_registration.moc"
