// Matchmaking family: the game mode, the public queue, training tables and
// private lobbies.

#include "NetworkManager.h"

#include "JsonFields.h"
#include "NetworkLog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QVariantMap>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {
// Also the mode handleLobbyUpdate passes as the default when it reads a lobby update's mode.
const QString coincheMode = QLatin1String(wire::gameMode::coinche);
} // namespace

// The mode is stored as given, with no check against known modes, and nothing is sent. It travels
// later, inside the queue, training and lobby requests that read gameMode_. A lobby's own mode is
// kept apart in lobbyGameMode_.
void NetworkManager::setGameMode(const QString &mode)
{
    qCDebug(networkLog).noquote() << "Changement de mode de jeu:" << mode;
    if (gameMode_ == mode)
        return;
    qCDebug(networkLog).noquote() << "Mode de jeu mis à jour:" << mode;
    gameMode_ = mode;
    emit gameModeChanged();
}

// --- Requests ---------------------------------------------------------------

void NetworkManager::sendWithGameMode(const char *type)
{
    // Each call draws a new contribution from dealAudit_, so call this once per request that
    // really goes out. joinMatchmaking and startLobbyGame share it; requests that need more fields
    // or an awaited reply build their message themselves.
    sendMessage({{QLatin1String(wire::key::type), QString::fromLatin1(type)},
                 {QLatin1String(wire::key::gameMode), gameMode_},
                 {QLatin1String(wire::key::shuffleContribution), dealAudit_->nextContribution()}});
}

void NetworkManager::joinMatchmaking()
{
    // A queue joined on a dead link would show a search that never ends.
    if (!linkAlive_) {
        // Leaving here also means that no shuffle contribution is drawn for a request that is not
        // sent.
        emit lobbyError(linkLostText());
        return;
    }
    sendWithGameMode(wire::toServer::joinMatchmaking);
}

void NetworkManager::leaveMatchmaking()
{
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::leaveMatchmaking)}});
}

namespace {
const QString botLevelKey = QStringLiteral("Training/botLevel");
// These strings are both what is stored in the settings and what is sent to the server. Renaming
// one makes a level stored earlier unknown, and trainingBotLevel() then falls back to "expert".
const QStringList botLevels = {QStringLiteral("debutant"), QStringLiteral("confirme"),
                               QStringLiteral("expert")};
} // namespace

QString NetworkManager::trainingBotLevel() const
{
    // Read from the settings at each call, with no copy in memory. A missing or unknown value
    // gives "expert", so callers get one of the three known levels.
    const QString level = QSettings().value(botLevelKey).toString();
    return botLevels.contains(level) ? level : QStringLiteral("expert");
}

void NetworkManager::setTrainingBotLevel(const QString &level)
{
    // The comparison is with the level in effect, not with the raw stored text. With nothing
    // stored, choosing "expert" writes nothing and emits nothing, since that is already the level
    // read back.
    if (!botLevels.contains(level) || level == trainingBotLevel())
        return;
    QSettings().setValue(botLevelKey, level);
    emit trainingBotLevelChanged();
}

void NetworkManager::joinTraining()
{
    // Built by hand rather than through sendWithGameMode because the bot level must travel in the
    // same message.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::joinTraining)},
                 {QLatin1String(wire::key::gameMode), gameMode_},
                 {QLatin1String(wire::key::shuffleContribution), dealAudit_->nextContribution()},
                 {QLatin1String(wire::key::botLevel), trainingBotLevel()}});
    // The game screens word their leave dialog from this, sent or not.
    isTraining_ = true;
    emit isTrainingChanged();
}

void NetworkManager::createPrivateLobby()
{
    // Names the two reply types that settle this request, success first, and the signal to use for
    // a failure. The code of the new lobby comes later, through handleLobbyCreated.
    sendAwaited({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::createPrivateLobby)},
                 {QLatin1String(wire::key::gameMode), gameMode_},
                 {QLatin1String(wire::key::shuffleContribution), dealAudit_->nextContribution()}},
                {QLatin1String(wire::toClient::lobbyCreated), QLatin1String(wire::toClient::lobbyError)},
                &NetworkManager::lobbyError);
}

void NetworkManager::joinPrivateLobby(const QString &code)
{
    // The code is sent exactly as passed in, neither trimmed nor changed in case, so any tidying
    // belongs to the caller.
    sendAwaited({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::joinPrivateLobby)},
                 {QLatin1String(wire::key::code), code},
                 {QLatin1String(wire::key::gameMode), gameMode_},
                 {QLatin1String(wire::key::shuffleContribution), dealAudit_->nextContribution()}},
                {QLatin1String(wire::toClient::lobbyJoined), QLatin1String(wire::toClient::lobbyError)},
                &NetworkManager::lobbyError);
}

// Despite the name, this sends the wanted state and flips nothing: calling it twice with true asks
// for ready twice. The player's row in lobbyPlayers_ changes when handleLobbyUpdate receives the
// new list.
void NetworkManager::toggleLobbyReady(bool ready)
{
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::lobbyReady)},
                 {QLatin1String(wire::key::ready), ready}});
}

void NetworkManager::startLobbyGame()
{
    // The mode sent is gameMode_, the one set by setGameMode, not the lobbyGameMode_ reported by
    // the server.
    sendWithGameMode(wire::toServer::startLobbyGame);
}

void NetworkManager::leaveLobby()
{
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::leaveLobby)}});
}

