#pragma once
// Private lobbies: a host opens one under a short code, friends join it,
// declare themselves ready, and the host orders the seats and picks the mode.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class ClientConnection;

struct Lobby {
    QString code;
    QString mode = QStringLiteral("coinche");
    QVector<ClientConnection*> members;  // places 0-1 are one team, 2-3 the other
    QSet<ClientConnection*> ready;
    ClientConnection* host = nullptr;
    bool searching = false;              // the pair is in the public queue

    void broadcastUpdate() const;
    bool isFull() const { return members.size() >= 4; }
    // The members' names as `viewer` sees them, in seat order: an anonymous
    // member is "Anonyme" to the others ("Anonyme 2", ... when there are
    // several, so that the host can still order the seats by name).
    QStringList namesSeenBy(const ClientConnection* viewer) const;
};

class LobbyRegistry {
public:
    // Under `code` when given and free here, else under a fresh one.
    Lobby* create(ClientConnection* host, const QString& mode, const QString& code = {});
    bool contains(const QString& code) const { return lobbies_.contains(code); }
    Lobby* find(const QString& code);
    // Takes `member` out of its lobby; closes the lobby when it empties,
    // hands the host role on otherwise. Returns the lobby if it lives on.
    Lobby* removeMember(ClientConnection* member);
    void close(const QString& code);
    int count() const { return int(lobbies_.size()); }
    QStringList codes() const { return lobbies_.keys(); }

    // Four characters of uppercase letters and digits, without the look-alikes
    // 0/O and 1/I, drawn from the system's secure generator.
    static QString newCode();
    static bool isWellFormedCode(const QString& code);

private:
    QHash<QString, Lobby> lobbies_;
};
