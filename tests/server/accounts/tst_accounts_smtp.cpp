// The SMTP backend against a real local sink (aiosmtpd on loopback) that
// offers STARTTLS with a certificate made for the run.
#include "LogCapture.h"
#include "MailTexts.h"
#include "Outbox.h"
#include "ServiceHarness.h"
#include "SmtpMailer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One mail as the sink stored it. The sender and recipients come from the SMTP envelope, which
// decides delivery, while content holds the parsed headers and body; the two can differ, so tests
// check both. tls stays false unless the sink reports "yes".
struct SunkMail {
    QString mailFrom;
    QStringList rcptTo;
    bool tls = false;
    ReadMail content;
};

} // namespace

// Runs SmtpMailer, alone and inside the whole service, against one sink process that lives for the
// entire run. The sink writes each mail it accepts as a file in a shared folder; init() empties
// that folder before every test, and waitForMails() polls it and parses what arrived. Tests start
// from settings() and change a field when they need a failure.
class SmtpMailerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void deliversOverStartTls();
    void refusesARelayItCannotVerify();
    void unreachableRelayIsLoggedWithoutContent();
    void serviceMailsCodesAndContactCopiesThroughSmtp();

private:
    MailSettings settings() const;
    QList<SunkMail> waitForMails(int count, int timeoutMs = 10000);

    // Holds the key, the certificate and the sink's folder. Declared before sink_, it is destroyed
    // after it, so the folder outlives the process using it.
    QTemporaryDir dir_;
    QProcess sink_;
    int port_ = 0;
};

void SmtpMailerTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY2(QFile::exists(PYTHON_EXECUTABLE), "python3 (package python3-aiosmtpd) is needed");
    const int made = QProcess::execute(OPENSSL_EXECUTABLE,
                                       {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                        dir_.filePath("key.pem"), "-out", dir_.filePath("cert.pem")});
    QCOMPARE(made, 0);
    QVERIFY(QDir().mkpath(dir_.filePath("sink")));
    // Errors from the sink go straight to the test's output, leaving its standard output for the
    // READY line read below.
    sink_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sink_.start(PYTHON_EXECUTABLE, {SMTP_SINK_SCRIPT, dir_.filePath("sink"), dir_.filePath("cert.pem"), dir_.filePath("key.pem")});
    QVERIFY(sink_.waitForStarted(10000));
    // A single wait may end with half a line or nothing, so the loop goes on until a full line is
    // there or 20 seconds have passed. After a timeout the prefix check below fails.
    QElapsedTimer waited;
    waited.start();
    while (!sink_.canReadLine() && waited.elapsed() < 20000) sink_.waitForReadyRead(500);
    const QByteArray ready = sink_.readLine().trimmed();
    QVERIFY2(ready.startsWith("READY "), ready.constData());
    // Skips the six characters of "READY ", so "READY 8025" gives 8025. Text that is not a number
    // gives 0, which the next check refuses.
    port_ = ready.mid(6).toInt();
    QVERIFY(port_ > 0);
}

void SmtpMailerTest::cleanupTestCase()
{
    sink_.closeWriteChannel();  // the sink stops when its input closes
    if (!sink_.waitForFinished(10000)) {
        sink_.kill();
        sink_.waitForFinished();
    }
}

// Qt Test calls this before each test function. Without it, mails left by an earlier test would be
// counted by waitForMails().
void SmtpMailerTest::init()
{
    QDir sink(dir_.filePath("sink"));
    for (const QString& name : sink.entryList(QDir::Files)) sink.remove(name);
}

// Valid only once initTestCase() has read the port. Each call returns a new value, so a test can
// alter its copy without affecting the others.
MailSettings SmtpMailerTest::settings() const
{
    MailSettings s;
    s.backend = MailSettings::Backend::Smtp;
    s.smtpUrl = QStringLiteral("smtp://127.0.0.1:%1").arg(port_);
    s.smtpRequireTls = true;
    s.smtpCaFile = dir_.filePath("cert.pem");
    s.smtpTimeoutSeconds = 10;
    s.fromAddress = QStringLiteral("no-reply@coinche.test");
    s.makerAddress = QStringLiteral("maker@coinche.test");
    return s;
}

