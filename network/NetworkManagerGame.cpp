// Game routing family: the game model's lifetime, in-game messages turned
// into calls on the model, resumption after a reconnection and the notice
// of a bot that took over the player's seat.

#include "NetworkManager.h"

#include "GameModel.h"
#include "JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

namespace {
const QString beloteMode = QStringLiteral("belote");

int readInt(const QJsonObject &message, const char *key, int fallback = 0)
{
    return jsonfield::readInt(message, QLatin1String(key), fallback);
}

// Copies the named members that the message has, unchanged.
void copyPresent(const QJsonObject &from, QJsonObject &to, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QLatin1String name(key);
        if (from.contains(name))
            to.insert(name, from.value(name));
    }
}

// {"name": integer read from the message member of the same name}, for each name.
QJsonObject intsFrom(const QJsonObject &message, std::initializer_list<const char *> keys)
{
    QJsonObject data;
    for (const char *key : keys)
        data.insert(QLatin1String(key), readInt(message, key));
    return data;
}
} // namespace

// --- Model lifetime ---------------------------------------------------------

void NetworkManager::createGameModel(int position, const QJsonArray &cards,
                                     const QJsonArray &opps, bool isReconnection)
{
    // The order matters to the model: mode and turned-up card before the deal.
    if (gameModel_) {
        delete gameModel_;
        gameModel_ = nullptr;
    }
    gameModel_ = new GameModel(this);
    connect(gameModel_, &GameModel::cardPlayedLocally, this, &NetworkManager::playCard);
    connect(gameModel_, &GameModel::bidMadeLocally, this, &NetworkManager::makeBid);
    connect(gameModel_, &GameModel::forfeitLocally, this, &NetworkManager::forfeitGame);
    applyBeloteStartData();
    gameModel_->initOnlineGame(position, cards, opps, playerPseudo_, isReconnection);
    gameModel_->setPlayerAvatar(position, playerAvatar_);
    gameModel_->setPlayerBanner(position, playerBanner_);
    emit gameModelReady();
}

void NetworkManager::applyBeloteStartData()
{
    const bool belote = gameMode_ == beloteMode;
    gameModel_->setBeloteMode(belote);
    if (retourneeSuit_ >= 0 && retourneeValue_ >= 0)
        gameModel_->setRetournee(retourneeSuit_, retourneeValue_);
    if (belote) {
        gameModel_->receivePlayerAction(
            -1, QStringLiteral("beloteBidRoundChanged"),
            QJsonObject{{QStringLiteral("beloteBidRound"), beloteBidRound_}});
    }
}

void NetworkManager::clearGameModel()
{
    releaseGameModel();
}

void NetworkManager::releaseGameModel()
{
    if (gameModel_) {
        // Deferred: the views may still be reading it in the current event.
        gameModel_->pauseTimers();
        gameModel_->deleteLater();
        gameModel_ = nullptr;
    }
    if (isTraining_) {
        isTraining_ = false;
        emit isTrainingChanged();
    }
}

// --- Requests ---------------------------------------------------------------

void NetworkManager::playCard(int cardIndex, int cardValue, int cardSuit)
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("playCard")},
                 {QStringLiteral("cardIndex"), cardIndex},
                 {QStringLiteral("cardValue"), cardValue},
                 {QStringLiteral("cardSuit"), cardSuit}});
}

void NetworkManager::makeBid(int bidValue, int suit)
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("makeBid")},
                 {QStringLiteral("bidValue"), bidValue},
                 {QStringLiteral("suit"), suit}});
}

void NetworkManager::sendEmoji(int emojiId)
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("sendEmoji")},
                 {QStringLiteral("emojiId"), emojiId}});
}

void NetworkManager::forfeitGame()
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("forfeit")}});
}

void NetworkManager::requestRehumanize()
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("rehumanize")}});
}

QString NetworkManager::consumePendingBotReplacement()
{
    // Read once by the game view when it has loaded; no change signal.
    const QString notice = pendingBotReplacement_;
    if (!notice.isEmpty())
        pendingBotReplacement_.clear();
    return notice;
}

