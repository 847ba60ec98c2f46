#include "GameSession.h"

#include "ClientConnection.h"
#include "JsonText.h"
#include "ServerLog.h"
#include "TurnEnd.h"

#include <coinche/bot_choice.h>
#include <coinche/seat_view.h>

#include <QDateTime>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QPromise>
#include <QThreadPool>

#include <mutex>
#include <optional>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

using namespace coinche;

namespace {

bool hasEvent(const Game& game, Event::Kind kind)
{
    for (const Event& event : game.events())
        if (event.kind == kind) return true;
    return false;
}

bool isContractBid(int code) { return code >= bidcode::First && code <= bidcode::Generale; }

// The client times a deal from when the deal reached it and may show the
// next turn a little before our pause ends; in that last stretch the player
// has seen the new cards and a move is taken.
constexpr int kDealEarlyMoveMs = 1000;

// What a seat sees, with its own copy of the auction, for a decision taken
// on another thread while the game goes on.
struct DetachedView {
    std::vector<BidRecord> bids;
    SeatView view;
};

std::shared_ptr<const DetachedView> detachedView(const Game& game, int seat)
{
    auto detached = std::make_shared<DetachedView>();
    detached->bids = game.bidHistory();
    detached->view = viewFor(game, seat);
    detached->view.bids = &detached->bids;
    return detached;
}

// The threads the bots think on, apart from the event loop's.
QThreadPool& botThreads()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

// A table's bot, shared with the decisions still running on the worker
// threads: a game that ends or is replaced leaves them to finish alone.
struct BotDesk {
    std::mutex mutex;  // one decision at a time, a late one included
    std::unique_ptr<Bot> bot;

