// Drawing without a GPU: the rounded pictures that stand in for the shader
// masks there (the choice of renderer is tst_rendererchoice).
#include "RoundedImageProvider.h"

#include <QGuiApplication>
#include <QImage>
#include <QtTest>

class TestSoftwareDrawing : public QObject
{
    Q_OBJECT
private slots:
    void roundedPictures_data();
    void roundedPictures();
    void refusedIds_data();
    void refusedIds();
};

void TestSoftwareDrawing::roundedPictures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("round avatar") << "0.5/resources/avatar/avataaars1.svg" << QSize(64, 64) << QSize(64, 64);
    QTest::newRow("felt, wider than its picture")
        << "0.2/resources/galaxie_feutre_small.png" << QSize(500, 150) << QSize(500, 150);
    // An item not laid out yet asks for no size: the picture's own.
    QTest::newRow("no size asked") << "0.2/resources/galaxie_feutre_small.png" << QSize(0, 0)
                                   << QImage(QStringLiteral(":/resources/galaxie_feutre_small.png")).size();
}

void TestSoftwareDrawing::roundedPictures()
{
    QFETCH(QString, id);
    QFETCH(QSize, asked);
    QFETCH(QSize, expected);
    RoundedImageProvider provider;
    QSize size;
    const QImage image = provider.requestImage(id, &size, asked);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(image.size(), expected);
    QCOMPARE(size, expected);
    const int w = image.width(), h = image.height();
    // The corners are cut away, the middle and the middles of the edges kept.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    for (const QPoint kept : {QPoint(w / 2, h / 2), QPoint(w / 2, 1), QPoint(w / 2, h - 2)})
        QCOMPARE(qAlpha(image.pixel(kept)), 255);
}

void TestSoftwareDrawing::refusedIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("no radius") << "resources/avatar/avataaars1.svg";
    QTest::newRow("radius not a number") << "round/resources/avatar/avataaars1.svg";
    QTest::newRow("missing picture") << "0.5/resources/avatar/none.svg";
    QTest::newRow("a file of the disk") << "0.5/../../../../etc/hostname";
}

void TestSoftwareDrawing::refusedIds()
{
    QFETCH(QString, id);
    RoundedImageProvider provider;
    QSize size(1, 1);
    QVERIFY(provider.requestImage(id, &size, QSize(32, 32)).isNull());
    QVERIFY(!size.isValid());
}

QTEST_MAIN(TestSoftwareDrawing)
#include "tst_softwaredrawing.moc"
