#pragma once
// What a guest may call itself and show to the others. Everything here is
// relayed to other players, so it is checked or replaced by a default.
#include <QString>

namespace identity {

constexpr int kMaxPseudoLength = 24;

// The trimmed pseudonym, or an empty string when it is not acceptable
// (empty, too long, control or invisible characters).
QString acceptedPseudo(const QString& requested);

// "avataaars1.svg" ... "avataaars30.svg"; anything else is the default.
QString acceptedAvatar(const QString& requested);

// "" or "<achievement>|<bronze|silver|gold>"; anything else is "".
QString acceptedBanner(const QString& requested);

} // namespace identity
