/*
 * Draws random codes, passwords and tokens from libsodium, and keeps codes as salted digests.
 * digestCode() and codeMatches() depend on the same "salt$digest" form and on the same hash of raw
 * salt bytes followed by the code.
 */
#include "SecretTokens.h"

#include <QByteArray>
#include <QStringList>

#include <sodium.h>

namespace tokens {
namespace {

QByteArray blake2b(const QByteArray& salt, const QString& code)
{
    const QByteArray input = salt + code.toUtf8();
    QByteArray out(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char*>(input.constData()),
                       quint64(input.size()), nullptr, 0);
    return out;
}

} // namespace

QString sixDigitCode()
{
    if (sodium_init() < 0) qFatal("libsodium cannot start");
    // The bound is excluded and the draw is unbiased; padding to six digits turns 42 into
    // "000042".
    return QStringLiteral("%1").arg(randombytes_uniform(1000000), 6, 10, QLatin1Char('0'));
}

QString temporaryPassword()
{
    if (sodium_init() < 0) qFatal("libsodium cannot start");
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString out;
    // sizeof counts the terminating null, which the minus one keeps out of the draw.
    for (int i = 0; i < 12; ++i) out += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return out;
}

QString resumeToken()
{
    if (sodium_init() < 0) qFatal("libsodium cannot start");
    QByteArray bytes(32, '\0');
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    // The 32 bytes become 43 characters once the padding is dropped.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString digestCode(const QString& code)
{
    // A fresh salt gives the same code a different digest each time, so digests cannot be compared
    // with each other, only through codeMatches().
    QByteArray salt(16, '\0');
    randombytes_buf(salt.data(), size_t(salt.size()));
    return QString::fromLatin1(salt.toHex() + '$' + blake2b(salt, code).toHex());
}

bool codeMatches(const QString& code, const QString& digest)
{
    const QStringList parts = digest.split(QLatin1Char('$'));
    if (parts.size() != 2) return false;
    const QByteArray salt = QByteArray::fromHex(parts[0].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray actual = blake2b(salt, code);
    // The sizes are compared first because sodium_memcmp reads the same number of bytes from both
    // sides.
    return expected.size() == actual.size() &&
           sodium_memcmp(expected.constData(), actual.constData(), size_t(actual.size())) == 0;
}

} // namespace tokens
