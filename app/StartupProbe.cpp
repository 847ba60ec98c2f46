#include "StartupProbe.h"

#include "ProcessMemory.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

void report()
{
    const QString backend = QQuickWindow::sceneGraphBackend();
    std::printf("first-frame-epoch-ms=%lld rss-kb=%ld scene-graph=%s\n",
                static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), residentKilobytes(),
                backend.isEmpty() ? "default" : qPrintable(backend));
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace

void installStartupProbeIfRequested(QQmlApplicationEngine &engine)
{
    if (!qEnvironmentVariableIsSet("COINCHE_STARTUP_PROBE"))
        return;
    const auto roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window) {
        std::printf("no-window\n");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    // Read where the frame is swapped (the render thread, with the threaded
    // render loop): a queued report would wait for what the views do on the
    // GUI thread once their first frame is out, and count it in.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, &report,
                     static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
}
