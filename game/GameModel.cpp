// State, construction, initialisation and seat information of the game model.
#include "GameModel.h"

#include "BidTexts.h"
#include "CardsJson.h"
#include "JsonFields.h"
#include "Scheduler.h"
#include "GameLog.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
const QString defaultAvatar = u"avataaars1.svg"_s;
} // namespace

// The four hand lists are created once here and stay until the destructor. initOnlineGame only
// swaps the player records behind them, which is why the player0Hand to player3Hand properties can
// be CONSTANT.
GameModel::GameModel(QObject *parent, Scheduler *scheduler)
    : QObject(parent)
    , scheduler_(scheduler ? scheduler : Scheduler::qtScheduler())
{
    for (auto &hand : hands_)
        hand = new HandModel(this);
    // playerBids_ must hold four entries from the start, because the bidding code indexes it by
    // seat without growing it.
    for (int seat = 0; seat < 4; ++seat)
        playerBids_.append(bidtext::emptySeatBid());
    playTimer_ = scheduler_->createRepeatingTimer(PlayTickMs, this);
    connect(playTimer_, &StepTimer::tick, this, &GameModel::onCountdownTick);
    // A new bidder is a new turn: nothing is sent for it yet.
    connect(this, &GameModel::biddingPlayerChanged, this, [this] { setLocalBidSent(false); });
    // awaitingLocalBid() is computed from several fields, so the signals of those fields are tied
    // to one refresh. A new input to that getter needs its own connection here.
    connect(this, &GameModel::biddingPhaseChanged, this, &GameModel::refreshAwaitingLocalBid);
    connect(this, &GameModel::myPositionChanged, this, &GameModel::refreshAwaitingLocalBid);
    connect(this, &GameModel::isCoinchedChanged, this, &GameModel::refreshAwaitingLocalBid);
    connect(this, &GameModel::isSurcoinchedChanged, this, &GameModel::refreshAwaitingLocalBid);
    // dimUnplayableCards() is computed too. These four signals have the same signature, so a
    // single loop over member pointers can connect them.
    for (auto changed : {&GameModel::awaitingLocalCardChanged, &GameModel::biddingPhaseChanged,
                         &GameModel::currentPlayerChanged, &GameModel::myPositionChanged})
        connect(this, changed, this, &GameModel::refreshDimUnplayableCards);
    qCDebug(gameLog) << "GameModel créé en mode online";
}

GameModel::~GameModel()
{
    playTimer_->stop();
    // The lists point at the records: let them go first.
    for (auto &hand : hands_) {
        // Left to the QObject base, the lists would be deleted only after the members, players_
        // included, were gone. Deleting a child here also takes it off the parent's list, so it is
        // not deleted twice.
        delete hand;
        hand = nullptr;
    }
}

QString GameModel::lastBid() const
{
    return bidtext::lastBidText(lastBidValue_);
}

QString GameModel::lastBidSuit() const
{
    return bidtext::suitText(lastBidSuitValue_);
}

int GameModel::dealerPosition() const
{
    // The dealer sits just before the first player: first player 0 gives 3, first player 2 gives 5
    // % 4 = 1. The second "+ 4) % 4" keeps the result in 0 to 3 for a negative index, since C++
    // remainders keep the sign: -5 gives -2, then 2.
    return ((firstPlayerIndex_ + 3) % 4 + 4) % 4;
}

void GameModel::setBeloteMode(bool beloteMode)
{
    if (isBeloteMode_ == beloteMode)
        return;
    isBeloteMode_ = beloteMode;
    Q_EMIT isBeloteModeChanged();
}

// Each half signals only its own change. When both change, handlers of the suit signal still read
// the old value.
void GameModel::setRetournee(int suitCode, int value)
{
    if (retourneeSuit_ != suitCode) {
        retourneeSuit_ = suitCode;
        Q_EMIT retourneeSuitChanged();
    }
    if (retourneeValue_ != value) {
        retourneeValue_ = value;
        Q_EMIT retourneeValueChanged();
    }
}

void GameModel::setStrongCardsLeft(bool value)
{
    if (strongCardsLeft_ == value)
        return;
    strongCardsLeft_ = value;
    Q_EMIT strongCardsLeftChanged();
    Player *me = localPlayer();
    HandModel *hand = handAt(myPosition_);
    // The sort is handed to reorderWithMoves as a step to run, so the record is not reordered
    // behind the back of the list that shows it. An empty hand has nothing to sort.
    if (me && me->cardCount() > 0 && hand)
        hand->reorderWithMoves([me, value] { me->sortHand(value); });
}

