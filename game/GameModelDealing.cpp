// Dealing: new deals, the stage-by-stage dealing animation and the belote
// completion deal. dealGeneration voids every step of an older deal.
#include "GameModel.h"

#include "BidTexts.h"
#include "CardsJson.h"
#include "JsonFields.h"

using namespace Qt::StringLiterals;

namespace {
// Deals cards into the hands through timed steps. A new manche resets the auction state and the
// hands, then startDeal schedules runDealStage, which calls distributeCards, schedules its own
// next stage and ends in finishDeal. Once trump is taken in belote, onBeloteHandComplete gives the
// turned-up card to the taker and runCompletionDeal brings the hands up to eight. The callbacks
// carry the dealGeneration_ they were scheduled under and do nothing once it has moved on, so an
// entry point must increment it before scheduling. While distributionPhase_ is above 0,
// receiveCardsDealt and onNewManche refuse to start another deal.
struct StageRange
{
    // Half-open range: {3, 5} deals the cards at indexes 3 and 4.
    int start;
    int end;
};
// Three cards, two, then three; the five-card deal stops after two stages.
constexpr StageRange stageRanges[] = {{0, 3}, {3, 5}, {5, 8}};

// Turns from the first player to this seat, 0 to 3. A negative remainder keeps its sign in C++,
// hence the second modulo: seat 0 with first player 3 gives -3, then 1, so that seat is served
// second.
int seatTurn(int seat, int firstPlayer)
{
    return ((seat - firstPlayer) % 4 + 4) % 4;
}
} // namespace

// Deals to the local seat only, in three stages whatever the mode, and ends without
// gameInitialized. A call made during a deal is dropped, not queued.
void GameModel::receiveCardsDealt(const QJsonArray &cards)
{
    if (distributionPhase_ > 0)
        return;
    const QList<Carte> dealt = cardsFromJson(cards);
    ++dealGeneration_;
    startDeal(DealKind::LocalDeal, dealt, MancheDealDelayMs);
}

void GameModel::onNewManche(const QJsonObject &data)
{
    // The server is expected to wait until the previous deal has been shown.
    if (distributionPhase_ > 0)
        return;

    // The named bidder is also the first seat served, because distributeCards counts its turns
    // from firstPlayerIndex_.
    const int biddingPlayer = jsonfield::readInt(data, "biddingPlayer"_L1);
    firstPlayerIndex_ = biddingPlayer;
    Q_EMIT dealerPositionChanged();

    clearCurrentPli();
    Q_EMIT currentPliChanged();
    lastPli_.clear();
    Q_EMIT lastPliCardsChanged();

    // Raised now rather than in the first stage, so a second message arriving during the start
    // delay is already refused.
    setDistributionPhase(1);
    stopCountdown();
    setAwaitingLocalCard(false);
    coincheSent_ = false;
    surcoincheSent_ = false;

    biddingPhase_ = true;
    biddingPlayer_ = biddingPlayer;
    bidderNamed_ = true;
    Q_EMIT dealerPositionChanged();

    isCoinched_ = false;
    isSurcoinched_ = false;
    lastBidderIndex_ = -1;
    coinchedByPlayerIndex_ = -1;
    surcoinchedByPlayerIndex_ = -1;
    currentPlayer_ = jsonfield::readInt(data, "currentPlayer"_L1);
    lastBidValue_ = 0;
    lastBidSuitValue_ = suit::ToutAtout;
    Q_EMIT isCoinchedChanged();
    Q_EMIT isSurcoinchedChanged();
    Q_EMIT coinchedByPlayerIndexChanged();
    Q_EMIT surcoinchedByPlayerIndexChanged();

    for (QVariant &bid : playerBids_)
        bid = bidtext::emptySeatBid();

    Q_EMIT playerBidsChanged();
    Q_EMIT biddingPhaseChanged();
    Q_EMIT biddingPlayerChanged();
    Q_EMIT currentPlayerChanged();
    Q_EMIT lastBidChanged();
    Q_EMIT lastBidderIndexChanged();

    // Must come before startDeal, which picks two or three stages from the mode. Without the key
    // the previous mode stays.
    if (data.contains("gameMode"_L1))
        setBeloteMode(jsonfield::readString(data, "gameMode"_L1) == "belote"_L1);

    beloteBidRound_ = jsonfield::readInt(data, "beloteBidRound"_L1, 1);
    Q_EMIT beloteBidRoundChanged();

    if (data.contains("retournee"_L1)) {
        const QJsonObject retournee = jsonfield::readObject(data, "retournee"_L1);
        setRetournee(jsonfield::readInt(retournee, "suit"_L1, -1),
                     jsonfield::readInt(retournee, "value"_L1, -1));
    }

    // The stages only append cards, so what is left of the last manche has to go first.
    for (int seat = 0; seat < 4; ++seat) {
        Player *player = playerAt(seat);
        if (!player)
            continue;
        player->clearHand();
        hands_[size_t(seat)]->setAtoutSuit(suit::ToutAtout);
        hands_[size_t(seat)]->refresh();
    }

    const QList<Carte> cards = cardsFromJson(jsonfield::readArray(data, "myCards"_L1));
    ++dealGeneration_;
    startDeal(DealKind::MancheDeal, cards, MancheDealDelayMs);
}

