// The messages a game sends, built from the engine's state as each seat may
// see it: a seat learns its own cards and only the count of the others.
#include "GameSession.h"

#include "CardJson.h"
#include "ClientConnection.h"
#include "JsonText.h"
#include "WebSocketLink.h"

#include <QJsonDocument>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

using namespace coinche;

namespace {

// The same array as cardsJson, written straight as JSON text.
QByteArray cardsText(CardSet cards)
{
    // The set is a by-value copy, so emptying it card by card leaves the caller's hand untouched.
    // Cards come out lowest first, and an empty set skips the loop and yields an array of no
    // items.
    QList<QByteArray> items;
    while (cards) {
        const Card next = popLowest(cards);
        JsonText card;
        card.add(wire::key::value, wireRankOf(next));
        card.add(wire::key::suit, wireSuitOf(next));
        items << card.object();
    }
    return JsonText::array(items);
}

QString modeName(Mode mode) { return mode == Mode::Belote ? QLatin1String(wire::gameMode::belote) : QLatin1String(wire::gameMode::coinche); }

} // namespace

void GameSession::toHumans(const QJsonObject& message, int exceptSeat)
{
    // Everyone gets the same bytes, so the message is serialized once, when the first linked seat
    // is met, and not at all if no human is connected. The default exceptSeat of -1 matches no
    // seat and excludes nobody.
    QByteArray frame;
    for (int s = 0; s < kSeatCount; ++s) {
        if (s == exceptSeat || !links_[s]) continue;
        if (frame.isEmpty()) frame = ClientConnection::frameOf(message);
        links_[s]->sendFrame(frame);
    }
}

void GameSession::toHumansText(const JsonText& message)
{
    QByteArray frame;
    for (ClientConnection* link : links_) {
        if (!link) continue;
        // The text is framed only once a live link is found. A message that differs by seat must
        // go through toEachHumanText instead, since this one frame is shared.
        if (frame.isEmpty()) frame = WebSocketLink::textFrame(message.object());
        link->sendFrame(frame);
    }
}

void GameSession::toSeat(int seat, const QJsonObject& message)
{
    // A seat without a link is a bot or an absent human: the message is dropped, not queued.
    // Callers can therefore address any seat, and a returning player catches up through
    // snapshotFor.
    if (links_[seat]) links_[seat]->send(message);
}

void GameSession::toHumansNaming(int namedSeat, const std::function<QJsonObject(const QString& name)>& build)
{
    // A player who is not anonymous has one name for everybody, so a single message is built and
    // its frame shared. Only an anonymous one costs a build per linked seat, because its own
    // player must read a different name from the others.
    if (!seats_[namedSeat].anonymous) return toHumans(build(seats_[namedSeat].name));
    toEachHuman([&](int s) { return build(nameSeenBy(namedSeat, s)); });
}

// Each seat's own version of a message, made only for the seats a link
// holds (a training game has one).
void GameSession::toEachHuman(const std::function<QJsonObject(int seat)>& messageFor)
{
    for (int s = 0; s < kSeatCount; ++s)
        if (links_[s]) links_[s]->send(messageFor(s));
}

void GameSession::toEachHumanText(const std::function<QByteArray(int seat)>& textFor)
{
    // textFor runs only for linked seats, and each result gets its own frame because the texts may
    // differ, for instance in the playable cards.
    for (int s = 0; s < kSeatCount; ++s)
        if (links_[s]) links_[s]->sendFrame(WebSocketLink::textFrame(textFor(s)));
}

QString GameSession::nameSeenBy(int namedSeat, int viewerSeat) const
{
    const SeatOccupant& named = seats_[namedSeat];
    return namedSeat == viewerSeat ? named.name : named.publicName();
}

