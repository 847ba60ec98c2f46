#pragma once
// Who sent a request, as the game server knows it from the connection:
// never from the request's own fields.
#include <QString>

struct ConnectionIdentity {
    qint64 accountId = 0;                 // 0: a guest or nobody signed in yet
    quint64 connectionId = 0;             // the link it came on, for the rate limits; 0: none known
    bool signedInWithTempPassword = false;
    QString peerAddress;                  // network address, for the rate limits
    QString lobbyCode;                    // private lobby it is in, "" if none

    bool isSignedIn() const { return accountId > 0; }
};
