// A link whose socket is on another instance: whichever way the server
// sends (a message, a frame made once for several links, text), the relay
// gets the message's own text, once each; once the link has ended nothing
// more goes out and the relay has heard once how it ended.
#include "ClientConnection.h"
#include "WebSocketLink.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct RelaySide {
    QList<QByteArray> sent;
    QList<bool> closes;  // goingAway of each close

    ClientConnection::Relay relay()
    {
        return {[this](const QByteArray& utf8) { sent.append(utf8); },
                [this](bool goingAway) { closes.append(goingAway); }};
    }
};

// A message whose compact text is `bytes` long in UTF-8, padded with `fill`.
QJsonObject messageOf(qsizetype bytes, const QString& fill)
{
    const qsizetype fillBytes = fill.toUtf8().size();
    const qsizetype padding = bytes - qsizetype(sizeof R"({"t":""})" - 1);
    return {{"t", QString(fill).repeated(padding / fillBytes)}};
}

} // namespace

class RelayedLinkTest : public QObject {
    Q_OBJECT
private slots:
    void everyWayOfSendingGivesTheText_data();
    void everyWayOfSendingGivesTheText();
    void endedLinkSendsNothingMore_data();
    void endedLinkSendsNothingMore();
};

// The sizes on both sides of each length form of a frame's header.
void RelayedLinkTest::everyWayOfSendingGivesTheText_data()
{
    QTest::addColumn<QJsonObject>("message");
    QTest::addColumn<int>("bytes");  // of its text
    for (const int bytes : {125, 126, 65535, 65536})
        QTest::addRow("%d bytes", bytes) << messageOf(bytes, "x") << bytes;
    QTest::newRow("accents, 16-bit length") << messageOf(600, QStringLiteral("é")) << 600;
    QTest::newRow("a card played") << QJsonObject{{"type", "cardPlayed"}, {"playerIndex", 2}, {"cardIndex", 0},
                                                  {"cardValue", 14}, {"cardSuit", 3}}
                                   << 79;
}

void RelayedLinkTest::everyWayOfSendingGivesTheText()
{
    QFETCH(QJsonObject, message);
    QFETCH(int, bytes);
    const QByteArray text = QJsonDocument(message).toJson(QJsonDocument::Compact);
    QCOMPARE(text.size(), bytes);
    RelaySide side;
    ClientConnection link(side.relay(), 1, QStringLiteral("192.0.2.7"), nullptr);
    QVERIFY(link.isRelayed());
    link.send(message);
    const QByteArray shared = ClientConnection::frameOf(message);
    link.sendFrame(shared);
    link.sendFrame(WebSocketLink::textFrame(text));
    link.sendText(QString::fromUtf8(text));
    QCOMPARE(side.sent.size(), 4);
    for (const QByteArray& sent : std::as_const(side.sent)) QCOMPARE(sent, text);
    QVERIFY(side.closes.isEmpty());
}

void RelayedLinkTest::endedLinkSendsNothingMore_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QList<bool>>("closes");
    QTest::newRow("dropped here") << "abort" << QList<bool>{false};
    QTest::newRow("server stopping") << "goingAway" << QList<bool>{true};
    QTest::newRow("socket gone on its instance") << "relayEnded" << QList<bool>{};
}

void RelayedLinkTest::endedLinkSendsNothingMore()
{
    QFETCH(QString, end);
    QFETCH(QList<bool>, closes);
    RelaySide side;
    ClientConnection link(side.relay(), 1, QStringLiteral("192.0.2.7"), nullptr);
    QSignalSpy closed(&link, &ClientConnection::closed);
    const auto endLink = [&] {
        if (end == "abort") link.abort();
        else if (end == "goingAway") link.closeGoingAway(QStringLiteral("Redémarrage du serveur"));
        else link.endRelayed();
    };
    endLink();
    QCOMPARE(closed.size(), 1);
    const QJsonObject message{{"type", "gameState"}};
    link.send(message);
    link.sendFrame(ClientConnection::frameOf(message));
    link.sendText(QStringLiteral("{}"));
    link.ping();
    endLink();
    link.abort();
    QVERIFY(side.sent.isEmpty());
    QCOMPARE(side.closes, closes);
    QCOMPARE(closed.size(), 1);
}

QTEST_GUILESS_MAIN(RelayedLinkTest)
#include "tst_relayed_link.moc"
