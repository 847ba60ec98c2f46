// Entry point: application identity, command line, display font, the scene
// graph's renderer, the connection object and the window helpers, handed to
// the views as context values before the root view is loaded.

#include "ClientSession.h"
#include "LaunchOptions.h"
#include "ProtectedArguments.h"
#include "RendererChoice.h"
#include "StartupProbe.h"
#include "ViewStartup.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlEngineExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Coinche_NetworkPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

int main(int argc, char *argv[])
{
    // The client's options survive the platform plugin's own (X11's -name).
    ProtectedArguments arguments(argc, argv);
    QGuiApplication app(arguments.argc(), arguments.argv());
    viewstartup::setIdentity();

    QCommandLineParser parser;
    const LaunchOptions options = parseLaunchOptions(parser, QCoreApplication::arguments());

    const QString systemFontFamily = viewstartup::prepareLook();
    rendererchoice::chooseSceneGraph();

    // The session first, so that the engine, and the views with it, goes
    // before the connection object they read.
    ClientSession session(options, systemFontFamily);
    QQmlApplicationEngine engine;
    session.loadRootView(engine);
    installStartupProbeIfRequested(engine);

    return app.exec();
}