QJsonArray GameSession::opponentsOf(int seat) const
{
    // The three other seats in rising order, the partner included: seat 2 gets 0, 1 and 3.
    // Position is the absolute seat number, not one relative to the viewer, and of the hand only
    // the card count leaves the server.
    QJsonArray opponents;
    for (int s = 0; s < kSeatCount; ++s) {
        if (s == seat) continue;
        const SeatOccupant& other = seats_[s];
        opponents.append(QJsonObject{{wire::key::name, other.publicName()},
                                     {wire::key::avatar, other.avatar},
                                     {wire::key::banner, other.banner},
                                     {wire::key::cardCount, countOf(game_.hand(s))},
                                     {wire::key::position, s},
                                     {wire::key::isBot, other.isBot},
                                     {wire::key::isGuest, other.isGuest()}});
    }
    return opponents;
}

QJsonObject GameSession::gameFoundFor(int seat, bool reconnection) const
{
    // Commitment and contributions go out here without the seed, which revealedDeals adds once the
    // game is over for its players. Putting the seed in this message would defeat the commitment
    // while hands are still hidden.
    QJsonObject message{{wire::key::type, wire::toClient::gameFound},
                        {wire::key::reconnection, reconnection},
                        {wire::key::playerPosition, seat},
                        {wire::key::myCards, cardsJson(game_.hand(seat))},
                        {wire::key::opponents, opponentsOf(seat)},
                        {wire::key::gameMode, modeName(mode_)},
                        {wire::key::isTraining, training_},
                        {wire::key::dealCommitment, fairness_.commitmentHex()},
                        {wire::key::shuffleContributions, fairness_.contributionsJson()},
                        {wire::key::dealNumber, qint64(game_.dealNumber())},
                        {wire::key::dealFirstSeat, game_.firstPlayer()}};
    if (mode_ == Mode::Belote) {
        message[wire::key::beloteBidRound] = game_.beloteRound();
        // This message also serves reconnections, which can come after the bidding, so the turned
        // card is read and sent only while bidding lasts.
        if (game_.phase() == Phase::Bidding) message[wire::key::retournee] = cardJson(*game_.turnedCard());
    }
    return message;
}

QJsonObject GameSession::newMancheFor(int seat) const
{
    // Both player fields hold the first player, so this describes a deal on which nobody has acted
    // yet. In belote the turned card is read whatever the phase, so build the message while the
    // new deal still has one.
    QJsonObject message{{wire::key::type, wire::toClient::newManche},
                        {wire::key::playerPosition, seat},
                        {wire::key::biddingPlayer, game_.firstPlayer()},
                        {wire::key::currentPlayer, game_.firstPlayer()},
                        {wire::key::myCards, cardsJson(game_.hand(seat))},
                        {wire::key::gameMode, modeName(mode_)},
                        {wire::key::dealNumber, qint64(game_.dealNumber())}};
    if (mode_ == Mode::Belote) {
        message[wire::key::beloteBidRound] = game_.beloteRound();
        message[wire::key::retournee] = cardJson(*game_.turnedCard());
    }
    return message;
}

QJsonObject GameSession::revealedDeals(QJsonObject message) const
{
    // The message arrives by value and goes back extended, so the caller's own object stays
    // without the seed. The commitment is repeated beside the seed so that the two can be compared
    // from this message alone.
    message[wire::key::dealSeed] = fairness_.seedHex();
    message[wire::key::dealCommitment] = fairness_.commitmentHex();
    message[wire::key::shuffleContributions] = fairness_.contributionsJson();
    return message;
}

QByteArray GameSession::playableFor(int seat) const
{
    // The list is empty unless this very seat's move is awaited: during a pause openSeat_ is -1
    // and matches no seat, and a seat played by a bot has nothing to offer its human.
    if (openSeat_ != seat || seats_[seat].botControlled() || game_.phase() != Phase::Playing) return "[]";
    return cardsText(game_.legalCards(seat));
}

template <typename Put>
void GameSession::putContract(Put&& put) const
{
    // The sink is a template parameter because the values have several types and go to two kinds
    // of target: turnStateFor writes them into JSON text, snapshotFor into a QJsonObject. Both
    // thus send the same contract fields.
    const Contract contract = game_.contract();
    put(wire::key::atout, wireTrump(contract.trump));
    put(wire::key::isToutAtout, contract.trump == ToutAtout);
    put(wire::key::isSansAtout, contract.trump == SansAtout);
    put(wire::key::biddingWinnerId, contract.taker);
    put(wire::key::biddingWinnerAnnonce, contract.code);
}

