/*
 * Holds the client's state of a four-seat card game and offers it to QML as read-only properties,
 * each constant or paired with a change signal. Server messages and the player's gestures both
 * come in through invokable methods, which update fields and then emit; the player's choices leave
 * again as signals. Player records live in players_ and are shown through four hand lists that
 * outlast them, so a record must be detached from its list before it is destroyed. initOnlineGame
 * sets the local seat and the records that the other methods look up. Delayed work goes through
 * the scheduler, and the deal steps carry a generation number that ties them to one deal.
 */
#pragma once

#include "Carte.h"
#include "HandModel.h"
#include "Player.h"

#include "coinche/wire_clocks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// Only pointers to these two types are used here, so users of this header do not need their
// definitions.
class Scheduler;
class StepTimer;

// The client's mirror of one game: seats and hands, the auction, the trick in
// progress and the previous one, scores, the turn countdown and the flags the
// table animates. The server decides everything; the model checks only
// whether it is the local player's turn. The connection layer owns it for one
// game and turns cardPlayedLocally, bidMadeLocally and forfeitLocally into
// messages.
class GameModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The network manager creates the game model and publishes it as gameModel.")
    Q_PROPERTY(HandModel *player0Hand READ player0Hand CONSTANT)
    Q_PROPERTY(HandModel *player1Hand READ player1Hand CONSTANT)
    Q_PROPERTY(HandModel *player2Hand READ player2Hand CONSTANT)
    Q_PROPERTY(HandModel *player3Hand READ player3Hand CONSTANT)
    Q_PROPERTY(int myPosition READ myPosition NOTIFY myPositionChanged)
    Q_PROPERTY(int currentPlayer READ currentPlayer NOTIFY currentPlayerChanged)
    Q_PROPERTY(QString currentPlayerName READ currentPlayerName NOTIFY currentPlayerChanged)
    Q_PROPERTY(QVariantList currentPli READ currentPli NOTIFY currentPliChanged)
    Q_PROPERTY(bool biddingPhase READ biddingPhase NOTIFY biddingPhaseChanged)
    Q_PROPERTY(int biddingPlayer READ biddingPlayer NOTIFY biddingPlayerChanged)
    Q_PROPERTY(QString lastBid READ lastBid NOTIFY lastBidChanged)
    Q_PROPERTY(int lastBidValue READ lastBidValue NOTIFY lastBidChanged)
    Q_PROPERTY(QString lastBidSuit READ lastBidSuit NOTIFY lastBidChanged)
    Q_PROPERTY(int lastBidSuitValue READ lastBidSuitValue NOTIFY lastBidChanged)
    Q_PROPERTY(int lastBidderIndex READ lastBidderIndex NOTIFY lastBidderIndexChanged)
    Q_PROPERTY(int playerIndex READ myPosition NOTIFY myPositionChanged)
    Q_PROPERTY(int scoreTeam1 READ scoreTeam1 NOTIFY scoreTeam1Changed)
    Q_PROPERTY(int scoreTeam2 READ scoreTeam2 NOTIFY scoreTeam2Changed)
    Q_PROPERTY(int scoreTotalTeam1 READ scoreTotalTeam1 NOTIFY scoreTotalTeam1Changed)
    Q_PROPERTY(int scoreTotalTeam2 READ scoreTotalTeam2 NOTIFY scoreTotalTeam2Changed)
    Q_PROPERTY(bool surcoincheAvailable READ surcoincheAvailable NOTIFY surcoincheAvailableChanged)
    Q_PROPERTY(int surcoincheTimeLeft READ surcoincheTimeLeft NOTIFY surcoincheTimeLeftChanged)
    Q_PROPERTY(bool showCoincheAnimation READ showCoincheAnimation NOTIFY showCoincheAnimationChanged)
    Q_PROPERTY(bool showSurcoincheAnimation READ showSurcoincheAnimation NOTIFY showSurcoincheAnimationChanged)
    Q_PROPERTY(bool isCoinched READ isCoinched NOTIFY isCoinchedChanged)
    Q_PROPERTY(bool isSurcoinched READ isSurcoinched NOTIFY isSurcoinchedChanged)
    Q_PROPERTY(int coinchedByPlayerIndex READ coinchedByPlayerIndex NOTIFY coinchedByPlayerIndexChanged)
    Q_PROPERTY(int surcoinchedByPlayerIndex READ surcoinchedByPlayerIndex NOTIFY surcoinchedByPlayerIndexChanged)
    Q_PROPERTY(bool showBeloteAnimation READ showBeloteAnimation NOTIFY showBeloteAnimationChanged)
    Q_PROPERTY(bool showRebeloteAnimation READ showRebeloteAnimation NOTIFY showRebeloteAnimationChanged)
    Q_PROPERTY(bool showCapotAnimation READ showCapotAnimation NOTIFY showCapotAnimationChanged)
    Q_PROPERTY(QVariantList lastPliCards READ lastPliCards NOTIFY lastPliCardsChanged)
    Q_PROPERTY(int distributionPhase READ distributionPhase NOTIFY distributionPhaseChanged)
    Q_PROPERTY(int dealCardIntervalMs READ dealCardIntervalMs CONSTANT)
    Q_PROPERTY(int dealFlightDurationMs READ dealFlightDurationMs CONSTANT)
    Q_PROPERTY(QVariantList playerBids READ playerBids NOTIFY playerBidsChanged)
    Q_PROPERTY(int playTimeRemaining READ playTimeRemaining NOTIFY playTimeRemainingChanged)
    Q_PROPERTY(int maxPlayTime READ maxPlayTime CONSTANT)
    Q_PROPERTY(int bidTime READ bidTime CONSTANT)
    Q_PROPERTY(int surcoincheTime READ surcoincheTime CONSTANT)
    Q_PROPERTY(bool dimUnplayableCards READ dimUnplayableCards NOTIFY dimUnplayableCardsChanged)
    Q_PROPERTY(bool awaitingLocalBid READ awaitingLocalBid NOTIFY awaitingLocalBidChanged)
    Q_PROPERTY(int dealerPosition READ dealerPosition NOTIFY dealerPositionChanged)
    Q_PROPERTY(int pliWinnerId READ pliWinnerId NOTIFY pliWinnerIdChanged)
    Q_PROPERTY(bool strongCardsLeft READ strongCardsLeft NOTIFY strongCardsLeftChanged)
    Q_PROPERTY(bool showGoodGameAnimation READ showGoodGameAnimation NOTIFY showGoodGameAnimationChanged)
    Q_PROPERTY(bool isBeloteMode READ isBeloteMode NOTIFY isBeloteModeChanged)
    Q_PROPERTY(int beloteBidRound READ beloteBidRound NOTIFY beloteBidRoundChanged)
    Q_PROPERTY(int retourneeSuit READ retourneeSuit NOTIFY retourneeSuitChanged)
    Q_PROPERTY(int retourneeValue READ retourneeValue NOTIFY retourneeValueChanged)

