/*
 * Chooses the server address the client uses. The constructor reads two environment variables, one
 * naming an entry of the built-in address table and one giving a full address, and ignores
 * unusable values with a warning. serverUrl prefers the full address and otherwise looks up the
 * current environment.
 */
#include "Config.h"
#include "NetworkLog.h"

#include <QDebug>
#include <QUrl>

namespace {
bool isServerUrl(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("ws") || url.scheme() == QLatin1String("wss"))
        && !url.host().isEmpty();
}
} // namespace

Config::Config(QObject *parent)
    : QObject(parent)
{
    const QString chosen = qEnvironmentVariable(EnvironmentVariable);
    if (serverUrls().contains(chosen))
        environment_ = chosen;
    else if (!chosen.isEmpty())
        qCWarning(networkLog).noquote() << "Config - environnement inconnu ignoré:" << chosen;

    const QString url = qEnvironmentVariable(UrlVariable);
    // Strict parsing rejects malformed input that QUrl's default tolerant mode would try to
    // repair.
    if (isServerUrl(QUrl(url, QUrl::StrictMode)))
        urlOverride_ = url;
    else if (!url.isEmpty())
        qCWarning(networkLog).noquote() << "Config - adresse de serveur invalide ignorée:" << url;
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
    if (!urlOverride_.isEmpty())
        return urlOverride_;
    // A name missing from the table yields an empty string; setEnvironment accepts names without
    // checking them.
    return serverUrls().value(environment_).toString();
}