QString GameModel::getPlayerName(int position) const
{
    if (const Player *player = playerAt(position))
        return player->name();
    // Seats count from 0 but the shown number counts from 1: an unoccupied seat 2 reads "Joueur
    // 3".
    return u"Joueur %1"_s.arg(position + 1);
}

QString GameModel::getPlayerAvatar(int position) const
{
    // The default covers only a seat with no entry. An empty string stored through setPlayerAvatar
    // comes back empty.
    return avatars_.value(position, defaultAvatar);
}

void GameModel::setPlayerAvatar(int position, const QString &avatar)
{
    avatars_.insert(position, avatar);
}

QString GameModel::getPlayerBanner(int position) const
{
    return banners_.value(position);
}

void GameModel::setPlayerBanner(int position, const QString &banner)
{
    banners_.insert(position, banner);
}

// Replaces all player records, then takes one of two paths: a reconnection fills the hands at once
// and emits gameInitialized before returning, while a new game hands its cards to startDeal and
// returns with the hands still empty.
void GameModel::initOnlineGame(int myPosition, const QJsonArray &myCards,
                               const QJsonArray &opponents, const QString &myPseudo,
                               bool isReconnection)
{
    qCInfo(gameLog) << "GameModel init -" << (isReconnection ? "Reconnexion" : "Nouvelle partie")
            << "Position:" << myPosition;

    // First player 0 makes the derived dealer seat 3.
    firstPlayerIndex_ = 0;
    myPosition_ = myPosition;
    Q_EMIT dealerPositionChanged();

    // From here until the new records are pushed, playerAt finds nobody. Pointers to earlier
    // players are dead after this call.
    detachAndDestroyPlayers();
    avatars_.clear();

    const QList<Carte> cards = cardsFromJson(myCards);

    auto local = std::make_unique<Player>(myPseudo, myPosition);
    // The raw pointer is taken before the move, which empties local. It stays valid when players_
    // grows, because the vector moves only the owning pointers, not the players.
    Player *me = local.get();
    players_.push_back(std::move(local));
    avatars_.insert(myPosition, defaultAvatar);
    // The second argument is faceUp: true for the local hand, false for the opponents' below.
    if (HandModel *hand = handAt(myPosition))
        hand->setPlayer(me, true);

    for (const QJsonValue &value : opponents) {
        const QJsonObject opponent = value.toObject();
        const int seat = jsonfield::readInt(opponent, "position"_L1);
        QString avatar = jsonfield::readString(opponent, "avatar"_L1);
        if (avatar.isEmpty())
            avatar = defaultAvatar;
        auto record = std::make_unique<Player>(jsonfield::readString(opponent, "name"_L1), seat);
        Player *player = record.get();
        players_.push_back(std::move(record));
        avatars_.insert(seat, avatar);
        banners_.insert(seat, jsonfield::readString(opponent, "banner"_L1));
        if (HandModel *hand = handAt(seat))
            hand->setPlayer(player, false);
    }

    // The phase, bidder and player fields are all written before the first signal, so handlers see
    // one consistent state. With bidderNamed_ still false, a local player in seat 0 is not asked
    // to bid although biddingPlayer_ is 0.
    biddingPhase_ = true;
    biddingPlayer_ = 0;
    // A placeholder until the server names the first bidder.
    bidderNamed_ = false;
    currentPlayer_ = 0;
    Q_EMIT currentPlayerChanged();
    Q_EMIT biddingPhaseChanged();
    Q_EMIT biddingPlayerChanged();
    Q_EMIT myPositionChanged();

    if (isReconnection) {
        // Phase 1 covers the time the hands are being filled, and 0 below closes it. No timed deal
        // runs on this path.
        setDistributionPhase(1);
        for (const Carte &card : std::as_const(cards))
            me->addCard(std::make_unique<Carte>(card));
        // The cards went straight into the record, so the list is refreshed once after the last
        // one.
        if (HandModel *hand = handAt(myPosition))
            hand->refresh();
        for (const QJsonValue &value : opponents) {
            const QJsonObject opponent = value.toObject();
            const int seat = jsonfield::readInt(opponent, "position"_L1);
            const int cardCount = jsonfield::readInt(opponent, "cardCount"_L1);
            Player *player = playerAt(seat);
            // An opponent without cards, or one whose seat matches no record, is passed over.
            if (!player || cardCount < 1)
                continue;
            addPlaceholders(player, cardCount);
            if (HandModel *hand = handAt(seat))
                hand->refresh();
        }
        setDistributionPhase(0);
        Q_EMIT gameInitialized();
        return;
    }

    showGoodGameAnimation_ = true;
    Q_EMIT showGoodGameAnimationChanged();
    // Raised before startDeal, so that steps scheduled for an earlier deal carry an older number
    // than this one's.
    ++dealGeneration_;
    startDeal(DealKind::FirstDeal, cards, GreetingMs);
}

