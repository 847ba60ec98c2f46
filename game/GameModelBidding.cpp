// The auction: local choices, bids announced by the server, the surcoinche
// window and the end of the auction.
#include "GameModel.h"

#include "BidTexts.h"
#include "JsonFields.h"
#include "GameLog.h"

using namespace Qt::StringLiterals;

namespace {
bool isSeat(int index)
{
    // Guards the indexing of playerBids_, which has exactly four entries.
    return index >= 0 && index < 4;
}

// Same team: both seats known and of the same parity.
bool sameTeam(int seatA, int seatB)
{
    // Seats 0 and 2 play against 1 and 3. Without the sign tests two unknown seats, both -1, would
    // count as partners, since -1 % 2 equals itself.
    return seatA >= 0 && seatB >= 0 && seatA % 2 == seatB % 2;
}
} // namespace

void GameModel::makeBid(int bidValue, int suitValue)
{
    // The turn is checked here before takeLocalBid, so a bid out of turn leaves no mark as sent.
    if (myPosition_ != biddingPlayer_) {
        qCDebug(gameLog) << "Ce n'est pas votre tour d'annoncer!";
        return;
    }
    if (takeLocalBid("makeBid"))
        Q_EMIT bidMadeLocally(bidValue, suitValue);
}

void GameModel::passBid()
{
    if (takeLocalBid("passBid"))
        Q_EMIT bidMadeLocally(bidtext::code::Passe, 0);
}

// A coinche may come at any moment, once for a standing contract.
void GameModel::coincheBid()
{
    if (coincheSent_) {
        qCDebug(gameLog) << "coincheBid ignoré : la coinche de cette annonce est déjà envoyée";
        return;
    }
    // Set before the signal, so a second call made while its handlers run is already ignored.
    // takeLocalBid is not used, because a coinche does not wait for the player's turn.
    coincheSent_ = true;
    Q_EMIT bidMadeLocally(bidtext::code::Coinche, 0);
}

void GameModel::surcoincheBid()
{
    if (surcoincheSent_) {
        qCDebug(gameLog) << "surcoincheBid ignoré : la surcoinche est déjà envoyée";
        return;
    }
    surcoincheSent_ = true;
    Q_EMIT bidMadeLocally(bidtext::code::Surcoinche, 0);
    // The offer is closed at once on this side, without waiting for the server to announce the
    // surcoinche.
    surcoincheAvailable_ = false;
    Q_EMIT surcoincheAvailableChanged();
    setSurcoincheTimeLeft(0);
}

void GameModel::prendreBid(int suitCode)
{
    if (takeLocalBid("prendreBid"))
        Q_EMIT bidMadeLocally(bidtext::code::Prendre, suitCode);
}

void GameModel::passBeloteBid()
{
    if (takeLocalBid("passBeloteBid"))
        Q_EMIT bidMadeLocally(bidtext::code::None, 0);
}

void GameModel::showPendingBid()
{
    if (!isSeat(pendingBidPlayer_))
        return;
    playerBids_[pendingBidPlayer_] = pendingBid_;
    Q_EMIT playerBidsChanged();
    // Empties the slot, so a second call cannot put the same bid back after the seats have been
    // cleared.
    pendingBidPlayer_ = -1;
}

// Does two separate things with an announced bid: it prepares what the seat shows, then updates
// the contract or the coinche state.
void GameModel::recordBid(int seat, int bidCode, int suitCode)
{
    if (isBeloteMode_ && bidCode == bidtext::code::None) {
        if (!isSeat(seat))
            return;
        // Without this change code 0 would reach the default case below and replace the standing
        // contract.
        bidCode = bidtext::code::Passe; // the belote pass travels as code 0
    }

    const bool isCoincheOrSurcoinche =
        bidCode == bidtext::code::Coinche || bidCode == bidtext::code::Surcoinche;
    // A coinche leaves the seat's shown bid alone here; it is told through its own flags, and
    // endAuction writes the "Coinche" label.
    if (isSeat(seat) && !isCoincheOrSurcoinche) {
        const bool showsSuit = bidCode != bidtext::code::None && bidCode != bidtext::code::Passe;
        QVariantMap bid = bidtext::seatBid(bidtext::liveSeatText(bidCode, isBeloteMode_),
                                           showsSuit ? bidtext::suitSymbol(suitCode) : QString(),
                                           bidtext::isRedSuit(suitCode));
        // The raw codes travel with the texts, so a reader of playerBids need not parse them.
        bid.insert(u"value"_s, bidCode);
        bid.insert(u"suit"_s, suitCode);
        if (bidCode == bidtext::code::Passe) {
            // A pass is shown directly and asks for no animation.
            playerBids_[seat] = bid;
            Q_EMIT playerBidsChanged();
        } else {
            // Shown when the table's animation reaches the seat; a newer bid
            // replaces one still waiting.
            pendingBid_ = bid;
            pendingBidPlayer_ = seat;
            Q_EMIT bidAnimationRequested(seat);
        }
    }

    switch (bidCode) {
    case bidtext::code::Coinche:
        isCoinched_ = true;
        coinchedByPlayerIndex_ = seat;
        Q_EMIT isCoinchedChanged();
        Q_EMIT coinchedByPlayerIndexChanged();
        showCoincheAnimation_ = true;
        Q_EMIT showCoincheAnimationChanged();
        break;
    case bidtext::code::Surcoinche:
        isSurcoinched_ = true;
        surcoinchedByPlayerIndex_ = seat;
        Q_EMIT isSurcoinchedChanged();
        Q_EMIT surcoinchedByPlayerIndexChanged();
        showSurcoincheAnimation_ = true;
        Q_EMIT showSurcoincheAnimationChanged();
        // A surcoinche from any seat ends the offer, so the choice and its countdown are withdrawn
        // here as well.
        surcoincheAvailable_ = false;
        Q_EMIT surcoincheAvailableChanged();
        setSurcoincheTimeLeft(0);
        break;
    case bidtext::code::Passe:
        // A pass must not touch the standing contract or its bidder.
        break;
    default:
        coincheSent_ = false; // a new contract may be coinched again
        // Bidder, value and suit are all stored before either signal. The bidder decides later
        // which team may surcoinche and whose bid stays on the table.
        lastBidderIndex_ = seat;
        lastBidValue_ = bidCode;
        lastBidSuitValue_ = suitCode;
        Q_EMIT lastBidChanged();
        Q_EMIT lastBidderIndexChanged();
        break;
    }
}

