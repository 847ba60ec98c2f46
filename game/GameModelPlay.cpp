// Trick play: the local player's card, the trick in progress and its
// clean-up, the turn countdown, the automatic last card and timed flags.
#include "GameModel.h"

#include "JsonFields.h"
#include "Scheduler.h"
#include "GameLog.h"

using namespace Qt::StringLiterals;

void GameModel::playCard(int cardIndex)
{
    if (biddingPhase_) {
        qCDebug(gameLog) << "Impossible de jouer une carte pendant la phase d'annonces";
        return;
    }
    if (pliCleanupPending_) {
        qCDebug(gameLog) << "Le pli precedent est en cours de nettoyage, impossible de jouer";
        return;
    }
    if (myPosition_ != currentPlayer_) {
        qCDebug(gameLog) << "Ce n'est pas votre tour! Joueur actuel:" << currentPlayer_;
        return;
    }
    const Player *me = localPlayer();
    if (!me) {
        qCWarning(gameLog) << "Erreur: joueur local non trouvé";
        return;
    }
    const Carte *card = me->cardAt(cardIndex);
    if (!card) {
        qCWarning(gameLog) << "Index de carte invalide:" << cardIndex;
        return;
    }
    stopCountdown();
    // The turn is over for the table; the card stays in the hand until the
    // server confirms the play.
    setAwaitingLocalCard(false);
    Q_EMIT cardPlayedLocally(cardIndex, card->value(), card->suit());
}

void GameModel::forfeit()
{
    stopCountdown();
    Q_EMIT forfeitLocally();
}

void GameModel::pauseTimers()
{
    const bool wasRunning = playTimer_->isActive();
    stopCountdown();
    playTimerPaused_ = wasRunning;
}

void GameModel::resumeTimers()
{
    // Picks the countdown up where pauseTimers left it. Anything else that
    // stopped or restarted it since then wins; the next state naming the
    // current player restarts it from the full time anyway.
    if (!playTimerPaused_)
        return;
    playTimerPaused_ = false;
    if (playTimeRemaining_ > 0)
        playTimer_->start();
}

void GameModel::restartCountdown()
{
    playTimerPaused_ = false;
    playTimeRemaining_ = maxPlayTime_;
    Q_EMIT playTimeRemainingChanged();
    playTimer_->start();
}

void GameModel::stopCountdown()
{
    playTimerPaused_ = false;
    playTimer_->stop();
}

void GameModel::onCountdownTick()
{
    // At 0 the server enforces the limit; the client only stops counting.
    if (playTimeRemaining_ <= 0) {
        playTimer_->stop();
        return;
    }
    --playTimeRemaining_;
    Q_EMIT playTimeRemainingChanged();
}

void GameModel::onCardPlayed(int seat, const QJsonObject &data)
{
    const int value = jsonfield::readInt(data, "value"_L1);
    const int suitCode = jsonfield::readInt(data, "suit"_L1);
    currentPli_.push_back({seat, std::make_unique<Carte>(suitCode, value)});

    if (Player *player = playerAt(seat)) {
        int row = -1;
        if (seat == myPosition_) {
            setAwaitingLocalCard(false);
            const QList<Carte *> cards = player->cards();
            for (int i = 0; i < cards.size(); ++i) {
                if (cards[i]->value() == value && cards[i]->suit() == suitCode) {
                    row = i;
                    break;
                }
            }
        } else if (player->cardCount() > 0) {
            row = 0; // another seat holds placeholders only
        }
        if (row >= 0) {
            player->removeCard(row);
            HandModel *hand = handAt(seat);
            if (hand && seat == myPosition_)
                hand->setPlayableRows({});
            if (hand)
                hand->refresh();
        }
    }
    Q_EMIT currentPliChanged();
}

void GameModel::onPliFinished(const QJsonObject &data)
{
    const int winnerId = jsonfield::readInt(data, "winnerId"_L1);
    stopCountdown();
    scoreTeam1_ = jsonfield::readInt(data, "scoreMancheTeam1"_L1);
    scoreTeam2_ = jsonfield::readInt(data, "scoreMancheTeam2"_L1);
    Q_EMIT scoreTeam1Changed();
    Q_EMIT scoreTeam2Changed();
    pliCleanupPending_ = true;

    // Neither step is cancelled by later messages: each acts on what the
    // tricks hold when it runs.
    later(PliWinnerDelayMs, [this, winnerId] {
        pliWinnerId_ = winnerId;
        Q_EMIT pliWinnerIdChanged();
    });
    later(PliCleanupDelayMs, [this, winnerId] {
        lastPli_.clear();
        for (const PliEntry &entry : currentPli_) {
            const Carte *card = entry.card.get();
            lastPli_.push_back({entry.playerId, card ? card->value() : -1,
                                 card ? card->suit() : -1, entry.playerId == winnerId});
        }
        Q_EMIT lastPliCardsChanged();
        clearCurrentPli();
        Q_EMIT currentPliChanged();
        pliCleanupPending_ = false;
        pliWinnerId_ = -1;
        Q_EMIT pliWinnerIdChanged();
        if (lastCardAfterCleanup_) {
            lastCardAfterCleanup_ = false;
            playLastCardIfAwaited();
        }
    });
}

void GameModel::onMancheFinished(const QJsonObject &data)
{
    setAwaitingLocalCard(false);
    lastPli_.clear();
    Q_EMIT lastPliCardsChanged();
    scoreTeam1_ = jsonfield::readInt(data, "scoreMancheTeam1"_L1);
    scoreTeam2_ = jsonfield::readInt(data, "scoreMancheTeam2"_L1);
    Q_EMIT scoreTeam1Changed();
    Q_EMIT scoreTeam2Changed();
    scoreTotalTeam1_ = jsonfield::readInt(data, "scoreTotalTeam1"_L1);
    scoreTotalTeam2_ = jsonfield::readInt(data, "scoreTotalTeam2"_L1);
    Q_EMIT scoreTotalTeam1Changed();
    Q_EMIT scoreTotalTeam2Changed();
    if (jsonfield::readInt(data, "capotTeam"_L1) > 0)
        raiseFlagFor(&GameModel::showCapotAnimation_, &GameModel::showCapotAnimationChanged,
                     CapotFlagMs);
}

void GameModel::raiseFlagFor(bool GameModel::*flag, void (GameModel::*notify)(), int lifetimeMs)
{
    this->*flag = true;
    Q_EMIT(this->*notify)();
    // Lowered unconditionally: a second raise within the lifetime is lowered
    // by the first one's step.
    later(lifetimeMs, [this, flag, notify] {
        this->*flag = false;
        Q_EMIT(this->*notify)();
    });
}

void GameModel::markPlayableRows(const QJsonArray &playableCards)
{
    Player *me = localPlayer();
    if (!me)
        return;
    const QList<Carte *> cards = me->cards();
    QList<int> rows;
    for (const QJsonValue &element : playableCards) {
        const QJsonObject wanted = element.toObject();
        const int value = jsonfield::readInt(wanted, "value"_L1);
        const int suitCode = jsonfield::readInt(wanted, "suit"_L1);
        for (int i = 0; i < cards.size(); ++i) {
            if (cards[i]->value() == value && cards[i]->suit() == suitCode) {
                rows.append(i);
                break;
            }
        }
    }
    if (HandModel *hand = handAt(myPosition_))
        hand->setPlayableRows(rows);
    setAwaitingLocalCard(true);

    if (!biddingPhase_ && me->cardCount() == 1)
        later(LastCardDelayMs, [this] { playLastCardIfAwaited(); });
}
