/*
 * Checks the desktop behaviour of the two window helpers. Placement is tested first as plain
 * arithmetic on rectangles, then on a real window, whose expected geometry comes from the same
 * placementFor function. Where a call has no result to read, the test relies on the debug message
 * it logs: an expected message that never arrives fails the test.
 */
#include "OrientationHelper.h"
#include "WindowPositioner.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

class TestWindowHelpers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placement_data();
    void placement();
    void positionsOnPrimaryScreen();
    void nullWindowChangesNothing();
    void resetCounterWritesZero();
    void orientationLogsOnDesktop();
};

void TestWindowHelpers::initTestCase()
{
    // Runs before the other slots, so that later QStandardPaths lookups in this process give test
    // locations instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestWindowHelpers::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    // The expected window takes 85% of the width and 75% of the height, centred: 1920 gives 1632
    // and a left margin of (1920 - 1632) / 2 = 144; 1040 gives 780 and a top margin of 130.
    QTest::newRow("full hd") << QRect(0, 0, 1920, 1040) << QRect(144, 130, 1632, 780);
    QTest::newRow("task bar on top") << QRect(0, 40, 1366, 728) << QRect(102, 131, 1161, 546);
    // Fractions are dropped at each step: 850.85 becomes 850, 749.25 becomes 749, and half of the
    // remaining 151 becomes 75.
    QTest::newRow("odd sizes truncate") << QRect(0, 0, 1001, 999) << QRect(75, 125, 850, 749);
    // The origin of the available area is added to the margin: 1920 + 96 = 2016.
    QTest::newRow("screen right of another") << QRect(1920, 0, 1280, 800)
                                             << QRect(2016, 100, 1088, 600);
}

void TestWindowHelpers::placement()
{
    QFETCH(QRect, available);
    QTEST(WindowPositioner::placementFor(available), "expected");
}

void TestWindowHelpers::positionsOnPrimaryScreen()
{
    QQuickWindow window;
    WindowPositioner positioner;
    positioner.positionWindow(&window);
    const QRect expected = WindowPositioner::placementFor(
        QGuiApplication::primaryScreen()->availableGeometry());
    QCOMPARE(QRect(window.x(), window.y(), window.width(), window.height()), expected);
}

void TestWindowHelpers::nullWindowChangesNothing()
{
    WindowPositioner positioner;
    QTest::ignoreMessage(QtDebugMsg, "WindowPositioner - Fenêtre nulle");
    positioner.positionWindow(nullptr);
}

void TestWindowHelpers::resetCounterWritesZero()
{
    QSettings store(QStringLiteral("Coinche"), QStringLiteral("WindowCounter"));
    // Starts from a non-zero count, so that a 0 at the end shows the old value did not survive.
    store.setValue(QStringLiteral("windowCount"), 7);
    store.sync();

    WindowPositioner positioner;
    // Each ignoreMessage covers one message, so two resets need two of them, set before the calls.
    QTest::ignoreMessage(QtDebugMsg, "WindowPositioner - Compteur réinitialisé");
    QTest::ignoreMessage(QtDebugMsg, "WindowPositioner - Compteur réinitialisé");
    positioner.resetCounter();
    positioner.resetCounter();

    // Picks up what other QSettings objects wrote to this store before the value is read.
    store.sync();
    QCOMPARE(store.value(QStringLiteral("windowCount")).toInt(), 0);
    // The application's own store is a different file.
    QSettings appStore(QStringLiteral("Tarmivo"), QStringLiteral("CoinchePelmarin"));
    QVERIFY(!appStore.contains(QStringLiteral("windowCount")));
}

void TestWindowHelpers::orientationLogsOnDesktop()
{
    OrientationHelper helper;
    QTest::ignoreMessage(QtDebugMsg, "OrientationHelper: setLandscape() ignoré (non-mobile)");
    helper.setLandscape();
    QTest::ignoreMessage(QtDebugMsg, "OrientationHelper: setAllOrientations() ignoré (non-mobile)");
    helper.setAllOrientations();
    QTest::ignoreMessage(QtDebugMsg, "OrientationHelper: setPortrait() ignoré (non-mobile)");
    helper.setPortrait();
}

// Creates a GUI application, which the window and screen used above need; a guiless main would not
// do.
QTEST_MAIN(TestWindowHelpers)
#include "tst_windowhelpers.moc"
