// Game routing family: the game model's lifetime, in-game messages turned
// into calls on the model, resumption after a reconnection and the notice
// of a bot that took over the player's seat.

#include "NetworkManager.h"

#include "GameModel.h"
#include "JsonFields.h"
#include "NetworkLog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {
// Compared with gameMode_ in applyBeloteStartData() to decide whether the model gets the belote
// setup.
const QString beloteMode = QLatin1String(wire::gameMode::belote);

// The fallback is 0 unless the caller gives one. Callers for which 0 is a real value pass -1
// instead, as handleGameFound() does for the turned-up card, whose suit and value are accepted
// from 0 upwards.
int readInt(const QJsonObject &message, const char *key, int fallback = 0)
{
    return jsonfield::readInt(message, QLatin1String(key), fallback);
}

// Copies the named members that the message has, unchanged.
void copyPresent(const QJsonObject &from, QJsonObject &to, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QLatin1String name(key);
        // An absent member leaves the target untouched, so the model can tell "not sent" from a
        // value. One that is present but null is still copied, as null. Compare intsFrom(), which
        // writes a number for every name.
        if (from.contains(name))
            to.insert(name, from.value(name));
    }
}

// {"name": integer read from the message member of the same name}, for each name.
QJsonObject intsFrom(const QJsonObject &message, std::initializer_list<const char *> keys)
{
    // Every name asked for ends up in the result, a missing one as 0. For example, a gameOver
    // message without scoreTeam2 still hands the model a scoreTeam2 of 0. Use copyPresent() where
    // absence has to remain visible.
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
        // Deleting the old model also drops its connections, so none of its signals can still send
        // a card, a bid or a forfeit once the new one is in place.
        delete gameModel_;
        gameModel_ = nullptr;
    }
    // The manager is the parent, so a model that is never released is destroyed along with it.
    gameModel_ = new GameModel(this);
    // These three connections are the way from a local move to the server: the model reports it
    // and the matching request method sends it. They are made before the setup calls below, so
    // nothing the model emits during setup is lost.
    connect(gameModel_, &GameModel::cardPlayedLocally, this, &NetworkManager::playCard);
    connect(gameModel_, &GameModel::bidMadeLocally, this, &NetworkManager::makeBid);
    connect(gameModel_, &GameModel::forfeitLocally, this, &NetworkManager::forfeitGame);
    // Reads the mode, turned-up card and bid round that handleGameFound() stored, so those members
    // must be up to date before a model is created.
    applyBeloteStartData();
    gameModel_->initOnlineGame(position, cards, opps, playerPseudo_, isReconnection);
    gameModel_->setPlayerAvatar(position, playerAvatar_);
    gameModel_->setPlayerBanner(position, playerBanner_);
    // Emitted last, so receivers find gameModel_ set, dealt and carrying the player's avatar and
    // banner.
    emit gameModelReady();
}

// Needs a model: it uses gameModel_ without a check, and both callers make sure there is one.
// createGameModel() runs it on a new model before the deal, resumeGameInPlace() on the existing
// one after a reconnection.
void NetworkManager::applyBeloteStartData()
{
    const bool belote = gameMode_ == beloteMode;
    gameModel_->setBeloteMode(belote);
    // -1 stands for "no card", and 0 is a valid suit or value. Both halves are required: a card
    // read as value 3 and suit -1 is not passed on.
    if (retourneeSuit_ >= 0 && retourneeValue_ >= 0)
        gameModel_->setRetournee(retourneeSuit_, retourneeValue_);
    if (belote) {
        // Gives the model the current round in the same form as a beloteBidRoundChanged message
        // from the server, so it goes through the same entry point. The index -1 is used
        // throughout this file for actions that belong to no single player.
        gameModel_->receivePlayerAction(
            -1, QLatin1String(wire::toClient::beloteBidRoundChanged),
            QJsonObject{{QLatin1String(wire::key::beloteBidRound), beloteBidRound_}});
    }
}

// Follows the same path as handleGameNoLongerExists(), so it ends training as well as releasing
// the model.
void NetworkManager::clearGameModel()
{
    releaseGameModel();
}