bool NetworkManager::canShowPlayerStats(int position) const
{
    for (const QJsonValue &value : opponents_) {
        const QJsonObject opponent = value.toObject();
        if (readInt(opponent, "position") != position)
            continue;
        return !jsonfield::readBool(opponent, QLatin1String("isBot"))
               && !jsonfield::readBool(opponent, QLatin1String("isGuest"));
    }
    return false;
}

// --- Replies ----------------------------------------------------------------

QList<NetworkManager::HandlerEntry> NetworkManager::gameHandlers()
{
    return {
        {"gameFound", &NetworkManager::handleGameFound},
        {"cardPlayed", &NetworkManager::handleCardPlayed},
        {"bidMade", &NetworkManager::handleBidMade},
        {"gameState", &NetworkManager::handleGameState},
        {"pliFinished", &NetworkManager::handlePliFinished},
        {"mancheFinished", &NetworkManager::handleMancheFinished},
        {"gameOver", &NetworkManager::handleGameOver},
        {"achievementUnlocked", &NetworkManager::handleAchievementUnlocked},
        {"newMancheAnimation", &NetworkManager::handleNewMancheAnimation},
        {"newManche", &NetworkManager::handleNewManche},
        {"beloteBidRoundChanged", &NetworkManager::handleBeloteBidRoundChanged},
        {"beloteHandComplete", &NetworkManager::handleBeloteHandComplete},
        {"surcoincheOffer", &NetworkManager::handleSurcoincheTimer},
        {"surcoincheTimeout", &NetworkManager::handleSurcoincheTimeout},
        {"surcoincheTimeUpdate", &NetworkManager::handleSurcoincheTimer},
        {"surcoincheWaiting", &NetworkManager::handleSurcoincheTimer},
        {"surcoincheWaitingUpdate", &NetworkManager::handleSurcoincheTimer},
        {"belote", &NetworkManager::handleBeloteAnnounce},
        {"rebelote", &NetworkManager::handleBeloteAnnounce},
        {"emojiReaction", &NetworkManager::handleEmojiReaction},
        {"playerDisconnected", &NetworkManager::handlePlayerDisconnected},
        {"playerForfeited", &NetworkManager::handlePlayerForfeited},
        {"cardsDealt", &NetworkManager::handleCardsDealt},
        {"botReplacement", &NetworkManager::handleBotReplacement},
        {"rehumanizeSuccess", &NetworkManager::handleRehumanizeSuccess},
        {"gameNoLongerExists", &NetworkManager::handleGameNoLongerExists},
    };
}

void NetworkManager::handleGameFound(const QJsonObject &message)
{
    const bool reconnection = jsonfield::readBool(message, QLatin1String("reconnection"));
    myPosition_ = readInt(message, "playerPosition");
    myCards_ = jsonfield::readArray(message, QLatin1String("myCards"));
    opponents_ = jsonfield::readArray(message, QLatin1String("opponents"));

    if (reconnection && message.contains(QLatin1String("isTraining"))) {
        const bool training = jsonfield::readBool(message, QLatin1String("isTraining"));
        if (training != isTraining_) {
            isTraining_ = training;
            emit isTrainingChanged();
        }
    }

    // The server's mode always wins over the one the player asked for.
    const QString mode = jsonfield::readString(message, QLatin1String("gameMode"),
                                               QStringLiteral("coinche"));
    qWarning().noquote() << "gameFound reçu - gameMode serveur:" << mode
                         << "/ gameMode client avant:" << gameMode_;
    if (mode != gameMode_) {
        gameMode_ = mode;
        emit gameModeChanged();
    }

    retourneeValue_ = -1;
    retourneeSuit_ = -1;
    if (message.contains(QLatin1String("retournee"))) {
        const QJsonObject card = jsonfield::readObject(message, QLatin1String("retournee"));
        retourneeValue_ = readInt(card, "value", -1);
        retourneeSuit_ = readInt(card, "suit", -1);
    }
    beloteBidRound_ = readInt(message, "beloteBidRound", 1);

    if (reconnection && gameModel_) {
        resumeGameInPlace();
        return;
    }

    if (!reconnection && !pendingBotReplacement_.isEmpty()) {
        // A notice from the previous game is never shown in the new one.
        qInfo() << "Nouvelle partie - Nettoyage du message bot replacement en attente de la"
                   " partie précédente";
        pendingBotReplacement_.clear();
        emit pendingBotReplacementChanged();
    }

    emit gameDataChanged();
    emit gameFound(myPosition_, opponents_, reconnection);
}