    // The bot's answer, or none if it failed: the session then plays a
    // legal default.
    std::optional<BotAnswer> ask(const std::function<BotAnswer(Bot&)>& question)
    {
        try {
            const std::lock_guard<std::mutex> lock(mutex);
            return question(*bot);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

GameSession::GameSession(int id, Mode mode, bool training, std::array<SeatOccupant, 4> seats,
                         const std::array<ClientConnection*, 4>& connections, const ServerConfig& config,
                         quint64 seed, const DealFairness& fairness, QObject* parent)
    : QObject(parent), id_(id), mode_(mode), training_(training), seats_(std::move(seats)),
      config_(config), fairness_(fairness),
      game_(mode,
            [key = fair::dealKey(fairness.seed, fairness.contributions)](uint32_t dealNumber) {
                return fair::derivedDeck(key, dealNumber);
            },
            0), bot_(std::make_shared<BotDesk>()), tally_(mode), archive_(mode)
{
    const quint64 botSeed = mixSeed(seed, 0xB07);
    bot_->bot = config.botFactory ? config.botFactory(botSeed) : makeBot(config.bots, botSeed);
    botDecidesHere_ = !config.botFactory && config.bots.play == CardPlay::Rule && config.bots.bidding == Bidding::Rule;
    game_.setTargetScore(config.targetScore);
    for (int s = 0; s < kSeatCount; ++s)
        if (connections[s] && seats_[s].isHuman()) link(s, connections[s]);
    stepTimer_.setSingleShot(true);
    connect(&stepTimer_, &QTimer::timeout, this, &GameSession::runStep);
    turnTimer_.setSingleShot(true);
    connect(&turnTimer_, &QTimer::timeout, this, &GameSession::onTurnTimeout);
    connect(&windowTimer_, &QTimer::timeout, this, &GameSession::surcoincheTick);
    abandonTimer_.setSingleShot(true);
    connect(&abandonTimer_, &QTimer::timeout, this, [this] {
        bool anyoneHere = false;
        for (const ClientConnection* connection : links_) anyoneHere |= connection != nullptr;
        if (!anyoneHere) endGame(false);
    });
}

GameSession::~GameSession()
{
    // A game torn down with the server leaves no connection pointing at it.
    for (int s = 0; s < kSeatCount; ++s) unlink(s);
}

// --- Seat link ------------------------------------------------------------

void GameSession::link(int seat, ClientConnection* connection)
{
    unlink(seat);
    links_[seat] = connection;
    connection->game_ = this;
}

void GameSession::unlink(int seat)
{
    ClientConnection* connection = links_[seat];
    if (!connection) return;
    links_[seat] = nullptr;
    if (connection->game_ == this) connection->game_ = nullptr;
}

int GameSession::seatOf(const ClientConnection* connection) const
{
    for (int s = 0; s < kSeatCount; ++s)
        if (connection && links_[s] == connection) return s;
    return -1;
}

int GameSession::resumableSeat(const QString& pseudo, qint64 accountId) const
{
    if (over_) return -1;
    for (int s = 0; s < kSeatCount; ++s) {
        const SeatOccupant& seat = seats_[s];
        if (!seat.isHuman() || seat.forfeited || links_[s]) continue;
        // An account finds its seat even under a pseudonym changed since;
        // a guest's name never opens an account's seat.
        if (accountId > 0 ? seat.accountId == accountId : seat.accountId == 0 && seat.name == pseudo) return s;
    }
    return -1;
}

GameRecord GameSession::record() const
{
    GameRecord record;
    record.mode = mode_ == Mode::Belote ? GameMode::Belote : GameMode::Coinche;
    for (int s = 0; s < kSeatCount; ++s) {
        PlayerGameOutcome outcome;
        // 0 for bots and guests, and for a player counted at the forfeit.
        outcome.accountId = seats_[s].forfeited ? 0 : seats_[s].accountId;
        // A player who forfeited lost, whatever the partner and a bot did after.
        outcome.won = completed_ && !seats_[s].forfeited && teamOf(s) == game_.winningTeam();
        outcome.counters = tally_.seat(s);
        record.players.append(outcome);
    }
    return record;
}

GameRecord GameSession::forfeitRecord(int seat) const
{
    GameRecord record;
    record.mode = mode_ == Mode::Belote ? GameMode::Belote : GameMode::Coinche;
    PlayerGameOutcome outcome;
    outcome.accountId = seats_[seat].accountId;
    outcome.won = false;
    outcome.counters = tally_.seat(seat);
    record.players.append(outcome);
    return record;
}

void GameSession::start()
{
    for (int s = 0; s < kSeatCount; ++s) dealt_[s] = game_.hand(s);
    archive_.dealt(game_);
    toEachHuman([this](int s) { return gameFoundFor(s, false); });
    const bool belote = mode_ == Mode::Belote;
    scheduleTurnAfterDeal(belote ? config_.pacing.firstDealBeloteMs : config_.pacing.firstDealCoincheMs);
}

// --- Scheduling -----------------------------------------------------------

void GameSession::schedule(int delayMs, std::function<void()> step)
{
    ++botTicket_;
    earlyMovesFrom_ = QDeadlineTimer(QDeadlineTimer::Forever);
    step_ = std::move(step);
    const quint64 serial = ++stepSerial_;
    if (delayMs > 0) return stepTimer_.start(delayMs);
    // Without a pause the step runs as soon as the work under way returns,
    // in the same turn of the loop: the messages of a whole run of bot moves
    // then leave together.
    stepTimer_.stop();
    TurnEnd::here().later(this, [this, serial] {
        if (serial == stepSerial_) runStep();
    });
}

void GameSession::runStep()
{
    // The step may schedule the next one: take it out first.
    auto step = std::move(step_);
    step_ = nullptr;
    if (step && !over_) step();
}

// The next turn is announced after a pause for the clients' animations. A
// pause after a move may be cut short by the player whose turn comes next;
// a deal only near its end (below).
void GameSession::scheduleTurn(int delayMs, bool earlyMoveAllowed)
{
    schedule(delayMs, [this] { openTurn(); });
    earlyMovesFrom_ = earlyMoveAllowed ? QDeadlineTimer(0) : QDeadlineTimer(QDeadlineTimer::Forever);
}

// A move sent early in a deal was chosen before the new cards were seen (a
// click left over from the previous hand): only the deal's last stretch
// takes one.
void GameSession::scheduleTurnAfterDeal(int delayMs)
{
    const int early = std::min(std::max(0, delayMs), kDealEarlyMoveMs);
    scheduleTurn(delayMs, false);
    earlyMovesFrom_.setRemainingTime(delayMs - early);
}

void GameSession::cancelPending()
{
    ++botTicket_;
    ++stepSerial_;
    stepTimer_.stop();
    step_ = nullptr;
    earlyMovesFrom_ = QDeadlineTimer(QDeadlineTimer::Forever);
    turnTimer_.stop();
}

// --- Turns ----------------------------------------------------------------

void GameSession::openTurn()
{
    if (over_) return;
    const Phase phase = game_.phase();
    if ((phase != Phase::Bidding && phase != Phase::Playing) || game_.surcoincheWindowOpen()) return;
    const int seat = game_.currentSeat();
    earlyMovesFrom_ = QDeadlineTimer(QDeadlineTimer::Forever);
    openSeat_ = seat;
    toEachHumanText([this](int s) { return turnStateFor(s); });
    if (phase == Phase::Playing) contractAnnounced_ = true;
    armTurn(seat);
}

// A player acts on the turn announced to them, or on the engine's next turn
// while the pause before its announcement runs: a client that has finished
// its animations first may show the turn a moment before the announcement,
// and its move must not be lost.
bool GameSession::mayAct(int seat) const
{
    if (openSeat_ == seat) return true;
    return earlyMovesFrom_.hasExpired() && game_.currentSeat() == seat && !game_.surcoincheWindowOpen() &&
           !seats_[seat].botControlled();
}

void GameSession::armTurn(int seat)
{
    if (seats_[seat].botControlled())
        schedule(config_.pacing.botThinkMs, [this, seat] { botMove(seat); });
    else
        turnTimer_.start(game_.phase() == Phase::Bidding ? config_.bidTimeoutMs : config_.turnTimeoutMs);
}

void GameSession::onTurnTimeout()
{
    const int seat = openSeat_;
    if (over_ || seat < 0 || seats_[seat].botControlled()) return;
    setStandIn(seat, true);
    toSeat(seat, {{wire::key::type, wire::toClient::botReplacement},
                  {wire::key::message, QStringLiteral("Un bot a pris le relais car vous semblez inactif.")}});
    botMove(seat);
}

void GameSession::botMove(int seat)
{
    const Phase phase = game_.phase();
    if (over_ || game_.currentSeat() != seat || game_.surcoincheWindowOpen() ||
        (phase != Phase::Bidding && phase != Phase::Playing))
        return;
    const auto seen = detachedView(game_, seat);
    askBot(
        [seen, phase](Bot& bot) {
            BotAnswer answer;
            if (phase == Phase::Bidding) answer.bid = bot.chooseBid(seen->view);
            else answer.card = bot.chooseCard(seen->view);
            return answer;
        },
        [this, seat, phase](const BotAnswer& answer) {
            if (game_.currentSeat() != seat || game_.phase() != phase || game_.surcoincheWindowOpen()) return;
            if (seats_[seat].standInBot) ++standInMoves_[seat];
            if (phase == Phase::Bidding) {
                if (submitBid(seat, answer.bid.code, answer.bid.suit) != Error::None) {
                    qCWarning(serverLog, "Partie %d : annonce du bot refusée, il passe", id_);
                    submitBid(seat, mode_ == Mode::Belote ? bidcode::None : bidcode::Passe, 0);
                }
            } else if (submitCard(seat, answer.card, -1) != Error::None) {
                qCWarning(serverLog, "Partie %d : carte du bot refusée, il joue la première carte permise", id_);
                submitCard(seat, lowestCard(game_.legalCards(seat)), -1);
            }
        });
}

void GameSession::askBot(std::function<BotAnswer(Bot&)> question, std::function<void(const BotAnswer&)> then)
{
    const quint64 ticket = ++botTicket_;
    if (botDecidesHere_) {
        // Asked now, answered once the caller's work is done like a worker's
        // answer, so that the callers see the same order of events either way.
        TurnEnd::here().later(
            this,
            [this, ticket, desk = bot_, question = std::move(question), then = std::move(then)] {
                if (over_ || ticket != botTicket_) return;
                const std::optional<BotAnswer> answer = desk->ask(question);
                if (!answer) qCWarning(serverLog, "Partie %d : le bot n'a pas répondu", id_);
                then(answer.value_or(BotAnswer{}));
            });
        return;
    }
    auto promise = std::make_shared<QPromise<BotAnswer>>();
    auto* watcher = new QFutureWatcher<BotAnswer>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, ticket, then = std::move(then)] {
        watcher->deleteLater();
        if (over_ || ticket != botTicket_) return;  // a late answer to a question nobody asks any more
        if (watcher->future().resultCount() == 0) {
            qCWarning(serverLog, "Partie %d : le bot n'a pas répondu", id_);
            return then(BotAnswer{});  // refused, so the fallback move is played
        }
        then(watcher->result());
    });
    watcher->setFuture(promise->future());
    promise->start();
    botThreads().start([desk = bot_, promise, question = std::move(question)] {
        if (const std::optional<BotAnswer> answer = desk->ask(question)) promise->addResult(*answer);
        promise->finish();
    });
}

// --- Auction --------------------------------------------------------------

Error GameSession::submitBid(int seat, int code, int suit)
{
    const bool windowWasOpen = game_.surcoincheWindowOpen();
    const int roundBefore = game_.beloteRound();
    const Error error = game_.applyBid(seat, code, suit);
    if (error != Error::None) return error;
    cancelPending();
    openSeat_ = -1;
    const bool silentWindowPass = windowWasOpen && code == bidcode::Passe;
    if (!silentWindowPass) broadcastBid(seat, code, suit);
    if (!silentWindowPass) archive_.bid(seat, code, suit);

    if (hasEvent(game_, Event::Redeal)) {
        archive_.redealt();
        redeal();
    } else if (code == bidcode::Coinche) {
        schedule(config_.pacing.coincheAnimationMs, [this] { openSurcoincheWindow(); });
    } else if (windowWasOpen) {
        if (!game_.surcoincheWindowOpen()) closeAuctionAfterWindow(code == bidcode::Surcoinche);
    } else if (hasEvent(game_, Event::AuctionEnd)) {
        if (mode_ == Mode::Belote) {
            archive_.completed(game_);
            sendBeloteCompletion();
            scheduleTurnAfterDeal(config_.pacing.beloteCompletionMs);
        } else {
            scheduleTurn(config_.pacing.auctionEndMs, true);
        }
    } else {
        if (mode_ == Mode::Belote && game_.beloteRound() != roundBefore)
            toHumans({{wire::key::type, wire::toClient::beloteBidRoundChanged},
                      {wire::key::beloteBidRound, game_.beloteRound()},
                      {wire::key::biddingPlayer, game_.currentSeat()}});
        // A contract flies to its plate; a pass shows at once.
        const int pause = isContractBid(code) ? config_.pacing.bidPauseMs : config_.pacing.passPauseMs;
        if (!(mode_ == Mode::Coinche && isContractBid(code) && offerCoincheToBots(seat)))
            scheduleTurn(pause, true);
    }
    return Error::None;
}

bool GameSession::offerCoincheToBots(int bidder)
{
    std::vector<std::pair<int, std::shared_ptr<const DetachedView>>> defenders;
    for (const int defender : {nextSeat(bidder), (bidder + 3) & 3})
        if (seats_[defender].botControlled()) defenders.emplace_back(defender, detachedView(game_, defender));
    if (defenders.empty()) return false;
    askBot(
        [defenders](Bot& bot) {
            BotAnswer answer;
            for (const auto& [seat, seen] : defenders) {
                if (!bot.wantsToCoinche(seen->view)) continue;
                answer.seat = seat;
                break;
            }
            return answer;
        },
        [this](const BotAnswer& answer) {
            const int defender = answer.seat;
            if (defender < 0) return scheduleTurn(config_.pacing.bidPauseMs, true);
            schedule(config_.pacing.botThinkMs, [this, defender] {
                if (seats_[defender].standInBot) ++standInMoves_[defender];
                if (submitBid(defender, bidcode::Coinche, 0) != Error::None) openTurn();
            });
        });
    // Meanwhile the next player may already bid: the bots then let it pass.
    earlyMovesFrom_ = QDeadlineTimer(0);
    return true;
}

void GameSession::openSurcoincheWindow()
{
    if (!game_.surcoincheWindowOpen()) return;
    windowLeft_ = config_.surcoincheSeconds;
    sendSurcoincheWindow(false);
    windowTimer_.start(config_.pacing.surcoincheTickMs);
    const int taker = game_.contract().taker;
    if (seats_[taker].botControlled() || seats_[partnerOf(taker)].botControlled())
        schedule(config_.pacing.botThinkMs, [this] { windowBotsDecide(); });
}

// The taker's side answers the coinche, the taker first (from = 0), then
// the partner if the window is still open.
void GameSession::windowBotsDecide(int from)
{
    const int taker = game_.contract().taker;
    for (int turn = from; turn < 2 && game_.surcoincheWindowOpen(); ++turn) {
        const int seat = turn == 0 ? taker : partnerOf(taker);
        if (!seats_[seat].botControlled() || game_.legalBids(seat).empty()) continue;
        const auto seen = detachedView(game_, seat);
        askBot(
            [seen](Bot& bot) {
                BotAnswer answer;
                answer.bid = bot.chooseBid(seen->view);
                return answer;
            },
            [this, seat, turn](const BotAnswer& answer) {
                if (!game_.surcoincheWindowOpen()) return;
                if (seats_[seat].standInBot) ++standInMoves_[seat];
                submitBid(seat, answer.bid.code, answer.bid.suit);
                windowBotsDecide(turn + 1);
            });
        return;
    }
}

void GameSession::surcoincheTick()
{
    if (!game_.surcoincheWindowOpen()) {
        windowTimer_.stop();
        return;
    }
    if (--windowLeft_ > 0) {
        sendSurcoincheWindow(true);
        return;
    }
    cancelPending();
    game_.closeSurcoincheWindow();
    closeAuctionAfterWindow(false);
}

void GameSession::closeAuctionAfterWindow(bool surcoinched)
{
    windowTimer_.stop();
    if (!surcoinched) toHumans({{wire::key::type, wire::toClient::surcoincheTimeout}});
    scheduleTurn(surcoinched ? config_.pacing.surcoincheAnimationMs : config_.pacing.auctionEndMs, true);
}

void GameSession::redeal()
{
    // Everybody passed: the engine has dealt again from the next seat.
    toHumans({{wire::key::type, wire::toClient::newMancheAnimation}, {wire::key::lastBidderIndex, -1}});
    schedule(config_.pacing.redealRecapMs, [this] { dealNewManche(); });
}

// --- Card play ------------------------------------------------------------

Error GameSession::submitCard(int seat, Card card, int clientIndex)
{
    const CardSet handBefore = game_.hand(seat);
    const Error error = game_.playCard(seat, card);
    if (error != Error::None) return error;
    cancelPending();
    openSeat_ = -1;
    const int index = clientIndex >= 0 ? clientIndex : countOf(handBefore & (bitOf(card) - 1));
    toHumansText(JsonText()
                     .add(wire::key::type, wire::toClient::cardPlayed)
                     .add(wire::key::playerIndex, seat)
                     .add(wire::key::cardIndex, index)
                     .add(wire::key::cardValue, wireRankOf(card))
                     .add(wire::key::cardSuit, wireSuitOf(card)));
    archive_.played(seat, card);
    bool trickEnded = false;
    for (const Event& event : game_.events()) {
        if (event.kind == Event::Belote || event.kind == Event::Rebelote) {
            archive_.beloteAnnounced(event.seat);
            toHumans({{wire::key::type, event.kind == Event::Belote ? wire::toClient::belote : wire::toClient::rebelote},
                      {wire::key::playerIndex, event.seat}});
        } else if (event.kind == Event::TrickEnd) {
            trickEnded = true;
            archive_.trickWon(event.seat, event.value);
            const PlayState& play = game_.play();
            toHumans({{wire::key::type, wire::toClient::pliFinished},
                      {wire::key::winnerId, event.seat},
                      {wire::key::scoreMancheTeam1, play.points[0]},
                      {wire::key::scoreMancheTeam2, play.points[1]}});
        }
    }
    if (!trickEnded)
        openTurn();
    else if (game_.phase() == Phase::Playing)
        scheduleTurn(config_.pacing.trickClearMs, true);
    else
        schedule(config_.pacing.trickClearMs, [this] { finishManche(); });
    return Error::None;
}

void GameSession::finishManche()
{
    tally_.addManche(game_.contract(), game_.lastManche());
    archive_.mancheEnded(game_);
    toHumans(mancheFinishedMessage());
    if (game_.phase() == Phase::GameOver) {
        // The last manche is summed up too, and the result follows the
        // recap; "gameOver" on the recap tells our client to close with it.
        toHumans({{wire::key::type, wire::toClient::newMancheAnimation}, {wire::key::lastBidderIndex, game_.contract().taker}, {wire::toClient::gameOver, true}});
        schedule(config_.pacing.gameOverMs, [this] { endGame(true); });
        return;
    }
    toHumans({{wire::key::type, wire::toClient::newMancheAnimation}, {wire::key::lastBidderIndex, game_.contract().taker}});
    schedule(config_.pacing.mancheRecapMs, [this] {
        game_.nextManche();
        dealNewManche();
    });
}

void GameSession::dealNewManche()
{
    for (int s = 0; s < kSeatCount; ++s) dealt_[s] = game_.hand(s);
    archive_.dealt(game_);
    contractAnnounced_ = false;
    toEachHuman([this](int s) { return newMancheFor(s); });
    const bool belote = mode_ == Mode::Belote;
    scheduleTurnAfterDeal(belote ? config_.pacing.mancheDealBeloteMs : config_.pacing.mancheDealCoincheMs);
}

void GameSession::endGame(bool announce)
{
    if (over_) return;
    if (announce) {
        QList<int> present;
        for (int s = 0; s < kSeatCount; ++s)
            if (links_[s]) present.append(s);
        endWith(revealedDeals({{wire::key::type, wire::toClient::gameOver},
                               {wire::key::winner, game_.winningTeam() + 1},
                               {wire::key::scoreTeam1, game_.total(0)},
                               {wire::key::scoreTeam2, game_.total(1)}}),
                present, true);
    }
    over_ = true;
    completed_ = announce;
    cancelPending();
    windowTimer_.stop();
    abandonTimer_.stop();
    // The players are free for another game from now on.
    for (int s = 0; s < kSeatCount; ++s) unlink(s);
    emit finished(this);
}

QJsonObject GameSession::archiveRecord(bool completed) const
{
    QJsonArray players;
    for (int s = 0; s < kSeatCount; ++s)
        players.append(QJsonObject{{"seat", s}, {"name", seats_[s].publicName()}, {"bot", seats_[s].isBot}});
    return {{"completed", completed},
            {"players", players},
            {"dealCommitment", fairness_.commitmentHex()},
            {"dealSeed", fairness_.seedHex()},
            {"shuffleContributions", fairness_.contributionsJson()},
            {"finalScores", QJsonArray{game_.total(0), game_.total(1)}},
            {"manches", archive_.manches()}};
}

void GameSession::endWith(const QJsonObject& message, const QList<int>& recipients, bool completed)
{
    bool accountHolder = false;
    for (const SeatOccupant& seat : seats_) accountHolder |= seat.isHuman() && seat.accountId > 0;
    if (!archiveHandler_ || !accountHolder) {
        for (const int s : recipients) toSeat(s, message);
        return;
    }
    GameEnding ending;
    ending.mode = mode_;
    ending.completed = completed;
    ending.targetScore = game_.targetScore();
    ending.fairness = fairness_;
    ending.record = archiveRecord(completed);
    for (int s = 0; s < kSeatCount; ++s) {
        ending.accountIds[size_t(s)] = seats_[s].isHuman() ? seats_[s].accountId : 0;
        ending.names.append(seats_[s].publicName());
    }
    ending.scores = {game_.total(0), game_.total(1)};
    ending.winningTeam = completed ? game_.winningTeam() : -1;
    ending.message = message;
    for (const int s : recipients)
        if (links_[s]) ending.recipients.append({QPointer<ClientConnection>(links_[s]), s});
    archiveHandler_(std::move(ending));
}

// --- Requests of the humans -----------------------------------------------

void GameSession::handleBid(ClientConnection* from, int code, int suit)
{
    const int seat = seatOf(from);
    if (seat < 0 || over_) return from->sendError(QStringLiteral("Vous n'êtes pas dans cette partie"));
    if (seats_[seat].botControlled())
        return from->sendError(QStringLiteral("Un bot joue à votre place : reprenez la main d'abord"));
    if (game_.phase() != Phase::Bidding) return from->sendError(errorMessage(Error::WrongPhase));
    // A coinche may come at any moment (à la volée) and the surcoinche window
    // answers out of turn; any other bid waits for its announced turn.
    const bool outOfTurnAllowed = (mode_ == Mode::Coinche && code == bidcode::Coinche) ||
                                  game_.surcoincheWindowOpen();
    if (!outOfTurnAllowed && !mayAct(seat)) return from->sendError(errorMessage(Error::NotYourTurn));
    const Error error = submitBid(seat, code, suit);
    if (error != Error::None) from->sendError(errorMessage(error));
}

void GameSession::handleCard(ClientConnection* from, int cardIndex, int rank, int suit)
{
    const int seat = seatOf(from);
    if (seat < 0 || over_) return from->sendError(QStringLiteral("Vous n'êtes pas dans cette partie"));
    if (seats_[seat].botControlled())
        return from->sendError(QStringLiteral("Un bot joue à votre place : reprenez la main d'abord"));
    if (game_.phase() != Phase::Playing) return from->sendError(errorMessage(Error::WrongPhase));
    if (!mayAct(seat)) return from->sendError(errorMessage(Error::NotYourTurn));
    const auto card = cardFromWire(rank, suit);
    if (!card) return from->sendError(errorMessage(Error::InvalidCard));
    const Error error = submitCard(seat, *card, std::clamp(cardIndex, 0, kTrickCount - 1));
    if (error != Error::None) from->sendError(errorMessage(error));
}

void GameSession::handleEmoji(ClientConnection* from, int emojiId)
{
    const int seat = seatOf(from);
    if (seat < 0) return;
    toHumans({{wire::key::type, wire::toClient::emojiReaction}, {wire::key::playerIndex, seat}, {wire::key::emojiId, emojiId}});
}

void GameSession::handleRehumanize(ClientConnection* from)
{
    const int seat = seatOf(from);
    if (seat < 0) return from->sendError(QStringLiteral("Vous n'êtes pas dans cette partie"));
    SeatOccupant& occupant = seats_[seat];
    const bool wasBot = occupant.standInBot;
    setStandIn(seat, false);
    from->send({{wire::key::type, wire::toClient::rehumanizeSuccess}});
    // The bot may have been about to move for this seat: the human decides now.
    if (wasBot && openSeat_ == seat) {
        cancelPending();
        openTurn();
    }
}

void GameSession::handleForfeit(ClientConnection* from)
{
    const int seat = seatOf(from);
    if (seat < 0) return;
    SeatOccupant& occupant = seats_[seat];
    occupant.forfeited = true;
    unlink(seat);
    // As the rules say: leaving is a defeat counted at once, not at the end
    // (a game left by everyone never reaches an end); not in training.
    if (!training_ && occupant.accountId > 0) emit forfeitCounted(this, seat);
    toHumansNaming(seat, [seat](const QString& name) {
        return QJsonObject{{wire::key::type, wire::toClient::playerForfeited}, {wire::key::playerIndex, seat}, {wire::key::playerName, name}};
    });
    bool humanLeft = false;
    for (const SeatOccupant& s : seats_) humanLeft |= s.isHuman() && !s.forfeited;
    if (!humanLeft) {
        // Nobody plays on: the one who left may check the deals at once.
        link(seat, from);
        endWith(revealedDeals({{wire::key::type, wire::toClient::dealsRevealed}}), {seat}, false);
        unlink(seat);
        return endGame(false);
    }
    if (openSeat_ == seat) {
        turnTimer_.stop();
        armTurn(seat);
    }
    checkAbandoned();
}

void GameSession::handleDrop(ClientConnection* from)
{
    const int seat = seatOf(from);
    if (seat < 0) return;
    unlink(seat);
    toHumansNaming(seat, [](const QString& name) {
        return QJsonObject{{wire::key::type, wire::toClient::playerDisconnected}, {wire::key::playerId, name}};
    });
    // The seat stays the player's: a turn of theirs runs its whole allowance
    // (the rest of it, if it is theirs now), and only when it runs out does
    // a bot stand in, as for a player who does not move. A link that comes
    // back before finds the same hand and the same trick.
    checkAbandoned();
}

void GameSession::checkAbandoned()
{
    for (const ClientConnection* connection : links_)
        if (connection) return;
    abandonTimer_.start(config_.abandonedGameMs);
}

void GameSession::resume(int seat, ClientConnection* connection)
{
    link(seat, connection);
    seats_[seat].avatar = connection->avatar;
    abandonTimer_.stop();
    // A stand-in that has not moved yet (the allowance ran out a moment
    // ago) gives the seat back at once: no bot played, nothing to tell.
    const bool reopenTurn = seats_[seat].standInBot && standInMoves_[seat] == 0 && openSeat_ == seat;
    if (seats_[seat].standInBot && standInMoves_[seat] == 0) setStandIn(seat, false);
    sendResumption(seat);
    if (reopenTurn) {
        cancelPending();
        openTurn();
    }
}

void GameSession::setStandIn(int seat, bool standIn)
{
    seats_[seat].standInBot = standIn;
    standInMoves_[seat] = 0;
}

void GameSession::showAgain(ClientConnection* connection)
{
    const int seat = seatOf(connection);
    if (seat >= 0 && !over_) sendResumption(seat);
}

void GameSession::sendResumption(int seat)
{
    toSeat(seat, gameFoundFor(seat, true));
    toSeat(seat, snapshotFor(seat));
    if (game_.surcoincheWindowOpen() && windowTimer_.isActive()) sendSurcoincheWindow(false, seat);
    if (seats_[seat].standInBot)
        toSeat(seat, {{wire::key::type, wire::toClient::botReplacement},
                      {wire::key::message, QStringLiteral("Un bot a joué à votre place pendant votre absence.")}});
}