// Sent at every turn to every seat: written as text at once.
QByteArray GameSession::turnStateFor(int seat) const
{
    // The current seat can be negative when nobody is to act; the name is then left empty, as
    // looking it up would index seats_ out of range.
    const int current = game_.currentSeat();
    const bool bidding = game_.phase() == Phase::Bidding;
    JsonText state;
    state.add(wire::key::type, wire::toClient::gameState)
        .add(wire::key::currentPlayer, current)
        .add(wire::key::currentPlayerName, current >= 0 ? nameSeenBy(current, seat) : QString())
        .add(wire::key::biddingPhase, bidding)
        .add(wire::key::firstPlayerIndex, game_.firstPlayer());
    if (bidding) {
        state.add(wire::key::biddingPlayer, current);
    } else {
        // The contract is included only until contractAnnounced_ is set. This method does not set
        // it, so every seat served in the same round gets the same fields; the flag must change
        // after the whole round, not between seats.
        if (!contractAnnounced_) putContract([&](const char* name, auto value) { state.add(name, value); });
        // Only the player to move gets this key. For the others it is absent, not an empty list.
        if (current == seat) state.addJson(wire::key::playableCards, playableFor(seat));
    }
    return state.object();
}

QJsonObject GameSession::snapshotFor(int seat) const
{
    // Starting from the turn state keeps a returning player's view in step with what the table
    // receives each turn; the rest adds what that player missed.
    QJsonObject state = QJsonDocument::fromJson(turnStateFor(seat)).object();
    const Phase phase = game_.phase();
    const Contract contract = game_.contract();
    const bool playing = phase == Phase::Playing;
    // Trick points are read from the play state only during card play; in other phases both teams
    // show 0, while the game totals below are sent in every phase.
    state[wire::key::scoreTeam1] = playing ? game_.play().points[0] : 0;
    state[wire::key::scoreTeam2] = playing ? game_.play().points[1] : 0;
    state[wire::key::scoreTotalTeam1] = game_.total(0);
    state[wire::key::scoreTotalTeam2] = game_.total(1);
    if (playing) {
        // Written again because turnStateFor omits the contract once it has been announced, and a
        // returning client may have lost that announcement.
        putContract([&](const char* name, auto value) { state[QLatin1String(name)] = value; });
        QJsonArray pli;
        // The cards of the unfinished trick in playing order, with seatOf turning each place in
        // the trick into a seat. Before the first card the array is sent empty.
        const Trick& trick = game_.play().trick;
        for (int i = 0; i < trick.size; ++i)
            pli.append(QJsonObject{{wire::key::playerIndex, trick.seatOf(i)},
                                   {wire::key::value, wireRankOf(trick.cards[i])},
                                   {wire::key::suit, wireSuitOf(trick.cards[i])}});
        state[wire::key::reconnectionPli] = pli;
    }
    // A negative taker means there is no bid to show, so these keys are left out rather than sent
    // with placeholder values.
    if (contract.taker >= 0 && phase != Phase::GameOver) {
        state[wire::key::lastBidderIndex] = contract.taker;
        state[wire::key::lastBidAnnonce] = contract.code;
        state[wire::key::lastBidSuit] = wireTrump(contract.trump);
    }
    // The flags derive from the seat numbers: a negative seat means nobody did it, and that
    // negative number is still sent in the two index fields below.
    state[wire::key::isCoinched] = contract.coincher >= 0;
    state[wire::key::isSurcoinched] = contract.surcoincher >= 0;
    state[wire::key::coinchedByPlayerIndex] = contract.coincher;
    state[wire::key::surcoinchedByPlayerIndex] = contract.surcoincher;
    return state;
}

