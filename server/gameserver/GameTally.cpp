/*
 * Adds each manche's outcome to running per-seat counters, crediting capots to both partners but
 * contracts, coinches and surcoinches to the seat that made them.
 */
#include "GameTally.h"

using namespace coinche;

void GameTally::addManche(const Contract& contract, const MancheResult& result)
{
    // Without a taker there is nothing to count, and -1 would be used as an index below.
    if (contract.taker < 0) return;
    const bool made = result.contractMade;

    if (result.capotTeam >= 0)
        for (int s = 0; s < 4; ++s)
            if (teamOf(s) == result.capotTeam) ++seats_[s].capotRealises;
    // Belote has no coinche, surcoinche or announced capot.
    if (mode_ != Mode::Coinche) return;

    PlayerGameCounters& taker = seats_[contract.taker];
    if (contract.code == bidcode::Capot) {
        ++taker.capotAnnoncesTentes;
        if (made) ++taker.capotAnnoncesRealises;
    } else if (contract.code == bidcode::Generale) {
        ++taker.generaleAttempts;
        if (made) ++taker.generaleSuccess;
    }
    // A coinche succeeds when the contract fails. If seat 0 makes a contract coinched by seat 1,
    // seat 1 gains an attempt without a success, and seat 0 a coinched contract won.
    if (contract.coincher >= 0) {
        PlayerGameCounters& coincher = seats_[contract.coincher];
        ++coincher.coincheAttempts;
        if (!made) ++coincher.coincheSuccess;
        ++taker.annoncesCoinchees;
        if (made) ++taker.annoncesCoincheesGagnees;
        if (contract.surcoincher >= 0) {
            PlayerGameCounters& surcoincher = seats_[contract.surcoincher];
            ++surcoincher.surcoincheAttempts;
            if (made) ++surcoincher.surcoincheSuccess;
            ++coincher.annoncesSurcoinchees;
            if (!made) ++coincher.annoncesSurcoincheesGagnees;
        }
    }
}
