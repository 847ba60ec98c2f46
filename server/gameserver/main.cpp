// coinche-server: the game server the client plays against.
#include "GameServer.h"
#include "ServerCommandLine.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Settings and the default database and outbox live under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarmivo"));
    QCoreApplication::setApplicationName(QStringLiteral("coinche-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    const auto config = parseServerCommandLine(app.arguments());
    if (!config) return 2;
    GameServer server(*config);
    if (!server.accountsError().isEmpty()) {
        qCritical("Base de comptes inaccessible : %s", qPrintable(server.accountsError()));
        return 1;
    }
    if (!server.listen()) {
        qCritical("Écoute impossible sur %s:%u : %s", qPrintable(config->host.toString()), config->port,
                  qPrintable(server.errorString()));
        return 1;
    }
    qInfo("coinche-server à l'écoute sur ws://%s:%u", qPrintable(config->host.toString()), server.port());
    return app.exec();
}
