// Starts the real client on a display against a WebSocket peer on the
// loopback and checks that it connects, answers pings, keeps the link alive
// with its own and stays up without a QML error.
#include "../network/LoopbackServers.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestClientSmoke : public QObject
{
    Q_OBJECT
private slots:
    void connectsAndStaysUp();
};

void TestClientSmoke::connectsAndStaysUp()
{
    // A server on a port the system chose; the client is pointed at it.
    HeartbeatServer server;
    QSignalSpy connected(&server, &HeartbeatServer::clientConnected);
    QSignalSpy heartbeat(&server, &HeartbeatServer::pingReceived);

    // Settings of its own, which runs side by side (other build trees) never
    // share; it outlives the client process.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("COINCHE_SERVER_URL"), server.url());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qml.debug=true"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // Never reach the credential store of whoever runs the tests.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/coinche-test-bus"));
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::SeparateChannels);
    client.start(QStringLiteral(CLIENT_EXECUTABLE), {QStringLiteral("--no-autologin")});
    QVERIFY(client.waitForStarted());

    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 20000);

    // The client answers our ping.
    QSignalSpy pong(&server, &HeartbeatServer::pongReceived);
    server.ping("are you there");
    QVERIFY(pong.wait(5000));
    QCOMPARE(pong.first().first().toByteArray(), QByteArray("are you there"));

    // Its own keep-alive ping comes one heartbeat period (5 s) after it
    // connected: it is still up, on the same connection.
    QTRY_VERIFY_WITH_TIMEOUT(heartbeat.size() >= 1, 10000);
    QCOMPARE(client.state(), QProcess::Running);
    QCOMPARE(server.connectionCount(), 1);

    client.terminate();
    client.waitForFinished(5000);
    const QString log = QString::fromUtf8(client.readAllStandardError());
    for (const char *fault : {"qrc:/", ".qml:", "ReferenceError", "TypeError", "is not a type",
                              "module \"", "Cannot assign"}) {
        QVERIFY2(!log.contains(QLatin1String(fault)), qPrintable(log));
    }
}

QTEST_GUILESS_MAIN(TestClientSmoke)
#include "tst_clientsmoke.moc"
