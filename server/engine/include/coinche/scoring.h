#pragma once
// Manche scoring for both modes, as the Rules screen states it.
#include "coinche/bid.h"
#include "coinche/card.h"

namespace coinche {

enum class Mode : uint8_t { Coinche, Belote };

constexpr int kMancheCardPoints = 162;  // 152 + dix de der
constexpr int kCapotPoints = 250;
constexpr int kBelotePoints = 20;

// What the eight tricks produced, as the scoring needs it.
struct TrickTally {
    int points[2] = {0, 0};            // card points + dix de der per team
    int tricksWon[kSeatCount] = {};    // per seat
    int beloteTeam = -1;               // team that declared belote and rebelote
};

struct MancheResult {
    int score[2] = {0, 0};        // added to each team's total
    int trickPoints[2] = {0, 0};  // card points, 250 for a team that took every trick
    int belote[2] = {0, 0};
    bool contractMade = false;
    int capotTeam = -1;           // team that took all eight tricks, or -1
};

// Coinche:
// - a team that takes all eight tricks counts 250 trick points instead of
//   162 (capot, as in belote; usual practice);
// - the takers make a point contract when their points, belote included,
//   reach the contract and are strictly more than the defence's, belote
//   included ("contrat 80, 81-81 -> chute"; "72 + 20 = 92 > 90");
// - capot is made when the takers' team takes every trick; générale only
//   when the taker alone takes every trick (a trick won by the partner
//   breaks it: federation practice);
// - made: takers score contract x multiplier + trick points + belote,
//   defence its trick points + belote; failed: takers only their belote
//   (the 20 stay with the team that declared them, even on a failed
//   contract, even against a capot), defence 162 + contract x multiplier
//   + its belote, or 250 + contract x multiplier + its belote when the
//   defence took every trick (250 replaces 162 wherever a team took all
//   eight tricks).
// Belote:
// - the taker needs more than 81, or at least 92 (belote included) once
//   either team declared a belote; made: each team scores its points +
//   belote; failed: takers their belote only, defence 162 + its belote;
//   capot: 250 + belote to the team that took every trick, the other its
//   belote only.
MancheResult scoreManche(Mode mode, const Contract& contract, const TrickTally& tally);

} // namespace coinche