public:
    // The table's clocks, shared with the server (coinche/wire_clocks.h).
    static constexpr int DealCardIntervalMs = coinche::wire::clock::DealCardIntervalMs;
    static constexpr int DealFlightDurationMs = coinche::wire::clock::DealFlightDurationMs;
    static constexpr int DealStageSpacingMs = coinche::wire::clock::DealStageSpacingMs;
    // initOnlineGame passes this to startDeal as the delay before the first deal.
    static constexpr int GreetingMs = coinche::wire::clock::GreetingMs;
    static constexpr int MancheDealDelayMs = coinche::wire::clock::MancheDealDelayMs;
    static constexpr int CompletionDealDelayMs = coinche::wire::clock::CompletionDealDelayMs;
    static constexpr int CompletionDealEndMs = coinche::wire::clock::CompletionDealEndMs;
    static constexpr int PliWinnerDelayMs = coinche::wire::clock::PliWinnerDelayMs;
    static constexpr int PliCleanupDelayMs = coinche::wire::clock::PliCleanupDelayMs;
    static constexpr int LastCardDelayMs = coinche::wire::clock::LastCardDelayMs;
    // This and CapotFlagMs are the client's own values, not part of the shared clocks, so they can
    // change without the server.
    static constexpr int BeloteFlagMs = 2000;
    static constexpr int CapotFlagMs = 3000;
    // MaxPlayTime and BidTime are in seconds, unlike the Ms constants around them.
    static constexpr int MaxPlayTime = coinche::wire::clock::CardSeconds;
    static constexpr int BidTime = coinche::wire::clock::BidSeconds;
    // One tick a second, which matches a countdown held in seconds.
    static constexpr int PlayTickMs = 1000;

    // scheduler null: real Qt timers. It must outlive the model.
    explicit GameModel(QObject *parent = nullptr, Scheduler *scheduler = nullptr);
    // Deletes the hand lists itself, because they must go before players_.
    ~GameModel() override;

    // These four pointers keep their value for the model's whole life; a new game changes only the
    // player behind each list.
    HandModel *player0Hand() const { return hands_[0]; }
    HandModel *player1Hand() const { return hands_[1]; }
    HandModel *player2Hand() const { return hands_[2]; }
    HandModel *player3Hand() const { return hands_[3]; }
    int myPosition() const { return myPosition_; }
    int currentPlayer() const { return currentPlayer_; }
    // Shares currentPlayerChanged with currentPlayer, so the name has to be up to date before that
    // signal goes out.
    QString currentPlayerName() const { return currentPlayerName_; }
    // Builds a new list on each call, with playerId, value, suit and isAtout for each card of the
    // trick.
    QVariantList currentPli() const;
    bool biddingPhase() const { return biddingPhase_; }
    int biddingPlayer() const { return biddingPlayer_; }
    // A text made on demand from lastBidValue_. It has no signal of its own and relies on
    // lastBidChanged.
    QString lastBid() const;
    int lastBidValue() const { return lastBidValue_; }
    QString lastBidSuit() const;
    int lastBidSuitValue() const { return lastBidSuitValue_; }
    int lastBidderIndex() const { return lastBidderIndex_; }
    int scoreTeam1() const { return scoreTeam1_; }
    int scoreTeam2() const { return scoreTeam2_; }
    int scoreTotalTeam1() const { return scoreTotalTeam1_; }
    int scoreTotalTeam2() const { return scoreTotalTeam2_; }
    bool surcoincheAvailable() const { return surcoincheAvailable_; }
    int surcoincheTimeLeft() const { return surcoincheTimeLeft_; }
    bool showCoincheAnimation() const { return showCoincheAnimation_; }
    bool showSurcoincheAnimation() const { return showSurcoincheAnimation_; }
    bool isCoinched() const { return isCoinched_; }
    bool isSurcoinched() const { return isSurcoinched_; }
    int coinchedByPlayerIndex() const { return coinchedByPlayerIndex_; }
    int surcoinchedByPlayerIndex() const { return surcoinchedByPlayerIndex_; }
    bool showBeloteAnimation() const { return showBeloteAnimation_; }
    bool showRebeloteAnimation() const { return showRebeloteAnimation_; }
    bool showCapotAnimation() const { return showCapotAnimation_; }
    QVariantList lastPliCards() const;
    int distributionPhase() const { return distributionPhase_; }
    // A READ accessor must be a member function, so this and the next getter wrap the static
    // constants for QML.
    int dealCardIntervalMs() const { return DealCardIntervalMs; }
    int dealFlightDurationMs() const { return DealFlightDurationMs; }
    // One entry per seat, in seat order, including seats that have not bid.
    QVariantList playerBids() const { return playerBids_; }
    int playTimeRemaining() const { return playTimeRemaining_; }
    int maxPlayTime() const { return maxPlayTime_; }
    int bidTime() const { return BidTime; }
    int surcoincheTime() const { return coinche::wire::clock::SurcoincheSeconds; }
    // The local hand shades the cards it may not play: in trick play, on the
    // local turn, while its card is awaited (the server named its playable
    // cards and no card has left yet).
    bool dimUnplayableCards() const
    {
        // Before a game currentPlayer_ and myPosition_ are both -1 and therefore equal, so the
        // last test is what keeps this false then. Each field read here needs a signal tied to
        // refreshDimUnplayableCards, or QML keeps the old answer.
        return awaitingLocalCard_ && !biddingPhase_ && currentPlayer_ == myPosition_ && myPosition_ >= 0;
    }
    // The local player's bid is awaited: the server named them the bidder
    // (a new game starts on a placeholder bidder until its first turn is
    // announced), nothing sent for this turn yet (one action, one message),
    // and no coinche standing, after which nobody bids again.
    bool awaitingLocalBid() const
    {
        // For a local player in seat 0, a new game starts with biddingPhase_ true and
        // biddingPlayer_ equal to myPosition_. Only bidderNamed_ then keeps this false. As above,
        // myPosition_ >= 0 rules out the match of -1 with -1.
        return biddingPhase_ && bidderNamed_ && biddingPlayer_ == myPosition_ && myPosition_ >= 0 && !localBidSent_
               && !isCoinched_ && !isSurcoinched_;
    }
    // Derived from firstPlayerIndex_, so code that changes that field must emit
    // dealerPositionChanged itself.
    int dealerPosition() const;
    int pliWinnerId() const { return pliWinnerId_; }
    bool strongCardsLeft() const { return strongCardsLeft_; }
    bool showGoodGameAnimation() const { return showGoodGameAnimation_; }
    bool isBeloteMode() const { return isBeloteMode_; }
    int beloteBidRound() const { return beloteBidRound_; }
    int retourneeSuit() const { return retourneeSuit_; }
    int retourneeValue() const { return retourneeValue_; }

    // For the connection layer only.
    void setBeloteMode(bool beloteMode);
    // Passing -1 for both removes the turned card, as endAuction does.
    void setRetournee(int suitCode, int value);

    // Also sorts the local hand again at once when it holds cards.
    Q_INVOKABLE void setStrongCardsLeft(bool value);
    // The second half of a bid's display: recordBid stores the bid and emits
    // bidAnimationRequested, and the bid enters playerBids only when this is called. With nothing
    // waiting it does nothing.
    Q_INVOKABLE void showPendingBid();
    Q_INVOKABLE QString getPlayerName(int position) const;
    Q_INVOKABLE QString getPlayerAvatar(int position) const;
    Q_INVOKABLE void setPlayerAvatar(int position, const QString &avatar);
    Q_INVOKABLE QString getPlayerBanner(int position) const;
    Q_INVOKABLE void setPlayerBanner(int position, const QString &banner);
    // Each opponent object is read for position, name, avatar and banner. Its cardCount matters
    // only on a reconnection, where that many placeholder cards are added, up to eight.
    Q_INVOKABLE void initOnlineGame(int myPosition, const QJsonArray &myCards,
                                    const QJsonArray &opponents,
                                    const QString &myPseudo = QStringLiteral("Moi"),
                                    bool isReconnection = false);
    Q_INVOKABLE void playCard(int cardIndex);
    // The bid methods do not write the contract. They emit bidMadeLocally, and the contract fields
    // change when recordBid runs.
    Q_INVOKABLE void makeBid(int bidValue, int suitValue);
    Q_INVOKABLE void passBid();
    Q_INVOKABLE void coincheBid();
    Q_INVOKABLE void surcoincheBid();
    Q_INVOKABLE void forfeit();
    // prendreBid and passBeloteBid are the belote counterparts of makeBid and passBid, and send
    // different codes.
    Q_INVOKABLE void prendreBid(int suitCode);
    Q_INVOKABLE void passBeloteBid();
    Q_INVOKABLE void updateGameState(const QJsonObject &state);
    Q_INVOKABLE void receivePlayerAction(int playerIndex, const QString &action,
                                         const QVariant &data);
    Q_INVOKABLE void receiveAchievementUnlocked(const QString &achievementId,
                                                const QString &tier);
    Q_INVOKABLE void receiveCardsDealt(const QJsonArray &cards);
    Q_INVOKABLE void resyncCards(const QJsonArray &cards);
    Q_INVOKABLE void resyncOpponents(const QJsonArray &opponents);
    Q_INVOKABLE void refreshAllHands();
    Q_INVOKABLE void pauseTimers();
    Q_INVOKABLE void resumeTimers();

