// Entry point: application identity, command line, display font, the
// connection object and the window helpers, handed to the views as context
// values before the root view is loaded.

#include "ClientSession.h"
#include "LaunchOptions.h"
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
    QGuiApplication app(argc, argv);
    viewstartup::setIdentity();

    QCommandLineParser parser;
    const LaunchOptions options = parseLaunchOptions(parser, QCoreApplication::arguments());

    const QString systemFontFamily = viewstartup::prepareLook();

    QQmlApplicationEngine engine;
    ClientSession session(engine, options, systemFontFamily);
    session.loadRootView();
    installStartupProbeIfRequested(engine);

    return app.exec();
}
