#pragma once
// A saved game record as far as its deals go (docs/verifiable-deals.md,
// "Game record"): what one player saw, the commitment and the revealed
// seed. The client checks its record at the end of a game and the
// command-line verifier checks a saved one, both with this code.
#include "GameRecord.h"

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
// every deal; the first failure is named. A whole kept game
// ("coinche-game/1") is read first and then checked by verifyGame.
Verdict verify(const QJsonObject &record);

// Every manche's four hands (and the turned card in belote) against the
// deals derived from the revealed seed; the cards played were already
// found in their hands when the record was read.
Verdict verifyGame(const gamerecord::Game &game);

// "le valet de pique", "l'as de cœur" (wire codes); empty when not a card.
QString cardWithArticle(int value, int suit);

} // namespace dealrecord
