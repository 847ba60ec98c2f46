// What the server accepts in an account, and the secrets it makes.
#include "AccountRules.h"
#include "MailMessage.h"
#include "Outbox.h"
#include "PasswordHasher.h"
#include "SecretTokens.h"
#include "TestBackend.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Calls the account rules, secret makers, password hasher and mail renderer directly, with no
// server started and no state kept between tests. A slot whose name ends in _data fills a table,
// and Qt Test then runs the slot of the same name once per row, where QFETCH reads the columns by
// name. The rule functions answer with a problem text, so an empty string means accepted. The mail
// tests inspect the rendered bytes or read them back through outbox::parse.
class AccountRulesTest : public QObject {
    Q_OBJECT

private slots:
    void pseudonyms_data();
    void pseudonyms();
    void lookAlikesShareTheirKey_data();
    void lookAlikesShareTheirKey();
    void megabytePseudonymIsRefusedByLength();
    void addresses_data();
    void addresses();
    void passwords_data();
    void passwords();
    void avatars_data();
    void avatars();

    void codesAreSixRandomDigits();
    void codeDigestsMatchOnlyTheirCode();
    void temporaryPasswordsAreLongAndVaried();
    void passwordHashesUseArgon2idAtTheInteractiveCost();
    void passwordHashesVerifyOnlyTheirPassword();

    void mailHeadersCannotBeInjected();
    void mailBodyKeepsItsAccentsAndPercentSigns();
};

// Rows with accepted set to false must give some problem text; which one is not checked here. The
// reserved names and the blank-looking characters are refused however they are spelled or encoded.
void AccountRulesTest::pseudonyms_data()
{
    QTest::addColumn<QString>("pseudo");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Alice" << true;
    // Twelve characters but thirteen UTF-8 bytes, because É takes two. Counting bytes would
    // wrongly refuse it.
    QTest::newRow("twelve with accents") << QString::fromUtf8("Élodie_42abc") << true;
    // Punctuation is allowed in a name, so queries must treat a pseudonym as data and cannot count
    // on it being free of quotes.
    QTest::newRow("sql metacharacters") << "x';DROP--" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("thirteen") << "abcdefghijklm" << false;
    QTest::newRow("space") << "Ali ce" << false;
    QTest::newRow("tab") << "Ali\tce" << false;
    QTest::newRow("no-break space") << QString::fromUtf8("Ali\u00a0ce") << false;
    QTest::newRow("zero-width space") << QString::fromUtf8("Ali\u200bce") << false;
    QTest::newRow("control") << QString("Ali") + QChar(7) << false;
    QTest::newRow("anonymous name") << "Anonyme" << false;
    QTest::newRow("anonymous name, other case") << "aNONYME" << false;
    QTest::newRow("bot name") << "Bot3" << false;
    QTest::newRow("emoji") << QString::fromUtf8("\U0001F600") << true;
    QTest::newRow("name and emoji") << QString::fromUtf8("Ana\U0001F3B2") << true;
    // The zero-width joiner between the two emoji is accepted, while the zero-width space in the
    // row above is refused. A blanket ban on invisible characters would break this row.
    QTest::newRow("emoji sequence") << QString::fromUtf8("\U0001F468\u200D\U0001F469") << true;
    // Only the first letter is Greek. The reserved names therefore have to be matched by look,
    // since a comparison that merely ignores case would let this one through.
    QTest::newRow("anonymous name in Greek letters") << QString::fromUtf8("\u0391nonyme") << false;
    QTest::newRow("bot name in Cyrillic letters") << QString::fromUtf8("\u0412ot3") << false;
    QTest::newRow("bot name in Greek capitals") << QString::fromUtf8("\u0392OT3") << false;
    QTest::newRow("anonymous name in Greek capitals") << QString::fromUtf8("\u0391\u039D\u039F\u039D\u03A5\u039C\u0395") << false;
    // Unicode classes the Hangul filler as a letter, although it shows as a blank, so a test for
    // white space alone does not catch it.
    QTest::newRow("hangul filler only") << QString::fromUtf8("\u3164") << false;
    QTest::newRow("blank braille only") << QString::fromUtf8("\u2800\u2800") << false;
    QTest::newRow("variation selector only") << QString::fromUtf8("\uFE0F") << false;
}

