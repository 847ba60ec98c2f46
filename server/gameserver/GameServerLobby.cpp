// Private lobbies: creation, joining by code, readiness, seat order, mode,
// and the start with four players (a game) or two (the public queue).
#include "ClientConnection.h"
#include "GameServer.h"
#include "RequestFields.h"

#include <QJsonArray>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

// Lobby refusals travel under their own wire type, apart from sendError. Returning void lets a
// handler refuse and stop in one statement.
void lobbyError(ClientConnection* to, const QString& text)
{
    to->send({{wire::key::type, wire::toClient::lobbyError}, {wire::key::message, text}});
}

// The guard is given the connection id, the pseudonym and the address together. They are read
// afresh at each call, so a pseudonym changed since the last try is seen.
LobbyCodeGuard::Guesser guesserOf(const ClientConnection* from)
{
    return {from->id(), from->pseudo, QHostAddress(from->peerAddress())};
}

} // namespace

// Shared gate of the host's requests (start, order, mode). A null result means the refusal has
// already been sent, so the caller just returns.
Lobby* GameServer::hostedLobby(ClientConnection* from)
{
    Lobby* lobby = lobbies_.find(from->lobbyCode);
    if (!lobby) {
        lobbyError(from, QStringLiteral("Vous n'êtes dans aucun lobby"));
        return nullptr;
    }
    if (lobby->host != from) {
        lobbyError(from, QStringLiteral("Seul l'hôte peut faire cela"));
        return nullptr;
    }
    // The queue entry holds its own copy of the members and waits in the queue of one mode. A
    // change of order or mode, or a second start, would put the lobby at odds with it.
    if (lobby->searching) {
        lobbyError(from, QStringLiteral("Le lobby est en recherche de partie"));
        return nullptr;
    }
    return lobby;
}

void GameServer::onCreateLobby(ClientConnection* from, const QJsonObject& message)
{
    if (!requireFree(from)) return;
    const QString mode = fields::text(message, wire::key::gameMode).value_or(QLatin1String(wire::gameMode::coinche));
    if (mode != QLatin1String(wire::gameMode::coinche) && mode != QLatin1String(wire::gameMode::belote))
        return lobbyError(from, QStringLiteral("Mode de jeu inconnu"));
    // Runs only once the mode is accepted, so a refused request leaves the player's queue and
    // lobby as they were.
    if (from->queued) onLeaveMatchmaking(from);
    if (!from->lobbyCode.isEmpty()) leaveCurrentLobby(from);
    // Alone, the server opens the lobby at once. In a cluster a code is claimed first and the
    // lobby opens from the callback.
    if (!cluster_) return openLobby(from, mode, {});
    claimLobbyCode(from, [this, from, mode](const QString& code) { openLobby(from, mode, code); });
}

void GameServer::openLobby(ClientConnection* from, const QString& mode, const QString& code)
{
    Lobby* lobby = lobbies_.create(from, mode, code);
    // The code is read from the lobby, not from the parameter, which holds none when the server
    // runs without a cluster.
    noteLobbyHere(lobby->code);
    from->send({{wire::key::type, wire::toClient::lobbyCreated}, {wire::key::code, lobby->code}});
    lobby->broadcastUpdate();
}

// A code of a lobby on another instance hands the player over to it.
void GameServer::onJoinLobby(ClientConnection* from, const QJsonObject& message)
{
    if (!requireFree(from)) return;
    // A guesser the guard holds back is not looked up elsewhere either: its
    // pause holds for the lobbies of every instance.
    if (!lobbyCodes_.mayTry(guesserOf(from)))
        return lobbyError(from, QStringLiteral("Trop de codes erronés : réessayez dans quelques instants"));
    // Spaces around the code and its case do not matter: " abcd " is looked up as "ABCD".
    // joinLobbyHere decodes the message again in the same way, so the two must stay alike.
    const QString code = fields::text(message, wire::key::code).value_or(QString()).trimmed().toUpper();
    // Only a well-formed code that is unknown here is worth asking the other instances about. A
    // malformed one goes straight to joinLobbyHere, which counts it as wrong.
    if (cluster_ && LobbyRegistry::isWellFormedCode(code) && !lobbies_.find(code))
        return handOverIfElsewhere(from, lobbyRecord(code), message, [this, from, message] {
            joinLobbyHere(from, message);
        });
    joinLobbyHere(from, message);
}

