#pragma once
// One game at one table, driven by the rules engine: it tells each human
// what happens (in the order and with the pauses the client's animations
// need), checks every move, plays the bots and the seats bots stand in for,
// and resumes a seat after a reconnection. A bot decides on a worker thread
// (the strongest take up to a quarter of a second) and its answer comes back
// through the event loop, so the other tables and connections never wait;
// the rule bot, which answers in microseconds, decides on the game's own
// thread, still through the event loop.
#include "DealFairness.h"
#include "GameArchiveLog.h"
#include "GameRecord.h"
#include "GameTally.h"
#include "SeatOccupant.h"
#include "ServerConfig.h"

#include <coinche/bot.h>
#include <coinche/game.h>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class ClientConnection;
class JsonText;
struct BotDesk;

// What a bot answered; which field counts depends on the question.
struct BotAnswer {
    coinche::Bid bid{};
    coinche::Card card = 0;
    int seat = -1;  // the seat that wants to coinche, -1 for none
};

// The end of a game worth archiving (an account holder played it, and its
// deals were revealed): the record so far and the message its players were
// about to get, which the server sends once it knows whether the archive
// was kept (with its "reviewId" then).
struct GameEnding {
    coinche::Mode mode = coinche::Mode::Coinche;
    bool completed = false;
    int targetScore = 0;
    DealFairness fairness;
    QJsonObject record;                       // "coinche-game/1" without id, time or analysis
    std::array<qint64, 4> accountIds{};       // by seat; 0 for bots and guests
    QStringList names;                        // by seat, as the others saw them
    std::array<int, 2> scores{};
    int winningTeam = -1;
    QJsonObject message;                      // "gameOver" or "dealsRevealed"
    struct Recipient {
        QPointer<ClientConnection> link;
        int seat = -1;
    };
    QList<Recipient> recipients;
};

class GameSession : public QObject {
    Q_OBJECT
public:
    // `connections` holds each human's live link (null for the bots); the
    // game keeps it from then on and releases it when it ends.
    GameSession(int id, coinche::Mode mode, bool training, std::array<SeatOccupant, 4> seats,
                const std::array<ClientConnection*, 4>& connections, const ServerConfig& config,
                quint64 seed, const DealFairness& fairness, QObject* parent);
    ~GameSession() override;

    int id() const { return id_; }
    coinche::Mode mode() const { return mode_; }
    bool isTraining() const { return training_; }
    // The bots this table seats.
    const coinche::BotChoice& bots() const { return config_.bots; }
    bool isOver() const { return over_; }
    // True once the game was played to its end (not dropped half-way).
    bool completed() const { return completed_; }
    // The outcome for the players' statistics: every seat, bots and guests
    // with account id 0.
    // The outcome at the game's end, without the players whose defeat was
    // counted when they forfeited.
    GameRecord record() const;
    // The defeat of a player who has just forfeited, counted at once.
    GameRecord forfeitRecord(int seat) const;
    const SeatOccupant& seat(int index) const { return seats_[index]; }
    // The live connection of a seat's human; null for a bot and for a
    // human who dropped or forfeited.
    ClientConnection* connectionAt(int seat) const { return links_[seat]; }
    const coinche::Game& engine() const { return game_; }
    int seatOf(const ClientConnection* connection) const;
    // Seat of a human who dropped (not forfeited): the seat of that account
    // when `accountId` is set, else the guest seat under this pseudonym; -1.
    int resumableSeat(const QString& pseudo, qint64 accountId = 0) const;

    void start();
    // Set by the server: games worth archiving end through it instead of
    // sending their last message themselves.
    void setArchiveHandler(std::function<void(GameEnding)> handler) { archiveHandler_ = std::move(handler); }

    // Requests of a seated human; refusals are answered with an "error".
    void handleBid(ClientConnection* from, int code, int suit);
    void handleCard(ClientConnection* from, int cardIndex, int rank, int suit);
    void handleEmoji(ClientConnection* from, int emojiId);
    void handleRehumanize(ClientConnection* from);
    void handleForfeit(ClientConnection* from);
    void handleDrop(ClientConnection* from);
    void resume(int seat, ClientConnection* connection);
    // A seated player who asked for another game (its table was closed on
    // its side) gets this one back, as after a reconnection.
    void showAgain(ClientConnection* connection);

signals:
    // The game ended (or nobody is left to play it); the server releases it.
    void finished(GameSession* session);
    // A player of an account left for good: their defeat is counted now.
    void forfeitCounted(GameSession* session, int seat);

private:
    // Flow.
    void openTurn();
    bool mayAct(int seat) const;
    void scheduleTurn(int delayMs, bool earlyMoveAllowed);
    void scheduleTurnAfterDeal(int delayMs);
    void armTurn(int seat);
    void botMove(int seat);
    // Runs `question` with the table's bot on a worker thread (or, for the
    // rule bot, from the event loop on this thread); `then` gets the answer
    // on this object's thread, unless the game moved on meanwhile (a move
    // was accepted, another step was scheduled, the game ended).
    void askBot(std::function<BotAnswer(coinche::Bot&)> question, std::function<void(const BotAnswer&)> then);
    void onTurnTimeout();
    coinche::Error submitBid(int seat, int code, int suit);
    coinche::Error submitCard(int seat, coinche::Card card, int clientIndex);
    bool offerCoincheToBots(int bidder);
    void openSurcoincheWindow();
    void surcoincheTick();
    void windowBotsDecide(int from = 0);
    void closeAuctionAfterWindow(bool surcoinched);
    void finishManche();
    void dealNewManche();
    void redeal();
    void endGame(bool announce);
    void checkAbandoned();
    void sendResumption(int seat);
    // A bot stands in for a human, or gives the seat back; the count of its
    // moves since tells whether the player must hear of it.
    void setStandIn(int seat, bool standIn);

