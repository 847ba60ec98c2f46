#pragma once
// Friendships (kept in both directions) and pending friend requests.
#include "Database.h"

#include <QList>

struct FriendEntry {
    qint64 id = 0;
    QString pseudo;
    QString avatar;
};

class FriendStore {
public:
    explicit FriendStore(Database& db) : db_(db) {}

    bool areFriends(qint64 a, qint64 b);
    bool requestExists(qint64 from, qint64 to);
    bool addRequest(qint64 from, qint64 to, qint64 now);
    // True when a request was there and is now gone.
    bool removeRequest(qint64 from, qint64 to);
    bool befriend(qint64 a, qint64 b, qint64 now);
    // True when they were friends.
    bool unfriend(qint64 a, qint64 b);

    QList<FriendEntry> friendsOf(qint64 id);
    QList<FriendEntry> requestsTo(qint64 id);

private:
    bool exists(const QString& sql, qint64 a, qint64 b);
    QList<FriendEntry> list(const QString& sql, qint64 id);

    Database& db_;
};
