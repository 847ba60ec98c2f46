// The server process under faults: killed mid-game (SIGKILL) then started
// again on the same files, stopped in order (SIGTERM, SIGINT) with a game
// running, a database file it may not write, and an outbox on a full disk.
#include "AutoPlayer.h"
#include "Outbox.h"
#include "RawClient.h"
#include "SmallDisk.h"
#include "TestBackend.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// coinche-server as a child process on a free port, on the given settings.
class ServerProcess {
public:
    explicit ServerProcess(const QString& settingsFile, bool withoutFileOverride = false)
    {
        QStringList args{"--port", "0", "--pace", "0", "--target-score", "1", "--seed", "7",
                         "--settings", settingsFile};
        QString program = QStringLiteral(COINCHE_SERVER_PATH);
        // Root writes any file whatever its mode: the child drops that power
        // so that a read-only file is read-only for it too.
        if (withoutFileOverride && ::geteuid() == 0) {
            args.prepend(program);
            args = QStringList{"--inh-caps=-dac_override,-dac_read_search",
                               "--bounding-set=-dac_override,-dac_read_search"} + args;
            program = QStringLiteral("setpriv");
        }
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
    }
    ~ServerProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // The port it listens on, 0 when it stopped or said nothing in time.
    quint16 waitForPort(int timeoutMs = 30000)
    {
        static const QRegularExpression listening(QStringLiteral("ws://[^:]+:(\\d+)"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            output += process.readAll();
            const auto match = listening.match(QString::fromUtf8(output));
            if (match.hasMatch()) return quint16(match.captured(1).toUInt());
            if (process.state() == QProcess::NotRunning) return 0;
            process.waitForReadyRead(200);
        }
        return 0;
    }
    bool waitForExit(int timeoutMs = 30000)
    {
        const bool ended = process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
        output += process.readAll();
        return ended;
    }

    QProcess process;
    QByteArray output;
};

QString tokenOf(const QJsonObject& grant) { return grant["resumeToken"].toString(); }

} // namespace

class ServerFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void stopMidGame_data();
    void stopMidGame();
    void readOnlyDatabaseIsRefusedAtStart();
    void fullOutboxDiskKeepsTheMailsWritten();

private:
    QString writeSettings(const QString& name, const QString& outbox = {});
    QJsonObject signUp(RawClient& client, const QString& pseudo, const QString& email);

    TestBackend backend_;
};

void ServerFaultsTest::initTestCase()
{
    QString reason;
    QVERIFY2(backend_.prepare(&reason), qPrintable(reason));
}

QString ServerFaultsTest::writeSettings(const QString& name, const QString& outbox)
{
    const QString file = backend_.tempPath() + "/" + name + ".ini";
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue("accounts/database/driver", "sqlite");
    settings.setValue("accounts/database/path", backend_.tempPath() + "/" + name + ".sqlite");
    settings.setValue("accounts/mail/outbox", outbox.isEmpty() ? backend_.outboxPath() : outbox);
    settings.setValue("accounts/hashing/opsLimit", qulonglong(fastHashing().opsLimit));
    settings.setValue("accounts/hashing/memLimitBytes", qulonglong(fastHashing().memLimitBytes));
    settings.sync();
    return file;
}

