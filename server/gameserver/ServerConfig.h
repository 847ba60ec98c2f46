#pragma once
// Everything the server lets its operator (or a test) tune. The pacing
// values give the client's animations time to play; tests and the load tool
// shrink them through the same settings instead of taking other code paths.
#include "AccountsConfig.h"
#include "Clock.h"
#include "ClusterSettings.h"

#include <coinche/bot_choice.h>
#include <coinche/wire_clocks.h>

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

// The pauses and allowances follow the client's clocks (coinche/wire_clocks.h):
// each pause ends a little after the animation it waits for, so that what
// comes next never lands on a drawing still in progress.
namespace pacing {
namespace clk = coinche::wire::clock;
constexpr int kMarginMs = 150;
} // namespace pacing

struct Pacing {
    // "Bonne partie !" and three deal stages (coinche), two (belote).
    int firstDealCoincheMs = pacing::clk::GreetingMs + 3 * pacing::clk::DealStageSpacingMs + pacing::kMarginMs;
    int firstDealBeloteMs = pacing::clk::GreetingMs + 2 * pacing::clk::DealStageSpacingMs + pacing::kMarginMs;
    int mancheDealCoincheMs = pacing::clk::MancheDealDelayMs + 3 * pacing::clk::DealStageSpacingMs + pacing::kMarginMs;
    int mancheDealBeloteMs = pacing::clk::MancheDealDelayMs + 2 * pacing::clk::DealStageSpacingMs + pacing::kMarginMs;
    int botThinkMs = 700;            // before a bot bids or plays
    // A bid's comet reaches its plate; a pass has none and shows at once.
    int bidPauseMs = pacing::clk::BidCometMs + pacing::kMarginMs;
    int passPauseMs = pacing::kMarginMs;
    // The rocket and "COINCHE !": the surcoinche window opens after them.
    int coincheAnimationMs = pacing::clk::CoincheRocketMs + pacing::clk::CoincheExplosionMs + pacing::kMarginMs;
    int surcoincheAnimationMs = pacing::clk::SurcoincheExplosionMs + pacing::kMarginMs;
    int auctionEndMs = 1200;         // last bid shown before the first card
    int beloteCompletionMs = pacing::clk::CompletionDealDelayMs + pacing::clk::CompletionDealEndMs + pacing::kMarginMs;
    int trickClearMs = pacing::clk::PliCleanupDelayMs + pacing::kMarginMs;
    int mancheRecapMs = pacing::clk::SaucerRecapMs + pacing::kMarginMs;
    int redealRecapMs = pacing::clk::SaucerAloneMs + pacing::kMarginMs;
    int gameOverMs = pacing::clk::SaucerRecapMs + pacing::kMarginMs;  // the last manche's recap
    int surcoincheTickMs = 1000;     // one second of the surcoinche window

    // Every delay multiplied by `factor` (0 = as fast as the event loop goes).
    Pacing scaled(double factor) const;
};

struct ServerConfig {
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 1234;
    Pacing pacing;
    // How long a human has for a card and for a bid, then a bot takes the
    // seat: the turn gauge's and the bidding panel's time, and a little more.
    int turnTimeoutMs = coinche::wire::clock::CardAllowanceMs;
    int bidTimeoutMs = coinche::wire::clock::BidAllowanceMs;
    int surcoincheSeconds = coinche::wire::clock::SurcoincheSeconds;
    int queueWaitMs = 20000;            // a table waits this long before the countdown
    int queueCountdownSeconds = 10;     // then bots fill the empty seats
    int queueTickMs = 1000;
    int abandonedGameMs = 10 * 60 * 1000;  // no human connected: the game is dropped
    int maxMessageBytes = 16 * 1024;    // larger text frames get an error
    quint64 hardFrameLimit = 1024 * 1024;  // larger messages close the connection (1009)
    qint64 maxQueuedBytes = 256 * 1024;  // unsent to one peer; past it its link is dropped
    int framesPerSecond = 100;          // read from one link after a burst; the rest waits (0: no pace)
    int frameBurst = 200;
    int handshakeTimeoutMs = 5000;      // to complete the WebSocket upgrade, or closed
    int maxConnectionsPerAddress = 32;  // open at once from one network address (0: no cap)
    int heartbeatMs = 10000;            // server pings; silent peers are closed
    int idleTimeoutMs = 45000;
    int emojiCooldownMs = 800;
    int takeoverProbeMs = 3000;         // a silent holder of a pseudo is probed this long
    int lobbyJoinAttempts = 5;          // wrong codes from one guesser (link, name) before a pause
    int lobbyJoinAttemptsPerAddress = 50;  // from one network address: floods only
    int lobbyJoinPauseMs = 30000;       // the first pause; it doubles with further wrong codes
    int lobbyWrongCodesPerMinute = 60;  // across the server; then only first tries are checked (0: no bound)
    quint64 seed = 0;                   // 0: drawn at start-up
    int targetScore = 0;                // 0: the mode's own (1000 coinche, 500 belote)
    int minimumClientVersion = 10;
    // The bots that fill the tables and stand in for absent players.
    coinche::BotChoice bots;
    // Seats a bot of the caller's making at every table instead (tests that
    // must hold a bot's decision); null: the bot `bots` names.
    std::function<std::unique_ptr<coinche::Bot>(quint64 seed)> botFactory;
    // Accounts, friends and statistics; none: every account request is
    // answered with a refusal and everybody plays as a guest.
    std::optional<AccountsConfig> accounts;
    // An account whose link dropped may take its pseudonym back by "register"
    // alone (the client does not sign in again on a reconnection) from the
    // same network address for this long.
    int accountResumeMs = 10 * 60 * 1000;
    // How long a game's last message waits for its archive to be kept: a
    // database that stalls past it lets the message go without "reviewId"
    // (the game, kept later, is still listed).
    int archiveWaitMs = 2000;
    // Worlds the coach averages over for each card's estimate, after a game;
    // 0 runs no coach (the archives stay unanalysed until a server runs it).
    int coachWorlds = 16;
    // Time of the lobby code bounds and of the accounts side (expiries, rate
    // limits); tests and the fuzzer move it themselves. Called from the
    // accounts thread too.
    Clock clock = systemClock();
    // Load balancers whose PROXY header (version 2) names the client: a
    // connection from one of them must start with it, and every
    // per-address limit then counts the client, not the balancer. From any
    // other peer no header is read. Each entry is an address or a subnet.
    QList<QPair<QHostAddress, int>> trustedProxies;
    // The other instances of the same service, through Redis; not set: this
    // process is the whole service.
    ClusterSettings cluster;
    bool isTrustedProxy(const QHostAddress& peer) const;
};
