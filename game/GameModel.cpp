// State, construction, initialisation and seat information of the game model.
#include "GameModel.h"

#include "BidTexts.h"
#include "CardsJson.h"
#include "JsonFields.h"
#include "Scheduler.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
const QString defaultAvatar = u"avataaars1.svg"_s;
} // namespace

GameModel::GameModel(QObject *parent, Scheduler *scheduler)
    : QObject(parent)
    , m_scheduler(scheduler ? scheduler : Scheduler::qtScheduler())
{
    for (auto &hand : m_hands)
        hand = new HandModel(this);
    for (int seat = 0; seat < 4; ++seat)
        m_playerBids.append(bidtext::emptySeatBid());
    m_playTimer = m_scheduler->createRepeatingTimer(PlayTickMs, this);
    connect(m_playTimer, &StepTimer::tick, this, &GameModel::onCountdownTick);
    qInfo() << "GameModel créé en mode online";
}

GameModel::~GameModel()
{
    m_playTimer->stop();
    // The lists point at the records: let them go first.
    for (auto &hand : m_hands) {
        delete hand;
        hand = nullptr;
    }
}

QString GameModel::lastBid() const
{
    return bidtext::lastBidText(m_lastBidValue);
}

QString GameModel::lastBidSuit() const
{
    return bidtext::suitText(m_lastBidSuitValue);
}

int GameModel::dealerPosition() const
{
    return ((m_firstPlayerIndex + 3) % 4 + 4) % 4;
}

void GameModel::setBeloteMode(bool beloteMode)
{
    if (m_isBeloteMode == beloteMode)
        return;
    m_isBeloteMode = beloteMode;
    Q_EMIT isBeloteModeChanged();
}

void GameModel::setRetournee(int suitCode, int value)
{
    if (m_retourneeSuit != suitCode) {
        m_retourneeSuit = suitCode;
        Q_EMIT retourneeSuitChanged();
    }
    if (m_retourneeValue != value) {
        m_retourneeValue = value;
        Q_EMIT retourneeValueChanged();
    }
}

void GameModel::setStrongCardsLeft(bool value)
{
    if (m_strongCardsLeft == value)
        return;
    m_strongCardsLeft = value;
    Q_EMIT strongCardsLeftChanged();
    Player *me = localPlayer();
    HandModel *hand = handAt(m_myPosition);
    if (me && me->cardCount() > 0 && hand)
        hand->reorderWithMoves([me, value] { me->sortHand(value); });
}

QString GameModel::getPlayerName(int position) const
{
    if (const Player *player = playerAt(position))
        return player->name();
    return u"Joueur %1"_s.arg(position + 1);
}

QString GameModel::getPlayerAvatar(int position) const
{
    return m_avatars.value(position, defaultAvatar);
}

void GameModel::setPlayerAvatar(int position, const QString &avatar)
{
    m_avatars.insert(position, avatar);
}

QString GameModel::getPlayerBanner(int position) const
{
    return m_banners.value(position);
}

void GameModel::setPlayerBanner(int position, const QString &banner)
{
    m_banners.insert(position, banner);
}