void NetworkManager::releaseGameModel()
{
    // May be called with no model, or twice in a row: the pointer is null after the first call and
    // this block is skipped.
    if (gameModel_) {
        // Deferred: the views may still be reading it in the current event.
        gameModel_->pauseTimers();
        // The object lives on until control returns to the event loop, which is why its timers are
        // paused first: they must not act for a game that has been left.
        gameModel_->deleteLater();
        // Cleared at once, although the object still exists, so that handlers running from here on
        // see no model and createGameModel() does not delete it a second time.
        gameModel_ = nullptr;
    }
    // Outside the model check on purpose: training ends even when no model was created. The signal
    // is sent only if the flag really changes.
    if (isTraining_) {
        isTraining_ = false;
        emit isTrainingChanged();
    }
}

// --- Requests ---------------------------------------------------------------

void NetworkManager::playCard(int cardIndex, int cardValue, int cardSuit)
{
    // Sends the request and touches no state here. Plays announced by the server come back through
    // handleCardPlayed(), which uses the same action name toward the model.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::playCard)},
                 {QLatin1String(wire::key::cardIndex), cardIndex},
                 {QLatin1String(wire::key::cardValue), cardValue},
                 {QLatin1String(wire::key::cardSuit), cardSuit}});
}

void NetworkManager::makeBid(int bidValue, int suit)
{
    // The bid's value and suit travel as plain numbers under the names handleBidMade() also reads
    // from the server's announcement.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::makeBid)},
                 {QLatin1String(wire::key::bidValue), bidValue},
                 {QLatin1String(wire::key::suit), suit}});
}

void NetworkManager::sendEmoji(int emojiId)
{
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::sendEmoji)},
                 {QLatin1String(wire::key::emojiId), emojiId}});
}

void NetworkManager::forfeitGame()
{
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::forfeit)}});
}

void NetworkManager::requestRehumanize()
{
    // Only asks for the seat back; nothing changes locally until the server answers and
    // handleRehumanizeSuccess() emits its signal.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::rehumanize)}});
}

QString NetworkManager::consumePendingBotReplacement()
{
    // Read once by the game view when it has loaded; no change signal.
    const QString notice = pendingBotReplacement_;
    // The text is copied before the member is cleared, so the caller still gets it. A second call
    // returns an empty string until handleBotReplacement() stores another notice.
    if (!notice.isEmpty())
        pendingBotReplacement_.clear();
    return notice;
}

bool NetworkManager::canShowPlayerStats(int position) const
{
    // Searches the opponents list from the last gameFound message. An entry without a position
    // reads as position 0 and can therefore match a request for 0.
    for (const QJsonValue &value : opponents_) {
        const QJsonObject opponent = value.toObject();
        if (readInt(opponent, wire::key::position) != position)
            continue;
        // The first entry at this position decides, and later ones are not looked at. Statistics
        // are offered only for an opponent marked neither as a bot nor as a guest.
        return !jsonfield::readBool(opponent, QLatin1String(wire::key::isBot))
               && !jsonfield::readBool(opponent, QLatin1String(wire::key::isGuest));
    }
    // Reached when the list is empty or has no entry for the position, for instance a seat that
    // does not belong to an opponent.
    return false;
}

// --- Replies ----------------------------------------------------------------

