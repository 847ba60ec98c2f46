#include "StartupProbe.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void report()
{
    std::printf("first-frame-epoch-ms=%lld rss-kb=%ld\n",
                static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), residentKilobytes());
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
    QObject::connect(window, &QQuickWindow::frameSwapped, window, &report,
                     Qt::SingleShotConnection);
}