// The one place a wrong code counts: once, wherever it was looked up.
void GameServer::joinLobbyHere(ClientConnection* from, const QJsonObject& message)
{
    // onJoinLobby has made this check and the guard's already, but this method also runs from its
    // callback, by which time the player may have entered a game.
    if (!requireFree(from)) return;
    const LobbyCodeGuard::Guesser guesser = guesserOf(from);
    if (!lobbyCodes_.mayTry(guesser))
        return lobbyError(from, QStringLiteral("Trop de codes erronés : réessayez dans quelques instants"));
    const QString code = fields::text(message, wire::key::code).value_or(QString()).trimmed().toUpper();
    Lobby* lobby = LobbyRegistry::isWellFormedCode(code) ? lobbies_.find(code) : nullptr;
    // A right code clears nothing, or a guesser would join a lobby of its
    // own between two series.
    if (!lobby) {
        lobbyCodes_.recordWrong(guesser);
        return lobbyError(from, QStringLiteral("Aucun lobby ne correspond à ce code"));
    }
    // A member that joins again gets the same answer as a newcomer. Without this, a member of a
    // full lobby would be told that it is full.
    if (lobby->members.contains(from)) {
        from->send({{wire::key::type, wire::toClient::lobbyJoined}, {wire::key::code, code}});
        lobby->broadcastUpdate();
        return;
    }
    // Both refusals come before the player leaves its queue or its lobby, so a failed join costs
    // it nothing.
    if (lobby->isFull()) return lobbyError(from, QStringLiteral("Ce lobby est complet"));
    if (lobby->searching) return lobbyError(from, QStringLiteral("Ce lobby est déjà en recherche de partie"));
    if (from->queued) onLeaveMatchmaking(from);
    if (!from->lobbyCode.isEmpty()) leaveCurrentLobby(from);
    lobby = lobbies_.find(code);  // leaving may have rehashed the registry
    if (!lobby) return lobbyError(from, QStringLiteral("Aucun lobby ne correspond à ce code"));
    // The newcomer takes the last place, which counts for the teams at the start. Its lobbyCode is
    // set along with the list, because the other handlers find the lobby through it.
    lobby->members.append(from);
    from->lobbyCode = code;
    from->send({{wire::key::type, wire::toClient::lobbyJoined}, {wire::key::code, code}});
    lobby->broadcastUpdate();
}

void GameServer::onLobbyReady(ClientConnection* from, const QJsonObject& message)
{
    Lobby* lobby = lobbies_.find(from->lobbyCode);
    if (!lobby) return lobbyError(from, QStringLiteral("Vous n'êtes dans aucun lobby"));
    // The optional tells a missing or invalid value, which is refused, from a plain false, which
    // withdraws the readiness.
    const auto ready = fields::boolean(message, wire::key::ready);
    if (!ready) return lobbyError(from, QStringLiteral("Valeur de « prêt » invalide"));
    if (*ready)
        lobby->ready.insert(from);
    else
        lobby->ready.remove(from);
    lobby->broadcastUpdate();
}