QList<NetworkManager::HandlerEntry> NetworkManager::gameHandlers()
{
    // Several types may share one handler. The four surcoinche types that carry a remaining time
    // all go to handleSurcoincheTimer(), and belote and rebelote both go to
    // handleBeloteAnnounce(). Those two handlers read the type back from the message to tell the
    // model which one arrived, so adding a type to them takes only a row here.
    return {
        {wire::toClient::gameFound, &NetworkManager::handleGameFound},
        {wire::toClient::cardPlayed, &NetworkManager::handleCardPlayed},
        {wire::toClient::bidMade, &NetworkManager::handleBidMade},
        {wire::toClient::gameState, &NetworkManager::handleGameState},
        {wire::toClient::pliFinished, &NetworkManager::handlePliFinished},
        {wire::toClient::mancheFinished, &NetworkManager::handleMancheFinished},
        {wire::toClient::gameOver, &NetworkManager::handleGameOver},
        {wire::toClient::achievementUnlocked, &NetworkManager::handleAchievementUnlocked},
        {wire::toClient::newMancheAnimation, &NetworkManager::handleNewMancheAnimation},
        {wire::toClient::newManche, &NetworkManager::handleNewManche},
        {wire::toClient::beloteBidRoundChanged, &NetworkManager::handleBeloteBidRoundChanged},
        {wire::toClient::beloteHandComplete, &NetworkManager::handleBeloteHandComplete},
        {wire::toClient::surcoincheOffer, &NetworkManager::handleSurcoincheTimer},
        {wire::toClient::surcoincheTimeout, &NetworkManager::handleSurcoincheTimeout},
        {wire::toClient::surcoincheTimeUpdate, &NetworkManager::handleSurcoincheTimer},
        {wire::toClient::surcoincheWaiting, &NetworkManager::handleSurcoincheTimer},
        {wire::toClient::surcoincheWaitingUpdate, &NetworkManager::handleSurcoincheTimer},
        {wire::toClient::belote, &NetworkManager::handleBeloteAnnounce},
        {wire::toClient::rebelote, &NetworkManager::handleBeloteAnnounce},
        {wire::toClient::emojiReaction, &NetworkManager::handleEmojiReaction},
        {wire::toClient::playerDisconnected, &NetworkManager::handlePlayerDisconnected},
        {wire::toClient::playerForfeited, &NetworkManager::handlePlayerForfeited},
        {wire::toClient::cardsDealt, &NetworkManager::handleCardsDealt},
        {wire::toClient::botReplacement, &NetworkManager::handleBotReplacement},
        {wire::toClient::rehumanizeSuccess, &NetworkManager::handleRehumanizeSuccess},
        {wire::toClient::gameNoLongerExists, &NetworkManager::handleGameNoLongerExists},
    };
}

// Stores everything the message says about the game before announcing it, so slots and the model
// setup read fresh members. It then ends in one of two ways: a reconnection with a live model is
// brought up to date in place and returns early, while any other case emits gameDataChanged and
// gameFound.
void NetworkManager::handleGameFound(const QJsonObject &message)
{
    const bool reconnection = jsonfield::readBool(message, QLatin1String(wire::key::reconnection));
    // A new game drops the review id of the previous one. A reconnection goes on with the same
    // game and keeps it.
    if (!reconnection)
        setLastReviewId(QString());
    myPosition_ = readInt(message, wire::key::playerPosition);
    myCards_ = jsonfield::readArray(message, QLatin1String(wire::key::myCards));
    opponents_ = jsonfield::readArray(message, QLatin1String(wire::key::opponents));

    // The training flag is taken from the message only on a reconnection that carries it. For a
    // new game, or when the member is absent, the current flag stays as it is.
    if (reconnection && message.contains(QLatin1String(wire::key::isTraining))) {
        const bool training = jsonfield::readBool(message, QLatin1String(wire::key::isTraining));
        if (training != isTraining_) {
            isTraining_ = training;
            emit isTrainingChanged();
        }
    }

    // The server's mode always wins over the one the player asked for.
    const QString mode = jsonfield::readString(message, QLatin1String(wire::key::gameMode),
                                               QLatin1String(wire::gameMode::coinche));
    // Has to run before the assignment below, as it logs the client's mode from before the change.
    qCDebug(networkLog).noquote() << "gameFound reçu - gameMode serveur:" << mode
                         << "/ gameMode client avant:" << gameMode_;
    // A message without a mode counts as coinche. If gameMode_ was belote, such a message
    // therefore switches it to coinche and emits the change.
    if (mode != gameMode_) {
        gameMode_ = mode;
        emit gameModeChanged();
    }

    // Reset first, so that a turned-up card from an earlier game cannot reach the new one. If the
    // message has no card, or one lacking a suit or value, a -1 remains and applyBeloteStartData()
    // skips the card.
    retourneeValue_ = -1;
    retourneeSuit_ = -1;
    if (message.contains(QLatin1String(wire::key::retournee))) {
        const QJsonObject card = jsonfield::readObject(message, QLatin1String(wire::key::retournee));
        retourneeValue_ = readInt(card, wire::key::value, -1);
        retourneeSuit_ = readInt(card, wire::key::suit, -1);
    }
    // Without the member, bidding is taken to be in round 1.
    beloteBidRound_ = readInt(message, wire::key::beloteBidRound, 1);

    // With a live model the views can keep the object they are using, so neither gameDataChanged
    // nor gameFound is emitted here. A reconnection with no model falls through and is announced
    // like a new game, with the flag set to true.
    if (reconnection && gameModel_) {
        resumeGameInPlace();
        return;
    }

    // After a reconnection the notice is kept, since it may concern the game that is being resumed
    // and may not have been read yet.
    if (!reconnection && !pendingBotReplacement_.isEmpty()) {
        // A notice from the previous game is never shown in the new one.
        qCDebug(networkLog) << "Nouvelle partie - Nettoyage du message bot replacement en attente de la"
                   " partie précédente";
        pendingBotReplacement_.clear();
        emit pendingBotReplacementChanged();
    }

    emit gameDataChanged();
    emit gameFound(myPosition_, opponents_, reconnection);
}

