// Frame benchmark of the game table's animations (not a test): the real table
// at 1280 x 720 on the real clock, over a game model driven by hand, records
// the intervals between swapped frames while the table is idle, during a
// coinche rocket and its explosion, during the saucer's recap and during a
// deal, with the process's CPU time for each, on the scene graph the client
// would choose. Run under xvfb-run.
#include "SourceViewsInterceptor.h"
#include "FrameClock.h"
#include "GameFixture.h"
#include "ProcessMemory.h"
#include "RendererChoice.h"
#include "ViewStartup.h"

#include <QElapsedTimer>
#include <QQmlAbstractUrlInterceptor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Loads the table in a window and plays a fixed list of phases one after another. Swapped frames
// add the time since the previous swap to one shared vector; when a phase's time is up, runNext
// passes that vector and the CPU time spent to report, resets both and starts the next phase. The
// phases set the table moving through the game model or the network object, so both must be in the
// QML context before the view loads.
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

namespace {

// start sets the phase going and returns; frames are collected during the lengthMs that follow.
// lengthMs also divides the CPU time, so it must not be zero.
struct Phase
{
    const char *name;
    int lengthMs;
    std::function<void()> start;
};

void report(const char *name, std::vector<double> intervals, double cpuMs, int lengthMs)
{
    std::sort(intervals.begin(), intervals.end());
    // The index is q times the count, rounded down: with 10 sorted intervals the median is element
    // 5 and p95 is element 9 (from 9.5), the largest. The clamp keeps q = 1 inside the vector.
    const auto at = [&intervals](double q) {
        return intervals.empty() ? 0.0 : intervals[std::min(intervals.size() - 1, size_t(q * intervals.size()))];
    };
    const auto over = [&intervals](double limit) {
        return std::count_if(intervals.begin(), intervals.end(), [limit](double v) { return v > limit; });
    };
    // CPU is a share of the phase's nominal length: 2650 ms spent in a 5300 ms phase prints 50 %.
    // Several busy threads can push it above 100 %.
    std::printf("%-22s frames %5zu  median %6.2f ms  p95 %6.2f ms  max %6.2f ms  >16.7 ms %4ld  >33 ms %4ld  CPU %5.1f %%\n",
                name, intervals.size(), at(0.5), at(0.95), intervals.empty() ? 0.0 : intervals.back(),
                long(over(16.7)), long(over(33.0)), 100.0 * cpuMs / lengthMs);
    std::fflush(stdout);
}

// On Linux this sums all threads of the process, rendering included; callers use the difference of
// two readings.
double cpuMs()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    viewstartup::setIdentity();
    const QString family = viewstartup::prepareLook();
    // The scene graph the client would choose here; QSG_RHI_BACKEND=opengl
    // or QT_QUICK_BACKEND=software measures the other one.
    const rendererchoice::Decision renderer = rendererchoice::chooseSceneGraph();

    TableTestNetwork network;
    GameModel model;
    const QList<CardCode> hand{{3, 7}, {3, 8}, {4, 9}, {4, 10}, {5, 11}, {5, 12}, {6, 13}, {6, 14}};
    model.initOnlineGame(0, fixture::cards(hand), fixture::opponents(0, 8), QStringLiteral("Moi"), true);

    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The felt and the pictures are drawn as in the application.
    viewstartup::addImageProviders(*view.engine());
    SourceViewsInterceptor interceptor(qEnvironmentVariable("ANIMATION_QML_DIR"));
    if (!qEnvironmentVariableIsEmpty("ANIMATION_QML_DIR"))
        view.engine()->addUrlInterceptor(&interceptor);
    QQmlContext *context = view.engine()->rootContext();
    context->setContextProperty(QStringLiteral("networkManager"), &network);
    context->setContextProperty(QStringLiteral("gameModel"), &model);
    context->setContextProperty(QStringLiteral("systemFontFamily"), family);
    context->setContextProperty(QStringLiteral("orientationHelper"), static_cast<QObject *>(nullptr));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/qml/CoincheView.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    view.resize(1280, 720);
    view.show();
    // The table animates only while the application is in the foreground.
    view.requestActivate();

    // A renderer draws only what changes: between two packets of the deal,
    // say, nothing moves and no frame is made, and that pause would read as
    // a long interval. One pixel in a corner changes on every frame, so
    // that each interval is the wait for a frame the scene asked for: one
    // over 16.7 ms is a frame missed (--no-metronome leaves it out).
    std::unique_ptr<QObject> metronome;
    if (!(argc > 1 && std::strcmp(argv[1], "--no-metronome") == 0)) {
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\n"
                          "Rectangle { width: 1; height: 1; color: \"black\"\n"
                          "  NumberAnimation on opacity { from: 0.5; to: 1; duration: 1000; loops: Animation.Infinite } }",
                          QUrl());
        metronome.reset(component.create());
        if (auto *item = qobject_cast<QQuickItem *>(metronome.get()))
            item->setParentItem(view.contentItem());
    }

    std::vector<double> intervals;
    QElapsedTimer sinceFrame;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        if (sinceFrame.isValid())
            intervals.push_back(sinceFrame.nsecsElapsed() / 1e6);
        sinceFrame.restart();
    });

    const std::vector<Phase> phases{
        {"table idle", 3000, [] {}},
        {"coinche rocket+blast", 5300, [&] {
             model.receivePlayerAction(2, QStringLiteral("makeBid"), QVariantMap{{"value", 1}, {"suit", 3}});
             model.receivePlayerAction(1, QStringLiteral("makeBid"), QVariantMap{{"value", 12}, {"suit", 0}});
         }},
        {"saucer recap", 8400, [&] { network.announceNewManche(0, 3, true, 112, 50, 112, 0); }},
        {"deal", 9000, [&] {
             model.receivePlayerAction(-1, QStringLiteral("newManche"),
                                       QVariantMap{{"biddingPlayer", 1}, {"currentPlayer", 1},
                                                   {"myCards", fixture::cards(hand).toVariantList()}});
         }},
    };

    const QString backend = QQuickWindow::sceneGraphBackend();
    std::printf("frame intervals at %dx%d (%s, scene graph %s: %s)\n", view.width(), view.height(),
                qPrintable(QGuiApplication::platformName()), backend.isEmpty() ? "default" : qPrintable(backend),
                qPrintable(renderer.reason));
    size_t next = 0;
    double cpuAtStart = 0;
    std::function<void()> runNext = [&] {
        if (next > 0)
            report(phases[next - 1].name, intervals, cpuMs() - cpuAtStart, phases[next - 1].lengthMs);
        if (next == phases.size()) {
            std::printf("resident memory after the phases: %.1f MiB\n", residentKilobytes() / 1024.0);
#ifdef __GLIBC__
            malloc_trim(0);
            std::printf("resident memory after malloc_trim: %.1f MiB\n", residentKilobytes() / 1024.0);
#endif
            std::fflush(stdout);
            app.quit();
            return;
        }
        // An inactive table keeps still: that phase would measure nothing.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            std::printf("application NOT active\n");
        const Phase &phase = phases[next++];
        intervals.clear();
        sinceFrame.invalidate();
        cpuAtStart = cpuMs();
        phase.start();
        QTimer::singleShot(phase.lengthMs, &app, runNext);
    };
    // Let the first frames and pictures settle.
    QTimer::singleShot(1500, &app, runNext);
    return app.exec();
}
