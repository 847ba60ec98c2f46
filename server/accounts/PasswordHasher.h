#pragma once
// Argon2id password hashes in libsodium's self-describing string form
// ("$argon2id$v=19$m=...,t=...,p=1$salt$hash"), so that a later change of
// cost still verifies the hashes written before it.
#include "AccountsConfig.h"

#include <QString>

class PasswordHasher {
public:
    explicit PasswordHasher(const HashingSettings& settings);

    // Empty on failure (out of memory).
    QString hash(const QString& password) const;
    bool verify(const QString& password, const QString& storedHash) const;

    // Spends the time of a verification when there is nothing to compare,
    // so that an unknown address answers as slowly as a known one.
    void burnVerificationTime(const QString& password) const;

private:
    HashingSettings settings_;
    QString decoyHash_;
};