void GameModel::initOnlineGame(int myPosition, const QJsonArray &myCards,
                               const QJsonArray &opponents, const QString &myPseudo,
                               bool isReconnection)
{
    qInfo() << "GameModel init -" << (isReconnection ? "Reconnexion" : "Nouvelle partie")
            << "Position:" << myPosition;

    m_firstPlayerIndex = 0;
    m_myPosition = myPosition;
    Q_EMIT dealerPositionChanged();

    detachAndDestroyPlayers();
    m_avatars.clear();

    const QList<Carte> cards = cardsFromJson(myCards);

    auto local = std::make_unique<Player>(myPseudo, myPosition);
    Player *me = local.get();
    m_players.push_back(std::move(local));
    m_avatars.insert(myPosition, defaultAvatar);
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
        m_players.push_back(std::move(record));
        m_avatars.insert(seat, avatar);
        m_banners.insert(seat, jsonfield::readString(opponent, "banner"_L1));
        if (HandModel *hand = handAt(seat))
            hand->setPlayer(player, false);
    }

    m_biddingPhase = true;
    m_biddingPlayer = 0;
    m_currentPlayer = 0;
    Q_EMIT currentPlayerChanged();
    Q_EMIT biddingPhaseChanged();
    Q_EMIT biddingPlayerChanged();
    Q_EMIT myPositionChanged();

    if (isReconnection) {
        setDistributionPhase(1);
        for (const Carte &card : std::as_const(cards))
            me->addCard(std::make_unique<Carte>(card));
        if (HandModel *hand = handAt(myPosition))
            hand->refresh();
        for (const QJsonValue &value : opponents) {
            const QJsonObject opponent = value.toObject();
            const int seat = jsonfield::readInt(opponent, "position"_L1);
            const int cardCount = jsonfield::readInt(opponent, "cardCount"_L1);
            Player *player = playerAt(seat);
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

    m_showGoodGameAnimation = true;
    Q_EMIT showGoodGameAnimationChanged();
    ++m_dealGeneration;
    startDeal(DealKind::FirstDeal, cards, GreetingMs);
}

Player *GameModel::playerAt(int seat) const
{
    for (const auto &player : m_players) {
        if (player->position() == seat)
            return player.get();
    }
    return nullptr;
}

HandModel *GameModel::handAt(int seat) const
{
    return seat >= 0 && seat < 4 ? m_hands[size_t(seat)] : nullptr;
}

void GameModel::later(int delayMs, std::function<void()> step)
{
    m_scheduler->singleShot(delayMs, this, std::move(step));
}

void GameModel::detachAndDestroyPlayers()
{
    // A list must never keep pointing at a destroyed record.
    for (HandModel *hand : m_hands) {
        if (hand->player())
            hand->setPlayer(nullptr, hand->faceUp());
    }
    m_players.clear();
}

void GameModel::setDistributionPhase(int phase)
{
    m_distributionPhase = phase;
    Q_EMIT distributionPhaseChanged();
}

void GameModel::setBiddingPhase(bool bidding)
{
    if (m_biddingPhase == bidding)
        return;
    m_biddingPhase = bidding;
    Q_EMIT biddingPhaseChanged();
}

void GameModel::clearCurrentPli()
{
    m_currentPli.clear();
}

void GameModel::applyTrumpToLists(int suitCode)
{
    for (HandModel *hand : m_hands)
        hand->setAtoutSuit(suitCode);
}

void GameModel::resortLocalHand()
{
    Player *me = localPlayer();
    if (!me)
        return;
    const bool strongLeft = m_strongCardsLeft;
    if (HandModel *hand = handAt(m_myPosition))
        hand->reorderWithMoves([me, strongLeft] { me->sortHand(strongLeft); });
    else
        me->sortHand(strongLeft);
}

void GameModel::addPlaceholders(Player *player, int count)
{
    // A hand never holds more than eight cards; a larger count is bad input
    // and must not make the client allocate without bound.
    constexpr int maxHandSize = 8;
    for (int i = 0; i < qMin(count, maxHandSize); ++i)
        player->addCard(std::make_unique<Carte>(Carte::placeholder()));
}

QVariantList GameModel::currentPli() const
{
    QVariantList entries;
    entries.reserve(qsizetype(m_currentPli.size()));
    for (const PliEntry &entry : m_currentPli) {
        const Carte *card = entry.card.get();
        entries.append(QVariantMap{
            {u"playerId"_s, entry.playerId},
            {u"value"_s, card ? card->value() : -1},
            {u"suit"_s, card ? card->suit() : -1},
            {u"isAtout"_s, card && m_lastBidSuitValue != suit::ToutAtout
                               && card->suit() == m_lastBidSuitValue},
        });
    }
    return entries;
}

QVariantList GameModel::lastPliCards() const
{
    QVariantList records;
    records.reserve(qsizetype(m_lastPli.size()));
    for (const LastPliRecord &record : m_lastPli) {
        records.append(QVariantMap{
            {u"playerId"_s, record.playerId},
            {u"value"_s, record.value},
            {u"suit"_s, record.suit},
            {u"isWinner"_s, record.isWinner},
        });
    }
    return records;
}