void GameSession::broadcastBid(int seat, int code, int suit)
{
    // These four codes name no suit, so whatever suit the caller passed is replaced by 0: a
    // coinche given with suit 3 travels with suit 0.
    const bool carriesSuit = code != bidcode::Passe && code != bidcode::None &&
                             code != bidcode::Coinche && code != bidcode::Surcoinche;
    // The belote pass travels as 0, whichever code the seat used.
    const int wireCode = mode_ == Mode::Belote && code == bidcode::Passe ? bidcode::None : code;
    toHumans({{wire::key::type, wire::toClient::bidMade},
              {wire::key::playerIndex, seat},
              {wire::key::bidValue, wireCode},
              {wire::key::suit, carriesSuit ? suit : 0}});
}

void GameSession::sendBeloteCompletion()
{
    // New cards are found by difference: the hand now, minus the one recorded in dealt_. The
    // engine must already have completed the hands, dealt_ must still hold the earlier ones, and
    // no card may have been played, or the difference would be wrong.
    const Contract contract = game_.contract();
    const Card turned = *game_.turnedCard();
    for (int s = 0; s < kSeatCount; ++s) {
        if (!links_[s]) continue;
        CardSet added = game_.hand(s) & ~dealt_[s];
        QJsonArray newCards;
        if (s == contract.taker) {
            // The taker's turned-up card comes first.
            newCards.append(cardJson(turned));
            // Taken out of the set so that the loop below does not send the turned card a second
            // time.
            added &= ~bitOf(turned);
        }
        for (const QJsonValue& card : cardsJson(added)) newCards.append(card);
        toSeat(s, {{wire::key::type, wire::toClient::beloteHandComplete},
                   {wire::key::newCards, newCards},
                   {wire::key::isTaker, s == contract.taker},
                   {wire::key::takerIndex, contract.taker},
                   {wire::key::atoutSuit, wireTrump(contract.trump)},
                   {wire::key::bidderIndex, contract.taker}});
    }
}

void GameSession::sendSurcoincheWindow(bool update, int onlySeat)
{
    // The taker's team is the one that was coinched, so its seats get the offer and the other team
    // the waiting notice. With update set, both get the countdown variant carrying the remaining
    // time instead.
    const int takerTeam = teamOf(game_.contract().taker);
    for (int s = 0; s < kSeatCount; ++s) {
        // A seat number limits the sending to one player; the default of -1 reaches all four, and
        // toSeat skips those without a link.
        if (onlySeat >= 0 && s != onlySeat) continue;
        const bool coinched = teamOf(s) == takerTeam;
        const char* type = coinched ? (update ? wire::toClient::surcoincheTimeUpdate : wire::toClient::surcoincheOffer)
                                    : (update ? wire::toClient::surcoincheWaitingUpdate : wire::toClient::surcoincheWaiting);
        toSeat(s, {{wire::key::type, type}, {wire::key::timeLeft, windowLeft_}});
    }
}

QJsonObject GameSession::mancheFinishedMessage() const
{
    const MancheResult& result = game_.lastManche();
    const Contract contract = game_.contract();
    // The contract is read from the engine beside the last result, so build this before the next
    // deal replaces it. The capot team is shifted by one to match the Team1 and Team2 keys: 0
    // becomes 1, 1 becomes 2, and -1 becomes 0.
    return {{wire::key::type, wire::toClient::mancheFinished},
            {wire::key::scoreTotalTeam1, game_.total(0)},
            {wire::key::scoreTotalTeam2, game_.total(1)},
            {wire::key::scoreMancheTeam1, result.score[0]},
            {wire::key::scoreMancheTeam2, result.score[1]},
            {wire::key::capotTeam, result.capotTeam + 1},
            {wire::key::lastBidderIndex, contract.taker},
            {wire::key::bidValue, contract.code},
            {wire::key::contractSuccess, result.contractMade},
            {wire::key::pointsRealisesTeam1, result.trickPoints[0]},
            {wire::key::pointsRealisesTeam2, result.trickPoints[1]}};
}
