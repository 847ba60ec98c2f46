#pragma once
// Resume tokens kept across restarts of the server: only a SHA-256 digest
// of each token (256 random bits, so no salt is needed to make guessing
// useless) with the identity it gives back and the time it ends.
#include <QString>

#include <optional>

class Database;

struct StoredResume {
    QString pseudo;
    qint64 accountId = 0;
    bool signedInWithTempPassword = false;
};

class ResumeTokenStore {
public:
    explicit ResumeTokenStore(Database& db) : db_(db) {}

    // Writes (or rewrites) what `token` gives back, until `expiresAt`.
    bool keep(const QString& token, const StoredResume& identity, qint64 expiresAt);
    // What `token` gives back, once. A guest's token gives its name back
    // only to a client asking for that name (and stays otherwise).
    std::optional<StoredResume> take(const QString& token, const QString& pseudo, qint64 now);
    void pruneExpired(qint64 now);

    static QString digest(const QString& token);

private:
    Database& db_;
};