void NetworkManager::resumeGameInPlace()
{
    qInfo() << "Reconnexion detectee - GameModel existe deja, mise a jour des cartes et"
               " adversaires";
    gameModel_->resyncCards(myCards_);
    qInfo() << "Cartes resynchronisees:" << myCards_.size();
    gameModel_->resyncOpponents(opponents_);
    qInfo() << "Adversaires resynchronises:" << opponents_.size();
    applyBeloteStartData();
    gameModel_->resumeTimers();
}

void NetworkManager::handleCardPlayed(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    gameModel_->receivePlayerAction(
        readInt(message, "playerIndex"), QStringLiteral("playCard"),
        QJsonObject{{QStringLiteral("index"), readInt(message, "cardIndex")},
                    {QStringLiteral("value"), readInt(message, "cardValue")},
                    {QStringLiteral("suit"), readInt(message, "cardSuit")}});
}

void NetworkManager::handleBidMade(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    gameModel_->receivePlayerAction(
        readInt(message, "playerIndex"), QStringLiteral("makeBid"),
        QJsonObject{{QStringLiteral("value"), readInt(message, "bidValue")},
                    {QStringLiteral("suit"), readInt(message, "suit")}});
}

void NetworkManager::handleGameState(const QJsonObject &message)
{
    if (gameModel_)
        gameModel_->updateGameState(message);
}

void NetworkManager::handlePliFinished(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    const QJsonObject data = intsFrom(message, {"winnerId", "scoreMancheTeam1", "scoreMancheTeam2"});
    gameModel_->receivePlayerAction(readInt(message, "winnerId"), QStringLiteral("pliFinished"),
                                     data);
}

void NetworkManager::handleMancheFinished(const QJsonObject &message)
{
    // The recap animation that follows reads this cache, model or not.
    lastBidderIndex_ = readInt(message, "lastBidderIndex", -1);
    lastBidValue_ = readInt(message, "bidValue", 0);
    lastContractSuccess_ = jsonfield::readBool(message, QLatin1String("contractSuccess"), true);
    lastPointsTeam1_ = readInt(message, "pointsRealisesTeam1");
    lastPointsTeam2_ = readInt(message, "pointsRealisesTeam2");
    lastScoreMancheTeam1_ = readInt(message, "scoreMancheTeam1");
    lastScoreMancheTeam2_ = readInt(message, "scoreMancheTeam2");
    if (!gameModel_)
        return;
    gameModel_->receivePlayerAction(
        -1, QStringLiteral("mancheFinished"),
        intsFrom(message, {"scoreTotalTeam1", "scoreTotalTeam2", "scoreMancheTeam1",
                           "scoreMancheTeam2", "capotTeam"}));
}

void NetworkManager::handleGameOver(const QJsonObject &message)
{
    if (gameModel_) {
        gameModel_->receivePlayerAction(-1, QStringLiteral("gameOver"),
                                         intsFrom(message, {"winner", "scoreTeam1", "scoreTeam2"}));
    }
}

void NetworkManager::handleAchievementUnlocked(const QJsonObject &message)
{
    if (gameModel_) {
        gameModel_->receiveAchievementUnlocked(
            jsonfield::readString(message, QLatin1String("achievementId")),
            jsonfield::readString(message, QLatin1String("tier")));
    }
}

