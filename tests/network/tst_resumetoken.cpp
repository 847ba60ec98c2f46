// The resume token: the client keeps the token of its last identity grant
// ("registered", "loginAccountSuccess", "registerAccountSuccess") in memory,
// sends it only in the automatic "register" that follows a dropped link
// (never in a registration the views ask for, which is a fresh identity),
// never writes it to the settings file or the log, and forgets it when
// signed out.

#include "ClientTestSettings.h"
#include "FastTimings.h"
#include "LogCapture.h"
#include "LoopbackServers.h"
#include "NetworkManager.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestResumeToken : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useClientTestSettings(); }
    void tokenComesBackAfterADrop_data();
    void tokenComesBackAfterADrop();
    void viewsRegistrationCarriesNoToken_data();
    void viewsRegistrationCarriesNoToken();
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
    QTRY_VERIFY(!restarted.received(QStringLiteral("register")).isEmpty());
    const QJsonObject again = restarted.received(QStringLiteral("register")).last();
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

void TestResumeToken::viewsRegistrationCarriesNoToken_data()
{
    QTest::addColumn<bool>("afterDrop");
    QTest::addColumn<QString>("name");
    // A guest entry under a new name after an account's sign-in must not
    // bring the account back; the main menu's own "register" with the
    // current name needs no proof either (the link already has the identity).
    QTest::newRow("same link, another name") << false << "Invite";
    QTest::newRow("same link, same name") << false << "Zoe";
    QTest::newRow("new link, another name") << true << "Invite";
    QTest::newRow("new link, same name") << true << "Zoe";
}

void TestResumeToken::viewsRegistrationCarriesNoToken()
{
    QFETCH(bool, afterDrop);
    QFETCH(QString, name);
    auto server = std::make_unique<RecordingServer>();
    const quint16 port = server->port();
    NetworkManager manager(fastTimings());
    manager.connectToServer(server->url());
    QTRY_VERIFY(manager.connected());
    server->sendToLatest(R"({"type":"loginAccountSuccess","playerName":"Zoe","resumeToken":"jeton-du-compte"})");
    QTRY_COMPARE(manager.playerPseudo(), QStringLiteral("Zoe"));

    std::unique_ptr<RecordingServer> restarted;
    RecordingServer *current = server.get();
    if (afterDrop) {
        server->shutDown();
        server.reset();
        restarted = std::make_unique<RecordingServer>(port);
        current = restarted.get();
        // The automatic return still proves the identity.
        QTRY_COMPARE(current->received().size(), 1);
        QCOMPARE(current->received().first().value(QStringLiteral("resumeToken")).toString(),
                 QStringLiteral("jeton-du-compte"));
    }
    const qsizetype before = current->received().size();
    manager.registerPlayer(name);
    QTRY_COMPARE(current->received().size(), before + 1);
    const QJsonObject asked = current->received().last();
    QCOMPARE(asked.value(QStringLiteral("type")).toString(), QStringLiteral("register"));
    QCOMPARE(asked.value(QStringLiteral("playerName")).toString(), name);
    QVERIFY2(!asked.contains(QStringLiteral("resumeToken")),
             "a registration asked for by the views claimed the previous identity");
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
    QTRY_VERIFY(!server.received(QStringLiteral("register")).isEmpty());
    QVERIFY(!server.received(QStringLiteral("register")).last().contains(QStringLiteral("resumeToken")));
}

QTEST_GUILESS_MAIN(TestResumeToken)
#include "tst_resumetoken.moc"
