// The messages a game sends, built from the engine's state as each seat may
// see it: a seat learns its own cards and only the count of the others.
#include "GameSession.h"

#include "ClientConnection.h"

#include <QJsonDocument>

using namespace coinche;

namespace {

QJsonObject cardJson(Card card) { return {{"value", wireRankOf(card)}, {"suit", wireSuitOf(card)}}; }

QJsonArray cardsJson(CardSet cards)
{
    QJsonArray array;
    while (cards) array.append(cardJson(popLowest(cards)));
    return array;
}

QString modeName(Mode mode) { return mode == Mode::Belote ? QStringLiteral("belote") : QStringLiteral("coinche"); }

} // namespace

void GameSession::toHumans(const QJsonObject& message, int exceptSeat)
{
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    for (int s = 0; s < kSeatCount; ++s)
        if (s != exceptSeat && links_[s]) links_[s]->sendText(text);
}

void GameSession::toSeat(int seat, const QJsonObject& message)
{
    if (links_[seat]) links_[seat]->send(message);
}

void GameSession::toHumansNaming(int namedSeat, const std::function<QJsonObject(const QString& name)>& build)
{
    if (!seats_[namedSeat].anonymous) return toHumans(build(seats_[namedSeat].name));
    for (int s = 0; s < kSeatCount; ++s) toSeat(s, build(nameSeenBy(namedSeat, s)));
}

QString GameSession::nameSeenBy(int namedSeat, int viewerSeat) const
{
    const SeatOccupant& named = seats_[namedSeat];
    return namedSeat == viewerSeat ? named.name : named.publicName();
}

QJsonArray GameSession::opponentsOf(int seat) const
{
    QJsonArray opponents;
    for (int s = 0; s < kSeatCount; ++s) {
        if (s == seat) continue;
        const SeatOccupant& other = seats_[s];
        opponents.append(QJsonObject{{"name", other.publicName()},
                                     {"avatar", other.avatar},
                                     {"banner", other.banner},
                                     {"cardCount", countOf(game_.hand(s))},
                                     {"position", s},
                                     {"isBot", other.isBot},
                                     {"isGuest", other.isGuest()}});
    }
    return opponents;
}

QJsonObject GameSession::gameFoundFor(int seat, bool reconnection) const
{
    QJsonObject message{{"type", "gameFound"},
                        {"reconnection", reconnection},
                        {"playerPosition", seat},
                        {"myCards", cardsJson(game_.hand(seat))},
                        {"opponents", opponentsOf(seat)},
                        {"gameMode", modeName(mode_)},
                        {"isTraining", training_},
                        {"dealCommitment", fairness_.commitmentHex()},
                        {"shuffleContributions", fairness_.contributionsJson()},
                        {"dealNumber", qint64(game_.dealNumber())},
                        {"dealFirstSeat", game_.firstPlayer()}};
    if (mode_ == Mode::Belote) {
        message["beloteBidRound"] = game_.beloteRound();
        if (game_.phase() == Phase::Bidding) message["retournee"] = cardJson(*game_.turnedCard());
    }
    return message;
}

QJsonObject GameSession::newMancheFor(int seat) const
{
    QJsonObject message{{"type", "newManche"},
                        {"playerPosition", seat},
                        {"biddingPlayer", game_.firstPlayer()},
                        {"currentPlayer", game_.firstPlayer()},
                        {"myCards", cardsJson(game_.hand(seat))},
                        {"gameMode", modeName(mode_)},
                        {"dealNumber", qint64(game_.dealNumber())}};
    if (mode_ == Mode::Belote) {
        message["beloteBidRound"] = game_.beloteRound();
        message["retournee"] = cardJson(*game_.turnedCard());
    }
    return message;
}

QJsonObject GameSession::revealedDeals(QJsonObject message) const
{
    message["dealSeed"] = fairness_.seedHex();
    message["dealCommitment"] = fairness_.commitmentHex();
    message["shuffleContributions"] = fairness_.contributionsJson();
    return message;
}

QJsonArray GameSession::playableFor(int seat) const
{
    if (openSeat_ != seat || seats_[seat].botControlled() || game_.phase() != Phase::Playing) return {};
    return cardsJson(game_.legalCards(seat));
}

void GameSession::addContract(QJsonObject& state) const
{
    const Contract contract = game_.contract();
    state["atout"] = wireTrump(contract.trump);
    state["isToutAtout"] = contract.trump == ToutAtout;
    state["isSansAtout"] = contract.trump == SansAtout;
    state["biddingWinnerId"] = contract.taker;
    state["biddingWinnerAnnonce"] = contract.code;
}