Player *GameModel::playerAt(int seat) const
{
    // players_ holds the local player first and then the opponents in message order, so it cannot
    // be indexed by seat: with the local player in seat 2, players_[0] is seat 2.
    for (const auto &player : players_) {
        if (player->position() == seat)
            return player.get();
    }
    return nullptr;
}

HandModel *GameModel::handAt(int seat) const
{
    // Null for a seat outside 0 to 3, including the -1 that myPosition_ holds before a game, so
    // callers test the result.
    return seat >= 0 && seat < 4 ? hands_[size_t(seat)] : nullptr;
}

void GameModel::later(int delayMs, std::function<void()> step)
{
    scheduler_->singleShot(delayMs, this, std::move(step));
}

void GameModel::detachAndDestroyPlayers()
{
    // A list must never keep pointing at a destroyed record.
    for (HandModel *hand : hands_) {
        // The list keeps its current face-up state while it has no player.
        if (hand->player())
            hand->setPlayer(nullptr, hand->faceUp());
    }
    players_.clear();
}

void GameModel::setDistributionPhase(int phase)
{
    // Emits even when the phase is unchanged, unlike setBiddingPhase.
    distributionPhase_ = phase;
    Q_EMIT distributionPhaseChanged();
}

void GameModel::setBiddingPhase(bool bidding)
{
    if (biddingPhase_ == bidding)
        return;
    biddingPhase_ = bidding;
    Q_EMIT biddingPhaseChanged();
}

void GameModel::clearCurrentPli()
{
    // Destroys the trick's cards but emits nothing: the caller must emit currentPliChanged
    // afterwards, as endAuction does.
    currentPli_.clear();
}

void GameModel::applyTrumpToLists(int suitCode)
{
    for (HandModel *hand : hands_)
        hand->setAtoutSuit(suitCode);
}

void GameModel::resortLocalHand()
{
    Player *me = localPlayer();
    if (!me)
        return;
    // Copied to a local so the lambda captures the value rather than the model.
    const bool strongLeft = strongCardsLeft_;
    if (HandModel *hand = handAt(myPosition_))
        hand->reorderWithMoves([me, strongLeft] { me->sortHand(strongLeft); });
    else
        me->sortHand(strongLeft);
}

void GameModel::addPlaceholders(Player *player, int count)
{
    // A hand never holds more than eight cards; a larger count is bad input
    // and must not make the client allocate without bound.
    constexpr int maxHandSize = 8;
    // A count of 12 adds eight cards; zero or a negative count adds none.
    for (int i = 0; i < qMin(count, maxHandSize); ++i)
        player->addCard(std::make_unique<Carte>(Carte::placeholder()));
}

QVariantList GameModel::currentPli() const
{
    QVariantList entries;
    entries.reserve(qsizetype(currentPli_.size()));
    for (const PliEntry &entry : currentPli_) {
        const Carte *card = entry.card.get();
        entries.append(QVariantMap{
            {u"playerId"_s, entry.playerId},
            {u"value"_s, card ? card->value() : -1},
            {u"suit"_s, card ? card->suit() : -1},
            {u"isAtout"_s, card && lastBidSuitValue_ != suit::ToutAtout
                               && card->suit() == lastBidSuitValue_},
        });
    }
    return entries;
}

QVariantList GameModel::lastPliCards() const
{
    QVariantList records;
    records.reserve(qsizetype(lastPli_.size()));
    for (const LastPliRecord &record : lastPli_) {
        // Built from stored codes, not from cards, so the previous trick can still be read once
        // its cards are destroyed.
        records.append(QVariantMap{
            {u"playerId"_s, record.playerId},
            {u"value"_s, record.value},
            {u"suit"_s, record.suit},
            {u"isWinner"_s, record.isWinner},
        });
    }
    return records;
}
