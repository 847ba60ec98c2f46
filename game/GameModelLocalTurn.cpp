// Whose move the table waits for. The server names the current player and
// that player's playable cards; between the local player's own move and the
// server's next announcement the local turn is over, so the hand is not
// dimmed and the bidding panel stays closed, and a second click sends
// nothing.
#include "GameModel.h"
#include "GameLog.h"

void GameModel::setAwaitingLocalCard(bool awaiting)
{
    if (!awaiting)
        lastCardAfterCleanup_ = false;
    if (awaitingLocalCard_ == awaiting)
        return;
    awaitingLocalCard_ = awaiting;
    Q_EMIT awaitingLocalCardChanged();
}

void GameModel::setLocalBidSent(bool sent)
{
    localBidSent_ = sent;
    refreshAwaitingLocalBid();
}

// awaitingLocalBid is computed from the phase, the bidder and what was
// sent; this tells the views when it changed.
void GameModel::refreshAwaitingLocalBid()
{
    const bool awaiting = awaitingLocalBid();
    if (awaiting == lastAwaitingLocalBid_)
        return;
    lastAwaitingLocalBid_ = awaiting;
    Q_EMIT awaitingLocalBidChanged();
}

void GameModel::refreshDimUnplayableCards()
{
    const bool dim = dimUnplayableCards();
    if (dim == lastDimUnplayableCards_)
        return;
    lastDimUnplayableCards_ = dim;
    Q_EMIT dimUnplayableCardsChanged();
}

// The one bid of the local turn: a second one (a double click) is refused
// here until the server names a bidder again.
bool GameModel::takeLocalBid(const char *what)
{
    if (localBidSent_) {
        qCDebug(gameLog) << what << "ignoré : votre annonce de ce tour est déjà envoyée";
        return false;
    }
    setLocalBidSent(true);
    return true;
}

// The last card plays itself once it may: not while the previous trick is
// still being cleared, and never once the turn has moved on.
void GameModel::playLastCardIfAwaited()
{
    const Player *me = localPlayer();
    if (!awaitingLocalCard_ || biddingPhase_ || !me || me->cardCount() != 1)
        return;
    if (pliCleanupPending_) {
        lastCardAfterCleanup_ = true;
        return;
    }
    playCard(0);
}
