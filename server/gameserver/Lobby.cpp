/*
 * Keeps the waiting rooms that players gather in before a game, each found by a short code, and
 * tells their members who is there. Membership is held at both ends, in the lobby's member list
 * and in each connection's lobbyCode, and the registry's methods change the two together. They
 * send nothing themselves: after a change the caller uses the returned lobby to broadcast.
 */
#include "Lobby.h"

#include "ClientConnection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {
// The client's code field takes exactly these (no I, O, 0 or 1, which look
// alike): every one of them is drawn.
const QString kCodeAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
// With 32 characters in the alphabet, four places give 1,048,576 codes.
constexpr int kCodeLength = 4;
} // namespace

QStringList Lobby::namesSeenBy(const ClientConnection* viewer) const
{
    // One name per member, in member order, because broadcastUpdate pairs them by index. Numbering
    // depends on the viewer: with A and C anonymous, B reads "Anonyme" and "Anonyme 2", while A
    // reads its own name and plain "Anonyme" for C.
    QStringList names;
    int hidden = 0;
    for (const ClientConnection* member : members) {
        if (member == viewer || !member->anonymous) {
            names.append(member->pseudo);
            continue;
        }
        ++hidden;
        names.append(hidden == 1 ? QStringLiteral("Anonyme") : QStringLiteral("Anonyme %1").arg(hidden));
    }
    return names;
}

// Each member gets the list as it sees it: the names of anonymous members
// are the only thing that differs.
void Lobby::broadcastUpdate() const
{
    for (ClientConnection* viewer : members) {
        const QStringList names = namesSeenBy(viewer);
        QJsonArray players;
        for (int i = 0; i < members.size(); ++i)
            players.append(QJsonObject{{wire::key::name, names.at(i)},
                                       {wire::key::avatar, members.at(i)->avatar},
                                       {wire::key::ready, ready.contains(members.at(i))},
                                       {wire::key::isHost, members.at(i) == host}});
        const QJsonObject update{{wire::key::type, wire::toClient::lobbyUpdate}, {wire::key::players, players}, {wire::key::gameMode, mode}};
        viewer->send(update);
    }
}

QString LobbyRegistry::newCode()
{
    QString code;
    for (int i = 0; i < kCodeLength; ++i)
        code += kCodeAlphabet.at(int(QRandomGenerator::system()->bounded(quint32(kCodeAlphabet.size()))));
    return code;
}

bool LobbyRegistry::isWellFormedCode(const QString& code)
{
    // Matching is case-sensitive, so lower-case input must be converted beforehand.
    if (code.size() != kCodeLength) return false;
    for (const QChar c : code)
        if (!kCodeAlphabet.contains(c)) return false;
    return true;
}

Lobby* LobbyRegistry::create(ClientConnection* host, const QString& mode, const QString& wanted)
{
    // A wanted code is kept if free; an empty or taken one is replaced by random draws until one
    // is free, so callers must read the code from the result.
    QString code = wanted;
    while (code.isEmpty() || lobbies_.contains(code)) code = newCode();
    Lobby& lobby = lobbies_[code];
    lobby.code = code;
    lobby.mode = mode;
    lobby.members = {host};
    lobby.host = host;
    // This overwrites any earlier code, so the host must have left its previous lobby first.
    host->lobbyCode = code;
    return &lobby;
}

Lobby* LobbyRegistry::find(const QString& code)
{
    auto it = lobbies_.find(code);
    return it == lobbies_.end() ? nullptr : &it.value();
}

Lobby* LobbyRegistry::removeMember(ClientConnection* member)
{
    // Looked up before the code is cleared, as the code is the only way to the lobby. Null is
    // returned both when there was none and when the last member left.
    Lobby* lobby = find(member->lobbyCode);
    member->lobbyCode.clear();
    if (!lobby) return nullptr;
    lobby->members.removeAll(member);
    lobby->ready.remove(member);
    if (lobby->members.isEmpty()) {
        close(lobby->code);
        return nullptr;
    }
    // The lobby must keep a host among its members, so the first one remaining takes over.
    if (lobby->host == member) lobby->host = lobby->members.first();
    return lobby;
}

void LobbyRegistry::close(const QString& code)
{
    // Members are detached before the entry goes; otherwise they would keep a code that a later
    // lobby could draw.
    if (Lobby* lobby = find(code))
        for (ClientConnection* member : lobby->members) member->lobbyCode.clear();
    lobbies_.remove(code);
}
