// coinche-server: the game server the client plays against.
#include "EpollEventDispatcher.h"
#include "GameServer.h"
#include "ServerCommandLine.h"
#include "StopSignals.h"
#include "ServerLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

int main(int argc, char* argv[])
{
    // The game thread holds every connection: it runs on epoll, where a
    // turn of the loop costs what is ready rather than a poll of every
    // socket (Qt's dispatcher) or a walk of a list of them at each switched
    // write notifier (GLib's). The other threads use Qt's own dispatcher.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    auto* dispatcher = new EpollEventDispatcher;
    if (dispatcher->isValid()) QCoreApplication::setEventDispatcher(dispatcher);
    else delete dispatcher;
    QCoreApplication app(argc, argv);
    // Installed first: a stop asked for during start-up waits in the
    // signal pipe until the event loop runs, instead of killing the process.
    StopSignals stopSignals;
    // Settings and the default database and outbox live under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarmivo"));
    QCoreApplication::setApplicationName(QStringLiteral("coinche-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    const auto config = parseServerCommandLine(app.arguments());
    if (!config) return 2;
    GameServer server(*config);
    if (!server.accountsError().isEmpty()) {
        qCCritical(serverLog, "Base de comptes inaccessible : %s", qPrintable(server.accountsError()));
        return 1;
    }
    if (!server.listen()) {
        qCCritical(serverLog, "Écoute impossible sur %s:%u : %s", qPrintable(config->host.toString()), config->port,
                  qPrintable(server.errorString()));
        return 1;
    }
    qCInfo(serverLog, "coinche-server à l'écoute sur ws://%s:%u", qPrintable(config->host.toString()), server.port());

    // On SIGTERM or SIGINT: stop in order, then give the closing handshakes
    // a moment (bounded) before leaving.
    QElapsedTimer closing;
    QTimer waitForLinks;
    waitForLinks.setInterval(20);
    QObject::connect(&waitForLinks, &QTimer::timeout, &app, [&] {
        if (server.connectionCount() == 0 || closing.elapsed() > 3000) app.exit(0);
    });
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &app, [&](int number) {
        if (server.isStopping()) return;
        qCInfo(serverLog, "coinche-server : arrêt demandé (signal %d)", number);
        server.shutDown();
        closing.start();
        waitForLinks.start();
    });
    const int code = app.exec();
    qCInfo(serverLog, "coinche-server arrêté");
    return code;
}