QJsonObject GameSession::turnStateFor(int seat) const
{
    const int current = game_.currentSeat();
    const bool bidding = game_.phase() == Phase::Bidding;
    QJsonObject state{{"type", "gameState"},
                      {"currentPlayer", current},
                      {"currentPlayerName", current >= 0 ? nameSeenBy(current, seat) : QString()},
                      {"biddingPhase", bidding},
                      {"firstPlayerIndex", game_.firstPlayer()}};
    if (bidding) {
        state["biddingPlayer"] = current;
    } else {
        if (!contractAnnounced_) addContract(state);
        if (current == seat) state["playableCards"] = playableFor(seat);
    }
    return state;
}

QJsonObject GameSession::snapshotFor(int seat) const
{
    QJsonObject state = turnStateFor(seat);
    const Phase phase = game_.phase();
    const Contract contract = game_.contract();
    const bool playing = phase == Phase::Playing;
    state["scoreTeam1"] = playing ? game_.play().points[0] : 0;
    state["scoreTeam2"] = playing ? game_.play().points[1] : 0;
    state["scoreTotalTeam1"] = game_.total(0);
    state["scoreTotalTeam2"] = game_.total(1);
    if (playing) {
        addContract(state);
        QJsonArray pli;
        const Trick& trick = game_.play().trick;
        for (int i = 0; i < trick.size; ++i)
            pli.append(QJsonObject{{"playerIndex", trick.seatOf(i)},
                                   {"value", wireRankOf(trick.cards[i])},
                                   {"suit", wireSuitOf(trick.cards[i])}});
        state["reconnectionPli"] = pli;
    }
    if (contract.taker >= 0 && phase != Phase::GameOver) {
        state["lastBidderIndex"] = contract.taker;
        state["lastBidAnnonce"] = contract.code;
        state["lastBidSuit"] = wireTrump(contract.trump);
    }
    state["isCoinched"] = contract.coincher >= 0;
    state["isSurcoinched"] = contract.surcoincher >= 0;
    state["coinchedByPlayerIndex"] = contract.coincher;
    state["surcoinchedByPlayerIndex"] = contract.surcoincher;
    return state;
}

void GameSession::broadcastBid(int seat, int code, int suit)
{
    const bool carriesSuit = code != bidcode::Passe && code != bidcode::None &&
                             code != bidcode::Coinche && code != bidcode::Surcoinche;
    // The belote pass travels as 0, whichever code the seat used.
    const int wireCode = mode_ == Mode::Belote && code == bidcode::Passe ? bidcode::None : code;
    toHumans({{"type", "bidMade"},
              {"playerIndex", seat},
              {"bidValue", wireCode},
              {"suit", carriesSuit ? suit : 0}});
}

void GameSession::sendBeloteCompletion()
{
    const Contract contract = game_.contract();
    const Card turned = *game_.turnedCard();
    for (int s = 0; s < kSeatCount; ++s) {
        if (!links_[s]) continue;
        CardSet added = game_.hand(s) & ~dealt_[s];
        QJsonArray newCards;
        if (s == contract.taker) {
            // The taker's turned-up card comes first.
            newCards.append(cardJson(turned));
            added &= ~bitOf(turned);
        }
        for (const QJsonValue& card : cardsJson(added)) newCards.append(card);
        toSeat(s, {{"type", "beloteHandComplete"},
                   {"newCards", newCards},
                   {"isTaker", s == contract.taker},
                   {"takerIndex", contract.taker},
                   {"atoutSuit", wireTrump(contract.trump)},
                   {"bidderIndex", contract.taker}});
    }
}

void GameSession::sendSurcoincheWindow(bool update, int onlySeat)
{
    const int takerTeam = teamOf(game_.contract().taker);
    for (int s = 0; s < kSeatCount; ++s) {
        if (onlySeat >= 0 && s != onlySeat) continue;
        const bool coinched = teamOf(s) == takerTeam;
        const char* type = coinched ? (update ? "surcoincheTimeUpdate" : "surcoincheOffer")
                                    : (update ? "surcoincheWaitingUpdate" : "surcoincheWaiting");
        toSeat(s, {{"type", type}, {"timeLeft", windowLeft_}});
    }
}

QJsonObject GameSession::mancheFinishedMessage() const
{
    const MancheResult& result = game_.lastManche();
    const Contract contract = game_.contract();
    return {{"type", "mancheFinished"},
            {"scoreTotalTeam1", game_.total(0)},
            {"scoreTotalTeam2", game_.total(1)},
            {"scoreMancheTeam1", result.score[0]},
            {"scoreMancheTeam2", result.score[1]},
            {"capotTeam", result.capotTeam + 1},
            {"lastBidderIndex", contract.taker},
            {"bidValue", contract.code},
            {"contractSuccess", result.contractMade},
            {"pointsRealisesTeam1", result.trickPoints[0]},
            {"pointsRealisesTeam2", result.trickPoints[1]}};
}
