// Every picture of the catalogue loaded by Qt Quick in a shown window, the
// way the views load them: still images reach Ready with a size, the cards
// share one size, and every animation has several frames.
#include "AssetCatalogue.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

class TestAssetScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void imageLoads_data();
    void imageLoads();
    void cardsShareOneSize();
    void animationHasFrames_data();
    void animationHasFrames();

private:
    // The caller owns the item, which leaves the window when the pointer is destroyed. Null if the
    // QML could not be created.
    std::unique_ptr<QQuickItem> load(const char *type, const QString &path);

    QQmlEngine engine;
    QQuickWindow window;
};

// The items are loaded into this one window, so the tests wait until it is really exposed on
// screen.
void TestAssetScene::initTestCase()
{
    window.setColor(QColor("#10122a"));
    window.resize(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

std::unique_ptr<QQuickItem> TestAssetScene::load(const char *type, const QString &path)
{
    QQmlComponent component(&engine);
    // Catalogue paths start with ":/", so putting "qrc" in front gives a valid URL:
    // ":/resources/credits.json" would become "qrc:/resources/credits.json".
    component.setData(QStringLiteral("import QtQuick\n%1 { source: \"qrc%2\" }")
                          .arg(QLatin1String(type), path).toUtf8(),
                      QUrl());
    // The item outlives the local component. Its parent item is only its place in the scene, not
    // an owner, so the unique_ptr alone deletes it.
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item)
        qWarning() << component.errors();
    else
        item->setParentItem(window.contentItem());
    return std::unique_ptr<QQuickItem>(item);
}

void TestAssetScene::imageLoads_data()
{
    QTest::addColumn<QString>("path");
    const QStringList stills = AssetCatalogue::cardFaces() + QStringList{AssetCatalogue::cardBack()}
        + AssetCatalogue::avatars() + AssetCatalogue::icons() + AssetCatalogue::pictures();
    // Field 2 onwards keeps the folder in the row's name, such as "avatar/avataaars1.svg".
    for (const QString &path : stills)
        QTest::newRow(qPrintable(path.section('/', 2))) << path;
}

void TestAssetScene::imageLoads()
{
    QFETCH(QString, path);
    const auto image = load("Image", path);
    QVERIFY(image);
    // Image.Ready is 1, Image.Error 3.
    QTRY_VERIFY(image->property("status").toInt() != 2);
    QCOMPARE(image->property("status").toInt(), 1);
    QVERIFY(image->implicitWidth() > 0);
    QVERIFY(image->implicitHeight() > 0);
}

void TestAssetScene::cardsShareOneSize()
{
    const auto back = load("Image", AssetCatalogue::cardBack());
    // Waits for Ready itself, because the implicit size is only known once the image has loaded.
    QTRY_COMPARE(back->property("status").toInt(), 1);
    const QSizeF backSize(back->implicitWidth(), back->implicitHeight());
    QVERIFY(backSize.height() > backSize.width()); // portrait cards
    // Each face is released at the end of its pass, so only one is in the window beside the back.
    for (const QString &face : AssetCatalogue::cardFaces()) {
        const auto card = load("Image", face);
        QTRY_COMPARE(card->property("status").toInt(), 1);
        QVERIFY2(QSizeF(card->implicitWidth(), card->implicitHeight()) == backSize,
                 qPrintable(face + " differs in size from the back"));
    }
}

void TestAssetScene::animationHasFrames_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : AssetCatalogue::animations())
        QTest::newRow(qPrintable(path.section('/', 3))) << path;
}

void TestAssetScene::animationHasFrames()
{
    QFETCH(QString, path);
    const auto animation = load("AnimatedImage", path);
    QVERIFY(animation);
    // AnimatedImage uses the same status numbers as Image, so the wait works as in imageLoads().
    QTRY_VERIFY(animation->property("status").toInt() != 2);
    QCOMPARE(animation->property("status").toInt(), 1);
    // A file that loads as a single still picture also reaches Ready; only the frame count tells
    // it from an animation.
    QVERIFY2(animation->property("frameCount").toInt() > 1,
             qPrintable(QStringLiteral("%1 frame(s)").arg(animation->property("frameCount").toInt())));
    QVERIFY(animation->implicitWidth() > 0);
}

QTEST_MAIN(TestAssetScene)
#include "tst_assetscene.moc"
