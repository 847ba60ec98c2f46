// The resume token: the client keeps the token of its last identity grant
// ("registered", "loginAccountSuccess", "registerAccountSuccess") in memory,
// sends it in the "register" that follows a dropped link, never writes it
// to the settings file or the log, and forgets it when signed out.

#include "ClientTestSettings.h"
#include "LogCapture.h"
#include "LoopbackServers.h"
#include "NetworkManager.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

ConnectionTimings fastTimings()
{
    ConnectionTimings timings;
    timings.heartbeatIntervalMs = 40;
    timings.pongTimeoutMs = 300;
    timings.reopenDelayMs = 100;
    return timings;
}

QJsonObject lastOfType(const QList<QJsonObject> &messages, const QString &type)
{
    for (auto it = messages.crbegin(); it != messages.crend(); ++it)
        if (it->value(QStringLiteral("type")).toString() == type)
            return *it;
    return {};
}

} // namespace

class TestResumeToken : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useClientTestSettings(); }
    void tokenComesBackAfterADrop_data();
    void tokenComesBackAfterADrop();
    void signingOutForgetsTheToken();
};

void TestResumeToken::tokenComesBackAfterADrop_data()
{
    QTest::addColumn<QByteArray>("grant");
    QTest::addColumn<QString>("expected");
    QTest::newRow("guest") << QByteArray(R"({"type":"registered","playerName":"Zoe","resumeToken":"jeton-invite-1"})")
                           << "jeton-invite-1";
    QTest::newRow("sign-in") << QByteArray(R"({"type":"loginAccountSuccess","playerName":"Zoe","resumeToken":"jeton-compte-2"})")
                             << "jeton-compte-2";
    QTest::newRow("new account")
        << QByteArray(R"({"type":"registerAccountSuccess","playerName":"Zoe","resumeToken":"jeton-nouveau-3"})")
        << "jeton-nouveau-3";
    // A server that gives no token: the client sends none.
    QTest::newRow("older server") << QByteArray(R"({"type":"registered","playerName":"Zoe"})") << QString();
    QTest::newRow("not a string") << QByteArray(R"({"type":"registered","playerName":"Zoe","resumeToken":42})")
                                  << QString();
}

void TestResumeToken::tokenComesBackAfterADrop()
{
    QFETCH(QByteArray, grant);
    QFETCH(QString, expected);
    LogCapture log;
    auto server = std::make_unique<RecordingServer>();
    const quint16 port = server->port();
    NetworkManager manager(fastTimings());
    manager.connectToServer(server->url());
    QTRY_VERIFY(manager.connected());
    manager.registerPlayer(QStringLiteral("Zoe"));
    QTRY_COMPARE(server->received().size(), 1);
    QVERIFY(!server->received().first().contains(QStringLiteral("resumeToken")));
    server->sendToLatest(grant);
    QTRY_COMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));
    // A later grant without a token keeps the one held.
    server->sendToLatest(R"({"type":"registered","playerName":"Zoe"})");

    server->shutDown();
    server.reset();
    RecordingServer restarted(port);
    QTRY_VERIFY(!lastOfType(restarted.received(), QStringLiteral("register")).isEmpty());
    const QJsonObject again = lastOfType(restarted.received(), QStringLiteral("register"));
    QCOMPARE(again.value(QStringLiteral("playerName")).toString(), QStringLiteral("Zoe"));
    QCOMPARE(again.contains(QStringLiteral("resumeToken")), !expected.isEmpty());
    QCOMPARE(again.value(QStringLiteral("resumeToken")).toString(), expected);

    // Memory only: neither the settings file nor the log holds it.
    if (!expected.isEmpty()) {
        QSettings settings;
        settings.sync();
        QFile file(settings.fileName());
        if (file.open(QIODevice::ReadOnly))
            QVERIFY(!file.readAll().contains(expected.toUtf8()));
        for (const QString &key : settings.allKeys())
            QVERIFY(!settings.value(key).toString().contains(expected));
        QVERIFY(log.linesContaining(expected).isEmpty());
    }
}

void TestResumeToken::signingOutForgetsTheToken()
{
    RecordingServer server;
    NetworkManager manager(fastTimings());
    manager.connectToServer(server.url());
    QTRY_VERIFY(manager.connected());
    server.sendToLatest(R"({"type":"loginAccountSuccess","playerName":"Zoe","resumeToken":"jeton-a-oublier"})");
    QTRY_COMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));
    manager.clearCredentials();
    // A guest entered afterwards on the same client is a new identity.
    manager.registerPlayer(QStringLiteral("Invite"));
    QTRY_VERIFY(!lastOfType(server.received(), QStringLiteral("register")).isEmpty());
    QVERIFY(!lastOfType(server.received(), QStringLiteral("register")).contains(QStringLiteral("resumeToken")));
}

QTEST_GUILESS_MAIN(TestResumeToken)
#include "tst_resumetoken.moc"
