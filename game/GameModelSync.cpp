// Entry points fed by the connection layer: player actions, state snapshots
// and the resynchronisation after a reconnection.
#include "GameModel.h"

#include "BidTexts.h"
#include "CardsJson.h"
#include "JsonFields.h"
#include "GameLog.h"

#include <QJsonValue>

using namespace Qt::StringLiterals;

// Turns server messages into model changes and signals. receivePlayerAction dispatches single
// events by name, while updateGameState applies a partial snapshot in which an absent key leaves
// its field alone. The order inside a snapshot matters: the turn, the auction and trump are
// settled before the playable cards are marked. After a reconnection, resyncCards and
// resyncOpponents rebuild the hands from scratch. resyncCards also wipes the standing bid and the
// coinche state, so a snapshot that carries them has to be applied after it.
void GameModel::receivePlayerAction(int playerIndex, const QString &action, const QVariant &data)
{
    const QJsonObject payload = jsonfield::objectOf(data);
    // Read on demand, since only the surcoinche actions use it. It holds a reference to payload
    // and must not outlive this call.
    const auto timeLeft = [&payload] { return jsonfield::readInt(payload, "timeLeft"_L1); };

    if (action == "playCard"_L1) {
        onCardPlayed(playerIndex, payload);
    } else if (action == "makeBid"_L1) {
        recordBid(playerIndex, jsonfield::readInt(payload, "value"_L1),
                  jsonfield::readInt(payload, "suit"_L1));
    } else if (action == "surcoincheOffer"_L1) {
        onSurcoincheOffer(timeLeft());
    } else if (action == "surcoincheTimeUpdate"_L1
               || action == "surcoincheWaitingUpdate"_L1) {
        setSurcoincheTimeLeft(timeLeft());
    } else if (action == "surcoincheWaiting"_L1) {
        onSurcoincheWaiting(timeLeft());
    } else if (action == "surcoincheTimeout"_L1) {
        closeSurcoincheWindow();
    } else if (action == "belote"_L1) {
        raiseFlagFor(&GameModel::showBeloteAnimation_, &GameModel::showBeloteAnimationChanged,
                     BeloteFlagMs);
    } else if (action == "rebelote"_L1) {
        raiseFlagFor(&GameModel::showRebeloteAnimation_,
                     &GameModel::showRebeloteAnimationChanged, BeloteFlagMs);
    } else if (action == "emojiReaction"_L1) {
        Q_EMIT emojiReactionReceived(playerIndex, jsonfield::readInt(payload, "emojiId"_L1));
    } else if (action == "pliFinished"_L1) {
        onPliFinished(payload);
    } else if (action == "mancheFinished"_L1) {
        onMancheFinished(payload);
    } else if (action == "gameOver"_L1) {
        Q_EMIT gameOver(jsonfield::readInt(payload, "winner"_L1),
                        jsonfield::readInt(payload, "scoreTeam1"_L1),
                        jsonfield::readInt(payload, "scoreTeam2"_L1));
    } else if (action == "newManche"_L1) {
        onNewManche(payload);
    } else if (action == "beloteBidRoundChanged"_L1) {
        // A message without a round number counts as the second round.
        const int round = jsonfield::readInt(payload, "beloteBidRound"_L1, 2);
        if (round != beloteBidRound_) {
            beloteBidRound_ = round;
            Q_EMIT beloteBidRoundChanged();
        }
        if (payload.contains("biddingPlayer"_L1)) {
            const int bidder = jsonfield::readInt(payload, "biddingPlayer"_L1);
            bidderNamed_ = true;
            if (bidder != biddingPlayer_) {
                biddingPlayer_ = bidder;
                Q_EMIT biddingPlayerChanged();
            }
            // Called even when the bidder is the same; it emits only if the computed answer has
            // changed.
            refreshAwaitingLocalBid();
        }
    } else if (action == "beloteHandComplete"_L1) {
        onBeloteHandComplete(payload);
    }
}