QJsonObject ServerFaultsTest::signUp(RawClient& client, const QString& pseudo, const QString& email)
{
    client.send({{"type", "requestVerificationCode"}, {"pseudo", pseudo}, {"email", email},
                 {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
    if (client.waitFor("requestVerificationCodeSuccess", 15000).isEmpty()) return {};
    const QString code = outbox::lastCodeFor(backend_.outboxPath(), email);
    client.send({{"type", "verifyCodeAndRegister"}, {"email", email}, {"code", code}, {"version", 10}});
    return client.waitFor("registerAccountSuccess", 15000);
}

void ServerFaultsTest::stopMidGame_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGKILL, then a restart") << int(SIGKILL);
    QTest::newRow("SIGTERM, then a restart") << int(SIGTERM);
    QTest::newRow("SIGINT, then a restart") << int(SIGINT);
}

// One finished game, a second one under way when the server goes: after the
// restart the database opens, the finished game is counted once and the
// unfinished one not at all, and the returning client is told its game is
// gone. An orderly stop also tells the players so before closing and exits
// with 0, and tells nobody that anyone forfeited or won.
void ServerFaultsTest::stopMidGame()
{
    QFETCH(int, signal);
    const QString settings = writeSettings(QStringLiteral("stop%1").arg(signal));
    QByteArray firstOutput;
    QString token;
    {
        ServerProcess server(settings);
        const quint16 port = server.waitForPort();
        QVERIFY2(port, server.output.constData());
        RawClient ana;
        QVERIFY(ana.open(port));
        QVERIFY(!signUp(ana, "Ana", "ana@exemple.fr").isEmpty());
        AutoPlayer player(&ana, 3);
        connect(&ana, &RawClient::messageArrived, &player, &AutoPlayer::onMessage);
        ana.send({{"type", "register"}, {"playerName", "Ana"}, {"version", 10}});
        token = tokenOf(ana.waitFor("registered"));
        QVERIFY(!token.isEmpty());
        ana.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
        QVERIFY(!ana.waitFor("gameOver", 60000).isEmpty());
        // The second game is under way: cards dealt, a move or two made.
        ana.send({{"type", "joinTraining"}, {"gameMode", "coinche"}});
        QVERIFY(!ana.waitFor("gameFound", 15000).isEmpty());
        QVERIFY(!ana.waitFor("cardPlayed", 15000).isEmpty());
        player.answering = false;
        // Read after the finished game's statistics were written: committed.
        ana.send({{"type", "getStats"}, {"pseudo", "Ana"}});
        QCOMPARE(ana.waitFor("statsData", 15000)["gamesPlayed"].toInt(), 1);
        ana.skipAll();
        const int beforeStop = int(ana.received.size());

        ::kill(pid_t(server.process.processId()), signal);
        QVERIFY(server.waitForExit());
        if (signal == SIGKILL) {
            QCOMPARE(server.process.exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(server.process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(server.process.exitCode(), 0);
            QVERIFY(!ana.waitFor("gameNoLongerExists", 5000).isEmpty());
            QTRY_VERIFY(!ana.isOpen());
            QCOMPARE(ana.socket.closeCode(), QWebSocketProtocol::CloseCodeGoingAway);
            for (const QJsonObject& m : ana.received.mid(beforeStop))
                QVERIFY2(m["type"] != "gameOver" && m["type"] != "playerForfeited",
                         qPrintable(m["type"].toString()));
        }
        firstOutput = server.output;
    }

    ServerProcess again(settings);
    const quint16 port = again.waitForPort();
    QVERIFY2(port, (firstOutput + again.output).constData());
    // The client comes back as after any drop: its token, kept by the
    // database, gives it its account back (a crash included), and it is
    // told that no game waits for it.
    RawClient back;
    QVERIFY(back.open(port));
    back.send({{"type", "register"}, {"playerName", "Ana"}, {"version", 10}, {"wasInGame", true},
               {"resumeToken", token}});
    QCOMPARE(back.waitFor("registered", 15000)["playerName"].toString(), QString("Ana"));
    QVERIFY(!back.waitFor("gameNoLongerExists", 15000).isEmpty());
    QVERIFY(back.unread("gameFound").isEmpty());
    // Signed in again: one game played, the finished one.
    back.send({{"type", "loginAccount"}, {"email", "ana@exemple.fr"}, {"password", "motdepasse1"},
               {"version", 10}});
    QVERIFY(!back.waitFor("loginAccountSuccess", 15000).isEmpty());
    back.send({{"type", "getStats"}, {"pseudo", "Ana"}});
    const QJsonObject stats = back.waitFor("statsData", 15000);
    QCOMPARE(stats["gamesPlayed"].toInt(), 1);
}

void ServerFaultsTest::readOnlyDatabaseIsRefusedAtStart()
{
    const QString settings = writeSettings(QStringLiteral("readonly"));
    {
        // Made once, then closed in order.
        ServerProcess server(settings);
        QVERIFY2(server.waitForPort(), server.output.constData());
        ::kill(pid_t(server.process.processId()), SIGTERM);
        QVERIFY(server.waitForExit());
        QCOMPARE(server.process.exitCode(), 0);
    }
    const QString file = backend_.tempPath() + "/readonly.sqlite";
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ServerProcess server(settings, true);
    QCOMPARE(server.waitForPort(), quint16(0));
    QVERIFY(server.waitForExit());
    QCOMPARE(server.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process.exitCode(), 1);
    QVERIFY2(server.output.contains("Base de comptes inaccessible") && server.output.contains("cannot be written"),
             server.output.constData());
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// The outbox's disk fills up while the server runs: a code mail that does
// not fit is logged with its reason, leaves no file, and the mails already
// written stay whole; the player is told the mail could not be sent (not
// that a code is on its way); the server goes on, and writes mails again
// once there is room.
void ServerFaultsTest::fullOutboxDiskKeepsTheMailsWritten()
{
    SmallDisk disk;
    if (!disk.mounted()) QSKIP(qPrintable(disk.reason()));
    const QString outbox = QDir(disk.path()).filePath("outbox");
    ServerProcess server(writeSettings(QStringLiteral("fulloutbox"), outbox));
    const quint16 port = server.waitForPort();
    QVERIFY2(port, server.output.constData());
    RawClient client;
    QVERIFY(client.open(port));
    auto askCode = [&client](const QString& pseudo, const QString& email) {
        client.send({{"type", "requestVerificationCode"}, {"pseudo", pseudo}, {"email", email},
                     {"password", "motdepasse1"}, {"avatar", "avataaars4.svg"}, {"version", 10}});
        return client.waitFor(
            [](const QJsonObject& m) { return m["type"].toString().startsWith("requestVerificationCode"); },
            15000);
    };
    const QString sent = QStringLiteral("requestVerificationCodeSuccess");
    auto outboxFiles = [&outbox] { return folderContents(outbox); };

    QCOMPARE(askCode("Ines", "ines@exemple.fr")["type"].toString(), sent);
    QTRY_COMPARE_WITH_TIMEOUT(outbox::count(outbox), 1, 15000);
    const QMap<QString, QByteArray> written = outboxFiles();

    QVERIFY(disk.fillLeaving(0));
    const QJsonObject lost = askCode("Jules", "jules@plein.fr");
    QCOMPARE(lost["type"].toString(), QString("requestVerificationCodeFailed"));
    QCOMPARE(lost["error"].toString(), QString("Le mail n'a pas pu être envoyé. Réessayez plus tard."));
    // The mail is written on the accounts' worker: its failure is logged.
    const QByteArray failure = "Outbox mail to a recipient at \"plein.fr\" cannot be written";
    QTRY_VERIFY2_WITH_TIMEOUT((server.output += server.process.readAll()).contains(failure),
                              server.output.constData(), 15000);
    QVERIFY2(server.output.contains("No space left on device"), server.output.constData());
    QCOMPARE(outboxFiles(), written);
    QVERIFY(!server.output.contains("jules@"));  // the address is not logged

    QVERIFY(disk.empty());
    QCOMPARE(askCode("Karim", "karim@exemple.fr")["type"].toString(), sent);
    QTRY_VERIFY_WITH_TIMEOUT(!outbox::lastCodeFor(outbox, "karim@exemple.fr").isEmpty(), 15000);
    QCOMPARE(outbox::count(outbox), 2);
    QVERIFY(!outbox::lastCodeFor(outbox, "ines@exemple.fr").isEmpty());
    QCOMPARE(server.process.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_server_faults.moc"
