#pragma once
// Codes waiting to be typed: a registration (keyed by the address, holding
// the chosen pseudonym, avatar and the password's hash) or an e-mail change
// (keyed by the account). Only the code's digest is kept.
#include "Database.h"

#include <optional>

struct PendingCode {
    enum class Purpose { Registration, EmailChange };
    qint64 id = 0;
    Purpose purpose = Purpose::Registration;
    QString email;          // the address the code was sent to
    qint64 accountId = 0;   // e-mail change only
    QString codeDigest;
    int triesLeft = 0;
    qint64 expiresAt = 0;
    qint64 createdAt = 0;
    QString pseudo;         // registration only
    QString passwordHash;   // registration only
    QString avatar;         // registration only
};

class VerificationStore {
public:
    explicit VerificationStore(Database& db) : db_(db) {}

    std::optional<PendingCode> registrationFor(const QString& normalizedEmail);
    std::optional<PendingCode> emailChangeFor(qint64 accountId);

    // Replaces any code pending for the same address (registration) or the
    // same account (e-mail change).
    bool replace(const PendingCode& code);
    bool spendTry(qint64 id);
    bool remove(qint64 id);

    // Compares a typed code with a pending one. A wrong code spends a try and
    // the last wrong try drops the code. Returns the refusal text, or nothing
    // when the code matches (the caller then consumes the pending entry).
    std::optional<QString> checkTypedCode(const PendingCode& pending, const QString& typed);
    bool removeExpired(qint64 now);

private:
    std::optional<PendingCode> one(const QString& where, const SqlBindings& bindings);

    Database& db_;
};
