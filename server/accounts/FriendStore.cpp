/*
 * Keeps friendships as two mirrored rows and requests as one directed row from requester to
 * target. Lookups can therefore filter on one column, but adding or removing a friendship has to
 * touch both rows. Accepting a request takes two calls, removeRequest and befriend, since neither
 * does the other's work.
 */
#include "FriendStore.h"

bool FriendStore::exists(const QString& sql, qint64 a, qint64 b)
{
    QSqlQuery q = db_.query();
    // A failed query also gives false, so callers cannot tell it from a missing row.
    return db_.run(q, sql, {{":a", a}, {":b", b}}) && q.next();
}

bool FriendStore::areFriends(qint64 a, qint64 b)
{
    return exists(QStringLiteral("SELECT 1 FROM friendships WHERE account_id = :a AND friend_id = :b"), a, b);
}

bool FriendStore::requestExists(qint64 from, qint64 to)
{
    // Checks one direction only; a request sent the other way needs a second call with the ids
    // swapped.
    return exists(QStringLiteral("SELECT 1 FROM friend_requests WHERE requester_id = :a AND target_id = :b"),
                  from, to);
}

bool FriendStore::addRequest(qint64 from, qint64 to, qint64 now)
{
    QSqlQuery q = db_.query();
    return db_.run(q,
                   QStringLiteral("INSERT INTO friend_requests (requester_id, target_id, created_at)"
                                  " VALUES (:a, :b, :now)"),
                   {{":a", from}, {":b", to}, {":now", now}});
}

bool FriendStore::removeRequest(qint64 from, qint64 to)
{
    QSqlQuery q = db_.query();
    return db_.run(q, QStringLiteral("DELETE FROM friend_requests WHERE requester_id = :a AND target_id = :b"),
                   {{":a", from}, {":b", to}}) &&
           q.numRowsAffected() > 0;
}

bool FriendStore::befriend(qint64 a, qint64 b, qint64 now)
{
    // Both rows are written or neither: an early return lets the destructor roll back. When the
    // caller already has a transaction open, this one nests in it and the rows wait for the outer
    // commit.
    Transaction tx(db_);
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        // Skipping a row that is already there makes a repeated call succeed and fills in a
        // missing mirror row.
        if (areFriends(x, y)) continue;
        QSqlQuery q = db_.query();
        if (!db_.run(q,
                     QStringLiteral("INSERT INTO friendships (account_id, friend_id, created_at)"
                                    " VALUES (:a, :b, :now)"),
                     {{":a", x}, {":b", y}, {":now", now}}))
            return false;
    }
    return tx.commit();
}

bool FriendStore::unfriend(qint64 a, qint64 b)
{
    QSqlQuery q = db_.query();
    // One statement deletes both directions, so no transaction is needed here. A friendship
    // normally counts two rows, but one is enough for true.
    return db_.run(q,
                   QStringLiteral("DELETE FROM friendships WHERE (account_id = :a AND friend_id = :b)"
                                  " OR (account_id = :c AND friend_id = :d)"),
                   {{":a", a}, {":b", b}, {":c", b}, {":d", a}}) &&
           q.numRowsAffected() > 0;
}

QList<FriendEntry> FriendStore::list(const QString& sql, qint64 id)
{
    QList<FriendEntry> out;
    QSqlQuery q = db_.query();
    // A failed query gives an empty list, the same as having no entries. Columns are read by
    // position, so each SQL text passed in must select id, pseudo and avatar in that order.
    if (!db_.run(q, sql, {{":id", id}})) return out;
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QList<FriendEntry> FriendStore::friendsOf(qint64 id)
{
    // Filtering on account_id alone finds every friend because of the mirrored rows.
    return list(QStringLiteral("SELECT a.id, a.pseudo, a.avatar FROM friendships f"
                               " JOIN accounts a ON a.id = f.friend_id"
                               " WHERE f.account_id = :id ORDER BY a.pseudo_key"),
                id);
}

QList<FriendEntry> FriendStore::requestsTo(qint64 id)
{
    // Oldest requests come first, and the name key settles equal times.
    return list(QStringLiteral("SELECT a.id, a.pseudo, a.avatar FROM friend_requests r"
                               " JOIN accounts a ON a.id = r.requester_id"
                               " WHERE r.target_id = :id ORDER BY r.created_at, a.pseudo_key"),
                id);
}
