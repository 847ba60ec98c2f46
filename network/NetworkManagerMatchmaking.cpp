// Matchmaking family: the game mode, the public queue, training tables and
// private lobbies.

#include "NetworkManager.h"

#include "JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QVariantMap>

namespace {
const QString coincheMode = QStringLiteral("coinche");
} // namespace

void NetworkManager::setGameMode(const QString &mode)
{
    qWarning().noquote() << "Changement de mode de jeu:" << mode;
    if (gameMode_ == mode)
        return;
    qWarning().noquote() << "Mode de jeu mis à jour:" << mode;
    gameMode_ = mode;
    emit gameModeChanged();
}

// --- Requests ---------------------------------------------------------------

void NetworkManager::sendWithGameMode(const char *type)
{
    sendMessage({{QStringLiteral("type"), QString::fromLatin1(type)},
                 {QStringLiteral("gameMode"), gameMode_},
                 {QStringLiteral("shuffleContribution"), dealAudit_->nextContribution()}});
}

void NetworkManager::joinMatchmaking()
{
    // A queue joined on a dead link would show a search that never ends.
    if (!linkAlive_) {
        emit lobbyError(linkLostText());
        return;
    }
    sendWithGameMode("joinMatchmaking");
}

void NetworkManager::leaveMatchmaking()
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("leaveMatchmaking")}});
}

namespace {
const QString botLevelKey = QStringLiteral("Training/botLevel");
const QStringList botLevels = {QStringLiteral("debutant"), QStringLiteral("confirme"),
                               QStringLiteral("expert")};
} // namespace

QString NetworkManager::trainingBotLevel() const
{
    const QString level = QSettings().value(botLevelKey).toString();
    return botLevels.contains(level) ? level : QStringLiteral("expert");
}

void NetworkManager::setTrainingBotLevel(const QString &level)
{
    if (!botLevels.contains(level) || level == trainingBotLevel())
        return;
    QSettings().setValue(botLevelKey, level);
    emit trainingBotLevelChanged();
}

void NetworkManager::joinTraining()
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("joinTraining")},
                 {QStringLiteral("gameMode"), gameMode_},
                 {QStringLiteral("shuffleContribution"), dealAudit_->nextContribution()},
                 {QStringLiteral("botLevel"), trainingBotLevel()}});
    // The game screens word their leave dialog from this, sent or not.
    isTraining_ = true;
    emit isTrainingChanged();
}

void NetworkManager::createPrivateLobby()
{
    sendAwaited({{QStringLiteral("type"), QStringLiteral("createPrivateLobby")},
                 {QStringLiteral("gameMode"), gameMode_},
                 {QStringLiteral("shuffleContribution"), dealAudit_->nextContribution()}},
                {QStringLiteral("lobbyCreated"), QStringLiteral("lobbyError")},
                &NetworkManager::lobbyError);
}

void NetworkManager::joinPrivateLobby(const QString &code)
{
    sendAwaited({{QStringLiteral("type"), QStringLiteral("joinPrivateLobby")},
                 {QStringLiteral("code"), code},
                 {QStringLiteral("gameMode"), gameMode_},
                 {QStringLiteral("shuffleContribution"), dealAudit_->nextContribution()}},
                {QStringLiteral("lobbyJoined"), QStringLiteral("lobbyError")},
                &NetworkManager::lobbyError);
}

void NetworkManager::toggleLobbyReady(bool ready)
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("lobbyReady")},
                 {QStringLiteral("ready"), ready}});
}

void NetworkManager::startLobbyGame()
{
    sendWithGameMode("startLobbyGame");
}

void NetworkManager::leaveLobby()
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("leaveLobby")}});
}

void NetworkManager::reorderLobbyPlayers(const QVariantList &newOrder)
{
    QJsonArray order;
    for (const QVariant &name : newOrder)
        order.append(name.toString());
    sendMessage({{QStringLiteral("type"), QStringLiteral("reorderLobbyPlayers")},
                 {QStringLiteral("order"), order}});
}