void GameModel::onSurcoincheOffer(int timeLeft)
{
    // Each new offer gives the player one answer again.
    surcoincheSent_ = false;
    showCoincheAnimation_ = false;
    Q_EMIT showCoincheAnimationChanged();
    // Only the coinched team, the standing bidder's, may answer.
    if (sameTeam(myPosition_, lastBidderIndex_)) {
        surcoincheAvailable_ = true;
        Q_EMIT surcoincheAvailableChanged();
        setSurcoincheTimeLeft(timeLeft);
    }
}

void GameModel::onSurcoincheWaiting(int timeLeft)
{
    showCoincheAnimation_ = false;
    Q_EMIT showCoincheAnimationChanged();
    // This client may not answer, but it still shows the time the others have left.
    surcoincheAvailable_ = false;
    Q_EMIT surcoincheAvailableChanged();
    setSurcoincheTimeLeft(timeLeft);
}

void GameModel::setSurcoincheTimeLeft(int timeLeft)
{
    surcoincheTimeLeft_ = timeLeft;
    Q_EMIT surcoincheTimeLeftChanged();
}

void GameModel::closeSurcoincheWindow()
{
    // Only the animations and the offer are withdrawn. isCoinched_ and isSurcoinched_ stay, as
    // they belong to the contract.
    showCoincheAnimation_ = false;
    Q_EMIT showCoincheAnimationChanged();
    showSurcoincheAnimation_ = false;
    Q_EMIT showSurcoincheAnimationChanged();
    surcoincheAvailable_ = false;
    Q_EMIT surcoincheAvailableChanged();
    setSurcoincheTimeLeft(0);
}

void GameModel::endAuction(const QJsonObject &state)
{
    setRetournee(-1, -1);

    clearCurrentPli();
    Q_EMIT currentPliChanged();

    // The trick scores go back to zero only when the state carries neither of them. If even one is
    // present, both fields are left alone here.
    if (!state.contains("scoreTeam1"_L1) && !state.contains("scoreTeam2"_L1)) {
        scoreTeam1_ = 0;
        scoreTeam2_ = 0;
        Q_EMIT scoreTeam1Changed();
        Q_EMIT scoreTeam2Changed();
    }

    restartCountdown();

    // Tout atout is applied by the state's "atout" key instead.
    if (lastBidSuitValue_ != suit::ToutAtout) {
        // The trump reaches the lists and the local cards before the sort, so the hand is ordered
        // from up-to-date flags.
        applyTrumpToLists(lastBidSuitValue_);
        if (Player *me = localPlayer()) {
            for (Carte *card : me->cards())
                card->setAtout(card->suit() == lastBidSuitValue_);
        }
        resortLocalHand();
    }

    showCoincheAnimation_ = false;
    Q_EMIT showCoincheAnimationChanged();
    showSurcoincheAnimation_ = false;
    Q_EMIT showSurcoincheAnimationChanged();

    // Clears the table for trick play but keeps the contract in view. With seat 1 as last bidder
    // and a coinche from seat 2, seat 1 keeps its bid, seat 2 shows "Coinche", and seats 0 and 3
    // become empty.
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == lastBidderIndex_)
            continue;
        const bool coincher = isCoinched_ && seat == coinchedByPlayerIndex_;
        playerBids_[seat] = coincher ? bidtext::seatBid(u"Coinche"_s, QString(), false)
                                      : bidtext::emptySeatBid();
    }
    Q_EMIT playerBidsChanged();
}

void GameModel::restoreStandingBid(const QJsonObject &state)
{
    if (!isSeat(lastBidderIndex_))
        return;
    // A missing suit becomes -1, which lies outside the known range, so it cannot pass for a real
    // suit code.
    const int suitCode = state.contains("lastBidSuit"_L1)
                             ? jsonfield::readInt(state, "lastBidSuit"_L1, -1)
                             : -1;
    const bool knownSuit = suitCode >= suit::Coeur && suitCode <= suit::SansAtout;
    // Written straight into the seat, with no pending bid and no animation, because this bid was
    // announced earlier.
    playerBids_[lastBidderIndex_] =
        bidtext::seatBid(bidtext::restoredSeatText(lastBidValue_),
                         knownSuit ? bidtext::suitSymbol(suitCode) : QString(),
                         bidtext::isRedSuit(suitCode));
    Q_EMIT playerBidsChanged();
}