// Fixes the stage count and the generation at call time, so a mode change during the delay does
// not alter this deal.
void GameModel::startDeal(DealKind kind, const QList<Carte> &cards, int delayMs)
{
    // Belote deals five cards before the auction, coinche all eight.
    const int stageCount = kind != DealKind::LocalDeal && isBeloteMode_ ? 2 : 3;
    const int generation = dealGeneration_;
    later(delayMs, [this, kind, stageCount, cards, generation] {
        runDealStage(kind, 0, stageCount, cards, generation);
    });
}

// Plays one stage and schedules the next under the same generation. A three-stage deal shows
// phases 1, 2 and 3 before finishDeal returns to 0.
void GameModel::runDealStage(DealKind kind, int stage, int stageCount,
                             const QList<Carte> &cards, int generation)
{
    if (generation != dealGeneration_)
        return;

    if (stage == 0) {
        if (kind == DealKind::FirstDeal) {
            showGoodGameAnimation_ = false;
            Q_EMIT showGoodGameAnimationChanged();
        }
        // A manche deal was already marked as shown by "newManche".
        if (kind != DealKind::MancheDeal)
            setDistributionPhase(1);
    } else {
        setDistributionPhase(stage + 1);
    }

    // stage stays below stageCount, which is at most 3, so the index stays inside stageRanges.
    const StageRange range = stageRanges[stage];
    distributeCards(range.start, range.end, cards, kind != DealKind::LocalDeal);

    if (stage + 1 < stageCount) {
        later(DealStageSpacingMs, [this, kind, stage, stageCount, cards, generation] {
            runDealStage(kind, stage + 1, stageCount, cards, generation);
        });
    } else {
        later(DealStageSpacingMs, [this, kind, generation] { finishDeal(kind, generation); });
    }
}

void GameModel::finishDeal(DealKind kind, int generation)
{
    // An outdated finish must not clear the phase that a newer deal has raised.
    if (generation != dealGeneration_)
        return;
    setDistributionPhase(0);
    if (kind != DealKind::LocalDeal)
        Q_EMIT gameInitialized();
}

// Schedules the additions and returns before any card has moved. A seat's cards of one stage share
// one delay: with first player 2, seats 2, 3, 0 and 1 wait 0, 1, 2 and 3 intervals on top of the
// flight time.
void GameModel::distributeCards(int start, int end, const QList<Carte> &cards, bool dealOthers)
{
    if (!localPlayer())
        return;
    const int generation = dealGeneration_;
    for (int seat = 0; seat < 4; ++seat) {
        const int delay =
            DealFlightDurationMs + seatTurn(seat, firstPlayerIndex_) * DealCardIntervalMs;
        if (seat == myPosition_) {
            for (int j = start; j < end; ++j) {
                later(delay, [this, generation, cards, j] {
                    Player *me = localPlayer();
                    // Checked when the card lands, since the player may be gone by then. A list
                    // shorter than the range just gives fewer cards.
                    if (generation != dealGeneration_ || j >= cards.size() || !me)
                        return;
                    me->addCard(std::make_unique<Carte>(cards[j]));
                    handAt(myPosition_)->refresh();
                    resortLocalHand();
                });
            }
        } else if (dealOthers) {
            for (int k = start; k < end; ++k) {
                later(delay, [this, generation, seat] {
                    Player *player = playerAt(seat);
                    if (generation != dealGeneration_ || !player)
                        return;
                    addPlaceholders(player, 1);
                    hands_[size_t(seat)]->refresh();
                });
            }
        }
    }
}