// Returns whatever has arrived when the count is reached or time runs out, which may be fewer or
// more than asked, so callers check the size themselves. Mails are ordered by file name. qWait()
// keeps the event loop running, so work in this thread goes on meanwhile.
QList<SunkMail> SmtpMailerTest::waitForMails(int count, int timeoutMs)
{
    const QDir sink(dir_.filePath("sink"));
    QElapsedTimer waited;
    waited.start();
    while (sink.entryList({"*.mail"}, QDir::Files).size() < count && waited.elapsed() < timeoutMs) QTest::qWait(50);
    QList<SunkMail> out;
    for (const QString& name : sink.entryList({"*.mail"}, QDir::Files, QDir::Name)) {
        QFile file(sink.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray all = file.readAll();
        // A stored file is envelope lines, a blank line, then the raw mail. The first empty line
        // is the border, and split + 2 steps over its two line feeds.
        const qsizetype split = all.indexOf("\n\n");
        SunkMail mail;
        for (const QByteArray& line : all.left(split).split('\n')) {
            // The offsets are the prefix lengths: 11 for "MAIL FROM: ", 9 for "RCPT TO: " and 5
            // for "TLS: ". Recipients are appended because an envelope may name several.
            if (line.startsWith("MAIL FROM: ")) mail.mailFrom = QString::fromUtf8(line.mid(11));
            if (line.startsWith("RCPT TO: ")) mail.rcptTo << QString::fromUtf8(line.mid(9));
            if (line.startsWith("TLS: ")) mail.tls = line.mid(5) == "yes";
        }
        mail.content = outbox::parse(all.mid(split + 2));
        out.append(mail);
    }
    return out;
}

void SmtpMailerTest::deliversOverStartTls()
{
    SmtpMailer mailer(settings(), systemClock());
    mailer.send(mails::registrationCode("zoe@example.com", QString::fromUtf8("Zoé"), "314159", 15));
    mailer.flush();
    const QList<SunkMail> mails = waitForMails(1);
    QCOMPARE(mails.size(), 1);
    QVERIFY(mails[0].tls);
    QCOMPARE(mails[0].mailFrom, QStringLiteral("no-reply@coinche.test"));
    QCOMPARE(mails[0].rcptTo, QStringList{"zoe@example.com"});
    QCOMPARE(mails[0].content.to, QStringLiteral("zoe@example.com"));
    QCOMPARE(mails[0].content.subject, QString::fromUtf8("Coinche Pelmarin : votre code de vérification"));
    QVERIFY(mails[0].content.body.contains(QString::fromUtf8("Bonjour Zoé")));
    QVERIFY(mails[0].content.body.contains("314159"));
}

// Calls deliver() directly to get its result. With TLS required and no authority file, the
// self-signed certificate must stop the delivery.
void SmtpMailerTest::refusesARelayItCannotVerify()
{
    MailSettings untrusted = settings();
    untrusted.smtpCaFile.clear();  // the sink's certificate is self-signed
    const MailMessage m = mails::registrationCode("zoe@example.com", "Zoe", "271828", 15);
    QVERIFY(!SmtpMailer::deliver(untrusted, m.to, m.render(untrusted.fromAddress, 0)));
    // No mail should come, so this waits its full timeout; half a second keeps the test short.
    QVERIFY(waitForMails(1, 500).isEmpty());
}

// Nothing is expected to listen on port 1. The failure must be logged, but without the temporary
// password or the recipient, as logs may be read by people who should see neither. flush() comes
// before the checks so that the attempt is over.
void SmtpMailerTest::unreachableRelayIsLoggedWithoutContent()
{
    LogCapture log;
    MailSettings nowhere = settings();
    nowhere.smtpUrl = QStringLiteral("smtp://127.0.0.1:1");
    SmtpMailer mailer(nowhere, systemClock());
    mailer.send(mails::temporaryPassword("zoe@example.com", "Zoe", "Tmp-Secret-77", 60));
    mailer.flush();
    QVERIFY(log.contains("SMTP delivery failed"));
    QVERIFY(!log.contains("Tmp-Secret-77"));
    QVERIFY(!log.contains("zoe@"));
}

void SmtpMailerTest::serviceMailsCodesAndContactCopiesThroughSmtp()
{
    ServiceHarness h;
    QString reason;
    QVERIFY2(h.start(&reason), qPrintable(reason));
    // The harness is already running at this point, so the service has to be restarted to work
    // with the new mail settings.
    h.config.mail = settings();
    QVERIFY2(h.restart(&reason), qPrintable(reason));

    QCOMPARE(h.ask(versioned({{"type", "requestVerificationCode"}, {"pseudo", "Zoe"}, {"email", "zoe@example.com"},
                              {"password", "motdepasse1"}}))
                 .value("type")
                 .toString(),
             QStringLiteral("requestVerificationCodeSuccess"));
    QCOMPARE(h.ask({{"type", "sendContactMessage"}, {"senderName", "Zoe"}, {"senderEmail", "zoe@example.com"},
                    {"subject", "Sujet\r\nBcc: evil@x.yy"}, {"message", "Bonjour"}})
                 .value("type")
                 .toString(),
             QStringLiteral("contactMessageSuccess"));
    const QList<SunkMail> mails = waitForMails(2);
    QCOMPARE(mails.size(), 2);
    QCOMPARE(mails[0].rcptTo, QStringList{"zoe@example.com"});
    // Finds "code", any text without a colon, then ": " and six digits, and keeps the digits. With
    // no match captured(1) is empty, and the size check below fails.
    static const QRegularExpression code(QStringLiteral("code[^:]*: (\\d{6})"));
    const QString sentCode = code.match(mails[0].content.body).captured(1);
    QCOMPARE(sentCode.size(), 6);
    QCOMPARE(mails[1].rcptTo, QStringList{"maker@coinche.test"});
    // The contact mail goes to the maker, and the visitor's address is set as the reply address so
    // that an answer reaches them.
    QCOMPARE(mails[1].content.replyTo, QStringLiteral("zoe@example.com"));
    QVERIFY(mails[1].content.body.contains("Bonjour"));
    const QString headers = mails[1].content.raw.left(mails[1].content.raw.indexOf("\r\n\r\n"));
    QVERIFY(!headers.contains("Bcc:"));  // the sender's texts stay in the body

    // The mailed code registers the account.
    const AccountReply done =
        h.send(versioned({{"type", "verifyCodeAndRegister"}, {"email", "zoe@example.com"}, {"code", sentCode}}));
    // Presence is tested first because identity may be empty when registration fails. Success
    // shows that the code taken from the delivered mail is the one the service expects for that
    // address.
    QVERIFY(done.identity && done.identity->isSignedIn());
}

QTEST_GUILESS_MAIN(SmtpMailerTest)
#include "tst_accounts_smtp.moc"