// Expects a live model and members already refreshed by handleGameFound(), its caller. The model
// is kept rather than rebuilt, so its connections to playCard(), makeBid() and forfeitGame()
// remain.
void NetworkManager::resumeGameInPlace()
{
    qCInfo(networkLog) << "Reconnexion detectee - GameModel existe deja, mise a jour des cartes et"
               " adversaires";
    gameModel_->resyncCards(myCards_);
    qCDebug(networkLog) << "Cartes resynchronisees:" << myCards_.size();
    gameModel_->resyncOpponents(opponents_);
    qCDebug(networkLog) << "Adversaires resynchronises:" << opponents_.size();
    applyBeloteStartData();
    // Timers restart last, when the hand, opponents and belote data are all current; restarted
    // earlier, they could run against the state from before the disconnection.
    gameModel_->resumeTimers();
}

void NetworkManager::handleCardPlayed(const QJsonObject &message)
{
    // With no model the message is dropped, not queued. The other handlers that feed the model
    // follow the same rule.
    if (!gameModel_)
        return;
    // The model takes the action under the request's name, playCard, and not under the type of the
    // message received. The members are renamed as well: cardIndex 3, cardValue 7, cardSuit 1
    // reach it as index 3, value 7, suit 1.
    gameModel_->receivePlayerAction(
        readInt(message, wire::key::playerIndex), QLatin1String(wire::toServer::playCard),
        QJsonObject{{QStringLiteral("index"), readInt(message, wire::key::cardIndex)},
                    {QLatin1String(wire::key::value), readInt(message, wire::key::cardValue)},
                    {QLatin1String(wire::key::suit), readInt(message, wire::key::cardSuit)}});
}

void NetworkManager::handleBidMade(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    // As for cards, the model gets the request's name, makeBid. The member bidValue becomes value,
    // while suit keeps its name.
    gameModel_->receivePlayerAction(
        readInt(message, wire::key::playerIndex), QLatin1String(wire::toServer::makeBid),
        QJsonObject{{QLatin1String(wire::key::value), readInt(message, wire::key::bidValue)},
                    {QLatin1String(wire::key::suit), readInt(message, wire::key::suit)}});
}

void NetworkManager::handleGameState(const QJsonObject &message)
{
    // The whole message is handed over as received, with no renaming and no defaults, so the model
    // itself reads the wire names.
    if (gameModel_)
        gameModel_->updateGameState(message);
}

void NetworkManager::handlePliFinished(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    // winnerId is used twice: as a member of the data and, below, as the player the action belongs
    // to.
    const QJsonObject data = intsFrom(message, {wire::key::winnerId, wire::key::scoreMancheTeam1, wire::key::scoreMancheTeam2});
    gameModel_->receivePlayerAction(readInt(message, wire::key::winnerId), QLatin1String(wire::toClient::pliFinished),
                                     data);
}

