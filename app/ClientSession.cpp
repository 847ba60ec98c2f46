/*
 * Prepares a QML engine for the client's views and starts them. Import paths, image providers and
 * context properties go in first and the root view is loaded last, because its bindings look those
 * names up as it is created. Objects published by address are members of the session, while the
 * command-line values are copied into the context.
 */
#include "ClientSession.h"

#include "GameModel.h"
#include "ViewStartup.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

ClientSession::ClientSession(const LaunchOptions &options, const QString &systemFontFamily)
    : options_(options), systemFontFamily_(systemFontFamily)
{
}

void ClientSession::loadRootView(QQmlApplicationEngine &engine)
{
    // Compiled QML modules other than the views live under this prefix.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The "Coinche" view module lives at qrc:/Coinche/.
    engine.addImportPath(QStringLiteral("qrc:/"));
    viewstartup::addImageProviders(engine);

    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("networkManager"), &networkManager_);
    context->setContextProperty(QStringLiteral("systemFontFamily"), systemFontFamily_);
    context->setContextProperty(QStringLiteral("defaultPlayerName"), options_.playerName);
    context->setContextProperty(QStringLiteral("autoLoginEmail"), options_.email);
    context->setContextProperty(QStringLiteral("autoLoginPassword"), options_.password);
    context->setContextProperty(QStringLiteral("autoLoginAvatar"), options_.avatar);
    context->setContextProperty(QStringLiteral("disableAutoLogin"), options_.disableAutoLogin);
    context->setContextProperty(QStringLiteral("windowPositioner"), &windowPositioner_);
    context->setContextProperty(QStringLiteral("orientationHelper"), &orientationHelper_);

    // Defined as null so that views can test the name before a game exists.
    context->setContextProperty(QStringLiteral("gameModel"), static_cast<QObject *>(nullptr));
    // The engine is the connection's context object, so the lambda, which uses that engine's root
    // context, is disconnected with it.
    QObject::connect(&networkManager_, &NetworkManager::gameModelReady, &engine, [context, this] {
        context->setContextProperty(QStringLiteral("gameModel"),
                                    static_cast<QObject *>(networkManager_.gameModel()));
    });

    engine.load(QUrl(QStringLiteral("qrc:/qml/MainMenu.qml")));
}