// Applies the keys that are present, from top to bottom. Some fields emit only on a real change,
// others whenever their key arrives, so listeners must tolerate repeated signals.
void GameModel::updateGameState(const QJsonObject &state)
{
    // Kept from before the phase is updated: a snapshot that names the current player and also
    // ends the auction does not restart the countdown in the branch below.
    const bool wasBidding = biddingPhase_;
    const auto has = [&state](QLatin1String key) { return state.contains(key); };
    const auto intOf = [&state](QLatin1String key) { return jsonfield::readInt(state, key); };

    if (has("currentPlayer"_L1)) {
        const int player = intOf("currentPlayer"_L1);
        if (player != currentPlayer_) {
            currentPlayer_ = player;
            // A change of player closes the local turn. If the new player is the local one,
            // markPlayableRows opens it again at the end of this method.
            setAwaitingLocalCard(false);
            Q_EMIT currentPlayerChanged();
        }
        // Restarts from the full time even when the same player is named again.
        if (!wasBidding)
            restartCountdown();
    }
    if (has("currentPlayerName"_L1))
        currentPlayerName_ = jsonfield::readString(state, "currentPlayerName"_L1);
    if (has("biddingPhase"_L1)) {
        const bool bidding = jsonfield::readBool(state, "biddingPhase"_L1);
        if (bidding != biddingPhase_) {
            biddingPhase_ = bidding;
            Q_EMIT biddingPhaseChanged();
            // Runs only on the change from bidding to play, so repeated snapshots with
            // biddingPhase false do not end the auction twice.
            if (!bidding)
                endAuction(state);
        }
    }
    if (has("biddingPlayer"_L1)) {
        const int bidder = intOf("biddingPlayer"_L1);
        bidderNamed_ = true;
        if (bidder != biddingPlayer_) {
            biddingPlayer_ = bidder;
            Q_EMIT biddingPlayerChanged();
        } else if (bidder == myPosition_) {
            // The server names the local player again (their bid was
            // refused, or the first bidder is the seat the model started
            // with): their turn is open once more.
            setLocalBidSent(false);
        }
        refreshAwaitingLocalBid();
    }
    if (has("firstPlayerIndex"_L1)) {
        const int first = intOf("firstPlayerIndex"_L1);
        if (first != firstPlayerIndex_) {
            firstPlayerIndex_ = first;
            Q_EMIT dealerPositionChanged();
        }
    }
    // Comes after endAuction, so the trump marks set here are the later ones when one snapshot
    // carries both.
    if (has("atout"_L1))
        applyAtout(state);
    if (has("biddingWinnerAnnonce"_L1)) {
        lastBidValue_ = intOf("biddingWinnerAnnonce"_L1);
        Q_EMIT lastBidChanged();
    }

    // Pairs each key with its field and signal, so the loop below treats the four scores alike:
    // skip an absent key, then store and emit only a new value.
    const struct
    {
        QLatin1String key;
        int GameModel::*member;
        void (GameModel::*notify)();
    } scores[] = {
        {"scoreTeam1"_L1, &GameModel::scoreTeam1_, &GameModel::scoreTeam1Changed},
        {"scoreTeam2"_L1, &GameModel::scoreTeam2_, &GameModel::scoreTeam2Changed},
        {"scoreTotalTeam1"_L1, &GameModel::scoreTotalTeam1_, &GameModel::scoreTotalTeam1Changed},
        {"scoreTotalTeam2"_L1, &GameModel::scoreTotalTeam2_, &GameModel::scoreTotalTeam2Changed},
    };
    for (const auto &score : scores) {
        if (!has(score.key))
            continue;
        const int value = intOf(score.key);
        if (value != this->*score.member) {
            this->*score.member = value;
            Q_EMIT(this->*score.notify)();
        }
    }

    // Replaces the trick instead of adding to it, so cards already on the table are not shown
    // twice.
    if (has("reconnectionPli"_L1))
        replaceCurrentPli(jsonfield::readArray(state, "reconnectionPli"_L1));
    if (has("lastBidderIndex"_L1)) {
        lastBidderIndex_ = intOf("lastBidderIndex"_L1);
        Q_EMIT lastBidderIndexChanged();
    }
    if (has("lastBidAnnonce"_L1)) {
        // Read after biddingWinnerAnnonce, so this value wins when both keys are present. The
        // bidder index and trump have also been read by the time the standing bid is restored.
        lastBidValue_ = intOf("lastBidAnnonce"_L1);
        Q_EMIT lastBidChanged();
        restoreStandingBid(state);
    }
    if (has("isCoinched"_L1)) {
        isCoinched_ = jsonfield::readBool(state, "isCoinched"_L1);
        Q_EMIT isCoinchedChanged();
    }
    if (has("isSurcoinched"_L1)) {
        isSurcoinched_ = jsonfield::readBool(state, "isSurcoinched"_L1);
        Q_EMIT isSurcoinchedChanged();
    }
    if (has("coinchedByPlayerIndex"_L1)) {
        coinchedByPlayerIndex_ = intOf("coinchedByPlayerIndex"_L1);
        Q_EMIT coinchedByPlayerIndexChanged();
    }
    if (has("surcoinchedByPlayerIndex"_L1)) {
        surcoinchedByPlayerIndex_ = intOf("surcoinchedByPlayerIndex"_L1);
        Q_EMIT surcoinchedByPlayerIndexChanged();
    }
    // Playable cards only mean something with the turn they belong to.
    if (has("playableCards"_L1) && has("currentPlayer"_L1)
        && intOf("currentPlayer"_L1) == myPosition_)
        markPlayableRows(jsonfield::readArray(state, "playableCards"_L1));
}

