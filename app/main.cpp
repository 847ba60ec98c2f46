// Entry point: application identity, command line, display font, the
// connection object and the window helpers, handed to the views as context
// values before the root view is loaded.

#include "GameModel.h"
#include "LaunchOptions.h"
#include "NetworkManager.h"
#include "OrientationHelper.h"
#include "StartupProbe.h"
#include "ViewStartup.h"
#include "WindowPositioner.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngineExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Coinche_NetworkPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    viewstartup::setIdentity();

    QCommandLineParser parser;
    const LaunchOptions options = parseLaunchOptions(parser, QCoreApplication::arguments());

    const QString systemFontFamily = viewstartup::prepareLook();

    QQmlApplicationEngine engine;
    // Compiled QML modules other than the views live under this prefix.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The "Coinche" view module lives at qrc:/Coinche/.
    engine.addImportPath(QStringLiteral("qrc:/"));

    NetworkManager networkManager;

    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("networkManager"), &networkManager);
    context->setContextProperty(QStringLiteral("systemFontFamily"), systemFontFamily);
    context->setContextProperty(QStringLiteral("defaultPlayerName"), options.playerName);
    context->setContextProperty(QStringLiteral("autoLoginEmail"), options.email);
    context->setContextProperty(QStringLiteral("autoLoginPassword"), options.password);
    context->setContextProperty(QStringLiteral("autoLoginAvatar"), options.avatar);
    context->setContextProperty(QStringLiteral("disableAutoLogin"), options.disableAutoLogin);

    WindowPositioner windowPositioner;
    context->setContextProperty(QStringLiteral("windowPositioner"), &windowPositioner);
    OrientationHelper orientationHelper;
    context->setContextProperty(QStringLiteral("orientationHelper"), &orientationHelper);

    context->setContextProperty(QStringLiteral("gameModel"), static_cast<QObject *>(nullptr));
    QObject::connect(&networkManager, &NetworkManager::gameModelReady, &engine,
                     [context, &networkManager] {
                         context->setContextProperty(QStringLiteral("gameModel"),
                                                     static_cast<QObject *>(networkManager.gameModel()));
                     });

    engine.load(QUrl(QStringLiteral("qrc:/qml/MainMenu.qml")));
    installStartupProbeIfRequested(engine);

    return app.exec();
}
