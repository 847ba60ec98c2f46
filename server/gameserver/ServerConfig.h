#pragma once
// Everything the server lets its operator (or a test) tune. The pacing
// values give the client's animations time to play; tests and the load tool
// shrink them through the same settings instead of taking other code paths.
#include "AccountsConfig.h"

#include <coinche/bot_choice.h>

#include <QHostAddress>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

struct Pacing {
    int firstDealCoincheMs = 12800;  // "Bonne partie !" (4 s) + three deal stages
    int firstDealBeloteMs = 9900;    // greeting + two deal stages
    int mancheDealCoincheMs = 8800;  // three deal stages of a new manche
    int mancheDealBeloteMs = 6000;   // two deal stages
    int botThinkMs = 700;            // before a bot bids or plays
    int bidPauseMs = 900;            // a bid's comet reaches its seat
    int coincheAnimationMs = 2500;   // rocket, explosion, before the surcoinche window
    int auctionEndMs = 1200;         // last bid shown before the first card
    int beloteCompletionMs = 4300;   // belote completion deal (500 + 3580 ms)
    int trickClearMs = 1800;         // the client clears a trick in 1650 ms
    int mancheRecapMs = 8400;        // flying-saucer recap (8300 ms)
    int redealRecapMs = 4400;        // saucer without recap (4300 ms)
    int gameOverMs = 800;            // last manche scores before the result
    int surcoincheTickMs = 1000;     // one second of the surcoinche window

    // Every delay multiplied by `factor` (0 = as fast as the event loop goes).
    Pacing scaled(double factor) const;
};

struct ServerConfig {
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 1234;
    Pacing pacing;
    int turnTimeoutMs = 15000;          // then a bot takes the seat
    int surcoincheSeconds = 10;
    int queueWaitMs = 20000;            // a table waits this long before the countdown
    int queueCountdownSeconds = 10;     // then bots fill the empty seats
    int queueTickMs = 1000;
    int abandonedGameMs = 10 * 60 * 1000;  // no human connected: the game is dropped
    int maxMessageBytes = 16 * 1024;    // larger text frames get an error
    quint64 hardFrameLimit = 1024 * 1024;  // larger messages close the connection (1009)
    int handshakeTimeoutMs = 5000;      // to complete the WebSocket upgrade, or closed
    int maxConnectionsPerAddress = 32;  // open at once from one network address (0: no cap)
    int heartbeatMs = 10000;            // server pings; silent peers are closed
    int idleTimeoutMs = 45000;
    int emojiCooldownMs = 800;
    int takeoverProbeMs = 3000;         // a silent holder of a pseudo is probed this long
    int lobbyJoinAttempts = 5;          // wrong codes from one address before a pause
    int lobbyJoinPauseMs = 30000;       // the first pause; it doubles with further wrong codes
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
};
