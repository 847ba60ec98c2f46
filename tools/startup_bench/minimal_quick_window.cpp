/*
 * Opens a bare window with one centred label and, if requested, installs the start-up probe,
 * giving a floor for the client's start-up.
 */
#include "RendererChoice.h"
#include "StartupProbe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The style must be set before any QML importing Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The floor draws with the scene graph the client would choose here.
    rendererchoice::chooseSceneGraph();
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            width: 1024; height: 768; visible: true
            Label { anchors.centerIn: parent; text: "Coinche" }
        })");
    installStartupProbeIfRequested(engine);
    return app.exec();
}