Q_SIGNALS:
    void myPositionChanged();
    void currentPlayerChanged();
    void currentPliChanged();
    void biddingPhaseChanged();
    void biddingPlayerChanged();
    // Serves four properties, the bid and its suit each as code and as text, so both fields must
    // be written before it is emitted.
    void lastBidChanged();
    void lastBidderIndexChanged();
    void scoreTeam1Changed();
    void scoreTeam2Changed();
    void scoreTotalTeam1Changed();
    void scoreTotalTeam2Changed();
    void surcoincheAvailableChanged();
    void surcoincheTimeLeftChanged();
    void showCoincheAnimationChanged();
    void showSurcoincheAnimationChanged();
    void isCoinchedChanged();
    void isSurcoinchedChanged();
    void coinchedByPlayerIndexChanged();
    void surcoinchedByPlayerIndexChanged();
    void showBeloteAnimationChanged();
    void showRebeloteAnimationChanged();
    void showCapotAnimationChanged();
    void lastPliCardsChanged();
    void distributionPhaseChanged();
    void playerBidsChanged();
    // Asks the table to animate a bid for this seat. The bid itself waits in pendingBid_ until
    // showPendingBid.
    void bidAnimationRequested(int playerIndex);
    void playTimeRemainingChanged();
    void dealerPositionChanged();
    void pliWinnerIdChanged();
    void strongCardsLeftChanged();
    void showGoodGameAnimationChanged();
    void isBeloteModeChanged();
    void beloteBidRoundChanged();
    void retourneeSuitChanged();
    void retourneeValueChanged();
    // No property uses this signal. It exists so that the constructor can tie the flag's changes
    // to refreshDimUnplayableCards.
    void awaitingLocalCardChanged();
    void awaitingLocalBidChanged();
    void dimUnplayableCardsChanged();

    // On a reconnection this is emitted from inside initOnlineGame, so a listener has to be
    // connected before that call.
    void gameInitialized();
    void gameOver(int winner, int scoreTeam1, int scoreTeam2);
    void emojiReactionReceived(int playerIndex, int emojiId);
    void achievementUnlocked(const QString &achievementId, const QString &tier);
    void cardPlayedLocally(int cardIndex, int cardValue, int cardSuit);
    // bidValue is a bid code, not always a number of points: pass, coinche, surcoinche and prendre
    // travel through it too. The suit is a filler 0 for all of these but prendre.
    void bidMadeLocally(int bidValue, int suitValue);
    void forfeitLocally();