// Marks trump in the lists and the local hand, and skips the work when nothing calls for it. A
// repeated suit without either flag returns early; with isToutAtout or isSansAtout set, the marks
// are applied again each time.
void GameModel::applyAtout(const QJsonObject &state)
{
    // Saved before the overwrite below, because the comparison needs the old suit.
    const int previous = lastBidSuitValue_;
    const int atout = jsonfield::readInt(state, "atout"_L1);
    const bool toutAtout = jsonfield::readBool(state, "isToutAtout"_L1);
    const bool sansAtout = jsonfield::readBool(state, "isSansAtout"_L1);
    lastBidSuitValue_ = atout;
    const bool newSuitTrump = atout != previous && atout != suit::ToutAtout;
    if (!newSuitTrump && !toutAtout && !sansAtout)
        return;

    applyTrumpToLists(atout);
    if (Player *me = localPlayer()) {
        // Tout atout marks every card and wins if both flags are set; sans atout marks none;
        // otherwise only cards of the trump suit are marked.
        for (Carte *card : me->cards())
            card->setAtout(toutAtout || (!sansAtout && card->suit() == atout));
    }
    // Comes last, so the sort sees the new marks.
    resortLocalHand();
}

// Rebuilds the trick in the order of the entries. An empty array leaves an empty table and still
// notifies.
void GameModel::replaceCurrentPli(const QJsonArray &entries)
{
    clearCurrentPli();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        currentPli_.push_back({jsonfield::readInt(entry, "playerIndex"_L1),
                                std::make_unique<Carte>(cardFromJson(entry))});
    }
    Q_EMIT currentPliChanged();
}

// Puts the local seat back to what the server sends: no open turn, no deal in progress, no bids,
// and the given cards as the whole hand. Trump is reset too and has to come from a later state.
void GameModel::resyncCards(const QJsonArray &cards)
{
    setAwaitingLocalCard(false);
    coincheSent_ = false;
    surcoincheSent_ = false;
    // Any deal still being shown stops adding cards.
    ++dealGeneration_;
    // The voided deal will never reach finishDeal, so the phase is cleared here; left above 0, it
    // would make later deals be refused.
    setDistributionPhase(0);

    lastBidderIndex_ = -1;
    coinchedByPlayerIndex_ = -1;
    surcoinchedByPlayerIndex_ = -1;
    lastBidValue_ = 0;
    lastBidSuitValue_ = suit::ToutAtout;
    isCoinched_ = false;
    isSurcoinched_ = false;
    for (QVariant &bid : playerBids_)
        bid = bidtext::emptySeatBid();

    Q_EMIT lastBidChanged();
    Q_EMIT lastBidderIndexChanged();
    Q_EMIT isCoinchedChanged();
    Q_EMIT isSurcoinchedChanged();
    Q_EMIT coinchedByPlayerIndexChanged();
    Q_EMIT surcoinchedByPlayerIndexChanged();
    Q_EMIT playerBidsChanged();

    Player *me = localPlayer();
    // The reset above has already taken effect at this point; only the hand is left as it was.
    if (!me) {
        qCWarning(gameLog) << "resyncCards - Joueur local non trouvé";
        return;
    }
    // addCard appends, so without this the old cards would stay beside the new ones.
    me->clearHand();
    for (const Carte &card : cardsFromJson(cards))
        me->addCard(std::make_unique<Carte>(card));
    if (HandModel *hand = handAt(myPosition_))
        hand->refresh();
}

// Gives each listed seat as many placeholders as the server counts. Seats not in the list keep
// their cards. The list is meant for other seats: an entry for the local position would replace
// real cards with placeholders.
void GameModel::resyncOpponents(const QJsonArray &opponents)
{
    qCDebug(gameLog) << "GameModel::resyncOpponents - Resynchronisation de" << opponents.size()
            << "adversaires";
    for (const QJsonValue &value : opponents) {
        const QJsonObject opponent = value.toObject();
        const int seat = jsonfield::readInt(opponent, "position"_L1);
        const int cardCount = jsonfield::readInt(opponent, "cardCount"_L1);
        qCDebug(gameLog).noquote() << "resyncOpponents - Adversaire position" << seat << ":"
                          << jsonfield::readString(opponent, "name"_L1) << "avec" << cardCount
                          << "cartes";
        Player *player = playerAt(seat);
        if (!player) {
            qCWarning(gameLog) << "resyncOpponents - Joueur non trouvé à la position" << seat;
            // One unknown seat does not stop the others from being rebuilt.
            continue;
        }
        // Without this the counts would add up: a seat holding 5 and listed with 8 would end at
        // 13.
        player->clearHand();
        addPlaceholders(player, cardCount);
        qCDebug(gameLog) << "resyncOpponents - Adversaire position" << seat << "resynchronisé avec"
                << player->cardCount() << "cartes fantômes";
        if (HandModel *hand = handAt(seat)) {
            hand->refresh();
            qCDebug(gameLog) << "resyncOpponents - HandModel position" << seat << "rafraîchi";
        }
    }
}

// Changes no cards, only asks the hand models to refresh. Entries are used without a null check,
// so hands_ must be filled before this is called.
void GameModel::refreshAllHands()
{
    for (HandModel *hand : hands_)
        hand->refresh();
}

// Keeps nothing in the model; both strings are passed on unchanged through the signal.
void GameModel::receiveAchievementUnlocked(const QString &achievementId, const QString &tier)
{
    Q_EMIT achievementUnlocked(achievementId, tier);
}