void GameModel::onBeloteHandComplete(const QJsonObject &data)
{
    QList<Carte> newCards = cardsFromJson(jsonfield::readArray(data, "newCards"_L1));
    const bool isTaker = jsonfield::readBool(data, "isTaker"_L1);
    const int takerIndex = jsonfield::readInt(data, "takerIndex"_L1, -1);
    const int atout = jsonfield::readInt(data, "atout"_L1, -1);
    ++dealGeneration_;
    const int generation = dealGeneration_;
    // The hand grows during the completion deal: no turn is open.
    setAwaitingLocalCard(false);

    Player *me = localPlayer();
    if (atout >= 0) {
        applyTrumpToLists(atout);
        if (me) {
            for (Carte *card : me->cards())
                card->setAtout(card->suit() == atout);
        }
        // The cards dealt later are copied from this list, so they must be marked before the
        // callback below captures it.
        for (Carte &card : newCards)
            card.setAtout(card.suit() == atout);
    }

    if (isTaker && !newCards.isEmpty()) {
        // The local player takes the turned-up card, sent first.
        if (me) {
            me->addCard(std::make_unique<Carte>(newCards.first()));
            if (HandModel *hand = handAt(myPosition_))
                hand->refresh();
            resortLocalHand();
        }
    } else if (takerIndex >= 0 && takerIndex != myPosition_) {
        // For another seat the turned-up card is just one more placeholder.
        if (Player *taker = playerAt(takerIndex)) {
            addPlaceholders(taker, 1);
            if (HandModel *hand = handAt(takerIndex))
                hand->refresh();
        }
    }

    setRetournee(-1, -1);

    later(CompletionDealDelayMs, [this, newCards, takerIndex, isTaker, generation] {
        runCompletionDeal(newCards, takerIndex, isTaker, generation);
    });
}

// Five cards become eight: the taker already has a sixth and gets two more, the other seats get
// three.
void GameModel::runCompletionDeal(const QList<Carte> &newCards, int takerIndex, bool isTaker,
                                  int generation)
{
    if (generation != dealGeneration_)
        return;
    setDistributionPhase(1);

    for (int turn = 0; turn < 4; ++turn) {
        // The inverse of seatTurn: with first player 3, turn 1 is seat 0.
        const int seat = ((turn + firstPlayerIndex_) % 4 + 4) % 4;
        const int delay = DealFlightDurationMs + turn * DealCardIntervalMs;
        // The taker already holds the turned-up card.
        const int count = seat == takerIndex ? 2 : 3;
        if (seat == myPosition_) {
            // Index 0 went to the taker earlier, so the taker reads indexes 1 and 2 and anyone
            // else 0 to 2.
            const int from = isTaker ? 1 : 0;
            later(delay, [this, generation, newCards, from, count] {
                Player *me = localPlayer();
                if (generation != dealGeneration_ || !me)
                    return;
                for (int j = from; j < from + count && j < newCards.size(); ++j)
                    me->addCard(std::make_unique<Carte>(newCards[j]));
                if (HandModel *hand = handAt(myPosition_))
                    hand->refresh();
                resortLocalHand();
            });
        } else {
            later(delay, [this, generation, seat, count] {
                Player *player = playerAt(seat);
                if (generation != dealGeneration_ || !player)
                    return;
                addPlaceholders(player, count);
                if (HandModel *hand = handAt(seat))
                    hand->refresh();
            });
        }
    }

    // Counted from the same moment as the seat delays. The auction closes only here, so playCard
    // refuses cards until the hands are complete.
    later(CompletionDealEndMs, [this, generation] {
        if (generation != dealGeneration_)
            return;
        if (Player *me = localPlayer()) {
            me->sortHand(strongCardsLeft_);
            if (HandModel *hand = handAt(myPosition_))
                hand->refresh();
        }
        setBiddingPhase(false);
        setDistributionPhase(0);
    });
}
