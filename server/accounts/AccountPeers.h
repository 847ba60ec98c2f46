#pragma once
// What the accounts side needs from the game server about other players:
// whether an account is connected, and a way to push a message to it (a
// friend request, a lobby invitation, an unlocked achievement).
#include <QJsonObject>
#include <QString>

class AccountPeers {
public:
    virtual ~AccountPeers() = default;
    virtual bool isOnline(qint64 accountId) const = 0;
    // Sends to every connection signed in to that account; nothing when none.
    virtual void deliver(qint64 accountId, const QJsonObject& message) = 0;
    // True when a connection other than `connectionId`, and not signed in to
    // `accountId`, plays under that pseudonym now (a connected guest): an
    // account may not take it then.
    virtual bool pseudoHeldByAnother(const QString& pseudo, quint64 connectionId, qint64 accountId) const
    {
        Q_UNUSED(pseudo);
        Q_UNUSED(connectionId);
        Q_UNUSED(accountId);
        return false;
    }
};
