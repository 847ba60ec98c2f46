#pragma once
// A saved game record as far as its deals go (docs/verifiable-deals.md,
// "Game record"): what one player saw, the commitment and the revealed
// seed. The client checks its record at the end of a game and the
// command-line verifier checks a saved one, both with this code.
#include <QJsonObject>
#include <QString>

namespace dealrecord {

inline constexpr char kFormat[] = "coinche-deals/1";

struct Verdict {
    enum Outcome { Verified, Mismatch, Unreadable };
    Outcome outcome = Unreadable;
    int deals = 0;        // deals checked
    QString text;         // one French sentence for the player
};

// Checks the seed against the commitment, the recorder's contribution
// against the one it sent (when "sentContribution" is in the record), then
// every deal; the first failure is named.
Verdict verify(const QJsonObject &record);

// "le valet de pique", "l'as de cœur" (wire codes); empty when not a card.
QString cardWithArticle(int value, int suit);

} // namespace dealrecord
