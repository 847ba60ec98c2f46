#include "Config.h"

#include <QDebug>

Config::Config(QObject *parent)
    : QObject(parent)
{
    const QString chosen = qEnvironmentVariable(EnvironmentVariable);
    if (chosen.isEmpty())
        return;
    if (serverUrls().contains(chosen))
        environment_ = chosen;
    else
        qWarning().noquote() << "Config - environnement inconnu ignoré:" << chosen;
}

void Config::setEnvironment(const QString &environment)
{
    if (environment_ == environment)
        return;
    environment_ = environment;
    emit environmentChanged();
}

QVariantMap Config::serverUrls() const
{
    // Hosts come from the build configuration; schemes and ports are fixed.
    return {
        {QStringLiteral("localhost"), QStringLiteral("ws://" COINCHE_HOST_LOCALHOST ":1234")},
        {QStringLiteral("emulator"), QStringLiteral("ws://" COINCHE_HOST_EMULATOR ":1234")},
        {QStringLiteral("local-network"), QStringLiteral("ws://" COINCHE_HOST_LOCAL_NETWORK ":1234")},
        {QStringLiteral("remote"), QStringLiteral("wss://" COINCHE_HOST_REMOTE)},
        {QStringLiteral("test-remote"), QStringLiteral("wss://" COINCHE_HOST_TEST_REMOTE)},
    };
}

QString Config::serverUrl() const
{
    return serverUrls().value(environment_).toString();
}
