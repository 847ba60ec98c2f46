// Accounts family: guest registration, sign-in and account management.

#include "NetworkManager.h"

#include "JsonFields.h"

#include <QJsonObject>

void NetworkManager::registerPlayer(const QString &playerName, const QString &avatar)
{
    QJsonObject message{
        {QStringLiteral("type"), QStringLiteral("register")},
        {QStringLiteral("playerName"), playerName},
        {QStringLiteral("avatar"), avatar},
        {QStringLiteral("banner"), m_playerBanner},
        {QStringLiteral("version"), ProtocolVersion},
        {QStringLiteral("wasInGame"), m_gameModel != nullptr},
    };
    sendMessage(message);
}

QList<NetworkManager::HandlerEntry> NetworkManager::accountHandlers()
{
    return {
        {"registered", &NetworkManager::handleRegistered},
    };
}

void NetworkManager::handleRegistered(const QJsonObject &message)
{
    const QString name = jsonfield::readString(message, QLatin1String("playerName"));
    const QString avatar = jsonfield::readString(message, QLatin1String("avatar"));
    if (!name.isEmpty()) {
        m_playerPseudo = name;
        emit playerPseudoChanged();
    }
    if (!avatar.isEmpty()) {
        m_playerAvatar = avatar;
        emit playerAvatarChanged();
    }
}