// Names are compared by how they look: a look-alike is the same name.
void AccountRulesTest::lookAlikesShareTheirKey_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("case") << "Victim" << "vICTIM" << true;
    QTest::newRow("variation selector") << "Victim" << QString::fromUtf8("Victim\uFE0F") << true;
    QTest::newRow("Cyrillic i") << "Victim" << QString::fromUtf8("V\u0456ctim") << true;
    QTest::newRow("Cyrillic A") << "Alice" << QString::fromUtf8("\u0410lice") << true;
    QTest::newRow("full width") << "Alice" << QString::fromUtf8("\uFF21lice") << true;
    // The same É, first as one code point, then as E followed by a combining acute. The key has to
    // bring both to one form, yet keep the accent, as the last row demands.
    QTest::newRow("decomposed accent") << QString::fromUtf8("\u00C9lodie") << QString::fromUtf8("E\u0301lodie") << true;
    QTest::newRow("Cyrillic capital B") << "Bob" << QString::fromUtf8("\u0412ob") << true;
    // Lowercasing first would turn the Cyrillic capital into a small letter that no longer looks
    // like a Latin b. The key must account for the look of the capital.
    QTest::newRow("Cyrillic capital B, other case") << "bob" << QString::fromUtf8("\u0412OB") << true;
    QTest::newRow("Cyrillic capitals only") << "BOB" << QString::fromUtf8("\u0412\u041E\u0412") << true;
    QTest::newRow("Greek capital A") << "Alice" << QString::fromUtf8("\u0391lice") << true;
    QTest::newRow("Greek capital N") << "Nina" << QString::fromUtf8("\u039Dina") << true;
    QTest::newRow("Greek capital Z") << "Zoe" << QString::fromUtf8("\u0396oe") << true;
    QTest::newRow("Cyrillic capital H") << "Hugo" << QString::fromUtf8("\u041Dugo") << true;
    QTest::newRow("Cyrillic capital K") << "Kim" << QString::fromUtf8("\u041Aim") << true;
    QTest::newRow("Cyrillic capital M") << "Max" << QString::fromUtf8("\u041Cax") << true;
    QTest::newRow("Cyrillic capital T") << "Tom" << QString::fromUtf8("\u0422om") << true;
    QTest::newRow("Cyrillic small shha") << "hugo" << QString::fromUtf8("\u04BBugo") << true;
    QTest::newRow("Komi small de") << "dave" << QString::fromUtf8("\u0501ave") << true;
    // Plain lowercasing gives i and l, which differ, so the key has to merge these two letters as
    // well.
    QTest::newRow("capital I and small l") << "Ivan" << "lvan" << true;
    QTest::newRow("digit zero and capital O") << "Oscar" << "0scar" << true;
    QTest::newRow("another name") << "Alice" << "Alicia" << false;
    QTest::newRow("another letter in capitals") << "Bob" << "Rob" << false;
    QTest::newRow("Cyrillic capital that looks like nothing Latin") << "Bob" << QString::fromUtf8("\u0411ob") << false;
    QTest::newRow("an accent makes another name") << "Elodie" << QString::fromUtf8("\u00C9lodie") << false;
}

// Compares only whether the two keys are equal. The key's own text may change freely as long as
// the same names keep falling together.
void AccountRulesTest::lookAlikesShareTheirKey()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(rules::pseudoKey(a) == rules::pseudoKey(b), same);
}

void AccountRulesTest::pseudonyms()
{
    QFETCH(QString, pseudo);
    QFETCH(bool, accepted);
    QCOMPARE(rules::pseudoProblem(pseudo).isEmpty(), accepted);
}

void AccountRulesTest::megabytePseudonymIsRefusedByLength()
{
    // The exact text is compared because any refusal would satisfy a mere check for a problem. It
    // shows that the length is the reason given for 1,048,576 letters that are otherwise allowed.
    const QString huge(1024 * 1024, QLatin1Char('a'));
    QCOMPARE(rules::pseudoProblem(huge), QStringLiteral("Le pseudo ne doit pas dépasser 12 caractères"));
}