void NetworkManager::reorderLobbyPlayers(const QVariantList &newOrder)
{
    QJsonArray order;
    // Names are sent in the order of the list. An entry that does not convert to text becomes an
    // empty string and keeps its place, so the positions of the others do not shift. lobbyPlayers_
    // is left alone until an update arrives.
    for (const QVariant &name : newOrder)
        order.append(name.toString());
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::reorderLobbyPlayers)},
                 {QLatin1String(wire::key::order), order}});
}

void NetworkManager::sendSetLobbyGameMode(const QString &mode)
{
    // The lobby's mode changes when the server's next update reports it.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::setLobbyGameMode)},
                 {QLatin1String(wire::key::gameMode), mode}});
}

// --- Replies ----------------------------------------------------------------

QList<NetworkManager::HandlerEntry> NetworkManager::matchmakingHandlers()
{
    // Pairs each message type with the method that reads it. A new reply of this family needs its
    // line here as well as its method.
    return {
        {wire::toClient::matchmakingStatus, &NetworkManager::handleMatchmakingStatus},
        {wire::toClient::matchmakingCountdown, &NetworkManager::handleMatchmakingCountdown},
        {wire::toClient::lobbyCreated, &NetworkManager::handleLobbyCreated},
        {wire::toClient::lobbyJoined, &NetworkManager::handleLobbyJoined},
        {wire::toClient::lobbyUpdate, &NetworkManager::handleLobbyUpdate},
        {wire::toClient::lobbyGameStart, &NetworkManager::handleLobbyGameStart},
        {wire::toClient::lobbyRestored, &NetworkManager::handleLobbyRestored},
    };
}

void NetworkManager::handleMatchmakingStatus(const QJsonObject &message)
{
    // Both queue values are stored before the first signal below, so a slot on one signal already
    // reads the new value of the other.
    matchmakingStatus_ = jsonfield::readString(message, QLatin1String(wire::key::status));
    playersInQueue_ = jsonfield::readInt(message, QLatin1String(wire::key::playersInQueue), 0);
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
    // Nothing is emitted when the queue is already forgotten, so repeated calls are harmless to
    // the views.
    if (matchmakingStatus_.isEmpty() && playersInQueue_ == 0 && matchmakingCountdown_ == 0)
        return;
    // All three values are reset before any signal, so that no slot sees an empty status beside an
    // old player count or countdown.
    matchmakingStatus_.clear();
    playersInQueue_ = 0;
    matchmakingCountdown_ = 0;
    emit matchmakingStatusChanged();
    emit playersInQueueChanged();
    emit matchmakingCountdownChanged();
}

void NetworkManager::handleMatchmakingCountdown(const QJsonObject &message)
{
    // Stored as received: there is no local timer here, so the number moves when the server sends
    // the next one. A new status resets it to 0.
    matchmakingCountdown_ = jsonfield::readInt(message, QLatin1String(wire::key::seconds), 0);
    emit matchmakingCountdownChanged();
}

void NetworkManager::handleLobbyCreated(const QJsonObject &message)
{
    // The players of an earlier lobby go before lobbyCreated is emitted, otherwise the lobby
    // screen could open on their names. handleLobbyUpdate fills the list again.
    lobbyPlayers_.clear();
    emit lobbyPlayersChanged();
    emit lobbyCreated(jsonfield::readString(message, QLatin1String(wire::key::code)));
}

void NetworkManager::handleLobbyJoined(const QJsonObject &message)
{
    // Same order as for a created lobby: the old list is emptied first, then the arrival is
    // announced.
    lobbyPlayers_.clear();
    emit lobbyPlayersChanged();
    emit lobbyJoined(jsonfield::readString(message, QLatin1String(wire::key::code)));
}

void NetworkManager::handleLobbyUpdate(const QJsonObject &message)
{
    // The list is rebuilt whole from each update rather than merged, so a player who left
    // disappears by being absent.
    QVariantList players;
    const QJsonArray entries = jsonfield::readArray(message, QLatin1String(wire::key::players));
    for (const QJsonValue &value : entries) {
        // An element that is not an object becomes an empty one and still yields a row, so rows
        // keep the count and order of the server's array.
        const QJsonObject entry = value.toObject();
        players.append(QVariantMap{
            {QLatin1String(wire::key::name), jsonfield::readString(entry, QLatin1String(wire::key::name))},
            {QLatin1String(wire::key::avatar), jsonfield::readString(entry, QLatin1String(wire::key::avatar))},
            {QLatin1String(wire::key::ready), jsonfield::readBool(entry, QLatin1String(wire::key::ready), false)},
            {QLatin1String(wire::key::isHost), jsonfield::readBool(entry, QLatin1String(wire::key::isHost), false)},
        });
    }
    // Replaced and signalled at each update without comparison, unlike the mode below, which
    // signals on a real change.
    lobbyPlayers_ = players;
    emit lobbyPlayersChanged();

    const QString mode = jsonfield::readString(message, QLatin1String(wire::key::gameMode), coincheMode);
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
    // The code and host role go straight to the signal. Neither is stored here, and lobbyPlayers_
    // is not cleared as it is for a created or joined lobby.
    const QString code = jsonfield::readString(message, QLatin1String(wire::key::code));
    const bool isHost = jsonfield::readBool(message, QLatin1String(wire::key::isHost), false);
    qCDebug(networkLog).noquote() << "NetworkManager - Lobby restauré:" << code << "isHost:" << isHost;
    emit lobbyRestored(code, isHost);
}