    // The seat link: the only code that sets or clears a seat's connection
    // and that connection's game, so both ends always agree.
    void link(int seat, ClientConnection* connection);
    void unlink(int seat);

    // Scheduling: one pending step (a timer or a bot's decision) at a time;
    // any accepted move replaces it.
    void schedule(int delayMs, std::function<void()> step);
    void runStep();
    void cancelPending();

    // Messages (GameSessionMessages.cpp).
    void toHumans(const QJsonObject& message, int exceptSeat = -1);
    void toSeat(int seat, const QJsonObject& message);
    void toEachHuman(const std::function<QJsonObject(int seat)>& messageFor);
    // The same for messages written as text (JsonText), the most frequent.
    void toHumansText(const JsonText& message);
    void toEachHumanText(const std::function<QByteArray(int seat)>& textFor);
    // A message naming `namedSeat`: its own player reads its real pseudonym,
    // the others the public name (an anonymous player is "Anonyme").
    void toHumansNaming(int namedSeat, const std::function<QJsonObject(const QString& name)>& build);
    QString nameSeenBy(int namedSeat, int viewerSeat) const;
    QJsonObject gameFoundFor(int seat, bool reconnection) const;
    QJsonObject newMancheFor(int seat) const;
    QByteArray turnStateFor(int seat) const;
    QJsonObject snapshotFor(int seat) const;
    QJsonArray opponentsOf(int seat) const;
    QByteArray playableFor(int seat) const;  // JSON text
    template <typename Put>
    void putContract(Put&& put) const;
    void broadcastBid(int seat, int code, int suit);
    void sendBeloteCompletion();
    void sendSurcoincheWindow(bool update, int onlySeat = -1);
    QJsonObject mancheFinishedMessage() const;
    // The seed and contributions, once nobody plays this game any more.
    QJsonObject revealedDeals(QJsonObject message) const;
    // Sends the last message of a game to `recipients`, through the
    // archive when the game has one to keep.
    void endWith(const QJsonObject& message, const QList<int>& recipients, bool completed);
    QJsonObject archiveRecord(bool completed) const;

    int id_;
    coinche::Mode mode_;
    bool training_;
    std::array<SeatOccupant, 4> seats_;
    std::array<ClientConnection*, 4> links_{};
    ServerConfig config_;
    DealFairness fairness_;
    coinche::Game game_;
    std::shared_ptr<BotDesk> bot_;
    // The rule bot in both card play and bidding: its decisions cost less
    // than a hop to a worker thread and back.
    bool botDecidesHere_ = false;
    quint64 botTicket_ = 0;         // the decision whose answer is awaited
    coinche::CardSet dealt_[coinche::kSeatCount] = {};
    int openSeat_ = -1;             // seat whose move is awaited, -1 while pausing
    // From when the next seat's move is taken before its turn is announced:
    // at once in the pause after a move, in a deal's last stretch, never
    // otherwise. Read at the move, so a late timer on a busy server refuses
    // nothing.
    QDeadlineTimer earlyMovesFrom_{QDeadlineTimer::Forever};
    bool contractAnnounced_ = false;
    int windowLeft_ = 0;
    bool over_ = false;
    bool completed_ = false;
    GameTally tally_;
    // Kept for every game, guests' included: in its compact form it costs a
    // few bytes a move, and whether the game is archived is decided from the
    // seats at its end (endWith), whatever happened to them meanwhile.
    GameArchiveLog archive_;
    std::function<void(GameEnding)> archiveHandler_;
    std::array<int, 4> standInMoves_{};  // moves a stand-in made since it sat down

    QTimer stepTimer_;
    std::function<void()> step_;
    quint64 stepSerial_ = 0;  // the step a deferred run belongs to
    QTimer turnTimer_;
    QTimer windowTimer_;
    QTimer abandonTimer_;
};