void GameServer::onStartLobby(ClientConnection* from)
{
    Lobby* lobby = hostedLobby(from);
    if (!lobby) return;
    const int count = int(lobby->members.size());
    if (count != 2 && count != 4)
        return lobbyError(from, QStringLiteral("Il faut 2 ou 4 joueurs pour lancer une partie"));
    // The host is not asked to be ready: its request to start says so.
    for (ClientConnection* member : std::as_const(lobby->members))
        if (member != lobby->host && !lobby->ready.contains(member))
            return lobbyError(from, QStringLiteral("Tous les joueurs doivent être prêts"));
    // The frame is built once, and the same bytes go to every member.
    const QByteArray start = ClientConnection::frameOf({{wire::key::type, wire::toClient::lobbyGameStart}});
    for (ClientConnection* member : std::as_const(lobby->members)) member->sendFrame(start);
    // Copies, because closing the lobby below ends the object they come from, while startGame
    // still needs both.
    const QString mode = lobby->mode;
    const QVector<ClientConnection*> members = lobby->members;
    // A pair keeps its lobby open, marked as searching. The entry carries the code, so that
    // onTableReady can close the lobby or restoreLobbyFromQueue can reopen it. The mark is set
    // before the join, so the lobby is not touched once a table may have formed.
    if (count == 2) {
        lobby->searching = true;
        queueFor(mode)->join(QueueEntry{members, lobby->code, 0});
        return;
    }
    // Places 0-1 form one team and 2-3 the other.
    lobbies_.close(lobby->code);
    // seatsFor puts places 0 and 1 on seats 0 and 2, and places 2 and 3 on seats 1 and 3, so
    // partners face each other.
    startGame(mode, false, {{members[0], members[1]}, {members[2], members[3]}});
}

void GameServer::onLeaveLobby(ClientConnection* from)
{
    if (!from->lobbyCode.isEmpty()) leaveCurrentLobby(from);
}

// The queue is left first: for a lobby pair this ends the search and restores the lobby, so the
// partner stays behind in a usable one.
void GameServer::leaveCurrentLobby(ClientConnection* member)
{
    if (member->queued) onLeaveMatchmaking(member);
    if (Lobby* lobby = lobbies_.removeMember(member)) lobby->broadcastUpdate();
}

void GameServer::restoreLobbyFromQueue(const QueueEntry& entry)
{
    Lobby* lobby = lobbies_.find(entry.lobbyCode);
    if (!lobby) return;
    lobby->searching = false;
    // Readiness does not outlive a search: the other member must confirm again before the host can
    // restart.
    lobby->ready.clear();
    // isHost differs from one member to the next, so each gets a message of its own.
    for (ClientConnection* member : std::as_const(lobby->members))
        member->send({{wire::key::type, wire::toClient::lobbyRestored}, {wire::key::code, lobby->code}, {wire::key::isHost, member == lobby->host}});
    lobby->broadcastUpdate();
}

void GameServer::onReorderLobby(ClientConnection* from, const QJsonObject& message)
{
    Lobby* lobby = hostedLobby(from);
    if (!lobby) return;
    const QJsonArray order = message.value(QLatin1String(wire::key::order)).toArray();
    // The host orders the names it was shown.
    const QStringList shown = lobby->namesSeenBy(from);
    QVector<ClientConnection*> reordered;
    for (const QJsonValue& name : order) {
        // A position in the shown names is used as a position in members, so both lists must keep
        // the same order. An unknown name or a value that is not text gives -1 and is skipped, to
        // be caught by the sizes below.
        const int at = name.isString() ? int(shown.indexOf(name.toString())) : -1;
        if (at >= 0 && !reordered.contains(lobby->members.at(at))) reordered.append(lobby->members.at(at));
    }
    // Both sizes are needed. With four members, A, B, B, C leaves three players and fails the
    // second test; A, B, C, D, D leaves four but fails the first.
    if (order.size() != lobby->members.size() || reordered.size() != lobby->members.size())
        return lobbyError(from, QStringLiteral("Ordre des joueurs invalide"));
    lobby->members = reordered;
    lobby->broadcastUpdate();
}

void GameServer::onSetLobbyMode(ClientConnection* from, const QJsonObject& message)
{
    Lobby* lobby = hostedLobby(from);
    if (!lobby) return;
    const QString mode = fields::text(message, wire::key::gameMode).value_or(QString());
    // Unlike at creation, a missing mode has no default here and is refused.
    if (mode != QLatin1String(wire::gameMode::coinche) && mode != QLatin1String(wire::gameMode::belote))
        return lobbyError(from, QStringLiteral("Mode de jeu inconnu"));
    lobby->mode = mode;
    lobby->broadcastUpdate();
}