void NetworkManager::sendSetLobbyGameMode(const QString &mode)
{
    // The lobby's mode changes when the server's next update reports it.
    sendMessage({{QStringLiteral("type"), QStringLiteral("setLobbyGameMode")},
                 {QStringLiteral("gameMode"), mode}});
}

// --- Replies ----------------------------------------------------------------

QList<NetworkManager::HandlerEntry> NetworkManager::matchmakingHandlers()
{
    return {
        {"matchmakingStatus", &NetworkManager::handleMatchmakingStatus},
        {"matchmakingCountdown", &NetworkManager::handleMatchmakingCountdown},
        {"lobbyCreated", &NetworkManager::handleLobbyCreated},
        {"lobbyJoined", &NetworkManager::handleLobbyJoined},
        {"lobbyUpdate", &NetworkManager::handleLobbyUpdate},
        {"lobbyGameStart", &NetworkManager::handleLobbyGameStart},
        {"lobbyRestored", &NetworkManager::handleLobbyRestored},
    };
}

void NetworkManager::handleMatchmakingStatus(const QJsonObject &message)
{
    matchmakingStatus_ = jsonfield::readString(message, QLatin1String("status"));
    playersInQueue_ = jsonfield::readInt(message, QLatin1String("playersInQueue"), 0);
    // A new status ends any countdown the screen is showing.
    if (matchmakingCountdown_ > 0) {
        matchmakingCountdown_ = 0;
        emit matchmakingCountdownChanged();
    }
    emit matchmakingStatusChanged();
    emit playersInQueueChanged();
}

void NetworkManager::forgetQueue()
{
    if (matchmakingStatus_.isEmpty() && playersInQueue_ == 0 && matchmakingCountdown_ == 0)
        return;
    matchmakingStatus_.clear();
    playersInQueue_ = 0;
    matchmakingCountdown_ = 0;
    emit matchmakingStatusChanged();
    emit playersInQueueChanged();
    emit matchmakingCountdownChanged();
}

void NetworkManager::handleMatchmakingCountdown(const QJsonObject &message)
{
    matchmakingCountdown_ = jsonfield::readInt(message, QLatin1String("seconds"), 0);
    emit matchmakingCountdownChanged();
}

void NetworkManager::handleLobbyCreated(const QJsonObject &message)
{
    lobbyPlayers_.clear();
    emit lobbyPlayersChanged();
    emit lobbyCreated(jsonfield::readString(message, QLatin1String("code")));
}

void NetworkManager::handleLobbyJoined(const QJsonObject &message)
{
    lobbyPlayers_.clear();
    emit lobbyPlayersChanged();
    emit lobbyJoined(jsonfield::readString(message, QLatin1String("code")));
}

void NetworkManager::handleLobbyUpdate(const QJsonObject &message)
{
    QVariantList players;
    const QJsonArray entries = jsonfield::readArray(message, QLatin1String("players"));
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        players.append(QVariantMap{
            {QStringLiteral("name"), jsonfield::readString(entry, QLatin1String("name"))},
            {QStringLiteral("avatar"), jsonfield::readString(entry, QLatin1String("avatar"))},
            {QStringLiteral("ready"), jsonfield::readBool(entry, QLatin1String("ready"), false)},
            {QStringLiteral("isHost"), jsonfield::readBool(entry, QLatin1String("isHost"), false)},
        });
    }
    lobbyPlayers_ = players;
    emit lobbyPlayersChanged();

    const QString mode = jsonfield::readString(message, QLatin1String("gameMode"), coincheMode);
    if (mode != lobbyGameMode_) {
        lobbyGameMode_ = mode;
        emit lobbyGameModeChanged();
    }
}

void NetworkManager::handleLobbyGameStart(const QJsonObject &)
{
    emit lobbyGameStarting();
}

void NetworkManager::handleLobbyRestored(const QJsonObject &message)
{
    const QString code = jsonfield::readString(message, QLatin1String("code"));
    const bool isHost = jsonfield::readBool(message, QLatin1String("isHost"), false);
    qDebug().noquote() << "NetworkManager - Lobby restauré:" << code << "isHost:" << isHost;
    emit lobbyRestored(code, isHost);
}
