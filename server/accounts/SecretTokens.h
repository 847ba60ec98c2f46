#pragma once
// Random secrets handed to players, and how their codes are kept: only a
// salted BLAKE2b digest of a verification code reaches the database.
#include <QString>

namespace tokens {

QString sixDigitCode();             // "000000" ... "999999", uniformly
QString temporaryPassword();        // 12 characters without look-alikes
// 256 random bits in URL-safe base64: what a client shows to take its
// identity back after its link dropped.
QString resumeToken();

QString digestCode(const QString& code);                    // "salt$digest", hex
bool codeMatches(const QString& code, const QString& digest);  // constant time

} // namespace tokens
