#pragma once
// What the server accepts in an account, whatever the client checked. Each
// check returns an empty string when the value is acceptable, otherwise the
// French text sent back to the player.
#include <QString>

#include <coinche/wire_accounts.h>

namespace rules {

constexpr int kMaxPseudoLength = 12;
constexpr int kMaxEmailLength = coinche::wire::account::MaxEmailLength;
constexpr int kMinPasswordLength = 8;
constexpr int kMaxPasswordLength = 128;

// Name shown to the others in place of an anonymous player's pseudonym.
QString anonymousName();

QString pseudoProblem(const QString& pseudo);
QString emailProblem(const QString& email);
QString passwordProblem(const QString& password);

// Trimmed, lower case: the form addresses are stored and compared in.
QString normalizedEmail(const QString& email);
// Two pseudonyms that differ only by case or by Unicode form are the same one.
QString pseudoKey(const QString& pseudo);

bool isKnownAvatar(const QString& avatar);  // "avataaars1.svg" ... "avataaars30.svg"
QString defaultAvatar();

} // namespace rules