void AccountRulesTest::addresses_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "alice@example.com" << true;
    QTest::newRow("subdomain and plus") << "a.b+c@mail.example.fr" << true;
    QTest::newRow("no at sign") << "alice.example.com" << false;
    QTest::newRow("two at signs") << "a@b@example.com" << false;
    QTest::newRow("empty local part") << "@example.com" << false;
    QTest::newRow("no dot in domain") << "alice@example" << false;
    QTest::newRow("one-letter last label") << "alice@example.c" << false;
    // The line break sits inside the address, so trimming the ends cannot remove it. Written into
    // a mail as it stands, it would begin a second header.
    QTest::newRow("header injection") << "a@b.cd\r\nBcc: evil@x.yy" << false;
    QTest::newRow("angle brackets") << "<a@b.cd>" << false;
    QTest::newRow("sql quote in local part") << "o'hara@example.com" << true;
    // 250 letters and the five characters of the domain part make 255. The shape is otherwise that
    // of the accepted rows, so only the length can cause the refusal.
    QTest::newRow("too long") << QString(250, 'a') + "@b.cd" << false;
}

void AccountRulesTest::addresses()
{
    QFETCH(QString, email);
    QFETCH(bool, accepted);
    // The address is normalized before it is checked, so a row tests the two functions together.
    QCOMPARE(rules::emailProblem(rules::normalizedEmail(email)).isEmpty(), accepted);
}

void AccountRulesTest::passwords_data()
{
    // The rows sit on both sides of each bound: 8 and 128 are accepted, 7 and 129 are not. Each
    // password is one letter repeated, so length alone decides.
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("7") << 7 << false;
    QTest::newRow("8") << 8 << true;
    QTest::newRow("128") << 128 << true;
    QTest::newRow("129") << 129 << false;
}

void AccountRulesTest::passwords()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);
    QCOMPARE(rules::passwordProblem(QString(length, 'p')).isEmpty(), accepted);
}

void AccountRulesTest::avatars_data()
{
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("known");
    QTest::newRow("first") << "avataaars1.svg" << true;
    QTest::newRow("last") << "avataaars30.svg" << true;
    QTest::newRow("31") << "avataaars31.svg" << false;
    QTest::newRow("0") << "avataaars0.svg" << false;
    QTest::newRow("path") << "../avataaars1.svg" << false;
    QTest::newRow("suffix") << "avataaars1.svg.exe" << false;
    // In a Perl-style regular expression a dollar sign also matches just before a final newline. A
    // name check that relies on it would accept this row.
    QTest::newRow("trailing newline") << "avataaars1.svg\n" << false;
    QTest::newRow("leading newline") << "\navataaars1.svg" << false;
}

void AccountRulesTest::avatars()
{
    QFETCH(QString, avatar);
    QFETCH(bool, known);
    QCOMPARE(rules::isKnownAvatar(avatar), known);
}

void AccountRulesTest::codesAreSixRandomDigits()
{
    static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString code = tokens::sixDigitCode();
        QVERIFY2(sixDigits.match(code).hasMatch(), qPrintable(code));
        seen.insert(code);
    }
    // 200 draws form 19,900 pairs, so about 0.02 repeats are expected among a million values. At
    // least 191 distinct codes are required, which a constant or narrow generator fails.
    QVERIFY(seen.size() > 190);  // a collision or two among 10^6 values at most
}

void AccountRulesTest::codeDigestsMatchOnlyTheirCode()
{
    const QString digest = tokens::digestCode(QStringLiteral("042917"));
    QVERIFY(!digest.contains(QStringLiteral("042917")));
    QVERIFY(tokens::codeMatches(QStringLiteral("042917"), digest));
    QVERIFY(!tokens::codeMatches(QStringLiteral("042918"), digest));
    // The leading zero is part of the code. Comparing the codes as numbers would make 042917 and
    // 42917 equal.
    QVERIFY(!tokens::codeMatches(QStringLiteral("42917"), digest));
    // A stored digest that cannot be read counts as no match.
    QVERIFY(!tokens::codeMatches(QStringLiteral("042917"), QStringLiteral("garbage")));
    // Since two digests of one code differ, a code can only be checked through codeMatches, not by
    // digesting it again and comparing.
    QVERIFY(tokens::digestCode(QStringLiteral("042917")) != digest);  // salted
}