void NetworkManager::handleMancheFinished(const QJsonObject &message)
{
    // The recap animation that follows reads this cache, model or not.
    lastBidderIndex_ = readInt(message, wire::key::lastBidderIndex, -1);
    // A bid value that is missing becomes 0, and the contract counts as made unless the message
    // says otherwise. Every cached field is overwritten on each call, so nothing from the round
    // before is left in the recap.
    lastBidValue_ = readInt(message, wire::key::bidValue, 0);
    lastContractSuccess_ = jsonfield::readBool(message, QLatin1String(wire::key::contractSuccess), true);
    lastPointsTeam1_ = readInt(message, wire::key::pointsRealisesTeam1);
    lastPointsTeam2_ = readInt(message, wire::key::pointsRealisesTeam2);
    lastScoreMancheTeam1_ = readInt(message, wire::key::scoreMancheTeam1);
    lastScoreMancheTeam2_ = readInt(message, wire::key::scoreMancheTeam2);
    // The check must stay below the cache: returning earlier would leave
    // handleNewMancheAnimation() with the figures of an earlier round.
    if (!gameModel_)
        return;
    // The model receives only the scores and capotTeam. The bidder, contract and points stay in
    // the cache for the recap signal.
    gameModel_->receivePlayerAction(
        -1, QLatin1String(wire::toClient::mancheFinished),
        intsFrom(message, {wire::key::scoreTotalTeam1, wire::key::scoreTotalTeam2, wire::key::scoreMancheTeam1,
                           wire::key::scoreMancheTeam2, wire::key::capotTeam}));
}

void NetworkManager::handleGameOver(const QJsonObject &message)
{
    // Before the model hears of it: the popup it opens reads the id.
    handleGameOverReview(message);
    // The review step above runs even without a model; only the scores and winner need one.
    if (gameModel_) {
        gameModel_->receivePlayerAction(-1, QLatin1String(wire::toClient::gameOver),
                                         intsFrom(message, {wire::key::winner, wire::key::scoreTeam1, wire::key::scoreTeam2}));
    }
}

void NetworkManager::handleAchievementUnlocked(const QJsonObject &message)
{
    if (gameModel_) {
        gameModel_->receiveAchievementUnlocked(
            jsonfield::readString(message, QLatin1String(wire::key::achievementId)),
            jsonfield::readString(message, QLatin1String(wire::key::tier)));
    }
}

void NetworkManager::handleNewMancheAnimation(const QJsonObject &message)
{
    // Absent: the cached taker; present but not a whole number: the
    // documented default, -1 (no recap), like any mistyped member.
    const int bidder = message.contains(QLatin1String(wire::key::lastBidderIndex))
                           ? readInt(message, wire::key::lastBidderIndex, -1)
                           : lastBidderIndex_;
    // The name of the gameOver message type serves here as the key of a boolean member telling
    // whether this recap closes the game.
    const bool endsGame = jsonfield::readBool(message, QLatin1String(wire::toClient::gameOver));
    // Updated before newMancheAnimation is emitted, so a slot on that signal already reads the
    // right recapEndsGame_.
    if (endsGame != recapEndsGame_) {
        recapEndsGame_ = endsGame;
        emit recapEndsGameChanged();
    }
    // Only the bidder can come from this message; the rest was cached by handleMancheFinished(),
    // which must have run first. If it stored bidder 2, a message without lastBidderIndex gives 2,
    // and one with lastBidderIndex 0 gives 0.
    emit newMancheAnimation(bidder, lastBidValue_, lastContractSuccess_, lastPointsTeam1_,
                            lastPointsTeam2_, lastScoreMancheTeam1_, lastScoreMancheTeam2_);
}

void NetworkManager::handleNewManche(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    // These three positions are always passed on, as 0 when missing.
    QJsonObject data = intsFrom(message, {wire::key::playerPosition, wire::key::biddingPlayer, wire::key::currentPlayer});
    data.insert(QLatin1String(wire::key::myCards), jsonfield::readArray(message, QLatin1String(wire::key::myCards)));
    // These members are optional, so they are copied only if sent: a default of 0 would look to
    // the model like a real bid round or card.
    copyPresent(message, data, {wire::key::gameMode, wire::key::beloteBidRound, wire::key::retournee});
    gameModel_->receivePlayerAction(-1, QLatin1String(wire::toClient::newManche), data);
}

void NetworkManager::handleBeloteBidRoundChanged(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    QJsonObject data;
    // Either member may be missing, and the model then sees that it is, instead of a player 0 who
    // was never named.
    copyPresent(message, data, {wire::key::beloteBidRound, wire::key::biddingPlayer});
    gameModel_->receivePlayerAction(-1, QLatin1String(wire::toClient::beloteBidRoundChanged), data);
}

