#pragma once
// The accounts table: who a player is and how they sign in.
#include "Database.h"

#include <optional>

struct AccountRecord {
    qint64 id = 0;
    QString pseudo;
    QString email;
    QString passwordHash;
    QString tempPasswordHash;       // empty: none outstanding
    qint64 tempPasswordExpires = 0;
    qint64 lastResetMailAt = 0;
    QString avatar;
    QString banner;
    bool anonymous = false;
};

class AccountStore {
public:
    explicit AccountStore(Database& db) : db_(db) {}

    std::optional<AccountRecord> byId(qint64 id);
    std::optional<AccountRecord> byEmail(const QString& normalizedEmail);
    std::optional<AccountRecord> byPseudo(const QString& pseudo);

    bool pseudoTaken(const QString& pseudo, qint64 exceptId = 0);
    bool emailTaken(const QString& normalizedEmail, qint64 exceptId = 0);

    // New account id, or 0 when the insert failed (a name taken meanwhile).
    qint64 create(const QString& pseudo, const QString& normalizedEmail, const QString& passwordHash,
                  const QString& avatar, qint64 now);

    bool setPseudo(qint64 id, const QString& pseudo);
    bool setEmail(qint64 id, const QString& normalizedEmail);
    bool setPasswordHash(qint64 id, const QString& hash);  // also voids a temporary one
    bool setTemporaryPassword(qint64 id, const QString& hash, qint64 expiresAt, qint64 mailedAt);
    bool clearTemporaryPassword(qint64 id);
    bool setAnonymous(qint64 id, bool anonymous);
    bool setAvatar(qint64 id, const QString& avatar);
    bool setBanner(qint64 id, const QString& banner);

    // Removes the account and everything personal tied to it (friends,
    // requests, pending codes, statistics); contact messages lose their
    // link to it. Runs inside the caller's transaction.
    bool remove(qint64 id);

    // Brings every stored name key up to the current way of comparing
    // names (run at start-up); two names that now look alike keep their
    // old keys and are logged. Returns how many were updated.
    int rekeyPseudonyms();

private:
    std::optional<AccountRecord> one(const QString& where, const SqlBindings& bindings);
    bool update(qint64 id, const QString& assignments, SqlBindings bindings);

    Database& db_;
};