void AccountRulesTest::temporaryPasswordsAreLongAndVaried()
{
    const QString a = tokens::temporaryPassword();
    const QString b = tokens::temporaryPassword();
    QCOMPARE(a.size(), 12);
    QVERIFY(a != b);
    // A generated password has to pass the same rule as a chosen one; its 12 characters lie within
    // the 8 to 128 allowed.
    QVERIFY(rules::passwordProblem(a).isEmpty());
    static const QRegularExpression noLookAlikes(QStringLiteral("[0O1lI]"));
    QVERIFY(!noLookAlikes.match(a + b).hasMatch());
}

void AccountRulesTest::passwordHashesUseArgon2idAtTheInteractiveCost()
{
    const PasswordHasher hasher{HashingSettings{}};
    const QString hash = hasher.hash(QStringLiteral("correct horse"));
    // The default settings are pinned through the prefix of the encoded hash: 65536 KiB, or 64
    // MiB, of memory, two passes and one lane. Changing a default fails here.
    QVERIFY2(hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")), qPrintable(hash));
    QVERIFY(!hash.contains(QStringLiteral("correct horse")));
}

void AccountRulesTest::passwordHashesVerifyOnlyTheirPassword()
{
    const PasswordHasher hasher(fastHashing());
    const QString password = QString::fromUtf8("mot de passe épicé");
    const QString hash = hasher.hash(password);
    QVERIFY(hasher.verify(password, hash));
    QVERIFY(!hasher.verify(QString::fromUtf8("mot de passe epice"), hash));
    // An empty stored hash matches no password.
    QVERIFY(!hasher.verify(password, QString()));
    QVERIFY(hasher.hash(password) != hash);  // salted
    // A hash made at a higher cost still verifies after the cost changes.
    const PasswordHasher stronger{HashingSettings{3, 16 * 1024 * 1024}};
    // The encoded hash carries its own cost, as the prefix in the test above shows, so a hasher
    // with other settings can still check it.
    QVERIFY(hasher.verify(password, stronger.hash(password)));
}

void AccountRulesTest::mailHeadersCannotBeInjected()
{
    MailMessage m{QStringLiteral("a@b.cd\r\nBcc: evil@x.yy"), QStringLiteral("Sujet\r\nBcc: evil@x.yy"),
                  QStringLiteral("corps"), QStringLiteral("r@b.cd\nBcc: evil@x.yy")};
    const QByteArray rendered = m.render(QStringLiteral("from@b.cd"), 0);
    // The headers end at the first blank line. Splitting them at the bare newline also catches a
    // field that was broken without a carriage return.
    const QByteArray headers = rendered.left(rendered.indexOf("\r\n\r\n"));
    for (const QByteArray& line : headers.split('\n')) QVERIFY2(!line.startsWith("Bcc:"), line.constData());
}

void AccountRulesTest::mailBodyKeepsItsAccentsAndPercentSigns()
{
    // The percent signs would be replaced if the body passed through a chain of QString::arg
    // calls, so they must come back untouched.
    MailMessage m{QStringLiteral("a@b.cd"), QString::fromUtf8("Vérification"),
                  QString::fromUtf8("Bonjour Zoé %1 %2,\nvoici le code"), {}};
    const ReadMail read = outbox::parse(m.render(QStringLiteral("from@b.cd"), 0));
    QCOMPARE(read.subject, QString::fromUtf8("Vérification"));
    QCOMPARE(read.body, QString::fromUtf8("Bonjour Zoé %1 %2,\nvoici le code"));
    QCOMPARE(read.to, QStringLiteral("a@b.cd"));

    // Long lines are folded and come back whole.
    const QString longLine = QString(200, QLatin1Char('x')) + QString::fromUtf8(" é=fin ");
    const ReadMail folded = outbox::parse(MailMessage{"a@b.cd", "s", longLine, {}}.render("f@b.cd", 0));
    QCOMPARE(folded.body, longLine);
    const QByteArray rendered = MailMessage{"a@b.cd", "s", longLine, {}}.render("f@b.cd", 0);
    // The split leaves the carriage return on a line that ends in CRLF, so it counts towards the
    // 78 bytes.
    for (const QByteArray& line : rendered.split('\n')) QVERIFY(line.size() <= 78);
}

QTEST_GUILESS_MAIN(AccountRulesTest)
#include "tst_accounts_rules.moc"
