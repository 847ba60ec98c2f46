#include "ClientSession.h"

#include "GameModel.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

ClientSession::ClientSession(QQmlApplicationEngine &engine, const LaunchOptions &options,
                             const QString &systemFontFamily)
    : engine_(engine)
{
    // Compiled QML modules other than the views live under this prefix.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The "Coinche" view module lives at qrc:/Coinche/.
    engine.addImportPath(QStringLiteral("qrc:/"));

    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("networkManager"), &networkManager_);
    context->setContextProperty(QStringLiteral("systemFontFamily"), systemFontFamily);
    context->setContextProperty(QStringLiteral("defaultPlayerName"), options.playerName);
    context->setContextProperty(QStringLiteral("autoLoginEmail"), options.email);
    context->setContextProperty(QStringLiteral("autoLoginPassword"), options.password);
    context->setContextProperty(QStringLiteral("autoLoginAvatar"), options.avatar);
    context->setContextProperty(QStringLiteral("disableAutoLogin"), options.disableAutoLogin);
    context->setContextProperty(QStringLiteral("windowPositioner"), &windowPositioner_);
    context->setContextProperty(QStringLiteral("orientationHelper"), &orientationHelper_);

    context->setContextProperty(QStringLiteral("gameModel"), static_cast<QObject *>(nullptr));
    QObject::connect(&networkManager_, &NetworkManager::gameModelReady, &engine, [context, this] {
        context->setContextProperty(QStringLiteral("gameModel"),
                                    static_cast<QObject *>(networkManager_.gameModel()));
    });
}

void ClientSession::loadRootView()
{
    engine_.load(QUrl(QStringLiteral("qrc:/qml/MainMenu.qml")));
}
