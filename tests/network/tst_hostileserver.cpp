// A hostile server against the client: a message far larger than any the
// protocol has is refused by the socket (the link closes, the memory is not
// taken) rather than handed to the client, and a huge name for the player
// is cut short before the client can ever send it back.

#include "ClientTestSettings.h"
#include "FastTimings.h"
#include "NetworkManager.h"
#include "ScriptedPeer.h"

#include <QSignalSpy>
#include <QWebSocket>
#include <QtTest>

class TestHostileServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useClientTestSettings(); }
    void oversizedMessageIsRefused();
    void hugeNameIsCutShort();
};

void TestHostileServer::oversizedMessageIsRefused()
{
    NetworkManager client;
    ScriptedPeer peer(client);
    QVERIFY(peer.start());
    QSignalSpy received(&client, &NetworkManager::messageReceived);
    // 8 MiB of JSON: past the client's bound, under Qt's own (2 GiB).
    const QByteArray huge = R"({"type":"error","message":")" + QByteArray(8 * 1024 * 1024, 'x') + R"("})";
    peer.sendToLatest(huge);
    // The client closes that link and, as after any drop, opens a new one.
    QTRY_VERIFY_WITH_TIMEOUT(peer.connectionCount() >= 2, 10000);
    for (const QList<QVariant> &args : std::as_const(received))
        QVERIFY(args.at(0).toString().size() < 1024 * 1024);
}

void TestHostileServer::hugeNameIsCutShort()
{
    NetworkManager client;
    ScriptedPeer peer(client);
    QVERIFY(peer.start());
    const QString name(100000, QLatin1Char('n'));
    QVERIFY(peer.play({{"type", "registered"}, {"playerName", name}}));
    QVERIFY(client.playerPseudo().size() <= 64);
    QVERIFY(client.playerPseudo().startsWith(QStringLiteral("nnnn")));
}

QTEST_MAIN(TestHostileServer)
#include "tst_hostileserver.moc"