void NetworkManager::handleBeloteHandComplete(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    QJsonObject data;
    // Copied without conversion, so takerIndex and bidderIndex stay absent if the server left them
    // out, instead of pointing at index 0.
    copyPresent(message, data, {wire::key::newCards, wire::key::isTaker, wire::key::takerIndex, wire::key::bidderIndex});
    // The model knows the trump suit as "atout".
    if (message.contains(QLatin1String(wire::key::atoutSuit)))
        data.insert(QLatin1String(wire::key::atout), message.value(QLatin1String(wire::key::atoutSuit)));
    gameModel_->receivePlayerAction(-1, QLatin1String(wire::toClient::beloteHandComplete), data);
}

void NetworkManager::handleSurcoincheTimer(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    // Forwards the type found in the message, because four types arrive here and the model must
    // tell an offer from a wait or an update. A missing timeLeft is passed as 0.
    gameModel_->receivePlayerAction(
        -1, jsonfield::readString(message, QLatin1String(wire::key::type)),
        QJsonObject{{QLatin1String(wire::key::timeLeft), readInt(message, wire::key::timeLeft)}});
}

void NetworkManager::handleSurcoincheTimeout(const QJsonObject &)
{
    if (gameModel_)
        gameModel_->receivePlayerAction(-1, QLatin1String(wire::toClient::surcoincheTimeout), QJsonObject());
}

void NetworkManager::handleBeloteAnnounce(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    // The type read from the message is what separates belote from rebelote; the player index is
    // the only other information, so the data is empty.
    gameModel_->receivePlayerAction(readInt(message, wire::key::playerIndex),
                                     jsonfield::readString(message, QLatin1String(wire::key::type)),
                                     QJsonObject());
}

void NetworkManager::handleEmojiReaction(const QJsonObject &message)
{
    if (!gameModel_)
        return;
    gameModel_->receivePlayerAction(
        readInt(message, wire::key::playerIndex), QLatin1String(wire::toClient::emojiReaction),
        QJsonObject{{QLatin1String(wire::key::emojiId), readInt(message, wire::key::emojiId)}});
}

void NetworkManager::handleCardsDealt(const QJsonObject &message)
{
    // The cards go straight to the model. myCards_ is not updated and still holds the hand from
    // the last gameFound message.
    if (gameModel_)
        gameModel_->receiveCardsDealt(jsonfield::readArray(message, QLatin1String(wire::key::cards)));
}

void NetworkManager::handlePlayerDisconnected(const QJsonObject &message)
{
    // Needs no model: this notice, like the forfeit one below, goes out as a signal even if no
    // game is loaded here.
    emit playerDisconnected(jsonfield::readString(message, QLatin1String(wire::key::playerId)));
}

void NetworkManager::handlePlayerForfeited(const QJsonObject &message)
{
    emit playerForfeited(readInt(message, wire::key::playerIndex),
                         jsonfield::readString(message, QLatin1String(wire::key::playerName)));
}

void NetworkManager::handleBotReplacement(const QJsonObject &message)
{
    // Kept until a game view takes it: the view may not exist yet.
    pendingBotReplacement_ = jsonfield::readString(message, QLatin1String(wire::key::message));
    // Sent once the text is stored, so a slot that calls consumePendingBotReplacement() in answer
    // gets the new notice.
    emit pendingBotReplacementChanged();
    emit botReplacement(pendingBotReplacement_);
}

void NetworkManager::handleRehumanizeSuccess(const QJsonObject &)
{
    emit rehumanizeSuccess();
}

void NetworkManager::handleGameNoLongerExists(const QJsonObject &message)
{
    qCInfo(networkLog).noquote() << "NetworkManager - La partie n'existe plus:"
                      << jsonfield::readString(message, QLatin1String(wire::key::message));
    // Released before the signal, so by the time the views go back to the menu gameModel_ is null
    // and the training flag is off. The model object itself survives until the event loop resumes,
    // which lets views still bound to it finish.
    releaseGameModel();
    emit returnToMainMenu();
}
