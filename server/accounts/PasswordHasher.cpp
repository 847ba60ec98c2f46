/*
 * Hashes and checks passwords with libsodium's Argon2id. The constructor settles the costs and
 * hashes a decoy with them, so that burnVerificationTime() does the same work as a real verify().
 */
#include "PasswordHasher.h"

#include <sodium.h>

PasswordHasher::PasswordHasher(const HashingSettings& settings) : settings_(settings)
{
    if (sodium_init() < 0) qFatal("libsodium cannot start");
    // Below its minimums libsodium refuses to hash, so lower settings are raised. This must
    // precede the decoy, since hash() reads settings_.
    settings_.opsLimit = qMax<quint64>(settings_.opsLimit, crypto_pwhash_OPSLIMIT_MIN);
    settings_.memLimitBytes = qMax<quint64>(settings_.memLimitBytes, crypto_pwhash_MEMLIMIT_MIN);
    decoyHash_ = hash(QStringLiteral("decoy password never used"));
}

QString PasswordHasher::hash(const QString& password) const
{
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), quint64(utf8.size()), settings_.opsLimit,
                              size_t(settings_.memLimitBytes), crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHasher::verify(const QString& password, const QString& storedHash) const
{
    // An empty hash, which is also what a failed hash() returns, matches no password.
    if (storedHash.isEmpty()) return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray stored = storedHash.toLatin1();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

void PasswordHasher::burnVerificationTime(const QString& password) const
{
    verify(password, decoyHash_);
}
