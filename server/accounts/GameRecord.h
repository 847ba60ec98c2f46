#pragma once
// What the game server reports about one finished game, per seat. Seats of
// bots and guests carry account id 0 and are ignored.
#include <QList>

enum class GameMode { Coinche, Belote };

// What one player did during the game, counted over all its manches.
struct PlayerGameCounters {
    int coincheAttempts = 0;               // coinches made
    int coincheSuccess = 0;                // ... that succeeded
    int annoncesCoinchees = 0;             // own contracts coinched
    int annoncesCoincheesGagnees = 0;      // ... and made all the same
    int surcoincheAttempts = 0;
    int surcoincheSuccess = 0;
    int annoncesSurcoinchees = 0;          // surcoinches suffered
    int annoncesSurcoincheesGagnees = 0;   // ... and won
    int capotRealises = 0;                 // capots made (belote: its capots)
    int capotAnnoncesTentes = 0;           // capot contracts bid
    int capotAnnoncesRealises = 0;         // ... and made
    int generaleAttempts = 0;
    int generaleSuccess = 0;
};

struct PlayerGameOutcome {
    qint64 accountId = 0;
    bool won = false;
    PlayerGameCounters counters;
};

struct GameRecord {
    GameMode mode = GameMode::Coinche;
    QList<PlayerGameOutcome> players;  // at most four
};