private:
    // Owns its card, so an entry can be moved but not copied, and clearing the trick destroys the
    // card. currentPli() accepts an entry whose card is null.
    struct PliEntry
    {
        int playerId;
        std::unique_ptr<Carte> card;
    };
    // Keeps plain codes instead of a card, so it does not depend on the lifetime of the trick it
    // describes.
    struct LastPliRecord
    {
        int playerId;
        int value;
        int suit;
        bool isWinner;
    };
    // Passed along from startDeal to runDealStage and finishDeal, so one chain of steps serves the
    // different deals.
    enum class DealKind { FirstDeal, MancheDeal, LocalDeal };

    // State and initialisation (GameModel.cpp)
    Player *playerAt(int seat) const;
    // Null until initOnlineGame has created the local record, so callers check it.
    Player *localPlayer() const { return playerAt(myPosition_); }
    HandModel *handAt(int seat) const;
    void later(int delayMs, std::function<void()> step);
    void detachAndDestroyPlayers();
    void setDistributionPhase(int phase);
    // Silent when the value does not change, whereas setDistributionPhase emits on each call.
    void setBiddingPhase(bool bidding);
    // Leaves currentPliChanged to the caller.
    void clearCurrentPli();
    void applyTrumpToLists(int suitCode);
    void resortLocalHand();
    void addPlaceholders(Player *player, int count);

    // Bidding (GameModelBidding.cpp)
    void recordBid(int seat, int bidCode, int suitCode);
    void onSurcoincheOffer(int timeLeft);
    void onSurcoincheWaiting(int timeLeft);
    // The one place in the bidding code that writes the remaining time, so value and signal stay
    // together.
    void setSurcoincheTimeLeft(int timeLeft);
    void closeSurcoincheWindow();
    void endAuction(const QJsonObject &state);
    // Reads lastBidderIndex_ and lastBidValue_, so both must be restored before this is called.
    void restoreStandingBid(const QJsonObject &state);

    // Whose move the table waits for (GameModelLocalTurn.cpp)
    void setAwaitingLocalCard(bool awaiting);
    // The constructor clears the mark through this whenever biddingPlayerChanged fires.
    void setLocalBidSent(bool sent);
    void refreshAwaitingLocalBid();
    void refreshDimUnplayableCards();
    // The bid methods that depend on the turn emit only when this returns true. The argument is
    // the name of the calling method.
    bool takeLocalBid(const char *what);
    void playLastCardIfAwaited();

    // Trick play and timers (GameModelPlay.cpp)
    void onCardPlayed(int seat, const QJsonObject &data);
    void onPliFinished(const QJsonObject &data);
    void onMancheFinished(const QJsonObject &data);
    // Takes the flag and its signal as member pointers, so one routine can serve several animation
    // flags.
    void raiseFlagFor(bool GameModel::*flag, void (GameModel::*notify)(), int lifetimeMs);
    void restartCountdown();
    void stopCountdown();
    void onCountdownTick();
    void markPlayableRows(const QJsonArray &playableCards);

    // Dealing (GameModelDealing.cpp)
    void onNewManche(const QJsonObject &data);
    void onBeloteHandComplete(const QJsonObject &data);
    void startDeal(DealKind kind, const QList<Carte> &cards, int delayMs);
    // The generation is the value dealGeneration_ had when the deal began, so a late step can be
    // told from one of the current deal.
    void runDealStage(DealKind kind, int stage, int stageCount, const QList<Carte> &cards,
                      int generation);
    void finishDeal(DealKind kind, int generation);
    void distributeCards(int start, int end, const QList<Carte> &cards, bool dealOthers);
    void runCompletionDeal(const QList<Carte> &newCards, int takerIndex, bool isTaker,
                           int generation);

    // Message handlers (GameModelSync.cpp)
    void applyAtout(const QJsonObject &state);
    void replaceCurrentPli(const QJsonArray &entries);

    // Not owned: either the caller's object or the shared Qt scheduler.
    Scheduler *scheduler_;
    // Indexed by seat. The constructor fills every slot, so code that loops over the array does
    // not test for null.
    std::array<HandModel *, 4> hands_{};
    int myPosition_ = -1;
    int currentPlayer_ = -1;
    QString currentPlayerName_;
    std::vector<PliEntry> currentPli_;
    bool biddingPhase_ = false;
    int biddingPlayer_ = -1;
    int firstPlayerIndex_ = 0;
    int scoreTeam1_ = 0;
    int scoreTeam2_ = 0;
    int scoreTotalTeam1_ = 0;
    int scoreTotalTeam2_ = 0;
    int lastBidValue_ = 0;
    // Until a bid is recorded, tout atout stands here, which makes currentPli() mark no card as
    // trump and endAuction skip its trump step.
    int lastBidSuitValue_ = suit::ToutAtout;
    int lastBidderIndex_ = -1;
    bool surcoincheAvailable_ = false;
    int surcoincheTimeLeft_ = 0;
    bool showCoincheAnimation_ = false;
    bool showSurcoincheAnimation_ = false;
    bool isCoinched_ = false;
    bool isSurcoinched_ = false;
    int coinchedByPlayerIndex_ = -1;
    int surcoinchedByPlayerIndex_ = -1;
    bool showBeloteAnimation_ = false;
    bool showRebeloteAnimation_ = false;
    bool showCapotAnimation_ = false;
    std::vector<LastPliRecord> lastPli_;
    // 0 when no hand is being filled.
    int distributionPhase_ = 0;
    // Goes up by one for each new deal. Comparing it with the number a delayed step carries shows
    // whether that step is out of date.
    int dealGeneration_ = 0;
    QVariantList playerBids_;
    // In seconds, starting from the full time for a card.
    int playTimeRemaining_ = MaxPlayTime;
    const int maxPlayTime_ = MaxPlayTime;
    StepTimer *playTimer_ = nullptr;
    bool playTimerPaused_ = false;
    bool pliCleanupPending_ = false;
    bool awaitingLocalCard_ = false;
    bool lastCardAfterCleanup_ = false;
    // Cleared when biddingPlayerChanged fires, so each announced turn starts with nothing sent.
    bool localBidSent_ = false;
    // Tells a bidder named by the server from the placeholder seat 0 set by initOnlineGame.
    bool bidderNamed_ = false;
    bool lastAwaitingLocalBid_ = false;
    bool lastDimUnplayableCards_ = false;
    // Allows one coinche per contract: set by coincheBid, cleared when recordBid stores a new
    // contract.
    bool coincheSent_ = false;
    // Allows one surcoinche per offer: set by surcoincheBid, cleared by onSurcoincheOffer.
    bool surcoincheSent_ = false;
    int pliWinnerId_ = -1;
    bool strongCardsLeft_ = false;
    bool showGoodGameAnimation_ = false;
    bool isBeloteMode_ = false;
    int beloteBidRound_ = 1;
    // -1 in this and in the value means that no card is turned up.
    int retourneeSuit_ = -1;
    int retourneeValue_ = -1;
    // A single slot, valid only while pendingBidPlayer_ is a seat; -1 there means that nothing is
    // waiting.
    QVariantMap pendingBid_;
    int pendingBidPlayer_ = -1;
    // Held by pointer, so the addresses given to the hand lists survive growth of the vector. The
    // order is not the seat order: use playerAt.
    std::vector<std::unique_ptr<Player>> players_;
    // Keyed by seat and kept apart from the player records, so a picture can be set for a seat
    // that has no record yet.
    QMap<int, QString> avatars_;
    QMap<int, QString> banners_;
};