void NetworkManager::handleNewMancheAnimation(const QJsonObject &message)
{
    // Absent: the cached taker; present but not a whole number: the
    // documented default, -1 (no recap), like any mistyped member.
    const int bidder = message.contains(QLatin1String("lastBidderIndex"))
                           ? readInt(message, "lastBidderIndex", -1)
                           : lastBidderIndex_;
    const bool endsGame = jsonfield::readBool(message, QLatin1String("gameOver"));
    if (endsGame != recapEndsGame_) {
        recapEndsGame_ = endsGame;
        emit recapEndsGameChanged();
    }
    emit newMancheAnimation(bidder, lastBidValue_, lastContractSuccess_, lastPointsTeam1_,
                            lastPointsTeam2_, lastScoreMancheTeam1_, lastScoreMancheTeam2_);
}

void NetworkManager::handleNewManche(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    QJsonObject data = intsFrom(message, {"playerPosition", "biddingPlayer", "currentPlayer"});
    data.insert(QStringLiteral("myCards"), jsonfield::readArray(message, QLatin1String("myCards")));
    copyPresent(message, data, {"gameMode", "beloteBidRound", "retournee"});
    gameModel_->receivePlayerAction(-1, QStringLiteral("newManche"), data);
}

void NetworkManager::handleBeloteBidRoundChanged(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    QJsonObject data;
    copyPresent(message, data, {"beloteBidRound", "biddingPlayer"});
    gameModel_->receivePlayerAction(-1, QStringLiteral("beloteBidRoundChanged"), data);
}

void NetworkManager::handleBeloteHandComplete(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    QJsonObject data;
    copyPresent(message, data, {"newCards", "isTaker", "takerIndex", "bidderIndex"});
    // The model knows the trump suit as "atout".
    if (message.contains(QLatin1String("atoutSuit")))
        data.insert(QStringLiteral("atout"), message.value(QLatin1String("atoutSuit")));
    gameModel_->receivePlayerAction(-1, QStringLiteral("beloteHandComplete"), data);
}

void NetworkManager::handleSurcoincheTimer(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    gameModel_->receivePlayerAction(
        -1, jsonfield::readString(message, QLatin1String("type")),
        QJsonObject{{QStringLiteral("timeLeft"), readInt(message, "timeLeft")}});
}

void NetworkManager::handleSurcoincheTimeout(const QJsonObject &)
{
    if (gameModel_)
        gameModel_->receivePlayerAction(-1, QStringLiteral("surcoincheTimeout"), QJsonObject());
}

void NetworkManager::handleBeloteAnnounce(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    gameModel_->receivePlayerAction(readInt(message, "playerIndex"),
                                     jsonfield::readString(message, QLatin1String("type")),
                                     QJsonObject());
}

void NetworkManager::handleEmojiReaction(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    gameModel_->receivePlayerAction(
        readInt(message, "playerIndex"), QStringLiteral("emojiReaction"),
        QJsonObject{{QStringLiteral("emojiId"), readInt(message, "emojiId")}});
}

void NetworkManager::handleCardsDealt(const QJsonObject &message)
{
    if (gameModel_)
        gameModel_->receiveCardsDealt(jsonfield::readArray(message, QLatin1String("cards")));
}

void NetworkManager::handlePlayerDisconnected(const QJsonObject &message)
{
    emit playerDisconnected(jsonfield::readString(message, QLatin1String("playerId")));
}

void NetworkManager::handlePlayerForfeited(const QJsonObject &message)
{
    emit playerForfeited(readInt(message, "playerIndex"),
                         jsonfield::readString(message, QLatin1String("playerName")));
}

void NetworkManager::handleBotReplacement(const QJsonObject &message)
{
    // Kept until a game view takes it: the view may not exist yet.
    pendingBotReplacement_ = jsonfield::readString(message, QLatin1String("message"));
    emit pendingBotReplacementChanged();
    emit botReplacement(pendingBotReplacement_);
}

void NetworkManager::handleRehumanizeSuccess(const QJsonObject &)
{
    emit rehumanizeSuccess();
}

void NetworkManager::handleGameNoLongerExists(const QJsonObject &message)
{
    qInfo().noquote() << "NetworkManager - La partie n'existe plus:"
                      << jsonfield::readString(message, QLatin1String("message"));
    releaseGameModel();
    emit returnToMainMenu();
}
