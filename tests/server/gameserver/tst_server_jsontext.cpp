// Messages written as text straight from their values must be the very
// bytes Qt's JSON writer made of the same object before: members in the
// order of their names whatever order they were given in, integers, truth
// values, nested arrays and objects, and strings with every kind of
// character Qt escapes or keeps.
#include "JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class ServerJsonTextTest : public QObject {
    Q_OBJECT
private slots:
    void sameBytesAsQtsWriter_data();
    void sameBytesAsQtsWriter();
};

void ServerJsonTextTest::sameBytesAsQtsWriter_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("Zoé");
    QTest::newRow("empty") << QString();
    QTest::newRow("quotes and backslashes") << QStringLiteral(R"(a "b" \c\ /d)");
    QTest::newRow("short escapes") << QStringLiteral("\b\f\n\r\t");
    QTest::newRow("other control characters") << (QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f) + "x");
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("🂡 carte \u2028 fin");
    QTest::newRow("long") << QString(5000, QChar(u'é'));
}

void ServerJsonTextTest::sameBytesAsQtsWriter()
{
    QFETCH(QString, text);
    const QJsonObject card{{"value", 14}, {"suit", 3}};
    const QJsonObject qt{{"type", "gameState"},
                         {"currentPlayerName", text},
                         {"currentPlayer", -1},
                         {"biddingPhase", false},
                         {"isToutAtout", true},
                         {"atout", 2147483647},
                         {"b", -2147483647 - 1},
                         {"playableCards", QJsonArray{card, card}},
                         {"none", QJsonArray{}}};

    JsonText cardText;
    cardText.add("value", 14).add("suit", 3);
    JsonText ours;  // given out of order on purpose
    ours.addJson("playableCards", JsonText::array({cardText.object(), cardText.object()}))
        .add("currentPlayer", -1)
        .add("type", "gameState")
        .addJson("none", JsonText::array({}))
        .add("currentPlayerName", text)
        .add("isToutAtout", true)
        .add("biddingPhase", false)
        .add("b", -2147483647 - 1)
        .add("atout", 2147483647);
    QCOMPARE(ours.object(), QJsonDocument(qt).toJson(QJsonDocument::Compact));

    // A literal that needs escaping takes the same path as a string.
    const QByteArray literal = "say \"hi\"\n";
    QCOMPARE(JsonText().add("m", literal.constData()).object(),
             QJsonDocument(QJsonObject{{"m", QString::fromLatin1(literal)}}).toJson(QJsonDocument::Compact));
}

QTEST_GUILESS_MAIN(ServerJsonTextTest)
#include "tst_server_jsontext.moc"
