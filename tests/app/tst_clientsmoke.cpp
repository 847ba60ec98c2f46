// Starts the real client on a display against a WebSocket peer on the
// loopback and checks that it connects, answers pings and stays up without
// a QML error.
#include "../network/LoopbackServers.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QtTest>

class TestClientSmoke : public QObject
{
    Q_OBJECT
private slots:
    void connectsAndStaysUp();
};

void TestClientSmoke::connectsAndStaysUp()
{
    // The "localhost" environment points at port 1234.
    RecordingServer server(1234);
    QVERIFY2(server.port() == 1234, "port 1234 is taken by another program");
    QSignalSpy connected(&server, &RecordingServer::clientConnected);

    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("COINCHE_SERVER_ENV"), QStringLiteral("localhost"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qml.debug=true"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir::tempPath() + "/coinche-smoke-config");
    // Never reach the credential store of whoever runs the tests.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/coinche-test-bus"));
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::SeparateChannels);
    client.start(QStringLiteral(CLIENT_EXECUTABLE), {QStringLiteral("--no-autologin")});
    QVERIFY(client.waitForStarted());

    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 20000);

    // The client answers our ping.
    QWebSocket *link = server.findChild<QWebSocket *>();
    QVERIFY(link);
    QSignalSpy pong(link, &QWebSocket::pong);
    link->ping("are you there");
    QTRY_COMPARE_WITH_TIMEOUT(pong.size(), 1, 5000);
    QCOMPARE(pong.first().at(1).toByteArray(), QByteArray("are you there"));

    // One heartbeat period later it is still up, on the same connection.
    QTest::qWait(5500);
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
